/*
 * Maintains the movement types of detipmovim: their sign, their numbering, their ledger account
 * and the single default for payments to third parties. movementTypes() describes the form to the
 * base class; load() fills the list of shared counters, and signChosen() and kindChosen() keep
 * dependent controls in step with the two option groups. On saving, met_validsalvar() checks the
 * entries, met_actusentsql() fixes the time stamp, columnValue() turns controls into stored
 * values, and met_procpresalv() repeats the check on the default. The sign and the numbering are
 * settled when a type is created; a change does not rewrite them.
 */
#include "defptipmov.h"

#include "CatalogueFields.h"
#include "ProductListings.h"

#include "clases/controls/botonbuscacuenta.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txtfechas.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "schema/ProductsColumns.h"
#include "services/GlobalState.h"
#include "services/LedgerAccounts.h"
#include "services/MovementCounters.h"

#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using products::field;

const QString kCode = QStringLiteral("txtccodmovimi");
const QString kName = QStringLiteral("txtcnombretip");
const QString kDescription = QStringLiteral("txtcdescripci");
const QString kSign = QStringLiteral("opgcoperadora");
const QString kKind = QStringLiteral("opgcutilconse");
const QString kOwn = QStringLiteral("txtnnumconsec");
const QString kShared = QStringLiteral("cmbcnumeconse");
const QString kCreated = QStringLiteral("txtdfechacrea");
const QString kChanged = QStringLiteral("txtdfechamodi");
const QString kUser = QStringLiteral("txtcnombusuar");
const QString kAccount = QStringLiteral("txtccuentacon");
const QString kAffectsDate = QStringLiteral("chkcactivamov");
const QString kCancels = QStringLiteral("chkccancelapr");
const QString kModifiesAccount = QStringLiteral("chkcmodicuent");
const QString kDefault = QStringLiteral("chkcutidefdes");
const QString kObservations = QStringLiteral("edtcobservaci");
const QString kRequired =
    QStringLiteral("Alguno de los campos requeridos no esta completo con su debida información, Favor Verificar");
const QString kOneDefault = QStringLiteral("Solo debe existir un Tipo de Movimiento para desembolso a Terceros");
const QString kValidating = QStringLiteral("Validando...");
// Used twice: as the length of the memo field, and as the cut columnValue() makes before storing.
constexpr int kObservationsLength = 250;

CatalogueSpec movementTypes() {
    CatalogueSpec s = products::fourDigitCatalogue(QStringLiteral("defptipmov"), QStringLiteral("Tipos de Movimientos"),
                                                   QStringLiteral("detipmovim"), QStringLiteral("ccodmovimi"));
    const Field sign = products::signOption(kSign, QStringLiteral("coperadora"));
    Field kind = field(kKind, QStringLiteral("Utiliza Consec.:"), FieldKind::Option, 0, QStringLiteral("cutilconse"), true);
    // Option 1 stands for "S" (own counter) and option 2 for "N" (shared counter). isNormal() and
    // columnValue() rely on this order, so captions and values must not be rearranged alone.
    kind.options = {QStringLiteral("Normal"), QStringLiteral("Global")};
    kind.values = {QStringLiteral("S"), QStringLiteral("N")};
    s.fields = {
        field(kCode, QStringLiteral("Código Tipo Mov.:"), FieldKind::Text, 4, QStringLiteral("ccodmovimi")),
        field(kName, QStringLiteral("Nombre del Mov.:"), FieldKind::Text, 30, QStringLiteral("cnombretip")),
        field(kDescription, QStringLiteral("Desc. del Movimiento:"), FieldKind::Text, 30, QStringLiteral("cdescripci")),
        sign,
        kind,
        field(kOwn, QStringLiteral("Consecutivo Normal:"), FieldKind::Amount, 0, QStringLiteral("nnumconsec"), false,
              QStringLiteral("9999999999")),
        field(kShared, QStringLiteral("Consecutivo Global:"), FieldKind::Combo, 18, QStringLiteral("cnumeconse"), true),
        field(kCreated, QStringLiteral("Fecha de Creación:"), FieldKind::Date, 0, QStringLiteral("dfechacrea")),
        field(kChanged, QStringLiteral("Fecha de Modif.:"), FieldKind::Date, 0, QStringLiteral("dfechamodi"), true),
        field(kUser, QStringLiteral("Nombre del Usuario:"), FieldKind::Text, 30, QStringLiteral("cnombusuar")),
        field(kAccount, QStringLiteral("Cuenta Contable:"), FieldKind::Account, 0, QStringLiteral("ccuentacon")),
        field(kAffectsDate, QStringLiteral("Afecta Fecha Ult. Mov.?"), FieldKind::Check, 0, QStringLiteral("cactivamov")),
        field(kCancels, QStringLiteral("Cancela el producto?"), FieldKind::Check, 0, QStringLiteral("ccancelapr"), true),
        field(kModifiesAccount, QStringLiteral("Permite modificar cuenta?"), FieldKind::Check, 0,
              QStringLiteral("cmodicuent")),
        field(kDefault, QStringLiteral("Utilizar por defecto en el Desembolso a Tercero"), FieldKind::Check, 0,
              QStringLiteral("cutidefdes"), true),
        field(kObservations, QStringLiteral("Observaciones"), FieldKind::Memo, kObservationsLength,
              QStringLiteral("cobservaci")),
    };
    s.columns = schema::columnNames(schema::products::movementTypeRecord());
    // The columns written by a change. The sign, the numbering, the creation date and the user are
    // left out, so they keep what was stored at creation; met_actuobjsmod() leaves their controls
    // unopened to match.
    s.updateColumns = {QStringLiteral("cnombretip"), QStringLiteral("cdescripci"), QStringLiteral("cobservaci"),
                       QStringLiteral("dfechamodi"), QStringLiteral("ccuentacon"), QStringLiteral("cactivamov"),
                       QStringLiteral("ccancelapr"), QStringLiteral("cmodicuent"), QStringLiteral("cutidefdes")};
    s.descritabla = QStringLiteral("Tipos de Movimientos");
    s.emptyCode = {kRequired, QStringLiteral("Falta Información")};
    // A type still named in either table cannot be deleted.
    s.dependants = {{QStringLiteral("dederemovi"), QStringLiteral("ccodmovimi")},
                    {QStringLiteral("dehistosoc"), QStringLiteral("ctipomovim")}};
    s.refusal = {QStringLiteral("El Tipo de Movimiento no puede ser borrado"), QStringLiteral("Error al Borrar"),
                 Dialogs::Icon::Exclamation};
    s.search = {QStringLiteral("detipmovim"), QStringLiteral("ccodmovimi,cnombretip"),
                QStringLiteral("Cód. Tipo de Movimiento,Descripción"), QStringLiteral("195,300"), 2,
                QStringLiteral("ccodmovimi"), QStringLiteral("Buscar Tipos de Movimientos")};
    s.printsOwn = true;
    return s;
}

// "0000" and "0" are all zeros; an empty string is not, so callers test for emptiness separately.
bool allZeros(const QString& s) { return !s.isEmpty() && s.count(u'0') == s.size(); }

}  // namespace

// The controls looked up here by name already exist, because the base constructor builds them from
// the specification.
defptipmov::defptipmov(QWidget* parent) : CatalogueScreen(movementTypes(), parent) {
    fields()->setColumns(&schema::products::movementTypeRecord());
    auto* sign = control<optiongroupqx>(kSign);
    sign->option(1)->setToolTip(QStringLiteral("Sumar Movimientos"));
    sign->option(2)->setToolTip(QStringLiteral("Restar Movimientos"));
    connect(sign, &optiongroupqx::userChanged, this, [this] { signChosen(); });
    connect(control<optiongroupqx>(kKind), &optiongroupqx::userChanged, this, [this] { kindChosen(); });
    auto* account = control<txtcuecont>(kAccount);
    auto* search = findChild<botonbuscacuenta*>(QStringLiteral("cmdccuentacon"));
    // Leaving the account box opens the search when the account is not a posting one, yet leaving
    // is accepted either way; met_validsalvar() is where a wrong account stops the save.
    account->setValid([search] {
        search->searchUnlessPosting();
        return true;
    });
    auto* observations = control<QPlainTextEdit>(kObservations);
    installValid(observations, [observations] {
        const QString clean = cleanObservations(observations->toPlainText());
        // The text is put back only when cleaning changed it, which leaves the cursor and undo
        // history alone otherwise.
        if (clean != observations->toPlainText()) observations->setPlainText(clean);
        return true;
    });
}

// Line breaks become spaces and both kinds of quote are dropped. Each character is replaced by
// itself, so a carriage return followed by a line feed leaves two spaces. Cleaning a clean text
// changes nothing, so it can run both on leaving the box and on saving.
QString defptipmov::cleanObservations(const QString& text) {
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    t.remove(u'\'').remove(u'"');
    return t;
}

bool defptipmov::load() {
    // The ten shared counters with the values of the products-area parameters, which the
    // movement writers advance; 0 when the row cannot be read.
    m_counters.reset({QStringLiteral("cnombre"), QStringLiteral("cvalor")});
    Cursor row;
    const QStringList names = movementcounters::sharedCounterNames();
    QStringList columns;
    // Columns are requested in the order of the names, so that index i below means the same
    // counter in both lists.
    for (const QString& n : names) columns << movementcounters::sharedCounterColumn(n);
    if (Connection* c = dbOrNull())
        c->execTolerant(QStringLiteral("SELECT %1 FROM deparamgen LIMIT 1").arg(columns.join(QStringLiteral(", "))), {}, &row);
    // The loop runs over the names, not over the row, so the list has its full set of entries even
    // when the query fails.
    for (int i = 0; i < names.size(); ++i) {
        const qint64 value = row.isEmpty() ? 0 : row.value(0, i).toInt();
        // The value is padded on the left with spaces to five characters, so 42 becomes "   42";
        // longer numbers are not cut.
        m_counters.append({Value(names[i]), Value(QStringLiteral("%1").arg(value, 5))});
    }
    control<cmbingrsql>(kShared)->setRowSource(m_counters, {QStringLiteral("cnombre"), QStringLiteral("cvalor")},
                                               QStringLiteral("cnombre"));
    return true;
}

bool defptipmov::init() {
    setStaysOnTop(true);
    return true;
}

// Anything but option 2 counts as normal, including no choice at all.
bool defptipmov::isNormal() const { return control<optiongroupqx>(kKind)->value() != 2; }
// No sign chosen also gives false, which columnValue() would store as "+"; met_validsalvar()
// refuses a sign of 0 before that can happen.
bool defptipmov::isMinus() const { return control<optiongroupqx>(kSign)->value() == 2; }

// Only a "-" type may cancel the product. Switching to "+" clears the mark as well as locking it,
// so no tick remains in a box the user can no longer change.
void defptipmov::signChosen() {
    auto* cancels = control<checkboxqx>(kCancels);
    cancels->setEnabled(isMinus());
    if (!isMinus()) cancels->setChecked(false);
}

// Exactly one of the two counter controls is open at a time. Choosing normal sets the own counter
// to 1 and empties the shared list; choosing global sets the own counter to 0 and selects the
// first shared counter. Going back and forth therefore discards a number typed before.
void defptipmov::kindChosen() {
    FillScope fill;
    auto* own = control<txtdetalle>(kOwn);
    auto* shared = control<cmbingrsql>(kShared);
    // A type numbered by its own counter starts it at the first number it may hand out;
    // one on a shared counter keeps 0 as its own.
    own->setValue(isNormal() ? Decimal(1) : Decimal());
    if (isNormal()) {
        shared->setCurrentIndex(-1);
        shared->setEnabled(false);
        own->setEnabled(true);
    } else {
        own->setEnabled(false);
        shared->setEnabled(true);
        shared->setCurrentIndex(0);
    }
}

// The shared counter and the cancel mark stay locked at first: they open only through kindChosen()
// and signChosen(), once global or "-" is picked.
void defptipmov::met_actuobjsinc() {
    fields()->clear();
    fields()->setAllEnabled(false);
    for (const QString& name : {kCode, kName, kDescription, kSign, kKind, kOwn, kAffectsDate, kModifiesAccount, kDefault,
                                kObservations})
        fields()->setFieldEnabled(name, true);
    // Together with the next line this gives the state kindChosen() sets for a normal type, so the
    // form starts consistent before the user touches the option.
    control<optiongroupqx>(kKind)->setValue(1);
    control<txtdetalle>(kOwn)->setValue(Decimal(1));   // the own counter's first number
    control<txtfechas>(kCreated)->setDate(globals().vpbdfechahoy);
    control<txtfechas>(kChanged)->setDate(globals().vpbdfechahoy);
    control<txttexcarc>(kUser)->setValue(globals().vpbc_nomusuario);
    // Asked again each time a new type is begun, so a changed setting takes effect without
    // reopening the screen.
    fields()->setFieldEnabled(kAccount, ledgeraccounts::accountsEditable());
    setFocusTo(codeBox());
}

void defptipmov::met_actuobjsmod() {
    for (const QString& name : {kName, kDescription, kAffectsDate, kModifiesAccount, kDefault, kObservations})
        fields()->setFieldEnabled(name, true);
    // The sign cannot be altered in a change, so the stored one decides whether the mark is open.
    fields()->setFieldEnabled(kCancels, isMinus());
    fields()->setFieldEnabled(kAccount, ledgeraccounts::accountsEditable());
    setFocusTo(control<txttexcarc>(kName));
}

// The type's own code is excluded, so the present default can be saved again. A stored value other
// than "N" counts as a default, except null, which the SQL comparison does not match.
bool defptipmov::otherDefault(const QString& code) const {
    // A look-up that fails counts as no other default: the unique index still holds.
    Connection* c = dbOrNull();
    Cursor r;
    return c
           && c->execTolerant(QStringLiteral("SELECT 1 FROM detipmovim WHERE ccodmovimi <> ? AND cutidefdes <> ? LIMIT 1"),
                              {code, QStringLiteral("N")}, &r)
           && !r.isEmpty();
}

// Failures add up instead of ending the check, with one exception: a bad own counter returns at
// once, so the account and the default are not examined until it is corrected.
bool defptipmov::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    bool ok = true;
    const QString c = code();
    // One message covers every required entry: a code that is empty or all zeros, a blank name or
    // description, no sign, or a global type without a shared counter.
    const bool missing = c.isEmpty() || allZeros(c) || control<txttexcarc>(kName)->value().trimmed().isEmpty()
                         || control<txttexcarc>(kDescription)->value().trimmed().isEmpty()
                         || control<optiongroupqx>(kSign)->value() == 0
                         || (!isNormal() && control<cmbingrsql>(kShared)->value().toString().isEmpty());
    if (missing) {
        d.message(kRequired, QStringLiteral("Falta Información"), Dialogs::Icon::Information);
        setFocusTo(codeBox());
        ok = false;
    }
    // The own counter matters only for a normal type, since a global one is stored with 0. Here 0
    // is refused and 1 is accepted.
    if (isNormal() && control<txtdetalle>(kOwn)->value() <= Decimal()) {
        d.message(QStringLiteral("El número de consecutivo debe ser mayor o igual a 1."), QStringLiteral("Mensaje"),
                  Dialogs::Icon::Information);
        return false;
    }
    const QString account = control<txtcuecont>(kAccount)->value().trimmed();
    // The account is optional; only one that was entered has to be a posting account.
    if (!account.isEmpty() && !ledgeraccounts::isPostingAccount(account)) {
        d.message(QStringLiteral("Existe alguna Cuenta Contable Incorrecta"), kValidating, Dialogs::Icon::Information);
        ok = false;
    }
    if (control<checkboxqx>(kDefault)->isChecked() && otherDefault(c)) {
        d.message(kOneDefault, kValidating, Dialogs::Icon::Information);
        ok = false;
    }
    return ok;
}

// The stamp must be set before the base method is called, because columnValue() hands it out for
// both dates. A new type thus gets the same creation and change time, while a change writes only
// dfechamodi.
bool defptipmov::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    // The day comes from the session's date, or from the computer when that is not valid; the time
    // of day is the computer's in both cases.
    m_stamp = QDateTime(globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate(),
                        QTime::currentTime());
    // Drops the milliseconds, so 10:15:30.478 becomes 10:15:30.
    m_stamp.setTime(QTime(m_stamp.time().hour(), m_stamp.time().minute(), m_stamp.time().second()));
    return CatalogueScreen::met_actusentsql(s, a);
}

bool defptipmov::met_procpresalv(SaveStatement&, MaintenanceAction) {
    // Another workstation may have saved a default since the check: ask again where no
    // other save can come between.
    if (control<checkboxqx>(kDefault)->isChecked() && otherDefault(code())) {
        // The inconsistency carries the text to be shown, and false stops the save.
        setInconsistency(kOneDefault, kValidating, Dialogs::Icon::Information);
        return false;
    }
    return true;
}

// Supplies the columns whose stored value is not simply what the control holds, and leaves the
// rest to the base class. Names are compared in lower case.
Value defptipmov::columnValue(const QString& column) const {
    const QString c = column.toLower();
    if (c == QLatin1String("dfechacrea") || c == QLatin1String("dfechamodi")) return Value(m_stamp);
    if (c == QLatin1String("coperadora")) return Value(isMinus() ? QStringLiteral("-") : QStringLiteral("+"));
    if (c == QLatin1String("cutilconse")) return Value(isNormal() ? QStringLiteral("S") : QStringLiteral("N"));
    // With the next test this keeps the two counters exclusive in the table: a global type stores
    // 0 and the counter's name, a normal one its own number and an empty name.
    if (c == QLatin1String("nnumconsec") && !isNormal()) return Value(qint64(0));
    if (c == QLatin1String("cnumeconse"))
        return Value(isNormal() ? QString() : control<cmbingrsql>(kShared)->value().toString());
    // The sign is tested again, so a "+" type is stored with "N" whatever the box shows.
    if (c == QLatin1String("ccancelapr"))
        return Value(isMinus() && control<checkboxqx>(kCancels)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The text is cut to its limit before it is trimmed, so leading spaces count towards the 250
    // characters and the result may be shorter.
    if (c == QLatin1String("cobservaci"))
        return Value(cleanObservations(control<QPlainTextEdit>(kObservations)->toPlainText())
                         .left(kObservationsLength)
                         .trimmed());
    return CatalogueScreen::columnValue(column);
}

// One listing at a time: while it is open, printing again brings it to the front. It is not modal,
// so this screen stays usable beside it.
void defptipmov::onPrint() {
    if (m_listing) {
        m_listing->raise();
        m_listing->activateWindow();
        return;
    }
    auto* l = new defrtipmov(this);
    // The listing deletes itself when closed, so m_listing must become null at that moment for the
    // test above to allow a new one.
    l->setAttribute(Qt::WA_DeleteOnClose);
    // A listing that does not start was never shown and so would never be closed; it has to be
    // deleted by hand, and m_listing is not set.
    if (!l->start()) {
        delete l;
        return;
    }
    m_listing = l;
    l->show();
}
