// Migrations built from column metadata: a table created whole when missing, grown by the
// columns it lacks when a stub exists, and typed values made fit for their columns.
#include "schema/ColumnDef.h"
#include "schema/Schema.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

// Runs schema steps against the test connection and checks the result through the live table: its
// column list, a row that was there before, and values written and read back. Both tests start
// from the same column list, turn it into a step with ensureTable, and execute that step through
// runStep. The second test also passes its values through toColumn on the way in and on the way
// out.
class SchemaStepsTest : public DbTest {};

// Order matters: tableColumns is compared with columnNames of this list, and the stub table below
// holds its first two entries, so the columns added after them end up in the same order.
const std::vector<schema::ColumnDef> kRecord = {
    schema::text("ccodigo", 4), schema::text("cnombre", 30), schema::flag("cactivo", u'S'),
    schema::amount("nmonto", 14, 2), schema::whole("ndias"), schema::bigWhole("nconsecu"),
    schema::date("dfecha"), schema::timestamp("dcreado"), schema::memo("cnota"),
};

// A step carries either a function or SQL text, and the function wins when set. The SQL path never
// writes to error, so a failure there leaves the caller's message as it was.
bool runStep(Connection& c, const schema::Step& s, QString* error) {
    return s.run ? s.run(c, error) : c.exec(schema::ddl(c, s.sql));
}

TEST_P(SchemaStepsTest, EnsureTableCreatesThenAddsOnlyMissingColumns) {
    Connection& c = conn();
    QString error;
    ASSERT_TRUE(c.exec("CREATE TABLE zzstub (ccodigo VARCHAR(4) PRIMARY KEY, cnombre VARCHAR(30) NOT NULL DEFAULT '')"));
    // The row exists before the new columns do, so they have to supply a value for it.
    ASSERT_TRUE(c.exec("INSERT INTO zzstub (ccodigo, cnombre) VALUES ('0001', 'Viejo')"));
    ASSERT_TRUE(runStep(c, schema::ensureTable("zzstub", kRecord, {"ccodigo"}), &error)) << error.toStdString();
    EXPECT_EQ(c.tableColumns("zzstub"), schema::columnNames(kRecord));
    // A second run changes nothing; the old row got every new column's default.
    ASSERT_TRUE(runStep(c, schema::ensureTable("zzstub", kRecord, {"ccodigo"}), &error)) << error.toStdString();
    Cursor r;
    ASSERT_TRUE(c.exec("SELECT cnombre, cactivo, nmonto, ndias, dfecha, cnota FROM zzstub", {}, &r));
    EXPECT_EQ(r.value("cnombre").toString(), "Viejo");
    EXPECT_EQ(r.value("cactivo").toString(), "S");
    EXPECT_EQ(r.value("nmonto").toDecimal(), Decimal());
    EXPECT_EQ(r.value("ndias").toInt(), 0);
    EXPECT_TRUE(r.value("dfecha").isNull());
    EXPECT_EQ(r.value("cnota").toString(), "");

    ASSERT_TRUE(runStep(c, schema::ensureTable("zznew", kRecord, {"ccodigo"}), &error)) << error.toStdString();
    EXPECT_EQ(c.tableColumns("zznew"), schema::columnNames(kRecord));
    // Both rows share one key within a single statement, so only a primary key on the created
    // table can refuse it.
    EXPECT_FALSE(c.exec("INSERT INTO zznew (ccodigo) VALUES ('0001'), ('0001')")) << "the key holds";
    // Unlike ensureTable, addColumns does not create a table that is absent; it fails.
    EXPECT_FALSE(runStep(c, schema::addColumns("zzmissing", kRecord), &error));
}

TEST_P(SchemaStepsTest, ValuesAreTypedForTheirColumns) {
    Connection& c = conn();
    QString error;
    ASSERT_TRUE(runStep(c, schema::ensureTable("zzvals", kRecord, {"ccodigo"}), &error)) << error.toStdString();
    // The amount 1234.567 is rounded to its column's two decimals, 1234.57. The big integer is
    // 2^53 + 1, which a double cannot hold, so a detour through floating point would show.
    const struct { const char* column; Value in; Value stored; } cases[] = {
        {"cnombre", Value("Ahorro  "), Value("Ahorro")},
        {"cnombre", Value(), Value("")},
        {"cactivo", Value(), Value("S")},
        {"nmonto", Value("1234.567"), Value(Decimal::fromString(u"1234.57"))},
        {"nmonto", Value(), Value(Decimal())},
        {"ndias", Value("45"), Value(qint64(45))},
        {"nconsecu", Value(qint64(9007199254740993LL)), Value(qint64(9007199254740993LL))},
        {"dfecha", Value(QDate(2026, 12, 27)), Value(QDate(2026, 12, 27))},
        {"dfecha", Value(""), Value()},
        {"dcreado", Value(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 59))), Value(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 59)))},
    };
    int n = 0;
    for (const auto& k : cases) {
        const schema::ColumnDef* def = schema::findColumn(kRecord, k.column);
        ASSERT_NE(def, nullptr);
        // Case 1 gets key "0001", which fits the four-character column and keeps each case in its
        // own row.
        const QString code = QString::number(++n).rightJustified(4, u'0');
        const Value v = schema::toColumn(*def, k.in);
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO zzvals (ccodigo, %1) VALUES (?, ?)").arg(k.column), {code, v}))
            << k.column << c.lastError().toStdString();
        Cursor r;
        ASSERT_TRUE(c.exec(QStringLiteral("SELECT %1 FROM zzvals WHERE ccodigo = ?").arg(k.column), {code}, &r));
        // Converted again so that the comparison does not depend on the type the driver returns.
        const Value back = schema::toColumn(*def, r.value(QString::fromLatin1(k.column)));
        EXPECT_EQ(back, k.stored) << k.column << " case " << n;
    }
}

VELNOR_DB_TEST_SUITE(SchemaStepsTest);

}  // namespace
