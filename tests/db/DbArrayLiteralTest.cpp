// A column of values bound as one PostgreSQL array and unnested comes back element by
// element as each value bound alone would: hostile texts, NULL, amounts, days and stamps.
#include "DbPrinters.h"

#include "TestDb.h"
#include "db/ArrayLiteral.h"

#include <gtest/gtest.h>

// Sends a whole column as a single bound parameter and lets the server split it back into rows, so
// each test value passes through both the array text built by arrayliteral::of and PostgreSQL's
// own parsing of it. The test calls unnested once per element type and compares the rows with the
// source vector by position.
class DbArrayLiteral : public DbTest {
protected:
    // The elements of `column` bound as one `type` array, read back in order.
    Cursor unnested(const std::vector<Value>& column, const char* type) {
        Cursor r;
        // WITH ORDINALITY numbers the elements as n, and ordering by it makes row k element k; SQL
        // promises no row order without it. ASSERT_TRUE cannot be used here, as it needs a
        // function returning void, so callers assert the row count.
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT v FROM unnest(?::%1[]) WITH ORDINALITY AS t(v, n) ORDER BY n")
                                    .arg(QLatin1StringView(type)),
                                {arrayliteral::of(column)}, &r))
            << conn().lastError().toStdString();
        return r;
    }
};

TEST_P(DbArrayLiteral, EachElementComesBackAsBound) {
    if (!isPg()) GTEST_SKIP() << "arrays are bound on PostgreSQL only";
    // Commas, braces, quotes and backslashes are array syntax, and an unquoted NULL means a null
    // element: the text "NULL", the empty text and Value() must stay three different things.
    const std::vector<Value> texts = {
        QStringLiteral("O'Brien \"el\" 'Flaco'"), QStringLiteral("a,b"), QStringLiteral("{llaves}"),
        QStringLiteral("back\\slash \\\""), QStringLiteral("NULL"), QStringLiteral(""), Value(),
        QStringLiteral("Peñalosa Núñez €"), QStringLiteral("  leading blanks kept"), QStringLiteral("tab\tline\nnext"),
    };
    const Cursor t = unnested(texts, "text");
    // Fatal on purpose, since the loop indexes texts by the cursor's row count.
    ASSERT_EQ(size_t(t.rowCount()), texts.size());
    for (int k = 0; k < t.rowCount(); ++k) {
        EXPECT_EQ(t.value(k, 0).isNull(), texts[size_t(k)].isNull()) << k;
        EXPECT_EQ(t.value(k, 0).toString(), texts[size_t(k)].toString()) << k;
    }

    const std::vector<Value> amounts = {Decimal::fromString(QStringLiteral("-1234.56")), Decimal(), Value(),
                                        Decimal::fromString(QStringLiteral("0.005"))};
    const Cursor a = unnested(amounts, "numeric");
    ASSERT_EQ(size_t(a.rowCount()), amounts.size());
    for (int k = 0; k < a.rowCount(); ++k) {
        EXPECT_EQ(a.value(k, 0).isNull(), amounts[size_t(k)].isNull()) << k;
        EXPECT_EQ(a.value(k, 0).toDecimal(), amounts[size_t(k)].toDecimal()) << k;
    }

    // Midnight and a stamp with 250 milliseconds check both ends of the time part.
    const std::vector<Value> stamps = {QDateTime(QDate(2026, 11, 30), QTime(0, 0)), QDateTime(QDate(2026, 12, 1), QTime(13, 5, 7, 250)),
                                       Value()};
    const Cursor s = unnested(stamps, "timestamp");
    ASSERT_EQ(size_t(s.rowCount()), stamps.size());
    EXPECT_EQ(s.value(0, 0).toDateTime(), stamps[0].toDateTime());
    EXPECT_EQ(s.value(1, 0).toDateTime(), stamps[1].toDateTime());
    EXPECT_TRUE(s.value(2, 0).isNull());

    const Cursor d = unnested({QDate(2026, 10, 31)}, "date");
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(d.value(0, 0).toDate(), QDate(2026, 10, 31));
}

VELNOR_DB_TEST_SUITE(DbArrayLiteral);
