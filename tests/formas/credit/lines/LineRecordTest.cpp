// The credit-line record: the column list per client and probe answers, the encoding and
// decoding rule by rule, the operation counter's raise, and the read, insert and update
// through the list on both engines (a counter drawn meanwhile by another connection is
// never handed out again).
#include "TestDb.h"

#include "formas/credit/lines/LineColumnList.h"
#include "formas/credit/lines/LineRecord.h"
#include "formas/credit/lines/LineStore.h"
#include "schema/credit/LineColumns.h"

#include <gtest/gtest.h>

namespace sc = schema::credit;

namespace {

// Expected figures go in as decimal text, since a value such as 9.35 has no exact binary
// floating-point form.
Decimal dec(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Turns on both halves of ccuoperdev, the active column and its procedures, since one without the
// other leaves the column out. Used for lists that are compared in memory; the store tests ask
// LineProbes::current() instead, because their inserts need columns the database really has.
LineProbes allProbes() {
    LineProbes p;
    p.comimoragl = p.ccreinfutu = p.cpercondisActive = p.ccuoperdevActive = p.ccuodevdesActive = true;
    p.ccuoperdevProcedures = p.ndiasntins = p.ccapacfiad = true;
    return p;
}

// With no probes given, the default LineProbes leaves the probed columns out: "0020" then ends in
// nmesesrein and dFechaVenc, with no ccreinfutu.
LineColumnList listFor(const char* client, const LineProbes& p = {}) {
    return LineColumnList::build(Installation::fixed(QString::fromLatin1(client)), p);
}

// The lookup has to ignore case. The tests pass both the table's spelling, as in cDesActLin, and
// the lower-case field name, as in cdesactlin, and expect the same column.
const sc::LineColumn& col(const char* name) {
    const sc::LineColumn* c = sc::lineColumn(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

// Encodes one column straight from the table, without a column list, so a rule can be checked
// whatever client its column belongs to.
Value enc(const char* name, const LineView& v, bool kind2 = false) {
    return line::encodeColumn(col(name), v, LineContext{kind2});
}

// A line every installation can store: the typed values and the choices a save needs.
LineView newLine(const char* code = "15") {
    LineView v;
    // Columns marked Given start from the table's own value, and the others stay unset and are
    // stored as their rule encodes an empty field. That is why a new line stores ctipoconve as
    // "4", where an empty field would encode to "0", while ccodprovee is stored as NULL.
    for (const sc::LineColumn& c : sc::lineColumns()) {
        if (c.number == 0) continue;
        if (c.newFrom == sc::NewFrom::Given) v.setByProgram(c.lower(), c.newValue);
    }
    // Set after the table's values, so these win. The code is left unpadded on purpose: "15" must
    // reach the database as "0000000015", the key the store tests look up.
    v.setByUser(QStringLiteral("ccodigolin"), QString::fromLatin1(code));
    v.setByUser(QStringLiteral("cdetalleli"), QStringLiteral("Vivienda"));
    v.setByUser(QStringLiteral("cprefijoli"), QStringLiteral("VIVI"));
    v.setByUser(QStringLiteral("cmodcalcin"), QStringLiteral("CN"));
    // A counter of 1 is already above the highest number of a line with no loans, so a first save
    // leaves it at 1.
    v.setByUser(QStringLiteral("nconsecope"), qint64(1));
    v.setByUser(QStringLiteral("nconsecsol"), qint64(1));
    return v;
}

}  // namespace

TEST(LineColumns, TableHoldsTheRecord) {
    const auto& all = sc::lineColumns();
    ASSERT_EQ(all.size(), 263u);
    // Position and number are tied: the column numbered n sits at index n - 1. A column inserted
    // in the middle instead of appended breaks this.
    for (int i = 0; i < 250; ++i) EXPECT_EQ(all[size_t(i)].number, i + 1);
    EXPECT_EQ(all[0].def.name, QStringLiteral("cCodigoLin"));
    // Index 229 is the 230th column, the last of the base columns. The list tests cut at the same
    // place, so the two must move together.
    EXPECT_EQ(all[229].def.name, QStringLiteral("ccalcuotgl"));
    EXPECT_EQ(all[249].def.name, QStringLiteral("ccapacfiad"));
    // Names are unique regardless of case.
    QSet<QString> names;
    // Fields of the view are addressed by the lower-case name, so two columns differing only in
    // case would share one field.
    for (const auto& c : all) {
        EXPECT_FALSE(names.contains(c.lower())) << c.def.name.toStdString();
        names.insert(c.lower());
    }
    // Only the future-income column is left to the databases that carry its procedures.
    EXPECT_EQ(sc::lineColumnDefs().size(), 262u);
    // 263 entries less this one give the 262 definitions. The migration test relies on it too: it
    // expects a fresh database to lack ccreinfutu.
    EXPECT_EQ(schema::findColumn(sc::lineColumnDefs(), QStringLiteral("ccreinfutu")), nullptr);
    EXPECT_EQ(col("nConsecOpe").param, QStringLiteral("nconsecope"));
    // The parameter name is not always the lower-cased column name: this one drops the final
    // letter.
    EXPECT_EQ(col("ntasapisol").param, QStringLiteral("ntasapiso"));
    EXPECT_EQ(col("ccodprovee").encoding, sc::LineEncoding::CodeOrNull);
    // The order of the codes is part of the rule. Ticks are resolved in this order and not in the
    // order they were made, so "PO" stores "O" and "OS" stores "S"; the last code, "N", stands for
    // no tick.
    EXPECT_EQ(col("cincreporc").codes, QStringList({"S", "O", "P", "N"}));
}

// The 230 base columns, then the appended ones whose client and flag hold, in order.
TEST(LineColumnList, ByClientAndProbes) {
    // The tail is what follows the base columns. A probe alone is not enough for some of them:
    // with the probes on, ccreinfutu appears for 0020 but not without a client, and ndiasntins
    // appears for 0040 but not for 0362.
    struct Case {
        const char* what;
        const char* client;
        LineProbes probes;
        QStringList tail;
    } cases[] = {
        {"no client, older database", "", {}, {"nmesesrein"}},
        {"no client, every probe", "", allProbes(), {"comimoragl", "nmesesrein", "ccuoperdev", "ccuodevdes"}},
        {"0010 without optional features", "001000", {}, {"nmesesrein", "capliliqui", "dfechcargo"}},
        {"0362 with every probe", "036200", allProbes(),
         {"comimoragl", "nmesesrein", "cdeficuota", "ccuoperint", "dfechadife", "ccuoperdev", "ccuodevdes"}},
        {"0020 with the future-income column", "0020", allProbes(),
         {"comimoragl", "nmesesrein", "ccreinfutu", "dFechaVenc", "ccuoperdev", "ccuodevdes"}},
        {"0020 without it", "0020", {}, {"nmesesrein", "dFechaVenc"}},
        {"0233", "0233", {}, {"cdatinfoco", "nmesesrein", "comitetasp"}},
        {"0444", "044400", {}, {"cvergeslin", "nmesesrein"}},
        {"0035", "0035", {}, {"nmesesrein", "cutasaesca", "cpertasaes"}},
        {"0235", "0235", {}, {"nmesesrein", "cutilendeu"}},
        {"0040 with the probes", "004000", allProbes(),
         {"comimoragl", "nmesesrein", "cpercondis", "ccuoperdev", "ccuodevdes", "ndiasntins"}},
        {"0143 with the probes", "0143", allProbes(),
         {"comimoragl", "nmesesrein", "ccuoperdev", "ccuodevdes", "ccapacfiad"}},
        {"0143 without the column", "0143", {}, {"nmesesrein"}},
        {"0040, feature inactive", "0040", {}, {"nmesesrein"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const LineColumnList l = listFor(k.client, k.probes);
        // Checked with ASSERT because at(229) below must not be reached on a shorter list.
        ASSERT_GE(l.columns().size(), 230);
        EXPECT_EQ(l.columns().at(229), QStringLiteral("ccalcuotgl"));
        // Compares content and order at once, so an extra, missing or moved column fails the case.
        EXPECT_EQ(l.columns().mid(230), k.tail);
    }
    // The level instalment needs its two procedures besides the active column.
    LineProbes p = allProbes();
    // The active flag stays on here, which shows that the missing procedures alone drop the
    // column. The flag in flags() must drop with it, and ccuodevdes, which has its own probe, must
    // stay.
    p.ccuoperdevProcedures = false;
    const LineColumnList l = listFor("", p);
    EXPECT_FALSE(l.has(QStringLiteral("ccuoperdev")));
    EXPECT_FALSE(l.flags().prp_ccuoperdev);
    EXPECT_TRUE(l.flags().prp_ccuodevdes);
}

// The same list drives the insert (every column in order) and the update (all but the
// key and the counters); a dropped probed column is in neither.
TEST(LineColumnList, InsertAndUpdateFollowTheList) {
    // The same client with and without probes, so the difference in ccreinfutu comes from the
    // probe and not from the client.
    const LineColumnList with = listFor("0020", allProbes());
    const LineColumnList without = listFor("0020");
    const LineView v = newLine();
    // Keeps the order of the pairs, so the comparisons below check the sequence of columns as well
    // as their presence.
    auto names = [](const ColumnValues& cv) {
        QStringList n;
        for (const auto& p : cv) n << p.first;
        return n;
    };
    EXPECT_EQ(names(line::insertValues(with, v, {})), with.columns());
    // removeAll compares case, so the three names must be in the table's spelling; in lower case
    // nothing would be removed. The counters are left out because another workstation may have
    // drawn numbers since the row was read, and writing back the values shown would hand those
    // numbers out again.
    QStringList update = with.columns();
    update.removeAll(QStringLiteral("cCodigoLin"));
    update.removeAll(QStringLiteral("nConsecOpe"));
    update.removeAll(QStringLiteral("nConsecSol"));
    EXPECT_EQ(names(line::updateValues(with, v, {})), update);
    EXPECT_FALSE(names(line::insertValues(without, v, {})).contains(QStringLiteral("ccreinfutu")));
    EXPECT_FALSE(names(line::updateValues(without, v, {})).contains(QStringLiteral("ccreinfutu")));
}

// Each case fills a few fields of an empty view and encodes one column. Many rules look at a
// second field: ctipfianza "P" is stored as "P" while cvalfianza is ticked and as "C" otherwise,
// and cintfecini gives "N" despite its tick when ccanceinte is ticked or cformapago is "V".
TEST(LineEncoding, RuleByRule) {
    struct Case {
        const char* what;
        // Fields not named here stay unset, which is itself the input of the "none" cases.
        std::vector<std::pair<const char*, Value>> fields;
        const char* column;
        // An empty text and a null Value are different results: an unlinked benefit is stored as
        // "", a supplier not chosen as NULL. Halves round up, so 10.5 gives 11 and 9.345 gives
        // 9.35, where rounding to even would give 10 and 9.34.
        Value expected;
        // Cases that leave this out encode with kind2 off, where "+" is stored as it is; with it
        // on, "+" becomes "~".
        bool kind2 = false;
    } cases[] = {
        {"fixed: cAplAsiBan", {{"caplasiban", "S"}}, "cAplAsiBan", "N"},
        {"fixed: cGenAsiCon", {}, "cGenAsiCon", "S"},
        {"fixed: cCuentaPol", {{"ccuentapol", "110"}}, "cCuentaPol", ""},
        {"tick", {{"cdesactlin", 1}}, "cDesActLin", "S"},
        {"no tick", {}, "cDesActLin", "N"},
        {"interest from start cleared by advance interest", {{"cintfecini", 1}, {"ccanceinte", 1}}, "cIntFecIni", "N"},
        {"interest from start cleared by the window", {{"cintfecini", 1}, {"cformapago", "V"}}, "cIntFecIni", "N"},
        {"interest from start kept", {{"cintfecini", 1}, {"cformapago", "P"}}, "cIntFecIni", "S"},
        {"guarantees unchecked: count 0", {{"ncanfianza", 5}}, "ncanfianza", qint64(0)},
        {"guarantees unchecked: requests N", {{"cinclsolic", 1}}, "cinclsolic", "N"},
        {"guarantees unchecked: per credit", {{"ctipfianza", "P"}}, "ctipfianza", "C"},
        {"guarantees checked", {{"cvalfianza", 1}, {"ctipfianza", "P"}}, "ctipfianza", "P"},
        {"benefit without link", {{"ccodbenlig", "0001"}}, "ccodbenlig", ""},
        {"benefit linked", {{"cligabenef", 1}, {"ccodbenlig", "0001"}}, "ccodbenlig", "0001"},
        {"status without switch", {{"cstatusaso", "01"}}, "cstatusaso", ""},
        {"supplier none is NULL", {}, "ccodprovee", Value()},
        {"agreement product none is NULL", {{"ccoddeduc1", ""}}, "ccoddeduc1", Value()},
        {"supplier chosen", {{"ccodprovee", "P1"}}, "ccodprovee", "P1"},
        {"CCSS percentage as text", {{"nporceccss", "abc"}}, "nporceCCSS", dec("0")},
        {"CCSS percentage", {{"nporceccss", "9.345"}}, "nporceCCSS", dec("9.35")},
        {"arrears: first two ticks, first wins", {{"cincreporc", "OS"}}, "cincreporc", "S"},
        {"arrears: second and third", {{"cincreporc", "PO"}}, "cincreporc", "O"},
        {"arrears: none", {}, "cincreporc", "N"},
        {"operator + on kind 2", {{"coperador", "+"}}, "cOperador", "~", true},
        {"operator + elsewhere", {{"coperador", "+"}}, "cOperador", "+"},
        {"financing + on kind 2", {{"cintsumres", "+"}}, "cintsumres", "~", true},
        {"financing none", {}, "cintsumres", " "},
        {"maximum none", {}, "cMaximosGC", "C"},
        {"choice none takes the last code", {}, "cTasaRefer", "T"},
        {"choice none: modality", {}, "cModalidad", "A"},
        {"days base number", {{"nddiasbase", 2}}, "nDdiasBase", qint64(2)},
        {"days base none", {}, "nDdiasBase", qint64(0)},
        {"agreement digit", {{"ctipoconve", 4}}, "ctipoconve", "4"},
        {"agreement none", {}, "ctipoconve", "0"},
        {"whole rounded", {{"nplamaxfin", dec("10.5")}}, "nPlaMaxFin", qint64(11)},
        {"number rounded to its decimals", {{"nporcdescu", dec("1.2345678")}}, "nporcdescu", dec("1.234568")},
        {"text trimmed", {{"cdetalleli", "  Vivienda "}}, "cDetalleLi", "Vivienda"},
        {"code padded", {{"ccodigolin", "15"}}, "cCodigoLin", "0000000015"},
        {"date", {{"dfechcargo", QDate(2026, 3, 1)}}, "dfechcargo", QDate(2026, 3, 1)},
        {"date empty is NULL", {{"dfechcargo", ""}}, "dfechcargo", Value()},
        {"stepped period 0 while off", {{"cpertasaes", 30}}, "cpertasaes", qint64(0)},
        {"stepped period while on", {{"cutasaesca", 1}, {"cpertasaes", 30}}, "cpertasaes", qint64(30)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh view per case, with no screen rules attached: setting one field does not alter
        // another, so the result comes from the encoder alone.
        LineView v;
        for (const auto& [n, value] : k.fields) v.setByUser(QString::fromLatin1(n), value);
        EXPECT_EQ(enc(k.column, v, k.kind2), k.expected);
    }
}

TEST(LineDecoding, ReadBackRules) {
    // This client's list holds dfechcargo, which the date cases fill, and it is the client for
    // which the group is read back.
    const LineColumnList list = listFor("001000");
    struct Case {
        const char* what;
        // Columns not named keep the default Value of the row. Blank and null must stay apart: for
        // centregfac a blank reads as ticked and a null as not ticked.
        std::vector<std::pair<const char*, Value>> row;
        const char* field;
        // Some results depend on a second column of the row: with ccuotacrec "N" a stored
        // nfactincre of 3 is shown as 0, with "S" it is shown as 3. Codes without a choice of
        // their own fall back, so cmaximosgc "X" shows "C".
        Value shown;
    } cases[] = {
        {"deactivated for a blank", {{"cdesactlin", ""}}, "cdesactlin", qint64(1)},
        {"not deactivated for N", {{"cdesactlin", "N"}}, "cdesactlin", qint64(0)},
        {"invoices: blank ticks", {{"centregfac", ""}}, "centregfac", qint64(1)},
        {"invoices: null does not", {{"centregfac", Value()}}, "centregfac", qint64(0)},
        {"tick only for S", {{"ccanfianza", "X"}}, "ccanfianza", qint64(0)},
        {"agreement 7 shows choice 4", {{"ctipoconve", "7"}}, "ctipoconve", qint64(4)},
        {"days base 2", {{"nddiasbase", 2}}, "nddiasbase", qint64(2)},
        {"maximum: L", {{"cmaximosgc", "L"}}, "cmaximosgc", "L"},
        {"maximum: other", {{"cmaximosgc", "X"}}, "cmaximosgc", "C"},
        {"financing blank: none", {{"cintsumres", " "}}, "cintsumres", ""},
        {"~ read back as +", {{"coperador", "~"}}, "coperador", "+"},
        {"unknown code: last choice", {{"ctasarefer", "Z"}}, "ctasarefer", "T"},
        {"arrears code", {{"cincreporc", "O"}}, "cincreporc", "O"},
        {"arrears none", {{"cincreporc", "N"}}, "cincreporc", ""},
        {"date part", {{"dfechcargo", QDateTime(QDate(2026, 2, 1), QTime(10, 0))}}, "dfechcargo", QDate(2026, 2, 1)},
        {"null date empty", {{"dfechcargo", Value()}}, "dfechcargo", Value()},
        {"fund empty shows 000", {{"ccodifuent", ""}}, "ccodifuent", "000"},
        {"revisable off clears variable", {{"ctasarevis", "N"}, {"crevivaria", "S"}}, "crevivaria", qint64(0)},
        {"capacity off clears minimum", {{"ccapacpago", "N"}, {"ncapacmini", 500}}, "ncapacmini", dec("0")},
        {"growing off clears its figures", {{"ccuotacrec", "N"}, {"nfactincre", 3}}, "nfactincre", dec("0")},
        {"growing on keeps them", {{"ccuotacrec", "S"}, {"nfactincre", 3}}, "nfactincre", dec("3")},
        {"group read for 0010", {{"cgrupogara", "005"}}, "cgrupogara", "005"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Cursor row(list.columns());
        // The row must be as wide as the list, because decodeRow takes its columns from the list.
        Cursor::Row r(size_t(list.columns().size()));
        row.append(r);
        // The cursor's columns carry the table's spelling, so the lower-case name of the case is
        // translated through the table first.
        for (const auto& [n, value] : k.row) row.replace(0, sc::lineColumn(QString::fromLatin1(n))->def.name, value);
        // Moves onto the one row; decodeRow reads the current row.
        row.first();
        LineView v;
        // The row carries no interest mode, and a mode that is not recognised leaves the choice
        // untouched, so the view needs one beforehand.
        v.setByProgram(QStringLiteral("cmodcalcin"), QStringLiteral("CD"));
        line::decodeRow(list, row, v, {});
        EXPECT_EQ(v.value(QString::fromLatin1(k.field)), k.shown);
        // Has to stop the test when the field is missing, since the next line dereferences it.
        // That line holds the other half of the rule: a field read back from the database comes
        // out locked.
        ASSERT_NE(v.field(QString::fromLatin1(k.field)), nullptr);
        EXPECT_TRUE(v.field(QString::fromLatin1(k.field))->locked);
    }
}

TEST(LineDecoding, ExceptionsOfModeGroupAndVisibility) {
    // An unknown interest mode leaves the choice as it was; the group is read for 0010 only;
    // the program's changes are noticed as the program's.
    const LineColumnList other = listFor("0233");
    Cursor row(other.columns());
    row.append(Cursor::Row(size_t(other.columns().size())));
    // "XX" is not a known mode, and 0233 does not read the group, so the "CD" and "001" set below
    // must survive the decoding although the row says otherwise.
    row.replace(0, QStringLiteral("cModCalcIn"), QStringLiteral("XX"));
    row.replace(0, QStringLiteral("cgrupogara"), QStringLiteral("005"));
    row.replace(0, QStringLiteral("cCanceInte"), QStringLiteral("S"));
    row.first();
    LineView v;
    v.setByProgram(QStringLiteral("cmodcalcin"), QStringLiteral("CD"));
    v.setByProgram(QStringLiteral("cgrupogara"), QStringLiteral("001"));
    // Drops the notices of the two settings above, so the loop further down looks at those raised
    // by decodeRow.
    v.clearNotices();
    line::decodeRow(other, row, v, {});
    EXPECT_EQ(v.text(QStringLiteral("cmodcalcin")), QStringLiteral("CD"));
    EXPECT_EQ(v.text(QStringLiteral("cgrupogara")), QStringLiteral("001"));
    EXPECT_TRUE(v.field(QStringLiteral("cintsumres"))->shown);
    EXPECT_FALSE(v.field(QStringLiteral("cstatusaso"))->shown);
    EXPECT_TRUE(v.field(QStringLiteral("nporcliqui"))->shown);       // shown to 0233
    EXPECT_FALSE(v.field(QStringLiteral("ccuentpoli"))->shown);      // 0004 only
    for (const LineNotice& n : v.notices()) EXPECT_TRUE(n.byProgram) << n.column.toStdString();
    // The 0272 percentage shows on line 16 only.
    const LineColumnList l272 = listFor("0272");
    Cursor r2(l272.columns());
    r2.append(Cursor::Row(size_t(l272.columns().size())));
    // The rule compares the stored key, so the code is given padded to ten characters as the
    // database holds it.
    r2.replace(0, QStringLiteral("cCodigoLin"), QStringLiteral("0000000016"));
    r2.first();
    LineView v2;
    line::decodeRow(l272, r2, v2, {});
    EXPECT_TRUE(v2.field(QStringLiteral("nporcsalar"))->shown);
}

// A counter shown above the highest loan number is kept; otherwise the result is the highest plus
// one. With VIVI123, 200 stays 200, while 100 and 123 both give 124, since 123 is already used.
TEST(LineCounter, Raise) {
    struct Case {
        const char* what;
        qint64 shown;
        // The number is read from the end of the loan number by value: "VIVI0000009" counts as 9
        // and gives 10. A text without digits raises nothing, so 5 stays 5.
        QString highest;
        qint64 written;
    } cases[] = {
        {"highest 123, 100 shown", 100, "VIVI123", 124},
        {"highest 123, 200 shown", 200, "VIVI123", 200},
        {"equal raises", 123, "VIVI123", 124},
        {"no loans, 0 shown", 0, "", 1},
        {"no digits", 5, "VIVIABC", 5},
        {"wider number", 999, "VIVI1000", 1001},
        {"zero padded", 7, "VIVI0000009", 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(line::raisedCounter(k.shown, line::operationSuffix(k.highest)), k.written);
    }
}

// --- on both engines ------------------------------------------------------------------

class LineStoreTest : public DbTest {
protected:
    // A failed ASSERT here leaves this helper only and the calling test goes on, so the engine's
    // error text is added to the message.
    void addLoan(const char* number, const char* line = "0000000015") {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crprestamo (cnumoperac, ccodigolin) VALUES (?, ?)"),
                                {QString::fromLatin1(number), QString::fromLatin1(line)}))
            << conn().lastError().toStdString();
    }
    // Reads the raw column past LineStore and the decoder, so "~" and NULL are seen as stored. The
    // column name is placed in the text because SQL cannot bind an identifier; the code is bound
    // and must be the padded key.
    Value stored(const char* column, const char* code = "0000000015") {
        return conn().scalar(QStringLiteral("SELECT %1 FROM crcodlinea WHERE ccodigolin = ?").arg(QString::fromLatin1(column)),
                             {QString::fromLatin1(code)});
    }
};

TEST_P(LineStoreTest, MigrationCreatesTheRecordAndTheTablesThatNameALine) {
    for (const schema::ColumnDef& d : sc::lineColumnDefs()) {
        EXPECT_TRUE(conn().columnExists(sc::kLineTable, d.name)) << d.name.toStdString();
    }
    EXPECT_FALSE(conn().columnExists(sc::kLineTable, QStringLiteral("ccreinfutu")));
    for (const char* t : {"crprestamo", "crhprestam", "crtipotasa", "crdispxlin", "crtiemincr", "crcarapxli", "crconcxlin",
                          "crgaraxlin", "crrecuxlin", "crrefexlin", "crrequxlin", "crgestxlin", "crdisexced"})
        EXPECT_TRUE(conn().columnExists(QString::fromLatin1(t), QStringLiteral("ccodigolin"))) << t;
    // This table names a line twice, once as the owner and once as the line referred to.
    EXPECT_TRUE(conn().columnExists(QStringLiteral("crrefexlin"), QStringLiteral("ccodlinref")));
    for (const char* c : {"cdispocred", "cacumcuota", "cprefijopr"})
        EXPECT_TRUE(conn().columnExists(QStringLiteral("decdeducci"), QString::fromLatin1(c)));
    // A row inserted with the key only takes the defaults.
    ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO crcodlinea (ccodigolin) VALUES ('X')")));
    EXPECT_EQ(stored("cdesactlin", "X"), Value("N"));
    EXPECT_EQ(stored("ccodifuent", "X"), Value("000"));
    // The column default agrees with the encoder, which also writes NULL and not an empty text
    // when no supplier is chosen.
    EXPECT_TRUE(stored("ccodprovee", "X").isNull());
}

TEST_P(LineStoreTest, ColumnProcedureAnswersFromTheEngine) {
    // The probe of the screen: the column exists, or not, as the engine's catalogue says.
    EXPECT_TRUE(LineProbes::current().comimoragl);
    // Because of this answer the store tests for 0020 build a list without ccreinfutu; with it,
    // their insert would name a column the database lacks.
    EXPECT_FALSE(LineProbes::current().ccreinfutu);
}

TEST_P(LineStoreTest, InsertedLineReadsBackEqual) {
    // Three clients with different appended columns, so the round trip covers more than the base
    // record.
    for (const char* client : {"001000", "036200", "0020"}) {
        SCOPED_TRACE(client);
        // Each round inserts the same code, and the read below must find exactly one row.
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM crcodlinea")));
        const LineColumnList list = listFor(client, LineProbes::current());
        LineStore store(conn(), list);
        LineView v = newLine();
        v.setByUser(QStringLiteral("caplicast2"), qint64(1));
        v.setByUser(QStringLiteral("nporcasti2"), dec("2.50"));
        v.setByUser(QStringLiteral("nplazocas2"), qint64(12));
        v.setByUser(QStringLiteral("nmontomaxi"), dec("1500000.75"));
        v.setByUser(QStringLiteral("cmodalidad"), QStringLiteral("R"));
        // Both dates are set for each client, but the list decides what is written: dfechcargo
        // belongs to 0010 and dfechadife to 0362, and a field outside the list is ignored.
        v.setByUser(QStringLiteral("dfechcargo"), QDate(2026, 5, 31));
        v.setByUser(QStringLiteral("dfechadife"), QDate(2026, 6, 30));
        QString why;
        ASSERT_TRUE(store.insert(v, &why)) << why.toStdString();
        Cursor row;
        // Takes the code as typed; the store has to pad "15" to find "0000000015".
        ASSERT_TRUE(store.read(QStringLiteral("15"), &row));
        ASSERT_EQ(row.rowCount(), 1);
        // The two views are not compared directly, since the decoded one holds locks and
        // normalised values the typed one lacks. Both are encoded again and the resulting rows
        // compared.
        LineView back;
        line::decodeRow(list, row, back, {});
        // Encoding what was read gives the row that was written.
        EXPECT_EQ(line::insertValues(list, back, {}), line::insertValues(list, v, {}));
        EXPECT_EQ(stored("ccodigolin"), Value("0000000015"));
        EXPECT_EQ(stored("ctipoconve"), Value("4"));
        EXPECT_TRUE(stored("ccodprovee").isNull());
        EXPECT_TRUE(stored("ccoddeduc1").isNull());
        EXPECT_EQ(stored("caplicast2"), Value("S"));
        EXPECT_EQ(stored("nplazocas2").toInt(), 12);
        EXPECT_EQ(stored("nporcasti2").toDecimal(), dec("2.50"));
    }
}

TEST_P(LineStoreTest, EmptiedDateIsWrittenNullAndKindTwoStoresTilde) {
    const LineColumnList list = listFor("001000");
    // The context belongs to the store, so its inserts and updates encode with kind 2 without the
    // caller repeating it.
    LineStore store(conn(), list, LineContext{true});
    LineView v = newLine();
    v.setByUser(QStringLiteral("dfechcargo"), QDate(2026, 5, 31));
    QString why;
    ASSERT_TRUE(store.insert(v, &why)) << why.toStdString();
    EXPECT_EQ(stored("coperador"), Value("~"));
    // The row as read is handed to update together with the view, so the save can tell what was in
    // the database when the screen was filled.
    Cursor read;
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    v.setByUser(QStringLiteral("dfechcargo"), QString());
    ASSERT_TRUE(store.update(v, read, &why)) << why.toStdString();
    EXPECT_TRUE(stored("dfechcargo").isNull());
    // Read back on that database, "~" is "+" again.
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    LineView back;
    line::decodeRow(list, read, back, {});
    EXPECT_EQ(back.text(QStringLiteral("coperador")), QStringLiteral("+"));
}

TEST_P(LineStoreTest, CounterRaisedOnSaveFromTheWidestLoanNumber) {
    const LineColumnList list = listFor("");
    LineStore store(conn(), list);
    LineView v = newLine();
    // The raise from loan numbers happens only for a line linked to invoicing; the second half of
    // the test unticks this.
    v.setByUser(QStringLiteral("cligafactu"), qint64(1));
    QString why;
    ASSERT_TRUE(store.insert(v, &why)) << why.toStdString();
    EXPECT_EQ(stored("nconsecope").toInt(), 1);   // no loans: the counter shown
    // As text VIVI999 sorts after VIVI1000. Taking the highest by text would give 999 and a next
    // counter of 1000, a number the second loan already has.
    addLoan("VIVI999");
    addLoan("VIVI1000");
    // A loan of another line must not count; if it did, the counter would become 5001 instead of
    // 1001.
    addLoan("OTRA5000", "0000000016");
    Cursor read;
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    ASSERT_TRUE(store.update(v, read, &why)) << why.toStdString();
    EXPECT_EQ(stored("nconsecope").toInt(), 1001);
    // Not linked to invoicing: the counter stays as stored.
    v.setByUser(QStringLiteral("cligafactu"), qint64(0));
    // The view still carries the 1 of the first save. Giving it the stored 1001 leaves the raise
    // as the one thing that could move the counter, and loan 2000 would then take it to 2001.
    v.setByUser(QStringLiteral("nconsecope"), qint64(1001));
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    addLoan("VIVI2000");
    ASSERT_TRUE(store.update(v, read, &why)) << why.toStdString();
    EXPECT_EQ(stored("nconsecope").toInt(), 1001);
}

// Two workstations: the screen shows counter 5; another one draws 5 and 6 meanwhile.
TEST_P(LineStoreTest, CounterDrawnMeanwhileIsNeverReissued) {
    const LineColumnList list = listFor("");
    LineStore store(conn(), list);
    LineView v = newLine();
    v.setByUser(QStringLiteral("nconsecope"), qint64(5));
    v.setByUser(QStringLiteral("nconsecsol"), qint64(8));
    QString why;
    ASSERT_TRUE(store.insert(v, &why)) << why.toStdString();
    // Read before the other connection writes, so it holds 5 and 8 while the database moves on to
    // 7 and 9.
    Cursor read;
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));

    auto other = scratch().openAnother();
    ASSERT_TRUE(other->exec(QStringLiteral("UPDATE crcodlinea SET nconsecope = 7, nconsecsol = 9 WHERE ccodigolin = ?"),
                            {QStringLiteral("0000000015")}));
    // Saved without touching the counters: the numbers drawn stay.
    v.setByUser(QStringLiteral("cdetalleli"), QStringLiteral("Vivienda nueva"));
    // The view and the row read both still say 5 and 8. A save that wrote back what it carries
    // would reissue 5 and 6.
    ASSERT_TRUE(store.update(v, read, &why)) << why.toStdString();
    EXPECT_EQ(stored("nconsecope").toInt(), 7);
    EXPECT_EQ(stored("nconsecsol").toInt(), 9);
    EXPECT_EQ(stored("cdetalleli"), Value("Vivienda nueva"));

    // The user changed the counter the other workstation moved: refused, nothing written.
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    ASSERT_TRUE(other->exec(QStringLiteral("UPDATE crcodlinea SET nconsecope = 8 WHERE ccodigolin = ?"),
                            {QStringLiteral("0000000015")}));
    // Taken after the other workstation's update and before the refused save, so any difference
    // found afterwards would come from the save itself.
    const QString before = testdb::snapshot(conn());
    v.setByUser(QStringLiteral("nconsecope"), qint64(50));
    // An ordinary field is changed along with the counter to show that the refusal covers the
    // whole save and not the counter alone.
    v.setByUser(QStringLiteral("cdetalleli"), QStringLiteral("Otra"));
    EXPECT_FALSE(store.update(v, read, &why));
    EXPECT_EQ(why, LineStore::movedMessage());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Changed by the user on an unmoved row: written.
    ASSERT_TRUE(store.read(QStringLiteral("15"), &read));
    // The view still holds 50 and "Otra" from the refused attempt. Reading the row again is enough
    // for the same save to go through, because the counter has not moved since that read.
    ASSERT_TRUE(store.update(v, read, &why)) << why.toStdString();
    EXPECT_EQ(stored("nconsecope").toInt(), 50);
}

// TEST_P bodies run only when their suite is instantiated with parameters, here the engines. The
// plain TEST cases above need no database and are not affected.
VELNOR_DB_TEST_SUITE(LineStoreTest);
