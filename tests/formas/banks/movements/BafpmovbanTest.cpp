// The bank-movements screen bafpmovban, opened from the menu and driven with the mouse and
// keys: the walk in key order over accounts of different lengths with wrap-around, the
// user's accounts, client 0381, the rights and the audited refusal of the search, a
// document found with bafpbusdoc and one outside the user's accounts, Cancel after New, a
// cheque modified and saved with its stored references, the information form, and the
// print with both layouts, the digital archive and Cancel.
#include "MovementsFixture.h"
#include "ScreenTestHelpers.h"
#include "PdfRecorder.h"
#include "Screenshots.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantedetalle.h"
#include "clases/print/DigitalArchive.h"
#include "formas/banks/movements/FrmInforma.h"
#include "formas/banks/movements/bafpbusdoc.h"
#include "formas/banks/movements/bafpmovban.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Opens the bank-movements screen from the menu and checks what it shows and does around stored
// documents: walking, searching, cancelling, modifying, printing and refusing. Tests put rows into
// the database first, open the screen and compare its key, boxes and line cursor with what was
// stored. Some change a table while the screen is open, to prove that a value is read again at the
// click. Where several cases share a test, the screen is closed between them so that the next
// opening reads the new settings.
class BafpmovbanTest : public MovementsTest {
protected:
    bafpmovban* open() {
        bafpmovban* s = openFromMenu<bafpmovban>(QStringLiteral("bafpmovban"));
        EXPECT_NE(s, nullptr) << dialogs.texts().join('|').toStdString();
        return s;
    }
    // The key shown, as "account/type/number".
    static QString shown(bafpmovban& s) {
        // A key without three parts means that no document is shown and gives an empty string. The
        // trims take off padding of the account and type, so that the text compares as "10/CKS/1".
        const Params& k = s.grp()->vpbc_valorllave;
        if (k.size() != 3) return QString();
        return k[0].toString().trimmed() + u'/' + k[1].toString().trimmed() + u'/' + k[2].toString();
    }
    // Closes the open screens for good, so the option opens again.
    static void closeScreens() {
        closeAllScreens();
    }
    static void click(bafpmovban& s, int button) { QTest::mouseClick(s.grp()->button(button), Qt::LeftButton); }
    static QString box(bafpmovban& s, const char* name) {
        // Only boxes of type txttexcarc are looked up; a name that matches none gives an empty
        // string and does not stop the test.
        if (auto* t = s.findChild<txttexcarc*>(QString::fromLatin1(name))) return t->value();
        return QString();
    }
    // Reads the cursor behind the grid from the first row to the last, so one comparison of the
    // list checks the number of lines, their order and their values.
    static QStringList gridColumn(bafpmovban& s, const char* column) {
        QStringList out;
        const Cursor& l = s.lines();
        for (int r = 0; r < l.rowCount(); ++r) out << l.value(r, QString::fromLatin1(column)).toString();
        return out;
    }
    qint64 rightDeniedLines() {
        // Counts the audit lines of this screen with action "20". Callers take the count before
        // and after and compare the difference, so lines already present do not matter.
        return number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '20' AND cformasist = 'bafpmovban'");
    }
};

// The annul button opens the annulment dialog on the document shown.
TEST_P(BafpmovbanTest, AnnulButtonOpensTheDialogOnTheDocumentShown) {
    addDocument("1", "CKS", 12);
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    auto* annul = s->findChild<QPushButton*>(QStringLiteral("CmdAnuMovi"));
    ASSERT_TRUE(annul && annul->isEnabled());
    // The answer is queued before the click because the annul step asks for confirmation before
    // its dialog shows.
    dialogs.answer(Dialogs::Yes);
    QTest::mouseClick(annul, Qt::LeftButton);
    EXPECT_TRUE(s->frmanula()->isVisible()) << dialogs.texts().join('|').toStdString();
    s->frmanula()->hide();
}

// A new user opens the screen from the menu and walks the documents with the buttons and
// the keyboard: account "1" before "10" before "2", and round from the last to the first.
TEST_P(BafpmovbanTest, WalksTheDocumentsInKeyOrder) {
    // The rows go in out of order, so the walk can only come out right if the screen sorts by key.
    // The account compares as text, which puts "10" between "1" and "2"; as a number it would come
    // last.
    addDocument("10", "CKS", 1);
    addDocument("1", "NDB", 3);
    addDocument("2", "DEP", 7);
    addDocument("1", "CKS", 12);
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->windowTitle(), "  Movimientos Bancarios  ");
    EXPECT_EQ(shown(*s), "1/CKS/12") << "the lowest key first";
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Delete)->isEnabled());
    EXPECT_TRUE(s->informa()->isHidden());
    EXPECT_TRUE(s->frmanula()->isHidden());
    saveScreenshot(s, QStringLiteral("bafpmovban"));
    // The walk begins on 1/CKS/12, so the list starts with the document after it. Its last entry
    // is 1/CKS/12 again, reached by Next from the last document.
    const QStringList order = {"1/NDB/3", "10/CKS/1", "2/DEP/7", "1/CKS/12"};
    for (const QString& next : order) {
        click(*s, MaintenanceGroup::Next);
        EXPECT_EQ(shown(*s), next);
    }
    click(*s, MaintenanceGroup::Previous);
    EXPECT_EQ(shown(*s), "2/DEP/7") << "Previous from the first is the last";
    click(*s, MaintenanceGroup::First);
    EXPECT_EQ(shown(*s), "1/CKS/12");
    click(*s, MaintenanceGroup::Last);
    EXPECT_EQ(shown(*s), "2/DEP/7");
    // The mouse steps above need no focus, but keys reach the button only in an active window, so
    // the keyboard part is skipped where the platform gives none.
    if (!activate(s)) GTEST_SKIP() << "the platform gives no window the focus";
    QPushButton* next = s->grp()->button(MaintenanceGroup::Next);
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_EQ(shown(*s), "1/CKS/12") << "Enter on Next from the last";
    // No focus is set between the two keys: the button must still hold it after loading a
    // document, or Space would go elsewhere.
    QTest::keyClick(next, Qt::Key_Space);
    EXPECT_EQ(shown(*s), "1/NDB/3");
}

// With the accounts limited per user, the buttons walk the user's documents only, across
// accounts of other users before, between and after them and past accounts of the user
// without documents: first, last, next and previous, and round at both ends.
TEST_P(BafpmovbanTest, WalksTheUsersAccountsPastTheOthers) {
    addDocument("1", "CKS", 1);
    addDocument("1", "NDB", 3);
    addDocument("10", "CKS", 4);
    addDocument("10", "DEP", 2);
    addDocument("2", "DEP", 7);
    addDocument("2", "CKS", 9);
    // In the first case the user's account 10 lies between 1 and 2, which belong to others. In the
    // second, 10 is the foreign account in the middle, and 0 and 3 belong to the user but hold no
    // documents, so First and Last have to step past them.
    const struct { const char* what; QStringList mine; QStringList walk; } cases[] = {
        {"other accounts before and after", {"10"}, {"10/CKS/4", "10/DEP/2"}},
        {"another account between, empty ones at both ends", {"0", "1", "2", "3"}, {"1/CKS/1", "1/NDB/3", "2/CKS/9", "2/DEP/7"}},
    };
    for (const auto& c : cases) {
        // Each round starts with no assignments, because those of the round before would widen the
        // set. The row for LUIS gives account 1 to another user as well, which must not bring it
        // into the first case's walk.
        exec("DELETE FROM bactasusua");
        assign("1", QStringLiteral("LUIS"));
        for (const QString& a : c.mine) assign(a);
        bafpmovban* s = open();
        ASSERT_TRUE(s) << c.what;
        click(*s, MaintenanceGroup::Last);
        EXPECT_EQ(shown(*s), c.walk.last()) << c.what;
        QStringList forward, backward;
        click(*s, MaintenanceGroup::First);
        forward << shown(*s);
        // As many steps as there are documents give one entry more than the walk, and that entry
        // is the wrap. For account 10: 10/CKS/4, 10/DEP/2, then 10/CKS/4 again.
        for (qsizetype i = 0; i < c.walk.size(); ++i) {
            click(*s, MaintenanceGroup::Next);
            forward << shown(*s);
        }
        EXPECT_EQ(forward, c.walk + QStringList{c.walk.first()}) << c.what << ": Next, from the last to the first";
        click(*s, MaintenanceGroup::Last);
        backward << shown(*s);
        for (qsizetype i = 0; i < c.walk.size(); ++i) {
            click(*s, MaintenanceGroup::Previous);
            backward << shown(*s);
        }
        QStringList reversed(c.walk.rbegin(), c.walk.rend());
        EXPECT_EQ(backward, reversed + QStringList{c.walk.last()}) << c.what << ": Previous, from the first to the last";
        // The next round needs a fresh opening to read its own assignments.
        closeScreens();
    }
}

// The header, the markers and the lines of a cheque as the screen shows them.
TEST_P(BafpmovbanTest, ShowsADocument) {
    // The false leaves the document without lines, so the three below are the only ones. The
    // bank's line is added second on purpose: the screen has to bring it to the front. The debits
    // 70 + 10 equal the credit of 80, which is why TxtDifSald is expected to be zero.
    addDocument("1", "CKS", 1234, "80.00", false);
    addLine("1", "CKS", 1234, "5-501-01", "DB", "70.00", "PAGO");
    addLine("1", "CKS", 1234, "1-101-01", "CR", "80.00", "");
    addLine("1", "CKS", 1234, "2-110-03", "DB", "10.00", "");
    exec("UPDATE baencadocu SET ctransitom = 'S', dfechaentr = ?, cnumasient = '77'", {QDateTime(QDate(2024, 3, 5), QTime(0, 0))});
    // A balance below zero is needed to see the red style of the box.
    exec("UPDATE bactasbanc SET nsaldactu = -5 WHERE cctabancar = '1'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipBanc")->value().toString(), "01");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbCueBanc")->value().toString(), "1");
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->currentText(), "CHEQUE");
    EXPECT_EQ(box(*s, "TxtNomBene"), "JUAN PEREZ");
    // The stored entry number '77' is shown filled with zeros to ten places.
    EXPECT_EQ(box(*s, "TxtNumeAsiento"), "0000000077");
    EXPECT_EQ(s->findChild<QPlainTextEdit*>("EdtDesMovi")->toPlainText(), "Pago de servicios");
    EXPECT_EQ(s->findChild<QLabel*>("lbltransit")->text(), "ENTREGADO  05/03/2024");
    EXPECT_TRUE(s->findChild<QLabel*>("lbltransit")->isVisibleTo(s));
    EXPECT_FALSE(s->findChild<QWidget*>("cntAnulado")->isVisibleTo(s));
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled()) << "it carries an entry";
    EXPECT_FALSE(s->annulEnabled()) << "a delivered cheque";
    EXPECT_TRUE(s->findChild<txtdetalle*>("TxtSaldBan")->styleSheet().contains("#ff0000")) << "a negative balance on red";
    EXPECT_EQ(gridColumn(*s, "ccuentacon"), (QStringList{"110101", "550101", "211003"})) << "the bank line first";
    EXPECT_EQ(gridColumn(*s, "nnumelinea"), (QStringList{"1", "2", "3"}));
    // The reference shown is the stored one followed by "CK-" and the cheque's number: "PAGO" and
    // 1234 give "PAGO CK-1234". It lives in crefemostr, apart from cdocurefer, so that a later
    // save can write back the stored text.
    EXPECT_EQ(gridColumn(*s, "crefemostr").value(1), "PAGO CK-1234");
    EXPECT_EQ(gridColumn(*s, "cdocurefer").value(1), "PAGO") << "the stored reference stays";
    EXPECT_EQ(box(*s, "TxtTotline"), "3");
    EXPECT_EQ(s->findChild<txtdetalle*>("TxtDifSald")->value(), Decimal());
    // Two grids share the lines: GrdDetMovi for looking at a document and GrdDetMove for entering
    // one, so only the first is visible here.
    EXPECT_TRUE(s->findChild<QWidget*>("GrdDetMovi")->isVisibleTo(s));
    EXPECT_FALSE(s->findChild<QWidget*>("GrdDetMove")->isVisibleTo(s));
}

// Goes through three states of the account assignments: no rows, which leaves the walk open to
// every account; a row for another user only, which leaves this user with no bank; and a row of
// the user's own, which opens that account alone.
TEST_P(BafpmovbanTest, NoDocumentAndTheUsersAccounts) {
    {
        bafpmovban* s = open();
        ASSERT_TRUE(s) << "no document at all";
        EXPECT_TRUE(s->grp()->vpbc_valorllave.empty() || s->grp()->row().isEmpty());
        EXPECT_EQ(s->lines().rowCount(), 0);
        closeScreens();
    }
    addDocument("1", "CKS", 1);
    addDocument("2", "DEP", 2);
    // A single row for any user is enough to turn the restriction on. The session's user has none,
    // so even the documents of account 2, assigned to nobody, stay out of sight.
    assign("1", QStringLiteral("LUIS"));
    {
        bafpmovban* s = open();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->banks().rowCount(), 0) << "another user's rows only: no bank";
        EXPECT_TRUE(s->grp()->row().isEmpty());
        click(*s, MaintenanceGroup::Next);
        EXPECT_TRUE(s->grp()->row().isEmpty()) << "and Next shows nothing";
        closeScreens();
    }
    assign("2");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    EXPECT_EQ(shown(*s), "2/DEP/2");
    click(*s, MaintenanceGroup::Next);
    EXPECT_EQ(shown(*s), "2/DEP/2") << "the only document of the user's accounts";
    // A key from outside naming another account is refused and changes nothing.
    dialogs.clear();
    // Sets the key directly, as a caller outside the walk could, so the navigation filter does not
    // get in the way. The refusal has to come from met_ingredatbus itself, and the row of account
    // 2 has to stay loaded.
    s->grp()->vpbc_valorllave = {QStringLiteral("1"), QStringLiteral("CKS"), qint64(1)};
    EXPECT_FALSE(s->met_ingredatbus());
    EXPECT_EQ(dialogs.last().text, "El documento pertenece a una cuenta bancaria que no está asignada al usuario.");
    EXPECT_EQ(s->grp()->row().value(0, "cctabancar").toString().trimmed(), "2");
}

TEST_P(BafpmovbanTest, Client0381) {
    setClient(QStringLiteral("038100"));
    // The key order puts CKS before CPG, so the screen opens on the cheque and the first Next
    // shows whether the CPG document takes part in the walk.
    addDocument("1", "CPG", 1, "5.00", false);
    addDocument("1", "CKS", 2, "5.00", false);
    {
        bafpmovban* s = open();
        ASSERT_TRUE(s);
        EXPECT_EQ(shown(*s), "1/CKS/2");
        click(*s, MaintenanceGroup::Next);
        EXPECT_EQ(shown(*s), "1/CPG/1") << "without restriction";
        closeScreens();
    }
    // Assigning account 1 turns the restriction on. Both documents belong to that account, so the
    // CPG one can drop out of the walk only because of its type.
    assign("1");
    {
        bafpmovban* s = open();
        ASSERT_TRUE(s);
        click(*s, MaintenanceGroup::Next);
        // With the CPG document left out the cheque is the only one, and Next wraps round to it.
        EXPECT_EQ(shown(*s), "1/CKS/2") << "restricted: no CPG";
        closeScreens();
    }
    // Another screen's window open: the warning and no screen.
    ScreenRegistry::instance().add({QStringLiteral("BAFPMOVCOM"), QStringLiteral("1399999"), QString(), QStringLiteral("Otra"),
                                    [](const QStringList&) -> QWidget* { return new frmsimplenor; }});
    // A bare frmsimplenor registered under the name BAFPMOVCOM is enough to provoke the refusal;
    // the real screen is not needed.
    ASSERT_TRUE(ScreenHost::instance().open(QStringLiteral("BAFPMOVCOM")));
    dialogs.clear();
    EXPECT_EQ(openFromMenu<bafpmovban>(QStringLiteral("bafpmovban")), nullptr);
    EXPECT_EQ(dialogs.last().text, "La aplicación que desea llamar no puede\nser activada mientras utiliza la opción actual.");
    EXPECT_EQ(dialogs.last().title, "Carga de opción no autorizada");
}

TEST_P(BafpmovbanTest, RightsAndTheAuditedSearch) {
    addDocument("1", "CKS", 1);
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // The rights are removed after the screen is open, so the refusals below can only come from a
    // check made at each click.
    exec("DELETE FROM gederechos WHERE nnivelder IN (1, 4, 5)");
    const qint64 before = rightDeniedLines();
    const struct { int button; const char* text; } refused[] = {
        {MaintenanceGroup::New, "No posee derechos de Incluir Movimiento Bancario"},
        {MaintenanceGroup::Search, "No posee derecho de buscar"},
        {MaintenanceGroup::Print, "No posee derechos de Imprimir Movimiento Bancario"},
    };
    PdfRecorder reports;
    for (const auto& r : refused) {
        dialogs.clear();
        click(*s, r.button);
        EXPECT_EQ(dialogs.last().text, r.text);
        EXPECT_EQ(dialogs.last().title, "Mensaje de Derechos de Usuario");
        // A refused New must leave the screen in Browse on the same document, and a refused search
        // or print must change nothing either; the same three checks therefore serve all the
        // buttons.
        EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
        EXPECT_EQ(shown(*s), "1/CKS/1");
    }
    EXPECT_TRUE(reports.layouts.isEmpty());
    // At least one more line is asked for, not exactly one, because only the search's audit
    // matters here and the loop also presses two other refused buttons.
    EXPECT_GE(rightDeniedLines(), before + 1) << "the refused search is audited \"20\"";
    // Only the first 19 characters, the length of the expected phrase, are compared; whatever
    // detail follows is left open.
    EXPECT_EQ(text("SELECT cdetallesi FROM gebitacora WHERE caccioneje = '20' ORDER BY dfechaapli DESC LIMIT 1").left(19),
              "SIN DERECHO A DATOS");
}

// The search lists the documents of the navigation filter; Enter on one shows it.
TEST_P(BafpmovbanTest, SearchShowsTheChosenDocument) {
    addDocument("1", "CKS", 1);
    addDocument("10", "DEP", 4);
    addDocument("2", "NCR", 9);
    assign("1");
    assign("10");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    bool listed = false;
    // The search runs its own event loop inside the click, so nothing after the click runs until
    // it closes. The timer is set beforehand and fires inside that loop, where the active modal
    // widget is the search.
    QTimer::singleShot(0, [&] {
        auto* search = qobject_cast<bafpbusdoc*>(QApplication::activeModalWidget());
        if (!search) return;
        listed = search->documents().rowCount() == 2;
        saveScreenshot(search, QStringLiteral("bafpbusdoc"));
        auto* grid = search->findChild<CursorGrid*>("GrdDocumen");
        // Accounts 1 and 10 are the user's, in that key order, so row 1 is 10/DEP/4; 2/NCR/9 must
        // not be listed at all.
        grid->setCurrentRow(1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        // If Return did not close the search, it is closed here; otherwise the click that opened
        // it would never return and the test would hang.
        if (search->isVisible()) search->reject();
    });
    click(*s, MaintenanceGroup::Search);
    EXPECT_TRUE(listed) << "the user's two accounts only";
    // The search key is account, type and number run together, with the number set right in 15
    // places: "10DEP", 14 spaces and "4".
    EXPECT_EQ(s->prp_llavebusqueda, QStringLiteral("10DEP") + QStringLiteral("4").rightJustified(15, u' '));
    EXPECT_EQ(shown(*s), "10/DEP/4");
    // Closed without a choice: nothing changes.
    QTimer::singleShot(0, [&] {
        if (auto* search = qobject_cast<bafpbusdoc*>(QApplication::activeModalWidget())) search->reject();
    });
    click(*s, MaintenanceGroup::Search);
    EXPECT_EQ(shown(*s), "10/DEP/4");
}

// Cancel after New shows the cheque again with its lines as stored; its type list is
// rebuilt with the after-cancel descriptions.
TEST_P(BafpmovbanTest, CancelAfterNewShowsTheHeldDocument) {
    addDocument("1", "NDA", 2);
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // The same NDA type reads "TRANS/ND ANULADA" at opening and "NOTA DE DEB. ANULADA" after
    // Cancel. The two texts are expected to differ, which shows that Cancel rebuilt the list.
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->currentText(), "TRANS/ND ANULADA");
    click(*s, MaintenanceGroup::New);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New);
    // While a document is being entered, the buttons that would leave it for another one, or act
    // on the stored one, have to be off.
    for (int b : {MaintenanceGroup::First, MaintenanceGroup::Next, MaintenanceGroup::Modify, MaintenanceGroup::Print,
                  MaintenanceGroup::Search})
        EXPECT_FALSE(s->grp()->button(b)->isEnabled()) << b;
    EXPECT_TRUE(s->grp()->button(MaintenanceGroup::Save)->isEnabled());
    EXPECT_FALSE(s->annulEnabled());
    click(*s, MaintenanceGroup::Cancel);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse);
    EXPECT_EQ(shown(*s), "1/NDA/2");
    // New had replaced the lines with its own proposal, so the two stored lines have to be read
    // back.
    EXPECT_EQ(s->lines().rowCount(), 2);
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipoDoc")->currentText(), "NOTA DE DEB. ANULADA");
    EXPECT_FALSE(s->grp()->button(MaintenanceGroup::Delete)->isEnabled());
}

// A cheque without an entry is modified and saved: the lines go back with their stored
// references, so the reload shows the same references and nothing grows.
TEST_P(BafpmovbanTest, ModifiedChequeKeepsItsStoredReferences) {
    // The account may be overdrawn and has plenty of balance, so the save is not stopped by the
    // amount and the test is left with the references alone.
    exec("UPDATE bactasbanc SET ccuentasob = '1-101-01', csobregira = 'S', nsaldactu = 1000, ctipasient = ''");
    addDocument("1", "CKS", 5, "100.00", true, QStringLiteral("FAC-9"));
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->grp()->button(MaintenanceGroup::Modify)->isEnabled());
    // Two rounds show growth that one might hide. If the save wrote the shown text, the first
    // would store "FAC-9 CK-5", and the second would start from that and add "CK-5" once more.
    for (int round = 0; round < 2; ++round) {
        click(*s, MaintenanceGroup::Modify);
        ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Modify);
        auto* name = s->findChild<txttexcarc*>("TxtNomBene");
        ASSERT_TRUE(name->isEnabled());
        name->setValue(QStringLiteral("MARIA SOTO"));
        click(*s, MaintenanceGroup::Save);
        ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join('|').toStdString();
    }
    EXPECT_EQ(text("SELECT cbenefbanc FROM baencadocu WHERE nnumdocume = 5"), "MARIA SOTO");
    EXPECT_EQ(text("SELECT cdocurefer FROM badetadocu WHERE nnumdocume = 5 AND ccuentacon = '5-501-01'"), "FAC-9");
    EXPECT_EQ(gridColumn(*s, "crefemostr").value(1), "FAC-9 CK-5");
    // Still two lines after two saves: the stored lines are replaced and not added to.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE nnumdocume = 5"), 2);
}

TEST_P(BafpmovbanTest, InformationFormLocksTheScreen) {
    addDocument("1", "CKS", 1);
    // NADIE is not a known user, while the date is valid. The form has to leave the name empty and
    // still show the date, so one missing value does not blank the other.
    exec("UPDATE baencadocu SET cusuaplica = 'NADIE', dfechaapli = ?", {QDateTime(QDate(2026, 3, 12), QTime(10, 0))});
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    QTest::mouseClick(s->findChild<QPushButton*>("CmdConsult"), Qt::LeftButton);
    FrmInforma* info = s->informa();
    ASSERT_TRUE(info->isVisible());
    // The form does not block the click, so the screen itself is disabled while the form is open.
    // It has to be enabled again on accepting, or the user would be locked out.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(info->windowTitle(), "Información del Movimiento Bancario");
    EXPECT_EQ(info->findChild<QLineEdit*>("TxtCreado")->text(), "Ana Mora");
    EXPECT_TRUE(info->findChild<QLineEdit*>("TxtFecCrea")->text().startsWith("10/03/2026"));
    // The cheque was never modified, so both the name and the date of the modification are empty.
    EXPECT_EQ(info->findChild<QLineEdit*>("TxtModifi")->text(), "");
    EXPECT_EQ(info->findChild<QLineEdit*>("TxtFecModi")->text(), "");
    EXPECT_EQ(info->findChild<QLineEdit*>("TxtAplica")->text(), "") << "an unknown user";
    EXPECT_TRUE(info->findChild<QLineEdit*>("TxtFecApli")->text().startsWith("12/03/2026"));
    saveScreenshot(info, QStringLiteral("FrmInforma"));
    QTest::mouseClick(info->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(s->isEnabled());
}

// Yes prints each line's detail (baredetmo7), No the plain voucher (baredetmo6), Cancel
// nothing; debit lines come first, each side by amount.
TEST_P(BafpmovbanTest, PrintsTheDocument) {
    addDocument("1", "CKS", 8, "100.00", false);
    // The lines go in as credit 100, debit 70, debit 30. The print has to turn that into debit 30,
    // debit 70, credit 100, which is the order of accounts expected below.
    addLine("1", "CKS", 8, "1-101-01", "CR", "100.00", "");
    addLine("1", "CKS", 8, "5-501-01", "DB", "70.00", "FAC-1");
    addLine("1", "CKS", 8, "2-110-03", "DB", "30.00", "");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    PdfRecorder reports;
    // The same question is answered in three ways on one screen, Cancel first. The recorder adds
    // up the layouts, so two at the end prove that Cancel printed nothing and that No and Yes each
    // printed once.
    dialogs.answer(Dialogs::Cancel);
    click(*s, MaintenanceGroup::Print);
    EXPECT_TRUE(reports.layouts.isEmpty()) << "Cancel prints nothing";
    EXPECT_EQ(dialogs.last().text, "Desea imprimir el detalle de cada línea del Movimiento");
    EXPECT_EQ(dialogs.last().title, "Mensaje de Impresión");
    dialogs.answer(Dialogs::No);
    click(*s, MaintenanceGroup::Print);
    dialogs.answer(Dialogs::Yes);
    click(*s, MaintenanceGroup::Print);
    ASSERT_EQ(reports.layouts, (QStringList{"baredetmo6", "baredetmo7"})) << reports.error.toStdString();
    QStringList accounts;
    for (int r = 0; r < reports.rows.rowCount(); ++r) accounts << reports.rows.value(r, "ccuentacon").toString().trimmed();
    EXPECT_EQ(accounts, (QStringList{"2-110-03", "5-501-01", "1-101-01"}));
    EXPECT_EQ(reports.variables.value("vpbc_destipodoc").toString(), "CHEQUE");
    EXPECT_EQ(reports.variables.value("cnomusuari").toString(), "Ana Mora");
    // The rows are also passed to the report as XML in the variable lcXML, so that copy is checked
    // for the account as well.
    EXPECT_TRUE(reports.variables.value("lcXML").toString().contains("<ccuentacon>2-110-03</ccuentacon>"));
    // The text taken from a page carries the layout's line breaks and spacing; simplified()
    // reduces them to single spaces so that the phrases can be found.
    const QString plain = reports.texts.value(0).simplified(), detailed = reports.texts.value(1).simplified();
    EXPECT_TRUE(plain.contains("Banco Nacional")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("Impuestos"));
    EXPECT_FALSE(plain.contains("Detalle 5-501-01"));
    EXPECT_TRUE(detailed.contains("Detalle 5-501-01")) << detailed.toStdString();
    EXPECT_LT(detailed.indexOf("Impuestos"), detailed.indexOf("Gastos")) << "debit lines by ascending amount";
}

TEST_P(BafpmovbanTest, PrintsCostCentreNamesAndFilesTheArchiveCopy) {
    exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Administración')");
    addDocument("1", "CKS", 8, "100.00", false);
    addLine("1", "CKS", 8, "1-101-01", "CR", "100.00", "");
    // Only the debit of 60 has a cost centre. Printed order is debit 40, debit 60, credit 100, so
    // the centre is expected in the middle of the three rows.
    addLine("1", "CKS", 8, "5-501-01", "DB", "60.00", "", QStringLiteral("C1"));
    addLine("1", "CKS", 8, "2-110-03", "DB", "40.00", "");
    QTemporaryDir folder;
    // The archive folder is a static setting, so it is cleared again at the end of the test; the
    // temporary directory is deleted with this scope and a later print must not aim at it.
    DigitalArchive::setFolder(folder.path());
    exec("UPDATE gecompania SET carchidigi = 'S'");
    // The first two clients get the name of the centre in the print, the third its code. The
    // client is set before each opening, and each round closes the screen so that the next one
    // starts under its own client.
    const struct { const char* client; QStringList centres; } cases[] = {
        {"004700", {"", "Administración", ""}},
        {"E00800", {"", "Administración", ""}},
        {"010000", {"", "C1", ""}},
    };
    for (const auto& c : cases) {
        setClient(QString::fromLatin1(c.client));
        bafpmovban* s = open();
        ASSERT_TRUE(s);
        PdfRecorder reports;
        dialogs.answer(Dialogs::No);
        click(*s, MaintenanceGroup::Print);
        ASSERT_EQ(reports.layouts.size(), 1) << reports.error.toStdString();
        QStringList centres;
        for (int r = 0; r < reports.rows.rowCount(); ++r) centres << reports.rows.value(r, "ccodcentro").toString().trimmed();
        EXPECT_EQ(centres, c.centres) << c.client;
        closeScreens();
    }
    DigitalArchive::setFolder(QString());
    // One file for each of the three rounds, all under the subfolder "sistema". The count also
    // shows that a later copy does not overwrite an earlier one of the same layout.
    EXPECT_EQ(QDir(folder.filePath("sistema")).entryList({"baredetmo6_*.pdf"}, QDir::Files).size(), 3);
}

// A read that fails stops the print with the server's text: nothing half printed.
TEST_P(BafpmovbanTest, FailedPrintReadPrintsNothing) {
    addDocument("1", "CKS", 8);
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    // The table goes only after the screen is open, so the opening succeeds and the first read to
    // fail is one made for the print.
    exec("DROP TABLE gecompania");
    PdfRecorder reports;
    dialogs.clear();
    dialogs.answer(Dialogs::No);
    click(*s, MaintenanceGroup::Print);
    EXPECT_TRUE(reports.layouts.isEmpty());
    // Only the beginning is compared, because the server's own text follows the message.
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo consultar el archivo digital de la compañía.")) << dialogs.last().text.toStdString();
}

// Each failed opening read refuses the screen with its message; a failed read of the
// cost centres offered is not told.
TEST_P(BafpmovbanTest, OpeningRefusals) {
    // The case with the dropped view has to stay last. The restoring loop undoes renames only, so
    // a case after it would run without the view and could fail for the wrong reason.
    const struct { const char* what; QStringList sql; const char* message; } cases[] = {
        {"currencies", {"ALTER TABLE comoneda RENAME TO comoneda_x"},
         "Se produjo una inconsistencia al seleccionar los tipos de moneda"},
        {"accounting parameters", {"ALTER TABLE coparametr RENAME TO coparametr_x"},
         "Inconsistencia al seleccionar los parámetros contables"},
        {"banks", {"ALTER TABLE bainstbanc RENAME TO bainstbanc_x"},
         "Se produjo una inconsistencia al seleccionar las instituciones bancarias"},
        {"cost centres of banks", {"DROP VIEW VR_modulos_ccostoxdepto", "ALTER TABLE codistcdep1 RENAME TO codistcdep1_x"},
         "Se produjo una inconsistencia al seleccionar los centros de costos"},
    };
    for (const auto& c : cases) {
        for (const QString& sql : c.sql) exec(sql);
        dialogs.clear();
        EXPECT_EQ(openFromMenu<bafpmovban>(QStringLiteral("bafpmovban")), nullptr) << c.what;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message)) << c.what;
        closeScreens();
        // Undone in the reverse order of the changes, so each statement finds the names as its own
        // change left them.
        for (auto it = c.sql.rbegin(); it != c.sql.rend(); ++it) {
            if (it->startsWith("ALTER")) {
                // Split at the spaces, "ALTER TABLE comoneda RENAME TO comoneda_x" has the old
                // name at index 2 and the new one at index 5. Swapping them gives the statement
                // that renames the table back.
                const QStringList words = it->split(u' ');
                exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(words[5], words[2]));
            }
        }
        if (c.sql.first().startsWith("DROP VIEW")) break;   // the last case: the view is not made again
    }
}

// The security row hides the balances; a cost centre used in banks leads the grid.
TEST_P(BafpmovbanTest, SecurityRowAndCostCentres) {
    addDocument("1", "NDB", 4);
    exec("UPDATE baencadocu SET cstatusnde = 'P'");
    // Puts debit note 4 into lot 88. Together with the status 'P' set above, it is what the two
    // labels are expected to show.
    exec("INSERT INTO batransfer (cctabancar, ctipodocum, nnumdocume, nnumlotetr) VALUES ('1', 'NDB', 4, 88)");
    exec("UPDATE gesegurban SET cocultsald = 'S'");
    exec("INSERT INTO cocentcdep (ccodcentro, cdescentro) VALUES ('C1', 'Administración')");
    // Marks centre C1 for use in banks. This is what sets prp_lusacentro and puts the ccodcentro
    // column first in the grid.
    exec("INSERT INTO codistcdep1 (ccodcentro, cmodifbanc) VALUES ('C1', 'S')");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->switches().prp_lusacentro);
    EXPECT_EQ(s->findChild<CursorGrid*>("GrdDetMovi")->rows()->columns().value(0).field, "ccodcentro");
    EXPECT_FALSE(s->findChild<QWidget*>("fraSaldos")->isVisibleTo(s)) << "cocultsald hides the balances";
    EXPECT_EQ(s->findChild<QLabel*>("TxtEstNdb")->text(), "Incluida en Lote");
    EXPECT_EQ(s->findChild<QLabel*>("TxtLoteNdb")->text(), "88");
    exec("UPDATE gesegurban SET cocultsald = 'N'");
    // The document stays the same, as it is the only one, but First loads it again, and the load
    // has to read the security row anew and bring the balances back.
    click(*s, MaintenanceGroup::First);
    EXPECT_TRUE(s->findChild<QWidget*>("fraSaldos")->isVisibleTo(s)) << "read again at every load";
}

// New proposes the default bank's account, the types of the account, the counter of the
// preselected type, its status and line 1 on the bank's ledger account; choosing another
// type with the keyboard runs the type step again.
TEST_P(BafpmovbanTest, NewProposesTheHeaderChain) {
    addDocument("2", "DEP", 1);
    // The values are chosen so that the two types differ wherever the test looks. The debit note
    // takes number 41 and has its date locked by cincfecndb 'N'; the cheque takes 17 and has its
    // date open by cincfeccks 'S'. The cmodconndb of 'N' keeps the note's number from being typed.
    exec("UPDATE bactasbanc SET ccontorden = 'S', ctipmovdef = 'T', nconsecndb = 41, nconseccks = 17, cmodconndb = 'N',"
         " cincfeccks = 'S', cincfecndb = 'N', cemicomndb = 'S'");
    bafpmovban* s = open();
    ASSERT_TRUE(s);
    click(*s, MaintenanceGroup::New);
    ASSERT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::New) << dialogs.texts().join('|').toStdString();
    auto* types = s->findChild<cmbingrsql*>("CmbTipoDoc");
    // The document held is on account 2, so bank 01 and account 1 show that New starts from the
    // default bank and not from what was on the screen.
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbTipBanc")->value().toString(), "01") << "the default bank";
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbCueBanc")->value().toString(), "1");
    EXPECT_EQ(types->count(), 4);
    EXPECT_EQ(types->value().toString(), "NDB") << "the account's default movement is a transfer";
    EXPECT_EQ(box(*s, "TxtDocumen"), "41");
    EXPECT_FALSE(s->findChild<QWidget*>("TxtDocumen")->isEnabled());
    EXPECT_FALSE(s->findChild<QWidget*>("TxtFecMovi")->isEnabled());
    EXPECT_EQ(s->findChild<cmbingrsql*>("CmbEstMovi")->value().toString(), "N");
    EXPECT_TRUE(s->findChild<QWidget*>("chknoligar")->isVisibleTo(s));
    EXPECT_EQ(gridColumn(*s, "ccuentacon"), QStringList{"110101"}) << "line 1 is the bank's";
    EXPECT_TRUE(box(*s, "TxtNomBene").isEmpty());
    saveScreenshot(s, QStringLiteral("bafpmovban_nuevo"));
    // Only this part needs the focus, so it is left out where the window cannot be activated and
    // the checks after it still run.
    if (activate(s)) {
        types->setFocus();
        // Home goes to the first type, CKS. Number, date and the chknoligar box all have to change
        // with it, which proves that the whole type step runs again and not just the counter.
        QTest::keyClick(types, Qt::Key_Home);
        EXPECT_EQ(types->value().toString(), "CKS");
        EXPECT_EQ(box(*s, "TxtDocumen"), "17");
        EXPECT_TRUE(s->findChild<QWidget*>("TxtFecMovi")->isEnabled());
        EXPECT_FALSE(s->findChild<QWidget*>("chknoligar")->isVisibleTo(s));
    }
    click(*s, MaintenanceGroup::Cancel);
    EXPECT_EQ(shown(*s), "2/DEP/1");
    EXPECT_EQ(s->lines().rowCount(), 2);
    // Two types were proposed and a number was shown for each, yet after Cancel the table still
    // holds only the document added at the start.
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu"), 1) << "nothing written";
}

VELNOR_DB_TEST_SUITE(BafpmovbanTest);

}  // namespace
