// The whole road of a liquidation through the screens with keys, from the members' menu:
// member 100 typed, his product ticked with the space bar, "Cuenta Contable" ticked (the
// labour condition's account 2300), the projection pressed, the preliminary voucher
// printed from the projection form (nothing written), then the firm run pressed and
// answered Yes: the member liquidated, the firm voucher printed, the screen cleared.
#include "LiquidationScreenFixture.h"

#include "CashInvariants.h"
#include "LiquidationInvariants.h"
#include "PdfRecorder.h"

#include "clases/controls/botonprocesa.h"

// Drives the liquidation screen by keyboard against a real database, in one pass that first prints
// a preliminary voucher and then makes the firm run. SetUp completes the base fixture's data with
// the accounts, entry type, movement and parameters that the run reads. The test then ticks,
// projects, prints and confirms in the order a user must, since each step opens the way to the
// next. The PDF recorder and the dialog recorder gather what the program shows, and SQL counts and
// states before and after the firm run tell a trial from a real liquidation.
class FirmRunScreenTest : public MemberBoxScreenTest {
protected:
    void SetUp() override {
        MemberBoxScreenTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here or the statements below would run on a database that was not prepared.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE ascondlabo SET cperdesliq = 'CPT', ccuenconta = '2300'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET ccuentacon = '2001', ccuentacoi = '5001'")));
        // The accounts named in the two updates above need their own catalogue rows; an account
        // used there and not listed here would have no entry.
        for (const char* account : {"2300", "2001", "5001"})
            insert(QStringLiteral("cocatalogo"), {{"ccuentacon", account}, {"cdescripci", "Cuenta"}, {"cauxiliarc", "S"},
                                                  {"ccodmoneda", "CRC"}});
        insert(QStringLiteral("cotipasien"), {{"ctipasient", "LIQ"}, {"cdesasien", "Liquidaciones"}, {"nconsecuti", 5}});
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE detipmovim SET cutilconse = 'S', nnumconsec = 10 WHERE ccodmovimi = 'R001'")));
        // Ties the other rows together: 'LIQ' is the entry type inserted above, R001 the movement
        // given its own numbering, and cconsliqui '41' the number the liquidation order must carry
        // at the end.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET ccuentaliq = '2300', cconcepliq = 'LQ', cmoviliqui = 'R001',"
                                               " ctipasient = 'LIQ', cconsliqui = '41', cprosalsob = '0001', caplfecren = 'S',"
                                               " cmovicusor = 'R001', cmovicusde = 'D001'")));
    }
    // Sends the space key instead of calling click(), so focus and the enabled state count as they
    // do for a user: a disabled button ignores the key. The short wait lets queued events run
    // before the caller looks at the result.
    void press(QWidget* window, QAbstractButton* button) {
        QApplication::setActiveWindow(window);
        button->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::qWait(20);
    }
};

TEST_P(FirmRunScreenTest, TheWholeRoadWithKeys) {
    PdfRecorder reports;
    ASSERT_TRUE(launch());
    // Keys sent to the focused widget need an active window, so a platform that gives none skips
    // the test instead of failing it.
    if (!QTest::qWaitForWindowActive(screen)) GTEST_SKIP() << "the platform gives no window the focus";
    typeMember(QStringLiteral("100"));
    ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    LiquidationGridView* products = grid("grdproductos");
    products->setFocus(Qt::OtherFocusReason);
    // The space bar acts on the current cell, so the first row is made current before the key is
    // sent.
    products->setCurrentIndex(products->model()->index(0, 0));
    pressOnFocus(Qt::Key_Space);
    QTest::qWait(20);
    auto* ledger = get<checkboxqx>(screen, "chkCtaConta");
    ASSERT_TRUE(ledger->isEnabled()) << dialogs.texts().join(u'|').toStdString();
    ledger->setFocus(Qt::OtherFocusReason);
    pressOnFocus(Qt::Key_Space);
    QTest::qWait(20);
    ASSERT_EQ(get<txttexcarc>(screen, "TxtcCuenConta")->value(), QStringLiteral("2300"));

    press(screen, get<QPushButton>(screen, "cmdproyeccion"));
    frmapliliqui* summary = screen->projectionForm();
    ASSERT_TRUE(summary->isVisible()) << dialogs.texts().join(u'|').toStdString();
    dialogs.clear();

    // The preliminary voucher: printed, nothing written but its audit line.
    const int ordersBefore = int(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ascopaliqu")).toInt());
    // Goes through the form's own button; the count taken just before is compared afterwards, so
    // orders already in the table do not matter.
    press(summary, summary->printButton());
    ASSERT_EQ(reports.layouts.size(), 1) << reports.error.toStdString() << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(reports.texts.value(0).contains(QStringLiteral("preliminar"))) << reports.texts.value(0).toStdString();
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '12'")).toInt(), 1);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ascopaliqu")).toInt(), ordersBefore);
    // The member's state is still 'R' after the preliminary voucher; the same query must give 'L'
    // after the firm run.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '100'")).toString(),
              QStringLiteral("R"));
    saveScreenshot(summary, QStringLiteral("frmapliliqui_firme"));

    // The firm run, answered Yes.
    dialogs.clear();
    // The answer is queued before the press because the question comes up while the key is being
    // handled.
    dialogs.answer(Dialogs::Yes);
    press(summary, summary->firmRunButton());
    // Comparing the joined texts checks the order, question first and success after, and also that
    // no other message came between them.
    EXPECT_EQ(dialogs.texts().join(u'|'), QString::fromUtf8("¿Realmente desea realizar el proceso?|La operación se realizó con éxito."));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '100'")).toString(),
              QStringLiteral("L"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cconsectut FROM ascopaliqu WHERE cidasociad = '100'")).toString().trimmed(),
              QStringLiteral("41"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = '100'")).toDecimal(), Decimal());
    // The recorder is not cleared between the two vouchers, so the preliminary one stays at index
    // 0 and the firm one must be at index 1.
    ASSERT_EQ(reports.layouts.size(), 2) << reports.error.toStdString();
    EXPECT_TRUE(reports.texts.value(1).contains(QStringLiteral("En Firme."))) << reports.texts.value(1).toStdString();
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(get<txttexcarc>(screen, "txtcidasociad")->value(), QString());
    EXPECT_FALSE(get<checkboxqx>(screen, "chkCtaConta")->isEnabled());
    EXPECT_EQ(get<txttexcarc>(screen, "txtremanente")->value(), QStringLiteral("0.00"));
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
    saveScreenshot(screen, QStringLiteral("asfpliqaso_tras_firme"));
}

VELNOR_DB_TEST_SUITE(FirmRunScreenTest);
