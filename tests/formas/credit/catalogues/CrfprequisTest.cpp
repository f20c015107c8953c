// The requirements screen: the client columns (0362 cpermidocu, 0220 CDocuEnDig) as a
// table of cases, the priority proposed and kept apart, the code looked up on entering
// the description, the duplicate and empty checks, the hidden online flag, the list in
// priority order and the delete refused while a credit line names the requirement.
#include "formas/credit/CreditFixture.h"
#include "ScreenTestHelpers.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/RequirementColumns.h"
#include "formas/credit/catalogues/crfprequis.h"

namespace {

using namespace credittest;
using G = MaintenanceGroup;

// Checks the requirements screen in two layers: first the plain choice of columns from a client
// code and the columns present, then the screen itself on a real database. The choice yields the
// columns to read, those to update, and the document column with the box that shows it. The screen
// takes its client from the global pcodigocliente, so that value must be set before the screen is
// opened and cleared once the test ends. The remaining tests cover the rules for priority, code
// and deletion, which need no client.
const QStringList kBase = {"ccodigoreq", "cdetarequi", "nprioridad", "dfechacrea", "dfechamodi", "csoliciweb"};

// Each client needs its column; an installation meets at most one condition.
TEST(RequirementColumns, ClientAndColumnChooseTheDocumentFlag) {
    const QStringList both = {"crcodrequi.cpermidocu", "crcodrequi.CDocuEnDig"};
    // A client gets its flag only when its own column is present. The cases with four-character
    // codes offer just the other client's column, and the expected answer is no flag rather than
    // the wrong one. A client that is neither of the two gets none even with both columns present.
    struct Case {
        const char* client;
        QStringList columns;
        QString document;
    } cases[] = {
        {"036200", both, "cpermidocu"},
        {"0362", {"crcodrequi.CDocuEnDig"}, ""},
        {"022001", both, "CDocuEnDig"},
        {"0220", {"crcodrequi.cpermidocu"}, ""},
        {"0001", both, ""},
        {"", both, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.columns.join(',').toStdString());
        // A fixed installation supplies the client and the columns directly, so this test needs no
        // database and is a plain TEST.
        const RequirementColumns r = requirementColumnsFor(Installation::fixed(c.client, c.columns));
        EXPECT_EQ(r.documentColumn, c.document);
        QStringList read = kBase;
        // Leaves out the first name, ccodigoreq: the key is read but is not among the columns to
        // update. The order in kBase therefore matters, and the key must stay first.
        QStringList update = kBase.mid(1);
        if (!c.document.isEmpty()) {
            // The flag goes at the end of both lists. The lists are compared in order, so a column
            // added in another position would fail here.
            read << c.document;
            update << c.document;
        }
        EXPECT_EQ(r.read, read);
        EXPECT_EQ(r.update, update);
        // The box names mislead: chkcpermidocu_pomeli belongs to CDocuEnDig, not to cpermidocu.
        EXPECT_EQ(r.documentBox, c.document == "cpermidocu"   ? "chkcpermidocu"
                                 : c.document == "CDocuEnDig" ? "chkcpermidocu_pomeli"
                                                              : "");
    }
}

class CrfprequisTest : public CreditScreenTest {
protected:
    // The client code is global and outlives the test, so it is cleared to keep it from choosing
    // columns in the tests that follow.
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    crfprequis* open() { return openFromMenu<crfprequis>("crfprequis"); }
    // The code is stored as given, without the zero filling that the screen applies, so callers
    // pass all four characters.
    void addRequirement(const QString& code, int priority, const QString& web = "N") {
        exec("INSERT INTO crcodrequi (ccodigoreq, cdetarequi, nprioridad, csoliciweb) VALUES (?, ?, ?, ?)",
             {code, "Requisito " + code, priority, web});
    }
};

// The screen on a real database of each kind: the box shown, and the statements reading
// and writing the client's column only where the installation has it.
TEST_P(CrfprequisTest, ClientColumnsOnTheDatabase) {
    // An empty box means that the client has no flag to show. In those cases column is empty too,
    // so it matches neither name and both flags are expected to stay at "N".
    struct Case {
        const char* client;
        const char* dropped;    // the column an older database lacks, "" for none
        const char* box;        // the box shown, "" for none
        const char* column;
    } cases[] = {
        {"036200", "", "chkcpermidocu", "cpermidocu"},
        {"036200", "cpermidocu", "", ""},
        {"022000", "", "chkcpermidocu_pomeli", "CDocuEnDig"},
        {"022000", "CDocuEnDig", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " without " + c.dropped);
        // Each case starts from a new database, because a dropped column would otherwise be
        // missing in the cases after it. The global connection then has to point to the new one,
        // and the rights have to be granted again before the menu option can open.
        m_db = testdb::make(GetParam());
        globalsForUpdate().vpbn_conexionqx = &conn();
        for (const QString& option : optionCodes()) grantRights("ANA", option, {1, 2, 3, 4, 5});
        if (*c.dropped) exec(QString("ALTER TABLE crcodrequi DROP COLUMN %1").arg(c.dropped));
        globalsForUpdate().velnor.pcodigocliente = c.client;
        crfprequis* s = open();
        ASSERT_TRUE(s);
        if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
        // Both boxes exist in every case; only their visibility depends on the client and its
        // column.
        for (const char* box : {"chkcpermidocu", "chkcpermidocu_pomeli"})
            EXPECT_EQ(s->findChild<checkboxqx*>(box)->isVisible(), QString(box) == c.box) << box;
        press(s->grp(), G::New);
        type(s->findChild<QWidget*>("txtccodigoreq"), "1");
        type(s->findChild<QWidget*>("txtcdetarequi"), "Constancia salarial");
        if (*c.box) {
            auto* box = s->findChild<checkboxqx*>(c.box);
            EXPECT_TRUE(box->isEnabled());
            box->setFocus();
            // The box of a new row starts unticked, so one press ticks it and "S" is expected in
            // the column below.
            QTest::keyClick(box, Qt::Key_Space);
        }
        press(s->grp(), G::Save);
        ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
        EXPECT_EQ(rowsOf("SELECT ccodigoreq, cdetarequi, nprioridad, csoliciweb FROM crcodrequi"),
                  QStringList({"0001|Constancia salarial|1|N"}));
        for (const char* column : {"cpermidocu", "CDocuEnDig"}) {
            // A dropped column cannot be selected. The other one is still read: for client 036200
            // with nothing dropped, cpermidocu must hold "S" and CDocuEnDig must keep "N".
            if (QString(column) == c.dropped) continue;
            EXPECT_EQ(rowsOf(QString("SELECT %1 FROM crcodrequi").arg(column)).value(0), QString(column) == c.column ? "S" : "N")
                << column;
        }
        if (*c.box) {   // modify writes it back
            press(s->grp(), G::Modify);
            auto* box = s->findChild<checkboxqx*>(c.box);
            EXPECT_TRUE(box->isChecked());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            press(s->grp(), G::Save);
            EXPECT_EQ(rowsOf(QString("SELECT %1 FROM crcodrequi").arg(c.column)), QStringList({"N"}));
        }
        // One picture is enough, so only one engine and one box qualify.
        if (GetParam() == testdb::Engine::Sqlite && QString(c.box) == "chkcpermidocu") saveScreenshot(s, "crfprequis");
        // The screen works on the current database, so it is closed before the next pass replaces
        // it.
        closeAllScreens();
    }
}

TEST_P(CrfprequisTest, PriorityProposedAndKeptApart) {
    crfprequis* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* priority = s->findChild<txtdetalle*>("txtnprioridad");
    press(s->grp(), G::New);
    EXPECT_EQ(priority->value(), Decimal(1)) << "an empty table starts at 1";
    press(s->grp(), G::Cancel);
    s->close();
    // The first screen read an empty table. It is closed and its queued deletion carried out, so
    // that the second one reads the rows added below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    addRequirement("0001", 1);
    addRequirement("0002", 2);
    addRequirement("0003", 7, "S");
    s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    // The earlier pointer belonged to the screen that was closed, so the box is looked up again.
    priority = s->findChild<txtdetalle*>("txtnprioridad");
    press(s->grp(), G::New);
    // The proposal is the highest priority plus one: 7 + 1 = 8. It is neither the number of rows
    // plus one, which would be 4, nor the first gap, which would be 3.
    EXPECT_EQ(priority->value(), Decimal(8));
    type(s->findChild<QWidget*>("txtccodigoreq"), "9");
    type(s->findChild<QWidget*>("txtcdetarequi"), "Fiador");
    dialogs.clear();
    // Priority 2 belongs to 0002. The check runs when the box is left, before any save.
    type(priority, "2");
    EXPECT_EQ(dialogs.last().text, "Ya existe otro requisito con esa prioridad");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    // Lets queued events run first, so that the focus is judged once it has settled.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), priority) << "the focus stays in the box";
    type(priority, "5");
    press(s->grp(), G::Save);
    ASSERT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();

    // Modify: leaving the row's own priority is accepted; the hidden online flag keeps
    // the stored value.
    press(s->grp(), G::Last);
    // The screen moves by code, 0001, 0002, 0003, 0009, so one step back from the last row is
    // 0003, the one with the online flag set.
    press(s->grp(), G::Previous);
    EXPECT_EQ(s->findChild<txttexcarc*>("txtccodigoreq")->text(), "0003");
    EXPECT_FALSE(s->findChild<checkboxqx*>("chkmuestraweb")->isVisible());
    press(s->grp(), G::Modify);
    dialogs.clear();
    // The typed 7 is already in the table, but on this same row. The check has to leave out the
    // row being modified, or no requirement could be saved with its priority unchanged.
    type(priority, "7");
    EXPECT_TRUE(dialogs.empty()) << dialogs.last().text.toStdString();
    press(s->grp(), G::Save);
    EXPECT_EQ(rowsOf("SELECT ccodigoreq, nprioridad, csoliciweb FROM crcodrequi ORDER BY ccodigoreq"),
              QStringList({"0001|1|N", "0002|2|N", "0003|7|S", "0009|5|N"}));

    // The list goes by priority; the screen by code.
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crrerequis"}));
    const QString& t = reports.texts[0];
    // The priorities are 2, 5 and 7 for 0002, 0009 and 0003. By code 0003 would come before 0009,
    // so the two comparisons tell the orders apart.
    EXPECT_LT(t.indexOf("0002 Requisito 0002"), t.indexOf("0009 Fiador")) << t.toStdString();
    EXPECT_LT(t.indexOf("0009 Fiador"), t.indexOf("0003 Requisito 0003")) << t.toStdString();
    EXPECT_EQ(s->session().cursor("CurRequisito_0604").value(0, "ccodigoreq").toString(), "0001");
}

// A code that exists: entering the description on a new row says so at once; the save
// refuses it even when the description was never entered; modify never meets the rule.
TEST_P(CrfprequisTest, DuplicateAndEmptyChecks) {
    addRequirement("0001", 1);
    crfprequis* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = s->findChild<txttexcarc*>("txtccodigoreq");
    press(s->grp(), G::New);
    type(code, "1");   // Tab enters the description
    EXPECT_EQ(dialogs.last().text, "Ya existe otro requisito con el codigo 0001");
    EXPECT_EQ(dialogs.last().title, "Mensaje");
    EXPECT_EQ(QApplication::focusWidget(), code);
    press(s->grp(), G::Cancel);

    struct Case {
        const char* code;
        const char* description;
        const char* message;
        const char* title;
    } cases[] = {
        {"1", "Otro", "Requisito de crédito duplicado", "Mensaje del sistema"},
        {"0", "Otro", "El código del requisito está vacio", "Falta Información"},
        {"", "Otro", "El código del requisito está vacio", "Falta Información"},
        {"4", "", "La descripción del requisito está vacia", "Falta Información"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        press(s->grp(), G::New);
        // Fills the description without giving it the focus. The look-up made on entering that box
        // does not run, and the save has to find the duplicate by itself.
        s->findChild<txttexcarc*>("txtcdetarequi")->setText(c.description);
        type(code, c.code, false);
        dialogs.clear();
        press(s->grp(), G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        press(s->grp(), G::Cancel);
    }
    press(s->grp(), G::Modify);
    // Code 0001 exists, since it is the row being modified. The duplicate check must not apply
    // here, or no existing requirement could be saved.
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
}

TEST_P(CrfprequisTest, DeleteRefusedWhileACreditLineNamesIt) {
    const QString restore = "INSERT INTO crcodrequi (ccodigoreq, cdetarequi, nprioridad) VALUES ('0006', 'Orden patronal', 1)";
    exec(restore);
    expectDeleteChain("crfprequis", {{"crrequxlin", "INSERT INTO crrequxlin (ccodigolin, ccodigoreq) VALUES ('L1', '0006')"}},
                      {"No se puede borrar el registro", "Error", true}, "SELECT COUNT(*) FROM crcodrequi", restore);
    // With the table renamed the look-up fails. The server's error is shown once and the usual
    // refusal follows as the last dialog, unlike the credit-levels screen, which shows the error
    // alone. In both, the row stays.
    exec("ALTER TABLE crrequxlin RENAME TO zz_crrequxlin");
    crfprequis* s = open();
    ASSERT_TRUE(s);
    dialogs.clear();
    deleteShown(s->grp());
    EXPECT_EQ(dialogs.titles().count("Mensaje de error"), 1);
    EXPECT_EQ(dialogs.last().text, "No se puede borrar el registro");
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crcodrequi"), QStringList({"1"}));
}

VELNOR_DB_TEST_SUITE(CrfprequisTest);

}  // namespace
