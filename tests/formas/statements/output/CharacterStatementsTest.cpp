// The character-printer statements as the printer receives them: the bytes of formats 27
// and 42 and of clients 0274 and 0257 through printtofile and the spooler stand-in, with
// the start configuration, page length, margins, bold and condensed codes and page
// breaks; client 0257's shared job of the run; the member without lines.
#include "OutputFixtures.h"

#include "ScriptedDialogs.h"
#include "SpoolerStandIn.h"
#include "formas/statements/formats/RunRoutes.h"
#include "formas/statements/output/CharacterStatements.h"
#include "formas/statements/screen/IssueRun.h"
#include "services/GlobalState.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace statements;
using namespace outputfixtures;

namespace {

// The printer's codes of the marks, as the test knows them (Epson: SI, DC2, ESC E, ESC F).
QByteArray codes(QString line) {
    // Each mark becomes its control bytes, so a line's byte count differs from its text; toLatin1
    // then gives one byte for each character, as the printer gets them.
    line.replace(s("$CON$"), s("\x0F")).replace(s("$COFF$"), s("\x12"));
    line.replace(s("$BON$"), s("\x1B" "E")).replace(s("$BOFF$"), s("\x1B" "F"));
    return line.toLatin1();
}
// A job: the start bytes, then each line after the left margin and ended by CR LF, a form
// feed after every `pageLength` lines and at the end.
QByteArray job(const QByteArray& start, int margin, int pageLength, const QStringList& lines) {
    QByteArray out = start;
    for (int i = 0; i < lines.size(); ++i) {
        // The margin goes before empty lines too, so with margin 4 a blank line is four spaces and
        // CR LF.
        out += QByteArray(margin, ' ') + codes(lines[i]) + "\r\n";
        // The test on pageLength > 0 keeps the modulo from dividing by zero; a length of 0 means
        // no breaks but the closing one.
        if (pageLength > 0 && (i + 1) % pageLength == 0) out += '\f';
    }
    if (!out.endsWith('\f')) out += '\f';
    return out;
}

QString b(int n) { return QString(n, u' '); }
// The last argument of leftJustified and rightJustified cuts text longer than the width, so a
// column built with L or R is exactly w characters wide whatever it holds.
QString L(const QString& t, int w) { return t.leftJustified(w, u' ', true); }
QString R(const QString& t, int w) { return t.rightJustified(w, u' ', true); }
QString heading(const QString& t) { return s("    $BON$") + t + s("$BOFF$"); }
QString title(const QString& t) { return s("$CON$    $BON$") + t + s("$BOFF$$CON$"); }
// A row sends the condensed code again after bold on and after bold off, where title sends it only
// at the two ends. The comparisons are byte for byte, so these repeats count.
QString row(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$BOFF$$CON$"); }
// A total differs from a row by one more condensed code, just before bold goes off.
QString total(const QString& t) { return s("$CON$    $BON$$CON$") + t + s("$CON$$BOFF$$CON$"); }

// The line comes in by value, so one base line can be put in several groups without changing the
// original.
StatementLine grouped(StatementLine l, const char* group, const char* description) {
    l.grupo = s(group);
    l.des_grupo = s(description);
    return l;
}

// The statement date and the working date differ on purpose: format 42 must print 30/11/2024 and
// client 0274 must print 31/12/2024, which shows which date each one takes. The company carries
// blanks at both ends, and the expected headings show it without them.
CharacterStatement statementOf(std::vector<StatementLine> lines, const char* name = "SOLIS ANA", const QString& comment = {}) {
    CharacterStatement m;
    m.datos = memberRow("A1", "1-0234-0567", name);
    m.lines = toCursor(lines);
    m.statementDate = QDate(2024, 11, 30);
    m.comment = comment;
    m.company = s(" COOPERATIVA VELNOR ");
    m.workingDate = QDate(2024, 12, 31);
    return m;
}

class CharacterStatementsTest : public ::testing::Test {
protected:
    // The installer keeps hold of these dialogs, so they are declared before it: members are built
    // in this order and destroyed in reverse, and the script outlives its installation.
    ScriptedDialogs dialogs;
    DialogsInstaller installed{dialogs};
    QTemporaryDir dir;
    SpoolerStandIn spooler;
};

TEST_F(CharacterStatementsTest, EachFormatsPrinterSetUp) {
    struct Case { CharacterFormat format; int pageLength; char startLines; int leftMargin; };
    // Format 27 is expected to leave the page length as a new printer object has it, so the value
    // is read from one instead of being written here.
    const int objectDefault = cDOSPrint().paperlenght;
    const Case cases[] = {
        {CharacterFormat::Summary27, objectDefault, 33, 4},
        {CharacterFormat::Voucher42, 68, 33, 4},
        {CharacterFormat::Brunelt0274, 33, 33, 0},
        {CharacterFormat::Pindrax0257, 60, 66, 0},
    };
    for (const Case& c : cases) {
        cDOSPrint p;
        // The margins start at 3 so that the check below passes only if the set-up clears them; on
        // untouched defaults it could pass by chance.
        p.topmargin = p.bottommargin = 3;
        configureCharacterPrinter(p, c.format);
        EXPECT_EQ(p.paperlenght, c.pageLength) << int(c.format);
        // ESC C takes the form length in lines as one byte, and that is separate from the object's
        // own page length: format 42 sends 33 and breaks after 68 lines, client 0257 sends 66 and
        // breaks after 60.
        EXPECT_EQ(p.startconfstring, QByteArray("\x1B" "C") + c.startLines) << int(c.format);
        EXPECT_EQ(p.leftmargin, c.leftMargin) << int(c.format);
        EXPECT_EQ(p.topmargin + p.bottommargin, 0) << int(c.format);
    }
}

TEST_F(CharacterStatementsTest, Format27ThroughTheRouteToTheRunsPrinter) {
    // The principal of 100 and the interest of 5 print as one amount, 105.00.
    const StatementLine saving = product("", "0001", "001", "Ahorro navideno", "0", "0", "0", "0", "100", "5");
    StatementLine second = saving;
    second.operacion = s("002");   // a second instance with the same figures prints as well
    // Operation 001 stands here twice and 002 once, but only two rows are expected: the exact
    // repeat is dropped and the other instance kept, so the total is 210.00 and not 315.00.
    const std::vector<StatementLine> lines{
        grouped(saving, "G1", "Ahorros a la vista del socio"), grouped(saving, "G1", "Ahorros a la vista del socio"),
        grouped(second, "G1", "Ahorros a la vista del socio"),
        grouped(credit("OP-1", "Prestamo personal de consumo", "1000", "750"), "L1", "Consumo"),
        grouped(credit("OP-9", "Fianza", "300", "200", "0", "0", "0", "X"), "L2", "Garantias"),
    };
    // The guarantee shows its own principal + interest.
    std::vector<StatementLine> withInterest = lines;
    // Index 4 is the guarantee OP-9. Its row is 300 + 10 = 310.00, not its balance of 200, and the
    // debts total is 750 + 310 = 1,060.00.
    withInterest[4].intere = d("10");
    const MemberStatement member =
        outputfixtures::member("A1", memberRow("A1", "1-0234-0567", "SOLIS ANA"), withInterest, QDate(2024, 11, 30));
    MemberStatement commented = member;
    commented.vpbc_comenta = s("Gracias");
    // Here the test does not build the statement itself, so the company's name has to be in the
    // globals before the route runs.
    globalsForUpdate().vpbc_nomempresa = s("COOPERATIVA VELNOR");

    RunRoutes routes;
    routes.setPrinter(s("Matriz"));
    const RouteOutcome r = routes.character(1, reportOf(commented));
    // A failed route would leave no job to compare, so the test ends here and shows the route's
    // own message.
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Only the first four arguments are fixed: the queue, and the raw option, which makes the
    // spooler pass the control bytes on as they are. Whatever follows them is left open.
    EXPECT_EQ(spooler.arguments().mid(0, 4), (QStringList{s("-d"), s("Matriz"), s("-o"), s("raw")}));

    QStringList expected{
        s("$CON$    $BON$COOPERATIVA VELNOR$BOFF$") + b(41),
        heading(s("*** Estado de Cuenta ***")),
        heading(s("*** Consolidado al 30/11/2024 ***")),
        heading(s("Cedula: ") + L(s("1-0234-0567"), 20)),
        heading(s("Nombre: SOLIS ANA")),
        heading(s("Institucion: ") + L(s("Ministerio"), 80)),
        heading(s("Departamento: ") + L(s("Central"), 60)),
        QString(),
        title(s("Productos")),
        QString(),
        row(s("G1") + b(2) + s("Ahorros a la vista") + b(1) + s("PRINCIPAL")),   // the group's first 18 characters
        row(s("Ahorro navideno") + b(5) + R(s("105.00"), 14)),
        row(s("Ahorro navideno") + b(5) + R(s("105.00"), 14)),
        QString(),
        total(b(2) + s(" Total Productos: ") + b(1) + R(s("210.00"), 14)),
        QString(),
        title(s("Deudas")),
        QString(),
        row(s("L1") + b(2) + s("Consumo") + b(16) + s("SALDO ACT")),
        row(s("Prestamo personal de c") + R(s("750.00"), 14)),   // 22 characters, then the amount
        QString(),
        row(s("L2") + b(2) + s("Garantias") + b(14) + s("PRINCIPAL")),
        row(s("Fianza") + b(15) + R(s("310.00"), 14)),
        QString(),
        total(b(2) + s(" Total Deudas:    ") + b(1) + R(s("1,060.00"), 14)),
        QString(),
        s("$CON$  $BON$Gracias$BOFF$$CON$"),
    };
    // The comment takes six lines in all, one with text and five empty ones that still carry their
    // marks.
    for (int i = 0; i < 5; ++i) expected << s("$CON$  $BON$$BOFF$$CON$");
    expected << s("$COFF$");
    // The list comes to 27 + 5 + 1 = 33 lines, under the page length of 60, so the one form feed
    // is the closing one. The start byte 0x21 is 33.
    EXPECT_EQ(spooler.job(), job(QByteArray("\x1B" "C" "\x21"), 4, 60, expected));
}

TEST_F(CharacterStatementsTest, Format42WithoutAvailabilityOrPensions) {
    cDOSPrint p;
    // The set-up comes before clear() and the first line, since the job must open with the start
    // bytes and each line must have the left margin.
    configureCharacterPrinter(p, CharacterFormat::Voucher42);
    p.clear();
    const CharacterStatement m =
        statementOf({product("", "0001", "001", "Ahorro", "0", "0", "0", "0", "100"), credit("OP-1", "Consumo", "1000", "750")},
                    "SOLIS       MORA        ANA");
    // The name is given in pieces padded to 12 characters and must print with single blanks
    // between them, SOLIS MORA ANA.
    ASSERT_TRUE(met_voucher55(p, m));
    p.eject();
    const QString file = dir.filePath(s("f42.prn"));
    ASSERT_TRUE(p.printtofile(file)) << p.lastError().toStdString();
    // Sections with nothing in them keep their headings: LINEA has no row below it, and the
    // pensions end in a total of 0.00. Product and credit rows hold the name in 20 characters and
    // the amount in 14.
    const QStringList expected{
        s("$CON$") + b(5) + s("$BON$***COOPERATIVA VELNOR***$BOFF$") + b(41),
        heading(s("*** Estado de Cuenta ***")),
        heading(s("*** Consolidado al 30/11/2024 ***")),
        heading(s(" Cedula: ") + L(s("1-0234-0567"), 20)),
        heading(s(" Nombre: SOLIS MORA ANA")),
        heading(s(" Institucion: ") + L(s("Ministerio"), 80)),
        QString(),
        row(b(6) + s("PRODUCTOS") + b(10) + s("PRINCIPAL")),
        row(s("Ahorro") + b(14) + R(s("100.00"), 14)),
        QString(),
        total(b(1) + s(" Total Productos: ") + b(1) + R(s("100.00"), 14)),
        QString(),
        row(b(6) + s("LINEA") + b(16) + s("PRINCIPAL")),
        QString(),
        QString(),
        row(b(6) + s("   CREDITOS") + b(12) + s("SALDO")),
        row(s("Consumo") + b(14) + R(s("750.00"), 14)),
        QString(),
        total(b(2) + s(" Total Deudas:    ") + b(1) + R(s("750.00"), 14)),
        QString(),
        QString(),
        title(s(" PENSIONES")),
        QString(),
        row(b(2) + s("       DISPONIBLES") + b(11) + s("SALDO")),   // no pension line: no group code
        QString(),
        total(s("  Total UVK Pensiones: ") + R(s("0.00"), 14)),
        QString(),
        s("$COFF$"),
    };
    // The 28 lines do not reach the page length of 68, so the file has a single form feed, at its
    // end.
    EXPECT_EQ(fileBytes(file), job(QByteArray("\x1B" "C" "\x21"), 4, 68, expected));
}

TEST_F(CharacterStatementsTest, Client0274sHalfPageBreaksEvery33Lines) {
    std::vector<StatementLine> lines;
    // The lines go in from 016 down to 001 while the expected rows run from 001 up, so the test
    // fails if the printing keeps the order received.
    for (int i = 16; i >= 1; --i) {   // taken by type, group and operation
        StatementLine l = product("", "0001", "", "Ahorro", "0", "0", "0", "0", "100", "1.5");
        // The zeros in front make the order as text the same as the order as numbers; without them
        // "10" would sort before "2".
        l.operacion = QString::number(i).rightJustified(3, u'0');
        l.tasa = d("2");
        l.cuota = d("10");
        lines.push_back(l);
    }
    StatementLine loan = credit("OP-1", "Consumo", "1000", "750");
    loan.cuota = d("40");
    loan.tasa = d("12.5");
    loan.intere = d("8");
    loan.fecha_form = s("15/01/2023");
    // The loan is put first in the input but belongs after the products, in the credits section.
    lines.insert(lines.begin(), loan);
    cDOSPrint p;
    configureCharacterPrinter(p, CharacterFormat::Brunelt0274);
    p.clear();
    // A closed period's statement still shows the working date.
    ASSERT_TRUE(caracterbrunelt(p, statementOf(lines, "SOLIS       MORA        ANA", s("Nota"))));
    p.eject();

    // The last piece of the name, characters 25 on, goes first, and the member's code follows a
    // hyphen: SOLIS, MORA, ANA prints as ANA SOLIS MORA-A1, filled to 35 characters.
    QStringList expected{QString(), QString(), b(65) + s("$BON$CONSOLIDADO AL 31/12/2024$BOFF$"),
                         b(19) + s("$BON$") + L(s("ANA SOLIS MORA-A1"), 35) + b(25) + s("Zona$BOFF$"), QString(), QString(),
                         s("$CON$") + b(8) + s("$BON$Productos$BOFF$$CON$"),
                         s("$CON$") + b(5) + s("$BON$Operacion") + b(8) + s("Productos") + b(29) + s("Saldo") + b(4) + s("Porce.") +
                             b(6) + s("Interes") + b(6) + s("  Cuota Fija") + b(17) + s("Total")};
    // Each row's total is principal plus interest, 100.00 + 1.50 = 101.50; the rate and the fixed
    // instalment take no part in it.
    for (int i = 1; i <= 16; ++i)
        expected << s("$CON$") + b(9) + s("$BON$") + L(QString::number(i).rightJustified(3, u'0'), 10) + b(3) + L(s("Ahorro"), 30) +
                        R(s("100.00"), 13) + R(s("2.00"), 10) + R(s("1.50"), 13) + b(5) + R(s("10.00"), 13) + b(9) +
                        R(s("101.50"), 13);
    // Sixteen equal rows give 1600.00, 24.00, 160.00 and 1624.00, and the rate column has no
    // total. Amounts here have no thousands separator, unlike format 27's 1,060.00.
    expected << QString()
             << s("$CON$") + b(5) + s("$BON$TOTALES") + b(40) + R(s("1600.00"), 13) + b(13) + R(s("24.00"), 10) + b(5) +
                    R(s("160.00"), 13) + b(9) + R(s("1624.00"), 13) + s("$BOFF$$CON$")
             << QString() << s("$CON$") + b(8) + s("$BON$Creditos$BOFF$$CON$")
             << s("$CON$") + b(5) + s("$BON$Operacion") + b(8) + s("Credito") + b(27) + s("Principal") + b(5) + s("Cuota") + b(6) +
                    s("Tasa") + b(6) + s("Interes") + b(11) + s("Inicio") + b(9) + s("Saldo")
             << s("$CON$") + b(9) + s("$BON$") + L(s("OP-1"), 10) + b(3) + L(s("Consumo"), 30) + R(s("1000.00"), 13) +
                    R(s("40.00"), 10) + R(s("12.50"), 10) + R(s("8.00"), 13) + b(8) + s("15/01/2023") + R(s("750.00"), 13)
             << QString()
             << s("$CON$") + b(5) + s("$BON$TOTALES") + b(40) + R(s("1000.00"), 13) + R(s("40.00"), 10) + b(10) + R(s("8.00"), 13) +
                    b(18) + R(s("750.00"), 13) + s("$BOFF$$CON$")
             << QString() << s("Nota");
    // The lines are 8 of heading, 16 of products and 10 from there to the note. The break after 33
    // therefore falls just before "Nota", which prints alone on the second page.
    EXPECT_EQ(p.bytes(), job(QByteArray("\x1B" "C" "\x21"), 0, 33, expected));
    EXPECT_EQ(p.bytes().count('\f'), 2) << "one break of its own after 33 lines, then the eject after the 34th";
}

TEST_F(CharacterStatementsTest, NamesInPiecesAndTheMemberWithoutLines) {
    // Characters 1-12, 13-24 and 25 on of the name column.
    cDOSPrint p42, p0274;
    // A single line is enough for the member to count as having movements. The third piece holds
    // two given names, and the blank between them must stay.
    const CharacterStatement m = statementOf({ofType("T")}, "PEREZ       ROJAS       MARIA JOSE");
    met_voucher55(p42, m);
    caracterbrunelt(p0274, m);
    // Only the name's bytes are looked for, since the rest of each layout is compared whole in the
    // tests of formats 42 and 0274.
    EXPECT_TRUE(p42.bytes().contains(codes(heading(s(" Nombre: PEREZ ROJAS MARIA JOSE")))));
    EXPECT_TRUE(p0274.bytes().contains(codes(s("$BON$") + L(s("MARIA JOSE PEREZ ROJAS-A1"), 35))));
    EXPECT_TRUE(dialogs.empty());

    const CharacterStatement none = statementOf({});
    // The four writers share one signature, so one loop can check that each refuses a member
    // without lines in the same way.
    for (const auto& write : {met_resumido2_caracter, met_voucher55, caracterbrunelt, met_caracter}) {
        cDOSPrint p;
        p.clear();
        EXPECT_FALSE(write(p, none));
        // The refusal must come before any output; a heading already written would stay in a job
        // that other members may share.
        EXPECT_TRUE(p.bytes().isEmpty());
    }
    // One message for each of the four writers. The count is asserted first because the loop below
    // would pass on an empty list.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    for (const auto& shown : dialogs.shown()) {
        EXPECT_EQ(shown.message.text, s("El asociado no posee movimmientos"));
        EXPECT_EQ(shown.message.title, s("Mensaje del Sistema"));
        EXPECT_EQ(shown.message.icon, Dialogs::Icon::Information);
    }
}

TEST_F(CharacterStatementsTest, Client0257sBlockHoldsNineProductLinesAndFillsToTwentyLines) {
    struct Case { int products; int lines; };
    // The counts agree with nine fixed lines, up to nine product lines and a fill of 11 less the
    // products received. Two products give 9 + 2 + 9 = 20, ten give 9 + 9 + 1 = 19, and from
    // eleven on there is no fill and 18 remain. Three blocks of 20 fill the client's page of 60
    // lines.
    for (const Case c : {Case{0, 20}, Case{2, 20}, Case{9, 20}, Case{10, 19}, Case{11, 18}, Case{12, 18}}) {
        std::vector<StatementLine> lines{product("", "0007", "001", "Dividendo", "0", "0", "0", "0", "40")};
        // Each product gets its own operation number, or the equal lines would be taken as repeats
        // and printed once. The temporary byte array behind constData() lives until the whole
        // push_back statement ends.
        for (int i = 0; i < c.products; ++i)
            lines.push_back(product("", "0001", QString::number(i).toLatin1().constData(), "Ahorro", "0", "0", "0", "0", "1"));
        cDOSPrint p;
        p.paperlenght = 0;
        p.clear();
        ASSERT_TRUE(met_caracter(p, statementOf(lines)));
        EXPECT_EQ(p.bytes().count("\r\n"), c.lines) << c.products << " product lines";
        // The dividend line is not among the rows counted: it has its own section, so it does not
        // use up one of the nine places.
        EXPECT_EQ(p.bytes().count(codes(row(L(s("Ahorro"), 20) + R(s("1.00"), 14)))), std::min(c.products, 9));
    }
}

TEST_F(CharacterStatementsTest, Client0257sRunSharesOneJobPrintedAfterTheLastMember) {
    RunOptions run;
    run.installation = Installation::fixed(s("025700"));
    run.format = 45;
    ClosingChoices closing;
    closing.installation = run.installation;
    closing.format = 45;
    int dispatched = 0;
    // The callback counts its calls and answers true; the count must still be 0 at the end, as
    // this client's members go into the shared job instead.
    IssueOutput output(run, closing, defaultPagePicker(), [&](const MemberStatement&) { return ++dispatched, true; });
    globalsForUpdate().vpbc_nomempresa = s("COOPERATIVA VELNOR");
    const StatementLine saving = product("", "0001", "001", "Ahorro", "0", "0", "0", "0", "100", "5");
    StatementLine second = saving;
    second.operacion = s("002");
    const StatementLine loan = credit("OP-1", "Consumo", "1000", "750");
    // The loan is given twice and must count once, 750.00 and not 1500.00, while the two savings
    // with different operations both print.
    const MemberStatement a1 = member("A1", memberRow("A1", "1-0234-0567", "SOLIS ANA"),
                                      {saving, second, product("", "0007", "001", "Dividendo", "0", "0", "0", "0", "40"), loan, loan},
                                      QDate(2024, 12, 31));
    const MemberStatement b2 = member("B2", memberRow("B2", "2", "BETO"), {}, QDate(2024, 12, 31));
    output.printerChosen(s("Laser"));   // the run's printer: not this job's
    // The answer is queued before the run starts, although the dialog asks for it only in
    // finish().
    dialogs.answerPrinter(s("Matriz"));
    EXPECT_EQ(output.start(RunHeading{}), 0);
    EXPECT_TRUE(output.emitCharacter(a1));
    EXPECT_TRUE(output.emitCharacter(b2));   // told, passed over, the run goes on
    EXPECT_TRUE(output.emitCharacter(a1));
    EXPECT_TRUE(spooler.job().isEmpty()) << "nothing goes to the printer before the last member";
    output.finish(Cursor());
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(dialogs.printerRequests(), QStringList{s("Imprimir estados de cuenta")}) << "chosen after the last member";

    // Headings are joined two to a line here, and credits and dividends print only their totals;
    // that leaves 11 lines for a member with two products.
    QStringList block{
        s("$CON$") + b(30) + s("$BON$COOPERATIVA VELNOR$BOFF$") + b(41),
        heading(s("*** Estado de Cuenta ***")) + heading(s("*** Consolidado al 31/12/2024 ***")),
        heading(s("Cedula: ") + L(s("1-0234-0567"), 20)) + heading(s("Nombre: SOLIS ANA")),
        heading(s("Institucion: Ministerio")) + heading(s("Departamento: Central")),
        title(s("Productos")),
        row(s("Ahorro") + b(14) + R(s("105.00"), 14)),   // one line per instance
        row(s("Ahorro") + b(14) + R(s("105.00"), 14)),
        s("$CON$    $BON$Creditos$CON$"),
        total(s(" Total ") + b(1) + R(s("750.00"), 14)),   // the loan once
        s("$CON$    $BON$Dividendos$CON$"),
        total(s(" Total ") + b(1) + R(s("40.00"), 14)),
    };
    // Nine empty lines bring the block from 11 to 20, so the next member starts at a fixed place
    // on the page.
    for (int i = 0; i < 9; ++i) block << QString();
    // The two blocks are both A1's; B2, without lines, leaves no blank block between them. Their
    // 40 lines and the closing code stay under 60, so there is one form feed.
    EXPECT_EQ(spooler.job(), job(QByteArray("\x1B" "C" "\x42"), 0, 60, block + block + QStringList{s("$COFF$")}));
    EXPECT_EQ(spooler.arguments().mid(0, 4), (QStringList{s("-d"), s("Matriz"), s("-o"), s("raw")}));
    EXPECT_EQ(dialogs.texts(), (QStringList{s("El asociado no posee movimmientos"), s("Proceso Finalizado satisfactoriamente")}));

    // A printer dialog cancelled, or a queue the spooler refuses: told, the members named,
    // not a success.
    for (const QString& answer : {QString(), s("-x")}) {
        dialogs.clear();
        spooler.clear();
        if (!answer.isEmpty()) dialogs.answerPrinter(answer);
        IssueOutput refused(run, closing, defaultPagePicker(), {});
        refused.start(RunHeading{});
        refused.emitCharacter(a1);
        refused.finish(Cursor());
        EXPECT_TRUE(spooler.job().isEmpty());
        const QStringList texts = dialogs.texts();
        // The count must hold before texts[0] and texts[1] are read, and it also shows that no
        // success message follows the two.
        ASSERT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts[0].startsWith(s("No se pudieron imprimir los estados de cuenta.\n"))) << texts[0].toStdString();
        EXPECT_EQ(texts[1], s("No se pudo emitir el estado de cuenta de: A1."));
    }
}

}  // namespace
