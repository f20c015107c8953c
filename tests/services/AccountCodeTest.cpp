// The account-code library under the code mask: the two forms of a code, level, parent
// and ancestors, range membership, completeness of the last segment, the next code with
// its carry, and the nine balance figures by the nature of the range.
#include "services/AccountCode.h"

#include <gtest/gtest.h>

#include <ostream>

namespace accountcode {
// The nine figures as a failure shows them.
void PrintTo(const Balances& b, std::ostream* os) {
    for (const Decimal* d : {&b.previousDebits, &b.previousCredits, &b.previousBalance, &b.monthDebits, &b.monthCredits,
                             &b.monthBalance, &b.totalDebits, &b.totalCredits, &b.currentBalance})
        *os << d->toString(2).toStdString() << ' ';
}
}  // namespace accountcode

namespace {

const QString kMask = QStringLiteral("9-999-99-99");

}  // namespace

// One branch of the usual four-level chart in both forms, with its level and parent.
// The masked form keeps blanks in the unfilled segments and drops the trailing ones.
TEST(AccountCode, FormsLevelAndParentOfOneBranch) {
    struct Case {
        const char* digits;
        const char* masked;
        const char* withBlanks;
        int level;
        const char* parent;
    } cases[] = {
        {"11010511", "1-101-05-11", "1-101-05-11", 4, "1-101-05-"},
        {"110105", "1-101-05-", "1-101-05-  ", 3, "1-101-  -"},
        {"1101", "1-101-  -", "1-101-  -  ", 2, "1-   -  -"},
        {"1", "1-   -  -", "1-   -  -  ", 1, ""},
        {"", "", "           ", 0, ""},
    };
    for (const Case& k : cases) {
        const QString masked = accountcode::masked(QString::fromLatin1(k.digits), kMask);
        EXPECT_EQ(masked, QString::fromLatin1(k.masked)) << k.digits;
        EXPECT_EQ(accountcode::unmasked(masked), QString::fromLatin1(k.digits)) << k.masked;
        EXPECT_EQ(accountcode::withBlanks(masked, kMask), QString::fromLatin1(k.withBlanks)) << k.masked;
        EXPECT_EQ(accountcode::level(masked), k.level) << k.masked;
        EXPECT_EQ(accountcode::parent(masked), QString::fromLatin1(k.parent)) << k.masked;
        // The blanks of the unfilled segments do not change the code.
        EXPECT_EQ(accountcode::level(accountcode::withBlanks(masked, kMask)), k.level) << k.masked;
    }
    EXPECT_FALSE(accountcode::isCode(QStringLiteral(" -   -  -")));
    EXPECT_TRUE(accountcode::isCode(QStringLiteral("1-   -  -")));
}

// Posting adds a line to the account and to every ancestor: the accounts whose digits
// lead the account's digits.
TEST(AccountCode, AncestorsAreTheLeadingParts) {
    const QString code = QStringLiteral("1-101-05-11");
    const QStringList expected = {QStringLiteral("1-101-05-"), QStringLiteral("1-101-  -"), QStringLiteral("1-   -  -")};
    EXPECT_EQ(accountcode::ancestors(code), expected);
    for (const QString& a : expected) EXPECT_TRUE(accountcode::isLeadingPart(a, code)) << a.toStdString();
    EXPECT_TRUE(accountcode::isLeadingPart(code, code));
    EXPECT_FALSE(accountcode::isLeadingPart(QStringLiteral("1-102-  -"), code));
    EXPECT_FALSE(accountcode::isLeadingPart(QStringLiteral("1-101-05-11"), QStringLiteral("1-101-05-")));
    EXPECT_FALSE(accountcode::isLeadingPart(QString(), code));
    EXPECT_TRUE(accountcode::ancestors(QStringLiteral("1-   -  -")).isEmpty());
    // Trailing blanks never matter.
    EXPECT_EQ(accountcode::ancestors(QStringLiteral("1-101-05-  ")), expected.mid(1));

    EXPECT_EQ(accountcode::prefixBelow(QStringLiteral("1-101-05-")), "1-101-05-");
    EXPECT_EQ(accountcode::prefixBelow(QStringLiteral("1-101-05-  ")), "1-101-05-");
    EXPECT_EQ(accountcode::prefixBelow(QStringLiteral("1-   -  -")), "1-");
}

// Every digit position of the last filled segment must be filled; a gap between filled
// segments fails because the parent's first blank falls inside it.
TEST(AccountCode, LastSegmentMustBeComplete) {
    struct Case {
        const char* code;
        bool complete;
    } cases[] = {
        {"1-101-05-11", true},  {"1-101-05-", true},   {"1-101-  -", true}, {"1-   -  -", true},
        {"1-101-05-1", false},  {"1-101-0 -", false},  {"1-1  -  -", false}, {"1-10 -  -", false},
        {"1-101-  -11", false}, {"1-   -05-", false},  {"1-   -  -11", false},
        {"", false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(accountcode::lastSegmentComplete(QString::fromLatin1(k.code), kMask), k.complete) << k.code;
    // A mask of two-digit segments: the first segment alone must be complete too.
    EXPECT_FALSE(accountcode::lastSegmentComplete(QStringLiteral("1 -  "), QStringLiteral("99-99")));
    EXPECT_TRUE(accountcode::lastSegmentComplete(QStringLiteral("12-"), QStringLiteral("99-99")));

    EXPECT_EQ(accountcode::incompleteMessage(kMask),
              "Debe completar la cuenta ingresada según la máscara contable 9-999-99-99");
}

// The proposal for the next account: the digits plus one, the carry running into the
// segment before.
TEST(AccountCode, NextCodeCarriesIntoTheSegmentBefore) {
    struct Case {
        const char* code;
        const char* next;
    } cases[] = {
        {"1-101-05-99", "1-101-06-00"},
        {"1-101-05-", "1-101-06-"},
        {"1-101-05-11", "1-101-05-12"},
        {"1-101-99-99", "1-102-00-00"},
        {"1-199-  -", "1-200-  -"},
        {"1-   -  -", "2-   -  -"},
        // The code keeps its count of digits: a leading zero stays in its place.
        {"0-101-05-", "0-101-06-"},
        // Nothing follows the last code of its length, nor a code with a gap or no code.
        {"9-999-  -", ""},
        {"1-   -05-", ""},
        {"", ""},
    };
    for (const Case& k : cases)
        EXPECT_EQ(accountcode::nextCode(QString::fromLatin1(k.code), kMask), QString::fromLatin1(k.next)) << k.code;
}

// A code lies in its range when it is neither below the first nor above the last account,
// compared as text; a code that begins with a bound is equal to it, a shorter text is
// padded with blanks, which sort before "-" and the digits.
TEST(AccountCode, RangeMembership) {
    struct Case {
        const char* code;
        const char* first;
        const char* last;
        bool in;
    } cases[] = {
        {"1-101-05-11", "1-", "1-999-99-99", true},
        {"2-101-05-", "1-", "1-999-99-99", false},
        {"1-999-99-99", "1-", "1-", true},          // begins with the last bound
        {"1-101-05-11", "1-101-05-", "1-101-05-", true},
        {"1-101", "1-101-05-", "1-999", false},     // a blank sorts before "-"
        {"1-101-04-", "1-101-05-", "1-999", false},
        {"1-200-  -", "1-101-  -", "1-199-99-99", false},
        {" 1-101-05-11 ", " 1- ", "1-999-99-99 ", true},
        {"5-100-  -", "", "", true},                 // an empty bound holds every code
    };
    for (const Case& k : cases)
        EXPECT_EQ(accountcode::inRange(QString::fromLatin1(k.code), QString::fromLatin1(k.first),
                                       QString::fromLatin1(k.last)),
                  k.in)
            << k.code << " in [" << k.first << ", " << k.last << "]";
}

TEST(AccountCode, MaskRules) {
    EXPECT_TRUE(accountcode::isValidMask(kMask));
    EXPECT_TRUE(accountcode::isValidMask(QStringLiteral("99-99")));
    EXPECT_FALSE(accountcode::isValidMask(QStringLiteral("99999")));     // no separator
    EXPECT_FALSE(accountcode::isValidMask(QStringLiteral("-999-99")));   // begins with one
    EXPECT_FALSE(accountcode::isValidMask(QStringLiteral("9.999.99")));  // only "-" separates
    EXPECT_FALSE(accountcode::isValidMask(QString()));
}

// The nature follows the range's first letter; D (memo accounts on the debit side) is of
// debit nature like A, G and K.
TEST(AccountCode, NineFiguresByTheNatureOfTheRange) {
    const struct {
        const char* range;
        bool debit;
    } natures[] = {{"A1", true}, {"G12", true}, {"K3", true}, {"D1", true}, {"d2", true},
                   {"P1", false}, {"C1", false}, {"I4", false}, {"U1", false}, {"H1", false}, {"", false}};
    for (const auto& n : natures) EXPECT_EQ(accountcode::isDebitNature(QString::fromLatin1(n.range)), n.debit) << n.range;

    // Previous 100 / 30, month 20 / 50.
    const Decimal pd(100), pc(30), md(20), mc(50);
    accountcode::Balances debit;
    debit.previousDebits = pd;
    debit.previousCredits = pc;
    debit.previousBalance = Decimal(70);
    debit.monthDebits = md;
    debit.monthCredits = mc;
    debit.monthBalance = Decimal(-30);
    debit.totalDebits = Decimal(120);
    debit.totalCredits = Decimal(80);
    debit.currentBalance = Decimal(40);
    EXPECT_EQ(accountcode::balances(QStringLiteral("D1"), pd, pc, md, mc), debit);

    accountcode::Balances credit = debit;
    credit.previousBalance = Decimal(-70);
    credit.monthBalance = Decimal(30);
    credit.currentBalance = Decimal(-40);
    EXPECT_EQ(accountcode::balances(QStringLiteral("H1"), pd, pc, md, mc), credit);

    EXPECT_EQ(accountcode::balance(QStringLiteral("A1"), *Decimal::parse(u"0.10"), *Decimal::parse(u"0.30")),
              *Decimal::parse(u"-0.20"));
}
