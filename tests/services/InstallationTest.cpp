// The installation as the column-list builders see it: the client switch as
// fnc_eselcliente answers it, and given probe answers.
#include "services/Installation.h"

#include <gtest/gtest.h>

namespace {

// Pins two kinds of question put to an Installation built by fixed() from an installation code and
// optional lists of columns and procedures. A client code matches when the installation code
// begins with it, so "0362" matches "036200", while a longer code such as "000800" does not match
// "0008" and an empty code matches nothing. Column and procedure probes are then answered from the
// given lists.
TEST(Installation, ClientCodesMatchAsFarAsTheyReach) {
    const struct { const char* installation; QStringList codes; bool matches; } cases[] = {
        {"036200", {"0362"}, true},   {"036200", {"036200"}, true}, {"036201", {"036200"}, false},
        {"041700", {"0417", "0008"}, true}, {"000800", {"0094", "0200"}, false}, {"", {"0008"}, false},
        {"000800", {""}, false},      {"0008", {"000800"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Installation::fixed(c.installation).isClient(c.codes), c.matches)
            << c.installation << " " << c.codes.join(',').toStdString();
}

// The codes as the call sites write them answer as the same codes in a list.
TEST(Installation, WrittenCodesMatchAsTheirList) {
    for (const char* installation : {"036200", "005501", " 0055 ", "0008", "000800", ""}) {
        const Installation in = Installation::fixed(installation);
        EXPECT_EQ(in.isClient({"0362", "0055"}), in.isClient(QStringList{"0362", "0055"})) << installation;
        // Covers blanks and an empty entry, so trimming and skipping must work alike for codes in
        // braces and in a QStringList.
        EXPECT_EQ(in.isClient({" 0008 ", ""}), in.isClient(QStringList{" 0008 ", ""})) << installation;
        EXPECT_EQ(in.isClient({"000800"}), in.isClient(QStringList{"000800"})) << installation;
    }
    EXPECT_TRUE(Installation::fixed("005501").isClient({"0362", "0055"}));
    EXPECT_TRUE(Installation::fixed("000800").isClient({" 0008 "}));
    EXPECT_FALSE(Installation::fixed("000800").isClient({""}));
    EXPECT_FALSE(Installation::fixed("").isClient({"0008"}));
}

TEST(Installation, FixedProbesAnswerWhatTheyWereGiven) {
    // Columns are given as "table.column", and the case differs from the questions below because
    // names compare without case.
    const Installation in = Installation::fixed("038900", {"decdeducci.cPrefijSMS", "geRestrSIN.ccoddeducc"},
                                                {"USP_Sel_Productos_GetCargosManPro_Filter"});
    EXPECT_TRUE(in.hasColumn("DECDEDUCCI", "cprefijsms"));
    EXPECT_TRUE(in.hasColumns("geRestrSIN", {"ccoddeducc"}));
    // One column out of two is known, and hasColumns needs them all.
    EXPECT_FALSE(in.hasColumns("decdeducci", {"cprefijsms", "cremovcain"}));
    EXPECT_TRUE(in.hasProcedure("usp_sel_productos_getcargosmanpro_filter"));
    EXPECT_FALSE(in.hasProcedure("Fun_Sel_Productos_GetcUsDecimal"));
    EXPECT_FALSE(Installation{}.hasColumn("decdeducci", "ccoddeducc"));
}

}  // namespace
