// The columns and widths a connection keeps of each table (tableColumns, columnExists,
// textWidths, numericWidths): read from the catalogue once, kept across DDL that cannot
// change them (a temporary table, an index, another table), read again after DDL that may
// (an ALTER TABLE of the table, one whose table is not plainly named) and after a
// rollback that undoes DDL.
#include "DbPrinters.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbCatalogueCache : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_socios (id INTEGER PRIMARY KEY, cnombre VARCHAR(40),"
                                               " nsaldo NUMERIC(14,2))")));
        ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TABLE tdb_otra (id INTEGER, ctexto VARCHAR(5))")));
    }
    // What the layer keeps of tdb_socios, read as the writers read it (the widths first,
    // whose read brings the columns along); `reads` gets the catalogue reads this took.
    QString shape(qint64* reads = nullptr) {
        const qint64 before = conn().statementCount();
        const auto& text = conn().textWidths(QStringLiteral("tdb_socios"));
        const auto& numeric = conn().numericWidths(QStringLiteral("tdb_socios"));
        QStringList parts{conn().tableColumns(QStringLiteral("tdb_socios")).join(u',')};
        for (const QString& column : conn().tableColumns(QStringLiteral("tdb_socios")))
            if (text.contains(column)) parts << QStringLiteral("%1=%2").arg(column).arg(text.value(column));
        for (auto it = numeric.cbegin(); it != numeric.cend(); ++it)
            parts << QStringLiteral("%1=%2,%3").arg(it.key()).arg(it->precision).arg(it->scale);
        parts << (conn().columnExists(QStringLiteral("tdb_socios"), QStringLiteral("CNOTA")) ? "cnota" : "-");
        if (reads) *reads = conn().statementCount() - before;
        return parts.join(u' ');
    }
};

TEST_P(DbCatalogueCache, OneReadServesColumnsAndWidths) {
    qint64 reads = -1;
    EXPECT_EQ(shape(&reads), "id,cnombre,nsaldo cnombre=40 nsaldo=14,2 -");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(shape(&reads), "id,cnombre,nsaldo cnombre=40 nsaldo=14,2 -");
    EXPECT_EQ(reads, 0);
}

// After each DDL statement: whether what is kept of tdb_socios was read again, and what
// the layer then answers for it, always the catalogue's truth.
TEST_P(DbCatalogueCache, DdlDropsWhatItMayChange) {
    const QString before = QStringLiteral("id,cnombre,nsaldo cnombre=40 nsaldo=14,2 -");
    const QString added = QStringLiteral("id,cnombre,nsaldo,cnota cnombre=40 cnota=12 nsaldo=14,2 cnota");
    struct Case {
        const char* ddl;
        bool readAgain;
        QString shape;
    } cases[] = {
        {"CREATE TEMP TABLE IF NOT EXISTS tmp_liquida (s_socio VARCHAR(20), s_monto NUMERIC(14,2))", false, before},
        {"CREATE TEMP TABLE IF NOT EXISTS tmp_liquida (s_socio VARCHAR(20), s_monto NUMERIC(14,2))", false, before},
        {"DROP TABLE tmp_liquida", false, before},
        {"CREATE INDEX ix_tdb_socios_nombre ON tdb_socios (cnombre)", false, before},
        {"DROP INDEX ix_tdb_socios_nombre", false, before},
        {"CREATE TABLE tdb_nueva (id INTEGER)", false, before},
        {"ALTER TABLE tdb_otra ADD COLUMN cmas VARCHAR(3)", false, before},
        {"CREATE VIEW tdb_vista AS SELECT id FROM tdb_otra", false, before},
        {"DROP VIEW tdb_vista", false, before},
        {"  alter table TDB_SOCIOS add column cnota varchar(12)", true, added},
        // A renamed table changes a name other than the one given; a quoted name is not
        // plain: both drop every table's.
        {"ALTER TABLE tdb_nueva RENAME TO tdb_renombrada", true, added},
        {"ALTER TABLE \"tdb_otra\" ADD COLUMN cotra INTEGER", true, added},
    };
    qint64 reads = -1;
    ASSERT_EQ(shape(&reads), before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ddl);
        ASSERT_TRUE(conn().exec(QString::fromLatin1(c.ddl))) << conn().lastError().toStdString();
        EXPECT_EQ(shape(&reads), c.shape);
        EXPECT_EQ(reads, c.readAgain ? 1 : 0);
    }
    // The other tables are seen as they are now.
    EXPECT_EQ(conn().tableColumns(QStringLiteral("tdb_otra")), (QStringList{"id", "ctexto", "cmas", "cotra"}));
    EXPECT_EQ(conn().textWidths(QStringLiteral("tdb_otra")).value(QStringLiteral("cmas")), 3);
    EXPECT_TRUE(conn().tableExists(QStringLiteral("tdb_renombrada")));
    EXPECT_FALSE(conn().tableExists(QStringLiteral("tdb_nueva")));
}

// DDL undone by a rollback, of the transaction or of a savepoint, leaves the layer
// answering what the catalogue holds again.
TEST_P(DbCatalogueCache, RolledBackDdlIsForgotten) {
    const QString before = QStringLiteral("id,cnombre,nsaldo cnombre=40 nsaldo=14,2 -");
    const QString added = QStringLiteral("id,cnombre,nsaldo,cnota cnombre=40 cnota=12 nsaldo=14,2 cnota");
    const QString alter = QStringLiteral("ALTER TABLE tdb_socios ADD COLUMN cnota VARCHAR(12)");
    ASSERT_EQ(shape(), before);
    {
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(alter));
        EXPECT_EQ(shape(), added);
    }
    EXPECT_EQ(shape(), before);
    {
        Transaction tx(conn());
        {
            Transaction inner(conn());
            ASSERT_TRUE(conn().exec(alter));
            EXPECT_EQ(shape(), added);
        }
        EXPECT_EQ(shape(), before);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(shape(), before);
    {
        Transaction tx(conn());
        ASSERT_TRUE(conn().exec(alter));
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(shape(), added);
}

// A missing table is asked again each time (another connection may create it), and a
// look into the catalogue leaves the last statement's outcome for its caller.
TEST_P(DbCatalogueCache, MissingTablesAreAskedAgainAndOutcomesKept) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    EXPECT_FALSE(conn().tableExists(QStringLiteral("tdb_tardia")));
    ASSERT_TRUE(other->exec(QStringLiteral("CREATE TABLE tdb_tardia (id INTEGER, cnombre VARCHAR(9))")))
        << other->lastError().toStdString();
    EXPECT_TRUE(conn().columnExists(QStringLiteral("tdb_tardia"), QStringLiteral("cnombre")));

    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE tdb_otra SET ctexto = 'x'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_otra (id) VALUES (1), (2)")));
    EXPECT_EQ(conn().rowsAffected(), 2);
    EXPECT_TRUE(conn().columnExists(QStringLiteral("tdb_otra"), QStringLiteral("ctexto")));
    EXPECT_EQ(conn().rowsAffected(), 2);
    EXPECT_FALSE(conn().exec(QStringLiteral("SELECT nada FROM tdb_otra")));
    const QString error = conn().lastError();
    EXPECT_FALSE(conn().tableExists(QStringLiteral("tdb_ninguna")));
    EXPECT_EQ(conn().lastError(), error);
}

VELNOR_DB_TEST_SUITE(DbCatalogueCache);

}  // namespace
