/*
 * Answers the questions behind the report of sent deductions: the pick lists, the detailed or
 * compared rows, and the totals and counts per budget item. A catalogue call is turned into a
 * selection or a request by position; a query function then gathers conditions and bound values
 * together, runs one statement, reshapes the rows where needed and moves them to the caller. The
 * report rows come from the summary table plenviados, while the file validation adds up the items
 * in plenvitran. A failed statement returns false with the connection's error text and leaves the
 * output cursor untouched. No state is kept between calls.
 */
#include "SentReportRoutines.h"

#include "db/BoundList.h"
#include "schema/ServerCatalog.h"

#include <algorithm>

namespace schema::payroll::sentreport {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool fail(Connection& c, QString* error) {
    if (error) *error = c.lastError();
    return false;
}

// The conditions of the selections on the summary row `e`.
struct Where {
    // Texts and values grow in step: the nth question mark across the parts takes the nth value,
    // so a condition and its values must be added in one call.
    QStringList parts;
    Params params;
    void add(const QString& sql, const Params& values) {
        parts << sql;
        params.insert(params.end(), values.begin(), values.end());
    }
    void add(const SqlFilter& f) { add(f.sql, f.params); }
    // With no conditions the text is empty, so a query can append it without leaving a bare WHERE
    // behind.
    QString sql() const { return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND ")); }
};

// Blank fields and an invalid date add no condition, so an empty selection reads every row. The
// budget item is left to addBudget, because its column may belong to another table than the one
// under this alias.
void addSelection(Where& w, const Selection& sel, const QString& alias = QStringLiteral("e"),
                  const QString& dateColumn = QStringLiteral("dfechacort")) {
    const QString a = alias + u'.';
    if (!sel.member.trimmed().isEmpty()) w.add(a + s("cidasociad = ?"), {sel.member.trimmed()});
    // The day is a half-open range, so a cut-off stored with a time is still found: 15/03 matches
    // from 15/03 00:00 up to, but not including, 16/03 00:00.
    if (sel.cutOff.isValid()) w.add(a + dateColumn + s(" >= ? AND ") + a + dateColumn + s(" < ?"), {sel.cutOff, sel.cutOff.addDays(1)});
    if (!sel.employer.trimmed().isEmpty()) w.add(a + s("cinstuasoc = ?"), {sel.employer.trimmed()});
    if (!sel.payrollType.trimmed().isEmpty()) w.add(a + s("ctipoplani = ?"), {sel.payrollType.trimmed()});
}

// Takes a column already qualified with its alias, unlike addSelection, which adds the alias
// itself.
void addBudget(Where& w, const Selection& sel, const QString& column = QStringLiteral("e.cCodPresup")) {
    if (!sel.budgetItem.trimmed().isEmpty()) w.add(column + s(" = ?"), {sel.budgetItem.trimmed()});
}

// The marks: no condition for "all", the bound list otherwise (an empty one matches nothing).
void addCodes(Where& w, Connection& c, const QString& expression, const CodeFilter& f) {
    if (f.all) return;
    QStringList codes;
    for (const QString& code : f.codes) codes << code.trimmed();
    w.add(boundlist::inTexts(c, expression, codes));
}

// Lists of codes whose first row is "all" with a blank code.
Cursor withAllRow(const Cursor& rows) {
    Cursor c(rows.columns());
    Cursor::Row all;
    all.push_back(QStringLiteral("TODAS"));
    // Starts at 1 because column 0 holds the text shown. A list passed through here must therefore
    // select its description first and its code after it; the blank code then adds no condition
    // when it comes back as a selection.
    for (int i = 1; i < rows.columnCount(); ++i) all.push_back(QString());
    c.append(std::move(all));
    for (const auto& r : rows.rows()) c.append(r);
    return c;
}

// Stable order of the detailed rows: member (id or name), then the grouping's key.
void orderRows(Cursor& rows, const Request& r) {
    // Sorting by name compares the joined name, so nameRows has to run before this.
    const int member = rows.columnIndex(r.byName ? s("cnombreaso") : s("cidasociad"));
    const int id = rows.columnIndex(s("cidasociad"));
    QList<int> within;
    if (r.compare) {
        // In a comparison the deduction code leads and the member follows, the reverse of the
        // detailed order.
        within = {rows.columnIndex(s("ccoddeducc"))};
    } else {
        const int origin = rows.columnIndex(s("corigdeduc")), item = rows.columnIndex(s("cdeduccion")),
                  budget = rows.columnIndex(s("ccodpresup"));
        // Grouping 2 orders a member's rows by item, 3 by budget item, then origin and item; any
        // other number, 0 included, falls to origin and item.
        if (r.grouping == 2) within = {item};
        else if (r.grouping == 3) within = {budget, origin, item};
        else within = {origin, item};
    }
    // Works on a copy, since the cursor is emptied before the sorted rows are put back into it.
    std::vector<Cursor::Row> sorted = rows.rows();
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Cursor::Row& a, const Cursor::Row& b) {
        auto cmp = [&](int col) { return Cursor::compare(a[size_t(col)], b[size_t(col)]); };
        if (r.compare) {
            if (int k = cmp(within[0])) return k < 0;
        }
        if (int k = cmp(member)) return k < 0;
        // Two members may share a name; the id then keeps the rows of each together instead of
        // mixing them. When the sort is already by id this second comparison is skipped.
        if (member != id)
            if (int k = cmp(id)) return k < 0;
        if (!r.compare)
            for (int col : within)
                if (int k = cmp(col)) return k < 0;
        return false;
    });
    rows.clear();
    for (auto& row : sorted) rows.append(std::move(row));
    // Leaves the cursor on its first row, as the rebuilding has gone through all of them.
    rows.first();
}

void nameRows(Cursor& rows) {
    rows.scan([](Cursor& c, int row) { c.replace(row, s("cnombreaso"), memberName(c.value(row, s("cnombreaso")).toString())); });
}

// The payroll items a loan's summary row may answer: in transit, closed or annulled.
const QString kLoanItems = s(
    "WITH items AS (SELECT cinstuasoc, ctipoplani, dfechacort, cnumoperac, cidasociad, nmtointeto FROM plenvitran"
    " UNION ALL SELECT cinstuasoc, ctipoplani, dfechacort, cnumoperac, cidasociad, nmtointeto FROM plcierrepl"
    " UNION ALL SELECT cinstuasoc, ctipoplani, dfechacort, cnumoperac, cidasociad, nmtointeto FROM plplanianu) ");

// The select list shared by both halves of the detailed query, which keeps their columns aligned
// for the UNION ALL. It relies on the aliases e, m, i and t and ends in a comma, so more columns
// must follow. A value of 5 with product type '%' gives monto 0 and porce 5; with another type it
// gives monto 5 and porce 0.
const QString kCommon = s(
    "e.cidasociad, m.cnombreaso, m.ccedulasoc, e.cinstuasoc AS cinstasoc, i.cnombinsti, e.ctipoplani, t.cnombtipop,"
    " e.dfechacort, e.cdeduccion, e.cCodPresup AS ccodpresup, e.corigdeduc, e.ctipoprodu,"
    " CASE WHEN e.ctipoprodu = '%' THEN 0 ELSE e.ncuotareal END AS monto,"
    " CASE WHEN e.ctipoprodu = '%' THEN e.ncuotareal ELSE 0 END AS porce, ");
// Left joins, so a summary row whose member, employer or payroll type has no record is still
// reported, with nulls in those columns.
const QString kJoins = s(
    " LEFT JOIN asmaestras m ON m.cidasociad = e.cidasociad LEFT JOIN asinttrab i ON i.cinstasoc = e.cinstuasoc"
    " LEFT JOIN astipoplan t ON t.ctipoplani = e.ctipoplani");

// Joins two selections in one statement, products (PR) and loans (CR). Each has its own Where
// because the code filter and the currency sit on different tables: the deduction for a product,
// the credit line for a loan.
bool detailedRows(Connection& c, const Request& r, Cursor* out, QString* error) {
    Where products;
    products.add(s("e.corigdeduc = 'PR'"), {});
    addSelection(products, r.selection);
    addBudget(products, r.selection);
    // The first four characters of cdeduccion are the deduction's code, the same expression the
    // join to decdeducci uses.
    addCodes(products, c, s("substr(e.cdeduccion, 1, 4)"), r.products);
    if (!r.currency.trimmed().isEmpty()) products.add(s("d.ccodmoneda = ?"), {r.currency.trimmed()});
    Where loans;
    loans.add(s("e.corigdeduc = 'CR'"), {});
    addSelection(loans, r.selection);
    addBudget(loans, r.selection);
    addCodes(loans, c, s("p.ccodigolin"), r.lines);
    if (!r.currency.trimmed().isEmpty()) loans.add(s("l.ccodmoneda = ?"), {r.currency.trimmed()});
    // Ties a loan's summary row to its items by employer, payroll type, cut-off and operation, but
    // not by member, so a row of a guarantor also finds the borrower's item.
    const QString sameItem = s("x.cinstuasoc = e.cinstuasoc AND x.ctipoplani = e.ctipoplani AND x.dfechacort = e.dfechacort"
                               " AND x.cnumoperac = e.cdeduccion");
    // EXISTS rather than a join: the items are a UNION ALL of three tables and several may match,
    // which in a join would repeat the summary row and inflate its amounts.
    loans.add(s("EXISTS (SELECT 1 FROM items x WHERE ") + sameItem + s(")"), {});
    // The WITH clause stands before the first SELECT so that the loan half, which comes after the
    // UNION ALL, can read items.
    const QString sql =
        kLoanItems + s("SELECT ") + kCommon +
        s("d.ccoddeducc AS codded, d.cdesdeducc AS coddet, 0 AS intereses FROM plenviados e"
          " JOIN decdeducci d ON d.ccoddeducc = substr(e.cdeduccion, 1, 4)") +
        kJoins + products.sql() + s(" UNION ALL SELECT ") + kCommon +
        // The borrower's own item gives the interest; a guarantor's share has none of its own.
        s("l.ccodigolin AS codded, l.cdetalleli AS coddet,"
          " COALESCE((SELECT MAX(x.nmtointeto) FROM items x WHERE ") + sameItem +
        s(" AND x.cidasociad = e.cidasociad), (SELECT MAX(x.nmtointeto) FROM items x WHERE ") + sameItem +
        s("), 0) AS intereses FROM plenviados e JOIN crprestamo p ON p.cnumoperac = e.cdeduccion"
          " JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin") +
        kJoins + loans.sql();
    // The products' values go first because their conditions come first in the statement. Swapping
    // the halves of the query means swapping these too.
    Params params = products.params;
    params.insert(params.end(), loans.params.begin(), loans.params.end());
    Cursor rows;
    if (!c.exec(sql, params, &rows)) return fail(c, error);
    rows.scan([](Cursor& cur, int row) {
        if (cur.value(row, s("intereses")).isNull()) cur.replace(row, s("intereses"), Decimal(0));
        for (const char* col : {"monto", "porce", "intereses"})
            cur.replace(row, s(col), cur.value(row, s(col)).toDecimal().rounded(2));
    });
    nameRows(rows);
    orderRows(rows, r);
    if (out) *out = std::move(rows);
    return true;
}

// Lists the products whose sent amount is greater than what was applied. The applied amount is the
// sum in plreciplan for the member, the cut-off and the deduction code; the credit line marks play
// no part, as loans are excluded.
bool comparisonRows(Connection& c, const Request& r, Cursor* out, QString* error) {
    Where w;
    w.add(s("e.corigdeduc = 'PR'"), {});
    addSelection(w, r.selection);
    addBudget(w, r.selection);
    addCodes(w, c, s("substr(e.cdeduccion, 1, 4)"), r.products);
    if (!r.currency.trimmed().isEmpty()) w.add(s("d.ccodmoneda = ?"), {r.currency.trimmed()});
    const QString sql =
        s("SELECT e.cidasociad, m.ccedulasoc, m.cnombreaso, e.cinstuasoc AS cinstasoc, i.cnombinsti,"
          " e.ncuotareal AS ncuotenvi, (SELECT SUM(a.ncuotapaga) FROM plreciplan a WHERE a.cidasociad = e.cidasociad"
          " AND a.dfechacorte = e.dfechacort AND a.ccoddeducc = substr(e.cdeduccion, 1, 4)) AS ncuotapli,"
          " d.ccoddeducc, d.cdesdeducc, e.ctipoplani, t.cnombtipop, e.dfechacort FROM plenviados e"
          " JOIN decdeducci d ON d.ccoddeducc = substr(e.cdeduccion, 1, 4)") +
        kJoins + w.sql();
    Cursor rows;
    if (!c.exec(sql, w.params, &rows)) return fail(c, error);
    // Amounts are compared exactly, in C++.
    Cursor kept(rows.columns());
    for (int row = 0; row < rows.rowCount(); ++row) {
        // Both sides are rounded to two decimals before comparing, so fractions of a cent don't
        // count as a difference: 100.004 sent against 100.00 applied is dropped, while 100.00
        // against 60.00 is kept.
        const Decimal sent = rows.value(row, s("ncuotenvi")).toDecimal().rounded(2);
        const Decimal applied = rows.value(row, s("ncuotapli")).toDecimal().rounded(2);
        if (!(sent > applied)) continue;
        Cursor::Row copy = rows.row(row);
        // The rounded amounts replace the raw ones, so the row shows the very figures that were
        // compared.
        copy[size_t(rows.columnIndex(s("ncuotenvi")))] = sent;
        copy[size_t(rows.columnIndex(s("ncuotapli")))] = applied;
        kept.append(std::move(copy));
    }
    nameRows(kept);
    orderRows(kept, r);
    if (out) *out = std::move(kept);
    return true;
}

// The budget items of the summary rows of the selections (the per-file record counts).
bool countPerBudgetItem(Connection& c, const Selection& sel, Cursor* out, QString* error) {
    // Every origin counts here, products and loans alike, and a blank selection counts the whole
    // summary table.
    Where w;
    addSelection(w, sel);
    addBudget(w, sel);
    Cursor rows;
    if (!c.exec(s("SELECT e.cCodPresup AS ccodpresup, COUNT(*) AS conteoarchivo FROM plenviados e") + w.sql() +
                    s(" GROUP BY e.cCodPresup ORDER BY e.cCodPresup"),
                w.params, &rows))
        return fail(c, error);
    if (out) *out = std::move(rows);
    return true;
}

// Catalogue arguments: texts; a date as day/month/year text, perhaps followed by a time.
QString arg(const ServerCall& call, size_t n) { return n < call.args.size() ? call.args[n].toString().trimmed() : QString(); }
QDate dateArg(const ServerCall& call, size_t n) {
    // A missing argument gives an invalid date, which addSelection takes as no condition on the
    // cut-off.
    if (n >= call.args.size()) return {};
    const Value& v = call.args[n];
    if (v.isDate()) return v.toDate();
    // The first ten characters are the day, so "15/03/2024 00:00:00" is read as "15/03/2024".
    return Value(v.toString().trimmed().left(10)).toDate();
}
// The marks as the system's callers send them: "TODAS", an empty text, or "X<code>X" per code.
CodeFilter filterArg(const QString& text) {
    // "X0001XX0002X" splits on X into 0001 and 0002, the empty pieces between marks being skipped.
    // A code can't hold a capital X itself. An empty text gives no codes, which selects nothing;
    // selecting everything needs the exact word.
    if (text == u"TODAS") return CodeFilter::everything();
    CodeFilter f;
    for (const QString& code : text.split(u'X', Qt::SkipEmptyParts)) f.codes << code;
    return f;
}
// The positions are the callers' contract: member 0, cut-off 1, employer 3, payroll type 4 and
// budget item 5. Position 2 isn't read, so the numbers must not be closed up.
Selection selectionArgs(const ServerCall& call) {
    return {arg(call, 0), dateArg(call, 1), arg(call, 3), arg(call, 4), arg(call, 5)};
}
bool answer(const ServerCall& call, bool ok, Cursor& rows, const QString& why) {
    if (!ok) {
        if (call.message) *call.message = why;
        return false;
    }
    if (call.out) *call.out = std::move(rows);
    return true;
}

}  // namespace

// The stored name is fixed width: 12 characters, 12 more, then 18. Each part is trimmed and joined
// by a blank, and text past position 42 is dropped. An empty middle part leaves two blanks, since
// the last trim reaches only the ends.
QString memberName(const QString& n) {
    return (n.mid(0, 12).trimmed() + u' ' + n.mid(12, 12).trimmed() + u' ' + n.mid(24, 18).trimmed()).trimmed();
}

// The same cut in SQL, where substr counts from 1: the starts 1, 13 and 25 are the 0, 12 and 24 of
// memberName, and the two must change together. The column is pasted in as SQL text three times,
// so it must be a column expression from code and never a typed value.
QString memberNameSql(const QString& column) {
    return QStringLiteral("trim(trim(substr(%1, 1, 12)) || ' ' || trim(substr(%1, 13, 12)) || ' ' || trim(substr(%1, 25, 18)))")
        .arg(column);
}

bool employers(Connection& c, Cursor* out, QString* error) {
    Cursor rows;
    if (!c.exec(s("SELECT cnombinsti, cinstasoc FROM asinttrab ORDER BY cinstasoc"), {}, &rows)) return fail(c, error);
    if (out) *out = withAllRow(rows);
    return true;
}

// With `all` the types come from the catalogue, whether used or not; otherwise the answer holds
// those found in the summary rows of the employer, or of all employers if it is blank.
bool payrollTypes(Connection& c, const QString& employer, bool all, Cursor* out, QString* error) {
    Cursor rows;
    bool ok;
    if (all) {
        ok = c.exec(s("SELECT cnombtipop, ctipoplani FROM astipoplan ORDER BY ctipoplani"), {}, &rows);
    } else {
        Where w;
        addSelection(w, {QString(), QDate(), employer, QString(), QString()});
        ok = c.exec(s("SELECT t.cnombtipop, t.ctipoplani FROM astipoplan t WHERE t.ctipoplani IN"
                      " (SELECT e.ctipoplani FROM plenviados e") + w.sql() + s(") ORDER BY t.ctipoplani"),
                    w.params, &rows);
    }
    if (!ok) return fail(c, error);
    if (out) *out = std::move(rows);
    return true;
}

bool cutOffDates(Connection& c, const QString& employer, const QString& payrollType, bool all, Cursor* out,
                 QString* error) {
    // With `all` the employer and payroll type are ignored, even if given.
    Where w;
    if (!all) addSelection(w, {QString(), QDate(), employer, payrollType, QString()});
    Cursor rows;
    if (!c.exec(s("SELECT DISTINCT e.dfechacort AS dfechacpla FROM plenviados e") + w.sql() + s(" ORDER BY 1 DESC"),
                w.params, &rows))
        return fail(c, error);
    Cursor dates({s("dfechacort"), s("dfechacpla")});
    QDate last;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QDateTime when = rows.value(row, 0).toDateTime();
        // Works because the rows arrive in descending order, which puts the times of one day next
        // to each other. For 15/03 10:00 and 15/03 00:00 a single row is kept, carrying 10:00, the
        // latest.
        if (when.date() == last) continue;   // one row per day
        last = when.date();
        dates.append({when.date().toString(s("dd/MM/yyyy")), when});
    }
    if (out) *out = std::move(dates);
    return true;
}

bool budgetItems(Connection& c, const QString& employer, const QString& payrollType, bool all, Cursor* out,
                 QString* error) {
    Cursor rows;
    bool ok;
    if (all) {
        // The full list is read from the budget table without its blank codes. The other branch
        // reads the summary rows and doesn't filter blanks, so a blank budget item can appear
        // there.
        ok = c.exec(s("SELECT DISTINCT cCodPresup AS ccodpresup FROM plcodpresu WHERE cCodPresup <> '' ORDER BY 1"), {},
                    &rows);
    } else {
        Where w;
        addSelection(w, {QString(), QDate(), employer, payrollType, QString()});
        ok = c.exec(s("SELECT DISTINCT e.cCodPresup AS ccodpresup FROM plenviados e") + w.sql() + s(" ORDER BY 1"),
                    w.params, &rows);
    }
    if (!ok) return fail(c, error);
    if (out) *out = std::move(rows);
    return true;
}

bool currencies(Connection& c, Cursor* out, QString* error) {
    Cursor rows;
    if (!c.exec(s("SELECT cdescmoned, ccodmoneda FROM comoneda ORDER BY ccodmoneda"), {}, &rows)) return fail(c, error);
    if (out) *out = withAllRow(rows);
    return true;
}

bool reportRows(Connection& c, const Request& r, Cursor* out, QString* error) {
    return r.compare ? comparisonRows(c, r, out, error) : detailedRows(c, r, out, error);
}

bool fileValidationRows(Connection& c, const Selection& sel, Cursor* out, QString* error) {
    Where w;
    // Counts the items marked for sending in plenvitran, not the summary rows. The inner join to
    // plcodpresu leaves out an item whose employer has no budget row for its product or line, and
    // counts an item once for each budget row it matches.
    w.add(s("x.cenviaplan = 'S'"), {});
    addSelection(w, sel, s("x"));
    addBudget(w, sel, s("b.cCodPresup"));
    // An item's budget item is its employer's for its product or its credit line; a
    // product by percentage of salary carries the percentage itself.
    const QString sql = s(
        "SELECT b.cCodPresup AS codigo,"
        " SUM(CASE WHEN x.corigdeduc = 'PR' AND d.cutilcuota <> 'S' AND d.cutilporce = 'S' THEN 0 ELSE x.ncuotareal END) AS total,"
        " SUM(CASE WHEN x.corigdeduc = 'PR' AND d.cutilcuota <> 'S' AND d.cutilporce = 'S' THEN x.ncuotareal ELSE 0 END) AS porcentaje,"
        " COUNT(*) AS conteo, SUM(x.nmtocargos) AS ncargos, SUM(x.nmtomorato) AS nmora, SUM(x.nmtointere) AS ninteres,"
        " SUM(x.nmtopoliza) AS npoliza, SUM(x.nmtoamorti) AS amortizacion FROM plenvitran x"
        " LEFT JOIN decdeducci d ON x.corigdeduc = 'PR' AND d.ccoddeducc = x.ccoddeducc"
        " JOIN plcodpresu b ON b.cinstuasoc = x.cinstuasoc AND ((x.corigdeduc = 'PR' AND b.ccoddeducc = x.ccoddeducc)"
        " OR (x.corigdeduc = 'CR' AND b.ccodigolin = x.ccodigolin))") +
        w.sql() + s(" GROUP BY b.cCodPresup ORDER BY b.cCodPresup");
    Cursor rows;
    if (!c.exec(sql, w.params, &rows)) return fail(c, error);
    // Rounds the sums after adding, not item by item; conteo is a plain count and stays as it is.
    rows.scan([](Cursor& cur, int row) {
        for (const char* col : {"total", "porcentaje", "ncargos", "nmora", "ninteres", "npoliza", "amortizacion"})
            cur.replace(row, s(col), cur.value(row, s(col)).toDecimal().rounded(2));
    });
    if (out) *out = std::move(rows);
    return true;
}

bool budgetFiles(Connection& c, const QString& employer, Cursor* out, QString* error) {
    Where w;
    w.add(s("b.cCodPresup <> ''"), {});
    if (!employer.trimmed().isEmpty()) w.add(s("b.cinstuasoc = ?"), {employer.trimmed()});
    Cursor rows;
    // A budget item may have several rows in the table, one per product or line. MAX reduces them
    // to one file name, the last in text order if they differ.
    if (!c.exec(s("SELECT b.cCodPresup AS ccodpresup, MAX(b.cNombArchi) AS cnombarchi FROM plcodpresu b") + w.sql() +
                    s(" GROUP BY b.cCodPresup ORDER BY b.cCodPresup"),
                w.params, &rows))
        return fail(c, error);
    if (out) *out = std::move(rows);
    return true;
}

bool fileRecordCounts(Connection& c, const Selection& sel, Cursor* out, QString* error) {
    return countPerBudgetItem(c, sel, out, error);
}

void registerSentReportRoutines(ServerCatalog& catalog) {
    // Wraps a query function as a catalogue procedure: every call gets its own cursor and error
    // text, and answer passes on one or the other.
    auto list = [](auto f) {
        return [f](const ServerCall& call) {
            Cursor rows;
            QString why;
            const bool ok = f(call, &rows, &why);
            return answer(call, ok, rows, why);
        };
    };
    catalog.addProcedure(kEmployers, list([](const ServerCall& k, Cursor* o, QString* e) { return employers(k.conn, o, e); }));
    catalog.addProcedure(kPayrollTypesAll, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return payrollTypes(k.conn, {}, true, o, e);
                         }));
    catalog.addProcedure(kPayrollTypes, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return payrollTypes(k.conn, arg(k, 0), false, o, e);
                         }));
    catalog.addProcedure(kCutOffsAll, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return cutOffDates(k.conn, {}, {}, true, o, e);
                         }));
    catalog.addProcedure(kCutOffs, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return cutOffDates(k.conn, arg(k, 0), arg(k, 1), false, o, e);
                         }));
    catalog.addProcedure(kBudgetItemsAll, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return budgetItems(k.conn, {}, {}, true, o, e);
                         }));
    catalog.addProcedure(kBudgetItems, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return budgetItems(k.conn, arg(k, 0), arg(k, 1), false, o, e);
                         }));
    catalog.addProcedure(kCurrencies, list([](const ServerCall& k, Cursor* o, QString* e) { return currencies(k.conn, o, e); }));
    catalog.addProcedure(kReportRows, list([](const ServerCall& k, Cursor* o, QString* e) {
                             Request r;
                             r.selection = selectionArgs(k);
                             // A missing mark argument reads as an empty text and selects no
                             // codes, so a caller who wants all products or lines must send TODAS
                             // in positions 6 and 7.
                             r.products = filterArg(arg(k, 6));
                             r.lines = filterArg(arg(k, 7));
                             r.compare = arg(k, 8) == u"T";
                             r.byName = arg(k, 9) == u"N";
                             // A text that isn't a number gives 0, which sorts by origin and item.
                             r.grouping = arg(k, 10).toInt();
                             r.validate = arg(k, 11) == u"T";
                             r.currency = arg(k, 12);
                             return reportRows(k.conn, r, o, e);
                         }));
    catalog.addProcedure(kFileValidation, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return fileValidationRows(k.conn, selectionArgs(k), o, e);
                         }));
    catalog.addProcedure(kBudgetFiles, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return budgetFiles(k.conn, arg(k, 0), o, e);
                         }));
    catalog.addProcedure(kFileRecords, list([](const ServerCall& k, Cursor* o, QString* e) {
                             return fileRecordCounts(k.conn, selectionArgs(k), o, e);
                         }));
}

}  // namespace schema::payroll::sentreport
