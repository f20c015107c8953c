// The members migration of the exit on a database laid down before it: the resignation
// record keeps its rows under its new key, and the history copy of the member master is
// made with the master's columns.
#include "TestDb.h"

#include "core/Decimal.h"
#include "schema/Schema.h"

class ResignationSchemaTest : public DbTest {};

TEST_P(ResignationSchemaTest, AnOlderDatabaseKeepsItsResignationsUnderTheNewKey) {
    Connection& c = conn();
    // The record as the member inquiry laid it down, keyed by member and consecutive.
    ASSERT_TRUE(c.exec(QStringLiteral("DROP TABLE ascopaliqu")));
    ASSERT_TRUE(c.exec(QStringLiteral("DROP TABLE ashmaestra")));
    ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE ascopaliqu (cidasociad VARCHAR(20) NOT NULL DEFAULT '',"
                                      " cconsectut INTEGER NOT NULL DEFAULT 0, dfechacrea TIMESTAMP,"
                                      " cstaliquid VARCHAR(2) NOT NULL DEFAULT '', nmontoliq NUMERIC(18,2) NOT NULL DEFAULT 0,"
                                      " ccodcon1 VARCHAR(2) NOT NULL DEFAULT '', ccodcon2 VARCHAR(2) NOT NULL DEFAULT '',"
                                      " ccodigomot VARCHAR(4) NOT NULL DEFAULT '', creversada VARCHAR(1) NOT NULL DEFAULT 'N',"
                                      " dfechareve TIMESTAMP, dfechaingc TIMESTAMP, dfechainga TIMESTAMP, dfechasali TIMESTAMP,"
                                      " dfecharenu TIMESTAMP, PRIMARY KEY (cidasociad, cconsectut))")));
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid, nmontoliq) VALUES"
                                      " ('100', 1, 'RE', 0), ('100', 2, 'LF', 1500.25)")));
    ASSERT_TRUE(c.exec(QStringLiteral("UPDATE geversion SET nversion = 13 WHERE carea = 'members'")));
    QString error;
    ASSERT_TRUE(schema::ensure(c, &error)) << error.toStdString();

    Cursor rows;
    ASSERT_TRUE(c.exec(QStringLiteral("SELECT cconsectut, cstaliquid, nmontoliq, creversada, cobservaci FROM ascopaliqu"
                                      " ORDER BY cconsectut"),
                       {}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(1, QStringLiteral("nmontoliq")).toDecimal(), Decimal(150025) / Decimal(100));
    EXPECT_EQ(rows.value(0, QStringLiteral("cobservaci")).toString(), QString());
    // A resignation numbered like the liquidation of the same member now fits beside it.
    EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid) VALUES ('100', 2, 'RE')")))
        << c.lastError().toStdString();
    EXPECT_FALSE(c.exec(QStringLiteral("INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid) VALUES ('100', 2, 'RE')")));

    const QStringList master = c.tableColumns(QStringLiteral("asmaestras"));
    const QStringList history = c.tableColumns(QStringLiteral("ashmaestra"));
    EXPECT_TRUE(history.contains(QStringLiteral("dfeccierre")));
    for (const char* column : {"cidasociad", "cnombreaso", "dfecpagliq", "czonageogr", "nsalarioas"})
        EXPECT_TRUE(history.contains(QString::fromLatin1(column))) << column;
    EXPECT_EQ(history.size(), master.size() + 1) << "every column the master has, and the closing date";
}

// A new installation lays the history copy in the members area, before later areas grow
// the master: the copy still ends with every column of the master.
TEST_P(ResignationSchemaTest, ANewInstallationsHistoryCopyHoldsEveryColumnOfTheMaster) {
    QStringList master = conn().tableColumns(QStringLiteral("asmaestras"));
    QStringList history = conn().tableColumns(QStringLiteral("ashmaestra"));
    EXPECT_TRUE(history.removeOne(QStringLiteral("dfeccierre")));
    master.sort();
    history.sort();
    EXPECT_EQ(history, master);
}

VELNOR_DB_TEST_SUITE(ResignationSchemaTest);
