// From the gathered line rows to curmovactu: the member as detail, the installations'
// filters, the dates of accounts without movement, null accumulations, the centre's
// description, signo and the local order.
#include "formas/accounting/analytic/AnalyticLedgerRecord.h"
#include "formas/accounting/analytic/LedgerBalances.h"

#include <functional>

#include <gtest/gtest.h>

using namespace analyticledger;

namespace {

// The reference serves as the row's name in the checks: the expected orders are read from
// cdocurefer. before fills ndebmesant, which together with the amount decides whether a row counts
// as having a balance above zero.
struct Line {
    const char *account, *range, *type, *movement;
    QDateTime date;
    int amount, before;
    const char* reference;
};

Cursor gathered(std::initializer_list<Line> lines) {
    // Rows are appended by position, so these 22 names and the 22 values in the loop must keep the
    // same order.
    Cursor c({"ccuentacon", "crangocont", "ctipasient", "ctipomovim", "dfechaasie", "nmontomovi", "ndebmesant",
              "ncremesant", "cdocurefer", "ccedulasoc", "cnombreaso", "cdetalleli", "cdescrip01", "ccodcentro",
              "cdescentro", "ndebacumes", "ncreacumes", "ndebacume2", "ncreacume2", "nsaldoinic", "nsaldofina",
              "cvalsalini"});
    // ndebacumes is null and ncreacumes is 3, so a test can see the null become zero while a given
    // figure stays as it was.
    for (const Line& l : lines)
        c.append({l.account, l.range, l.type, l.movement, l.date, Decimal(l.amount), Decimal(l.before), Decimal(),
                  l.reference, " ", "", "detalle", "asiento", "01", "Centro uno", Value(), Decimal(3), Value(),
                  Value(), Decimal(), Decimal(), "N"});
    return c;
}

// The time of 10:30 is there to be lost: the record must keep the day and put midnight.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(10, 30)); }

QStringList column(const Cursor& c, const char* name) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, name).toString();
    return out;
}

// The lines come in mixed order and must leave sorted by account, then by date: C of 2 March
// before A of 5 March, and D of 1 March before B of 9 March.
TEST(AnalyticLedgerRecord, ShapesTheRowsInTheRecordsOrder) {
    const Cursor lines = gathered({
        {"2-01", "C1", "DIA", "CR", at(2019, 3, 9), 10, 0, "B"},
        {"1-01", "A1", "DIA", "CR", at(2019, 3, 5), 7, 0, "A"},
        {"1-01", "A1", "CIE", "DB", at(2019, 3, 2), 5, 0, "C"},
        {"2-01", "C1", "DIA", "DB", at(2019, 3, 1), 4, 0, "D"},
        {"3-01", "G1", "", "", QDateTime(QDate(1900, 1, 1), QTime()), 0, 0, ""},   // without movement
    });
    Request r;
    const Cursor rec = shapeRecord(r, lines);
    EXPECT_EQ(rec.columns(), recordColumns(false));
    EXPECT_EQ(rec.columnCount(), 38);
    EXPECT_EQ(column(rec, "ccuentacon"), QStringList({"1-01", "1-01", "2-01", "2-01", "3-01"}));
    EXPECT_EQ(column(rec, "cdocurefer"), QStringList({"C", "A", "D", "B", ""}));
    // A debit is a plus in range A1 and a minus in C1, and a credit the reverse, so D, a debit in
    // C1, gets a minus. The account without movement gets a plus.
    EXPECT_EQ(column(rec, "signo"), QStringList({"+", "-", "-", "+", "+"}));
    EXPECT_EQ(rec.value(0, "dfechaasie").toDateTime().time(), QTime(0, 0));
    // The date of 1 January 1900 given to an account without movement must not reach the record as
    // a real day.
    EXPECT_TRUE(rec.value(4, "dfechaasie").isNull());
    EXPECT_EQ(rec.value(4, "ndebacumes").toDecimal(), Decimal());
    // Checked apart from the amount, so that a null that merely reads as zero does not pass.
    EXPECT_FALSE(rec.value(4, "ndebacumes").isNull());
    EXPECT_EQ(rec.value(4, "ncreacumes").toDecimal(), Decimal(3));
    EXPECT_EQ(column(rec, "ccodcentro").front(), "01");

    // By entry type the lines of one type keep the server's order.
    r.groupByEntryType = true;
    // Account and type are now the order. B stays before D, as in the input, although D is dated
    // eight days earlier, so the date no longer takes part and equal rows must not be swapped.
    EXPECT_EQ(column(shapeRecord(r, lines), "cdocurefer"), QStringList({"C", "A", "B", "D", ""}));
    r.summarised = true;
    EXPECT_EQ(shapeRecord(r, lines).columns().indexOf("cconsecuti"), 26);
}

// Z has neither amount nor earlier debits, A only earlier debits of 8, and M only an amount of 6.
// Z and A share account and date, which leaves their order open to the client's rule.
TEST(AnalyticLedgerRecord, InstallationsAndOptions) {
    const Cursor lines = gathered({
        {"1-01", "A1", "DIA", "DB", at(2019, 3, 5), 0, 0, "Z"},
        {"1-01", "A1", "DIA", "DB", at(2019, 3, 5), 0, 8, "A"},
        {"1-02", "A1", "DIA", "DB", at(2019, 3, 5), 6, 0, "M"},
    });
    // The same options act only for some clients: 0001 keeps all the rows, while E039 drops Z. For
    // 0044 the centre 02 leaves nothing and 01 with a trailing blank matches; 0362 does not filter
    // but shows the description as 0044 does. 0037XX orders equal dates by reference, so A
    // precedes Z.
    const struct {
        const char* client;
        bool positiveOnly, oneCentre;
        const char* centre;
        QStringList references, centres;
    } cases[] = {
        {"0001", true, true, "02", {"Z", "A", "M"}, {"01", "01", "01"}},
        {"E039", true, false, "", {"A", "M"}, {"01", "01"}},
        {"0044", false, true, " 02", {}, {}},
        {"0044", false, true, "01 ", {"Z", "A", "M"}, {"Centro uno", "Centro uno", "Centro uno"}},
        {"0362", false, true, "02", {"Z", "A", "M"}, {"Centro uno", "Centro uno", "Centro uno"}},
        {"0037XX", false, false, "", {"A", "Z", "M"}, {"01", "01", "01"}},
    };
    for (const auto& c : cases) {
        Request r;
        r.client = c.client;
        r.positiveOnly = c.positiveOnly;
        r.oneCentre = c.oneCentre;
        r.centre = c.centre;
        const Cursor rec = shapeRecord(r, lines);
        EXPECT_EQ(column(rec, "cdocurefer"), c.references) << c.client;
        EXPECT_EQ(column(rec, "ccodcentro"), c.centres) << c.client;
    }
}

TEST(AnalyticLedgerRecord, MemberAsDetailOnlyInTheVerticalForm) {
    Cursor lines = gathered({{"1-01", "A1", "DIA", "DB", at(2019, 3, 5), 1, 0, ""}});
    lines.append(lines.row(0));
    // Both values end in blanks, yet the expected text is 1-234 Ana Mora with one blank between:
    // they are trimmed before they are joined.
    lines.replace(1, "ccedulasoc", "1-234 ");
    lines.replace(1, "cnombreaso", "Ana Mora  ");
    Request r;
    r.memberAsDetail = true;
    Cursor rec = shapeRecord(r, lines);
    // Without a member the first description is the single blank (read back as text
    // without trailing blanks).
    EXPECT_EQ(rec.value(0, "cdescrip01").isNull(), false);
    EXPECT_EQ(column(rec, "cdescrip01"), QStringList({"", "1-234 Ana Mora"}));
    EXPECT_EQ(column(rec, "cdetalleli"), QStringList({"", ""}));
    // In the horizontal form the option has no effect, and both descriptions come through as
    // gathered.
    r.form = 2;
    rec = shapeRecord(r, lines);
    EXPECT_EQ(column(rec, "cdescrip01"), QStringList({"asiento", "asiento"}));
    EXPECT_EQ(column(rec, "cdetalleli"), QStringList({"detalle", "detalle"}));
}

// The rows as the gathering statement lays them out: the record's fields in its order,
// signo's place among them, then the running balance's places and the centre's
// description. The record is made in those rows themselves; it must be the record made
// from rows of any other layout.
Cursor asStatementRows(const Cursor& lines, bool summarised) {
    QStringList columns = recordColumns(summarised);
    // The centre's description is needed here because client 0044's record shows it in place of
    // the code.
    columns << "nsaldoinicial" << "nsaldofinal" << "iniciosal" << "finalsal" << "cdescentro";
    Cursor out(columns);
    for (int r = 0; r < lines.rowCount(); ++r) {
        Cursor::Row row;
        // Goes by the names of the new layout, so each cell lands under its own column whatever
        // the order in lines.
        for (const QString& c : out.columns()) row.push_back(lines.value(r, c));
        out.append(std::move(row));
    }
    return out;
}

// The header is the first entry, so two sets are equal only if column names, column order, row
// count and the text of the cells all agree.
QStringList cells(const Cursor& c) {
    QStringList out{c.columns().join(u',')};
    for (int r = 0; r < c.rowCount(); ++r) {
        QStringList row;
        for (int k = 0; k < c.columnCount(); ++k) row << c.value(r, k).toString();
        out << row.join(u'|');
    }
    return out;
}

TEST(AnalyticLedgerRecord, TheStatementsRowsGiveTheSameRecord) {
    Cursor lines = gathered({
        {"2-01", "C1", "DIA", "CR", at(2019, 3, 9), 10, 0, "B"},
        {"1-01", "A1", "DIA", "CR", at(2019, 3, 5), 7, 0, "Z"},
        {"1-01", "A1", "CIE", "DB", at(2019, 3, 5), 0, 0, "A"},
        {"1-01", "A1", "DIA", "DB", at(2019, 3, 2), 5, 4, "C"},
        {"3-01", "G1", "", "", QDateTime(QDate(1900, 1, 1), QTime()), 0, 0, ""},
    });
    lines.replace(0, "ccedulasoc", "1-234 ");
    lines.replace(0, "cnombreaso", "Ana Mora");
    // Gives client 0044's filter one row to keep, Z, while the others stay at centre 01.
    lines.replace(1, "ccodcentro", "02");
    // Already in the record's usual order, for the comparison of sorted and unsorted input below.
    Cursor inOrder = lines;
    inOrder.sort({"ccuentacon", "dfechaasie"});
    const struct {
        const char* name;
        std::function<void(Request&)> set;
    } cases[] = {
        {"plain", [](Request&) {}},
        {"E039, balances above zero", [](Request& r) { r.client = "E039", r.positiveOnly = true; }},
        {"0044, one centre", [](Request& r) { r.client = "0044", r.oneCentre = true, r.centre = "02"; }},
        {"member as detail", [](Request& r) { r.memberAsDetail = true; }},
        {"0037's reference document", [](Request& r) { r.client = "0037"; }},
        {"by entry type", [](Request& r) { r.groupByEntryType = true; }},
        {"summarised", [](Request& r) { r.summarised = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request r;
        c.set(r);
        const Cursor fromOther = shapeRecord(r, lines);
        const Cursor fromStatement = shapeRecord(r, asStatementRows(lines, r.summarised));
        EXPECT_EQ(cells(fromStatement), cells(fromOther));
        // Two empty records would be equal too, so each case has to leave at least one row.
        EXPECT_GT(fromOther.rowCount(), 0);
        // The running balance made in the same pass is the one added after the record,
        // whether the rows come in the record's order or are sorted (then it is made again).
        for (const Cursor& given : {lines, inOrder, asStatementRows(lines, r.summarised), asStatementRows(inOrder, r.summarised)}) {
            // The expected set is made in two steps, the record first and the balances over its
            // final rows, because a running balance depends on the order of the rows.
            Cursor expected = shapeRecord(r, given);
            ledgerbalances::addRunningBalances(expected, true);
            EXPECT_EQ(cells(shapeRecordWithBalances(r, given)), cells(expected));
        }
    }
}

}  // namespace
