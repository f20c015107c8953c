// The product balances up to a date: the parts by the day of the last manual update
// against each product's own cut date, the movements of each part's own instances within
// its window (the cut at 00:00, the report date to 23:59:59), the totals and averages, and
// the summary by movement-type name.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/listings/ProductBalances.h"

#include <QDateTime>

namespace {

using namespace productbalances;

class ProductBalancesTest : public MemberProductsTest {
protected:
    const QDate report{2024, 6, 3};
    int consecutive = 0;

    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 0030: 30 days, cut 04/05/2024. 0365: no days set, 365, cut 04/06/2023. 0900: no instances.
        addProduct("0030", "Treinta", "nnumdianau", {30});
        addProduct("0365", "Sin dias", "nnumdianau", {0});
        addProduct("0900", "Vacio");
        addMember("A1", "MORA        SOLIS       ANA");
        exec("INSERT INTO detipmovim (ccodmovimi, cnombretip, coperadora) VALUES ('DE', 'DEPOSITO', '+'),"
             " ('RE', 'RETIRO', '-'), ('DX', 'DEPOSITO', '+'), ('XX', 'AJUSTE', '*')");
        instance("0030", "001", at(2024, 5, 4, 15), 100);   // the cut day itself: inactive
        instance("0030", "002", at(2024, 5, 5), 200);       // the day after: active
        instance("0030", "003", {}, 400);                   // no manual update: in neither part
        instance("0365", "001", at(2023, 6, 4), 10);        // the cut day: inactive
        for (const char* n : {"002", "003", "004"}) instance("0365", n, at(2024, 1, 1), 20);

        move("0030", "001", "DE", 100, at(2024, 5, 4));            // the cut at 00:00: inactive part
        move("0030", "001", "RE", 40, at(2024, 4, 1));
        move("0030", "001", "DE", 7, at(2024, 5, 4, 10));          // after the cut, an inactive instance's: nowhere
        move("0030", "001", "XX", 3, at(2024, 4, 1));              // neither deposit nor withdrawal
        move("0030", "002", "DE", 200, at(2024, 6, 3, 23, 59, 59));  // the report date's own: active part
        move("0030", "002", "DE", 1000, at(2024, 6, 4));           // after the report date
        move("0030", "002", "RE", 60, at(2024, 5, 4, 10));         // after the cut: active part
        move("0030", "002", "DE", 5, at(2024, 5, 3));              // before the cut, an active instance's: nowhere
        move("0030", "003", "DE", 999, at(2024, 5, 10));           // an instance without the date
        move("0365", "001", "DE", 10, at(2023, 6, 1));
        move("0365", "002", "DX", 100, at(2024, 3, 1));
    }
    static QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(y, m, d), QTime(h, mi, s));
    }
    void instance(const char* product, const char* number, const QDateTime& manual, int principal) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfecactman, nmtoprinci) VALUES ('A1', ?, ?, ?, ?)",
             {product, number, manual, Decimal(principal)});
    }
    void move(const char* product, const char* number, const char* type, int amount, const QDateTime& when) {
        exec("INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, nmontomovi, dfechamovi)"
             " VALUES ('A1', ?, ?, ?, ?, ?, ?)",
             {product, number, qint64(++consecutive), type, Decimal(amount), when});
    }
};
VELNOR_DB_TEST_SUITE(ProductBalancesTest);

TEST(ProductBalances, CutDateAndRefusals) {
    const QDate d(2010, 2, 9);
    EXPECT_EQ(cutDate(d, 30), QDate(2010, 1, 10));
    EXPECT_EQ(cutDate(d, 0), QDate(2009, 2, 9));
    EXPECT_EQ(cutDate(d, -4), QDate(2009, 2, 9));
    const QString missing = QString::fromUtf8("Falta información para poder generar el reporte, favor verificar");
    EXPECT_EQ(refusal(Request{2, " ", 1, d}), missing);
    EXPECT_EQ(refusal(Request{1, {}, 1, {}}), missing);
    EXPECT_EQ(refusal(Request{1, {}, 3, d}), missing);
    EXPECT_TRUE(refusal(Request{2, "0030", 2, d}).isEmpty());
}

// Three rows per product, by code then "AC", "IN", "TO"; a product without instances has
// zeros and its own name; the averages are per instance, rounded to cents.
TEST_P(ProductBalancesTest, DetailByPart) {
    Cursor rows;
    ASSERT_TRUE(detail(conn(), {1, {}, 1, report}, &rows)) << conn().lastError().toStdString();
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells{rows.value(r, "ccoddeducc").toString(), rows.value(r, "cstatusded").toString(),
                          rows.value(r, "nnumregist").toString()};
        for (const char* c : {"nsaldactua", "nmontodepo", "npromedepo", "nmontorete", "npromerete"})
            cells << rows.value(r, c).toDecimal().toString(2);
        got << cells.join(' ');
    }
    const QStringList expected = {
        "0030 AC 1 200.00 200.00 200.00 60.00 60.00",
        "0030 IN 1 100.00 100.00 100.00 40.00 40.00",
        "0030 TO 2 300.00 300.00 150.00 100.00 50.00",
        "0365 AC 3 60.00 100.00 33.33 0.00 0.00",
        "0365 IN 1 10.00 10.00 10.00 0.00 0.00",
        "0365 TO 4 70.00 110.00 27.50 0.00 0.00",
        "0900 AC 0 0.00 0.00 0.00 0.00 0.00",
        "0900 IN 0 0.00 0.00 0.00 0.00 0.00",
        "0900 TO 0 0.00 0.00 0.00 0.00 0.00",
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(rows.value(6, "cdesdeducc").toString(), "Vacio");

    // One product alone; an unknown one gives no row.
    ASSERT_TRUE(detail(conn(), {2, "0365", 1, report}, &rows));
    EXPECT_EQ(rows.rowCount(), 3);
    ASSERT_TRUE(detail(conn(), {2, "9999", 1, report}, &rows));
    EXPECT_TRUE(rows.isEmpty());
}

// Types of the same name from two products fall into one row; other operators are left
// out; the four totals follow the rows.
TEST_P(ProductBalancesTest, SummaryByTypeName) {
    Cursor rows;
    Totals totals;
    ASSERT_TRUE(summary(conn(), {1, {}, 2, report}, &rows, &totals)) << conn().lastError().toStdString();
    QStringList got;
    for (int r = 0; r < rows.rowCount(); ++r)
        got << rows.value(r, "cstatusmov").toString() + " " + rows.value(r, "cnombretip").toString() + " " +
                   rows.value(r, "nmontomovi").toDecimal().toString(2);
    EXPECT_EQ(got, (QStringList{"ACR RETIRO 60.00", "ACS DEPOSITO 300.00", "INR RETIRO 40.00", "INS DEPOSITO 110.00"}));
    EXPECT_EQ(totals.actisuma, Decimal(300));
    EXPECT_EQ(totals.actirest, Decimal(60));
    EXPECT_EQ(totals.inacsuma, Decimal(110));
    EXPECT_EQ(totals.inacrest, Decimal(40));

    ASSERT_TRUE(summary(conn(), {2, "0030", 2, report}, &rows, &totals));
    EXPECT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(totals.actisuma, Decimal(200));
}

}  // namespace
