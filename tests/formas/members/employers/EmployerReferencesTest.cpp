// The schema steps of the employers, which grow the tables other areas create instead of
// creating them again.
#include "TestDb.h"

#include "formas/members/employers/EmployerReferences.h"
#include "schema/members/EmployersSchema.h"

namespace {

class EmployerReferencesTest : public DbTest {};

// The member catalogues may have created their tables first, with columns of their own
// and rows: the steps add only what is missing, keep the rows, and can run again.
TEST_P(EmployerReferencesTest, SchemaStepsGrowTablesOthersCreated) {
    ASSERT_TRUE(conn().exec("DROP TABLE astipoplan"));
    ASSERT_TRUE(conn().exec("CREATE TABLE astipoplan (ctipoplani VARCHAR(2) PRIMARY KEY, cnombtipop VARCHAR(30) NOT NULL"
                            " DEFAULT '', ndiasxano INTEGER NOT NULL DEFAULT 360, ccalcperio VARCHAR(1) NOT NULL DEFAULT '')"));
    ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, ndiasxano) VALUES ('01', 'Mensual', 365)"));
    ASSERT_TRUE(conn().exec("DELETE FROM geparamgen"));
    for (int run = 0; run < 2; ++run) {
        for (const schema::Step& step : schema::employersMigration(3).statements) {
            QString error;
            ASSERT_TRUE(step.run(conn(), &error)) << error.toStdString();
        }
        for (const schema::Step& step : schema::generalParametersMigration(2).statements) {
            QString error;
            ASSERT_TRUE(step.run(conn(), &error)) << error.toStdString();
        }
    }
    Cursor r;
    ASSERT_TRUE(conn().exec("SELECT ctipoplani, cnombtipop, ndiasxano, nnumerdias FROM astipoplan", {}, &r));
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.value(0, "ndiasxano").toInt(), 365);
    EXPECT_EQ(r.value(0, "nnumerdias").toInt(), 0);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM geparamgen").toInt(), 1) << "the row comes back once";
}

VELNOR_DB_TEST_SUITE(EmployerReferencesTest);

}  // namespace
