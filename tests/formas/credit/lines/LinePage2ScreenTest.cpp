// The credit-line page "Parámetros Varios" on the screen, driven with the keys and the
// mouse: a refused box keeps the focus, the new-credit threshold changes caption and mask
// with its basis, the penalty's account is refused in another currency and the search
// offers the line's currency only, the commission's header account is told while
// browsing, and what was entered is saved.
#include "formas/credit/CreditFixture.h"
#include "ModalScript.h"
#include "Screenshots.h"

#include "clases/controls/checkboxqx.h"
#include "clases/controls/lbtetiquet.h"
#include "clases/controls/optiongroupqx.h"
#include "clases/controls/txtcuecont.h"
#include "clases/controls/txtdetalle.h"
#include "clases/grid/CursorGrid.h"
#include "clases/maintenance/cmgmantenimie.h"
#include "clases/search/CommandGroup.h"
#include "clases/search/frmbuscuen.h"
#include "formas/credit/lines/LineLookups.h"
#include "formas/credit/lines/crfplineas.h"

#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

using credittest::CreditScreenTest;
using G = MaintenanceGroup;

class LinePage2ScreenTest : public CreditScreenTest {
protected:
    void SetUp() override {
        CreditScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        grantRights(QStringLiteral("ANA"), QStringLiteral("0502001"), {1, 2, 3, 4, 5});
        exec("INSERT INTO comoneda (ccodmoneda, cdescmoned) VALUES ('01', 'Colones'), ('02', 'Dólares')");
        for (auto [account, name, posting, currency] :
             {std::tuple{"1-101-01-01", "Castigos", "S", "01"}, {"1-101-01-02", "Castigos dólares", "S", "02"},
              {"1-101-00-00", "Grupo castigos", "N", "01"}})
            exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, ccodmoneda) VALUES (?, ?, ?, ?)",
                 {account, name, posting, currency});
    }
    void TearDown() override {
        globalsForUpdate().velnor.pcodigocliente.clear();
        CreditScreenTest::TearDown();
    }
    crfplineas* open(const char* client) {
        globalsForUpdate().velnor.pcodigocliente = QString::fromLatin1(client);
        auto* s = openFromMenu<crfplineas>(QStringLiteral("crfplineas"));
        if (s) s->pages()->setCurrentIndex(1);
        return s;
    }
    template <class W = QWidget>
    static W* control(crfplineas* s, const char* name) {
        return s->findChild<W*>(QString::fromLatin1(name));
    }
    // The accounts the next account search offers; it then accepts the first, or leaves.
    void pickAccount(ModalScript& script, QStringList* offered, bool accept) {
        script.onModal<frmbuscuen>([offered, accept](frmbuscuen* look) {
            const Cursor& rows = look->results();
            for (int r = 0; r < rows.rowCount(); ++r) *offered << rows.value(r, 0).toString();
            if (accept) {
                auto* grid = look->findChild<CursorGrid*>("GrdConsultSql");
                grid->setCurrentIndex(grid->model()->index(0, 0));
            }
            look->findChild<CommandGroup*>(QStringLiteral("Commandgroup1"))->button(accept ? 1 : 2)->click();
        });
    }
    Value stored(const char* column) {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = '0000000015'")
                                 .arg(QString::fromLatin1(column)));
    }
};

TEST_P(LinePage2ScreenTest, ThresholdsPenaltyAccountAndChecksOnThePage) {
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, caplicast2, ccuentapor, cbasecance,"
         " cbascancre, naplcancre, nplamaxfin, nnumcreaut, nnumsolaut, nmontomaxi) VALUES ('0000000015', 'Vivienda', 'VIVI',"
         " '01', 'S', '1-101-01-01', 'P', 'F', 365, 720, 1, 1, 1000)");
    crfplineas* s = open("0035");
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    // The line shown: its penalty account described, the new-credit threshold in days.
    EXPECT_FALSE(control(s, "txtccuentapor_fila")->isHidden());
    EXPECT_EQ(control<QLineEdit>(s, "txtdesccuentapor")->text(), QStringLiteral("Castigos"));
    EXPECT_EQ(control<QLabel>(s, "lbtnaplcancre")->text(),
              QStringLiteral("Plazo en días aceptado de créditos vigentes para otorgar nuevos creditos."));
    EXPECT_EQ(control<txtdetalle>(s, "txtnaplcancre")->entryMask(), QStringLiteral("99999"));
    EXPECT_TRUE(control(s, "chkcapliliqui") == nullptr || control(s, "chkcapliliqui")->isHidden());
    EXPECT_TRUE(control(s, "chkccocoporad")->isHidden());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
    saveScreenshot(s, QStringLiteral("crfplineas_page2"));
    // The rest of the page, further down.
    if (auto* scroll = qobject_cast<QScrollArea*>(s->pages()->currentWidget())) {
        QScrollBar* bar = scroll->verticalScrollBar();
        for (int part : {1, 2, 3}) {
            bar->setValue(bar->maximum() * part / 3);
            saveScreenshot(s, QStringLiteral("crfplineas_page2_%1").arg(part));
        }
        bar->setValue(0);
    }

    press(s->grp(), G::Modify);
    // A maximum term of 0 keeps the focus in its box.
    auto* maximum = control(s, "txtnplamaxfin");
    type(maximum, QStringLiteral("0"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Valor no puede ser menor o igual a cero")});
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), maximum);
    type(maximum, QStringLiteral("360"));
    EXPECT_EQ(dialogs.count(), 1);

    // Back to a percentage: the caption and the mask switch, the 365 days stay until the
    // box is left again.
    QTest::mouseClick(control<optiongroupqx>(s, "opgcbascancre")->option(1), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>(s, "lbtnaplcancre")->text(),
              QStringLiteral("Porcentaje cancelación aceptable de créditos vigentes para autorizar nuevos créditos"));
    auto* threshold = control<txtdetalle>(s, "txtnaplcancre");
    EXPECT_EQ(threshold->entryMask(), QStringLiteral("999.99"));
    EXPECT_EQ(threshold->value(), Decimal(365));
    threshold->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(threshold, Qt::Key_Tab);
    EXPECT_EQ(dialogs.last().text, QStringLiteral("Valor no puede ser mayor a cien"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), threshold);
    type(threshold, QStringLiteral("50"));

    // A header account: told, refused, emptied, and the search left without a choice.
    dialogs.clear();
    auto* account = control<txtcuecont>(s, "txtccuentapor");
    QStringList offered;
    {
        ModalScript script;
        pickAccount(script, &offered, false);
        type(account, QStringLiteral("11010000"));
    }
    activate(s);
    EXPECT_EQ(dialogs.texts(), QStringList({line::kOnlyPostingAccounts, line::kAccountNotFound}));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Control"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(account->value().trimmed(), QString());
    EXPECT_EQ(offered, QStringList{QStringLiteral("1-101-01-01")});

    // An account of another currency: refused, and the search offers the line's currency.
    dialogs.clear();
    offered.clear();
    {
        ModalScript script;
        pickAccount(script, &offered, true);
        type(account, QStringLiteral("11010102"));
    }
    activate(s);
    EXPECT_EQ(dialogs.texts(), QStringList{line::kAccountNotFound});
    EXPECT_EQ(offered, QStringList{QStringLiteral("1-101-01-01")});
    EXPECT_EQ(account->value(), QStringLiteral("1-101-01-01"));
    EXPECT_EQ(control<QLineEdit>(s, "txtdesccuentapor")->text(), QStringLiteral("Castigos"));

    // Clearing the penalty hides the account, which keeps its value for the save.
    type(control(s, "txtnporcasti2"), QStringLiteral("5"));
    QTest::mouseClick(control(s, "chkcaplicast2"), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_TRUE(control(s, "txtccuentapor_fila")->isHidden());
    EXPECT_FALSE(control(s, "txtnporcasti2")->isEnabled());
    EXPECT_EQ(control<txtdetalle>(s, "txtnporcasti2")->value(), Decimal());

    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("caplicast2"), Value("N"));
    EXPECT_EQ(stored("ccuentapor").toString().trimmed(), QStringLiteral("1-101-01-01"));
    EXPECT_EQ(stored("nplamaxfin").toInt(), 360);
    EXPECT_EQ(stored("cbascancre"), Value("P"));
    EXPECT_EQ(stored("naplcancre").toDecimal(), Decimal(50));
    EXPECT_EQ(stored("nporcasti2").toDecimal(), Decimal());
}

// The commission's header account is told as the line is shown, its box clear; ticking the
// box opens the search, not the account box, and the search offers the line's currency.
TEST_P(LinePage2ScreenTest, CommissionAccountToldWhileBrowsingAndChosenWithTheSearch) {
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, ccocoporad, cctaconcob, nplamaxfin, nnumcreaut,"
         " nnumsolaut, nmontomaxi) VALUES ('0000000015', 'Vivienda', 'VIVI', '01', 'N', '1-101-00-00', 360, 1, 1, 1000)");
    crfplineas* s = open("0233");
    ASSERT_TRUE(s);
    if (!s->isActiveWindow()) GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(dialogs.texts(), QStringList{line::kOnlyPostingAccounts});
    EXPECT_FALSE(control(s, "chkccocoporad")->isHidden());
    EXPECT_TRUE(control(s, "txtnporccobro")->isHidden());
    EXPECT_TRUE(control(s, "txtcctaconcob_fila")->isHidden());

    press(s->grp(), G::Modify);
    QTest::mouseClick(control(s, "chkccocoporad"), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(control(s, "txtcctaconcob_fila")->isHidden());
    EXPECT_TRUE(control(s, "txtnporccobro")->isEnabled());
    auto* search = control<QPushButton>(s, "cmdcctaconcob");
    ASSERT_TRUE(search->isEnabled());
    QStringList offered;
    {
        ModalScript script;
        pickAccount(script, &offered, true);
        QTest::mouseClick(search, Qt::LeftButton);
    }
    EXPECT_EQ(offered, QStringList{QStringLiteral("1-101-01-01")});
    EXPECT_EQ(control<txtcuecont>(s, "txtcctaconcob")->value(), QStringLiteral("1-101-01-01"));
    EXPECT_EQ(control<QLineEdit>(s, "txtdescctaconcob")->text(), QStringLiteral("Castigos"));
    dialogs.clear();
    press(s->grp(), G::Save);
    EXPECT_EQ(s->grp()->mode(), G::Mode::Browse) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored("ccocoporad"), Value("S"));
    EXPECT_EQ(stored("cctaconcob").toString().trimmed(), QStringLiteral("1-101-01-01"));
}

// Installation 0048 searches the posting accounts of every currency.
TEST_P(LinePage2ScreenTest, TheSearchOffersEveryCurrencyAtInstallation0048) {
    exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli, ccodmoneda, ccocoporad, nplamaxfin, nnumcreaut, nnumsolaut,"
         " nmontomaxi) VALUES ('0000000015', 'Vivienda', 'VIVI', '01', 'S', 360, 1, 1, 1000)");
    crfplineas* s = open("0048");
    ASSERT_TRUE(s);
    press(s->grp(), G::Modify);
    QStringList offered;
    {
        ModalScript script;
        pickAccount(script, &offered, false);
        control<QPushButton>(s, "cmdcctaconcob")->click();
    }
    EXPECT_EQ(offered, QStringList({"1-101-01-01", "1-101-01-02"}));
}

VELNOR_DB_TEST_SUITE(LinePage2ScreenTest);

}  // namespace
