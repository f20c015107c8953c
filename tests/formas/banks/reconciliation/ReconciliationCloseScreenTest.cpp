// The process button of the reconciliation screen from the menu: in close mode (option
// 1303004) the questions answered, the month closed and bareconcil printed per copy,
// items then differences, read back from the PDF, the screen closed; in review mode
// (1303003) barediferen printed with the differences and the screen kept open.
#include "formas/banks/BanksFixture.h"
#include "PdfRecorder.h"
#include "Screenshots.h"
#include "SessionEnd.h"

#include "app/OptionLauncher.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "formas/banks/reconciliation/bafpconcil.h"

#include <QPointer>
#include <QSpinBox>

namespace {

// Fixture of one account, CTA-01, due to close March 2025, with three situations: cheque 1 matched
// by its line, cheque 2 unknown to the bank, and debit note 4 booked at 30 but charged at 35. The
// last gives the single difference row, 30 - 35 = -5.00.
class ReconciliationCloseScreenTest : public BanksTest {
protected:
    void SetUp() override {
        BanksTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here before anything touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        // The close is refused before the month's last day, so the working date has to be the
        // 31st.
        globalsForUpdate().vpbdfechahoy = QDate(2025, 3, 31);
        addBank("01", "Banco Nacional", "S");
        addAccount("01", "CTA-01");
        // Equal opening balances let the close pass its zero-difference check. Books: 1000 - 100 -
        // 250 - 30 = 620, less the bank's 35 gives 585. Bank: 1000 - 100 - 35 = 865, less the
        // outstanding 250 and 30 gives 585 too. Changing an amount on one side only breaks this.
        exec("UPDATE bactasbanc SET nmesconcil = 3, nanoconcil = 2025, nsaldlibro = 1000, nsaldante = 1000");
        document("CKS", 1, 100, QDate(2025, 3, 2));
        line("CKS", 1, 100);
        document("CKS", 2, 250, QDate(2025, 3, 3));
        document("NDB", 4, 30, QDate(2025, 3, 4));
        line("NDB", 4, 35);
    }
    void document(const char* type, qint64 number, int amount, QDate day) {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, cbenefbanc)"
             " VALUES ('CTA-01', ?, ?, ?, ?, 'A', 'Proveedor Uno')",
             {type, number, amount, QDateTime(day, QTime(9, 0))});
    }
    // Lines go in open and in March 2025; their description differs from the documents'
    // beneficiary, so a printed page shows which of the two texts was used.
    void line(const char* type, qint64 number, int amount) {
        exec("INSERT INTO baestabanc (cctabancar, ctipodocum, nnumdocume, nmontomovi, dfechacrea, cstatusmov, nmesconcil, nanoconcil,"
             " cdescripci) VALUES ('CTA-01', ?, ?, ?, ?, 'N', 3, 2025, 'Cargo del banco')",
             {type, number, amount, QDate(2025, 3, 20)});
    }
    // The option opened from the menu as the launcher opens it, with its arguments.
    bafpconcil* open(const char* name) {
        ScreenRegistry& registry = ScreenRegistry::instance();
        // The registry is a singleton that outlives each test, so the screens are registered only
        // if the name is not found yet.
        if (!registry.find(QString::fromLatin1(name))) registerBanksScreens(registry);
        const ScreenInfo* info = registry.find(QString::fromLatin1(name));
        if (!info) return nullptr;
        grantRights(globals().vpbc_codusuario, info->optionCode, {1, 2, 3, 4, 5, 6});
        OptionLauncher launcher(ScreenHost::instance());
        if (launcher.launch(QStringLiteral("A") + info->optionCode + QStringLiteral("    "), info->name, info->caption) !=
            OptionLauncher::Result::Opened)
            return nullptr;
        // The registered name may carry an argument, as in "bafpconcil 1", but the widget's object
        // name is the same in both modes.
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == u"bafpconcil") return qobject_cast<bafpconcil*>(w);
        return nullptr;
    }
};

TEST_P(ReconciliationCloseScreenTest, CloseFromTheMenuPrintsEachCopy) {
    QPointer<bafpconcil> s = open("bafpconcil 1");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->proceso(), 1);
    auto* copies = get<QSpinBox>(*s, "spncopias");
    EXPECT_TRUE(copies->isVisibleTo(s));
    EXPECT_TRUE(get<QPushButton>(*s, "Grabar")->isEnabled()) << "a complete calculation";
    saveScreenshot(s, QStringLiteral("bafpconcil_cierre"));
    // Key presses need a focused window; the checks above and the screenshot come first so that
    // they still run where focus is unavailable.
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    copies->setFocus();
    QTest::keyClick(copies, Qt::Key_Up);
    EXPECT_EQ(copies->value(), 2);

    PdfRecorder reports;
    // Messages from opening the screen are dropped, so the list compared below starts at the first
    // question of the close.
    dialogs.clear();
    for (int a : {Dialogs::Yes, Dialogs::Yes, Dialogs::Ok, Dialogs::Yes}) dialogs.answer(a);
    press(*s, "Grabar");
    EXPECT_EQ(dialogs.texts(), (QStringList{"Realmente desea realizar el proceso ?",
                                            "Esta completamente seguro de ejecutar el proceso de conciliación en firme ?",
                                            "Favor de preparar su impresora...",
                                            "El Proceso Ha Finalizado Satisfactoriamente, Esta seguro que desea Imprimir?"}));
    EXPECT_EQ(number("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 4);
    // Two copies, each an items run followed by a differences run, make four prints.
    ASSERT_EQ(reports.layouts, (QStringList{"bareconcil", "bareconcil", "bareconcil", "bareconcil"})) << reports.error.toStdString();
    EXPECT_EQ(reports.documents, QStringList(4, QStringLiteral("Conciliación CTA-01 03-2025"))) << "named by the document";
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QString& page = reports.texts.at(i);
        // Even positions hold the items and odd ones the differences. Splitting the page into
        // lines makes the heading match only as a whole line.
        if (i % 2 == 0) {
            // The outstanding cheques under their heading in words (a line of its own).
            EXPECT_TRUE(page.split(u'\n').contains(QString::fromUtf8("Cheques en circulación"))) << page.toStdString();
            EXPECT_FALSE(page.contains("EMECKS"));
            EXPECT_TRUE(page.contains("Cargo del banco")) << "the line's description on bank items";
            EXPECT_FALSE(page.contains("Error en NDB-4"));
        } else {
            EXPECT_TRUE(page.contains("Error en NDB-4 por el monto -5.00")) << page.toStdString();
            EXPECT_FALSE(page.split(u'\n').contains(QString::fromUtf8("Cheques en circulación")));
        }
    }
    // Deferred deletions are delivered explicitly here, so that the QPointer can show whether the
    // screen was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(s.isNull()) << "the screen closes after the close";
}

// A screen open when the server restarted: its next action works, on a new session, with
// no restart of the program.
TEST_P(ReconciliationCloseScreenTest, TheNextActionAfterTheServerEndedTheSession) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    QPointer<bafpconcil> s = open("bafpconcil 1");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    // The session is ended only once the screen is open, so the press below starts on a connection
    // that has already lost it.
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    PdfRecorder reports;
    dialogs.clear();
    for (int a : {Dialogs::Yes, Dialogs::Yes, Dialogs::Ok, Dialogs::No}) dialogs.answer(a);
    press(*s, "Grabar");
    // Reading with value() gives an empty string if fewer messages came, so the test fails with
    // the texts listed instead of stopping on a bad index.
    EXPECT_EQ(dialogs.texts().value(3), "El Proceso Ha Finalizado Satisfactoriamente, Esta seguro que desea Imprimir?")
        << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(number("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 4);
}

TEST_P(ReconciliationCloseScreenTest, ReviewPrintsTheDifferencesAndStaysOpen) {
    QPointer<bafpconcil> s = open("bafpconcil");
    ASSERT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(s->proceso(), 0);
    if (!activate(s)) GTEST_SKIP() << "no window focus on this platform";
    PdfRecorder reports;
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    // The second Yes accepts the offer to see the inconsistencies, which starts the print.
    dialogs.answer(Dialogs::Yes);
    press(*s, "Grabar");
    EXPECT_EQ(dialogs.texts().value(1), "Datos Procesados correctamente\n\n  Desea ver las  inconsistencias ");
    ASSERT_EQ(reports.layouts, QStringList{"barediferen"}) << reports.error.toStdString();
    EXPECT_TRUE(reports.texts.value(0).contains("-5.00")) << reports.texts.value(0).toStdString();
    // Only debit note 4 is a difference; the outstanding cheque 2 is not among the printed rows.
    EXPECT_EQ(reports.rows.rowCount(), 1);
    EXPECT_EQ(number("SELECT nmesconcil FROM bactasbanc WHERE cctabancar = 'CTA-01'"), 3) << "the review writes nothing";
    EXPECT_FALSE(s.isNull());
}

VELNOR_DB_TEST_SUITE(ReconciliationCloseScreenTest);

}  // namespace
