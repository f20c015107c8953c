// The distribution of a credit payment over its instalments, a new period and principal,
// and the correction of the loan's payment dates it may ask for, on both engines.
#include "AmountsFixture.h"

#include "schema/ServerCatalog.h"
#include "formas/cashdesk/amounts/LoanPayrollDates.h"
#include "schema/cash/DeskLoanProcedures.h"

using namespace cashdesk;

class DeskDistributionTest : public AmountsFixture {
protected:
    // Runs the distribution of `amount` and keeps the object for the checks.
    bool run(const char* amount, const char* type = "0001", CreditAmounts::Question q = {}) {
        a = std::make_unique<CreditAmounts>(conn(), desk(type), std::move(q));
        a->amountBox = dec(amount);
        return a->distribuir_monto_abocredito("OP1");
    }
    std::unique_ptr<CreditAmounts> a;
};

// One pending instalment: charges 10, arrears 5, interest 20, amortisation 100.
TEST_P(DeskDistributionTest, UnpaidInstalmentsInOrder) {
    addItem({"P", d("29/02/2024"), dec("10"), dec("5"), dec("20"), dec("100")});
    struct Case { const char* amount; const char* charges; const char* arrears; const char* interest; const char* amort;
                  int cancelled; const char* paidUpTo; };
    const Case cases[] = {
        {"30", "10", "5", "15", "0", 0, "31/01/2024"},
        {"15", "10", "5", "0", "0", 0, "31/01/2024"},
        {"135", "10", "5", "20", "100", 1, "01/03/2024"},
        {"134.99", "10", "5", "20", "99.99", 0, "31/01/2024"},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(run(k.amount)) << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(a->amounts.cargos, dec(k.charges)) << k.amount;
        EXPECT_EQ(a->amounts.moratorios, dec(k.arrears)) << k.amount;
        EXPECT_EQ(a->amounts.intcorrientes_mora, dec(k.interest)) << k.amount;
        EXPECT_EQ(a->amounts.amortizacion, dec(k.amort)) << k.amount;
        EXPECT_EQ(a->amounts.cuotas_canceladas, k.cancelled) << k.amount;
        EXPECT_EQ(a->amounts.ultima_fecha, d(k.paidUpTo)) << k.amount;
        EXPECT_FALSE(a->amounts.creaplani);
        EXPECT_TRUE(a->cur_plenvitran_nuevo.empty());
        EXPECT_EQ(a->amounts.creditParts(), dec(k.amount));
        EXPECT_EQ(a->amountBox, dec(k.amount));
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join("|").toStdString();
}

// In transit (older, interest 7) and pending (interest 3): the switch decides which is paid.
TEST_P(DeskDistributionTest, InstalmentsInTransitLeftToThePayroll) {
    addItem({"T", d("29/02/2024"), {}, {}, dec("7"), dec("100")});
    addItem({"P", d("15/03/2024"), {}, {}, dec("3"), dec("100")});
    for (bool transit : {true, false}) {
        setTransitToPayroll(transit);
        ASSERT_TRUE(run("50"));
        EXPECT_EQ(a->amounts.intcorrientes_mora, transit ? dec("3") : dec("7")) << transit;
        EXPECT_EQ(a->amounts.amortizacion, transit ? dec("47") : dec("43")) << transit;
    }
    // The payroll already pays the balance off.
    setTransitToPayroll(true);
    setLoan("nsaldocred", dec("200"));
    EXPECT_FALSE(run("50"));
    EXPECT_EQ(a->amountBox, Decimal(0));
    EXPECT_TRUE(dialogs.last().text.startsWith(QString::fromUtf8("La amortización total en tránsito o pendiente cancela")));
}

// No instalment: a due loan opens a new period (charges 4, interest 10, policy 6, amortisation 90).
TEST_P(DeskDistributionTest, NewPeriod) {
    addPeriodCharge("C1", "4.00");
    setLoan("nmonpoliza", dec("6"));
    struct Case { const char* amount; const char* status; const char* owedAmort; int cancelled; const char* paidUpTo; const char* amort; };
    const Case cases[] = {
        {"50", "T", "60", 0, "31/01/2024", "30"},
        {"110", "A", "0", 1, "01/03/2024", "90"},
        {"150", "A", "0", 1, "01/03/2024", "130"},   // beyond the period, less than its amortisation
        {"200", "A", "0", 1, "31/03/2024", "180"},   // another period's amortisation: one period on
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(run(k.amount)) << dialogs.texts().join("|").toStdString();
        EXPECT_TRUE(a->amounts.creaplani);
        EXPECT_EQ(a->amounts.cargos, dec("4"));
        EXPECT_EQ(a->amounts.intcorrientes, dec("10.00"));
        EXPECT_EQ(a->amounts.poliza, dec("6")) << "the line carries its policy";
        EXPECT_EQ(a->amounts.amortizacion, dec(k.amort)) << k.amount;
        EXPECT_EQ(a->amounts.creditParts(), dec(k.amount));
        EXPECT_EQ(a->amounts.cuotas_canceladas, k.cancelled);
        EXPECT_EQ(a->amounts.ultima_fecha, d(k.paidUpTo)) << k.amount;
        ASSERT_EQ(a->cur_plenvitran_nuevo.size(), 1u);
        const NewInstalment& row = a->cur_plenvitran_nuevo.front();
        EXPECT_EQ(row.cstatuspla, k.status);
        EXPECT_EQ(row.dfechacort, d("01/03/2024"));
        EXPECT_EQ(row.ncuotareal, dec("110"));
        EXPECT_EQ(row.ncuotapaga, std::min(dec(k.amount), dec("110")));
        EXPECT_EQ(row.nmtoamorti, dec(k.owedAmort));
        EXPECT_EQ(row.nsaldoactu, dec(k.owedAmort));
        EXPECT_EQ(row.nmtocargos, Decimal(0));
        EXPECT_EQ(row.totalcargo, dec("4"));
        EXPECT_EQ(row.nintecobra, dec("10.00"));
        EXPECT_EQ(row.ctipomovim, "0100");
        EXPECT_EQ(row.ccodtipabo, "0001");
        EXPECT_EQ(row.cidusuario, "ANA");
    }
    // A second run replaces the row of the first.
    ASSERT_TRUE(a->distribuir_monto_abocredito("OP1"));
    EXPECT_EQ(a->cur_plenvitran_nuevo.size(), 1u);
}

// Interest not yet due at maturity (10 days of a 30-day period): the rest goes to principal.
TEST_P(DeskDistributionTest, NotYetDueGoesToPrincipal) {
    setLine("cintevenci", "S");
    setLoan("dfepagreal", at(d("10/03/2024")));
    setLoan("dfeproxabo", at(d("09/04/2024")));
    ASSERT_TRUE(run("200"));
    EXPECT_FALSE(a->amounts.creaplani);
    EXPECT_EQ(a->amounts.intcorrientes, Decimal(0));
    EXPECT_EQ(a->amounts.amortizacion, dec("200"));
    EXPECT_EQ(a->amounts.saldo_actual, dec("800"));
    EXPECT_TRUE(a->cur_plenvitran_nuevo.empty());
    // In the earlier-date mode a regular payment always opens one.
    DeskCredit k = desk();
    k.earlierDates = true;
    CreditAmounts early(conn(), k);
    early.amountBox = dec("200");
    ASSERT_TRUE(early.distribuir_monto_abocredito("OP1"));
    EXPECT_TRUE(early.amounts.creaplani);
}

TEST_P(DeskDistributionTest, SurplusIsRefusedAndTheLoweredAmountFits) {
    ASSERT_TRUE(run("5000"));
    EXPECT_EQ(a->amounts.amortizacion, dec("1000"));
    EXPECT_EQ(a->amounts.saldo_actual, Decimal(0));
    EXPECT_EQ(a->amounts.sobrante, dec("3990.00"));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Hay un sobrante de 3990.00 en esta transaccion"));
    EXPECT_EQ(a->amountBox, dec("1010.00"));
    EXPECT_EQ(a->amounts.creditParts(), a->amountBox);
    const int shown = dialogs.count();
    ASSERT_TRUE(a->distribuir_monto_abocredito("OP1"));
    EXPECT_EQ(a->amounts.sobrante, Decimal(0));
    EXPECT_EQ(a->amountBox, dec("1010.00"));
    EXPECT_EQ(dialogs.count(), shown);
}

TEST_P(DeskDistributionTest, Refusals) {
    // The instalment's charges disagree with their detail.
    addItem({"P", d("29/02/2024"), dec("10"), {}, {}, dec("100")});
    exec("UPDATE plcargospc SET nsaldocarg = 9");
    EXPECT_FALSE(run("50"));
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("El monto total de los cargos de la proyección no coincide con los del detalle"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Inconsistencia en datos"));
    EXPECT_EQ(a->amountBox, Decimal(0));
    exec("UPDATE plcargospc SET nsaldocarg = 10");
    // A loan that cannot be loaded: no further message.
    exec("UPDATE crprestamo SET cidasociad = '999'");
    const int shown = dialogs.count();
    EXPECT_FALSE(run("50"));
    EXPECT_EQ(dialogs.count(), shown);
    exec("UPDATE crprestamo SET cidasociad = '100'");
    // The cut-off procedure missing: the server's text.
    ServerCatalog::instance().remove(QStringLiteral("USP_Sel_Cajas_MaxFechaCortePla_Filter"));
    EXPECT_FALSE(run("50"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
    schema::cash::registerDeskLoanProcedures(ServerCatalog::instance());
}

// The loan's dates lag behind a closed payroll instalment applied up to 29/02.
TEST_P(DeskDistributionTest, DateQuestion) {
    exec("INSERT INTO plcierrepl (cidasociad, cinstuasoc, ctipoplani, dfechacort, cnumoperac, cstatuspla)"
         " VALUES ('100', 'E1', '01', ?, 'OP1', 'A')",
         {at(d("29/02/2024"))});
    int asked = 0;
    const QString before = testdb::snapshot(conn());
    EXPECT_FALSE(run("50", "0001", [&](const QString&, const QString&) { return ++asked, false; }));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(testdb::snapshot(conn()), before) << "no writes nothing";
    EXPECT_EQ(a->amounts.creditParts(), Decimal(0));

    // A failure of the correction leaves the loan as it was.
    ServerCatalog::instance().remove(kTopCutoffProcedure);
    EXPECT_FALSE(run("50", "0001", [](const QString&, const QString&) { return true; }));
    schema::cash::registerDeskLoanProcedures(ServerCatalog::instance());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    ASSERT_TRUE(run("50", "0001", [&](const QString&, const QString&) { return ++asked, true; }));
    EXPECT_EQ(rows("SELECT dfepagreal, dfeproxabo FROM crprestamo"), QStringList{"29/02/2024/30/03/2024"});
    EXPECT_EQ(rows("SELECT caccioneje, cidasociad, cformasist, cvaloranter, cdetallesi FROM gebitacora WHERE cformasist = 'cafpcajero'"),
              QStringList{QString::fromUtf8("2/100/cafpcajero/pago real 31/01/2024, próximo abono 29/02/2024/"
                                            "Fechas del préstamo OP1: pago real 29/02/2024, próximo abono 30/03/2024")});
    // Brought up to date: the next run does not ask.
    ASSERT_TRUE(run("50", "0001", [&](const QString&, const QString&) { return ++asked, true; }));
    EXPECT_EQ(asked, 2);
}

// With the payroll in transit considered, or a liquidation record of the month, nothing is asked.
TEST_P(DeskDistributionTest, NoQuestionWhenTheDatesAreTheirs) {
    exec("INSERT INTO plcierrepl (cidasociad, cinstuasoc, ctipoplani, dfechacort, cnumoperac, cstatuspla)"
         " VALUES ('100', 'E1', '01', ?, 'OP1', 'A')",
         {at(d("29/02/2024"))});
    int asked = 0;
    setTransitToPayroll(true);
    EXPECT_TRUE(run("50", "0001", [&](const QString&, const QString&) { return ++asked, false; }));
    setTransitToPayroll(false);
    DeskCredit k = desk();
    k.existebitaasoc = QStringLiteral("S");
    CreditAmounts b(conn(), k, [&](const QString&, const QString&) { return ++asked, false; });
    b.amountBox = dec("50");
    EXPECT_TRUE(b.distribuir_monto_abocredito("OP1"));
    EXPECT_EQ(asked, 0);
}

VELNOR_DB_TEST_SUITE(DeskDistributionTest);
