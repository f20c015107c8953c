// The new rate, term and instalment of a loan moved to its liquidation line, over the
// clients, the member parameter cutidatcre and the line's adjustment kind, with the
// server's routines as doubles that answer, refuse or fail.
#include "LineChangeSample.h"

#include "formas/members/liquidation/posting/LineChange.h"
#include "formas/members/liquidation/posting/LineChangePlan.h"

#include "db/Cursor.h"
#include "services/loans/Instalment.h"
#include "services/loans/LineRate.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace members::liquidation;

namespace {

// Builds the number from text, so values such as 15.5 or 0.3 don't pass through a binary double
// first.
Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

// The server's routines: each named one answers its row (or fails); every call is kept.
struct Doubles {
    // A name listed here counts as present on the server, but its call returns false before a row
    // is built.
    QSet<QString> failing;
    // The columns are held as ordered pairs, so the cursor gets them in the order the case wrote
    // them. A name found neither here nor in `failing` is a routine the server doesn't have.
    QHash<QString, std::vector<std::pair<QString, Value>>> answers;
    QStringList calls;
    // The arguments of the latest call to a name, as text; a second call to the same name replaces
    // the first one's.
    QHash<QString, QStringList> args;
    // Differs from 14, the rate the origin line's increment gives, so a test can tell which of the
    // two sources the plan used.
    Decimal lineRate = d("15.5");
    // Stays empty until the destination's ranges are asked for a rate, which lets a test prove
    // that they weren't.
    std::optional<Decimal> ratedValue;
    int renewal = 0;

    // The functions capture `this`, so the server may be used only while this object lives and
    // stays in place. `ChangeCase::plan` builds it afresh for one call, and the case reads `args`
    // and `ratedValue` afterwards.
    LineChangeServer server() {
        LineChangeServer s;
        s.has = [this](const QString& name) { return answers.contains(name) || failing.contains(name); };
        auto call = [this](const QString& name, const Params& a, Cursor* out) {
            // Name and arguments are kept before the failure check, so a call that fails leaves
            // its trace too.
            calls << name;
            QStringList text;
            for (const Value& v : a) text << v.toString();
            args[name] = text;
            if (failing.contains(name)) return false;
            QStringList columns;
            Cursor::Row values;
            // A name without an arranged answer gives an empty list here: the call then succeeds
            // with a cursor that has no columns and no row, which is different from failing.
            for (const auto& [c, v] : answers.value(name)) {
                columns << c;
                values.push_back(v);
            }
            // A caller that wants no result passes a null cursor; the call is still recorded and
            // still succeeds.
            if (out) {
                *out = Cursor(columns);
                if (!values.empty()) out->append(values);
            }
            return true;
        };
        s.call = call;
        // Both ways of calling share one double, so whether a failure refuses the change or is
        // passed over is decided by the plan and not by the answer it gets.
        s.tolerated = call;
        s.cambtasa = [this](const QString&, const Decimal& value) -> std::optional<Decimal> {
            ratedValue = value;
            return lineRate;
        };
        s.renewalTerm = [this](const QString&) { return renewal; };
        return s;
    }
};

// One loan with everything the plan reads, set to a base case that a table row then alters.
// Unaltered, it is cutidatcre "N" with adjustment "C", no client code, a balance of 1000, and a
// rate of 12 + 2 = 14.
struct ChangeCase {
    LineChangeLoan loan;
    LineChangeSettings settings;
    LineChangeFacts facts;
    Doubles doubles;

    ChangeCase() {
        loan = sampleLineChangeLoan();
        settings.cutidatcre = QStringLiteral("N");
        settings.consecutive = QStringLiteral("7");
        settings.user = QStringLiteral("ANA");
        settings.today = QDate(2026, 12, 30);
        facts.origin = ChangeLine{QStringLiteral("L1"), QStringLiteral("CN"), QStringLiteral("N"), {}, {}, QStringLiteral("N"),
                                  QStringLiteral("1301"), QStringLiteral("1302"), QStringLiteral("C"), Decimal(2)};
        // The increment here is 0 against the origin's 2, so a rate of 14 can come from the origin
        // line alone.
        facts.destination = ChangeLine{QStringLiteral("L2"), QStringLiteral("CN"), QStringLiteral("N"), {}, {},
                                       QStringLiteral("N"), QStringLiteral("1401"), QStringLiteral("1402"),
                                       QStringLiteral("C"), Decimal(0)};
        // Above the sample's principal of 1500, so where the plan compares the two, this is the
        // amount financed.
        facts.approved = Decimal(2000);
        // Enters the term only where the term is kept: 24 - 6 payments made - 3 = 15 instalments
        // left to pay, against 24 - 6 = 18 without it.
        facts.pendingItems = 3;
    }
    void client(const char* code) { settings.in = Installation::fixed(QString::fromLatin1(code)); }
    LineChangePlan plan() { return planLineChange(loan, QStringLiteral("L2"), settings, facts, doubles.server()); }
};

// The level instalment at the new rate 14 (12 + the origin line's increment 2).
Decimal q(const Decimal& financed, int term, int frequency = 30, const Decimal& rate = Decimal(14)) {
    // The expected value comes from the same service function that computes instalments, so the
    // table checks which amount, term, rate and frequency the plan picks, not the formula itself.
    // The result is dereferenced unchecked: pass values that have an instalment.
    return *loans::fun_calccuota(QStringLiteral("CN"), 360, financed, term, 0, rate, frequency, QStringLiteral("L2"));
}
// The number of 30-day instalments that a balance of 1000 needs at the given rate when the
// instalment is fixed, cut to a whole number. The balance is written in here, so a case that
// changes the loan's balance can't use it.
int oldInstalmentTerm(const Decimal& instalment, const Decimal& rate = Decimal(14)) {
    return int(*loans::fnc_calculaperiodoliq(QStringLiteral("CN"), Decimal(1000), rate, instalment, 360, 30, 0));
}

// What a row expects of the plan. `instalment` is the one computed and `written` the one stored;
// they differ only in the 999 row, where 18 instalments are worked out but the loan keeps its 100.
struct Expect {
    int term;
    Decimal instalment;
    Decimal written;   // what the loan keeps
    bool zeroPayments = false;
};

// Each row changes the base case in the few settings it names, so its expected numbers follow from
// 1000 owed, a term of 24, 6 payments made and a rate of 14, unless the row says otherwise.
TEST(LineChangePlan, TermAndInstalmentByClientAndAdjustment) {
    struct Case {
        const char* name;
        std::function<void(ChangeCase&)> arrange;
        // A function and not a value, so the expected instalment is worked out inside the loop,
        // under the row's own trace.
        std::function<Expect()> expect;
        // Further checks for rows that have them; left empty it is skipped, so it must be tested
        // before the call.
        std::function<void(const LineChangePlan&, const ChangeCase&)> also = {};
    };
    const Case cases[] = {
        {"N, C: any client pays the balance over the term less the payments made", [](ChangeCase&) {},
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
        {"N, C: the term kept, less the payments and the loan's own payroll rows",
         [](ChangeCase& s) { s.settings.prp_cmantplazo = QStringLiteral("S"); },
         [] { return Expect{24, q(Decimal(1000), 15), q(Decimal(1000), 15)}; }},
        {"N, C: 0262 keeps the term, less what is pending and in transit on the server",
         [](ChangeCase& s) {
             s.client("0262");
             // 1 in transit and 2 pending make 24 - 6 - 3 = 15. In the next row the procedure is
             // absent and the instalment is spread over 18, although `facts.pendingItems` is still
             // 3: this client's count comes from the server.
             s.doubles.answers[linechange::kPendingItems] = {{"transito", 1}, {"pendientes", 2}};
         },
         [] { return Expect{24, q(Decimal(1000), 15), q(Decimal(1000), 15)}; },
         [](const LineChangePlan& p, const ChangeCase&) { EXPECT_TRUE(p.generacambiolinea); }},
        {"N, C: 0262 without the procedure", [](ChangeCase& s) { s.client("0262"); },
         [] { return Expect{24, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
        {"N, C: 0114 keeps the term", [](ChangeCase& s) { s.client("0114"); },
         [] { return Expect{24, q(Decimal(1000), 24), q(Decimal(1000), 24)}; },
         [](const LineChangePlan& p, const ChangeCase&) { EXPECT_TRUE(p.generacambiolinea); }},
        {"N, C: 0087 adjusting, the old instalment still pays in fewer instalments",
         [](ChangeCase& s) {
             s.client("0087");
             // At 100 an instalment the 1000 is paid well within the old term, so the instalment
             // stays, the shorter term is taken and `cambiacuota` is false.
             s.settings.prp_cajusplazo = QStringLiteral("S");
         },
         [] { return Expect{oldInstalmentTerm(Decimal(100)), Decimal(100), Decimal(100)}; },
         [](const LineChangePlan& p, const ChangeCase&) { EXPECT_FALSE(p.cambiacuota); }},
        {"N, C: 0087 adjusting, a longer term recomputes the instalment",
         [](ChangeCase& s) {
             s.client("0087");
             s.settings.prp_cajusplazo = QStringLiteral("S");
             // 1000 / 40 is 25 instalments before any interest, already more than the 24 of the
             // old term, which is what forces a new instalment.
             s.loan.instalment = Decimal(40);
         },
         [] {
             // The longer term is used twice: it becomes the loan's term and also the number of
             // instalments over which the new one is computed.
             const int t = oldInstalmentTerm(Decimal(40));
             return Expect{t, q(Decimal(1000), t), q(Decimal(1000), t)};
         },
         [](const LineChangePlan& p, const ChangeCase&) { EXPECT_TRUE(p.cambiacuota); }},
        {"N, C: 0087 without the adjustment", [](ChangeCase& s) { s.client("0087"); },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
        {"N, C: 0220 takes the instalment's term from the server function",
         [](ChangeCase& s) {
             s.client("0220");
             // The answer of 20 changes the instalment alone; the loan's term stays at 24. The
             // column is spelt in mixed case, and the plan has to find it under that spelling.
             s.doubles.answers[linechange::kTermFunction] = {{"PLaz", 20}};
         },
         [] { return Expect{24, q(Decimal(1000), 20), q(Decimal(1000), 20)}; },
         [](const LineChangePlan& p, const ChangeCase& s) {
             EXPECT_TRUE(p.validplazopomeli);
             EXPECT_EQ(s.doubles.args.value(linechange::kTermFunction), (QStringList{"100", "OP1", "24"}));
         }},
        {"N, C: 0449 with payroll type 05 counts one day more",
         [](ChangeCase& s) {
             s.client("0449");
             // The day shows in the frequency: the instalment is computed with 31 days between
             // payments instead of the loan's 30. Client and payroll type are both set for it.
             s.settings.ctipoplani = QStringLiteral("05");
         },
         [] { return Expect{18, q(Decimal(1000), 18, 31), q(Decimal(1000), 18, 31)}; }},
        {"N, C: 0100 without the recalculation keeps the instalment over the term it needs",
         [](ChangeCase& s) {
             s.client("0100");
             // With the switch off, the instalment of 100 is the fixed side and the term gives
             // way. The row after this one leaves the switch at its default and gets the usual 18
             // instalments.
             s.settings.prp_ajustaplazo_grelvimunta = false;
         },
         [] { return Expect{oldInstalmentTerm(Decimal(100)), Decimal(100), Decimal(100)}; }},
        {"N, C: 0100 with the recalculation", [](ChangeCase& s) { s.client("0100"); },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
        {"N, C: 999 adjusting keeps the old instalment on the loan",
         [](ChangeCase& s) {
             s.client("999");
             // The plan still computes the instalment over 18, but hands back the old 100 as the
             // one to write on the loan.
             s.settings.prp_ajustaplazo = true;
         },
         [] { return Expect{18, q(Decimal(1000), 18), Decimal(100)}; }},
        {"N, C: 0032 sets the payments to 0", [](ChangeCase& s) { s.client("0032"); },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18), true}; }},
        {"N, C: 0011 too", [](ChangeCase& s) { s.client("0011"); },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18), true}; }},
        {"N, C: 0020 too", [](ChangeCase& s) { s.client("0020"); },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18), true}; }},
        {"N, not C: instalment and term stay",
         [](ChangeCase& s) { s.facts.destination.cajustarev = QStringLiteral("M"); },
         [] { return Expect{24, Decimal(100), Decimal(100)}; }},
        {"not N, C: the principal over the old term (the approved amount above it)",
         [](ChangeCase& s) { s.settings.cutidatcre = QStringLiteral("S"); },
         [] { return Expect{24, q(Decimal(2000), 24), q(Decimal(2000), 24)}; }},
        {"not N, C: a principal of 1 takes the approved amount",
         [](ChangeCase& s) {
             s.settings.cutidatcre = QStringLiteral("S");
             // 1 counts as no real principal. The approved 900 is lower than both the balance of
             // 1000 and the base case's 2000, so the expected instalment can't come from either of
             // them.
             s.loan.principal = Decimal(1);
             s.facts.approved = Decimal(900);
         },
         [] { return Expect{24, q(Decimal(900), 24), q(Decimal(900), 24)}; }},
        {"not N, C: 0449 with payroll type 05",
         [](ChangeCase& s) {
             s.settings.cutidatcre = QStringLiteral("S");
             s.client("0449");
             s.settings.ctipoplani = QStringLiteral("05");
         },
         [] { return Expect{24, q(Decimal(2000), 24, 31), q(Decimal(2000), 24, 31)}; }},
        {"not N, C: 0100 without the recalculation keeps the instalment",
         [](ChangeCase& s) {
             s.settings.cutidatcre = QStringLiteral("S");
             s.client("0100");
             s.settings.prp_ajustaplazo_grelvimunta = false;
         },
         [] { return Expect{oldInstalmentTerm(Decimal(100)), Decimal(100), Decimal(100)}; }},
        {"not N, C: 0220 sets the payments to 0",
         [](ChangeCase& s) {
             s.settings.cutidatcre = QStringLiteral("S");
             // Unlike under "N", no term function is arranged here: the instalment runs over the
             // full 24, and the count of payments made is to be cleared.
             s.client("0220");
         },
         [] { return Expect{24, q(Decimal(2000), 24), q(Decimal(2000), 24), true}; }},
        {"not N, not C: the old instalment and term",
         [](ChangeCase& s) {
             s.settings.cutidatcre = QStringLiteral("S");
             s.facts.destination.cajustarev = QStringLiteral("M");
         },
         [] { return Expect{24, Decimal(100), Decimal(100)}; }},
        {"the deducted-instalments case: the server's term, mode and frequency",
         [](ChangeCase& s) {
             s.settings.prp_ccuodevdes = QStringLiteral("S");
             // Both the member setting and the origin line must say "S" for the plan to take this
             // path.
             s.facts.origin->ccuodevdes = QStringLiteral("S");
             // The server's term of 30 less its 4 payroll instalments gives 26 for the instalment,
             // at 15 days each. The loan's 6 payments made are not taken off again, and the term
             // kept is the full 30.
             s.doubles.answers[linechange::kNewTerm] = {
                 {"cprodujoin", "N"}, {"nplazocred", 30}, {"cmodcalcin", "CN"}, {"ncantplani", 4}, {"nfrecupago", 15}};
         },
         [] { return Expect{30, q(Decimal(1000), 26, 15), q(Decimal(1000), 26, 15)}; },
         [](const LineChangePlan& p, const ChangeCase& s) {
             EXPECT_TRUE(p.deducted);
             EXPECT_EQ(p.frequency, 15);
             EXPECT_EQ(s.doubles.args.value(linechange::kNewTerm),
                       (QStringList{"L1", "L2", "OP1", "100", "ANA", "30/12/2026", "14"}));
         }},
        {"0044 with deducted instalments: the server's instalment and term",
         [](ChangeCase& s) {
             s.client("0044");
             s.settings.prp_ccuocredes = QStringLiteral("S");
             // Both values are taken as they come: no instalment is computed from the 13.
             s.doubles.answers[linechange::kChangeTerms0044] = {{"nmtocuoNew", d("90")}, {"nnumcuodes", 13}};
         },
         [] { return Expect{13, Decimal(90), Decimal(90)}; }},
        {"0044: an answer of 0 leaves the values",
         [](ChangeCase& s) {
             s.client("0044");
             s.settings.prp_ccuocredes = QStringLiteral("S");
             // An instalment of 0 discards the whole answer, so the 13 beside it is not taken as
             // the term either.
             s.doubles.answers[linechange::kChangeTerms0044] = {{"nmtocuoNew", d("0")}, {"nnumcuodes", 13}};
         },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
        {"renewal term of a member of condition 03: the server's answer",
         [](ChangeCase& s) {
             s.settings.prp_eplazorenu = QStringLiteral("S");
             s.settings.ccodcondls = QStringLiteral("03");
             s.doubles.renewal = 12;
             // The 2 payroll instalments repay 100 before the renewal, so the real balance is 1000
             // - 100 = 900 and the term sent on is 12 + 2 = 14. The instalment sent with them is
             // that of 900 over 12.
             s.doubles.answers[linechange::kAmortisationPlan] = {{"ncantplani", 2}, {"nmtoamorti", d("100")}};
             s.doubles.answers[linechange::kRenewalTerm] = {{"nplazorenu", 14}, {"nmtocuonew", d("88")}};
         },
         [] { return Expect{14, Decimal(88), Decimal(88)}; },
         [](const LineChangePlan&, const ChangeCase& s) {
             const QStringList a = s.doubles.args.value(linechange::kRenewalTerm);
             // Stops before the indexing below, which would run past a shorter list. An ASSERT
             // inside this lambda leaves only the lambda, so the table goes on with its next row.
             ASSERT_EQ(a.size(), 13);
             EXPECT_EQ(a.mid(3, 3), (QStringList{"1000", "900", "2000"})) << "balance, real balance, principal";
             EXPECT_EQ(a[10], QStringLiteral("14")) << "the renewal term with the payroll instalments";
             // Compared as a number because the recorded argument is text.
             EXPECT_EQ(Decimal::fromString(a[11]), q(Decimal(900), 12));
         }},
        {"renewal term: failing routines leave the values",
         [](ChangeCase& s) {
             s.settings.prp_eplazorenu = QStringLiteral("S");
             s.settings.ccodcondls = QStringLiteral("03");
             s.doubles.renewal = 12;
             // Both routines exist but fail. The plan still succeeds and keeps the usual 18
             // instalments, where the failures in the Refusals test end it.
             s.doubles.failing = {linechange::kAmortisationPlan, linechange::kRenewalTerm};
         },
         [] { return Expect{18, q(Decimal(1000), 18), q(Decimal(1000), 18)}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh case for each row, so no setting, answer or recorded call reaches the next one.
        ChangeCase s;
        c.arrange(s);
        const LineChangePlan p = s.plan();
        // A refused plan ends the whole test here, since the numbers of a refusal are not worth
        // comparing.
        ASSERT_TRUE(p.answer.ok) << p.answer.message.toStdString();
        const Expect e = c.expect();
        EXPECT_EQ(p.term, e.term);
        EXPECT_EQ(p.instalment, e.instalment);
        EXPECT_EQ(p.writtenInstalment, e.written);
        EXPECT_EQ(p.zeroPayments, e.zeroPayments);
        if (c.also) c.also(p, s);
    }
}

// Follows the order in which a rate is found: a rule's increment if it isn't 0, then the origin
// line's, and only with neither the destination's ranges. With a rule of 3 the rate is 12 + 3 =
// 15.
TEST(LineChangePlan, RateAccountAndPrincipal) {
    struct Case {
        const char* name;
        std::function<void(ChangeCase&)> arrange;
        const char* rate;
        const char* ratedValue;   // what the destination's ranges were asked for, "" when not asked
        const char* account;
    };
    const Case cases[] = {
        {"the origin line's increment", [](ChangeCase&) {}, "14", "", "1401"},
        {"a rule's increment overrides it", [](ChangeCase& s) { s.facts.ruleIncrement = Decimal(3); }, "15", "", "1401"},
        {"a rule's 0 falls back to the line's", [](ChangeCase& s) { s.facts.ruleIncrement = Decimal(0); }, "14", "", "1401"},
        {"no increment: the destination's rate for the balance",
         [](ChangeCase& s) { s.facts.origin->nincreliqu = Decimal(0); }, "15.5", "1000", "1401"},
        {"no increment, rated by term: the term in days",
         [](ChangeCase& s) {
             s.facts.origin->nincreliqu = Decimal(0);
             // With "T" the ranges are asked by length and not by amount: 24 instalments of 30
             // days are 720 days.
             s.loan.rateReference = QStringLiteral("T");
         },
         "15.5", "720", "1401"},
        {"a document other than C takes the other receivable account",
         [](ChangeCase& s) { s.loan.documentType = QStringLiteral("D"); }, "14", "", "1402"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeCase s;
        c.arrange(s);
        const LineChangePlan p = s.plan();
        ASSERT_TRUE(p.answer.ok);
        EXPECT_EQ(p.rate, d(c.rate));
        // An empty text stands for "not asked" and is compared with an empty optional, so rows
        // with an increment also prove that the ranges were left alone.
        EXPECT_EQ(s.doubles.ratedValue, *c.ratedValue ? std::optional<Decimal>(d(c.ratedValue)) : std::nullopt);
        EXPECT_EQ(p.newAccount, QString::fromLatin1(c.account));
        EXPECT_EQ(p.adjustKind, QStringLiteral("C"));
    }
}

TEST(LineChangePlan, Refusals) {
    struct Case {
        const char* name;
        std::function<void(ChangeCase&)> arrange;
        // Left empty where the plan refuses without a text of its own; icon and title are then not
        // compared.
        QString message;
        Dialogs::Icon icon = Dialogs::Icon::Stop;
        QString title = QStringLiteral("Mensaje del sistema");
        // True for the one refusal that also asks the screen to clear its select-all mark.
        bool untick = false;
        QString mensaje = {};
    };
    // Puts a case on the path that calls the new-term procedure; without both settings the failure
    // arranged for it would not be met.
    auto deducted = [](ChangeCase& s) {
        s.settings.prp_ccuodevdes = QStringLiteral("S");
        s.facts.origin->ccuodevdes = QStringLiteral("S");
    };
    const Case cases[] = {
        {"the new-term procedure fails",
         [&](ChangeCase& s) {
             deducted(s);
             s.doubles.failing = {linechange::kNewTerm};
         },
         linechange::newTermFailedMessage(), Dialogs::Icon::Information},
        {"the new-term procedure refuses",
         [&](ChangeCase& s) {
             deducted(s);
             // "S" in `cprodujoin` is the refusal, where the accepted answer above has "N". The
             // user's text is appended to the message and also handed back alone in `mensaje`.
             s.doubles.answers[linechange::kNewTerm] = {{"cprodujoin", "S"}, {"cmensajeus", "Cuotas devueltas"}};
         },
         QStringLiteral("El proceso no se pudo completar. Cuotas devueltas"), Dialogs::Icon::Information,
         QStringLiteral("Mensaje del sistema"), false, QStringLiteral("Cuotas devueltas")},
        {"0262's pending items cannot be read",
         [](ChangeCase& s) {
             s.client("0262");
             s.doubles.failing = {linechange::kPendingItems};
         },
         linechange::pendingItemsFailedMessage()},
        {"0360: an instalment below 0.50", [](ChangeCase& s) {
             s.client("0360");
             // Even the whole balance of 0.3 is under 0.50, so the instalment is too, whatever the
             // term.
             s.loan.balance = d("0.3");
         },
         linechange::smallBalances0360Message(), Dialogs::Icon::Stop, QStringLiteral("Mensaje del Sistema"), true},
        {"0220's term function fails",
         [](ChangeCase& s) {
             s.client("0220");
             s.doubles.failing = {linechange::kTermFunction};
         },
         QString()},
        {"0044's procedure fails",
         [](ChangeCase& s) {
             s.client("0044");
             s.settings.prp_ccuocredes = QStringLiteral("S");
             s.doubles.failing = {linechange::kChangeTerms0044};
         },
         QString()},
        {"the origin line cannot be read", [](ChangeCase& s) { s.facts.origin.reset(); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeCase s;
        c.arrange(s);
        const LineChangePlan p = s.plan();
        // EXPECT and not ASSERT, so the message and the other fields are still compared when a
        // plan unexpectedly succeeds.
        EXPECT_FALSE(p.answer.ok);
        EXPECT_EQ(p.answer.message, c.message);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(p.answer.icon, c.icon);
            EXPECT_EQ(p.answer.title, c.title);
        }
        EXPECT_EQ(p.untickSelectAll, c.untick);
        EXPECT_EQ(p.mensaje, c.mensaje);
    }
    // The two spaces after "cuota." belong to the text and must survive any edit of it.
    EXPECT_TRUE(linechange::smallBalances0360Message().endsWith(
        QStringLiteral("cuota.  Se recomienda ajustar los montos de los créditos a cancelar antes de continuar.")));
}

TEST(LineChangePlan, TheLiquidationsTermTakesTheDayBaseInDays) {
    // One function takes the day base as days, the other as a code: 360 goes with 1 and 365 with
    // 2. Passing one function's form to the other would ask for a different base.
    for (const auto& [days, code] : std::vector<std::pair<int, int>>{{360, 1}, {365, 2}}) {
        SCOPED_TRACE(days);
        EXPECT_EQ(loans::fnc_calculaperiodoliq(QStringLiteral("CN"), Decimal(1000), Decimal(14), Decimal(40), days, 30, 0),
                  loans::fnc_calculaperiodo(QStringLiteral("CN"), Decimal(1000), Decimal(14), Decimal(40), code, 30, 0));
    }
    // The figures are chosen so that the base shows. At 36 % the first 30 days cost 30 on a base
    // of 360 and about 29.59 on 365, so an instalment of 32 repays 2 or about 2.41 of the
    // principal, and the terms drift apart.
    EXPECT_NE(loans::fnc_calculaperiodoliq(QStringLiteral("CN"), Decimal(1000), Decimal(36), Decimal(32), 360, 30, 0),
              loans::fnc_calculaperiodoliq(QStringLiteral("CN"), Decimal(1000), Decimal(36), Decimal(32), 365, 30, 0))
        << "the base changes the period's rate";
}

TEST(LineChangePlan, OnlyTheChangedLoansPayrollRowsShortenItsTerm) {
    WorkList<CancelledInstalment> list{cancelledInstalmentColumns()};
    // Of OP1's three rows the "T" and the "P" count and the "A" doesn't, which gives 2.
    for (const auto& [op, status] : std::vector<std::pair<const char*, const char*>>{
             {"OP1", "T"}, {"OP1", "P"}, {"OP1", "A"}, {"OP2", "T"}, {"OP2", "P"}}) {
        CancelledInstalment r;
        r.cnumoperac = QString::fromLatin1(op);
        r.cstatuspla = QString::fromLatin1(status);
        list.append(r);
    }
    // The null entry must be passed over: a caller may have just one of the two lists.
    EXPECT_EQ(LineChange::pendingItemsOf(QStringLiteral("OP1"), {&list, nullptr}), 2) << "OP2's rows of the same run left out";
    EXPECT_EQ(LineChange::pendingItemsOf(QStringLiteral("OP3"), {&list}), 0);
}

}  // namespace
