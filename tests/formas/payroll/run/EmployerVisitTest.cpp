// The item steps over an employer's members at once (grouped reads, rows written by
// batches) against the same steps called one member at a time: the same items, charge
// rows and products in transit, a share written once when the borrower comes before its
// guarantor, and a batch that cannot be written failing the employer.
#include "ItemsFixture.h"

#include "formas/payroll/run/LoanItems.h"
#include "formas/payroll/run/PayrollItems.h"
#include "formas/payroll/run/ProductItems.h"

namespace {

using namespace payroll::run;
using itemstest::kCut;

class EmployerVisitTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        if (IsSkipped()) return;
        payrollbuild::Builder b(conn());
        for (const char* id : {"A1", "A2", "G1"}) ASSERT_TRUE(b.member(id, "E1", "01")) << b.error().toStdString();
        ASSERT_TRUE(b.member("Z9", "E2", "01")) << b.error().toStdString();
        for (const auto& [op, member] : {std::pair{"OP1", "A1"}, std::pair{"OP2", "A2"}, std::pair{"OP3", "G1"},
                                         std::pair{"OP4", "A2"}, std::pair{"OP9", "Z9"}}) {
            ASSERT_TRUE(b.loan({.operation = QString::fromLatin1(op), .member = QString::fromLatin1(member), .line = "L1",
                                .approved = Decimal(12000), .balance = Decimal(10000), .instalment = Decimal(510),
                                .rate = Decimal(12)}))
                << b.error().toStdString();
        }
        sql(QStringLiteral("UPDATE crprestamo SET namortiact = 400, nintereact = 100, npolizactu = 10"));
        sql(QStringLiteral("UPDATE crprestamo SET namortiact = 200.005, nintereact = 33.333 WHERE cnumoperac = 'OP4'"));
        sql(QStringLiteral("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                           " ctipoperad, ccalsobpri, ccuotsobre) VALUES ('0007', 'Timbre', 'P', 'M', 0, 5, '+', 'N', 'F'),"
                           " ('0008', 'Seguro', 'P', 'P', 1, 0, '+', 'N', 'C')"));
        sql(QStringLiteral("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', '0007'), ('L1', '0008')"));
        // OP1 is collected through G1, who also pays a share of it from the guarantor's side.
        sql(QStringLiteral("UPDATE crprestamo SET caplicafia = 'S' WHERE cnumoperac = 'OP1'"));
        ASSERT_TRUE(b.guarantor("OP1", "G1", Decimal(50)));
        sql(QStringLiteral("UPDATE crgarafidu SET cdeduccred = 'S'"));
        // Earlier items: OP1's pending commitment, OP2's last cut-off and amortisation in transit.
        ASSERT_TRUE(b.item({.member = "A1", .employer = "E1", .cutOff = QDate(2009, 12, 31), .operation = "OP1",
                            .line = "L1", .amortisation = Decimal(300), .status = "P"}));
        ASSERT_TRUE(b.item({.member = "A2", .employer = "E1", .cutOff = QDate(2009, 11, 30), .operation = "OP2",
                            .line = "L1", .amortisation = Decimal(9700), .status = "T"}));
        parameters(QStringLiteral("caplicintt = 'S'"));
        // Products with a charge on the quota, G1 with an amount of its own.
        ASSERT_TRUE(b.instance("A1", "0001", "001", Decimal(25)));
        ASSERT_TRUE(b.instance("A2", "0001", "001", Decimal(40)));
        ASSERT_TRUE(b.instance("G1", "0001", "001", Decimal(10)));
        ASSERT_TRUE(b.instance("G1", "0001", "002", Decimal(15)));
        sql(QStringLiteral("UPDATE decdeducci SET cactivoaso = 'S', cgenerplan = 'S', cutilcuota = 'S', cutilporce = 'N',"
                           " cdeducplan = 'S', cvalidsald = 'N', cutilplazo = 'N', cmanestatu = 'N', cutilrecar = 'S',"
                           " cgeneconge = 'N', cmancutadm = 'N', ncuotamini = 0"));
        sql(QStringLiteral("UPDATE dededucaso SET dfechainic = '2010-01-01', nmtoprinci = 1000, nmtointere = 0.70"));
        sql(QStringLiteral("INSERT INTO decargosdec (ccodcargos, cutilporce, nmtoporcen, cutilmonto, nmontomtos, caplisaldo,"
                           " capliinter, caplicuota) VALUES ('0001', 'S', 1.5, 'N', 0, 'N', 'N', 'S')"));
        sql(QStringLiteral("INSERT INTO dederecarg (ccodcargos, ccoddeducc) VALUES ('0001', '0001')"));
        sql(QStringLiteral("INSERT INTO deexceppro (cidasociad, ccoddeducc, ccodcargos, nmontocarg) VALUES ('G1', '0001',"
                           " '0001', 0.75)"));
    }
    Cursor members() {
        Cursor m;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccondlabor, ccondasoci, cidasociad FROM asmaestras WHERE cinstuasoc ="
                                               " 'E1' AND ctipoplani = '01' ORDER BY cidasociad"),
                                {}, &m));
        return m;
    }
    // What the steps wrote: every item and charge row of the cut-off, and the products in transit.
    QString written() {
        QStringList transit;
        for (int r = 0; r < s.curupdprod.rowCount(); ++r)
            transit << s.curupdprod.value(r, QStringLiteral("cidasociad")).toString() + u'/' +
                           s.curupdprod.value(r, QStringLiteral("cnumdeducc")).toString() + u'/' +
                           s.curupdprod.value(r, QStringLiteral("nmtotransi")).toDecimal().toString(2);
        return rows(QStringLiteral("SELECT cidasociad, ciddeudorf, corigdeduc, cnumoperac, ccoddeducc, cnumdeducc, ccodigener,"
                                   " nmtoamorti, nmtointere, nmtopoliza, nmtocargos, ncuotareal, caplicareg, cenviaplan,"
                                   " cstatuspla, dfecinicor, carregload FROM plenvitran WHERE dfechacort >= '2010-01-31'"
                                   " ORDER BY cidasociad, ciddeudorf, cnumoperac, ccoddeducc, cnumdeducc, ncuotareal")) +
               u'\n' +
               rows(QStringLiteral("SELECT cidasociad, corigdeduc, cnumoperac, ccodigener, ccodigocar, nmtocargos FROM"
                                   " plcargospc ORDER BY cidasociad, ccodigener, ccodigocar, cnumoperac")) +
               u'\n' + transit.join(u' ');
    }
};

TEST_P(EmployerVisitTest, WholeEmployerWritesWhatMemberByMemberWrites) {
    sql(QStringLiteral("BEGIN TRANSACTION"));
    Cursor m = members();
    for (int r = 0; r < m.rowCount(); ++r) {
        m.goTo(r);
        ASSERT_TRUE(calculeproductos(conn(), s, m)) << s.vlocerrordescrip.toStdString();
        ASSERT_TRUE(calculecreditos(conn(), s, m)) << s.vlocerrordescrip.toStdString();
    }
    const QString alone = written();
    sql(QStringLiteral("ROLLBACK TRANSACTION"));
    s.curupdprod.reset(productItemColumns());

    // Kept rows written once after the last member, or after each member as soon as one
    // or a few are kept.
    for (size_t rowsPerWrite : {PayrollItems::kRowsPerWrite, size_t(1), size_t(4)}) {
        SCOPED_TRACE(rowsPerWrite);
        sql(QStringLiteral("BEGIN TRANSACTION"));
        PayrollItems steps(rowsPerWrite);
        m = members();
        ASSERT_TRUE(steps.beginMembers(conn(), s, m));
        for (int r = 0; r < m.rowCount(); ++r) {
            m.goTo(r);
            ASSERT_TRUE(steps.calculeproductos(conn(), s, m)) << s.vlocerrordescrip.toStdString();
            ASSERT_TRUE(steps.calculecreditos(conn(), s, m)) << s.vlocerrordescrip.toStdString();
        }
        ASSERT_TRUE(steps.finishMembers(conn(), s)) << s.vlocerrordescrip.toStdString();
        EXPECT_EQ(written(), alone);
        // The borrower A1 comes before its guarantor G1: G1's share of OP1 is written once.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = 'G1' AND cnumoperac = 'OP1'"), "1");
        // Nothing of the other employer's member.
        EXPECT_EQ(rows("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = 'Z9'"), "0");
        sql(QStringLiteral("ROLLBACK TRANSACTION"));
        s.curupdprod.reset(productItemColumns());
    }
}

TEST_P(EmployerVisitTest, BatchThatCannotBeWrittenFailsTheEmployer) {
    sql(QStringLiteral("DROP TABLE plcargospc"));
    PayrollItems steps;
    Cursor m = members();
    ASSERT_TRUE(steps.beginMembers(conn(), s, m));
    // A1's share goes to G1 before G1 is visited; writing it there fails.
    m.goTo(0);
    ASSERT_TRUE(steps.calculeproductos(conn(), s, m));
    EXPECT_FALSE(steps.calculecreditos(conn(), s, m));
    EXPECT_FALSE(s.vlolaplicaok);
    EXPECT_FALSE(s.vlocerrordescrip.trimmed().isEmpty());
}

// A2's rows are kept to the end of the members, or written at the end of A2 once enough
// are kept: a write that fails there fails the employer with the same message.
TEST_P(EmployerVisitTest, WriteThatFailsAfterAMemberFailsTheEmployer) {
    sql(QStringLiteral("DROP TABLE plcargospc"));
    QString message;
    for (size_t rowsPerWrite : {PayrollItems::kRowsPerWrite, size_t(1)}) {
        SCOPED_TRACE(rowsPerWrite);
        s.vlolaplicaok = true;
        s.vlocerrordescrip = QStringLiteral(" ");
        PayrollItems steps(rowsPerWrite);
        Cursor m = members();
        ASSERT_TRUE(steps.beginMembers(conn(), s, m));
        m.goTo(1);
        ASSERT_EQ(m.value(QStringLiteral("cidasociad")).toString(), QStringLiteral("A2"));
        ASSERT_TRUE(steps.calculeproductos(conn(), s, m));
        if (rowsPerWrite == 1) {
            EXPECT_FALSE(steps.calculecreditos(conn(), s, m));
        } else {
            ASSERT_TRUE(steps.calculecreditos(conn(), s, m)) << s.vlocerrordescrip.toStdString();
            EXPECT_FALSE(steps.finishMembers(conn(), s));
        }
        EXPECT_FALSE(s.vlolaplicaok);
        EXPECT_FALSE(s.vlocerrordescrip.trimmed().isEmpty());
        if (message.isEmpty()) message = s.vlocerrordescrip;
        EXPECT_EQ(s.vlocerrordescrip, message);
    }
}

VELNOR_DB_TEST_SUITE(EmployerVisitTest);

}  // namespace
