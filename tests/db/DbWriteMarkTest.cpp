// Connection::writeMark: inside a SQLite write transaction two marks of a table are equal
// exactly when no row of it was written between them, however the rows were written (a
// statement, a batch, a trigger, a whole table emptied at once), and a rollback to a
// savepoint, DDL or another transaction makes them differ. Outside a write transaction, and
// on PostgreSQL, there is no mark.
#include "DbListing.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

class DbWriteMarks : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* sql : {"CREATE TABLE tdb_cuotas (id INTEGER PRIMARY KEY, nsaldo NUMERIC(14,2))",
                                "CREATE TABLE tdb_otra (id INTEGER PRIMARY KEY, nsaldo NUMERIC(14,2))",
                                "INSERT INTO tdb_cuotas (id, nsaldo) VALUES (1, 10), (2, 20)",
                                "INSERT INTO tdb_otra (id, nsaldo) VALUES (1, 10)"})
            ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << conn().lastError().toStdString();
    }
    std::optional<Connection::WriteMark> mark() { return conn().writeMark(QStringLiteral("TDB_Cuotas")); }
};

TEST_P(DbWriteMarks, EqualOnlyWhileNoRowOfTheTableWasWritten) {
    if (isPg()) {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        EXPECT_FALSE(mark());
        return;
    }
    EXPECT_FALSE(mark()) << "outside a transaction";
    ASSERT_TRUE(conn().exec(QStringLiteral("CREATE TRIGGER tdb_copia AFTER UPDATE ON tdb_otra WHEN new.nsaldo = 99"
                                           " BEGIN UPDATE tdb_cuotas SET nsaldo = 99 WHERE id = 1; END")));
    struct Case {
        const char* name;
        std::vector<const char*> between;   // statements between the two marks
        bool batch;                         // a row of the table written through a batch as well
        bool equal;
    };
    const Case cases[] = {
        {"nothing", {}, false, true},
        {"a read of the table", {"SELECT * FROM tdb_cuotas"}, false, true},
        {"another table written", {"UPDATE tdb_otra SET nsaldo = 11"}, false, true},
        {"a write of the table that finds no row", {"UPDATE tdb_cuotas SET nsaldo = 0 WHERE id = 9"}, false, true},
        {"a row updated to the value it had", {"UPDATE tdb_cuotas SET nsaldo = 10 WHERE id = 1"}, false, false},
        {"a row inserted", {"INSERT INTO tdb_cuotas (id, nsaldo) VALUES (3, 30)"}, false, false},
        {"a row inserted by a batch", {}, true, false},
        {"a row written by a trigger of another table", {"UPDATE tdb_otra SET nsaldo = 99"}, false, false},
        {"the whole table emptied", {"DELETE FROM tdb_cuotas"}, false, false},
        {"a savepoint's write rolled back",
         {"SAVEPOINT s1", "UPDATE tdb_otra SET nsaldo = 12", "ROLLBACK TO SAVEPOINT s1", "RELEASE SAVEPOINT s1"}, false, false},
        {"an index made", {"CREATE INDEX tdb_cuotas_saldo ON tdb_cuotas (nsaldo)"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        const std::optional<Connection::WriteMark> first = mark();
        ASSERT_TRUE(first);
        for (const char* sql : c.between) ASSERT_TRUE(conn().exec(QString::fromLatin1(sql))) << sql;
        if (c.batch) {
            QString error;
            ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_cuotas"), {QStringLiteral("id"), QStringLiteral("nsaldo")},
                                          {{qint64(4), Decimal(40)}}, &error))
                << error.toStdString();
        }
        EXPECT_EQ(mark() == first, c.equal);
        // Rolled back: the next case starts from the same rows.
    }
    // Marks of two transactions differ even with nothing written in either.
    std::optional<Connection::WriteMark> earlier;
    {
        Transaction tx(conn());
        earlier = mark();
        ASSERT_TRUE(tx.commit());
    }
    Transaction tx(conn());
    EXPECT_NE(mark(), earlier);
}

VELNOR_DB_TEST_SUITE(DbWriteMarks);

}  // namespace
