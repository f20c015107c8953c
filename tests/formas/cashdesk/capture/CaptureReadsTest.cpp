// The line panel's reads on both engines: the arrangement plan's minimum and the freezes
// in force of one instance (another instance's freezes are not counted).
#include "../lists/ListsFixture.h"

#include "formas/cashdesk/capture/CaptureReads.h"

using namespace cashdesk::capture;

class CaptureReadsTest : public ListsFixture {};

TEST_P(CaptureReadsTest, ArrangementPlan) {
    // No plan at all.
    EXPECT_FALSE(validar_arreglo(conn(), QStringLiteral(" OP1 "), Decimal(10)));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No fue posible encontrar el plan de pagos del arreglo administrativo"));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    exec("INSERT INTO crarregadm (cnumoperac, cconsearre) VALUES ('OP1', '1'), ('OP1', '2')");
    // The older arrangement's unpaid rows are never read; the current plan's first unpaid one is.
    exec("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago, nmontocanc) VALUES"
         " ('OP1', '1', ?, 5000, 0), ('OP1', '2', ?, 100, 100), ('OP1', '2', ?, 1250, 200), ('OP1', '2', ?, 900, 0)",
         {at(d("01/01/2024")), at(d("01/02/2024")), at(d("01/03/2024")), at(d("01/04/2024"))});
    dialogs.clear();
    EXPECT_FALSE(validar_arreglo(conn(), QStringLiteral("OP1"), dec("1049.99")));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto mínimo según el plan de pagos es 1,050.00"));
    EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
    dialogs.clear();
    EXPECT_TRUE(validar_arreglo(conn(), QStringLiteral("OP1"), dec("1050")));
    EXPECT_TRUE(dialogs.empty());
    // A failed read shows the engine's text and refuses.
    failing->failing = QRegularExpression(QStringLiteral("crplanarre"));
    EXPECT_FALSE(validar_arreglo(*failing, QStringLiteral("OP1"), dec("5000")));
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("crplanarre")));
}

TEST_P(CaptureReadsTest, FreezesOfTheChosenInstance) {
    exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci) VALUES ('100', 'P1', '001', 1000),"
         " ('100', 'P1', '002', 4000)");
    exec("INSERT INTO deprodcong (cidasociad, ccoddeducc, cnumdeducc, ctipconged, cproconged, dfeclimitd, nmontocong)"
         " VALUES ('100', 'P1', '001', 'M', 'S', NULL, 500),"
         " ('100', 'P1', '001', 'T', 'S', ?, 300),"     // a term freeze still in force today
         " ('100', 'P1', '001', 'T', 'S', ?, 50),"      // one whose term has passed
         " ('100', 'P1', '001', 'M', 'N', NULL, 70),"   // lifted
         " ('100', 'P1', '002', 'M', 'S', NULL, 3900)", // another instance
         {at(today), at(today.addDays(-1))});
    const auto got = instanceFreezes(conn(), QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("001"), today);
    ASSERT_TRUE(got.has_value());
    Decimal total;
    for (const Freeze& f : *got) {
        total += f.nmontocong;
        EXPECT_EQ(f.nmtoprinci, Decimal(1000));
    }
    EXPECT_EQ(got->size(), 2u);
    EXPECT_EQ(total, Decimal(800));
    failing->failing = QRegularExpression(QStringLiteral("deprodcong"));
    EXPECT_FALSE(instanceFreezes(*failing, QStringLiteral("100"), QStringLiteral("P1"), QStringLiteral("001"), today));
}

VELNOR_DB_TEST_SUITE(CaptureReadsTest);
