// The members' records this area keeps: the bank accounts' stub grows into the whole
// record keeping its rows, the vehicles' key refuses a second vehicle of a plate for one
// member, and the member parameters' column metadata names every column of the row with
// its width, so the screen never writes a column the table lacks or a text it cannot hold.
#include "TestDb.h"

#include "schema/Schema.h"
#include "schema/members/MemberAccountsSchema.h"
#include "schema/members/MemberParamColumns.h"

namespace {

class MemberRecordsSchemaTest : public DbTest {};

TEST_P(MemberRecordsSchemaTest, AccountsStubGrowsIntoTheRecord) {
    auto db = testdb::make(GetParam(), false);
    Connection& c = *db->conn;
    ASSERT_TRUE(c.exec("CREATE TABLE asctasbanc (cidasociad VARCHAR(20) NOT NULL, cctabancas VARCHAR(20) NOT NULL,"
                       " ctipoctaba VARCHAR(2) NOT NULL, ccodbanca VARCHAR(2) NOT NULL,"
                       " PRIMARY KEY (cidasociad, ctipoctaba, ccodbanca, cctabancas))"));
    ASSERT_TRUE(c.exec("INSERT INTO asctasbanc VALUES ('A1', '500', '01', '01')"));
    QString error;
    for (const schema::Step& s : schema::memberAccountSteps())
        ASSERT_TRUE(s.run ? s.run(c, &error) : c.exec(schema::ddl(c, s.sql))) << error.toStdString() << c.lastError().toStdString();
    QStringList expected = schema::columnNames(schema::memberBankAccountColumns());
    for (QString& n : expected) n = n.toLower();
    EXPECT_EQ(c.tableColumns("asctasbanc"), expected);
    Cursor row;
    ASSERT_TRUE(c.exec("SELECT cidasociad, ccuentadef, ccuentiban, nnumeroiuc FROM asctasbanc", {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "A1");
    EXPECT_EQ(row.value(0, 1).toString(), "N");
    EXPECT_EQ(row.value(0, 2).toString(), "");
    // A second run changes nothing.
    for (const schema::Step& s : schema::memberAccountSteps())
        ASSERT_TRUE(s.run ? s.run(c, &error) : c.exec(schema::ddl(c, s.sql))) << error.toStdString();
    EXPECT_EQ(c.tableColumns("asctasbanc"), expected);
}

TEST_P(MemberRecordsSchemaTest, VehicleKeyAndParameterColumns) {
    ASSERT_TRUE(conn().exec("INSERT INTO asvehiasoc (cidasociad, cnumeplaca, cmarcavehi) VALUES ('A1', 'P-1', 'Kia')"));
    EXPECT_FALSE(conn().exec("INSERT INTO asvehiasoc (cidasociad, cnumeplaca, cmarcavehi) VALUES ('A1', 'P-1', 'Ford')"));
    EXPECT_TRUE(conn().exec("INSERT INTO asvehiasoc (cidasociad, cnumeplaca, cmarcavehi) VALUES ('A2', 'P-1', 'Ford')"));

    const QStringList table = conn().tableColumns("asparamete");
    const QHash<QString, int>& widths = conn().textWidths("asparamete");
    for (const schema::memberparams::MemberParamColumn& c : schema::memberparams::columns()) {
        const QString name = c.def.name.toLower();
        EXPECT_TRUE(table.contains(name)) << name.toStdString();
        if (c.def.kind == schema::ColumnKind::Text) EXPECT_EQ(widths.value(name), c.def.width) << name.toStdString();
    }
}

VELNOR_DB_TEST_SUITE(MemberRecordsSchemaTest);

}  // namespace
