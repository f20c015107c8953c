/*
 * Brings the default interest kept on loans up to date from their payroll items. proc_actucrsaltr
 * handles one loan in its own transaction, while proc_actucrsaltrOfLoans writes many in parts
 * inside the caller's. arrearsOfLoans works out the same sums without writing them. The last two
 * share arrearsByLoan(), which fills a map keyed by trimmed loan number, either from rows the
 * caller has read or through fnc_calcmoraOfMember. Lookups in that map must trim the number too,
 * or a loan with items would be taken for one without.
 */
#include "ArrearsRefresh.h"

#include "Arrears.h"
#include "Instalment.h"
#include "db/Connection.h"
#include "services/GlobalState.h"

#include <algorithm>
#include <map>
#include <set>

namespace loans {

bool proc_actucrsaltr(Connection& c, const QString& operation, const QString& memberId, const QDate& workingDate,
                      const ArrearsInputs& known) {
    // With neither date valid, itemArrears counts no days late and the sum is that of the stored
    // arrears.
    const QDate day = workingDate.isValid() ? workingDate : globals().vpbdfechahoy;
    // Covers both the read of the items and the write; each return before commit() leaves the
    // transaction uncommitted.
    Transaction t(c);
    if (!t.ok()) return false;
    Cursor items;
    if (fnc_calcmora(c, memberId.trimmed(), operation.trimmed(), day, items, known) < 0) {
        // Gives a message of its own only when the failed read left none, so the engine's cause is
        // not overwritten.
        if (c.lastError().isEmpty())
            c.setLastError(QStringLiteral("No fue posible leer las cuotas de planilla de la operación ") + operation.trimmed() + u'.',
                           true);
        return false;
    }
    // On crprestamo, nintermora is an amount, while the column of the same name on crcodlinea is
    // the yearly rate used to reach it. Items worked out at 11.50 and 2.00 store 13.50; the value
    // replaces the earlier one, so repeating the refresh on the same day does not add up.
    if (!c.exec(QStringLiteral("UPDATE crprestamo SET nintermora = ? WHERE cnumoperac = ? AND cidasociad = ?"),
                {items.sum(QStringLiteral("nmtomorato")), operation.trimmed(), memberId.trimmed()}))
        return false;
    // The update asks for both loan and member, so a loan held by another member also ends here.
    if (c.rowsAffected() != 1) {
        c.setLastError(QStringLiteral("La operación ") + operation.trimmed() + QStringLiteral(" no se encontró."), true);
        return false;
    }
    return t.commit();
}

namespace {

// Each loan's default interest at `day`: the sum of its items' as fnc_calcmora works them
// out, from the caller's rows or read; false when the items cannot be read.
bool arrearsByLoan(Connection& c, const QString& member, const QDate& day, const ArrearsInputs& known, const Cursor* read,
                   std::map<QString, Decimal>& arrears) {
    if (read) {
        // Settles grace days and day base as calcmora() does, so that rows supplied by the caller
        // give the same sums as a fresh read.
        const int grace = known.graceDays ? std::max(*known.graceDays, 0) : arrearsGraceDays(c);
        const int yearDays = known.yearDays ? *known.yearDays : fun_diasbaseasoc(c, member);
        const int op = read->columnIndex(QStringLiteral("cnumoperac")), cutOff = read->columnIndex(QStringLiteral("dfechacort")),
                  stored = read->columnIndex(QStringLiteral("nmtomorato")),
                  amortisation = read->columnIndex(QStringLiteral("nmtoamorti")), rate = read->columnIndex(QStringLiteral("n_rate"));
        for (int r = 0; r < read->rowCount(); ++r)
            arrears[read->value(r, op).toString().trimmed()] +=
                itemArrears(read->value(r, stored).toDecimal(), read->value(r, amortisation).toDecimal(),
                            read->value(r, cutOff).toDate(), day, grace, read->value(r, rate).toDecimal(), yearDays);
        return true;
    }
    // These rows already carry the worked-out interest in nmtomorato, so they are only summed;
    // putting them through itemArrears again would charge the days twice.
    Cursor items;
    if (fnc_calcmoraOfMember(c, member, day, items, known) < 0) {
        if (c.lastError().isEmpty())
            c.setLastError(QStringLiteral("No fue posible leer las cuotas de planilla del asociado ") + member + u'.', true);
        return false;
    }
    const int op = items.columnIndex(QStringLiteral("cnumoperac")), amount = items.columnIndex(QStringLiteral("nmtomorato"));
    for (int r = 0; r < items.rowCount(); ++r) arrears[items.value(r, op).toString().trimmed()] += items.value(r, amount).toDecimal();
    return true;
}

}  // namespace

bool arrearsOfLoans(Connection& c, const QStringList& operations, const QString& memberId, const QDate& workingDate,
                    const ArrearsInputs& known, std::map<QString, Decimal>* arrears, const Cursor* items) {
    // Cleared first, so an empty list or a failed read leaves the caller with an empty map and not
    // with earlier figures.
    arrears->clear();
    if (operations.isEmpty()) return true;
    const QDate day = workingDate.isValid() ? workingDate : globals().vpbdfechahoy;
    std::map<QString, Decimal> byLoan;
    if (!arrearsByLoan(c, memberId.trimmed(), day, known, items, byLoan)) return false;
    // The map may hold other loans of the member; just the requested ones are passed on.
    for (const QString& operation : operations) {
        const auto found = byLoan.find(operation.trimmed());
        (*arrears)[operation.trimmed()] = found == byLoan.end() ? Decimal() : found->second;
    }
    return true;
}

bool proc_actucrsaltrOfLoans(Connection& c, const QStringList& operations, const QString& memberId, const QDate& workingDate,
                             const ArrearsInputs& known, std::map<QString, Decimal>* written, const Cursor* items) {
    if (operations.isEmpty()) return true;
    const QDate day = workingDate.isValid() ? workingDate : globals().vpbdfechahoy;
    const QString member = memberId.trimmed();
    std::map<QString, Decimal> arrears;
    if (!arrearsByLoan(c, member, day, known, items, arrears)) return false;
    // Parts of at most 200 loans (the engines' limit on bound values), every loan's row
    // required. Each loan is named by its number alone (a key): a part that writes as many
    // rows as it names wrote every one, otherwise a read of its loans names the first
    // missing (the rows are not asked back from the write: on SQLite RETURNING runs as a
    // trigger for each row).
    constexpr qsizetype kPart = 200;
    // With 450 loans the parts are 200, 200 and 50. A full part binds 401 values: two for each
    // loan and the member once. A failure in a later part comes after earlier ones were written,
    // hence the need for the caller to roll back.
    for (qsizetype first = 0; first < operations.size(); first += kPart) {
        const qsizetype n = std::min(kPart, operations.size() - first);
        QStringList rows;
        Params p;
        std::set<QString> named;
        for (qsizetype k = first; k < first + n; ++k) {
            const QString operation = operations[k].trimmed();
            rows << QStringLiteral("(?, ?)");
            const auto found = arrears.find(operation);
            p.push_back(operation);
            p.push_back(found == arrears.end() ? Decimal() : found->second);
            named.insert(operation);
        }
        // Goes last because its question mark follows the VALUES list.
        p.push_back(member);
        // Shared by the UPDATE and the SELECT below, so both match the same loans with the same
        // parameters. PostgreSQL and SQLite both name the columns of a bare VALUES list column1
        // and column2.
        const QString listed = QStringLiteral("(SELECT column1 AS s_op, column2 AS s_arrears FROM (VALUES %1) AS v) AS t"
                                              " WHERE crprestamo.cnumoperac = s_op AND crprestamo.cidasociad = ?")
                                   .arg(rows.join(QStringLiteral(", ")));
        if (!c.exec(QStringLiteral("UPDATE crprestamo SET nintermora = s_arrears FROM ") + listed, p)) return false;
        // A loan named twice is written once.
        if (size_t(c.rowsAffected()) == named.size()) continue;
        Cursor back;
        if (!c.exec(QStringLiteral("SELECT crprestamo.cnumoperac FROM crprestamo, ") + listed, p, &back)) return false;
        std::set<QString> present;
        for (int r = 0; r < back.rowCount(); ++r) present.insert(back.value(r, 0).toString().trimmed());
        // Goes through the caller's list and not the set, so the loan named in the message is the
        // first missing one in the caller's order.
        for (qsizetype k = first; k < first + n; ++k)
            if (!present.count(operations[k].trimmed())) {
                c.setLastError(QStringLiteral("La operación ") + operations[k].trimmed() + QStringLiteral(" no se encontró."), true);
                return false;
            }
    }
    // Filled only after every part has been written, so a failure leaves the caller's map
    // untouched.
    if (written)
        for (const QString& operation : operations) {
            const auto found = arrears.find(operation.trimmed());
            (*written)[operation.trimmed()] = found == arrears.end() ? Decimal() : found->second;
        }
    return true;
}

}  // namespace loans
