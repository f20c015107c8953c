// The operator rules, counter names and save-check order of extraordinary cash concepts.
#include "formas/cashdesk/catalogues/ConceptRules.h"

#include <gtest/gtest.h>

using namespace cashdesk;

namespace {

// Checks the rules that decide which marks an extraordinary cash concept may carry, how a change
// of operator or of the payable mark alters the others, and whether a concept can be saved. The
// functions take a set of marks or a save input and return a result, so a test can reuse one
// starting value for several calls. Marks are tied to the operator: four belong to deposits, the
// expense to withdrawals, and an exchange carries none of the five. The save check reports a
// numbered step with its message, and step 0 means the concept is accepted.
TEST(ConceptRules, OperatorsCarryOnlyTheirMarks) {
    struct Case {
        ConceptMark mark;
        bool d, r, c;
    };
    const Case cases[] = {
        {ConceptMark::Payable, true, false, false},   {ConceptMark::Refund, true, false, false},
        {ConceptMark::Factoring, true, false, false}, {ConceptMark::MemberRelation, true, false, false},
        {ConceptMark::Expense, false, true, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(mayCarry(ConceptOperator::Deposit, k.mark), k.d) << int(k.mark);
        EXPECT_EQ(mayCarry(ConceptOperator::Withdrawal, k.mark), k.r) << int(k.mark);
        EXPECT_EQ(mayCarry(ConceptOperator::Exchange, k.mark), k.c) << int(k.mark);
    }
    EXPECT_EQ(operatorOf("D"), ConceptOperator::Deposit);
    EXPECT_EQ(operatorOf("R"), ConceptOperator::Withdrawal);
    EXPECT_EQ(operatorOf("X"), ConceptOperator::Exchange);   // anything else shows "Canje"
}

// What a change of operator clears, from a deposit that carries every deposit mark.
TEST(ConceptRules, ChangingTheOperatorClearsWhatItMayNotCarry) {
    // Holds every mark a deposit may carry, so whatever is missing after a change was removed by
    // the rule. Both changes below start from this same value.
    ConceptMarks full;
    full.op = ConceptOperator::Deposit;
    full.payable = true;
    full.supplier = "P01";
    full.refund = true;
    full.factoring = "F";
    full.memberRelation = true;

    ConceptMarks toWithdrawal = afterOperatorChange(full, ConceptOperator::Withdrawal);
    EXPECT_FALSE(toWithdrawal.payable);
    EXPECT_TRUE(toWithdrawal.supplier.isEmpty());
    EXPECT_FALSE(toWithdrawal.refund);
    EXPECT_FALSE(toWithdrawal.memberRelation);
    // N is the value for no factoring, so the mark is reset to a letter and not emptied like the
    // supplier.
    EXPECT_EQ(toWithdrawal.factoring, "N");

    // Back to a deposit: the payable and factoring survive a change that allows them,
    // the refund and member relation never do.
    ConceptMarks again = afterOperatorChange(full, ConceptOperator::Deposit);
    EXPECT_TRUE(again.payable);
    EXPECT_EQ(again.factoring, "F");
    EXPECT_FALSE(again.refund);
    EXPECT_FALSE(again.memberRelation);

    // The expense belongs to withdrawals alone. Unlike the refund and the member relation, it
    // survives when the operator is set again to the one that allows it.
    ConceptMarks expense;
    expense.op = ConceptOperator::Withdrawal;
    expense.expense = true;
    EXPECT_FALSE(afterOperatorChange(expense, ConceptOperator::Exchange).expense);
    EXPECT_FALSE(afterOperatorChange(expense, ConceptOperator::Deposit).expense);
    EXPECT_TRUE(afterOperatorChange(expense, ConceptOperator::Withdrawal).expense);
}

TEST(ConceptRules, ThePayableEmptiesTheAccountAndOnlyUnderADeposit) {
    // No operator is set here, so the tick below is accepted only because new marks start as a
    // deposit.
    ConceptMarks m;
    m.account = "1-01";
    // Ticking the payable empties the account, and unticking it empties the supplier, so neither
    // value lingers once the choice it belonged to is gone.
    ConceptMarks ticked = afterPayableChange(m, true);
    EXPECT_TRUE(ticked.payable);
    EXPECT_TRUE(ticked.account.isEmpty());
    ticked.supplier = "P01";
    EXPECT_TRUE(afterPayableChange(ticked, false).supplier.isEmpty());

    // Under an operator that refuses the payable the tick has no effect at all: the mark stays off
    // and the account is kept, not emptied.
    m.op = ConceptOperator::Exchange;
    EXPECT_FALSE(afterPayableChange(m, true).payable);
    EXPECT_EQ(afterPayableChange(m, true).account, "1-01");

    // A saved row never carries a mark its operator refuses.
    ConceptMarks stray;
    stray.op = ConceptOperator::Exchange;
    stray.expense = stray.refund = stray.memberRelation = true;
    stray.factoring = "D";
    // Compares with marks that hold nothing but the operator, so the factoring kind D must also
    // return to its default.
    EXPECT_EQ(conformed(stray), ConceptMarks{ConceptOperator::Exchange});
}

TEST(ConceptRules, TaxIsClampedToZeroAndHundred) {
    struct Case {
        double in, out;
        bool clamped;
    };
    // Both ends are valid values: 0 and 100 come back unchanged with the flag off, while 150
    // becomes 100 and -1 becomes 0 with the flag on.
    for (const Case& k : {Case{150, 100, true}, Case{-1, 0, true}, Case{0, 0, false}, Case{100, 100, false},
                          Case{12.5, 12.5, false}}) {
        // Reset for each case, so a flag raised by an earlier value cannot pass for the answer to
        // this one.
        bool clamped = false;
        EXPECT_EQ(clampedTax(k.in, &clamped), k.out) << k.in;
        EXPECT_EQ(clamped, k.clamped) << k.in;
    }
}

// Only the shared counters' own names are stored; anything else, a column name of
// another table included, is refused.
TEST(ConceptRules, CounterNamesAreTheSharedCountersOnly) {
    // Fewer names are offered than accepted: nConsecu07 is not in the list but is still recognised
    // when it comes from elsewhere.
    EXPECT_EQ(offeredCounterNames(), QStringList{"nConsecu01"});
    EXPECT_EQ(storedCounterName("nConsecu01"), "nConsecu01");
    // Blanks around the name and its letter case are ignored, and the result is the canonical
    // spelling, not the text as typed.
    EXPECT_EQ(storedCounterName(" NCONSECU07 "), "nConsecu07");
    // The whole text has to match, so a valid name followed by anything more is refused, and so is
    // a number beyond the range, such as 11. An empty result means refused.
    for (const char* foreign : {"nconsecu11", "ccodconcep", "nconsecu01; DROP TABLE caconcextr", "", "nnumrecibo"})
        EXPECT_TRUE(storedCounterName(foreign).isEmpty()) << foreign;
}

// Each case breaks one rule more than the previous passes, so the first failing check
// is the one named: the order is the data.
TEST(ConceptRules, SaveChecksRunInOrder) {
    // Stands in for the lookup of posting accounts: 1-01 and 2-09 exist and every other number is
    // unknown, so the account checks need no database.
    auto posting = [](const QString& a) { return a == "1-01" || a == "2-09"; };
    // Passes every check and is the base of the cases below. Both account boxes are open, so steps
    // 9 and 10 really run.
    ConceptSaveInput good;
    good.code = "0001";
    good.description = "Ingresos varios";
    good.accountOpen = true;
    good.account = "1-01";
    good.taxAccountOpen = true;
    good.taxAccount = "2-09";
    EXPECT_EQ(checkConceptSave(good, posting).step, 0);

    struct Case {
        const char* what;
        std::function<void(ConceptSaveInput&)> breakIt;
        int step;
        const char* message;
    };
    // Step 8 covers two fields and names the form of payment before the external system. A counter
    // name that is not a shared counter gets the same message as no name at all. A tax of 100.01
    // is refused here, not pulled back to 100 as the clamping function does.
    const std::vector<Case> cases = {
        {"code 0000", [](auto& i) { i.code = "0000"; }, 1, "El código del concepto está vacio"},
        {"empty code", [](auto& i) { i.code = ""; }, 1, "El código del concepto está vacio"},
        {"description", [](auto& i) { i.description = " "; }, 2, "La descripción del concepto está vacio"},
        {"counter", [](auto& i) { i.ownCounter = -1; }, 3, "El consecutivo debe ser mayor o igual que cero"},
        {"global unnamed", [](auto& i) { i.global = true; }, 4, "Debe seleccionar el consecutivo global"},
        {"global foreign", [](auto& i) { i.global = true; i.counterName = "ccuentacon"; }, 4,
         "Debe seleccionar el consecutivo global"},
        {"tax", [](auto& i) { i.tax = 100.01; }, 5, "El impuesto debe estar entre 0 y 100 %"},
        {"supplier", [](auto& i) { i.payable = true; }, 6, "Debe incluir el proveedor"},
        {"factoring", [](auto& i) { i.factoring = true; }, 7, "Debe seleccionar el tipo de cancelación de cuentas"},
        {"form", [](auto& i) { i.extraLists = true; }, 8, "Debe establecer una forma de pago"},
        {"system", [](auto& i) { i.extraLists = true; i.formOfPayment = "01"; }, 8, "Debe definir un Sistema Externo"},
        {"account", [](auto& i) { i.account = "9-99"; }, 9, "El número de cuenta no está definido"},
        {"tax account", [](auto& i) { i.taxAccount = "9-99"; }, 10, "El número de cuenta para impuestos no está definida"},
    };
    for (const Case& k : cases) {
        // Each case changes a fresh copy, so one broken rule cannot leak into the next case.
        ConceptSaveInput in = good;
        k.breakIt(in);
        ConceptCheck c = checkConceptSave(in, posting);
        EXPECT_EQ(c.step, k.step) << k.what;
        EXPECT_EQ(c.message, QString::fromUtf8(k.message)) << k.what;
    }

    // Two broken rules: only the first is told.
    ConceptSaveInput two = good;
    two.description.clear();
    two.payable = true;
    EXPECT_EQ(checkConceptSave(two, posting).step, 2);

    // A factoring concept skips the account; a locked box is not checked.
    ConceptSaveInput factoring = good;
    factoring.factoring = true;
    // The kind is needed to get past step 7, so that the empty account is what this case tests.
    factoring.factoringKind = "D";
    factoring.account.clear();
    EXPECT_EQ(checkConceptSave(factoring, posting).step, 0);
    ConceptSaveInput locked = good;
    locked.accountOpen = locked.taxAccountOpen = false;
    // The number 9-99 fails steps 9 and 10 when the boxes are open, so step 0 here comes from the
    // closed flags alone.
    locked.account = locked.taxAccount = "9-99";
    EXPECT_EQ(checkConceptSave(locked, posting).step, 0);
}

}  // namespace
