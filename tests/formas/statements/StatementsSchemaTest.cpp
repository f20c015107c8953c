// What the statement reads of the member record is laid down on both engines, the
// member's history copy included.
#include "StatementsTestSupport.h"

#include "schema/Schema.h"

#include <QRegularExpression>

namespace {

// Adds nothing to its base; it gives these tests a suite name of their own, which the registration
// at the end needs.
class StatementsSchemaTest : public StatementsTest {};

TEST_P(StatementsSchemaTest, MemberColumnsCataloguesAndTheHistoryCopy) {
    const QStringList added = {QStringLiteral("ccodsubdep"), QStringLiteral("ccodgrupos"), QStringLiteral("csexoasoci"),
                               QStringLiteral("cemailasoc"), QStringLiteral("cemisiones"), QStringLiteral("cteletraba"),
                               QStringLiteral("cextentrab"), QStringLiteral("ctelecelul"), QStringLiteral("cteledomic"),
                               QStringLiteral("cmuestclav")};
    // Both tables are checked with EXPECT, so one run names each missing column instead of
    // stopping at the first.
    for (const QString& column : added) {
        EXPECT_TRUE(conn().columnExists(QStringLiteral("asmaestras"), column)) << column.toStdString();
        EXPECT_TRUE(conn().columnExists(QStringLiteral("ashmaestra"), column)) << column.toStdString();
    }
    // The whole list is compared, so an extra column or a different order fails as well as a
    // missing one.
    EXPECT_EQ(conn().tableColumns(QStringLiteral("assubdepar")), (QStringList{QStringLiteral("ccodsubdep"), QStringLiteral("cnombsubde")}));
    EXPECT_EQ(conn().tableColumns(QStringLiteral("asgrupinte")), (QStringList{QStringLiteral("ccodgrupos"), QStringLiteral("cnombgrupo")}));
    // A member written without them holds empty texts.
    insert(QStringLiteral("asmaestras"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")}});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cemailasoc FROM asmaestras WHERE cidasociad = 'A1'")).type(), Value::Type::Text);
}

// A database laid down before the statements' transaction indexes: upgrading it from
// each version adds, on SQLite, the index that version lacked (the run's transaction
// order; the life interest answered from the index), keeps every row, and on PostgreSQL
// lays nothing down; opening it again changes nothing.
TEST_P(StatementsSchemaTest, OlderDatabaseGetsTheTransactionIndexes) {
    // One upgrade to replay: the version written back into geversion, the index dropped beforehand
    // on SQLite, and that index's columns in key order.
    struct Case {
        int fromVersion;
        const char* index;
        QStringList columns;
    };
    // Only the case's own index is dropped, so on SQLite the upgrade from 7 still finds
    // crregitran_life_interest in place and has to get past it.
    const Case cases[] = {
        {7, "crregitran_statement_lines",
         {QStringLiteral("cidasociad"), QStringLiteral("cnumoperac"), QStringLiteral("dfetransac"), QStringLiteral("nnumconsec")}},
        {8, "crregitran_life_interest", {QStringLiteral("cnumoperac"), QStringLiteral("cidasociad"), QStringLiteral("ninterescor")}},
    };
    // Two rows of one member and date, inserted with sequence 2 before 1, give the snapshots
    // transactions that the upgrade must keep.
    for (const auto& [operation, sequence] : {std::pair{"OP2", 2}, std::pair{"OP1", 1}})
        insert(QStringLiteral("crregitran"), {{QStringLiteral("cidasociad"), QStringLiteral("A1")},
                                              {QStringLiteral("cnumoperac"), QString::fromLatin1(operation)},
                                              {QStringLiteral("dfetransac"), QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
                                              {QStringLiteral("nnumconsec"), sequence}});
    // Cuts the geversion section out of a snapshot, from its heading up to the next "[". The
    // version is set back before the upgrade and raised by it, so that section differs even when
    // every other row is kept.
    const QRegularExpression versions(QStringLiteral("\\[geversion\\][^\\[]*"));
    // Read before the loop sets the version back, so the expected value follows the schema and
    // needs no edit when a version is added.
    const int latest = conn().scalar(QStringLiteral("SELECT nversion FROM geversion WHERE carea = 'statements'")).toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QString index = QString::fromLatin1(c.index);
        // Without IF EXISTS the drop also proves that a newly laid down SQLite database already
        // had the index.
        if (!isPg()) ASSERT_TRUE(conn().exec(QStringLiteral("DROP INDEX ") + index));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geversion SET nversion = ? WHERE carea = 'statements'"), {c.fromVersion}));
        const QString before = testdb::snapshot(conn()).remove(versions);

        QString error;
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nversion FROM geversion WHERE carea = 'statements'")).toInt(), latest);
        EXPECT_EQ(testdb::snapshot(conn()).remove(versions), before);
        if (isPg()) {
            // Limited to the current schema, so an index of the same name in another schema is not
            // counted.
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema()"
                                                   " AND indexname = ?"),
                                    {index})
                          .toInt(),
                      0);
        } else {
            Cursor columns;
            // Gives one row per indexed column, with seqno as its position in the key. A missing
            // index gives no rows, so the comparison below fails for it too.
            ASSERT_TRUE(conn().exec(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index}, &columns));
            QStringList names;
            for (int r = 0; r < columns.rowCount(); ++r) names << columns.value(r, 0).toString();
            EXPECT_EQ(names, c.columns);
        }
        // Taken with the geversion section left in, because a second ensure must not change the
        // stored version either.
        const QString upgraded = testdb::snapshot(conn());
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), upgraded);
    }
}

VELNOR_DB_TEST_SUITE(StatementsSchemaTest);

}  // namespace
