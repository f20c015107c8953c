// The historic payroll inquiry, tried as a user would over a generated set of cut-offs:
// the lists (a payroll type named twice or unknown, dates left out while every item is in
// transit), the two questions, every status shown, red ids, the member picker's paths
// (accepted, unknown, blank), F12 on a member id, the lists locked after the inquiry.
#include "formas/payroll/PayrollScreens.h"
#include "ScreenTestHelpers.h"
#include "formas/payroll/inquiry/PayrollItemsModel.h"
#include "formas/payroll/inquiry/plenvitran.h"
#include "formas/payroll/inquiry/plfpunasoc.h"

#include "support/Keys.h"
#include "support/MenuLaunch.h"
#include "support/ModalScript.h"
#include "support/PayrollBuilders.h"
#include "support/Screenshots.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "clases/ScreenHost.h"
#include "clases/controls/cmbingrsql.h"
#include "clases/controls/txttexcarc.h"
#include "clases/forms/clsinfosocio.h"

#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kMinistry = QStringLiteral("0000000001");

class PlenvitranTest : public DbTest {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    plenvitran* screen = nullptr;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        signIn("ANA");
        payrollbuild::Builder b(conn());
        using payrollbuild::Item;
        const QDate jan(2024, 1, 31), dec(2023, 12, 31), feb(2024, 2, 29);
        const QString cr = QStringLiteral("CR"), pr = QStringLiteral("PR");
        ASSERT_TRUE(b.payrollType(QStringLiteral("01"), QStringLiteral("Mensual"), 30) &&
                    // "01" twice and "09", a type that does not exist.
                    b.employer(kMinistry, QStringLiteral("Ministerio"),
                               {{QStringLiteral("01"), feb}, {QStringLiteral("09"), QDate()}, {QStringLiteral("01"), QDate()}}) &&
                    b.employer(QStringLiteral("0000000002"), QStringLiteral("Banco"), {{QStringLiteral("09"), QDate()}}) &&
                    b.member(QStringLiteral("A1"), kMinistry, QStringLiteral("01")) &&
                    b.member(QStringLiteral("A2"), kMinistry, QStringLiteral("01")) &&
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = jan, .kind = cr,
                            .operation = QStringLiteral("VIVI000001"), .amortisation = Decimal(100), .status = QStringLiteral("A"),
                            .origin = QStringLiteral("P"), .applies = QStringLiteral("N")}) &&
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = jan, .kind = pr,
                            .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(25)}) &&
                    b.item({.member = QStringLiteral("A2"), .employer = kMinistry, .cutOff = jan, .kind = pr,
                            .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(30),
                            .status = QStringLiteral("U")}) &&
                    b.item({.member = QStringLiteral("A2"), .employer = kMinistry, .cutOff = jan, .kind = cr,
                            .operation = QStringLiteral("VIVI000001"), .debtor = QStringLiteral("A1"), .amortisation = Decimal(10),
                            .status = QStringLiteral("P")}) &&
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = dec, .kind = pr,
                            .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(25),
                            .status = QStringLiteral("A")}) &&
                    // Wholly in transit: not a historic date.
                    b.item({.member = QStringLiteral("A1"), .employer = kMinistry, .cutOff = feb, .kind = pr,
                            .product = QStringLiteral("0001"), .instance = QStringLiteral("001"), .amortisation = Decimal(25)}))
            << b.error().toStdString();
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET ncuotapaga = 40, npagosacum = 60 WHERE cstatuspla = 'A'"
                                               " AND corigdeduc = 'CR'")));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE asparamete SET cinstidefa = ?"), {kMinistry}));
        const ScreenInfo* info = menulaunch::option(QStringLiteral("plenvitran"), registerPayrollScreens);
        ASSERT_TRUE(info);
        grantRights(QStringLiteral("ANA"), QStringLiteral("A") + info->optionCode + QStringLiteral("    "), {0, 1, 2, 3, 4});
        screen = menulaunch::launch<plenvitran>(*info);
        ASSERT_TRUE(screen) << dialogs.texts().join(u'\n').toStdString();
        ASSERT_TRUE(activateWindow(screen));
    }
    void TearDown() override {
        closeAllScreens();
        DbTest::TearDown();
    }
    cmbingrsql* combo(const char* name) { return screen->findChild<cmbingrsql*>(QString::fromLatin1(name)); }
    QTableView* grid() { return screen->findChild<QTableView*>(QStringLiteral("Grid1")); }
    QStringList shown() {
        QStringList out;
        auto* m = screen->items();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The user chooses the other date, then the first again: the inquiry of 31/01/2024.
    void chooseJanuary() {
        combo("CmbFechaMovi")->setFocus();
        dialogs.answer(Dialogs::No);   // not the December cut-off
        pressOnFocus(Qt::Key_Down);
        pressOnFocus(Qt::Key_Up);
    }
};

TEST_P(PlenvitranTest, ListsAtOpening) {
    EXPECT_EQ(combo("CmbInstitucion")->currentText(), QStringLiteral("Ministerio"));
    // The type named twice is listed once; the unknown one not at all.
    EXPECT_EQ(combo("CmbTipoPlanilla")->count(), 1);
    // Processed dates only, newest first, the newest chosen but not inquired.
    auto* dates = combo("CmbFechaMovi");
    ASSERT_EQ(dates->count(), 2);
    EXPECT_EQ(dates->itemText(0), QStringLiteral("31/01/2024"));
    EXPECT_EQ(dates->itemText(1), QStringLiteral("31/12/2023"));
    EXPECT_EQ(dates->currentIndex(), 0);
    EXPECT_EQ(screen->items()->rowCount(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // An employer whose types do not exist: both lists empty.
    combo("CmbInstitucion")->setFocus();
    pressOnFocus(Qt::Key_Down);
    EXPECT_EQ(combo("CmbTipoPlanilla")->count(), 0);
    EXPECT_EQ(combo("CmbFechaMovi")->count(), 0);
}

// Enter pressed in the cut-off list, with dates and empty, and in the empty grid keeps the
// screen open and asks nothing.
TEST_P(PlenvitranTest, EnterKeepsTheScreenOpen) {
    auto* dates = combo("CmbFechaMovi");
    const QPointer<QWidget> alive(screen);
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty list" : "list with dates");
        if (empty) {
            combo("CmbInstitucion")->setFocus();
            pressOnFocus(Qt::Key_Down);
            ASSERT_EQ(dates->count(), 0);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{dates, grid()}) {
            const std::string name = w->objectName().toStdString();
            w->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), w);
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                pressOnFocus(key);
                ASSERT_TRUE(alive && screen->isVisible()) << name;
            }
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(screen->items()->rowCount(), 0);
}

TEST_P(PlenvitranTest, TheQuestionsAndTheListsLockedAfterAnInquiry) {
    chooseJanuary();
    // Declined: nothing read, the lists still enabled.
    EXPECT_EQ(screen->items()->rowCount(), 0);
    EXPECT_TRUE(combo("CmbFechaMovi")->isEnabled());
    EXPECT_EQ(combo("CmbFechaMovi")->currentText(), QStringLiteral("31/01/2024"));
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    pressOnFocus(Qt::Key_Down);
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::Yes);
    pressOnFocus(Qt::Key_Up);
    ASSERT_GE(dialogs.texts().size(), 2);
    EXPECT_EQ(dialogs.texts().value(0), QString::fromUtf8("Esta Seguro de Consultar la Proyección de Movimientos ?"));
    EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("DESEA CONSULTAR TODA LA PLANILLA (NO PARA UN SOLO ASOCIADO) ?"));
    // The first inquiry found the December rows and locked the lists: the second key did nothing.
    EXPECT_EQ(shown(), (QStringList{"A1|0001-001||25.00|0.00|25.00||T|A|A1"}));
    EXPECT_FALSE(combo("CmbFechaMovi")->isEnabled());
    EXPECT_FALSE(combo("CmbInstitucion")->isEnabled());
}

TEST_P(PlenvitranTest, OneMemberThroughThePickerAndF12) {
    ModalScript script;
    // The picker: an unknown id (its message), then A2 accepted, then closed.
    script.onModal<plfpunasoc>([](plfpunasoc* p) {
        p->findChild<QWidget*>(QStringLiteral("txtCodigoAS"))->setFocus();
        typeOnFocus(QStringLiteral("ZZ"));
        pressOnFocus(Qt::Key_Tab);
        p->findChild<QWidget*>(QStringLiteral("txtCodigoAS"))->setFocus();
        pressOnFocus(Qt::Key_Backspace);
        pressOnFocus(Qt::Key_Backspace);
        typeOnFocus(QStringLiteral("A2"));
        pressOnFocus(Qt::Key_Tab);
        p->findChild<QPushButton*>(QStringLiteral("cmdsalirforma"))->click();
    });
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    screen->inquire();
    EXPECT_TRUE(dialogs.anyContains(QStringLiteral("EL CODIGO DEL Asociado NO EXISTE !!!\nPOR FAVOR VERIFIQUELO.")))
        << dialogs.texts().join(u'\n').toStdString();
    // A2's items, the annulled one and the guarantor's share of A1's loan.
    EXPECT_EQ(shown(), (QStringList{"A2|0001-001||30.00|0.00|30.00||T|U|A2", "A2|-|VIVI000001|10.00|0.00|10.00||T|P|A1"}));
    EXPECT_FALSE(combo("CmbTipoPlanilla")->isEnabled());
    saveScreenshot(screen, QStringLiteral("plenvitran"));

    // F12 on a member id opens the information form with the screen's captions.
    ASSERT_TRUE(activateWindow(screen));
    grid()->setFocus();
    grid()->setCurrentIndex(screen->items()->index(0, 0));
    pressOnFocus(Qt::Key_F12);
    clsinfosocio* info = screen->infoSocio();
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(info->prpllaveasoc(), QStringLiteral("A2"));
    EXPECT_EQ(info->lblCodigo->text(), QString::fromUtf8("Código del "));
    EXPECT_EQ(info->lblIdentificacion->text(), QString::fromUtf8("Identificación del "));
    EXPECT_EQ(QApplication::focusWidget(), info->txtcidasociad);
    saveScreenshot(info, QStringLiteral("frmInfoSocio"));
    info->findChild<QPushButton*>(QStringLiteral("cmdsalirforma"))->click();
    EXPECT_FALSE(info->isVisible());
    // Elsewhere than the member column, F12 does nothing.
    ASSERT_TRUE(activateWindow(screen));
    grid()->setFocus();
    grid()->setCurrentIndex(screen->items()->index(0, 2));
    pressOnFocus(Qt::Key_F12);
    EXPECT_FALSE(info->isVisible());
}

TEST_P(PlenvitranTest, ABlankPickMeansEveryItemAndRedIds) {
    ModalScript script;
    script.onModal<plfpunasoc>([](plfpunasoc* p) { p->findChild<QPushButton*>(QStringLiteral("cmdsalirforma"))->click(); });
    dialogs.answer(Dialogs::Yes);
    dialogs.answer(Dialogs::No);
    screen->inquire();
    ASSERT_EQ(screen->items()->rowCount(), 4);
    // A1's loan item: paid amount plus accumulated payments; its id in red (caplicareg "N").
    EXPECT_EQ(shown().value(0), QStringLiteral("A1|-|VIVI000001|100.00|100.00|100.00||P|A|A1"));
    const auto colour = [&](int row) {
        return screen->items()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(colour(0), QColor(Qt::red));
    EXPECT_EQ(colour(1), QColor(Qt::black));
    EXPECT_EQ(screen->items()->headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Color Rojo Indica TIENE FIANZAS. >F12: Ver Detalles Asociado."));
}

VELNOR_DB_TEST_SUITE(PlenvitranTest);

}  // namespace
