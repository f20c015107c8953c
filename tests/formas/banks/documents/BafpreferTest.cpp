// The list of the documents that use a bank reference: only the documents of that
// reference, bank, account and type, with their status words; it closes from the keyboard.
#include "BankDocumentFixture.h"
#include "ScriptedDialogs.h"
#include "Screenshots.h"

#include "clases/grid/CursorGrid.h"
#include "formas/banks/documents/bafprefere.h"
#include "formas/banks/BanksScreens.h"
#include "MenuLaunch.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// installed is initialised from dialogs, so dialogs must stay declared first: members are built in
// declaration order and destroyed in reverse.
class BafpreferTest : public BankDocumentTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

TEST_P(BafpreferTest, ListsTheDocumentsOfTheReference) {
    signIn("ANA");
    // With cemicomdep at 'S' a deposit is saved with status 'N' and without an entry, the state
    // the list is expected to word as NO IMPRESO.
    setAccount(QStringLiteral("cemicomdep = 'S'"));
    const Installation refs = Installation::fixed({}, {QStringLiteral("bareferban.crefebanca")});
    struct Doc { const char* type; const char* reference; const char* date; };
    for (const Doc& d : {Doc{"DEP", "R-7", "2026-03-01"}, Doc{"DEP", "R-8", "2026-03-02"}, Doc{"NCR", "R-7", "2026-03-03"}}) {
        bankdocs::DocumentInput in = document(QString::fromLatin1(d.type), "10.00");
        in.reference = QString::fromLatin1(d.reference);
        ASSERT_TRUE(bankdocs::BankDocumentSave(conn(), refs).save(in).ok);
    }
    bafprefere dialog(QStringLiteral("R-7"), QStringLiteral("01"), QStringLiteral("CTA-01"), QStringLiteral("DEP"));
    const Cursor& rows = dialog.documents();
    ASSERT_EQ(rows.rowCount(), 1) << "not the other reference, not the credit note";
    // The fixture starts the deposit counter at 20 and document() does not mark its number as
    // typed, so the R-7 deposit takes 20; a 21 here would be the R-8 one.
    EXPECT_EQ(rows.value(0, "nnumdocume").toInt(), 20);
    EXPECT_EQ(rows.value(0, "cbenefbanc").toString(), "JUAN PEREZ");
    EXPECT_EQ(rows.value(0, "estado").toString(), "NO IMPRESO");
    EXPECT_TRUE(dialogs.empty());
    dialog.show();
    saveScreenshot(&dialog, QStringLiteral("bafprefere"));

    // Modal: Tab reaches the exit button, Space on it closes the list.
    QTimer::singleShot(0, [&] {
        // exec() blocks until the dialog closes, so the keys are sent from this callback, which
        // the dialog's own event loop runs.
        QApplication::setActiveWindow(&dialog);
        // A window that never becomes active gets no keyboard focus; rejecting here lets exec()
        // return instead of waiting for ever.
        if (!QTest::qWaitForWindowActive(&dialog)) {
            dialog.reject();
            return;
        }
        auto* grid = dialog.findChild<CursorGrid*>("grdDocumentos");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab);
        auto* exit = dialog.findChild<QPushButton*>("cmdSalir");
        EXPECT_EQ(QApplication::focusWidget(), exit);
        if (exit) QTest::keyClick(exit, Qt::Key_Space);
        if (dialog.isVisible()) dialog.reject();
    });
    // show() displayed the dialog without modality, and Qt applies a change of modality only when
    // a window is shown again, so it is hidden before exec().
    dialog.hide();
    dialog.exec();
    EXPECT_FALSE(dialog.isVisible());
}

// Another area (the cashier window's form of payment) opens it by name with the four values.
TEST_P(BafpreferTest, OpenedByNameWithTheReference) {
    signIn("ANA");
    setAccount(QStringLiteral("cemicomdep = 'S'"));
    bankdocs::DocumentInput in = document(QStringLiteral("DEP"), "10.00");
    in.reference = QStringLiteral("R-7");
    ASSERT_TRUE(bankdocs::BankDocumentSave(conn(), Installation::fixed({}, {QStringLiteral("bareferban.crefebanca")})).save(in).ok);
    ASSERT_NE(menulaunch::option(QStringLiteral("bafprefere"), registerBanksScreens), nullptr);
    // The QPointer turns null by itself when the widget is destroyed, which is how the last check
    // sees the deletion.
    QPointer<QWidget> opened = ScreenHost::instance().openOrSay(
        QStringLiteral("bafprefere"), QStringLiteral("Documentos con la referencia bancaria"),
        {QStringLiteral("R-7"), QStringLiteral("01"), QStringLiteral("CTA-01"), QStringLiteral("DEP")});
    auto* list = qobject_cast<bafprefere*>(opened.data());
    ASSERT_NE(list, nullptr) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(list->isModal());
    ASSERT_EQ(list->documents().rowCount(), 1);
    EXPECT_EQ(list->documents().value(0, "nnumdocume").toInt(), 20);
    list->close();
    // A deletion by deleteLater() waits for an event loop and none runs here, so the pending
    // DeferredDelete events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull());
}

VELNOR_DB_TEST_SUITE(BafpreferTest);

}  // namespace
