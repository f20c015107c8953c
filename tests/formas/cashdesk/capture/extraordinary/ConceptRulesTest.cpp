// The rules of an extraordinary-concept line: the panel's controls over the concept's
// flags and the installation, the expense concept's first centre and expense type, the
// distribution screen's openings and the amount it leaves, the save's refusals in order and
// the columns stored.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/capture/extraordinary/ConceptRules.h"
#include "formas/cashdesk/capture/CaptureRecords.h"

using namespace cashdesk;
using namespace cashdesk::capture::extraordinary;

namespace {

// The two procedures that matter to installation 0094. The document box is locked when both exist,
// and a test passes element 0 alone to show that one is not enough for that. Most rules here are
// plain functions, called on values built in the test, with Installation::fixed giving the client
// code and the procedures; the expense choice at the end is the part that reads tables.
const QStringList kDepositProcedures{QStringLiteral("USP_UPD_CAJAS_AplicarProcesoDepositoBancos"),
                                     QStringLiteral("USP_UPD_CAJAS_AplicarDepositoDocumentos")};

// Builds the concept by position, and its members here are all strings: the account "4-01" sits
// between the first flag and the other three. Reordering the struct's fields would still compile
// and quietly shift the flags.
lists::ExtraordinaryConcept conceptOf(const char* modicuent, const char* esungasto, const char* generacxp,
                                    const char* factoreos) {
    return {QStringLiteral("Concepto"), QStringLiteral("C01"), QString::fromLatin1(modicuent), QStringLiteral("4-01"),
            QString::fromLatin1(esungasto), QString::fromLatin1(generacxp), QString::fromLatin1(factoreos)};
}

TEST(ExtraordinaryConceptRules, ControlsFollowTheConceptsFlags) {
    struct Case {
        const char* name;
        const char *modicuent, *esungasto, *generacxp, *factoreos;
        bool centrocost, accountShown, accountEnabled, expenseLists, document, amount;
        const char* screen;
    };
    // Read the rows by flag. esungasto 'S' swaps the account and the distribution for the expense
    // lists. generacxp 'S' hides the account but keeps the distribution, and a hidden account is
    // disabled even with modicuent 'S'. factoreos 'F' or 'D' locks document and amount and names a
    // screen; for 'D' it is the one discountScreen gives 001001 without discounts.
    const Case cases[] = {
        {"ordinary, account open", "S", "N", "N", "N", true, true, true, false, true, true, ""},
        {"ordinary, account locked", "N", "N", "N", "N", true, true, false, false, true, true, ""},
        {"expense: lists, no account, no distribution", "S", "S", "N", "N", false, false, false, true, true, true, ""},
        {"payable: account hidden, still distributed", "S", "N", "S", "N", true, false, false, false, true, true, ""},
        {"invoice payment locks amount and document", "S", "N", "N", "F", true, true, true, false, false, false,
         "cafpcanfac"},
        {"invoice discount locks amount and document", "N", "N", "N", "D", true, true, false, false, false, false,
         "fsfpcanfac"},
    };
    const Installation plain = Installation::fixed(QStringLiteral("001001"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = conceptControls(conceptOf(c.modicuent, c.esungasto, c.generacxp, c.factoreos), plain, false);
        EXPECT_EQ(r.prp_centrocost, c.centrocost);
        EXPECT_EQ(r.accountShown, c.accountShown);
        EXPECT_EQ(r.accountEnabled, c.accountEnabled);
        EXPECT_EQ(r.expenseListsShown, c.expenseLists);
        EXPECT_EQ(r.documentEnabled, c.document);
        EXPECT_EQ(r.amountEnabled, c.amount);
        // The concept's account is reported in every row, including those where its box is hidden.
        EXPECT_EQ(r.account, "4-01");
        EXPECT_EQ(r.screen, QString::fromLatin1(c.screen));
    }
}

TEST(ExtraordinaryConceptRules, DocumentBoxOfTheInstallation) {
    const auto ordinary = conceptOf("S", "N", "N", "N");
    // The first four digits identify the installation: "000401" is 0004, which locks the document
    // box whatever procedures exist.
    EXPECT_FALSE(conceptControls(ordinary, Installation::fixed(QStringLiteral("000401")), false).documentEnabled);
    EXPECT_TRUE(conceptControls(ordinary, Installation::fixed(QStringLiteral("009401")), false).documentEnabled)
        << "0094 without the deposit procedures";
    EXPECT_TRUE(conceptControls(ordinary, Installation::fixed(QStringLiteral("009401"), {}, {kDepositProcedures[0]}), false)
                    .documentEnabled)
        << "0094 with only one of them";
    // The counterpart of the two cases above: 0094 with both procedures is the combination that
    // locks the box.
    EXPECT_FALSE(
        conceptControls(ordinary, Installation::fixed(QStringLiteral("009401"), {}, kDepositProcedures), false).documentEnabled);
    EXPECT_TRUE(conceptControls(ordinary, Installation::fixed(QStringLiteral("001001"), {}, kDepositProcedures), false)
                    .documentEnabled)
        << "the procedures matter only to 0094";
}

TEST(ExtraordinaryConceptRules, DiscountScreenIsTheFirstMatchingRow) {
    struct Case {
        const char* client;
        bool usaDescuento;
        const char* screen;
    };
    // Without discounts, 0362 has its own screen and the other two clients share fsfpcanfac. With
    // discounts, 0044 and 0035 each have one, and 001001 falls through to fsfpcanfa4. 0362 gets
    // fsfpcanfa4 either way.
    const Case cases[] = {
        {"001001", false, "fsfpcanfac"}, {"004401", false, "fsfpcanfac"}, {"036201", false, "fsfpcanfa4"},
        {"004401", true, "fsfpcanfa2"},  {"003501", true, "fsfpcanfa5"},  {"036201", true, "fsfpcanfa4"},
        {"001001", true, "fsfpcanfa4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + (c.usaDescuento ? " with discounts" : " without"));
        EXPECT_EQ(discountScreen(Installation::fixed(QString::fromLatin1(c.client)), c.usaDescuento),
                  QString::fromLatin1(c.screen));
    }
}

// Every share gets the same account and description, since the rules tested with it look at the
// kind and the values.
std::vector<DistributionShare> shares(int kind, std::initializer_list<int> values) {
    std::vector<DistributionShare> out;
    for (int v : values) out.push_back({QStringLiteral("5-01"), QStringLiteral("Gastos"), Decimal(v), kind});
    return out;
}

TEST(ExtraordinaryConceptRules, DistributionOpeningsAndTheAmountItLeaves) {
    // A default Distribution means that nothing was distributed yet. It is kept apart from one
    // that holds an empty list of shares, which is tested last.
    const Distribution none;
    const Distribution inAmounts = shares(distribution::kByAmount, {60, 40});
    const Distribution inPercent = shares(distribution::kByPercentage, {70, 30});
    // The account's validation: the first time, and again for amounts; never for expenses.
    EXPECT_TRUE(opensOnAccount(true, none));
    EXPECT_TRUE(opensOnAccount(true, inAmounts));
    // Shares by percentage do not bring the screen back when the account is validated again,
    // whereas 60 and 40 by amount do.
    EXPECT_FALSE(opensOnAccount(true, inPercent));
    EXPECT_FALSE(opensOnAccount(false, none));
    // The amount's validation: only a distribution in amounts, with an account and a positive amount.
    const QString account = QStringLiteral("4-01");
    EXPECT_TRUE(opensOnAmount(true, account, Decimal(120), inAmounts));
    EXPECT_FALSE(opensOnAmount(true, account, Decimal(120), inPercent));
    EXPECT_FALSE(opensOnAmount(true, account, Decimal(120), none));
    // An account of blanks counts as no account, so there is nothing to distribute.
    EXPECT_FALSE(opensOnAmount(true, QStringLiteral("  "), Decimal(120), inAmounts));
    EXPECT_FALSE(opensOnAmount(true, account, Decimal(0), inAmounts));
    EXPECT_FALSE(opensOnAmount(false, account, Decimal(120), inAmounts));
    // 60 + 40 make the amount 100; percentages leave the typed amount.
    EXPECT_EQ(amountAfter(Decimal(75), inAmounts), Decimal(100));
    // 80 + 40 replaces the typed 75 with 120. The percentages 70 and 30 also add up to 100, but
    // they are not money, so 75 stays.
    EXPECT_EQ(amountAfter(Decimal(75), shares(distribution::kByAmount, {80, 40})), Decimal(120));
    EXPECT_EQ(amountAfter(Decimal(75), inPercent), Decimal(75));
    EXPECT_EQ(amountAfter(Decimal(75), none), Decimal(75));
    // An empty list of shares adds up to zero, yet it must not wipe the typed amount.
    EXPECT_EQ(amountAfter(Decimal(75), Distribution(std::vector<DistributionShare>{})), Decimal(75));
}

TEST(ExtraordinaryConceptRules, SaveRefusalsInOrder) {
    // The base line has to pass every rule, because each case below copies it and spoils what its
    // name says; an empty refusal means accepted.
    LineInput ok;
    ok.ccodconcep = QStringLiteral("C01");
    ok.account = QStringLiteral("4-01");
    ok.document = QStringLiteral("D-1");
    ok.amount = Decimal(50);
    ok.deskCash = Decimal(100);
    const Installation plain = Installation::fixed(QStringLiteral("001001"));
    EXPECT_EQ(lineRefusal(ok, plain), QString());

    struct Case {
        const char* name;
        std::function<void(LineInput&)> change;
        const char* client;
        QStringList procedures;
        const char* message;
    };
    // Lines with two faults pin the order: document before expense type, expense type before
    // concept. For 0094 a single deposit procedure already waives the document number, while the
    // document box is locked only when both exist, so with one procedure the box is open but may
    // be left empty.
    const Case cases[] = {
        {"no document", [](LineInput& l) { l.document = QStringLiteral("  "); }, "001001", {},
         "Debe incluir el número de documento"},
        {"no document, 0004", [](LineInput& l) { l.document.clear(); }, "000401", {}, ""},
        {"no document, 0094 without procedures", [](LineInput& l) { l.document.clear(); }, "009401", {},
         "Debe incluir el número de documento"},
        {"no document, 0094 with both", [](LineInput& l) { l.document.clear(); }, "009401", kDepositProcedures, ""},
        {"no document, 0094 with one of them", [](LineInput& l) { l.document.clear(); }, "009401",
         {kDepositProcedures[0]}, ""},
        {"document first, before the expense type",
         [](LineInput& l) {
             // Both the document and the expense type are missing now; the document's message must
             // win.
             l.document.clear();
             l.expenseListsShown = true;
         },
         "001001", {}, "Debe incluir el número de documento"},
        {"expense list shown without a value", [](LineInput& l) { l.expenseListsShown = true; }, "001001", {},
         "Debe seleccionar el tipo de gasto"},
        {"expense type before the concept",
         [](LineInput& l) {
             l.expenseListsShown = true;
             l.ccodconcep.clear();
         },
         "001001", {}, "Debe seleccionar el tipo de gasto"},
        {"no concept", [](LineInput& l) { l.ccodconcep.clear(); }, "001001", {},
         "Debe incluir el concepto de la transacción"},
        {"zero amount", [](LineInput& l) { l.amount = Decimal(0); }, "001001", {},
         "El monto de la transacción debe ser mayor que cero"},
        {"withdrawal at the balance", [](LineInput& l) {
             // Captured 50 plus this line's 50 makes 100, exactly the desk's cash, and that is
             // still allowed.
             l.withdrawal = true;
             l.capturedTotal = Decimal(50);
         },
         "001001", {}, ""},
        {"withdrawal over the balance",
         [](LineInput& l) {
             // One more, 51 + 50 = 101 against 100, is refused. The deposit case below goes far
             // beyond the cash and passes, because the balance limits withdrawals.
             l.withdrawal = true;
             l.capturedTotal = Decimal(51);
         },
         "001001", {}, "El monto de las transacciones excede el saldo de la caja"},
        {"deposit over the balance", [](LineInput& l) { l.capturedTotal = Decimal(500); }, "001001", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that no change leaks into the next one.
        LineInput line = ok;
        c.change(line);
        // Installation::fixed gets the procedures as its third argument. The expected text is
        // decoded as UTF-8 because the messages carry accents, and an empty literal compares equal
        // to the null string of an accepted line.
        EXPECT_EQ(lineRefusal(line, Installation::fixed(QString::fromLatin1(c.client), {}, c.procedures)),
                  QString::fromUtf8(c.message));
    }
}

TEST(ExtraordinaryConceptRules, StoredColumnsTheDesksCentreWins) {
    LineInput in;
    in.account = QStringLiteral("5-02");
    // The blanks around the number are there to show that the document is stored trimmed, as
    // "F-77".
    in.document = QStringLiteral("  F-77 ");
    in.expenseListsShown = true;
    in.ccodcentro = QStringLiteral("C2");
    in.cconcgasto = QStringLiteral("G2");
    in.prp_nombrecurs = QStringLiteral("dist_0001");
    window::TransactionLine line;
    storeColumns(line, in);
    EXPECT_EQ(QStringList({line.ccuentacon, line.cdocumento, line.ccodcentro, line.cconcgasto, line.cnombrcurs}),
              (QStringList{"5-02", "F-77", "C2", "G2", "dist_0001"}));
    // The same line is stored a second time on purpose: it already holds C2 and G2, so the test
    // shows that the desk's centre replaces the one and actively clears the other, even with the
    // expense lists still shown.
    in.deskCentreShown = true;
    in.deskCentre = QStringLiteral("D9");
    storeColumns(line, in);
    EXPECT_EQ(line.ccodcentro, "D9");
    EXPECT_EQ(line.cconcgasto, "") << "the desk's centre carries no expense type";
}

// Needs the database fixture, unlike the rules above, since the choice is read from the tables.
class ExpenseChoiceTest : public WindowTest {};

TEST_P(ExpenseChoiceTest, FirstCentreAndItsFirstExpenseTypeWithThePairsAccount) {
    // Must run before the inserts, while there are no centres to choose from.
    EXPECT_TRUE(firstExpenseChoice(conn()).centre.isEmpty()) << "no centres: nothing chosen";
    exec("INSERT INTO cocentcost (ccodcentro, cdescentro) VALUES ('C2', 'Administración'), ('C3', 'Bodega')");
    exec("INSERT INTO cocongasto (cconcgasto, cdescgasto) VALUES ('G1', 'Papelería'), ('G2', 'Limpieza')");
    exec("INSERT INTO cocentxgas (ccodcentro, cconcgasto, ccuentacon) VALUES ('C2', 'G1', '5-01'), ('C2', 'G2', '5-02')");
    auto choice = firstExpenseChoice(conn());
    EXPECT_EQ(choice.centres.size(), 2u);
    // The first expense type goes by description: "Limpieza" (G2) comes before "Papelería" (G1).
    // The account is that of the pair C2 and G2, hence 5-02 and not 5-01.
    EXPECT_EQ(QStringList({choice.centre, choice.expense, choice.account}), (QStringList{"C2", "G2", "5-02"}));
    // Changes the choice in place. C3 has no row in cocentxgas, so expense type and account must
    // be emptied, or the line would keep 5-02 from the former centre.
    chooseCentre(conn(), choice, QStringLiteral("C3"));
    EXPECT_TRUE(choice.expenses.empty());
    EXPECT_EQ(QStringList({choice.centre, choice.expense, choice.account}), (QStringList{"C3", "", ""}))
        << "a centre without expense types leaves no account of a former pair";
}

VELNOR_DB_TEST_SUITE(ExpenseChoiceTest);

}  // namespace
