// What the payroll-items settlement reads and writes of the database: an item's charges,
// the item and charge updates (each naming what it read), client 0444's reopening,
// client 0220's loan registration and client 0020's charges outside the payroll.
#include "PayrollItemsSettlement.h"

#include "ColumnArrays.h"

#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "formas/members/liquidation/TrimmedText.h"
#include "formas/members/liquidation/UnchangedSinceLoad.h"
#include "schema/ServerCatalog.h"
#include "services/InlineRows.h"
#include "services/ErrorLog.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
const QString kScreen = QStringLiteral("asfpliqaso");
const QString kRegister = QStringLiteral("Usp_Ins_RegistroCargosAplicados_Filter");

// An item's update names its member and loan for the planner and compares the employer
// as a value (`|| ''`: the same equality on both engines, a null still matching
// nothing), so the member's or the loan's own index finds the loan's few items, not the
// employer's cut-off index, which holds every item of every member of that employer on
// that cut-off (SQLite, without statistics, prefers it for its three equal columns).
const char* const kItemOfLoan = " WHERE cidasociad = ? AND cinstuasoc || '' = ? AND ctipoplani = ?";

QString changedMeanwhile(const QString& operation, const QDateTime& cutOff) {
    return s("La cuota de planilla del crédito %1 con corte %2 cambió mientras se liquidaba (se aplicó un pago en otra"
             " estación). El proceso no será realizado.")
        .arg(operation, cutOff.date().toString(s("dd/MM/yyyy")));
}

}  // namespace

bool PayrollItemsSettlement::readMemberCharges(const QString& operation) {
    // A shared pass reads the member's charges with a balance once for all his loans;
    // otherwise the loan's own (those naming it as the loan or as their generator).
    MemberPayrollRows& kept = payrollRows();
    const bool wholeMember = memberRows != nullptr;
    if (!sendHeld()) return false;
    Params params{member()};
    if (!wholeMember) params.insert(params.end(), {operation.trimmed(), operation.trimmed()});
    Cursor r;
    // In a firm run settling from its projection, the charges as the projection read them
    // (each write names its row by the balance read); in a projection, as the member's load
    // read them; a projection keeps what it read.
    const Cursor* projected = wholeMember ? m_ctx.chargesToSettle(member()) : nullptr;
    if (const MemberPayrollRows* built = projected ? m_ctx.projectedKeptCharges(member()) : nullptr) {
        kept.keepChargesOf(*built);
        return true;
    }
    if (projected) r = *projected;
    // The cash desk's instalment settlement takes the charges in the same order.
    else if (!m_conn.exec(memberChargesSql(!wholeMember), params, &r)) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible leer los cargos de la cuota del crédito ") + operation.trimmed() + s(".\n") +
                    sqlErrorMessage(m_conn));
    }
    const bool keeps =
        wholeMember && m_ctx.values.vpbn_proyeccion == 1 && m_ctx.projectedPayroll && m_ctx.projectedPayroll->member.trimmed() == member();
    if (keeps) m_ctx.projectedPayroll->charges = r;
    std::vector<MemberPayrollRows::Charge> charges;
    charges.reserve(size_t(r.rowCount()));
    // Each cut-off's midnight built once: a local date-time works its zone's offset out
    // each time it is built, and the member's charges share a few cut-offs.
    std::map<QDate, QDateTime> cutOffStarts;
    for (int k = 0; k < r.rowCount(); ++k) {
        const auto text = [&](int col) { return trimmedText(r.value(k, col)); };
        MemberPayrollRows::Charge c;
        c.storedEmployer = r.value(k, 0).toString();
        c.storedPayrollType = r.value(k, 1).toString();
        c.charge.row = {text(0), text(1), text(7), text(8), r.value(k, 2).toDate(), text(3), {}, {}, r.value(k, 6).toDecimal(),
                        r.value(k, 5).toDecimal()};
        c.charge.origin = text(4);
        c.charge.amount = r.value(k, 5).toDecimal();
        c.charge.account = text(9);
        const QDate cutOff = c.charge.row.cutOff;
        auto start = cutOffStarts.find(cutOff);
        if (start == cutOffStarts.end()) start = cutOffStarts.emplace(cutOff, QDateTime(cutOff, QTime(0, 0))).first;
        c.charge.cutOffStart = start->second;
        charges.push_back(std::move(c));
    }
    kept.keepCharges(std::move(charges));
    // What a projection kept, as kept before any settlement, for its firm run.
    if (keeps) {
        auto built = std::make_shared<MemberPayrollRows>();
        built->keepChargesOf(kept);
        m_ctx.projectedPayroll->keptCharges = std::move(built);
    }
    return true;
}

bool PayrollItemsSettlement::readCharges(const CancelledInstalment& item, const QString& operation, std::vector<Charge>& out) {
    out.clear();
    if (!payrollRows().chargesRead() && !readMemberCharges(operation)) return false;
    // The item's own charges, as a read naming its loan, employer, payroll type and cut-off
    // would give them: the loan as theirs or as their generator, equal stored values, a
    // balance still above 0.
    const MemberPayrollRows& kept = payrollRows();
    const std::vector<MemberPayrollRows::Charge>& charges = kept.charges();
    for (const size_t k : kept.chargesOfItem(operation.trimmed(), item.cinstuasoc.trimmed(), item.ctipoplani.trimmed(),
                                             item.dfechacort.date()))
        if (charges[k].charge.row.readBalance > Decimal()) out.push_back(charges[k].charge);
    return true;
}

bool PayrollItemsSettlement::writeCharge(const ChargeWrite& w) {
    if (met_actualizaplcargospc(w) <= 0) return false;
    keepWritten(w);
    return true;
}

void PayrollItemsSettlement::keepWritten(const ChargeWrite& w) {
    MemberPayrollRows& kept = payrollRows();
    for (const size_t k : kept.chargesNamed(w)) {
        ChargeWrite& r = kept.charges()[k].charge.row;
        if (r.readBalance == w.readBalance) r.readBalance = w.balance.rounded(2);
    }
}

bool PayrollItemsSettlement::chargesRegisteredOneByOne() const { return m_in.isClient({"0020"}) && m_in.hasProcedure(kRegister); }

namespace {

// Rows a loan's write sends at most in one statement (the engines' limit on bound values).
constexpr size_t kRowsPerStatement = 200;

// "?, ?, ..." for `n` values.
QString marks(size_t n) { return QStringList(qsizetype(n), s("?")).join(s(", ")); }

// What the items' close leaves in each row it writes, column by value.
const char* const kItemClosed[][2] = {{"nmtomorato", "0"}, {"nmtointere", "0"},         {"nmtopoliza", "0"},
                                      {"nmtoamorti", "0"}, {"nmtocargos", "0"},         {"npagosacum", "0"},
                                      {"ncuotapaga", "ncuotareal"}, {"nsaldoactu", "0"}, {"cstatuspla", "'A'"}};

QString itemClosed(const char* separator, const char* table) {
    QStringList parts;
    for (const auto& [column, value] : kItemClosed)
        parts << s("%1%2 = %3").arg(s(table), s(column), QChar(value[0]).isLetter() ? s(table) + s(value) : s(value));
    return parts.join(s(separator));
}

// The named items, each by its member, loan, employer (as a value, see kItemOfLoan), payroll
// type, generator and cut-off. For SQLite the member is compared as a value too: each named
// row then finds its loan's open items through the loan's index (loan, status), instead of
// the member's every item ever sent (his history of applied ones included) each probing the
// named rows, which SQLite only narrows by the employer. PostgreSQL's close (kItemsClose)
// seeks the member's index instead: a value there left it only a scan of the whole table,
// every member's items, once a member.
QString namedItems(size_t rows) {
    return inlinerows::inlineRowsSql({s("s_op"), s("s_employer"), s("s_type"), s("s_gen"), s("s_cutoff"), s("s_status"), s("s_balance")},
                                     rows, s("t")) +
           s(" WHERE plenvitran.cidasociad || '' = ?") +
           s(" AND plenvitran.cnumoperac = s_op AND plenvitran.cinstuasoc || '' = s_employer"
             " AND plenvitran.ctipoplani = s_type AND plenvitran.ccodigener = s_gen AND plenvitran.dfechacort = s_cutoff");
}
const char* const kItemColumns = "plenvitran.cnumoperac, plenvitran.cinstuasoc, plenvitran.ctipoplani, plenvitran.ccodigener,"
                                 " plenvitran.dfechacort";

// PostgreSQL's item closes of one or more loans, each item named with the status and
// balance it was read with: the named rows bound as one array a column (eight values with
// the member whatever the count, where a VALUES list bound seven a row), the member's
// index sought for his items. Each row written comes back as the place of the named row
// that wrote it (`s_n`, from 1), not as its key's five columns.
const QString kItemsClose =
    s("UPDATE plenvitran SET ") + itemClosed(", ", "") +
    s(" FROM unnest(?::text[], ?::text[], ?::text[], ?::text[], ?::timestamp[], ?::text[], ?::numeric[]) WITH ORDINALITY"
      " AS t(s_op, s_employer, s_type, s_gen, s_cutoff, s_status, s_balance, s_n)"
      " WHERE plenvitran.cidasociad = ? AND plenvitran.cnumoperac = s_op AND plenvitran.cinstuasoc || '' = s_employer"
      " AND plenvitran.ctipoplani = s_type AND plenvitran.ccodigener = s_gen AND plenvitran.dfechacort = s_cutoff"
      " AND plenvitran.cstatuspla = s_status AND plenvitran.nsaldoactu = s_balance RETURNING s_n");
// The same close on SQLite, where the join above probes the loan's index (loan, status) once
// per named row and each probe walks all the loan's open items (about three rows looked at
// for each written). Here the index is sought once per loan and status named (`loans` and
// `statuses`, each distinct value bound once), each open item read once and kept where the
// whole named row matches; the key columns are compared as values so that SQLite does not
// seek the employer's cut-off index (employer, type, cut-off), which holds every member's
// items of that cut-off, nor build a second list of the named rows to seek with. Bound:
// the member, the loans, the statuses, then the named rows.
QString closesSqliteSql(size_t rows, size_t loans, size_t statuses) {
    return s("UPDATE plenvitran SET ") + itemClosed(", ", "") + s(" WHERE cidasociad || '' = ? AND cnumoperac IN (") + marks(loans) +
           s(") AND cstatuspla IN (") + marks(statuses) +
           s(") AND (cnumoperac || '', cinstuasoc || '', ctipoplani || '', ccodigener, dfechacort, cstatuspla || '', nsaldoactu) IN ") +
           inlinerows::inlineListSql(7, rows);
}
// The named items the close left closed, with the close's own values.
QString closedItemsSql(size_t rows) {
    return s("SELECT ") + s(kItemColumns) + s(" FROM plenvitran, ") + namedItems(rows) + s(" AND ") +
           itemClosed(" AND ", "plenvitran.");
}

// The charge rows of one or more loans closed whole (no balance left, the balance read as
// the last payment), each named as met_actualizaplcargospc names it, with the balance it was
// read with. The list's cut-off comes first: SQLite then seeks the member's rows of each
// named cut-off through his index (member, cut-off), each row once; joined with the named
// rows as a derived table it probed the employer's cut-off index (employer, type, cut-off,
// member) once per named row, each probe walking all the member's rows of that cut-off.
const char* const kChargeKey = "dfechacort, cinstuasoc, ctipoplani, ccodigocar, cnumoperac, ccodigener";
const char* const kChargeColumns = "cinstuasoc, ctipoplani, dfechacort, ccodigocar, cnumoperac, ccodigener";
// PostgreSQL's charge closes, the named rows bound as one array a column and each row
// written coming back as its named row's place (kItemsClose). A charge named twice is
// written once, by one of its places: the other does not come back. Bound: the named
// rows' columns, then the member.
const QString kChargesClose =
    s("UPDATE plcargospc SET nultimpago = nsaldocarg, nsaldocarg = 0 FROM unnest(?::date[], ?::text[], ?::text[], ?::text[],"
      " ?::text[], ?::text[], ?::numeric[]) WITH ORDINALITY AS u(c1, c2, c3, c4, c5, c6, c7, s_n)"
      " WHERE cidasociad = ? AND (%1, nsaldocarg) = (c1, c2, c3, c4, c5, c6, c7) RETURNING s_n")
        .arg(s(kChargeKey));
// The same close on SQLite: the member's rows of each named cut-off (`cutOffs`, each bound
// once) sought through his index, each kept where the whole named row matches. The named
// row's columns are compared as values, so that the list is built once, to match with,
// and not a second time to seek the cut-offs from. Bound: the member, the cut-offs, then
// the named rows.
QString chargesSqliteSql(size_t rows, size_t cutOffs) {
    return s("UPDATE plcargospc SET nultimpago = nsaldocarg, nsaldocarg = 0 WHERE cidasociad = ? AND dfechacort IN (") + marks(cutOffs) +
           s(") AND (+dfechacort, cinstuasoc || '', ctipoplani || '', ccodigocar || '', cnumoperac || '', ccodigener || '', nsaldocarg) IN ") +
           inlinerows::inlineListSql(7, rows);
}
// The named charges the close left closed: no balance, the balance read as the last payment.
QString closedChargesSql(size_t rows) {
    return s("SELECT %1 FROM plcargospc WHERE cidasociad = ? AND nsaldocarg = 0 AND (%2, nultimpago) IN ")
               .arg(s(kChargeColumns), s(kChargeKey)) +
           inlinerows::inlineListSql(7, rows);
}

// SQLite's read of what a close of `rows` named rows left closed.
const QString& closedText(bool charges, size_t rows) {
    thread_local std::unordered_map<size_t, QString> kept[2];
    const auto build = [charges](size_t n) { return charges ? closedChargesSql(n) : closedItemsSql(n); };
    return inlinerows::textForRows(kept[charges ? 1 : 0], rows, build);
}

// SQLite's close of `rows` named rows: the items' over `first` loans and `second` statuses,
// the charges' over `first` cut-offs.
const QString& sqliteCloseText(bool charges, size_t rows, size_t first, size_t second) {
    thread_local std::map<std::tuple<bool, size_t, size_t, size_t>, QString> kept;
    const auto key = std::make_tuple(charges, rows, first, second);
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(key, charges ? chargesSqliteSql(rows, first) : closesSqliteSql(rows, first, second)).first;
    return it->second;
}

// Each distinct value of `values` once, in the order first met; how many.
template <typename T>
size_t appendDistinct(Params& p, const std::vector<T>& values) {
    std::vector<T> seen;
    for (const T& v : values)
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    p.insert(p.end(), seen.begin(), seen.end());
    return seen.size();
}

QString itemKey(const QString& operation, const QString& employer, const QString& type, const QString& generator,
                const QDate& cutOff) {
    return operation.trimmed() + u'|' + employer.trimmed() + u'|' + type.trimmed() + u'|' + generator.trimmed() + u'|' + cutOff.toString(Qt::ISODate);
}

QString chargeKey(const QString& employer, const QString& type, const QDate& cutOff, const QString& code, const QString& operation,
                  const QString& generator) {
    return employer.trimmed() + u'|' + type.trimmed() + u'|' + cutOff.toString(Qt::ISODate) + u'|' + code.trimmed() + u'|' +
           operation.trimmed() + u'|' + generator.trimmed();
}

// The whole-member closes of SQLite's firm run where nothing changed since the member's
// load (UnchangedSinceLoad.h) and the run has written none of his rows of the table: the
// plain set-based update of every row of the member that the projection read, in place of
// the one naming each row by the values read. Taken only where the named rows are every
// one of those rows, each named once by the values it was read with (the guarded close's
// own comparisons, made here in C++): the plain update then writes exactly the rows the
// guarded one would, and every guard it leaves out would hold.
const QString kPlainItemsClose = s("UPDATE plenvitran SET ") + itemClosed(", ", "") +
                                 s(" WHERE cidasociad = ? AND corigdeduc = 'CR' AND cstatuspla IN ('P', 'T')");
const QString kPlainChargesClose = s("UPDATE plcargospc SET nultimpago = nsaldocarg, nsaldocarg = 0 WHERE cidasociad = ? AND nsaldocarg > 0");

// A row's name: its texts and its cut-off's day and time, as views of the read's values
// and of the named rows' own texts (no copy, no trimmed text built). Hashed by the loan
// and the cut-off alone (the rows of one loan and cut-off are few), compared whole.
struct RowName {
    std::array<QStringView, 5> texts;
    qint64 day = 0;
    int msecs = 0;
    bool operator==(const RowName& o) const { return day == o.day && msecs == o.msecs && texts == o.texts; }
};
struct RowNameHash {
    size_t operator()(const RowName& n) const { return qHashMulti(0, n.texts[0], n.day, n.msecs); }
};

// A read value's text as the comparisons take it (Value::toString: without trailing
// blanks); a value held in another type is turned into its text, kept in `spare`.
QStringView readText(const Value& v, std::deque<QString>& spare) {
    if (v.isText()) {
        QStringView t = v.textView();
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
        return t;
    }
    if (v.isNull()) return {};
    return spare.emplace_back(v.toString());
}

// The projection's items (the member's pending and in-transit ones, of every origin): each
// named item is one of its "CR" rows with the values named, no two rows share a name (the
// guarded close names an item without its origin), and every "CR" row is named.
bool namesEveryItem(const Cursor& read, const std::vector<ItemClose>& named) {
    const int op = read.columnIndex(s("cnumoperac")), employer = read.columnIndex(s("cinstuasoc")),
              type = read.columnIndex(s("ctipoplani")), generator = read.columnIndex(s("ccodigener")),
              cutOff = read.columnIndex(s("dfechacort")), status = read.columnIndex(s("cstatuspla")),
              balance = read.columnIndex(s("nsaldoactu")), origin = read.columnIndex(s("corigdeduc"));
    if (std::min({op, employer, type, generator, cutOff, status, balance, origin}) < 0) return false;
    struct Row {
        Decimal balance;
        bool fromLoan, named;
    };
    std::deque<QString> spare;
    std::unordered_map<RowName, Row, RowNameHash> rows;
    rows.reserve(size_t(read.rowCount()));
    size_t fromLoans = 0;
    for (int r = 0; r < read.rowCount(); ++r) {
        const Cursor::Row& row = read.row(r);
        const auto text = [&](int col) { return readText(row[size_t(col)], spare); };
        const bool fromLoan = text(origin) == u"CR";
        const QDateTime at = row[size_t(cutOff)].toDateTime();
        if (!rows.emplace(RowName{{text(op), text(employer), text(type), text(generator), text(status)}, at.date().toJulianDay(),
                                  at.time().msecsSinceStartOfDay()},
                          Row{row[size_t(balance)].toDecimal(), fromLoan, false})
                 .second)
            return false;
        fromLoans += fromLoan ? 1 : 0;
    }
    if (named.size() != fromLoans) return false;
    for (const ItemClose& i : named) {
        const auto found = rows.find(RowName{{i.operation, i.employer, i.payrollType, i.generator, i.status},
                                             i.cutOff.date().toJulianDay(), i.cutOff.time().msecsSinceStartOfDay()});
        if (found == rows.end() || !found->second.fromLoan || found->second.named || found->second.balance != i.balance) return false;
        found->second.named = true;
    }
    return true;
}

// The projection's charges (the member's with a balance): every row named once, by its values.
bool namesEveryCharge(const Cursor& read, const std::vector<ChargeWrite>& named) {
    if (size_t(read.rowCount()) != named.size() || read.columnCount() < 9) return false;
    std::deque<QString> spare;
    std::unordered_map<RowName, std::pair<Decimal, bool>, RowNameHash> rows;
    rows.reserve(size_t(read.rowCount()));
    for (int r = 0; r < read.rowCount(); ++r) {
        const Cursor::Row& row = read.row(r);
        const auto text = [&](int col) { return readText(row[size_t(col)], spare); };
        if (!rows.emplace(RowName{{text(7), text(0), text(1), text(3), text(8)}, row[2].toDate().toJulianDay(), 0},
                          std::pair{row[6].toDecimal(), false})
                 .second)
            return false;
    }
    for (const ChargeWrite& c : named) {
        const auto found = rows.find(RowName{{c.operation, c.employer, c.payrollType, c.code, c.generator}, c.cutOff.toJulianDay(), 0});
        if (found == rows.end() || found->second.second || found->second.first != c.readBalance) return false;
        found->second.second = true;
    }
    return true;
}

}  // namespace

bool PayrollItemsSettlement::writeHeld(SettlementWrites& w) {
    const SettlementWrites sent = std::move(w);
    w = SettlementWrites();
    return writeLoan(sent);
}

bool PayrollItemsSettlement::writeLoan(const SettlementWrites& w) {
    if (w.items.empty() && w.charges.empty()) return true;
    // One statement per part of the items, then per part of the charges: on PostgreSQL all
    // of them in one round trip.
    struct Part {
        bool charges;
        size_t first, count;
    };
    // On SQLite, unchanged since the member's load, the plain whole-member closes where the
    // named rows are all of his (kPlainItemsClose).
    const bool returning = m_conn.isPostgres();
    const auto plain = [&](const QString& table, const Cursor* read, const auto& named, const auto& namesEvery) {
        return !returning && !named.empty() && read && unchanged::tableAsRead(m_conn, m_ctx, member(), table) && namesEvery(*read, named);
    };
    const bool plainItems = plain(s("plenvitran"), m_ctx.projectedItems(member()), w.items, namesEveryItem);
    const bool plainCharges = plain(s("plcargospc"), m_ctx.projectedCharges(member()), w.charges, namesEveryCharge);
    std::vector<Part> parts;
    if (!plainItems)
        for (size_t k = 0; k < w.items.size(); k += kRowsPerStatement) parts.push_back({false, k, std::min(kRowsPerStatement, w.items.size() - k)});
    if (!plainCharges)
        for (size_t k = 0; k < w.charges.size(); k += kRowsPerStatement)
            parts.push_back({true, k, std::min(kRowsPerStatement, w.charges.size() - k)});
    // On PostgreSQL the rows written come back: another workstation may change a row between
    // its read and this write, and the answer tells which. On SQLite the run's writer lock
    // keeps every other writer out, so a row goes unwritten only when it is no longer as it
    // was read, and RETURNING there runs as a trigger for each row (about a third of the
    // write's time): the counts tell whether every row was written and, only when they fall
    // short, a read of the named rows the close left closed tells which one was not.
    std::vector<Cursor> answers(parts.size());
    std::vector<Connection::Statement> statements;
    statements.reserve(parts.size() + 2);
    // Each part's named rows as the read of what a close left closed binds them (and
    // PostgreSQL's close): the items' rows then the member, the charges' member then rows.
    std::vector<Params> named(parts.size());
    for (size_t p = 0; p < parts.size(); ++p) {
        const Part& part = parts[p];
        Params& params = named[p];
        params.reserve(part.count * 7 + 1);
        if (!part.charges) {
            for (size_t k = part.first; k < part.first + part.count; ++k) {
                const ItemClose& i = w.items[k];
                params.insert(params.end(), {i.operation, i.employer, i.payrollType, i.generator, i.cutOff, i.status, i.balance});
            }
            params.push_back(member());
        } else {
            params.push_back(member());
            for (size_t k = part.first; k < part.first + part.count; ++k) {
                const ChargeWrite& c = w.charges[k];
                params.insert(params.end(), {c.cutOff, c.employer, c.payrollType, c.code, c.operation, c.generator, c.readBalance});
            }
        }
        if (returning) {
            // The items' member after their rows, as named; the charges' moved there too.
            Params close = columnArrays(named[p], 7, part.charges ? 1 : 0, part.charges ? 0 : 1);
            if (part.charges) std::rotate(close.begin(), close.begin() + 1, close.end());
            statements.push_back({part.charges ? kChargesClose : kItemsClose, std::move(close), &answers[p]});
            continue;
        }
        // SQLite's close binds the member, the distinct loans and statuses (items) or cut-offs
        // (charges) it seeks with, then the named rows.
        Params close{member()};
        size_t first = 0, second = 0;
        if (!part.charges) {
            std::vector<QString> loans, statuses;
            for (size_t k = part.first; k < part.first + part.count; ++k) {
                loans.push_back(w.items[k].operation);
                statuses.push_back(w.items[k].status);
            }
            first = appendDistinct(close, loans);
            second = appendDistinct(close, statuses);
            close.insert(close.end(), named[p].begin(), named[p].end() - 1);
        } else {
            std::vector<QDate> cutOffs;
            for (size_t k = part.first; k < part.first + part.count; ++k) cutOffs.push_back(w.charges[k].cutOff);
            first = appendDistinct(close, cutOffs);
            close.insert(close.end(), named[p].begin() + 1, named[p].end());
        }
        statements.push_back({sqliteCloseText(part.charges, part.count, first, second), std::move(close), nullptr});
    }
    // A close that failed, told by the first row it names: the items' or the charges' from
    // `first` (a part's first row; a plain close names them all).
    const auto closeFailed = [&](bool charges, size_t first, const QString& error) {
        if (!charges)
            return fail(s("No fue posible aplicar la cuota de planilla del crédito ") + w.items[first].operation + s(".\n") +
                        error);
        const ChargeWrite& c = w.charges[first];
        return fail(s("No fue posible actualizar el cargo ") + c.code + s(" de la cuota del crédito ") + c.operation + s(".\n") + error);
    };
    const auto partFailed = [&](size_t p, const QString& error) { return closeFailed(parts[p].charges, parts[p].first, error); };
    // The plain closes go after the parts: statements[parts.size()] on; whether one is the
    // charges'.
    if (plainItems) statements.push_back({kPlainItemsClose, {member()}, nullptr});
    if (plainCharges) statements.push_back({kPlainChargesClose, {member()}, nullptr});
    const auto plainOfCharges = [&](size_t p) { return p > parts.size() || !plainItems; };
    if (!m_conn.execTogether(statements)) {
        errorlog::recordLast(kScreen, m_conn);
        for (size_t p = 0; p < statements.size(); ++p) {
            if (statements[p].ok || statements[p].skipped) continue;
            if (p < parts.size()) return partFailed(p, statements[p].error);
            return closeFailed(plainOfCharges(p), 0, statements[p].error);
        }
        return fail(sqlErrorMessage(m_conn));
    }
    // The refusal told by an item or a charge that was no longer as the projection read it.
    const auto itemChanged = [&](const ItemClose& i) { return fail(changedMeanwhile(i.operation, i.cutOff)); };
    const auto chargeChanged = [&](const ChargeWrite& c) { return fail(changedMeanwhile(c.operation, QDateTime(c.cutOff, QTime(0, 0)))); };
    // Unchanged since the load, each plain close reaches every row it names and no other.
    for (size_t p = parts.size(); p < statements.size(); ++p) {
        const bool charges = plainOfCharges(p);
        if (size_t(statements[p].rows) == (charges ? w.charges.size() : w.items.size())) continue;
        return charges ? chargeChanged(w.charges.front()) : itemChanged(w.items.front());
    }
    size_t written = 0, expected = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        written += returning ? size_t(answers[p].rowCount()) : size_t(statements[p].rows);
        expected += parts[p].count;
    }
    if (written == expected) return true;
    if (!returning)
        for (size_t p = 0; p < parts.size(); ++p)
            if (!m_conn.exec(closedText(parts[p].charges, parts[p].count), named[p], &answers[p])) {
                errorlog::recordLast(kScreen, m_conn);
                return partFailed(p, sqlErrorMessage(m_conn));
            }
    // The first row of the loops that was not written had changed since it was read.
    if (returning) {
        // PostgreSQL's closes told the place of each named row written.
        std::vector<bool> itemWritten(w.items.size()), chargeWritten(w.charges.size());
        for (size_t p = 0; p < parts.size(); ++p) {
            std::vector<bool>& written = parts[p].charges ? chargeWritten : itemWritten;
            for (int k = 0; k < answers[p].rowCount(); ++k) {
                const qint64 place = answers[p].value(k, 0).toInt();
                if (place >= 1 && size_t(place) <= parts[p].count) written[parts[p].first + size_t(place) - 1] = true;
            }
        }
        for (const auto& [isCharge, k] : w.order) {
            if (!isCharge && !itemWritten[k]) return itemChanged(w.items[k]);
            if (isCharge && !chargeWritten[k]) return chargeChanged(w.charges[k]);
        }
        return w.items.empty() ? chargeChanged(w.charges.front()) : itemChanged(w.items.front());
    }
    std::unordered_map<QString, int> items, charges;
    for (size_t p = 0; p < parts.size(); ++p) {
        const Cursor& r = answers[p];
        for (int k = 0; k < r.rowCount(); ++k) {
            const auto text = [&](int col) { return r.value(k, col).toString(); };
            if (!parts[p].charges) ++items[itemKey(text(0), text(1), text(2), text(3), r.value(k, 4).toDateTime().date())];
            else ++charges[chargeKey(text(0), text(1), r.value(k, 2).toDate(), text(3), text(4), text(5))];
        }
    }
    for (const auto& [isCharge, k] : w.order) {
        if (isCharge ? plainCharges : plainItems) continue;   // written whole above
        if (!isCharge) {
            const ItemClose& i = w.items[k];
            if (items[itemKey(i.operation, i.employer, i.payrollType, i.generator, i.cutOff.date())]-- > 0) continue;
            return itemChanged(i);
        }
        const ChargeWrite& c = w.charges[k];
        if (charges[chargeKey(c.employer, c.payrollType, c.cutOff, c.code, c.operation, c.generator)]-- > 0) continue;
        return chargeChanged(c);
    }
    return w.items.empty() || plainItems ? chargeChanged(w.charges.front()) : itemChanged(w.items.front());
}

int PayrollItemsSettlement::met_actualizaplcargospc(const ChargeWrite& w) {
    if (!mayWrite("met_actualizaplcargospc")) return -1;
    if (!m_conn.exec(s("UPDATE plcargospc SET nsaldocarg = ?, nultimpago = ? WHERE cidasociad = ? AND cinstuasoc = ?"
                       " AND ctipoplani = ? AND dfechacort = ? AND ccodigocar = ? AND cnumoperac = ? AND ccodigener = ?"
                       " AND nsaldocarg = ?"),
                     {w.balance.rounded(2), w.lastPayment.rounded(2), member(), w.employer, w.payrollType, w.cutOff, w.code,
                      w.operation, w.generator, w.readBalance})) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("No fue posible actualizar el cargo ") + w.code + s(" de la cuota del crédito ") + w.operation + s(".\n") +
             sqlErrorMessage(m_conn));
        return -1;
    }
    if (m_conn.rowsAffected() != 1) {
        fail(changedMeanwhile(w.operation, QDateTime(w.cutOff, QTime(0, 0))));
        return -1;
    }
    if (m_in.isClient({"0020"}) && m_in.hasProcedure(kRegister)) {
        const QString description = m_conn.scalar(s("SELECT cdetacargo FROM crcodcargo WHERE ccodigocar = ?"), {w.code}).toString();
        QString message;
        if (!ServerCatalog::instance().call(m_conn, kRegister,
                                            {member(), w.employer, w.payrollType, w.cutOff.toString(s("dd/MM/yyyy")), w.code,
                                             s("04"), description.trimmed(), w.amount.rounded(2), w.lastPayment.toString(2),
                                             w.generator},
                                            nullptr, &message)) {
            errorlog::record(kScreen, kRegister, message);
            fail(s("No fue posible registrar el cargo aplicado ") + w.code + s(".\n") + message);
            return -1;
        }
    }
    return 1;
}

int PayrollItemsSettlement::met_actualizaplenvitran(const ItemWrite& w) {
    if (!mayWrite("met_actualizaplenvitran")) return -1;
    if (!m_conn.exec(s("UPDATE plenvitran SET nmtomorato = ?, nmtointere = ?, nmtopoliza = ?, nmtoamorti = ?, nmtocargos = ?,"
                       " ncuotapaga = ?, nsaldoactu = ?, cstatuspla = ?") +
                         s(kItemOfLoan) + s(" AND ccodigener = ? AND dfechacort = ? AND cnumoperac = ? AND cstatuspla = ? AND nsaldoactu = ?"),
                     {w.arrears.rounded(2), w.interest.rounded(2), w.policy.rounded(2), w.amortisation.rounded(2),
                      w.charges.rounded(2), w.paid.rounded(2), w.balance.rounded(2), w.status, member(), w.employer,
                      w.payrollType, w.generator, w.cutOff, w.operation, w.readStatus, w.readBalance})) {
        errorlog::recordLast(kScreen, m_conn);
        fail(s("No fue posible actualizar la cuota de planilla del crédito ") + w.operation + s(".\n") + sqlErrorMessage(m_conn));
        return -1;
    }
    if (m_conn.rowsAffected() != 1) {
        fail(changedMeanwhile(w.operation, w.cutOff));
        return -1;
    }
    return 1;
}

bool PayrollItemsSettlement::reopenLast(const CancelledInstalment& item, const QString& operation, const Decimal& policy,
                                        const Decimal& amortisation, const Decimal& paid) {
    if (!mayWrite("met_cancelaplanillas")) return false;
    if (!m_conn.exec(s("UPDATE plenvitran SET nmtomorato = 0, nmtointere = 0, nmtocargos = 0, npagosacum = 0, nmtopoliza = ?,"
                       " nmtoamorti = ?, ncuotapaga = ?, nsaldoactu = ?, cstatuspla = 'P'") +
                         s(kItemOfLoan) + s(" AND ccodigener = ? AND cnumoperac = ? AND dfechacort = ? AND cstatuspla = 'A'"),
                     {policy.rounded(2), amortisation.rounded(2), paid.rounded(2), (policy + amortisation).rounded(2), member(),
                      item.cinstuasoc.trimmed(), item.ctipoplani.trimmed(), item.ccodigener.trimmed(), operation.trimmed(),
                      item.dfechacort})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible reabrir la cuota de planilla del crédito ") + operation.trimmed() + s(".\n") +
                    sqlErrorMessage(m_conn));
    }
    return true;
}

bool PayrollItemsSettlement::registerLoan(const QString& operation) {
    if (!mayWrite("croperades")) return false;
    // One row per loan: the insert adds it only while the loan has none.
    if (!m_conn.exec(s("INSERT INTO croperades (cconsecliq, cnumoperac) SELECT ?, ? WHERE NOT EXISTS"
                       " (SELECT 1 FROM croperades WHERE cnumoperac = ?)"),
                     {m_ctx.values.vpbc_cconsectut.trimmed(), operation.trimmed(), operation.trimmed()})) {
        errorlog::recordLast(kScreen, m_conn);
        return fail(s("No fue posible registrar el crédito ") + operation.trimmed() + s(" en la liquidación.\n") +
                    sqlErrorMessage(m_conn));
    }
    return true;
}

bool PayrollItemsSettlement::registerUnplannedCharges(const QString& operation) {
    if (!m_ctx.cur_cargosnoplani || !m_in.hasProcedure(kRegister)) return true;
    for (const UnplannedCharge& c : m_ctx.cur_cargosnoplani->allRows()) {
        if (c.cnumoperac.trimmed() != operation.trimmed()) continue;
        if (!mayWrite("Usp_Ins_RegistroCargosAplicados_Filter")) return false;
        QString message;
        if (!ServerCatalog::instance().call(m_conn, kRegister,
                                            {c.cidasociad.trimmed(), c.cinstuasoc.trimmed(), c.ctipoplani.trimmed(),
                                             c.dfechacort.trimmed(), c.ccodigocar.trimmed(), s("04"), c.cdetallecar.trimmed(),
                                             c.nmontocarg.rounded(2), c.nmontocarg.toString(2), c.cnumoperac.trimmed()},
                                            nullptr, &message)) {
            errorlog::record(kScreen, kRegister, message);
            return fail(s("No fue posible registrar el cargo aplicado ") + c.ccodigocar.trimmed() + s(".\n") + message);
        }
    }
    return true;
}

}  // namespace members::liquidation
