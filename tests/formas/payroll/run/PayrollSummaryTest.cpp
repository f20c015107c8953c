// The summary sent: the default file name, both selections with their frequencies,
// arrangements taken once, the products' settings, excluded members, no row for a zero
// amount, a missing budget item; then on the whole run, the question asked only after the
// employer was rolled back, and a repeated run's identical rows.
#include "ItemsFixture.h"
#include "RunFixture.h"

#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/PayrollSummary.h"

namespace {

using namespace payroll::run;
using itemstest::kCut;
using itemstest::dec;
// The month-end before the cut-off under test (31/01/2010), used for items left over from an
// earlier run.
const QDate kBefore(2009, 12, 31);

TEST(DefaultSendingFile, EmployerTypeDayAndMonth) {
    // PL, the employer without its leading zeros (12), the type (02), then day and month (30, 06).
    // The next case shows that blanks around the employer are dropped and a one-character type is
    // not padded: PL, E1, 1, 05, 01.
    EXPECT_EQ(defaultSendingFile(QStringLiteral("0000000012"), QStringLiteral("02"), QDate(2024, 6, 30)), "PL12023006");
    EXPECT_EQ(defaultSendingFile(QStringLiteral(" E1 "), QStringLiteral("1"), QDate(2024, 1, 5)), "PLE110501");
}

// The data shared by the cases: employer E1 with members A1 and A2, product 0001 under budget item
// P1 without a file name, and loan OP1 of A1 under C1 with the file CREDITOS. Items are added by
// each case, so SetUp alone leaves nothing to send.
class SummaryTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the connection.
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        for (const char* id : {"A1", "A2"}) ASSERT_TRUE(b.member(id, "E1", "01")) << b.error().toStdString();
        ASSERT_TRUE(b.budgetItem("E1", "P1", "", "0001"));
        ASSERT_TRUE(b.budgetItem("E1", "C1", "CREDITOS", "", "L1"));
        // The balance is far above the item amounts used below, so no pending item equals it
        // unless a case changes it.
        ASSERT_TRUE(b.loan({.operation = "OP1", .member = "A1", .line = "L1", .balance = Decimal(10000)}));
        // Obligatory by default, so that a pending product item is held back only in the cases
        // that set 'N'.
        sql(QStringLiteral("UPDATE decdeducci SET cobligaded = 'S'"));
    }
    // Status T is an item in transit, P a pending one. The amount goes in as amortisation alone,
    // so the sums expected below are plain sums of these amounts.
    void loanItem(const QDate& cut, const char* amount, const char* status = "T", const char* member = "A1") {
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.item({.member = member, .employer = "E1", .cutOff = cut, .operation = "OP1", .line = "L1",
                            .amortisation = dec(amount), .status = status}))
            << b.error().toStdString();
        // Touches every loan item, not just the new one; repeating it is harmless because it
        // writes the same value again.
        sql(QStringLiteral("UPDATE plenvitran SET ccodigener = ccodigolin WHERE corigdeduc = 'CR'"));
    }
    void productItem(const QDate& cut, const char* amount, const char* status = "T", const char* member = "A1") {
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.item({.member = member, .employer = "E1", .cutOff = cut, .kind = "PR", .product = "0001",
                            .instance = "001", .amortisation = dec(amount), .status = status}))
            << b.error().toStdString();
        sql(QStringLiteral("UPDATE plenvitran SET ccodigener = ccoddeducc WHERE corigdeduc = 'PR'"));
    }
    bool summary() { return genera_plenviados(conn(), s); }
    QString sent() {
        // The order is fixed so that the joined text can be compared whole; an empty string means
        // that no row was written.
        return rows(QStringLiteral("SELECT cidasociad, cdeduccion, cCodPresup, ncuotareal, corigdeduc, ctipoprodu, cNombArchi,"
                                   " dfechacort FROM plenviados ORDER BY cNombArchi, cidasociad, cdeduccion"));
    }
    // Runs one case inside a transaction that is rolled back, so each case starts from the rows
    // its test had before. The rows sent are compared with EXPECT, not ASSERT, so a mismatch still
    // reaches the rollback and does not spoil the next case.
    void inCase(const char* name, const std::function<void()>& arrange, const char* expected) {
        SCOPED_TRACE(name);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        arrange();
        // A case may have changed plparametr, so the parameters are read again before the summary,
        // and once more after the rollback.
        reloadParameters();
        ASSERT_TRUE(summary()) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(sent(), expected);
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
        // The rollback restores tables only; these members of s live in memory and would carry
        // over into the next case.
        s.chkEnviaP = true;
        s.cenviddcon.clear();
        reloadParameters();
    }
};

TEST_P(SummaryTest, Selections) {
    inCase("pending sent along, box checked",
           [&] {
               // 150 in transit on this cut-off plus 150 pending from the earlier one make a
               // single row of 300.00.
               loanItem(kCut, "150");
               loanItem(kBefore, "150", "P");
           },
           "A1|OP1|C1|300.00|CR|M|CREDITOS|31/01/2010");
    inCase("an earlier cut-off still in transit is not summed",
           [&] {
               loanItem(kCut, "150");
               loanItem(kBefore, "150");
           },
           "A1|OP1|C1|150.00|CR|M|CREDITOS|31/01/2010");
    // P1 names no file, so the default name is used: PL, E1, 01, 31, 01.
    inCase("product into the default file, kind M",
           [&] { productItem(kCut, "25"); }, "A1|0001-001|P1|25.00|PR|M|PLE1013101|31/01/2010");
    inCase("percentage product: kind %",
           [&] {
               productItem(kCut, "5");
               // The percentage itself is sent as the amount; only the kind changes, from M to %.
               sql(QStringLiteral("UPDATE decdeducci SET cutilporce = 'S'"));
           },
           "A1|0001-001|P1|5.00|PR|%|PLE1013101|31/01/2010");
    inCase("not sent, zero amount and excluded members write nothing",
           [&] {
               loanItem(kCut, "150");
               // This has no WHERE, so it must come before the product items are added. Otherwise
               // those would be held back by cenviaplan too, and the zero amount and the excluded
               // member would no longer be tested.
               sql(QStringLiteral("UPDATE plenvitran SET cenviaplan = 'N'"));
               productItem(kCut, "0");
               productItem(kCut, "25", "T", "A2");
               sql(QStringLiteral("UPDATE asmaestras SET ccondlabor = '07' WHERE cidasociad = 'A2'"));
               sql(QStringLiteral("UPDATE plparametr SET cutilconla = 'S', ccondlabor = '07'"));
           },
           "");
    inCase("pending of a product not obligatory",
           [&] {
               productItem(kBefore, "25", "P");
               sql(QStringLiteral("UPDATE decdeducci SET cobligaded = 'N'"));
           },
           "");
    inCase("pending of a product not obligatory, under the sending control and by amount",
           [&] {
               productItem(kBefore, "25", "P");
               sql(QStringLiteral("UPDATE decdeducci SET cobligaded = 'N'"));
               // The only difference from the case before, so it alone lets the pending 25
               // through.
               s.cenviddcon = QStringLiteral("S");
           },
           "A1|0001-001|P1|25.00|PR|M|PLE1013101|31/01/2010");
    // Without the box: the pending item goes when its frequency's turn has come.
    for (const auto& [status, expected] : std::vector<std::pair<int, const char*>>{
             {2, "A1|OP1|C1|250.00|CR|M|CREDITOS|31/01/2010"}, {1, "A1|OP1|C1|150.00|CR|M|CREDITOS|31/01/2010"}})
        inCase(status == 2 ? "frequency's turn" : "frequency not yet",
               [&, status = status] {
                   s.chkEnviaP = false;
                   loanItem(kCut, "150");
                   loanItem(kBefore, "100", "P");
                   // The periodicity is 2. With nEstatus 2 the pending 100 joins the 150 and gives
                   // 250.00; with 1 it stays behind and 150.00 is sent.
                   sql(QStringLiteral("INSERT INTO PLFrecEnvi (cidasociad, cnumoperac, nPeriodici, nEstatus) VALUES ('A1',"
                                      " 'OP1', 2, ?)"),
                       {status});
               },
               expected);
    // Without any frequency: the pending items go when their amortisation is the balance.
    for (const auto& [balance, expected] : std::vector<std::pair<const char*, const char*>>{
             {"100", "A1|OP1|C1|250.00|CR|M|CREDITOS|31/01/2010"}, {"5000", "A1|OP1|C1|150.00|CR|M|CREDITOS|31/01/2010"}})
        inCase(balance,
               [&, balance = balance] {
                   s.chkEnviaP = false;
                   loanItem(kCut, "150");
                   loanItem(kBefore, "100", "P");
                   // No PLFrecEnvi row exists here. A balance of 100 equals the pending
                   // amortisation, so it is sent as well (250.00); with 5000 it is not (150.00).
                   sql(QStringLiteral("UPDATE crprestamo SET nsaldocred = ?"), {dec(balance)});
               },
               expected);
}

TEST_P(SummaryTest, ArrangementTakenOnce) {
    sql(QStringLiteral("UPDATE crprestamo SET carregload = 'S'"));
    // As text '2' sorts after '10', but the instalments below hang on '10'. The last case gets
    // 45.00 only if '10' is the arrangement taken.
    sql(QStringLiteral("INSERT INTO crarregadm (cnumoperac, cconsearre) VALUES ('OP1', '2'), ('OP1', '10')"));
    // Added outside inCase, so both pending items of 30 stay for all three cases; each rollback
    // removes only the instalment of its case.
    for (const QDate& d : {QDate(2009, 11, 30), kBefore}) loanItem(d, "30", "P");
    inCase("instalment on the cut-off above the commitment",
           [&] {
               // The instalment of 80 is more than the 60 pending, so the row is held to 60.00.
               sql(QStringLiteral("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago) VALUES ('OP1',"
                                  " '10', '2010-01-31', 80)"));
           },
           "A1|OP1|C1|60.00|CR|M|CREDITOS|31/01/2010");
    inCase("no instalment on the cut-off: each its balance", [] {}, "A1|OP1|C1|60.00|CR|M|CREDITOS|31/01/2010");
    inCase("instalment below the commitment",
           [&] {
               // The instalment of 45 covers both items together: the row is 45.00, not 45 for
               // each item.
               sql(QStringLiteral("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago) VALUES ('OP1',"
                                  " '10', '2010-01-31', 45)"));
           },
           "A1|OP1|C1|45.00|CR|M|CREDITOS|31/01/2010");
}

TEST_P(SummaryTest, MissingBudgetItemStopsWithItsMessage) {
    productItem(kCut, "25");
    // This loan still has its budget item C1, yet no row may remain for it either: one missing
    // item stops the whole summary.
    loanItem(kCut, "150");
    sql(QStringLiteral("DELETE FROM plcodpresu WHERE ccoddeducc = '0001'"));
    EXPECT_FALSE(summary());
    EXPECT_EQ(s.vlocerrordescrip, "No está definida la partida presupuestaria para el producto (0001)\n"
                                  "Por favor reajuste el parámetro para continuar.");
    EXPECT_EQ(sent(), "");
}

TEST_P(SummaryTest, NothingToSendAsksThroughTheRun) {
    EXPECT_FALSE(summary());
    // The summary does not ask by itself. It returns false with this flag set, which tells an open
    // question apart from an error.
    EXPECT_TRUE(s.summaryUnanswered);
    s = {};
}

VELNOR_DB_TEST_SUITE(SummaryTest);

// The whole run with the real item steps.
class SummaryRunTest : public runtest::RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        if (IsSkipped()) return;
        // The real item steps read these product settings, so the fixture's products are switched
        // on for every test here.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S',"
                                               " cdeducplan = 'S', cobligaded = 'S'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE dededucaso SET dfechainic = '2009-01-01'")));
    }
    PayrollItems items;
    // Replaces the fixture's test steps with the real ones for a single employer; more holds the
    // dialog answers in the order they are asked.
    PayrollRunResult runWithItems(std::initializer_list<int> more = {}) {
        PayrollRun r(conn(), questions, &items);
        return run({runtest::kEmployers[0]}, more, &r);
    }
    QString summaryRows() {
        return rows(QStringLiteral("SELECT cidasociad, cdeduccion, cCodPresup, ncuotareal, corigdeduc FROM plenviados ORDER BY 1,"
                                   " 2"));
    }
};

TEST_P(SummaryRunTest, MissingBudgetItemRollsBackTheEmployer) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM plcodpresu WHERE ccodigolin = '0000000015'")));
    // Taken after the DELETE, so the comparison covers only what the run itself did.
    const QString before = employerState(runtest::kEmployers[0]);
    const auto r = runWithItems();
    ASSERT_EQ(r.employers[0].outcome, EmployerResult::Outcome::Failed);
    EXPECT_TRUE(r.employers[0].message.startsWith("No está definida la partida presupuestaria para la línea (0000000015)"))
        << r.employers[0].message.toStdString();
    EXPECT_EQ(employerState(runtest::kEmployers[0]), before);
}

TEST_P(SummaryRunTest, RepeatedRunGivesIdenticalRows) {
    ASSERT_EQ(runWithItems().employers[0].outcome, EmployerResult::Outcome::Run);
    const QString once = employerState(runtest::kEmployers[0]) + u'\n' + summaryRows();
    // Each loan's 500.00 is amortisation and interest together, for example 398.08 + 101.92 for
    // VIVI000011.
    EXPECT_EQ(summaryRows(), "A11|0001-001|P1|25.00|PR\nA11|VIVI000011|C1|500.00|CR\n"
                             "A12|0001-001|P1|25.00|PR\nA12|VIVI000012|C1|500.00|CR");
    // The first run moved the stored cut-off on; without putting it back the second run would
    // calculate the next period instead of repeating this one.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asinttrab SET dFecCorte1 = ? WHERE cinstasoc = ?"),
                            {QDateTime(runtest::kCut, QTime(0, 0)), runtest::kEmployers[0]}));
    dialogs.clear();
    // No to the preview, then No to recalculating, which keeps the interest already calculated and
    // so the same figures.
    ASSERT_EQ(runWithItems({Dialogs::No, Dialogs::No}).employers[0].outcome, EmployerResult::Outcome::Run);
    EXPECT_EQ(employerState(runtest::kEmployers[0]) + u'\n' + summaryRows(), once);
}

// Records whether the employer's transaction was open when the question came.
class WatchingQuestions : public runtest::Questions {
public:
    explicit WatchingQuestions(Connection& c) : m_c(c) {}
    // Starts as true so that the test cannot pass on the initial value: only a question that came
    // outside a transaction makes it false.
    bool openWhenAsked = true;
    int asked = 0;
    int show(const Dialogs::Message& m) override {
        // Other dialogs pass through uncounted, and every message still gets its answer from the
        // base class.
        if (m.text.startsWith(QStringLiteral("No existen Productos o Créditos"))) {
            ++asked;
            openWhenAsked = m_c.inTransaction();
        }
        return Questions::show(m);
    }

private:
    Connection& m_c;
};

TEST_P(SummaryRunTest, NothingToSendIsAskedOutsideTheTransaction) {
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crprestamo")));
    ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM dededucaso")));
    // No comes first because it leaves the employer as it was, so the same cut-off can be run
    // again with Yes. The other way round, the PLPlaniApl row of the Yes run would still be there
    // when No expects none.
    for (int answer : {Dialogs::No, Dialogs::Yes}) {
        SCOPED_TRACE(answer);
        dialogs.clear();
        WatchingQuestions watching(conn());
        PayrollRun r(conn(), watching, &items);
        // The notice that no loan is to be calculated, then the answer.
        const auto result = run({runtest::kEmployers[0]}, {Dialogs::Ok, answer}, &r);
        // Exactly once, also for Yes: the employer is then completed without the question coming
        // back.
        EXPECT_EQ(watching.asked, 1);
        EXPECT_FALSE(watching.openWhenAsked);
        EXPECT_EQ(result.employers[0].outcome,
                  answer == Dialogs::Yes ? EmployerResult::Outcome::Run : EmployerResult::Outcome::Failed);
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM PLPlaniApl")), answer == Dialogs::Yes ? "1" : "0");
    }
}

VELNOR_DB_TEST_SUITE(SummaryRunTest);

}  // namespace
