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
    // The older arrangement's unpaid rows are never read; the current plan's first unpaid
    // one asks 1,234.50 more (1,434.50 less 200 paid), the next ones 900 each.
    exec("INSERT INTO crplanarre (cnumoperac, cconsearre, dfechapago, nmontopago, nmontocanc) VALUES"
         " ('OP1', '1', ?, 5000, 0), ('OP1', '2', ?, 100, 100), ('OP1', '2', ?, 1434.50, 200), ('OP1', '2', ?, 900, 0),"
         " ('OP1', '2', ?, 900, 0)",
         {at(d("01/01/2024")), at(d("01/02/2024")), at(d("01/03/2024")), at(d("01/04/2024")), at(d("01/05/2024"))});
    struct Case { const char* amount; const char* refusal; };
    const Case cases[] = {
        {"1234.49", "El monto mínimo según el plan de pagos es 1,234.50"},
        {"0", "El monto mínimo según el plan de pagos es 1,234.50"},
        {"1234.50", nullptr},   // exactly the next instalment's pending amount
        {"2584.50", nullptr},   // two instalments and half of a third
        {"9000", nullptr},      // beyond all the plan still asks
    };
    for (const Case& k : cases) {
        dialogs.clear();
        EXPECT_EQ(validar_arreglo(conn(), QStringLiteral("OP1"), dec(k.amount)), !k.refusal) << k.amount;
        if (!k.refusal) {
            EXPECT_TRUE(dialogs.empty()) << k.amount;
            continue;
        }
        ASSERT_EQ(dialogs.count(), 1) << k.amount;
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(k.refusal)) << k.amount;
        EXPECT_EQ(dialogs.last().title, QStringLiteral("Mensaje del sistema"));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
    // Millions are grouped too, without the picture's leading blanks.
    exec("UPDATE crplanarre SET nmontopago = 1234567.50, nmontocanc = 0 WHERE cconsearre = '2' AND nmontopago = 1434.50");
    EXPECT_FALSE(validar_arreglo(conn(), QStringLiteral("OP1"), dec("1000")));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("El monto mínimo según el plan de pagos es 1,234,567.50"));
    // A plan whose instalments are all paid is no plan to pay.
    exec("UPDATE crplanarre SET nmontocanc = nmontopago");
    EXPECT_FALSE(validar_arreglo(conn(), QStringLiteral("OP1"), dec("1000")));
    EXPECT_EQ(dialogs.last().text, QStringLiteral("No fue posible encontrar el plan de pagos del arreglo administrativo"));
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
