// The ledger-lines grids driven by keys as a user types them: the account cell's keys
// per grid and line, the balancing line added by Enter in the detail, the line check's
// refusal, the removal with Ctrl+Delete, the search on an unknown account, and client
// 0272's foreign-currency dialog opened once per typed amount.
#include "LinesFixture.h"
#include "Screenshots.h"

#include "clases/controls/txtdetalle.h"
#include "clases/controls/txttexcarc.h"
#include "formas/banks/lines/BankLinesPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

namespace {

using banklines::Side;

class BankLinesPanelTest : public LinesTest {
protected:
    void open(bool client0272 = false) {
        banklines::Settings s{QStringLiteral("9-999-99"), QStringLiteral("001")};
        s.client0272 = client0272;
        panel = std::make_unique<BankLinesPanel>(nullptr, conn(), session, session.cursor(QStringLiteral("CurDetAsie")), s, centres,
                                                 BankLinesPanel::Periods{});
        panel->setDialogs({[this](const QString&, const Decimal&) {
                               ++distributions;
                               return QString();
                           },
                           [this](const QString&, const Decimal& rate, const Decimal& amount, Side side) {
                               foreign << amount.toString(2) + u'@' + rate.toString(2);
                               return banklines::ForeignAnswer{side, amount * dec("500")};
                           }});
        panel->setAccountSearch([this](int row) -> std::optional<QString> {
            searches << row;
            return searchAnswer;
        });
        panel->resize(900, 320);
        panel->show();
        QApplication::setActiveWindow(panel.get());
        panel->setEditable(true);
    }
    void deposit(bool local, const char* type = "DEP") {
        panel->setCurrency(local, dec("500"), dec("510"));
        panel->newDocument();
        panel->setBankLine(QString::fromLatin1(type), dec("1000.00"), QStringLiteral("1-101-01"));
    }
    // Clicks a cell of the visible grid.
    void click(int row, const char* field) {
        BankLinesGrid* g = panel->grid();
        const QModelIndex i = g->rows()->index(row, g->columnOf(QString::fromLatin1(field)));
        ASSERT_TRUE(i.isValid()) << field;
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    }
    // The right button on a cell, as the platform reports it to the grid.
    void rightClick(int row, const char* field) {
        BankLinesGrid* g = panel->grid();
        const QPoint at = g->visualRect(g->rows()->index(row, g->columnOf(QString::fromLatin1(field)))).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, g->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g->viewport(), &e);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : panel->grid();
        QTest::keyClick(target, k, m);
        QCoreApplication::processEvents();   // a list's Enter commits through the event loop
    }
    // Each key to the widget that has the focus: the first opens the cell's editor.
    void type(const char* text) {
        for (const char* c = text; *c; ++c) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : panel->grid();
            QTest::keyClicks(target, QString(QLatin1Char(*c)));
        }
    }
    QString box(const char* name) { return panel->findChild<txttexcarc*>(QString::fromLatin1(name))->value(); }

    std::unique_ptr<BankLinesPanel> panel;
    int distributions = 0;
    QStringList foreign;
    QList<int> searches;
    std::optional<QString> searchAnswer;
};

TEST_P(BankLinesPanelTest, DepositTypedWithKeysInTheLocalGrid) {
    open();
    deposit(true);
    // Line 1's account cell takes none of its keys.
    click(0, "ccuentacon");
    for (auto [k, m] : {std::pair{Qt::Key_Insert, Qt::KeyboardModifiers{}}, std::pair{Qt::Key_Delete, Qt::KeyboardModifiers{Qt::ControlModifier}},
                        std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}}})
        key(k, m);
    EXPECT_EQ(rows().rowCount(), 1);
    EXPECT_TRUE(searches.isEmpty());

    // The detail of line 1, then Enter: line 2 balances the deposit with its detail.
    click(0, "cdetalleli");
    type("Pago de luz");
    EXPECT_EQ(box("TxtDetalle"), "Pago de luz");
    key(Qt::Key_Return);   // closes the editor
    key(Qt::Key_Return);   // adds the line
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(at(1, "nmontohabe"), dec("1000.00"));
    EXPECT_EQ(text(1, "cdetalleli"), "Pago de luz");
    EXPECT_EQ(box("TxtTotline"), "2");
    EXPECT_EQ(box("TxtActline"), "2");
    EXPECT_EQ(panel->grid()->currentIndex().column(), panel->grid()->columnOf(QStringLiteral("ccuentacon")));

    // The account typed with its first key on the cell, Enter looks it up.
    type("550101");
    key(Qt::Key_Return);
    EXPECT_EQ(text(1, "ccuentacon"), "550101");
    EXPECT_EQ(text(1, "cdescripci"), "Gastos");
    EXPECT_EQ(panel->grid()->currentIndex().column(), panel->grid()->columnOf(QStringLiteral("nmontodebe")));
    EXPECT_TRUE(panel->totals().balanced());
    auto* difference = panel->findChild<txtdetalle*>(QStringLiteral("TxtDifSald"));
    EXPECT_EQ(difference->value(), Decimal());
    EXPECT_TRUE(difference->styleSheet().contains(QStringLiteral("#000080")));

    // Typing a debit clears the credit; the difference turns red.
    type("250");
    key(Qt::Key_Tab);
    EXPECT_EQ(at(1, "nmontodebe"), dec("250.00"));
    EXPECT_EQ(at(1, "nmontohabe"), Decimal());
    EXPECT_EQ(panel->totals().vpbn_diferencia, dec("1250.00"));
    EXPECT_TRUE(difference->styleSheet().contains(QStringLiteral("#ff0000")));
    // Asked on leaving an account cell of a line with an amount (line 1's, then line
    // 2's) and on leaving the debit: the dialog decides whether the account distributes.
    EXPECT_EQ(distributions, 3);
    saveScreenshot(panel.get(), QStringLiteral("BankLinesPanel_local"));

    // Leaving line 1's account within the line goes to its detail; to another line, there.
    click(0, "ccuentacon");
    click(0, "nmontodebe");
    EXPECT_EQ(panel->grid()->currentIndex(), panel->grid()->rows()->index(0, panel->grid()->columnOf(QStringLiteral("cdetalleli"))));
    click(0, "ccuentacon");
    click(1, "crefemostr");
    EXPECT_EQ(panel->grid()->currentIndex().row(), 1);

    // Ctrl+Delete on line 2 removes it; the totals wait for the next validation.
    click(1, "ccuentacon");
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(box("TxtTotline"), "1");
    EXPECT_EQ(panel->totals().vpbn_montodebit, dec("1250.00"));
}

TEST_P(BankLinesPanelTest, LineCheckRefusesTheNextLineAndUnknownAccountsOpenTheSearch) {
    open();
    deposit(true, "CKS");
    click(0, "cdetalleli");
    key(Qt::Key_Return);
    ASSERT_EQ(rows().rowCount(), 2);
    EXPECT_EQ(at(1, "nmontodebe"), dec("1000.00"));
    // An account not in the chart: Tab looks it up and opens the search, which is cancelled.
    type("999999");
    key(Qt::Key_Tab);
    EXPECT_EQ(searches, QList<int>{1});
    EXPECT_EQ(text(1, "cdescripci"), "");
    // Insert: the line check refuses the line without a posting account.
    key(Qt::Key_Insert);
    EXPECT_EQ(rows().rowCount(), 2);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Inconsistencia al ingresar Detalles en el Movimiento");
    // The search answers an account: it stands in the line, and Insert adds a line.
    searchAnswer = QStringLiteral("550102");
    rightClick(1, "ccuentacon");
    EXPECT_EQ(text(1, "ccuentacon"), "550102");
    EXPECT_EQ(text(1, "cdescripci"), "Gastos B");
    key(Qt::Key_Insert);
    EXPECT_EQ(rows().rowCount(), 3);
    EXPECT_EQ(at(2, "nmontodebe") + at(2, "nmontohabe"), Decimal());
    // Enter in the detail of a line that is not the last does nothing.
    click(1, "cdetalleli");
    key(Qt::Key_Return);
    EXPECT_EQ(rows().rowCount(), 3);
}

TEST_P(BankLinesPanelTest, ForeignGridKeys) {
    open();
    deposit(false);
    EXPECT_TRUE(panel->foreignGrid()->isVisible());
    EXPECT_FALSE(panel->localGrid()->isVisible());
    EXPECT_FALSE(panel->grid()->cellEditable(0, QStringLiteral("ccuentacon")));
    EXPECT_FALSE(panel->grid()->cellEditable(0, QStringLiteral("nmontodebe")));
    EXPECT_TRUE(panel->grid()->cellEditable(0, QStringLiteral("cdetalleli")));
    EXPECT_FALSE(panel->grid()->cellEditable(1, QStringLiteral("ntipocambi")));
    click(0, "cdetalleli");
    key(Qt::Key_Return);
    ASSERT_EQ(rows().rowCount(), 2);
    // Ctrl+Enter does not look up; Enter on the unknown account opens the search.
    type("550101");
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(searches.isEmpty());
    EXPECT_EQ(text(1, "cdescripci"), "");
    click(1, "ccuentacon");
    type("999999");
    key(Qt::Key_Return);
    EXPECT_EQ(searches, QList<int>{1});
    saveScreenshot(panel.get(), QStringLiteral("BankLinesPanel_foreign"));
    // Ctrl+Delete on line 1 removes it here, and the rest is numbered from 1.
    click(0, "ccuentacon");
    key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(rows().rowCount(), 1);
    EXPECT_EQ(rows().value(0, QStringLiteral("nnumelinea")).toInt(), 1);
    EXPECT_EQ(text(0, "ccuentacon"), "999999");

    // Without the date's selling rate the grid is closed while a document is entered, and
    // stays readable while one is only shown.
    panel->setCurrency(false, dec("500"), Decimal());
    EXPECT_FALSE(panel->foreignGrid()->isEnabled());
    panel->setEditable(false);
    EXPECT_TRUE(panel->foreignGrid()->isEnabled());
}

TEST_P(BankLinesPanelTest, Client0272ForeignDialogOpensOncePerTypedAmount) {
    open(true);
    deposit(true);
    click(0, "cdetalleli");
    key(Qt::Key_Return);
    ASSERT_EQ(rows().rowCount(), 2);
    type("550103");   // an account in dollars
    key(Qt::Key_Return);
    ASSERT_EQ(text(1, "cdescripci"), "Gastos C");
    foreign.clear();
    // Four digits typed, then the cell left: one dialog, with the whole amount.
    type("1234");
    EXPECT_TRUE(foreign.isEmpty());
    key(Qt::Key_Tab);
    EXPECT_EQ(foreign, QStringList{"1234.00@1.00"});
    EXPECT_EQ(at(1, "nmontodebe"), dec("617000.00"));
    EXPECT_EQ(at(1, "nmontohabe"), Decimal());
    EXPECT_EQ(at(1, "ntipocambi"), dec("1"));
    // Leaving again without typing asks nothing; the right button asks again.
    click(1, "cdetalleli");
    EXPECT_EQ(foreign.size(), 1);
    panel->grid()->cellMenu(1, QStringLiteral("nmontodebe"));
    EXPECT_EQ(foreign.size(), 2);
}

TEST_P(BankLinesPanelTest, CostCentrePickedWithKeysAllowsOnlyItsAccounts) {
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO codisdptcd (ccodcentro, ccuentadis) VALUES ('ADM', '5-501-01')")));
    centres.append({QStringLiteral("ADM"), QStringLiteral("Administración")});
    open();
    deposit(true, "CKS");
    // Line 1's right button searches nothing in the local grid.
    rightClick(0, "ccuentacon");
    EXPECT_TRUE(searches.isEmpty());
    click(0, "cdetalleli");
    key(Qt::Key_Return);
    ASSERT_EQ(rows().rowCount(), 2);
    // With centres offered the new line starts on its cost centre.
    BankLinesGrid* g = panel->grid();
    EXPECT_EQ(g->currentIndex().column(), g->columnOf(QStringLiteral("ccodcentro")));
    click(1, "ccuentacon");
    type("550102");
    key(Qt::Key_Tab);
    ASSERT_EQ(text(1, "cdescripci"), "Gastos B");
    // The centre picked from its list empties the account.
    click(1, "ccodcentro");
    key(Qt::Key_F2);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(text(1, "ccodcentro"), "ADM");
    EXPECT_EQ(text(1, "ccuentacon"), "");
    // 5-501-02 is not the centre's: not found, and the search opens on Tab.
    click(1, "ccuentacon");
    type("550102");
    key(Qt::Key_Tab);
    EXPECT_EQ(text(1, "cdescripci"), "");
    EXPECT_EQ(searches, QList<int>{1});
    click(1, "ccuentacon");
    type("550101");
    key(Qt::Key_Tab);
    EXPECT_EQ(text(1, "cdescripci"), "Gastos");
    EXPECT_EQ(searches.size(), 1);
}

VELNOR_DB_TEST_SUITE(BankLinesPanelTest);

}  // namespace
