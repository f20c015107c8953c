/*
 * Validates a product's withdrawal periods in three settings: one date cell as the user leaves it,
 * the whole list before a save, and a single day at the cashier window. All of it works on plain
 * vectors and keeps no state. A refusal is a message with its title, and a default-built one means
 * accepted. Both ends of a period belong to it, and a period with a missing end contains no day.
 */
#include "WithdrawalPeriodRules.h"

namespace cashdesk {

namespace {
const QString kSystem = QStringLiteral("Mensaje del sistema");

bool inside(const WithdrawalPeriod& p, const QDate& d) {
    return p.first.isValid() && p.last.isValid() && d >= p.first && d <= p.last;
}

// Row `row` is skipped because its own first and last day always lie inside it; without that, each
// complete period would collide with itself.
bool insideAnother(const std::vector<WithdrawalPeriod>& rows, int row, const QDate& d) {
    for (int i = 0; i < int(rows.size()); ++i)
        if (i != row && inside(rows[i], d)) return true;
    return false;
}
}  // namespace

// A row outside the vector is accepted, as there is nothing to check. Otherwise the checks stop at
// the first failure, so the message concerns the cell being left. The order of the two days is
// compared only when the other one is filled in, which lets the user enter them one at a time.
// Equal days pass: a period may last one day.
PeriodRefusal checkPeriodCell(const std::vector<WithdrawalPeriod>& rows, int row, PeriodCell cell) {
    if (row < 0 || row >= int(rows.size())) return {};
    const WithdrawalPeriod& p = rows[row];
    if (cell == PeriodCell::First) {
        if (!p.first.isValid()) return {QStringLiteral("La fecha de inicio es incorrecta"), kSystem};
        if (p.last.isValid() && p.first > p.last) return {QStringLiteral("La fecha inicial debe ser menor a la final"), kSystem};
        if (insideAnother(rows, row, p.first))
            return {QStringLiteral("La fecha inicial ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"),
                    kSystem};
        return {};
    }
    if (!p.last.isValid()) return {QStringLiteral("La fecha es incorrecta"), kSystem};
    if (p.first.isValid() && p.last < p.first) return {QStringLiteral("La fecha inicial debe ser menor a la final"), kSystem};
    if (insideAnother(rows, row, p.last))
        return {QStringLiteral("La fecha final ya se encuentra incluida entre otros rangos definidos, corrijala para continuar"),
                kSystem};
    return {};
}

// The order of the loops decides which message wins. Two wholly blank rows compare equal, so they
// are reported as repeated before the blank-day check sees them. For a repeated pair `*row` gets
// the later row, and on success it becomes -1.
PeriodRefusal checkPeriodsSave(const std::vector<WithdrawalPeriod>& rows, int* row) {
    auto at = [row](int i, PeriodRefusal r) {
        if (row) *row = i;
        return r;
    };
    for (int i = 0; i < int(rows.size()); ++i)
        for (int j = i + 1; j < int(rows.size()); ++j)
            if (rows[i].first == rows[j].first && rows[i].last == rows[j].last)
                return at(j, {QStringLiteral("Hay registros repetidos"), QStringLiteral("Error")});
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].first.isValid() && rows[i].last.isValid() && rows[i].first > rows[i].last)
            return at(i, {QStringLiteral("La fecha final debe ser mayor a la inicial"), kSystem});
    // A row whose cells were never visited may hold no day at all; the desk could not
    // tell when it applies.
    for (int i = 0; i < int(rows.size()); ++i)
        if (!rows[i].first.isValid() || !rows[i].last.isValid())
            return at(i, {QStringLiteral("Todos los periodos deben tener fecha inicial y fecha final"), kSystem});
    // With 100 rows `*row` is 99, the 0-based index of the first row that no longer fits.
    if (int(rows.size()) > kMaxPeriods)
        return at(kMaxPeriods, {QStringLiteral("Un producto puede tener a lo sumo %1 periodos de retiro").arg(kMaxPeriods), kSystem});
    if (row) *row = -1;
    return {};
}

// Index 0 gives "01" and index 98 gives "99". Index 99 would give "100", three digits, which is
// why kMaxPeriods stops the list at 99.
QString periodConsecutive(int index) { return QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0')); }

bool withdrawalAllowedOn(const std::vector<WithdrawalPeriod>& periods, const QDate& day) {
    if (periods.empty()) return true;
    for (const WithdrawalPeriod& p : periods)
        if (inside(p, day)) return true;
    return false;
}

}  // namespace cashdesk
