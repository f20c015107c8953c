#pragma once
// The walk of a new installation through its screens, as the set-up walk tests drive it:
// the main window of the first run's administrator, the menu's options opened with Enter,
// the keys and clicks of a user on the screens, and the set-up steps the walks share (the
// member laid out as the README says, his savings product, the books typed in, his
// resignation).
#include "support/ScriptedDialogs.h"
#include "PdfRecorder.h"
#include "XlsxReader.h"
#include "Screenshots.h"
#include "ScreenTestHelpers.h"
#include "support/TestDb.h"
#include "NewInstallation.h"
#include "app/MainWindow.h"
#include "app/MenuTree.h"
#include "app/OptionLauncher.h"
#include "formas/accounting/entries/cofpediasiLines.h"
#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/maintenance/MaintenanceGroup.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace setupwalk {

using G = MaintenanceGroup;

// The desk password the walk gives its cashier.
inline constexpr const char* kDeskPassword = "Caja-1";

// An environment variable set for a scope, and as it was again after it.
struct ScopedVariable {
    const char* name;
    bool was = qEnvironmentVariableIsSet(name);
    QByteArray before = qgetenv(name);
    ScopedVariable(const char* n, const QString& value) : name(n) { qputenv(name, QFile::encodeName(value)); }
    ~ScopedVariable() { was ? qputenv(name, before) : qunsetenv(name); }
};

// A home folder of the walk's own with its documents folder, the print folder of a new
// database, set for a scope.
struct TemporaryHome {
    QTemporaryDir dir;
    bool made = dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("Documents"));
    ScopedVariable home{"HOME", dir.path()};
    ScopedVariable config{"XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config"))};
    QString documents() const { return dir.filePath(QStringLiteral("Documents")); }
};

// What opening one option gave.
struct Visit {
    QString screen;
    QString caption;
    bool opened = false;
    QStringList messages;
};

class SetupWalkTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signInToNewInstallation(conn());
        if (HasFatalFailure()) return;
        window = std::make_unique<MainWindow>(launcher);
        window->show();
        // A screen that is a modal window runs its own event loop: it is closed from
        // here and counted as opened.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            modals << w->objectName();
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        });
        closer.start();
    }
    void TearDown() override {
        closer.stop();
        window.reset();
        closeAllScreens();
        globalsForUpdate().vpbn_conexionqx = &conn();
        DbTest::TearDown();
    }

    static void closeScreens() {
        ScreenHost::instance().closeAll();
        runEvents(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The options of the tree, in the tree's order.
    QList<QTreeWidgetItem*> options() const {
        QList<QTreeWidgetItem*> out;
        for (QTreeWidgetItemIterator it(window->menuTree()); *it; ++it)
            if (!(*it)->data(0, MenuTree::ScreenRole).toString().trimmed().isEmpty()) out << *it;
        return out;
    }
    static QString screenOf(const QTreeWidgetItem* item) {
        return item->data(0, MenuTree::ScreenRole).toString().trimmed().section(u' ', 0, 0);
    }

    // The user moves to the option in the tree and presses Enter.
    Visit open(QTreeWidgetItem* item) {
        Visit v{screenOf(item), item->text(0)};
        MenuTree* tree = window->menuTree();
        dialogs.clear();
        modals.clear();
        tree->setFocus();
        tree->setCurrentItem(item);
        tree->scrollToItem(item);
        QTest::keyClick(tree, Qt::Key_Return);
        runEvents(10);
        v.opened = ScreenHost::instance().isOpen(v.screen) || modals.contains(v.screen, Qt::CaseInsensitive);
        v.messages = dialogs.texts();
        return v;
    }
    Visit open(const QString& screen) {
        for (QTreeWidgetItem* item : options())
            if (screenOf(item) == screen) return open(item);
        ADD_FAILURE() << "no option opens " << screen.toStdString();
        return {screen};
    }
    // The screen opened, active, ready for the user's keys; null when it did not open.
    QWidget* screenReady(const QString& screen, const QString& window = {}) {
        const Visit v = open(screen);
        EXPECT_TRUE(v.opened) << screen.toStdString() << ": " << v.messages.join(u'|').toStdString();
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (w->objectName() == (window.isEmpty() ? screen : window)) {
                QApplication::setActiveWindow(w);
                if (!QTest::qWaitForWindowActive(w)) return nullptr;
                return w;
            }
        return nullptr;
    }

    // Every option opened once and closed again.
    QList<Visit> walk() {
        QList<Visit> out;
        for (QTreeWidgetItem* item : options()) {
            out << open(item);
            closeScreens();
            EXPECT_FALSE(conn().inTransaction()) << out.last().screen.toStdString();
        }
        return out;
    }

    // The keys of a user: the box cleared and the text typed, then Tab to leave it.
    static void type(QWidget* screen, const char* box, const QString& text) {
        auto* w = screen->findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_TRUE(w) << box;
        w->setFocus(Qt::MouseFocusReason);
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Backspace);
        w->home(false);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void press(QWidget* screen, int button) {
        auto* group = screen->findChild<MaintenanceGroup*>();
        ASSERT_TRUE(group) << screen->objectName().toStdString();
        click(group->button(button));
    }
    // The list takes the focus and the Down key moves to its next entry, `downs` times.
    static void pick(QWidget* screen, const char* list, int downs) {
        auto* l = screen->findChild<QComboBox*>(QString::fromLatin1(list));
        ASSERT_TRUE(l) << list;
        l->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < downs; ++i) QTest::keyClick(l, Qt::Key_Down);
    }
    static void choose(QWidget* screen, const char* group, int option) {
        auto* g = screen->findChild<optiongroupqx*>(QString::fromLatin1(group));
        ASSERT_TRUE(g) << group;
        click(g->option(option));
    }
    // Save clicked: the screen says nothing and the row is there.
    void saved(QWidget* screen, const QString& countSql) {
        dialogs.clear();
        press(screen, G::Save);
        EXPECT_TRUE(dialogs.empty()) << screen->objectName().toStdString() << ": " << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(countSql).toInt(), 1) << countSql.toStdString();
        closeScreens();
    }

    // What each screen's refusal asks for, and the set-up through the screen that keeps it.
    struct SetUpStep {
        QStringList asks;       // the starts of the refusals' messages
        const char* screen;     // the screen that sets it up
        std::function<void(SetupWalkTest&, QWidget*)> fill;
        const char* check;      // counts the row the save wrote
    };
    static const std::vector<SetUpStep>& steps() {
        static const std::vector<SetUpStep> all = {
            // The exchange rates need a currency besides the local one.
            {{"No hay Moneda Local registrada"}, "cofpmoneda",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccodmoneda", QStringLiteral("2"));
                 type(s, "txtcdescmoned", QStringLiteral("Dolar"));
                 type(s, "txtcsigmoneda", QStringLiteral("US$"));
             },
             "SELECT COUNT(*) FROM comoneda WHERE ccodmoneda = '002'"},
            // The journal and the credit parameters need an entry type of the ledger.
            {{"Debe ingresar los tipos de asiento", "No hay tipos de asientos definidos", "No hay tipos de asiento seleccionados",
              "No existen tipos de asientos ingresados"},
             "cofpclasie",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtctipasient", QStringLiteral("1"));
                 type(s, "txtcdesasien", QStringLiteral("Diario General"));
                 choose(s, "optcmanconsec", 1);
             },
             "SELECT COUNT(*) FROM cotipasien WHERE cutilconta = 'S'"},
            {{"No hay tipos de conceptos definidos"}, "crfpconcep",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccodconcep", QStringLiteral("1"));
                 type(s, "txtcdetaconce", QStringLiteral("Abono ordinario"));
             },
             "SELECT COUNT(*) FROM crconcepto"},
            {{"No hay entidades definidas para la custodia"}, "crfplocali",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtcodigo", QStringLiteral("1"));
                 type(s, "txtnombre", QStringLiteral("Boveda central"));
                 choose(s, "opgestatus", 1);
             },
             "SELECT COUNT(*) FROM crcodcusto"},
            // The credit parameters list the concepts each cash-desk payment type may take:
            // the payroll payment type "0010" gets the concept through the cash desk's
            // set-up. The payment types themselves come with the schema (no screen keeps
            // them), listed by code: "0001", "0006", "0009", "0010", ...
            {{"No hay conceptos definidos para créditos normales"}, "cafpaboxco",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::Modify);
                 auto* left = s->findChild<QTreeWidget*>(QStringLiteral("lstdisponibles"));
                 ASSERT_TRUE(left);
                 ASSERT_EQ(left->topLevelItemCount(), 8);
                 left->setFocus();
                 left->setCurrentItem(left->topLevelItem(0));
                 for (int i = 0; i < 3; ++i) QTest::keyClick(left, Qt::Key_Down);
                 ASSERT_EQ(left->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("0010"));
                 click(s->findChild<QPushButton*>(QStringLiteral("cmdpasauno")));
             },
             "SELECT COUNT(*) FROM caaboxconc WHERE ccodtipabo = '0010'"},
            // A deposit movement type ("+") and a withdrawal one ("-").
            {{"No hay tipos de movimientos definidos"}, "defptipmov",
             [](SetupWalkTest& t, QWidget* s) {
                 const struct { const char* code; const char* name; int sign; } types[] = {{"1", "Deposito", 1}, {"2", "Retiro", 2}};
                 for (const auto& m : types) {
                     t.press(s, G::New);
                     type(s, "txtccodmovimi", QString::fromLatin1(m.code));
                     type(s, "txtcnombretip", QString::fromUtf8(m.name));
                     type(s, "txtcdescripci", QString::fromUtf8(m.name));
                     choose(s, "opgcoperadora", m.sign);
                     choose(s, "opgcutilconse", 1);
                     type(s, "txtnnumconsec", QStringLiteral("1"));
                     if (m.sign == 1) t.press(s, G::Save);
                 }
             },
             "SELECT COUNT(*) FROM detipmovim WHERE coperadora = '-'"},
            {{"No fue posible consultar la tabla de gestiones de cobro"}, "crfpgescob",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccodigoges", QStringLiteral("1"));
                 type(s, "txtcdetagesti", QStringLiteral("Cobro administrativo"));
             },
             "SELECT COUNT(*) FROM crcodgesti"},
            // The desk's accepted banks name the banks of the system; a bank names its
            // transfer format, and every installation has the one meaning "no file".
            {{"No se han definido los bancos del sistema."}, "bafpbancos",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccodibanca", QStringLiteral("1"));
                 type(s, "txtcnombbanca", QStringLiteral("Banco Nacional"));
                 pick(s, "cmbccodformba", 1);
             },
             "SELECT COUNT(*) FROM bainstbanc WHERE ccodibanca = '0001' AND ccodformba = 'SINARCHIVO'"},
            // The payroll's priorities by employer list the employers.
            {{"NO SE PUDO CONSULTAR LA TABLA DE INSTITUCIONES"}, "asfpinstra",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtcinstasoc", QStringLiteral("1"));
                 type(s, "txtcnombinsti", QStringLiteral("Ministerio"));
             },
             "SELECT COUNT(*) FROM asinttrab"},
        };
        return all;
    }
    static const SetUpStep* stepFor(const QStringList& messages) {
        for (const SetUpStep& s : steps())
            for (const QString& asks : s.asks)
                if (!messages.isEmpty() && messages.first().startsWith(asks)) return &s;
        return nullptr;
    }

    // The member 101 as the README lays a member out: the employer, the payroll type, the
    // payment form, the member conditions and the labour conditions (one of leaving) typed
    // into their screens;
    // the work place, the department and the member row put in as the organisation's own
    // means would.
    void layOutAMember() {
        struct Typed {
            const char* screen;
            std::function<void(SetupWalkTest&, QWidget*)> fill;
            const char* check;
        };
        const Typed typed[] = {
            {"asfpinstra",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtcinstasoc", QStringLiteral("1"));
                 type(s, "txtcnombinsti", QStringLiteral("Ministerio"));
             },
             "SELECT COUNT(*) FROM asinttrab"},
            {"asfptipopl",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtctipoplani", QStringLiteral("1"));
                 type(s, "txtcnombtipop", QStringLiteral("Mensual"));
             },
             "SELECT COUNT(*) FROM astipoplan WHERE ctipoplani = '01'"},
            {"asfpforpag",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtcformapago", QStringLiteral("1"));
                 type(s, "txtcnombforma", QStringLiteral("Planilla"));
             },
             "SELECT COUNT(*) FROM asformpago WHERE cformapago = '01'"},
            {"asfpcondas",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccondasoci", QStringLiteral("1"));
                 type(s, "txtcnombconda", QStringLiteral("Activo"));
                 t.press(s, G::Save);
                 t.press(s, G::New);
                 type(s, "txtccondasoci", QStringLiteral("2"));
                 type(s, "txtcnombconda", QStringLiteral("Inactivo"));
             },
             "SELECT COUNT(*) FROM ascondasoc WHERE ccondasoci = '02'"},
            {"asfpcondla",
             [](SetupWalkTest& t, QWidget* s) {
                 t.press(s, G::New);
                 type(s, "txtccondlabor", QStringLiteral("1"));
                 type(s, "txtcnombcondl", QStringLiteral("Laborando"));
                 pick(s, "cmbccondasoci", 1);
                 pick(s, "cmbcformapago", 1);
                 t.press(s, G::Save);
                 t.press(s, G::New);
                 type(s, "txtccondlabor", QStringLiteral("2"));
                 type(s, "txtcnombcondl", QStringLiteral("Renunciado"));
                 click(s->findChild<QWidget*>(QStringLiteral("chksalida")));
                 click(s->findChild<QWidget*>(QStringLiteral("chksolicitud")));   // its surplus paid by a payment request
                 pick(s, "cmbccondasoci", 2);
                 pick(s, "cmbcformapago", 1);
             },
             "SELECT COUNT(*) FROM ascondlabo WHERE ccondlabor = '02' AND centrasale = 'S'"},
        };
        for (const Typed& step : typed) {
            SCOPED_TRACE(step.screen);
            QWidget* s = screenReady(QString::fromLatin1(step.screen));
            if (!s) GTEST_SKIP() << "the platform gives no window the focus";
            step.fill(*this, s);
            saved(s, QString::fromLatin1(step.check));
        }
        const QString employer = conn().scalar(QStringLiteral("SELECT cinstasoc FROM asinttrab")).toString();
        const QString active = conn().scalar(QStringLiteral("SELECT ccondasoci FROM ascondlabo WHERE ccondlabor = '01'")).toString();
        ASSERT_FALSE(active.trimmed().isEmpty());
        // What the organisation fills by its own means, column by column as the README names them.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asdivision (cidivision, cnombdivis) VALUES ('1', 'Planta Central')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asdepartam (cinstdepto, cnombdepto) VALUES ('1', 'Contabilidad')")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO asmaestras (cidasociad, ccedulasoc, cnombreaso, cestasocio, cinstuasoc,"
                                               " ctipoplani, ccondasoci, ccondlabor, cidivision, cinstdepto, cnombrecom)"
                                               " VALUES ('101', '1-0101-0101', ?, '', ?, '01', ?, '01', '1', '1', ?)"),
                                {QStringLiteral("MORA        SOLIS       LUIS"), employer, active, QString::fromUtf8("Luis Mora Solís")}))
            << conn().lastError().toStdString();
    }

    // The savings product "0001" typed into the product screen (a prefix, by quota, no
    // contract, priority 1 in a liquidation) and the member 101 given it with a quota
    // through the member's products screen.
    // With an account, the product is also taken at the desks and kept in that account.
    void aSavingsProductForTheMember(const QString& account = {}) {
        QWidget* p = screenReady(QStringLiteral("dcfpdeducc"));
        if (!p) GTEST_SKIP() << "the platform gives no window the focus";
        press(p, G::New);
        type(p, "txtcoddedu", QStringLiteral("1"));
        type(p, "txtcoddescr", QStringLiteral("Ahorro a la vista"));
        type(p, "txtcprefijopr", QStringLiteral("AHOR"));
        pick(p, "cmbprioridad", 1);
        if (!account.isEmpty()) {
            click(p->findChild<QWidget*>(QStringLiteral("chkutilcajas")));
            type(p, "txtcuentacont", account);
        }
        auto* tabs = p->findChild<QTabWidget*>(QStringLiteral("PgfDeducciones"));
        ASSERT_TRUE(tabs);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        click(p->findChild<QWidget*>(QStringLiteral("chkutilizacuota")));
        click(p->findChild<QWidget*>(QStringLiteral("chkcontrato")));
        saved(p, QStringLiteral("SELECT COUNT(*) FROM decdeducci WHERE ccoddeducc = '0001' AND cprefijopr = 'AHOR'"
                                " AND cutilcuota = 'S' AND cprioridad = '1'"));
        QWidget* m = screenReady(QStringLiteral("defpdedaso2"));
        if (!m) GTEST_SKIP() << "the platform gives no window the focus";
        press(m, G::New);
        type(m, "TxtCodAsoc", QStringLiteral("101"));
        pick(m, "CmbDeducci", 1);
        saveScreenshot(m, QStringLiteral("walk_defpdedaso2"));
        type(m, "TxtDescrip", QStringLiteral("Ahorro de Luis"));
        type(m, "TxtMontCuo", QStringLiteral("5000"));
        saved(m, QStringLiteral("SELECT COUNT(*) FROM dededucaso WHERE cidasociad = '101' AND ccoddeducc = '0001'"));
    }

    struct Account { const char* code; const char* name; };
    // One range of "Rangos de Cuentas" typed in: the range type at `typeIndex` of its list,
    // number 1, its description and bounds; `code` is the type's letter and the number.
    void rangeTypedIn(int typeIndex, const QString& description, const QString& from, const QString& to,
                      const QString& code) {
        QWidget* r = screenReady(QStringLiteral("cofprangos"));
        if (!r) GTEST_SKIP() << "the platform gives no window the focus";
        press(r, G::New);
        pick(r, "cboctiporango", typeIndex);
        auto* number = r->findChild<QWidget*>(QStringLiteral("spnctiporango"));
        ASSERT_TRUE(number);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Tab);
        click(r->findChild<QWidget*>(QStringLiteral("edtcdescripci")));
        QTest::keyClicks(QApplication::focusWidget(), description);
        type(r, "txtcctainicia", from);
        type(r, "txtcctafinal", to);
        saved(r, QStringLiteral("SELECT COUNT(*) FROM corangos WHERE ctiporango = '") + code + QStringLiteral("'"));
    }
    // Accounts typed into the chart, each under the one before it or beside it, in the
    // range `rangeDowns` entries below the first of the chart's range list.
    void typeAccounts(std::initializer_list<Account> accounts, int rangeDowns = 0) {
        QWidget* c = screenReady(QStringLiteral("cofpcatalo"), QStringLiteral("frmcatalogo"));
        if (!c) GTEST_SKIP() << "the platform gives no window the focus";
        for (const Account& a : accounts) {
            SCOPED_TRACE(a.code);
            press(c, G::New);
            if (rangeDowns) pick(c, "Rangos", rangeDowns);
            type(c, "TxtCuenta", QString::fromLatin1(a.code));
            type(c, "TxtDetaCuenta", QString::fromUtf8(a.name));
            dialogs.clear();
            dialogs.answer(Dialogs::No);   // no other account under the same parent
            press(c, G::Save);
            EXPECT_TRUE(dialogs.count() <= 1) << dialogs.texts().join(u'|').toStdString();
        }
        closeScreens();
    }

    // The chart, an entry type of the entry editor and one posted entry, typed in as the
    // ledger's test above says.
    void booksTypedIn() {
        QWidget* t = screenReady(QStringLiteral("cofpclasie"));
        if (!t) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[1].fill(*this, t);
        press(t, G::Save);
        press(t, G::New);
        type(t, "txtctipasient", QStringLiteral("2"));
        type(t, "txtcdesasien", QStringLiteral("Asientos manuales"));
        choose(t, "optcmanconsec", 1);
        click(t->findChild<QWidget*>(QStringLiteral("chkcutilconta")));   // the entry editor's own
        saved(t, QStringLiteral("SELECT COUNT(*) FROM cotipasien WHERE ctipasient = '002' AND cutilconta = 'N'"));

        rangeTypedIn(0, QStringLiteral("Activo"), QStringLiteral("1"), QStringLiteral("19999999"),
                     QStringLiteral("A1"));   // the assets' type comes first
        if (IsSkipped() || HasFatalFailure()) return;
        typeAccounts({{"1", "Activo"}, {"1101", "Activo corriente"}, {"110101", "Efectivo"}, {"11010101", "Caja general"},
                      {"11010102", "Bancos"}});
        if (IsSkipped() || HasFatalFailure()) return;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cocatalogo")).toInt(), 5);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cauxiliarc FROM cocatalogo WHERE ccuentacon = '1-101-01-01'")).toString(),
                  QStringLiteral("S"));

        QWidget* e = screenReady(QStringLiteral("cofpediasi"));
        if (!e) GTEST_SKIP() << "the platform gives no window the focus";
        auto* grp = e->findChild<MaintenanceGroup*>(QStringLiteral("Cmgmantedetalle1"));
        ASSERT_TRUE(grp);
        dialogs.clear();
        dialogs.answer(Dialogs::No);   // typed, not imported from a file
        click(grp->button(G::New));
        ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Desea Importar el Asiento")});
        click(e->findChild<QWidget*>(QStringLiteral("EdtDesAsie")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Traslado a caja"));
        auto* lines = e->findChild<cofpediasiLines*>(QStringLiteral("GrdDetAsie"));
        ASSERT_TRUE(lines);
        // A cell's first key opens its editor; Enter commits it and moves on.
        auto typeCell = [&](int row, const char* field, const QString& keys) {
            if (field) lines->setCurrentLine(row, QString::fromLatin1(field));
            lines->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(lines, keys.left(1));
            QWidget* editor = lines->indexWidget(lines->currentIndex());
            ASSERT_TRUE(editor) << keys.toStdString();
            QTest::keyClicks(editor, keys.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            runEvents(5);
        };
        typeCell(0, "ccuentacon", QStringLiteral("11010101"));
        typeCell(0, nullptr, QStringLiteral("250"));   // the debit, where Enter left the cursor
        lines->setCurrentLine(0, QStringLiteral("ccuentacon"));
        QTest::keyClick(lines, Qt::Key_Insert);   // the balancing line
        typeCell(1, "ccuentacon", QStringLiteral("11010102"));
        saveScreenshot(e, QStringLiteral("walk_cofpediasi"));
        dialogs.clear();
        dialogs.answer(Dialogs::No);   // not printed
        click(grp->button(G::Save));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Desea imprimir el asiento")});
        dialogs.clear();
        dialogs.answer(Dialogs::Ok);
        click(e->findChild<QWidget*>(QStringLiteral("cmdaplicar")));
        EXPECT_EQ(dialogs.texts(), (QStringList{QString::fromUtf8("Desea realmente realizar la aplicación del Asiento"),
                                                QString::fromUtf8("Aplicación de asiento realizado satisfactoriamente")}));
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtodebito FROM cocatalogo WHERE ccuentacon = '1-101-01-01'")).toDecimal(),
                  Decimal(250));
    }

    // The member laid out above resigns through the resignation screen, the voucher printed.
    void resignTheMember() {
        PdfRecorder reports;
        QWidget* s = screenReady(QStringLiteral("asfprenunc"));
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        type(s, "txtcidasociad", QStringLiteral("101"));
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtlugartr"))->text().trimmed(), QStringLiteral("Planta Central"));
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtinstitu"))->text().trimmed(), QStringLiteral("Ministerio"));
        pick(s, "cmbccondlabor", 1);   // the one condition of leaving
        dialogs.clear();
        click(s->findChild<QWidget*>(QStringLiteral("Botonprocesa1")));
        runEvents(10);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Realmente desea realizar el proceso"),
                                                QString::fromUtf8("La operación se realizó con éxito, prepare la impresora para la"
                                                                  " emisión del comprobante.")}));
        EXPECT_EQ(reports.lastLayout().toLower(), QStringLiteral("asrerenunc")) << reports.error.toStdString();
        EXPECT_TRUE(reports.lastText().contains(QStringLiteral("Renuncia voluntaria"))) << reports.lastText().toStdString();
        Cursor member;
        ASSERT_TRUE(conn().exec(QStringLiteral("SELECT m.cestasocio, m.ccondlabor, m.ccodigomot, r.cstaliquid FROM asmaestras m"
                                               " JOIN ascopaliqu r ON r.cidasociad = m.cidasociad WHERE m.cidasociad = '101'"),
                                {}, &member));
        ASSERT_EQ(member.rowCount(), 1);
        EXPECT_EQ(member.value(0, 0).toString(), QStringLiteral("R"));
        EXPECT_EQ(member.value(0, 1).toString(), QStringLiteral("02"));
        EXPECT_EQ(member.value(0, 2).toString(), QStringLiteral("0001"));
        EXPECT_EQ(member.value(0, 3).toString(), QStringLiteral("RE"));
        closeScreens();
        EXPECT_FALSE(conn().inTransaction());
    }

    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    OptionLauncher launcher{ScreenHost::instance()};
    std::unique_ptr<MainWindow> window;
    QTimer closer;
    QStringList modals;
};

}  // namespace setupwalk
