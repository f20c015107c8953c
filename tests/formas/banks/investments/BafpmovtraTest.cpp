// The investment notes screen driven with the keyboard from the menu: the banks and
// accounts that work with investments within the user's accounts, a note typed and
// recorded with its audit line, the receipt rendered and read back with the amount in
// words and reprinted on demand, a failed print that leaves the note committed, the
// checks on the balances shown, the refused right and the screen that does not open.
#include "formas/banks/BanksFixture.h"
#include "Screenshots.h"
#include "support/PdfRecorder.h"

#include "clases/controls/botonprocesa.h"
#include "clases/controls/clseditbox.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/investments/bafpmovtra.h"

#include <QRadioButton>

namespace {

class BafpmovtraTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        useOption("1302002", "bafpmovtra", "Movimientos de Inversiones Temporales");
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
        exec("UPDATE coparametr SET cmonelocal = '001'");
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, nconsecuti, cmanconsec) VALUES ('BAN', 'Bancos', 7, 'S')");
        addPostingAccount("1-101-01", "Banco Nacional cuenta corriente");
        addPostingAccount("1-102-01", "Inversiones temporales");
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Popular");
        addBank("03", "Banco Central");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("02", "CTA-20");
        addAccount("03", "CTA-30");
        exec("UPDATE bactasbanc SET cincinvtem = 'S', ccuentacon = '1-101-01', ccuentatra = '1-102-01', ctipasient = 'BAN',"
             " nsaldactu = 12000, nmontotran = 3000, nconsncinv = 4 WHERE cctabancar IN ('CTA-02', 'CTA-20')");
    }
    template <class W>
    W* at(QWidget& s, const char* name) { return get<W>(s, name); }
};

// Typed with the keyboard: the note recorded, the receipt read back, the boxes emptied and
// the balances shown again; only the banks and accounts with investments are offered.
TEST_P(BafpmovtraTest, NoteTypedAndReceiptPrinted) {
    PdfRecorder reports;
    auto* s = openFromMenu<bafpmovtra>("bafpmovtra");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    auto* banks = at<cmbingrsql>(*s, "CmbTipBanc");
    auto* accounts = at<cmbingrsql>(*s, "CmbCueBanc");
    EXPECT_EQ(banks->count(), 2);   // the central bank has no account with investments
    EXPECT_EQ(banks->value().toString(), "01");
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->value().toString(), "CTA-02");
    EXPECT_EQ(at<txttexcarc>(*s, "TxtCueInve")->value(), "1-102-01");
    EXPECT_EQ(at<txtdetalle>(*s, "TxtSaldBan")->value(), Decimal(12000));
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    type(at<txtdetalle>(*s, "TxtMontotr"), QStringLiteral("5000"));
    type(at<txttexcarc>(*s, "TxtNombre"), QStringLiteral("Caja central"));
    auto* description = at<clseditbox>(*s, "EdtDescrip");
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("Certificado a plazo"));
    saveScreenshot(s, QStringLiteral("bafpmovtra"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);       // the success message
    dialogs.answer(Dialogs::Ok);       // reprint once
    dialogs.answer(Dialogs::Cancel);   // and no more
    auto* run = at<botonprocesa>(*s, "Botonprocesa1");
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Space);
    ASSERT_TRUE(s->lastResult().ok) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("La operación se realizo satisfactoriamente"),
                                            QStringLiteral("Desea reimprimir el recibo de la nota?"),
                                            QStringLiteral("Desea reimprimir el recibo de la nota?")}));
    ASSERT_EQ(reports.layouts, (QStringList{QStringLiteral("baremovtra"), QStringLiteral("baremovtra")})) << reports.error.toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("CINCO MIL CON 00/100"))) << reports.lastText().toStdString();
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Caja central")));
    EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Inversiones temporales")));
    EXPECT_EQ(number("SELECT nsaldactu FROM bactasbanc WHERE cctabancar = 'CTA-02'"), 7000);
    EXPECT_EQ(at<txtdetalle>(*s, "TxtSaldBan")->value(), Decimal(7000));
    EXPECT_EQ(at<txtdetalle>(*s, "TxtInversi")->value(), Decimal(8000));
    EXPECT_TRUE(at<txtdetalle>(*s, "TxtMontotr")->value().isZero());
    EXPECT_TRUE(at<txttexcarc>(*s, "TxtNombre")->value().isEmpty());
    EXPECT_EQ(text("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '17'"), "Cuenta: CTA-02, Tipo: NCI, Monto: 5,000.00, Número: 4");

    // The other bank chosen with the keyboard, a debit note over the investments shown.
    banks->setFocus();
    QTest::keyClick(banks, Qt::Key_Down);
    EXPECT_EQ(banks->value().toString(), "02");
    EXPECT_EQ(accounts->value().toString(), "CTA-20");
    at<optiongroupqx>(*s, "OpGEscMovi")->option(2)->click();
    type(at<txtdetalle>(*s, "TxtMontotr"), QStringLiteral("3000.01"));
    type(at<txttexcarc>(*s, "TxtNombre"), QStringLiteral("Caja central"));
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("Vencimiento"));
    dialogs.clear();
    run->setFocus();
    QTest::keyClick(run, Qt::Key_Space);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Saldo sobrepasa saldo de inversiones")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NDI'"), 0);
}

// A print that fails leaves the note as committed; the note is not written again.
TEST_P(BafpmovtraTest, FailedPrintKeepsTheNote) {
    struct Refusing : PdfRecorder {
        bool preview(const Job&, QWidget*, QString* why) override {
            if (why) *why = QStringLiteral("impresora fuera de línea");
            return false;
        }
    } reports;
    auto s = openScreen<bafpmovtra>();
    at<txtdetalle>(*s, "TxtMontotr")->setValue(Decimal(100));
    at<txttexcarc>(*s, "TxtNombre")->setValue(QStringLiteral("Tesorería"));
    at<clseditbox>(*s, "EdtDescrip")->setValor(QStringLiteral("Colocación"));
    dialogs.answer(Dialogs::Ok);
    dialogs.answer(Dialogs::Cancel);
    EXPECT_TRUE(s->record());
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NCI'"), 1);
    EXPECT_EQ(number("SELECT nmontotran FROM bactasbanc WHERE cctabancar = 'CTA-02'"), 3100);
}

// Right 6 refused: logged, nothing written. No account with investments: no screen.
TEST_P(BafpmovtraTest, RefusedRightAndNoInvestmentAccount) {
    auto s = openScreen<bafpmovtra>();
    grantRights(globals().vpbc_codusuario, QStringLiteral("1302002"), {1, 2, 3, 4, 5});
    at<txtdetalle>(*s, "TxtMontotr")->setValue(Decimal(100));
    at<txttexcarc>(*s, "TxtNombre")->setValue(QStringLiteral("Tesorería"));
    at<clseditbox>(*s, "EdtDescrip")->setValor(QStringLiteral("Colocación"));
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    at<botonprocesa>(*s, "Botonprocesa1")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No posee derecho de procesar")});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu"), 0);

    exec("UPDATE bactasbanc SET cincinvtem = 'N'");
    dialogs.clear();
    bafpmovtra none;
    EXPECT_FALSE(none.start());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No existen cuentas que trabajen con saldos de inversiones temporales")});
    Q_UNUSED(before);
}

// With the per-user restriction on, only the user's accounts count.
TEST_P(BafpmovtraTest, OnlyTheUsersAccounts) {
    exec("INSERT INTO bactasusua (cctabancar, ccodigousu) VALUES ('CTA-20', ?)", {globals().vpbc_codusuario});
    auto s = openScreen<bafpmovtra>();
    auto* banks = at<cmbingrsql>(*s, "CmbTipBanc");
    EXPECT_EQ(banks->count(), 1);
    EXPECT_EQ(banks->value().toString(), "02");
    EXPECT_EQ(at<cmbingrsql>(*s, "CmbCueBanc")->value().toString(), "CTA-20");
}

VELNOR_DB_TEST_SUITE(BafpmovtraTest);

}  // namespace
