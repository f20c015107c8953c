// Text helpers: zero-padded codes, texts stored without trailing blanks, LIKE patterns.
#include "Printers.h"

#include "core/Text.h"

#include <gtest/gtest.h>

TEST(Text, PadLeft) {
    EXPECT_EQ(text::padLeft(QStringLiteral("7"), 3), QStringLiteral("007"));
    EXPECT_EQ(text::padLeft(QStringLiteral("123"), 3), QStringLiteral("123"));
    // A text longer than the width comes back whole, so the result can exceed the width; the
    // fixed-width fields of records are cut instead.
    EXPECT_EQ(text::padLeft(QStringLiteral("1234"), 3), QStringLiteral("1234"));
    EXPECT_EQ(text::padLeft(QString(), 2), QStringLiteral("00"));
    EXPECT_EQ(text::padLeft(QStringLiteral("7"), 3, u' '), QStringLiteral("  7"));
    EXPECT_EQ(text::padLeft(QStringLiteral("42"), 10), QStringLiteral("0000000042"));
}

TEST(Text, RtrimDropsOnlyTrailingBlanks) {
    struct Case { QString in, out; };
    // Trailing tabs and line ends go as well as spaces, leading blanks stay, and a text of blanks
    // alone becomes empty.
    const Case cases[] = {
        {QStringLiteral("abc  "), QStringLiteral("abc")},
        {QStringLiteral("  abc"), QStringLiteral("  abc")},
        {QStringLiteral(" a b "), QStringLiteral(" a b")},
        {QStringLiteral("a\t\r\n "), QStringLiteral("a")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("Peñalosa Ñ "), QStringLiteral("Peñalosa Ñ")},
    };
    for (const auto& c : cases) EXPECT_EQ(text::rtrim(c.in), c.out) << c.in.toStdString();
    EXPECT_TRUE(text::isBlank(QStringLiteral(" \t ")));
    EXPECT_TRUE(text::isBlank(QString()));
    EXPECT_FALSE(text::isBlank(QStringLiteral(" x ")));
}

TEST(Text, EscapeLike) {
    // The C++ literal doubles the backslash: the result is 50\%, with one backslash before the
    // sign.
    EXPECT_EQ(text::escapeLike(QStringLiteral("50%")), QStringLiteral("50\\%"));
    EXPECT_EQ(text::escapeLike(QStringLiteral("a_b")), QStringLiteral("a\\_b"));
    // The backslash is itself escaped, or it would act on the character after it. Replacing in
    // steps must start with it: done last, it would turn 50\% into 50\\%.
    EXPECT_EQ(text::escapeLike(QStringLiteral("c:\\x")), QStringLiteral("c:\\\\x"));
    EXPECT_EQ(text::escapeLike(QStringLiteral("GARCÍA")), QStringLiteral("GARCÍA"));
    EXPECT_EQ(text::escapeLike(QString()), QString());
}
