// Texts compared and sorted by code point on both engines, and lists bound one value per
// item: the same rows whatever the database's locale would say.
#include "TestDb.h"

#include "db/BoundList.h"
#include "db/TextOrder.h"

#include <gtest/gtest.h>

namespace {

// The table's names start with a space, capitals, a small letter and accented capitals. The tests
// read it back through names(), which sorts by code point and joins the rows with bars, so one
// string comparison checks both which rows matched and their order.
class DbTextOrder : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_nombres (cnombre VARCHAR(40) PRIMARY KEY)")));
        for (const char* name : {"Avila", "avila", "Bonilla", "Ñeco", "Nuñez", "Zeta", " Blanco", "Ángel"})
            EXPECT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_nombres (cnombre) VALUES (?)"), {QString::fromUtf8(name)}))
                << conn().lastError().toStdString();
    }
    // The filter's SQL is spliced into the statement while its values travel as parameters; no
    // matching row gives an empty string.
    QString names(const SqlFilter& where) {
        Cursor c;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cnombre FROM tdb_nombres WHERE ") + where.sql + QStringLiteral(" ORDER BY ") +
                                    textorder::codePoints(conn(), QStringLiteral("cnombre")),
                                where.params, &c))
            << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, 0).toString();
        return out.join(QLatin1Char('|'));
    }
};

TEST_P(DbTextOrder, RangesAndOrderByCodePoint) {
    const Connection& c = conn();
    // Space is U+0020, Z U+005A, a U+0061, Á U+00C1 and Ñ U+00D1, hence "avila" after "Zeta" and
    // "Ñeco" last.
    EXPECT_EQ(names({QStringLiteral("1 = 1"), {}}), QString::fromUtf8(" Blanco|Avila|Bonilla|Nuñez|Zeta|avila|Ángel|Ñeco"));
    // Only the first character is held to the bounds, both included: "Nuñez" is in though it sorts
    // after "N".
    EXPECT_EQ(names(textorder::firstCharacterBetween(c, QStringLiteral("cnombre"), QStringLiteral("A"), QStringLiteral("N"))),
              QString::fromUtf8("Avila|Bonilla|Nuñez"));
    EXPECT_EQ(names(textorder::firstCharacterBetween(c, QStringLiteral("cnombre"), QString::fromUtf8("Ñ"), QString::fromUtf8("Ñ"))),
              QString::fromUtf8("Ñeco"));
    EXPECT_EQ(names(textorder::atLeast(c, QStringLiteral("cnombre"), QStringLiteral("Zeta"))), QString::fromUtf8("Zeta|avila|Ángel|Ñeco"));
    // Here the whole text is compared: "Bonilla" sorts after its own prefix "B" and stays out.
    EXPECT_EQ(names(textorder::atMost(c, QStringLiteral("cnombre"), QStringLiteral("B"))), QStringLiteral(" Blanco|Avila"));
}

TEST_P(DbTextOrder, ListBoundOneValuePerItem) {
    // The second item's quotes would end a literal if pasted into the SQL; bound, it is a plain
    // text equal to no name.
    const SqlFilter f = boundlist::inEach(QStringLiteral("cnombre"), {QStringLiteral("Zeta"), QStringLiteral("x' OR 'a'='a")});
    EXPECT_EQ(f.sql, QStringLiteral("cnombre IN (?, ?)"));
    ASSERT_EQ(f.params.size(), 2u);
    EXPECT_EQ(names(f), QStringLiteral("Zeta"));
    // An empty list must still give a condition the engine accepts, one that matches no row.
    EXPECT_EQ(names(boundlist::inEach(QStringLiteral("cnombre"), {})), QString());
}

VELNOR_DB_TEST_SUITE(DbTextOrder);

}  // namespace
