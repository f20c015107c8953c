// Reading a product into the screen's controls: the check-box exceptions, the option
// groups, conversions, masks, captions and visibility, the steps of clients 041700,
// 0008, 0462 and 0362, and the decimals switch of the start.
#include "ScriptedDialogs.h"
#include "TestDb.h"

#include "formas/savings/product/ProductReader.h"
#include "schema/ServerCatalog.h"
#include "services/GlobalState.h"

namespace sp = schema::product;

namespace {

// Every name has the form table.column: each product column under decdeducci, plus one column of
// geRestrSIN. All tests here hand over this same full set, so two lists built from it differ only
// through the client code.
QStringList allColumns() {
    QStringList out;
    for (const sp::ProductColumn& c : sp::columns()) out << QStringLiteral("decdeducci.") + c.def.name;
    out << QStringLiteral("geRestrSIN.ccoddeducc");
    return out;
}

// A stored product: the given columns over neutral values of every column.
Cursor row(const std::vector<std::pair<QString, Value>>& values) {
    // Column names are lowered here, in the neutral values and in the comparison below, so a test
    // may write cAdmiPorce or cadmiporce alike.
    QStringList names;
    for (const sp::ProductColumn& c : sp::columns()) names << c.def.name.toLower();
    Cursor cur(names);
    std::vector<std::pair<QString, Value>> all;
    for (const sp::ProductColumn& c : sp::columns()) all.emplace_back(c.def.name.toLower(), schema::neutralValue(c.def));
    // Given values overwrite the neutral ones in place. A column named twice keeps the last value,
    // and a name that no product column has is dropped without an error, so a misspelt column
    // leaves the neutral value standing.
    for (const auto& [column, value] : values)
        for (auto& [c, v] : all)
            if (c == column.toLower()) v = value;
    cur.appendNamed(all);
    // The cursor is handed back standing on its only row, ready for the reader.
    cur.first();
    return cur;
}

}  // namespace

class ProductReaderTest : public DbTest {
protected:
    // Takes one product through the whole path: column list for the client, start, then the row.
    // The parameter decimals decides what start finds. With "S" a function answering "S" is in the
    // catalog, and with "N" there is none at all, which also gives "N".
    ProductView read(const QString& client, const std::vector<std::pair<QString, Value>>& values,
                     const QString& decimals = "N") {
        ProductReader reader(conn(), ProductColumnList::build(Installation::fixed(client, allColumns()), false));
        if (decimals == "S") {
            // The function has to be registered before start, because that is when the reader asks
            // for the switch.
            ServerCatalog::instance().addFunction(sp::kDecimalsFunction, [](const ServerCall& call) {
                Cursor c(QStringList{"cusdecimal"});
                c.append({Value("S")});
                if (call.out) *call.out = c;
                return true;
            });
        }
        reader.start();
        // The catalog is shared by all tests, so the function goes away again before anything can
        // fail. The read that follows works from the answer start kept.
        ServerCatalog::instance().remove(sp::kDecimalsFunction);
        return reader.read(row(values));
    }
};

TEST_P(ProductReaderTest, ValuesIntoControls) {
    // Only account 1-01 exists, so in the row below ccuentacon finds its description and
    // ccuentacoi, with 9-99, does not.
    ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-01', 'AHORROS', 'S')"));
    const ProductView v = read("000100", {{"ccoddeducc", "0007"}, {"cdesdeducc", "Ahorro  "}, {"casidestra", ""},
                                          {"cprioridad", "12"}, {"cactivoaso", "X"}, {"caplicacuo", "P"},
                                          {"cAdmiPorce", ""}, {"cdiasbases", "365"}, {"ctipoahorr", "Z"},
                                          {"ccuentacon", "1-01"}, {"ccuentacoi", "9-99"}, {"cbloquetra", "S"},
                                          {"caplicasco", "S"}, {"cascotrans", "N"}, {"caplicpoli", "S"},
                                          {"crutadocum", "  ruta  "}});
    const ProductControls& c = v.controls;
    // The code box takes the number 7 from the stored "0007", while the header keeps the four
    // digits and joins them to the description without its trailing blanks.
    EXPECT_EQ(c.value("txtcoddedu").toInt(), 7);
    EXPECT_EQ(v.header, "0007: Ahorro");
    EXPECT_EQ(c.value("txtcoddescr").toString(), "Ahorro");
    EXPECT_TRUE(c.ticked("chkcasidestra")) << "a blank casidestra shows ticked";
    EXPECT_EQ(c.value("cmbprioridad").toString(), "12");
    EXPECT_EQ(c.value("txtprioridad").toInt(), 12);
    EXPECT_EQ(c.button("opgactivo"), 2);
    EXPECT_EQ(c.button("opgcuotaprincipal"), 2);
    EXPECT_EQ(c.button("opgcuotaadmi"), 1) << "anything but S is the amount";
    // Option buttons count from 1, in the order of the column's options: 365 days gives button 2,
    // and the Z of ctipoahorr gives button 3.
    EXPECT_EQ(c.button("opgdiasbase"), 2);
    EXPECT_EQ(c.button("optctipoahorr"), 3);
    // The stored cbloquetra is "S", yet both boxes stay clear because nporcdispo was left at its
    // neutral value. The second read below gives it 5 and both turn ticked.
    EXPECT_FALSE(c.ticked("chkbloquetran")) << "no availability percentage";
    EXPECT_FALSE(c.ticked("chktraspadisp"));
    EXPECT_FALSE(c.ticked("chkasientocierre"));
    EXPECT_TRUE(c.ticked("chkasientoxtransac"));
    EXPECT_FALSE(c.ticked("chkcaplicpoli")) << "only client 0191 reads it";
    // No day was given for the last interest calculation, and the box must then be null and not
    // some default day.
    EXPECT_TRUE(c.value("txtultcali").isNull());
    EXPECT_EQ(c.value("txtcrutadocum").toString(), "ruta");
    EXPECT_EQ(v.descriptions.value("ccuentacon"), "AHORROS");
    EXPECT_EQ(v.descriptions.value("ccuentacoi"), "") << "an unknown account has no description";
    // The fallback of true makes this fail when the reader leaves no entry, so the spin box has to
    // be locked explicitly.
    EXPECT_FALSE(v.editable.value("spnnumdias", true));

    // The counterpart of the first read: caplicpoli is "S" in both, but only this client ticks its
    // box. A casidestra of "N" clears the box that a blank ticks, and cAdmiPorce "S" moves the
    // administration fee to button 2, with a percentage mask of two decimals.
    const ProductView w = read("019100", {{"nporcdispo", Decimal(5)}, {"cbloquetra", "S"}, {"caplicpoli", "S"},
                                          {"casidestra", "N"}, {"cAdmiPorce", "S"}});
    EXPECT_TRUE(w.controls.ticked("chkbloquetran"));
    EXPECT_TRUE(w.controls.ticked("chktraspadisp"));
    EXPECT_TRUE(w.controls.ticked("chkcaplicpoli"));
    EXPECT_FALSE(w.controls.ticked("chkcasidestra"));
    EXPECT_EQ(w.controls.button("opgcuotaadmi"), 2);
    EXPECT_EQ(w.masks.value("txtmtocuotaadmi"), "999.99");
}

// What the stored values show and hide, and the captions of the limits.
TEST_P(ProductReaderTest, VisibilityCaptionsAndMasks) {
    // Each entry gives the stored values, then the controls they must show and those they must
    // hide. Columns not named hold neutral values, so the first two entries work as opposites:
    // ctipcalcap "P" shows the frequency and hides the cut-off day, and "C" does the reverse.
    const struct {
        std::vector<std::pair<QString, Value>> values;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {{{"csobregira", "S"}, {"ccalccapit", "S"}, {"ctipcalcap", "P"}, {"cutilcuota", "S"}},
         {"txtmtosobregiro", "cmbtipcapt", "cmbfrecuencia", "txtmtocuota"},
         {"spndiacort", "txtmtopoliza", "txtmtoplazomax", "txtporcentaje", "cmbstatus", "cmbredistri", "chksologiros"}},
        {{{"ctipcalcap", "C"}, {"cutilpoliz", "S"}, {"cutilplazo", "S"}, {"cutilcajas", "S"}, {"cmancutadm", "S"},
          {"cmanestatu", "S"}, {"cusadistri", "S"}, {"cutilporce", "S"}},
         {"spndiacort", "txtmtopoliza", "txtmtoplazomax", "chksologiros", "opgcuotaadmi", "txtmtocuotaadmi", "cmbtipomovi",
          "cmbstatus", "cmbredistri", "txtporcentaje"},
         {"cmbfrecuencia", "cmbtipcapt", "txtmtosobregiro", "txtmtocuota"}},
        {{{"cahorplazo", "S"}}, {"txtminimo"}, {}},
        {{{"cahorplazo", "N"}}, {}, {"txtminimo"}},
    };
    for (const auto& c : cases) {
        const ProductView v = read("000100", c.values);
        for (const QString& s : c.shown) EXPECT_TRUE(v.isShown(s)) << s.toStdString();
        for (const QString& h : c.hidden) EXPECT_FALSE(v.isShown(h)) << h.toStdString();
        // The term box is locked in each entry, whatever cahorplazo holds.
        EXPECT_FALSE(v.editable.value("chkahorroplazo", true));
    }

    // The switch is "S" here, so the whole-number mask below comes from the quota and not from
    // missing decimals.
    const ProductView quota = read("000100", {{"cutilcuota", "S"}}, "S");
    EXPECT_EQ(quota.captions.value("spnmtominimo"), "Cuota mínima");
    EXPECT_EQ(quota.captions.value("spnmtomaximo"), "Cuota máxima");
    EXPECT_EQ(quota.masks.value("spnmtominimo"), "999999999") << "a product by quota keeps whole numbers";
    // With both marks at "S" the percentage wins over the quota: it sets the caption, brings back
    // the two decimals and raises the maximum to the largest number the mask can hold.
    const ProductView both = read("000100", {{"cutilcuota", "S"}, {"cutilporce", "S"}}, "S");
    EXPECT_EQ(both.captions.value("spnmtomaximo"), "Porcentaje máximo");
    EXPECT_EQ(both.masks.value("spnmtomaximo"), "999999999.99");
    EXPECT_EQ(both.maxima.value("spnmtomaximo"), Decimal::fromString(u"999999999.99"));
    // A percentage alone is not enough for decimals, since the switch has to be "S" too.
    const ProductView noDecimals = read("000100", {{"cutilporce", "S"}}, "N");
    EXPECT_EQ(noDecimals.masks.value("spnmtominimo"), "999999999");
    // With neither a quota nor a percentage the reader gives no captions at all.
    EXPECT_TRUE(read("000100", {}).captions.isEmpty());
}

// The decimals switch: "S" only from a function that answers the text "S".
TEST_P(ProductReaderTest, DecimalsSwitch) {
    const ProductColumnList list = ProductColumnList::build(Installation::fixed("000100", allColumns()), false);
    // The entries for a missing function and for a failing one also carry the answer "S", so their
    // expected "N" can only come from the missing or failed call.
    const struct {
        const char* what;
        bool registered;
        bool succeeds;
        Value answer;
        const char* expected;
    } cases[] = {
        {"no function", false, true, Value("S"), "N"},
        {"answers S", true, true, Value("S"), "S"},
        {"answers N", true, true, Value("N"), "N"},
        {"answers s", true, true, Value("s"), "N"},
        {"answers a number", true, true, Value(1), "N"},
        {"fails", true, false, Value("S"), "N"},
    };
    for (const auto& c : cases) {
        if (c.registered) {
            // The function is stored in the catalog, so it captures its own copies and does not
            // refer to the loop's entry.
            const bool ok = c.succeeds;
            const Value answer = c.answer;
            ServerCatalog::instance().addFunction(sp::kDecimalsFunction, [ok, answer](const ServerCall& call) {
                if (!ok) return false;
                Cursor cur(QStringList{"cusdecimal"});
                cur.append({answer});
                if (call.out) *call.out = cur;
                return true;
            });
        }
        // A new reader for each entry keeps one answer from carrying over into the next.
        ProductReader reader(conn(), list);
        reader.start();
        // Removed before the expectation, so the next entry begins with an empty place in the
        // catalog.
        ServerCatalog::instance().remove(sp::kDecimalsFunction);
        EXPECT_EQ(reader.prp_cusdecimal(), c.expected) << c.what;
    }
}

// Client 0362: the variable rate only for a product that pays interest.
TEST_P(ProductReaderTest, VariableRateOfClient0362) {
    // All three reads store ccalcintva as "S". What changes is ccalcinter and then the client, so
    // a tick cannot come from the stored mark alone.
    const ProductView noInterest = read("036200", {{"ccalcinter", "N"}, {"ccalcintva", "S"}});
    EXPECT_FALSE(noInterest.controls.ticked("chkcalcintva"));
    EXPECT_FALSE(noInterest.isShown("chkcalcintva"));
    EXPECT_FALSE(noInterest.isShown("txtnplarevtsa"));
    const ProductView interest = read("036200", {{"ccalcinter", "S"}, {"ccalcintva", "S"}});
    EXPECT_TRUE(interest.controls.ticked("chkcalcintva"));
    EXPECT_TRUE(interest.isShown("chkcalcintva"));
    EXPECT_TRUE(interest.isShown("txtnplarevtsa"));
    const ProductView other = read("000100", {{"ccalcinter", "S"}, {"ccalcintva", "S"}});
    EXPECT_FALSE(other.controls.ticked("chkcalcintva"));
    EXPECT_FALSE(other.isShown("chkcalcintva"));
}

// Client 041700: the SINPE restriction of product "0019" only.
TEST_P(ProductReaderTest, SinpeRestrictionOfClient041700) {
    // No restriction is stored yet: the box shows unticked, and the amount is hidden but still set
    // to 0.
    const ProductView none = read("041700", {{"ccoddeducc", "0019"}});
    EXPECT_TRUE(none.isShown("check1"));
    EXPECT_FALSE(none.controls.ticked("check1"));
    EXPECT_FALSE(none.isShown("txfmtorest"));
    EXPECT_EQ(none.controls.value("txfmtorest").toDecimal(), Decimal());

    // The row's existence ticks the box, not its amount, which is why the amount stored here is 0.
    ASSERT_TRUE(conn().exec("INSERT INTO geRestrSIN (cCodDeducc, cCodServic, nMontTran) VALUES ('0019', '005', 0)"));
    const ProductView zero = read("041700", {{"ccoddeducc", "0019"}});
    EXPECT_TRUE(zero.controls.ticked("check1")) << "a restriction of 0 is a restriction";
    EXPECT_TRUE(zero.isShown("txfmtorest"));

    const ProductView other = read("041700", {{"ccoddeducc", "0020"}});
    EXPECT_FALSE(other.isShown("check1"));
    EXPECT_FALSE(other.isShown("txfmtorest"));
    EXPECT_FALSE(other.controls.has("txfmtorest")) << "the amount box keeps what it held";
    // For another client the view holds no entry for check1 among the shown controls, even with
    // product "0019".
    EXPECT_FALSE(read("000100", {{"ccoddeducc", "0019"}}).shown.contains("check1"));
}

// Client 0008: the multi-quota group of product "0013".
TEST_P(ProductReaderTest, MultiQuotaOfClient0008) {
    // The stored cmanemulcu is "S", but cutilcuota "N" hides the multi-quota box, while the rest
    // of the group stays visible and nmontopol2 fills txtmonto2.
    const ProductView own = read("000800", {{"ccoddeducc", "0013"}, {"cutilcuota", "N"}, {"cmanemulcu", "S"},
                                            {"cautdiscuo", "S"}, {"nmontopol2", Decimal(250)}});
    EXPECT_FALSE(own.isShown("chkmulticuota")) << "without a fixed quota";
    EXPECT_TRUE(own.isShown("chkvalidusupoliza"));
    EXPECT_TRUE(own.isShown("txtmonto2"));
    EXPECT_TRUE(own.isShown("grdusuarios"));
    EXPECT_EQ(own.controls.value("txtmonto2").toDecimal(), Decimal(250));
    EXPECT_TRUE(own.loadAuthorisedUsers);

    // This product has a fixed quota, so the group is hidden because of the product code and not
    // for want of a quota.
    const ProductView other = read("000800", {{"ccoddeducc", "0014"}, {"cutilcuota", "S"}, {"cmanemulcu", "S"},
                                              {"cautdiscuo", "S"}});
    for (const char* c : {"chkmulticuota", "chkvalidusupoliza", "txtmonto1", "txtcuota3", "grdusuarios", "btnguardar"})
        EXPECT_FALSE(other.isShown(c)) << c;
    EXPECT_TRUE(other.controls.ticked("chkmulticuota")) << "page 3 shows the stored marks of every product";
    EXPECT_FALSE(other.controls.has("txtmonto1"));
    EXPECT_FALSE(other.loadAuthorisedUsers);
}

// Client 0462: the other products as destinations, the stored one chosen.
TEST_P(ProductReaderTest, DestinationOfClient0462) {
    // Inserted out of order on purpose. The product being read, 0005, is left out of its own
    // destinations, and 0001 must come first, which neither the order of insertion nor that of the
    // descriptions would give.
    ASSERT_TRUE(conn().exec("INSERT INTO decdeducci (ccoddeducc, cdesdeducc) VALUES"
                            " ('0002', 'Dos'), ('0001', 'Uno'), ('0005', 'Cinco')"));
    const ProductView v = read("046200", {{"ccoddeducc", "0005"}, {"ccoddecsob", "0002"}, {"cperdespar", "N"}});
    // Stops the test here if the list is short, since the next line reads its first element.
    ASSERT_EQ(v.destinations.size(), 2u);
    EXPECT_EQ(v.destinations[0], std::make_pair(QStringLiteral("Uno"), QStringLiteral("0001")));
    EXPECT_EQ(v.controls.value("cmbdeducdestino").toString(), "0002");
    EXPECT_TRUE(v.editable.value("cmbdeducdestino"));
    // A blank ccoddecsob matches no entry, so 0001 remains chosen. The combo is locked by
    // cperdespar "S", where the "N" of the first read left it open.
    const ProductView none = read("046200", {{"ccoddeducc", "0005"}, {"ccoddecsob", ""}, {"cperdespar", "S"}});
    EXPECT_EQ(none.controls.value("cmbdeducdestino").toString(), "0001") << "the first entry stays chosen";
    EXPECT_FALSE(none.editable.value("cmbdeducdestino"));
}

VELNOR_DB_TEST_SUITE(ProductReaderTest);
