// The bank-account screen's checks and statements: the save check in its steps, the
// values of the insert and the update, the re-check of the counters inside the save,
// the delete check and what the delete takes with it, and the search of accounts.
#include "BankLookups.h"
#include "BankSecurity.h"
#include "bafpctaban.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "services/Dialogs.h"
#include "services/GlobalState.h"
#include "services/Runners.h"

#include <QSpinBox>

namespace {

// The year box at 1993 counts as not filled in: columnValue turns it into 1994, while any other
// year, 2005 for example, is stored as shown.
constexpr int kEmptyYear = 1993;
// met_validsalvar hands these over as bare numbers without column names, so their position in this
// list is all that tells one counter from another.
const char* const kCheckedCounters[] = {"nconseccks", "nconsecdep", "nconsecncd", "nconsecndb", "nconseorde",
                                        "nconsancks", "nconsandep", "nconsanncd", "nconsanndb", "nconsanord"};

}  // namespace

// Turns what the controls hold into what the table stores. Insert, update and the comparison of
// guarded columns all go through here, so a changed conversion affects all three. Columns without
// a case of their own take the value of their control.
Value bafpctaban::columnValue(const QString& column, bool forInsert) const {
    if (column == QLatin1String("dfechacier")) return Value(db().serverNow());
    if (column == QLatin1String("caplasiban")) return Value("N");
    if (column == QLatin1String("cgenasicon")) return Value("S");
    if (column == QLatin1String("nanoconcil")) {
        const int year = m_form.get<QSpinBox>(QStringLiteral("txtanoconci"))->value();
        return Value(year == kEmptyYear ? 1994 : year);
    }
    // Option 1 is stored as T; any other state of the group is stored as C.
    if (column == QLatin1String("ctipmovdef"))
        return Value(m_form.get<optiongroupqx>(QStringLiteral("opgmovdefa"))->value() == 1 ? "T" : "C");
    if (column == QLatin1String("nnumeroiuc")) {
        const QString typed = m_form.get<txttexcarc>(QStringLiteral("Txttiuc"))->value().trimmed();
        // Only bank 0001 carries this number. With that bank, " 123 " is stored as 123; with
        // another bank, or an empty box, the column gets a null value.
        if (m_banks->value().toString().trimmed() != QLatin1String("0001") || typed.isEmpty()) return Value();
        return Value(typed.toLongLong());
    }
    // With the option unticked the format is blanked, whatever the format control still holds.
    if (column == QLatin1String("cformalote"))
        return m_form.get<checkboxqx>(QStringLiteral("chk_cusaformat"))->isChecked() ? m_form.value(column) : Value(QString());
    Q_UNUSED(forInsert);
    const Value v = m_form.value(column);
    // Text loses its outer spaces; other types pass through unchanged.
    return v.isText() ? Value(v.toString().trimmed()) : v;
}

// Gives the guard the value an update would write, so that a conversion alone, such as trimming,
// is not taken for a change by the user.
Value bafpctaban::shownValue(const QString& column) const { return columnValue(column, false); }

// Checks the three ledger accounts and stops at the first bad one. Blank accounts pass here;
// whether one is required is decided in met_validsalvar.
bool bafpctaban::postingAccountsValid() {
    for (const char* column : {"ccuentacon", "ccuentasob", "ccuentatra"}) {
        const QString account = m_form.value(QString::fromLatin1(column)).toString();
        // The empty test has to come first, because an empty string has no first character to look
        // at.
        if (account.isEmpty() || account.at(0) == u' ') continue;
        const std::optional<bool> posting = banks::isPostingAccount(account);
        // A lookup that gives no answer refuses the account just as a negative answer does.
        if (!posting || !*posting) return false;
    }
    return true;
}

// Reads the security and accounting parameters again rather than using those kept from the start
// of the edit, so the check follows the settings in force at the save.
bool bafpctaban::met_validsalvar() {
    Dialogs& d = Dialogs::current();
    const std::optional<banks::BankSecurity> security = banks::readBankSecurity();
    banks::AccountSaveFields fields;
    fields.securityRead = security.has_value();
    // Unread parameters leave the counters closed; securityRead lets the check tell that case from
    // counters closed by the parameters.
    fields.countersOpen = security && security->countersOpen;
    fields.ledgerChanges = banks::ledgerChangesAllowed().value_or(false);
    fields.bank = m_form.value(QStringLiteral("ccodibanca")).toString();
    fields.account = m_form.value(QStringLiteral("cctabancar")).toString();
    fields.fullAccount = m_form.value(QStringLiteral("cctabcacom")).toString();
    fields.currency = m_form.value(QStringLiteral("ccodmoneda")).toString();
    fields.name = m_form.value(QStringLiteral("cbenefbanc")).toString();
    fields.ledgerAccount = m_form.value(QStringLiteral("ccuentacon")).toString();
    for (const char* c : kCheckedCounters) fields.counters.push_back(m_form.value(QString::fromLatin1(c)).toInt());
    fields.month = int(m_form.value(QStringLiteral("nmesconcil")).toInt());

    // Each step shows its own message; one attempt may show all three.
    bool ok = true;
    const QString missing = banks::missingAccountField(fields);
    if (!missing.isEmpty()) {
        d.message(QStringLiteral("Los Datos puestos en ") + missing + QStringLiteral(" no son validos o falta información"),
                  QStringLiteral("Datos no Validos"), Dialogs::Icon::Exclamation);
        setFocusTo(m_banks);
        ok = false;
    }
    if (!postingAccountsValid()) {
        d.message(QStringLiteral("Existe alguna cuenta contable incorrecta"), QStringLiteral("Validando..."),
                  Dialogs::Icon::Information);
        ok = false;
    }
    // postingAccountsValid lets a blank account through, so an account that works with investments
    // needs this separate check.
    if (m_form.get<checkboxqx>(QStringLiteral("chkincinv"))->isChecked()
        && m_form.value(QStringLiteral("ccuentatra")).toString().trimmed().isEmpty()) {
        d.message(QStringLiteral("Debe ingresar la cuenta de inversiones temporales"), QStringLiteral("Mensaje"),
                  Dialogs::Icon::Information);
        ok = false;
    }
    return ok;
}

// Fills the statement from the controls. An insert writes every column in use; an update writes
// the ordinary columns and then only those guarded ones that changed. A delete needs no values.
bool bafpctaban::met_actusentsql(SaveStatement& s, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;
    const QString account = m_form.value(QStringLiteral("cctabancar")).toString().trimmed();
    if (a == MaintenanceAction::Insert) {
        for (const QString& column : m_columns) s.vpbc_insertabla.emplace_back(column, columnValue(column, true));
        // The key is trimmed like the inserted column, so both name the same account.
        s.vpbc_llaveactua = {account};
        return true;
    }
    const bool iucBank = m_banks->value().toString().trimmed() == QLatin1String("0001");
    for (const QString& column : m_columns) {
        // Guarded columns are skipped here because this loop writes without comparing; they are
        // added below if changed.
        if (banks::columnsKeptOnUpdate().contains(column) || m_guard.isGuarded(column)) continue;
        // For other banks columnValue returns null, which would erase the stored number, so the
        // update leaves the column out.
        if (column == QLatin1String("nnumeroiuc") && !iucBank) continue;
        s.vpbc_updattabla.emplace_back(column, columnValue(column, false));
    }
    // If the user changed only nconseccks, say from 100 to 120, that is the one guarded column
    // added.
    for (auto& change : m_guard.changed([this](const QString& c) { return shownValue(c); })) s.vpbc_updattabla.push_back(change);
    return true;
}

// A counter or reconciliation value the user changed is written only while the
// account still holds what was shown: a document saved meanwhile keeps its number.
bool bafpctaban::met_procpresalv(SaveStatement& s, MaintenanceAction a) {
    // Only an update has earlier shown values to compare with.
    if (a != MaintenanceAction::Update) return true;
    return banks::accountStillAsShown(m_guard, s,
                                      QStringLiteral("La cuenta no se guardó: mientras se modificaba, un documento bancario u "
                                                     "otro proceso cambió alguno de los consecutivos o de los datos de "
                                                     "conciliación que usted modificó. Cancele y vuelva a modificar la cuenta."),
                                      &prp_cmensajein);
}

// One document is enough to refuse the delete, hence LIMIT 1. A failed query also refuses it,
// since an empty cursor would then prove nothing.
bool bafpctaban::met_validborrar() {
    const QString account = m_grp->row().value(QStringLiteral("cctabancar")).toString().trimmed();
    Cursor documents;
    const int r = sqlqry(QStringLiteral("SELECT cctabancar FROM baencadocu WHERE cctabancar = ? LIMIT 1"), {account}, &documents);
    if (r == 0) {
        Dialogs::current().message(QStringLiteral("Error al validar si la cuenta bancaria posee movimientos."),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Stop);
        return false;
    }
    if (r == 1 && !documents.isEmpty()) {
        Dialogs::current().message(QStringLiteral("La cuenta bancaria posee movimientos, no se puede borrar."),
                                   QStringLiteral("Mensaje"), Dialogs::Icon::Information);
        return false;
    }
    return true;
}

// The bank's default account goes with the account; the users' rows stay (removing the
// last of them lifts the restriction for everybody, which is not a delete's to decide).
bool bafpctaban::met_procposbor(MaintenanceAction) {
    // Bank and account come from the group's row, not from the controls. Both are matched, so a
    // default that names another account stays as it is.
    const Cursor& row = m_grp->row();
    if (sqlejec(nullptr, QStringLiteral("UPDATE bainstbanc SET cctabancar = '' WHERE ccodibanca = ? AND cctabancar = ?"),
                {row.value(QStringLiteral("ccodibanca")).toString().trimmed(),
                 row.value(QStringLiteral("cctabancar")).toString().trimmed()})
        == 1)
        return true;
    prp_cmensajein = QStringLiteral("No se pudo quitar la cuenta como cuenta predeterminada del banco.\n") + lastSqlError();
    return false;
}

// The join brings in the bank's name. Both tables have a cctabancar column, so the names must stay
// qualified. Columns, headings and widths are parallel lists: a new column needs an entry in each.
void bafpctaban::onSearch() {
    const BusquedaSpec spec = banks::accountSearch(
        m_scope, QStringLiteral("bactasbanc JOIN bainstbanc ON bainstbanc.ccodibanca = bactasbanc.ccodibanca"),
        QStringLiteral("bactasbanc.cctabancar"), QStringLiteral("bactasbanc.cctabancar,bainstbanc.cnombbanca"),
        QStringLiteral("Código,Detalle de la Cuenta"), QStringLiteral("150,345"), QStringLiteral("Búsqueda Cuentas"));
    // Without a picked account the screen stays on its current record.
    if (const std::optional<Value> key = BUSQUEDAS::pick(this, spec)) m_grp->met_actbusqueda({*key});
}
