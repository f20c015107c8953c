// The chart snapshots' dates: the date a snapshot of each month code should have, and the
// upgrade of a database whose closings stamped their snapshots with the moment they ran.
#include "schema/Schema.h"
#include "schema/SnapshotDates.h"

#include "TestDb.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(y, m, d), QTime(h, min, s)); }

TEST(SnapshotDate, TheLastDayOfTheMonthClosed) {
    const struct {
        const char* name;
        QDateTime stamp;
        const char* month;
        int fiscalMonth;
        std::optional<QDateTime> date;
    } cases[] = {
        {"closed days later", at(2024, 2, 5, 9, 30), "01", 12, at(2024, 1, 31)},
        {"a leap February", at(2024, 3, 4, 16), "02", 12, at(2024, 2, 29)},
        {"closed on its last day", at(2024, 3, 31, 18), "03", 12, at(2024, 3, 31)},
        {"closed before its end", at(2024, 4, 20, 8), "04", 12, at(2024, 4, 30)},
        {"December closed in January", at(2025, 1, 6, 10), "12", 12, at(2024, 12, 31)},
        {"closed eleven months later", at(2024, 12, 20), "01", 12, at(2024, 1, 31)},
        {"the fiscal closing", at(2025, 1, 6, 10, 0, 1), "13", 12, at(2024, 12, 31, 23, 59, 59)},
        {"the fiscal closing of September", at(2024, 10, 3, 11), "13", 9, at(2024, 9, 30, 23, 59, 59)},
        {"a code with blanks", at(2024, 6, 3), " 5", 12, at(2024, 5, 31)},
        {"no month 14", at(2024, 6, 3), "14", 12, std::nullopt},
        {"no month 0", at(2024, 6, 3), "00", 12, std::nullopt},
        {"no code", at(2024, 6, 3), "", 12, std::nullopt},
        {"the fiscal closing without its month", at(2025, 1, 6), "13", 0, std::nullopt},
        {"no stamp", QDateTime(), "01", 12, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(schema::snapshotDate(c.stamp, QString::fromLatin1(c.month), c.fiscalMonth), c.date);
    }
}

class SnapshotDatesTest : public DbTest {};

// A database of version 2 with the snapshots of two accounts as its closings left them.
// Monthly periods: each off its month's last day moves there (the fiscal closing to that
// day's last second), its figures kept; one on its own day stays; two closings of one
// month, a code that is no month and user-defined periods are left alone. Opening the
// database again changes nothing.
TEST_P(SnapshotDatesTest, TheUpgradeMovesEachSnapshotToItsMonthsLastDay) {
    const struct {
        const char* month;
        QDateTime stamp, monthly;
    } rows[] = {
        {"01", at(2024, 2, 5, 9, 30), at(2024, 1, 31)},
        {"02", at(2024, 3, 4, 16), at(2024, 2, 29)},
        {"03", at(2024, 3, 31, 18), at(2024, 3, 31, 18)},
        {"04", at(2024, 5, 3, 8), at(2024, 5, 3, 8)},          // April closed twice: which one is April's?
        {"04", at(2024, 4, 30, 12), at(2024, 4, 30, 12)},
        {"12", at(2025, 1, 6, 10), at(2024, 12, 31)},
        {"13", at(2025, 1, 6, 10, 0, 1), at(2024, 12, 31, 23, 59, 59)},
        {"01", at(2025, 2, 1), at(2025, 1, 31)},
        {"14", at(2025, 3, 2), at(2025, 3, 2)},
    };
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(conn().exec("DELETE FROM cocatahist"));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET ntipoperio = ?, cmescierre = '12'", {kind}));
        ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 2 WHERE carea = 'accounting'"));
        int n = 0;
        for (const auto& r : rows)
            for (const char* account : {"1-101-01-01", "2-201-01-01"})
                ASSERT_TRUE(conn().exec("INSERT INTO cocatahist (ccuentacon, dfechacata, cmescierre, nmtodebito, ncremesant)"
                                        " VALUES (?, ?, ?, ?, ?)",
                                        {account, r.stamp, r.month, Decimal(++n), Decimal::fromString(u"0.01")}))
                    << conn().lastError().toStdString();
        QString error;
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_EQ(conn().scalar("SELECT nversion FROM geversion WHERE carea = 'accounting'").toInt(), 3);
        // The closings left as they were are named once, in the order they ran.
        const QStringList notices = schema::startNotices();
        ASSERT_EQ(notices.size(), 1);
        const QString left = kind == 1
            ? QStringLiteral("mes 04 (cerrado el 03/05/2024 08:00), mes 14 (cerrado el 02/03/2025 00:00)")
            : QStringLiteral("mes 01 (cerrado el 05/02/2024 09:30), mes 02 (cerrado el 04/03/2024 16:00), mes 03 (cerrado el"
                             " 31/03/2024 18:00), mes 04 (cerrado el 30/04/2024 12:00), mes 04 (cerrado el 03/05/2024 08:00),"
                             " mes 12 (cerrado el 06/01/2025 10:00), mes 13 (cerrado el 06/01/2025 10:00), mes 01 (cerrado el"
                             " 01/02/2025 00:00), mes 14 (cerrado el 02/03/2025 00:00)");
        EXPECT_EQ(notices.first(),
                  QStringLiteral("Al actualizar la base de datos no se pudo llevar al último día de su mes la instantánea del"
                                 " catálogo de estos cierres: ")
                      + left + QStringLiteral(". Revise los reportes de esos meses."));
        n = 0;
        for (const auto& r : rows)
            for (const char* account : {"1-101-01-01", "2-201-01-01"}) {
                SCOPED_TRACE(std::string(r.month) + " " + account);
                Cursor row;
                ASSERT_TRUE(conn().exec("SELECT dfechacata, cmescierre, ncremesant FROM cocatahist WHERE ccuentacon = ?"
                                        " AND nmtodebito = ?",
                                        {account, Decimal(++n)}, &row));
                ASSERT_EQ(row.rowCount(), 1);
                EXPECT_EQ(row.value(0, 0).toDateTime(), kind == 1 ? r.monthly : r.stamp);
                EXPECT_EQ(row.value(0, 1).toString(), r.month);
                EXPECT_EQ(row.value(0, 2).toDecimal(), Decimal::fromString(u"0.01"));
            }
        const QString upgraded = testdb::snapshot(conn());
        ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 2 WHERE carea = 'accounting'"));
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), upgraded) << "a second upgrade moves nothing";
        ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
        EXPECT_TRUE(schema::startNotices().isEmpty()) << "a start that upgrades nothing tells nothing";
    }
}

VELNOR_DB_TEST_SUITE(SnapshotDatesTest);

}  // namespace
