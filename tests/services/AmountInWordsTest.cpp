// fnccar_curtolet as a table: the groups of three digits, the shortened "UN" before MIL
// and MILLÓN, the round hundreds, the cents, zero, a negative amount and the bounds.
#include "services/AmountInWords.h"

#include <gtest/gtest.h>

namespace {

// Feeds decimal texts through Decimal::fromString to fnccar_curtolet and compares the whole
// Spanish phrase, accents included. The table is the only state, and SCOPED_TRACE puts the amount
// into a failure message, since the loop runs on after a mismatch.
TEST(AmountInWordsTest, SpanishWords) {
    struct Case { const char* amount; const char* words; };
    // Rounding to two decimals comes before the wording: 12.345 gives 35 cents, 0.999 carries into
    // UNO, and -0.001 becomes zero and so loses its MENOS. A group worth one is silent before MIL
    // but spoken before MILLÓN: 2001000 is DOS MILLONES MIL, 1000000 is UN MILLÓN. From
    // 1000000000000 upwards there are no words, and the answer is an empty text.
    const Case cases[] = {
        {"0", "CERO CON 00/100"},
        {"0.05", "CERO CON 05/100"},
        {"1", "UNO CON 00/100"},
        {"11", "ONCE CON 00/100"},
        {"16", "DIECISÉIS CON 00/100"},
        {"21", "VEINTIUNO CON 00/100"},
        {"22.10", "VEINTIDÓS CON 10/100"},
        {"31", "TREINTA Y UNO CON 00/100"},
        {"100", "CIEN CON 00/100"},
        {"101", "CIENTO UNO CON 00/100"},
        {"500", "QUINIENTOS CON 00/100"},
        {"999.99", "NOVECIENTOS NOVENTA Y NUEVE CON 99/100"},
        {"1000", "MIL CON 00/100"},
        {"1001", "MIL UNO CON 00/100"},
        {"5000.75", "CINCO MIL CON 75/100"},
        {"21000", "VEINTIÚN MIL CON 00/100"},
        {"31000", "TREINTA Y UN MIL CON 00/100"},
        {"100000", "CIEN MIL CON 00/100"},
        {"101000", "CIENTO UN MIL CON 00/100"},
        {"111111", "CIENTO ONCE MIL CIENTO ONCE CON 00/100"},
        {"1000000", "UN MILLÓN CON 00/100"},
        {"1000001", "UN MILLÓN UNO CON 00/100"},
        {"2001000", "DOS MILLONES MIL CON 00/100"},
        {"21000000", "VEINTIÚN MILLONES CON 00/100"},
        {"1000000000", "MIL MILLONES CON 00/100"},
        {"1234567.89", "UN MILLÓN DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE CON 89/100"},
        {"999999999999.99", "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL"
                            " NOVECIENTOS NOVENTA Y NUEVE CON 99/100"},
        {"12.345", "DOCE CON 35/100"},
        {"0.999", "UNO CON 00/100"},
        {"-40.5", "MENOS CUARENTA CON 50/100"},
        {"-0.001", "CERO CON 00/100"},
        {"1000000000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(fnccar_curtolet(Decimal::fromString(QString::fromLatin1(c.amount))), QString::fromUtf8(c.words));
    }
}

}  // namespace
