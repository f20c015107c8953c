// A new installation set up through its screens alone. From an empty database, as the
// administrator of the first run, every option of the menu tree is opened with Enter on
// its entry. Where a screen refuses, its message names what it lacks; the walk creates
// that through the screen that keeps it, with real keys and clicks, in the order the
// messages ask, and opens the refusing screen again, until every screen opens or the
// one piece the walk does not set up yet is named. Then a desk's accepted bank is saved
// over the bank of the system the walk set up. A second walk lays a member out as the
// README says and resigns him through the resignation screen; a third gives him a savings
// product typed into the product screen and brings him to the liquidation screen. Then the
// cashier's day of a new desk takes a deposit to that product, which the member's
// statement file shows, and his firm liquidation pays it by a payment request.
#include "support/ScriptedDialogs.h"
#include "PdfRecorder.h"
#include "SpoolerStandIn.h"
#include "XlsxReader.h"
#include "Screenshots.h"
#include "reports/ReportTestSupport.h"
#include "ScreenTestHelpers.h"
#include "support/TestDb.h"
#include "NewInstallation.h"
#include "app/MainWindow.h"
#include "app/MenuTree.h"
#include "app/OptionLauncher.h"
#include "formas/accounting/entries/cofpediasiLines.h"
#include "formas/cashdesk/window/cafpcajero.h"
#include "formas/members/liquidation/asfpliqaso.h"
#include "formas/members/liquidation/frmapliliqui.h"
#include "clases/controls/botonprocesa.h"
#include "clases/grid/MarkColumnModel.h"
#include "clases/grid/CursorGrid.h"
#include "formas/cashdesk/setup/AssignmentPage.h"
#include "formas/cashdesk/payments/PaymentEntryPage.h"
#include "formas/cashdesk/capture/DatosTrans.h"
#include "clases/controls/txtmontost.h"
#include "clases/print/Printers.h"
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

namespace {

using G = MaintenanceGroup;

// The desk password the walk gives its cashier.
const char* const kDeskPassword = "Caja-1";

// An environment variable set for a scope, and as it was again after it.
struct ScopedVariable {
    const char* name;
    bool was = qEnvironmentVariableIsSet(name);
    QByteArray before = qgetenv(name);
    ScopedVariable(const char* n, const QString& value) : name(n) { qputenv(name, QFile::encodeName(value)); }
    ~ScopedVariable() { was ? qputenv(name, before) : qunsetenv(name); }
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

    static void runEvents(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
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

    // The liabilities' range (from the level-1 account "2") and the savings' accounts under
    // it; then the accounting parameters let the other modules' screens set their accounts
    // ("Núcleos auxiliares pueden modificar cuentas contables"), which a new database does
    // not: until then the product screen keeps its account box locked.
    void savingsAccountsTypedIn() {
        QWidget* r = screenReady(QStringLiteral("cofprangos"));
        if (!r) GTEST_SKIP() << "the platform gives no window the focus";
        press(r, G::New);
        pick(r, "cboctiporango", 1);   // the liabilities' type after the assets'
        auto* number = r->findChild<QWidget*>(QStringLiteral("spnctiporango"));
        ASSERT_TRUE(number);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Tab);
        click(r->findChild<QWidget*>(QStringLiteral("edtcdescripci")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Pasivo"));
        type(r, "txtcctainicia", QStringLiteral("2"));
        type(r, "txtcctafinal", QStringLiteral("29999999"));
        saved(r, QStringLiteral("SELECT COUNT(*) FROM corangos WHERE ctiporango = 'P1'"));
        typeAccounts({{"2", "Pasivo"}, {"2101", "Pasivo corriente"}, {"210101", "Ahorros"}, {"21010101", "Ahorro a la vista"}},
                     1);
        if (IsSkipped() || HasFatalFailure()) return;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cauxiliarc FROM cocatalogo WHERE ccuentacon = '2-101-01-01'")).toString(),
                  QStringLiteral("S"));

        QWidget* a = screenReady(QStringLiteral("cofparamet"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        press(a, G::Modify);
        click(a->findChild<QWidget*>(QStringLiteral("chkcmodctacon")));
        saved(a, QStringLiteral("SELECT COUNT(*) FROM coparametr WHERE cmodctacon = 'S'"));
    }

    // The administrator made the cashier of a new desk "001", as a new installation does it
    // through its screens: the product movement types (a deposit and a withdrawal) given to
    // the product and to the cashier with the employers he serves, the desk with its
    // cashier, its products and its local currency (cash and withdrawals in the cash
    // account), and the cash parameters' row, which their screen makes when it opens.
    void aDeskForTheAdministrator() {
        QWidget* types = screenReady(QStringLiteral("defptipmov"));
        if (!types) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[5].fill(*this, types);
        saved(types, QString::fromLatin1(steps()[5].check));

        QWidget* rights = screenReady(QStringLiteral("defpdermov"));
        if (!rights) GTEST_SKIP() << "the platform gives no window the focus";
        press(rights, G::Modify);
        click(rights->findChild<QPushButton*>(QStringLiteral("cmdpasatodos")));
        dialogs.clear();
        press(rights, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dederemovi WHERE ccoddeducc = '0001'")).toInt(), 2);
        closeScreens();

        QWidget* cashier = screenReady(QStringLiteral("cafpusrcaj"));
        if (!cashier) GTEST_SKIP() << "the platform gives no window the focus";
        press(cashier, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ADMIN"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // on to the desk password
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kDeskPassword));
        dialogs.clear();
        press(cashier, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        assignAll(cashier, "pgfDerechos", "Page4");   // "Movimientos de Productos"
        assignAll(cashier, "pgfDerechos", "Page5");   // "Instituciones Autorizadas"
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cadertipmo WHERE ccodusuaca = 'ADMIN'")).toInt(), 2);
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM cainstxcaj WHERE ccodusuaca = 'ADMIN'")).toInt(), 1);
        closeScreens();

        QWidget* desk = screenReady(QStringLiteral("cafpdefcaj"));
        if (!desk) GTEST_SKIP() << "the platform gives no window the focus";
        press(desk, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(desk, "txtcdetalleca", QStringLiteral("Caja central"));
        dialogs.clear();
        press(desk, G::Save);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        assignAll(desk, "pgfCajas", "pagCajeros");
        assignAll(desk, "pgfCajas", "pagProductos");
        QWidget* currencies = showPage(desk, "pgfCajas", "pagMoneda");
        ASSERT_TRUE(currencies);
        click(currencies->findChild<QPushButton*>(QStringLiteral("cmdAgregaMoneda")));
        auto* grid = currencies->findChild<QTableView*>(QStringLiteral("grdMoneda"));
        ASSERT_TRUE(grid);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_F2);   // the list of currencies, the local one first
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The cash account, the withdrawals' account, the minimum and maximum cash, the
        // maximum in documents, the largest withdrawal and the desk fund.
        const char* cells[] = {"11010101", "11010101", "100", "1000000", "1000000", "1000000", "1000"};
        for (int column = 1; column <= 7; ++column) typeCell(grid, 0, column, QString::fromLatin1(cells[column - 1]));
        dialogs.clear();
        click(currencies->findChild<QPushButton*>(QStringLiteral("cmdAgregaMoneda")));
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ccuentacon FROM camonecaja WHERE ccodigocaj = '001' AND ccodmoneda = '001'"))
                      .toString(),
                  QStringLiteral("1-101-01-01"));
        closeScreens();

        const Visit parameters = open(QStringLiteral("cafpparame"));
        EXPECT_TRUE(parameters.opened) << parameters.messages.join(u'|').toStdString();
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM caparametr")).toInt(), 1);
    }

    // A grid's cell typed as a user types it: the first key opens the cell's editor, the
    // rest go to the editor, and Tab leaves it.
    static void typeCell(QTableView* grid, int row, int column, const QString& keys) {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClicks(grid, keys.left(1));
        QTest::keyClicks(QApplication::focusWidget(), keys.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // "Entrar a caja": the desk offered, the password typed and Enter; the cashier window
    // then takes the member 101 and a deposit of `amount` to his savings product, paid in
    // cash, and applies it; then the window is left.
    void aDepositAtTheDesk(const char* amount) {
        QWidget* signIn = screenReady(QStringLiteral("cafpentrar"));
        if (!signIn) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(kDeskPassword));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        runEvents(20);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        cafpcajero* window = nullptr;
        for (QWidget* w : ScreenHost::instance().openScreens())
            if (auto* c = qobject_cast<cafpcajero*>(w)) window = c;
        ASSERT_TRUE(window) << "the cashier window";
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window)) GTEST_SKIP() << "the platform gives no window the focus";
        auto* member = window->findChild<QLineEdit*>(QStringLiteral("Txtcidasociad"));
        ASSERT_TRUE(member);
        member->setFocus();
        QTest::keyClicks(member, QStringLiteral("101"));
        QTest::keyClick(member, Qt::Key_Tab);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();

        click(window->findChild<QPushButton*>(QStringLiteral("cmdnueva_trans")));
        auto* line = window->linePanel();
        ASSERT_TRUE(line->isVisible()) << dialogs.texts().join(u'|').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // "Productos"
        line->txtmonto->setFocus();
        line->txtmonto->selectAll();
        QTest::keyClicks(line->txtmonto, QString::fromLatin1(amount));
        dialogs.clear();
        QTest::keyClick(line->txtmonto, Qt::Key_Return);
        ASSERT_EQ(window->capture().cur_catransacc.size(), size_t(1)) << dialogs.texts().join(u'|').toStdString();
        // A new desk takes one line per receipt, and says so once the line is in.
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("El máximo número de transacciones por recibo es 1,\n"
                                                                 "por lo que no podrá agregar nuevas transacciones.")});

        click(window->findChild<QPushButton*>(QStringLiteral("cmdnueva_fpago")));
        auto* payment = window->paymentEntry();
        ASSERT_TRUE(payment->isVisible());
        payment->txtMontoReci->setFocus();
        payment->txtMontoReci->selectAll();
        QTest::keyClicks(payment->txtMontoReci, QString::fromLatin1(amount));
        QTest::keyClick(payment->txtMontoReci, Qt::Key_Tab);
        click(payment->Grabar1);
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        click(window->findChild<QPushButton*>(QStringLiteral("cmdaplitran")));
        runEvents(20);
        EXPECT_EQ(dialogs.texts(), (QStringList{QString::fromUtf8("¿Realmente desea aplicar la transacción?"),
                                                QStringLiteral("Transacción aplicada correctamente")}));
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = '101'")).toDecimal(),
                  Decimal::fromString(QString::fromLatin1(amount)));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cocupacion FROM cadefcajas WHERE ccodigocaj = '001'")).toString(),
                  QStringLiteral("D"))
            << "the window frees the desk";
        EXPECT_FALSE(conn().inTransaction());
    }

    // The member's savings product kept at the desk and given a deposit through the
    // cashier's day: the member laid out, the books, the savings accounts, the product and
    // the desk typed in first.
    void aMemberWithSavings(const char* amount) {
        closer.stop();   // the chart and the product screen are modal windows the user fills
        booksTypedIn();
        if (IsSkipped() || HasFatalFailure()) return;
        layOutAMember();
        if (IsSkipped() || HasFatalFailure()) return;
        savingsAccountsTypedIn();
        if (IsSkipped() || HasFatalFailure()) return;
        aSavingsProductForTheMember(QStringLiteral("21010101"));
        if (IsSkipped() || HasFatalFailure()) return;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT ccuentacon FROM decdeducci WHERE ccoddeducc = '0001' AND cutilcajas = 'S'"))
                      .toString(),
                  QStringLiteral("2-101-01-01"));
        aDeskForTheAdministrator();
        if (IsSkipped() || HasFatalFailure()) return;
        aDepositAtTheDesk(amount);
    }

    // The bank account "300-1" of the bank of the system, kept in the ledger's bank account,
    // its payments made by cheque unless a request says otherwise.
    void aBankAccount() {
        QWidget* bank = screenReady(QStringLiteral("bafpbancos"));
        if (!bank) GTEST_SKIP() << "the platform gives no window the focus";
        steps()[7].fill(*this, bank);
        saved(bank, QString::fromLatin1(steps()[7].check));
        QWidget* a = screenReady(QStringLiteral("bafpctaban"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        press(a, G::New);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("300-1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        type(a, "txtcCtaBcaCom", QStringLiteral("CR05010200300"));
        type(a, "txtctacont", QStringLiteral("11010102"));
        type(a, "txtanombre", QStringLiteral("Cooperativa"));
        choose(a, "opgmovdefa", 2);   // "Cheque"
        saved(a, QStringLiteral("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '300-1' AND ccuentacon = '1-101-01-02'"
                                " AND ctipmovdef = 'C'"));

        // Its first deposit, 100,000.00 from the cash, typed into "Movimientos Bancarios":
        // the bank's line comes with the amount, Enter on its detail adds the counter-line,
        // which takes the cash account and the balancing credit.
        QWidget* m = screenReady(QStringLiteral("bafpmovban"));
        if (!m) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.answer(Dialogs::No);   // typed, not imported
        press(m, G::New);
        pick(m, "CmbTipoDoc", 1);   // the deposit after the cheque
        type(m, "TxtMonMovi", QStringLiteral("100000"));
        type(m, "TxtNomBene", QStringLiteral("Cooperativa"));
        click(m->findChild<QWidget*>(QStringLiteral("EdtDesMovi")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Deposito inicial"));
        auto* lines = m->findChild<CursorGrid*>(QStringLiteral("GrdDetMovi"));
        ASSERT_TRUE(lines);
        lines->setFocus();
        lines->setCurrentIndex(lines->model()->index(0, lines->rows()->columnOf(QStringLiteral("cdetalleli"))));
        QTest::keyClick(lines, Qt::Key_Return);
        ASSERT_EQ(lines->model()->rowCount(), 2);
        QTest::keyClicks(lines, QStringLiteral("1"));   // the first key opens the account cell
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1010101"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        saved(m, QStringLiteral("SELECT COUNT(*) FROM bactasbanc WHERE cctabancar = '300-1' AND nsaldactu = 100000"));
    }

    // The member parameters' page of the liquidations: the first liquidation number, the
    // withdrawal movement that empties the products and the entry type of the liquidation.
    void liquidationParameters() {
        QWidget* p = screenReady(QStringLiteral("asfpparame"));
        if (!p) GTEST_SKIP() << "the platform gives no window the focus";
        press(p, G::Modify);
        ASSERT_TRUE(showPage(p, "paginas", "page4"));
        type(p, "TXTCONSECUTIVO", QStringLiteral("1"));
        pick(p, "cmbcmoviliqui", 1);   // "Retiro", the one that subtracts
        pick(p, "cmbctipasient", 1);   // "Diario General"
        saved(p, QStringLiteral("SELECT COUNT(*) FROM asparamete WHERE cconsliqui = '1' AND cmoviliqui = '0002'"
                                " AND ctipasient = '001'"));
    }

    // The resigned member's firm liquidation from the liquidation screen: his product
    // ticked with the space bar, the surplus paid by a payment request ("Solicitud") on
    // the bank account, the projection, then the firm run answered Yes. Its voucher is
    // printed and the member is liquidated.
    void liquidateTheMember(const QString& paid) {
        PdfRecorder reports;
        auto* s = qobject_cast<members::liquidation::asfpliqaso*>(screenReady(QStringLiteral("asfpliqaso")));
        if (!s) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        type(s, "txtcidasociad", QStringLiteral("101"));
        auto* products = s->findChild<QTableView*>(QStringLiteral("grdproductos"));
        ASSERT_TRUE(products);
        ASSERT_EQ(products->model()->rowCount(), 1);
        products->setFocus(Qt::OtherFocusReason);
        products->setCurrentIndex(products->model()->index(0, 0));
        QTest::keyClick(products, Qt::Key_Space);
        runEvents(10);
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtremanente"))->text(), paid);
        auto* request = s->findChild<QWidget*>(QStringLiteral("chkcheque"));
        ASSERT_TRUE(request && request->isEnabled()) << "the labour condition pays by request";
        click(request);
        click(s->findChild<QPushButton*>(QStringLiteral("cmdproyeccion")));
        runEvents(10);
        EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
        auto* summary = s->projectionForm();
        ASSERT_TRUE(summary && summary->isVisible());
        dialogs.answer(Dialogs::Yes);
        QApplication::setActiveWindow(summary);
        click(summary->firmRunButton());
        runEvents(10);
        EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("¿Realmente desea realizar el proceso?"),
                                                QString::fromUtf8("La operación se realizó con éxito.")}));
        ASSERT_EQ(reports.layouts, QStringList{QStringLiteral("asreliqaso")}) << reports.error.toStdString();
        for (const QString& shown : {QStringLiteral("En Firme."), QStringLiteral("Solicitud de Cheque # 1"), paid})
            EXPECT_TRUE(reports.lastText().contains(shown)) << shown.toStdString() << "\n" << reports.lastText().toStdString();
        closeScreens();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '101'")).toString(),
                  QStringLiteral("L"));
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmtoprinci FROM dededucaso WHERE cidasociad = '101'")).toDecimal(), Decimal());
        EXPECT_FALSE(conn().inTransaction());
    }

    // The liquidation's payment request made a cheque ("Aplicación de Solicitudes a
    // Cheques"); the account does not print on continuous forms, so the cheque is stored
    // printed ("A") and "Reimpresión de Cheques" sends it to its first print, as the README
    // says; "Emisión de Cheques" then issues it to "Archivo PDF" with the default cheque
    // layout, which the installation keeps by its own means (the README names its
    // columns). The file "Cheque 1" in the print folder is read back.
    void theRequestIssuedAsAChequeToAPdfFile(const QString& folder) {
        QWidget* a = screenReady(QStringLiteral("bafpaplord"));
        if (!a) GTEST_SKIP() << "the platform gives no window the focus";
        auto* requests = a->findChild<QTableView*>(QStringLiteral("Grdaplicar"));
        ASSERT_TRUE(requests);
        auto* marks = qobject_cast<MarkColumnModel*>(requests->model());
        ASSERT_TRUE(marks);
        ASSERT_EQ(marks->rowCount(), 1);
        requests->setFocus();
        requests->setCurrentIndex(marks->index(0, marks->markColumn()));
        QTest::keyClick(requests, Qt::Key_Space);
        dialogs.clear();
        click(a->findChild<QPushButton*>(QStringLiteral("Botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proceso realizado satisfactoriamente.")});
        closeScreens();
        EXPECT_EQ(open(QStringLiteral("bafpemicks")).messages, QStringList{QStringLiteral("No existen cheques para imprimir")})
            << "stored printed at its application";
        closeScreens();

        QWidget* r = screenReady(QStringLiteral("bafpreimpr"));
        if (!r) GTEST_SKIP() << "the platform gives no window the focus";
        auto* mark = r->findChild<QWidget*>(QStringLiteral("Check1"));
        ASSERT_TRUE(mark);
        mark->setFocus();
        QTest::keyClick(mark, Qt::Key_Space);
        dialogs.clear();
        click(r->findChild<QPushButton*>(QStringLiteral("Botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proceso realizado satisfactoriamente")});
        closeScreens();

        // The installation's default cheque layout: number, date, beneficiary, amount in
        // figures and in words.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines,"
                                               " nleftmargi, nrightmarg, caplforgra, nlineafirm, ncararelle, cfechcorta, cutigrafic,"
                                               " cformgrafi, cpredeterm) VALUES ('', '', '0001', 20, 5, 0, 0, 'N', 0, 3, 'N', 'N', '', 'S')")));
        const struct { const char* code; int row, column; } fields[] = {{"01", 1, 60}, {"13", 3, 50}, {"12", 5, 10}, {"04", 5, 60},
                                                                        {"05", 7, 10}};
        for (const auto& f : fields)
            ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame, cusanegrit,"
                                                   " cusacompri) VALUES ('0001', ?, ?, ?, 'N', 'N')"),
                                    {QString::fromLatin1(f.code), f.row, f.column}))
                << conn().lastError().toStdString();

        SpoolerStandIn spooler;
        QWidget* e = screenReady(QStringLiteral("bafpemicks"));
        if (!e) GTEST_SKIP() << "the platform gives no window the focus";
        dialogs.clear();
        dialogs.answerPrinter(printers::pdfFile());
        dialogs.answer(Dialogs::Yes);   // the default layout, the account having none
        click(e->findChild<QPushButton*>(QStringLiteral("botonprocesa1")));
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No está definido el formato de cheque para la cuenta seleccionada \n\n"
                                                              "¿Desea utilizar el formato predeterminado?")});
        EXPECT_EQ(dialogs.printerRequests().size(), 1);
        EXPECT_TRUE(spooler.arguments().isEmpty()) << "nothing reaches a print queue";
        closeScreens();
        const QDir dir(folder);
        ASSERT_EQ(dir.entryList({QStringLiteral("Cheque*.pdf")}, QDir::Files), QStringList{QStringLiteral("Cheque 1.pdf")});
        const QString text = reporttest::pdfText(dir.filePath(QStringLiteral("Cheque 1.pdf")));
        const QString today = globals().vpbdfechahoy.toString(QStringLiteral("dd/MM/yyyy"));
        for (const QString& shown : {QStringLiteral("50,000.00"), QStringLiteral("CINCUENTA MIL CON 00/100"), today,
                                     QString::fromUtf8("LUIS MORA SOLÍS")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cstatusmov FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 1")).toString(),
                  QStringLiteral("A"));
        EXPECT_FALSE(conn().inTransaction());
    }

    // The page of a screen's tabs brought to the front with a click on its tab.
    static QWidget* showPage(QWidget* screen, const char* tabs, const char* page) {
        auto* t = screen->findChild<QTabWidget*>(QString::fromLatin1(tabs));
        auto* p = screen->findChild<QWidget*>(QString::fromLatin1(page));
        if (!t || !p || t->indexOf(p) < 0) {
            ADD_FAILURE() << tabs << "/" << page;
            return nullptr;
        }
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(p)).center());
        return p;
    }
    // An assignment page of two lists: its modify button, "Agregar todos" and its save.
    void assignAll(QWidget* screen, const char* tabs, const char* page) {
        auto* p = qobject_cast<cashdesk::AssignmentPage*>(showPage(screen, tabs, page));
        ASSERT_TRUE(p) << page;
        click(p->modifyButton());
        click(p->findChild<QPushButton*>(QStringLiteral("cmdAdicionaTodos")));
        dialogs.clear();
        click(p->saveButton());
        EXPECT_TRUE(dialogs.empty()) << page << ": " << dialogs.texts().join(u'|').toStdString();
        EXPECT_FALSE(p->isEditing()) << page;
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

        QWidget* r = screenReady(QStringLiteral("cofprangos"));
        if (!r) GTEST_SKIP() << "the platform gives no window the focus";
        press(r, G::New);
        pick(r, "cboctiporango", 0);   // the assets' type comes first
        auto* number = r->findChild<QWidget*>(QStringLiteral("spnctiporango"));
        ASSERT_TRUE(number);
        number->setFocus();
        QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Tab);
        click(r->findChild<QWidget*>(QStringLiteral("edtcdescripci")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Activo"));
        type(r, "txtcctainicia", QStringLiteral("1"));
        type(r, "txtcctafinal", QStringLiteral("19999999"));
        saved(r, QStringLiteral("SELECT COUNT(*) FROM corangos WHERE ctiporango = 'A1'"));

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

// The fiscal-closing entries open only in the fiscal year's closing month, the budget's
// monthly closing only where the budget is closed month by month and its yearly closing
// only once the fiscal year was closed: rules of the calendar, not something to set up.
bool refusedByTheCalendar(const Visit& v) {
    return (v.screen == QLatin1String("cofpasicie") && v.messages.size() == 1
            && v.messages.first().startsWith(QStringLiteral("No puede ingresar a la opción - No se encuentra en el mes de Cierre Fiscal")))
        || (v.screen == QLatin1String("prfpciemes")
            && v.messages == QStringList{QStringLiteral("El presupuesto no esta definido para relizar cierres mensuales")})
        || (v.screen == QLatin1String("prfpciepre")
            && v.messages == QStringList{QStringLiteral("El sistema no se encuentra en el mes definido para generar el cierre anual del presupuesto")});
}

// The credit parameters, once their concepts, movement types and collection actions are
// set up, still need a savings product; the action types they list have no screen.
const QStringList kProductsMissing = {QStringLiteral("No existen tipos de acciones"),
                                      QStringLiteral("No fue posible consultar la tabla de los productos")};

// The credit availability shows the member on the inquiry, the family report the member
// it is opened for: from the menu they always refuse.
bool refusedWithoutTheInquiry(const Visit& v) {
    return (v.screen == QLatin1String("asfpdispon") &&
            v.messages == QStringList{QString::fromUtf8("El disponible de créditos se consulta desde la consulta de asociados, con un asociado en pantalla.")}) ||
           (v.screen == QLatin1String("asfrfamibe") &&
            v.messages == QStringList{QString::fromUtf8("El reporte de familiares y beneficiarios se emite para un asociado: ábralo desde la consulta de asociados.")});
}

// The sign-in to a desk offers the free desks assigned to the user, and a desk assigned to
// a cashier takes the cashier's screen and the desk's screen together: the walk does not
// set one up yet.
bool refusedForNoDesk(const Visit& v) {
    return v.screen == QLatin1String("cafpentrar") && v.messages.size() == 1 &&
           v.messages.first().startsWith(QStringLiteral("En este momento no existen cajas desocupadas"));
}

// The investment notes, the report of bank documents, the bank books, the payment requests, their
// authorisation and the bank balances report need a bank account (one that works with temporary investments for the
// notes), the cheque issue cheques of one: the walk does not create one through the bank-account screen yet.
bool refusedForNoBankAccount(const Visit& v) {
    return (v.screen == QLatin1String("bafpmovtra") &&
            v.messages == QStringList{QStringLiteral("No existen cuentas que trabajen con saldos de inversiones temporales")}) ||
           ((v.screen == QLatin1String("bafrcompro") || v.screen == QLatin1String("bafrlibros")) &&
            v.messages == QStringList{QStringLiteral("No existen cuentas bancarias que pueda consultar.")}) ||
           (v.screen == QLatin1String("bafpordene") &&
            v.messages == QStringList{QStringLiteral("No posee Cuentas que permitan ingresar ordenes")}) ||
           (v.screen == QLatin1String("bafporden") && v.messages.size() == 1 &&
            v.messages.first().startsWith(QStringLiteral("No se encuentra definida la cuenta predeterminada"))) ||
           (v.screen == QLatin1String("bafpemicks") &&
            v.messages == QStringList{QStringLiteral("No existen cheques para imprimir")}) ||
           (v.screen == QLatin1String("bafremiban") &&
            v.messages == QStringList{QStringLiteral("No se seleccionaron instituciones bancarias")});
}

// The resignation needs a labour condition of leaving, which the walk does not type in
// (the reasons of leaving come with every database); the resignation letters need a
// resigned member, whom only a resignation makes.
bool refusedBeforeAnyExit(const Visit& v) {
    return (v.screen == QLatin1String("asfprenunc") &&
            v.messages == QStringList{QString::fromUtf8("No existen condiciones para la liquidación")}) ||
           (v.screen == QLatin1String("asfrcatren") &&
            v.messages == QStringList{QStringLiteral("No hay ningun  Asociado  con Status de Renuncias")});
}

TEST_P(SetupWalkTest, EveryScreenOpensOnceWhatItsMessageAsksIsSetUp) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    QStringList setUp;   // the screens used to set up, in order
    const QList<Visit> first = walk();
    ASSERT_FALSE(first.isEmpty());
    for (const Visit& refused : first) {
        if (refused.opened || refusedByTheCalendar(refused) || refusedForNoDesk(refused) || refusedWithoutTheInquiry(refused) ||
            refusedForNoBankAccount(refused) || refusedBeforeAnyExit(refused))
            continue;
        SCOPED_TRACE(refused.screen.toStdString());
        Visit again = refused;
        // Each message names one missing piece: set it up and open the screen again.
        for (int round = 0; round < 8 && !again.opened; ++round) {
            const SetUpStep* step = stepFor(again.messages);
            if (!step) break;
            const QString by = QString::fromLatin1(step->screen);
            if (!setUp.contains(by)) {   // one set-up may serve several screens
                QWidget* s = screenReady(by);
                if (!s) GTEST_SKIP() << "the platform gives no window the focus";
                step->fill(*this, s);
                saved(s, QString::fromLatin1(step->check));
                setUp << by;
            }
            const QStringList before = again.messages;
            again = open(refused.screen);
            closeScreens();
            if (!again.opened && again.messages == before) break;   // the set-up did not serve
        }
        if (again.opened) continue;
        // What is still missing is a savings product, which the walk does not create
        // through the product screen yet (the notice on the action types comes first).
        EXPECT_EQ(refused.screen, "crfpparame") << again.messages.join(u'|').toStdString();
        EXPECT_EQ(again.messages, kProductsMissing);
        RecordProperty("out_of_reach", refused.screen.toStdString());
    }
    EXPECT_EQ(setUp, QStringList({"cofpmoneda", "cofpclasie", "crfpconcep", "crfplocali", "cafpaboxco", "defptipmov",
                                  "crfpgescob", "asfpinstra", "bafpbancos"}));

    // The second walk: every screen opens but the one named above.
    for (const Visit& v : walk()) {
        SCOPED_TRACE(v.screen.toStdString());
        if (v.opened || refusedByTheCalendar(v) || refusedForNoDesk(v) || refusedWithoutTheInquiry(v) ||
            refusedForNoBankAccount(v) || refusedBeforeAnyExit(v))
            continue;
        EXPECT_EQ(v.screen, "crfpparame") << v.messages.join(u'|').toStdString();
        EXPECT_EQ(v.messages, kProductsMissing);
    }
    EXPECT_EQ(globals().vpbn_conexionqx, &conn());

    // A desk's accepted bank, related to the bank of the system saved above.
    QWidget* desk = screenReady(QStringLiteral("cafpinsban"));
    if (!desk) GTEST_SKIP() << "the platform gives no window the focus";
    press(desk, G::New);
    type(desk, "txtccodibanca", QStringLiteral("1"));
    type(desk, "txtcnombbanca", QStringLiteral("Banco Nacional"));
    type(desk, "txtnmontomaxi", QStringLiteral("5000"));
    pick(desk, "cmbbanco", 1);   // after "No relacionado"
    saved(desk, QStringLiteral("SELECT COUNT(*) FROM cainstbanc WHERE ccodibanca = '0001' AND cbancorefe = '0001'"));
}

// A member laid out as the README says resigns through the screens alone: the employer,
// the member conditions and the labour conditions (one of them "Sale de la Entidad") typed
// into their screens; the work place and the member row put in as the organisation's own
// means would (the README names their columns); the reason of leaving is the one every
// new database has. The resignation screen opens from the menu, takes the member with
// keys, and its process marks him resigned with the voucher printed.
TEST_P(SetupWalkTest, AMemberLaidOutAsTheReadmeSaysResigns) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    layOutAMember();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
}

// The resigned member comes to the liquidation screen with a savings product typed into
// the product screen and given to him through the member's products: the screen shows
// him resigned and inactive; an instance nothing was ever deposited to has no balance to
// liquidate, so the list stays empty and the projection refuses, writing nothing.
TEST_P(SetupWalkTest, TheResignedMemberComesToTheLiquidation) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    layOutAMember();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    closer.stop();   // the product screen is a modal window the user fills
    aSavingsProductForTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    QWidget* s = screenReady(QStringLiteral("asfpliqaso"));
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    dialogs.clear();
    type(s, "txtcidasociad", QStringLiteral("101"));
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtcnombreaso"))->text().trimmed(), QString::fromUtf8("Luis Mora Solís"));
    EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("txtcondicion"))->text().trimmed(), QStringLiteral("Renunciado"));
    auto* products = s->findChild<QTableView*>(QStringLiteral("grdproductos"));
    ASSERT_TRUE(products);
    EXPECT_EQ(products->model()->rowCount(), 0);
    click(s->findChild<QPushButton*>(QStringLiteral("cmdproyeccion")));
    runEvents(10);
    EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8("No existen datos para ser procesados el proceso no será realizado.")});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cestasocio FROM asmaestras WHERE cidasociad = '101'")).toString(), QStringLiteral("R"));
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

// The books of a new installation typed through the screens: an entry type of the
// entry editor beside the walk's one, the assets' range (from the level-1 account "1", so
// that the level-1 account lies in it), the cash and bank accounts under their parents,
// and an entry from the bank to the cash typed into the entry editor and posted there.
// The analytic ledger then exports the cash account's month: on a desktop without a
// spreadsheet application the workbook is kept in the print folder, which on a new
// database is the user's documents folder.
TEST_P(SetupWalkTest, TheAnalyticLedgersWorkbookIsKeptInThePrintFolder) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    closer.stop();   // the chart and the entry editor are modal windows the user fills
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid() && QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const ScopedVariable homeVar("HOME", home.path()), configVar("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    booksTypedIn();
    if (IsSkipped() || HasFatalFailure()) return;

    QWidget* l = screenReady(QStringLiteral("cofranalit"));
    if (!l) GTEST_SKIP() << "the platform gives no window the focus";
    type(l, "txtcuenta1", QStringLiteral("11010101"));
    click(l->findChild<QWidget*>(QStringLiteral("chkexportarexcel")));
    dialogs.clear();
    click(l->findChild<QWidget*>(QStringLiteral("Botonimpresora1")));
    const QStringList kept = QDir(home.filePath(QStringLiteral("Documents"))).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(kept.first(), QString::fromUtf8("Analítico de Cuentas.xlsx")) << "named by the option";
    const QString path = home.filePath(QStringLiteral("Documents/") + kept.first());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("El libro se escribió en ") + QDir::toNativeSeparators(path) +
                                           QStringLiteral(", pero no hay una aplicación de hojas de cálculo que lo abra.")});
    const auto sheet = xlsxread::read(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    bool entryShown = false;
    for (const auto& cell : sheet.cells) entryShown = entryShown || cell.value.contains(QStringLiteral("Traslado a caja"));
    EXPECT_TRUE(entryShown);
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

// The cashier's day of a new installation through its screens: the savings accounts and
// the product's account, the desk, its cashier and its currency typed in; the cashier
// signs in to the desk and takes a deposit to the member's savings. A statement run of
// that member then goes to "Archivo PDF" (no print queue needed): one file "EC_101" in
// the print folder, the user's documents folder on a new database, showing the product
// and its balance.
TEST_P(SetupWalkTest, TheCashiersDepositShowsInTheMembersStatementFile) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    aMemberWithSavings("50000");
    if (IsSkipped() || HasFatalFailure()) return;

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid() && QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const ScopedVariable homeVar("HOME", home.path()), configVar("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    QWidget* s = screenReady(QStringLiteral("defrestcue"));
    if (!s) GTEST_SKIP() << "the platform gives no window the focus";
    dialogs.clear();
    dialogs.answer(Dialogs::Ok);   // "¿Desea imprimir los estados de cuenta?"
    dialogs.answerPrinter(printers::pdfFile());
    click(s->findChild<QPushButton*>(QStringLiteral("Botonimpresora1")));
    runEvents(20);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("¿Desea imprimir los estados de cuenta?"),
                                            QStringLiteral("Proceso Finalizado satisfactoriamente")}));
    const QDir documents(home.filePath(QStringLiteral("Documents")));
    ASSERT_EQ(documents.entryList(QDir::Files), QStringList{QStringLiteral("EC_101.pdf")});
    const QString text = reporttest::pdfText(documents.filePath(QStringLiteral("EC_101.pdf")));
    for (const char* shown : {"MORA", "Ahorro a la vista", "50,000.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    closeScreens();
    EXPECT_FALSE(conn().inTransaction());
}

// The member's savings from the cashier's day are paid out by his liquidation: the bank
// account with its first deposit and the liquidation parameters typed into their screens,
// the member resigned, and the firm run from the liquidation screen writes the payment
// request of his 50,000.00 and prints its voucher. The request becomes a cheque issued to
// "Archivo PDF" on a workstation without a print queue.
TEST_P(SetupWalkTest, TheLiquidationIsPaidByAChequeIssuedToAPdfFile) {
    if (!QTest::qWaitForWindowActive(window.get())) GTEST_SKIP() << "the platform gives no window the focus";
    aMemberWithSavings("50000");
    if (IsSkipped() || HasFatalFailure()) return;
    aBankAccount();
    if (IsSkipped() || HasFatalFailure()) return;
    liquidationParameters();
    if (IsSkipped() || HasFatalFailure()) return;
    resignTheMember();
    if (IsSkipped() || HasFatalFailure()) return;
    liquidateTheMember(QStringLiteral("50,000.00"));
    if (IsSkipped() || HasFatalFailure()) return;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid() && QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const ScopedVariable homeVar("HOME", home.path()), configVar("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    theRequestIssuedAsAChequeToAPdfFile(home.filePath(QStringLiteral("Documents")));
}

VELNOR_DB_TEST_SUITE(SetupWalkTest);

}  // namespace
