// The liquidation's totals: the cancellation of the credits in list order, the pay-out
// enabling rule, what the remainder box does to the pay-out options, client 0414's
// totals, and its resignation charge.
#include "LiquidationFixture.h"

#include "formas/members/liquidation/totals/LiquidationTotals.h"
#include "formas/members/liquidation/totals/ResignationCharge.h"

using namespace members::liquidation;

namespace {

// The defaults are neutral, so a case names only what it changes: credit(1000, 1, 10, 50) is a
// balance of 1000 with 10 of interest and 50 of arrears. Priority 0 has a rule of its own in the
// cancellation.
LiquidationLoan credit(int balance, qint64 priority = 1, int interest = 0, int arrears = 0, int inTransit = 0,
                       bool projected = false) {
    LiquidationLoan l;
    l.nsaldocred = Decimal(balance);
    l.nprioridad = priority;
    l.ninteres = Decimal(interest);
    l.nintermora = Decimal(arrears);
    l.ntransito = Decimal(inTransit);
    l.lcplatraref = projected;
    return l;
}

// The amounts as text in row order, so one comparison checks both the figures and which credit
// received them; a credit that receives nothing still shows as "0.00".
QStringList cancelled(const LiquidationContext& ctx) {
    QStringList out;
    for (const LiquidationLoan& l : ctx.curcrprestamo01.allRows()) out << l.nmtocancel.toString();
    return out;
}

}  // namespace

// What the products leave after the charges is handed out credit by credit. With 1000 against 600,
// 300 and 500, the first two are covered in full and the third gets the last 100. Charges of 150
// against products of 100 give zero, not a negative amount.
TEST(LiquidationTotalsTest, TheCancellationInListOrder) {
    struct Case {
        const char* name;
        const char* client;
        int products, charges;
        std::vector<LiquidationLoan> credits;
        QStringList cancel;
        Decimal total;
    };
    // Priority 0 with 77 already entered: the cancellation must leave the 77 alone, and the
    // expected total of 900 counts only the 600 and the 300 around it.
    LiquidationLoan byHand = credit(900, 0);
    byHand.nmtocancel = Decimal(77);
    // With interest 0 the arrears of 50 count, so 1020 of products is used up on a due of 1050.
    // With interest 10 only 1010 is due, except for client 0220, where it is 1060. The 400 in
    // transit lowers the due to 600 only when lcplatraref is set.
    const std::vector<Case> cases = {
        {"nothing ticked", "", 0, 0, {credit(600), credit(300)}, {"0.00", "0.00"}, Decimal()},
        {"charges above the products", "", 100, 150, {credit(600)}, {"0.00"}, Decimal()},
        {"an amount falling between credits", "", 1000, 0, {credit(600), credit(300), credit(500)}, {"600.00", "300.00", "100.00"},
         Decimal(1000)},
        {"exactly what is due", "", 600, 0, {credit(600), credit(300)}, {"600.00", "0.00"}, Decimal(600)},
        {"priority 0 keeps its amount", "", 1000, 0, {credit(600), byHand, credit(300)}, {"600.00", "77.00", "300.00"}, Decimal(900)},
        {"arrears with interest 0", "", 1020, 0, {credit(1000, 1, 0, 50), credit(300)}, {"1020.00", "0.00"}, Decimal(1020)},
        {"arrears beside interest", "", 2000, 0, {credit(1000, 1, 10, 50)}, {"1010.00"}, Decimal(1010)},
        {"0220 adds the arrears", "0220", 2000, 0, {credit(1000, 1, 10, 50)}, {"1060.00"}, Decimal(1060)},
        {"in transit projected", "", 2000, 0, {credit(1000, 1, 0, 0, 400, true)}, {"600.00"}, Decimal(600)},
        {"in transit not projected", "", 2000, 0, {credit(1000, 1, 0, 0, 400, false)}, {"1000.00"}, Decimal(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiquidationContext ctx;
        ctx.values.vpbn_totalproducto = Decimal(c.products);
        ctx.values.vpbn_cargototal = Decimal(c.charges);
        for (const LiquidationLoan& l : c.credits) ctx.curcrprestamo01.append(l);
        met_calculacancelacion(ctx, Installation::fixed(QString::fromLatin1(c.client)));
        EXPECT_EQ(cancelled(ctx), c.cancel);
        EXPECT_EQ(ctx.values.vpbn_totalcreditos, c.total);
    }
}

TEST(LiquidationTotalsTest, TheEnablingRuleAndTheRemainderBox) {
    LiquidationValues v;
    v.vpbc_cperdesliq = QStringLiteral("CNPT");
    v.vpbn_totalproducto = Decimal(1000);
    v.vpbn_totalcreditos = Decimal(1000);
    EXPECT_FALSE(payoutEnabling(v, Installation::fixed({})).chkproducto.enabled) << "equal is not above";
    EXPECT_EQ(payoutEnabling(v, Installation::fixed({})).opgtipsolic.shown, std::optional<bool>(false));
    v.vpbn_totalcreditos = Decimal(999);
    EXPECT_TRUE(payoutEnabling(v, Installation::fixed({})).chkproducto.enabled);
    EXPECT_EQ(remainderOf(v), Decimal(1));

    struct Case {
        const char* name;
        const char* client;
        Decimal value;
        bool transit;
        const char* account;
        Decimal shown;
        bool disableAll, ticked;
        // Empty is expected where neither transit nor an account is given, false where transit is
        // asked for at a zero value. A plain bool would lose that difference.
        std::optional<bool> accountShown;
        bool editable;
    };
    const Decimal negative(-50), positive(250);
    // A value of zero or less disables the options and is shown as zero, but 0220 shows -50 and
    // keeps them enabled. A positive value ticks transit when the flag is set or an account is
    // given, and the account is editable only in the case where none was given.
    for (const Case& c : {Case{"zero", "", Decimal(), false, "", Decimal(), true, false, std::nullopt, false},
                          Case{"negative shown as zero", "", negative, false, "", Decimal(), true, false, std::nullopt, false},
                          Case{"negative for 0220", "0220", negative, false, "", negative, false, false, std::nullopt, false},
                          Case{"positive", "", positive, false, "", positive, false, false, std::nullopt, false},
                          Case{"transit without account", "", positive, true, "", positive, false, true, true, true},
                          Case{"transit with account", "0220", positive, false, "2300", positive, false, true, true, false},
                          Case{"transit at zero", "", Decimal(), true, "", Decimal(), true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        const RemainderEffect e = remainderSet(c.value, Installation::fixed(QString::fromLatin1(c.client)), c.transit,
                                               QString::fromLatin1(c.account));
        EXPECT_EQ(e.shown, c.shown);
        EXPECT_TRUE(e.untickAll);
        EXPECT_EQ(e.disableAll, c.disableAll);
        EXPECT_EQ(e.transitTicked, c.ticked);
        EXPECT_EQ(e.transitAccountShown, c.accountShown);
        EXPECT_EQ(e.transitAccountEditable, c.editable);
        EXPECT_EQ(e.transitAccount, QString::fromLatin1(c.account));
    }
    EXPECT_TRUE(remainderSet(positive, Installation::fixed(QStringLiteral("003200")), false, {}).hideAccountControls);
}

TEST(LiquidationTotalsTest, TotalsOf0414) {
    LiquidationValues v;
    v.vpbn_totalproducto = Decimal(5000);
    v.vpbn_cargototal = Decimal(100);
    v.vpbn_totalcreditos = Decimal(3000);
    totalsOf0414(v, Decimal(250), true, true);
    EXPECT_EQ(v.vlcn_montocred, Decimal(3250));
    EXPECT_EQ(v.vlcn_montoso, Decimal(1650));
    // With the last flag off the 250 stays out: 5000 - 100 - 3000 = 1900, against 5000 - 100 -
    // 3250 = 1650 before. As v is used again, this also shows that the sums start from
    // vpbn_totalcreditos and not from the previous vlcn_montocred.
    totalsOf0414(v, Decimal(250), true, false);
    EXPECT_EQ(v.vlcn_montocred, Decimal(3000));
    EXPECT_EQ(v.vlcn_montoso, Decimal(1900));
    // With the first flag off both results are set to zero, replacing the 3000 and 1900 of the
    // call before.
    totalsOf0414(v, Decimal(250), false, true);
    EXPECT_TRUE(v.vlcn_montocred.isZero());
    EXPECT_TRUE(v.vlcn_montoso.isZero());
}

TEST(ResignationChargeTest, OverTermPaymentsAndLine) {
    const ResignationChargeDefinition m{QStringLiteral("M"), QStringLiteral("S"), Decimal::fromString(u"2.5")};
    struct Case {
        const char* name;
        std::optional<ResignationChargeDefinition> charge;
        const char* line;
        qint64 term, paid;
        Decimal expected;
    };
    const Decimal charged = Decimal::fromString(u"25.0");   // 1,000.00 × 2.5 / 100
    for (const Case& c : {Case{"fewer than half", m, "0000000001", 12, 5, charged},
                          Case{"exactly half", m, "0000000001", 12, 6, Decimal()},
                          Case{"odd term rounds up", m, "0000000016", 7, 3, charged},
                          Case{"odd term at its half", m, "0000000016", 7, 4, Decimal()},
                          Case{"another line", m, "0000000003", 12, 0, Decimal()},
                          Case{"not marked for resignations", ResignationChargeDefinition{"M", "N", Decimal(2)}, "0000000002", 12,
                               0, Decimal()},
                          Case{"no charge", std::nullopt, "0000000004", 12, 0, Decimal()}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resignationCharge(c.charge, QString::fromLatin1(c.line), c.term, c.paid, Decimal(1000)), c.expected);
    }
    // 333.33 x 2.5 / 100 = 8.33325 comes back with all five decimals, so a caller that needs two
    // must round for itself.
    EXPECT_EQ(resignationCharge(m, QStringLiteral("0000000001"), 12, 0, Decimal::fromString(u"333.33")),
              Decimal::fromString(u"8.33325")) << "not rounded";
}

class ResignationChargeReadTest : public LiquidationTest {};

// C1 is linked to the line first, with 9 percent, but its caplisobre is "A"; the read must pass it
// over and return C2, whose caplisobre is "M".
TEST_P(ResignationChargeReadTest, TheLinesFirstBalanceCharge) {
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C1"}, {"caplisobre", "A"}, {"nvalorporc", Decimal(9)}});
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C2"}, {"caplisobre", "M"}, {"capliqrenu", "S"}, {"nvalorporc", Decimal(3)}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "C1"}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "C2"}});
    const auto read = readResignationCharge(conn(), QStringLiteral("0000000001"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->capliqrenu, QStringLiteral("S"));
    EXPECT_EQ(read->nvalorporc, Decimal(3));
    // A line with no linked charge gives an empty result, the case in which resignationCharge
    // answers zero.
    EXPECT_FALSE(readResignationCharge(conn(), QStringLiteral("0000000002")));
}

VELNOR_DB_TEST_SUITE(ResignationChargeReadTest);
