// BatchInsert, the fast path of the big writes (multi-row inserts on SQLite, COPY on
// PostgreSQL): thousands of rows arrive exactly, and a failing row leaves nothing.
#include "DbPrinters.h"

#include "TestDb.h"

#include "core/Text.h"

#include <gtest/gtest.h>

namespace {

Decimal dec(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

const QStringList kColumns{"id", "ctexto", "nmonto", "dfecha", "dstamp", "nentero"};

// Texts that COPY's text format must escape, or that look like its markers.
const QString kTexts[] = {
    QStringLiteral("tab\there"), QStringLiteral("line\nnext"), QStringLiteral("cr\rhere"),
    QStringLiteral("back\\slash"), QStringLiteral("\\N"), QStringLiteral("\\."),
    QStringLiteral("Peñalosa Núñez €"), QStringLiteral("'; DROP TABLE tdb_lote; --"),
    QStringLiteral(""), QStringLiteral("trailing   "), QStringLiteral("0001"),
    QStringLiteral("emoji \U0001F600 and ñ"),
};

Params rowFor(int i) {
    const QDate day = QDate(2026, 1, 1).addDays(i % 400);
    return {i,
            i % 13 == 0 ? Value() : Value(kTexts[size_t(i) % std::size(kTexts)]),
            Decimal::fromRaw(Decimal::Raw((i * 7919) % 10000000 - 5000000) * 10000),
            i % 17 == 0 ? Value() : Value(day),
            QDateTime(day, QTime(i % 24, i % 60, i % 60, (i % 5) * 100)),
            qint64(i) * 1000000007LL};
}

}  // namespace

class DbBatchInsert : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral(
            "CREATE TABLE tdb_lote (id INTEGER PRIMARY KEY, ctexto VARCHAR(60), nmonto NUMERIC(14,2) NOT NULL,"
            " dfecha DATE, dstamp TIMESTAMP, nentero BIGINT)")))
            << conn().lastError().toStdString();
    }
    // -1 when the count itself fails (a connection left in a bad state).
    qint64 count() {
        const Value n = conn().scalar(QStringLiteral("SELECT count(*) FROM tdb_lote"));
        return n.isNull() ? -1 : n.toInt();
    }
    // The table holds rowFor(1) .. rowFor(rows), each value as given (texts without their
    // trailing blanks).
    void expectRowsBack(int rows) {
        EXPECT_EQ(count(), rows);
        Cursor back;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT id, ctexto, nmonto, dfecha, dstamp, nentero FROM tdb_lote ORDER BY id"), {}, &back));
        ASSERT_EQ(back.rowCount(), rows);
        for (int r = 0; r < rows; ++r) {
            const Params expected = rowFor(r + 1);
            for (int k = 0; k < int(kColumns.size()); ++k) {
                const Value& want = expected[size_t(k)];
                const Value got = back.value(r, k);
                ASSERT_EQ(got.isNull(), want.isNull()) << "row " << r + 1 << " " << kColumns[k].toStdString();
                if (want.isNull()) continue;
                ASSERT_EQ(got, want) << "row " << r + 1 << " " << kColumns[k].toStdString() << ": "
                                     << testing::PrintToString(got) << " vs " << testing::PrintToString(want);
                if (want.isText()) {
                    ASSERT_EQ(got.toString(), text::rtrim(want.toString()));
                }
            }
        }
    }
};

TEST_P(DbBatchInsert, WritesThousandsOfRowsExactly) {
    constexpr int kRows = 5000;
    Decimal total;
    {
        Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        auto batch = conn().batchInsert(QStringLiteral("tdb_lote"), kColumns);
        for (int i = 1; i <= kRows; ++i) {
            const Params row = rowFor(i);
            total += row[2].toDecimal();
            ASSERT_TRUE(batch->add(row)) << batch->error().toStdString();
        }
        ASSERT_TRUE(batch->finish()) << batch->error().toStdString();
        EXPECT_TRUE(batch->error().isEmpty());
        ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
    }
    EXPECT_EQ(count(), kRows);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT SUM(nmonto) FROM tdb_lote")).toDecimal(), total);
    expectRowsBack(kRows);
}

// Fewer rows than a full group, or those after the last full one, go in parts of a power
// of two: every row arrives as given whatever the count, and a row the engine refuses in
// any part fails the batch, the rollback leaving nothing.
TEST_P(DbBatchInsert, RowsAfterTheLastFullGroupArriveExactly) {
    for (const int rows : {1, 2, 3, 7, 37, 63, 64, 65, 101, 127}) {
        SCOPED_TRACE(rows);
        std::vector<Params> list;
        for (int i = 1; i <= rows; ++i) list.push_back(rowFor(i));
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok());
            QString error;
            ASSERT_TRUE(conn().insertRows(QStringLiteral("tdb_lote"), kColumns, list, &error)) << error.toStdString();
            ASSERT_TRUE(tx.commit()) << conn().lastError().toStdString();
        }
        expectRowsBack(rows);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM tdb_lote")));
    }
    // 37 rows go as 32, 4 and 1: a duplicate key in each part.
    for (const int badAt : {5, 34, 37}) {
        SCOPED_TRACE(badAt);
        std::vector<Params> list;
        for (int i = 1; i <= 37; ++i) list.push_back(i == badAt ? Params{1, "dup", dec("1"), Value(), Value(), Value()} : rowFor(i));
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok());
            QString error;
            EXPECT_FALSE(conn().insertRows(QStringLiteral("tdb_lote"), kColumns, list, &error));
            EXPECT_FALSE(error.isEmpty());
        }
        EXPECT_EQ(count(), 0);
    }
}

// Whatever row fails, finish() says so and the rollback leaves the table empty; the
// connection stays usable afterwards.
TEST_P(DbBatchInsert, FailingRowLeavesNothing) {
    struct Case { const char* what; Params bad; };
    const Case cases[] = {
        {"duplicate key", {1, "dup", dec("1.00"), Value(), Value(), Value()}},
        {"NOT NULL", {900, "x", Value(), Value(), Value(), Value()}},
        {"too few values", {901, "x"}},
        {"too many values", {902, "x", dec("1"), Value(), Value(), Value(), "extra"}},
        {"text too long", {903, QString(61, u'x'), dec("1"), Value(), Value(), Value()}},
    };
    for (const auto& c : cases) {
        if (!isPg() && std::string(c.what) == "text too long") continue;  // SQLite does not enforce VARCHAR(n)
        SCOPED_TRACE(c.what);
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok()) << conn().lastError().toStdString();
            auto batch = conn().batchInsert(QStringLiteral("tdb_lote"), kColumns);
            for (int i = 1; i <= 300; ++i) batch->add(rowFor(i));
            batch->add(c.bad);
            for (int i = 301; i <= 600; ++i) batch->add(rowFor(i));
            EXPECT_FALSE(batch->finish());
            EXPECT_FALSE(batch->error().isEmpty());
            EXPECT_FALSE(batch->finish());  // and stays failed
        }
        EXPECT_EQ(conn().transactionDepth(), 0);
        EXPECT_EQ(count(), 0);
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_lote (id, nmonto) VALUES (1, 1)"))) << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM tdb_lote")));
    }
}

// A batch dropped half way, without finish(), must not leave the connection in the
// middle of a COPY.
TEST_P(DbBatchInsert, AbandonedBatchLeavesTheConnectionUsable) {
    for (bool failedFirst : {false, true}) {
        SCOPED_TRACE(failedFirst ? "after a failed row" : "after good rows");
        {
            Transaction tx(conn());
            auto batch = conn().batchInsert(QStringLiteral("tdb_lote"), kColumns);
            ASSERT_TRUE(batch->add(rowFor(1))) << batch->error().toStdString();
            if (failedFirst) {
                EXPECT_FALSE(batch->add({2}));
            }
        }
        EXPECT_EQ(conn().serverOpenTransactions(), 0);
        EXPECT_EQ(count(), 0) << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO tdb_lote (id, nmonto) VALUES (5, 5)"))) << conn().lastError().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM tdb_lote")));
    }
}

TEST_P(DbBatchInsert, RefusesUnsafeOrMissingTargets) {
    struct Case { QString table; QStringList columns; };
    const Case cases[] = {
        {QStringLiteral("tdb_lote; DROP TABLE tdb_lote"), {"id", "nmonto"}},
        {QStringLiteral("tdb_lote"), {"id", "nmonto) VALUES (1, 1); --"}},
        {QStringLiteral("tdb_no_such_table"), {"id"}},
        {QStringLiteral("tdb_lote"), {"id", "no_such_column"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString() + " " + c.columns.join(u',').toStdString());
        {
            Transaction tx(conn());
            auto batch = conn().batchInsert(c.table, c.columns);
            Params row(size_t(c.columns.size()), Value(1));
            batch->add(row);
            EXPECT_FALSE(batch->finish());
            EXPECT_FALSE(batch->error().isEmpty());
        }
        EXPECT_TRUE(conn().tableExists(QStringLiteral("tdb_lote")));
        EXPECT_EQ(count(), 0);
    }
}

// insertRows hands the whole list to the batch, which may bind it group by group without
// copying: the rows it leaves, and the failure it reports, must be those of add() row by
// row, wherever the bad row falls (inside a full group, at a group's end, in the last
// short group).
TEST_P(DbBatchInsert, InsertRowsMatchesAddingRowByRow) {
    auto rowsWith = [](int total, int badAt, const Params& bad) {
        std::vector<Params> rows;
        for (int i = 1; i <= total; ++i) rows.push_back(i == badAt ? bad : rowFor(i));
        return rows;
    };
    auto byAdd = [&](const std::vector<Params>& rows, QString* error) {
        auto batch = conn().batchInsert(QStringLiteral("tdb_lote"), kColumns);
        bool ok = true;
        for (const Params& row : rows)
            if (!(ok = batch->add(row))) break;
        ok = batch->finish() && ok;
        *error = batch->error();
        return ok;
    };
    auto table = [&] {
        Cursor back;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT id, ctexto, nmonto, dfecha, dstamp, nentero FROM tdb_lote ORDER BY id"),
                                {}, &back));
        QStringList out;
        for (int r = 0; r < back.rowCount(); ++r) {
            QStringList line;
            for (int k = 0; k < back.columns().size(); ++k) line << testing::PrintToString(back.value(r, k)).c_str();
            out << line.join(u'|');
        }
        return out;
    };
    struct Case { const char* what; int total, badAt; Params bad; };
    const Case cases[] = {
        {"every row good, a short last group", 1000, 0, {}},
        {"a text holding NUL inside a full group", 1000, 70, {70, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), dec("1"), Value(), Value(), Value()}},
        {"an overflowed amount at a group's end", 1000, 128, {128, "x", Decimal::overflow(), Value(), Value(), Value()}},
        {"too few values in the last short group", 1000, 999, {999, "x"}},
        {"a duplicate key inside a full group", 1000, 200, {3, "dup", dec("1"), Value(), Value(), Value()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Params> rows = rowsWith(c.total, c.badAt, c.bad);
        QString addError, listError;
        QStringList addTable, listTable;
        bool addOk = false, listOk = false;
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok());
            addOk = byAdd(rows, &addError);
            if (addOk) addTable = table();
        }
        {
            Transaction tx(conn());
            ASSERT_TRUE(tx.ok());
            listOk = conn().insertRows(QStringLiteral("tdb_lote"), kColumns, rows, &listError);
            if (listOk) listTable = table();
        }
        EXPECT_EQ(listOk, c.badAt == 0);
        EXPECT_EQ(listOk, addOk);
        EXPECT_EQ(listError, addError);
        EXPECT_EQ(listTable, addTable);
        if (listOk) EXPECT_EQ(listTable.size(), c.total);
        EXPECT_EQ(count(), 0);
    }
}

VELNOR_DB_TEST_SUITE(DbBatchInsert);
