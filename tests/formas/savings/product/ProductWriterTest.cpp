// The writing rules of the product record, on the statement alone: companions written
// as 0 or empty while their switch is off, the columns the update leaves alone, and the
// values with rules of their own.
#include "formas/savings/product/ProductWriter.h"

#include <gtest/gtest.h>

namespace sp = schema::product;

namespace {

QStringList allColumns() {
    QStringList out;
    for (const sp::ProductColumn& c : sp::columns()) out << QStringLiteral("decdeducci.") + c.def.name;
    return out;
}

ProductColumnList listFor(const QString& client) {
    return ProductColumnList::build(Installation::fixed(client, allColumns()), false);
}

const ProductWriteContext kContext{QDateTime(QDate(2024, 5, 2), QTime(8, 15, 0)),
                                   QStringLiteral("Administradora General del Sistema")};

Value valueOf(const ColumnValues& values, const QString& column) {
    for (const auto& [c, v] : values)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return v;
    return Value(QStringLiteral("<absent>"));
}

QStringList namesOf(const ColumnValues& values) {
    QStringList out;
    for (const auto& [c, v] : values) out << c;
    return out;
}

}  // namespace

// A value that a switch turns on is written as 0 or empty while the switch is off, and
// as typed while it is on.
TEST(ProductWriter, CompanionsFollowTheirSwitch) {
    const struct {
        const char* switchControl;
        const char* companionControl;
        const char* column;
        Value typed;
        Value whenOff;
    } cases[] = {
        {"chkutilizacuota", "txtmtocuota", "nmtocuotas", Decimal::fromString(u"1500.5"), Decimal()},
        {"chkutilizaporcentaje", "txtporcentaje", "nmtoporcen", Decimal::fromString(u"3.25"), Decimal()},
        {"chksobregira", "txtmtosobregiro", "nmtosobreg", Decimal(500), Decimal()},
        {"chkutilplazo", "txtmtoplazomax", "nplazomaxi", Decimal(180), Decimal()},
        {"chkpoliza", "txtmtopoliza", "nmtopoliza", Decimal(2500), Decimal()},
        {"chkmanejastatus", "cmbstatus", "cstatusaso", "02", ""},
        {"chkcapitaliza", "cmbfrecuencia", "cfrecuenci", "01", ""},
        {"chkcapitaliza", "cmbtipcapt", "ctipcalcap", "P", ""},
        {"chkcusadistri", "cmbredistri", "cprodorige", "0003", ""},
        {"chkcontroltiempo", "txtdiascontrol", "ndiasretir", 90, 0},
        {"chkcporcegagl", "txtnmaxporcen", "nMaxPorcen", Decimal(12), Decimal()},
    };
    const ProductWriter w(listFor("043500"));
    for (const auto& c : cases) {
        for (bool on : {false, true}) {
            ProductControls controls;
            controls.set("txtcoddedu", 7);
            controls.tick(c.switchControl, on);
            controls.set(c.companionControl, c.typed);
            const Value v = w.written(c.column, controls, kContext);
            EXPECT_EQ(v, on ? c.typed : c.whenOff) << c.column << (on ? " on" : " off");
        }
    }
    // The balance destination is the one kept while partial withdrawals are allowed.
    const ProductWriter w462(listFor("046200"));
    ProductControls controls;
    controls.set("cmbdeducdestino", "0004");
    EXPECT_EQ(w462.written("ccoddecsob", controls, kContext), Value("0004"));
    controls.tick("chkpermitretiropar", true);
    EXPECT_EQ(w462.written("ccoddecsob", controls, kContext), Value(""));
}

// Values with rules of their own.
TEST(ProductWriter, OwnRules) {
    const ProductWriter w(listFor("000100"));
    ProductControls c;
    c.set("txtcoddedu", 7);
    c.set("spnmtominimo", Decimal::fromString(u"1.5"));
    c.set("spnmtomaximo", Decimal(10));
    c.tick("chkutilizaporcentaje", true);
    EXPECT_EQ(w.written("nmtominimo", c, kContext), Value(Decimal::fromString(u"1.50")));
    c.tick("chkutilizacuota", true);
    EXPECT_EQ(w.written("nmtominimo", c, kContext), Value(Decimal())) << "a product by quota and percentage has no limits";
    EXPECT_EQ(w.written("nmtomaximo", c, kContext), Value(Decimal()));

    // The admission quota needs an amount.
    c.tick("chkcuotaadmision", true);
    c.set("txtmtocuotaadmi", Decimal());
    EXPECT_EQ(w.written("cmancutadm", c, kContext), Value("N"));
    c.set("txtmtocuotaadmi", Decimal(5));
    EXPECT_EQ(w.written("cmancutadm", c, kContext), Value("S"));
    EXPECT_EQ(w.written("nmtocuoadm", c, kContext), Value(Decimal(5)));

    // The cut-off day only for a product that capitalises on a cut-off day.
    c.set("spndiacort", 15);
    c.tick("chkcapitaliza", true);
    c.set("cmbtipcapt", "P");
    EXPECT_EQ(w.written("ndiacorcap", c, kContext), Value(0));
    c.set("cmbtipcapt", "C");
    EXPECT_EQ(w.written("ndiacorcap", c, kContext), Value(15));
    c.tick("chkcapitaliza", false);
    EXPECT_EQ(w.written("ndiacorcap", c, kContext), Value(0));

    // Code, priority, stamps and the fixed posting marks.
    EXPECT_EQ(w.written("ccoddeducc", c, kContext), Value("0007"));
    for (const auto& [number, digits] : std::vector<std::pair<int, QString>>{{12, "12"}, {7, "7"}, {0, "0"}}) {
        c.set("txtprioridad", number);
        EXPECT_EQ(w.written("cprioridad", c, kContext), Value(digits));
    }
    EXPECT_EQ(w.written("dfechaaper", c, kContext), Value(kContext.now));
    EXPECT_EQ(w.written("cnombusuar", c, kContext), Value("Administradora Gener"));
    c.tick("chkasientocierre", true);
    c.tick("chkasientoxtransac", false);
    EXPECT_EQ(w.written("caplicasco", c, kContext), Value("N"));
    EXPECT_EQ(w.written("cascotrans", c, kContext), Value("S"));
    // A blank casidestra was shown ticked; it is saved as "S".
    c.tick("chkcasidestra", true);
    EXPECT_EQ(w.written("casidestra", c, kContext), Value("S"));
    // Option groups: the chosen button's code; none chosen, the last choice's.
    c.set("opgdiasbase", 2);
    EXPECT_EQ(w.written("cdiasbases", c, kContext), Value("365"));
    c.set("opgcuotaadmi", 0);
    EXPECT_EQ(w.written("cAdmiPorce", c, kContext), Value("N"));
    c.set("optcestadoact", 0);
    EXPECT_EQ(w.written("cEstadoACT", c, kContext), Value("N"));

    // The comment only for client 0026.
    c.set("edtcomentario", "Nota");
    EXPECT_EQ(w.written("ccomentapr", c, kContext), Value(""));
    EXPECT_EQ(ProductWriter(listFor("002600")).written("ccomentapr", c, kContext), Value("Nota"));
}

// A term saving writes the summarised calculation and its movements as "N"; only
// clients 0094, 0200 and 0156 edit cremovcain.
TEST(ProductWriter, TermSavingAndMovementSummary) {
    for (const char* client : {"009400", "015600", "000100"}) {
        const ProductWriter w(listFor(client));
        const bool edits = QString(client) != "000100";
        ProductControls c;
        c.tick("chkasignadbs", true);
        c.tick("chkcremovcain", true);
        EXPECT_EQ(w.written("cAsignadbs", c, kContext), Value("S")) << client;
        EXPECT_EQ(w.written("cremovcain", c, kContext), Value(edits ? "S" : "N")) << client;
        c.tick("chkahorroplazo", true);
        EXPECT_EQ(w.written("cAsignadbs", c, kContext), Value("N")) << client;
        EXPECT_EQ(w.written("cremovcain", c, kContext), Value("N")) << client;
    }
}

// The update assigns every listed column but the code and the creation stamps; the
// movement summary only where it is edited, the multi-quota group only for "0013".
TEST(ProductWriter, UpdateLeavesInsertOnlyColumns) {
    for (const char* client : {"000800", "015600", "003600"}) {
        const ProductColumnList list = listFor(client);
        const ProductWriter w(list);
        for (qint64 code : {13, 14}) {
            ProductControls c;
            c.set("txtcoddedu", code);
            const SaveStatement insert = w.statement(c, MaintenanceAction::Insert, kContext);
            const SaveStatement update = w.statement(c, MaintenanceAction::Update, kContext);
            EXPECT_EQ(namesOf(insert.vpbc_insertabla), list.columns());
            const QStringList assigned = namesOf(update.vpbc_updattabla);
            QStringList expected = list.columns();
            for (const char* insertOnly : {"ccoddeducc", "dfechaaper", "cnombusuar"}) expected.removeAll(insertOnly);
            if (QString(client) != "015600") expected.removeAll("cremovcain");
            if (code != 13)
                for (const char* multi : {"cmanemulcu", "nmontopol1", "nmontopol2", "nmontopol3", "nmontocuo1", "nmontocuo2",
                                          "nmontocuo3", "cautdiscuo"})
                    expected.removeAll(multi);
            EXPECT_EQ(assigned, expected) << client << " " << code;
            const QString key = QStringLiteral("%1").arg(code, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(update.vpbc_conditabla.size(), 1u);
            EXPECT_EQ(update.vpbc_conditabla[0].first, "ccoddeducc");
            EXPECT_EQ(update.vpbc_conditabla[0].second, Value(key));
            EXPECT_EQ(update.vpbc_llaveactua, Params{Value(key)});
        }
    }
    // A product other than "0013" of client 0008 is inserted with the group cleared.
    const ProductWriter w(listFor("000800"));
    ProductControls c;
    c.set("txtcoddedu", 14);
    c.tick("chkmulticuota", true);
    c.tick("chkvalidusupoliza", true);
    c.set("txtmonto1", Decimal(100));
    const SaveStatement insert = w.statement(c, MaintenanceAction::Insert, kContext);
    EXPECT_EQ(valueOf(insert.vpbc_insertabla, "cmanemulcu"), Value("N"));
    EXPECT_EQ(valueOf(insert.vpbc_insertabla, "cautdiscuo"), Value("N"));
    EXPECT_EQ(valueOf(insert.vpbc_insertabla, "nmontopol1"), Value(Decimal(100)));
    c.set("txtcoddedu", 13);
    EXPECT_EQ(valueOf(w.statement(c, MaintenanceAction::Insert, kContext).vpbc_insertabla, "cmanemulcu"), Value("S"));
}

// A delete takes only the condition.
TEST(ProductWriter, DeleteTakesTheCondition) {
    const ProductWriter w(listFor("000100"));
    ProductControls c;
    c.set("txtcoddedu", QStringLiteral("19"));
    const SaveStatement s = w.statement(c, MaintenanceAction::Delete, kContext);
    EXPECT_TRUE(s.vpbc_insertabla.empty());
    EXPECT_TRUE(s.vpbc_updattabla.empty());
    ASSERT_EQ(s.vpbc_conditabla.size(), 1u);
    EXPECT_EQ(s.vpbc_conditabla[0].second, Value("0019"));
}
