/*
 * Maintains the rows of cainstbanc through a catalogue dialog that is largely data: deskBanks()
 * describes the controls, columns, search and texts, and the base class CatalogueDialog is built
 * from that description. The methods add what a description cannot hold. The four limits are
 * judged by checkBankField() when a box is left and by checkBankSave() before a save, both fed by
 * limitsOf(), so the two moments work on the same numbers. load() has to fill the list of related
 * banks before a row is shown, because the row's code then selects one of its items.
 */
#include "cafpinsban.h"

#include "CashdeskCatalogue.h"
#include "DeskBankRules.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Runners.h"

using namespace cashdesk;

namespace {

const char* const kAmountMask = "999,999,999.99";

// An Amount gets the money mask here, so an amount of another shape has to replace f.mask after
// the call, as the days field does.
Field field(const char* name, const char* caption, FieldKind kind, int length, const char* column, const char* tip = "") {
    Field f{QString::fromLatin1(name), QString::fromUtf8(caption), kind, length, {}, QString::fromLatin1(column)};
    f.tip = QString::fromUtf8(tip);
    if (kind == FieldKind::Amount) f.mask = QString::fromLatin1(kAmountMask);
    return f;
}

// Captions and stored codes are paired by position: Si goes with S and No with N. Reordering one
// list without the other would swap the answers in the table.
Field yesNo(const char* name, const char* caption, const char* column) {
    Field f = field(name, caption, FieldKind::Option, 0, column);
    f.options = {QStringLiteral("Si"), QStringLiteral("No")};
    f.values = {QStringLiteral("S"), QStringLiteral("N")};
    f.otherwise = QStringLiteral("N");
    return f;
}

// The methods below find controls by the names given here and values by column. The two do not
// always share a stem: the related bank is cmbbanco over cbancorefe, and the active flag is
// opgopcion over cbanactivo.
CatalogueSpec deskBanks() {
    CatalogueSpec s;
    s.screen = QStringLiteral("cafpinsban");
    s.caption = QStringLiteral("Entidades Emisoras");
    s.table = QStringLiteral("cainstbanc");
    s.keyColumn = QStringLiteral("ccodibanca");
    s.keyWidth = 4;
    Field days = field("txtndiastrans", "Días Promedio para Hacer Efectivo el Documento", FieldKind::Amount, 6, "ndiastrans",
                       "Días promedio que demora un documento para hacerse efectivo");
    // A count of days has no decimals or thousands, so this replaces the money mask that field()
    // has just set.
    days.mask = QStringLiteral("9999");
    Field related = field("cmbbanco", "Banco Relacionado", FieldKind::Combo, 35, "cbancorefe",
                          "Indica si existe relacion con los bancos del sistema.");
    related.labelTip = QStringLiteral("Indica si este banco es alguno de los bancos donde tiene cuenta corriente el cliente.");
    s.fields = {
        field("txtccodibanca", "Código de la Institución", FieldKind::Text, 4, "ccodibanca"),
        field("txtcnombbanca", "Nombre de la Institución", FieldKind::Upper, 60, "cnombbanca"),
        field("txtcdirebanca", "Dirección de la Institución", FieldKind::Text, 35, "cdirebanca"),
        field("txtctelebanca", "Teléfono", FieldKind::Text, 10, "ctelebanca"),
        field("txtctfaxbanca", "Fax", FieldKind::Text, 10, "ctfaxbanca"),
        yesNo("opgopcion", "Banco Activo", "cbanactivo"),
        field("txtnmontomaxi", "Máximo de Documentos", FieldKind::Amount, 14, "nmontomaxi",
              "Monto máximo permisible de los documentos emitidos por la institución bancaria"),
        field("txtnmontomini", "Mínimo de Documentos", FieldKind::Amount, 14, "nmontomini",
              "Monto mínimo permisible de los documentos emitidos por la institución bancaria"),
        field("txtnvueltomax", "Vuelto Máximo Permitido", FieldKind::Amount, 14, "nvueltomax",
              "Monto máximo permisible a devolver cuando se realiza una transacción"),
        days,
        related,
        yesNo("opgcdesconaut", "Descongelar Autmáticamente", "cdesconaut"),
    };
    // The key ccodibanca is absent: the other eleven fields can be updated, but the code of an
    // existing bank cannot.
    s.updateColumns = {QStringLiteral("cnombbanca"), QStringLiteral("cdirebanca"), QStringLiteral("ctelebanca"),
                       QStringLiteral("ctfaxbanca"), QStringLiteral("cbanactivo"), QStringLiteral("nmontomaxi"),
                       QStringLiteral("nmontomini"), QStringLiteral("nvueltomax"), QStringLiteral("ndiastrans"),
                       QStringLiteral("cbancorefe"), QStringLiteral("cdesconaut")};
    s.descritabla = QStringLiteral("Entidad Emisora");
    s.generotabla = QStringLiteral("F");
    s.emptyCode = {QStringLiteral("Debe ingresar el codigo del banco"), kMissingTitle};
    // Columns, headings and widths are three parallel comma lists, and the 3 is their length:
    // ccodibanca goes with Código and 100, cnombbanca with Institución Bancaria and 295. A new
    // column needs an entry in each list and a new count.
    s.search = {QStringLiteral("cainstbanc"), QStringLiteral("ccodibanca,cnombbanca,ctelebanca"),
                QStringLiteral("Código,Institución Bancaria,Teléfono"), QStringLiteral("100,295,100"), 3,
                QStringLiteral("ccodibanca"), QStringLiteral("Busqueda de Bancos"), {}, {}};
    s.printsOwn = true;
    return s;
}

// The boxes of the limits, in the order of BankField.
const char* const kLimitBoxes[] = {"txtnmontomaxi", "txtnmontomini", "txtnvueltomax", "txtndiastrans"};

}  // namespace

cafpinsban::cafpinsban(QWidget* parent) : CatalogueDialog(deskBanks(), parent) {
    // The index does two jobs: it picks the box here, and leaveAmount() casts it to BankField, so
    // the order of kLimitBoxes decides which rule a box gets. The lambda copies i because it runs
    // long after the loop has ended.
    for (int i = 0; i < 4; ++i) {
        auto* box = control<txtdetalle>(QString::fromLatin1(kLimitBoxes[i]));
        // The signs are the screen's own checks, with their messages.
        box->setMinimum(-box->maximum());
        setLeaveCheck(box, [this, i] { return leaveAmount(i); });
    }
    // A blank name is only reported at this point: the check returns true, so the user can still
    // leave the box. The name is examined again in firstSaveChecks().
    setLeaveCheck(control<QWidget>(QStringLiteral("txtcnombbanca")), [this] {
        if (fields()->value(QStringLiteral("cnombbanca")).toString().trimmed().isEmpty())
            Dialogs::current().message(QStringLiteral("Debe incluir la descripción de la institución bancaria"), kSystemTitle,
                                       Dialogs::Icon::Information);
        return true;
    });
    // Both groups start on 1 and not on 0, which met_actuobjsinc() treats as nothing chosen.
    for (const char* name : {"opgopcion", "opgcdesconaut"}) control<optiongroupqx>(QString::fromLatin1(name))->setValue(1);
}

bool cafpinsban::load() {
    Cursor banks;
    // Any result but 1 ends the load, so a failed statement and an empty bainstbanc give the same
    // message.
    if (sqlqry(QStringLiteral("SELECT cnombbanca, ccodibanca FROM bainstbanc ORDER BY cnombbanca"), {}, &banks) != 1) {
        Dialogs::current().message(QStringLiteral("No se han definido los bancos del sistema."), QStringLiteral("Control"),
                                   Dialogs::Icon::Stop);
        return false;
    }
    auto* related = control<cmbingrsql>(QStringLiteral("cmbbanco"));
    related->clearItems();
    // The empty value bound to this first item stands for no bank: met_actuobjsinc() selects it
    // for a new row, and columnValue() then writes an empty cbancorefe.
    related->addBoundItem(QStringLiteral("No relacionado"), Value(QString()));
    for (int i = 0; i < banks.rowCount(); ++i)
        related->addBoundItem(banks.value(i, 0).toString().trimmed(), banks.value(i, 1).toString().trimmed());
    return CatalogueDialog::load();
}


void cafpinsban::met_actuobjssql() {
    CatalogueDialog::met_actuobjssql();
    // The items were bound to trimmed codes in load(), so the stored code is trimmed as well: "12
    // " in the row has to select the item bound to "12".
    control<cmbingrsql>(QStringLiteral("cmbbanco"))->setValue(grp()->row().value(QStringLiteral("cbancorefe")).toString().trimmed());
}

// What must survive is copied before the base call and written back after it; that order is what
// carries the values into the new row.
void cafpinsban::met_actuobjsinc() {
    // The limits, the days and the two choices stay as the bank shown before left them.
    const QStringList kept = {QStringLiteral("cbanactivo"), QStringLiteral("nmontomaxi"), QStringLiteral("nmontomini"),
                              QStringLiteral("nvueltomax"), QStringLiteral("ndiastrans"), QStringLiteral("cdesconaut")};
    std::vector<Value> values;
    for (const QString& c : kept) values.push_back(fields()->value(c));
    const int active = control<optiongroupqx>(QStringLiteral("opgopcion"))->value();
    const int unfreeze = control<optiongroupqx>(QStringLiteral("opgcdesconaut"))->value();
    CatalogueDialog::met_actuobjsinc();
    for (int i = 0; i < kept.size(); ++i) fields()->setValue(kept[i], values[i]);
    // Turns 0 into 1 so that a new bank starts with an answer; a 2 left by the bank shown before
    // stays 2.
    control<optiongroupqx>(QStringLiteral("opgopcion"))->setValue(active ? active : 1);
    control<optiongroupqx>(QStringLiteral("opgcdesconaut"))->setValue(unfreeze ? unfreeze : 1);
    control<cmbingrsql>(QStringLiteral("cmbbanco"))->setValue(Value(QString()));
}

void cafpinsban::met_actuobjsmod() {
    CatalogueDialog::met_actuobjsmod();
    setFocusTo(control<QWidget>(QStringLiteral("txtcnombbanca")));
}

// Three results of sqlqry() are told apart: 0 is a failed statement, 1 means the code was found,
// and anything else means it is free. A failure refuses too, so no code is accepted without a
// completed lookup.
CatalogueDialog::CodeOutcome cafpinsban::checkCode(const QString& code) {
    Cursor found;
    const int r = sqlqry(QStringLiteral("SELECT ccodibanca FROM cainstbanc WHERE ccodibanca = ?"), {code}, &found);
    if (r == 0) {
        prc_menerrorsql();
        return CodeOutcome::Refuse;
    }
    if (r == 1) {
        Dialogs::current().message(QStringLiteral("El código del Banco ya existe"), kSystemTitle, Dialogs::Icon::Information);
        control<txttexcarc>(QStringLiteral("txtccodibanca"))->setText(QString());
        return CodeOutcome::Refuse;
    }
    return CodeOutcome::Accept;
}

namespace {
// Reads the panel and not the stored row, so the rules judge what the user has typed so far. All
// four numbers travel together even when a single box is being left.
DeskBankLimits limitsOf(const FieldPanel* f) {
    DeskBankLimits l;
    l.maximum = f->value(QStringLiteral("nmontomaxi")).toDecimal();
    l.minimum = f->value(QStringLiteral("nmontomini")).toDecimal();
    l.change = f->value(QStringLiteral("nvueltomax")).toDecimal();
    l.days = f->value(QStringLiteral("ndiastrans")).toDecimal().toLongLong();
    return l;
}
}  // namespace

// The argument is an index into kLimitBoxes, 0 to 3. An empty message means the value passes.
// Otherwise the message is shown, but only a refusal returns false; a warning, with the
// exclamation icon, lets the user go on.
bool cafpinsban::leaveAmount(int field) {
    const BankCheck c = checkBankField(limitsOf(fields()), BankField(field));
    if (c.message.isEmpty()) return true;
    Dialogs::current().message(c.message, c.title, c.refused ? Dialogs::Icon::Information : Dialogs::Icon::Exclamation);
    return !c.refused;
}

// Unlike in leaveAmount(), any message stops the save here, whether or not the check marks it as
// refused.
bool cafpinsban::firstSaveChecks() {
    const BankCheck c = checkBankSave(fields()->value(QStringLiteral("ccodibanca")).toString(),
                                      fields()->value(QStringLiteral("cnombbanca")).toString(), limitsOf(fields()));
    if (c.message.isEmpty()) return true;
    Dialogs::current().message(c.message, c.title,
                               c.title == kMissingTitle ? Dialogs::Icon::Exclamation : Dialogs::Icon::Information);
    // The rule itself names the control to go to; when none has that name, the focus is not moved.
    if (QWidget* w = control<QWidget>(c.focus)) setFocusTo(w);
    return false;
}

// Two columns need more than the base class gives: the name is trimmed and put in capitals, so "
// banco uno " becomes "BANCO UNO", and the related bank comes from the value bound to the chosen
// item, not from its text.
Value cafpinsban::columnValue(const QString& column) const {
    if (column == QLatin1String("cnombbanca"))
        return fields()->value(column).toString().trimmed().toUpper();
    if (column == QLatin1String("cbancorefe")) return control<cmbingrsql>(QStringLiteral("cmbbanco"))->value().toString().trimmed();
    return CatalogueDialog::columnValue(column);
}

// A false result from printListing() is reported as a failed query; there are no parameters to
// bind, so the listing covers the whole table.
void cafpinsban::onPrint() {
    if (!printListing(this, QStringLiteral("cafpinsban"), QStringLiteral("crreinsban"), QStringLiteral("curcainstbanc"),
                      QStringLiteral("SELECT ccodibanca, cnombbanca, cdirebanca, ctelebanca, ctfaxbanca, cbanactivo,"
                                     " nmontomaxi, nmontomini, ndiastrans, nvueltomax FROM cainstbanc ORDER BY ccodibanca"),
                      {}, false))
        Dialogs::current().message(QStringLiteral("Error en la consulta SQL"), kSystemTitle, Dialogs::Icon::Stop);
}
