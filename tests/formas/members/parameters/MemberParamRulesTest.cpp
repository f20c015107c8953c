// The member parameters without a widget or a database: the fifteen switches and the
// column list per client and per database (the installation's probes), the statement
// formats per client, and the conversions of every column both ways, down to the update a
// save builds from what the user changed.
#include "Printers.h"

#include "formas/members/parameters/MemberParamColumnList.h"
#include "formas/members/parameters/MemberParamMapping.h"
#include "formas/members/parameters/StatementFormats.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

namespace mp = schema::memberparams;

// Prefixes each name with its table, the form a column probe takes: p({"ccuentadon"}) gives
// "asparamete.ccuentadon". Probes of other tables are appended in full by the caller, as the
// salary cases do with "coparametr.nSalMiniLU".
QStringList p(std::initializer_list<const char*> columns) {
    QStringList out;
    for (const char* c : columns) out << QStringLiteral("asparamete.") + QString::fromLatin1(c);
    return out;
}

// Every probe of every switch answered yes.
QStringList everyColumn() {
    // Gathered from the switch table itself, so a switch added there is covered without an edit
    // here.
    QStringList all;
    for (const mp::SwitchDef& d : mp::switches()) all << d.columns;
    return all;
}
// The procedure half of the same answer. A switch such as prp_habilita4294 needs its columns and
// its procedures, so a test that wants everything on passes both lists.
QStringList everyProcedure() {
    QStringList all;
    for (const mp::SwitchDef& d : mp::switches()) all << d.procedures;
    return all;
}

// The names of the switches that are on, in the order of the switch table. The lists are compared
// whole, so a switch that comes on unasked fails a case just as a missing one does.
QStringList switchedOn(const MemberParamSwitches& s) {
    QStringList on;
    for (const mp::SwitchDef& d : mp::switches())
        if (s.on(d.sw)) on << d.name;
    return on;
}

TEST(MemberParamColumnList, NothingProbedGivesTheEightyFiveColumnsOfEveryDatabase) {
    // The area code is 506, one condition of the salary switch, yet no switch may come on: the
    // code counts for nothing while the probes go unanswered.
    const MemberParamColumnList list = MemberParamColumnList::build(Installation::fixed("999999"), "506");
    // The base size. The test with everything on counts its 12 further columns from this same 85.
    EXPECT_EQ(list.columns().size(), 85);
    EXPECT_TRUE(switchedOn(list.switches()).isEmpty());
    // The first and last names pin both ends of the order, which the size alone would not show.
    EXPECT_EQ(list.columns().first(), "cuticedul");
    EXPECT_EQ(list.columns().last(), "chabcampca");
    // Columns that need more than a plain database: cajuplazca and crutaimage come with certain
    // clients, the other three with a switch.
    for (const char* c : {"cajuplazca", "crutaimage", "ccleyusura", "ccapacespe", "dfecreingr"})
        EXPECT_FALSE(list.has(QString::fromLatin1(c))) << c;
    // The columns no control shows are listed (every save writes them empty), the
    // statement comment's continuation too.
    for (const char* c : {"cconstatde", "ccodrenunc", "ccodtramit", "ccodstaliq", "ccodliqint", "ccomentar2"})
        EXPECT_TRUE(list.has(QString::fromLatin1(c))) << c;
}

// Each switch with its client and its probes, and what it adds; a missing probe or
// another client leaves it off.
TEST(MemberParamColumnList, SwitchesAndClientColumnsPerInstallation) {
    const struct Case {
        const char* what;
        // Four or six digits. The cases expect the first four to decide: "002201" counts as 0022
        // and "015000" as 0150, while "0027" stands as it is.
        const char* client;
        // The column probes answered yes, as table.column; whatever is not named here is answered
        // no.
        QStringList columns;
        QStringList procedures;
        // Matters to the salary switch: " 506 " with blanks around it must count as 506, and "507"
        // must leave the switch off although every probe is answered.
        const char* areaCode;
        QStringList on;
        // What the case lists beyond the base, in list order. It can be empty with a switch on
        // (0094 gains prp_cmensajliq and no column) and filled with none on (0090 gains cajuplazca
        // by its client alone).
        QStringList added;
    } cases[] = {
        {"0022 donations", "002201", p({"ccuentadon"}), {}, "", {"prp_exdonacion"}, {"ccuentadon"}},
        {"donations column elsewhere", "002301", p({"ccuentadon"}), {}, "", {}, {}},
        {"0027 fair ticket", "0027", p({"ctitubolet"}), {}, "", {"prp_titboleta"}, {"ctitubolet"}},
        {"0150 attachment", "015000", p({"crutaadici"}), {}, "", {"prp_clientecampo"}, {"crutaadici"}},
        {"0150 without the column", "015000", {}, {}, "", {}, {}},
        {"0087 term adjustment", "0087", p({"cajusplazo"}), {}, "", {"prp_cajusplazo"}, {"cajusplazo"}},
        {"0272 vouchers' mail", "027200", p({"ccorreoliq"}), {}, "", {"prp_correoliqui"}, {"ccorreoliq"}},
        {"salaries by hand, 506", "999999",
         p({"ccleyusura"}) << "coparametr.nSalMiniLU" << "asbitacsal.cidasociad",
         {"USP_Gen_ActualizacionSalariosAsociados"}, " 506 ", {"prp_actusalario"}, {"ccleyusura"}},
        {"salaries by hand, another country", "999999",
         p({"ccleyusura"}) << "coparametr.nSalMiniLU" << "asbitacsal.cidasociad",
         {"USP_Gen_ActualizacionSalariosAsociados"}, "507", {}, {}},
        {"salaries by hand without the salary log", "999999", p({"ccleyusura"}) << "coparametr.nSalMiniLU",
         {"USP_Gen_ActualizacionSalariosAsociados"}, "506", {}, {}},
        {"minors", "999999", p({"cpermeneda"}), {}, "", {"prp_afiliadosmenores"}, {"cpermeneda"}},
        {"0035 authorisation", "003500", p({"chabautliq"}) << "asliquidac.cidasociad",
         {"USP_Gen_Asociados_ProcesaLiquidacion_Filter", "USP_Sel_Asociados_LiquidaEnTransito_Filter",
          "USP_Sel_Asociados_SolicitudLiquidac_Filter"},
         "", {"prp_habilita4294"}, {"chabautliq"}},
        {"0035 with a procedure missing", "003500", p({"chabautliq"}) << "asliquidac.cidasociad",
         {"USP_Gen_Asociados_ProcesaLiquidacion_Filter", "USP_Sel_Asociados_LiquidaEnTransito_Filter"}, "", {}, {}},
        {"personal data", "999999", p({"cbloqueinf"}), {}, "", {"prp_cbloqueinf"}, {"cbloqueinf"}},
        {"special capacity", "999999", p({"ccapacespe"}), {}, "", {"prp_capacidadespecial"}, {"ccapacespe"}},
        {"re-entry", "999999", p({"creingcust", "ncantreing", "dfecreingr"}), {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"},
         "", {"prp_creingcust"}, {"creingcust", "ncantreing", "dfecreingr"}},
        {"re-entry without its procedure", "999999", p({"creingcust", "ncantreing", "dfecreingr"}), {}, "", {}, {}},
        {"priorities need both columns", "999999", p({"cusapriori"}), {}, "", {}, {}},
        {"priorities", "999999", p({"cusapriori", "cnocusrenu"}), {}, "", {"prp_cusapriori"}, {"cusapriori", "cnocusrenu"}},
        {"former members' frequency", "999999", p({"cUsaCorPen"}), {}, "", {"prp_cusacorpen"}, {"cUsaCorPen"}},
        {"partial payments", "999999", p({"cManTraLiq", "cIntCorLiq"}), {}, "", {"prp_cactu13404"}, {"cManTraLiq", "cIntCorLiq"}},
        {"0094 message", "009400", {}, {"USP_Sel_Asociados_GetMensaLiquAso_Filter"}, "", {"prp_cmensajliq"}, {}},
        {"message procedure elsewhere", "009500", {}, {"USP_Sel_Asociados_GetMensaLiquAso_Filter"}, "", {}, {}},
        {"0090 term change", "009000", {}, {}, "", {}, {"cajuplazca"}},
        {"0362 birthday picture", "036200", {}, {}, "", {}, {"crutaimage"}},
        {"0435 birthday picture", "0435", {}, {}, "", {}, {"crutaimage"}},
    };
    // The yardstick for every case: no client of its own, no probe, no area code. Whatever a
    // case's list holds beyond this one was brought in by its client or its probes.
    const MemberParamColumnList base = MemberParamColumnList::build(Installation::fixed("999999"), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MemberParamColumnList list =
            MemberParamColumnList::build(Installation::fixed(c.client, c.columns, c.procedures), c.areaCode);
        EXPECT_EQ(switchedOn(list.switches()), c.on);
        QStringList extra;
        // Walks the list in its own order, so a case that gains several columns, such as
        // creingcust, ncantreing and dfecreingr, checks their order as well as their presence.
        for (const QString& col : list.columns())
            if (!base.has(col)) extra << col;
        EXPECT_EQ(extra, c.added);
    }
}

// Everything on: the switched columns follow the 87 in their order.
TEST(MemberParamColumnList, EveryColumnOfTheRecordInItsOrder) {
    // Client 0094 because the message switch needs that client besides its procedure; area 506
    // because the salary switch needs it. The switches tied to other clients must stay off
    // although all their probes are answered.
    const MemberParamColumnList list =
        MemberParamColumnList::build(Installation::fixed("0094", everyColumn(), everyProcedure()), "506");
    // The expected list is derived from the schema: columns bound to a client by their own
    // definition drop out, and so do those of the six switches that belong to a client other than
    // 0094. A new switch for another client has to be added to this condition.
    QStringList expected;
    for (const mp::MemberParamColumn& c : mp::columns())
        if (c.clients.isEmpty() && !(c.sw == mp::Switch::ExDonacion || c.sw == mp::Switch::TitBoleta
                                     || c.sw == mp::Switch::ClienteCampo || c.sw == mp::Switch::CajusPlazo
                                     || c.sw == mp::Switch::CorreoLiqui || c.sw == mp::Switch::Habilita4294))
            expected << c.def.name;
    EXPECT_EQ(list.columns(), expected) << "client columns of other clients stay out";
    // The 12 are ccleyusura, cpermeneda, cbloqueinf, ccapacespe, the three re-entry columns, the
    // two priority columns, cUsaCorPen and the two partial payment columns: 4 + 3 + 2 + 1 + 2.
    EXPECT_EQ(list.columns().size(), 85 + 12);
    // This switch adds no column, so the comparison above cannot notice it and it is checked by
    // itself.
    EXPECT_TRUE(list.switches().prp_cmensajliq);
}

// The format list's numbers per client: the position, except the three last items and the
// special item of 0103; read back to the same item.
TEST(StatementFormats, NumbersAndPositionsPerClient) {
    const struct Case {
        const char* client;
        // Counted from 1, as statementFormatPosition answers; 0 is kept for a number without an
        // item.
        int position;
        const char* text;
        // The number that is stored, which need not be the position: for 999999 position 47 has
        // number 54, and for 0103 position 45 has number 46, while for 0042 number 46 is at
        // position 46.
        int number;
    } cases[] = {
        {"0186", 23, "Ortamuvela", 23},           {"0186", 45, "Ortamuvela Especial", 45},
        {"0186", 46, "Ley de Usura (Ley 9859)", 51}, {"0281", 23, "Formato Especial", 23},
        {"0281", 45, "Ley de Usura (Ley 9859)", 51}, {"999999", 23, "Resumido 6", 23},
        {"999999", 21, "Detallado 4 Media Página", 21}, {"999999", 25, "Detallado 4 Media Página", 25},
        {"999999", 47, "Formato General", 54},      {"0103", 45, "Detallado Kestravolinda", 46},
        {"0103", 46, "Ley de Usura (Ley 9859)", 51}, {"0042", 45, "Formato Estándar", 45},
        {"0042", 46, "Detallado Especial 4", 46},   {"0042", 49, "Formato General", 54},
        {"0428", 45, "Formato Estándar", 45},       {"0462", 45, "Especial FOSTERIN", 45},
        {"0070", 45, "Detallado 5(Grafico)", 45},   {"0016", 48, "Formato General", 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.position));
        const std::vector<StatementFormat> list = statementFormats(Installation::fixed(c.client));
        // An assertion that ends the test, because the lines below index the list at position - 1
        // and a shorter list would be read past its end.
        ASSERT_GE(int(list.size()), c.position);
        EXPECT_EQ(list[size_t(c.position - 1)].text, QString::fromUtf8(c.text));
        EXPECT_EQ(list[size_t(c.position - 1)].number, c.number);
        // The way back goes by number and not by text: "Detallado 4 Media Página" stands at
        // positions 21 and 25 of 999999, and only the numbers tell the two apart.
        EXPECT_EQ(statementFormatPosition(list, c.number), c.position);
    }
    // The lengths differ by client, so the closing items move: "Formato General" is item 47 here
    // and item 49 for 0042, with number 54 in both.
    EXPECT_EQ(statementFormats(Installation::fixed("999999")).size(), 47u);
    EXPECT_EQ(statementFormats(Installation::fixed("0042")).size(), 49u);
    // A stored number this installation has no item for.
    EXPECT_EQ(statementFormatPosition(statementFormats(Installation::fixed("999999")), 46), 0);
}

// ---------------------------------------------------------------------------- mapping

class MemberParamMapping : public ::testing::Test {
protected:
    // A row as stored: every listed column at its neutral value, then `stored`.
    static Cursor row(const MemberParamColumnList& list, const std::vector<std::pair<QString, Value>>& stored = {}) {
        // The cursor gets the list's columns and one row. The neutral values go in first and the
        // caller's after them, so a test names only the columns it is about; first() then leaves
        // the cursor on that row for the reader and the writer.
        Cursor c(list.columns());
        c.append();
        for (const mp::MemberParamColumn* col : list.listed()) c.replace(col->def.name, schema::neutralValue(col->def));
        for (const auto& [column, v] : stored) c.replace(column, v);
        c.first();
        return c;
    }
    // The base list without switches or client columns, for the tests where the installation plays
    // no part.
    static MemberParamColumnList plain() { return MemberParamColumnList::build(Installation::fixed("999999"), {}); }
};

// What a stored value shows and what the same control then writes.
TEST_F(MemberParamMapping, ConversionsBothWays) {
    const MemberParamColumnList list = plain();
    const auto formats = statementFormats(Installation::fixed("999999"));
    // One trip per case: the stored value, what the reader makes of it, and what the writer makes
    // of that without an edit. The trip need not end where it began: a ctipobusca of "X" shows "I"
    // and would be written as "I".
    const struct Case {
        const char* column;
        Value stored;
        // A null Value() means the control has nothing to show, which is kept apart from an empty
        // text. A cRepCorreo of "borrar_todo" shows null, and the writer then falls back to
        // "PRGESTCTA5".
        Value shown;
        // In the column's own type and not the control's: cconsliqui is text, so "37" is shown as
        // the number 37 and goes back as "37".
        Value written;
    } cases[] = {
        {"ctipobusca", QString(), QStringLiteral("I"), QStringLiteral("I")},
        {"ctipobusca", QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")},
        {"ctipobusca", QStringLiteral("X"), QStringLiteral("I"), QStringLiteral("I")},
        {"cesasociad", QString(), QStringLiteral("N"), QStringLiteral("N")},
        {"cesasociad", QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")},
        {"cescentrab", QStringLiteral("?"), QStringLiteral("N"), QStringLiteral("N")},
        {"cconsliqui", QStringLiteral("37"), Value(qint64(37)), QStringLiteral("37")},
        {"cconsliqui", QString(), Value(qint64(0)), QStringLiteral("0")},
        {"crepestcta", Value(54), Value(54), Value(54)},
        {"ctipasiben", Value(), Value(), Value()},
        {"ctipasiben", QStringLiteral("PB"), QStringLiteral("PB"), QStringLiteral("PB")},
        {"ccuentacon", QStringLiteral("&vlcc_ctatempo"), QString(), QString()},
        {"ccuentacon", QStringLiteral("1-101"), QStringLiteral("1-101"), QStringLiteral("1-101")},
        {"cRepCorreo", QStringLiteral("PRGESTCTA6"), QStringLiteral("prgestcta6"), QStringLiteral("prgestcta6")},
        {"cRepCorreo", QStringLiteral("borrar_todo"), Value(), QStringLiteral("PRGESTCTA5")},
        {"cRepCorreo", QString(), Value(), QStringLiteral("PRGESTCTA5")},
        {"cRepoClave", QStringLiteral("IMPCLAVE"), QString(), QString()},
        {"cconstatde", QStringLiteral("viejo"), Value(), QString()},
        {"ccodcondle", QString(), QString(), QString()},
        {"cemailcome", QStringLiteral("  DETALLE  "), QStringLiteral("DETALLE"), QStringLiteral("DETALLE")},
        {"cmensajead", QStringLiteral("  Gracias  "), QStringLiteral("Gracias"), QStringLiteral("Gracias")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored.toString().toStdString());
        const Cursor loaded = row(list, {{QString::fromLatin1(c.column), c.stored}});
        const MemberParamView view = MemberParamReader(list, formats).read(loaded);
        const Value shown = view.values.value(QString::fromLatin1(c.column));
        // Null is compared apart from the text, because a null and an empty value can give the
        // same text and the string comparison would then let one pass for the other.
        EXPECT_EQ(shown.isNull(), c.shown.isNull());
        EXPECT_EQ(shown.toString(), c.shown.toString());
        // The writer gets the reader's values untouched, so this is what a save without any edit
        // would hold for the column.
        const Value written = MemberParamWriter(list, formats).written(QString::fromLatin1(c.column), view.values, loaded);
        EXPECT_EQ(written.isNull(), c.written.isNull());
        EXPECT_EQ(written.toString(), c.written.toString());
    }
}

// A format a client's list has no item for shows none, and saving keeps its number.
TEST_F(MemberParamMapping, FormatsAcrossClients) {
    // The same number falls differently by client: 46 is item 45 for 0103 and no item for 999999,
    // while 54 is item 48 for the first and item 47 for the second.
    const struct Case {
        const char* client;
        int stored;
        int position;   // 0: none shown
    } cases[] = {{"0103", 46, 45}, {"0103", 54, 48}, {"999999", 46, 0}, {"999999", 54, 47}, {"0186", 45, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.stored));
        const Installation in = Installation::fixed(c.client);
        // The column list and the formats come from the same installation, since the reader and
        // the writer take the two together.
        const MemberParamColumnList list = MemberParamColumnList::build(in, {});
        const auto formats = statementFormats(in);
        const Cursor loaded = row(list, {{QStringLiteral("crepestcta"), Value(c.stored)}});
        const MemberParamView view = MemberParamReader(list, formats).read(loaded);
        EXPECT_EQ(statementFormatPosition(formats, int(view.values.value("crepestcta").toInt())), c.position);
        // The stored number is expected even where the position is 0. Without this, opening and
        // saving the screen for 999999 would replace a 46 that its list cannot show.
        EXPECT_EQ(MemberParamWriter(list, formats).written("crepestcta", view.values, loaded).toInt(), c.stored);
    }
}

// The comment: 500 characters in two columns while format 23 is chosen, its first 250
// otherwise; shown joined.
TEST_F(MemberParamMapping, CommentSplitsAtTwoHundredFifty) {
    const MemberParamColumnList list = plain();
    const auto formats = statementFormats(Installation::fixed("999999"));
    // 400 characters, with the letter changing exactly at the split: format 23 must give 250 A and
    // 150 B, and format 1 the 250 A with nothing in the second column.
    const QString comment = QString(250, u'A') + QString(150, u'B');
    const struct Case {
        int format;
        QString first, second;
    } cases[] = {{23, QString(250, u'A'), QString(150, u'B')}, {1, QString(250, u'A'), QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Starts from what the reader gives for a neutral row, then sets the two controls as a
        // user would, so the remaining values stay consistent.
        MemberParamValues shown = MemberParamReader(list, formats).read(row(list)).values;
        shown.set("crepestcta", c.format);
        // The blanks show that the text is trimmed before it is split. Split first, the leading
        // two would take up room and the first column would end with 248 A.
        shown.set("ccomentari", QStringLiteral("  ") + comment + QStringLiteral("  "));
        const MemberParamWriter w(list, formats);
        EXPECT_EQ(w.written("ccomentari", shown, row(list)).toString(), c.first);
        EXPECT_EQ(w.written("ccomentar2", shown, row(list)).toString(), c.second);
    }
    // The way back: both columns are filled and format 23 is stored, so the control shows 250 + 2
    // = 252 characters.
    const Cursor stored = row(list, {{"crepestcta", 23}, {"ccomentari", QString(250, u'A')}, {"ccomentar2", QStringLiteral("BB")}});
    const MemberParamView view = MemberParamReader(list, formats).read(stored);
    EXPECT_EQ(view.values.value("ccomentari").toString(), QString(250, u'A') + "BB");
    // The limit follows the stored format: 23 allows both columns together, and 22 in the next
    // line only the first.
    EXPECT_EQ(view.commentLimit, 500);
    EXPECT_EQ(MemberParamReader(list, formats).read(row(list, {{"crepestcta", 22}})).commentLimit, 250);
}

// Only the extension of the last component of the printing-house path goes.
TEST_F(MemberParamMapping, PathStem) {
    // The cases mark where the extension begins. A dot in a folder name ("datos.2024") is not one,
    // nor is the dot that opens a name (".moore"); a path that ends in its separator has no last
    // component to shorten. Both kinds of slash separate, and blanks around the path go.
    const struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"C:\\moore\\envio.txt", "C:\\moore\\envio"},
        {"C:\\moore\\envio", "C:\\moore\\envio"},
        {"C:\\datos.2024\\envio", "C:\\datos.2024\\envio"},
        {"/srv/datos.v2/moore/envio.dat", "/srv/datos.v2/moore/envio"},
        {"C:\\moore\\", "C:\\moore\\"},
        {"/srv/.moore", "/srv/.moore"},
        {"  envio.txt  ", "envio"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemberParamWriter::pathStem(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}

// Values that depend on another control, and the texts cleaned of what they may not hold.
TEST_F(MemberParamMapping, DependentValuesAndCleanTexts) {
    // The re-entry columns are listed only when their three probes and the procedure are answered,
    // and dfecreingr and ncantreing are tested here.
    const Installation re = Installation::fixed("999999", p({"creingcust", "ncantreing", "dfecreingr"}),
                                                {"Usp_Sel_Asociados_ValidarRenuAsoc_Filter"});
    const MemberParamColumnList list = MemberParamColumnList::build(re, {});
    const auto formats = statementFormats(re);
    const Cursor loaded = row(list);
    MemberParamValues v = MemberParamReader(list, formats).read(loaded).values;
    const MemberParamWriter w(list, formats);
    // The dependent values are filled in before the ticks go off, so the neutral results below
    // come from the writer and not from empty controls.
    v.set("ccuentaliq", "1-101");
    v.set("nidempresa", Decimal(7));
    v.set("dfecreingr", QDate(2024, 3, 1));
    v.set("ncantreing", Decimal(3));
    for (const char* off : {"ccambliqut", "cutiempres", "creingcust"}) v.set(off, "N");
    // With the ticks off each dependent column gets its own kind of nothing: an empty text, the
    // number 0 and a null date. The count ncantreing does not follow its tick and stays 3.
    EXPECT_EQ(w.written("ccuentaliq", v, loaded).toString(), "");
    EXPECT_EQ(w.written("nidempresa", v, loaded).toInt(), 0);
    EXPECT_TRUE(w.written("dfecreingr", v, loaded).isNull());
    EXPECT_EQ(w.written("ncantreing", v, loaded).toInt(), 3) << "the number as typed";
    // Only the ticks change. The typed values come out again, which shows that the writer left
    // them as they were in the shown values.
    for (const char* on : {"ccambliqut", "cutiempres", "creingcust"}) v.set(on, "S");
    EXPECT_EQ(w.written("ccuentaliq", v, loaded).toString(), "1-101");
    EXPECT_EQ(w.written("nidempresa", v, loaded).toInt(), 7);
    EXPECT_EQ(w.written("dfecreingr", v, loaded).toDate(), QDate(2024, 3, 1));
    // An emptied count is written as 0, even with its tick on.
    v.set("ncantreing", Value());
    EXPECT_EQ(w.written("ncantreing", v, loaded).toInt(), 0);

    // Line breaks and both kinds of quote mark go without anything in their place, so "Feliz" and
    // "cumpleaños" end up joined.
    v.set("ccommemail", "Feliz\ncumpleaños, 'socio' \"querido\"\r\n");
    EXPECT_EQ(w.written("ccommemail", v, loaded).toString(), "Felizcumpleaños, socio querido");
    // For a client without a rule of its own the message keeps its line break; the two clients
    // below treat the same column differently.
    v.set("cmensajead", "Línea uno\nLínea dos");
    EXPECT_EQ(w.written("cmensajead", v, loaded).toString(), "Línea uno\nLínea dos");

    // Client 0094 with the message procedure: line breaks kept as "-S-", untrimmed.
    const Installation m94 = Installation::fixed("009400", {}, {"USP_Sel_Asociados_GetMensaLiquAso_Filter"});
    // The column list carries the client and its switches to the writer, so another list is enough
    // to change the rule while the formats and the loaded row are reused.
    const MemberParamColumnList l94 = MemberParamColumnList::build(m94, {});
    v.set("cmensajead", "  Línea uno\nLínea dos");
    EXPECT_EQ(MemberParamWriter(l94, formats).written("cmensajead", v, loaded).toString(), "  Línea uno-S-Línea dos");
    // Client 0008: no line break, no quote mark.
    const MemberParamColumnList l08 = MemberParamColumnList::build(Installation::fixed("0008"), {});
    v.set("cmensajead", "It's \"ok\"\nyes");
    EXPECT_EQ(MemberParamWriter(l08, formats).written("cmensajead", v, loaded).toString(), "Its okyes");
}

// The update holds the listed columns whose value changed, nothing else; the liquidation
// number only while its box was open.
TEST_F(MemberParamMapping, UpdateWritesOnlyChangedColumns) {
    const MemberParamColumnList list = plain();
    const auto formats = statementFormats(Installation::fixed("999999"));
    // Four columns hold values of interest and the rest stay neutral. The benefit entry type is
    // null here, the counterpart of the empty text tested at the end.
    const Cursor loaded = row(list, {{"cconsliqui", QStringLiteral("15")}, {"ctipobusca", QStringLiteral("I")},
                                     {"ctipasiben", Value()}, {"ccomentari", QStringLiteral("HOLA")}});
    const MemberParamReader r(list, formats);
    const MemberParamWriter w(list, formats);
    MemberParamValues shown = r.read(loaded).values;
    // An unedited screen must produce no update even with the box open, so the conversions to the
    // screen and back may not count as changes by themselves.
    EXPECT_TRUE(w.changed(loaded, shown, true).empty()) << "nothing changed, nothing written";

    shown.set("cmuestfian", "S");
    shown.set("cconsliqui", Decimal(20));
    // An empty text over a stored null is no change: neither result below holds ctipasiben.
    shown.set("ctipasiben", QString());
    // The last argument tells whether the liquidation number's box was open. It is false here, so
    // the 20 set above is left out.
    ColumnValues set = w.changed(loaded, shown, false);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].first, "cmuestfian");
    EXPECT_EQ(set[0].second.toString(), "S");
    set = w.changed(loaded, shown, true);
    // Ends the test on a wrong size, as the lines below index the result.
    ASSERT_EQ(set.size(), 2u);
    // First although it was set second: cconsliqui comes out ahead of cmuestfian, so the order of
    // the edits does not decide.
    EXPECT_EQ(set[0].first, "cconsliqui");
    EXPECT_EQ(set[0].second.toString(), "20");

    // No number set, kept as empty text: the open box's 0 is no change.
    const Cursor unset = row(list, {{"cconsliqui", QString()}});
    // The reader shows the empty text as 0 and the plain conversion would write "0", so a bare
    // comparison of texts would report a change on every save.
    EXPECT_TRUE(w.changed(unset, r.read(unset).values, true).empty());

    // A stored empty text for the benefit entry type becomes no value.
    const Cursor empty = row(list, {{"ctipasiben", QString()}});
    // No control was touched: the shown values are those just read, and the one change comes from
    // the stored value itself.
    const ColumnValues nulls = w.changed(empty, r.read(empty).values, false);
    ASSERT_EQ(nulls.size(), 1u);
    EXPECT_EQ(nulls[0].first, "ctipasiben");
    EXPECT_TRUE(nulls[0].second.isNull());
}

}  // namespace
