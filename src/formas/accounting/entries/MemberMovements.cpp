/*
 * Reads one member's journal lines with a single SELECT, whose line table and date filter depend
 * on the kind, and then shapes the rows in memory. The query fills the caller's cursor and splits
 * the amount into a debit and a credit column. The display list is a second step, made from that
 * cursor by column name, so the query must run first. One column table drives both the list's
 * names and the conversion of its cells.
 */
#include "MemberMovements.h"

#include "core/Text.h"
#include "services/Runners.h"


namespace {

const QString kDebit = QStringLiteral("DB");
const QString kCredit = QStringLiteral("CR");
constexpr int kNamePartLength = 20;

// The display list's columns and the width of each text column (0: not a text).
struct ListColumn {
    const char* name;
    int width;
};
// Each name must match a column of the SELECT in query(), since fillDisplayList() looks values up
// by it. The order here is the list's column order.
constexpr ListColumn kListColumns[] = {
    {"cnumasient", 30}, {"ccuentacon", 35}, {"ctipomovim", 2}, {"nmontomovi", 0}, {"dfechaasie", 0},
    {"cdocurefer", 10}, {"ctipasient", 3},  {"cdetalleli", 120}, {"cidasociad", 20}, {"cdesasien", 30},
};

}  // namespace

QString MemberMovements::lineTable(Kind kind) {
    switch (kind) {
    case History: return QStringLiteral("codesghist");
    case Month: return QStringLiteral("codesgaplic");
    case Transit: break;
    }
    return QStringLiteral("codesgnoapli");
}

int MemberMovements::query(Connection& c, Kind kind, const QString& memberId, const QDate& start,
                           const QDate& end, Cursor* out) {
    const QString id = memberId.trimmed();
    // The table name cannot be a bound parameter, so it is put into the text from lineTable()'s
    // fixed names; the id is bound. Both joins are inner: a line without its header or entry type
    // is left out.
    QString sql = QStringLiteral(
        "SELECT d.cnumasient, d.ccuentacon, d.ctipomovim, d.nmontomovi, a.dfechaasie,"
        " COALESCE(d.cdocurefer, '') AS cdocurefer, d.ctipasient, d.cdetalleli, d.cidasociad, t.cdesasien"
        " FROM %1 d"
        " JOIN coasientos a ON a.ctipasient = d.ctipasient AND a.cnumasient = d.cnumasient"
        " JOIN cotipasien t ON t.ctipasient = d.ctipasient"
        " WHERE d.cidasociad = ? AND d.cidasociad <> ''")
                      .arg(lineTable(kind));
    Params params{id};
    if (kind == History) {
        // A QDate bound against the time stamp means that day at 00:00 on both engines. A
        // missing date binds null, which no entry meets.
        sql += QStringLiteral(" AND a.cstatusasi = ? AND a.dfechaasie >= ? AND a.dfechaasie < ?");
        params.push_back(QStringLiteral("H"));
        params.push_back(start);
        // The upper bound is exclusive: an end of 31 March asks for entries before 1 April 00:00.
        params.push_back(end.isValid() ? end.addDays(1) : QDate());
    }
    sql += QStringLiteral(" ORDER BY d.cnumasient, d.ctipasient");
    const int ran = sqlejec(&c, sql, params, out);
    if (ran != 1 || !out) return ran;
    out->addColumn(QStringLiteral("nmontodebi"));
    out->addColumn(QStringLiteral("nmontocred"));
    const int type = out->columnIndex(QStringLiteral("ctipomovim"));
    const int amount = out->columnIndex(QStringLiteral("nmontomovi"));
    const int debit = out->columnIndex(QStringLiteral("nmontodebi"));
    const int credit = out->columnIndex(QStringLiteral("nmontocred"));
    for (int r = 0; r < out->rowCount(); ++r) {
        Cursor::Row& row = out->row(r);
        // A "DB" line of 125.5 gets 125.50 in nmontodebi and leaves nmontocred unset; any other
        // movement code leaves both unset.
        const QString movement = row[size_t(type)].toString().trimmed();
        const Decimal value = row[size_t(amount)].toDecimal().rounded(2);
        if (movement == kDebit) row[size_t(debit)] = value;
        else if (movement == kCredit) row[size_t(credit)] = value;
    }
    out->first();
    return ran;
}

QStringList MemberMovements::displayColumns() {
    QStringList names;
    for (const ListColumn& col : kListColumns) names << QString::fromLatin1(col.name);
    return names;
}

void MemberMovements::fillDisplayList(const Cursor& result, Cursor* list) {
    list->reset(displayColumns());
    for (int r = 0; r < result.rowCount(); ++r) {
        Cursor::Row row;
        row.reserve(std::size(kListColumns));
        for (const ListColumn& col : kListColumns) {
            const Value v = result.value(r, QString::fromLatin1(col.name));
            // Trailing blanks go before the cut, so they use up no width: at width 10,
            // "FAC-0012345678" becomes "FAC-001234".
            if (col.width > 0) row.emplace_back(text::leftCharacters(text::rtrim(v.toString()), col.width));
            else if (qstrcmp(col.name, "nmontomovi") == 0) row.emplace_back(v.toDecimal().rounded(2));
            else row.emplace_back(v.toDate());
        }
        list->append(std::move(row));
    }
    list->first();
}

int MemberMovements::readMember(Connection& c, const QString& memberId, Cursor* out) {
    return sqlejec(&c, QStringLiteral("SELECT cidasociad, cnombreaso FROM asmaestras WHERE cidasociad = ?"),
                   {memberId.trimmed()}, out);
}

QString MemberMovements::namePart(const QString& name, int part) {
    // Parts count from 1: part 2 starts at index 20 and takes up to 20 characters. A name that
    // ends earlier gives an empty text.
    return name.mid((part - 1) * kNamePartLength, kNamePartLength).trimmed();
}
