// Page 6 of the credit-line screen as a user works it, with the keys: modify opens it with
// its dependencies, ticking the payment capacity moves the focus to its percentage, a
// refused maximum amount keeps the focus in its box, the payment day refuses a line whose
// general options do not allow it, and the figures typed are saved; a new line starts its
// lists with no choice.
#include "formas/credit/CreditFixture.h"
#include "Screenshots.h"

#include "clases/controls/cmbingrsql.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "formas/credit/lines/crfplineas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using credittest::CreditScreenTest;

class LinePage6ScreenTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crparametr SET cfechaflex = 'S'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones')")));
        ASSERT_TRUE(conn().exec(
            QStringLiteral("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, cmodcalcin, ccapacpago,"
                           " nmontomaxi, nplamaxfin, nnumcreaut, nnumsolaut) VALUES ('0000000015', 'Vivienda', 'VIVI', '01', 'CN', 'N', 100000,"
                           " 360, 1, 1)")));
    }
    crfplineas* openOnPage6() {
        auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
        if (!s) return nullptr;
        s->pages()->setCurrentIndex(3);   // "Sobre Disponibles y Otros"
        return s;
    }
    static void space(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_Space);
    }
    Value stored(const char* column) {
        return conn().scalar(
            QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000015'").arg(QString::fromLatin1(column)));
    }
};

TEST_P(LinePage6ScreenTest, ModifyWithTheKeys) {
    crfplineas* s = openOnPage6();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pages()->tabText(3), QStringLiteral("Sobre Disponibles y Otros"));
    saveScreenshot(s, QStringLiteral("crfplineas_page6"));
    if (auto* scroll = qobject_cast<QScrollArea*>(s->pages()->currentWidget())) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        saveScreenshot(s, QStringLiteral("crfplineas_page6_middle"));
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        saveScreenshot(s, QStringLiteral("crfplineas_page6_end"));
        scroll->verticalScrollBar()->setValue(0);
    }
    QWidget* capacity = s->form().widget(QStringLiteral("chkccapacpago"));
    QWidget* percentage = s->form().widget(QStringLiteral("txtnporccapag"));
    QWidget* maximum = s->form().widget(QStringLiteral("txtnmontomaxi"));
    QWidget* payDay = s->form().widget(QStringLiteral("ckbcfechaflex"));
    ASSERT_TRUE(capacity && percentage && maximum && payDay);
    EXPECT_FALSE(payDay->isHidden());

    press(s->grp(), MaintenanceGroup::Modify);
    EXPECT_TRUE(capacity->isEnabled());
    EXPECT_FALSE(percentage->isEnabled());   // the line is not conditioned by payment capacity
    space(capacity);
    EXPECT_TRUE(percentage->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), percentage);
    type(percentage, QStringLiteral("35"));

    type(maximum, QStringLiteral("0"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Valor no puede ser menor o igual a cero")});
    QCoreApplication::processEvents();   // the refused leave takes the focus back
    EXPECT_EQ(QApplication::focusWidget(), maximum);
    dialogs.clear();
    type(maximum, QStringLiteral("5000"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();

    // Interest at maturity is not ticked on page 1: the payment day is refused and stays ticked.
    space(payDay);
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Parámetros Generales: La opción de: Cobrar Interes al Vencimiento DEBE de estar Marcado"});
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(payDay)->isChecked());
    space(payDay);   // unticked again: the line has no credits
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(payDay)->isChecked());

    dialogs.clear();
    press(s->grp(), MaintenanceGroup::Save);
    EXPECT_EQ(s->grp()->mode(), MaintenanceGroup::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("ccapacpago"), Value("S"));
    EXPECT_EQ(stored("nporccapag").toDecimal(), Decimal(35));
    EXPECT_EQ(stored("nmontomaxi").toDecimal(), Decimal(5000));
    EXPECT_EQ(stored("cfechaflex"), Value("N"));
}

// A new line chooses its currency and its other lists itself; nothing of the line shown
// before is carried over.
TEST_P(LinePage6ScreenTest, ANewLineStartsWithNoChoiceInItsLists) {
    crfplineas* s = openOnPage6();
    ASSERT_NE(s, nullptr);
    auto* currency = s->form().get<cmbingrsql>(QStringLiteral("cboccodmoneda"));
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->currentText(), QStringLiteral("Colones"));
    press(s->grp(), MaintenanceGroup::New);
    EXPECT_EQ(currency->currentIndex(), -1);
    EXPECT_TRUE(currency->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->form().widget(QStringLiteral("TxtcCodigoLin")));
    EXPECT_FALSE(s->form().widget(QStringLiteral("txtnporccapag"))->isEnabled());
    EXPECT_TRUE(s->form().widget(QStringLiteral("ckbcfechaflex"))->isEnabled());
}

VELNOR_DB_TEST_SUITE(LinePage6ScreenTest);

}  // namespace
