/*
 * Describes the concepts catalogue as a CatalogueSpec and adds what the spec does not cover:
 * numbering by an own or a global counter, and a ledger account with its mask and description.
 * load reads the mask and the list of counters. The met_actuobjs methods then set the screen for a
 * stored row, a new record or a modification, and keep m_storedCounter and m_accountEditable up to
 * date. The save checks and columnValue rely on those two fields, so they work on the state left
 * by the latest of these calls.
 */
#include "crfpconcep.h"

#include "CreditCatalogue.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/credit/CreditCatalogues.h"
#include "services/NextCode.h"
#include "services/Runners.h"

#include <QRadioButton>

namespace {

const QString kTable = QStringLiteral("crconcepto");
// Both the width of the comment box and the length at which columnValue cuts the text, so the two
// stay equal.
constexpr int kCommentLength = 250;

CatalogueSpec conceptSpec() {
    using namespace credit;
    CatalogueSpec s = catalogueSpec(QStringLiteral("crfpconcep"), kTable, QStringLiteral("ccodconcep"), 4,
                                    QStringLiteral("Código de concepto"), &schema::credit::conceptColumns());

    // Any stored value but "S" counts as global numbering.
    const Field numbering = yesNoOption(QStringLiteral("Optcnormaglob"), QStringLiteral("Maneja consecutivo de tipo"),
                                        QStringLiteral("cnormaglob"), {QStringLiteral("Normal"), QStringLiteral("Global")});
    Field counter{QStringLiteral("txtnconsecnom"), QStringLiteral("Consecutivo Normal"), FieldKind::Amount, 10,
                  QStringLiteral("9999999999"), QStringLiteral("nconsecnom")};
    Field globalCounter{QStringLiteral("Cmbcnumeconse"), QStringLiteral("Consecutivo global"), FieldKind::Combo, 16, {},
                        QStringLiteral("cnumeconse")};
    Field account{QStringLiteral("Txtccuentacon"), QStringLiteral("Cuenta contable"), FieldKind::Account, 35, {},
                  QStringLiteral("ccuentacon")};
    account.extra = QStringLiteral("desc");
    Field change{QStringLiteral("chkcmodicuent"), QStringLiteral("¿Modifica cuenta contable en Transacciones de Créditos?"),
                 FieldKind::Check, 0, {}, QStringLiteral("cmodicuent")};
    Field comment{QStringLiteral("EdtObserva"), QStringLiteral("Comentario"), FieldKind::Memo, kCommentLength, {},
                  QStringLiteral("cobservaci")};
    s.fields = {
        {QStringLiteral("txtccodconcep"), QStringLiteral("Código del concepto"), FieldKind::Text, 4, {}, s.keyColumn},
        {QStringLiteral("txtcdetaconce"), QStringLiteral("Descripción del concepto"), FieldKind::Text, 30, {},
         QStringLiteral("cdetaconce")},
        numbering, counter, globalCounter, account, createdField(), modifiedField(), change, comment,
    };
    s.columns = schema::columnNames(schema::credit::conceptColumns());
    // cnormaglob, nconsecnom and cnumeconse are left out, so an update does not touch the
    // numbering of an existing concept. A field opened for modification must also be listed here
    // to be stored.
    s.updateColumns = {QStringLiteral("cdetaconce"), QStringLiteral("ccuentacon"), QStringLiteral("dfechacrea"),
                       QStringLiteral("dfechamodi"), QStringLiteral("cmodicuent"), QStringLiteral("cobservaci")};
    stampDates(s);
    // Appended after stampDates has put the two date boxes in the same list; an assignment would
    // drop them.
    s.lockedFields << QStringLiteral("Cmbcnumeconse");
    // "S" is the kind whose button stays visible on this screen, and 0 is the lowest counter that
    // moreSaveChecks accepts.
    s.newValues = {{QStringLiteral("cnormaglob"), Value(QStringLiteral("S"))},
                   {QStringLiteral("nconsecnom"), Value(0)},
                   {QStringLiteral("cmodicuent"), Value(QStringLiteral("N"))}};
    s.emptyCode = {QStringLiteral("El código del concepto está vacio"), kMissingTitle};
    s.requiredEach = {{QStringLiteral("cdetaconce"),
                       {QStringLiteral("La descripción del concepto está vacio"), kMissingTitle}}};
    s.dependants = {{QStringLiteral("crconcxlin"), s.keyColumn},
                    {QStringLiteral("crregitran"), s.keyColumn},
                    {QStringLiteral("crhregitra"), s.keyColumn}};
    s.refusal = {kCannotDelete, kSystemTitle, Dialogs::Icon::Exclamation};
    s.refuseOnFailedRead = true;
    s.search = codeSearch(s, QStringLiteral("cdetaconce"), QStringLiteral("Código del Concepto,Descripción"),
                          QStringLiteral("195,300"), QStringLiteral("Buscar Conceptos"));
    s.printCursor = QStringLiteral("CurConcepto_0603");
    s.printColumns = {QStringLiteral("cCodConcep"), QStringLiteral("cDetaConce"), QStringLiteral("cNormaGlob"),
                      QStringLiteral("nConsecNom"), QStringLiteral("cCuentaCon"), QStringLiteral("dFechaCrea"),
                      QStringLiteral("dFechaModi"), QStringLiteral("cNumeConse")};
    s.printLayout = QStringLiteral("crreconcep");
    s.printFailure = {kNoMatch, kSystemTitle};
    return s;
}

}  // namespace

crfpconcep::crfpconcep(QWidget* parent) : CatalogueScreen(conceptSpec(), parent) {
    setWindowTitle(QStringLiteral("Conceptos de Crédito"));
    // Concepts are created with normal numbering only.
    control<optiongroupqx>(QStringLiteral("Optcnormaglob"))->option(2)->hide();
    fields()->setShown(QStringLiteral("Cmbcnumeconse"), false);
    // The base constructor has already built the controls, so they can be found here. Each is
    // looked up by its built name and then renamed; a later search must use cmdBuscar and
    // txtcdescripci.
    auto* button = findChild<botonbuscacuenta*>(QStringLiteral("cmdccuentacon"));
    button->setObjectName(QStringLiteral("cmdBuscar"));
    // The same condition that met_busca_desc_cta applies, so the search offers posting accounts,
    // the ones the save accepts.
    button->filtro_cuenta = QStringLiteral("cauxiliarc = ?");
    button->filtro_params = {QStringLiteral("S")};
    m_description = findChild<QLineEdit*>(QStringLiteral("txtdesccuentacon"));
    m_description->setObjectName(QStringLiteral("txtcdescripci"));
    // Normal numbering opens the own counter and empties and locks the global list;
    // global numbering the other way round.
    auto* kind = control<optiongroupqx>(QStringLiteral("Optcnormaglob"));
    connect(kind, &optiongroupqx::userChanged, this, [this, kind] {
        const bool normal = kind->value() == 1;
        auto* list = control<cmbingrsql>(QStringLiteral("Cmbcnumeconse"));
        // Each branch clears the side being closed: an own counter of 25 goes back to 0 when
        // global numbering is chosen, and the list loses its selection when normal numbering is
        // chosen.
        if (normal) list->setCurrentIndex(-1);
        else form().setValue(QStringLiteral("nconsecnom"), Value(0));
        fields()->setFieldEnabled(QStringLiteral("txtnconsecnom"), normal);
        fields()->setFieldEnabled(QStringLiteral("Cmbcnumeconse"), !normal);
    });
}

bool crfpconcep::load() {
    // The result is not used: after a failed read the user sees the message, and the load
    // continues without a fresh mask.
    met_mascaracta();
    loadCounters();
    return true;
}

bool crfpconcep::met_mascaracta() {
    if (credit::readAccountMask(&prp_mascara_cta)) return true;
    Dialogs::current().message(QStringLiteral("No pudo establecer comunicación con el Servidor "), credit::kSystemTitle);
    return false;
}

// Restricted to posting accounts, so an account that exists but does not take postings gives an
// empty text, which moreSaveChecks treats as undefined.
QString crfpconcep::met_busca_desc_cta(const QString& account) { return credit::accountDescription(account, true); }

// CurConse_0603: one row per global counter of the product parameters, its name and its
// current value as text. A failed read leaves the list empty.
void crfpconcep::loadCounters() {
    Cursor& list = session().cursor(QStringLiteral("CurConse_0603"));
    // Sets the two columns before the read, so the combo gets a well-formed empty list when the
    // read fails.
    list.reset({QStringLiteral("ccampo"), QStringLiteral("nconsecut")});
    QStringList names;
    // Pads the number to two digits: 1 gives nConsecu01 and 10 gives nConsecu10. The name serves
    // both as a column of the SELECT and as the value kept in cnumeconse.
    for (int n = 1; n <= 10; ++n) names << QStringLiteral("nConsecu%1").arg(n, 2, 10, QChar(u'0'));
    Cursor row;
    if (sqlqry(QStringLiteral("SELECT %1 FROM deparamgen").arg(names.join(QStringLiteral(", "))), {}, &row) == 1
        && !row.isEmpty())
        for (int n = 0; n < names.size(); ++n) list.append({names[n], row.value(0, n).toString().trimmed()});
    list.first();
    // The list shows name and current value but is keyed on ccampo, so the combo's value is the
    // counter's name and not its number.
    control<cmbingrsql>(QStringLiteral("Cmbcnumeconse"))
        ->setRowSource(list, {QStringLiteral("ccampo"), QStringLiteral("nconsecut")}, QStringLiteral("ccampo"));
}

QString crfpconcep::counterName() const {
    // The combo may have no selection although the record has a counter, for example when
    // loadCounters could not read the list. The stored name then stands, so a save does not blank
    // it.
    const QString chosen = control<cmbingrsql>(QStringLiteral("Cmbcnumeconse"))->value().toString().trimmed();
    return chosen.isEmpty() ? m_storedCounter : chosen;
}

void crfpconcep::met_actuobjssql() {
    CatalogueScreen::met_actuobjssql();
    const Cursor& r = grp()->row();
    // With no current row the field is emptied, so counterName cannot return the counter of a
    // record shown earlier.
    m_storedCounter = r.eof() ? QString() : r.value(QStringLiteral("cnumeconse")).toString().trimmed();
    const QString account = control<txtcuecont>(QStringLiteral("Txtccuentacon"))->value();
    m_description->setText(met_busca_desc_cta(account));
}

// The account box and its button open only while the auxiliary modules may change
// ledger accounts; a failed read keeps them locked.
void crfpconcep::openAccount() {
    Cursor r;
    // Kept in a field because moreSaveChecks needs the answer later. It is read again for each new
    // record and each modification, so a changed parameter takes effect the next time editing
    // starts.
    m_accountEditable = sqlqry(QStringLiteral("SELECT cmodctacon FROM coparametr"), {}, &r) == 1 && !r.isEmpty()
                        && r.value(0, 0).toString().trimmed() == u'S';
    fields()->setFieldEnabled(QStringLiteral("Txtccuentacon"), m_accountEditable);
}

void crfpconcep::met_actuobjsinc() {
    CatalogueScreen::met_actuobjsinc();
    // Without this, counterName would fall back on the counter of the record shown before, and the
    // new concept would be saved with it.
    m_storedCounter.clear();
    openAccount();
    m_description->clear();
    // Only a proposal: firstSaveChecks still looks up the code that is in the box when the record
    // is saved.
    form().setValue(spec().keyColumn, fun_proximo(kTable, spec().keyColumn, spec().keyWidth));
}

void crfpconcep::met_actuobjsmod() {
    // The base method is not called here. Just these three fields open, plus the account if the
    // parameter allows it; the code and the numbering are not opened, in step with updateColumns.
    for (const char* name : {"txtcdetaconce", "chkcmodicuent", "EdtObserva"})
        fields()->setFieldEnabled(QString::fromLatin1(name), true);
    stampModified();
    openAccount();
    setFocusTo(control<QWidget>(QStringLiteral("txtcdetaconce")));
}

bool crfpconcep::firstSaveChecks() {
    const int found = credit::rowExists(kTable, spec().keyColumn, code());
    if (found < 0) {
        credit::showFailedLookup(credit::kSystemTitle);
        return false;
    }
    // A stored row refuses the save only while proptipotransac() is true; otherwise it is taken
    // for the record being modified.
    if (found == 1 && grp()->proptipotransac()) {
        Dialogs::current().message(QStringLiteral("El código del concepto ya existe"), credit::kSystemTitle,
                                   Dialogs::Icon::Exclamation);
        setFocusTo(codeBox());
        return false;
    }
    return true;
}

bool crfpconcep::moreSaveChecks() {
    Dialogs& d = Dialogs::current();
    // Zero passes, which is also the value that choosing global numbering leaves in this box.
    if (form().value(QStringLiteral("nconsecnom")).toInt() < 0) {
        d.message(QStringLiteral("El consecutivo debe ser mayor o igual que cero"), credit::kMissingTitle,
                  Dialogs::Icon::Information);
        setFocusTo(control<QWidget>(QStringLiteral("txtnconsecnom")));
        return false;
    }
    // Any kind but "S" needs a global counter. counterName also counts the stored one, so a
    // concept saved with nConsecu03 passes even with nothing selected in the list.
    if (form().value(QStringLiteral("cnormaglob")).toString() != u'S' && counterName().isEmpty()) {
        d.message(QStringLiteral("Debe seleccionar el consecutivo global"), credit::kMissingTitle,
                  Dialogs::Icon::Information);
        return false;
    }
    auto* account = control<txtcuecont>(QStringLiteral("Txtccuentacon"));
    // Skipped while the account box is locked, since the user could not correct the account there.
    // When it is open, an empty, unknown or non-posting account is refused, and so is one whose
    // look-up fails.
    if (m_accountEditable && met_busca_desc_cta(account->value()).isEmpty()) {
        d.message(QStringLiteral("El número de cuenta no está definido"), credit::kMissingTitle,
                  Dialogs::Icon::Information);
        setFocusTo(account);
        return false;
    }
    return true;
}

Value crfpconcep::columnValue(const QString& column) const {
    if (column == QLatin1String("cobservaci"))
        return Value(form().value(column).toString().trimmed().left(kCommentLength).trimmed());
    // Goes through counterName and not the combo's own value, so the stored name is written back
    // when the list has no selection.
    if (column == QLatin1String("cnumeconse")) return Value(counterName());
    return CatalogueScreen::columnValue(column);
}
