#pragma once
// A receipt captured and paid on the real cashier window with real keys: desk 001 numbering
// its receipts from 41 with 1,000.00 of opening cash, member M1's savings product P1 that
// takes deposits (and the change of a payment), the member's loan OP1 with one unpaid
// instalment (addLoan) and the ledger the apply posts to (addLedger); the keys that find
// the member, capture a loan instalment or a product deposit and type an amount.
#include "../header/HeaderFixture.h"

#include "Keys.h"
#include "clases/controls/txtmontost.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/window/cafpcajero.h"

#include <QLineEdit>
#include <QPushButton>

class ReceiptWindowTest : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = today;
        addCurrency("001", "Colones");
        addBalance("001", "1000", today);
        // The desk numbers its receipts; change may go to the savings product.
        exec("UPDATE cadefcajas SET ctipotrans = 'T', cconsecman = 'N', cutilgloba = 'N', nnumrecibo = 41"
             " WHERE ccodigocaj = '001'");
        exec("UPDATE caparametr SET ccoddeduc1 = 'P1', ccodmovimi = 'DP'");
        exec("INSERT INTO cainstbanc (ccodibanca, cnombbanca, cbanactivo, nmontomaxi, nmontomini, nvueltomax)"
             " VALUES ('B1', 'Banco Nacional', 'S', 5000, 10, 100), ('B2', 'Banco Inactivo', 'N', 5000, 10, 100)");
        // The member's savings product, which the cashier may deposit to.
        exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc, ccodmoneda, cutilcajas, csologiros, caceingres, caceegreso)"
             " VALUES ('P1', 'Ahorro a la vista', '001', 'S', 'N', 'S', 'S')");
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtocuotas, nmtoprinci) VALUES ('M1', 'P1', '001', 10, 500)");
        addMovementType("DP", "Depósito");
        exec("INSERT INTO dederemovi (ccoddeducc, ccodmovimi) VALUES ('P1', 'DP')");
        exec("INSERT INTO cadertipmo (ccodusuaca, ccodmovimi) VALUES ('CAJ01', 'DP')");
        menulaunch::option(QStringLiteral("cafpentrar"), registerCashdeskScreens);
    }
    // The member's loan OP1 on line L1 at this desk, with one unpaid payroll instalment
    // of 100.00 (20.00 of interest), which the cashier may pay with concept C1, type 0001.
    void addLoan() {
        addLoanSetUp();
        exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ccodigolin, nsaldocred, nmontoapro, nprincapro, ntasainter,"
             " nfrecupago, ncuotapres, nmonpoliza, dfepagreal, dfechaform, dfeproxabo, cformapago, ccodigoges)"
             " VALUES ('OP1', 'M1', 'L1', 1000, 1000, 1000, 12, 30, 100, 0, ?, ?, ?, 'P', 'G1')",
             {at(QDate(2026, 1, 31)), at(QDate(2026, 1, 1)), at(QDate(2026, 2, 28))});
        exec("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, cnumoperac, ccodigolin, corigdeduc,"
             " cstatuspla, dfechacort, nmtocargos, nmtomorato, nmtointere, nmtoamorti, nintnocobr)"
             " VALUES ('M1', 'E1', '01', 'L1', 'OP1', 'L1', 'CR', 'P', ?, 0, 0, 20, 80, 0)",
             {at(QDate(2026, 2, 28))});
    }
    // What the set-up screens keep for a loan paid at this desk: the member's payroll type
    // and employer, line L1 taken at the desk, collection action G1, concept C1 of the line
    // with the installation's payment type "0001", both given to the cashier.
    void addLoanSetUp() {
        exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio) VALUES ('01', 'Mensual', 30, 360, 'S')"
             " ON CONFLICT (ctipoplani) DO NOTHING");
        exec("INSERT INTO asinttrab (cinstasoc, cconsitran) VALUES ('E1', 'N') ON CONFLICT (cinstasoc) DO NOTHING");
        exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cautoricaj, ccodmoneda, cmodcalcin, cusacortei, cintevenci,"
             " ccrerevolu, caplicasti, nintermora) VALUES ('L1', 'Préstamo personal', 'S', '001', 'CN', 'S', 'N', 'N', 'N', 0)");
        exec("INSERT INTO calinxcaja (ccodigolin, ccodigocaj) VALUES ('L1', '001')");
        exec("INSERT INTO crcodgesti (ccodigoges, cdetagesti, cbloqacaja) VALUES ('G1', 'Normal', 'N')");
        exec("INSERT INTO cadeusuabo (ccodusuaca, ccodtipabo) VALUES ('CAJ01', '0001')");
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('C1', 'Cuota de préstamo')");
        exec("INSERT INTO crconcxlin (ccodconcep, ccodigolin) VALUES ('C1', 'L1')");
        exec("INSERT INTO caderconce (ccodusuaca, ccodconcep) VALUES ('CAJ01', 'C1')");
        exec("INSERT INTO caaboxconc (ccodconcep, ccodtipabo) VALUES ('C1', '0001')");
        // The instalment is overdue: the cashier may serve members in arrears.
        exec("UPDATE causuarios SET ctransmora = 'S' WHERE ccodusuaca = 'CAJ01'");
    }
    // What the apply posts to: the desk's entry type and cash account, the accounts of the
    // loan's line and of the savings product, and the loan concept's and the product
    // movement's counters.
    void addLedger() {
        setLocalCurrency();
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti) VALUES ('CAJ', 'Cajas', 123)");
        exec("UPDATE cadefcajas SET ctipasient = 'CAJ' WHERE ccodigocaj = '001'");
        exec("UPDATE camonecaja SET ccuentacon = '1-01', ccuentaret = '1-02' WHERE ccodigocaj = '001'");
        for (const char* a : {"1-01", "1-02", "1-60", "1-50", "4-50", "4-51", "2-10"})
            exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci) VALUES (?, 'A', ?)",
                 {QString::fromLatin1(a), QStringLiteral("Cuenta ") + QString::fromLatin1(a)});
        exec("UPDATE crcodlinea SET ccuentinte = '4-50', cinterxcob = '1-50', ccuentmora = '4-51', ccuentadxc = '1-60',"
             " ccuentacxc = '1-60', cenfovivie = 'N' WHERE ccodigolin = 'L1'");
        exec("UPDATE crprestamo SET ctipasient = 'DES', cnumasient = '0000000001', npagosefec = 2, nnumcuotas = 12"
             " WHERE cnumoperac = 'OP1'");
        exec("UPDATE plenvitran SET ncuotareal = 100, ncuotapaga = 0, npagosacum = 0, nsaldoactu = 100, nintdeveng = 0,"
             " cnumrecibo = '' WHERE cnumoperac = 'OP1'");
        exec("UPDATE crconcepto SET cnormaglob = 'S', nconsecnom = 5 WHERE ccodconcep = 'C1'");
        exec("UPDATE decdeducci SET ccuentacon = '2-10', cacumcuota = 'S' WHERE ccoddeducc = 'P1'");
        exec("UPDATE detipmovim SET cutilconse = 'S', nnumconsec = 10 WHERE ccodmovimi = 'DP'");
    }
    // A loan instalment of `amount` captured with keys: the kind "Créditos" comes first.
    bool captureLoanInstalment(cafpcajero* window, const char* amount) {
        QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
        auto* panel = window->linePanel();
        if (!panel->isVisible()) return false;
        const size_t before = window->capture().cur_catransacc.size();
        panel->txtmonto->setFocus();
        panel->txtmonto->selectAll();
        QTest::keyClicks(panel->txtmonto, QString::fromLatin1(amount));
        pressOnFocus(Qt::Key_Return);
        pressOnFocus(Qt::Key_Escape);
        return window->capture().cur_catransacc.size() == before + 1;
    }
    cafpcajero* openWindow() { return openCashierWindow(); }
    QString focusName() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // The amount typed over the box's text, then Tab to leave it.
    void typeAmount(txtmontost* box, const char* amount) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(amount));
        pressOnFocus(Qt::Key_Tab);
    }
    void chooseMember(cafpcajero* window) {
        child<QLineEdit>(window, "Txtcidasociad")->setFocus();
        typeOnFocus(QStringLiteral("M1"));
        pressOnFocus(Qt::Key_Tab);
    }
    // A product deposit of `amount` captured with keys.
    bool captureProductDeposit(cafpcajero* window, const char* amount) {
        const size_t before = window->capture().cur_catransacc.size();
        QTest::mouseClick(child<QPushButton>(window, "cmdnueva_trans"), Qt::LeftButton);
        auto* panel = window->linePanel();
        if (!panel->isVisible()) return false;
        pressOnFocus(Qt::Key_Down);   // "Productos"
        panel->txtmonto->setFocus();
        panel->txtmonto->selectAll();
        QTest::keyClicks(panel->txtmonto, QString::fromLatin1(amount));
        pressOnFocus(Qt::Key_Return);
        pressOnFocus(Qt::Key_Escape);
        return window->capture().cur_catransacc.size() == before + 1;
    }
    // The member chosen, a deposit of 300 captured and a new form of payment begun, with
    // keys and clicks; the entry, or none (with the failure told) when it did not open.
    cashdesk::payments::PaymentEntryPage* beginPaymentAfterADeposit(cafpcajero* window) {
        chooseMember(window);
        EXPECT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
        QTest::mouseClick(child<QPushButton>(window, "cmdnueva_fpago"), Qt::LeftButton);
        cashdesk::payments::PaymentEntryPage* entry = window->paymentEntry();
        EXPECT_TRUE(entry->isVisible()) << dialogs.texts().join(u'|').toStdString();
        return entry->isVisible() ? entry : nullptr;
    }
    Decimal shown(QWidget* window, const char* name) { return child<txtmontost>(window, name)->value(); }
};

