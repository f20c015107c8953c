// Page 1 of the product screen as event scripts: the accumulating, policy and neither
// states with the options lock, interest with its companions, surplus and "Es Póliza",
// capitalisation, the term saving, the channels and their amounts, the limits against
// page 2's quota; then, on both engines, the code, prefix and account checks.
#include "ProductPageScript.h"
#include "ProductScreenFixture.h"

namespace {

using P = ProductPageScript;

// Fixture for the scripts that need no database. One fixture serves a whole table of cases, so the
// dialogs gathered in it are handed to runCases together with the cases.
class ProductPage1Script : public ::testing::Test {
protected:
    // Must be declared before the installer below, which is built from a reference to it: members
    // are built in the order of declaration and destroyed in reverse, so the installer is gone
    // before the object it refers to.
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// Shared by the boxes that refuse with this exact wording: policy amount, variable rate term, term
// days and special contracts. The minimum of the term saving and the overdraft amount have texts
// of their own, so this constant does not fit them.
const QString kNegative = QStringLiteral("No se Permiten Valores en Negativo");

// A product shown for modify that accumulates, calculates interest on its quota and has
// an overdraft and cheques.
void richProduct(P& p) {
    // Each option that a policy must clear starts ticked, and the overdraft amount starts at 50,
    // so that the Unticked and 0 expected later are real changes and not starting values.
    p.startModify({{"chkacumulacuota", Ticked}, {"chkintereses", Ticked}, {"opgcuotaprincipal", Value(1)},
                   {"chksobregira", Ticked}, {"txtmtosobregiro", money("50")}, {"chkchk", Ticked}});
    // Put on show by hand, so that the Hidden expected once the policy is ticked is a change from
    // a known state.
    p.s.setShown("txtmtosobregiro", true);
}

// The three states: accumulating, policy, neither.
TEST_F(ProductPage1Script, AccumulationAndPolicyStates) {
    // A row gives a name, a client code, the script, the expected controls, then the messages and,
    // in the first row, the box that ends with the focus. std::nullopt stands where no value is
    // expected, unlike Value(), which expects an empty one; -1 stands where neither Locked nor
    // Editable is expected.
    runCases(
        {
            {"a policy clears the options; the lock runs no click rule (Aplica interés a: keeps Cuota)", "000100",
             [](P& p) {
                 // The principal option tells how interest was cleared: unticking interest as a
                 // user does moves it to 2, as a later test expects, while here it must still be
                 // 1. A lock that ran the click rule of interest would fail on that value.
                 richProduct(p);
                 p.tick("chkpoliza");
             },
             {{"chkintereses", Unticked, Locked},
              {"opgcuotaprincipal", Value(1), Locked},
              {"chksobregira", Unticked, Locked},
              {"txtmtosobregiro", money("0"), -1, Hidden},
              {"chkchk", Unticked, Locked},
              {"chkacumulacuota", Unticked, Locked},
              {"txtmtopoliza", std::nullopt, Editable, Shown}},
             {},
             "txtmtopoliza"},
            {"unticking the policy leaves the options locked", "000100",
             [](P& p) {
                 // Undoing the policy by its own box frees the accumulation box alone among the
                 // options; the cheques box stays locked. Compare the zero amount case below,
                 // which ends with cheques open again.
                 p.startNew();
                 p.tick("chkpoliza");
                 p.tick("chkpoliza", false);
             },
             {{"chkchk", Unticked, Locked},
              {"chkacumulacuota", Unticked, Editable},
              {"txtmtopoliza", money("0"), Locked, Hidden},
              {"chkvalidaliqui", Unticked, Locked}}},
            {"ticking accumulation then unlocks them, unticked; interest stays locked", "000100",
             [](P& p) {
                 // Continues the previous sequence by one step, so the unlocking seen here is due
                 // to accumulation. What the policy unticked is not ticked again, and interest
                 // does not come back with the others.
                 p.startNew();
                 p.tick("chkpoliza");
                 p.tick("chkpoliza", false);
                 p.tick("chkacumulacuota");
             },
             {{"chkchk", Unticked, Editable},
              {"chksobregira", Unticked, Editable},
              {"chkintereses", Unticked, Locked},
              {"chkcapitaliza", std::nullopt, Locked},
              {"chkvalidaliqui", Unticked, Locked},
              {"chkegresos", std::nullopt, Editable},
              {"cutilfactu", std::nullopt, Locked},
              {"chkpoliza", Unticked}}},
            {"a policy amount left at zero undoes the policy though accumulation is off", "000100",
             [](P& p) {
                 // Zero is accepted by the box and not refused: the leave returns true and then
                 // the policy itself is taken off. Accumulation stays unticked but open, and
                 // cheques are open although nothing accumulates.
                 p.startNew();
                 p.tick("chkpoliza");
                 EXPECT_TRUE(p.leave("txtmtopoliza", money("0")));
             },
             {{"chkpoliza", Unticked},
              {"txtmtopoliza", std::nullopt, Locked, Hidden},
              {"chkacumulacuota", Unticked, Editable},
              {"chkchk", std::nullopt, Editable}}},
            {"a negative policy amount is refused", "000100",
             [](P& p) {
                 // Unlike zero, a negative amount keeps the user in the box: the leave returns
                 // false, the policy stays ticked and the amount stays shown and open for
                 // correction.
                 p.startNew();
                 p.tick("chkpoliza");
                 EXPECT_FALSE(p.leave("txtmtopoliza", money("-5")));
             },
             {{"chkpoliza", Ticked}, {"txtmtopoliza", std::nullopt, Editable, Shown}},
             {kNegative}},
            {"neither: Valida en liquidación ticked and open, summarised interest off", "000100",
             [](P& p) {
                 // Interest is ticked first so that giving up accumulation has something to clear,
                 // both interest itself and the summarised interest that goes with it.
                 p.startNew();
                 p.tick("chkintereses");
                 p.tick("chkacumulacuota", false);
             },
             {{"chkvalidaliqui", Ticked, Editable},
              {"chkinteres", Unticked},
              {"chkintereses", Unticked, Locked},
              {"chkegresos", std::nullopt, Locked},
              {"cutilfactu", std::nullopt, Locked},
              {"chkingresos", std::nullopt, Editable},
              {"opgdiasbase", Value(2), Locked}}},
        },
        dialogs);
}

// Expected as it stands, with the two spaces after "cómo"; tidying the text here would make it
// differ from the message of the screen.
const QString kInterestRefused = QStringLiteral(
    "Considerando que ya se calcularon intereses del periodo no se permite dejar de prescindir de esta opción. Para "
    "mayor asesoría de cómo  proceder consultar a Tarvix Tecnología.");

TEST_F(ProductPage1Script, InterestSurplusAndCapitalisation) {
    // The cases that need this date capture it by reference, which holds because it outlives the
    // runCases call below.
    const QDate last(2024, 4, 30);
    runCases(
        {
            {"modify: interest already calculated cannot be taken off", "000100",
             [&](P& p) {
                 // The date of the last calculation is what marks interest as already calculated.
                 // The tick comes back, the companions stay open and the date is kept, where a new
                 // product would lose it.
                 p.startModify({{"chkacumulacuota", Ticked}, {"chkintereses", Ticked}, {"txtultcali", Value(last)}});
                 p.tick("chkintereses", false);
             },
             {{"chkintereses", Ticked}, {"chkcapitaliza", std::nullopt, Editable}, {"txtultcali", Value(last)}},
             {kInterestRefused}},
            {"new: ticking interest opens its companions and the date of an active product", "000100",
             [](P& p) {
                 // Surplus goes first to test the exclusion in this direction: ticking interest
                 // must take surplus off. The opposite order has its own case below.
                 p.startNew();
                 p.tick("chkexcedente");
                 p.tick("chkintereses");
             },
             {{"chkcapitaliza", std::nullopt, Editable},
              {"chkcnocuonoin", std::nullopt, Editable},
              {"opgcuotaprincipal", std::nullopt, Editable},
              {"chkfecsup", std::nullopt, Editable},
              {"txtcuentaco2", std::nullopt, Editable},
              {"cmdbuscgas", std::nullopt, Editable},
              {"txtultcali", std::nullopt, Editable},
              {"chkexcedente", Unticked},
              {"chkinteres", Ticked},
              {"chkahorroplazo", std::nullopt, Editable}}},
            {"new: unticking interest is allowed and keeps the accounts", "000100",
             [&](P& p) {
                 // Account, date and the tick of chkfecsup are filled in first to show their
                 // different fates: the account keeps 1-01 behind a lock, the date is emptied, and
                 // the tick is taken off.
                 p.startNew();
                 p.tick("chkintereses");
                 p.s.set("txtcuentaco2", Value("1-01"));
                 p.s.set("txtultcali", Value(last));
                 p.tick("chkfecsup");
                 p.tick("chkintereses", false);
             },
             {{"txtcuentaco2", Value("1-01"), Locked},
              {"cmdbusca2", std::nullopt, Locked},
              {"txtultcali", Value(), Locked},
              {"chkfecsup", Unticked, Locked},
              {"opgcuotaprincipal", Value(2), Locked},
              {"chkahorroplazo", std::nullopt, Locked},
              {"chkinteres", Unticked}}},
            {"an inactive product keeps its date locked", "000100",
             [](P& p) {
                 // The product is made inactive before interest is ticked, since it is that tick
                 // which decides whether the date opens.
                 p.startNew();
                 p.s.set("opgactivo", Value(2));
                 p.tick("chkintereses");
             },
             {{"txtultcali", Value(), Locked}}},
            {"accounts stay locked when the accounting parameters forbid them", "000100",
             [](P& p) {
                 // Set before the product is started, so that the start and the tick both run with
                 // the accounts forbidden.
                 p.cmodctacon = false;
                 p.startNew();
                 p.tick("chkintereses");
             },
             {{"txtcuentaco2", std::nullopt, Locked}, {"txtctagast", std::nullopt, Locked}}},
            {"surplus excludes interest", "000100",
             [&](P& p) {
                 // Close to unticking interest by hand but not the same: chkfecsup is expected to
                 // keep its tick here and is just locked, while the direct way unticks it. Merging
                 // the two paths would break one of the cases.
                 p.startNew();
                 p.tick("chkintereses");
                 p.s.set("txtultcali", Value(last));
                 p.tick("chkfecsup");
                 p.tick("chkexcedente");
             },
             {{"chkintereses", Unticked},
              {"opgcuotaprincipal", Value(2), Locked},
              {"txtultcali", Value(), Locked},
              {"chkinteres", Unticked},
              {"chkcapitaliza", Unticked, Locked},
              {"chkfecsup", Ticked, Locked},
              {"txtcuentaco2", std::nullopt, Locked}}},
            {"Es Póliza (0186) excludes interest too", "018600",
             [](P& p) {
                 p.startNew();
                 p.tick("chkintereses");
                 p.tick("chkespoliza");
             },
             {{"chkintereses", Unticked}, {"opgcuotaprincipal", Value(2), Locked}, {"chkinteres", Unticked}}},
            {"capitalisation: the type, then its day, then neither", "000100",
             [](P& p) {
                 // The expectations inside the script check each stage as it opens, because the
                 // last choice hides the day again and the final table could not show that it had
                 // appeared.
                 p.startNew();
                 p.tick("chkintereses");
                 p.tick("chkcapitaliza");
                 EXPECT_TRUE(p.s.shown("cmbtipcapt"));
                 EXPECT_EQ(p.s.focused, "cmbtipcapt");
                 p.choose("cmbtipcapt", Value("C"));
                 EXPECT_TRUE(p.s.shown("spndiacort"));
                 EXPECT_EQ(p.s.focused, "spndiacort");
                 // A day other than 0 is put in so that the 0 expected after choosing M proves a
                 // reset: 15 becomes 0 when the type no longer uses a day.
                 p.s.set("spndiacort", Value(qint64(15)));
                 p.choose("cmbtipcapt", Value("M"));
             },
             {{"spndiacort", Value(0), -1, Hidden}, {"cmbfrecuencia", std::nullopt, -1, Hidden}}},
            {"capitalisation by frequency; unticked hides and empties all three", "000100",
             [](P& p) {
                 // P leads to the frequency where C leads to the day. Q is filled in so that the
                 // empty value expected at the end shows that unticking clears the box as well as
                 // hiding it.
                 p.startNew();
                 p.tick("chkintereses");
                 p.tick("chkcapitaliza");
                 p.choose("cmbtipcapt", Value("P"));
                 EXPECT_EQ(p.s.focused, "cmbfrecuencia");
                 p.s.set("cmbfrecuencia", Value("Q"));
                 p.tick("chkcapitaliza", false);
             },
             {{"cmbtipcapt", std::nullopt, -1, Hidden},
              {"cmbfrecuencia", Value(), -1, Hidden},
              {"spndiacort", Value(0), -1, Hidden}}},
            {"capitalisation ticks interest as a value only", "000100",
             [](P& p) {
                 // Ticking interest by its own click also ticks chkinteres, as the new product
                 // case shows. Here interest comes back while chkinteres stays unticked, which
                 // tells that capitalisation sets the value without running that click.
                 p.startModify({{"chkacumulacuota", Ticked}, {"chkintereses", Ticked}});
                 p.s.tick("chkintereses", false);   // as the lock would leave it
                 p.tick("chkcapitaliza");
             },
             {{"chkintereses", Ticked}, {"chkinteres", Unticked}}},
            {"client 0362: the variable rate follows interest; its term follows it", "036200",
             [](P& p) {
                 // The term box appears when the variable rate is ticked, but it is not withdrawn
                 // the same way: once interest goes, the rate is unticked and hidden while the
                 // term is still expected on show.
                 p.startNew();
                 p.tick("chkintereses");
                 EXPECT_TRUE(p.s.shown("chkcalcintva"));
                 p.tick("chkcalcintva");
                 EXPECT_TRUE(p.s.shown("txtnplarevtsa"));
                 EXPECT_FALSE(p.leave("txtnplarevtsa", Value(qint64(-1))));
                 p.tick("chkintereses", false);
             },
             {{"chkcalcintva", Unticked, -1, Hidden}, {"txtnplarevtsa", std::nullopt, -1, Shown}},
             {kNegative}},
            {"the date warns when clicked", "000100", [](P& p) { p.click("txtultcali"); }, {},
             {"Estimado usuario: es  importante indicar que al manipular la fecha de último cálculo de intereses, "
              "puede llegar a provocar o generar inestabilidad en los resultados."}},
        },
        dialogs);
    // Reads the dialog left by the final row of the table, the date warning. A row with a dialog
    // added after it would change what is checked here.
    EXPECT_EQ(dialogs.last().title, "Advertencia");
}

// The term saving of a new product: on the time, no automatic summarised calculation, its
// minimum; unticked, back to the principal.
TEST_F(ProductPage1Script, TermSaving) {
    // Both rows walk the same path, and the second adds the untick. The principal option goes to 3
    // with the term saving and back to 2 without it, and the automatic assignment moves from
    // unticked and locked to ticked and open.
    runCases(
        {
            {"ticked", "009400",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.s.editable("chkahorroplazo")) << "locked until interest is ticked";
                 p.tick("chkintereses");
                 p.tick("chkahorroplazo");
                 // The text expected for this refusal differs from kNegative in its capitals, so
                 // the row spells it out.
                 EXPECT_FALSE(p.leave("txtminimo", money("-1")));
             },
             {{"opgcuotaprincipal", Value(3)},
              {"chkasignadbs", Unticked, Locked},
              {"chkcremovcain", std::nullopt, Locked},
              {"txtminimo", std::nullopt, Editable, Shown}},
             {"No se Permiten valores en negativo"}},
            {"unticked", "009400",
             [](P& p) {
                 p.startNew();
                 p.tick("chkintereses");
                 p.tick("chkahorroplazo");
                 p.tick("chkahorroplazo", false);
             },
             {{"opgcuotaprincipal", Value(2)},
              {"chkasignadbs", Ticked, Editable},
              {"chkcremovcain", std::nullopt, Editable},
              {"txtminimo", std::nullopt, -1, Hidden}}},
        },
        dialogs);
}

TEST_F(ProductPage1Script, ChannelsOverdraftAndTerm) {
    runCases(
        {
            {"cash desks need deposits or withdrawals", "000100",
             [](P& p) {
                 // Both directions are switched off, which is the one combination refused: the
                 // tick is undone and drafts only stays hidden.
                 p.startNew();
                 p.s.tick("chkegresos", false);
                 p.s.tick("chkingresos", false);
                 p.tick("chkutilcajas");
             },
             {{"chkutilcajas", Unticked}, {"chksologiros", std::nullopt, -1, Hidden}},
             {"PARA ACTIVAR ESTE ITEM DEBE ESPECIFICAR SI ACEPTA INGRESOS O EGRESOS"}},
            {"with deposits they are taken and show drafts only", "000100",
             [](P& p) {
                 // Switching off withdrawals alone leaves deposits, and one of the two is enough
                 // for the cash desks to be accepted.
                 p.startNew();
                 p.s.tick("chkegresos", false);
                 p.tick("chkutilcajas");
             },
             {{"chkutilcajas", Ticked}, {"chksologiros", std::nullopt, -1, Shown}}},
            {"unticked, drafts only is hidden and keeps its tick", "000100",
             [](P& p) {
                 // Hiding the box does not empty it, unlike the overdraft amount below. Code that
                 // reads this tick can therefore meet a ticked box that the user no longer sees.
                 p.startNew();
                 p.tick("chkutilcajas");
                 p.s.tick("chksologiros", true);
                 p.tick("chkutilcajas", false);
             },
             {{"chksologiros", Ticked, -1, Hidden}}},
            {"overdraft asks for its amount; zero takes it back", "000100",
             [](P& p) {
                 // The negative attempt comes first because it must leave the option standing; the
                 // zero that follows is accepted and withdraws the overdraft, hiding its box. The
                 // other order would have nothing left to refuse.
                 p.startNew();
                 p.tick("chksobregira");
                 EXPECT_EQ(p.s.focused, "txtmtosobregiro");
                 EXPECT_TRUE(p.s.editable("txtmtosobregiro"));
                 EXPECT_FALSE(p.leave("txtmtosobregiro", money("-1")));
                 EXPECT_TRUE(p.leave("txtmtosobregiro", money("0")));
             },
             {{"chksobregira", Unticked}, {"txtmtosobregiro", std::nullopt, Locked, Hidden}},
             {"Sólo se Permiten Valores Positivos"}},
            {"unticking the overdraft sets its amount to 0", "000100",
             [](P& p) {
                 // The 80 makes the reset visible: the amount has to become 0 and not merely be
                 // hidden, otherwise an unticked overdraft would still carry an amount.
                 p.startNew();
                 p.tick("chksobregira");
                 p.s.set("txtmtosobregiro", money("80"));
                 p.tick("chksobregira", false);
             },
             {{"txtmtosobregiro", money("0"), Locked, Hidden}}},
            {"term asks for its days; zero takes them back", "000100",
             [](P& p) {
                 // Same shape as the overdraft, with days for an amount: -1 is refused and keeps
                 // the option, 0 is accepted and unticks it.
                 p.startNew();
                 p.tick("chkutilplazo");
                 EXPECT_EQ(p.s.focused, "txtmtoplazomax");
                 EXPECT_FALSE(p.leave("txtmtoplazomax", money("-1")));
                 EXPECT_TRUE(p.leave("txtmtoplazomax", money("0")));
             },
             {{"chkutilplazo", Unticked}, {"txtmtoplazomax", std::nullopt, Locked, Hidden}},
             {kNegative}},
            {"Rebajar como producto financiero proposes 1, unticked none", "000100",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.s.editable("cmbprrebexc"));
                 p.tick("chkcrebproex");
                 EXPECT_EQ(p.s.value("cmbprrebexc").toString(), "1");
                 EXPECT_TRUE(p.s.editable("cmbprrebexc"));
                 p.tick("chkcrebproex", false);
             },
             {{"cmbprrebexc", Value(), Locked}}},
            {"negative special contracts are refused", "000100",
             [](P& p) {
                 // Here zero is a plain valid value that undoes nothing, so -1 and 0 mark the two
                 // sides of the limit.
                 p.startNew();
                 EXPECT_FALSE(p.leave("txtnconesp", Value(qint64(-1))));
                 EXPECT_TRUE(p.leave("txtnconesp", Value(qint64(0))));
             },
             {},
             {kNegative}},
            {"the priority list puts its number in the box", "000100",
             [](P& p) {
                 // The list yields the text 12 and the box must hold the number 12.
                 p.startNew();
                 p.choose("cmbprioridad", Value("12"));
             },
             {{"txtprioridad", Value(12)}}},
        },
        dialogs);
}

// Leaving the minimum or the maximum: refused when they cross, and page 2's quota or
// percentage follows them.
TEST_F(ProductPage1Script, LimitsAgainstTheQuota) {
    // A limit of 0 counts as no limit. With minimum 50 and maximum 0 nothing crosses, and a quota
    // of 30 is raised to 50; with 0 and 20 a quota of 30 is lowered to 20. With both set, 10 and
    // 20, a quota of 25 is not brought to the nearest limit but becomes 0.
    const struct {
        const char* name;
        // Both limits are set beforehand, so this decides which rule runs and not which value
        // changes. The same crossing of 100 and 50 gives a message about the minimum or about the
        // maximum, depending on the box left.
        bool leavingMinimum;
        const char *minimum, *maximum;
        bool byQuota;
        const char* value;   // the quota, or the percentage when not by quota
        bool accepted;
        // When the leave is refused the quota must be untouched, hence 70 before and after in the
        // two crossing rows, although 70 would otherwise break a limit.
        const char* after;
        const char* message;
    } cases[] = {
        {"min above max", true, "100", "50", true, "70", false, "70", "EL VALOR MINIMO NO PUEDE SER MAYOR AL VALOR MAXIMO"},
        {"max below min", false, "100", "50", true, "70", false, "70", "EL VALOR MAXIMO NO PUEDE SER MENOR AL VALOR MINIMO"},
        {"a minimum alone raises the quota", true, "50", "0", true, "30", true, "50", ""},
        {"a quota outside both becomes 0", false, "10", "20", true, "25", true, "0", ""},
        {"a percentage outside both becomes 0", true, "10", "20", false, "5", true, "0", ""},
        {"a quota between stays", true, "10", "20", true, "15", true, "15", ""},
        {"a maximum alone lowers the quota", false, "0", "20", true, "30", true, "20", ""},
        {"a maximum alone lowers the percentage", false, "0", "20", false, "30", true, "20", ""},
        {"a minimum alone leaves a higher percentage", true, "10", "0", false, "30", true, "30", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        // A new script for each row, with the dialogs cleared above, keeps an earlier quota or
        // message from leaking into the next row.
        P p;
        p.startNew();
        const char* box = c.byQuota ? "txtmtocuota" : "txtporcentaje";
        p.s.tick(c.byQuota ? "chkutilizacuota" : "chkutilizaporcentaje", true);
        p.s.set(box, money(c.value));
        p.s.set("spnmtominimo", money(c.minimum));
        p.s.set("spnmtomaximo", money(c.maximum));
        EXPECT_EQ(p.leave(c.leavingMinimum ? "spnmtominimo" : "spnmtomaximo"), c.accepted);
        // The parse result is dereferenced without a check, so the texts in the table have to be
        // valid decimals.
        EXPECT_EQ(p.amount(box), *Decimal::parse(QString::fromLatin1(c.after)));
        // The whole list is compared, so an accepted row also fails if a dialog appears.
        EXPECT_EQ(dialogs.texts(), *c.message ? QStringList{c.message} : QStringList{});
    }
}

// ---------------------------------------------------------------- with the database

class ProductPage1Checks : public ProductScreenTest {
protected:
    void SetUp() override {
        ProductScreenTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone;
        // without this test the inserts below would run on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')"));
        // 1-01 passes every check for a product in currency 001. The next three each break one
        // rule: 1-02 takes no postings, 1-03 is not active and 1-04 is in another currency. 1-05
        // breaks two, posting and currency, to show whether both are reported.
        chart("1-01", "Caja", "S", "S", "001");
        chart("1-02", "Bancos", "N", "S", "001");
        chart("1-03", "Cerrada", "S", "N", "001");
        chart("1-04", "Caja dólares", "S", "S", "002");
        chart("1-05", "Bancos dólares", "N", "S", "002");
    }
    void chart(const char* account, const char* name, const char* posting, const char* active, const char* currency) {
        // A failed assertion here leaves just this helper; SetUp goes on to the next account,
        // though the test is already marked as failed.
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cctaactiva, ccodmoneda)"
                                " VALUES (?, ?, ?, ?, ?)",
                                {account, name, posting, active, currency}))
            << conn().lastError().toStdString();
    }
};
VELNOR_DB_TEST_SUITE(ProductPage1Checks);

// The code of a new product: zero, taken and free; a look-up that fails refuses.
TEST_P(ProductPage1Checks, CodeCheck) {
    // Stored as the text 0007 and looked up below with the number 7, so the check has to match the
    // padded form.
    addProduct("0007", "Ahorro");
    P p;
    p.startNew();
    EXPECT_FALSE(p.leave("txtcoddedu", Value(qint64(0))));
    EXPECT_FALSE(p.leave("txtcoddedu", Value(qint64(7))));
    EXPECT_TRUE(p.leave("txtcoddedu", Value(qint64(8))));
    EXPECT_EQ(dialogs.texts(), (QStringList{"ES NECESARIO INGRESAR EL CODIGO", "El Código Ingresado Ya Existe, Por Favor Verifique..."}));
    EXPECT_EQ(dialogs.last().title, "Atención:");

    // The name sets the banner with the padded code.
    EXPECT_FALSE(p.leave("txtcoddescr", Value("  ")));
    EXPECT_EQ(dialogs.last().text, "Es Necesario Ingresar la Descripción");
    EXPECT_TRUE(p.leave("txtcoddescr", Value(" Ahorro escolar ")));
    // Joins two earlier steps: the 8 accepted in the code box is padded to 0008, and the name
    // loses its outer spaces.
    EXPECT_EQ(p.s.header, "0008: Ahorro escolar");

    // Modify does not check the code (it is locked).
    dialogs.clear();
    // The same taken code 7 that was refused above now passes without a dialog, so the difference
    // comes from this flag alone.
    p.state.creating = false;
    EXPECT_TRUE(p.leave("txtcoddedu", Value(qint64(7))));
    EXPECT_TRUE(dialogs.empty());

    p.state.creating = true;
    // Code 9 is free, so a refusal can come just from the failed look-up. This step has to stay
    // last, because nothing after it could read the products.
    ASSERT_TRUE(conn().exec("DROP TABLE decdeducci"));
    EXPECT_FALSE(p.leave("txtcoddedu", Value(qint64(9))));
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo comprobar si el código ya existe.\n"))
        << dialogs.last().text.toStdString();
}

// The prefix's five steps, the product's own prefix allowed, a credit line's refused;
// a look-up that fails refuses.
TEST_P(ProductPage1Checks, PrefixCheck) {
    addProduct("0005", "Ahorro", {{"cprefijopr", "AB12"}});
    ASSERT_TRUE(conn().exec("INSERT INTO crcodlinea (ccodigolin, cdetalleli, cprefijoli) VALUES ('L1', 'Vivienda', 'CR01')"));
    const struct {
        const char* prefix;
        // The product being edited, needed to tell its own prefix from a taken one: AB12 is
        // accepted for product 5, which holds it, and refused for 6.
        qint64 code;
        const char* message;   // empty: accepted
    } cases[] = {
        {"", 6, "Debe registrar un prefijo de identificación del producto"},
        {"AB1", 6, "El prefijo de identificación debe ser de 4 dígitos"},
        {"HORA", 6, "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO."},
        {"WEB1", 6, "EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO."},
        {"AB12", 5, ""},
        {"AB12", 6, "EL PREFIJO YA EXISTE EN OTRO PRODUCTO."},
        {"CR01", 6, "EL PREFIJO YA EXISTE EN LAS LINEAS DE CREDITO."},
        {"ZZ99", 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        dialogs.clear();
        P p;
        p.startModify({{"txtcoddedu", Value(c.code)}});
        // An empty message means accepted: its first character is the terminating zero, so the
        // negation gives true.
        EXPECT_EQ(p.leave("txtcprefijopr", Value(c.prefix)), !*c.message);
        EXPECT_EQ(dialogs.texts(), *c.message ? QStringList{c.message} : QStringList{});
        if (*c.message) {
            EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
        }
    }
    P p;
    p.startModify({{"txtcoddedu", Value(qint64(6))}});
    // ZZ99 was accepted in the last row of the table, so it gets past the earlier steps and
    // reaches the credit lines. Dropping their table must turn that acceptance into a refusal.
    ASSERT_TRUE(conn().exec("DROP TABLE crcodlinea"));
    dialogs.clear();
    EXPECT_FALSE(p.leave("txtcprefijopr", Value("ZZ99")));
    EXPECT_TRUE(dialogs.last().text.startsWith("No se pudo comprobar si el prefijo ya existe en las líneas de crédito."));
}

// The principal account's six steps, and the interest and expense accounts' checks that
// never refuse.
TEST_P(ProductPage1Checks, AccountChecks) {
    // The text for a missing account ends in a space that belongs to the message; it is compared
    // whole, so it must not be trimmed.
    const QString posting = "Solamente se aceptan cuentas de auxiliar", inactive = "Solamente se aceptan cuentas activas.",
                  missing = "La cuenta contable del principal no es válida ",
                  currency = "La moneda de la cuenta contable es diferente de la moneda del producto.";
    const struct {
        const char* box;
        const char* typed;
        // Accepted does not mean kept. The principal account 1-02 lets the user leave but empties
        // the box, while 9-99 holds the user there with the text as typed. The interest and
        // expense boxes let the user go in every row.
        bool accepted;
        const char* after;
        const char* description;
        // The order matters. For 1-05 the posting message is followed by the currency one, so the
        // first failure does not stop the check, and it is the currency that makes the leave
        // refuse.
        QStringList messages;
    } cases[] = {
        {"txtcuentacont", "1-01", true, "1-01", "Caja", {}},
        {"txtcuentacont", "9-99", false, "9-99", "", {missing}},
        {"txtcuentacont", "1-02", true, "", "", {posting}},
        {"txtcuentacont", "1-03", true, "", "", {inactive}},
        {"txtcuentacont", "1-04", false, "", "", {currency}},
        {"txtcuentacont", "1-05", false, "", "", {posting, currency}},
        {"txtcuentaco2", "1-01", true, "1-01", "Caja", {}},
        {"txtcuentaco2", "9-99", true, "", "", {currency}},
        {"txtcuentaco2", "1-02", true, "", "", {posting}},
        {"txtctagast", "1-04", true, "", "", {currency}},
        {"txtctagast", "1-03", true, "", "", {inactive}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        dialogs.clear();
        P p;
        p.startModify();
        const char* description = QString(c.box) == "txtcuentacont" ? "txtnombrecuenta"
                                  : QString(c.box) == "txtcuentaco2" ? "txtnombrecta2"
                                                                      : "txtdesctag";
        EXPECT_EQ(p.leave(c.box, Value(c.typed)), c.accepted);
        EXPECT_EQ(p.s.value(c.box).toString(), c.after);
        EXPECT_EQ(p.s.value(description).toString(), c.description);
        EXPECT_EQ(dialogs.texts(), c.messages);
        // A typed code, right or wrong, must not open the search; that is kept for a blank box.
        EXPECT_TRUE(p.s.searches.empty());
    }

    // A blank box opens the search of its button, over the active posting accounts of the
    // product's currency as it is at that moment, and is accepted as the search leaves it.
    P p;
    p.startModify();
    // Changed after the product is shown, so a filter built at the start would still carry the old
    // currency. It also makes 1-04 a fitting pick.
    p.s.set("cmbmoneda", Value("002"));
    p.s.picks.push_back(std::make_pair(QString("1-04"), QString("Caja dólares")));
    dialogs.clear();
    EXPECT_TRUE(p.leave("txtcuentacont", Value("")));
    // Stops the test if no search was made, since the lines below index the first one.
    ASSERT_EQ(p.s.searches.size(), 1u);
    EXPECT_EQ(p.s.searches[0].button, "cmdbusqueda");
    EXPECT_EQ(p.s.searches[0].filter.condition, "cctaactiva = 'S' AND cauxiliarc = 'S' AND ccodmoneda = ?");
    EXPECT_EQ(p.s.searches[0].filter.params, Params{Value("002")});
    EXPECT_EQ(p.s.value("txtcuentacont").toString(), "1-04");
    EXPECT_EQ(p.s.value("txtnombrecuenta").toString(), "Caja dólares");
    // A space counts as blank. No pick is queued here for this search, and the leave is still
    // accepted without a dialog.
    EXPECT_TRUE(p.leave("txtctagast", Value(" ")));
    EXPECT_EQ(p.s.searches.back().button, "cmdbuscgas");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(p.page1.searchFilter("cmdbusca2")->params, Params{Value("002")});
    EXPECT_FALSE(p.page1.searchFilter("cmdbuscar13"));

    // At save the principal account is checked again and refuses with its message alone;
    // a locked box is not looked at.
    p.s.set("cmbmoneda", Value("001"));
    // Written straight into the box and not through a leave, so the wrong account is first met by
    // the check at save.
    p.s.set("txtcuentacont", Value("9-99"));
    EXPECT_FALSE(p.page1.beforeSave(p.s));
    EXPECT_EQ(dialogs.texts(), QStringList{missing});
    // The wrong account is still in the box; locking it is the one change, and it is enough for
    // the save check to pass over it.
    p.s.setEditable("txtcuentacont", false);
    dialogs.clear();
    EXPECT_TRUE(p.page1.beforeSave(p.s));
    EXPECT_TRUE(dialogs.empty());

    // A look-up that fails leaves the box as typed.
    ASSERT_TRUE(dropTable(QStringLiteral("cocatalogo")));
    // The opposite of the code and prefix checks, which refuse when their look-up fails: here the
    // user may leave, the text stays and no dialog appears. It runs last because the chart of
    // accounts is gone.
    EXPECT_TRUE(p.leave("txtcuentaco2", Value("1-01")));
    EXPECT_EQ(p.s.value("txtcuentaco2").toString(), "1-01");
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
