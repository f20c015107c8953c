// The forms of payment on the real cashier window with real keys: a member found, a
// product deposit and a loan instalment captured in the line panel, a cash and a cheque
// form of payment typed
// on the entry page, the totals and the change read, the hand-over of the apply checked
// field by field, the capture leaving the database as it was and the apply posting the
// whole receipt (the loan, its instalment, the entry, the desk balance); deleting one of two
// forms shows the totals of the one left; the entry's tab order; the cash count.
#include "ReceiptWindowFixture.h"

#include "CashInvariants.h"
#include "Keys.h"
#include "Screenshots.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtmontost.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/daypages/ReceiptPrinting.h"
#include "formas/members/inquiry/creditdetail/LoanDetailLoad.h"
#include "formas/cashdesk/payments/CapturedReceipt.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/payments/PaymentRules.h"
#include "formas/cashdesk/payments/frmdesgmoneda.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "formas/payroll/run/LoanInterestStep.h"
#include "formas/payroll/run/LoanItems.h"
#include "formas/payroll/run/RunPhases.h"
#include "formas/payroll/run/PayrollRunQuestions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>

using cashdesk::payments::PaymentEntryPage;

namespace {

class PaymentPageScreenTest : public ReceiptWindowTest {
protected:
    // The payroll of employer E1's monthly cut-off `cut` for member M1's loans, as the run
    // takes them: the loans' interest of the period, then the member's loan items.
    bool runPayroll(const QDate& cut) {
        payroll::run::PayrollRunState s;
        s.vlocinsti = QStringLiteral("E1");
        s.vloccodplanilla = QStringLiteral("01");
        s.vlondias_calculo = 30;
        s.vlcd_fechainicio = s.vlodfecha_corte = s.vlodfechafinal = cut;
        s.today = today;
        s.user = QStringLiteral("ANA");
        s.prp_ccodconcep = QStringLiteral("C1");
        s.cur_cuotxadel.reset({QStringLiteral("cnumoperac"), QStringLiteral("dfepagreal"), QStringLiteral("dfeproxabo")});
        s.curupdprod.reset(payroll::run::productItemColumns());
        if (!conn().exec(QStringLiteral("SELECT * FROM plparametr"), {}, &s.PL_Parametros)) return payrollFailed();
        Cursor loans, member;
        if (!payroll::run::selectLoans(conn(), s, false, &loans, &payrollError)) return false;
        if (loans.rowCount() != 1) return payrollFailed(QStringLiteral("the loan is not in the payroll's loan set"));
        payroll::run::DialogsRunQuestions q;
        if (!payroll::run::calculeinteres(conn(), s, loans, q, {}, false)) return payrollFailed();
        if (!conn().exec(QStringLiteral("SELECT ccondlabor, ccondasoci, cidasociad FROM asmaestras WHERE cidasociad = 'M1'"),
                         {}, &member))
            return payrollFailed();
        member.first();
        return payroll::run::calculecreditos(conn(), s, member) || payrollFailed(s.vlocerrordescrip);
    }
    bool payrollFailed(const QString& why = {}) {
        payrollError = why.isEmpty() ? conn().lastError() : why;
        return false;
    }
    QString payrollError;
    // The receipt paid in cash for its whole total and applied; false when it was not.
    bool payInCashAndApply(cafpcajero* window) {
        QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
        QTest::mouseClick(window->paymentEntry()->Grabar1, Qt::LeftButton);
        dialogs.answer(Dialogs::Yes);
        QTest::mouseClick(child<QPushButton>(window, "cmdaplitran"), Qt::LeftButton);
        return window->capture().cur_catransacc.empty() && dialogs.last().text == QStringLiteral("Transacción aplicada correctamente");
    }
};
VELNOR_DB_TEST_SUITE(PaymentPageScreenTest);

TEST_P(PaymentPageScreenTest, WholeReceiptTypedThenHandedOverAndApplied) {
    addLoan();
    addLedger();
    const QString before = testdb::snapshot(conn());
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    ASSERT_TRUE(captureLoanInstalment(window, "150")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(shown(window, "txtnmonto_total"), Decimal(450));
    auto* apply = child<QPushButton>(window, "cmdaplitran");
    EXPECT_FALSE(apply->isEnabled()) << "a deposit without a form of payment";

    // "Nueva forma de pago": the entry page with cash preset for the whole total.
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
    PaymentEntryPage* entry = window->paymentEntry();
    ASSERT_TRUE(entry->isVisible()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(child<QTabWidget>(window, "Pageframe2")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), entry->cmbFormaPago);
    EXPECT_EQ(entry->form(), QStringLiteral("01"));
    EXPECT_FALSE(entry->cmbBanco->isEnabled());
    EXPECT_FALSE(entry->combomoneda1->isEnabled()) << "the currency only for exchanges";
    EXPECT_EQ(entry->txtMontoReci->value(), Decimal(450));
    EXPECT_EQ(entry->txtnPendiente->value(), Decimal(450));

    // 100 in cash: the amount to apply follows the amount received.
    typeAmount(entry->txtMontoReci, "100");
    EXPECT_EQ(entry->txtMontoaplica->value(), Decimal(100));
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 1u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(entry->txtnTotalPagado->value(), Decimal(100));
    EXPECT_EQ(entry->txtnPendiente->value(), Decimal(350));
    EXPECT_TRUE(entry->isVisible()) << "the receipt is not paid yet";
    EXPECT_EQ(QApplication::focusWidget(), entry->cmbFormaPago);

    // A cheque of 400 on the first bank for the 350 missing: 50 of change.
    pressOnFocus(Qt::Key_Down);   // "02" after "01"
    EXPECT_EQ(entry->form(), QStringLiteral("02"));
    EXPECT_TRUE(entry->cmbBanco->isEnabled());
    EXPECT_EQ(entry->cmbBanco->currentText(), QStringLiteral("Banco Nacional"));
    EXPECT_EQ(entry->cmbBanco->count(), 1) << "only active banks";
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("txtDocumento"));
    typeOnFocus(QStringLiteral("CH-55"));
    typeAmount(entry->txtMontoReci, "400");
    EXPECT_EQ(entry->txtMontoaplica->value(), Decimal(350));
    saveScreenshot(window, QStringLiteral("cafpcajero-FormaPago"));
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 2u) << dialogs.texts().join(u'|').toStdString();
    // Paid: the entry ends by itself and "Formas de Pago" shows the change.
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(child<QTabWidget>(window, "Pageframe2")->isEnabled());
    EXPECT_EQ(shown(window, "txttotalrecibido"), Decimal(500));
    EXPECT_EQ(shown(window, "txttotalvuelto"), Decimal(50));
    EXPECT_EQ(child<CursorGrid>(window, "grid2")->rows()->rowCount(), 2);
    EXPECT_TRUE(apply->isEnabled());
    saveScreenshot(window, QStringLiteral("cafpcajero-FormasDePago"));

    EXPECT_EQ(testdb::snapshot(conn()), before) << "the capture wrote nothing";

    // The apply takes the hand-over and applies the whole receipt, its loan line included.
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(apply, Qt::LeftButton);
    const cashdesk::payments::CapturedReceipt* r = window->lastHandOver();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->desk.codcaja, QStringLiteral("001"));
    EXPECT_EQ(r->desk.codcajero, QStringLiteral("CAJ01"));
    EXPECT_EQ(r->desk.switches.prp_tipotrans, QStringLiteral("T"));
    EXPECT_EQ(r->memberId, QStringLiteral("M1"));
    EXPECT_EQ(r->payerName, QStringLiteral("Luis Mora"));
    EXPECT_TRUE(r->authorisedId.isEmpty());
    EXPECT_EQ(r->movement, 1);
    EXPECT_EQ(r->kind, cashdesk::TransactionKind::ProductsAndCredits);
    EXPECT_EQ(r->currency, QStringLiteral("001"));
    EXPECT_FALSE(r->typedNumber.has_value()) << "the desk numbers its receipts";
    ASSERT_EQ(r->lines.size(), 2u);
    const auto& l = r->lines[1];
    EXPECT_EQ(l.ctipotrans, QStringLiteral("Productos"));
    EXPECT_EQ(l.cproductos + u'-' + l.cdocumento, QStringLiteral("P1-001"));
    EXPECT_EQ(l.ccodconcep, QStringLiteral("DP"));
    EXPECT_EQ(l.nmontotran, Decimal(300));
    EXPECT_EQ(l.origen, QStringLiteral("CA"));
    EXPECT_EQ(l.nconstrans, 0);
    EXPECT_EQ(l.dfetransac.date(), today);
    const auto& loan = r->lines[0];
    EXPECT_EQ(loan.ctipotrans, QStringLiteral("Créditos"));
    EXPECT_EQ(loan.cproductos + u'/' + loan.cdocumento + u'/' + loan.ccodconcep + u'/' + loan.ccodtipabo,
              QStringLiteral("L1/OP1/C1/0001"));
    EXPECT_EQ(loan.nmontotran, Decimal(150));
    EXPECT_EQ(loan.amortizaci, Decimal(120));
    EXPECT_EQ(loan.cargos + loan.moratorios + loan.intcorrmor + loan.intereses + loan.poliza + loan.amortizaci +
                  loan.nintnocobr,
              loan.nmontotran)
        << "a credit line's parts add up to its amount";
    EXPECT_FALSE(loan.intereses.isZero()) << "the instalment's interest is paid first";
    EXPECT_EQ(loan.origen, QStringLiteral("CA"));
    ASSERT_EQ(r->payments.size(), 2u);
    EXPECT_EQ(r->payments[0].ccodformpa + u'/' + r->payments[0].nmontoreci.toString(2) + u'/' +
                  r->payments[0].nmontoapli.toString(2) + u'/' + r->payments[0].ccodibanca,
              QStringLiteral("01/100.00/100.00/"));
    EXPECT_EQ(r->payments[1].ccodformpa + u'/' + r->payments[1].cdocumento + u'/' + r->payments[1].nmontoreci.toString(2) +
                  u'/' + r->payments[1].nmontoapli.toString(2) + u'/' + r->payments[1].ccodibanca + u'/' +
                  r->payments[1].cnombbanca + u'/' + r->payments[1].ccodmoneda,
              QStringLiteral("02/CH-55/400.00/350.00/B1/Banco Nacional/001"));
    EXPECT_EQ(r->payments[1].dfechadocu, today);
    EXPECT_EQ(r->totals.receiptTotal, Decimal(450));
    EXPECT_EQ(r->totals.received, Decimal(500));
    EXPECT_EQ(r->totals.applied, Decimal(450));
    EXPECT_EQ(r->totals.change, Decimal(50));
    EXPECT_EQ(r->totals.pending, Decimal());
    EXPECT_EQ(r->totals.cashShown, Decimal(1000));
    // The 50.00 beyond the overdue instalment open the next period, partly paid.
    ASSERT_EQ(r->newInstalments.size(), 1u);
    EXPECT_EQ(r->newInstalments[0].cstatuspla + u'/' + r->newInstalments[0].nsaldoactu.toString(2), QStringLiteral("T/50.00"));
    EXPECT_TRUE(r->invoices.empty() && r->discounts.empty() && r->notes.empty() && r->drafts.empty());
    EXPECT_FALSE(r->captureKey.isEmpty());
    EXPECT_EQ(dialogs.texts(), (QStringList{"¿Realmente desea aplicar la transacción?", "Transacción aplicada correctamente"}));
    EXPECT_EQ(rows("SELECT cnumrecibo, capplykey FROM caenctrans"), QStringList{"0000000041/" + r->captureKey});
    EXPECT_TRUE(window->capture().cur_catransacc.empty() && window->capture().cur_formapago.empty())
        << "the window is cleared for the next receipt";
    // The loan: its transaction under the receipt line's consecutive, its balance less the
    // principal, one more instalment paid, the instalment applied and backed up.
    EXPECT_EQ(rows("SELECT l.ctipotrans, l.nnumconsec, t.nnumconsec, t.nsaldoactu FROM catransacc l JOIN crregitran t"
                   " ON t.cnumoperac = l.cnumoperac AND t.cnumrecibo = l.cnumrecibo"),
              QStringList{"CR/5/5/" + (Decimal(1000) - loan.amortizaci).toPlainString()});
    EXPECT_EQ(rows("SELECT nsaldocred, npagosefec FROM crprestamo WHERE cnumoperac = 'OP1'"),
              QStringList{(Decimal(1000) - loan.amortizaci).toPlainString() + u'/' + QString::number(2 + loan.nnumcuotas)});
    EXPECT_EQ(rows("SELECT cstatuspla, nsaldoactu, cnumrecibo FROM plenvitran WHERE cnumoperac = 'OP1' ORDER BY dfechacort"),
              (QStringList{"A/0/0000000041", "T/50/0000000041"}));
    EXPECT_EQ(rows("SELECT cstatuspla, nsaldoactu FROM casaldopla WHERE cllavereci = '0000000041'"), QStringList{"P/100"});
    // The entry: the cash and the cheque received, the change paid, the loan's interest
    // and principal and the product's deposit.
    EXPECT_EQ(rows("SELECT ctipomovim, ccuentacon, nmontomovi FROM codesgnoapli WHERE ctipasient = 'CAJ'"
                   " ORDER BY ctipomovim DESC, ccuentacon, nmontomovi"),
              (QStringList{"DB/1-01/100", "DB/1-01/400", "CR/1-01/50", "CR/1-60/" + loan.amortizaci.toPlainString(),
                           "CR/2-10/300", "CR/4-50/" + (loan.intereses + loan.intcorrmor).toPlainString()}));
    // The desk: the cash received less the change, the cheque among the documents.
    EXPECT_EQ(rows("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"1050/400"});
    EXPECT_CASH_INVARIANTS(conn());
}

// A new loan's first instalment paid at the desk before any payroll: the period it pays
// becomes the loan's payroll instalment and moves the loan's dates, so a second payment the
// same day pays principal only, and the payroll of that cut-off charges the period no
// interest of its own.
TEST_P(PaymentPageScreenTest, APaidInstalmentIsNeverChargedAgain) {
    addLoan();
    addLedger();
    // Formalised a month ago, no instalment yet, the first due today; cut-offs follow the
    // formalisation date.
    exec("DELETE FROM plenvitran");
    exec("UPDATE crprestamo SET dfechaform = ?, dfepagreal = ?, dfeproxabo = ?, dfeprimabo = ?, npagosefec = 0,"
         " cfrecupago = '01' WHERE cnumoperac = 'OP1'",
         {at(today.addMonths(-1)), at(today.addMonths(-1)), at(today), at(today)});
    exec("UPDATE crcodlinea SET cusacortei = 'N' WHERE ccodigolin = 'L1'");
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    const QString interestLines =
        QStringLiteral("SELECT cnumasient, nmontomovi FROM codesgnoapli WHERE ccuentacon = '4-50' ORDER BY cnumasient");
    const QString loanDates = QStringLiteral("SELECT dfepagreal, dfeproxabo FROM crprestamo WHERE cnumoperac = 'OP1'");
    const QString instalments = QStringLiteral(
        "SELECT dfechacort, cstatuspla, corigaplic, nmtointere, cnumrecibo FROM plenvitran WHERE cnumoperac = 'OP1'");

    chooseMember(window);
    ASSERT_TRUE(captureLoanInstalment(window, "100")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(payInCashAndApply(window)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_CASH_INVARIANTS(conn());
    const QStringList firstInterest = rows(interestLines);
    ASSERT_EQ(firstInterest.size(), 1) << "the first payment pays the period's interest";
    const QString day = today.toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(rows(instalments), QStringList{day + " 00:00:00/A/O/0/0000000041"})
        << "the period paid is the loan's instalment of today's cut-off";
    const QStringList paidUpTo = rows(loanDates);
    EXPECT_EQ(paidUpTo, QStringList{day + " 00:00:00/" + today.addDays(30).toString(QStringLiteral("dd/MM/yyyy")) + " 00:00:00"})
        << "paid up to today, the next payment a period later";
    EXPECT_EQ(rows("SELECT cdetalleli FROM codesgnoapli WHERE cdetalleli LIKE 'Amortiz%'"),
              QStringList{"Amortiz op(OP1) pp: " + day})
        << "the entry and the loan tell the same paid-up date";

    // Again the same day: nothing of the period is due any more.
    chooseMember(window);
    ASSERT_TRUE(captureLoanInstalment(window, "100")) << dialogs.texts().join(u'|').toStdString();
    ASSERT_TRUE(payInCashAndApply(window)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_EQ(rows(interestLines), firstInterest) << "the second payment charged interest again";
    EXPECT_EQ(rows(loanDates), paidUpTo);
    EXPECT_EQ(rows(instalments).size(), 1);
    EXPECT_EQ(rows("SELECT COUNT(*), SUM(nmontotran) FROM catransacc WHERE ctipotrans = 'CR'"), QStringList{"2/200"});

    // The payroll of today's cut-off: the period was paid at the desk, so the loan gets no
    // instalment of the payroll's own.
    ASSERT_TRUE(runPayroll(today)) << payrollError.toStdString();
    EXPECT_EQ(rows(instalments).size(), 1) << rows(instalments).join(u'|').toStdString();
    EXPECT_CASH_INVARIANTS(conn());
}

// A new installation's first loan payment: the payment types are the schema's, and the
// member and the loan carry only the columns the README asks of the organisation's own
// means (no screen registers members or grants loans).
TEST_P(PaymentPageScreenTest, ALoanBroughtFromOutsideTakesItsPayment) {
    addLoanSetUp();
    addLedger();   // the ledger's and the line's set-up; nothing of the loan yet
    exec("DELETE FROM asmaestras WHERE cidasociad = 'M1'");
    exec("INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso, cnombrecom, cestasocio, cinstuasoc, ctipoplani)"
         " VALUES ('M1', '101', 'MORA        SOLIS       LUIS', 'Luis Mora Solís', '', 'E1', '01')");
    const QDate formalised = today.addMonths(-1);
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, ccodigoges, nmontoapro, nsaldocred, ntasainter,"
         " nnumcuotas, ncuotapres, npagosefec, nfrecupago, cfrecupago, cformapago, dfechaform, dfepagreal, dfeproxabo,"
         " dfeprimabo, ctipasient, cnumasient)"
         " VALUES ('OP1', 'M1', 'L1', 'G1', 1000, 1000, 12, 12, 100, 0, 30, '01', 'P', ?, ?, ?, ?, 'DES', '0000000001')",
         {at(formalised), at(formalised), at(today), at(today)});
    const QString typesSql = QStringLiteral("SELECT ccodtipabo, cdetatipab, cquienutil FROM catipoabon ORDER BY 1");
    const QStringList types = rows(typesSql);
    ASSERT_EQ(types.size(), 8) << "the installation's payment types";
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    EXPECT_EQ(child<QLineEdit>(window, "txtcnombre")->text(), QString::fromUtf8("Luis Mora Solís"));
    ASSERT_TRUE(captureLoanInstalment(window, "100")) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(window->capture().cur_catransacc.at(0).ccodtipabo, QStringLiteral("0001"));
    ASSERT_TRUE(payInCashAndApply(window)) << dialogs.texts().join(u'|').toStdString();
    const QStringList loan = rows("SELECT nsaldocred, npagosefec FROM crprestamo WHERE cnumoperac = 'OP1'");
    ASSERT_EQ(loan.size(), 1);
    EXPECT_NE(loan[0], QStringLiteral("1000/0")) << "the payment reached the loan";
    EXPECT_EQ(rows("SELECT e.cidasociad, l.nmontotran FROM catransacc l JOIN caenctrans e ON e.cnumrecibo = l.cnumrecibo"
                   " WHERE l.ctipotrans = 'CR'"),
              QStringList{"M1/100"});
    EXPECT_EQ(rows(typesSql), types);
    EXPECT_CASH_INVARIANTS(conn());
}

// A whole instalment paid at the desk on the day the loan was formalised: no period of it
// is due yet (the loan is paid up to today), so the payment goes to principal, settles no
// instalment and leaves the loan's payments made and its dates to its payroll, which
// counts its instalments. The receipt and the loan's transaction say so: the principal
// paid, no interest, no instalment settled, the balance left.
TEST_P(PaymentPageScreenTest, AWholeInstalmentOnTheDayOfTheLoanGoesToPrincipal) {
    addLoan();
    addLedger();
    exec("DELETE FROM plenvitran");
    exec("UPDATE crprestamo SET nmontoapro = 1000, nsaldocred = 1000, ncuotapres = 100, npagosefec = 0, dfechaform = ?,"
         " dfepagreal = ?, dfeproxabo = ?, dfeprimabo = ? WHERE cnumoperac = 'OP1'",
         {at(today), at(today), at(today.addMonths(1)), at(today.addMonths(1))});
    const QString loanSql = QStringLiteral("SELECT nsaldocred, npagosefec, dfepagreal, dfeproxabo FROM crprestamo WHERE cnumoperac = 'OP1'");
    const QString before = rows(loanSql).join(u'|');
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    ASSERT_TRUE(captureLoanInstalment(window, "100")) << dialogs.texts().join(u'|').toStdString();
    const auto line = window->capture().cur_catransacc.at(0);
    EXPECT_EQ(line.amortizaci, Decimal(100));
    EXPECT_EQ(line.intereses, Decimal());
    EXPECT_EQ(line.nnumcuotas, 0);
    ASSERT_TRUE(payInCashAndApply(window)) << dialogs.texts().join(u'|').toStdString();
    EXPECT_CASH_INVARIANTS(conn());
    const QString day = at(today).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_EQ(rows(loanSql), QStringList{QStringLiteral("900/0/") + day + u'/' +
                                         at(today.addMonths(1)).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))})
        << "before: " << before.toStdString();
    EXPECT_EQ(rows("SELECT namorprinc, ninterescor, ncuotcance, nsaldoactu FROM crregitran WHERE cnumoperac = 'OP1'"),
              QStringList{"100/0/0/900"});
    const QString number = conn().scalar(QStringLiteral("SELECT cnumrecibo FROM caenctrans")).toString();
    cashdesk::daypages::ReceiptDocument doc;
    ASSERT_TRUE(cashdesk::daypages::recibocaja(conn()).read(QStringLiteral("001"), number, &doc));
    QStringList shown;
    for (int r = 0; r < doc.rows.rowCount(); ++r) shown << doc.rows.value(r, "descripcion").toString();
    for (const char* cover : {"  Amortización: 100.00", "  Intereses: 0.00", "  Cuotas canceladas: 0", "  Saldo del crédito: 900.00"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(cover))) << cover << "\n" << shown.join(u'|').toStdString();
    // The credit detail's receipts: the payment, all of it principal, the balance left and
    // the loan still paid up to today.
    Cursor receipts;
    const auto loaded = inquiry::detail::LoanDetailLoad(conn(), {Installation::current(), {}, QStringLiteral("M1")})
                            .met_traepresrecibo(QStringLiteral("OP1"), QStringLiteral("D"), receipts);
    ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
    ASSERT_EQ(receipts.rowCount(), 1);
    QStringList detail;
    for (const char* column : {"cnumrecibo", "nmontotran", "namorprinc", "ninterescor", "nsaldoactu"})
        detail << receipts.value(0, QString::fromLatin1(column)).toString();
    EXPECT_EQ(detail, (QStringList{number, "100", "100", "0", "900"}));
}

// After a product deposit typed with keys, the panel offers the next line on the product's
// lists and says so: "Productos" in the kind list, the instance's quota in "Monto Cuota".
TEST_P(PaymentPageScreenTest, TheNextLineAfterAProductShowsTheProduct) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
    auto* panel = window->linePanel();
    ASSERT_TRUE(panel->isVisible());
    pressOnFocus(Qt::Key_Down);   // "Productos"
    EXPECT_EQ(panel->txtcuota->value(), Decimal(10)) << "the instance's quota";
    typeAmount(panel->txtmonto, "300");
    panel->txtmonto->setFocus();
    pressOnFocus(Qt::Key_Return);
    ASSERT_EQ(window->capture().cur_catransacc.size(), 1u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(panel->isVisible()) << "ready for the next line";
    EXPECT_EQ(panel->cmbTipoTransac->currentText(), QStringLiteral("Productos"));
    EXPECT_EQ(panel->cmbProducto->currentText().trimmed(), QStringLiteral("Ahorro a la vista"));
    EXPECT_EQ(panel->txtcuota->value(), Decimal(10));
    EXPECT_EQ(panel->txtmonto->value(), Decimal());
}

// Deleting one of two forms of payment shows the totals of the one left.
TEST_P(PaymentPageScreenTest, DeletingOneOfTwoFormsShowsTheTotalsLeft) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    ASSERT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
    PaymentEntryPage* entry = window->paymentEntry();
    // The entry's tab order as a cashier types a cheque.
    ASSERT_EQ(QApplication::focusWidget(), entry->cmbFormaPago);
    pressOnFocus(Qt::Key_Down);
    ASSERT_EQ(entry->form(), QStringLiteral("02"));
    QStringList order;
    for (int i = 0; i < 8; ++i) {
        order << focusName();
        pressOnFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{"cmbFormaPago", "txtDocumento", "cmbBanco", "txtMontoReci", "txtMontoaplica",
                                  "txtDescripcion", "chkProducto", "Grabar1"}))
        << "the card list, the reference and the currency are locked for a cheque of a deposit";
    entry->cmbFormaPago->setFocus();
    pressOnFocus(Qt::Key_Up);
    ASSERT_EQ(entry->form(), QStringLiteral("01"));
    typeAmount(entry->txtMontoReci, "100");
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    typeAmount(entry->txtMontoReci, "200");
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 1u) << "a second cash payment is refused";
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Solo se puede incluir un pago en efectivo."));
    entry->cmbFormaPago->setFocus();
    pressOnFocus(Qt::Key_Down);
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus(QStringLiteral("CH-1"));
    typeAmount(entry->txtMontoReci, "200");
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 2u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(shown(window, "txttotalrecibido"), Decimal(300));

    // The cash row chosen and deleted: the cheque's 200 remain, 100 short.
    auto* grid = child<CursorGrid>(window, "grid2");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::mouseClick(child<QPushButton>(window, "cmdborra_fpago"), Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 1u);
    EXPECT_EQ(window->capture().cur_formapago[0].ccodformpa, QStringLiteral("02"));
    EXPECT_EQ(grid->rows()->rowCount(), 1);
    EXPECT_EQ(shown(window, "txttotalrecibido"), Decimal(200)) << "the total of the form left, not 0";
    EXPECT_EQ(shown(window, "txttotalvuelto"), Decimal(-100));
    EXPECT_FALSE(child<QPushButton>(window, "cmdaplitran")->isEnabled());
    // The last one deleted: nothing received, and a further delete is refused.
    QTest::mouseClick(child<QPushButton>(window, "cmdborra_fpago"), Qt::LeftButton);
    EXPECT_EQ(shown(window, "txttotalrecibido"), Decimal());
    EXPECT_EQ(shown(window, "txttotalvuelto"), Decimal());
    QTest::mouseClick(child<QPushButton>(window, "cmdborra_fpago"), Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No hay formas de pago que eliminar"));
}

// A cheque leaving more change than its bank allows: refused, then accepted with
// "Enviar vuelto a producto" ticked, the change becoming a deposit line to the member's
// holding of the change product; the e-mail button asks for a member first.
TEST_P(PaymentPageScreenTest, ChequeChangeSentToTheChangeProduct) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_FALSE(window->correoComprobante());
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Estimado usuario:  \n\nDebe seleccionar el  Asociado . Por favor, verifique la"
                                                  " información ingresada para poder continuar."));
    chooseMember(window);
    ASSERT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
    const QString before = testdb::snapshot(conn());
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
    PaymentEntryPage* entry = window->paymentEntry();
    EXPECT_FALSE(entry->chkProducto->isEnabled()) << "not for cash";
    pressOnFocus(Qt::Key_Down);
    EXPECT_TRUE(entry->chkProducto->isEnabled());
    pressOnFocus(Qt::Key_Tab);
    typeOnFocus(QStringLiteral("CH-9"));
    typeAmount(entry->txtMontoReci, "450");
    EXPECT_EQ(entry->txtMontoaplica->value(), Decimal(300));
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El vuelto máximo permitido para los documentos del banco seleccionado es 100.00"));
    EXPECT_TRUE(window->capture().cur_formapago.empty());
    EXPECT_EQ(QApplication::focusWidget(), entry->txtMontoReci);
    entry->chkProducto->setFocus();
    pressOnFocus(Qt::Key_Space);
    ASSERT_TRUE(entry->chkProducto->isChecked());
    QTest::mouseClick(entry->Grabar1, Qt::LeftButton);
    ASSERT_EQ(window->capture().cur_formapago.size(), 1u) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(window->capture().cur_formapago[0].nmontoapli, Decimal(450)) << "the change is applied to the product";
    ASSERT_EQ(window->capture().cur_catransacc.size(), 2u);
    const auto& change = window->capture().cur_catransacc[1];
    EXPECT_EQ(change.cproductos + u'-' + change.cdocumento + u'/' + change.ccodconcep, QStringLiteral("P1-001/DP"));
    EXPECT_EQ(change.nmontotran, Decimal(150));
    EXPECT_EQ(change.nsaldoactu, Decimal(650)) << "the holding's principal plus the change";
    EXPECT_EQ(shown(window, "txtnmonto_total"), Decimal(450));
    EXPECT_EQ(shown(window, "txttotalvuelto"), Decimal());
    EXPECT_FALSE(entry->isVisible()) << "paid in full";
    EXPECT_EQ(testdb::snapshot(conn()), before) << "the member already holds the change product";
}

// The cash count: modal over a hidden window, on the first currency's notes and coins;
// recording it sets prp_arqueada, leaving it does not.
TEST_P(PaymentPageScreenTest, CashCountRecordedSetsTheWindowsMark) {
    exec("INSERT INTO gemonedas (cdenominac, ncifradeno, ccodmoneda) VALUES ('Billete de mil', 1000, '001'),"
         " ('Moneda de cien', 100, '001')");
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    ModalScript script;
    bool windowHidden = false;
    Decimal counted;
    script.onModal<frmdesgmoneda>([&](frmdesgmoneda* count) { count->reject(); });
    QTest::mouseClick(child<QPushButton>(window, "cmdArqueo"), Qt::LeftButton);
    EXPECT_FALSE(window->prp_arqueada) << "left without recording";
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(window->isVisible());
    script.onModal<frmdesgmoneda>([&](frmdesgmoneda* count) {
        windowHidden = !window->isVisible();
        EXPECT_EQ(count->grdDenominaciones->rowCount(), 2);
        if (!activateWindow(count)) return;
        count->grdDenominaciones->setFocus();
        count->grdDenominaciones->setCurrentCell(0, 1);
        typeOnFocus(QStringLiteral("3"));   // the first key opens the cell's editor
        pressOnFocus(Qt::Key_Return);
        count->grdDenominaciones->setCurrentCell(1, 1);
        typeOnFocus(QStringLiteral("4"));
        pressOnFocus(Qt::Key_Return);
        counted = count->total();
        saveScreenshot(count, QStringLiteral("frmdesgmoneda"));
        QTest::mouseClick(count->cmdRegistrar, Qt::LeftButton);
    });
    QTest::mouseClick(child<QPushButton>(window, "cmdArqueo"), Qt::LeftButton);
    EXPECT_TRUE(windowHidden);
    EXPECT_EQ(counted, Decimal(3400));
    EXPECT_TRUE(window->prp_arqueada);
    EXPECT_TRUE(window->isVisible());
}

}  // namespace

namespace {

// The cheque's bank list with keys: with no active bank the cheque says where banks are
// kept; a bank made active in "Entidades Emisoras" while the window is open is offered
// from the next form of payment on.
TEST_P(PaymentPageScreenTest, TheBanksAreReadAgainForEachFormOfPayment) {
    exec("UPDATE cainstbanc SET cbanactivo = 'N'");
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    PaymentEntryPage* entry = beginPaymentAfterADeposit(window);
    ASSERT_NE(entry, nullptr);
    dialogs.clear();
    pressOnFocus(Qt::Key_Down);   // the cheque
    ASSERT_EQ(entry->form(), QStringLiteral("02"));
    EXPECT_EQ(entry->cmbBanco->count(), 0);
    EXPECT_EQ(dialogs.last().text, cashdesk::payments::noBanksMessage().text);
    pressOnFocus(Qt::Key_Escape);
    ASSERT_FALSE(entry->isVisible());

    exec("UPDATE cainstbanc SET cbanactivo = 'S' WHERE ccodibanca = 'B1'");
    dialogs.clear();
    QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
    ASSERT_TRUE(entry->isVisible());
    pressOnFocus(Qt::Key_Down);
    ASSERT_EQ(entry->form(), QStringLiteral("02"));
    EXPECT_EQ(entry->cmbBanco->count(), 1);
    EXPECT_EQ(entry->cmbBanco->currentText(), QStringLiteral("Banco Nacional"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

}  // namespace
