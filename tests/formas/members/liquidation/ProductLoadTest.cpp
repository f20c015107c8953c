// The liquidation's product list and charges: the selection and custody rules as cases,
// the marks kept for one member only, the custody pair (one and several), a failed
// product, charge or snapshot statement leaving an empty list and a disabled projection,
// and the charge amounts.
#include "MemberLoadFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/load/LiquidationProducts.h"
#include "formas/members/liquidation/load/ProductSelection.h"

using namespace members::liquidation;

// Runs each candidate through listedAtLiquidation with one of three rule sets. A case differs from
// a listable product in just what its name says, so a failure points at a single rule.
TEST(ProductSelectionTest, WhichInstancesEnterTheList) {
    CustodyCodes custody;
    // The origin is written without its leading zeros while its candidate below carries 0010, and
    // the destination the other way round. Comparing the codes as text would miss both pairs.
    custody.origin = QStringLiteral("10");
    custody.destination = QStringLiteral("0020");
    // Both term flags start false. The copies below switch them on one after the other, so
    // term015600 has the term column as well as the exception.
    const SelectionRules plain{QStringLiteral("CRC"), custody, false, false};
    SelectionRules term = plain;
    term.hasTermColumn = true;
    SelectionRules term015600 = term;
    term015600.termSavingsOf015600 = true;
    struct Case {
        const char* name;
        ProductCandidate c;
        // A reference, so the rule sets must be declared before the table and outlive it.
        const SelectionRules& rules;
        bool listed;
    };
    // The defaults describe a product that passes the rules without balances: priority 1, local
    // currency, no term savings. A case spells out the arguments only as far as the one it
    // changes.
    auto p = [](const char* code, int principal, int interest, const char* priority = "1", const char* currency = "CRC",
                const char* termFlag = "N", const char* liquidates = "N") {
        return ProductCandidate{QString::fromLatin1(code), Decimal(principal), Decimal(interest), QString::fromLatin1(priority),
                                QString::fromLatin1(currency), QString::fromLatin1(termFlag), QString::fromLatin1(liquidates)};
    };
    // A zero balance is listed for a custody code and refused for other products. A principal of
    // -10 is refused although its interest is positive. Without the term column the term flag is
    // not looked at; with it an empty flag is refused, since it is not N. The 015600 exception
    // lists a flagged product only if it liquidates, and priority 0 still wins over it.
    const std::vector<Case> cases = {
        {"balance", p("0001", 10, 0), plain, true},
        {"interest only", p("0001", 0, 5), plain, true},
        {"zero balances", p("0001", 0, 0), plain, false},
        {"negative balance", p("0001", -10, 5), plain, false},
        {"zero custody origin, code as number", p("0010", 0, 0), plain, true},
        {"zero custody destination", p("20", 0, 0), plain, true},
        {"priority 0", p("0001", 10, 0, "0"), plain, false},
        {"priority not a number", p("0001", 10, 0, ""), plain, false},
        {"foreign currency", p("0001", 10, 0, "1", "USD"), plain, false},
        {"local currency with blanks", p("0001", 10, 0, "1", "CRC "), plain, true},
        {"not term savings", p("0001", 10, 0, "1", "CRC", "N"), term, true},
        {"term flag without value", p("0001", 10, 0, "1", "CRC", ""), term, false},
        {"term savings", p("0001", 10, 0, "1", "CRC", "S", "S"), term, false},
        {"term savings of 015600 liquidated", p("0001", 10, 0, "1", "CRC", "S", "S"), term015600, true},
        {"term savings of 015600 not liquidated", p("0001", 10, 0, "1", "CRC", "S", "N"), term015600, false},
        {"term savings of 015600 priority 0", p("0001", 10, 0, "0", "CRC", "S", "S"), term015600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listedAtLiquidation(c.c, c.rules), c.listed);
    }
}

// Hiding and marking are two separate answers about a code: a destination can be shown in the grid
// and still carry its DES mark. Every case therefore checks both functions.
TEST(ProductSelectionTest, HiddenRowsAndCustodyMarks) {
    CustodyCodes one;
    one.origin = QStringLiteral("0010");
    one.destination = QStringLiteral("0020");
    CustodyCodes liquidated = one;
    // With the liquidated flag the destination 0020 becomes visible, while the origin 0010 stays
    // hidden.
    liquidated.liquidated = true;
    CustodyCodes of0100 = one;
    // This flag makes 0003 count as an origin although it is neither of the configured codes, and
    // it shows the destination row.
    of0100.labourCondition03Of0100 = true;
    CustodyCodes several;
    // In the several-pairs mode the codes come from the two lists and the single origin and
    // destination stay empty, so 0010 gets no mark there. The unused places of the lists are null
    // strings.
    several.multi = true;
    several.origins = {QStringLiteral("0031"), QStringLiteral("0032"), QString(), QString()};
    several.destinations = {QStringLiteral("0041"), QStringLiteral("0042"), QString(), QString()};
    CustodyCodes toAccount;
    // Custody to an account has an origin and no destination.
    toAccount.toAccount = true;
    toAccount.origin = QStringLiteral("0001");
    struct Case {
        const char* code;
        const CustodyCodes& c;
        bool hidden;
        const char* mark;
    };
    // Codes match by number here too: 10 finds 0010 and 32 finds 0032. The empty product code must
    // stay visible and unmarked and must not be taken for a custody code.
    for (const Case& c : {Case{"10", one, true, "ORI"}, Case{"0020", one, true, "DES"}, Case{"0005", one, false, ""},
                          Case{"", one, false, ""}, Case{"0020", liquidated, false, "DES"}, Case{"0010", liquidated, true, "ORI"},
                          Case{"0003", of0100, true, "ORI"}, Case{"0020", of0100, false, "DES"}, Case{"32", several, true, "ORI"},
                          Case{"0041", several, true, "DES"}, Case{"0010", several, false, ""}, Case{"0001", toAccount, true, "ORI"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(hiddenFromGrid(QString::fromLatin1(c.code), c.c), c.hidden);
        EXPECT_EQ(custodyMark(QString::fromLatin1(c.code), c.c), QString::fromLatin1(c.mark));
    }
    // Four digits up to 9999, the number as it is beyond; blanks around the stored one.
    for (const auto& [stored, next] : {std::pair{"0009", "0010"}, std::pair{"", "0001"}, std::pair{" 41 ", "0042"},
                                       std::pair{"9998", "9999"}, std::pair{"9999", "10000"}, std::pair{"123456", "123457"}}) {
        SCOPED_TRACE(stored);
        // The stored text is trimmed, read as a number with empty counting as 0, raised by one and
        // padded to four digits. So " 41 " gives 0042, and 9999 gives 10000 instead of wrapping
        // round to 0000.
        EXPECT_EQ(nextPaymentNumber(QString::fromLatin1(stored)), QString::fromLatin1(next));
    }
}

// The four flags of the rule decide, in this order, whether the charge is computed, whether it is
// a percentage, and whether its base is the balance or the interest.
TEST(ProductSelectionTest, ChargeAmounts) {
    struct Case {
        const char* name;
        // Filled by position in the table below, so a change in the order of the rule's members
        // would swap the flags without a compile error.
        ChargeRule rule;
        Decimal expected;
    };
    const Decimal two(2), fixed(15);
    // With a balance of 1000 and an interest of 50, 2 percent gives 20 on the balance and 1 on the
    // interest. The fixed case ignores the 2 and returns 15. When the first flag is N the amount
    // is zero, whatever the others say.
    for (const Case& c : {Case{"percentage of the balance", {"S", "S", "S", "N", two, fixed}, Decimal(20)},
                          Case{"percentage of the interest", {"S", "S", "N", "S", two, fixed}, Decimal(1)},
                          Case{"fixed amount", {"S", "N", "S", "N", two, fixed}, fixed},
                          Case{"not computed at liquidation", {"N", "S", "S", "N", two, fixed}, Decimal()}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chargeAmount(c.rule, Decimal(1000), Decimal(50)), c.expected);
    }
}

// Adds to the member load fixture what the charge tests need: direct access to the charge
// calculation, charge rows, ticks, and the charge list as text.
class ProductLoadTest : public MemberLoadTest {
protected:
    // Builds the object over the same ctx the loader fills, so a test can load a member, tick rows
    // and then recalculate the charges without loading again. A new load would go through the
    // whole product list first.
    LiquidationProducts products(Connection& c, const char* client = "") {
        LiquidationProducts p(c, ctx, questions(), Installation::fixed(QString::fromLatin1(client)), today,
                              QStringLiteral(" Asociado "));
        p.user = QStringLiteral("ANA");
        return p;
    }
    // Takes part in two tables: the charge itself, a percentage applied to the balance, and the
    // link that ties it to a product. The computed argument decides whether it counts at
    // liquidation.
    void charge(const char* code, const char* product, const char* computed, int percentage) {
        insert(QStringLiteral("decargosdec"), {{"ccodcargos", code}, {"cdescripci", "Comision"}, {"cutilporce", "S"},
                                               {"nmtoporcen", percentage}, {"caplisaldo", "S"}, {"ccalculiqu", computed},
                                               {"ccuentacon", "4100"}});
        insert(QStringLiteral("dederecarg"), {{"ccodcargos", code}, {"ccoddeducc", product}});
    }
    // Ticks every listed instance of the product, whatever its number. The change lives in the
    // list in memory and nothing is written to the database.
    void tick(const char* code) {
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
            if (ctx.curdededucaso01.at(i).ccoddeducc == QLatin1String(code))
                ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = 1; });
    }
    // One text per charge in list order: charge code, product, amount, and the savings word.
    // Comparing the whole list also catches a missing, extra or reordered charge.
    QStringList charges() const {
        QStringList out;
        for (const auto& c : ctx.curdecodcargo01.allRows())
            out << c.ccodcargos + u'/' + c.ccoddeducc + u'/' + c.nmontocargo.toString() + u'/' + c.cahorro;
        return out;
    }
};

// Five instances, one survivor. Number 002 is frozen, 003 has no balance, 0030 is in dollars and
// 0031 has priority 0.
TEST_P(ProductLoadTest, FrozenForeignAndPriorityZeroInstancesAreLeftOut) {
    product("0030", "Dolares", "N", 1, "USD");
    product("0031", "Sin prioridad", "N", 0);
    instance("100", "0001", "001", 100);
    instance("100", "0001", "002", 200);
    instance("100", "0001", "003", 0);
    instance("100", "0030", "001", 100);
    instance("100", "0031", "001", 100);
    insert(QStringLiteral("deprodcong"), {{"cidasociad", "100"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "002"}, {"cproconged", "S"}});
    // A row in the frozen table is not enough to leave an instance out. This one says N, and 001
    // must stay in the list.
    insert(QStringLiteral("deprodcong"), {{"cidasociad", "100"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}, {"cproconged", "N"}});
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    // The text reads as product, number, principal, interest, tick and custody mark, the last one
    // empty here.
    EXPECT_EQ(listed(), QStringList{"0001-001:100.00/0.00/0/"});
}

// A reload rebuilds the list from the database, where ticks are not kept, so they have to be
// carried over from the list being replaced. That may happen only when the member is the same.
TEST_P(ProductLoadTest, TicksStayWithTheSameMemberOnly) {
    member("200", "R", "Otro");
    instance("100", "0001", "001", 100);
    // The same product and number as member 100 on purpose: a carry-over that matched rows by
    // product and number alone would tick this one.
    instance("200", "0001", "001", 300);
    ASSERT_TRUE(load("100").loaded);
    tick("0001");
    // The second load of the same member stands for a refresh, and the tick must survive it.
    ASSERT_TRUE(load("100").loaded);
    EXPECT_EQ(listed(), QStringList{"0001-001:100.00/0.00/1/"});
    ASSERT_TRUE(load("200").loaded);
    EXPECT_EQ(listed(), QStringList{"0001-001:300.00/0.00/0/"});
    ASSERT_TRUE(load("100").loaded);
    EXPECT_EQ(listed(), QStringList{"0001-001:100.00/0.00/0/"});   // the ticks went with the other member's load
}

// The origin 0002 holds 400 and the destination 0020 has no instance at first. The load has to
// supply the missing one, hide both rows and pass the amount on.
TEST_P(ProductLoadTest, OneCustodyPairHidesBothRowsAndNeedsBoth) {
    execAll("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cprocusori = '0002', cprocusdes = '0020'");
    // The parameters were changed directly in the table, so they are read again before the load
    // that depends on the new codes.
    reloadParameters();
    instance("100", "0001", "001", 100);
    // The interest of 30 shows neither in the listed row nor in the amount for the destination:
    // both expect 400 and not 430.
    instance("100", "0002", "001", 400, 30);
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    // The destination is made with zero balances, listed and hidden.
    EXPECT_EQ(listed(), (QStringList{"0001-001:100.00/0.00/0/", "0002-001:400.00/0.00/0/ORI", "0020-001:0.00/0.00/0/DES"}));
    EXPECT_EQ(visibleCodes(), QStringList{"0001-001"});
    // The amount for the destination is the origin's principal.
    EXPECT_EQ(ctx.values.vpbn_nmtocusdesp, Decimal(400));

    // A destination product that cannot be listed (priority 0): the refusal, and no projection.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cprioridad = 0 WHERE ccoddeducc = '0020'")));
    // Drops the messages of the first load, so that the last one shown belongs to the refusal.
    shown.clear();
    const MemberLoadOutcome out = load("100");
    // Compared with an optional holding false. An empty optional, meaning that the load had
    // nothing to say about the projection, would not pass.
    EXPECT_EQ(out.projectionEnabled, std::optional<bool>(false));
    EXPECT_FALSE(out.loaded);
    EXPECT_EQ(shown.last(), QStringLiteral("Mensaje del sistema|El  Asociado  no cuenta con productos para custodias"));
}

// With several pairs the amounts take a detour: the origins' balances are stored in asprmtocus and
// the destinations get theirs from there. Each destination takes the amount of the origin at the
// same position.
TEST_P(ProductLoadTest, SeveralCustodyPairsReadTheirAmountsBackFromTheSnapshot) {
    product("0031", "Origen 1", "N");
    product("0032", "Origen 2", "N");
    product("0041", "Destino 1", "N");
    product("0042", "Destino 2", "N");
    execAll("UPDATE ascondlabo SET ccustofirme = 'C'; UPDATE asparamete SET cusamaspcu = 'S', cprocusor1 = '0031',"
            " cprocusor2 = '0032', cprocusde1 = '0041', cprocusde2 = '0042'");
    reloadParameters();
    // The switch in the context is set by hand beside the parameter column.
    ctx.switches.prp_cusamaspcu = QStringLiteral("S");
    instance("100", "0031", "001", 300, 20);
    instance("100", "0001", "001", 100);
    // A leftover amount from an earlier load. If the snapshot were not replaced, the second
    // destination would receive 99 instead of 0.
    insert(QStringLiteral("asprmtocus"), {{"cidasociad", "100"}, {"ccoddeducc", "0032"}, {"cnumdeducc", "001"}, {"nmtoprinci", 99}});
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    // Origin 2 was made with zero balances, so its destination receives 0.
    EXPECT_EQ(rows(QStringLiteral("asprmtocus"), QStringLiteral("cidasociad, ccoddeducc, cnumdeducc, nmtoprinci"),
                   QStringLiteral("ccoddeducc")),
              QStringLiteral("100/0031/001/320 100/0032/001/0"));
    EXPECT_EQ(ctx.values.vpbn_nmtocusdes[0], Decimal(320));
    EXPECT_TRUE(ctx.values.vpbn_nmtocusdes[1].isZero());
    EXPECT_EQ(visibleCodes(), QStringList{"0001-001"});

    // A failed snapshot insert stops the load with an empty list, the old snapshot intact.
    shown.clear();
    // Statements that match the pattern fail and the others reach the real connection. The
    // fixture's own reads keep using conn() and see the true state of the tables.
    ForwardingConnection fc(conn());
    fc.failing = QRegularExpression(QStringLiteral("INSERT INTO asprmtocus"));
    const MemberLoadOutcome out = loader(fc).validate(QStringLiteral("100"));
    EXPECT_EQ(out.projectionEnabled, std::optional<bool>(false));
    EXPECT_TRUE(ctx.curdededucaso01.isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(
        QStringLiteral("Mensaje del sistema|Se produjo una inconsistencia al guardar los saldos de los productos custodia.")));
    // The amounts of the first load must still be there. A replacement that removed the old rows
    // and did not undo it would leave this text empty.
    EXPECT_EQ(rows(QStringLiteral("asprmtocus"), QStringLiteral("nmtoprinci"), QStringLiteral("ccoddeducc")), QStringLiteral("320 0"));
}

TEST_P(ProductLoadTest, AFailedProductOrChargeStatementLeavesNothingToProject) {
    // A good load comes first, so that the list has a row to lose. Otherwise the checks for an
    // empty list would pass without proving anything.
    instance("100", "0001", "001", 100);
    ASSERT_TRUE(load("100").loaded);
    ASSERT_FALSE(ctx.curdededucaso01.isEmpty());
    struct Case {
        const char* failing;
        const char* message;
    };
    // The first pattern hits the statement that reads the products together with their frozen
    // marks, the second the one that joins charges to products. They fail at different stages,
    // hence the different messages.
    for (const Case& c : {Case{"FROM deprodcong f WHERE", "Mensaje del sistema|No se pudieron leer los productos del Asociado.\n"},
                          Case{"JOIN dederecarg", "Mensaje del sistema|No se pudieron calcular los cargos de los productos.\n"}}) {
        SCOPED_TRACE(c.failing);
        shown.clear();
        ForwardingConnection fc(conn());
        fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const MemberLoadOutcome out = loader(fc).validate(QStringLiteral("100"));
        EXPECT_EQ(out.projectionEnabled, std::optional<bool>(false));
        EXPECT_FALSE(out.loaded);
        ASSERT_EQ(shown.size(), 1);
        // Compared by its beginning only, because text of the failure itself may follow the line
        // break.
        EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.message))) << shown[0].toStdString();
        EXPECT_TRUE(ctx.curdecodcargo01.isEmpty());
        // The product list must be empty when its own statement failed. For a failed charge
        // statement the test checks the charges and the outcome and leaves the list open.
        if (shown[0].contains(QStringLiteral("los productos del"))) EXPECT_TRUE(ctx.curdededucaso01.isEmpty());
    }
}

// A charge is listed for its product whether that is ticked or not, but it has an amount only when
// the product is ticked and the charge is computed at liquidation.
TEST_P(ProductLoadTest, ChargesFollowTheTicks) {
    instance("100", "0001", "001", 1000);
    instance("100", "0002", "001", 500);
    charge("C1", "0001", "S", 2);
    charge("C2", "0001", "N", 2);
    charge("C3", "0002", "S", 10);
    charge("C4", "0002", "S", 1);
    ASSERT_TRUE(load("100").loaded);
    // Nothing is ticked after the load, so the four charges are present with zero amounts.
    EXPECT_EQ(charges(), (QStringList{"C1/0001/0.00/Ahorro", "C2/0001/0.00/Ahorro", "C3/0002/0.00/Aporte", "C4/0002/0.00/Aporte"}));
    tick("0001");
    // Recalculates from the ticks in the context. C1 becomes 2 percent of 1000, which is 20. C2
    // stays at zero because it is not computed, C3 and C4 because 0002 was not ticked.
    ASSERT_EQ(products(conn()).met_traecargos(QStringLiteral("100")), 1);
    EXPECT_EQ(charges(), (QStringList{"C1/0001/20.00/Ahorro", "C2/0001/0.00/Ahorro", "C3/0002/0.00/Aporte", "C4/0002/0.00/Aporte"}));
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal(20));
}

// With the switch on, the amounts come ready from a server procedure and not from the charge
// tables.
TEST_P(ProductLoadTest, ChargesFromTheServerProcedures) {
    instance("100", "0001", "001", 1000);
    ASSERT_TRUE(load("100").loaded);
    tick("0001");
    provide(QStringLiteral("Usp_Gen_Asociados_CalcCargosProdu_Filter"),
            {{"ccodcargos", "S1"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}, {"nmontocargo", Decimal::fromString(u"12.345")}});
    // Set after the load, so that only the recalculation below goes through the procedure.
    ctx.switches.prp_cexuspcarg = QStringLiteral("S");
    ASSERT_EQ(products(conn()).met_traecargos(QStringLiteral("100")), 1);
    // The amount 12.345 is rounded up to cents, 12.35, and the total uses the rounded value. The
    // savings word stays empty, as the supplied row has none.
    EXPECT_EQ(charges(), QStringList{"S1/0001/12.35/"});
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal::fromString(u"12.35"));
}

// The interest is dropped when two conditions meet: the switch is on and the product is marked in
// cpagainliq. Product 0005 has no such mark and keeps its 50 either way.
TEST_P(ProductLoadTest, ProductsThatPayNoInterestOf0233) {
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cpagainliq = 'S' WHERE ccoddeducc = '0001'")));
    product("0005", "Otro", "N");
    instance("100", "0001", "001", 1000, 50);
    instance("100", "0005", "001", 1000, 50);
    ctx.switches.prp_noliquidainter = true;
    ASSERT_TRUE(load("100", "0233").loaded);
    EXPECT_EQ(listed(), (QStringList{"0001-001:1000.00/0.00/0/", "0005-001:1000.00/50.00/0/"}));
    ctx.switches.prp_noliquidainter = false;
    // The same member again with the switch off. The interest of 50 comes back, which shows that
    // the first load zeroed it in the list and not in the stored instance.
    ASSERT_TRUE(load("100", "0233").loaded);
    EXPECT_EQ(listed(), (QStringList{"0001-001:1000.00/50.00/0/", "0005-001:1000.00/50.00/0/"}));
}

// The TEST_P bodies need this to run with a database engine as parameter. The plain TEST cases
// above need no database and run without it.
VELNOR_DB_TEST_SUITE(ProductLoadTest);
