// Page 2 of the product screen as event scripts: quota by amount or percentage with page
// 1's captions and masks, the bounds of the quota boxes, the admission fee, the
// projection's couplings, the condition and the origin list, the movements and
// channels, the entry-date question, the SINPE restriction and the contract template.
#include "ProductPageScript.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using P = ProductPageScript;

// The rows of one test share this one set of scripted dialogs, while gtest builds a fresh fixture
// for each TEST_F, so queued answers and recorded messages do not pass from one test to another.
class ProductPage2Script : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    // Declared after dialogs because it is built from a reference to it. Members are initialised
    // in order of declaration and destroyed in reverse, so the installer is gone before the
    // dialogs it points to.
    DialogsInstaller installed{dialogs};
};

// Messages are compared character by character. The percentage box refuses a negative with the
// same words in other capitals, which is why QuotaBounds spells its texts out instead of using
// this constant.
const QString kNegative = QStringLiteral("No se Permiten Valores en Negativo");

// By amount or by percentage: each excludes the other, gives page 1's limits their
// captions and, with decimals for percentages, their masks.
TEST_F(ProductPage2Script, QuotaByAmountOrPercentage) {
    // The decimals switch is set before the product is started and the minimum after it. The 1000
    // is the figure that the first row expects to find copied into the amount. The rows hold this
    // local lambda by reference, so they may run only while the test body is active.
    auto decimals = [](P& p) {
        p.state.prp_cusdecimal = true;
        p.startNew();
        p.s.set("spnmtominimo", money("1000"));
    };
    // A row gives its name, the client code, the script and the controls expected afterwards, then
    // where needed the messages and the control that has the focus. The first four digits of the
    // code are the client, so "000800" is client 0008. In a control's entry std::nullopt takes the
    // place of the value, and -1 that of the editable state, where the row makes no claim about
    // them.
    runCases(
        {
            {"by amount: the minimum fills an empty amount, the percentage goes", "000100",
             [&](P& p) {
                 decimals(p);
                 // The percentage is ticked and filled first so that the amount's tick has
                 // something to undo: the 5 has to go back to 0 and the box has to be hidden,
                 // while the empty amount takes the minimum of 1000.
                 p.tick("chkutilizaporcentaje");
                 p.s.set("txtporcentaje", money("5"));
                 p.tick("chkutilizacuota");
                 EXPECT_EQ(p.s.captions.value("spnmtominimo"), "Cuota mínima");
                 EXPECT_EQ(p.s.captions.value("spnmtomaximo"), "Cuota máxima");
                 // Amounts are whole numbers here even though the decimals switch is on, because
                 // the switch only gives decimals to percentages. The upper bound of the limit box
                 // moves together with the mask, to the same nine nines.
                 EXPECT_EQ(p.s.masks.value("spnmtominimo"), "999999999");
                 EXPECT_EQ(p.s.maxima.value("spnmtomaximo"), Decimal(999999999));
             },
             {{"txtmtocuota", money("1000"), Editable, Shown},
              {"chkutilizaporcentaje", Unticked},
              {"txtporcentaje", money("0"), -1, Hidden}},
             {},
             "txtmtocuota"},
            {"an amount already set is kept", "000100",
             [&](P& p) {
                 decimals(p);
                 // 500 lies below the minimum of 1000 and is still kept. Ticking fills an empty
                 // amount but does not check a given one; the limits are applied when the box is
                 // left, as QuotaBounds shows.
                 p.s.set("txtmtocuota", money("500"));
                 p.tick("chkutilizacuota");
             },
             {{"txtmtocuota", money("500")}}},
            {"by percentage: the amount goes, the limits take decimals", "000100",
             [&](P& p) {
                 decimals(p);
                 p.tick("chkutilizacuota");
                 // The tick before has already filled the amount with 1000, so the change to a
                 // percentage has a real value to clear.
                 p.tick("chkutilizaporcentaje");
                 EXPECT_EQ(p.s.captions.value("spnmtominimo"), "Porcentaje mínimo");
                 EXPECT_EQ(p.s.masks.value("spnmtomaximo"), "999999999.99");
             },
             {{"chkutilizacuota", Unticked},
              {"txtmtocuota", money("0"), -1, Hidden},
              {"txtporcentaje", std::nullopt, Editable, Shown}},
             {},
             "txtporcentaje"},
            {"unticked, each box is emptied, locked and hidden", "000100",
             [&](P& p) {
                 decimals(p);
                 p.tick("chkutilizacuota");
                 p.tick("chkutilizacuota", false);
                 // Unticking one mode leaves the mask of the other: with the amount gone the
                 // limits take decimals, and with the percentage gone, a few steps down, they are
                 // whole numbers again.
                 EXPECT_EQ(p.s.masks.value("spnmtominimo"), "999999999.99");
                 p.tick("chkutilizaporcentaje");
                 p.s.set("txtporcentaje", money("4"));
                 p.tick("chkutilizaporcentaje", false);
                 EXPECT_EQ(p.s.masks.value("spnmtominimo"), "999999999");
             },
             {{"txtmtocuota", money("0"), Locked, Hidden}, {"txtporcentaje", money("0"), Locked, Hidden}}},
            {"without decimals for percentages the masks stay", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkutilizaporcentaje");
                 // The whole map is checked, so a mask set on any control would fail the row, not
                 // just one on page 1's limits.
                 EXPECT_TRUE(p.s.masks.isEmpty());
             },
             {}},
            {"client 0008, product 0013: the multi-quota tick follows the amount", "000800",
             [](P& p) {
                 p.startModify({{"txtcoddedu", Value(13)}});
                 // Hidden by hand after the start, so that the tick which follows must be what
                 // shows the multi-quota box.
                 p.s.setShown({"chkmulticuota", "txtmonto1", "txtcuota3"}, false);
                 p.tick("chkutilizacuota");
                 EXPECT_TRUE(p.s.shown("chkmulticuota"));
                 // Shown again by hand so that the untick has something to hide. It has to take
                 // the amounts, the quotas and the policy label with it, and not just the
                 // multi-quota tick.
                 p.s.setShown({"txtmonto1", "txtcuota3", "lblpoliza"}, true);
                 p.tick("chkutilizacuota", false);
             },
             {{"chkmulticuota", std::nullopt, -1, Hidden},
              {"txtmonto1", std::nullopt, -1, Hidden},
              {"txtcuota3", std::nullopt, -1, Hidden},
              {"lblpoliza", std::nullopt, -1, Hidden}}},
            {"client 0008, another product: no multi-quota tick", "000800",
             [](P& p) {
                 p.startModify({{"txtcoddedu", Value(14)}});
                 // The same steps as in the row above with product 14 instead of 13. The box must
                 // stay hidden, which shows that the client alone is not enough and the product
                 // has to match too.
                 p.s.setShown("chkmulticuota", false);
                 p.tick("chkutilizacuota");
             },
             {{"chkmulticuota", std::nullopt, -1, Hidden}}},
            {"client 0287: the product of the savings by time warns, the tick stays", "028700",
             [](P& p) {
                 p.state.prp_cahortiempo = true;
                 // The state holds the product as four characters while the box holds the number
                 // 7, so the match depends on padding 7 to "0007". The warning only informs: the
                 // quota tick is expected to remain.
                 p.state.prp_ccodeductm = "0007";
                 p.startModify({{"txtcoddedu", Value(7)}});
                 p.tick("chkutilizacuota");
             },
             {{"chkutilizacuota", Ticked}},
             {"El ahorro posee parametrización en porcentaje por tiempos, por favor cambiar la misma desde el "
              "formulario para hacer el cambio"}},
        },
        dialogs);
}

// The amount, the percentage and the online channels' percentage against page 1's
// limits: each with its own messages; a replaced value is accepted.
TEST_F(ProductPage2Script, QuotaBounds) {
    // Each case gives the box, page 1's two limits, the typed value, what leave() returns, what
    // the box holds afterwards, and the message with its title. An empty message means that no
    // dialog may appear.
    const struct {
        const char* box;
        const char *minimum, *maximum, *typed;
        bool accepted;
        const char* after;
        const char* message;
        const char* title;
    } cases[] = {
        {"txtmtocuota", "1000", "5000", "500", true, "5000", "LA CUOTA DEBE ESTAR ENTRE EL VALOR MINIMO Y MAXIMO PERMITIDOS",
         "Mensaje del sistema"},
        {"txtmtocuota", "1000", "0", "500", true, "1000", "LA CUOTA DEBE SER MAYOR AL VALOR MINIMO PERMITIDOS",
         "Mensaje del sistema"},
        {"txtmtocuota", "0", "5000", "6000", true, "5000", "LA CUOTA DEBE SER MENOR AL VALOR MAXIMO PERMITIDOS",
         "Mensaje del sistema"},
        {"txtmtocuota", "0", "0", "7", true, "7", "", ""},
        {"txtmtocuota", "1000", "5000", "5000", true, "5000", "", ""},
        {"txtmtocuota", "0", "0", "-1", false, "-1", "No se Permiten Valores en Negativo", "Mensaje del sistema"},
        {"txtporcentaje", "0", "0", "-1", false, "-1", "No se permiten valores en negativo", "Mensaje del sistema"},
        {"txtporcentaje", "10", "20", "25", true, "20",
         "El porcentaje definido debe estar entre el valor mínimo y máximo parametrizado.", "Mensaje de validación"},
        {"txtporcentaje", "10", "0", "5", true, "10", "La cuota debe ser mayor al valor mínimo permitido.",
         "Mensaje de validación"},
        {"txtporcentaje", "0", "20", "25", true, "20", "La cuota debe ser menor al valor máximo permitido.",
         "Mensaje de validación"},
        {"txtnmaxporcen", "10", "20", "5", true, "20", "LA PORCENTAJE DEBE ESTAR ENTRE EL VALOR MINIMO Y MAXIMO PERMITIDOS",
         "Mensaje del sistema"},
        {"txtnmaxporcen", "10", "0", "5", true, "10", "LA CUOTA DEBE SER MAYOR AL VALOR MINIMO PERMITIDOS",
         "Mensaje del sistema"},
    };
    // A limit of 0 counts as not set. With both limits set, a value outside them becomes the
    // maximum, not the nearer limit: 500 between 1000 and 5000 ends as 5000. With only a minimum
    // of 1000 the same 500 becomes 1000. The limits themselves are allowed, so 5000 passes without
    // a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        dialogs.clear();
        // A new screen for each case, so that no value or tick is carried over from the one
        // before. This client has the online switch, which lets one setup serve all three boxes.
        P p("015600");
        p.startNew();
        p.s.tick("chkutilizaporcentaje", true);
        // Needed for the percentage cases: with this client, leaving txtporcentaje while this tick
        // is off takes the percentage's own tick away, as the next test shows.
        p.s.tick("chkcporcegagl", true);
        p.s.set("spnmtominimo", money(c.minimum));
        p.s.set("spnmtomaximo", money(c.maximum));
        // A replaced value counts as accepted, because the box already holds a valid figure when
        // it is left. Only a negative is refused, and it stays in the box as typed.
        EXPECT_EQ(p.leave(c.box, money(c.typed)), c.accepted);
        EXPECT_EQ(p.amount(c.box), *Decimal::parse(QString::fromLatin1(c.after)));
        // The whole list is compared, so a second message fails the case as surely as a missing
        // one.
        EXPECT_EQ(dialogs.texts(), *c.message ? QStringList{c.message} : QStringList{});
        // The last dialog is read only when one is expected, since the cases without a message
        // have none to look at.
        if (*c.message) {
            EXPECT_EQ(dialogs.last().title, c.title);
        }
    }
}

// In these rows leave() returns true also when the value was corrected on the way out, as when 150
// becomes 100, and false only when the value is refused.
TEST_F(ProductPage2Script, PercentageLeftAdmissionFeeAndAmounts) {
    runCases(
        {
            {"without the online switch a zero percentage takes the box back", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkutilizaporcentaje");
                 EXPECT_TRUE(p.leave("txtporcentaje", money("0")));
             },
             {{"chkutilizaporcentaje", Unticked}, {"txtporcentaje", std::nullopt, Locked, Hidden}}},
            {"with it, a percentage without Porcentaje para GL y GA is no percentage; the box stays", "015600",
             [](P& p) {
                 p.startNew();
                 p.tick("chkutilizaporcentaje");
                 // The percentage tick goes, but unlike in the row above the box keeps its 5 and
                 // stays open. Only its label is hidden.
                 EXPECT_TRUE(p.leave("txtporcentaje", money("5")));
                 // The default of true makes the check fail if the label was never touched, so it
                 // passes only when the label was hidden explicitly.
                 EXPECT_FALSE(p.s.labelShown.value("txtporcentaje", true));
             },
             {{"chkutilizaporcentaje", Unticked}, {"txtporcentaje", money("5"), Editable, Shown}}},
            {"the online percentage opens with its tick and is emptied without it", "015600",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.s.editable("txtnmaxporcen"));
                 p.tick("chkcporcegagl");
                 EXPECT_TRUE(p.s.editable("txtnmaxporcen"));
                 // Given a value so that the untick has something to empty: 12 has to become 0 as
                 // the box is locked again.
                 p.s.set("txtnmaxporcen", money("12"));
                 p.tick("chkcporcegagl", false);
             },
             {{"txtnmaxporcen", money("0"), Locked}}},
            {"a fee as a percentage is capped at 100", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcuotaadmision");
                 EXPECT_TRUE(p.s.shown("opgcuotaadmi"));
                 EXPECT_TRUE(p.s.shown("cmbtipomovi"));
                 p.choose("opgcuotaadmi", Value(2));
                 // The mask alone would let 999.99 through, so the cap is a separate check made
                 // when the box is left: 150 becomes 100, with a message.
                 EXPECT_EQ(p.s.masks.value("txtmtocuotaadmi"), "999.99");
                 EXPECT_TRUE(p.leave("txtmtocuotaadmi", money("150")));
             },
             {{"txtmtocuotaadmi", money("100"), Editable, Shown}},
             {"UN PORCENTAJE NO PUEDE SER MAYOR A 100 !!!"}},
            {"a fee as an amount is not; a negative one is refused", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcuotaadmision");
                 // The percentage is chosen first so that going back to an amount has to change
                 // the mask and lift the cap. Afterwards 150 passes unchanged, and the negative's
                 // message is the only one in the row.
                 p.choose("opgcuotaadmi", Value(2));
                 p.choose("opgcuotaadmi", Value(1));
                 EXPECT_EQ(p.s.masks.value("txtmtocuotaadmi"), "999,999,999.99");
                 EXPECT_TRUE(p.leave("txtmtocuotaadmi", money("150")));
                 EXPECT_FALSE(p.leave("txtmtocuotaadmi", money("-1")));
             },
             {},
             {kNegative}},
            {"unticked, the fee is 0 and its controls go", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcuotaadmision");
                 // A fee of 25 is put in place so that the 0 expected after the untick comes from
                 // the untick.
                 p.s.set("txtmtocuotaadmi", money("25"));
                 p.tick("chkcuotaadmision", false);
             },
             {{"txtmtocuotaadmi", money("0"), Locked, Hidden},
              {"opgcuotaadmi", std::nullopt, -1, Hidden},
              {"cmbtipomovi", std::nullopt, -1, Hidden}}},
            {"the minimum quota takes no negative, the salary percentage stays within 0 to 100", "000100",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.leave("ncuotamini", money("-1")));
                 // Too high a salary percentage falls back to 0, not to 100 as the admission fee
                 // does, and without a message: the only text this row expects is the one for the
                 // negative quota.
                 EXPECT_TRUE(p.leave("nporccuota", money("120")));
                 EXPECT_EQ(p.amount("nporccuota"), Decimal());
                 EXPECT_TRUE(p.leave("nporccuota", money("50")));
             },
             {{"nporccuota", money("50")}},
             {kNegative}},
        },
        dialogs);
}

// The table runs the ticks. The origin list is checked after it by hand, because it needs the same
// screen to be started several times with different products.
TEST_F(ProductPage2Script, ProjectionConditionAndOrigin) {
    runCases(
        {
            {"no projection: nothing sent, nothing frozen", "000100",
             [](P& p) {
                 p.startNew();
                 // Ticked directly on the screen so that ending the projection has a tick to
                 // remove.
                 p.s.tick("chkgenerabloqueados", true);
                 p.tick("chkgeneraplanilla", false);
             },
             {{"chkplanilla", Unticked, Locked}, {"chkgenerabloqueados", Unticked, Locked}}},
            {"projected again: sent, frozen ones still unticked", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkgeneraplanilla", false);
                 // Projecting again does not simply undo the untick: both boxes are unlocked, but
                 // only chkplanilla gets its tick back.
                 p.tick("chkgeneraplanilla");
             },
             {{"chkplanilla", Ticked, Editable}, {"chkgenerabloqueados", Unticked, Editable}}},
            {"the principal limit follows its check and keeps its value", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcvalidsald");
                 EXPECT_TRUE(p.s.editable("txtnmntmaxsal"));
                 EXPECT_FALSE(p.leave("txtnmntmaxsal", money("-1")));
                 // The limit is locked with its 900 still in it, whereas the quota and fee boxes
                 // are emptied when their ticks go.
                 p.s.set("txtnmntmaxsal", money("900"));
                 p.tick("chkcvalidsald", false);
             },
             {{"txtnmntmaxsal", money("900"), Locked}},
             {kNegative}},
            {"the condition and the origin are shown with their checks", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkmanejastatus");
                 EXPECT_TRUE(p.s.shown("cmbstatus"));
                 EXPECT_EQ(p.s.focused, "cmbstatus");
                 // A value is set so that hiding the list can be shown to keep it. The last tick
                 // of the row then moves the focus on to the origin list.
                 p.s.set("cmbstatus", Value("01"));
                 p.tick("chkmanejastatus", false);
                 p.tick("chkcusadistri");
             },
             {{"cmbstatus", Value("01"), -1, Hidden}, {"cmbredistri", std::nullopt, Editable, Shown}},
             {},
             "cmbredistri"},
            {"unticking the redistribution locks and hides the origin", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcusadistri");
                 p.tick("chkcusadistri", false);
             },
             {{"cmbredistri", std::nullopt, Locked, Hidden}}},
        },
        dialogs);

    // The origin list: the products read at opening, without the product shown.
    P p;
    // The origins have to be in the state before the product is started, because starting it
    // builds the list of choices from them.
    p.state.origins = {{"Ahorro", "0001"}, {"Aporte", "0002"}, {"Navideño", "0003"}};
    // Product 2 is "0002", so that entry is left out of its own list and the other two remain. The
    // stored origin is that same code, and with no entry to match it the box ends empty.
    p.startModify({{"txtcoddedu", Value(2)}, {"chkcusadistri", Ticked}, {"cmbredistri", Value("0002")}});
    EXPECT_EQ(p.s.items.value("cmbredistri"), (ProductListItems{{"Ahorro", "0001"}, {"Navideño", "0003"}}));
    EXPECT_TRUE(p.s.value("cmbredistri").isNull()) << "its own code is no entry";
    // The same screen is started again with product 3. "0002" is back in the list, so the entries
    // are taken afresh from the state and not from the list shortened for product 2, and the
    // stored origin can now be selected.
    p.startModify({{"txtcoddedu", Value(3)}, {"cmbredistri", Value("0002")}});
    EXPECT_EQ(p.s.items.value("cmbredistri"), (ProductListItems{{"Ahorro", "0001"}, {"Aporte", "0002"}}));
    EXPECT_EQ(p.s.value("cmbredistri").toString(), "0002");
    p.startNew();
    // A new product has no code of its own to leave out, so it gets all three origins.
    EXPECT_EQ(p.s.items.value("cmbredistri").size(), 3u);
}

TEST_F(ProductPage2Script, MovementsAndChannels) {
    runCases(
        {
            {"no withdrawals: no invoicing; no deposits either: no cash desks", "000100",
             [](P& p) {
                 p.startNew();
                 p.s.tick("cutilfactu", true);
                 p.s.tick("chkutilcajas", true);
                 // Shown beforehand and expected to be still shown at the end: losing withdrawals
                 // and deposits does not hide it.
                 p.s.setShown("chksologiros", true);
                 p.tick("chkegresos", false);
                 // The cash desks stay ticked while deposits are still allowed, and lose their
                 // tick only once both kinds of movement are gone.
                 EXPECT_TRUE(p.s.ticked("chkutilcajas"));
                 p.tick("chkingresos", false);
             },
             {{"cutilfactu", Unticked, Locked}, {"chkutilcajas", Unticked}, {"chksologiros", std::nullopt, -1, Shown}}},
            {"invoicing without withdrawals is undone", "000100",
             [](P& p) {
                 p.startNew();
                 // Cleared on the screen itself and not through p.tick, which in the row above
                 // also locks the invoicing. This way the invoicing tick's own check has to undo
                 // it.
                 p.s.tick("chkegresos", false);
                 p.tick("cutilfactu");
             },
             {{"cutilfactu", Unticked}}},
            {"third parties: credits only follows", "000100",
             [](P& p) {
                 p.startNew();
                 p.tick("chkmoviterceros");
                 EXPECT_TRUE(p.s.editable("chkcsolocredi"));
                 p.s.tick("chkcsolocredi", true);
                 p.tick("chkmoviterceros", false);
             },
             {{"chkcsolocredi", Unticked, Locked}}},
            {"the web channel's options follow it", "000100",
             [](P& p) {
                 p.startModify({{"chkcligpagweb", Ticked}, {"chkccamcuoweb", Ticked}, {"chkcagrproweb", Ticked}});
                 p.tick("chkcligpagweb", false);
                 EXPECT_FALSE(p.s.ticked("chkcagrproweb"));
                 // Ticking the channel again unlocks its options but does not bring back the
                 // earlier ticks, so the user has to choose them anew.
                 p.tick("chkcligpagweb");
             },
             {{"chkccamcuoweb", Unticked, Editable}, {"chkcretproweb", Unticked, Editable}, {"chkcagrproweb", Unticked, Editable}}},
            {"the user changing the credit availability resets the hidden pair", "000100",
             [](P& p) {
                 // Both are filled at the start so that the reset can be seen: the tick and the 40
                 // must go although the script touches neither.
                 p.startModify({{"chk_condicionado", Ticked}, {"txtporcen", money("40")}});
                 p.tick("chkdisponecredito");
             },
             {{"chk_condicionado", Unticked}, {"txtporcen", money("0")}}},
            {"liquidity: 100 goes to the save button", "000100",
             [](P& p) {
                 p.startNew();
                 EXPECT_TRUE(p.leave("txtnporcliqde", money("100")));
             },
             {},
             {},
             "cmdregssal"},
            {"liquidity above 100 or negative is refused", "000100",
             [](P& p) {
                 p.startNew();
                 // 100 itself is allowed, as the row above shows, and one hundredth more is
                 // already refused. A refusal does not move the focus to the save button.
                 EXPECT_FALSE(p.leave("txtnporcliqde", money("100.01")));
                 EXPECT_FALSE(p.leave("txtnporcliqde", money("-1")));
                 EXPECT_TRUE(p.s.focused.isEmpty());
             },
             {},
             {"No se Permiten Valores mayores al cápital.", kNegative}},
            {"the SINPE restriction asks for its amount", "041700",
             [](P& p) {
                 p.startModify({{"txtcoddedu", Value(19)}});
                 p.tick("check1");
                 EXPECT_EQ(p.s.focused, "txfmtorest");
                 EXPECT_TRUE(p.s.editable("txfmtorest"));
                 EXPECT_FALSE(p.leave("txfmtorest", money("-3")));
                 // A valid amount replaces the refused one, so that the untick has 700 to bring
                 // back to 0 before the box is locked and hidden.
                 p.s.set("txfmtorest", money("700"));
                 p.tick("check1", false);
             },
             {{"txfmtorest", money("0"), Locked, Hidden}},
             {kNegative}},
            {"the contract's button follows it; the path is kept", "000100",
             [](P& p) {
                 p.startNew();
                 // Unticking the contract locks only the button that chooses the file. The path is
                 // still expected, so ticking again would not mean searching for it once more.
                 p.s.set("txtcrutadocum", Value("/plantillas/a.dot"));
                 p.tick("chkcontrato", false);
             },
             {{"cmdruta", std::nullopt, Locked}, {"txtcrutadocum", Value("/plantillas/a.dot")}}},
            {"modify unlocks the commission even on a policy; new locks it", "000100",
             [](P& p) {
                 // Both ticks are stored with the product. After the start the commission is open
                 // to the user but its stored tick is gone; starting a new product on the same
                 // screen then locks it.
                 p.startModify({{"chkpoliza", Ticked}, {"chkpagcomi", Ticked}});
                 EXPECT_TRUE(p.s.editable("chkpagcomi"));
                 EXPECT_FALSE(p.s.ticked("chkpagcomi"));
                 p.startNew();
             },
             {{"chkpagcomi", Unticked, Locked}, {"check1", std::nullopt, -1, Hidden}}},
        },
        dialogs);
}

// The entry-date reset asks first; No leaves it unticked, unticking asks nothing.
TEST_F(ProductPage2Script, EntryDateQuestion) {
    P p;
    p.startNew();
    // Queued before the tick, because the question is asked and answered while p.tick is still
    // running.
    dialogs.answer(Dialogs::No);
    p.tick("chkcafectaexe");
    EXPECT_FALSE(p.s.ticked("chkcafectaexe"));
    ASSERT_EQ(dialogs.count(), 1);
    const Dialogs::Message& m = dialogs.last();
    // The text is compared exactly, including the space before the line break.
    EXPECT_EQ(m.text, "Estimado usuario: \nAl habilitar este parámetro, cada vez que se realice un retiro a este producto la "
                      "fecha de ingreso a la asociación se actualizará al día de hoy. ¿Está completamente seguro que "
                      "desea continuar?");
    EXPECT_EQ(m.title, "Mensaje del sistema");
    EXPECT_EQ(m.buttons, Dialogs::YesNo);
    EXPECT_EQ(m.defaultButton, Dialogs::Yes);
    EXPECT_EQ(m.icon, Dialogs::Icon::Information);
    p.tick("chkcafectaexe");   // the default: Yes
    EXPECT_TRUE(p.s.ticked("chkcafectaexe"));
    p.tick("chkcafectaexe", false);
    // Three ticks but two questions: switching the reset off is not confirmed.
    EXPECT_EQ(dialogs.count(), 2);
}

// A dialog that notes the current folder while it is open, and may fail.
class FolderDialogs : public ScriptedDialogs {
public:
    // Noted during the call because the current folder is put back before chooseTemplate returns,
    // when it would be too late to look.
    QString folderDuring;
    bool fails = false;
    QString openFileLabelled(const QString& title, const QString& folder, const QString& filter,
                             const FileLabels& labels) override {
        folderDuring = QDir::currentPath();
        // Thrown after the folder has been noted and before the base class records the request, so
        // the failure comes while the caller still has its own folder set aside.
        if (fails) throw std::runtime_error("the dialog failed");
        return ScriptedDialogs::openFileLabelled(title, folder, filter, labels);
    }
};

// The template: a chosen path fills the box, cancel keeps the old one, a path beyond the
// column is refused; the dialog starts in its folder, and the current folder is the
// same afterwards, even when the dialog fails.
TEST(ProductPage2Template, ChosenCancelledTooLongAndTheCurrentFolder) {
    FolderDialogs dialogs;
    DialogsInstaller installed(dialogs);
    QTemporaryDir templates;
    ASSERT_TRUE(templates.isValid());
    // The reference for the two later checks, taken before anything can change the folder. The
    // current folder belongs to the whole process, so a change left behind would reach other tests
    // as well.
    const QString before = QDir::currentPath();
    P p;
    p.startNew();
    p.s.set("txtcrutadocum", Value("/antes/contrato.dot"));

    const QString chosen = templates.path() + "/contrato.dot";
    dialogs.answerFile(chosen);
    p.page2.chooseTemplate(templates.path());
    // The path goes into the box with the platform's own separators, so the expected value is
    // converted in the same way.
    EXPECT_EQ(p.s.value("txtcrutadocum").toString(), QDir::toNativeSeparators(chosen));
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const ScriptedDialogs::FileRequest& r = dialogs.fileRequests()[0];
    EXPECT_EQ(r.title, "Seleccionar una Plantilla del Documento del Contrato");
    EXPECT_EQ(r.filter, "Plantillas de documento (*.dot *.DOT)");
    EXPECT_EQ(r.labels.prompt, "Ruta del Contrato:");
    EXPECT_EQ(r.labels.accept, "Seleccionar");
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, in which case the two texts differ for the same folder.
    EXPECT_EQ(QDir(dialogs.folderDuring).canonicalPath(), QDir(templates.path()).canonicalPath());
    EXPECT_EQ(QDir::currentPath(), before);

    // No file is queued any more, so the dialog returns as if cancelled.
    p.page2.chooseTemplate(templates.path());   // cancelled
    EXPECT_EQ(p.s.value("txtcrutadocum").toString(), QDir::toNativeSeparators(chosen));

    // One slash, 60 letters and four characters of extension make 65, over the limit of 60 given
    // in the message.
    const QString tooLong = "/" + QString(60, u'p') + ".dot";
    dialogs.answerFile(tooLong);
    p.page2.chooseTemplate(templates.path());
    EXPECT_EQ(p.s.value("txtcrutadocum").toString(), QDir::toNativeSeparators(chosen)) << "refused, not cut";
    EXPECT_TRUE(dialogs.last().text.startsWith("La ruta de la plantilla tiene más de 60 caracteres"));

    dialogs.fails = true;
    // The failure has to reach the caller and not be swallowed, and the folder must be restored on
    // that way out too.
    EXPECT_THROW(p.page2.chooseTemplate(templates.path()), std::runtime_error);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(ProductPage2Rules::templateFolder(), QDir::rootPath() + "Plantillas");
}

}  // namespace
