// The forms of the text records for outside parties: amounts, plain numbers, TAB records
// and fixed-width fields.
#include "core/FieldRecords.h"

#include <gtest/gtest.h>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }
// Values go in as text, so a case such as 999.995 reaches the rounding without passing through a
// double.
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST(FieldRecords, AmountsAndPlainNumbers) {
    struct Case { const char* value; const char* amount; const char* plain; };
    // Rounding comes before the sign and the grouping: 999.995 goes up to 1000.00 and so gains a
    // comma, and -0.004 becomes zero and loses its minus.
    const Case cases[] = {
        {"1234.5", "1,234.50", "1234.50"},   {"0", "0.00", "0.00"},
        {"-15", "-15.00", "-15.00"},         {"-1234567.891", "-1,234,567.89", "-1234567.89"},
        {"999.995", "1,000.00", "1000.00"},  {"12.5", "12.50", "12.50"},
        {"-0.004", "0.00", "0.00"},          {"100000", "100,000.00", "100000.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(records::amount(d(c.value)), s(c.amount)) << c.value;
        EXPECT_EQ(records::plainNumber(d(c.value)), s(c.plain)) << c.value;
    }
}

TEST(FieldRecords, TabRecordsTrimTheirFieldsAndMayEndWithATab) {
    // Only the ends of a field are trimmed, so the two blanks inside the last one stay. The empty
    // third field keeps its place as two TABs in a row, which holds later fields in their
    // positions.
    EXPECT_EQ(records::tabbed({s(" AOAP "), s("1-234 "), s(""), s("Ahorro  navideño")}), s("AOAP\t1-234\t\tAhorro  navideño"));
    EXPECT_EQ(records::tabbed({s("CRED"), s("150.00")}, true), s("CRED\t150.00\t"));
    EXPECT_EQ(records::tabbed({}), QString());
    EXPECT_EQ(records::crlf(), s("\r\n"));
}

TEST(FieldRecords, FixedWidthsAlignAndCut) {
    struct Case { const char* text; int width; const char* left; const char* right; };
    // At width 5, PEÑA gets one blank for its four characters; counted as five UTF-8 bytes it
    // would get none.
    const Case cases[] = {
        {"ABC", 5, "ABC  ", "  ABC"},
        {"ABCDEF", 4, "ABCD", "ABCD"},   // a longer value keeps its first characters either way
        {"", 3, "   ", "   "},
        {"PEÑA", 5, "PEÑA ", " PEÑA"},   // characters, not bytes
        {"X", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(records::leftAligned(s(c.text), c.width), s(c.left)) << c.text;
        EXPECT_EQ(records::rightAligned(s(c.text), c.width), s(c.right)) << c.text;
    }
    // A negative width counts as zero.
    EXPECT_EQ(records::blanks(-2), QString());
    EXPECT_EQ(records::blanks(3), s("   "));
}

}  // namespace
