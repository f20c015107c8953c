// The interest of a credit at liquidation as a table of cases over one loan: 36,000.00 at
// 12% over a day base of 360 earns 12.00 a day; the working date is 30/12/2026 and the
// real payment date 20/12/2026 unless a case says otherwise.
#include "formas/members/liquidation/interest/LiquidationInterest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace members::liquidation;

namespace {

InterestInputs loan() {
    InterestInputs x;
    x.in = Installation::fixed({});
    x.today = QDate(2026, 12, 30);
    x.resignation = QDate(2026, 12, 10);
    x.caplfecren = QStringLiteral("N");
    x.realPayment = QDate(2026, 12, 20);
    x.rate = Decimal(12);
    x.balance = Decimal(36000);
    return x;
}

PayrollInstalment instalment(const char* status, const QDate& cutOff, const char* interest, const char* arrears = "0",
                             const char* amortisation = "0") {
    return {QString::fromLatin1(status), cutOff, Decimal::fromString(QString::fromLatin1(interest)),
            Decimal::fromString(QString::fromLatin1(arrears)), Decimal::fromString(QString::fromLatin1(amortisation))};
}

const QDate kCut(2026, 12, 25);   // an overdue cut-off, five days before the working date

Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Current interest charged at liquidation with a server frequency of 14 days, paid on `paid`.
void fortnightly(InterestInputs& x, const QDate& paid) {
    x.serverDate = true;
    x.serverDateAnswer = ServerInterestDate{QStringLiteral("S"), {}, {}, {}, {}, {}, {}, Decimal(14), {}};
    x.realPayment = paid;
}

}  // namespace

TEST(LiquidationInterestTest, CasesWorkedByHand) {
    struct Case {
        const char* name;
        std::function<void(InterestInputs&)> arrange;
        Decimal interest;
        bool projected = false;
    };
    const std::vector<Case> cases = {
        // 10 days × 12.00.
        {"ten days", [](InterestInputs&) {}, dec("120.00")},
        {"paid on the end date", [](InterestInputs& x) { x.realPayment = x.today; }, Decimal()},
        {"paid after the end date", [](InterestInputs& x) { x.realPayment = x.today.addDays(1); }, Decimal()},
        {"0090 paid after the end date keeps its pending interest",
         [](InterestInputs& x) {
             x.in = Installation::fixed(QStringLiteral("0090"));
             x.realPayment = x.today.addDays(1);
             x.pending0090 = Decimal(35);
         },
         Decimal(35)},
        // Up to the resignation on 10/12, before the cut-off of 25/12: no days; the overdue 5 + 1 stand.
        {"a resignation date in the past",
         [](InterestInputs& x) {
             x.caplfecren = QStringLiteral("S");
             x.realPayment = QDate(2026, 12, 1);
             x.instalments = {instalment("T", kCut, "5", "1")};
         },
         dec("6.00")},
        // 5 days from the cut-off on 36,000 − 6,000: 50.00, plus 30 + 5 overdue.
        {"an overdue instalment in transit", [](InterestInputs& x) { x.instalments = {instalment("T", kCut, "30", "5", "6000")}; },
         dec("85.00")},
        // Projected: the pending interest counts pending instalments only; the base and the days stay.
        {"the transit projected",
         [](InterestInputs& x) {
             x.transitProjected = true;
             x.instalments = {instalment("T", kCut, "30", "5", "6000")};
         },
         dec("50.00"), true},
        {"a pending instalment stops the projection",
         [](InterestInputs& x) {
             x.transitProjected = true;
             x.instalments = {instalment("P", kCut, "30", "5", "6000")};
         },
         dec("85.00")},
        // Seven days with the current interest charged and a server frequency of 14: 14 × 12.00.
        {"seven days charged as fourteen", [](InterestInputs& x) { fortnightly(x, QDate(2026, 12, 23)); }, dec("168.00")},
        {"eight days stay eight", [](InterestInputs& x) { fortnightly(x, QDate(2026, 12, 22)); }, dec("96.00")},
        // The server's amount of an instalment cut after the working date replaces the period and the pending interest.
        {"the server's amount",
         [](InterestInputs& x) {
             x.serverDate = true;
             x.serverDateAnswer = ServerInterestDate{QStringLiteral("S"), QStringLiteral("S"), {}, {}, {}, QDate(2026, 12, 30),
                                                     Decimal(77), {}, QDateTime(QDate(2027, 1, 15), QTime(0, 0))};
             x.instalments = {instalment("T", kCut, "30", "5")};
         },
         dec("77.00")},
        // 3,150 × 12% × 10 / 360 = 10.50 → 11; 3,147 → 10.49 → 10.
        {"units at the half", [](InterestInputs& x) { x.credoninte = true; x.balance = Decimal(3150); }, Decimal(11)},
        {"units below the half", [](InterestInputs& x) { x.credoninte = true; x.balance = Decimal(3147); }, Decimal(10)},
        // Nothing owed for the period; pending 12.30 of arrears: 12 would leave less than the arrears, so 12.30 for 0071.
        {"0071 keeps the cents below its arrears",
         [](InterestInputs& x) {
             x.in = Installation::fixed(QStringLiteral("0071"));
             x.credoninte = true;
             x.balance = Decimal();
             x.instalments = {instalment("T", x.today.addDays(-1), "0", "12.30")};
         },
         dec("12.30")},
        {"others round the arrears to units",
         [](InterestInputs& x) {
             x.credoninte = true;
             x.balance = Decimal();
             x.instalments = {instalment("T", x.today.addDays(-1), "0", "12.30")};
         },
         Decimal(12)},
        // 0190: days from the real payment date on the whole balance, no pending interest: 120.00.
        {"0190",
         [](InterestInputs& x) {
             x.in = Installation::fixed(QStringLiteral("0190"));
             x.instalments = {instalment("T", kCut, "30", "5", "6000")};
         },
         dec("120.00")},
        // 0090 with 6,000 in transit on 3,600: interest on the whole balance, 3,600 × 12% × 5 / 360 = 6.00.
        {"0090 above the balance",
         [](InterestInputs& x) {
             x.in = Installation::fixed(QStringLiteral("0090"));
             x.balance = Decimal(3600);
             x.instalments = {instalment("T", kCut, "30", "5", "6000")};
         },
         dec("6.00")},
        // Others: the base floored at 0, so only the overdue 30 + 5.
        {"others above the balance",
         [](InterestInputs& x) {
             x.balance = Decimal(3600);
             x.instalments = {instalment("T", kCut, "30", "5", "6000")};
         },
         dec("35.00")},
        // 10.555 → 10.56, plus 30 and 7 of every pending or in-transit instalment whatever its date.
        {"a revolving line",
         [](InterestInputs& x) {
             x.revolving = true;
             x.ninterevol = dec("10.555");
             x.accruedMode = true;
             x.instalments = {instalment("T", kCut, "30"), instalment("P", QDate(2027, 2, 25), "7"), instalment("A", kCut, "99")};
         },
         dec("47.56")},
        {"the accrued mode, unrounded", [](InterestInputs& x) { x.accruedMode = true; x.accrued = dec("33.333"); }, dec("33.333")},
        {"0362 returned instalments",
         [](InterestInputs& x) {
             x.returnedAsked = true;
             x.returned = ServerReturnedInterest{QStringLiteral("S"), dec("44.4444"), {}, {}};
         },
         dec("44.4444")},
        {"0362 descending credits not returned go on",
         [](InterestInputs& x) {
             x.descendingAsked = true;
             x.descending = ServerReturnedInterest{QStringLiteral("N"), dec("44.4444"), QStringLiteral("N"), {}};
         },
         dec("120.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterestInputs x = loan();
        c.arrange(x);
        const InterestResult r = met_calcinterliqui(x);
        EXPECT_EQ(r.interest, c.interest) << r.interest.toString(6).toStdString();
        EXPECT_EQ(r.ccplatraref, c.projected);
        EXPECT_FALSE(r.failed);
    }
}

TEST(LiquidationInterestTest, RefusalsMarksAndMessages) {
    InterestInputs x = loan();
    x.loanRead = false;
    InterestResult r = met_calcinterliqui(x);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.interest.isZero());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QStringLiteral("El proceso de liquidación no podrá cobrar intereses ya que no se pudo recuperar la "
                                                 "fecha de pago real."));
    EXPECT_EQ(r.messages[0].icon, Dialogs::Icon::Information);

    x = loan();
    x.returnedAsked = true;
    x.returned = ServerReturnedInterest{QStringLiteral("N"), Decimal(5), QStringLiteral("S"), QStringLiteral("Crédito en revisión")};
    r = met_calcinterliqui(x);
    EXPECT_TRUE(r.interest.isZero());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text + u'|' + r.messages[0].title, QStringLiteral("Crédito en revisión|Mensaje del sistema"));

    // 036200's stop message is shown and the calculation goes on with the switches it gave.
    x = loan();
    x.serverDate = true;
    x.serverDateAnswer = ServerInterestDate{QStringLiteral("N"), {}, QStringLiteral("S"), QStringLiteral("S"),
                                            QStringLiteral("Revise la planilla"), {}, {}, {}, {}};
    r = met_calcinterliqui(x);
    EXPECT_EQ(r.interest, Decimal(120));
    EXPECT_EQ(r.cmantraliq, QStringLiteral("S"));
    EXPECT_EQ(r.cintcorliq, QStringLiteral("N"));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, QStringLiteral("Revise la planilla"));

    x = loan();
    x.in = Installation::fixed(QStringLiteral("0090"));
    EXPECT_EQ(met_calcinterliqui(x).amormaysald, std::optional<bool>(false));
    x.in = Installation::fixed({});
    EXPECT_FALSE(met_calcinterliqui(x).amormaysald.has_value());
}

TEST(LiquidationInterestTest, WhetherACreditIsChargedInterest) {
    const QDate today(2026, 12, 30);
    const std::vector<PayrollInstalment> pendingInterest{instalment("T", kCut, "30")};
    struct Case {
        const char* name;
        std::vector<PayrollInstalment> rows;
        bool projected;
        Decimal rate;
        bool arrears;
        const char* answer;
    };
    for (const Case& c : {Case{"no rate, nothing pending", {}, false, Decimal(), false, "N"},
                          Case{"no rate, interest pending", pendingInterest, false, Decimal(), false, "S"},
                          Case{"no rate, in transit while projected", pendingInterest, true, Decimal(), false, "N"},
                          Case{"a rate", {}, false, Decimal(12), false, "S"},
                          Case{"the arrears flag", pendingInterest, false, Decimal(12), true, "N"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(met_notasainterescredito(c.rows, today, c.projected, c.rate, c.arrears), QString::fromLatin1(c.answer));
    }
}

// Client 0090's pending interest: the overdue interest and arrears while the loan bears a
// rate, else 0 with prp_saldmenoram saying whether the balance is below the amortisation
// still to come (instalments after the working date, pending or in transit).
TEST(LiquidationInterestTest, PendingInterestOf0090AndTheBalanceBelowWhatIsToCome) {
    const QDate today(2026, 12, 30), later(2027, 1, 25);
    struct Case {
        const char* name;
        std::vector<PayrollInstalment> rows;
        Decimal rate, balance;
        bool pendingOnly;
        Decimal pending;
        std::optional<bool> saldmenoram;
    };
    const std::vector<PayrollInstalment> overdue{instalment("T", kCut, "30", "4"), instalment("P", kCut, "10", "1"),
                                                 instalment("A", kCut, "99", "9")};
    const std::vector<PayrollInstalment> toCome{instalment("T", later, "0", "0", "600"), instalment("P", later, "0", "0", "500")};
    for (const Case& c : {
             // 30 + 4 + 10 + 1: the applied instalment does not count.
             Case{"rate and overdue interest", overdue, Decimal(12), Decimal(1000), false, Decimal(45), std::nullopt},
             Case{"pending alone for the second check", overdue, Decimal(12), Decimal(1000), true, Decimal(11), std::nullopt},
             // No rate: 0, and 1,000 is below 600 + 500 still to come.
             Case{"no rate, balance below what is to come", toCome, Decimal(), Decimal(1000), false, Decimal(), true},
             Case{"no rate, balance covers what is to come", toCome, Decimal(), Decimal(1100), false, Decimal(), false},
             Case{"a rate and nothing overdue", toCome, Decimal(12), Decimal(1000), false, Decimal(), true},
             Case{"the second check leaves the mark alone", toCome, Decimal(), Decimal(1000), true, Decimal(), std::nullopt},
         }) {
        SCOPED_TRACE(c.name);
        const PendingInterest p = met_validarinteresescredito(c.rows, today, c.rate, c.balance, c.pendingOnly);
        EXPECT_EQ(p.pending, c.pending);
        EXPECT_EQ(p.saldmenoram, c.saldmenoram);
    }
    // The interest reports the mark while the transit is not projected, and leaves it alone otherwise.
    InterestInputs x = loan();
    x.in = Installation::fixed(QStringLiteral("0090"));
    x.saldmenoram0090 = true;
    EXPECT_EQ(met_calcinterliqui(x).saldmenoram, std::optional<bool>(true));
    x.transitProjected = true;
    EXPECT_FALSE(met_calcinterliqui(x).saldmenoram.has_value());
}
