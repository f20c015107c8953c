// The split of a journal-entry line over its cost-centre distribution: the parts always
// add up to the line's amount (the remainder of the rounding goes to the last share), and
// a distribution that does not add up to 100 % or to the line's amount is refused, so a
// balanced entry can never become unbalanced by being saved.
#include "formas/accounting/entries/CostCentreDistribution.h"

#include "db/Cursor.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// Shares written "account:share", all of one kind.
std::vector<DistributionShare> shares(std::initializer_list<const char*> list, int kind) {
    std::vector<DistributionShare> out;
    for (const char* s : list) {
        const QStringList p = QString::fromLatin1(s).split(u':');
        out.push_back({p[0], QStringLiteral("Cuenta ") + p[0], Decimal::fromString(p[1]), kind});
    }
    return out;
}

// The parts written "account:amount", in order.
QStringList parts(const DistributionResult& r) {
    QStringList out;
    for (const DistributedPart& p : r.parts) out << p.ccuentadis + u':' + p.amount.toString(2);
    return out;
}

constexpr int P = distribution::kByPercentage;
constexpr int A = distribution::kByAmount;

TEST(DistributionTest, PartsAlwaysAddUpToTheLine) {
    const struct {
        const char* amount;
        std::vector<DistributionShare> shares;
        QStringList expected;
    } cases[] = {
        // 60/40 of 100.00.
        {"100.00", shares({"A:60", "B:40"}, P), {"A:60.00", "B:40.00"}},
        // Rounding each share alone would give 33.33 three times and lose 0.01.
        {"100.00", shares({"A:33.33", "B:33.33", "C:33.34"}, P), {"A:33.33", "B:33.33", "C:33.34"}},
        {"10.00", shares({"A:33.335", "B:33.335", "C:33.33"}, P), {"A:3.33", "B:3.33", "C:3.34"}},
        {"0.10", shares({"A:50", "B:50"}, P), {"A:0.05", "B:0.05"}},
        {"0.01", shares({"A:50", "B:50"}, P), {"A:0.01"}},   // a part of 0.00 writes no line
        // A share of 0 writes no line; the remainder goes to the last share that writes one.
        {"200.00", shares({"A:0", "B:70", "C:30", "D:0"}, P), {"B:140.00", "C:60.00"}},
        {"50.00", shares({"A:30", "B:20"}, A), {"A:30.00", "B:20.00"}},
        {"50.00", shares({"A:0", "B:50"}, A), {"B:50.00"}},
    };
    for (const auto& c : cases) {
        const DistributionResult r = distribution::distribute(d(c.amount), c.shares);
        ASSERT_TRUE(r.ok) << c.amount << " " << r.message.toStdString();
        EXPECT_EQ(parts(r), c.expected) << c.amount;
        Decimal total;
        for (const DistributedPart& p : r.parts) total += p.amount;
        EXPECT_EQ(total, d(c.amount)) << c.amount;
    }
}

TEST(DistributionTest, RefusesWhatDoesNotAddUp) {
    std::vector<DistributionShare> mixed = shares({"A:50"}, P);
    mixed.push_back({QStringLiteral("B"), {}, d("50.00"), A});
    const struct {
        const char* why;
        const char* amount;
        std::vector<DistributionShare> shares;
        const char* messagePart;
    } cases[] = {
        {"three times 33.33 loses 0.01", "100.00", shares({"A:33.33", "B:33.33", "C:33.33"}, P), "suman 99.99"},
        {"more than 100 %", "100.00", shares({"A:60", "B:50"}, P), "suman 110.00"},
        {"amounts short of the line", "50.00", shares({"A:30", "B:10"}, A), "suman 40.00"},
        {"amounts beyond the line", "50.00", shares({"A:30", "B:30"}, A), "suman 60.00"},
        {"both kinds", "100.00", mixed, "mezcla"},
        {"a negative share", "100.00", shares({"A:120", "B:-20"}, P), "negativa"},
        {"no share", "100.00", shares({"A:0"}, P), "no tiene"},
        {"a line without amount", "0.00", shares({"A:100"}, P), "no tiene monto"},
        // The rounding of the first shares leaves less than nothing for the last one.
        {"too small to split", "0.05", shares({"A:30", "B:30", "C:30", "D:10"}, P), "muy pequeño"},
    };
    for (const auto& c : cases) {
        const DistributionResult r = distribution::distribute(d(c.amount), c.shares);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_TRUE(r.parts.empty()) << c.why;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.messagePart))) << c.why << ": " << r.message.toStdString();
    }
}

TEST(DistributionTest, ReadsTheListTheDialogHandsBack) {
    Cursor list({"ccuentadis", "cdescripci", "nporcentaj", "ntipodistr"});
    list.append({"1-101-05-11", "Caja", d("30.00"), 2});
    list.append({"1-101-05-12", "Bancos", d("20.00"), 2});
    const auto s = distribution::sharesOf(list);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].ccuentadis, "1-101-05-12");
    EXPECT_EQ(s[1].ntipodistr, A);
    EXPECT_EQ(distribution::sumOfShares(s), d("50.00"));
}

}  // namespace
