// The reconciliation's shared rules as tables: the month's bounds (February by the
// reconciliation year whatever the working date, December into January, month 0), the
// annulment type of each type, the types left out, and the origin codes with their
// order keys and effects; the bank-document entry's date rule follows the same month.
#include "formas/banks/movements/HeaderChecks.h"
#include "formas/banks/reconciliation/ReconciliationRules.h"

#include <gtest/gtest.h>

namespace {

using namespace reconciliation;

// Both ends of a month are derived from its month and year alone, and the last reconciled day is
// the day before the first instant: March 2024 gives 29 February 2024.
TEST(ReconciliationRules, MonthBounds) {
    // The February rows cover the leap-year rule: 2024 and 2000 have 29 days, while 2023 and 2100
    // have 28, since a century year is a leap year only when divisible by 400. The December and
    // January rows cross the year in both directions.
    const struct { Month m; const char* first; const char* last; Month next; const char* lastReconciled; } cases[] = {
        {{2, 2024}, "1/2/2024 00:00:00", "29/2/2024 23:59:59", {3, 2024}, "2024-01-31"},
        {{2, 2023}, "1/2/2023 00:00:00", "28/2/2023 23:59:59", {3, 2023}, "2023-01-31"},
        {{2, 2100}, "1/2/2100 00:00:00", "28/2/2100 23:59:59", {3, 2100}, "2100-01-31"},
        {{2, 2000}, "1/2/2000 00:00:00", "29/2/2000 23:59:59", {3, 2000}, "2000-01-31"},
        {{3, 2024}, "1/3/2024 00:00:00", "31/3/2024 23:59:59", {4, 2024}, "2024-02-29"},
        {{4, 2025}, "1/4/2025 00:00:00", "30/4/2025 23:59:59", {5, 2025}, "2025-03-31"},
        {{12, 2025}, "1/12/2025 00:00:00", "31/12/2025 23:59:59", {1, 2026}, "2025-11-30"},
        {{1, 2026}, "1/1/2026 00:00:00", "31/1/2026 23:59:59", {2, 2026}, "2025-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_TRUE(c.m.isSetUp());
        // Comparing as text checks the time of day as well, so the last instant has to be 23:59:59
        // and not midnight.
        EXPECT_EQ(instantText(firstInstant(c.m)), c.first);
        EXPECT_EQ(instantText(lastInstant(c.m)), c.last);
        EXPECT_EQ(next(c.m), c.next);
        EXPECT_EQ(lastReconciledDay(c.m), QDate::fromString(QString::fromLatin1(c.lastReconciled), Qt::ISODate));
        // The bank-document entry refuses by the same month.
        EXPECT_EQ(movements::lastReconciledDay(c.m.month, c.m.year), lastReconciledDay(c.m));
    }
    // Month 0 is not set up: no bounds, nothing reconciled, the entry refuses nothing.
    for (const Month m : {Month{0, 2024}, Month{13, 2024}, Month{5, 0}}) {
        // Month 0, month 13 and year 0 each fail on their own. The bounds then come back as
        // invalid values, so callers have to test isSetUp() or isValid() before comparing dates.
        EXPECT_FALSE(m.isSetUp());
        EXPECT_FALSE(firstInstant(m).isValid());
        EXPECT_FALSE(lastInstant(m).isValid());
        EXPECT_FALSE(lastReconciledDay(m).isValid());
    }
    EXPECT_FALSE(movements::lastReconciledDay(0, 2024).isValid());
    EXPECT_EQ(monthText(1), "1");
    EXPECT_EQ(monthText(12), "12");
}

TEST(ReconciliationRules, TypesAndAnnulments) {
    // The reconciled and excluded flags are not opposites: NCI is neither. Of the four reconciled
    // types, DEP and NCR raise the balance while CKS and NDB lower it.
    const struct { const char* type; const char* annulment; bool reconciled; bool excluded; bool raises; } cases[] = {
        {"CKS", "CKA", true, false, false}, {"NDB", "NDA", true, false, false}, {"DEP", "DPA", true, false, true},
        {"NCR", "NCA", true, false, true},  {"ORD", "ORA", false, true, false}, {"CKA", "CKA", false, true, false},
        {"DPA", "DPA", false, true, false}, {"ORA", "ORA", false, true, false}, {"NCI", "NCA", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const QString t = QString::fromLatin1(c.type);
        // The annulment type is compared for the reconciled types; in the other rows that column
        // has no effect on the result.
        if (c.reconciled) EXPECT_EQ(annulmentType(t), c.annulment);
        EXPECT_EQ(isReconciliationType(t), c.reconciled);
        EXPECT_EQ(isExcluded(t), c.excluded);
        EXPECT_EQ(raisesBalance(t), c.raises);
    }
    EXPECT_EQ(types(), (QStringList{"CKS", "DEP", "NCR", "NDB"}));
}

TEST(ReconciliationRules, OriginCodes) {
    // A movement found on one side corrects the other side's balance: a DEP in the books alone is
    // added to the bank, a CKS at the bank alone is subtracted from the books. The code starts
    // with E for books or B for bank, then MA when adding or ME when subtracting, then the type.
    // NCI and NDI get just E and the type, with order 0 and no effect.
    const struct { Side side; const char* type; const char* code; int order; Effect effect; } cases[] = {
        {Side::Books, "DEP", "EMADEP", 1, Effect::AddToBank},        {Side::Books, "NCR", "EMANCR", 1, Effect::AddToBank},
        {Side::Books, "CKS", "EMECKS", 4, Effect::SubtractFromBank}, {Side::Books, "NDB", "EMENDB", 4, Effect::SubtractFromBank},
        {Side::Bank, "CKS", "BMECKS", 5, Effect::SubtractFromBooks}, {Side::Bank, "NDB", "BMENDB", 5, Effect::SubtractFromBooks},
        {Side::Bank, "DEP", "BMADEP", 8, Effect::AddToBooks},        {Side::Bank, "NCR", "BMANCR", 8, Effect::AddToBooks},
        {Side::Books, "NCI", "ENCI", 0, Effect::None},               {Side::Books, "NDI", "ENDI", 0, Effect::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Origin o = origin(c.side, QString::fromLatin1(c.type));
        EXPECT_EQ(o.code, c.code);
        EXPECT_EQ(o.order, c.order);
        EXPECT_EQ(o.effect, c.effect);
    }
    // A difference in amount has a code of its own, and like NCI and NDI it moves neither balance.
    EXPECT_EQ(differenceOrigin().code, "FDIF");
    EXPECT_EQ(differenceOrigin().order, 0);
    EXPECT_EQ(differenceOrigin().effect, Effect::None);
}

}  // namespace
