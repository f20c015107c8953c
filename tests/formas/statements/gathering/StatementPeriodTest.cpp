// The statement period of the summarised formats, as a table of cases, and its reads.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/StatementPeriod.h"

using namespace statements;

namespace {

TEST(StatementPeriodRules, ByKindAndStatement) {
    // The three closings run newest first. Starting from a closing means the day after it: 28
    // February gives 01/03, and 31 January gives 01/02.
    const QDate today(2026, 3, 15), closing(2026, 2, 28);
    const std::vector<QDate> closings = {QDate(2026, 2, 28), QDate(2026, 1, 31), QDate(2025, 12, 31)};
    // The inputs are written positionally: kind, history or current, the chosen closing, whether
    // to start from a closing, the closings, the working date and the accounting periods. A field
    // added in the middle of PeriodInputs would shift the values in the table below.
    struct Case {
        const char* what;
        PeriodInputs in;
        const char* start;
        const char* end;
    };
    const std::vector<AccountingPeriod> periods = {{QDate(2026, 3, 1), QDate(2026, 3, 20)}, {QDate(2026, 3, 21), QDate(2026, 4, 20)}};
    // A current statement ends on the working date and a historical one on its chosen closing.
    // With 28 February chosen, the start comes from the closing before it, 31 January, not from 28
    // February itself. Kind 2 looks up its accounting period only when current; its history case
    // gets the closing's calendar month.
    const Case cases[] = {
        {"current, monthly", {1, false, {}, false, closings, today, {}}, "01/03/2026 00:00:00", "15/03/2026 23:59:59"},
        {"current, from the last closing", {1, false, {}, true, closings, today, {}}, "01/03/2026 00:00:00", "15/03/2026 23:59:59"},
        {"current, from the last closing of January", {1, false, {}, true, {QDate(2026, 1, 31)}, today, {}},
         "01/02/2026 00:00:00", "15/03/2026 23:59:59"},
        {"current, no closing: no lower limit", {1, false, {}, true, {}, today, {}}, "", "15/03/2026 23:59:59"},
        {"history, monthly", {1, true, closing, false, closings, today, {}}, "01/02/2026 00:00:00", "28/02/2026 23:59:59"},
        {"history, from the closing before", {1, true, closing, true, closings, today, {}}, "01/02/2026 00:00:00",
         "28/02/2026 23:59:59"},
        {"history, no closing before the chosen one", {1, true, QDate(2025, 12, 31), true, closings, today, {}}, "",
         "31/12/2025 23:59:59"},
        {"other kind, history", {2, true, closing, false, {}, today, periods}, "01/02/2026 00:00:00", "28/02/2026 23:59:59"},
        {"other kind, current: its accounting period", {2, false, {}, false, {}, today, periods}, "01/03/2026 00:00:00",
         "20/03/2026 23:59:59"},
    };
    for (const Case& c : cases) {
        const std::optional<StatementPeriod> p = statementPeriod(c.in);
        ASSERT_TRUE(p.has_value()) << c.what;
        // A period without a lower limit still has a value; only its start text is empty.
        EXPECT_EQ(p->startText(), QString::fromLatin1(c.start)) << c.what;
        EXPECT_EQ(p->endText(), QString::fromLatin1(c.end)) << c.what;
    }
    // 1 May falls after the last period, which ends on 20 April, so the result is empty instead of
    // the nearest period.
    EXPECT_FALSE(statementPeriod({2, false, {}, false, {}, QDate(2026, 5, 1), periods}).has_value())
        << "no accounting period holds the working date";
}

// The empty class gives these database tests a suite name of their own, which the instantiation at
// the end needs.
class StatementPeriodReads : public StatementsTest {};

TEST_P(StatementPeriodReads, KindAndPeriodsAndTheirFailures) {
    PeriodInputs in;
    in.workingDate = QDate(2026, 3, 15);
    QString message;
    ASSERT_TRUE(readPeriodInputs(conn(), in, &message, QStringLiteral("defrestcue"))) << message.toStdString();
    EXPECT_EQ(in.kind, 1);
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET ntipoperio = 2")));
    // The final date is stored at midnight, yet the end text expected below is 23:59:59, so the
    // whole last day counts.
    insert(QStringLiteral("codetaperi"), {{QStringLiteral("nano"), 2026}, {QStringLiteral("cperiodo"), QStringLiteral("03")},
                                          {QStringLiteral("dfechainic"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                                          {QStringLiteral("dfechafina"), QDateTime(QDate(2026, 3, 31), QTime(0, 0))}});
    ASSERT_TRUE(readPeriodInputs(conn(), in, &message, QStringLiteral("defrestcue")));
    EXPECT_EQ(in.kind, 2);
    ASSERT_EQ(in.periods.size(), 1u);
    EXPECT_EQ(statementPeriod(in)->endText(), "31/03/2026 23:59:59");

    // The order of the drops matters. The kind is still 2 here, so the read gets as far as the
    // periods and fails there; once coparametr is gone as well, the kind's message comes first.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE codetaperi")));
    EXPECT_FALSE(readPeriodInputs(conn(), in, &message, QStringLiteral("defrestcue")));
    // Only the fixed first line is compared; what follows the line break is left open.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Hubo problemas para seleccionar los datos de los periodos\n")));
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE coparametr")));
    EXPECT_FALSE(readPeriodInputs(conn(), in, &message, QStringLiteral("defrestcue")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Hubo problemas para elegir el tipo de período\n")));
}

VELNOR_DB_TEST_SUITE(StatementPeriodReads);

}  // namespace
