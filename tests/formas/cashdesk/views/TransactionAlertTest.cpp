// The large-transaction alert from the cashier window's line save: a line the server
// reports opens cafpalerta with the member, the document, the amount and the user; going
// on keeps the line, "Cancelar" or Escape gives it up; a line below the limit asks nothing.
#include "../payments/ReceiptWindowFixture.h"

#include "Screenshots.h"
#include "formas/cashdesk/views/cafpalerta.h"
#include "schema/ServerCatalog.h"

#include <QLabel>
#include <QTimer>

namespace {
const QString kAlertProcedure = QStringLiteral("Usp_GEN_Sel_ConverDolaColon_ALL");
}

class TransactionAlertTest : public ReceiptWindowTest {
protected:
    void SetUp() override {
        ReceiptWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The server reports amounts of 1,000 and more.
        ServerCatalog::instance().addProcedure(kAlertProcedure, [this](const ServerCall& call) {
            if (call.args.size() < 2) return false;
            const QString amount = call.args[1].toString();
            asked << call.args[0].toString() + u'|' + amount;
            call.out->reset({"resultado"});
            call.out->append({amount.trimmed().toInt() >= 1000 ? QStringLiteral("1") : QStringLiteral("0")});
            return true;
        });
    }
    void TearDown() override {
        ServerCatalog::instance().remove(kAlertProcedure);
        ReceiptWindowTest::TearDown();
    }
    // While the save waits for the alert, the cashier answers it with `keys` (looked for
    // again until it is up: typing the line runs the event loop before the save).
    void answerAlertWith(QList<Qt::Key> keys, int tries = 200) {
        QTimer::singleShot(10, [this, keys, tries] {
            cashdesk::views::cafpalerta* alert = nullptr;
            for (QWidget* w : ScreenHost::instance().openScreens())
                if (auto* a = qobject_cast<cashdesk::views::cafpalerta*>(w)) alert = a;
            if (!alert) {
                if (tries > 0) answerAlertWith(keys, tries - 1);
                return;
            }
            alertText = child<QLabel>(alert, "lblAlerta")->text();
            alertModal = alert->isModal();
            saveScreenshot(alert, QStringLiteral("cafpalerta"));
            if (!activate(alert)) {
                alert->close();
                return;
            }
            for (Qt::Key k : keys) pressOnFocus(k);
        });
    }
    QStringList asked;
    QString alertText;
    bool alertModal = false;
};
VELNOR_DB_TEST_SUITE(TransactionAlertTest);

TEST_P(TransactionAlertTest, ALargeLineAsksTheCashier) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    struct Case { const char* label; QList<Qt::Key> keys; bool kept; };
    const Case cases[] = {
        {"Escape gives the line up", {Qt::Key_Escape}, false},
        {"Cancelar gives the line up", {Qt::Key_Tab, Qt::Key_Space}, false},
        {"Continuar keeps it", {Qt::Key_Space}, true},
    };
    for (const Case& c : cases) {
        alertText.clear();
        answerAlertWith(c.keys);
        EXPECT_EQ(captureProductDeposit(window, "1500"), c.kept) << c.label << dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(alertModal) << c.label;
        EXPECT_TRUE(alertText.contains(QStringLiteral("Asociado: M1 - Luis Mora"))) << c.label << alertText.toStdString();
        EXPECT_TRUE(alertText.contains(QStringLiteral("Monto: 1500"))) << c.label;
        EXPECT_TRUE(alertText.contains(QStringLiteral("Usuario: CAJ01"))) << c.label;
        EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpalerta"))) << c.label;
        // A line given up leaves the panel open: close it for the next case.
        if (window->linePanel()->isVisible()) pressOnFocus(Qt::Key_Escape);
    }
    EXPECT_EQ(window->capture().cur_catransacc.size(), 1u);
    EXPECT_EQ(asked.value(0), QStringLiteral("001|      1500")) << "the currency and the amount in ten places";
}

TEST_P(TransactionAlertTest, BelowTheLimitNothingIsAsked) {
    cafpcajero* window = openWindow();
    ASSERT_NE(window, nullptr);
    if (!activateWindow(window)) GTEST_SKIP() << "the platform gives no window the focus";
    chooseMember(window);
    ASSERT_TRUE(captureProductDeposit(window, "300")) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(asked, QStringList{QStringLiteral("001|       300")});
    EXPECT_FALSE(ScreenHost::instance().isOpen(QStringLiteral("cafpalerta")));
}
