// The account look-up window cofpbuscue driven as the user drives it: posting accounts
// only, number order with the chart's mask, description order with free text, the
// restart on a change of order, and the hand-over of the chosen account to the
// chart-of-accounts screen.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "clases/ScreenHost.h"
#include "clases/ScreenRegistry.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/PublicVariables.h"
#include "clases/grid/CursorGrid.h"
#include "clases/search/CommandGroup.h"
#include "formas/accounting/AccountingScreens.h"
#include "formas/accounting/chart/cofpbuscue.h"
#include "services/GlobalState.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <memory>

namespace {

// Stands for the chart-of-accounts screen: it shows the account the look-up hands over.
class ChartScreenStub : public QWidget {
    Q_OBJECT
public:
    ChartScreenStub() { setObjectName(QStringLiteral("frmcatalogo")); }
    Q_INVOKABLE void buscacuenta() { shown << PublicVariables::value(QStringLiteral("vpbc_valorllave")).toString(); }
    QStringList shown;
};

void typeInto(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
    }
}

QStringList codesOf(const Cursor& c) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, QStringLiteral("ccuentacon")).toString();
    return out;
}

// Posting accounts 1-101-01- .. 1-101-12- and 1-102-01- .. 1-102-06-, under three headers.
QStringList postingCodes() {
    QStringList out;
    for (int i = 1; i <= 12; ++i) out << QStringLiteral("1-101-%1-").arg(i, 2, 10, QChar(u'0'));
    for (int i = 1; i <= 6; ++i) out << QStringLiteral("1-102-%1-").arg(i, 2, 10, QChar(u'0'));
    return out;
}

}  // namespace

class CofpbuscueTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        globalsForUpdate().vpbc_imputmasca.clear();
        globalsForUpdate().vpbn_lenmascara = 0;
        PublicVariables::release(QStringLiteral("vpbc_valorllave"));
        PublicVariables::release(QStringLiteral("vpbc_eviabuscar"));
        const QStringList posting = postingCodes();
        for (const char* header : {"1-   -  -", "1-101-  -", "1-102-  -"}) add(QString::fromLatin1(header), "N", 0);
        // Descriptions run opposite to the codes, so the two orders differ.
        for (int i = 0; i < posting.size(); ++i) add(posting[i], "S", int(posting.size()) - i);
    }
    void add(const QString& code, const char* posting, int n) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO cocatalogo (ccuentacon, crangocont, cdescripci, cauxiliarc, ccodmoneda)"
                                               " VALUES (?, ?, ?, ?, ?)"),
                                {code, QStringLiteral("A1"),
                                 n == 0 ? QStringLiteral("GRUPO ") + code : QStringLiteral("CUENTA %1").arg(n, 2, 10, QChar(u'0')),
                                 QString::fromLatin1(posting), QStringLiteral("001")}))
            << conn().lastError().toStdString();
    }
    static txttexcarc* text1(QWidget* w) { return w->findChild<txttexcarc*>(QStringLiteral("Text1")); }
    static void press(QWidget* w, int button) {
        w->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(button)->click();
    }
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};
VELNOR_DB_TEST_SUITE(CofpbuscueTest);

// Opening: the first 14 posting accounts in number order, the search box under the
// chart's mask (read from the parameters when no screen has set it), the window's texts.
TEST_P(CofpbuscueTest, OpensOnTheFirstPostingAccountsByNumber) {
    cofpbuscue w;
    ASSERT_TRUE(w.init());
    EXPECT_EQ(w.windowTitle(), "Búsqueda de Cuentas Contables");
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(codesOf(w.results()), postingCodes().mid(0, 14));
    EXPECT_EQ(globals().vpbc_imputmasca, "9-999-99-99");
    EXPECT_EQ(globals().vpbn_lenmascara, 11);
    EXPECT_EQ(text1(&w)->entryMask(), "9-999-99-99");
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), " Número de Cuenta  ");

    auto* orders = w.findChild<QComboBox*>(QStringLiteral("CmbConsultInd"));
    ASSERT_EQ(orders->count(), 2);
    EXPECT_EQ(orders->itemText(0), " Número de Cuenta  ");
    EXPECT_EQ(orders->itemText(1), " Descripción de la Cuenta");
    EXPECT_EQ(orders->toolTip(), "Orden de Búsqueda");
    auto* grid = w.findChild<QTableView*>(QStringLiteral("GrdConsultSql"));
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "N° Cuenta");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Descripción de la Cuenta");
    EXPECT_EQ(grid->columnWidth(0), 120);
    EXPECT_EQ(grid->columnWidth(1), 250);
    EXPECT_TRUE(dialogs.empty());
}

// Typed digits take the mask's separators; the 14 posting accounts from that number on
// are shown, headers never; past the last account the grid is empty.
TEST_P(CofpbuscueTest, TypingANumberShowsThePostingAccountsFromItOn) {
    cofpbuscue w;
    ASSERT_TRUE(w.init());
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "1102");
    EXPECT_EQ(w.vpbc_valorllave, "1-102-  -");
    EXPECT_EQ(codesOf(w.results()), postingCodes().mid(12));
    text1(&w)->clear();
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "110110");
    EXPECT_EQ(codesOf(w.results()), postingCodes().mid(9));
    text1(&w)->clear();
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "2");
    EXPECT_TRUE(w.results().isEmpty());
    EXPECT_EQ(w.findChild<QTableView*>(QStringLiteral("GrdConsultSql"))->model()->rowCount(), 0);
}

// Another order always restarts from its top with an empty box, free text for the
// description order.
TEST_P(CofpbuscueTest, ChangingTheOrderRestartsFromTheTop) {
    cofpbuscue w;
    ASSERT_TRUE(w.init());
    text1(&w)->setCursorPosition(0);
    typeInto(text1(&w), "1102");
    auto* orders = w.findChild<QComboBox*>(QStringLiteral("CmbConsultInd"));
    emit orders->activated(1);
    EXPECT_EQ(text1(&w)->value(), "");
    EXPECT_EQ(text1(&w)->entryMask(), "");
    EXPECT_EQ(text1(&w)->maxLength(), 30);
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(), " Descripción de la Cuenta");
    QStringList byDescription = postingCodes();
    std::reverse(byDescription.begin(), byDescription.end());
    EXPECT_EQ(codesOf(w.results()), byDescription.mid(0, 14));
    typeInto(text1(&w), "CUENTA 15");
    EXPECT_EQ(codesOf(w.results()), byDescription.mid(14));

    emit orders->activated(0);
    EXPECT_EQ(text1(&w)->value(), "");
    EXPECT_EQ(codesOf(w.results()), postingCodes().mid(0, 14));
}

// Accept hands the account to the open chart screen and closes the window; leave closes
// it and touches nothing.
TEST_P(CofpbuscueTest, AcceptHandsTheAccountToTheChartScreen) {
    registerAccountingScreens(ScreenRegistry::instance());
    ChartScreenStub chart;
    chart.show();

    QPointer<QWidget> opened = ScreenHost::instance().open(QStringLiteral("cofpbuscue"));
    ASSERT_TRUE(opened);
    auto* w = qobject_cast<cofpbuscue*>(opened.data());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->findChild<CursorGrid*>(QStringLiteral("GrdConsultSql"))->setCurrentRow(2);
    press(w, 2);
    EXPECT_FALSE(PublicVariables::isDeclared(QStringLiteral("vpbc_valorllave")));
    EXPECT_FALSE(PublicVariables::isDeclared(QStringLiteral("vpbc_eviabuscar")));
    EXPECT_TRUE(chart.shown.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "leave closes the window";

    opened = ScreenHost::instance().open(QStringLiteral("cofpbuscue"));
    ASSERT_TRUE(opened);
    w = qobject_cast<cofpbuscue*>(opened.data());
    w->findChild<CursorGrid*>(QStringLiteral("GrdConsultSql"))->setCurrentRow(2);
    press(w, 1);
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_valorllave")).toString(), "1-101-03-");
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_eviabuscar")).toBool(), true);
    EXPECT_EQ(chart.shown, QStringList{QStringLiteral("1-101-03-")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(opened.isNull()) << "accept closes the window";
}

// Without the chart screen open, accept only sets the two values and closes.
TEST_P(CofpbuscueTest, AcceptWithoutTheChartScreenOnlySetsTheValues) {
    auto w = std::make_unique<cofpbuscue>();
    ASSERT_TRUE(w->init());
    w->show();
    w->findChild<CursorGrid*>(QStringLiteral("GrdConsultSql"))->setCurrentRow(0);
    press(w.get(), 1);
    EXPECT_EQ(PublicVariables::value(QStringLiteral("vpbc_valorllave")).toString(), "1-101-01-");
    EXPECT_TRUE(PublicVariables::value(QStringLiteral("vpbc_eviabuscar")).toBool());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(dialogs.empty());
}

#include "CofpbuscueTest.moc"
