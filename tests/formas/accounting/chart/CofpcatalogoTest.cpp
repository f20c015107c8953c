// The chart of accounts screen cofpcatalo driven as the user drives it: accounts created
// under a header and under a posting account (which turns into a header in the same
// transaction), the delete that turns the parent back into a posting account, the
// "another account" loop with its proposed code, the refusals with their exact texts,
// the client variants, the mirror in the parallel database, the change rules, the
// balances and annexes shown, the tax-reconciliation percentage and the layout.
#include "Screenshots.h"
#include "Keys.h"
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenRegistry.h"
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/combomoneda.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/FieldValid.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/print/ReportDestination.h"
#include "clases/search/BUSQUEDAS.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/chart/cofpcatalo.h"
#include "schema/Schema.h"
#include "services/GlobalState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTableView>
#include <QTimer>
#include <QUuid>

#include <memory>
#include <optional>

namespace {

// The same option code has three uses: SetUp grants rights on it, SetUp also puts it in the global
// with four trailing blanks, and the registration test compares it with the code the menu entry
// carries. The rights rows hold it without the blanks.
const QString kOption = QStringLiteral("0101009");
const QString kS = QStringLiteral("S"), kN = QStringLiteral("N");
using G = MaintenanceGroup;

// The question ends with the code of the parent, not of the account just saved, and in its stored
// form. After saving 1-101-06 the full text therefore ends in "1-101-  -", blanks and last
// separator included.
const QString kAnother = QStringLiteral("Desea agregar otra cuenta a la cuenta\n");
const QString kValidation = QStringLiteral("Mensaje de validación");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

// Records the reports that reach it instead of showing them.
class RecordingDestination : public ReportDestination {
public:
    // What a test wants to check after the save has returned: the layout's name, the rows handed
    // to it and the report variable "cuentaorigen". They are held by value because the job is
    // passed to preview as a reference for the length of that call.
    struct Shown {
        QString layout;
        Cursor rows;
        QString variable;
    };
    std::vector<Shown> shown;
    // A default choice stands for the user confirming the print dialog, so the report goes on
    // without a window that would stop the test.
    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    // Returning true tells the caller that the report was shown. This is the one method that
    // records, so a test that finds an entry in the list also knows that the report went to
    // preview and not to print.
    bool preview(const Job& job, QWidget*, QString*) override {
        shown.push_back({job.layout.name, job.cursor, job.variables.value(QStringLiteral("cuentaorigen")).toString()});
        return true;
    }
    // Accepts the job without recording it; a report sent this way leaves the list empty.
    bool print(const Job&, const QString&, int, QString*) override { return true; }
};

// The screen and its controls, found by objectName.
struct Screen {
    // Has to stay the first member. The pointers below are filled by default initialisers that
    // call get(), and C++ runs those in order of declaration, so the form must exist before the
    // first search. The pointers refer to children of the form and are valid as long as it lives.
    std::unique_ptr<cofpcatalo> form = std::make_unique<cofpcatalo>();
    template <class T>
    T* get(const char* name) const {
        // A control that is not found is reported by its name. EXPECT is used because the ASSERT
        // macros of GoogleTest can only stand in functions that return void, and this one returns
        // the pointer.
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    cmgmantenimie* grp = get<cmgmantenimie>("cmgmantenimie1");
    cmbingrsql* ranges = get<cmbingrsql>("Rangos");
    txttexcarc* code = get<txttexcarc>("TxtCuenta");
    txtdetalle* level = get<txtdetalle>("TxtNivelConta");
    txttexcarc* description = get<txttexcarc>("TxtDetaCuenta");
    txttexcarc* english = get<txttexcarc>("TxtDetalling");
    combomoneda* currency = get<combomoneda>("Monedas");
    optiongroupqx* posting = get<optiongroupqx>("OptAuxiliar");
    optiongroupqx* active = get<optiongroupqx>("optCuentaActiva");
    optiongroupqx* budget = get<optiongroupqx>("OptPresupues");
    optiongroupqx* costCentre = get<optiongroupqx>("OptCtroCosto");
    optiongroupqx* tax = get<optiongroupqx>("OptConcilTrib");
    optiongroupqx* revaluation = get<optiongroupqx>("OptRevaluaciones");
    checkboxqx* history = get<checkboxqx>("chkHistorica");
    checkboxqx* distribution = get<checkboxqx>("chkDistPorc");
    txttexcarc* reference = get<txttexcarc>("Txtcctaconref");
    QPushButton* referenceSearch = get<QPushButton>("cmdbusca2");
    txtdetalle* percentage = get<txtdetalle>("txtnporcaplic");
    CursorGrid* annexes = get<CursorGrid>("grdAnexos");

    // Runs a button of the maintenance group and gives back whether its action went through: false
    // is what the tests read as a refused save or delete.
    bool press(int button) { return grp->runButton(button); }
    // The user picks a range from the list.
    void pickRange(const QString& range) {
        // Qt sends activated for a choice made by the user, not for a value set from code, so the
        // signal is sent by hand after the value. The screen's reactions to a picked range, such
        // as emptying the code and changing its tooltip, hang on this second step.
        ASSERT_TRUE(ranges->setValue(range)) << range.toStdString();
        emit ranges->activated(ranges->currentIndex());
    }
    // The user types a code and leaves the box.
    bool typeCode(const QString& c) {
        // Setting the text alone checks nothing; runValid plays the part of leaving the box and
        // returns whether the code was accepted. The code can be given without its last separator:
        // "1-101-06" is stored as "1-101-06-".
        code->setText(c);
        return runValid(code);
    }
    txtdetalle* figure(const char* name) const { return get<txtdetalle>(name); }
    // Brings an account up for browsing by its key. The key must be in the stored form, padded to
    // the mask, as in "1-101-  -" for a level-2 account.
    bool show(const QString& account) { return grp->met_actbusqueda({account}); }
};

// Fixture for the tests that run against a real database, once for each engine the suite is
// instantiated with. It signs a user in, grants the rights and creates four account ranges, but
// leaves the chart empty: each test adds the accounts it needs, mostly through branch() and
// account(), and then opens the screen.
class CofpcatalogoTest : public DbTest {
protected:
    // Declared before the installer, which keeps to this object: members are built in this order
    // and destroyed in reverse, so the scripted dialogs are there for the whole time they are
    // installed.
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    QString m_parallel;   // the parallel database made by a test

    void SetUp() override {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the lines below would go on to use a connection that may not have been
        // opened.
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        auto& g = globalsForUpdate();
        g.vpbc_codiopcion = kOption + "    ";
        g.vpbcnomfor = "cofpcatalo";
        g.vpbc_detaaplica = "Catálogo de Cuentas";
        // One row for each of the levels 1 to 5, so that the signed-in user can create, change,
        // delete and search in the tests below.
        for (int level : {1, 2, 3, 4, 5})
            conn().exec("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)",
                        {"ANA", kOption, level});
        // Four ranges with separate first digits. A1 has the lowest initial account and is the one
        // a new account starts with. D1 and H1 serve the tests of balances by nature and of the
        // distribution box.
        range("A1", "1-", "1-999-99-99");
        range("P1", "2-", "2-999-99-99");
        range("D1", "8-", "8-999-99-99");
        range("H1", "9-", "9-999-99-99");
    }

    void TearDown() override {
        // The parallel database is removed before the base TearDown, because dropping the schema
        // needs the connection. The pointers are checked since TearDown also runs after a SetUp
        // that was skipped or failed, when there may be no connection.
        if (!m_parallel.isEmpty() && m_db && m_db->conn) {
            if (isPg()) conn().exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_parallel));
            else QFile::remove(parallelFile(m_parallel));
        }
        // The hand-over test sets this variable, which outlives the screen; releasing it keeps the
        // value from reaching the next test.
        PublicVariables::release("vpbc_valorllave");
        DbTest::TearDown();
    }

    // Sets the client code that switches the variants. The tests set it before they open the
    // screen.
    void client(const QString& code) { globalsForUpdate().velnor.pcodigocliente = code; }

    void range(const QString& code, const QString& first, const QString& last) {
        ASSERT_TRUE(conn().exec("INSERT INTO corangos (ctiporango, cdescripci, cctainicia, cctafinal, corderango)"
                                " VALUES (?, ?, ?, ?, ?)",
                                {code, "Rango " + code, first, last, "01"}))
            << conn().lastError().toStdString();
    }

    // The four amounts an account row stores: debits and credits up to the previous month, then
    // debits and credits of the month. Balances and current totals are derived from them. With
    // 100, 30, 5 and 80 the current debits are 100 + 5 = 105 and the current credits 30 + 80 =
    // 110.
    struct Amounts {
        Decimal ndebmesant, ncremesant, nmtodebito, nmtocredit;
    };
    // Writes the row straight into the chart, past the screen's checks, so a test can set up
    // states the screen would not produce in one step. The caller gives the code in stored form
    // and a level that agrees with it. By default the account has no amounts, no budget and
    // revaluation "3".
    void account(const QString& code, const QString& range, const QString& posting, int level, Amounts a = {},
                 const QString& budget = "N", const QString& revaluation = "3") {
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci, cauxiliarc, nnivelcont,"
                                " ndebmesant, ncremesant, nmtodebito, nmtocredit, cpresupue, crevaluaco, ccodmoneda)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                {code, range, "Cuenta " + code, posting, level, a.ndebmesant, a.ncremesant, a.nmtodebito,
                                 a.nmtocredit, budget, revaluation, "001"}))
            << conn().lastError().toStdString();
    }
    // 1 and 1-101 are headers, 1-101-05 a posting account (budgeted, revalued in colones).
    void branch() {
        // The flags of the third account are "S/S/2" on purpose: they differ in each position from
        // the "N/N/3" of a header, so a switch of this parent, or its undoing, shows in all three
        // columns.
        account("1-   -  -", "A1", kN, 1);
        account("1-101-  -", "A1", kN, 2);
        account("1-101-05-", "A1", kS, 3, {}, kS, "2");
    }
    // Adds one debit line of 10 for the account in the given table and leaves the amounts in the
    // chart at zero. A refusal that follows can then come only from the line, not from the
    // balances.
    void line(const QString& table, const QString& code) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO %1 (cnumasient, ccuentacon, ctipomovim, nmontomovi, ctipasient)"
                                               " VALUES (?, ?, ?, ?, ?)").arg(table),
                                {"1", code, "D", Decimal(10), "001"}))
            << conn().lastError().toStdString();
    }
    // The column name is put into the statement as text because SQL cannot bind an identifier; the
    // value itself is bound. There is no WHERE clause, so the change reaches every row of the
    // table, which the tests treat as holding one row of parameters.
    void parameter(const QString& column, const Value& v) {
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE coparametr SET %1 = ?").arg(column), {v}))
            << conn().lastError().toStdString();
    }

    // cauxiliarc, cpresupue and crevaluaco of an account, "S/N/3"; empty when absent.
    QString flags(const QString& code) {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT cauxiliarc, cpresupue, crevaluaco FROM cocatalogo WHERE ccuentacon = ?", {code}, &r));
        if (r.isEmpty()) return {};
        return r.value(0, 0).toString() + u'/' + r.value(0, 1).toString() + u'/' + r.value(0, 2).toString();
    }
    // Searches by the exact stored code. "1-101-06" finds nothing here, since the row is
    // "1-101-06-"; only a code that fills the whole mask, such as "1-101-05-01", reads the same
    // typed and stored.
    Cursor stored(const QString& code) {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT * FROM cocatalogo WHERE ccuentacon = ?", {code}, &r));
        return r;
    }
    bool exists(const QString& code) { return !stored(code).isEmpty(); }

    std::unique_ptr<Screen> open() {
        auto s = std::make_unique<Screen>();
        // start() must succeed before the controls are used. If it is refused, the texts of the
        // dialogs shown so far are printed with the failure.
        EXPECT_TRUE(s->form->start()) << dialogs.texts().join('|').toStdString();
        return s;
    }

    // A new account under the range, with its code typed and its description given.
    void enter(Screen& s, const QString& range, const QString& code, const QString& description = "Cuenta nueva") {
        // The order follows the screen's own rules. Picking the range empties the code, so it
        // comes first, and the description opens only after the code has been accepted, so it
        // comes last. The caller still has to press Save and script an answer to the question
        // about another account.
        ASSERT_TRUE(s.press(G::New));
        s.pickRange(range);
        ASSERT_TRUE(s.typeCode(code)) << code.toStdString() << " " << dialogs.texts().join('|').toStdString();
        s.description->setText(description);
    }

    // The parallel database: on PostgreSQL a schema, on SQLite a file beside the main
    // one; with the chart's table when `withChart`.
    static QString parallelFile(const QString& name) { return QDir::tempPath() + u'/' + name + QStringLiteral(".db"); }
    // Creates the parallel database and only then points the accounting parameters at it. With
    // `withChart` false it exists but has no chart table, which lets a test make the mirror write
    // fail while the main write succeeds.
    void makeParallel(bool withChart) {
        // The name ends in 16 hexadecimal digits of a fresh UUID, so runs side by side do not meet
        // in the same schema or file. It is kept in the fixture before anything is created, for
        // TearDown to remove.
        m_parallel = QStringLiteral("par") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        QString error;
        std::unique_ptr<Connection> c;
        if (isPg()) {
            ASSERT_TRUE(conn().exec(QStringLiteral("CREATE SCHEMA %1").arg(m_parallel)));
            // A second connection to the same PostgreSQL database, with its search path on the new
            // schema. Tables created through it without a prefix land in that schema, and the
            // search path of the main connection stays as it is.
            c = Connection::open(scratch().spec, &error);
            ASSERT_TRUE(c) << error.toStdString();
            c->exec(QStringLiteral("SET search_path TO %1").arg(m_parallel));
        } else {
            // On SQLite the parallel file has to lie beside the main one. parallelFile() always
            // builds a path in the temporary directory, so the main file must be there too for the
            // rest of the test to mean anything.
            ASSERT_EQ(QFileInfo(scratch().spec).absolutePath(), QDir::tempPath());
            c = Connection::open(parallelFile(m_parallel), &error);
            ASSERT_TRUE(c) << error.toStdString();
            // SQLite writes a new database file only when something is stored in it. Creating a
            // small table makes sure the file is there even when the chart's table is left out.
            ASSERT_TRUE(c->exec("CREATE TABLE marca (x INTEGER)"));   // the file exists
        }
        if (withChart) {
            ASSERT_TRUE(schema::ensure(*c, &error)) << error.toStdString();
        }
        // One parameter turns the parallel chart on, the other names the database to write to.
        parameter("cusaconpar", kS);
        parameter("cnomdbparl", m_parallel);
    }
    // The codes of the parallel chart, in order.
    QStringList parallelCodes() {
        Cursor r;
        // The same statement serves both engines: the prefix is a schema on PostgreSQL and the
        // name of an attached database on SQLite. On SQLite it works only once the parallel file
        // is attached to the main connection under that name.
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT ccuentacon FROM \"%1\".cocatalogo ORDER BY ccuentacon").arg(m_parallel),
                                {}, &r))
            << conn().lastError().toStdString();
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.value(i, 0).toString();
        return out;
    }

    // Opens the screen's look-up and reads what it shows, then leaves it.
    struct LookupSeen {
        // Stays empty if no look-up window came up, so the comparisons in the test then fail
        // instead of passing unnoticed.
        QString title;
        QStringList headers;
        Cursor rows;
    };
    // With the default acceptRow of -1 the window is left without a choice; a row number from 0 on
    // accepts that row.
    LookupSeen lookup(Screen& s, int acceptRow = -1) {
        LookupSeen seen;
        // The search opens a modal window and does not return until it closes, so its handling is
        // queued beforehand and runs inside the window's own event loop. Capturing the locals by
        // reference works because press() below keeps this function alive until then.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<BUSQUEDAS*>(QApplication::activeModalWidget());
            if (!w) return;
            seen.title = w->windowTitle();
            auto* grid = w->findChild<QTableView*>("grdbusqueda");
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                seen.headers << grid->model()->headerData(i, Qt::Horizontal).toString();
            // The rows are taken before the window is closed by either branch below.
            seen.rows = w->rows();
            if (acceptRow >= 0) {
                // Accepting works on the current row, so the row is made current first.
                grid->setCurrentIndex(grid->model()->index(acceptRow, 0));
                w->aceptar();
            } else {
                w->reject();
            }
        });
        // A way out if the window is still open after five seconds: it is rejected and the test
        // goes on to fail instead of hanging. This timer can fire after the function has returned,
        // so its lambda captures nothing.
        QTimer::singleShot(5000, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
        });
        s.press(G::Search);
        return seen;
    }
};

// A new account is created as a posting account under an existing parent. A header
// parent stays as it is; a posting parent without movements becomes a header account
// (not budgeted, not revalued), written with the account itself.
TEST_P(CofpcatalogoTest, NewAccountUnderHeaderOrUnderPostingParent) {
    branch();
    // Each case gives the code as typed and as stored, the level it should get and the parent's
    // flags before and after. The level is the number of filled segments: 1-101-06 has three,
    // 1-101-05-01 four. The first parent is a header already and keeps "N/N/3"; the second goes
    // from "S/S/2" to "N/N/3".
    const struct {
        const char* typed;
        const char* stored;
        int level;
        const char* parent;
        const char* parentBefore;
        const char* parentAfter;
    } cases[] = {
        {"1-101-06", "1-101-06-", 3, "1-101-  -", "N/N/3", "N/N/3"},
        {"1-101-05-01", "1-101-05-01", 4, "1-101-05-", "S/S/2", "N/N/3"},
    };
    auto s = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(flags(c.parent), c.parentBefore);
        // Empties the record of dialogs, so that the count of one checked after the save covers
        // this case alone.
        dialogs.clear();
        ASSERT_TRUE(s->press(G::New));
        EXPECT_EQ(s->ranges->value().toString(), "A1") << "the first range by initial account";
        EXPECT_FALSE(s->description->isEnabled()) << "the description waits for the code";
        EXPECT_FALSE(s->currency->isEnabled());
        ASSERT_TRUE(s->typeCode(c.typed)) << dialogs.texts().join('|').toStdString();
        EXPECT_EQ(s->level->value(), Decimal(c.level));
        EXPECT_TRUE(s->description->isEnabled());
        EXPECT_TRUE(s->currency->isEnabled());
        // The blanks around the text are there to show that the description is trimmed before it
        // is stored.
        s->description->setText("  Caja chica  ");
        s->english->setText("Petty cash");
        // The answer is queued before Save because the question comes up while the save is still
        // running.
        dialogs.answer(Dialogs::No);   // no other account
        ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();

        const Cursor row = stored(c.stored);
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row.value("crangocont").toString(), "A1");
        EXPECT_EQ(row.value("cdescripci").toString(), "Caja chica");
        EXPECT_EQ(row.value("cdescringl").toString(), "Petty cash");
        EXPECT_EQ(row.value("nnivelcont").toInt(), c.level);
        EXPECT_EQ(flags(c.stored), "S/N/3") << "posting, not budgeted, not revalued";
        EXPECT_EQ(row.value("cctaactiva").toString(), kS);
        EXPECT_EQ(row.value("ccodmoneda").toString(), "001") << "the local currency";
        EXPECT_EQ(row.value("ccodsucurs").toString(), "");
        EXPECT_EQ(flags(c.parent), c.parentAfter);
        // Exactly one dialog: turning the posting parent into a header is done without asking or
        // telling the user.
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, kAnother + c.parent);
        EXPECT_EQ(dialogs.last().title, "Cuentas nuevas");
        EXPECT_EQ(s->grp->row().value("ccuentacon").toString(), c.stored) << "the saved account is shown";
        EXPECT_EQ(s->grp->mode(), G::Mode::Browse);
    }
    // One log row of action "1" for each account created. The switch of the parent in the second
    // case adds no row of this kind.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '1'").toInt(), 2);

    // A level-1 account has no parent: nothing is switched and no other account is asked.
    dialogs.clear();
    // The single digit is completed to "2-   -  -", a level-1 code. No answer is scripted, and the
    // empty list of dialogs below proves that none was needed.
    enter(*s, "P1", "2");
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(flags("2-   -  -"), "S/N/3");
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
}

// Deleting a posting account turns its parent back into a posting account once no
// posting account is left below it; the parent is then the row shown. The level above
// the parent is not examined.
// With the keyboard: Tab from an accepted code of a new account goes on to "Detalle en
// Español", which opens with the code; a refused code keeps the focus.
TEST_P(CofpcatalogoTest, TabFromTheCodeReachesTheDescription) {
    branch();
    auto s = open();
    // The test depends on real keyboard focus. Where the platform does not give it to a window,
    // the result would say nothing about the screen, so the test is skipped.
    if (!activateWindow(s->form.get())) GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_TRUE(s->press(G::New));
    s->code->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Digits alone are typed; the mask puts in the separators, which gives 1-101-06.
    typeOnFocus("110106");
    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s->description)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // The account was never saved, so the cancel leaves 1-101-06 free and the second half starts
    // from an unchanged chart.
    ASSERT_TRUE(s->press(G::Cancel));

    ASSERT_TRUE(s->press(G::New));
    s->code->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    dialogs.clear();
    typeOnFocus("110105");   // exists
    pressOnFocus(Qt::Key_Tab);
    EXPECT_FALSE(dialogs.empty());
    EXPECT_EQ(QApplication::focusWidget(), s->code);
    EXPECT_FALSE(s->description->isEnabled());
    s->form->close();
}

// Each case builds its own small chart, deletes one account through the screen and then reads the
// posting flag of the accounts above it. The confirmation must be the only dialog: the parent's
// change back is made without a message.
TEST_P(CofpcatalogoTest, DeleteTurnsTheParentBackIntoAPostingAccount) {
    // With a sibling left, 1-101-05- stays a header. Without one it becomes a posting account, and
    // 1-101-  - above it stays a header. When 1-101-05- itself goes, 1-101-  - changes but 1-   -
    // - does not. A level-1 account has no parent to change, and the screen then shows 1-   -  -,
    // the first account left.
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> chart;   // code, posting
        const char* deleted;
        std::vector<std::pair<const char*, const char*>> after;   // code, cauxiliarc
        const char* shown;
    } cases[] = {
        {"one of two children", {{"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-05-", "N"}, {"1-101-05-01", "S"},
                                 {"1-101-05-02", "S"}},
         "1-101-05-01", {{"1-101-05-", "N"}}, "1-101-05-"},
        {"the only child", {{"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-05-", "N"}, {"1-101-05-01", "S"}},
         "1-101-05-01", {{"1-101-05-", "S"}, {"1-101-  -", "N"}}, "1-101-05-"},
        {"the only posting account under level 2", {{"1-   -  -", "N"}, {"1-101-  -", "N"}, {"1-101-05-", "S"}},
         "1-101-05-", {{"1-101-  -", "S"}, {"1-   -  -", "N"}}, "1-101-  -"},
        {"a level-1 account", {{"1-   -  -", "N"}, {"1-101-  -", "S"}, {"2-   -  -", "S"}}, "2-   -  -",
         {{"1-   -  -", "N"}}, "1-   -  -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec("DELETE FROM cocatalogo");
        // The level is counted from the code: one, plus one for each separator followed by
        // something other than a blank. "1-   -  -" has no such separator and gives 1, "1-101-05-"
        // has two and gives 3, "1-101-05-01" has three and gives 4.
        for (const auto& [code, posting] : c.chart)
            account(code, code[0] == '2' ? "P1" : "A1", posting, QString(code).count(QRegularExpression("-[^ ]")) + 1);
        auto s = open();
        ASSERT_TRUE(s->show(c.deleted));
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        ASSERT_TRUE(s->press(G::Delete)) << dialogs.texts().join('|').toStdString();
        EXPECT_FALSE(exists(c.deleted));
        // The first character of flags() is the posting flag. An account that has gone missing
        // gives an empty text, which matches neither "S" nor "N".
        for (const auto& [code, posting] : c.after) EXPECT_EQ(flags(code).left(1), posting) << code;
        EXPECT_EQ(s->grp->row().value("ccuentacon").toString(), c.shown);
        EXPECT_EQ(dialogs.texts(), QStringList{"Está seguro que desea Borrar los datos"});
        s->form->close();
    }
}

// Answering yes to "Desea agregar otra cuenta a la cuenta" starts a new account at once
// in the same range with the next code proposed, checked like a typed one; the loop goes
// on while the user answers yes.
TEST_P(CofpcatalogoTest, AnotherAccountLoopProposesTheNextCode) {
    branch();
    // An account just below the end of its segment, which leaves 1-101-05-99 free for the carry
    // further down. Since account() does not touch the parent, the next statement makes 1-101-05-
    // a header by hand.
    account("1-101-05-98", "A1", kS, 4);
    conn().exec("UPDATE cocatalogo SET cauxiliarc = 'N' WHERE ccuentacon = '1-101-05-'");
    // Placed in the way of the loop: 1-101-06 and 1-101-07 can be created in turn, and the
    // proposal after them hits this one.
    account("1-101-08-", "A1", kS, 3);
    auto s = open();

    enter(*s, "A1", "1-101-06");
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->press(G::Save));
    // The yes has already started the next account by the time Save returns, so the screen is in
    // New mode again and not browsing the account just saved.
    EXPECT_EQ(s->grp->mode(), G::Mode::New);
    EXPECT_EQ(s->ranges->value().toString(), "A1");
    // The last filled segment is raised by one at the same level: 06 becomes 07, and the level
    // stays 3.
    EXPECT_EQ(s->code->value(), "1-101-07");
    EXPECT_EQ(s->level->value(), Decimal(3));
    EXPECT_TRUE(s->description->isEnabled()) << "the proposal passed the code's check";
    s->description->setText("Siguiente");
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_TRUE(exists("1-101-07-"));

    // 1-101-08 exists: the proposal is refused like a typed code and emptied.
    EXPECT_EQ(s->grp->mode(), G::Mode::New);
    EXPECT_EQ(dialogs.last().text, "Código de cuenta contable ya existe");
    EXPECT_TRUE(s->code->value().isEmpty());
    EXPECT_FALSE(s->description->isEnabled());
    ASSERT_TRUE(s->press(G::Cancel));

    // The carry runs into the segment before: 1-101-05-99 is followed by 1-101-06-00,
    // whose parent 1-101-06- exists now.
    dialogs.clear();
    // The last segment has two digits, so 99 + 1 gives 00 and one is carried into the segment
    // before: 05 becomes 06. The proposal therefore belongs to another parent than the account
    // just saved.
    enter(*s, "A1", "1-101-05-99");
    dialogs.answer(Dialogs::Yes);
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(s->code->value(), "1-101-06-00");
    EXPECT_EQ(s->level->value(), Decimal(4));
    s->description->setText("Con acarreo");
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_TRUE(exists("1-101-06-00"));
    // 1-101-06- was created as a posting account at the start of this test. Saving 1-101-06-00
    // below it has turned it into a header.
    EXPECT_EQ(flags("1-101-06-"), "N/N/3");
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse) << "no: the loop ends";
    // The two questions are the only dialogs of this round, which also shows that the carried
    // proposal passed the code's check without a refusal. The second question names the new
    // parent.
    EXPECT_EQ(dialogs.texts(), QStringList({kAnother + "1-101-05-", kAnother + "1-101-06-"}));

    // The question's default is no: a save answered by Enter (nothing scripted) ends in
    // browsing with the account saved.
    dialogs.clear();
    enter(*s, "A1", "1-101-09");
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_TRUE(exists("1-101-09-"));
    ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(dialogs.last().text.startsWith(kAnother));
    EXPECT_EQ(dialogs.shown().back().message.defaultButton, Dialogs::No);
    EXPECT_EQ(dialogs.shown().back().message.buttons, Dialogs::YesNo);
    EXPECT_EQ(s->grp->mode(), G::Mode::Browse);

    // A change asks nothing: the edit did not begin as a new account.
    dialogs.clear();
    ASSERT_TRUE(s->show("1-101-06-00"));
    ASSERT_TRUE(s->press(G::Modify));
    s->description->setText("Cambiada");
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
}

// The code box refuses in its order; an existing code and a code outside its range are
// emptied, the others stay for the user to complete.
TEST_P(CofpcatalogoTest, CodeBoxRefusals) {
    branch();
    // Besides the code that exists: 2-101-06 lies outside 1- to 1-999-99-99; 1-10 leaves the
    // second segment one digit short; 1-101-  -05 fills the fourth segment over an empty third;
    // and 1-102-05 is complete, but 1-102-  - is not in the chart.
    const struct {
        const char* range;
        const char* typed;
        const char* message;
        const char* title;
        bool emptied;
    } cases[] = {
        {"A1", "1-101-05", "Código de cuenta contable ya existe", "Mensaje del Sistema", true},
        {"A1", "2-101-06", "La Cuenta contable no está entre los rangos contables establecidos", "Mensaje del Sistema",
         true},
        {"A1", "1-10", "Debe completar la cuenta ingresada según la máscara contable 9-999-99-99", "Mensaje de validación",
         false},
        {"A1", "1-101-  -05", "Debe completar la cuenta ingresada según la máscara contable 9-999-99-99",
         "Mensaje de validación", false},
        {"A1", "1-102-05", "La cuenta no tiene nivel anterior", "Mensaje del Sistema", false},
    };
    auto s = open();
    ASSERT_TRUE(s->press(G::New));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Picking the range again empties the box, so an incomplete code left by the case before
        // does not mix with the next one. All cases run within the same new account.
        s->pickRange(c.range);
        dialogs.clear();
        EXPECT_FALSE(s->typeCode(c.typed));
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, c.title);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
        EXPECT_EQ(s->code->value().isEmpty(), c.emptied) << s->code->value().toStdString();
        EXPECT_FALSE(s->description->isEnabled());
    }
    // An empty code passes the box and is refused at save.
    s->code->clear();
    // Leaving the box empty has to be possible, or the user could not move on to another control.
    // The missing code is caught by the save instead.
    dialogs.clear();
    EXPECT_TRUE(runValid(s->code));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_FALSE(s->press(G::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{"Debe ingresar la cuenta contable"});
    EXPECT_EQ(dialogs.last().title, kValidation);

    // Picking a range by hand empties the code and tells the range's bounds.
    s->code->setText("1-101-06");
    s->pickRange("P1");
    EXPECT_TRUE(s->code->value().isEmpty());
    // The bounds are shown as the range stores them, so the lower one is just "2-".
    EXPECT_EQ(s->code->toolTip(), "Cuenta entre: 2- y 2-999-99-99");
}

// The save checks refuse with their messages and leave the database as it was; a parent
// with lines in any of the three line tables takes no child, as one with amounts.
TEST_P(CofpcatalogoTest, SaveRefusalsLeaveTheChartAsItWas) {
    branch();
    // The parent 1-102-  - has debits of 15 in the month. The other two have zero amounts and one
    // line each, in two different tables, so each source of movements is tried by itself.
    account("1-102-  -", "A1", kS, 2, {Decimal(0), Decimal(0), Decimal(15), Decimal(0)});
    account("1-103-  -", "A1", kS, 2);
    line("codesghist", "1-103-  -");
    account("1-104-  -", "A1", kS, 2);
    line("codesgnoapli", "1-104-  -");
    const struct {
        const char* name;
        // The steps that lead to the refusal. They may not raise a dialog themselves: the loop
        // checks that the list is empty before it presses Save, so the message found afterwards
        // belongs to the save.
        std::function<void(Screen&)> act;
        QString message;
        Dialogs::Icon icon;
    } cases[] = {
        {"no currency",
         [](Screen& s) {
             s.typeCode("1-101-06");
             s.description->setText("x");
             // A null value stands for a currency box with nothing chosen. The code goes first
             // because the currency is locked until it has been accepted.
             s.currency->setValue(Value());
         },
         "Debe ingresar el código de moneda", Dialogs::Icon::Exclamation},
        {"no description", [](Screen& s) { s.typeCode("1-101-06"); }, "Debe ingresar la descripción de la cuenta",
         Dialogs::Icon::Exclamation},
        {"parent with amounts",
         [](Screen& s) {
             s.typeCode("1-102-01");
             s.description->setText("x");
         },
         "La cuenta 1-102-  - posee movimientos, no se puede crear una auxiliar a esta cuenta.",
         Dialogs::Icon::Exclamation},
        {"parent with a line in history only",
         [](Screen& s) {
             s.typeCode("1-103-01");
             s.description->setText("x");
         },
         "La cuenta 1-103-  - posee movimientos, no se puede crear una auxiliar a esta cuenta.",
         Dialogs::Icon::Exclamation},
        {"parent with a line not yet posted",
         [](Screen& s) {
             s.typeCode("1-104-01");
             s.description->setText("x");
         },
         "La cuenta 1-104-  - posee movimientos, no se puede crear una auxiliar a esta cuenta.",
         Dialogs::Icon::Exclamation},
    };
    auto s = open();
    // Taken after the screen is open, so that whatever opening it may write is not counted as a
    // change made by a refused save.
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(s->press(G::New));
        dialogs.clear();
        c.act(*s);
        ASSERT_TRUE(dialogs.empty()) << dialogs.texts().join('|').toStdString();
        EXPECT_FALSE(s->press(G::Save));
        // One message for each attempt: the save stops at the first check that fails.
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.last().title, kValidation);
        EXPECT_EQ(dialogs.last().icon, c.icon);
        EXPECT_EQ(s->grp->mode(), G::Mode::New) << "the screen keeps its mode";
        // The refused account is dropped, so the next case can press New from browsing.
        ASSERT_TRUE(s->press(G::Cancel));
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // A header account cannot be deactivated; a posting account can.
    ASSERT_TRUE(s->show("1-101-  -"));
    ASSERT_TRUE(s->press(G::Modify));
    // The option button is clicked as the user would do it, so the screen's own handling of the
    // click takes part in the test.
    s->active->option(cofpcatalo::No)->click();
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    EXPECT_EQ(dialogs.texts(), QStringList{"Solo se pueden desactivar cuentas auxiliares."});
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    ASSERT_TRUE(s->press(G::Cancel));
    // The refused change and its cancel have left the database as it was too. The next save
    // succeeds, so no comparison follows it.
    EXPECT_EQ(testdb::snapshot(conn()), before);
    ASSERT_TRUE(s->show("1-101-05-"));
    ASSERT_TRUE(s->press(G::Modify));
    s->active->option(cofpcatalo::No)->click();
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    EXPECT_EQ(stored("1-101-05-").value("cctaactiva").toString(), kN);
}

// A header account is never deleted; a posting account only without amounts and without
// lines in any of the three line tables.
TEST_P(CofpcatalogoTest, DeleteRefusals) {
    branch();
    // Credits of 3 from before the month are enough to bind the account, even though the month
    // itself has no amounts.
    account("1-102-  -", "A1", kS, 2, {Decimal(0), Decimal(3), Decimal(0), Decimal(0)});
    account("1-103-  -", "A1", kS, 2);
    line("codesghist", "1-103-  -");
    account("1-104-  -", "A1", kS, 2);
    line("codesgaplic", "1-104-  -");
    // A header gets the shorter message; a posting account held by amounts or lines gets the
    // longer one. The two share their beginning, so the whole text is compared.
    const QString notPosting = QStringLiteral("La Cuenta NO puede ser borrada \nNo es un Auxiliar");
    const QString bound = QStringLiteral("La Cuenta NO puede ser borrada \nNo es un Auxiliar o tiene montos Asignados");
    const struct {
        const char* code;
        QString message;
    } cases[] = {
        {"1-101-  -", notPosting},
        {"1-102-  -", bound},
        {"1-103-  -", bound},   // one line in history, zero amounts
        {"1-104-  -", bound},
    };
    auto s = open();
    const QString before = testdb::snapshot(conn());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(s->show(c.code));
        dialogs.clear();
        // The confirmation comes before the checks, so even an account that cannot be deleted
        // needs this answer. The count of two dialogs below is the question followed by the
        // refusal.
        dialogs.answer(Dialogs::Ok);
        EXPECT_FALSE(s->press(G::Delete));
        ASSERT_EQ(dialogs.count(), 2);
        EXPECT_EQ(dialogs.last().text, c.message);
        EXPECT_EQ(dialogs.last().title, "** Error **");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The screen does not open without currencies or without the parameters row.
TEST_P(CofpcatalogoTest, StartRefusals) {
    const struct {
        const char* name;
        const char* statement;
        const char* message;
    } cases[] = {
        {"no currency", "DELETE FROM comoneda", "No hay tipos de moneda definidos.  Favor revisar"},
        {"no parameters", "DELETE FROM coparametr", "No hay moneda local definida en los parámetros de contabilidad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a database of its own, because the statement empties a table that the
        // screen cannot start without; the fixture's database stays usable.
        auto scratch = testdb::make(GetParam());
        // The screen takes its connection from the global state, so the global is pointed at the
        // case's database before the form is made.
        globalsForUpdate().vpbn_conexionqx = scratch->conn.get();
        ASSERT_TRUE(scratch->conn->exec(c.statement)) << scratch->conn->lastError().toStdString();
        dialogs.clear();
        cofpcatalo form;
        EXPECT_FALSE(form.start());
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.last().title, kSystem);
        // Puts the fixture's connection back before the case's database is destroyed at the end of
        // the loop body.
        globalsForUpdate().vpbn_conexionqx = &conn();
    }
}

// A change writes only the descriptions and flags: "2" as revaluation of a posting
// account, "3" of a header; the currency opens only without balances, the header's
// descriptions stay locked while coparametr.cmoddescta is "N".
TEST_P(CofpcatalogoTest, ChangeRules) {
    branch();
    // Debits of 7 from before the month give this account a balance; that is what locks its
    // currency further down.
    account("1-102-  -", "A1", kS, 2, {Decimal(7), Decimal(0), Decimal(0), Decimal(0)});
    conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')");
    auto s = open();

    ASSERT_TRUE(s->show("1-101-05-"));
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->code->isEnabled());
    EXPECT_FALSE(s->ranges->isEnabled());
    EXPECT_TRUE(s->currency->isEnabled()) << "no balances";
    EXPECT_TRUE(s->budget->isEnabled());
    EXPECT_EQ(s->revaluation->value(), cofpcatalo::Colones);
    s->currency->setValue("002");
    s->description->setText("Bancos");
    s->history->click();
    // What the screen shows never changes the code, range, posting flag, level or amounts.
    s->level->setValue(Decimal(9));
    // The level and this figure are overwritten from code, as no user could do, and the row read
    // back must still have level 3 and 0.00. The change therefore writes a fixed set of columns
    // and not whatever the controls hold.
    s->figure("txtndebmesant")->setValue(Decimal(500));
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    Cursor r = stored("1-101-05-");
    EXPECT_EQ(r.value("cdescripci").toString(), "Bancos");
    EXPECT_EQ(r.value("ccodmoneda").toString(), "002");
    EXPECT_EQ(r.value("chistorica").toString(), kS);
    // Colones was the option shown, and the posting account keeps it as "2". The header saved
    // further down keeps "3".
    EXPECT_EQ(r.value("crevaluaco").toString(), "2");
    EXPECT_EQ(r.value("nnivelcont").toInt(), 3);
    EXPECT_EQ(r.value("ndebmesant").toDecimal(), Decimal(0));
    EXPECT_EQ(r.value("crangocont").toString(), "A1");
    EXPECT_EQ(r.value("cauxiliarc").toString(), kS);

    ASSERT_TRUE(s->show("1-102-  -"));
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->currency->isEnabled()) << "a posting account with balances";
    ASSERT_TRUE(s->press(G::Cancel));

    ASSERT_TRUE(s->show("1-101-  -"));
    ASSERT_TRUE(s->press(G::Modify));
    EXPECT_FALSE(s->description->isEnabled()) << "cmoddescta N locks a header's descriptions";
    EXPECT_FALSE(s->english->isEnabled());
    EXPECT_FALSE(s->budget->isEnabled());
    EXPECT_FALSE(s->costCentre->isEnabled());
    // A header's own flags are locked, but the option for an active account stays open. Turning it
    // off is refused only when the header is saved.
    EXPECT_TRUE(s->active->isEnabled());
    EXPECT_EQ(s->revaluation->value(), cofpcatalo::NoRevalua);
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(flags("1-101-  -"), "N/N/3");

    parameter("cmoddescta", kS);
    // A second screen is opened after the parameter has changed, and the lock on the header's
    // descriptions is checked there.
    auto again = open();
    ASSERT_TRUE(again->show("1-101-  -"));
    ASSERT_TRUE(again->press(G::Modify));
    EXPECT_TRUE(again->description->isEnabled());
    // Two changes were saved, to 1-101-05- and to 1-101-  -. The edit of 1-102-  - was cancelled
    // and the last one was not saved, so neither is in the log.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '2'").toInt(), 2);
}

// The nine figures follow the nature of the range (D debit, H credit); a negative
// balance shows on red; the annexes of the account of kind "1" are listed.
TEST_P(CofpcatalogoTest, BalancesAndAnnexesShown) {
    // Both accounts have the same amounts, so only the nature of the range can make a difference.
    // For D the balance is debits less credits: 100 - 30 = 70 before, 5 - 80 = -75 in the month,
    // 105 - 110 = -5 now. For H the same figures come out with the opposite sign.
    account("8-   -  -", "D1", kS, 1, {Decimal(100), Decimal(30), Decimal(5), Decimal(80)});
    account("9-   -  -", "H1", kS, 1, {Decimal(100), Decimal(30), Decimal(5), Decimal(80)});
    // Code 7 exists in both kinds. If the list were joined by code alone, it would have three
    // rows; the two rows checked below show that kind "2" is left out.
    ASSERT_TRUE(conn().exec("INSERT INTO coanexocon (ctipoanexo, ccodianexo, cdescripci) VALUES"
                            " ('1', '7', 'Anexo de cuentas'), ('2', '7', 'Anexo de rangos'), ('1', '8', 'Otro')"));
    ASSERT_TRUE(conn().exec("INSERT INTO coanexocue (ccuentacon, ccodianexo) VALUES ('8-   -  -', '7'), ('8-   -  -', '8')"));
    const struct {
        const char* code;
        const char* previous;
        const char* month;
        const char* current;
    } cases[] = {
        {"8-   -  -", "70.00", "-75.00", "-5.00"},
        {"9-   -  -", "-70.00", "75.00", "5.00"},
    };
    auto s = open();
    const QColor red(Qt::red);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(s->show(c.code));
        EXPECT_EQ(s->figure("txtndebmesant")->text(), "100.00");
        EXPECT_EQ(s->figure("txtncremesant")->text(), "30.00");
        EXPECT_EQ(s->figure("txtnsaldoant")->text(), c.previous);
        EXPECT_EQ(s->figure("txtnsaldomes")->text(), c.month);
        EXPECT_EQ(s->figure("txtndebactual")->text(), "105.00");
        EXPECT_EQ(s->figure("txtncreactual")->text(), "110.00");
        EXPECT_EQ(s->figure("txtnsaldoact")->text(), c.current);
        // Compares two conditions for equality, so it fails in both directions: a negative balance
        // without red, and red on a balance that is not negative.
        for (const char* b : {"txtnsaldoant", "txtnsaldomes", "txtnsaldoact"})
            EXPECT_EQ(s->figure(b)->palette().color(QPalette::Base) == red, s->figure(b)->text().startsWith('-')) << b;
        EXPECT_TRUE(s->figure("txtnsaldoact")->isReadOnly());
        EXPECT_EQ(s->figure("txtnsaldoact")->toolTip(), "Solo lectura");
    }
    ASSERT_TRUE(s->show("8-   -  -"));
    const Cursor* annexes = s->annexes->rows()->source();
    ASSERT_EQ(annexes->rowCount(), 2);
    EXPECT_EQ(annexes->value(0, "ccodianexo").toString(), "7");
    EXPECT_EQ(annexes->value(0, "cdescripci").toString(), "Anexo de cuentas");
    EXPECT_EQ(annexes->value(1, "cdescripci").toString(), "Otro");
    EXPECT_EQ(s->annexes->model()->headerData(0, Qt::Horizontal).toString(), "Anexo");
    EXPECT_EQ(s->annexes->model()->headerData(1, Qt::Horizontal).toString(), "Detalle");
    // The distribution box is for memo ranges only.
    ASSERT_TRUE(s->press(G::Modify));
    // This account belongs to D1. For a new account the box follows the range picked: closed for
    // A1, open again for H1.
    EXPECT_TRUE(s->distribution->isEnabled());
    ASSERT_TRUE(s->press(G::Cancel));
    ASSERT_TRUE(s->press(G::New));
    s->pickRange("A1");
    EXPECT_FALSE(s->distribution->isEnabled());
    s->pickRange("H1");
    EXPECT_TRUE(s->distribution->isEnabled());
}

// The client variants, switched by the installation's client code: the reference to the
// previous chart ("0071"), the copies of a new expense account across the cost
// directions ("E039") and the look-up with the preliminary balance ("E048").
TEST_P(CofpcatalogoTest, ClientVariants) {
    // These tests need a longer mask of five segments, so the codes grow with it: 8 at level 1 is
    // "8-    -  -  -" here, and a level-5 account such as 5-5001-01-01-0001 fills the mask.
    parameter("cmascaraco", "9-9999-99-99-9999");
    range("G1", "5-", "5-9999-99-99-9999");
    account("5-5001-01-01-", "G1", kN, 4);
    account("8-    -  -  -", "D1", kS, 1, {Decimal(100), Decimal(30), Decimal(0), Decimal(0)});
    ASSERT_TRUE(conn().exec("INSERT INTO copreliminar (ccuentacon, crangocont, cdescripci, ndebmesant, ncremesant)"
                            " VALUES ('8-    -  -  -', 'D1', 'Orden', 100, 30)"));
    // The key of a direction takes the place of the second and third segments of the new code.
    // From 5-5001-01-01-0001, the key 5003-02 gives 5-5003-02-01-0001.
    ASSERT_TRUE(conn().exec("INSERT INTO codepadire (cllavetabl, ccodirecci) VALUES"
                            " ('5001-01', '5001'), ('5002-01', '5002'), ('5003-02', '5003'), ('6001-01', '6001')"));
    const QStringList plain = {"Cuenta Contable", "Descripción de la Cuenta", "Moneda", "Rango Contable"};
    const QStringList withBalance = {"Cuenta Contable", "Descripción de la Cuenta", "Saldo", "Moneda", "Rango Contable"};
    // For each client code: whether the reference field shows, the columns of the look-up and the
    // copies expected. "007100" shows that a longer code beginning with "0071" switches the
    // reference on as well.
    const struct {
        const char* client;
        bool reference;
        QStringList headers;
        QStringList copies;
    } cases[] = {
        {"0001", false, plain, {}},
        {"0071", true, plain, {}},
        {"007100", true, plain, {}},
        {"E039", false, plain, {"5-5002-01-01-0001", "5-5003-02-01-0001"}},
        {"E048", false, withBalance, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        client(c.client);
        // Removes the new account and its copies from the round before. The parent 5-5001-01-01-
        // does not end in 0001, so the pattern leaves it in place.
        conn().exec("DELETE FROM cocatalogo WHERE ccuentacon LIKE '5-5%-01-0001'");
        auto s = open();
        EXPECT_EQ(s->reference->isVisibleTo(s->form.get()), c.reference);
        EXPECT_EQ(s->referenceSearch->isVisibleTo(s->form.get()), c.reference);

        const LookupSeen seen = lookup(*s);
        EXPECT_EQ(seen.title, "Buscar Cuentas Contables");
        EXPECT_EQ(seen.headers, c.headers);
        // Five columns occur only for the client with the balance in its look-up; the chart holds
        // two accounts here, but the one with a preliminary row is the only one listed.
        if (c.headers.size() == 5) {
            // The preliminary balance by the nature of the range: D is of debit nature, as
            // the screen shows it.
            ASSERT_EQ(seen.rows.rowCount(), 1);
            // Debits of 100 less credits of 30, and the screen's own figure below must agree with
            // it.
            EXPECT_EQ(seen.rows.value(0, "nsaldo").toDecimal(), Decimal(70));
            ASSERT_TRUE(s->show("8-    -  -  -"));
            EXPECT_EQ(s->figure("txtnsaldoact")->text(), "70.00");
        }

        dialogs.clear();
        enter(*s, "G1", "5-5001-01-01-0001", "Gasto de viaje");
        // A single answer is enough, for the question about another account. No copy exists
        // beforehand, so the question about a report does not come up.
        dialogs.answer(Dialogs::No);
        ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
        Cursor made;
        // Looks for copies by their pattern and leaves out the account that was typed. For clients
        // without copies the list has to be empty.
        conn().exec("SELECT ccuentacon FROM cocatalogo WHERE ccuentacon LIKE '5-5%-01-0001' AND ccuentacon <> ?"
                    " ORDER BY ccuentacon", {"5-5001-01-01-0001"}, &made);
        QStringList codes;
        for (int i = 0; i < made.rowCount(); ++i) codes << made.value(i, 0).toString();
        EXPECT_EQ(codes, c.copies);
        for (const QString& copy : c.copies) {
            const Cursor r = stored(copy);
            EXPECT_EQ(r.value("cdescripci").toString(), "Gasto de viaje");
            EXPECT_EQ(r.value("crangocont").toString(), "G1");
            EXPECT_EQ(r.value("nnivelcont").toInt(), 5);
        }
        s->form->close();
    }
}

// Client "E039": when some copies already exist the user is asked for a report of them,
// printed through the print dialog with the layout corecuenex; the existing accounts are
// not copied again.
TEST_P(CofpcatalogoTest, ReplicasSkipExistingAccountsAndReportThem) {
    client("E039");
    parameter("cmascaraco", "9-9999-99-99-9999");
    range("G1", "5-", "5-9999-99-99-9999");
    account("5-5001-01-01-", "G1", kN, 4);
    // One of the two copies is there already, with the description given by account(). That text
    // shows at the end whether the row was overwritten.
    account("5-5003-02-01-0001", "G1", kS, 5);
    ASSERT_TRUE(conn().exec("INSERT INTO codepadire (cllavetabl, ccodirecci) VALUES"
                            " ('5001-01', '5001'), ('5002-01', '5002'), ('5003-02', '5003')"));
    RecordingDestination destination;
    // The destination is installed as a plain pointer to a local object, so it is taken out again
    // after the save, before the object goes out of scope.
    ReportDestination::install(&destination);
    auto s = open();
    enter(*s, "G1", "5-5001-01-01-0001", "Gasto");
    // The answers are used up in the order of the questions: the report is offered during the
    // save, the question about another account comes after it.
    dialogs.answer(Dialogs::Yes);   // the report
    dialogs.answer(Dialogs::No);    // no other account
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    ReportDestination::install(nullptr);
    ASSERT_GE(dialogs.count(), 1);
    EXPECT_EQ(dialogs.shown()[0].message.text,
              "Algunas de las cuentas que se generarán apartir de la que se está creando ya existen, Favor verifique. "
              "\n¿Desea emitir un reporte con las cuentas existentes?");
    EXPECT_EQ(dialogs.shown()[0].message.title, "Mensaje del sistema");
    ASSERT_EQ(destination.shown.size(), 1u);
    EXPECT_EQ(destination.shown[0].layout, "corecuenex");
    // The report receives the code of the account that the copies are made from.
    EXPECT_EQ(destination.shown[0].variable, "5-5001-01-01-0001");
    const Cursor& listed = destination.shown[0].rows;
    ASSERT_EQ(listed.rowCount(), 2);
    // The report lists every copy planned, not just those that exist: "N" marks the one still to
    // be created and "S" the one found in the chart.
    EXPECT_EQ(listed.value(0, "ccuentacon").toString() + listed.value(0, "cexiste").toString(), "5-5002-01-01-0001N");
    EXPECT_EQ(listed.value(1, "ccuentacon").toString() + listed.value(1, "cexiste").toString(), "5-5003-02-01-0001S");
    EXPECT_TRUE(exists("5-5002-01-01-0001"));
    EXPECT_EQ(stored("5-5003-02-01-0001").value("cdescripci").toString(), "Cuenta 5-5003-02-01-0001") << "left alone";
}

// Client "0071": the reference account must exist in the previous chart.
TEST_P(CofpcatalogoTest, ReferenceToThePreviousChart) {
    client("0071");
    branch();
    // The previous chart is a table of its own, so 1-201-03- does not have to be in the current
    // chart to serve as a reference.
    ASSERT_TRUE(conn().exec("INSERT INTO cocataante (ccuentacon, cdescripci, ccodmoneda, crangocont)"
                            " VALUES ('1-201-03-', 'Caja anterior', '001', 'A1')"));
    auto s = open();
    enter(*s, "A1", "1-101-06");
    s->reference->setText("1-201-04");
    dialogs.clear();
    EXPECT_FALSE(runValid(s->reference));
    EXPECT_EQ(dialogs.texts(), QStringList{"Código de cuenta contable no existe en la referencia del catalogo anterior"});
    EXPECT_EQ(dialogs.last().title, kSystem);
    // A reference that is not found is emptied, so the refused code cannot be saved with the
    // account.
    EXPECT_TRUE(s->reference->value().isEmpty());
    s->reference->setText("1-201-03");
    EXPECT_TRUE(runValid(s->reference));
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->press(G::Save));
    // The reference is stored in the same completed form as an account code, with its last
    // separator.
    EXPECT_EQ(stored("1-101-06-").value("cctaconref").toString(), "1-201-03-");
}

// The mirror in the parallel database follows the chart's own insert, change and delete;
// the parent switches are not mirrored.
TEST_P(CofpcatalogoTest, ParallelChartFollowsTheWrites) {
    branch();
    // The accounts of branch() were written straight to the main chart, so the parallel one starts
    // empty. Whatever appears in it comes from the screen.
    makeParallel(true);
    auto s = open();
    enter(*s, "A1", "1-101-05-01");
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    // Only the new account is there. Its parent 1-101-05- became a header in the main chart with
    // the same save and has left no row in the mirror.
    EXPECT_EQ(parallelCodes(), QStringList{"1-101-05-01"});
    // After the answer no, the screen is browsing the account just saved, so the change and the
    // delete below act on 1-101-05-01 without a new search.
    ASSERT_TRUE(s->press(G::Modify));
    s->description->setText("Cambiada");
    ASSERT_TRUE(s->press(G::Save)) << dialogs.texts().join('|').toStdString();
    // No condition is needed, since the parallel chart holds a single row at this point.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cdescripci FROM \"%1\".cocatalogo").arg(m_parallel)).toString(),
              "Cambiada");
    dialogs.answer(Dialogs::Ok);
    ASSERT_TRUE(s->press(G::Delete)) << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(parallelCodes().isEmpty());
    EXPECT_EQ(flags("1-101-05-").left(1), kS) << "the parent is a posting account again";
}

// A write that fails in the parallel database is refused whole: the account, its
// parent's switch and its mirror stay as they were. A parallel database that does not
// exist refuses every save and delete.
TEST_P(CofpcatalogoTest, ParallelFailureLeavesTheChartUnchanged) {
    branch();
    // A header with one posting account below it. Deleting that account would turn the header
    // back, so a delete that fails has two changes to undo.
    account("1-102-  -", "A1", kN, 2);
    account("1-102-01-", "A1", kS, 3);
    makeParallel(false);   // no chart table there: every mirror write fails
    auto s = open();
    const QString before = testdb::snapshot(conn());

    enter(*s, "A1", "1-101-05-01");
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    ASSERT_FALSE(dialogs.empty());
    // The first dialog is the one checked, which leaves room for others after it.
    EXPECT_EQ(dialogs.shown()[0].message.text, "Error al consultar la base de datos");
    EXPECT_EQ(dialogs.shown()[0].message.title, kSystem);
    EXPECT_EQ(dialogs.shown()[0].message.icon, Dialogs::Icon::Stop);
    EXPECT_EQ(s->grp->mode(), G::Mode::New) << "the screen keeps its mode and values";
    EXPECT_EQ(s->description->value(), "Cuenta nueva");
    ASSERT_TRUE(s->press(G::Cancel));
    // Equality with the earlier picture shows that the main chart was not left with an account
    // that the mirror refused.
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(flags("1-101-05-"), "S/S/2") << "the parent's switch went back with the account";

    ASSERT_TRUE(s->show("1-102-01-"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->press(G::Delete));
    EXPECT_TRUE(dialogs.anyContains("Error al consultar la base de datos"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The header keeps its "N": the switch back to a posting account was undone together with the
    // delete.
    EXPECT_EQ(flags("1-102-  -").left(1), kN);

    parameter("cnomdbparl", "noexiste");
    // The parameter just written is itself a change to the database, so a new picture is needed
    // for the comparison at the end.
    const QString missing = testdb::snapshot(conn());
    enter(*s, "A1", "1-101-05-01");
    dialogs.clear();
    EXPECT_FALSE(s->press(G::Save));
    EXPECT_EQ(dialogs.texts(),
              QStringList{"La base de datos no existe, favor verificar en los parámetro especiales de contabilidad"});
    ASSERT_TRUE(s->press(G::Cancel));
    ASSERT_TRUE(s->show("1-102-01-"));
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);
    EXPECT_FALSE(s->press(G::Delete));
    // The last text is read here because the confirmation of the delete comes before it. The
    // refused save above has this message as its only dialog.
    EXPECT_EQ(dialogs.last().text,
              "La base de datos no existe, favor verificar en los parámetro especiales de contabilidad");
    EXPECT_EQ(testdb::snapshot(conn()), missing);
}

// With the tax reconciliation on, the percentage shows while the option is "Si"; with
// the option at "No" 100.00 is saved whatever was typed; the percentage must be above 0.
TEST_P(CofpcatalogoTest, TaxReconciliationPercentage) {
    branch();
    // This row turns the tax reconciliation on, and it must be there before the screen opens.
    ASSERT_TRUE(conn().exec("INSERT INTO coparcontr (cactivacon) VALUES ('S')"));
    auto s = open();
    EXPECT_TRUE(s->tax->isVisibleTo(s->form.get()));
    enter(*s, "A1", "1-101-06");
    s->tax->option(cofpcatalo::Si)->click();
    EXPECT_TRUE(s->percentage->isVisibleTo(s->form.get()));
    // 100 is proposed as soon as the option is set to yes, so a user who types nothing saves the
    // full percentage.
    EXPECT_EQ(s->percentage->value(), Decimal(100));
    const struct {
        const char* typed;
        const char* message;
    } refusals[] = {{"-1", "Solo se permite porcentajes positivos"},
                    {"0", "Solo se permite porcentajes mayores a cero (0.00) "}};
    for (const auto& r : refusals) {
        s->percentage->setText(r.typed);
        dialogs.clear();
        // A negative number and zero are refused with different texts, so each is tried by itself.
        EXPECT_FALSE(runValid(s->percentage));
        EXPECT_EQ(dialogs.texts(), QStringList{r.message});
        EXPECT_EQ(dialogs.last().title, kValidation);
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
    // A valid 37.5 is typed and then the option goes back to no. The box is hidden with that
    // number in it, yet the row must hold 100.
    s->percentage->setText("37.5");
    EXPECT_TRUE(runValid(s->percentage));
    s->tax->option(cofpcatalo::No)->click();
    EXPECT_FALSE(s->percentage->isVisibleTo(s->form.get()));
    dialogs.answer(Dialogs::No);
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(stored("1-101-06-").value("nporcaplic").toDecimal(), Decimal(100));
    EXPECT_EQ(stored("1-101-06-").value("cparcalren").toString(), kN);

    ASSERT_TRUE(s->press(G::Modify));
    s->tax->option(cofpcatalo::Si)->click();
    s->percentage->setText("37.5");
    // With the option at yes, the number typed is what gets stored: 37.5 is read back as 37.50.
    ASSERT_TRUE(s->press(G::Save));
    EXPECT_EQ(stored("1-101-06-").value("nporcaplic").toDecimal(), Decimal::fromString(u"37.50"));
    EXPECT_EQ(stored("1-101-06-").value("cparcalren").toString(), kS);

    // With percentages per cost centre, a cost-centre account's percentage is locked.
    ASSERT_TRUE(conn().exec("INSERT INTO cocontricc (ccuentacon, ccodcentro, nporcenxcc) VALUES ('1-101-06-', '01', 50)"));
    // The percentages per cost centre are added first and the screen is opened afterwards. With
    // both options at yes, the general percentage can no longer be typed for this account.
    auto locked = open();
    ASSERT_TRUE(locked->show("1-101-06-"));
    ASSERT_TRUE(locked->press(G::Modify));
    locked->costCentre->option(cofpcatalo::Si)->click();
    locked->tax->option(cofpcatalo::Si)->click();
    EXPECT_FALSE(locked->percentage->isEnabled());
}

// The look-up window's account reaches the open screen by buscacuenta.
TEST_P(CofpcatalogoTest, AccountHandedOverByTheLookUpWindow) {
    branch();
    auto s = open();
    EXPECT_EQ(s->form->objectName(), "frmcatalogo");
    PublicVariables::set("vpbc_valorllave", QString("1-101-05-"));
    // The method is called by its name through Qt's meta-object system, so renaming it would still
    // compile and fail only at run time. The direct connection makes the call finish before the
    // next line reads the code.
    QMetaObject::invokeMethod(s->form.get(), "buscacuenta", Qt::DirectConnection);
    // The box leaves out the last separator of the stored code 1-101-05-.
    EXPECT_EQ(s->code->value(), "1-101-05");

    // Accepting a row of the screen's own look-up shows it.
    s->show("1-   -  -");
    // Row 1 is the second row, as rows count from 0: 1-101-  - follows 1-   -  - in the chart. The
    // box shows it without its empty segments, as "1-101".
    lookup(*s, 1);
    EXPECT_EQ(s->code->value(), "1-101");
}

// The screen fits a 1024x768 display with every caption whole; the picture is kept.
TEST_P(CofpcatalogoTest, LayoutFitsAndCaptionsAreWhole) {
    // The screen is brought to its fullest state: this client shows the reference field, and the
    // row in coparcontr together with the account's own flag shows the reconciliation and its
    // percentage. A layout that fits like this has the most to fit in.
    client("0071");
    branch();
    ASSERT_TRUE(conn().exec("INSERT INTO coparcontr (cactivacon) VALUES ('S')"));
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmesconact = '01'"));
    conn().exec("UPDATE cocatalogo SET cdescripci = ?, cparcalren = 'S' WHERE ccuentacon = '1-101-05-'",
                {"BANCOS Y DEPÓSITOS A LA VISTA EN MONEDA NACIONAL"});
    ASSERT_TRUE(conn().exec("INSERT INTO coanexocon (ctipoanexo, ccodianexo, cdescripci) VALUES ('1', '7', 'Anexo de bancos')"));
    ASSERT_TRUE(conn().exec("INSERT INTO coanexocue (ccuentacon, ccodianexo) VALUES ('1-101-05-', '7')"));
    auto s = open();
    ASSERT_TRUE(s->show("1-101-05-"));
    s->form->adjustSize();
    s->form->show();
    // The sizes read below are final only after the pending layout and show events have been
    // handled.
    QApplication::processEvents();
    EXPECT_LE(s->form->width(), 1024);
    EXPECT_LE(s->form->height(), 768);
    EXPECT_EQ(s->form->windowTitle(), "Catálogo de Cuentas");
    const QRect window = s->form->rect();
    // A hidden control is passed over. For the others the position is translated to the window's
    // coordinates, since a control may sit inside a nested container. The whole rectangle must lie
    // within the window, and the width must reach the size hint, or the caption would be cut.
    auto check = [&](QWidget* w) {
        if (!w->isVisible()) return;
        const QRect inWindow(w->mapTo(s->form.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.contains(inWindow)) << w->objectName().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
    };
    for (QLabel* l : s->form->findChildren<QLabel*>()) check(l);
    for (QAbstractButton* b : s->form->findChildren<QAbstractButton*>()) check(b);
    QStringList captions;
    // Gathers the texts of the labels whether they are visible or not; that the visible ones are
    // shown whole has been checked above.
    for (QLabel* l : s->form->findChildren<QLabel*>()) captions << l->text();
    for (const char* c : {"Rango de la Cuenta:", "Número de Cuenta:", "Nivel Contable", "Detalle en Español:",
                          "Detalle en Inglés:", "Moneda de  la Cuenta:", "Cuenta Auxiliar:", "Cuenta Activa:",
                          "Cuenta Presupuesta:", "Es Centro Costos:", "Cuenta de Referencia:", "Conciliación Tributaria:",
                          "Porcentaje de conciliación tributaria:", "Débito Anterior:", "Crédito Anterior:",
                          "Débitos del Mes:", "Crédito del Mes:", "Débito  Actual", "Crédito Actual",
                          "Mes Contable Actual"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
    EXPECT_EQ(s->history->text(), "Utiliza Saldos Historicos");
    EXPECT_EQ(s->distribution->text(), "Utiliza Distribución Porcentual del Monto");
    EXPECT_EQ(s->distribution->toolTip(), "Sólo para las cuentas de orden (D o H).");
    EXPECT_EQ(s->revaluation->option(1)->text(), "Dólares");
    EXPECT_EQ(s->revaluation->option(3)->text(), "No Revalúa");
    // The maintenance group has a print button, but this screen does not offer it.
    EXPECT_FALSE(s->grp->button(G::Print)->isVisible());
    EXPECT_EQ(s->get<QLabel>("lbtmescontable")->text(), "01");
    const QFontMetrics fm = s->code->fontMetrics();
    // Measured in the font in use and not in fixed pixels, with 8 pixels to spare, so the check
    // holds on platforms with other fonts. The balance box is measured with a negative number of
    // eight digits before the decimals.
    EXPECT_GE(s->code->width(), fm.horizontalAdvance("9-999-99-99") + 8);
    EXPECT_GE(s->figure("txtnsaldoact")->width(), fm.horizontalAdvance("-99,999,999.99") + 8);

    if (GetParam() == testdb::Engine::Sqlite) {   // one picture per run
        saveScreenshot(s->form.get(), QStringLiteral("cofpcatalo"));
    }
    s->form->close();
}

// The option hangs from the accounting area's "Configuración" menu and opens the screen.
TEST(CofpcatalogoRegistration, OptionUnderConfiguracion) {
    // A registry of its own is filled here instead of the shared instance, so the test neither
    // depends on earlier registrations nor leaves any behind. It uses plain TEST because it does
    // not need the database fixture.
    ScreenRegistry registry;
    registerAccountingScreens(registry);
    const ScreenInfo* info = registry.find("cofpcatalo");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->optionCode, kOption);
    EXPECT_EQ(info->parentCode, accounting::kMenuConfiguracion);
    EXPECT_EQ(info->caption, "Catálogo de Cuentas");
    // The factory hands back a bare pointer, and the unique_ptr takes it over so the widget is
    // destroyed at the end. The screen is built but not started; the test only asks for its type.
    std::unique_ptr<QWidget> w(info->factory({}));
    EXPECT_TRUE(dynamic_cast<cofpcatalo*>(w.get()));
}

// Tests written with TEST_P run only when their suite is instantiated with parameters. The line
// stands inside the unnamed namespace because the fixture class is declared there.
VELNOR_DB_TEST_SUITE(CofpcatalogoTest);

}  // namespace
