// The credit available against a member's savings on both engines: the global line
// through the products' own percentages, a line by line with its percentages, the salary
// row with the membership bonus, the payment capacity, each message that stops the
// computation, and the summary of all lines with the loans read from the loans themselves.
#include "AvailabilityFixture.h"

using namespace availability;

namespace {

class CreditAvailabilityTest : public AvailabilityTest {
protected:
    OneLineFigures one(const char* lineCode, int daysAgo = 100) {
        CreditAvailability a = calc();
        EXPECT_TRUE(a.loadLines());
        return a.met_calcudispo(ana(daysAgo), QString::fromLatin1(lineCode));
    }
};

TEST_P(CreditAvailabilityTest, GlobalLineCountsTheProductsOwnPercentages) {
    line("G1", "S");
    line("G2", "S");
    product("0001", "80");
    product("0002", "50");
    product("0003", "0");   // no global percentage: not counted at all
    instance("0001", "001", "1000", "10");
    instance("0002", "001", "2000");
    instance("0003", "001", "7000");
    credit("OP1", "G2", "500", "40");   // a loan on another global line draws on it
    credit("OP2", "G1", "0");           // settled: not subtracted

    const OneLineFigures f = one("G1");
    ASSERT_TRUE(f.completed);
    EXPECT_EQ(shown(kSavings), "0001-001/Ahorro 0001/1010.00/0001 0002-001/Ahorro 0002/2000.00/0002");
    EXPECT_EQ(shown(kAvailable), "0001-001/Ahorro 0001/80.00/800.00 0002-001/Ahorro 0002/50.00/1000.00");
    EXPECT_EQ(shown(kLoans), "OP1/500.00");
    EXPECT_EQ(f.totalSavings, dec("3010"));
    EXPECT_EQ(f.totalAvailable, dec("1800"));
    EXPECT_EQ(f.totalLoans, dec("500"));
    EXPECT_EQ(f.net, dec("1300"));
    EXPECT_TRUE(f.netEnabled && f.netFavourable);
    EXPECT_EQ(f.kind, kGlobal);
    EXPECT_FALSE(f.capacityEnabled);
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(CreditAvailabilityTest, LineByLineTakesItsPercentagesOnThePrincipal) {
    line("L1", "N");
    line("R1", "N");
    product("0001", "0");
    product("0002", "0");
    product("0009", "0", "NSS");   // listed but not counted for credit
    percent("L1", "0001", "90");
    percent("L1", "0002", "0");    // listed at 0 %: its savings show, no availability
    percent("L1", "0009", "50");
    instance("0001", "001", "1000", "50");
    instance("0002", "001", "400");
    instance("0009", "001", "900");
    reference("L1", "R1");
    credit("OP9", "L1", "100");
    credit("OP1", "R1", "300");
    credit("OP5", "X9", "700");   // a line unrelated to L1

    const OneLineFigures f = one("L1");
    ASSERT_TRUE(f.completed);
    EXPECT_EQ(shown(kSavings), "0001-001/Ahorro 0001/1050.00/0001 0002-001/Ahorro 0002/400.00/0002");
    EXPECT_EQ(shown(kAvailable), "0001-001/Ahorro 0001/90.00/900.00");
    // The reference lines' loans first, then the line's own.
    EXPECT_EQ(shown(kLoans), "OP1/300.00 OP9/100.00");
    EXPECT_EQ(f.totalSavings, dec("1450"));
    EXPECT_EQ(f.totalAvailable, dec("900"));
    EXPECT_EQ(f.net, dec("500"));
    EXPECT_EQ(f.kind, kByLine);
    // A line by line without payment capacity says so and goes on.
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Esta linea no maneja capacidad de pago");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
}

TEST_P(CreditAvailabilityTest, SalaryRowWithTheMembershipBonus) {
    struct Case {
        int daysAgo;
        const char* bonus;
        const char* salaryRow;
    } cases[] = {
        {100, "5.00", "SAL-BRUTO/DISPONIBILIDAD SOBRE/35.00/175000.00"},
        {400, "7.00", "SAL-BRUTO/DISPONIBILIDAD SOBRE/37.00/185000.00"},
        {1000, "0.00", "SAL-BRUTO/DISPONIBILIDAD SOBRE/30.00/150000.00"},   // outside every range
    };
    line("S1", "N", {{QStringLiteral("ndispxsala"), dec("30")}, {QStringLiteral("cdistiempo"), QStringLiteral("S")}});
    bonus("S1", "0001", 0, 365, "5");
    bonus("S1", "0002", 366, 730, "7");
    bonus("X1", "0001", 0, 5000, "9");   // another line's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysAgo);
        const OneLineFigures f = one("S1", c.daysAgo);
        ASSERT_TRUE(f.completed);
        EXPECT_EQ(f.bonus.toString(2), c.bonus);
        EXPECT_EQ(shown(kSavings), "SAL-BRUTO/DISPONIBILIDAD SOBRE/500000.00/SAL-BRUTO");
        EXPECT_EQ(shown(kAvailable), c.salaryRow);
    }
}

TEST_P(CreditAvailabilityTest, PaymentCapacityOnBothSidesOfZero) {
    struct Case {
        const char* instalments[2];
        const char* capacity;
        bool favourable;
    } cases[] = {{{"100000", "50000"}, "50000.00", true}, {{"200000", "50000"}, "-50000.00", false}, {{"150000", "50000"}, "0.00", false}};
    line("C1", "N", {{QStringLiteral("ndispxsala"), dec("10")}, {QStringLiteral("ccapacpago"), QStringLiteral("S")},
                     {QStringLiteral("nporccapag"), dec("40")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crprestamo")));
        credit("OP1", "C1", "90000", c.instalments[0]);
        credit("OP2", "C1", "10000", c.instalments[1]);
        const OneLineFigures f = one("C1");
        ASSERT_TRUE(f.completed);
        EXPECT_TRUE(f.capacityEnabled);
        EXPECT_EQ(f.capacity.toString(2), c.capacity);
        EXPECT_EQ(f.capacityFavourable, c.favourable);
        // 10 % of the salary less the two balances.
        EXPECT_EQ(f.net, dec("-50000"));
        EXPECT_FALSE(f.netFavourable);
    }
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_P(CreditAvailabilityTest, GlobalLineTakesItsSettingsFromTheCreditParameters) {
    creditParameter("ccapacpago", "S");
    creditParameter("nporccapag", "40");
    creditParameter("ndispxsala", "20");
    // The line's own values, which a global line does not use.
    line("G1", "S", {{QStringLiteral("ndispxsala"), dec("90")}, {QStringLiteral("nporccapag"), dec("1")}});
    product("0001", "50");
    instance("0001", "001", "2000");
    credit("OP1", "G1", "1000", "150000");
    const OneLineFigures f = one("G1");
    ASSERT_TRUE(f.completed);
    EXPECT_EQ(shown(kAvailable), "0001-001/Ahorro 0001/50.00/1000.00 SAL-BRUTO/DISPONIBILIDAD SOBRE/20.00/100000.00");
    EXPECT_EQ(f.capacity, dec("50000"));
    EXPECT_EQ(f.net, dec("100000"));
}

TEST_P(CreditAvailabilityTest, MessagesThatStopTheComputation) {
    struct Case {
        const char* line;
        const char* message;
        const char* kind;
    } cases[] = {
        {"N0", "No existe criterio para calcular disponibles de crédito", "SIN CRITERIO"},   // nothing counts, no salary
        {"G0", "Esta línea no posee disponibilidades globales", ""},                      // no product with the three flags
        {"N1", "Esta línea no posee disponibilidades definidas", ""},                     // listed, no percentage, no salary
        {"X1", "Esta línea no posee disponibilidades definidas", ""},                     // neither kind
    };
    line("N0", "N");
    line("G0", "S");
    line("N1", "N");
    line("X1", " ");
    product("0001", "10", "SNS");   // counted globally, but does not accumulate instalments
    percent("N1", "0001", "0");
    instance("0001", "001", "1000");
    percent("X1", "0001", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int before = dialogs.count();
        const OneLineFigures f = one(c.line);
        EXPECT_FALSE(f.completed);
        EXPECT_EQ(f.kind, QString::fromUtf8(c.kind));
        EXPECT_TRUE(f.totalSavings.isZero() && f.totalAvailable.isZero() && f.net.isZero());
        ASSERT_EQ(dialogs.count(), before + 1);
        EXPECT_EQ(dialogs.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
        EXPECT_EQ(dialogs.last().title, "Mensaje del sistema");
    }
}

TEST_P(CreditAvailabilityTest, GlobalProductsTheMemberDoesNotHold) {
    line("G1", "S");
    product("0001", "10", "SNS");   // counted, but not among the global products
    product("0002", "60");          // a global product the member does not hold
    instance("0001", "001", "1000");
    const OneLineFigures f = one("G1");
    EXPECT_FALSE(f.completed);
    EXPECT_EQ(dialogs.last().text, "Los produtos no estan ligados a las disponibilidades");
}

TEST_P(CreditAvailabilityTest, FailedReadShowsOurLineAndStops) {
    line("L1", "N", {{QStringLiteral("ndispxsala"), dec("30")}});
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crdispxlin")));
    const OneLineFigures f = one("L1");
    EXPECT_FALSE(f.completed);
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_TRUE(dialogs.last().text.contains(u'\n'));   // our sentence, then the engine's text
}

TEST_P(CreditAvailabilityTest, AllLinesSummary) {
    line("G1", "S");
    line("L1", "N", {{QStringLiteral("cdistiempo"), QStringLiteral("S")}});
    line("R1", "N");
    line("OFF", "N", {{QStringLiteral("cdesactlin"), QStringLiteral("S")}});   // deactivated: not offered
    product("0001", "80");
    product("0002", "0");
    product("0009", "0", "NSS");
    instance("0001", "001", "1000", "99");   // principal only
    instance("0002", "001", "3000");
    instance("0009", "001", "5000");         // not counted in the savings
    percent("L1", "0001", "50");
    percent("L1", "0002", "0");
    bonus("L1", "0001", 0, 365, "10");
    percent("R1", "0009", "10");
    reference("G1", "R1");
    reference("L1", "R1");
    credit("OP1", "R1", "700");
    credit("OP2", "G1", "900");   // the line's own loans are not subtracted in the summary
    credit("OP3", "L1", "50");

    CreditAvailability a = calc();
    ASSERT_TRUE(a.loadLines());
    // What the credits panel shows (filtered, converted) changes nothing here.
    Cursor& panel = session.cursor(QStringLiteral("curcrprestamo01"));
    panel.reset({QStringLiteral("ccodigolin"), QStringLiteral("nsaldocred")});
    panel.append({QStringLiteral("R1"), dec("357000")});
    ASSERT_TRUE(a.met_traetodasdispo(ana()));
    EXPECT_EQ(shown(kAllLines), "G1/Línea G1/GLOBAL/4000.00/0.00/700.00/3300.00"
                                " L1/Línea L1/POR LINEA/4000.00/900.00/700.00/200.00"   // 0002 at 0 % takes the bonus
                                " R1/Línea R1/POR LINEA/4000.00/500.00/0.00/500.00");
    EXPECT_TRUE(session.cursor(kSavings).isEmpty());
    EXPECT_TRUE(dialogs.empty()) << dialogs.texts().join(u'|').toStdString();
}

VELNOR_DB_TEST_SUITE(CreditAvailabilityTest);

}  // namespace
