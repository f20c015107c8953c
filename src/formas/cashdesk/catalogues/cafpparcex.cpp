/*
 * Lets the accounts of an existing row of caconcextr be changed, and no other column.
 * conceptAccounts() describes the screen, and its updateColumns hold the save to ccuentacon and
 * ccuentaimp. met_busca_desc_cta() is the common point: showing a row, leaving an account box and
 * checking a save all use it to turn an account into its description, and an empty answer is how
 * they learn that the account is not defined.
 */
#include "cafpparcex.h"

#include "CashdeskCatalogue.h"

#include "clases/maintenance/cmgmantenimie.h"
#include "services/Runners.h"

#include <QLineEdit>

using namespace cashdesk;

namespace {

Field field(const char* name, const char* caption, FieldKind kind, int length = 0, const char* column = "") {
    return Field{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, {}, QString::fromLatin1(column)};
}

CatalogueSpec conceptAccounts() {
    CatalogueSpec s;
    s.screen = QStringLiteral("cafpparcex");
    s.caption = QStringLiteral("Parámetros de Conceptos Extraordinarios");
    s.table = QStringLiteral("caconcextr");
    s.keyColumn = QStringLiteral("ccodconcep");
    s.keyWidth = 4;
    Field account = field("txtccuentacon", "Cuenta contable del concepto", FieldKind::Account, 35, "ccuentacon");
    account.extra = QStringLiteral("desc");
    Field tax = field("txtccuentaimp", "Cuenta contable de los impuestos", FieldKind::Account, 35, "ccuentaimp");
    tax.extra = QStringLiteral("desc");
    Field taxes = field("opgcusaimpues", "Maneja impuestos", FieldKind::Option, 0, "cusaimpues");
    taxes.options = {QStringLiteral("Sí"), QStringLiteral("No")};
    taxes.values = {QStringLiteral("S"), QStringLiteral("N")};
    taxes.otherwise = QStringLiteral("N");
    Field percent = field("txtnimpuestos", "Porcentaje Impuestos", FieldKind::Amount, 6, "nimpuestos");
    percent.mask = QStringLiteral("999.99");
    s.fields = {field("txtccodconcep", "Código del concepto", FieldKind::Text, 4, "ccodconcep"),
                field("txtcdetaconce", "Descripción del concepto", FieldKind::Text, 30, "cdetaconce"),
                account,
                tax,
                field("txtdfechacrea", "Fecha de creación", FieldKind::Date, 0, "dfechacrea"),
                field("txtdfechamodi", "Fecha de modificación", FieldKind::Date, 0, "dfechamodi"),
                taxes,
                percent};
    // Wider than the set of controls: cnormaglob, nconsecnom and cnumeconse are listed though no
    // field shows them.
    s.columns = {QStringLiteral("ccodconcep"), QStringLiteral("cdetaconce"), QStringLiteral("cnormaglob"),
                 QStringLiteral("nconsecnom"), QStringLiteral("ccuentacon"), QStringLiteral("cnumeconse"),
                 QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi"), QStringLiteral("ccuentaimp"),
                 QStringLiteral("cusaimpues"), QStringLiteral("nimpuestos")};
    // The description, the dates, the tax flag and the percentage are shown but not written.
    s.updateColumns = {QStringLiteral("ccuentacon"), QStringLiteral("ccuentaimp")};
    s.descritabla = QStringLiteral("Concepto Extraordinario");
    s.search = {QStringLiteral("caconcextr"), QStringLiteral("ccodconcep,cdetaconce"),
                QStringLiteral("Código del Concepto,Descripción"), QStringLiteral("150,345"), 2, QStringLiteral("ccodconcep"),
                QStringLiteral("Buscar Conceptos"), {}, {}};
    s.printsOwn = true;
    return s;
}

}  // namespace

cafpparcex::cafpparcex(QWidget* parent) : CatalogueScreen(conceptAccounts(), parent) {
    // Concepts are neither added nor deleted from this screen. Hiding alone would leave the
    // buttons enabled, so both states are set.
    for (int b : {MaintenanceGroup::New, MaintenanceGroup::Delete}) {
        grp()->setButtonVisible(b, false);
        grp()->setButtonEnabled(b, false);
    }
    // Every account of the chart may be typed; the searches offer posting accounts only.
    setLeaveCheck(control<QWidget>(QStringLiteral("txtccuentacon")),
                  [this] { return leaveAccount(QStringLiteral("ccuentacon"), QStringLiteral("txtdesccuentacon")); });
    setLeaveCheck(control<QWidget>(QStringLiteral("txtccuentaimp")),
                  [this] { return leaveAccount(QStringLiteral("ccuentaimp"), QStringLiteral("txtdesccuentaimp")); });
}

// Empty comes back in three cases: a failed statement, an account that does not exist, and one
// whose description is blank. The callers treat them alike. The account is trimmed here, so a raw
// value from the row can be passed.
QString cafpparcex::met_busca_desc_cta(const QString& account) const {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cdescripci FROM cocatalogo WHERE ccuentacon = ?"), {account.trimmed()}, &r) != 1)
        return QString();
    return r.value(0, 0).toString().trimmed();
}

// The base load runs only after coparametr has given a row; a failed statement and an empty table
// end with the same message.
bool cafpparcex::load() {
    Cursor r;
    if (sqlqry(QStringLiteral("SELECT cmascaraco FROM coparametr LIMIT 1"), {}, &r) != 1) {
        Dialogs::current().message(kNoServer, QStringLiteral("Error"), Dialogs::Icon::Stop);
        return false;
    }
    return CatalogueScreen::load();
}

void cafpparcex::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    // The descriptions are looked up by account after the base call has shown the row. A blank or
    // unknown account gives empty text, which also wipes the description left by the concept shown
    // before.
    for (const auto& [column, box] : {std::pair{"ccuentacon", "txtdesccuentacon"}, std::pair{"ccuentaimp", "txtdesccuentaimp"}})
        if (auto* d = findChild<QLineEdit*>(QString::fromLatin1(box)))
            d->setText(met_busca_desc_cta(grp()->row().value(QString::fromLatin1(column)).toString()));
}

// Everything is closed first and the accounts are then opened by name, so a field added later
// stays read-only until it is opened here. The tax account opens only when the stored cusaimpues
// is S; the flag itself stays closed, so that answer cannot change during the edit.
void cafpparcex::met_actuobjsmod() {
    form().setAllEnabled(false);
    const bool taxes = grp()->row().value(QStringLiteral("cusaimpues")).toString().trimmed() == QLatin1String("S");
    for (const char* name : {"txtccuentacon", "cmdccuentacon"}) fields()->setFieldEnabled(QString::fromLatin1(name), true);
    for (const char* name : {"txtccuentaimp", "cmdccuentaimp"}) fields()->setFieldEnabled(QString::fromLatin1(name), taxes);
    setFocusTo(control<QWidget>(QStringLiteral("txtccuentacon")));
}

// Reports but does not hold the user: every path returns true. An empty box leaves without a
// lookup.
bool cafpparcex::leaveAccount(const QString& column, const QString& description) {
    const QString account = fields()->value(column).toString().trimmed();
    if (account.isEmpty()) return true;
    const QString d = met_busca_desc_cta(account);
    if (!d.isEmpty()) {
        if (auto* box = findChild<QLineEdit*>(description)) box->setText(d);
    } else {
        Dialogs::current().message(QStringLiteral("No está definida la cuenta") + fields()->value(column).toString(),
                                   QStringLiteral("Error"));
    }
    return true;
}

// Here an unknown account does stop the save, where leaveAccount() merely reported it. An empty
// one passes, so a concept may be left without an account.
bool cafpparcex::firstSaveChecks() {
    const QString account = fields()->value(QStringLiteral("ccuentacon")).toString().trimmed();
    if (account.isEmpty() || !met_busca_desc_cta(account).isEmpty()) return true;
    Dialogs::current().message(QStringLiteral("El número de cuenta no está definido"), kMissingTitle);
    setFocusTo(control<QWidget>(QStringLiteral("txtccuentacon")));
    return false;
}

void cafpparcex::onPrint() { printConcepts(this, QStringLiteral("cafpparcex")); }
