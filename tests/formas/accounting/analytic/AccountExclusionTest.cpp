// The account exclusion of client 0160: when it may be chosen (a table of options), and
// on both engines the picker's positions turned into codes that the print then leaves out.
#include "AnalyticLedgerFixture.h"

#include "formas/accounting/analytic/AccountExclusion.h"
#include "formas/accounting/analytic/AnalyticLedgerRun.h"

#include <functional>

namespace {

using namespace analytictest;
using namespace analyticledger;

TEST(AccountExclusion, AppliesInExactlyItsTwoCases) {
    using Change = std::function<void(Request&)>;
    // Each row is applied to a fresh request in which only exclucuentas is set, so its result
    // depends on nothing but the fields it names. The first row changes nothing and is the base
    // the others depart from.
    const struct { const char* name; Change change; bool applies; } cases[] = {
        {"the vertical print", {}, true},
        {"the vertical export by line", [](Request& r) { r.exportToSheet = true; }, true},
        {"the feature off", [](Request& r) { r.exclucuentas = false; }, false},
        {"horizontal", [](Request& r) { r.form = 2; }, false},
        {"format 2", [](Request& r) { r.format = 2; }, false},
        {"format 3 printed", [](Request& r) { r.format = 3; }, false},
        {"format 3 exported", [](Request& r) { r.format = 3, r.exportToSheet = true; }, true},
        {"observations", [](Request& r) { r.observations = true; }, false},
        {"origin currency", [](Request& r) { r.originCurrency = true; }, false},
        {"detailed special", [](Request& r) { r.detailedSpecial = true; }, false},
        {"summarised special", [](Request& r) { r.summarised = true; }, false},
        {"a grouping printed", [](Request& r) { r.groupByDate = true; }, true},
        {"a grouping exported", [](Request& r) { r.groupByDate = true, r.exportToSheet = true; }, false},
        {"the opening balance exported", [](Request& r) { r.openingBalance = true, r.exportToSheet = true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Request r;
        r.exclucuentas = true;
        // The first row's function is empty, and calling an empty std::function throws.
        if (c.change) c.change(r);
        // The two codes differ on purpose: with equal codes, or with one of them empty, the answer
        // is false whatever the request holds, as the checks after the table show.
        EXPECT_EQ(exclusionApplies(r, "110101", "110109"), c.applies);
    }
    Request r;
    r.exclucuentas = true;
    EXPECT_FALSE(exclusionApplies(r, "110101", "110101")) << "one account";
    EXPECT_FALSE(exclusionApplies(r, "110101", "")) << "one box empty";
    // Blanks around a number are accepted, while "x", the empty item and 0 are dropped. Positions
    // therefore start at 1, and six items leave 2, 4 and 7.
    EXPECT_EQ(positionsOf("2, 4,x,,0,7"), QList<int>({2, 4, 7}));
}

class AccountExclusionTest : public AnalyticLedgerFixture {};

TEST_P(AccountExclusionTest, PositionsBecomeTheCodesThePrintLeavesOut) {
    account("1-101-01-03", "A1", "009");   // a currency comoneda lacks: not in the list
    const auto list = exclusionList(conn(), "1-   -  -", "1-999-99-99");
    ASSERT_TRUE(list);
    QStringList codes;
    for (int i = 0; i < list->rowCount(); ++i) codes << list->value(i, 0).toString();
    EXPECT_EQ(codes, QStringList({kCash, kDollars, kInvestments})) << "posting accounts with a known currency, in code order";

    // Positions count the three codes checked above: 1 is kCash, 2 kDollars and 3 kInvestments.
    const struct { const char* elemselected; QStringList codes; } cases[] = {
        {"1,3", {kCash, kInvestments}},
        {"3,1,9", {kCash, kInvestments}},   // the list's order; a position past it ignored
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elemselected);
        const auto got = accountsAtPositions(conn(), "1-   -  -", "1-999-99-99", c.elemselected);
        // An empty choice still has to give a list, if an empty one. Having no value at all is
        // kept for a list that could not be read, as at the end of this test.
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, c.codes);
    }

    // The print leaves the chosen accounts out; with the choice dropped, nothing is left out.
    write("001", QDate(2024, 1, 5), {{kCash, "DB", "10.00"}, {kInvestments, "DB", "5.00"}, {kDollars, "CR", "15.00"}});
    // The entry has one line for each account, debits of 10.00 and 5.00 against a credit of 15.00,
    // so each account that stays in the print gives one row.
    auto r = request(QDate(2024, 1, 1), QDate(2024, 1, 31));
    r.exclucuentas = true;
    r.cuentasel = *accountsAtPositions(conn(), "1-   -  -", "1-999-99-99", "1,3");
    // Codes are taken in the order of the rows, so the comparisons below check the print's order
    // as well as its accounts.
    auto accounts = [&](const Request& req) {
        QStringList out;
        const auto run = AnalyticLedgerRun(conn()).run(req);
        for (int i = 0; i < run.curmovactu.rowCount(); ++i) out << run.curmovactu.value(i, "ccuentacon").toString();
        return out;
    };
    EXPECT_EQ(accounts(r), QStringList({kDollars}));
    // exclucuentas stays on: it is the empty list of codes that leaves nothing out.
    r.cuentasel.clear();
    EXPECT_EQ(accounts(r), QStringList({kCash, kDollars, kInvestments}));

    // A list that cannot be read.
    ASSERT_TRUE(conn().exec("ALTER TABLE comoneda RENAME TO comoneda_aparte"));
    // Emptied so that the last dialog read below can only come from the call that fails.
    dialogs.clear();
    // An EXPECT lets the test go on to give the table its name back, even when this check fails.
    EXPECT_FALSE(accountsAtPositions(conn(), "1-   -  -", "1-999-99-99", "1"));
    ASSERT_TRUE(conn().exec("ALTER TABLE comoneda_aparte RENAME TO comoneda"));
    EXPECT_EQ(dialogs.last().text, "Inconsistencia al consultar el rango de cuentas seleccionado.");
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

}  // namespace

VELNOR_DB_TEST_SUITE(AccountExclusionTest);
