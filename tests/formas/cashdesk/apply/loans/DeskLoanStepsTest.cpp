// The desk's loan steps through the posting driver: the real settlement of the payroll
// instalments and the new instalments, fakes for the loan's update and arrangement.
#include "LoanPostingFixture.h"

#include "formas/cashdesk/apply/loans/DeskLoanSteps.h"

using namespace loanpostingtest;

namespace {

class DeskLoanStepsTest : public LoanPostingTest {
protected:
    void SetUp() override {
        LoanPostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const LoanPostingSteps fakes = d->steps;
        d->steps = deskLoanSteps();
        d->steps.actualizar_prestamo = fakes.actualizar_prestamo;
        d->steps.actualizar_arreglo = fakes.actualizar_arreglo;
    }
    // An instalment of OP1; its balance is the sum of its parts.
    void instalment(const QDate& cutoff, const char* status, int charges, int interest, int amortisation) {
        const Decimal b(charges + interest + amortisation);
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin,"
             " corigdeduc, cstatuspla, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, nmtocargos, nmtomorato, nmtointere,"
             " nmtoamorti, nintdeveng, cnumrecibo, cenviaplan)"
             " VALUES (?, 'E1', '01', 'L01', ?, ?, 'L01', 'CR', ?, ?, 0, 0, ?, ?, 0, ?, ?, 0, 'R0', 'S')",
             {kMemberId, QDateTime(cutoff, QTime(0, 0)), kOp, QString::fromLatin1(status), b, b, Decimal(charges),
              Decimal(interest), Decimal(amortisation)});
    }
    // A line paying 5 of charges, 20 of interest and 130 of principal.
    TransactionLine payment() {
        TransactionLine l = deskLoanLine();
        l.cargos = Decimal(5);
        l.moratorios = Decimal(0);
        l.poliza = Decimal(0);
        l.intereses = Decimal(20);
        l.amortizaci = Decimal(130);
        l.nmontotran = Decimal(155);
        return l;
    }
    // The rows of `sql` with their amounts at two decimals, as "a b c | ...".
    QString amounts(const QString& sql, const Params& params = {}) {
        Cursor r;
        EXPECT_TRUE(conn().exec(sql, params, &r)) << conn().lastError().toStdString();
        QStringList out;
        for (int k = 0; k < r.rowCount(); ++k) {
            QStringList v;
            for (int i = 0; i < r.columnCount(); ++i) {
                const Value x = r.value(k, i);
                v << (x.isNumeric() ? x.toDecimal().toString(2) : x.toString());
            }
            out << v.join(u' ');
        }
        return out.join(u" | ");
    }
    const QDate jan{2026, 1, 15}, feb{2026, 2, 15};
};

// One instalment settled with its charge and part of the next: the instalments, their
// backups under the receipt and the charge row as the settlement leaves them.
TEST_P(DeskLoanStepsTest, PaymentSettlesOneInstalmentAndPartOfTheNext) {
    instalment(jan, "P", 5, 10, 90);
    instalment(feb, "T", 0, 10, 90);
    exec("INSERT INTO plcargospc (cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, nmtocargos,"
         " nsaldocarg, nultimpago, cnumoperac, ccodigener) VALUES (?, 'E1', '01', ?, 'C1', 'CR', 5, 5, 0, ?, ?)",
         {kMemberId, jan, kOp, kOp});
    d->considera = false;   // the employer does not count in-transit instalments: the next one takes the rest
    ASSERT_TRUE(d->post(payment())) << d->mensaje.toStdString();
    EXPECT_EQ(amounts("SELECT cstatuspla, nsaldoactu, ncuotapaga, npagosacum, ncuotareal, cnumrecibo FROM plenvitran"
                      " ORDER BY dfechacort"),
              "A 0.00 105.00 0.00 105.00 " + kReceipt + " | T 50.00 50.00 0.00 100.00 " + kReceipt);
    EXPECT_EQ(amounts("SELECT cstatuspla, nsaldoactu FROM casaldopla WHERE cllavereci = ? ORDER BY dfechacort", {kReceipt}),
              "P 105.00 | T 100.00");
    EXPECT_EQ(amounts("SELECT nsaldocarg, nultimpago FROM plcargospc"), "0.00 5.00");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM cacargospc WHERE cllavereci = ?", {kReceipt}), QStringList{"1"});
    EXPECT_EQ(d->called, (QStringList{"prestamo", "arreglo"}));
}

// The capture's new instalments of the line's loan are written under the receipt and its
// entry; another loan's stay for its own line.
TEST_P(DeskLoanStepsTest, CapturedNewInstalmentsOfTheLoanAreWritten) {
    const auto row = [this](const QString& op, const QDate& cutoff) {
        cashdesk::window::NewInstalment r;
        r.cidasociad = kMemberId;
        r.cinstuasoc = "E1";
        r.ctipoplani = "01";
        r.cnumoperac = op;
        r.ccodigolin = "L01";
        r.dfechacort = cutoff;
        r.dfechamovi = QDateTime(today, QTime(9, 0));
        r.ncuotareal = Decimal(100);
        r.ncuotapaga = Decimal(40);
        r.nmtoamorti = Decimal(60);
        r.cstatuspla = "T";
        return r;
    };
    d->newInstalments = {row(kOp, feb), row("OP2", feb)};
    TransactionLine line = payment();
    line.cargos = Decimal(0);
    ASSERT_TRUE(d->post(line)) << d->mensaje.toStdString();
    EXPECT_EQ(amounts("SELECT cnumoperac, cstatuspla, nsaldoactu, ncuotapaga, cnumrecibo, casientoco FROM plenvitran"),
              "OP1 T 60.00 40.00 " + kReceipt + " " + kEntry);
}

// A settlement that fails (charges paid on an instalment without charge rows) fails the
// line, and the rollback takes the loan transaction with it.
TEST_P(DeskLoanStepsTest, FailingSettlementRollsTheLoanTransactionBack) {
    instalment(jan, "P", 5, 10, 90);
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(d->post(payment()));
    EXPECT_TRUE(d->mensaje.endsWith("Inconsistencia al calcular los cargos.")) << d->mensaje.toStdString();
    EXPECT_TRUE(d->called.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM crregitran"), QStringList{"0"});
}

VELNOR_DB_TEST_SUITE(DeskLoanStepsTest);

}  // namespace
