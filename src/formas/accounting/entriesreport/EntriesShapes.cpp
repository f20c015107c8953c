/*
 * Turns the lines of the report into the columns, grouping and order that a layout prints, and
 * names that layout. shapeFor picks a Shape from the request, shaped projects or groups the lines
 * into it, and padded adds the columns of the other shapes. headerLayout and linesLayout read
 * ordered tables in which the first match wins. Shape and layout are chosen separately from the
 * same request, so a new print option may need a change in both. The input cursors stay unchanged;
 * each step returns a new one.
 */
#include "EntriesShapes.h"

#include <QHash>
#include <functional>
#include <vector>

namespace entriesreport {

namespace {

QStringList list(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

// Rows grouped by `keys` in the order each group first appears: the columns `out` of
// the group's first row, with `sum` replaced by the group's total.
Cursor grouped(const Cursor& in, const QStringList& keys, const QStringList& out, const QString& sum) {
    // One pass with a hash from key to output row. Lines of one account with DB 10, CR 4 and DB 5,
    // keyed by account and side, give two rows: DB 15, then CR 4. The other columns keep what the
    // first line held.
    Cursor result(out);
    QHash<QString, int> groups;
    std::vector<int> source;   // input column of each output column (-1: absent)
    for (const QString& c : out) source.push_back(in.columnIndex(c));
    // `sum` has to be among `out`, since this position is used unchecked as an index into each row
    // below.
    const int sumAt = int(out.indexOf(sum));
    for (int i = 0; i < in.rowCount(); ++i) {
        QString key;
        // The separator keeps neighbouring keys apart: without it "1" with "23" and "12" with "3"
        // would both read "123".
        for (const QString& k : keys) key += in.value(i, k).toString().trimmed() + QChar(0x1f);
        const auto found = groups.constFind(key);
        if (found != groups.constEnd()) {
            Cursor::Row& row = result.row(*found);
            row[size_t(sumAt)] = Value(row[size_t(sumAt)].toDecimal() + in.value(i, sum).toDecimal());
            continue;
        }
        Cursor::Row row;
        for (int s : source) row.push_back(s >= 0 ? in.row(i)[size_t(s)] : Value());
        row[size_t(sumAt)] = Value(in.value(i, sum).toDecimal());
        groups.insert(key, result.append(std::move(row)));
    }
    result.first();
    return result;
}

// The columns `out` of every row (absent ones null).
Cursor projected(const Cursor& in, const QStringList& out) {
    Cursor result(out);
    std::vector<int> source;
    for (const QString& c : out) source.push_back(in.columnIndex(c));
    for (const Cursor::Row& r : in.rows()) {
        Cursor::Row row;
        row.reserve(source.size());
        for (int s : source) row.push_back(s >= 0 ? r[size_t(s)] : Value());
        result.append(std::move(row));
    }
    result.first();
    return result;
}

void clearColumn(Cursor& rows, const QString& column) {
    for (int i = 0; i < rows.rowCount(); ++i) rows.replace(i, column, QString());
}

// The by-day summary: one row per day, account and side, the day's consecutive as its
// number; the amounts summed as stored (they are in local currency already).
Cursor byDay(const Cursor& lines) {
    // Adds the date without its time as dfechaasi1, because grouping on dfechaasie would split a
    // day by the hour of its entries. Two debits of 100 and 50 to one account on 05/03/2024 become
    // one row of 150, even from different entries.
    Cursor days(lines.columns());
    days.addColumn(QStringLiteral("dfechaasi1"));
    for (int i = 0; i < lines.rowCount(); ++i) {
        Cursor::Row row = lines.row(i);
        row.push_back(Value(lines.value(i, QStringLiteral("dfechaasie")).toDate()));
        days.append(std::move(row));
    }
    Cursor out = grouped(days, list({"dfechaasi1", "ccuentacon", "ctipomovim"}),
                         list({"cdescrip01", "dfechaasi1", "cnumasient", "cdescripci", "ccuentacon", "ctipomovim", "nmontomovi",
                               "cconsecuti"}),
                         QStringLiteral("nmontomovi"));
    for (int i = 0; i < out.rowCount(); ++i) {
        const QDate day = out.value(i, QStringLiteral("dfechaasi1")).toDate();
        out.replace(i, QStringLiteral("cdescrip01"),
                    QStringLiteral("Detalle de los asientos del día %1.").arg(day.toString(QStringLiteral("dd/MM/yyyy"))));
        // The consecutive comes from selectLines with dayConsecutive set. It is carried through
        // the grouping just for this, and the projection below drops it, so that step has to come
        // after.
        out.replace(i, QStringLiteral("cnumasient"), out.value(i, QStringLiteral("cconsecuti")).toString());
    }
    out = projected(out, shapeColumns(Shape::ByDay));
    // "CR" before "DB" within the day: the side sorts before the account.
    out.sort(list({"dfechaasi1", "ctipomovim", "ccuentacon"}));
    return out;
}

}  // namespace

// The account summary wins when both summaries are ticked. Without `summarised` neither tick
// counts and the lines stay single.
Shape shapeFor(const Request& r, bool summarised) {
    if (!summarised) return Shape::Lines;
    if (r.byAccountSummary) return Shape::ByAccount;
    if (r.specialSummary) return Shape::ByDay;
    return Shape::ByEntry;
}

// The lists are built once and returned by reference. The three summarised shapes must keep
// nmontomovi, which grouped totals. ByEntry has no cdocurefer or cdetalleli, as one of its rows
// may stand for several lines.
const QStringList& shapeColumns(Shape shape) {
    static const QStringList lines =
        list({"cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "cstatusasi", "cmarcadoas", "cusuariosi", "ctipasient",
              "cdesasien", "casieforan", "cdescripci", "ccuentacon", "ctipomovim", "nmontomovi", "cdocurefer", "cdetalleli",
              "cusumodifi", "cidasociado", "cnombrecom", "ccodigousu", "cnomusuari", "ccodcentro", "cdescentro"});
    static const QStringList byEntry =
        list({"cnumasient", "cdescrip01", "cdescrip02", "dfechaasie", "cstatusasi", "cmarcadoas", "cusuariosi", "ctipasient",
              "cdesasien", "casieforan", "cdescripci", "ccuentacon", "ctipomovim", "nmontomovi", "cusumodifi", "cidasociado",
              "cnombrecom", "ccodigousu", "ntipocambi", "csigmoneda", "cnomusuari", "ccodcentro", "cdescentro"});
    static const QStringList byAccount = list({"cdescripci", "ccuentacon", "ctipomovim", "nmontomovi"});
    static const QStringList byDay =
        list({"cdescrip01", "dfechaasi1", "cnumasient", "cdescripci", "ccuentacon", "ctipomovim", "nmontomovi"});
    switch (shape) {
    case Shape::Lines: return lines;
    case Shape::ByEntry: return byEntry;
    case Shape::ByAccount: return byAccount;
    case Shape::ByDay: return byDay;
    }
    return lines;
}

Cursor shaped(const Cursor& lines, Shape shape, bool showDescription) {
    const QString amount = QStringLiteral("nmontomovi");
    Cursor out;
    switch (shape) {
    case Shape::Lines:
        out = projected(lines, shapeColumns(shape));
        out.sort(list({"dfechaasie", "cnumasient"}));
        break;
    case Shape::ByEntry:
        // The type is part of the key because the number alone does not name an entry; the tables
        // are joined on both.
        out = grouped(lines, list({"ctipasient", "cnumasient", "ctipomovim", "ccuentacon"}), shapeColumns(shape), amount);
        out.sort(list({"ctipasient", "cnumasient"}));
        break;
    case Shape::ByAccount:
        out = grouped(lines, list({"ccuentacon", "ctipomovim"}), shapeColumns(shape), amount);
        out.sort(list({"ccuentacon"}));
        break;
    case Shape::ByDay:
        // Returns before the description is cleared, since cdescrip01 holds the day's text here
        // and showDescription has no say in it.
        return byDay(lines);
    }
    // The column is emptied, not removed, so a layout that names it still finds it. ByAccount does
    // not have it, hence the test.
    if (!showDescription && out.hasColumn(QStringLiteral("cdescrip01"))) clearColumn(out, QStringLiteral("cdescrip01"));
    out.first();
    return out;
}

// Gives the rows the columns of all four shapes, leaving those already present alone. linesLayout
// can name a layout whatever the shape, as the audit tick does, so a layout may meet rows of a
// shape that lacks some column.
Cursor padded(const Cursor& shape) {
    Cursor out = shape;
    for (Shape s : {Shape::Lines, Shape::ByEntry, Shape::ByAccount, Shape::ByDay})
        for (const QString& column : shapeColumns(s))
            if (!out.hasColumn(column)) out.addColumn(column);
    out.first();
    return out;
}

Cursor detailedLines(const Cursor& lines) {
    // A copy, so the two columns added next do not end up in the shared list that shapeColumns
    // returns.
    QStringList columns = shapeColumns(Shape::Lines);
    columns << QStringLiteral("cdescmoned") << QStringLiteral("cusuaplica");
    Cursor out = projected(lines, columns);
    out.sort(list({"dfechaasie", "cnumasient"}));
    return out;
}

namespace {

using Test = std::function<bool(const Request&, bool summarised)>;
struct Choice {
    Test when;
    const char* layout;
};

// The print options that take the 0008 header list away from coreasieen2.
bool anyHeaderOption(const Request& r) {
    return r.pagePerEntry || r.modifiedOnly || r.showMemberName || r.byAccountSummary || r.fullHeader || r.originCurrency ||
           r.completeDetail;
}

// The order of the table is the priority. `otherwise` comes back when no test holds, which lets
// linesLayout pass the result of one stage into the next.
const char* firstMatch(const std::vector<Choice>& table, const Request& r, bool summarised, const char* otherwise) {
    for (const Choice& c : table)
        if (c.when(r, summarised)) return c.layout;
    return otherwise;
}

}  // namespace

QString headerLayout(const Request& r) {
    static const std::vector<Choice> table = {
        {[](const Request& q, bool) { return q.fullHeader; }, "coreasieen1"},
        {[](const Request& q, bool) {
             // Needs both showDescription and showCreator: with either one missing, or with
             // pagePerEntry also ticked, the list falls back to coreasieenc.
             return q.isClient("0008") && q.showDescription && q.showCreator && !q.toSpreadsheet && !anyHeaderOption(q);
         },
         "coreasieen2"},
    };
    return QString::fromLatin1(firstMatch(table, r, false, "coreasieenc"));
}

// Within stage 1 the narrower test has to stand first: pagePerEntry alone would also match when
// completeDetail is ticked, and coreasidep2 would never be reached. originCurrency and
// byAccountSummary count only for summarised rows; the client formats ignore `summarised`.
QString linesLayout(const Request& r, bool summarised) {
    // Stage 1: the print options.
    static const std::vector<Choice> stage1 = {
        {[](const Request& q, bool yes) { return q.originCurrency && yes; }, "coreasiede1"},
        {[](const Request& q, bool) { return q.pagePerEntry && q.completeDetail; }, "coreasidep2"},
        {[](const Request& q, bool) { return q.pagePerEntry; }, "coreasidep"},
        {[](const Request& q, bool yes) { return q.byAccountSummary && yes; }, "coreaside3"},
    };
    // Stages 2 and 3: the client formats, each overriding what came before.
    static const std::vector<Choice> stage2 = {
        {[](const Request& q, bool) { return q.specialDetail; }, "coreaside5"},
        {[](const Request& q, bool) { return q.specialSummary; }, "coreaside6"},
    };
    static const std::vector<Choice> stage3 = {
        {[](const Request& q, bool) { return q.audit; }, "coreasidep3"},
    };
    // Each stage hands its layout on as the fallback of the next, so the last match wins across
    // stages. pagePerEntry with completeDetail gives coreasidep2; specialDetail turns that into
    // coreaside5, and audit turns either into coreasidep3.
    const char* layout = firstMatch(stage1, r, summarised, "coreasiedet");
    layout = firstMatch(stage2, r, summarised, layout);
    layout = firstMatch(stage3, r, summarised, layout);
    return QString::fromLatin1(layout);
}

}  // namespace entriesreport
