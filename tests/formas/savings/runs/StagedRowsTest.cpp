// The staged rows of a bulk run written in parts: every part lands after the ones before
// it, a new table starts empty whatever an earlier run or part left, and a row the layer
// refuses fails the part with the layer's reason.
#include "formas/savings/runs/StagedRows.h"

#include "TestDb.h"

namespace {

using savings::bulk::StagedRows;

class StagedRowsTest : public DbTest {
protected:
    StagedRows staged() {
        return StagedRows(conn(), QStringLiteral("tmp_staged_test"),
                          {QStringLiteral("s_k INTEGER PRIMARY KEY"), QStringLiteral("s_member VARCHAR(5)"),
                           QStringLiteral("s_p NUMERIC(15, 2)")});
    }
    // The staged rows as "k|member|amount", in key order.
    QStringList rows() {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT s_k, s_member, s_p FROM tmp_staged_test ORDER BY s_k"), {}, &r))
            << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << QStringLiteral("%1|%2|%3").arg(r.value(i, 0).toInt()).arg(r.value(i, 1).toString(),
                                                                          r.value(i, 2).toDecimal().toString(2));
        return out;
    }
};
VELNOR_DB_TEST_SUITE(StagedRowsTest);

TEST_P(StagedRowsTest, PartsAddUpAndANewTableStartsEmpty) {
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    StagedRows table = staged();
    QString why;
    ASSERT_TRUE(table.load({{qint64(0), QStringLiteral("OLD"), Decimal(1)}}, &why)) << why.toStdString();

    ASSERT_TRUE(table.create(&why)) << why.toStdString();
    EXPECT_TRUE(rows().isEmpty());
    ASSERT_TRUE(table.append({{qint64(0), QStringLiteral("1-100"), Decimal::fromString(u"10.25")},
                              {qint64(1), QStringLiteral("1-200"), Decimal(7)}},
                             &why))
        << why.toStdString();
    ASSERT_TRUE(table.append({}, &why));
    ASSERT_TRUE(table.append({{qint64(2), QStringLiteral("1-300"), Decimal::fromString(u"0.5")}}, &why)) << why.toStdString();
    EXPECT_EQ(rows(), QStringList({"0|1-100|10.25", "1|1-200|7.00", "2|1-300|0.50"}));

    ASSERT_TRUE(table.drop(&why)) << why.toStdString();
    ASSERT_TRUE(table.create(&why)) << why.toStdString();
    EXPECT_TRUE(rows().isEmpty());

    // A value the layer refuses (a text holding the null character): the part fails with
    // the layer's message (the caller then rolls the transaction back).
    EXPECT_FALSE(table.append({{qint64(0), QStringLiteral("1-4") + QChar(0), Decimal(1)}}, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("carácter nulo"))) << why.toStdString();
}

}  // namespace
