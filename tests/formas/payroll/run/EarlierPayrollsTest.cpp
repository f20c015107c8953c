// Earlier cut-offs still in transit, the loans' sending cycle and marks, and the control
// of the sending of deductions, as tables of cases over a small set of items.
#include "RunFixture.h"

#include "formas/payroll/run/EarlierPayrolls.h"

namespace {

using namespace payroll::run;

// A stored position inside the cycle moves on by one and wraps after the last: with a cycle of 3,
// 1 gives 2 and 3 goes back to 1. A position past the cycle (5 of 3) or none at all gives no next
// position instead of being forced into range. An absent position shows as -1 in a failure
// message.
TEST(SendingCycle, NextPosition) {
    struct Case {
        std::optional<int> stored;
        int cycle;
        std::optional<int> next;
    };
    const Case cases[] = {{1, 3, 2}, {2, 3, 3}, {3, 3, 1}, {5, 3, std::nullopt}, {std::nullopt, 3, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(nextFrequencyPosition(c.stored, c.cycle), c.next) << c.stored.value_or(-1);
}

// The month is split after day 15: the edges 1 and 15 both give "S", while 16 and 30 give "N".
TEST(SendingCycle, FortnightMark) {
    EXPECT_EQ(fortnightMark(QDate(2010, 4, 15)), QStringLiteral("S"));
    EXPECT_EQ(fortnightMark(QDate(2010, 4, 1)), QStringLiteral("S"));
    EXPECT_EQ(fortnightMark(QDate(2010, 4, 16)), QStringLiteral("N"));
    EXPECT_EQ(fortnightMark(QDate(2010, 4, 30)), QStringLiteral("N"));
}

// Member A11 has one loan item and one item of product 0002 at each of two cut-offs earlier than
// the run's 15/02/2010. The tests change the state or the rows from this common start.
class EarlierPayrollsTest : public runtest::RunTest {
protected:
    PayrollRunState s;
    void SetUp() override {
        RunTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked here
        // before the connection is used.
        if (IsSkipped()) return;
        s.vlocinsti = runtest::kEmployers[0];
        s.vloccodplanilla = QStringLiteral("01");
        s.vlodfecha_corte = QDate(2010, 2, 15);
        s.cTranTraPe = QStringLiteral("S");
        // Must come before the insert below: run afterwards, it would also turn 0002 into a
        // product without percentage.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cUtilPorce = 'N'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, cUtilPorce) VALUES"
                                               " ('0002', 'Porcentual', 'S')")));
        payrollbuild::Builder b(conn());
        // Two earlier headers are needed to show that just the newer one, 31/01, is touched.
        for (const QDate& d : {QDate(2010, 1, 15), QDate(2010, 1, 31)}) {
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO PLPlaniApl (cinstuasoc, ctipoplani, dfechacort, cEstadoPla,"
                                                   " nDiasPlani, cPendiente) VALUES (?, '01', ?, 'TR', 15, 'S')"),
                                    {s.vlocinsti, QDateTime(d, QTime(0, 0))}));
            ASSERT_TRUE(b.item({.member = "A11", .employer = s.vlocinsti, .cutOff = d, .operation = "VIVI000011",
                                .line = "0000000015", .amortisation = Decimal(10)}));
            ASSERT_TRUE(b.item({.member = "A11", .employer = s.vlocinsti, .cutOff = d, .kind = "PR", .product = "0002",
                                .instance = "001", .amortisation = Decimal(10), .status = "P"}));
        }
    }
    // Sorted so that at each date the loan item, whose product code is empty, comes ahead of 0002;
    // the headers follow after the items.
    QString statuses() {
        QString all = (rows(QStringLiteral("SELECT dfechacort, ccoddeducc, cstatuspla FROM plenvitran ORDER BY 1, 2")) + u'\n' +
                rows(QStringLiteral("SELECT dfechacort, cEstadoPla FROM PLPlaniApl ORDER BY 1")));
        // Midnight is cut off so that the expected texts can hold plain dates.
        return all.replace(QStringLiteral(" 00:00:00"), QString());
    }
};

// Yes moves only the newest earlier header to F3; its loan items become pending and its
// percentage products' items "U". No keeps the header and gives those items back "T".
// Cancel stops with nothing changed.
TEST_P(EarlierPayrollsTest, NewestEarlierCutOffByAnswer) {
    struct Case {
        int answer, result;
        const char* after;
    };
    // Both Yes and No leave the loan item of 31/01 at "P". They differ in 0002's item ("U" or "T")
    // and in that date's header (F3 or TR), and the rows of 15/01 are the same in both.
    const Case cases[] = {
        {Dialogs::Yes, 6,
         "15/01/2010||T\n15/01/2010|0002|P\n31/01/2010||P\n31/01/2010|0002|U\n15/01/2010|TR\n31/01/2010|F3"},
        {Dialogs::No, 7,
         "15/01/2010||T\n15/01/2010|0002|P\n31/01/2010||P\n31/01/2010|0002|T\n15/01/2010|TR\n31/01/2010|TR"},
        {Dialogs::Cancel, 2, nullptr},
    };
    for (const Case& c : cases) {
        // The rollback at the end of the case gives the next answer the same rows to start from.
        // It restores the tables only: s carries over between cases.
        ASSERT_TRUE(conn().begin());
        const QString before = statuses();
        dialogs.answer(c.answer);
        EXPECT_EQ(met_estatusplanillaanterior(conn(), s, questions), c.result);
        // Both earlier cut-offs are gathered whatever the answer, Cancel included, although one at
        // most is changed.
        EXPECT_EQ(s.curPlanillasAnteriores.rowCount(), 2);
        if (c.after) {
            // Gets no answer as an argument, so it depends on the call above having run first with
            // the same s and questions.
            ASSERT_TRUE(met_cambiarestatusplanilla(conn(), s, questions));
            EXPECT_EQ(statuses(), QString::fromUtf8(c.after)) << c.answer;
        } else {
            EXPECT_EQ(statuses(), before);
        }
        conn().rollback();
    }
}

// With the switch at "N" the result is 7, the same as for an answer of No.
TEST_P(EarlierPayrollsTest, NoQuestionWithoutTheSwitch) {
    s.cTranTraPe = QStringLiteral("N");
    EXPECT_EQ(met_estatusplanillaanterior(conn(), s, questions), 7);
    EXPECT_TRUE(dialogs.empty());
}

// A loan with a cycle of 3: its position moves one step and its pending items are marked
// "S" only in the run that reaches the end of the cycle; client 0035 on the 15th takes 2.
TEST_P(EarlierPayrollsTest, SendingCycleMarksPendingItems) {
    struct Case {
        QString client;
        int stored, position;
        const char* mark;
    };
    // The third case follows one that left "S", so it also shows the mark being taken back to "N".
    // In the last one, position 2 of the 3 passed in already counts as the end for client 0035,
    // hence "S" where the first case gives "N".
    const Case cases[] = {{{}, 1, 2, "N"}, {{}, 2, 3, "S"}, {{}, 3, 1, "N"}, {"0035", 1, 2, "S"}};
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET cstatuspla = 'P' WHERE cnumoperac = 'VIVI000011'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET cbloqplani = 'N'")));
    // The table's only row, which is why the statements in the loop need no WHERE.
    ASSERT_TRUE(conn().exec(
        QStringLiteral("INSERT INTO PLFrecEnvi (cidasociad, cnumoperac, nPeriodici, nEstatus) VALUES ('A11', 'VIVI000011', 3, 1)")));
    for (const Case& c : cases) {
        s.clientCode = c.client;
        // Each call overwrites the position, so it is set again before the next case.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE PLFrecEnvi SET nEstatus = ?"), {c.stored}));
        ASSERT_TRUE(met_actualizarfrecuenciaenvio(conn(), s, QStringLiteral("A11"), QStringLiteral("VIVI000011"),
                                                  nextFrequencyPosition(c.stored, 3), 3));
        EXPECT_EQ(rows(QStringLiteral("SELECT nEstatus FROM PLFrecEnvi")), QString::number(c.position)) << c.stored;
        // DISTINCT gives a single line only if the items of both cut-offs carry the same mark.
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT cenviaplan FROM plenvitran WHERE cnumoperac = 'VIVI000011'")),
                  QString::fromLatin1(c.mark))
            << c.stored;
    }
}

// Under the employer's control of sending, every item of the loan and of an amount-based
// product follows the cut-off's fortnight; percentage products keep their marks.
TEST_P(EarlierPayrollsTest, ControlOfSendingFollowsTheFortnight) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET ccoddeducc = '0001' WHERE ccoddeducc = '0002'")));
    for (const auto& [day, mark] : {std::pair{15, "S"}, std::pair{30, "N"}}) {
        s.cenviddcon = QStringLiteral("S");
        s.vlodfecha_corte = QDate(2010, 4, day);
        ASSERT_TRUE(met_actualizarfrecuenciaenvio2(conn(), s, "A11", "VIVI000011", {}, {}, {}));
        // A product is named by code and instance with the operation left empty, the reverse of
        // the loan call above. The last "N" marks it as not a percentage product.
        ASSERT_TRUE(met_actualizarfrecuenciaenvio2(conn(), s, "A11", {}, "0001", "001", "N"));
        EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT cenviaplan FROM plenvitran")), QString::fromLatin1(mark)) << day;
    }
    // With the control off, the loan keeps the "N" left by day 30, though the 15th would give "S".
    s.cenviddcon = QStringLiteral("N");
    s.vlodfecha_corte = QDate(2010, 4, 15);
    ASSERT_TRUE(met_actualizarfrecuenciaenvio2(conn(), s, "A11", "VIVI000011", {}, {}, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT cenviaplan FROM plenvitran")), QStringLiteral("N"));
    s.cenviddcon = QStringLiteral("S");
    // Product 0001 took "S" on the 15th when passed "N" above; passed "S", as a percentage
    // product, it keeps its "N".
    ASSERT_TRUE(met_actualizarfrecuenciaenvio2(conn(), s, "A11", {}, "0001", "001", "S"));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT cenviaplan FROM plenvitran WHERE ccoddeducc = '0001'")),
              QStringLiteral("N"));
}

VELNOR_DB_TEST_SUITE(EarlierPayrollsTest);

}  // namespace
