// The summarised listing of the product movements report: the opening balances from the
// latest closing before the start and the movements since, the chain of groupings 3 to 7,
// one currency grouped on the server against every currency in local, and its refusals.
#include "MovementsFixture.h"

#include "formas/savings/movements/SummarisedMovements.h"

namespace {

using namespace savingsmovements;

class SummarisedMovementsTest : public MovementsTest {
protected:
    void SetUp() override {
        MovementsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The February closing; a January deposit it already holds and one of its own day.
        run("INSERT INTO dehdeducas (dpercierre, cidasociad, ccoddeducc, cnumdeducc, nmtoprinci) VALUES"
            " (?, 'M1', 'P1', '1', 1000), (?, 'M2', 'P1', '1', 500), (?, 'M2', 'P2', '1', 20)",
            {QDateTime(QDate(2024, 2, 29), QTime()), QDateTime(QDate(2024, 2, 29), QTime()),
             QDateTime(QDate(2024, 2, 29), QTime())});
        movement("R0", "M1", "P1", "DE", "01", 30, 0, 0, QDateTime(QDate(2024, 1, 10), QTime(9, 0)), "U1");
        movement("R8", "M1", "P1", "DE", "01", 9, 0, 0, QDateTime(QDate(2024, 2, 29), QTime(10, 0)), "U1");
    }
    std::optional<Cursor> summary(const MovementRun& r, Grouping g) {
        DialogsInstaller installed(dialogs);
        return SummarisedMovements(conn(), Installation::fixed({}), dialogs).met_resumido(r, g);
    }
    // "label open deposits withdrawals interest charges" per row, joined by " | ".
    static QString lines(const Cursor& c) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList f{c.value(r, "grupo").toString().trimmed()};
            for (const char* col : {"nsaldprinc", "nmontomovi", "nmontomovi2", "nintermovi", "nmtocargos"})
                f << QString::number(c.value(r, QString::fromLatin1(col)).toDouble());
            out << f.join(u' ');
        }
        return out.join(QStringLiteral(" | "));
    }
};
VELNOR_DB_TEST_SUITE(SummarisedMovementsTest);

TEST_P(SummarisedMovementsTest, OpeningsFromTheLatestClosingBeforeTheStart) {
    struct Case {
        const char* name;
        QDate from;
        Grouping grouping;
        const char* expected;
    };
    const Case cases[] = {
        // The closing of the day before: its balances, nothing added.
        {"closing the day before, by product", QDate(2024, 3, 1), Grouping::Product, "P1 AHORRO 1500 155 -37 -2 -1"},
        // Mid-month: the closing plus the deposits and withdrawals since (the negative
        // principal left out; every origin counts).
        {"mid-month start", QDate(2024, 3, 16), Grouping::Product, "P1 AHORRO 1565 50 3 -1 0"},
        {"no closing before the start", QDate(2024, 2, 1), Grouping::Member, "M1:ANA MORA 30 114 -40 -1 -1"},
        // Groupings 3 to 7 chain: the withdrawals open where the deposits closed.
        {"chain by type", QDate(2024, 3, 1), Grouping::MovementType,
         "DEPOSITO 1500 155 0 1 0 | RETIRO 1655 0 -37 -3 -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementRun r = march();
        r.from = c.from;
        if (c.grouping == Grouping::Member) r.filters.memberId = "M1";
        const auto rows = summary(r, c.grouping);
        ASSERT_TRUE(rows) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(lines(*rows), QString::fromUtf8(c.expected));
    }
}

TEST_P(SummarisedMovementsTest, EveryCurrencyInLocalAgainstOneCurrency) {
    MovementRun r = march();
    r.filters.allInLocal = true;
    r.descending = true;   // no effect in this form
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 490)",
        {QDateTime(QDate(2024, 3, 10), QTime())});
    // The dollars' opening needs the start day's rate too.
    EXPECT_FALSE(summary(r, Grouping::Product));
    EXPECT_TRUE(dialogs.last().text.contains("002 para el 01/03/2024")) << dialogs.last().text.toStdString();
    run("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 510, 500)",
        {QDateTime(QDate(2024, 3, 1), QTime())});
    auto rows = summary(r, Grouping::Product);
    ASSERT_TRUE(rows) << dialogs.texts().join('|').toStdString();
    // Only the products' origins here; the dollars at their own days' rates.
    EXPECT_EQ(lines(*rows), "P1 AHORRO 1500 150 -37 -2 -1 | P2 DOLARES 10200 5000 0 500 0");

    r.filters.allInLocal = false;
    r.filters.currency = {"002", "DOLARES"};
    rows = summary(r, Grouping::Product);
    ASSERT_TRUE(rows);
    EXPECT_EQ(lines(*rows), "P2 DOLARES 20 10 0 1 0");
    EXPECT_EQ(rows->value(0, "ccodmoneda").toString(), "002");
}

TEST_P(SummarisedMovementsTest, RefusalsOfTheListing) {
    MovementRun r = march();
    r.filters.memberId = "NADIE";
    EXPECT_FALSE(summary(r, Grouping::Day));
    EXPECT_EQ(dialogs.last().text, "No existen datos con los criterios seleccionados.");
    EXPECT_EQ(dialogs.last().title, "Control");
    // Two movements of one day at different times: two rows of the same day.
    r = march();
    auto rows = summary(r, Grouping::Day);
    ASSERT_TRUE(rows) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(rows->value(0, "grupo").toString(), "01/03/2024");
    run("DROP TABLE georigmovi");
    EXPECT_FALSE(summary(r, Grouping::Origin));
    EXPECT_EQ(dialogs.last().text, "No fue posible consultar los datos.");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
}

}  // namespace
