// The products migration of the product record: the closings' stub grows into the whole
// record without losing its rows, a table another migration created first only gains
// the columns it lacks, and a second run changes nothing; the movements' index by instance
// and day, on a new database and on one of the version before it.
#include "TestDb.h"

#include "schema/Schema.h"
#include "schema/SchemaAreas.h"
#include "schema/savings/ProductColumns.h"

namespace sp = schema::product;

namespace {

bool runSteps(Connection& c, const schema::Migration& m, QString* error) {
    for (const schema::Step& s : m.statements) {
        const bool ok = s.run ? s.run(c, error) : c.exec(schema::ddl(c, s.sql));
        if (!ok) {
            if (error && error->isEmpty()) *error = c.lastError();
            return false;
        }
    }
    return true;
}

// The columns of an index of the current schema, in the index's order.
QStringList indexColumns(Connection& c, const QString& index) {
    Cursor cols;
    const bool ok = c.isPostgres()
                        ? c.exec(QStringLiteral("SELECT a.attname FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid"
                                                " JOIN pg_namespace n ON n.oid = i.relnamespace AND n.nspname = current_schema()"
                                                " JOIN pg_attribute a ON a.attrelid = x.indrelid AND a.attnum = ANY (x.indkey)"
                                                " WHERE i.relname = ? ORDER BY array_position(x.indkey::int2[], a.attnum)"),
                                 {index}, &cols)
                        : c.exec(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index}, &cols);
    QStringList out;
    for (int r = 0; ok && r < cols.rowCount(); ++r) out << cols.value(r, 0).toString();
    return out;
}

}  // namespace

class ProductSchemaTest : public ::testing::TestWithParam<testdb::Engine> {};

TEST_P(ProductSchemaTest, StubGrowsIntoTheRecord) {
    auto db = testdb::make(GetParam(), false);
    Connection& c = *db->conn;
    // The closings' stub with a product, and a movement-type table made by the
    // catalogue's own migration with a column of its own.
    ASSERT_TRUE(c.exec("CREATE TABLE decdeducci (ccoddeducc VARCHAR(4) PRIMARY KEY, cdesdeducc VARCHAR(30) NOT NULL DEFAULT '',"
                       " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '001', ccalcinter VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cactivoaso VARCHAR(1) NOT NULL DEFAULT 'S', dultcalint TIMESTAMP)"));
    ASSERT_TRUE(c.exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccalcinter) VALUES ('0001', 'Aporte', 'S')"));
    for (const char* t : {"dededucaso", "dehdeducas", "gecompania"})
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE %1 (ccoddeducc VARCHAR(4))").arg(t)));
    ASSERT_TRUE(c.exec("CREATE TABLE detipmovim (ccodmovimi VARCHAR(4) PRIMARY KEY, cnombretip VARCHAR(30) NOT NULL DEFAULT '',"
                       " cactivamov VARCHAR(1) NOT NULL DEFAULT 'N')"));
    ASSERT_TRUE(c.exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, cactivamov) VALUES ('0005', 'Depósito', 'S')"));

    QString error;
    ASSERT_TRUE(runSteps(c, schema::productRecordMigration(3), &error)) << error.toStdString();
    const QStringList columns = c.tableColumns("decdeducci");
    for (const sp::ProductColumn& col : sp::columns())
        EXPECT_TRUE(columns.contains(col.def.name.toLower())) << col.def.name.toStdString();
    EXPECT_EQ(columns.size(), int(sp::columns().size()));

    Cursor row;
    ASSERT_TRUE(c.exec("SELECT cdesdeducc, ccalcinter, cmuesdeduc, ctipoahorr, nmtomaximo, nnumconesp, dfechaaper"
                       " FROM decdeducci",
                       {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toString(), "Aporte");
    EXPECT_EQ(row.value(0, 1).toString(), "S");
    EXPECT_EQ(row.value(0, 2).toString(), "N");
    EXPECT_EQ(row.value(0, 3).toString(), "N");
    EXPECT_EQ(row.value(0, 4).toDecimal(), Decimal());
    EXPECT_EQ(row.value(0, 5).toInt(), 0);
    EXPECT_TRUE(row.value(0, 6).isNull());

    // Amounts keep two decimals, the consecutives 64 bits.
    ASSERT_TRUE(c.exec("UPDATE decdeducci SET nmtomaximo = ?, nnumconesp = ?, nplarevtsa = ?",
                       {Decimal::fromString(u"1234567890123.456"), qint64(9999999999), qint64(9999999999)}));
    ASSERT_TRUE(c.exec("SELECT nmtomaximo, nnumconesp, nplarevtsa FROM decdeducci", {}, &row));
    EXPECT_EQ(row.value(0, 0).toDecimal(), Decimal::fromString(u"1234567890123.46"));
    EXPECT_EQ(row.value(0, 1).toInt(), qint64(9999999999));
    EXPECT_EQ(row.value(0, 2).toInt(), qint64(9999999999));

    // The other migration's table keeps its column and row and gains the rest.
    const QStringList types = c.tableColumns("detipmovim");
    for (const char* col : {"cactivamov", "ccuentacon", "cnumeconse", "dfechacrea"}) EXPECT_TRUE(types.contains(col)) << col;
    EXPECT_EQ(c.scalar("SELECT cactivamov FROM detipmovim WHERE ccodmovimi = '0005'").toString(), "S");
    for (const char* col : {"nmtocuotas", "nmtoporcen", "cdescripci", "cprodconge", "cnombalias"}) {
        EXPECT_TRUE(c.tableColumns("dededucaso").contains(col)) << col;
        EXPECT_TRUE(c.tableColumns("dehdeducas").contains(col)) << col;
    }

    // A second run finds everything there.
    const QString before = testdb::snapshot(c);
    ASSERT_TRUE(runSteps(c, schema::productRecordMigration(3), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(c), before);
    EXPECT_EQ(c.tableColumns("decdeducci").size(), int(sp::columns().size()));
}

TEST_P(ProductSchemaTest, MovementsIndexedByInstanceAndDay) {
    auto db = testdb::make(GetParam());
    Connection& c = *db->conn;
    const QString index = QStringLiteral("dehistosoc_instancia_fecha");
    const QStringList columns{"cidasociad", "ccoddeducc", "cnumdeducc", "dfechamovi", "nnumconsec"};
    EXPECT_EQ(indexColumns(c, index), columns);

    // A database of the version before, with a movement: opening it lays the index down.
    ASSERT_TRUE(c.exec(QStringLiteral("DROP INDEX ") + index));
    ASSERT_TRUE(c.exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec) VALUES ('1', '0001', '001', 7)"));
    const int version = c.scalar("SELECT nversion FROM geversion WHERE carea = 'products'").toInt();
    ASSERT_TRUE(c.exec("UPDATE geversion SET nversion = 15 WHERE carea = 'products'"));
    QString error;
    ASSERT_TRUE(schema::ensure(c, &error)) << error.toStdString();
    EXPECT_EQ(indexColumns(c, index), columns);
    EXPECT_EQ(c.scalar("SELECT nversion FROM geversion WHERE carea = 'products'").toInt(), version);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM dehistosoc").toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductSchemaTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return std::string(testdb::engineName(info.param)); });
