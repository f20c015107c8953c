// The product screen's column list: which optional groups an installation reads and
// writes, in which order, and its switches, from the client code and the probes alone.
#include "formas/savings/product/ProductColumnList.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace sp = schema::product;

namespace {

// Builds the column list from made-up installations, each a client code, a set of qualified column
// names and perhaps a procedure, so no database is needed. The helpers describe a full database,
// an older one and one with columns taken away. Results are split into the fixed first 123 columns
// and the tail of optional groups, compared in exact order, with the switches that are on listed
// beside them. Together the cases separate what the client code decides from what the columns, the
// procedure and the SINPE flag decide.
const QString kTable = QStringLiteral("decdeducci");

// Every column of the record: the database the products migration makes.
QStringList allColumns() {
    QStringList out;
    for (const sp::ProductColumn& c : sp::columns()) out << kTable + u'.' + c.def.name;
    // One column of the other table is enough to stand for its presence. without() cannot take it
    // away, because it prefixes the names it drops with decdeducci.
    out << QStringLiteral("geRestrSIN.ccoddeducc");
    return out;
}

// Those of a database without the named columns (dropped or never added).
QStringList without(QStringList columns, const QStringList& dropped) {
    // A name that is not in the list is ignored, so an empty or unmatched drop list returns the
    // columns unchanged.
    for (const QString& d : dropped) columns.removeAll(kTable + u'.' + d);
    return columns;
}

// The columns of the 123 every installation has, and those of an older database
// (only them and the three that every installation also has).
QStringList baseColumns() {
    QStringList out;
    for (const sp::ProductColumn& c : sp::columns())
        if (c.group == 0) out << kTable + u'.' + c.def.name;
    return out;
}
QStringList olderDatabase(const QStringList& extra = {}) {
    QStringList out = baseColumns();
    // The extra names are given bare and qualified here, so a case can add one group to an
    // otherwise plain database.
    for (const QString& c : QStringList{"condispocr", "cconsultus", "ccuotassms"} + extra) out << kTable + u'.' + c;
    return out;
}

// Empty when the list has no more than the 123 fixed columns.
QStringList tailOf(const ProductColumnList& list) { return list.columns().mid(123); }

// The names come out in the order of these tests, not in the order the switches were set, so
// expected lists must follow it: prp_cusaporcga before prp_ahorroaplazos.
QStringList switchesOf(const ProductColumnList& list) {
    const ProductSwitches& s = list.switches();
    QStringList on;
    if (s.prp_productoconfidencial) on << "prp_productoconfidencial";
    if (s.prp_cusaporcga) on << "prp_cusaporcga";
    if (s.prp_ahorroaplazos) on << "prp_ahorroaplazos";
    if (s.prp_mostrarmontomin) on << "prp_mostrarmontomin";
    if (s.prp_conectsinpe) on << "prp_conectsinpe";
    if (s.prp_ctotproliq) on << "prp_ctotproliq";
    if (s.prp_contolamontomin) on << "prp_contolamontomin";
    if (s.prp_noretimoro) on << "prp_noretimoro";
    return on;
}

// With the same two columns present, ctotproliq and ccargoliqu join the list only when this
// procedure exists.
const QString kManual = QStringLiteral("USP_Sel_Productos_GetCargosManPro_Filter");

struct Case {
    const char* what;
    // Six digits. Some groups go by the first four and others by the whole code: 015601 still gets
    // cPorceGaGl like 015600, but not cliqproaso.
    QString client;
    QStringList columns;
    QStringList procedures;
    // Passed to build() apart from the installation; it turns prp_conectsinpe on even where
    // nConseIban is missing.
    bool sinpe;
    QStringList tail;       // the columns after nplarevtsa
    QStringList switches;   // the switches that are on
};

}  // namespace

// The 123 columns of every installation come first, in the record's order.
TEST(ProductColumnList, BaseColumnsInRecordOrder) {
    const ProductColumnList list = ProductColumnList::build(Installation::fixed("", olderDatabase()), false);
    // 123 fixed columns plus the three in the tail.
    ASSERT_EQ(list.columns().size(), 126);
    EXPECT_EQ(list.columns().at(0), "ccoddeducc");
    EXPECT_EQ(list.columns().at(18), "dfechaaper");
    EXPECT_EQ(list.columns().at(66), "dultcalint");
    EXPECT_EQ(list.columns().at(122), "nplarevtsa");
    EXPECT_EQ(tailOf(list), (QStringList{"condispocr", "cconsultus", "ccuotassms"}));
    EXPECT_FALSE(list.columns().contains("cnombalias")) << "the screen neither reads nor writes the alias";
}

TEST(ProductColumnList, GroupsByClientAndProbes) {
    // These three keep their relative order, but they are not one block: the multi-quota group of
    // client 0008 goes between cconsultus and ccuotassms.
    const QStringList always{"condispocr", "cconsultus", "ccuotassms"};
    // The tail of a full database for a client with no further group of its own: term saving adds
    // cahorplazo and nminiahorr at the end, while cremovcain goes in front.
    const QStringList term{"cremovcain", "condispocr", "cconsultus", "ccuotassms", "cahorplazo", "nminiahorr"};
    // A group missing a column is left out whole: client 0045 without nMesFinRet gets none of its
    // other four range columns, and client 0008 without cautdiscuo none of its other seven. A
    // switch need not follow its columns: client 0474 without nmntomin loses the group but keeps
    // prp_contolamontomin on.
    const std::vector<Case> cases = {
        {"an older database of any client", "000100", olderDatabase(), {}, false, always, {}},
        {"client 0045 whose database has its range and nothing else", "004500",
         olderDatabase({"crangdesem", "nDiaIniRet", "nMesIniRet", "nDiaFinRet", "nMesFinRet"}), {}, false,
         {"crangdesem", "nDiaIniRet", "nMesIniRet", "nDiaFinRet", "nMesFinRet", "condispocr", "cconsultus", "ccuotassms"},
         {}},
        // The client code alone no longer adds a group the database lacks.
        {"client 0045 whose database lost nMesFinRet", "004500", without(allColumns(), {"nMesFinRet"}), {}, false, term,
         {"prp_ahorroaplazos", "prp_mostrarmontomin"}},
        {"client 0008: the eight columns of the multi-quota group", "000800", olderDatabase(
             {"cmanemulcu", "nmontopol1", "nmontopol2", "nmontopol3", "nmontocuo1", "nmontocuo2", "nmontocuo3", "cautdiscuo"}),
         {}, false,
         {"condispocr", "cconsultus", "cmanemulcu", "nmontopol1", "nmontopol2", "nmontopol3", "nmontocuo1", "nmontocuo2",
          "nmontocuo3", "cautdiscuo", "ccuotassms"},
         {}},
        {"client 0008 without cautdiscuo", "000800", without(olderDatabase({"cmanemulcu", "nmontopol1", "nmontopol2",
                                                                           "nmontopol3", "nmontocuo1", "nmontocuo2",
                                                                           "nmontocuo3"}), {}),
         {}, false, always, {}},
        // cremovcain once, in its group, before the columns of every installation.
        {"client 0362 with a term-saving database", "036200", allColumns(), {}, false,
         {"crepovincu", "cremovcain", "condispocr", "cconsultus", "ccuotassms", "cahorplazo", "nminiahorr"},
         {"prp_ahorroaplazos", "prp_mostrarmontomin"}},
        {"client 0156 with cahorplazo and cremovcain", "015600", allColumns(), {}, false,
         {"cremovcain", "condispocr", "cconsultus", "ccuotassms", "cahorplazo", "nminiahorr", "cPorceGaGl", "nMaxPorcen",
          "cliqproaso"},
         {"prp_cusaporcga", "prp_ahorroaplazos", "prp_mostrarmontomin"}},
        {"client 0156 whose database lacks cremovcain", "015601", without(allColumns(), {"cremovcain"}), {}, false,
         {"condispocr", "cconsultus", "ccuotassms", "cahorplazo", "nminiahorr", "cPorceGaGl", "nMaxPorcen"},
         {"prp_cusaporcga", "prp_ahorroaplazos", "prp_mostrarmontomin"}},
        {"client 0094 without term saving still has cremovcain", "009400", olderDatabase({"cremovcain"}), {}, false,
         {"cremovcain", "condispocr", "cconsultus", "ccuotassms"}, {}},
        {"the liquidation total needs its procedure", "000100", olderDatabase({"ctotproliq", "ccargoliqu"}), {}, false,
         always, {}},
        {"the liquidation total with its procedure", "000100", olderDatabase({"ctotproliq", "ccargoliqu"}), {kManual}, false,
         {"condispocr", "cconsultus", "ccuotassms", "ctotproliq", "ccargoliqu"}, {"prp_ctotproliq"}},
        {"cliqproaso outside installation 015600", "015601", olderDatabase({"cliqproaso"}), {}, false, always, {}},
        {"the IBAN consecutive with SINPE enabled", "000100", olderDatabase({"nConseIban"}), {}, true,
         {"condispocr", "cconsultus", "ccuotassms", "nConseIban"}, {"prp_conectsinpe"}},
        {"SINPE enabled on a database without the IBAN consecutive", "000100", olderDatabase(), {}, true, always,
         {"prp_conectsinpe"}},
        {"client 0143 with its confidential column", "014300", olderDatabase({"cprodconfi"}), {}, false,
         {"condispocr", "cconsultus", "ccuotassms", "cprodconfi"}, {"prp_productoconfidencial"}},
        {"the confidential column of another client", "014400", olderDatabase({"cprodconfi"}), {}, false, always, {}},
        {"client 0474: the minimum-amount group", "047400", olderDatabase({"cconmtmin", "comitvalid", "nmntomin"}), {},
         false, {"condispocr", "cconsultus", "ccuotassms", "cconmtmin", "comitvalid", "nmntomin"},
         {"prp_contolamontomin"}},
        {"client 0474 whose database lacks nmntomin", "047400", olderDatabase({"cconmtmin", "comitvalid"}), {}, false,
         always, {"prp_contolamontomin"}},
        {"client 0233: interest in liquidation and the arrears warning", "023300", olderDatabase({"cpagainliq", "cvalmorxpr"}),
         {}, false, {"condispocr", "cconsultus", "ccuotassms", "cpagainliq", "cvalmorxpr"}, {"prp_noretimoro"}},
        {"installation 010101: donations", "010101", olderDatabase({"cprodudona"}), {}, false,
         {"condispocr", "cconsultus", "ccuotassms", "cprodudona"}, {}},
        {"client 0186: the policy mark", "018600", olderDatabase({"caespoliza"}), {}, false,
         {"condispocr", "cconsultus", "ccuotassms", "caespoliza"}, {}},
        {"client 0462: the balance destination", "046200", olderDatabase({"cperdespar", "ccoddecsob"}), {}, false,
         {"condispocr", "cconsultus", "ccuotassms", "cperdespar", "ccoddecsob"}, {}},
        {"client 0389, 0435, 0336, 0235 and 0126 groups need their columns", "038900", olderDatabase(), {}, false, always,
         {}},
    };
    QStringList base;
    // The installation takes qualified names while the list returns bare ones, so the table part
    // is cut off for comparison.
    for (const QString& c : baseColumns()) base << c.section(u'.', 1);
    for (const Case& c : cases) {
        const ProductColumnList list =
            ProductColumnList::build(Installation::fixed(c.client, c.columns, c.procedures), c.sinpe);
        EXPECT_EQ(tailOf(list), c.tail) << c.what;
        EXPECT_EQ(switchesOf(list), c.switches) << c.what;
        // Whatever the optional groups do, they must not disturb the fixed columns before them.
        EXPECT_EQ(list.columns().first(123), base) << c.what;
        EXPECT_LE(list.columns().size(), 166) << c.what;
    }
}

// One group per client that lists it; the groups of the other clients stay out.
TEST(ProductColumnList, EachClientGroupOnlyForItsClient) {
    const struct {
        const char* client;
        QStringList group;
    } groups[] = {
        {"038900", {"cprefijSMS"}},
        {"043500", {"ccontroret", "ndiasretir"}},
        {"033600", {"cprodesoto"}},
        {"023500", {"cformacapi"}},
        {"012600", {"cpardisant", "ndiacaldis"}},
    };
    // The columns of all five groups stay in, so the client code alone decides which one appears.
    // Dropping the term-saving columns and cremovcain keeps those out of the tail.
    const QStringList full = without(allColumns(), {"cahorplazo", "nminiahorr", "cremovcain"});
    for (const auto& g : groups) {
        const QStringList tail = tailOf(ProductColumnList::build(Installation::fixed(g.client, full), false));
        for (const auto& other : groups) {
            // Checks the client's own group and the other four: for 038900 the tail must hold
            // cprefijSMS and lack, for instance, cprodesoto.
            for (const QString& column : other.group)
                EXPECT_EQ(tail.contains(column), QString(other.client) == g.client) << g.client << " " << column.toStdString();
        }
    }
}

// The restriction of client 041700 needs its table.
TEST(ProductColumnList, SinpeRestrictionTable) {
    EXPECT_TRUE(ProductColumnList::build(Installation::fixed("041700", allColumns()), false).restrictionTable());
    // Same client, but the older database has no geRestrSIN entry.
    EXPECT_FALSE(ProductColumnList::build(Installation::fixed("041700", olderDatabase()), false).restrictionTable());
    // The table is there, but the whole code has to match: 041701 differs in its last digit alone
    // and is refused.
    EXPECT_FALSE(ProductColumnList::build(Installation::fixed("041701", allColumns()), false).restrictionTable());
}
