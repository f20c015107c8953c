// The exclusion picker on both engines, driven with real keys: the accounts of the range
// in code order, the marked ones handed back as positions and turned into codes by the
// caller's met_guardarcuentas; cancelling hands nothing back.
#include "AnalyticLedgerFixture.h"
#include "Screenshots.h"

#include "formas/accounting/analytic/AccountExclusion.h"
#include "formas/accounting/analytic/cofpexclcu.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using namespace analytictest;

// Plays the screen that opens the picker. The positions arrive through setElemSelected first,
// because met_guardarcuentas turns the stored text into codes over the same range the picker was
// opened with.
struct Caller : ExclusionCaller {
    Connection* conn = nullptr;
    QString elemselected;
    QStringList cuentasel;
    int saved = 0;
    void setElemSelected(const QString& p) override { elemselected = p; }
    bool met_guardarcuentas() override {
        ++saved;
        const auto codes = analyticledger::accountsAtPositions(*conn, "1-   -  -", "1-999-99-99", elemselected);
        // Without a result the codes gathered so far stay as they are, and the picker is told of
        // the failure.
        if (!codes) return false;
        cuentasel += *codes;
        return true;
    }
};

class CofpexclcuTest : public AnalyticLedgerFixture {
protected:
    void SetUp() override {
        AnalyticLedgerFixture::SetUp();
        if (IsSkipped()) return;
        // The picker's constructor takes no connection, so the test's own is put in the global
        // before a picker is built.
        globalsForUpdate().vpbn_conexionqx = &conn();
    }
};

TEST_P(CofpexclcuTest, MarkedAccountsGoBackAsPositionsAndBecomeCodes) {
    Caller caller;
    caller.conn = &conn();
    // The lower bound is the level-1 account with blanks in the rest of its mask; the upper one
    // ends the branch, so the savings account, which begins with 2, is not among the three rows.
    cofpexclcu picker(nullptr, "1-   -  -", "1-999-99-99", caller);
    picker.show();
    // Keys and focus need a window that is really on the screen, so nothing is typed before it is
    // exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QListWidget* list = picker.accounts();
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().startsWith(kCash));
    EXPECT_TRUE(list->item(2)->text().startsWith(kInvestments));
    saveScreenshot(&picker, QStringLiteral("cofpexclcu"));

    // The first and the third, marked with the keyboard; then Tab to "Aceptar".
    list->setFocus();
    // Space marks the current row, the first one; two steps down lead to the third. Rows 0 and 2
    // become "1,3" because positions count from 1.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(picker.markedPositions(), "1,3");
    QTest::keyClick(list, Qt::Key_Tab);
    auto* ok = picker.findChild<QPushButton*>("cmdaceptar");
    // Checked before the key is sent, as Space would otherwise go to a button the user had not
    // reached with Tab.
    ASSERT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(caller.elemselected, "1,3");
    EXPECT_EQ(caller.saved, 1);
    EXPECT_EQ(caller.cuentasel, QStringList({kCash, kInvestments}));
}

TEST_P(CofpexclcuTest, CancelHandsNothingBack) {
    Caller caller;
    caller.conn = &conn();
    cofpexclcu picker(nullptr, "1-   -  -", "1-999-99-99", caller);
    picker.show();
    // One account is marked first, so that there is a choice for the cancelling to discard.
    QTest::keyClick(picker.accounts(), Qt::Key_Space);
    QTest::mouseClick(picker.findChild<QPushButton*>("cmdcancelar"), Qt::LeftButton);
    EXPECT_EQ(picker.result(), QDialog::Rejected);
    EXPECT_EQ(caller.saved, 0);
    EXPECT_TRUE(caller.elemselected.isEmpty());
}

}  // namespace

VELNOR_DB_TEST_SUITE(CofpexclcuTest);
