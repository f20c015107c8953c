// The typed reader of the member-parameters and general-parameters rows: the rows a new
// database starts with, typed values, a missing row, NULL and missing columns of an older
// database, and a failed read inside a transaction.
#include "support/TestDb.h"

#include "db/Connection.h"
#include "services/GlobalState.h"
#include "services/MemberParameters.h"

namespace {

class MemberParametersTest : public DbTest {};

// A new session speaks of members with the word a new database's parameters choose
// ("S": "Asociado"), with the blanks the member parameters save it with, so that its
// texts read as those of a later session ("El " + word + " no está definido").
TEST(MemberWords, ASessionStartsWithTheSavedWordsBlanksIncluded) {
    const GlobalState fresh;
    EXPECT_EQ(fresh.vpbc_asociado, " Asociado ");
    EXPECT_EQ(fresh.vpbc_asociados, " Asociados ");
    EXPECT_EQ(QStringLiteral("El ") + fresh.vpbc_asociado + QStringLiteral(" no está definido"), "El  Asociado  no está definido");
    EXPECT_EQ(memberwords::singular(false), " Cliente ");
    EXPECT_EQ(memberwords::plural(false), " Clientes ");
}

TEST_P(MemberParametersTest, TheRowsOfANewDatabase) {
    MemberParameters p;
    ASSERT_EQ(readMemberParameters(p), ParameterRow::Found);
    EXPECT_TRUE(p.cesasociad);
    EXPECT_TRUE(p.cescentrab);
    EXPECT_FALSE(p.cusactains);
    EXPECT_FALSE(p.caplantran);
    EXPECT_EQ(p.crepestcta, 1);
    EXPECT_EQ(p.cRepCorreo, "PRGESTCTA5");
    EXPECT_EQ(p.cconsliqui, 0);
    EXPECT_FALSE(p.ctipasiben.has_value());
    EXPECT_FALSE(p.dfecreingr.has_value());

    GeneralParameters g;
    ASSERT_EQ(readGeneralParameters(g), ParameterRow::Found);
    EXPECT_EQ(g.cextencion, "PDF");
    EXPECT_FALSE(g.cusamapi);
    EXPECT_FALSE(g.cutiopeofi) << "a new installation exports through the spreadsheet application";
    EXPECT_FALSE(g.ceslanubec);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM geparamgen").toInt(), 1);
}

TEST_P(MemberParametersTest, ValuesAreTyped) {
    ASSERT_TRUE(conn().exec("UPDATE asparamete SET cusactains = 'S', caplantran = 'N', cinstidefa = '0000000001',"
                            " ccodcondle = ' ', ctipasiben = '005', dfecreingr = ?, cconsliqui = '00123',"
                            " crepestcta = 23, cesasociad = 'N', ncantreing = 3, ctipobusca = 'I'",
                            {QDate(2023, 9, 1)}));
    MemberParameters p;
    ASSERT_EQ(readMemberParameters(p), ParameterRow::Found);
    EXPECT_TRUE(p.cusactains);
    EXPECT_FALSE(p.caplantran);
    EXPECT_FALSE(p.cesasociad);
    EXPECT_EQ(p.cinstidefa, "0000000001");
    EXPECT_EQ(p.ccodcondle, "") << "a blank is no condition";
    EXPECT_EQ(p.ctipasiben, std::optional<QString>("005"));
    EXPECT_EQ(p.dfecreingr, std::optional<QDate>(QDate(2023, 9, 1)));
    EXPECT_EQ(p.cconsliqui, 123);
    EXPECT_EQ(p.crepestcta, 23);
    EXPECT_EQ(p.ncantreing, 3);
    EXPECT_EQ(p.ctipobusca, "I");

    // The spreadsheet export is chosen by "N" only.
    const struct {
        const char* stored;
        bool alternative;
    } exports[] = {{"N", false}, {"S", true}, {"", true}};
    for (const auto& e : exports) {
        ASSERT_TRUE(conn().exec("UPDATE geparamgen SET cutiopeofi = ?, cextencion = 'pdf', cusamapi = 'S'", {e.stored}));
        GeneralParameters g;
        ASSERT_EQ(readGeneralParameters(g), ParameterRow::Found);
        EXPECT_EQ(g.cutiopeofi, e.alternative) << e.stored;
        EXPECT_EQ(g.cextencion, "PDF");
        EXPECT_TRUE(g.cusamapi);
    }
}

// No row: empty values, told apart from a failed read.
TEST_P(MemberParametersTest, MissingRowsGiveEmptyValues) {
    ASSERT_TRUE(conn().exec("UPDATE asparamete SET cusactains = 'S', cinstidefa = 'X'"));
    ASSERT_TRUE(conn().exec("DELETE FROM asparamete"));
    ASSERT_TRUE(conn().exec("DELETE FROM geparamgen"));
    MemberParameters p;
    p.cusactains = true;
    p.cinstidefa = "left over";
    EXPECT_EQ(readMemberParameters(p), ParameterRow::Missing);
    EXPECT_FALSE(p.cusactains);
    EXPECT_TRUE(p.cinstidefa.isEmpty());
    EXPECT_EQ(p.crepestcta, 0);
    GeneralParameters g;
    EXPECT_EQ(readGeneralParameters(g), ParameterRow::Missing);
    EXPECT_TRUE(g.cextencion.isEmpty());
}

// An older database: a row with a few columns, all NULL, reads as empty values; the
// columns it lacks read as empty too.
TEST_P(MemberParametersTest, NullAndMissingColumnsReadEmpty) {
    ASSERT_TRUE(conn().exec("DROP TABLE asparamete"));
    ASSERT_TRUE(conn().exec("CREATE TABLE asparamete (cusactains VARCHAR(1), ctipasiben VARCHAR(3), dfecreingr DATE,"
                            " cconsliqui VARCHAR(10), crepestcta INTEGER, cinstidefa VARCHAR(10))"));
    ASSERT_TRUE(conn().exec("INSERT INTO asparamete (cusactains) VALUES (NULL)"));
    MemberParameters p;
    ASSERT_EQ(readMemberParameters(p), ParameterRow::Found);
    EXPECT_FALSE(p.cusactains);
    EXPECT_FALSE(p.ctipasiben.has_value());
    EXPECT_FALSE(p.dfecreingr.has_value());
    EXPECT_EQ(p.cconsliqui, 0);
    EXPECT_EQ(p.crepestcta, 0);
    EXPECT_TRUE(p.cinstidefa.isEmpty());
    EXPECT_FALSE(p.caplantran) << "a column the database lacks";
    EXPECT_TRUE(p.cRepCorreo.isEmpty());
}

// A read that fails says so, and inside a transaction leaves it usable.
TEST_P(MemberParametersTest, AFailedReadInsideATransaction) {
    ASSERT_TRUE(conn().exec("DROP TABLE geparamgen"));
    Transaction t(conn());
    ASSERT_TRUE(t.ok());
    GeneralParameters g;
    EXPECT_EQ(readGeneralParameters(g), ParameterRow::Failed);
    MemberParameters p;
    EXPECT_EQ(readMemberParameters(p), ParameterRow::Found);
    EXPECT_TRUE(conn().exec("UPDATE asparamete SET cusactains = 'S'")) << conn().lastError().toStdString();
    EXPECT_TRUE(t.commit());
}

VELNOR_DB_TEST_SUITE(MemberParametersTest);

}  // namespace
