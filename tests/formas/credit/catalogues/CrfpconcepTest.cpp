// The credit-concepts screen driven from the menu: a concept created, modified, found,
// printed and deleted as a user does it; the save rules in their order; the account
// switch of the accounting parameters; the delete chain crconcxlin -> crregitran ->
// crhregitra.
#include "formas/credit/CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/catalogues/crfpconcep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

using namespace credittest;
using G = MaintenanceGroup;

class CrfpconcepTest : public CreditScreenTest {
protected:
    // The base set-up must run first, because the inserts need its connection. A skip or fatal
    // failure there returns from that function alone, so it is checked again here.
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // One account takes postings (cauxiliarc S) and one does not (N). The digits 110101 typed
        // in the save-rule table are those of the second, so that case meets an account that
        // exists and is still refused.
        for (auto [account, posting] : {std::pair{"1-101-01-01", "S"}, {"1-101-01-", "N"}})
            exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES (?, ?, ?)",
                 {account, QString("Cuenta ") + account, posting});
    }
    crfpconcep* open() { return openFromMenu<crfpconcep>("crfpconcep"); }
    // The counter is fixed at 5, which is the 5 in the expected rows. Account, comment and
    // cmodicuent are not given, so the N expected for cmodicuent comes from the table itself.
    void addConcept(const QString& code, const QString& description, const QString& kind = "S",
                    const QString& counterName = {}) {
        exec("INSERT INTO crconcepto (ccodconcep, cdetaconce, cnormaglob, nconsecnom, cnumeconse) VALUES (?, ?, ?, 5, ?)",
             {code, description, kind, counterName});
    }
    // There is no WHERE, so every parameter row gets the flag. S unlocks the account box and makes
    // the save check it; the first test, which does not call this, finds the box locked.
    void allowAccounts(const char* flag) { exec("UPDATE coparametr SET cmodctacon = ?", {flag}); }
    // Fields are joined by bars in the order selected, empty ones left blank: 0007|Abono
    // ordinario|S|5|||N| has no account, no counter name and no comment.
    QStringList concepts() {
        return rowsOf("SELECT ccodconcep, cdetaconce, cnormaglob, nconsecnom, ccuentacon, cnumeconse, cmodicuent,"
                      " cobservaci FROM crconcepto ORDER BY ccodconcep");
    }
};

// A missing child is reported by name without ending the test: gtest's ASSERT macros need a
// function returning void, and this one returns the pointer, null in that case.
template <class T>
T* get(QWidget* s, const char* name) {
    T* w = s->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

TEST_P(CrfpconcepTest, ANewUserCreatesModifiesFindsPrintsAndDeletes) {
    addConcept("0007", "Abono ordinario");
    exec("UPDATE crconcepto SET dfechacrea = NULL");
    crfpconcep* s = open();
    ASSERT_TRUE(s);
    // Codes are padded and boxes checked as the focus moves, which needs an active window; without
    // one the test is skipped rather than failed.
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(s->windowTitle(), "Conceptos de Crédito");
    auto* code = get<txttexcarc>(s, "txtccodconcep");
    auto* description = get<txttexcarc>(s, "txtcdetaconce");
    auto* counter = get<txtdetalle>(s, "txtnconsecnom");
    auto* account = get<txtcuecont>(s, "Txtccuentacon");
    auto* comment = get<QPlainTextEdit>(s, "EdtObserva");
    EXPECT_EQ(code->text(), "0007");
    EXPECT_FALSE(get<optiongroupqx>(s, "Optcnormaglob")->option(2)->isVisible()) << "Global stays hidden";
    EXPECT_FALSE(get<QWidget>(s, "Cmbcnumeconse")->isVisible());

    // New: the next free code is proposed; the counter takes all ten digits.
    press(s->grp(), G::New);
    EXPECT_EQ(code->text(), "0008");
    EXPECT_FALSE(account->isEnabled()) << "cmodctacon is N";
    EXPECT_FALSE(get<QWidget>(s, "cmdBuscar")->isEnabled());
    type(code, "12");
    // Leaving the box pads the code with zeros to four digits: 12 becomes 0012, the form in which
    // codes are stored.
    EXPECT_EQ(code->text(), "0012");
    type(description, "Pago de cuota");
    // The value is above 4294967295, so it would not survive a 32-bit integer anywhere between the
    // box, the table and the report.
    type(counter, "9876543210");
    comment->setFocus();
    // 260 letters and two spaces go in and 250 letters are expected in the table: the text is cut
    // at 250, which drops the spaces with the excess.
    keys(comment, QString(260, u'x') + "  ");
    saveScreenshot(s, "crfpconcep");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    const QString comment250(250, u'x');
    EXPECT_EQ(concepts(), QStringList({"0007|Abono ordinario|S|5|||N|", "0012|Pago de cuota|S|9876543210|||N|" + comment250}));
    EXPECT_EQ(rowsOf("SELECT dfechacrea, dfechamodi FROM crconcepto WHERE ccodconcep = '0012'"),
              QStringList({QDate::currentDate().toString("dd/MM/yyyy") + " 00:00:00|" +
                           QDate::currentDate().toString("dd/MM/yyyy") + " 00:00:00"}));

    // Modify changes what may change and leaves the numbering as stored, even when a
    // transaction has advanced the counter meanwhile; an empty creation date is filled.
    press(s->grp(), G::First);
    // The row changes after the screen has shown it with 5. A save that wrote the counter back
    // from the screen would lose the 41.
    exec("UPDATE crconcepto SET nconsecnom = 41 WHERE ccodconcep = '0007'");
    press(s->grp(), G::Modify);
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(counter->isEnabled());
    EXPECT_FALSE(get<optiongroupqx>(s, "Optcnormaglob")->isEnabled());
    // The apostrophe would end an SQL string literal if the text were pasted into the statement
    // unescaped, so the save has to carry it through intact.
    type(description, "Abono de l'año");
    get<QWidget>(s, "chkcmodicuent")->setFocus();
    QTest::keyClick(get<QWidget>(s, "chkcmodicuent"), Qt::Key_Space);
    press(s->grp(), G::Save);
    EXPECT_EQ(concepts().first(), "0007|Abono de l'año|S|41|||S|");
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM crconcepto WHERE dfechacrea IS NOT NULL"), QStringList({"2"}));

    // Search jumps to the concept accepted.
    ModalScript script;
    SearchSeen seen;
    // The search window is modal and holds up the press that opens it, so the choice has to be
    // queued first. Index 1 counts from zero and picks the second row, 0012.
    pickInSearch(script, seen, 1);
    press(s->grp(), G::Search);
    EXPECT_EQ(seen.title, "Buscar Conceptos");
    EXPECT_EQ(seen.headers.mid(0, 2), QStringList({"Código del Concepto", "Descripción"}));
    EXPECT_EQ(code->text(), "0012");

    // Print: every concept through crreconcep.
    press(s->grp(), G::Print);
    ASSERT_EQ(reports.layouts, QStringList({"crreconcep"}));
    EXPECT_TRUE(reports.texts[0].contains("Abono de l'año")) << reports.texts[0].toStdString();
    EXPECT_TRUE(reports.texts[0].contains("9876543210"));
    EXPECT_EQ(s->session().cursor("CurConcepto_0603").rowCount(), 2);

    // Delete of a concept nothing names.
    deleteShown(s->grp());
    EXPECT_EQ(concepts().size(), 1);
    EXPECT_EQ(code->text(), "0007");
}

// The save rules in their order, each refusing with its message and writing nothing.
TEST_P(CrfpconcepTest, SaveRulesRefuseInTheirOrder) {
    addConcept("0001", "Existente");
    addConcept("0002", "Global sin nombre", "N");
    allowAccounts("S");
    crfpconcep* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    auto* code = get<txttexcarc>(s, "txtccodconcep");
    auto* description = get<txttexcarc>(s, "txtcdetaconce");
    auto* counter = get<txtdetalle>(s, "txtnconsecnom");
    auto* account = get<txtcuecont>(s, "Txtccuentacon");
    // Each row breaks one rule and keeps the other fields valid, so the message identifies the
    // rule. Code 1 becomes 0001, which exists; 0 and an empty code both count as missing; the last
    // three accounts are empty, unknown and not for posting.
    struct Case {
        const char* code;
        const char* description;
        const char* counter;
        const char* account;
        const char* message;
        const char* title;
    } cases[] = {
        {"1", "Otro", "0", "11010101", "El código del concepto ya existe", "Mensaje del sistema"},
        {"0", "Otro", "0", "11010101", "El código del concepto está vacio", "Falta Información"},
        {"", "Otro", "0", "11010101", "El código del concepto está vacio", "Falta Información"},
        {"9", "   ", "0", "11010101", "La descripción del concepto está vacio", "Falta Información"},
        {"9", "Otro", "-3", "11010101", "El consecutivo debe ser mayor o igual que cero", "Falta Información"},
        {"9", "Otro", "0", "", "El número de cuenta no está definido", "Falta Información"},
        {"9", "Otro", "0", "19999999", "El número de cuenta no está definido", "Falta Información"},
        {"9", "Otro", "0", "110101", "El número de cuenta no está definido", "Falta Información"},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" / ") + c.code + " / " + c.account);
        press(s->grp(), G::New);
        ASSERT_TRUE(account->isEnabled()) << "cmodctacon is S";
        type(code, c.code);
        type(description, c.description);
        type(counter, c.counter);
        type(account, c.account);
        dialogs.clear();
        press(s->grp(), G::Save);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(s->grp()->mode(), G::Mode::New);
        press(s->grp(), G::Cancel);
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // A posting account passes; its description is shown beside it.
    press(s->grp(), G::New);
    type(code, "9");
    type(description, "Con cuenta");
    type(account, "11010101");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    // The account is typed as bare digits and stored with its dashes: 11010101 becomes
    // 1-101-01-01, the key used in cocatalogo.
    EXPECT_EQ(rowsOf("SELECT ccuentacon FROM crconcepto WHERE ccodconcep = '0009'"), QStringList({"1-101-01-01"}));
    EXPECT_EQ(get<QLineEdit>(s, "txtcdescripci")->text(), "Cuenta 1-101-01-01");

    // A concept stored with global numbering shows neither visible button, keeps its kind
    // on modify and cannot be saved without its counter name.
    press(s->grp(), G::First);
    press(s->grp(), G::Next);
    EXPECT_EQ(code->text(), "0002");
    EXPECT_FALSE(get<optiongroupqx>(s, "Optcnormaglob")->option(1)->isChecked());
    press(s->grp(), G::Modify);
    // 0002 was stored without an account, which the save also refuses while the switch is S; a
    // valid one leaves the counter name as the single thing missing.
    type(account, "11010101");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().text, "Debe seleccionar el consecutivo global");
    press(s->grp(), G::Cancel);
    // Modifying an existing concept never meets the duplicate rule.
    press(s->grp(), G::First);
    // 0001 is in the table under its own code, yet the save passes, because the duplicate check
    // belongs to New.
    press(s->grp(), G::Modify);
    type(account, "11010101");
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
}

// Without the accounting parameters' leave the account stays locked and unchecked; a
// failed duplicate read stops the save with the server's text.
TEST_P(CrfpconcepTest, LockedAccountIsNotCheckedAndAFailedReadStops) {
    crfpconcep* s = open();
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(get<txttexcarc>(s, "txtccodconcep")->text(), "") << "an empty catalogue shows an empty panel";
    press(s->grp(), G::New);
    EXPECT_EQ(get<txttexcarc>(s, "txtccodconcep")->text(), "0001");
    type(get<txttexcarc>(s, "txtcdetaconce"), "Sin cuenta");
    // Renaming the table makes the save's read fail on the server while the screen stays open. The
    // name must be put back before the second save.
    exec("ALTER TABLE crconcepto RENAME TO crconcepto_x");
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    EXPECT_TRUE(dialogs.last().text.startsWith("No fue posible consultar la base de datos.\n"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("crconcepto"));
    exec("ALTER TABLE crconcepto_x RENAME TO crconcepto");
    // Nothing is typed again: the failed save left the form in New with its data, so the same
    // press now succeeds.
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.last().text.toStdString();
    EXPECT_EQ(rowsOf("SELECT ccodconcep, ccuentacon FROM crconcepto"), QStringList({"0001|"}));
}

// The delete chain crconcxlin -> crregitran -> crhregitra; rows naming the concept
// elsewhere (a cashier's concepts) do not stop it.
TEST_P(CrfpconcepTest, DeleteChainReadsItsTablesInOrder) {
    // This row names 0005 for the whole test, so the delete has to succeed in spite of it.
    exec("CREATE TABLE caconcajer (ccodconcep VARCHAR(4))");
    exec("INSERT INTO caconcajer (ccodconcep) VALUES ('0005')");
    const QString restore = "INSERT INTO crconcepto (ccodconcep, cdetaconce) VALUES ('0005', 'Concepto')";
    exec(restore);
    // The list follows the order in which the chain is expected to read, each table with an insert
    // that makes it name 0005. The expected refusal and a query counting the concept come after
    // it.
    expectDeleteChain("crfpconcep",
                      {{"crconcxlin", "INSERT INTO crconcxlin (ccodigolin, ccodconcep) VALUES ('L1', '0005')"},
                       {"crregitran", "INSERT INTO crregitran (ccodconcep, nnumconsec) VALUES ('0005', 1)"},
                       {"crhregitra", "INSERT INTO crhregitra (ccodconcep, nnumconsec) VALUES ('0005', 1)"}},
                      {"No se puede borrar el registro", "Mensaje del sistema", true},
                      "SELECT COUNT(*) FROM crconcepto WHERE ccodconcep = '0005'", restore);
}

// No concept is added, so the message takes the place of the report and no layout is produced.
TEST_P(CrfpconcepTest, PrintWithNoConceptShowsTheMismatch) {
    crfpconcep* s = open();
    ASSERT_TRUE(s);
    press(s->grp(), G::Print);
    EXPECT_EQ(dialogs.last().text, "Los datos no coinciden, Favor Verificar");
    EXPECT_TRUE(reports.layouts.isEmpty());
}

VELNOR_DB_TEST_SUITE(CrfpconcepTest);

}  // namespace
