// Page 3 of the product screen as event scripts: the availability tick with its
// percentage, blocking tick and credit line; the client options (0126, 0272, 0045,
// 0462, 0435, 0474), the IBAN consecutive and client 0008's multi-quota group; then, on
// both engines, the current, previous and liquidation accounts' checks.
#include "ProductPageScript.h"
#include "ProductScreenFixture.h"

namespace {

using P = ProductPageScript;

// Like page 2's fixture, it declares the dialogs before the installer that refers to them, so they
// outlive it.
class ProductPage3Script : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
};

// Shared by the days of client 0435 and the multi-quota amounts. The other boxes refuse a negative
// in their own words, which their rows spell out because texts are compared exactly.
const QString kPositive = QStringLiteral("Sólo se Permiten Valores Positivos");

// Fills the credit lines before the product is started. The order matters to the rows: "L01" comes
// first and is therefore the one that ticking the availability selects.
void withLines(P& p) { p.s.setItems("cmblineacredi", {{"Vivienda", "L01"}, {"Consumo", "L02"}}); }

// Rows are laid out as on page 2: name, client, script, expected controls, then messages and focus
// where they matter. A row without messages also states that its script is silent.
TEST_F(ProductPage3Script, AvailabilityAndClientOptions) {
    runCases(
        {
            {"ticking the availability: 100 %, the first line, the blocking tick open", "000100",
             [](P& p) {
                 withLines(p);
                 p.startModify();
                 EXPECT_FALSE(p.s.editable("txtporcedispo"));
                 p.tick("chktraspadisp");
             },
             {{"txtporcedispo", money("100"), Editable},
              {"cmblineacredi", Value("L01"), Editable},
              {"chkbloquetran", Unticked, Editable}}},
            {"unticking it: 0 %, no line, no blocking, all locked", "000100",
             [](P& p) {
                 withLines(p);
                 p.startModify();
                 p.tick("chktraspadisp");
                 p.tick("chkbloquetran");
                 // The second line is chosen so that the tick's own default is no longer in the
                 // box; unticking has to clear a choice made by the user as well.
                 p.choose("cmblineacredi", Value("L02"));
                 p.tick("chktraspadisp", false);
             },
             {{"txtporcedispo", money("0"), Locked}, {"cmblineacredi", Value(), Locked}, {"chkbloquetran", Unticked, Locked}}},
            {"the percentage stays between 0 and 100, silently", "000100",
             [](P& p) {
                 p.startModify({{"chktraspadisp", Ticked}});
                 // A figure out of range goes to the nearer end, 150 to 100 and -5 to 0, and
                 // leaving the box succeeds both times because the value has already been
                 // corrected.
                 EXPECT_TRUE(p.leave("txtporcedispo", money("150")));
                 EXPECT_EQ(p.amount("txtporcedispo"), Decimal(100));
                 EXPECT_TRUE(p.leave("txtporcedispo", money("-5")));
             },
             {{"txtporcedispo", money("0")}}},
            {"client 0126: the days of membership follow their tick", "012600",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.s.editable("ndiacaldis"));
                 p.tick("chkcpardisant");
                 EXPECT_FALSE(p.leave("ndiacaldis", Value(qint64(-1))));
                 EXPECT_TRUE(p.leave("ndiacaldis", Value(qint64(0))));
                 p.s.set("ndiacaldis", Value(qint64(90)));
                 p.tick("chkcpardisant", false);
             },
             {{"ndiacaldis", Value(0), Locked}},
             {"La cantidad de días deber ser mayor a cero"}},
            {"client 0272: the commission starts at 0 either way", "027200",
             [](P& p) {
                 p.startModify({{"txtnmtomaxcom", money("50")}});
                 // The stored 50 is dropped as soon as the commission is switched on, so the user
                 // starts from 0 and not from the old figure.
                 p.tick("chkcuticomret");
                 EXPECT_EQ(p.amount("txtnmtomaxcom"), Decimal());
                 EXPECT_TRUE(p.s.editable("txtnmtomaxcom"));
                 EXPECT_FALSE(p.leave("txtnmtomaxcom", money("-1")));
                 p.s.set("txtnmtomaxcom", money("30"));
                 p.tick("chkcuticomret", false);
             },
             {{"txtnmtomaxcom", money("0"), Locked}},
             {"No se Permiten Valores en Negativo"}},
            {"client 0045: a start month moves the end month; switched off, the window keeps its values", "004500",
             [](P& p) {
                 p.startModify({{"spndiainic", Value(5)}, {"cmbmesfinal", Value(6)}});
                 p.tick("chkdesemb");
                 EXPECT_TRUE(p.s.editable("cmbmesinic"));
                 // The end month follows the start even when it was already later: 6 becomes 3.
                 p.choose("cmbmesinic", Value(3));
                 EXPECT_EQ(p.s.value("cmbmesfinal").toInt(), 3);
                 // Set directly to a month before the start, to show that switching the window off
                 // locks the boxes without correcting or clearing them.
                 p.s.set("cmbmesfinal", Value(1));
                 p.tick("chkdesemb", false);
             },
             {{"spndiainic", Value(5), Locked},
              {"cmbmesinic", Value(3), Locked},
              {"spndiafinal", std::nullopt, Locked},
              {"cmbmesfinal", Value(1)}}},
            {"client 0462: no partial withdrawals, no destination", "046200",
             [](P& p) {
                 p.startModify();
                 p.tick("chkpermitretiropar");
                 EXPECT_FALSE(p.s.editable("cmbdeducdestino"));
                 p.tick("chkpermitretiropar", false);
             },
             {{"cmbdeducdestino", std::nullopt, Editable}}},
            {"client 0435: the days show with their tick; negative refused", "043500",
             [](P& p) {
                 p.startNew();
                 EXPECT_FALSE(p.s.shown("txtdiascontrol"));
                 p.tick("chkcontroltiempo");
                 EXPECT_TRUE(p.s.shown("txtdiascontrol"));
                 EXPECT_FALSE(p.leave("txtdiascontrol", money("-1")));
                 p.tick("chkcontroltiempo", false);
             },
             {{"txtdiascontrol", std::nullopt, -1, Hidden}},
             {kPositive}},
            {"client 0474: the minimum amount and its exception follow their tick", "047400",
             [](P& p) {
                 p.startNew();
                 p.tick("chkcontrminimo");
                 EXPECT_TRUE(p.s.editable("txtcontrmin"));
                 EXPECT_FALSE(p.leave("txtcontrmin", money("-1")));
                 p.s.set("txtcontrmin", money("250"));
                 // Ticked so that taking the minimum away has an exception to clear along with the
                 // 250.
                 p.tick("chkomitevalida");
                 p.tick("chkcontrminimo", false);
             },
             {{"txtcontrmin", money("0"), Locked}, {"chkomitevalida", Unticked, Locked}},
             {"No se Permiten valores en negativo"}},
            {"a negative IBAN consecutive becomes 0, silently; a new product starts at 1", "000100",
             [](P& p) {
                 p.startNew();
                 EXPECT_EQ(p.s.value("txtnconseiban").toInt(), 1);
                 // Zero is the floor for a typed consecutive, although a new product begins at 1:
                 // -4 becomes 0 and the box may be left.
                 EXPECT_TRUE(p.leave("txtnconseiban", Value(qint64(-4))));
             },
             {{"txtnconseiban", Value(0)}}},
        },
        dialogs);
}

// Client 0008, product "0013": the multi-quota tick opens the six boxes and the
// authorisation tick, which shows the users.
TEST_F(ProductPage3Script, MultiQuotaGroup) {
    // The six amount and quota boxes with their two labels, which have to appear and disappear
    // together.
    const QStringList boxes{"txtmonto1", "txtmonto2", "txtmonto3", "txtcuota1", "txtcuota2", "txtcuota3", "lblpoliza",
                            "lblcuota"};
    P p("000800");
    p.startModify({{"txtcoddedu", Value(13)}, {"chkutilizacuota", Ticked}});
    // Hidden after the start, so that whatever is shown later comes from the ticks under test and
    // not from loading the product.
    p.s.setShown(boxes, false);
    p.s.setShown({"grdusuarios", "btnguardar"}, false);
    p.tick("chkmulticuota");
    for (const QString& b : boxes) EXPECT_TRUE(p.s.shown(b)) << b.toStdString();
    EXPECT_TRUE(p.s.editable("chkvalidusupoliza"));
    p.tick("chkvalidusupoliza");
    EXPECT_TRUE(p.s.shown("grdusuarios"));
    EXPECT_TRUE(p.s.shown("btnguardar"));
    EXPECT_FALSE(p.leave("txtcuota2", money("-1")));
    EXPECT_EQ(dialogs.texts(), QStringList{kPositive});
    EXPECT_TRUE(p.leave("txtmonto3", money("0"))) << "a zero pair changes nothing";
    p.s.set("txtcuota2", money("15"));

    // The authorisation is still ticked here. Removing the multi-quota tick has to clear and lock
    // it and hide the users and their button, without the script unticking it first.
    p.tick("chkmulticuota", false);
    for (const QString& b : boxes) EXPECT_FALSE(p.s.shown(b)) << b.toStdString();
    EXPECT_FALSE(p.s.ticked("chkvalidusupoliza"));
    EXPECT_FALSE(p.s.editable("chkvalidusupoliza"));
    EXPECT_FALSE(p.s.shown("grdusuarios"));
    EXPECT_FALSE(p.s.shown("btnguardar"));
    EXPECT_EQ(p.amount("txtcuota2"), Decimal(15)) << "the amounts stay as they are";
}

// ---------------------------------------------------------------- with the database

class ProductPage3Checks : public ProductScreenTest {
protected:
    void SetUp() override {
        ProductScreenTest::SetUp();
        // A skip or a fatal failure in the base class only returns from its own SetUp. Without
        // this test the inserts would go on with no usable connection.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(conn().exec("INSERT INTO comoneda (ccodmoneda, cdescmoned, csigmoneda) VALUES ('002', 'Dólar', '$')"));
        // In the third column 'S' marks a posting account. 1-01 is the one account that passes
        // both checks for a product in currency 001.
        for (const auto& a : {std::array<const char*, 4>{"1-01", "Caja", "S", "001"}, {"1-02", "Bancos", "N", "001"},
                              {"1-04", "Caja dólares", "S", "002"}, {"1-05", "Bancos dólares", "N", "002"}})
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc, cctaactiva, ccodmoneda)"
                                    " VALUES (?, ?, ?, 'S', ?)",
                                    {a[0], a[1], a[2], a[3]}))
                << conn().lastError().toStdString();
    }
};
VELNOR_DB_TEST_SUITE(ProductPage3Checks);

// Check A of the current and previous accounts (client 0004).
TEST_P(ProductPage3Checks, CurrentAndPreviousAccounts) {
    const QString posting = "Solamente se aceptan cuentas de auxiliar",
                  currency = "La moneda de la cuenta contable es diferente de la moneda del producto.";
    // Each case gives the box, the typed account, what leave() returns, what the box and its
    // description hold afterwards, the messages in order, and the control that has the focus.
    const struct {
        const char* box;
        const char* typed;
        bool accepted;
        const char* after;
        const char* description;
        QStringList messages;
        const char* focus;
    } cases[] = {
        {"txtccuentaact", "1-01", true, "1-01", "Caja", {}, ""},
        {"txtccuentaact", "1-02", true, "", "", {posting}, "cmdbusquedaact"},
        {"txtccuentaant", "9-99", false, "9-99", "", {"La cuenta contable del principal no es válida "}, ""},
        {"txtccuentaant", "1-04", false, "", "", {currency}, ""},
        {"txtccuentaant", "1-05", false, "", "", {posting, currency}, ""},
    };
    // The two boxes treat a bad account differently. For the current one, 1-02 is emptied, counts
    // as accepted and sends the focus to the search button. For the previous one, an unknown 9-99
    // is refused and stays as typed, while an account of another currency is refused and emptied.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        dialogs.clear();
        P p("000400");
        p.startModify();
        EXPECT_TRUE(p.s.editable(c.box));
        const char* description = QString(c.box) == "txtccuentaact" ? "txtnombrecuentaact" : "txtnombrecuenta1";
        EXPECT_EQ(p.leave(c.box, Value(c.typed)), c.accepted);
        EXPECT_EQ(p.s.value(c.box).toString(), c.after);
        EXPECT_EQ(p.s.value(description).toString(), c.description);
        // The order counts: 1-05 fails both checks, and the posting message has to come before the
        // one about the currency.
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(p.s.focused, c.focus);
    }
    // A blank box opens its search over the posting accounts of the product's currency.
    P p("000400");
    p.startModify();
    EXPECT_TRUE(p.leave("txtccuentaant", Value("")));
    ASSERT_EQ(p.s.searches.size(), 1u);
    EXPECT_EQ(p.s.searches[0].button, "cmdbusqueda1");
    // The currency is passed as a parameter and not written into the condition; here it is 001,
    // the product's own.
    EXPECT_EQ(p.s.searches[0].filter.condition, "cauxiliarc = 'S' AND ccodmoneda = ?");
    EXPECT_EQ(p.s.searches[0].filter.params, Params{Value("001")});
}

// Check B of the liquidation account: of the product's currency or not found.
TEST_P(ProductPage3Checks, LiquidationAccount) {
    P p("022000");
    p.startModify();
    EXPECT_TRUE(p.leave("txtcctaliquid", Value("1-01")));
    EXPECT_EQ(p.s.value("txtcdesliquid").toString(), "Caja");

    // 1-04 exists and takes postings, so its currency is the only reason for the refusal. The box
    // and the description filled by 1-01 are both emptied, and a search is opened.
    EXPECT_FALSE(p.leave("txtcctaliquid", Value("1-04"))) << "another currency is reported as not found";
    EXPECT_EQ(dialogs.last().text, "No se ha encontrado la cuenta contable o no es válida.");
    EXPECT_EQ(p.s.value("txtcctaliquid").toString(), "");
    EXPECT_EQ(p.s.value("txtcdesliquid").toString(), "");
    ASSERT_EQ(p.s.searches.size(), 1u);
    EXPECT_EQ(p.s.searches[0].button, "cmdbuscar13");
    EXPECT_EQ(p.s.searches[0].filter.condition, "cauxiliarc = 'S'") << "any currency";
    EXPECT_TRUE(p.s.searches[0].filter.params.empty());

    dialogs.clear();
    EXPECT_FALSE(p.leave("txtcctaliquid", Value("1-02")));
    EXPECT_EQ(dialogs.texts(), QStringList{"Solamente se aceptan cuentas de auxiliar"});
    // An account that takes no postings is refused but stays in the box with its description,
    // unlike one of another currency, which is cleared.
    EXPECT_EQ(p.s.value("txtcctaliquid").toString(), "1-02") << "kept";
    EXPECT_EQ(p.s.value("txtcdesliquid").toString(), "Bancos");

    dialogs.clear();
    EXPECT_TRUE(p.leave("txtcctaliquid", Value(""))) << "the account is optional";
    // Dropping the table makes the next read fail. It has to come last, since no account can be
    // looked up afterwards.
    ASSERT_TRUE(dropTable(QStringLiteral("cocatalogo")));
    EXPECT_FALSE(p.leave("txtcctaliquid", Value("1-01"))) << "a failed read refuses, without a message";
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
