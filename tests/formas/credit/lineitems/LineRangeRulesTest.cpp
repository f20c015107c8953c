// The rules of a credit line's ranges: the overlap test with the texts of the rate ranges
// and of the time increments (each named case, then any other meeting, bounds included),
// the four-digit consecutive, and the reads of a line's rows on both engines.
#include "TestDb.h"

#include "db/Cursor.h"
#include "db/Connection.h"
#include "formas/credit/lineitems/LineRangeRules.h"
#include "formas/credit/lineitems/crfptiempo.h"
#include "formas/credit/lineitems/crfptiptas.h"

namespace {

using namespace credit::ranges;

// Parses the bounds from text, so 100.01 is exact and the comparisons at a bound don't depend on
// binary rounding.
Decimal d(const char* v) { return Decimal::fromString(QString::fromLatin1(v)); }

// One typed range, from a to b under its consecutive, tested against the stored rows. Both
// refusals are kept side by side because the two text sets can disagree on the same ranges; an
// empty refusal means the range is accepted.
struct OverlapCase {
    const char* name;
    std::vector<StoredRange> rows;
    const char* consecutive;
    const char* a;
    const char* b;
    QString rateRefusal;   // with the rate ranges' texts
    QString timeRefusal;   // with the time increments' texts
};

StoredRange row(const char* c, const char* a, const char* b) { return {QString::fromLatin1(c), d(a), d(b)}; }

TEST(LineRangeRulesTest, OverlapsAreRefusedWithTheTextOfTheirCase) {
    const QString rateStart = "El valor del rango inicial se contempla en la Tasa ";
    const QString rateEnd = "El valor del rango final se contempla en la Tasa ";
    const QString timeStart = "El valor del período inicial se contempla en el consecutivo ";
    const QString timeEnd = "El valor del período final se contempla en el consecutivo ";
    const QString rateOther = "El rango digitado se traslapa con el rango de la Tasa ";
    const QString timeOther = "El rango digitado se traslapa con el rango del consecutivo ";
    // Unlike the other texts, these carry the consecutive in the middle. The time version also
    // says "estos" and ends with a space, and both count in the comparison.
    auto rateInside = [](const char* c) {
        return "El valor del rango que se contempla en la Tasa " + QString::fromLatin1(c) + " se encuentra entre los rangos";
    };
    auto timeInside = [](const char* c) {
        return "El valor del rango que se contempla en el consecutivo " + QString::fromLatin1(c) + " se encuentra entre estos rangos ";
    };
    // "Lower" and "higher" compare consecutives, not amounts: 0003 with 10 to 20 is a higher row
    // for 0002 with 5 to 30. The initial bound is tested against lower rows and the final bound
    // against higher ones. Take 50 to 150 against the lower row 100 to 200: 50 is outside that
    // row; the rates then look at 200, which is not inside 50 to 150, and fall back to the general
    // overlap text, while the increments look at 100, which is inside, and give the enclosed text.
    const std::vector<OverlapCase> cases = {
        {"no other row", {}, "0001", "1", "100", {}, {}},
        {"initial bound on a lower row's final bound", {row("0001", "1", "100")}, "0002", "100", "200",
         rateStart + "0001", timeStart + "0001"},
        {"a hundredth above it passes", {row("0001", "1", "100")}, "0002", "100.01", "200", {}, {}},
        {"a final bound equal to the initial one", {row("0001", "1", "100")}, "0002", "500", "500", {}, {}},
        {"final bound inside a higher row", {row("0003", "300", "400")}, "0002", "250", "300", rateEnd + "0003",
         timeEnd + "0003"},
        // The rates look at the other row's final bound, the increments at its initial one.
        {"a lower row enclosed", {row("0001", "10", "20")}, "0002", "5", "30", rateInside("0001"), timeInside("0001")},
        {"a higher row enclosed", {row("0003", "10", "20")}, "0002", "5", "30", rateInside("0003"), timeInside("0003")},
        // Meetings the four named tests let through: refused with the text of ours.
        {"a lower row starting inside the range", {row("0001", "100", "200")}, "0002", "50", "150", rateOther + "0001",
         timeInside("0001")},
        {"a higher row ending inside the range", {row("0002", "100", "200")}, "0001", "150", "250", rateInside("0002"),
         timeOther + "0002"},
        {"a lower row enclosing the range", {row("0001", "1", "1000")}, "0002", "50", "60", rateStart + "0001",
         timeStart + "0001"},
        {"a higher row enclosing the range", {row("0005", "1", "1000")}, "0002", "50", "60", rateEnd + "0005",
         timeEnd + "0005"},
        {"the row itself is never tested", {row("0002", "100", "200"), row("0001", "1", "50")}, "0002", "120", "180", {}, {}},
        {"the first case in order of the tests", {row("0001", "1", "100"), row("0003", "150", "300")}, "0002", "90", "200",
         rateStart + "0001", timeStart + "0001"},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same ranges go through the same function twice; what changes is the set of texts,
        // which also decides which bound of the other row is examined.
        EXPECT_EQ(overlapRefusal(c.rows, c.consecutive, d(c.a), d(c.b), crfptiptas::rangeTexts()), c.rateRefusal);
        EXPECT_EQ(overlapRefusal(c.rows, c.consecutive, d(c.a), d(c.b), crfptiempo::rangeTexts()), c.timeRefusal);
    }
}

// No previous consecutive gives 0001, and 0999 carries over to 1000 with the padding kept. After
// 9999 there is no four-digit value left, so the result is empty rather than 10000.
TEST(LineRangeRulesTest, ConsecutiveIsTheHighestPlusOneInFourDigits) {
    const struct { const char* highest; const char* next; } cases[] = {
        {"", "0001"}, {"0001", "0002"}, {"0009", "0010"}, {"0999", "1000"}, {"9998", "9999"}, {"9999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(consecutiveAfter(c.highest), c.next) << c.highest;
}

// A fixture of its own, because these tests need a database while the rules above are plain
// functions tested without one.
class LineRangeReadsTest : public DbTest {};
VELNOR_DB_TEST_SUITE(LineRangeReadsTest);

TEST_P(LineRangeReadsTest, ReadsOfALinesRows) {
    // Names the table, its consecutive column and the columns of the initial and final bounds, in
    // that order; the reads take the table as data instead of being written for one.
    const RangeTable t{"crtiemincr", "cconsecuti", "nperiomini", "nperiomaxi"};
    ASSERT_TRUE(conn().exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli) VALUES ('0000000001', 'Vivienda'),"
                            " ('0000000002', 'Consumo')"));
    EXPECT_EQ(nextConsecutive(conn(), t, "0000000001"), std::optional<QString>("0001")) << "a line without rows";
    ASSERT_TRUE(conn().exec("INSERT INTO crtiemincr (ccodigolin, cconsecuti, nperiomini, nperiomaxi) VALUES"
                            " ('0000000001', '0001', 1, 365), ('0000000001', '0003', 730, 1000),"
                            " ('0000000002', '0007', 1, 10)"));
    EXPECT_EQ(nextConsecutive(conn(), t, "0000000001"), std::optional<QString>("0004")) << "gaps are left";
    std::vector<StoredRange> rows;
    ASSERT_TRUE(readRanges(conn(), t, "0000000001", "0003", &rows));
    // Fatal, because rows[0] is read next.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].consecutive, "0001");
    EXPECT_EQ(rows[0].end, d("365"));

    {
        // The claims are made inside a transaction, which the end of the block closes without a
        // commit.
        Transaction tx(conn());
        // The result counts the lines claimed, so 0 tells the caller that the line is gone.
        EXPECT_EQ(claimLine(conn(), "0000000002"), 1);
        EXPECT_EQ(claimLine(conn(), "0000000009"), 0) << "a line that no longer exists";
    }
    // Renaming the table makes the reads fail for real. A failure must be distinguishable from a
    // line without rows: nullopt instead of 0001, and false instead of an empty list.
    ASSERT_TRUE(conn().exec("ALTER TABLE crtiemincr RENAME TO zz_crtiemincr"));
    EXPECT_EQ(nextConsecutive(conn(), t, "0000000001"), std::nullopt) << "a failed read proposes nothing";
    EXPECT_FALSE(readRanges(conn(), t, "0000000001", "", &rows));
    // Puts the table back under its own name, so the schema ends as it began.
    ASSERT_TRUE(conn().exec("ALTER TABLE zz_crtiemincr RENAME TO crtiemincr"));
}

}  // namespace
