// The payment-plan generators: the choice of generator and routine, the rate from the
// form or the line's ranges, the refusals, the charges, the installations' rules, the
// plan identities and the spreadsheet table's schedules.
#include "LoanFixture.h"
#include "PlanOracle.h"
#include "ScriptedDialogs.h"

#include "services/loans/Instalment.h"
#include "services/loans/PaymentPlanGenerators.h"

using namespace loans;

TEST(PlanChoice, GeneratorAndRoutineByInstallation) {
    using G = PlanGenerator;
    using R = PlanRoutine;
    // The first seven fields are the client and the inputs of the choice; the last three are the
    // expected answer.
    struct Case {
        const char* client; bool existing, proysamen, cambfec, mayChange; int days, year; bool rising;
        G generator; R routine; bool lineArg;
    };
    // Neighbouring rows mostly change one or two inputs to show which one decides. On the screen,
    // cambfec and mayChange lead to Quolt together at 30/365, but neither does alone at 30/360. On
    // an existing loan the same pair gives FechaFlex1 at 30/360 and FechaFlex at 30/365. Client
    // 0020 needs rising as well to reach Trobesk, and 0035 keeps Venyx even with the other flags
    // set.
    const Case cases[] = {
        // The plan screen.
        {"", false, false, false, false, 30, 360, false, G::GenPlanPago, R::FechaFlex, false},
        {"0035", false, false, false, false, 30, 360, false, G::GenPlanPago, R::GenPlanPago, false},
        {"0017", false, true, false, false, 15, 360, false, G::GenPlanPagoQuolt, R::Quolt, false},
        {"0018", false, true, false, false, 15, 360, false, G::GenPlanPago, R::FechaFlex, false},
        {"", false, false, true, true, 30, 365, false, G::GenPlanPagoQuolt, R::Quolt, false},
        {"", false, false, true, true, 15, 360, false, G::GenPlanPago, R::FechaFlex, false},
        {"", false, false, true, false, 30, 360, false, G::GenPlanPago, R::FechaFlex, false},
        {"", false, false, false, true, 30, 360, false, G::GenPlanPago, R::FechaFlex, false},
        // The credit detail.
        {"", true, false, false, false, 30, 360, false, G::GenPlanPago2, R::FechaFlex, false},
        {"0020", true, false, false, false, 30, 360, true, G::GenPlanPago3, R::Trobesk, false},
        {"0020", true, false, false, false, 30, 360, false, G::GenPlanPago2, R::FechaFlex, false},
        {"", true, false, false, false, 30, 360, true, G::GenPlanPago2, R::FechaFlex, false},
        {"0035", true, true, true, true, 30, 360, false, G::GenPlanPago2, R::Venyx, false},
        {"0017", true, true, false, false, 15, 365, false, G::GenPlanPago2, R::FechaFlex1, false},
        {"", true, false, true, true, 30, 360, false, G::GenPlanPago2, R::FechaFlex1, false},
        {"", true, false, true, true, 30, 365, false, G::GenPlanPago2, R::FechaFlex, false},
        {"0045", true, false, false, false, 30, 360, false, G::GenPlanPago2, R::FechaFlex, true},
        {"0045", true, false, true, true, 30, 360, false, G::GenPlanPago2, R::FechaFlex1, false},
    };
    for (const Case& k : cases) {
        // Filled by position, so the order here has to follow the fields of PlanChoiceInputs;
        // several neighbours are bool and a swap would still compile.
        PlanChoiceInputs in{k.existing, k.proysamen, k.cambfec, k.mayChange, k.days, k.year, k.rising};
        const PlanChoice ch = choosePlan(QString::fromLatin1(k.client), in);
        SCOPED_TRACE(std::string(k.client) + (k.existing ? " existing" : " screen") + " days " + std::to_string(k.days));
        EXPECT_EQ(ch.generator, k.generator);
        EXPECT_EQ(ch.routine, k.routine);
        // Of these rows, the line argument is expected just for 0045 with FechaFlex; the same
        // client on FechaFlex1 goes without it.
        EXPECT_EQ(ch.lineArgument, k.lineArg);
    }
    // Here the generator is already fixed and only its routine is asked for, with no client set.
    EXPECT_EQ(planScreenRoutine("", PlanGenerator::GenPlanPagoQuolt1), PlanRoutine::Quolt);
    EXPECT_EQ(planScreenRoutine("", PlanGenerator::CalcPlanPagoTrobesk), PlanRoutine::GenPlanPago);
}

class PlanGeneratorsTest : public LoanFixture {
protected:
    void SetUp() override {
        LoanFixture::SetUp();
        // A payroll type that counts days, so the routines lay dates by the frequency.
        ASSERT_TRUE(conn().exec("UPDATE astipoplan SET ccalcperio = 'S'"));
        // Replaces the CD mode that the base fixture gave the line.
        setLine("cmodcalcin", "CN");
        setLine("ctasarefer", "P");
        // The ranges meet at whole numbers (250, then 251), so a test value has to be rounded
        // before the search or 250.60 would fall between two of them. Each rate has its own
        // margin, which shows in the result which range was used and whether the margin was added.
        ASSERT_TRUE(conn().exec("INSERT INTO crtipotasa (ccodigolin, ccoditaint, nrangoinic, nrangofina, ntasarefer, ntasamargi)"
                                " VALUES ('L1', '01', 0, 250, 10, 1), ('L1', '02', 251, 720, 12, 1.5),"
                                " ('L1', '03', 721, 1000000, 14, 2)"));
    }
    // With kind 1, termOrInstalment is a number of instalments; with kind 2 it is the amount of
    // one. The rate field is left untouched, so the line's ranges decide unless a test fills it.
    PlanScreenInputs inputs(const char* amount, int term, int kind = 1, int days = 30) {
        PlanScreenInputs in;
        in.memberId = "100";
        in.line = "L1";
        in.date = d("15/01/2024");
        in.amount = dec(amount);
        in.termOrInstalment = Decimal(term);
        in.kind = kind;
        in.days = days;
        // Today is tied to the plan's date so that results do not depend on the day the tests run.
        in.today = in.date;
        return in;
    }
    // Reads the line again on each call, so a setLine made before it takes effect. The result is
    // dereferenced unchecked, which needs L1 to exist.
    PlanLine line() { return *readPlanLine(conn(), "L1"); }
    // What every plan keeps: numbers in order, instalment = principal + interest +
    // charges, each balance the previous one less the principal, the whole amount repaid.
    static void expectIdentities(const GeneratedPlan& g, int firstNumber = 1) {
        // These two checks protect the call to back() further down. A failed ASSERT leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(g.built);
        ASSERT_FALSE(g.plan.empty());
        Decimal balance = g.financed, principal;
        for (size_t k = 0; k < g.plan.size(); ++k) {
            const PlanRow& r = g.plan[k];
            EXPECT_EQ(r.nnumcuota, firstNumber + int(k));
            EXPECT_EQ(r.nmontocuot, r.nmontoprin + r.nmontointe + r.nmontocacu);
            balance -= r.nmontoprin;
            principal += r.nmontoprin;
            // The last row is left out here because its balance is checked against zero after the
            // loop.
            if (k + 1 < g.plan.size()) EXPECT_EQ(r.nmontosald, balance);
        }
        EXPECT_EQ(principal, g.financed);
        EXPECT_EQ(g.plan.back().nmontosald, Decimal(0));
        // Adds the rows up again, to check the totals stored by the generator against the plan
        // itself.
        const PlanTotals t = planTotals(g.plan);
        EXPECT_EQ(g.totals.instalment, t.instalment);
        EXPECT_EQ(t.principal, g.financed);
    }
    // Receives messages only while a DialogsInstaller made from it is in scope, so tests that
    // expect messages create one first.
    ScriptedDialogs dialogs;
};

// The rate: typed, or the first range holding the test value (the amount, the term's
// days or amount ÷ instalment, whole numbers), with the margin on revisable or
// fluctuating lines; no range refuses.
TEST_P(PlanGeneratorsTest, RateFromTheFormOrTheRanges) {
    DialogsInstaller installed(dialogs);
    struct Case { const char* refer; const char* revisable; const char* amount; int term; int kind; const char* typed; const char* rate; };
    // With P, 250.49 rounds to 250 and takes 10, while 250.60 rounds to 251 and takes 12, or 13.5
    // with its margin. With T, 24 instalments × 30 days = 720 still take 12 and 25 × 30 = 750 take
    // 14. For kind 2, 100000 ÷ 3000 gives 33 and so 10. A typed 9.75 wins over the ranges.
    const Case cases[] = {
        {"P", "N", "250.49", 12, 1, "0", "10"},       {"P", "N", "250.60", 12, 1, "0", "12"},
        {"P", "S", "250.60", 12, 1, "0", "13.5"},     {"P", "N", "5000", 12, 1, "0", "14"},
        {"T", "N", "100000", 3000, 2, "0", "10"},     {"T", "N", "100000", 24, 1, "0", "12"},
        {"T", "N", "100000", 25, 1, "0", "14"},       {"T", "S", "100000", 8, 1, "0", "11"},
        {"P", "N", "250.60", 12, 1, "9.75", "9.75"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.refer) + " " + k.amount + " " + std::to_string(k.term));
        // Set before line() is called below, since the generator works from the line handed to it.
        setLine("ctasarefer", QString::fromLatin1(k.refer));
        setLine("ctasarevis", QString::fromLatin1(k.revisable));
        PlanScreenInputs in = inputs(k.amount, k.term, k.kind);
        in.rateField = dec(k.typed);
        const GeneratedPlan g = met_genplanpago(conn(), in, line());
        EXPECT_EQ(g.rate, dec(k.rate));
        expectIdentities(g);
    }
    // The fluctuating flag alone is enough for the margin: an amount of 100 takes 10 + 1 = 11
    // although the line is not revisable.
    setLine("cintereflu", "S");
    setLine("ctasarevis", "N");
    setLine("ctasarefer", "P");
    EXPECT_EQ(met_genplanpago(conn(), inputs("100", 12), line()).rate, dec("11"));
    EXPECT_TRUE(dialogs.empty());

    // No range holds the test value: refused, no plan at rate 0.
    struct Refusal { const char* refer; const char* amount; int term; int kind; const char* text; };
    // The values lie beyond the last range, which ends at 1000000: an amount of 2000000, and
    // 100000 instalments × 30 days = 3000000. In the third case the instalment is 0, so there is
    // no quotient to look up.
    const Refusal refusals[] = {
        {"P", "2000000", 12, 1, "No existe una tasa definida para ese monto"},
        {"T", "100000", 100000, 1, "No existe una tasa definida para ese plazo"},
        {"T", "100000", 0, 2, "No existe una tasa definida para ese plazo"},
    };
    for (const Refusal& k : refusals) {
        // Cleared on each round so that the count of 1 belongs to this refusal.
        dialogs.clear();
        setLine("ctasarefer", QString::fromLatin1(k.refer));
        const GeneratedPlan g = met_genplanpago(conn(), inputs(k.amount, k.term, k.kind), line());
        EXPECT_FALSE(g.built) << k.amount;
        EXPECT_TRUE(g.plan.empty());
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, k.text);
        EXPECT_EQ(dialogs.last().title, "Mensaje de sistema");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
}

// The line's charges: listed, financed, per instalment; client 0386's rows applied by
// the generator; the rising-instalment generator lists none.
TEST_P(PlanGeneratorsTest, ChargesOfThePlan) {
    // 0001 is 1 % added to the amount, 0002 a fixed 50 marked "-", and 0004 a fixed 4.5 for each
    // instalment. Three different kinds let each total below be traced to one charge.
    ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                            " ctipoperad, ccuotsobre) VALUES ('0001', 'Formalización', 'A', 'P', 1, 0, '+', ''),"
                            " ('0002', 'Timbres', 'S', 'M', 0, 50, '-', ''), ('0004', 'Seguro', 'P', 'M', 0, 4.5, '+', 'F')"));
    ASSERT_TRUE(conn().exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', '0001'), ('L1', '0002'), ('L1', '0004')"));
    GeneratedPlan g = met_genplanpago(conn(), inputs("10000", 12), line());
    expectIdentities(g);
    ASSERT_EQ(g.charges.size(), 3u);
    // The list does not follow the codes: 0002 comes before 0001.
    EXPECT_EQ(g.charges[0].ccodigocar, "0002");
    EXPECT_EQ(g.charges[1].nmontocarg, dec("100.00"));
    // 10000 plus the 1 % of 0001 is financed; the 50 of 0002 is listed but does not change the
    // amount.
    EXPECT_EQ(g.financed, dec("10100.00"));
    EXPECT_EQ(g.chargePerInstalment, dec("4.50"));
    for (const PlanRow& r : g.plan) EXPECT_EQ(r.nmontocacu, dec("4.50"));
    // 12 instalments × 4.50.
    EXPECT_EQ(g.totals.charges, dec("54.00"));

    // Client 0386 lists its tiers and charge 0003: a "-" 0003 of 50 lowers the financed
    // amount, the interest row of 0 changes nothing.
    ASSERT_TRUE(conn().exec("INSERT INTO crcodcargo (ccodigocar, cdetacargo, caplisobre, caplicable, nvalorporc, nmontocarg,"
                            " ctipoperad, ccuotsobre) VALUES ('0003', 'Papelería', 'S', 'M', 0, 50, '-', '')"));
    ASSERT_TRUE(conn().exec("INSERT INTO crcarapxli (ccodigolin, ccodigocar) VALUES ('L1', '0003')"));
    // The client is read from the global, so the same inputs and line now take another path; the
    // three charges linked earlier stay in the tables but are not listed.
    globalsForUpdate().velnor.pcodigocliente = "0386";
    g = met_genplanpago(conn(), inputs("10000", 12), line());
    // One row is charge 0003 and the other the interest, which is present even at 0.
    ASSERT_EQ(g.charges.size(), 2u);
    EXPECT_EQ(g.financed, dec("9950.00"));
    expectIdentities(g);
    // Interest collected in advance and financed by the line enters the amount once:
    // 14 % for 30 days on 10,000, less the 50.
    setLine("ccanceinte", "S");
    setLine("cintsumres", "+");
    // The cut date of 14/02/2024 lies 30 days after the plan's start on 15/01/2024, and that is
    // where the 30 days of advance interest come from.
    ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccodplani1, dfeccorte1) VALUES ('E1', 'Patrono', '01', ?)",
                            {QDateTime(d("14/02/2024"), QTime())}));
    g = met_genplanpago(conn(), inputs("10000", 12), line());
    // 10000 × 14 × 30 ÷ 36000 = 116.67, worked on the amount before the 50 is taken off; 14 is the
    // rate of the range that holds 10000.
    EXPECT_EQ(g.charges.back().nmontocarg, dec("116.67"));
    // 10000 − 50 + 116.67. Interest counted twice would give 10183.34.
    EXPECT_EQ(g.financed, dec("10066.67"));
    expectIdentities(g);
    // Both settings are undone because the next generator runs on the same line and should see
    // neither.
    setLine("ccanceinte", "N");
    globalsForUpdate().velnor.pcodigocliente.clear();

    // The charges are still linked to L1, so the empty list comes from the generator and not from
    // missing data.
    g = met_calcplanpago_trobesk(conn(), inputs("10000", 12), line());
    EXPECT_TRUE(g.charges.empty());
    EXPECT_EQ(g.financed, dec("10000"));
    expectIdentities(g);

    // A charge question that cannot be answered counts as yes (and finds none).
    ASSERT_TRUE(conn().exec("DROP TABLE crcarapxli"));
    ScriptedDialogs quiet;
    DialogsInstaller installed(quiet);
    // A failed read of the charges stops the plan; it is not treated as a line without charges.
    EXPECT_FALSE(met_genplanpago(conn(), inputs("10000", 12), line()).built) << "the charges cannot be read";
}

// Client 0449, payroll type "05": one more day in the instalment, the true days in the plan.
TEST_P(PlanGeneratorsTest, OneMoreDayForClient0449) {
    globalsForUpdate().velnor.pcodigocliente = "0449";
    ASSERT_TRUE(conn().exec("INSERT INTO astipoplan (ctipoplani, cnombtipop, nnumerdias, ndiasxano, ccalcperio)"
                            " VALUES ('05', 'Quincenal', 15, 360, 'S')"));
    // The member's payroll type matters, not just the frequency typed on the form, so member 100
    // is moved to 05.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ctipoplani = '05'"));
    const GeneratedPlan g = met_genplanpago(conn(), inputs("10000", 12, 1, 15), line());
    expectIdentities(g);
    // The instalment is worked out with 16 days although the form says 15; the other arguments are
    // those of the plan.
    EXPECT_EQ(g.instalment, *fun_calccuota("CN", 360, dec("10000"), 12, 0, dec("14"), 16));
    // The dates keep the true 15 days: 15/01 plus 15 is 30/01.
    EXPECT_EQ(g.plan[0].dfechapago, d("30/01/2024"));
    // Same client and same 15 days, but back on type 01: the extra day goes away, so it needs both
    // the client and the type.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ctipoplani = '01'"));
    EXPECT_EQ(met_genplanpago(conn(), inputs("10000", 12, 1, 15), line()).instalment,
              *fun_calccuota("CN", 360, dec("10000"), 12, 0, dec("14"), 15));
}

// Kind 2: the term of the instalment. A plan the routine cannot build is refused with a
// message, on every generator.
TEST_P(PlanGeneratorsTest, TermOfAnInstalmentAndRefusedPlans) {
    DialogsInstaller installed(dialogs);
    PlanScreenInputs byInstalment = inputs("10000", 0, 2);
    // At 1 % a month, 900 pays 100 of interest and 800 of principal at first, which takes about
    // 11.8 payments and is rounded up to 12.
    byInstalment.termOrInstalment = dec("900");
    byInstalment.rateField = dec("12");
    const GeneratedPlan g = met_genplanpago(conn(), byInstalment, line());
    expectIdentities(g);
    EXPECT_EQ(g.term, 12);
    EXPECT_TRUE(dialogs.empty());

    PlanScreenInputs tooMuchGrace = inputs("10000", 3);
    // Three periods of grace in a term of three leave no instalment to repay the principal.
    tooMuchGrace.grace = 3;
    // The four generators share one signature, so a single loop can hold them to the same refusal.
    for (auto* generator : {&met_genplanpago, &met_genplanpagoquolt, &met_genplanpagoquolt1, &met_calcplanpago_trobesk}) {
        dialogs.clear();
        const GeneratedPlan refused = generator(conn(), tooMuchGrace, line());
        EXPECT_FALSE(refused.built);
        EXPECT_TRUE(refused.plan.empty());
        ASSERT_EQ(dialogs.count(), 1);
        EXPECT_EQ(dialogs.last().text, "No fue posible generar el plan de pagos con los datos indicados.");
    }
    // The first month's interest is 10000 × 12 ÷ 1200 = 100, twice the instalment, so the balance
    // would never go down and no term exists.
    byInstalment.termOrInstalment = dec("50");   // never pays the interest
    dialogs.clear();
    EXPECT_FALSE(met_genplanpago(conn(), byInstalment, line()).built);
    EXPECT_EQ(dialogs.count(), 1);
}

// The rest of an existing loan: squared by met_genplanpago2, left as the routine built it
// by met_genplanpago3; the line's read refused; a routine's -1 stops both.
TEST_P(PlanGeneratorsTest, ExistingLoanPlans) {
    DialogsInstaller installed(dialogs);
    setLine("cIntFecIni", "N");
    ExistingLoanInputs in;
    // Takes 6000 as the amount still to repay, while principal further down holds the larger 10000
    // of the loan. The term is 0 because the remaining count is passed separately.
    in.plan = inputs("6000", 0, 3);
    in.instalment = dec("540");
    in.remaining = 12;
    in.annualRate = dec("12");
    // The rows carry on from the instalments already paid, so numbering starts at 7 and
    // expectIdentities is told so.
    in.firstNumber = 7;
    in.principal = dec("10000");
    in.operation = "OP1";
    GeneratedPlan g = met_genplanpago2(conn(), in);
    expectIdentities(g, 7);
    EXPECT_EQ(g.rate, dec("12"));

    // The rising routine of client 0020, unsquared: exactly the routine's rows.
    globalsForUpdate().velnor.pcodigocliente = "0020";
    // Values for the rising routine; the generator and the direct call below both name line L1, so
    // they work from the same ones.
    setLine("nporcdescu", dec("80"));
    setLine("nperincrem", 90);
    setLine("nfactincre", dec("10"));
    g = met_genplanpago3(conn(), in);
    ASSERT_TRUE(g.built);
    // Repeats by hand what the generator should pass on. Mode CN, 30 days and a 360-day year come
    // from the fixtures and from inputs(), so a change there has to be made here too.
    PlanArguments a;
    a.mode = "CN";
    a.financed = dec("6000");
    a.instalment = dec("540");
    a.annualRate = dec("12");
    a.term = 12;
    a.frequency = 30;
    a.yearDays = 360;
    a.start = in.plan.date;
    a.firstNumber = 7;
    a.line = "L1";
    a.principal = dec("10000");
    a.memberId = "100";
    a.operation = "OP1";
    PaymentPlan raw;
    // A positive result means the routine built rows; without them the comparison below would
    // prove nothing.
    ASSERT_GT(fun_genplanpagotrobesk(conn(), a, raw), 0);
    // Equal sizes are required before both plans are indexed with the same k.
    ASSERT_EQ(g.plan.size(), raw.size());
    for (size_t k = 0; k < raw.size(); ++k) {
        EXPECT_EQ(g.plan[k].nmontoprin, raw[k].nmontoprin);
        EXPECT_EQ(g.plan[k].nmontosald, raw[k].nmontosald);
    }
    EXPECT_TRUE(dialogs.empty());

    // With nothing left to repay the routine cannot build a plan, and both generators have to turn
    // that into a message.
    in.plan.amount = Decimal(0);
    for (auto* generator : {&met_genplanpago2, &met_genplanpago3}) {
        dialogs.clear();
        EXPECT_FALSE(generator(conn(), in).built);
        EXPECT_EQ(dialogs.last().text, "No fue posible generar el plan de pagos con los datos indicados.");
    }
    // The amount is still 0, so getting this message instead of the previous one shows that the
    // line is read before the plan is tried.
    in.plan.line = "NOLINE";
    dialogs.clear();
    EXPECT_FALSE(met_genplanpago2(conn(), in).built);
    EXPECT_EQ(dialogs.last().text, QString::fromUtf8("No se pudo consultar los datos de la línea de crédito para realizar el proceso"));
}

TEST(PlanNumbering, FromOneInTheirOrder) {
    PaymentPlan plan(3);
    // An earlier number does not influence the result: the second row still becomes 2, not 10.
    plan[0].nnumcuota = 9;
    plan[2].dfechapago = QDate(2024, 5, 1);
    // The date returned is that of the last row; the earlier rows have none.
    EXPECT_EQ(met_numera(plan), QDate(2024, 5, 1));
    EXPECT_EQ(plan[1].nnumcuota, 2);
    PaymentPlan none;
    // An empty plan has no last row, so the date comes back invalid.
    EXPECT_FALSE(met_numera(none).isValid());
}

// Without charges, every plan of the plan screen is the spreadsheet table's schedule.
TEST_P(PlanGeneratorsTest, EqualToTheSpreadsheetTable) {
    DialogsInstaller installed(dialogs);
    globalsForUpdate().velnor.pcodigocliente = "0035";   // dates by the frequency
    ASSERT_TRUE(conn().exec("DELETE FROM crtipotasa WHERE ccoditaint <> '01'"));
    // A typed rate of 0 means that the ranges decide, so the table's cases at rate 0 need a range
    // that gives 0 and is wide enough for their amounts. Deleting the other ranges leaves nothing
    // else to match.
    ASSERT_TRUE(conn().exec("UPDATE crtipotasa SET ntasarefer = 0, ntasamargi = 0, nrangofina = 999999999"));
    const auto cases = planoracle::readOracle();
    // Guards against a table that was read short or empty, with which the loop would pass without
    // checking anything.
    ASSERT_GE(cases.size(), 50u);
    for (const auto& [id, c] : cases) {
        SCOPED_TRACE("case " + std::to_string(id));
        const PlanArguments& a = c.args;
        // Mode and days of the year live in the tables and not in the inputs, so they are
        // rewritten for each case before line() reads them.
        setLine("cmodcalcin", a.mode);
        ASSERT_TRUE(conn().exec("UPDATE astipoplan SET ndiasxano = ?", {a.yearDays}));
        // The "0" is a filler; the exact amount of the case replaces it on the next line.
        PlanScreenInputs in = inputs("0", a.term, 1, a.frequency);
        in.amount = a.financed;
        in.grace = a.grace;
        in.date = a.start;
        in.rateField = a.annualRate;   // 0: the range of rate 0
        in.interestFromStart = a.interestFromStart;
        const GeneratedPlan g = met_genplanpago(conn(), in, line());
        ASSERT_TRUE(g.built);
        EXPECT_EQ(g.instalment, c.instalment);
        // Declared outside the loop because the check after it goes on from the first row that the
        // plan does not have.
        size_t k = 0;
        for (; k < g.plan.size(); ++k) {
            const planoracle::OracleRow& o = c.rows[k];
            EXPECT_EQ(g.plan[k].dfechapago, o.date) << "row " << o.k;
            EXPECT_EQ(g.plan[k].nmontointe, o.interest) << "row " << o.k;
            EXPECT_EQ(g.plan[k].nmontoprin, o.principal) << "row " << o.k;
            EXPECT_EQ(g.plan[k].nmontosald, o.balance) << "row " << o.k;
        }
        // The sheet may have more rows than the plan; those left over must repay no principal,
        // which shows that the plan did not stop too early.
        for (; k < c.rows.size(); ++k) EXPECT_EQ(c.rows[k].principal, Decimal(0)) << "the sheet's rows after the last";
    }
    EXPECT_TRUE(dialogs.empty());
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated, so a new parameterised class
// needs its own registration.
VELNOR_DB_TEST_SUITE(PlanGeneratorsTest);
