// The analytic ledger's balances without a database: the three rules of an account's
// nature, the running balance of each account line by line, and the opening and closing
// from the opening-balance procedure's answer, on the cases the ledger's users rely on.
#include "formas/accounting/analytic/LedgerBalances.h"

#include <gtest/gtest.h>

using namespace ledgerbalances;

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

struct Line {
    const char* account;
    const char* range;
    const char* kind;    // "" for an account without movement
    const char* amount;
    QDate day = {};
    const char* before[2] = {"0", "0"};   // ndebmesant, ncremesant
};

Cursor rowsOf(const std::vector<Line>& lines) {
    Cursor c({"ccuentacon", "crangocont", "ndebmesant", "ncremesant", "dfechaasie", "ctipomovim", "nmontomovi", "nsaldoinic",
              "nsaldofina"});
    for (const Line& l : lines)
        c.append({l.account, l.range, dec(l.before[0]), dec(l.before[1]), l.day, l.kind, dec(l.amount), Decimal(), Decimal()});
    return c;
}

QStringList column(const Cursor& c, const char* name) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, QString::fromLatin1(name)).toDecimal().toString(2);
    return out;
}

}  // namespace

TEST(LedgerBalances, NatureRules) {
    struct Case {
        const char* range;
        bool opening, running;
        const char* debitSign;
        const char* creditSign;
    };
    const Case cases[] = {
        {"A1", true, true, "+", "-"}, {"G1", true, true, "+", "-"}, {"D2", true, true, "-", "+"},
        {"K1", true, true, "-", "+"}, {"P1", false, false, "-", "+"}, {"P2", false, true, "-", "+"},
        {"C1", false, false, "-", "+"}, {"I1", false, false, "-", "+"}, {"U1", false, false, "-", "+"},
        {"H1", false, false, "-", "+"}, {"H2", false, true, "-", "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        const QString range = QString::fromLatin1(c.range);
        EXPECT_EQ(debitForOpening(range), c.opening);
        EXPECT_EQ(debitForRunning(range), c.running);
        EXPECT_EQ(signo(range, "DB"), c.debitSign);
        EXPECT_EQ(signo(range, "CR"), c.creditSign);
        EXPECT_EQ(signo(range, ""), c.debitSign) << "a row without movement counts as a debit";
    }
}

// The balance before and after each line, account by account, in the running rule's
// nature; met_saldoinicial adds the opening and the final balance.
TEST(LedgerBalances, RunningBalanceLineByLine) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        QStringList before, after;
    };
    const Case cases[] = {
        {"a credit account from its balance before the month",
         {{"2-201-01-01", "P1", "CR", "100", {}, {"200", "1200"}}, {"2-201-01-01", "P1", "DB", "50", {}, {"200", "1200"}}},
         {"1000.00", "1100.00"},
         {"1100.00", "1050.00"}},
        {"a debit account through zero",
         {{"1-101-01-01", "A1", "DB", "100"}, {"1-101-01-01", "A1", "CR", "100"}, {"1-101-01-01", "A1", "DB", "30"}},
         {"0.00", "100.00", "0.00"},
         {"100.00", "0.00", "30.00"}},
        {"never back to the opening",
         {{"1-101-01-01", "A1", "CR", "500", {}, {"500", "0"}}, {"1-101-01-01", "A1", "DB", "20", {}, {"500", "0"}},
          {"1-101-01-01", "A1", "DB", "10", {}, {"500", "0"}}},
         {"500.00", "0.00", "20.00"},
         {"0.00", "20.00", "30.00"}},
        {"P2 runs as a debit account; each account starts again; no movement leaves it",
         {{"2-202-01-01", "P2", "DB", "40", {}, {"10", "0"}}, {"5-501-01-01", "G1", "", "0", {}, {"7", "2"}},
          {"5-501-01-02", "G1", "CR", "5"}},
         {"10.00", "5.00", "0.00"},
         {"50.00", "5.00", "-5.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cursor rows = rowsOf(c.lines);
        const Cursor plain = runningBalances(rows, false);
        EXPECT_EQ(column(plain, "nSaldoInicial"), c.before);
        EXPECT_EQ(column(plain, "nSaldoFinal"), c.after);
        EXPECT_FALSE(plain.hasColumn("iniciosal"));
        const Cursor full = runningBalances(rows, true);
        EXPECT_EQ(column(full, "finalsal"), c.after);
        EXPECT_EQ(full.columns().mid(0, rows.columnCount()), rows.columns());
        // Added to the rows themselves (the run's record), twice: written over, not added again.
        Cursor inPlace = rows;
        addRunningBalances(inPlace, true);
        addRunningBalances(inPlace, true);
        EXPECT_EQ(inPlace.columns(), full.columns());
        EXPECT_EQ(column(inPlace, "nSaldoInicial"), c.before);
        EXPECT_EQ(column(inPlace, "finalsal"), c.after);
        EXPECT_FALSE(rows.hasColumn("nSaldoFinal")) << "the cursor it was copied from is left alone";
    }
    const Cursor first = runningBalances(rowsOf({{"2-201-01-01", "P1", "CR", "100", {}, {"200", "1200"}},
                                                 {"2-201-01-01", "P1", "DB", "50", {}, {"200", "1200"}}}),
                                         true);
    EXPECT_EQ(column(first, "iniciosal"), QStringList({"1000.00", "1000.00"}));
}

// The procedure's opening moved by the lines before a start after the 1st, which then
// leave; a side the lines lack comes from the procedure; an account without movement
// keeps its row; an account the procedure does not name opens at 0.
TEST(LedgerBalances, OpeningAndClosingFromTheProcedure) {
    const QDate start(2024, 3, 15);
    Cursor rows = rowsOf({{"1-101-01-01", "A1", "DB", "200", QDate(2024, 3, 10)},
                          {"1-101-01-01", "A1", "CR", "50", QDate(2024, 3, 20)},
                          {"1-101-01-02", "K1", "DB", "30", QDate(2024, 3, 16)},
                          {"1-101-01-03", "A1", "", "0"},
                          {"2-201-01-01", "P1", "CR", "80", QDate(2024, 3, 18)}});
    ProcedureAnswer answer;
    answer.insert("1-101-01-01", {dec("1000"), dec("999"), dec("999")});
    answer.insert("1-101-01-02", {dec("10"), dec("0"), dec("4")});
    answer.insert("1-101-01-03", {dec("70"), dec("5"), dec("1")});
    openingFromProcedure(rows, answer, start);
    QStringList accounts;
    for (int r = 0; r < rows.rowCount(); ++r) accounts << rows.value(r, "ccuentacon").toString();
    EXPECT_EQ(accounts, QStringList({"1-101-01-01", "1-101-01-02", "1-101-01-03", "2-201-01-01"}));
    EXPECT_EQ(column(rows, "nsaldoinic"), QStringList({"1200.00", "10.00", "70.00", "0.00"}));
    EXPECT_EQ(column(rows, "nsaldofina"), QStringList({"1150.00", "36.00", "74.00", "80.00"}));

    // From the 1st nothing leaves and the opening is the procedure's.
    Cursor fromFirst = rowsOf({{"1-101-01-01", "A1", "DB", "200", QDate(2024, 3, 10)}});
    openingFromProcedure(fromFirst, answer, QDate(2024, 3, 1));
    EXPECT_EQ(column(fromFirst, "nsaldoinic"), QStringList{"1000.00"});
    EXPECT_EQ(column(fromFirst, "nsaldofina"), QStringList{"201.00"});
}
