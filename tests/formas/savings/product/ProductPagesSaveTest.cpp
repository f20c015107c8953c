// Edit-then-save scripts of the product pages on both engines: the real maintenance
// group reads a stored product, the pages' rules act on its controls as the user does,
// and the save writes the columns the rules leave (companions, a blank condition and
// origin, days stored as 0 with their tick off, the hidden availability pair). Then the
// client variants: each client-only control is shown only for its code, and a hidden
// control keeps and writes back its stored value.
#include "ProductPageScript.h"
#include "ProductScreenFixture.h"

#include "formas/savings/product/ProductSaveRules.h"
#include "formas/savings/product/ProductSetup.h"
#include "formas/savings/product/ProductWriter.h"

#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/cmgmantenimie.h"

namespace {

using P = ProductPageScript;

// The product screen's cycle over the controls in memory, with its pages' rules.
class PagesHarness : public frmsimplenor, public MaintenanceCallbacks {
public:
    // The initialisers depend on the order in which the fields are declared: script comes first
    // because reader and writer are both built on its column list. The group is created in the
    // body, once those exist, and from then on it drives the cycle through the met_ overrides
    // below.
    explicit PagesHarness(const QString& client)
        : script(client), reader(db(), script.list), writer(script.list),
          context{QDateTime(QDate(2024, 5, 2), QTime(10, 20, 30)), "ANA"} {
        setObjectName(QStringLiteral("dcfpdeducc"));
        grp = new cmgmantenimie(this);
        grp->setCallbacks(this);
    }
    cmgmantenimie* grp;
    // Must stay declared before reader and writer, since fields are constructed in declaration
    // order and both take script.list. Moved below them, they would be handed a list that is not
    // built yet.
    P script;
    ProductReader reader;
    ProductWriter writer;
    // A fixed date, time and user for every statement, so what a save writes does not depend on
    // the clock or on who runs the test.
    ProductWriteContext context;

    // The reader is started before its settings are asked for. The four settings copied give the
    // group its table, fields, order and descriptions, so it moves through the rows the reader
    // expects.
    void met_ejeciniciar() override {
        reader.start();
        const ProductGroupSettings s = reader.settings();
        grp->propnombretabla = s.propnombretabla;
        grp->propcampostabla = s.propcampostabla;
        grp->prop_ordentabla = s.prop_ordentabla;
        grp->propdescritabla = s.propdescritabla;
    }
    // Shows the group's current row in the same order as startModify: the beforeShow hooks run
    // while the surface still holds the earlier values, then the controls are applied, then the
    // afterShow hooks run on the new ones. The reader's view also brings visibility and the
    // destination list, which startModify does not have.
    void met_actuobjssql() override {
        const ProductView view = reader.read(grp->row());
        for (ProductPageRules* p : script.pages()) p->beforeShow(script.s, view.controls);
        script.s.apply(view.controls);
        for (auto it = view.shown.constBegin(); it != view.shown.constEnd(); ++it) script.s.setShown(it.key(), it.value());
        script.s.setItems("cmbdeducdestino", view.destinations);
        // The destination was already applied with the other controls. It is set again once its
        // list is replaced, so the box ends on the stored value whatever the change of entries did
        // to it.
        script.s.set("cmbdeducdestino", view.controls.value("cmbdeducdestino"));
        for (ProductPageRules* p : script.pages()) p->afterShow(script.s);
        // Cleared only after the hooks, so a rule that reads it during the display still finds the
        // value left by the previous action.
        script.state.creating = false;
    }
    void met_desactvobjs() override { product_modes::lock(script.s); }
    // The outcome is copied into the shared state before the afterModify hooks, because the rules
    // are bound to that state and may read it there.
    void met_actuobjsmod() override {
        const ProductModeOutcome out = product_modes::modify(script.s, {&script.list, true, false});
        script.state.prp_cmodctacon = out.prp_cmodctacon;
        for (ProductPageRules* p : script.pages()) p->afterModify(script.s);
    }
    // Here creating is set before the hooks, so afterNew already runs as for a new product. Unlike
    // startNew, the context gives no first entry for the currency box.
    void met_actuobjsinc() override {
        const ProductModeOutcome out = product_modes::newProduct(script.s, {&script.list, true, false}, reader.newProduct());
        script.state.creating = true;
        script.state.prp_cmodctacon = out.prp_cmodctacon;
        for (ProductPageRules* p : script.pages()) p->afterNew(script.s);
    }
    // Builds the statement from all the controls in memory, hidden ones included, which is how a
    // stored value that is not shown gets back to its column. It returns true without calling
    // checkSave; the last test calls that directly.
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
        s = writer.statement(script.s.controls(), a, context);
        return true;
    }
};

class ProductPagesSaveTest : public ProductScreenTest {
protected:
    using Columns = std::vector<std::pair<const char*, Value>>;
    // Product 0003, accumulating (so the options lock leaves its options alone), stored
    // with `columns`, shown and put in modify mode.
    std::unique_ptr<PagesHarness> modify(const QString& client, const Columns& columns) {
        // Names, marks and values grow together, one of each per stored column, so they must keep
        // the same order. With ndiacorcap = 15 as the only extra, there are four names, four marks
        // and four parameters, the last being 15.
        QStringList names{"ccoddeducc", "cdesdeducc", "cacumcuota"}, marks{"?", "?", "?"};
        Params values{"0003", "Ahorro", "S"};
        for (const auto& [column, value] : columns) {
            names << column;
            marks << "?";
            values.push_back(value);
        }
        EXPECT_TRUE(conn().exec(QString("INSERT INTO decdeducci (%1) VALUES (%2)").arg(names.join(", "), marks.join(", ")),
                                values))
            << conn().lastError().toStdString();
        // Built only after the insert, so the row is already there when the group starts reading.
        auto h = std::make_unique<PagesHarness>(client);
        EXPECT_TRUE(h->start());
        // Last rather than first, because a case may also have stored product 0001, which sorts
        // before 0003. The check on the code below proves the right row is shown before anything
        // is edited.
        EXPECT_TRUE(h->grp->runButton(MaintenanceGroup::Last));
        EXPECT_EQ(h->script.s.value("txtcoddedu").toInt(), 3);
        EXPECT_TRUE(h->grp->runButton(MaintenanceGroup::Modify));
        return h;
    }
    // Saves through the group, then reads the row back from the database, so the result is what
    // was stored and not what the controls hold. `columns` goes into the SELECT as it stands, and
    // its order is the order of the fields in the result.
    QString saved(PagesHarness& h, const QString& columns) {
        EXPECT_TRUE(h.grp->runButton(MaintenanceGroup::Save)) << dialogs.texts().join(" / ").toStdString();
        const QStringList r = rows("SELECT " + columns + " FROM decdeducci WHERE ccoddeducc = '0003'");
        return r.isEmpty() ? QString() : r.first();
    }
};
VELNOR_DB_TEST_SUITE(ProductPagesSaveTest);

// Each script: the client, the stored columns, what the user does, the columns read back
// and what they hold.
TEST_P(ProductPagesSaveTest, EditThenSaveWritesWhatTheRulesLeave) {
    // `stored` is added to the three columns modify() always writes. `expected` is the row read
    // back with its fields joined by "/", a blank field leaving nothing between the slashes:
    // "N///0" is N, two blanks and 0.
    const struct {
        const char* name;
        const char* client;
        std::vector<std::pair<const char*, Value>> stored;
        std::function<void(P&)> edit;
        const char* columns;
        const char* expected;
    } cases[] = {
        {"capitalisation on a cut-off day, then at the closing: no day",
         "000100",
         {{"ccalcinter", "S"}, {"ccalccapit", "S"}, {"ctipcalcap", "C"}, {"ndiacorcap", 15}},
         [](P& p) { p.choose("cmbtipcapt", Value("M")); },
         "ccalccapit, ctipcalcap, ndiacorcap",
         "S/M/0"},
        {"capitalisation unticked: no type, frequency or day",
         "000100",
         {{"ccalcinter", "S"}, {"ccalccapit", "S"}, {"ctipcalcap", "P"}, {"cfrecuenci", "Q"}},
         [](P& p) { p.tick("chkcapitaliza", false); },
         "ccalccapit, ctipcalcap, cfrecuenci, ndiacorcap",
         "N///0"},
        {"the condition unticked is written blank",
         "000100",
         {{"cmanestatu", "S"}, {"cstatusaso", "01"}},
         [](P& p) { p.tick("chkmanejastatus", false); },
         "cmanestatu, cstatusaso",
         "N/"},
        {"the redistribution unticked writes no origin",
         "000100",
         {{"cusadistri", "S"}, {"cprodorige", "0001"}},
         [](P& p) { p.tick("chkcusadistri", false); },
         "cusadistri, cprodorige",
         "N/"},
        {"the hidden availability pair is written back when untouched",
         "000100",
         {{"ccontrldis", "S"}, {"nporcecont", Decimal(40)}},
         [](P&) {},
         "ccontrldis, nporcecont",
         "S/40"},
        {"... and reset when the user changes the credit availability",
         "000100",
         {{"ccontrldis", "S"}, {"nporcecont", Decimal(40)}},
         [](P& p) { p.tick("chkdisponecredito"); },
         "cdispocred, ccontrldis, nporcecont",
         "S/N/0"},
        {"the availability unticked: 0 %, no blocking, no line",
         "000100",
         {{"nporcdispo", Decimal(80)}, {"cbloquetra", "S"}, {"ccodigolin", "L01"}},
         [](P& p) { p.tick("chktraspadisp", false); },
         "nporcdispo, cbloquetra, ccodigolin",
         "0/N/"},
        {"client 0435: days rounded, 0 with the tick off",
         "043500",
         {},
         [](P& p) {
             // The tick comes first, as the user would do it, then the box is left with 12.6. The
             // leave must be accepted, and the column ends at 13, not 12.
             p.tick("chkcontroltiempo");
             EXPECT_TRUE(p.leave("txtdiascontrol", money("12.6")));
         },
         "ccontroret, ndiasretir",
         "S/13"},
        {"client 0435: a value in the box with the tick off is stored as 0",
         "043500",
         {{"ccontroret", "S"}, {"ndiasretir", 20}},
         [](P& p) { p.tick("chkcontroltiempo", false); },
         "ccontroret, ndiasretir",
         "N/0"},
        {"client 0126: unticked, 0 days",
         "012600",
         {{"cpardisant", "S"}, {"ndiacaldis", 90}},
         [](P& p) { p.tick("chkcpardisant", false); },
         "cpardisant, ndiacaldis",
         "N/0"},
        {"client 0462: no partial withdrawals, a blank destination",
         "046200",
         {{"ccoddecsob", "0001"}},
         [](P& p) { p.tick("chkpermitretiropar"); },
         "cperdespar, ccoddecsob",
         "S/"},
        {"client 0045: a window from 5 March to 20 June",
         "004500",
         {},
         [](P& p) {
             p.tick("chkdesemb");
             // Only the starting month goes through choose() and so runs its rule; the other three
             // boxes just take their values. The final day and month are set after that choice, so
             // nothing the rule does can replace them. Read back as day then month, the window is
             // 5/3 and 20/6.
             p.s.set("spndiainic", Value(5));
             p.choose("cmbmesinic", Value(3));
             p.s.set("spndiafinal", Value(20));
             p.s.set("cmbmesfinal", Value(6));
         },
         "crangdesem, ndiainiret, nmesiniret, ndiafinret, nmesfinret",
         "S/5/3/20/6"},
        {"client 0272: the commission ticked starts at 0",
         "027200",
         {{"nMtoMaxCom", Decimal(50)}},
         [](P& p) { p.tick("chkcuticomret"); },
         "cUtiComRet, nMtoMaxCom",
         "S/0"},
        {"Rebajar como producto financiero unticked stores no priority",
         "000100",
         {{"crebprodex", "S"}, {"cpriorebex", "4"}},
         [](P& p) { p.tick("chkcrebproex", false); },
         "crebprodex, cpriorebex",
         "N/"},
        {"overdraft unticked stores no amount",
         "000100",
         {{"csobregira", "S"}, {"nmtosobreg", Decimal(500)}},
         [](P& p) { p.tick("chksobregira", false); },
         "csobregira, nmtosobreg",
         "N/0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table, because modify() inserts 0003 again and a row left
        // from the case before would get in its way. The assertion stops the test, since later
        // cases would be meaningless.
        ASSERT_TRUE(conn().exec("DELETE FROM decdeducci"));
        // This is the product that the redistribution and destination cases refer to as 0001. It
        // is stored before the harness is built, so it is there when the reader looks for it.
        addProduct("0001", "Origen", {{"cGenerPlan", "S"}, {"cusadistri", "N"}});
        auto h = modify(c.client, c.stored);
        // What the group left in the boxes the save rules require.
        c.edit(h->script);
        EXPECT_EQ(saved(*h, c.columns), c.expected);
    }
}

// The client-only controls: shown only for their code; in another installation the box is
// hidden and the stored value is written back unchanged (but "Se utiliza en la
// asignación de pólizas", which only client 0191 keeps, and the comment of 0026).
TEST_P(ProductPagesSaveTest, HiddenClientControlsKeepTheirStoredValue) {
    // `client` is the installation that shows the control, and `writtenElsewhere` is what the
    // column holds after an untouched save under 000300. Only the policies box and the comment
    // lose their stored value there: S becomes N, and "Nota" becomes blank.
    const struct {
        const char* control;
        const char* column;
        const char* client;
        const char* stored;
        const char* writtenElsewhere;
    } cases[] = {
        {"chkcusareinco", "cusareinco", "016000", "S", "S"},
        {"chkconsultausuar", "cconsultus", "000800", "S", "S"},
        {"chkcuotasms", "ccuotassms", "010100", "S", "S"},
        {"chkcondispocr", "condispocr", "020000", "S", "S"},
        {"chkexcedesp", "caplexcesp", "028700", "S", "S"},
        {"optctipoahorr", "ctipoahorr", "024600", "L", "L"},
        {"chkcutilorige", "cutilorige", "", "S", "S"},
        {"chkcaplicpoli", "caplicpoli", "019100", "S", "N"},
        {"edtcomentario", "ccomentapr", "002600", "Nota", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Shown only for its client (never, for a control no client shows).
        const Installation own = productInstallation(c.client), other = productInstallation("000300");
        // The expected answer is worked out from the row: a client code given means shown, none
        // given means hidden everywhere.
        EXPECT_EQ(product_setup::shownAtStart(own, ProductColumnList::build(own, false), c.control, false), *c.client != 0);
        // 000300 is the client of none of the rows, so it stands for any other installation. The
        // save below runs under the same code.
        EXPECT_FALSE(product_setup::shownAtStart(other, ProductColumnList::build(other, false), c.control, false));

        ASSERT_TRUE(conn().exec("DELETE FROM decdeducci"));
        // Nothing is edited between this and the save, so the value only travels from the column
        // to the control and back.
        auto h = modify("000300", {{c.column, c.stored}});
        EXPECT_EQ(saved(*h, c.column), c.writtenElsewhere);
    }
}

// The prefix is checked again at save after the required fields; the origin may not be
// the product itself.
TEST_P(ProductPagesSaveTest, SaveChecksPrefixAndOrigin) {
    addProduct("0009", "Otro", {{"cprefijopr", "DUPL"}});
    ProductPageScript p;
    // The controls are filled in memory, without the group or a stored row for product 3. The
    // remaining values satisfy the other save rules, so that the exact list of messages below
    // holds only the prefix and the origin.
    p.startModify({{"txtcoddedu", Value(3)}, {"txtcoddescr", Value("Ahorro")}, {"chkutilizacuota", Ticked},
                   {"txtcprefijopr", Value("DUPL")}, {"chkcusadistri", Ticked}, {"cmbredistri", Value("0003")},
                   {"txtcrutadocum", Value("/p/c.dot")}});
    p.s.items.remove("cmbredistri");   // as if the list offered the product itself
    // Set again after the list is gone, so the box holds the product's own code whatever the hooks
    // of startModify left in it.
    p.s.set("cmbredistri", Value("0003"));
    const SaveRulesOutcome out = product_rules::checkSave(p.s, {&p.list, QDate(2024, 5, 20), false});
    EXPECT_TRUE(out.refused);
    QStringList texts;
    for (const RuleMessage& m : out.messages) texts << m.text;
    // One call reports both refusals: the check goes on after the prefix fails, and the messages
    // come in this order, each with the control to focus.
    EXPECT_EQ(texts, (QStringList{"EL PREFIJO YA EXISTE EN OTRO PRODUCTO.",
                                  "El producto origen de redistribución no puede ser el mismo producto."}));
    EXPECT_EQ(out.messages[0].focus, "txtcprefijopr");
    EXPECT_EQ(out.messages[1].focus, "cmbredistri");
    EXPECT_EQ(out.messages[1].page, 2);

    // A look-up that fails refuses too.
    p.s.set("txtcprefijopr", Value("LIBR"));
    // Both earlier causes are removed first: LIBR is not the prefix of 0009, and 0001 is not the
    // product itself. Any refusal left must then come from the look-up in the dropped table.
    p.s.set("cmbredistri", Value("0001"));
    ASSERT_TRUE(conn().exec("DROP TABLE crcodlinea"));
    const SaveRulesOutcome failed = product_rules::checkSave(p.s, {&p.list, QDate(2024, 5, 20), false});
    EXPECT_TRUE(failed.refused);
    ASSERT_EQ(failed.messages.size(), 1u);
    // Only the start of the text is compared, so whatever detail follows it may differ between the
    // engines.
    EXPECT_TRUE(failed.messages[0].text.startsWith("No se pudo comprobar si el prefijo ya existe en las líneas de crédito."));
}

}  // namespace
