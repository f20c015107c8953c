/*
 * Builds and runs the SELECT statements of the entries report and filters rows already read by
 * entry. entryCondition gives the shared WHERE pieces with their values; selectHeaders,
 * selectLines and unbalancedEntries each build it from the Request, while bankEntries takes it
 * from its caller, so one request has to feed them all. unbalancedEntries and bankEntries return
 * sets of entry keys, in the form keepEntries uses to thin out a cursor. The pieces name their
 * tables by alias, a for headers and l for lines, so a statement that uses them must declare those
 * aliases.
 */
#include "EntriesSelection.h"

#include <QRegularExpression>

namespace entriesreport {

namespace {

struct Kind {
    const char* movement;
    const char* status;
    const char* lines;
};
// The movement kinds: the status of their entries and the table of their lines. The
// only names of line tables that any statement of the report is built with.
constexpr Kind kKinds[] = {
    {kApplied, "A", "codesgaplic"},
    {kHistory, "H", "codesghist"},
    {kTransit, "N", "codesgnoapli"},
};

// Compares the text exactly, case and blanks included, so "historicos" finds nothing. The pointer
// leads into the constant table and stays valid; null marks an unknown kind.
const Kind* kindOf(const QString& movement) {
    for (const Kind& k : kKinds)
        if (movement == QLatin1String(k.movement)) return &k;
    return nullptr;
}

// Text and values go in together because the ? marks are matched by position: a piece added
// without its values would shift each later value onto the wrong condition.
void add(SqlFilter& f, const QString& sql, const Params& params = {}) {
    f.sql += sql;
    f.params.insert(f.params.end(), params.begin(), params.end());
}

// Cuts a moment down to its day. SQLite has no date type, and a cast there would turn '2024-03-05'
// into the number 2024, hence date(). The expression becomes part of the statement's text, so pass
// column names only.
QString dayOf(const Connection& c, const QString& expression) {
    return c.isSqlite() ? QStringLiteral("date(%1)").arg(expression) : QStringLiteral("CAST(%1 AS DATE)").arg(expression);
}

}  // namespace

QString statusOf(const QString& movement) {
    const Kind* k = kindOf(movement);
    return k ? QString::fromLatin1(k->status) : QString();
}

QString lineTableOf(const QString& movement) {
    const Kind* k = kindOf(movement);
    return k ? QString::fromLatin1(k->lines) : QString();
}

std::optional<QString> tenDigits(const QString& digits) {
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]+$"));
    const QString d = digits.trimmed();
    if (!kDigits.match(d).hasMatch()) return std::nullopt;
    // Leading zeros go before the length is measured: "0000000000042", thirteen characters,
    // becomes "42" and then "0000000042", while "12345678901" is refused. "000" shrinks to "0" and
    // is refused too.
    QString plain = d;
    while (plain.size() > 1 && plain.startsWith(u'0')) plain.remove(0, 1);
    if (plain.size() > 10 || plain == QLatin1String("0")) return std::nullopt;
    return plain.rightJustified(10, u'0');
}

QString plainDigits(const QString& digits) {
    const auto ten = tenDigits(digits);
    if (!ten) return {};
    QString plain = *ten;
    while (plain.size() > 1 && plain.startsWith(u'0')) plain.remove(0, 1);
    return plain;
}

QDateTime startMoment(const QDate& d) { return QDateTime(d, QTime(0, 0, 0)); }
// BETWEEN takes in both ends, so a bound at midnight would lose the entries stamped later on the
// last day.
QDateTime endMoment(const QDate& d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

SqlFilter entryCondition(const Request& r) {
    SqlFilter f;
    if (!r.allTypes) add(f, QStringLiteral(" AND a.ctipasient = ?"), {r.entryType.trimmed()});
    // Texts of equal width sort like numbers: "0000000009" comes before "0000000010", though "9"
    // would come after "10". A first number above the last selects nothing.
    add(f, QStringLiteral(" AND a.cnumasient BETWEEN ? AND ?"),
        {tenDigits(r.firstNumber).value_or(QString()), tenDigits(r.lastNumber).value_or(QString())});
    add(f, QStringLiteral(" AND a.cstatusasi = ?"), {statusOf(r.movement)});
    if (r.byDates) add(f, QStringLiteral(" AND a.dfechaasie BETWEEN ? AND ?"), {startMoment(r.start), endMoment(r.end)});
    if (r.foreignOnly) add(f, QStringLiteral(" AND a.casieforan = ?"), {r.foreign == 1 ? QStringLiteral("S") : QStringLiteral("N")});
    if (r.byUser) add(f, QStringLiteral(" AND a.cusuariosi = ?"), {r.user.trimmed()});
    if (r.modifiedOnly) add(f, QStringLiteral(" AND a.cautomodif = 'S'"));
    // Works beside the type condition above: asking for one type and excepting the same one leaves
    // no entries.
    if (r.exceptType) add(f, QStringLiteral(" AND a.ctipasient <> ?"), {r.exceptedType.trimmed()});
    return f;
}

SqlFilter centreCondition(const Request& r) {
    SqlFilter f;
    if (!r.byCentre) return f;
    if (r.centreOption == 1) {
        // With option 1 and no centre named, no condition is added and every line stays, blank
        // centres included.
        if (!r.centre.trimmed().isEmpty()) add(f, QStringLiteral(" AND l.ccodcentro = ?"), {r.centre.trimmed()});
    } else {
        add(f, QStringLiteral(" AND l.ccodcentro = ''"));
    }
    return f;
}

bool selectHeaders(Connection& c, const Request& r, Cursor& out) {
    const SqlFilter where = entryCondition(r);
    // The plain JOIN drops an entry whose type is not in cotipasien; the LEFT JOIN keeps one whose
    // creator is unknown, with an empty ccodigousu. WHERE 1 = 1 lets each piece begin with AND.
    return c.exec(QStringLiteral("SELECT t.cdesasien, a.ctipasient, a.cnumasient, a.cdescrip01, a.cdescrip02, a.dfechaasie,"
                                 " a.casieforan, a.cusumodifi, COALESCE(u.ccodigousu, '') AS ccodigousu"
                                 " FROM coasientos a JOIN cotipasien t ON t.ctipasient = a.ctipasient"
                                 " LEFT JOIN geadminusu u ON u.ccodigousu = a.cusuariosi"
                                 " WHERE 1 = 1") +
                      where.sql + QStringLiteral(" ORDER BY a.ctipasient, a.cnumasient"),
                  where.params, &out);
}

bool selectLines(Connection& c, const Request& r, bool dayConsecutive, Cursor& out) {
    // A table name cannot be bound as a value, so it comes from the fixed list and never from the
    // request's text.
    const Kind* k = kindOf(r.movement);
    if (!k) {
        c.setLastError(QStringLiteral("Tipo de movimiento desconocido: ") + r.movement, true);
        return false;
    }
    // The posted kinds print the lines whose account is in the chart; the transit kind
    // prints every line, with the account's description when the chart has it.
    const bool chartRequired = r.movement != QLatin1String(kTransit);
    SqlFilter where = entryCondition(r);
    const SqlFilter centre = centreCondition(r);
    add(where, centre.sql, centre.params);
    // A row of asmaestras with a nonblank cnombrecom supplies cidasociado and cnombrecom; without
    // one, the line's own cdocurefer and cdetalleli fill them.
    QString sql = QStringLiteral(
        "SELECT COALESCE(cc.cdescentro, '') AS cdescentro, l.ccuentacon, COALESCE(k.cdescripci, '') AS cdescripci,"
        " a.cnumasient, a.cdescrip01, a.cdescrip02, a.dfechaasie, a.cstatusasi, a.cmarcadoas, a.cusuariosi,"
        " a.ctipasient, a.cusumodifi, a.cusuaplica, a.dfechacrea, a.dfechamodi, a.dfechaapli, a.ccodsucurs,"
        " a.casieforan, a.cautomodif,"
        " l.ctipomovim, l.nmontomovi, l.cdocurefer, l.cdetalleli, l.ntipocambi, l.cidasociad, l.ccodcentro,"
        " t.cdesasien, t.nconsecuti, t.cmanconsec, t.cutilconta, t.cresumeasi,"
        " CASE WHEN m.cnombrecom IS NOT NULL AND m.cnombrecom <> '' THEN m.cidasociad ELSE l.cdocurefer END"
        " AS cidasociado,"
        " CASE WHEN m.cnombrecom IS NOT NULL AND m.cnombrecom <> '' THEN m.cnombrecom ELSE l.cdetalleli END"
        " AS cnombrecom,"
        " COALESCE(mo.csigmoneda, '') AS csigmoneda, COALESCE(mo.cdescmoned, '') AS cdescmoned,"
        " COALESCE(u.cnomusuari, '') AS cnomusuari, COALESCE(u.ccodigousu, '') AS ccodigousu");
    if (dayConsecutive) sql += QStringLiteral(", cs.cconsecuti");
    sql += QStringLiteral(" FROM %1 l JOIN coasientos a ON a.ctipasient = l.ctipasient AND a.cnumasient = l.cnumasient"
                          " JOIN cotipasien t ON t.ctipasient = a.ctipasient"
                          " %2 JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
                          " LEFT JOIN comoneda mo ON mo.ccodmoneda = k.ccodmoneda"
                          " LEFT JOIN cocentcdep cc ON cc.ccodcentro = l.ccodcentro"
                          " LEFT JOIN asmaestras m ON m.cidasociad = l.cidasociad"
                          " LEFT JOIN geadminusu u ON u.ccodigousu = a.cusuariosi")
               .arg(QString::fromLatin1(k->lines), chartRequired ? QString() : QStringLiteral("LEFT"));
    // Matched by day, so a line whose day has no row in coconsasie is left out, and a day with two
    // rows there would give each of its lines twice.
    if (dayConsecutive)
        sql += QStringLiteral(" JOIN coconsasie cs ON %1 = %2")
                   .arg(dayOf(c, QStringLiteral("cs.dfechadias")), dayOf(c, QStringLiteral("a.dfechaasie")));
    sql += QStringLiteral(" WHERE 1 = 1") + where.sql +
           QStringLiteral(" ORDER BY a.ctipasient, a.cnumasient, l.ctipomovim DESC, l.ccuentacon, l.nmontomovi");
    return c.exec(sql, where.params, &out);
}

std::optional<EntryKeys> unbalancedEntries(Connection& c, const Request& r) {
    const Kind* k = kindOf(r.movement);
    if (!k) return std::nullopt;
    // Built without the centre condition: an entry is weighed on all its lines, even when the
    // report prints one centre of it.
    const SqlFilter where = entryCondition(r);
    Cursor sums;
    if (!c.exec(QStringLiteral("SELECT a.ctipasient, a.cnumasient, COUNT(l.cnumasient) AS nlineas,"
                               " SUM(CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END) AS ndebitos,"
                               " SUM(CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END) AS ncreditos"
                               " FROM coasientos a LEFT JOIN %1 l ON l.ctipasient = a.ctipasient"
                               " AND l.cnumasient = a.cnumasient WHERE 1 = 1")
                        .arg(QString::fromLatin1(k->lines)) +
                    where.sql + QStringLiteral(" GROUP BY a.ctipasient, a.cnumasient"),
                where.params, &sums))
        return std::nullopt;
    EntryKeys out;
    for (int i = 0; i < sums.rowCount(); ++i) {
        // The LEFT JOIN gives an entry without lines a single row of nulls, counted as 0, with
        // both sums 0. Its difference is zero, so only this test brings it in.
        const bool noLines = sums.value(i, QStringLiteral("nlineas")).toInt() == 0;
        const Decimal difference =
            sums.value(i, QStringLiteral("ndebitos")).toDecimal() - sums.value(i, QStringLiteral("ncreditos")).toDecimal();
        if (noLines || !difference.isZero()) out.insert(entryOf(sums, i));
    }
    return out;
}

// With no bank filter ticked it still narrows, to the entries having a document whose account is
// in bactasbanc. An empty set means none was found; only a failed read gives nullopt.
std::optional<EntryKeys> bankEntries(Connection& c, const Request& r, const SqlFilter& entries) {
    SqlFilter where;
    if (r.byBank) add(where, QStringLiteral(" AND b.ccodibanca = ?"), {r.bank.trimmed()});
    if (r.byAccount) add(where, QStringLiteral(" AND d.cctabancar = ?"), {r.bankAccount.trimmed()});
    if (r.byDocumentType) add(where, QStringLiteral(" AND d.ctipodocum = ?"), {r.documentType.trimmed()});
    // The entry condition stands inside EXISTS, ahead of the bank pieces, so its values go first.
    // It cannot carry a condition on l, as no such table is in reach there.
    Params params = entries.params;
    params.insert(params.end(), where.params.begin(), where.params.end());
    Cursor found;
    if (!c.exec(QStringLiteral("SELECT DISTINCT d.ctipasient, d.cnumasient FROM baencadocu d"
                               " JOIN bactasbanc b ON b.cctabancar = d.cctabancar"
                               " WHERE EXISTS (SELECT 1 FROM coasientos a WHERE a.ctipasient = d.ctipasient"
                               " AND a.cnumasient = d.cnumasient") +
                    entries.sql + QStringLiteral(")") + where.sql,
                params, &found))
        return std::nullopt;
    EntryKeys out;
    for (int i = 0; i < found.rowCount(); ++i) out.insert(entryOf(found, i));
    return out;
}

EntryKey entryOf(const Cursor& rows, int row) {
    // Both parts are trimmed, so blanks that pad a code in one table do not keep it from matching
    // the same code read from another.
    return {rows.value(row, QStringLiteral("ctipasient")).toString().trimmed(),
            rows.value(row, QStringLiteral("cnumasient")).toString().trimmed()};
}

// An empty `keep` removes every row, so a failed read must be told apart from an empty set before
// the call. `rows` is replaced only after the loop, so `progress` counts over the unfiltered rows.
void keepEntries(Cursor& rows, const EntryKeys& keep, const std::function<void(int, int)>& progress) {
    const int count = rows.rowCount();
    Cursor kept(rows.columns());
    for (int i = 0; i < count; ++i) {
        if (progress) progress(i + 1, count);
        if (keep.count(entryOf(rows, i))) kept.append(rows.row(i));
    }
    kept.first();
    rows = std::move(kept);
}

}  // namespace entriesreport
