// The SINPE link switch of the installation: on only when the company row says "S".
#include "TestDb.h"

#include "services/Sinpe.h"

class SinpeTest : public DbTest {};

TEST_P(SinpeTest, OnlyAnSEnablesTheLink) {
    EXPECT_FALSE(fnc_habilitadosinpe()) << "a new installation has it off";
    for (const auto& [stored, enabled] : std::vector<std::pair<QString, bool>>{{"S", true}, {"N", false}, {"", false}, {"s", false}}) {
        ASSERT_TRUE(conn().exec("UPDATE gecompania SET chabsinpe = ?", {stored}));
        EXPECT_EQ(fnc_habilitadosinpe(), enabled) << stored.toStdString();
    }
    // An older database without the switch.
    ASSERT_TRUE(conn().exec("ALTER TABLE gecompania DROP COLUMN chabsinpe"));
    EXPECT_FALSE(fnc_habilitadosinpe());
}

VELNOR_DB_TEST_SUITE(SinpeTest);
