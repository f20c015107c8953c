/*
 * Moves budget from months of one account to a month of another, or over several months in the
 * SpreadBudgeted variant. The calendar gives the open months and their years, and originMonths
 * supplies the balances to choose from. run() then does the transfer in one transaction: it
 * obtains a document number, takes each amount from the origin, gives the total to the destination
 * and records a document row for every movement. Its Result also carries the voucher rows. The
 * variant and the table shape, fixed at construction, decide which columns are read and updated.
 */
#include "BudgetTransfer.h"

#include "BudgetSettings.h"
#include "MonthLock.h"

#include "db/Connection.h"
#include "formas/accounting/closings/BudgetClosing.h"
#include "services/Probes.h"

#include <algorithm>

namespace budget {

namespace {
// Used both for the shares of a spread and for the amounts taken, so the two round alike.
constexpr int kDecimals = 2;
QString two(int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); }
}  // namespace

TransferVariant transferVariant() {
    // The first match wins, so an installation that answered to both tests would get
    // SpreadBudgeted.
    if (fnc_eselcliente(QStringLiteral("E039"))) return TransferVariant::SpreadBudgeted;
    if (fnc_eselcliente(QStringList{QStringLiteral("0047"), QStringLiteral("0104")})) return TransferVariant::Centres;
    return TransferVariant::Standard;
}

// The order of this list matters as well as its content: spread() takes a month and everything
// after it, and run() lists the movements in this sequence.
std::vector<int> TransferCalendar::openMonths() const {
    return openMonthOrder(budgetMonth(), closingMonth(), ciniperpre.trimmed() == cfinperpre.trimmed());
}

// Months after the closing month belong to the first period, the others to the last. With closing
// month 9 and periods 2024 and 2025, October falls in 2024 and March in 2025.
QString TransferCalendar::yearOf(int month) const {
    return month > closingMonth() ? ciniperpre.trimmed() : cfinperpre.trimmed();
}

// A null message pointer is accepted, in which case the reason for the failure is dropped. The
// values are read by position, so the SELECT list and the indexes below must change together.
std::optional<TransferCalendar> readTransferCalendar(Connection& c, QString* message) {
    Cursor p;
    if (!c.exec(QStringLiteral("SELECT ciniperpre, cfinperpre, cmespresup, cmescierre, cciepremes FROM coparametr"), {}, &p)) {
        if (message) *message = c.lastError();
        return std::nullopt;
    }
    if (p.isEmpty()) {
        if (message) *message = QStringLiteral("No sean definido los parametros de contabilidad");
        return std::nullopt;
    }
    TransferCalendar cal;
    cal.ciniperpre = p.value(0, 0).toString().trimmed();
    cal.cfinperpre = p.value(0, 1).toString().trimmed();
    cal.cmespresup = p.value(0, 2).toString().trimmed();
    cal.cmescierre = p.value(0, 3).toString().trimmed();
    cal.cciepremes = p.value(0, 4).toString().trimmed();
    return cal;
}

BudgetTransfer::BudgetTransfer(Connection& c, TransferVariant variant, const TransferCalendar& calendar)
    : m_c(c), m_variant(variant), m_calendar(calendar), m_shape(BudgetShape::probe(c)) {}

QStringList BudgetTransfer::voucherColumns() {
    return {QStringLiteral("cnombremes"), QStringLiteral("nmontpreme"), QStringLiteral("nmontreame"),
            QStringLiteral("nnummespre"), QStringLiteral("ccuentacon"), QStringLiteral("cdescripci"),
            QStringLiteral("cacciontra"), QStringLiteral("ccentrocos")};
}

// Every installation's rows are read by account and centre: the centre of the side with
// centres, the empty centre otherwise.
QString BudgetTransfer::rowCondition() const { return QStringLiteral(" WHERE ccuentacon = ? AND ccodcentro = ?"); }

// The order must match the placeholders of rowCondition(), and record() relies on the centre being
// at index 1.
Params BudgetTransfer::rowKey(const TransferSide& side) const {
    return {side.account.trimmed(), m_variant == TransferVariant::Centres ? side.centre.trimmed() : QString()};
}

// Runs one query per open month and keeps the months with a positive balance. A failed query adds
// its error and drops only that month, so a short list is complete only when errors stayed empty.
// The amount to transfer starts at zero.
std::vector<TransferMonth> BudgetTransfer::originMonths(const TransferSide& origin, QStringList* errors) const {
    std::vector<TransferMonth> out;
    const bool budgeted = m_variant == TransferVariant::SpreadBudgeted;
    for (int m : m_calendar.openMonths()) {
        // This has to be the same balance that take() guards for the variant, or the list would
        // offer months that the update then refuses.
        const QString balance = budgeted ? column(Stem::Budgeted, m) : availableSql(m, m_shape);
        Cursor r;
        Params p = rowKey(origin);
        if (!m_c.exec(QStringLiteral("SELECT %1 AS nmontpreme FROM copresup").arg(balance) + rowCondition() +
                          QStringLiteral(" AND %1 > 0").arg(balance),
                      p, &r)) {
            if (errors) *errors << m_c.lastError();
            continue;
        }
        if (r.isEmpty()) continue;
        const Decimal b = r.value(0, 0).toDecimal();
        if (m_calendar.cciepremes == QLatin1String("N") || b > Decimal()) out.push_back({m, b, Decimal()});
    }
    return out;
}

// No value means a month outside 1..12 or a failed read; zero can also mean that the destination
// has no budget row, which give() later refuses.
std::optional<Decimal> BudgetTransfer::destinationAvailable(const TransferSide& destination, int month) const {
    if (month < 1 || month > 12) return std::nullopt;
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT %1 AS ndisponible FROM copresup").arg(availableSql(month, m_shape)) + rowCondition(),
                  rowKey(destination), &r))
        return std::nullopt;
    return r.isEmpty() ? Decimal() : r.value(0, 0).toDecimal();
}

std::map<int, Decimal> BudgetTransfer::spread(const std::vector<std::pair<int, Decimal>>& typed) const {
    const std::vector<int> open = m_calendar.openMonths();
    std::map<int, Decimal> out;
    for (const auto& [month, amount] : typed) {
        if (!(amount > Decimal())) continue;
        // The open months from this one to the closing month; a month outside them alone.
        std::vector<int> months;
        auto at = std::find(open.begin(), open.end(), month);
        if (at == open.end())
            months.push_back(month);
        else
            months.assign(at, open.end());
        // The list holds at least one month at this point, so the division never meets a zero.
        const Decimal share = (amount / Decimal(int(months.size()))).rounded(kDecimals);
        Decimal given;
        for (size_t i = 0; i + 1 < months.size(); ++i) {
            out[months[i]] = out[months[i]] + share;
            given = given + share;
        }
        // The last month takes the remainder instead of the rounded share, so the parts add up to
        // the amount: 100 over three months is 33.33, 33.33 and 33.34.
        out[months.back()] = out[months.back()] + (amount - given);
    }
    return out;
}

bool BudgetTransfer::take(const TransferSide& origin, int month, const Decimal& amount, Result& out) {
    // The update holds the month's condition: the amount is taken only while the month
    // still holds it, whatever another workstation took since the grid was read.
    QString sql;
    if (m_variant == TransferVariant::SpreadBudgeted) {
        const QString col = column(Stem::Budgeted, month);
        sql = QStringLiteral("UPDATE copresup SET %1 = %1 - ?").arg(col) + rowCondition() + QStringLiteral(" AND %1 >= ?").arg(col);
    } else {
        // Without a transferred column the amount is added to real instead. Either one is
        // subtracted in the available amount, so the balance falls by the same sum.
        const QString col = column(m_shape.transferred ? Stem::Transferred : Stem::Real, month);
        sql = QStringLiteral("UPDATE copresup SET %1 = %1 + ?").arg(col) + rowCondition() +
              QStringLiteral(" AND %1 >= ?").arg(availableSql(month, m_shape));
    }
    // The amount is bound twice: first for the SET, then, after the account and centre, for the
    // guard.
    Params p{amount};
    for (const Value& v : rowKey(origin)) p.push_back(v);
    p.push_back(amount);
    if (!m_c.exec(sql, p)) {
        out.message = m_c.lastError();
        return false;
    }
    // With 500 available and two transfers of 400, the second update matches no row and ends here
    // with the message. A missing origin row gives the same result, since the count alone cannot
    // tell the two apart.
    if (m_c.rowsAffected() == 1) return true;
    out.message = QStringLiteral("El monto solicitado en el mes: ") + monthName(month) + QStringLiteral(" es mayor al saldo disponible");
    return false;
}

bool BudgetTransfer::give(const TransferSide& destination, int month, const Decimal& amount, Result& out) {
    // Budgeted and adjustment both count on the positive side of the available amount, so either
    // column raises it.
    const QString col = column(m_variant == TransferVariant::SpreadBudgeted ? Stem::Budgeted : Stem::Adjustment, month);
    Params p{amount};
    for (const Value& v : rowKey(destination)) p.push_back(v);
    if (!m_c.exec(QStringLiteral("UPDATE copresup SET %1 = %1 + ?").arg(col) + rowCondition(), p)) {
        out.message = m_c.lastError();
        return false;
    }
    if (m_c.rowsAffected() == 1) return true;
    // What the origin gave must arrive somewhere: a destination without its budget row
    // refuses the transfer.
    out.message = QStringLiteral("La cuenta que va a recibir no tiene presupuesto: ") + destination.account.trimmed();
    return false;
}

// Needs m_withYear, which run() sets before the first movement. The centre comes from rowKey(), so
// it stays empty unless the variant works with centres, just as in the budget row that was
// updated.
bool BudgetTransfer::record(const QString& document, const QDateTime& at, const TransferSide& side, int month,
                            const Decimal& amount, const QString& action, const QString& observation, Result& out) {
    BudgetClosing::DocumentRow row{document, at, QStringLiteral("01"), side.account, amount, observation,
                                   QStringLiteral("TRANSFE"), two(month), action, rowKey(side).at(1).toString(),
                                   m_calendar.yearOf(month)};
    if (BudgetClosing(m_c).writeDocumentRow(row, m_withYear)) return true;
    out.message = m_c.lastError();
    return false;
}

void BudgetTransfer::voucherRow(Cursor& rows, int month, const Decimal& balance, const Decimal& amount,
                                const TransferSide& side, const QString& action) const {
    // The values follow voucherColumns() by position; a column added there needs its value here.
    rows.append({monthName(month), balance, amount, qint64(month), side.account.trimmed(), side.name, action, QString()});
}

// Every early return leaves ok false and the transaction uncommitted. The document number, total
// and voucher rows may already be filled by then, so a caller must test ok before using them.
BudgetTransfer::Result BudgetTransfer::run(const Request& r) {
    Result out;
    out.curmescpres.reset(voucherColumns());
    if (r.destinationMonth < 1 || r.destinationMonth > 12) {
        out.message = QStringLiteral("No hay un mes abierto del presupuesto en el cual aplicar la transferencia");
        return out;
    }
    const bool spreads = m_variant == TransferVariant::SpreadBudgeted;
    // The origin's months: as typed, or spread.
    std::vector<std::pair<int, Decimal>> typed;
    std::map<int, Decimal> balances;
    for (const TransferMonth& m : r.months) {
        typed.push_back({m.month, m.amount});
        balances[m.month] = m.balance;
    }
    std::vector<std::pair<int, Decimal>> taken;
    if (spreads) {
        const std::map<int, Decimal> s = spread(typed);
        // The map is sorted by month number, so walking the open months restores the calendar's
        // own sequence.
        for (int m : m_calendar.openMonths())
            if (s.count(m)) taken.push_back({m, s.at(m)});
        for (const auto& [m, a] : s)   // a month outside the open ones, typed all the same
            if (std::none_of(taken.begin(), taken.end(), [m = m](const auto& t) { return t.first == m; })) taken.push_back({m, a});
    } else {
        taken = typed;
    }

    Transaction tx(m_c);
    if (!tx.ok()) {
        out.message = m_c.lastError();
        return out;
    }
    // The number is requested after the transaction has begun and on the same connection as the
    // movements. A negative answer means failure, reported through numberFailed with no message
    // text.
    out.document = fun_traeconpresu(m_c, QStringLiteral("2"), r.at.date().toString(u"yyyyMMdd"));
    if (out.document.toLongLong() < 0) {
        out.numberFailed = true;
        out.document.clear();
        return out;
    }
    m_withYear = m_c.columnExists(QStringLiteral("cotranpres"), QStringLiteral("cannotrans"));
    const QString observation = r.observation.trimmed();
    for (const auto& [month, amount] : taken) {
        if (!(amount > Decimal())) continue;
        // Rounding comes before the update, so the budget column, the document row and the total
        // all carry the same figure.
        const Decimal a = amount.rounded(kDecimals);
        // The || keeps the order: a document row is written only after the amount was really
        // taken.
        if (!take(r.origin, month, a, out) || !record(out.document, r.at, r.origin, month, a, QStringLiteral("-"), observation, out))
            return out;
        out.total = out.total + a;
        voucherRow(out.curmescpres, month, balances.count(month) ? balances.at(month) : Decimal(), a, r.origin,
                   QStringLiteral("-"));
    }
    std::vector<std::pair<int, Decimal>> given;
    if (spreads) {
        // The destination receives the total actually taken, not the typed amounts: 90 with three
        // open months left from the destination month gives 30 to each.
        const std::map<int, Decimal> s = spread({{r.destinationMonth, out.total}});
        for (int m : m_calendar.openMonths())
            if (s.count(m)) given.push_back({m, s.at(m)});
        // Reached when the destination month is not an open one, or when nothing was taken and
        // spread() returned no months; the whole total then goes to the destination month.
        if (given.empty()) given.push_back({r.destinationMonth, out.total});
    } else {
        given.push_back({r.destinationMonth, out.total});
    }
    for (const auto& [month, amount] : given) {
        if (!give(r.destination, month, amount, out) ||
            !record(out.document, r.at, r.destination, month, amount, QStringLiteral("+"), observation, out))
            return out;
        // The balance shown is the one the request brought for the destination, repeated on every
        // row of a spread.
        voucherRow(out.curmescpres, month, r.destinationAvailable, amount, r.destination, QStringLiteral("+"));
    }
    if (!tx.commit()) {
        out.message = m_c.lastError();
        return out;
    }
    // The voucher lists the months that moved something.
    for (int i = out.curmescpres.rowCount() - 1; i >= 0; --i)
        if (out.curmescpres.value(i, QStringLiteral("nmontreame")).toDecimal() == Decimal()) out.curmescpres.remove(i);
    out.ok = true;
    return out;
}

}  // namespace budget
