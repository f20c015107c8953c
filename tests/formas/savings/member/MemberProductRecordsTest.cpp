// The records of members' products as both engines keep them: every column of every
// record written at its limits and read back the same, the closings' stubs grown into
// the whole records without losing their rows, and the keys that keep rows unique.
#include "DbPrinters.h"
#include "TestDb.h"

#include "schema/Schema.h"
#include "schema/members/DepartmentSchema.h"
#include "schema/savings/MemberProductRecords.h"

namespace mp = schema::memberproducts;
using schema::ColumnDef;
using schema::ColumnKind;

namespace {

// A value that fills the column: every character of a text (one outside ASCII), the
// largest amount both engines keep exactly at the column's scale, a time stamp with
// seconds.
Value sampleOf(const ColumnDef& c, int row) {
    switch (c.kind) {
    case ColumnKind::Flag: return Value(row == 0 ? QStringLiteral("S") : QStringLiteral("N"));
    case ColumnKind::Text:
    case ColumnKind::Memo: {
        const int width = c.kind == ColumnKind::Memo ? 300 : c.width;
        QString t = QStringLiteral("ñ") + QString::number(row);
        while (t.size() < width) t += QChar(char16_t(u'a' + t.size() % 26));
        return Value(t.left(width));
    }
    case ColumnKind::Whole: return Value(qint64(2000000000 + row));
    case ColumnKind::BigWhole: return Value(qint64(9000000000LL + row));
    case ColumnKind::Numeric: {
        // Fifteen significant digits at most: what a double (SQLite's storage) keeps.
        const int digits = std::min({c.width - c.scale, 12, 15 - c.scale});
        QString t = QString(digits, u'9');
        if (c.scale > 0) t += u'.' + QString(c.scale - 1, u'4') + QChar(u'0' + 1 + row);
        return Value(Decimal::fromString(t));
    }
    case ColumnKind::Date: return Value(QDate(2024, 2, 29).addDays(row));
    case ColumnKind::Timestamp: return Value(QDateTime(QDate(2023, 12, 31).addDays(row), QTime(23, 59, 58)));
    }
    return {};
}

struct Record {
    const char* table;
    std::vector<ColumnDef> columns;
};

std::vector<Record> records() {
    std::vector<ColumnDef> parameters = mp::parametersRecord();
    parameters.insert(parameters.end(), mp::parametersOptionalRecord().begin(), mp::parametersOptionalRecord().end());
    return {
        {"dededucaso", mp::instanceRecord()},
        {"dehdeducas", mp::instanceSnapshotRecord()},
        {"dehistosoc", mp::movementRecord()},
        {"deparamgen", parameters},
        {"plgestione", mp::collectionProcedureRecord()},
        {"placciones", mp::collectionRangeRecord()},
        {"deprodcong", mp::freezeRecord()},
        {"deprodusua", mp::userProductRecord()},
        {"decambprod", mp::productChangeRecord()},
        {"decamcuota", mp::quotaChangeRecord()},
        {"crbitsegge", mp::collectionLogRecord()},
        {"decargotra", mp::movementChargeRecord()},
        {"deproblock", mp::exitFreezeRecord()},
        {"cabitacora", mp::formSwitchRecord()},
        {"deranahorr", mp::timeRangeRecord()},
        {"asdepartam", schema::departmentRecord()},
    };
}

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

}  // namespace

class MemberProductRecordsTest : public DbTest {};
VELNOR_DB_TEST_SUITE(MemberProductRecordsTest);

// Each record holds exactly its columns, and two rows at the columns' limits come back
// as written, column by column.
TEST_P(MemberProductRecordsTest, EveryColumnRoundTrips) {
    for (const Record& r : records()) {
        SCOPED_TRACE(r.table);
        const QString table = QString::fromLatin1(r.table);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(table))) << conn().lastError().toStdString();
        const QStringList names = schema::columnNames(r.columns);
        for (const QString& n : names) EXPECT_TRUE(conn().tableColumns(table).contains(n.toLower())) << n.toStdString();
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i) marks << "?";
        for (int row = 0; row < 2; ++row) {
            Params values;
            for (const ColumnDef& c : r.columns) values.push_back(sampleOf(c, row));
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")),
                                    values))
                << conn().lastError().toStdString();
        }
        // The samples of row 0 sort before those of row 1 in every column.
        Cursor back;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(names.join(", "), table, names[0]), {},
                                &back));
        ASSERT_EQ(back.rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const int at = row;
            for (size_t k = 0; k < r.columns.size(); ++k) {
                const ColumnDef& c = r.columns[k];
                EXPECT_EQ(back.value(at, int(k)), schema::toColumn(c, sampleOf(c, row)))
                    << c.name.toStdString() << " row " << row;
            }
        }
    }
}

// The collection-management log is unique on member, operation, management code, kind
// and consecutive; the user products on user and product; the instances on their key.
TEST_P(MemberProductRecordsTest, KeysKeepRowsUnique) {
    const struct { const char* insert; const char* again; } cases[] = {
        {"INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges) VALUES ('1', '0005-001', '0001', '01', '001')",
         "INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges) VALUES ('1', '0005-001', '0001', '01', '001')"},
        {"INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', '0001')",
         "INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', '0001')"},
        {"INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES ('1', '0001', '001')",
         "INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc) VALUES ('1', '0001', '001')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        ASSERT_TRUE(conn().exec(c.insert)) << conn().lastError().toStdString();
        Transaction tx(conn());
        EXPECT_FALSE(conn().exec(c.again));
    }
    ASSERT_TRUE(conn().exec("INSERT INTO crbitsegge (cidasociad, cnumoperac, ccodigoges, ccodtipacc, cconsegges)"
                            " VALUES ('1', '0005-001', '0001', '01', '002')"));
    // A new instance takes the procedure "0000", which the catalogue always holds.
    EXPECT_EQ(conn().scalar("SELECT ccodigoges FROM dededucaso").toString(), "0000");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plgestione WHERE ccodigoges = '0000'").toInt(), 1);
    // Freezes are numbered by the database, rising.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(conn().exec("INSERT INTO deprodcong (cidasociad, ccoddeducc, cnumdeducc, cproconged) VALUES ('1', '0001', '001', 'S')"));
    Cursor f;
    ASSERT_TRUE(conn().exec("SELECT nconsecuti FROM deprodcong ORDER BY nconsecuti", {}, &f));
    ASSERT_EQ(f.rowCount(), 2);
    EXPECT_LT(f.value(0, 0).toInt(), f.value(1, 0).toInt());
}

// The closings' stubs grow into the whole records, keeping their rows; the instance
// number takes its three characters; a second run changes nothing.
TEST_P(MemberProductRecordsTest, StubsGrowIntoTheRecords) {
    auto db = testdb::make(GetParam(), false);
    Connection& c = *db->conn;
    for (const char* t : {"dededucaso", "dehdeducas"}) {
        const QString head = QString::fromLatin1(t) == "dehdeducas" ? "dpercierre TIMESTAMP NOT NULL, " : "";
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE %1 (%2cidasociad VARCHAR(20) NOT NULL, ccoddeducc VARCHAR(4) NOT NULL,"
                                          " cnumdeducc VARCHAR(10) NOT NULL, nsaldoactu NUMERIC(18,2) NOT NULL DEFAULT 0)")
                               .arg(t, head)));
    }
    ASSERT_TRUE(c.exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nsaldoactu) VALUES ('7', '0002', '001', 15.5)"));
    ASSERT_TRUE(c.exec("CREATE TABLE deparamgen (nconsecu01 BIGINT NOT NULL DEFAULT 1, clicuetran VARCHAR(1) NOT NULL DEFAULT 'N')"));
    ASSERT_TRUE(c.exec("INSERT INTO deparamgen (nconsecu01, clicuetran) VALUES (41, 'S')"));
    ASSERT_TRUE(c.exec("CREATE TABLE dehistosoc (cidasociad VARCHAR(20) NOT NULL DEFAULT '', ccoddeducc VARCHAR(4) NOT NULL DEFAULT '',"
                       " cnumdeducc VARCHAR(3) NOT NULL DEFAULT '', nnumconsec BIGINT NOT NULL DEFAULT 0, ctipomovim VARCHAR(4) NOT NULL DEFAULT '')"));
    ASSERT_TRUE(c.exec("CREATE TABLE gecompania (cnombrecom VARCHAR(60))"));

    QString error;
    ASSERT_TRUE(runSteps(c, mp::memberProductsMigration(4), &error)) << error.toStdString();
    Cursor row;
    ASSERT_TRUE(c.exec("SELECT nsaldoactu, ccodigoges, cprodconge, nmtointere, dfechainic FROM dededucaso", {}, &row));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, 0).toDecimal(), Decimal::fromString(u"15.50"));
    EXPECT_EQ(row.value(0, 1).toString(), "0000");
    EXPECT_EQ(row.value(0, 2).toString(), "N");
    EXPECT_EQ(row.value(0, 3).toDecimal(), Decimal());
    EXPECT_TRUE(row.value(0, 4).isNull());
    EXPECT_EQ(c.textWidths("dededucaso").value("cnumdeducc"), 3);
    EXPECT_EQ(c.textWidths("dehdeducas").value("cnumdeducc"), 3);
    EXPECT_EQ(c.scalar("SELECT nconsecu01 FROM deparamgen").toInt(), 41);
    EXPECT_EQ(c.scalar("SELECT ccodigoges FROM deparamgen").toString(), "0000");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM deparamgen").toInt(), 1);
    EXPECT_EQ(c.tableColumns("dehistosoc").size(), int(mp::movementRecord().size()));

    const QString before = testdb::snapshot(c);
    ASSERT_TRUE(runSteps(c, mp::memberProductsMigration(4), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(c), before);
}
