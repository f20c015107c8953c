// The product screen's editing states without a widget: the options lock, modify and
// new product over the controls in memory, and which controls an installation shows.
#include "formas/savings/product/ProductModes.h"
#include "formas/savings/product/ProductRadios.h"
#include "formas/savings/product/ProductReader.h"
#include "formas/savings/product/ProductScreenFields.h"
#include "formas/savings/product/ProductSetup.h"

#include "core/Decimal.h"

#include <gtest/gtest.h>

namespace sp = schema::product;

namespace {

// The installation has all the decdeducci columns except those in missing, and one procedure.
// Names in missing are compared with def.name as written, case included, so a misspelt one would
// leave its column in place without any error and a row expecting the control hidden would fail.
Installation installation(const QString& client, const QStringList& missing = {}) {
    QStringList columns;
    for (const sp::ProductColumn& c : sp::columns())
        if (!missing.contains(c.def.name)) columns << QStringLiteral("decdeducci.") + c.def.name;
    return Installation::fixed(client, columns, {sp::kManualChargesProcedure});
}

// Every check box ticked, every box holding something: a product that has it all.
ProductSurfaceState fullySet() {
    // The state is filled from the screen's own control table, so a control added there is covered
    // here with no change. Options get 2 and amounts 77, values that differ from a first button
    // and from zero, which makes a later reset visible.
    ProductSurfaceState s;
    for (const product_screen::ControlDef& c : product_screen::controls()) {
        if (c.kind == FieldKind::Check) s.tick(c.name, true);
        else if (c.kind == FieldKind::Amount) s.set(c.name, Value(Decimal(77)));
        else if (c.kind == FieldKind::Option) s.set(c.name, Value(2));
        else if (c.kind != FieldKind::Button) s.set(c.name, Value(QStringLiteral("X")));
        // This stands outside the kind tests on purpose: buttons receive no value but do become
        // editable, so a lock found afterwards comes from the code under test.
        s.setEditable(c.name, true);
    }
    return s;
}

}  // namespace

// With 2 the accumulation options are cleared, locked or hidden as each row says, and
// values kept where a row keeps them; with 1 the companions follow their box.
TEST(ProductOptionsLock, ClearsLocksAndHidesEachAsItsRowSays) {
    // Starting from everything ticked and editable separates clearing from locking: chkexcedesp
    // ends locked with its tick kept, chkingresos ends cleared but still editable, and
    // chkutilcajas passes through untouched.
    ProductSurfaceState s = fullySet();
    met_desactiradios(s, 2);
    const struct {
        const char* control;
        int value;   // -1: not a tick
        bool editable;
        bool shown;
    } expected[] = {
        {"chkintereses", 0, false, true},   {"chkexcedesp", 1, false, true},   {"chkutilcajas", 1, true, true},
        {"chkingresos", 0, true, true},     {"chkcutilrecer", 1, false, true}, {"chkrecargos", 0, false, true},
        {"chkmuestradeducc", 1, true, true}, {"spnnumdias", -1, false, true},  {"cmbtipcapt", -1, true, false},
        {"optcestadoact", -1, true, true},  {"chkcsolocredi", 0, false, true},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.control);
        // A row with -1 skips the value and still has its lock and visibility compared;
        // cmbtipcapt, for example, is expected editable although hidden.
        if (e.value >= 0) {
            EXPECT_EQ(s.value(e.control).toInt(), e.value);
        }
        EXPECT_EQ(s.editable(e.control), e.editable);
        EXPECT_EQ(s.shown(e.control), e.shown);
    }
    // The option groups are read through button(), which gives the number of the chosen button, so
    // they are checked apart from the table of ticks.
    EXPECT_EQ(s.button("opgdiasbase"), 2) << "365";
    EXPECT_EQ(s.value("txtmtosobregiro").toDecimal(), Decimal());
    EXPECT_FALSE(s.shown("txtmtoplazomax"));
    EXPECT_EQ(s.button("opgcuotaprincipal"), 2) << "locked with its value";

    // With 1: "Unicamente créditos" follows "Desembolso a terceros", "Utiliza cargos" the policy.
    ProductSurfaceState one;
    // The two companions lock for opposite reasons: chkrecargos because the policy is ticked here,
    // chkcsolocredi because its own companion was left unticked.
    one.tick("chkpoliza", true);
    met_desactiradios(one, 1);
    EXPECT_FALSE(one.editable("chkcsolocredi"));
    EXPECT_FALSE(one.editable("chkrecargos"));
    // A bare state starts with its controls not editable, so this one shows that the call with 1
    // unlocks something, while chkintereses below keeps the state it began with.
    EXPECT_TRUE(one.editable("chkexcedente"));
    EXPECT_FALSE(one.editable("chkintereses")) << "1 leaves Calcula intereses as it was";
}

// Modify: the client rows, the accounting parameter, the user's right and the ticks each
// decide a control.
TEST(ProductModify, ClientsParameterAndTicksDecideTheControls) {
    struct Case {
        const char* client;
        // Three states matter here: true, false, and no value at all. A missing value counts as
        // true, so txtcuentaco2 stays editable with nullopt and locks with false, given the same
        // ticks.
        std::optional<bool> cmodctacon;
        bool userMayRestrict;
        // Runs on a fresh state before modify(), so it describes the product as loaded, and the
        // lock expected in the row is what modify() derives from it.
        std::function<void(ProductSurfaceState&)> given;
        const char* control;
        bool editable;
    };
    auto none = [](ProductSurfaceState&) {};
    // These three settings together open the interest account: with the parameter true,
    // txtcuentaco2 is editable after them and locked after none. With the parameter false they are
    // not enough, and the account stays locked.
    auto interestActive = [](ProductSurfaceState& s) {
        s.tick("chkintereses", true);
        s.tick("chkacumulacuota", true);
        s.set("opgactivo", Value(1));
    };
    // Many rows come in pairs that differ in one input, so a failure points at the rule:
    // chkrestricdes for 0044 without and with the user's right, or cboccodactivi with currency 001
    // and then 002. Keep the partner row when changing one of them.
    const std::vector<Case> cases = {
        {"0087", true, false, none, "chkcponcerren", false},
        {"0001", true, false, none, "chkcponcerren", true},
        {"0001", true, false, none, "cmbmoneda", false},
        {"0001", true, false, none, "txtcoddedu", false},
        {"0001", false, false, interestActive, "txtcuentacont", false},
        {"0001", false, false, interestActive, "cmdbusqueda", false},
        {"0001", false, false, interestActive, "cmbtipoasiento", false},
        {"0001", false, false, interestActive, "txtcuentaco2", false},
        {"0001", std::nullopt, false, interestActive, "txtcuentaco2", true},
        {"0001", true, false, interestActive, "txtcuentaco2", true},
        {"0001", true, false, none, "txtcuentaco2", false},
        {"0001", true, false, interestActive, "txtultcali", true},
        {"0001", true, false,
         [&](ProductSurfaceState& s) {
             // The same ticks as the row before, so the stored date is the sole difference: an
             // empty txtultcali can be filled in, but once it holds 2024-01-31 it is locked.
             interestActive(s);
             s.set("txtultcali", Value(QDate(2024, 1, 31)));
         },
         "txtultcali", false},
        {"0004", true, false, none, "txtccuentaact", true},
        {"0004", true, false, none, "cmdbusquedaact", true},
        {"0001", true, false, none, "txtccuentaact", false},
        {"0044", true, false, none, "chkrestricdes", false},
        {"0044", true, true, none, "chkrestricdes", true},
        {"0001", true, false, [](ProductSurfaceState& s) { s.tick("chkacumulacuota", true); }, "chkvalidaliqui", false},
        {"0001", true, false, none, "chkvalidaliqui", true},
        {"0001", true, false, [](ProductSurfaceState& s) { s.set("cmbmoneda", Value("001")); }, "cboccodactivi", true},
        {"0001", true, false, [](ProductSurfaceState& s) { s.set("cmbmoneda", Value("002")); }, "cboccodactivi", false},
        {"0001", true, false, none, "cmdverderxcar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.control);
        // List and state are built anew for each case, so no tick or lock passes from one row to
        // the next. The context holds a pointer to the list, which therefore has to outlive the
        // modify() call.
        const ProductColumnList list = ProductColumnList::build(installation(c.client), false);
        ProductSurfaceState s;
        c.given(s);
        ProductModeContext cx{&list, c.cmodctacon, c.userMayRestrict};
        const ProductModeOutcome out = product_modes::modify(s, cx);
        EXPECT_EQ(s.editable(c.control), c.editable);
        // The outcome reports the parameter as applied, with a missing one already turned into
        // true, so a caller needs no default of its own.
        EXPECT_EQ(out.prp_cmodctacon, c.cmodctacon.value_or(true));
    }

    // A policy: the accumulation options cleared and locked, the policy amount shown.
    const ProductColumnList list = ProductColumnList::build(installation("0001"), false);
    // Here modify() itself has to apply the policy's clearing and locking, as met_desactiradios is
    // not called by the test. The policy amount, hidden when the screen is built for client
    // 000100, must appear because the policy is ticked.
    ProductSurfaceState policy = fullySet();
    policy.tick("chkpoliza", true);
    product_modes::modify(policy, {&list, true, false});
    EXPECT_FALSE(policy.ticked("chkchk"));
    EXPECT_FALSE(policy.editable("chkchk"));
    EXPECT_FALSE(policy.editable("chkacumulacuota"));
    EXPECT_TRUE(policy.shown("txtmtopoliza"));
}

// A new product right after a fully set one: every field at its default or cleared, but
// the three carried groups; the first entries and the proposed priority; "N" locks the
// accounts and the entry type.
TEST(ProductNew, StartsFromTheDefaultsKeepingTheCarriedGroups) {
    const ProductColumnList list = ProductColumnList::build(installation("0026"), false);
    // The state is deliberately dirty: a field that newProduct() forgot to reset would still show
    // its X, 77 or tick. The next three lines give the carried groups values of their own, so
    // keeping them can be told from refilling them.
    ProductSurfaceState s = fullySet();
    s.set("edtcomentario", Value("Comentario del anterior"));
    s.set("cmbccargoliqu", Value("0005"));
    s.set("spndiainic", Value(qint64(4)));
    ProductModeContext cx{&list, false, false};
    cx.firstEntries = {{"cmbmoneda", Value("001")}, {"cmbgrupos", Value("G01")}};
    cx.proposedPriority = 13;
    ProductControls defaults;
    // Collects the defaults from the column table: a column counts when it has a control, takes a
    // given value and that value is not null. Controls left out here are not in defaults, so
    // newProduct() has to clear, carry or fill them by other means.
    for (const sp::ProductColumn* c : list.listed())
        if (!c->control.isEmpty() && c->newFrom == sp::NewFrom::Given && !c->newValue.isNull())
            defaults.set(c->control, c->newValue);
    const ProductModeOutcome out = product_modes::newProduct(s, cx, defaults);

    EXPECT_EQ(s.value("edtcomentario").toString(), "Comentario del anterior");
    EXPECT_EQ(s.value("cmbccargoliqu").toString(), "0005");
    EXPECT_EQ(s.value("spndiainic").toInt(), 4);
    for (const char* ticked : {"chkacumulacuota", "chkchk", "chkctacontable", "chkasignauto", "chkgeneraplanilla",
                               "chkplanilla", "chkegresos", "chkingresos", "chkmuestradeducc", "chkcontrato"})
        EXPECT_TRUE(s.ticked(ticked)) << ticked;
    // All the check boxes were ticked by fullySet(), so these had to be cleared actively; the
    // group above must end ticked in spite of the general reset.
    for (const char* clear : {"chkintereses", "chkcapitaliza", "chkpoliza", "chksobregira", "chkrestricdes",
                              "chkmanejastatus", "chkcusadistri", "chktraspadisp", "chkcuticomret", "check1"})
        EXPECT_FALSE(s.ticked(clear)) << clear;
    EXPECT_EQ(s.value("spnmtominimo").toDecimal(), Decimal());
    EXPECT_EQ(s.value("txtcuentacont").toString(), QString());
    EXPECT_EQ(s.button("opgactivo"), 1);
    EXPECT_EQ(s.button("opgdiasbase"), 1) << "360";
    EXPECT_EQ(s.button("optcestadoren"), 2);
    EXPECT_EQ(s.value("cmbmoneda").toString(), "001");
    // The proposed 13 goes to two controls, as text in the list and as a number in the box, and
    // both have to agree.
    EXPECT_EQ(s.value("cmbprioridad").toString(), "13");
    EXPECT_EQ(s.value("txtprioridad").toInt(), 13);
    EXPECT_FALSE(out.prp_cmodctacon);
    for (const char* locked : {"txtcuentacont", "cmdbusqueda", "txtcuentaco2", "txtctagast", "cmbtipoasiento"})
        EXPECT_FALSE(s.editable(locked)) << locked;
    EXPECT_TRUE(s.editable("txtcoddedu"));
    EXPECT_TRUE(s.editable("cmdruta")) << "Generar contrato starts ticked";
    EXPECT_TRUE(s.editable("edtcomentario")) << "client 0026";
    EXPECT_FALSE(s.shown("cmbstatus"));
    EXPECT_EQ(out.focus, "txtcoddedu");
    EXPECT_EQ(out.vpbc_codmoneda, "001");
}

// What the installation shows when the screen is built: client codes and columns.
TEST(ProductScreenStart, ShowsWhatTheClientAndTheDatabaseHave) {
    // A control tied to a client also needs its column: chkproduconfidencial shows for 014300, but
    // not once cprodconfi is missing, nor for 000100 with the column present. The rows for
    // cahorplazo and nminiahorr test the column alone.
    const struct {
        const char* client;
        QStringList missing;
        const char* control;
        bool shown;
    } cases[] = {
        {"014300", {}, "chkproduconfidencial", true},
        {"014300", {"cprodconfi"}, "chkproduconfidencial", false},
        {"000100", {}, "chkproduconfidencial", false},
        {"024600", {}, "optctipoahorr", true},
        {"000100", {}, "optctipoahorr", false},
        {"019100", {}, "chkcaplicpoli", true},
        {"016000", {}, "chkcusareinco", true},
        {"000100", {}, "chkcusareinco", false},
        {"002600", {}, "edtcomentario", true},
        {"028700", {}, "chkexcedesp", true},
        {"000100", {}, "chkexcedesp", false},
        {"020000", {}, "chkcondispocr", true},
        {"000800", {}, "chkconsultausuar", true},
        {"003200", {}, "txtcctaliquid", true},
        {"043500", {}, "chkcontroltiempo", true},
        {"010100", {}, "chkproducdonac", true},
        {"010200", {}, "chkproducdonac", false},
        {"015600", {}, "chkliqpras", true},
        {"018600", {}, "chkespoliza", true},
        {"018600", {"caespoliza"}, "chkespoliza", false},
        {"000100", {"cahorplazo"}, "chkahorroplazo", false},
        {"000100", {"nminiahorr"}, "txtminimo", false},
        {"000100", {}, "chkasientocierre", false},
        {"000100", {}, "txtmtopoliza", false},
        {"000100", {}, "cmdverderxcar", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + c.control);
        const Installation in = installation(c.client, c.missing);
        EXPECT_EQ(product_setup::shownAtStart(in, ProductColumnList::build(in, false), c.control, false), c.shown);
    }
    const Installation other = installation("000100");
    // The last argument carries the products parameter. With true, the account shows for 000100,
    // whereas in the table above it is client 003200 that shows it with false.
    EXPECT_TRUE(product_setup::shownAtStart(other, ProductColumnList::build(other, false), "txtcctaliquid", true))
        << "the liquidation account by the products parameter";
}

// The lists' texts: the movement with its description, the currency cut to 20.
TEST(ProductScreenStart, ListTexts) {
    // Both parts are trimmed at their ends before they are joined, while the spaces inside the
    // description stay.
    EXPECT_EQ(ProductSetup::movementText(" Retiro  ", " Retiro de ahorro "), "Retiro (Retiro de ahorro)");
    EXPECT_EQ(ProductSetup::currencyText("Colones   ", "C"), "Colones  (C)");
    // The name alone fills the 20 characters, so the symbol is cut off entirely; "Colones  (C)"
    // has 12 and keeps it.
    EXPECT_EQ(ProductSetup::currencyText("Dólar estadounidense", "$"), "Dólar estadounidense");
    // Priorities are padded on the left to three characters, the width of 998, the last entry, so
    // that sorting them as text also gives their numeric order.
    EXPECT_EQ(product_modes::priorityEntry(7), "  7");
}
