// The save of a rate range: the checks, the statement's values and the history row of a
// changed modification.
#include "crfptiptas.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "schema/credit/LineRangeSchema.h"
#include "services/GlobalState.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace {

QString s(const char* n) { return QString::fromLatin1(n); }

// Converts to the column's type; the column must be one that rateRangeColumns() lists, since the
// lookup result is dereferenced directly.
Value typed(const QString& column, const Value& v) {
    return schema::toColumn(*schema::findColumn(schema::credit::rateRangeColumns(), column), v);
}

// The columns whose change a history row records: the bounds and the two rates, and in
// fund mode the fund's points and account.
const QStringList& trackedColumns(bool fund) {
    static const QStringList base = {s("nrangoinic"), s("nrangofina"), s("ntasarefer"), s("ntasamargi")};
    static const QStringList withFund = base + QStringList{s("ntasafonli"), s("ccuentacon")};
    return fund ? withFund : base;
}

// Gives an empty Value for an absent column. The tracked columns are always present in an update,
// because met_actusentsql adds the fund pair whenever m_fund is set.
Value written(const ColumnValues& values, const QString& column) {
    for (const auto& [c, v] : values)
        if (c == column) return v;
    return {};
}

}  // namespace

// The checks stop at the first refusal, which goes through refuse with the box to correct where
// one is given.
bool crfptiptas::met_validsalvar() {
    const auto [a, b] = typedRange();
    if (b < a) return refuse(QStringLiteral("Valor del rango final no puede ser menor al rango inicial"), box("txtnrangofina"));
    // The checks of the boxes again: Enter saves from any box, even one not yet left.
    if (m_in.isClient({"0462"}) ? a.isNegative() : a <= Decimal())
        return refuse(QStringLiteral("Valor no puede ser menor a cero"), box("txtnrangoinic"));
    // The spread, txtntasamargi, is not in this list, so a negative one is not refused here.
    for (const char* name : {"txtntasarefer", "txtctasaescac"})
        if (box(name)->value().isNegative()) return refuse(QStringLiteral("Valor no puede ser menor a cero"), box(name));
    // Account and points go together: an account with 0 points is refused, and so are 0.5 points
    // without an account, while leaving both out passes. The test is m_fund, not fundOpen(), so it
    // also runs when the fund's parameters are unusable.
    if (m_fund) {
        const bool account = !m_form.get<txtcuecont>(QStringLiteral("txtccuentacon"))->value().trimmed().isEmpty();
        const Decimal points = box("txtntasafonli")->value();
        if (account && points.isZero())
            return refuse(QStringLiteral("El valor de los puntos para el fondo solidario no puede ser cero. Por favor verifique"));
        if (!account && points > Decimal())
            return refuse(QStringLiteral("Debe definir la cuenta contable para el fondo solidario. Por favor verifique"));
    }
    return true;
}

bool crfptiptas::met_actusentsql(SaveStatement& st, MaintenanceAction a) {
    if (a == MaintenanceAction::Delete) return true;
    const QString chosen = doubleUseList()->value().toString().trimmed();
    const bool escalated = m_in.isClient({"0035"});
    ColumnValues values = {{s("ccodigolin"), line()}};
    for (const auto& v : m_form.values({s("ccoditaint"), s("nrangoinic"), s("nrangofina"), s("ntasarefer"), s("ntasamargi")}))
        values.push_back(v);
    // One list feeds two columns: the choice goes to ccodigoli1 or ccoddeducc according to the
    // line's flag, and a column whose flag is off is written empty, replacing what it held.
    values.push_back({s("ccodigoli1"), lineFlag(s("ctasavaria")) ? chosen : QString()});
    values.push_back({s("ntasainter"), typed(s("ntasainter"), box("txtntasainter")->value())});
    values.push_back({s("caplspread"), spreadFlag()->isChecked() ? s("S") : s("N")});
    values.push_back({s("ccoddeducc"), lineFlag(s("ctasasegpr")) ? chosen : QString()});
    // Outside fund mode an insert stores 0 and an empty account, but an update omits both columns,
    // so the stored values survive the modification.
    if (a == MaintenanceAction::Insert || m_fund) {
        values.push_back({s("ntasafonli"), typed(s("ntasafonli"), m_fund ? box("txtntasafonli")->value() : Decimal())});
        values.push_back(
            {s("ccuentacon"), m_fund ? m_form.get<txtcuecont>(QStringLiteral("txtccuentacon"))->value().trimmed() : QString()});
    }
    values.push_back({s("ctasaescac"), typed(s("ctasaescac"), escalated ? box("txtctasaescac")->value() : Decimal())});
    if (a == MaintenanceAction::Insert) st.vpbc_insertabla = values;
    else st.vpbc_updattabla = values;
    return true;
}

// Compares stored and new values after the same column conversion, so only a real difference
// counts. If a stored range of 1 to 1000 becomes 1 to 2000, the row returned carries 1 and 1000. A
// change to an untracked column alone, such as caplspread, returns an empty row.
Params crfptiptas::historyRow(const Cursor& stored, const ColumnValues& values) const {
    bool changed = false;
    for (const QString& column : trackedColumns(m_fund)) {
        const Value before = typed(column, stored.value(0, column)), after = typed(column, written(values, column));
        changed = changed || Cursor::compare(before, after) != 0;
    }
    if (!changed) return {};
    // The program's working date is preferred; the machine's date serves only when that one is not
    // valid.
    const QDate today = globals().vpbdfechahoy.isValid() ? globals().vpbdfechahoy : QDate::currentDate();
    auto previous = [&](const char* column) { return typed(s(column), stored.value(0, s(column))); };
    // The values are bound by position, so their order must match the column list of the INSERT in
    // met_procpossalv.
    return {line(),
            consecutiveShown(),
            previous("nrangoinic"),
            previous("nrangofina"),
            previous("ntasarefer"),
            previous("ntasamargi"),
            s("N"),
            today,
            globals().vpbc_codusuario.trimmed(),
            m_fund ? previous("ntasafonli") : typed(s("ntasafonli"), Decimal()),
            m_fund ? previous("ccuentacon") : Value(QString())};
}

// Must run after met_actusentsql has filled vpbc_updattabla and before the UPDATE, or the previous
// values would already be overwritten. A failed read stops the save.
bool crfptiptas::moreInsideSave(SaveStatement& st, MaintenanceAction a) {
    // Cleared before anything else, so a row left from an earlier failed save cannot be written
    // with this one.
    m_history.clear();
    if (a != MaintenanceAction::Update) return true;
    // The row as stored, read now that the line is claimed: what this save replaces.
    Connection& c = db();
    Cursor stored;
    if (!c.exec(QStringLiteral("SELECT nrangoinic, nrangofina, ntasarefer, ntasamargi, ntasafonli, ccuentacon"
                               " FROM crtipotasa WHERE ccodigolin = ? AND ccoditaint = ?"),
                {line(), consecutiveShown()}, &stored)) {
        setInconsistency(sqlErrorMessage(c));
        return false;
    }
    // When the row is no longer there, m_history stays empty and no history is written.
    if (!stored.isEmpty()) m_history = historyRow(stored, st.vpbc_updattabla);
    return true;
}

bool crfptiptas::met_procpossalv(MaintenanceAction a) {
    // An empty m_history means no tracked column changed, which counts as success.
    if (a != MaintenanceAction::Update || m_history.empty()) return true;
    Connection& c = db();
    if (!c.exec(QStringLiteral("INSERT INTO crhtipotas (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer,"
                               " ntasamargi, ctadefault, dfechamodi, ccodusuari, ntasafonli, ccuentacon)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                m_history)) {
        setInconsistency(QStringLiteral("No se pudo guardar el historial de la tasa de interés.\n") + sqlErrorMessage(c));
        return false;
    }
    return true;
}

// Ends the modification state once the save is done, so vpbl_proceso() answers false again.
void crfptiptas::met_ejepostsalv() {
    m_changing = false;
    m_history.clear();
}
