// The vouchers of the bulk change rendered to PDF and read back: the summary voucher
// with and without the charges column, and the individual voucher of a summarised run,
// whose blocks hold each member's own lines, not the whole run's.
#include "BulkProductChangeFixture.h"

#include "formas/savings/runs/BulkChangeLists.h"
#include "formas/savings/runs/BulkChangeVoucher.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QTemporaryDir>

namespace {

class BulkChangeVoucherTest : public BulkChangeTest {
protected:
    QString render(const QString& layout, const Cursor& rows) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("v.pdf");
        QString why;
        EXPECT_TRUE(renderToPdf(layout, rows, {}, pdf, &why)) << why.toStdString();
        return reporttest::pdfText(pdf).simplified();
    }
};
VELNOR_DB_TEST_SUITE(BulkChangeVoucherTest);

TEST_P(BulkChangeVoucherTest, SummaryVoucherByMemberName) {
    Input in = input();
    in.reportMissing = true;
    const Result r = BulkProductChange(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const Cursor rows = summaryVoucher(r, false);
    ASSERT_EQ(rows.rowCount(), 6);
    // ANA, EVA, LUIS: by name, each member's two lines together.
    EXPECT_EQ(rows.value(0, "cidasociad").toString(), "1-100");
    EXPECT_EQ(rows.value(2, "cidasociad").toString(), "1-300");
    EXPECT_EQ(rows.value(3, "descrip").toString(), "No Existe Producto Destino");
    const QString text = render("dereglcapr", rows);
    EXPECT_TRUE(text.contains("Comprobante de Cambio Global de Productos")) << text.toStdString();
    EXPECT_TRUE(text.contains("No Existe Producto Destino"));
    EXPECT_TRUE(text.contains("1,100.00"));
    EXPECT_TRUE(text.contains("0000000100"));
    const QString charged = render("dereglcap1", summaryVoucher(r, true));
    EXPECT_TRUE(charged.contains("Cargos")) << charged.toStdString();
}

TEST_P(BulkChangeVoucherTest, IndividualVoucherOfASummarisedRunHoldsEachMembersLines) {
    Input in = input();
    in.summarise = true;
    const Result r = BulkProductChange(conn()).run(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    Cursor rows;
    QString error;
    ASSERT_TRUE(met_formatindiv(conn(), r, in, &rows, &error)) << error.toStdString();
    // In order of the account name: AHORRO DESTINO, AHORRO ORIGEN, INTERES DESTINO, ...
    QStringList ana, luis;
    for (int i = 0; i < rows.rowCount(); ++i)
        (rows.value(i, "cidasociad").toString() == "1-100" ? ana : luis)
            << rows.value(i, "ctipomovim").toString() + " " + rows.value(i, "nmontomovi").toDecimal().toString(2);
    EXPECT_EQ(ana, (QStringList{"CR 1000.00", "DB 1000.00", "CR 10.00", "DB 10.00"}));
    EXPECT_EQ(luis, (QStringList{"CR 500.00", "DB 500.00", "CR 5.00", "DB 5.00"}));
    EXPECT_EQ(rows.value(0, "cnumasient").toString(), "0000000100");
    in.chargesOn = true;
    ASSERT_TRUE(met_formatindiv(conn(), r, in, &rows, &error));
    const QString text = render("derecampr1", rows);
    EXPECT_TRUE(text.contains("ANA MORA SOLIS DE LA TRINIDAD VARGAS")) << text.toStdString();
    EXPECT_TRUE(text.contains("LUIS PEREZ"));
    EXPECT_FALSE(text.contains("1,500.00"));
}

// The lists: the origin under the filters without frozen instances, the destination
// with zero balances, the freezes in force subtracted, the user's restriction bound.
TEST_P(BulkChangeVoucherTest, ListsOfOriginAndDestination) {
    freeze("1-100", "T", "300", QDate(2024, 6, 10));
    freeze("1-200", "N", "0", {});
    exec("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0 WHERE ccoddeducc = '0006'");
    ListFilters f{{}, {}, {}, "ANA", QDate(2024, 6, 3)};
    Lists l = met_actualiza_listas(conn(), f);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.origin.rowCount(), 1);
    EXPECT_EQ(l.origin.value(0, "ccoddeducc").toString(), "0005-001");
    EXPECT_EQ(l.origin.value(0, "ctotPri").toString(), "900.00");   // 1,000 + 200 less the freeze of 300
    ASSERT_EQ(l.destination.rowCount(), 2);
    EXPECT_EQ(l.destination.value(1, "ccoddeducc").toString(), "0006-001");
    EXPECT_EQ(l.destination.value(0, "ctotPri").toString(), "1,400.00");
    exec("UPDATE deparamgen SET cvalidausu = 'S'");
    exec("INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', '0006')");
    l = met_actualiza_listas(conn(), f);
    EXPECT_EQ(l.origin.rowCount(), 0);
    EXPECT_EQ(l.destination.rowCount(), 1);
}

}  // namespace
