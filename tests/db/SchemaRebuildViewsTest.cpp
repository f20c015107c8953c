// A table rebuilt by a column upgrade keeps the views over it: SQLite checks every view
// when the rebuilt table takes the old name back, so a view over the dropped table would
// fail the upgrade ("error in view ..."); the rebuild drops those views (and the views
// over them) first and lays them down again afterwards.
#include "TestDb.h"

#include "schema/ColumnUpgrade.h"

#include <gtest/gtest.h>

namespace {

class SchemaRebuildViews : public DbTest {
protected:
    QStringList accountsOfCentre(const char* centre) {
        Cursor rows;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon, cdescripci, cmodifpres FROM vr_nucleo_cuentasxccostoxdepto"
                                               " WHERE cconcgasto = ? ORDER BY ccuentacon"),
                                {QString::fromLatin1(centre)}, &rows))
            << conn().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, 0).toString().trimmed() + u'/' + rows.value(r, 1).toString().trimmed() + u'/' +
                       rows.value(r, 2).toString().trimmed();
        return out;
    }
};
VELNOR_DB_TEST_SUITE(SchemaRebuildViews);

// The chart gets a wider amount column under the view of the accounts per centre; the
// view answers as before on both engines.
TEST_P(SchemaRebuildViews, ChartUpgradeKeepsTheAccountsPerCentre) {
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cpresupue, nmtodebito)"
                            " VALUES ('5-101', 'Papelería', 'S', 12.5), ('5-102', 'Viáticos', 'N', 0)"));
    ASSERT_TRUE(conn().exec("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('C1', '5-101'), ('C1', '5-102'),"
                            " ('C2', '5-102')"));
    const QStringList before = accountsOfCentre("C1");
    EXPECT_EQ(before, QStringList({"5-101/Papelería/S", "5-102/Viáticos/N"}));
    QString error;
    ASSERT_TRUE(schema::changeColumnTypes(conn(), "cocatalogo", {"nmtodebito"}, "NUMERIC(20,2)", &error))
        << error.toStdString();
    EXPECT_EQ(accountsOfCentre("C1"), before);
    EXPECT_EQ(accountsOfCentre("C2"), QStringList({"5-102/Viáticos/N"}));
    EXPECT_EQ(conn().scalar("SELECT nmtodebito FROM cocatalogo WHERE ccuentacon = '5-101'").toDecimal(),
              Decimal::fromString(u"12.5"));
}

// An older SQLite database whose table lacks the amount checks: the start's rebuild keeps
// a view over it, a view over that view (made first in the file's order), and leaves an
// unrelated view alone.
TEST_P(SchemaRebuildViews, AmountChecksRebuildKeepsViewsOverViews) {
    if (isPg()) GTEST_SKIP() << "PostgreSQL alters columns in place";
    for (const char* sql : {
             "CREATE TABLE zzsaldos (ccodigo VARCHAR(3) PRIMARY KEY, nsaldo NUMERIC(18,2))",
             "CREATE TABLE zzotra (ccodigo VARCHAR(3) PRIMARY KEY)",
             "CREATE VIEW zzvista AS SELECT ccodigo, nsaldo FROM zzsaldos WHERE nsaldo > 0",
             "CREATE VIEW zzvista_total AS SELECT SUM(nsaldo) AS ntotal FROM zzvista",
             "CREATE VIEW zzajena AS SELECT ccodigo FROM zzotra",
             "INSERT INTO zzsaldos VALUES ('001', 10.25), ('002', -3), ('003', 4)",
         })
        ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql << conn().lastError().toStdString();
    const QString unrelated = conn().scalar("SELECT sql FROM sqlite_master WHERE name = 'zzajena'").toString();
    QString error;
    ASSERT_TRUE(schema::ensureAmountChecks(conn(), &error)) << error.toStdString();
    EXPECT_TRUE(conn().scalar("SELECT sql FROM sqlite_master WHERE name = 'zzsaldos'").toString().contains("CHECK"));
    EXPECT_EQ(conn().scalar("SELECT ntotal FROM zzvista_total").toDecimal(), Decimal::fromString(u"14.25"));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM zzvista").toInt(), 2);
    EXPECT_EQ(conn().scalar("SELECT sql FROM sqlite_master WHERE name = 'zzajena'").toString(), unrelated);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name LIKE 'zz%'").toInt(), 3);
}

}  // namespace
