// Closing the cashier window: the desk is freed also when no receipt was applied, the
// window-wide values go back to their first values, the cursors are closed and the
// prepared invoice discount is undone only for clients 0044 and 0362, in that order; a
// desk that could not be freed is said to stay taken, and the other steps still run.
#include "WindowFixture.h"

#include "formas/cashdesk/desk/DeskOccupation.h"
#include "formas/cashdesk/desk/DeskOpening.h"
#include "formas/cashdesk/window/WindowClosing.h"
#include "services/Installation.h"

namespace {

using namespace cashdesk::window;

class WindowClosingTest : public WindowTest {
protected:
    OpenDesk openDesk() {
        OpenDesk d;
        d.codcaja = QStringLiteral("001");
        d.values.vlcc_observacoprole = QStringLiteral("nota del cajero");
        d.values.vlcc_observacoprol1 = QStringLiteral("otra nota");
        d.values.vpbc_devengo = QStringLiteral("S");
        d.values.vplc_producto = true;
        return d;
    }
    QStringList steps;
    ClosingHooks hooks() {
        ClosingHooks h;
        h.closeCursors = [this] { steps << QStringLiteral("cursors:") + occupation(); };
        h.met_borrarpagofactura = [this] { steps << QStringLiteral("discount"); };
        return h;
    }
};
VELNOR_DB_TEST_SUITE(WindowClosingTest);

TEST_P(WindowClosingTest, FreesTheDeskReleasesTheValuesAndUndoesTheDiscountByClient) {
    struct Case {
        const char* client;
        bool undoesDiscount;
    } cases[] = {{"004401", true}, {"036205", true}, {"018600", false}, {"", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.client);
        exec("UPDATE cadefcajas SET cocupacion = 'O', ccodigousu = 'CAJ01'");
        steps.clear();
        OpenDesk desk = openDesk();
        EXPECT_TRUE(closeCashierWindow(conn(), desk, Installation::fixed(QString::fromLatin1(k.client)), hooks()));
        EXPECT_EQ(occupation(), QStringLiteral("D/"));
        // The cursors are closed after the desk is free, the discount undone last.
        QStringList expected{QStringLiteral("cursors:D/")};
        if (k.undoesDiscount) expected << QStringLiteral("discount");
        EXPECT_EQ(steps, expected);
        EXPECT_EQ(desk.values.vlcc_observacoprole, QStringLiteral(" "));
        EXPECT_EQ(desk.values.vlcc_observacoprol1, QStringLiteral(" "));
        EXPECT_EQ(desk.values.vpbc_devengo, QStringLiteral("N"));
        EXPECT_FALSE(desk.values.vplc_producto);
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(WindowClosingTest, ADeskThatCannotBeFreedIsSaidToStayTaken) {
    FailingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("^UPDATE cadefcajas"));
    OpenDesk desk = openDesk();
    EXPECT_FALSE(closeCashierWindow(failing, desk, Installation::fixed(QStringLiteral("004400")), hooks()));
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.last().text.startsWith(QStringLiteral("No se pudo liberar la caja 001: queda ocupada")))
        << dialogs.last().text.toStdString();
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Exclamation);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("cursors:O/CAJ01"), QStringLiteral("discount")}));
    EXPECT_FALSE(desk.values.vplc_producto);
    // Freeing it again once the statement goes through.
    EXPECT_TRUE(freeDeskOrSay(conn(), QStringLiteral("001")));
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
}

}  // namespace
