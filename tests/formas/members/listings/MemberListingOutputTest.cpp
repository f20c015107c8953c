// The member listing after its statement on both engines: the line width and the boxes
// each installation sees, the probes, the columns filled after the query, the heading and
// lines, and the files read back (spreadsheet and raffle with openpyxl, the flat text
// byte by byte).
#include "MemberListingFixture.h"

#include "XlsxReader.h"

#include "formas/members/listings/MemberListingExports.h"
#include "formas/members/listings/MemberListingOutput.h"
#include "formas/members/listings/MemberListingSetup.h"
#include "schema/ServerCatalog.h"
#include "schema/members/MemberListingSchema.h"
#include "services/PrintFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace members::listing;

namespace {

class MemberListingOutputTest : public MemberListingTest {
protected:
    // Runs the statement first and then completeRows, which fills the later columns into the same
    // result. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // function that returns a value; a failed statement is therefore reported and the helper goes
    // on.
    ListingResult run(const ListingChoices& ch, const ListingContext& ctx) {
        ListingResult r = MemberListingQuery(ctx).run(conn(), ch);
        EXPECT_TRUE(r.ran) << r.error.toStdString();
        completeRows(conn(), ctx, ch, r);
        return r;
    }
    static QString value(const ListingResult& r, const QString& member, const QString& column) {
        const int row = int(r.members.indexOf(member));
        return row < 0 ? QStringLiteral("<none>") : r.rows.value(row, column).toString();
    }
};
VELNOR_DB_TEST_SUITE(MemberListingOutputTest);

// The width each box counts, by client; the boxes each client sees.
TEST(MemberListingBoxesTest, LineWidthAndClientBoxes) {
    struct Case {
        const char* client;
        QStringList ticked;
        int width;
    };
    // Check1 and Check2 alone make 60. Check25 brings that to 75 in the second row but to 115 for
    // client 001000, so one box can count differently by client. In the row before the last, the
    // four further boxes add nothing and the width stays 60.
    const Case widths[] = {
        {"", {"Check1", "Check2"}, 60},
        {"", {"Check1", "Check2", "Check25"}, 75},
        {"001000", {"Check1", "Check2", "Check25"}, 115},
        {"", {"Check1", "Check2", "Check32", "Check38"}, 100},
        {"", {"Check1", "Check2", "check36", "check37", "Check8"}, 111},
        {"011400", {"Check1", "Check2", "Check42", "Check43", "Check44"}, 108},
        {"", {"Check1", "Check2", "Check42", "Check23", "Check19", "Check41"}, 60},
        {"010800", {"Check1", "Check2", "Check53"}, 80},
    };
    for (const Case& c : widths) {
        SCOPED_TRACE(c.ticked.join(',').toStdString() + " client " + c.client);
        const auto boxes = listingBoxes(Installation::fixed(QString::fromLatin1(c.client)), {}, "Centro");
        const QSet<QString> ticked(c.ticked.begin(), c.ticked.end());
        EXPECT_EQ(lineWidth(boxes, ticked), c.width);
    }
    struct Shown {
        const char* client;
        const char* box;
        bool shown;
    };
    // Boxes are tried from both sides where a client makes the difference. Check48 works the other
    // way round, shown at first and hidden for 023300, and chkFirmContr tells 050900 from 050901,
    // so the last digit of the code matters too.
    const Shown shown[] = {
        {"", "Check38", false},        {"009400", "Check38", true}, {"", "Check41", false},     {"010400", "Check41", true},
        {"", "chkzonas", false},       {"019100", "chkzonas", true}, {"018600", "chknacional", true},
        {"", "Check48", true},         {"023300", "Check48", false}, {"023300", "Check52", true},
        {"038600", "chkTelOfic", true}, {"050800", "chkCorreoAso", false}, {"036200", "chkCorreoAso", true},
        {"050900", "chkFirmContr", true}, {"050901", "chkFirmContr", false}, {"011400", "Check42", true},
        {"", "Check42", false},        {"047800", "chk_carne", true}, {"044400", "chkCarne", true}, {"033600", "Chk_subsidio", true},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(std::string(s.box) + " client " + s.client);
        const auto boxes = listingBoxes(Installation::fixed(QString::fromLatin1(s.client)), {}, "Centro");
        // A hidden box stays in the list with shown false; a null pointer would mean that the box
        // does not exist at all. The ASSERT stops the test before the next line would follow such
        // a pointer.
        ASSERT_NE(findBox(boxes, s.box), nullptr);
        EXPECT_EQ(findBox(boxes, s.box)->shown, s.shown);
    }
}

// Each feature is on only when all its probes answer yes.
TEST(MemberListingBoxesTest, ProbeMatrix) {
    // The names are table.column, as the probes ask for them. Installation::fixed answers from
    // these lists: the client code, the columns that exist, then the server routines that exist.
    const QStringList info{"asmaesinfo.credsocia1", "asmaesinfo.credsocia2", "asmaesinfo.ccondipers"};
    const QStringList spouse{"asfamibene.ccondipers", "asfamibene.cnombconyu", "asfamibene.csexoconyu", "asfamibene.ccondconyu"};
    const QStringList usury{"asmaestras.cfirmacusu", "asmaestras.casomarley", "ashmaestra.cfirmacusu", "ashmaestra.casomarley"};
    struct Case {
        const char* what;
        Installation in;
        bool info, benef, spouse, usury, split;
    };
    // The second case drops the first column of three of the lists with mid(1), so one missing
    // column is enough to switch a feature off even where the others are there. The third gives
    // the columns for additional information, beneficiaries and split names but no routine, which
    // switches these three off as well. The last has all the usury columns and fails on the client
    // code alone.
    const Case cases[] = {
        {"everything", Installation::fixed("018600", info + spouse + usury + QStringList{"asfamibene.cnombrfabe", "asmaestras.cnombasoci"},
                                           {"USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter", "USP_SEL_ASO_ConsultaBeneficiAso_Filter",
                                            "Fun_Gen_GetcUsFechUni", "USP_Gen_Maestro_PaseNombresPend_Filter"}),
         true, true, true, true, true},
        {"a column missing from each", Installation::fixed("018600", info.mid(1) + spouse.mid(1) + usury.mid(1) + QStringList{"asfamibene.cnombrfabe"},
                                                           {"USP_SEL_ASO_ConsultaInfoAdicionalAso_Filter"}),
         false, false, false, false, false},
        {"the procedures missing", Installation::fixed("018600", info + QStringList{"asfamibene.cnombrfabe", "asmaestras.cnombasoci"}),
         false, false, false, false, false},
        {"the usury marks are client 0186's", Installation::fixed("010000", usury), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListingSwitches sw = probeSwitches(c.in);
        EXPECT_EQ(sw.additionalInfo, c.info);
        EXPECT_EQ(sw.beneficiaries, c.benef);
        EXPECT_EQ(sw.otherBeneficiary, c.spouse);
        EXPECT_EQ(sw.usuryLaw, c.usury);
        EXPECT_EQ(sw.splitNames, c.split);
        // A feature off hides its boxes.
        const auto boxes = listingBoxes(c.in, sw, "Centro");
        EXPECT_EQ(findBox(boxes, "CheckRedes")->shown, c.info);
        EXPECT_EQ(findBox(boxes, "Check54")->shown, c.usury);
    }
}

// The heading line and the lines: gap 1, the masks, the title, the signature.
TEST_P(MemberListingOutputTest, HeadingLinesAndTitle) {
    ListingChoices ch;
    ch.ticked << "Check26" << "Check34";
    ch.order1 = "cidasociad";
    // An amount above a thousand with one decimal shows both the thousands comma and the padding
    // to two decimals: 1234.5 prints as 1,234.50.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET nsalarioas = 1234.5 WHERE cidasociad = 'A1'"));
    ListingResult r = run(ch, context());
    ListingLines lines = buildLines(r, ch);
    // The name takes 60 characters and the gap 1 in both lines: 19 letters and 42 blanks in the
    // heading, 8 letters and 53 blanks for Ana Mora below.
    EXPECT_EQ(lines.heading, "IDENTIFICACIÓN NOMBRE DEL ASOCIADO" + QString(42, ' ') + "SALARIO BRUTO MESES AFIL ");
    EXPECT_EQ(lines.title, "REPORTE DE: " + lines.heading);
    ASSERT_EQ(lines.lines.size(), 4);
    // A1 entered on 1 March 2020 and the working date is 15 June 2024: four years and three full
    // months, 4 x 12 + 3 = 51.
    EXPECT_EQ(lines.lines[0], "A1" + QString(11, ' ') + "Ana Mora" + QString(53, ' ') + "      1,234.50  " + "         51  ");
    // The same result is laid out again without a new query. A typed heading, trimmed, replaces
    // the "REPORTE DE:" title, and the signature adds a last column of 15 underscores.
    ch.signature = true;
    ch.heading = "  Socios activos ";
    lines = buildLines(r, ch);
    EXPECT_EQ(lines.title, "Socios activos");
    EXPECT_TRUE(lines.heading.endsWith("MESES AFIL  FIRMA"));
    EXPECT_TRUE(lines.lines[0].endsWith("51   " + QString(15, '_')));
    // Column names stand in for characters they cannot hold: W prints as a point, and _ and # as
    // blanks. The last example therefore has two blanks before its point, one its own and one from
    // the #.
    EXPECT_EQ(printedName("IngWInstW"), "ING.INST.");
    EXPECT_EQ(printedName("Cant_Hijos"), "CANT HIJOS");
    EXPECT_EQ(printedName(QString::fromUtf8("Cédula #W")), QString::fromUtf8("CÉDULA  ."));
    // The wider layout starts at exactly 100 characters. Client 047800 keeps the first layout even
    // at 200.
    EXPECT_EQ(layoutFor(Installation::fixed(""), 99), "asremaestr");
    EXPECT_EQ(layoutFor(Installation::fixed(""), 100), "asremaest2");
    EXPECT_EQ(layoutFor(Installation::fixed("047800"), 200), "asremaestr");
}

// The columns filled after the query, each from one read: cards, networks, personal
// condition, vehicle, beneficiaries, spouses, zone texts by client.
TEST_P(MemberListingOutputTest, ColumnsFilledAfterTheQuery) {
    insert("dededucaso", {{"cidasociad", "A1"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}, {"cnumtarjet", "4111"}});
    // An empty first network must not leave a comma behind: A1 gives "@ana", while B2 with both
    // gives "fb/bruno,@bruno". C3 has no row here at all and stays empty.
    insert("asmaesinfo", {{"cidasociad", "A1"}, {"credsocia1", ""}, {"credsocia2", "@ana"}, {"ccondipers", " Ninguna "}});
    insert("asmaesinfo", {{"cidasociad", "B2"}, {"credsocia1", "fb/bruno"}, {"credsocia2", "@bruno"}});
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET cvehicuaso = 'S' WHERE cidasociad = 'B2'"));
    // The two family rows of A1 become one text per column. The blank after "Luis Mora " has to go
    // before the names are joined, and F1, without a condition, adds nothing to "Visual".
    insert("asfamibene", {{"cidasociad", "A1"}, {"cidfamiben", "F1"}, {"cnombrfabe", "Luis Mora "}, {"cindibenef", "S"},
                          {"cnombconyu", "Luis Mora"}, {"csexoconyu", "M"}});
    insert("asfamibene", {{"cidasociad", "A1"}, {"cidfamiben", "F2"}, {"cnombrfabe", "Eva Mora"}, {"cindibenef", "S"},
                          {"ccondipers", "Visual"}});
    ListingContext ctx = context();
    // The switches are set by hand, so no probe has to find the columns. They go by position, in
    // the order ListingSwitches declares them, and a change of order there changes which ones are
    // on here.
    ctx.switches = {false, true, true, true, false};
    ListingChoices ch;
    ch.ticked << "Check40" << "CheckRedes" << "CheckCondiPer" << "chkVehiculo" << "checkBenefi" << "checkCondConyu";
    const ListingResult r = run(ch, ctx);
    EXPECT_EQ(value(r, "A1", QString::fromUtf8("Número de Tarjeta")), "4111");
    EXPECT_EQ(value(r, "B2", QString::fromUtf8("Número de Tarjeta")), "");
    EXPECT_EQ(value(r, "A1", kNetworks), "@ana");
    EXPECT_EQ(value(r, "B2", kNetworks), "fb/bruno,@bruno");
    EXPECT_EQ(value(r, "C3", kNetworks), "");
    EXPECT_EQ(value(r, "A1", kPersonalCondition), "Ninguna");
    EXPECT_EQ(value(r, "B2", kVehicle), "SI");
    EXPECT_EQ(value(r, "A1", kVehicle), "NO");
    EXPECT_EQ(value(r, "A1", kBeneficiaryNames), "Luis Mora,Eva Mora");
    EXPECT_EQ(value(r, "A1", "discapacidades"), "Visual");
    EXPECT_EQ(value(r, "A1", QString::fromUtf8("NOMBRE_CÓNYUGE")), "Luis Mora");
    EXPECT_EQ(value(r, "A1", QString::fromUtf8("SEXO_CÓNYUGE")), "M");

    // Each level's code is the one above it plus three digits, so a member's full code also yields
    // the levels above. The "CR- " at the start of the detail does not reach the listing.
    for (const auto& [code, detail] : {std::pair{"CR-0001", "CR- San Jose"}, std::pair{"CR-0001001", "CR- Central"},
                                       std::pair{"CR-0001001001", "CR- Carmen"}})
        insert("geografia", {{"codigo", code}, {"detalle", detail}});
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET czonageogr = 'CR-0001001001' WHERE cidasociad = 'A1'"));
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET czonageogr = 'CR-0001' WHERE cidasociad = 'B2'"));
    struct Zone {
        const char* client;
        const char* column;
        const char* a1;
        const char* b2;
    };
    // Client 011400 gets a column for each level. The other two get one column, where a member
    // with the first level alone shows the difference: commas keep the places of the missing
    // levels ("San Jose,,"), blanks leave nothing behind ("San Jose").
    const Zone zones[] = {
        {"011400", "Provincia", "San Jose", "San Jose"}, {"011400", "Distrito", "Carmen", ""},
        {"001000", "Zona_Geográfica", "San Jose,Central,Carmen", "San Jose,,"}, {"044400", "Zona_Geográfica", "San Jose Central Carmen", "San Jose"},
    };
    for (const Zone& z : zones) {
        SCOPED_TRACE(std::string(z.client) + " " + z.column);
        ListingChoices zc;
        zc.ticked << "Check25";
        const ListingResult zr = run(zc, context(QString::fromLatin1(z.client)));
        EXPECT_EQ(value(zr, "A1", QString::fromUtf8(z.column)), QString::fromUtf8(z.a1));
        EXPECT_EQ(value(zr, "B2", QString::fromUtf8(z.column)), QString::fromUtf8(z.b2));
    }
}

// The raffle and flat-text files read back; the path box's rule.
TEST_P(MemberListingOutputTest, RaffleAndFlatText) {
    QTemporaryDir dir;
    insert("ascondlabo", {{"ccondlabor", "01"}, {"cnombcondl", "Activo"}});
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccondlabor = '01', ctelecelul = '88887777' WHERE cidasociad = 'A1'"));
    // This id has 11 characters, too long for the flat text. The member is left out of that file
    // and named in the warning, yet the file still counts as written.
    insert("asmaestras", {{"cidasociad", "LONG1234567"}, {"cnombreaso", "Largo"}, {"ccondlabor", "01"}});
    ListingChoices ch;
    ch.order1 = "cidasociad";
    const ListingResult r = run(ch, context("019100"));
    QStringList progress;
    // With this member there are five, so the progress goes up by 100 / 5 = 20. The path asks for
    // .xls, but the file read back below is the .xlsx that was really written.
    const ExportOutcome raffle = exportRaffle(conn(), r, dir.filePath("sorteo.xls"), [&](int p) { progress << QString::number(p); });
    ASSERT_TRUE(raffle.written) << raffle.error.toStdString();
    EXPECT_EQ(progress.join(','), "20,40,60,80,100");
    const auto sheet = xlsxread::read(dir.filePath("sorteo.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.cell("A1").value, "Id");
    EXPECT_TRUE(sheet.cell("F1").bold);
    EXPECT_EQ(sheet.cell("A2").value, "A1");
    EXPECT_EQ(sheet.cell("C2").value, "88887777");
    EXPECT_EQ(sheet.cell("D2").value, "1-A1");
    EXPECT_EQ(sheet.cell("F2").value, "0");

    const ExportOutcome flat = exportFlatText(conn(), r, dir.filePath("socios.txt"));
    ASSERT_TRUE(flat.written) << flat.error.toStdString();
    EXPECT_TRUE(flat.warning.contains("LONG1234567")) << flat.warning.toStdString();
    QFile f(dir.filePath("socios.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The id is not padded, so lines differ in length with it: the same run of digits follows A1
    // here and the nine-digit id below. Only the ending changes, 100 or 000.
    EXPECT_EQ(f.readAll(), QByteArray("A1000000000000000000100\r\nB2000000000000000000000\r\nC3000000000000000000000\r\n"
                                      "D4000000000000000000000\r\n"));
    EXPECT_EQ(flatLine("123456789", true), "123456789000000000000000000100");

    bool missing = false;
    // A folder that does not exist is replaced by the default one, keeping the file name typed. A
    // path without a file name gets "maestro" and the trimmed label, with .txt or .xls by the
    // fourth argument. The flag is written on success too: the second call sets it back to false.
    EXPECT_EQ(checkedPath(dir.filePath("a/b.xls"), "/def", "Asociados", false, &missing), "/def/b.xls");
    EXPECT_TRUE(missing);
    EXPECT_EQ(checkedPath(dir.path() + "/", "/def", " Asociados ", true, &missing), dir.path() + "/maestroAsociados.txt");
    EXPECT_FALSE(missing);
    EXPECT_EQ(checkedPath("", "/def/", "Socios", false), "/def/maestroSocios.xls");

    // The folder proposed: the parameters' own, else the user's documents (a new database
    // names none), never the temporary folder every user of the machine shares.
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET crutarctem = ' '")) << conn().lastError().toStdString();
    EXPECT_EQ(defaultExportFolder(conn()), printfolder::userDocuments());
    EXPECT_NE(defaultExportFolder(conn()), QDir::tempPath());
    ASSERT_TRUE(conn().exec("UPDATE geparamgen SET crutarctem = ?", {Value(" " + dir.path() + " ")}));
    EXPECT_EQ(defaultExportFolder(conn()), dir.path());
}

// Each spreadsheet heading above its own column, the signature after the last of them,
// the count line two rows below the data.
TEST_P(MemberListingOutputTest, SpreadsheetHeadingsInResultOrder) {
    QTemporaryDir dir;
    ListingChoices ch;
    ch.ticked << "Check39" << "Check48" << "Check35" << "Check33" << "Check9";
    // The range keeps A1 (March 2020) and B2 (March 2021). C3 has no entry date and D4 entered in
    // 2024, so both drop out.
    ch.dates["Check9"] = {QDate(2020, 1, 1), QDate(2021, 12, 31), true};
    insert("aslineapro", {{"ccodlinpro", "L1"}, {"cdetalinpr", "Ensamble"}});
    // Gives the line to every member, so choosing L1 below narrows nothing and the dates alone
    // decide who is listed.
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET ccodlinpro = 'L1'"));
    ch.line = "L1";
    ch.exportSheet = ch.signature = true;
    ch.heading = " Cierre ";
    ch.path = dir.filePath("h.xls");
    const ListingResult r = run(ch, context());
    const ExportOutcome out = exportSheet(context(), r, ch, {"Coop", "Asociados"});
    ASSERT_TRUE(out.written) << out.error.toStdString();
    const auto sheet = xlsxread::read(dir.filePath("h.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    QStringList headings;
    // Headings stand in row 6 and the data starts in row 7. The list must follow the columns of
    // the result, not the order in which the boxes were ticked above.
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H", "I"}) headings << sheet.cell(QString(col) + "6").value;
    EXPECT_EQ(headings.join('|'), QString::fromUtf8("Id|Nombre|Ingreso a la Entidad|Cuenta Bancaria|Linea|Cantidad Hijos|"
                                                    "Fecha Ingreso|Fecha Salida|Firma"));
    EXPECT_EQ(sheet.cell("A4").value, "Cierre");
    EXPECT_EQ(sheet.cell("C7").align, "center");
    EXPECT_EQ(sheet.cell("I7").value, QString(21, '_'));
    // A1 with two accounts and B2 with one: three rows, the count two rows below.
    EXPECT_EQ(sheet.cell("A9").value, "B2");
    EXPECT_FALSE(sheet.cell("A10").exists());
    // The number counts rows, not people: A1 fills rows 7 and 8, one for each account, and B2 row
    // 9, which makes 3.
    EXPECT_EQ(sheet.cell("A12").value, QString::fromUtf8("Cantidad de asociados según el filtro 3"));
}

// The indebtedness percentage: one call for all the members, 0 for an empty answer; a
// failed call leaves the column empty and says so.
TEST_P(MemberListingOutputTest, IndebtednessPercentage) {
    ASSERT_TRUE(conn().exec("UPDATE asmaestras SET nsalarione = 1000 WHERE cidasociad = 'A1'"));
    // An instalment of 250 against the 1000 set above gives 250 / 1000 = 25 percent. B2 has no
    // deduction, and his empty answer becomes 0.
    insert("dededucaso", {{"cidasociad", "A1"}, {"ccoddeducc", "0001"}, {"cnumdeducc", "001"}, {"nmtocuotas", Decimal(250)}});
    ListingChoices ch;
    ch.order1 = "cidasociad";
    ListingResult r = run(ch, context("014300"));
    QString error;
    ASSERT_TRUE(addIndebtedness(conn(), r, &error)) << error.toStdString();
    EXPECT_EQ(value(r, "A1", "nporcenend"), "25");
    EXPECT_EQ(value(r, "B2", "nporcenend"), "0");

    // Takes the place of the real function with one that refuses and leaves a message. The
    // catalogue is a single instance for the whole process, so this lasts beyond the test unless
    // the last lines undo it.
    ServerCatalog::instance().addFunction("Fun_ObtenerPorcentajeEndeudamientoAsociado", [](const ServerCall& call) {
        if (call.message) *call.message = "sin acceso";
        return false;
    });
    // A fresh result is needed, because r already holds the percentages of the call that worked.
    ListingResult failed = run(ch, context("014300"));
    EXPECT_FALSE(addIndebtedness(conn(), failed, &error));
    EXPECT_EQ(error, "sin acceso");
    // Null rather than 0, so that a percentage nobody could work out is not taken for a member
    // without debts. In the sheet the heading stays and the cell below it is not written at all.
    EXPECT_TRUE(failed.rows.value(0, "nporcenend").isNull());
    QTemporaryDir dir;
    ch.path = dir.filePath("p.xls");
    const ExportOutcome sheet = exportSheet(context("014300"), failed, ch, {"Coop", "Asociados"});
    ASSERT_TRUE(sheet.written) << sheet.error.toStdString();
    const auto read = xlsxread::read(sheet.path);
    EXPECT_EQ(read.cell("C6").value, "% Endeudamiento");
    EXPECT_FALSE(read.cell("C7").exists());
    EXPECT_EQ(read.cell("A1").value, "Coop");
    EXPECT_TRUE(read.cell("A1").bold);
    EXPECT_EQ(read.cell("A2").value, QString::fromUtf8("Núcleo de Asociados"));
    // Put the real function back for the tests after this one.
    ServerCatalog::instance().remove("Fun_ObtenerPorcentajeEndeudamientoAsociado");
    schema::registerMemberListingRoutines(ServerCatalog::instance());
}

}  // namespace
