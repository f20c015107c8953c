// The next free code a catalogue proposes: the highest code of digits plus one, padded;
// names the schema lacks, or that are no plain names, are refused with an empty answer.
#include "support/TestDb.h"
#include "services/NextCode.h"

// Each test builds a small zzcodigos table through the fixture's connection and compares what
// fun_proximo answers for a table, a column and a width. The suite macro registers the
// parameterised tests.
class NextCodeTest : public DbTest {};
VELNOR_DB_TEST_SUITE(NextCodeTest);

TEST_P(NextCodeTest, NextOverTheDigitCodes) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzcodigos (ccodigo VARCHAR(4) PRIMARY KEY, cotro VARCHAR(4))"));
    EXPECT_EQ(fun_proximo("zzcodigos", "ccodigo", 4), "0001") << "an empty table starts at 1";
    // Of these only 0001, 0007 and 0000 are all digits, so the highest is 7 and the answer 0008.
    ASSERT_TRUE(conn().exec("INSERT INTO zzcodigos (ccodigo) VALUES ('0001'), ('0007'), ('00A9'), ('Z'), ('0000')"));
    EXPECT_EQ(fun_proximo("zzcodigos", "ccodigo", 4), "0008") << "codes with letters do not count";
    EXPECT_EQ(fun_proximo("ZZCODIGOS", "CCODIGO", 6), "000008") << "names in any case; any width";
    // 9999 plus one needs five characters: width 4 gets an empty answer, width 5 gets 10000,
    // although the column itself holds four.
    ASSERT_TRUE(conn().exec("INSERT INTO zzcodigos (ccodigo) VALUES ('9999')"));
    EXPECT_EQ(fun_proximo("zzcodigos", "ccodigo", 4), "") << "10000 does not fit four characters";
    EXPECT_EQ(fun_proximo("zzcodigos", "ccodigo", 5), "10000");
}

TEST_P(NextCodeTest, RefusedNames) {
    ASSERT_TRUE(conn().exec("CREATE TABLE zzcodigos (ccodigo VARCHAR(4) PRIMARY KEY)"));
    struct Case {
        const char* table;
        const char* column;
        int width;
    } cases[] = {
        {"zznada", "ccodigo", 4},
        {"zzcodigos", "cnada", 4},
        {"zzcodigos; DROP TABLE zzcodigos", "ccodigo", 4},
        {"zzcodigos", "ccodigo) FROM zzcodigos --", 4},
        {"zzcodigos", "ccodigo", 0},
        {"zzcodigos", "ccodigo", 19},
    };
    // Absent names come first, then names carrying SQL, then widths 0 and 19 with valid names.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(fun_proximo(c.table, c.column, c.width), "");
    }
    // The third case carries a DROP TABLE, so the table must outlive the loop.
    EXPECT_TRUE(conn().tableExists("zzcodigos"));
}
