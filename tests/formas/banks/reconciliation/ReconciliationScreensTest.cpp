// The reconciliation's screens from the menu with real keys: the calculation's screen
// recalculating on each choice, with the difference box's colour and the public values;
// the adjustments entry listing, marking and processing, and its right; the liquidation
// listing by type and month, marking and deleting, and its refusals.
#include "formas/banks/BanksFixture.h"
#include "Keys.h"
#include "Screenshots.h"

#include "clases/controls/bancos_cuentas.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "formas/banks/reconciliation/bafpajuste.h"
#include "formas/banks/reconciliation/bafpconcil.h"
#include "formas/banks/reconciliation/bafpliajus.h"

#include <QSpinBox>
#include <QTableView>

namespace {

// The seeded month holds one case of each sort: CKS 1 agrees on both sides, CKS 2 has no statement
// line, and NDB 4 is 30 in the books but 35 at the bank. The expected figures in the tests below
// come from these rows, so a change here shifts them.
class ReconciliationScreensTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbdfechahoy = QDate(2025, 4, 2);
        addBank("01", "Banco Nacional", "S");
        addBank("02", "Banco Popular");
        addAccount("01", "CTA-01");
        addAccount("01", "CTA-02");
        addAccount("02", "CTA-20");
        // This sets all accounts to March 2025, so it must run before the update that moves CTA-20
        // to May; in the reverse order May would be overwritten.
        exec("UPDATE bactasbanc SET nmesconcil = 3, nanoconcil = 2025");
        exec("UPDATE bactasbanc SET nsaldlibro = 1000, nsaldante = 900 WHERE cctabancar = 'CTA-01'");
        exec("UPDATE bactasbanc SET nmesconcil = 5 WHERE cctabancar = 'CTA-20'");
        document("CKS", 1, 100, QDate(2025, 3, 2));
        line("CKS", 1, 100);
        document("CKS", 2, 250, QDate(2025, 3, 3));
        document("NDB", 4, 30, QDate(2025, 3, 4));
        line("NDB", 4, 35);
    }
    void document(const char* type, qint64 number, int amount, QDate day) {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov) VALUES ('CTA-01', ?, ?, ?, ?, 'A')",
             {type, number, amount, QDateTime(day, QTime(9, 0))});
    }
    // Lines are dated the 20th and the documents earlier in March, so a pair matches on type and
    // number although the dates differ.
    void line(const char* type, qint64 number, int amount) {
        exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil)"
             " VALUES ('CTA-01', ?, ?, ?, ?, 'N', 3, 2025)", {type, number, amount, QDate(2025, 3, 20)});
    }
    template <class W>
    W* at(QWidget& s, const char* name) { return get<W>(s, name); }
    // Returns the dialog texts and empties the record, so each check sees just what was shown
    // since the previous one.
    QStringList shownSince() {
        const QStringList t = dialogs.texts();
        dialogs.clear();
        return t;
    }
};

// Opening the screen already calculates for the first account. Later choices are made with real
// keys, because the recalculation hangs on the picker's own signals and not on a call from the
// test.
TEST_P(ReconciliationScreensTest, CalculationRecalculatesOnEachChoice) {
    auto* s = openFromMenu<bafpconcil>("bafpconcil");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->proceso(), 0);
    // isVisibleTo() asks whether the box would show if its window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(at<QSpinBox>(*s, "spncopias")->isVisibleTo(s)) << "review mode";
    EXPECT_EQ(at<txttexcarc>(*s, "MesActivo")->value(), "Marzo");
    // Books 1000 - 100 - 250 - 30 = 620; bank 900 - 100 - 35 = 765.
    EXPECT_EQ(at<txtdetalle>(*s, "txtnconclib")->value(), Decimal(585));
    // NDB 4 counts as outstanding on both sides because its amounts differ. Books: 620 - 35 = 585.
    // Bank: 765 - 250 - 30 = 485. The difference left is 585 - 485 = 100, which turns the box red.
    EXPECT_EQ(at<txtdetalle>(*s, "txtnconcban")->value(), Decimal(485));
    EXPECT_EQ(at<txtdetalle>(*s, "txtnconctot")->value(), Decimal(100));
    EXPECT_TRUE(at<txtdetalle>(*s, "txtnconctot")->styleSheet().contains("#ff0000"));
    EXPECT_EQ(PublicVariables::value("vpbc_libros").toString(), "620.00");
    // Books less bank for the one pair that disagrees: 30 - 35 = -5.
    EXPECT_EQ(PublicVariables::value("diferencias").toString(), "-5.00");
    EXPECT_EQ(PublicVariables::value("vpbc_cuenta").toString(), "CTA-01");
    EXPECT_EQ(s->lastResult().cuent_0191.rowCount(), 4);
    // The matched document carries its mark after opening alone, so the calculation writes to the
    // table even in review mode.
    EXPECT_EQ(text("SELECT cconcprevi FROM baencadocu WHERE nnumdocume = 1"), "S");
    saveScreenshot(s, QStringLiteral("bafpconcil"));
    // Key events need a focused window. The skip comes after the checks on values, so those still
    // run on a platform without focus.
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    auto* picker = at<bancos_cuentas>(*s, "bancos_cuentas");
    picker->cuentasbacar->setFocus();
    QTest::keyClick(picker->cuentasbacar, Qt::Key_Down);
    EXPECT_EQ(picker->account(), "CTA-02");
    // CTA-02 has neither balances nor movements, so both sides come to the same figure and the box
    // takes the other colour.
    EXPECT_EQ(at<txtdetalle>(*s, "txtnconctot")->value(), Decimal(0));
    EXPECT_TRUE(at<txtdetalle>(*s, "txtnconctot")->styleSheet().contains("#000080"));
    EXPECT_EQ(PublicVariables::value("vpbc_cuenta").toString(), "CTA-02");
    picker->instbacaria->setFocus();
    QTest::keyClick(picker->instbacaria, Qt::Key_Down);
    EXPECT_EQ(picker->account(), "CTA-20");
    // The active month belongs to the account, not to the screen: CTA-20 is in month 5, so
    // changing bank also changes the month shown.
    EXPECT_EQ(at<txttexcarc>(*s, "MesActivo")->value(), "Mayo");
    s->close();
    // The values are public to other screens, so closing has to remove them or a later screen
    // could read those of the last account.
    EXPECT_FALSE(PublicVariables::isDeclared("vpbc_libros")) << "released with the screen";

    // Mode 1 is built directly instead of through the menu, and start() has to succeed before its
    // controls are looked at. Here the copies box shows and starts at 1.
    bafpconcil close(1);
    ASSERT_TRUE(close.start());
    EXPECT_TRUE(at<QSpinBox>(close, "spncopias")->isVisibleTo(&close));
    EXPECT_EQ(at<QSpinBox>(close, "spncopias")->value(), 1);
}

TEST_P(ReconciliationScreensTest, AdjustmentsEntryMarksAndProcesses) {
    auto* s = openFromMenu<bafpajuste>("bafpajuste");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    // Only NDB 4 is listed: CKS 1 has equal amounts, and CKS 2 has no statement line to be
    // compared with.
    ASSERT_EQ(s->pairs().rowCount(), 1);
    EXPECT_EQ(s->pairs().value(0, QStringLiteral("tipodoc")).toString(), "NCR");
    EXPECT_EQ(s->pairs().value(0, QStringLiteral("difere")).toDecimal(), Decimal(-5));
    auto* all = at<checkboxqx>(*s, "chkajustar");
    EXPECT_TRUE(all->isEnabled());
    saveScreenshot(s, QStringLiteral("bafpajuste"));
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    dialogs.clear();
    // The answer is queued before the button is pressed, because the question is asked and
    // answered inside the click.
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdprocesar");
    // The question comes before the check for marked rows, so both texts appear even when nothing
    // can be processed.
    EXPECT_EQ(shownSince(), (QStringList{"Realmente desea realizar el proceso",
                                         "Debe marcar algún documento que desea ajustar antes de realizar el proceso"}));
    all->setFocus();
    QTest::keyClick(all, Qt::Key_Space);
    // The box marks the rows themselves through cambio, the column checked here.
    EXPECT_EQ(s->pairs().value(0, QStringLiteral("cambio")).toInt(), 1);
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdprocesar");
    EXPECT_EQ(shownSince(), (QStringList{"Realmente desea realizar el proceso", "Proceso ha finalizado satisfactoriamente "}));
    // The adjustment is stored without its sign: difere is -5 and nmontodoc is 5.
    EXPECT_EQ(conn().scalar("SELECT nmontodoc FROM baajustban WHERE nnumdocume = 4").toDecimal(), Decimal(5));
    EXPECT_EQ(text("SELECT cmesconcil FROM baajustban WHERE nnumdocume = 4"), "3");
    // A processed pair leaves the list, and with no rows left the box that marks them all is
    // disabled.
    EXPECT_EQ(s->pairs().rowCount(), 0);
    EXPECT_FALSE(all->isEnabled());

    grantRights(globals().vpbc_codusuario, QStringLiteral("1303002"), {1, 2, 3, 4, 5});
    press(*s, "cmdprocesar");
    // No answer is queued here: the right is checked on the press, before the question, so the
    // refusal is the only text.
    EXPECT_EQ(shownSince(), QStringList{"No posee derecho de procesar"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20'"), 1);
}

TEST_P(ReconciliationScreensTest, LiquidationByTypeAndMonth) {
    // CKS has two adjustments in March and one in April, and NDB has one in March. The account's
    // month is 3, so the April row must stay out of the listing and survive the deletion.
    // cmesconcil holds text, hence the quoted months.
    for (const auto& [type, number, month] : {std::tuple{"CKS", 10, "3"}, std::tuple{"CKS", 11, "3"}, std::tuple{"CKS", 12, "4"},
                                              std::tuple{"NDB", 13, "3"}})
        exec("INSERT INTO baajustban (cctabancar, ctipodocum, nnumdocume, nmontlibro, nmontbanco, nmontodoc, cmesconcil)"
             " VALUES ('CTA-01', ?, ?, 1, 2, 1, ?)", {type, number, month});
    auto* s = openFromMenu<bafpliajus>("bafpliajus");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(at<cmbingrsql>(*s, "cmbtipbanc")->count(), 1) << "only banks with statement lines";
    EXPECT_EQ(at<cmbingrsql>(*s, "cmbcuebanc")->value().toString(), "CTA-01");
    // CKS 10 and 11; CKS 12 belongs to April.
    ASSERT_EQ(s->adjustments().rowCount(), 2);
    saveScreenshot(s, QStringLiteral("bafpliajus"));
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";

    auto* types = at<cmbingrsql>(*s, "cmbtipodoc");
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);   // DEPOSITO: none
    EXPECT_EQ(shownSince(), QStringList{"No existen ajustes en esta cta. bancaria"});
    EXPECT_EQ(s->adjustments().rowCount(), 0);
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdprocesar");
    EXPECT_EQ(shownSince(), (QStringList{"Realmente desea realizar el proceso", "No existen datos para realizar la aplicación"}));
    QTest::keyClick(types, Qt::Key_Down);   // NOTA DE CREDITO: none either
    QTest::keyClick(types, Qt::Key_Down);   // TRASFERENCIA
    EXPECT_EQ(types->value().toString(), "NDB");
    // One message for two key presses: it comes from the type without adjustments, while NDB finds
    // its row and says nothing.
    EXPECT_EQ(shownSince(), QStringList{"No existen ajustes en esta cta. bancaria"});
    ASSERT_EQ(s->adjustments().rowCount(), 1);
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdprocesar");
    // An empty list and a list without marks are refused with different texts, in both cases after
    // the question.
    EXPECT_EQ(shownSince(), (QStringList{"Realmente desea realizar el proceso", "No existen datos marcados para realizar la aplicación"}));
    auto* mark = at<checkboxqx>(*s, "chkmarcar");
    mark->setFocus();
    QTest::keyClick(mark, Qt::Key_Space);
    dialogs.answer(Dialogs::Yes);
    press(*s, "cmdprocesar");
    EXPECT_EQ(shownSince(), (QStringList{"Realmente desea realizar el proceso", "Proceso realizado satisfactoriamente"}));
    EXPECT_EQ(s->adjustments().rowCount(), 0);
    // The box is cleared after processing, so the next listing does not start with a ticked box
    // over unmarked rows.
    EXPECT_FALSE(mark->isChecked());
    // Four were inserted and one was deleted, so the three CKS rows remain, April's included.
    EXPECT_EQ(number("SELECT COUNT(*) FROM baajustban"), 3);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baajustban WHERE ctipodocum = 'NDB'"), 0);
}

VELNOR_DB_TEST_SUITE(ReconciliationScreensTest);

}  // namespace
