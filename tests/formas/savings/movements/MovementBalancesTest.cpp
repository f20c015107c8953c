// The balances report of the product movements screen: the windows around the start
// date as a table of cases, the general variant against client 0464's, the filters that
// make the closing figure no balance, and the failure message.
#include "MovementsFixture.h"

#include "formas/savings/movements/MovementBalances.h"

namespace {

using namespace savingsmovements;

class MovementBalancesTest : public MovementsTest {
protected:
    void SetUp() override {
        MovementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        run("UPDATE decdeducci SET cacumcuota = CASE WHEN ccoddeducc = 'P1' THEN 'S' ELSE 'N' END");
        const QDateTime feb(QDate(2024, 2, 29), QTime());
        const QDate old(2023, 1, 2);
        run("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, dfechainic) VALUES"
            " (?, 'M1', 'P1', '1', 1000, ?), (?, 'M2', 'P1', '1', 500, ?), (?, 'M2', 'P2', '1', -20, ?)",
            {feb, old, feb, old, feb, old});
        // M1's dollars instance is begun after the closing.
        run("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfechainic) VALUES ('M1', 'P1', '1', ?),"
            " ('M2', 'P1', '1', ?), ('M2', 'P2', '1', ?), ('M1', 'P2', '1', ?)",
            {old, old, old, QDate(2024, 3, 5)});
        movement("R8", "M1", "P1", "DE", "01", 9, 0, 0, QDateTime(QDate(2024, 2, 29), QTime(10, 0)), "U1");
        movement("R9", "M1", "P2", "DE", "01", 4, 0, 0, QDateTime(QDate(2024, 3, 6), QTime(8, 0)), "U1");
    }
    std::optional<Balances> balances(const MovementRun& r, const QString& client = {}) {
        DialogsInstaller installed(dialogs);
        return MovementBalances(conn(), Installation::fixed(client), dialogs).read({r, false});
    }
    // "product member opening entries exits closing" per row.
    static QString lines(const Cursor& c) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList f{c.value(r, "coddeducc").toString().trimmed(), c.value(r, "idaso").toString().trimmed()};
            for (const char* col : {"saldini", "entradas", "salidas", "saldfin"})
                f << QString::number(c.value(r, QString::fromLatin1(col)).toDouble());
            out << f.join(u' ');
        }
        return out.join(QStringLiteral(" | "));
    }
};
VELNOR_DB_TEST_SUITE(MovementBalancesTest);

TEST_P(MovementBalancesTest, WindowsAroundTheStartAndTheTwoVariants) {
    struct Case {
        const char* name;
        const char* client;
        QDate from, to;
        const char* expected;
    };
    const QDate end(2024, 3, 31);
    const Case cases[] = {
        // The closing the day before: its balances; R8 of the closing's own day is in it;
        // the negative balance (M2's dollars) has no sum above 0 and goes.
        {"closing the day before", "", {2024, 3, 1}, end,
         "P1 M1 1000 105 40 1065 | P1 M2 500 50 0 550 | P2 M1 0 4 0 0"},
        {"0464 keeps a negative sum", "0464", {2024, 3, 1}, end,
         "P1 M1 1000 105 40 1065 | P1 M2 500 50 0 550 | P2 M1 0 4 0 0 | P2 M2 -20 10 0 0"},
        // Mid-month: the catch-up movements join the opening, the new instance opens with
        // its own deposit; 0464 adds the catch-up as well.
        {"mid-month start", "", {2024, 3, 16}, end, "P1 M1 1065 0 0 1065 | P1 M2 500 50 0 550 | P2 M1 4 0 0 0"},
        {"0464 mid-month start", "0464", {2024, 3, 16}, end,
         "P1 M1 1065 0 0 1065 | P1 M2 500 50 0 550 | P2 M1 4 0 0 0 | P2 M2 -10 0 0 0"},
        // A movement on the start day counts in the period only.
        {"movement on the start day", "", {2024, 3, 15}, end,
         "P1 M1 1105 0 40 1065 | P1 M2 500 50 0 550 | P2 M1 4 0 0 0"},
        // No closing before the start: the instances begun by the end, from zero.
        {"no closing before", "", {2024, 2, 1}, {2024, 2, 29}, "P1 M1 0 9 0 9"},
        {"0464 without closing", "0464", {2024, 2, 1}, {2024, 2, 29}, "P1 M1 0 9 0 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementRun r = march();
        r.from = c.from;
        r.to = c.to;
        const auto b = balances(r, QString::fromUtf8(c.client));
        ASSERT_TRUE(b) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(lines(b->rows), QString::fromUtf8(c.expected));
        EXPECT_TRUE(b->closingIsBalance);
    }
}

TEST_P(MovementBalancesTest, MovementFiltersLeaveNoClosingBalanceAndFailuresSayItOnce) {
    MovementRun r = march();
    r.filters.movementType = {"ZZZ2", "** TODOS LOS DEPOSITOS"};
    r.filters.branch = {"S1", "CENTRAL"};   // never reaches the balances
    auto b = balances(r);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->closingIsBalance);
    EXPECT_TRUE(lines(b->rows).startsWith("P1 M1 1000 105 0")) << lines(b->rows).toStdString();
    EXPECT_TRUE(b->rows.value(0, "saldfin").isNull()) << "no closing balance to show";

    r = march();
    r.filters.product = {"P2", "DOLARES"};   // a member condition: the closing stays a balance
    b = balances(r);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->closingIsBalance);
    EXPECT_EQ(lines(b->rows), "P2 M1 0 4 0 0");

    run("DROP TABLE dehdeducas");
    EXPECT_FALSE(balances(march()));
    EXPECT_EQ(dialogs.last().text, "Se produjo una inconsistencia al consultar la Base de Datos");
    EXPECT_EQ(dialogs.last().title, "CONTROL");
}

}  // namespace
