// The printing-house files written into a folder and read back byte by byte: layout 1
// (TAB records by product group), layout 2 (by statement group, with the group totals),
// layout 3 (the fixed-column page images), the encodings, the file names and a second
// run replacing the files.
#include "OutputFixtures.h"

#include "ScriptedDialogs.h"
#include "formas/statements/output/PrintingHouseFiles.h"
#include "formas/statements/output/PrintingHousePaths.h"
#include "formas/statements/output/QuiveltaPages.h"
#include "support/FileFailures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

using namespace statements;
using namespace outputfixtures;

namespace {

// Layout 1's member: two instances of one product with equal figures, a repeated line of
// the first instance (its movement lines), one product of each other group, a product
// of a group without a record, a certificate and a credit.
MemberStatement ortamuvelaMember() {
    // The first two lines are identical down to the instance number, so they must give one detail
    // record and count once. Their last amount, 2, does not show in the AOAP detail record but
    // joins the balance in the header's savings: 130 + 2 = 132, and the second instance adds 100
    // for 232.00.
    std::vector<StatementLine> lines{
        product("AOAP", "0001", "001", "Ahorro ordinario", "100", "50", "20", "0", "130", "2"),
        product("AOAP", "0001", "001", "Ahorro ordinario", "100", "50", "20", "0", "130", "2"),
        product("AOAP", "0001", "002", "Ahorro ordinario", "100", "0", "0", "0", "100"),
        product("REVA", "0002", "001", "Revalorización", "0", "0", "0", "0", "1234.5"),
        product("AOPE", "0003", "001", "Libreta", "200", "10", "5", "1.25", "206.25"),
        product("FDES", "0004", "001", "Fondo", "50", "5", "0", "0.5", "55.5"),
        product("OTRO", "0005", "001", "Otro", "900", "0", "0", "0", "900"),
        ofType("T", "Certificado"),
    };
    // The credit's three partial amounts, 50, 8 and 2, come out in the CRED record as 50.00 and
    // 8.00, then their sum 60.00, with the 2.00 as the last field. The fields set below have no
    // place in the fixture's argument list as used here.
    StatementLine c = credit("OP-1", "Consumo", "1000", "750", "50", "8", "2");
    c.tasa = d("12.5");
    c.fecha_form = s("15/01/2023");
    c.nsaldoant = d("800");
    lines.push_back(c);
    // The closing date supplies the header's month field, 12/2023.
    return member("A1", memberRow("A1", "1-0234-0567", "MUÑOZ PEÑA ANA", "Central", "Contabilidad"), lines, QDate(2023, 12, 31));
}

const QByteArray kOrtamuvelaDetail = crlfLines({
    "AOAP\t1-0234-0567\t0001\tAhorro ordinario\t100.00\t50.00\t20.00\t130.00",
    "AOAP\t1-0234-0567\t0001\tAhorro ordinario\t100.00\t0.00\t0.00\t100.00",
    "REVA\t1-0234-0567\tRevalorización\t1,234.50",
    "AOPE\t1-0234-0567\tLibreta\t200.00\t10.00\t5.00\t1.25\t206.25",
    "FDES\t1-0234-0567\tFondo\t50.00\t5.00\t0.50\t55.50",
    "CRED\t1-0234-0567\tOP-1\tConsumo\t12.50\t15/01/2023\t1,000.00\t800.00\t50.00\t8.00\t60.00\t750.00\t2.00",
});
// Savings: each instance once (132.00 + 100.00); the other group counts nowhere.
const QByteArray kOrtamuvelaHeader = crlfLines({
    "A1\tMUÑOZ PEÑA ANA\tContabilidad\tA1\t1-0234-0567\t232.00\t206.25\t55.50\t50.00\t8.00\t60.00\t750.00\t12/2023\t2.00",
    "B2\tSOLIS BETO\tZona\tB2\t2-0111-0222\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t12/2023\t0.00",
});

// Each test gets its own temporary folder, so the files it finds there are those it wrote itself.
class PrintingHouseFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Holds a reference to dialogs and so must be declared after it: members are built in this
    // order and destroyed in reverse, which keeps the dialogs alive as long as they are installed.
    DialogsInstaller installed{dialogs};
    QString prefix() const { return dir.filePath(s("envio")); }
    // Builds the expected path by plain joining: "_Detalle" gives envio_Detalle.txt in the test's
    // folder.
    QString file(const char* suffix) const { return dir.filePath(s("envio") + s(suffix) + s(".txt")); }
    // The divisions matter to the Quivelta layout, which names its files after them; the tests of
    // the other layouts leave the list empty.
    static PrintingHouseRun runOf(PrintingHouseLayout layout, QStringList divisions = {}) {
        PrintingHouseRun r;
        r.layout = layout;
        r.divisions = std::move(divisions);
        return r;
    }
};

TEST_F(PrintingHouseFilesTest, Layout1WritesRecordsByProductGroupAndTheHeaderSums) {
    const MemberStatement a1 = ortamuvelaMember();
    // B2 holds only a certificate: no detail record, a header of zeros.
    const MemberStatement b2 = member("B2", memberRow("B2", "2-0111-0222", "SOLIS BETO"), {ofType("T", "Certificado")},
                                      QDate(2023, 12, 31));
    // Had the second run appended instead, the byte comparison would find every record twice.
    for (int run = 0; run < 2; ++run) {   // the second run replaces the files
        PrintingHouseFiles files;
        QString why;
        ASSERT_TRUE(files.create(prefix(), FileEncoding::Utf8, runOf(PrintingHouseLayout::Ortamuvela), &why)) << why.toStdString();
        // The header path comes before the detail path, the order in which the files are opened.
        EXPECT_EQ(files.paths(), (QStringList{file("_encabezado"), file("_Detalle")}));
        for (const MemberStatement* m : {&a1, &b2}) {
            const RouteOutcome r = files.write(1, m->vlcc_dfechaesta, reportOf(*m));
            EXPECT_TRUE(r.ok) << r.message.toStdString();
        }
        // Both closes are needed before the files are compared: the detail and the header are
        // separate files, and isOpen must be false once both are closed.
        files.closeDetail();
        files.closeHeader();
        EXPECT_FALSE(files.isOpen());
        EXPECT_EQ(fileBytes(file("_Detalle")), kOrtamuvelaDetail) << "run " << run;
        EXPECT_EQ(fileBytes(file("_encabezado")), kOrtamuvelaHeader) << "run " << run;
    }
}

// A run's files against every way a file can fail to replace the earlier one: the earlier
// detail file stays, and no header file of the run appears beside it either. The header
// file is opened first: a folder that may not be written refuses it, by its name.
TEST_F(PrintingHouseFilesTest, NoFailureTouchesTheEarlierFiles) {
    // One member serves for all the writes, as this test is about the files and not about what the
    // records say.
    const MemberStatement a1 = ortamuvelaMember();
    const QString suffix = s("_Detalle.txt");
    // One whole run as the failure cases need it: true when it got to the end, false with the
    // cause in why. It is handed the detail file's path, while create wants the prefix and adds
    // the suffixes itself, so the suffix is cut off first.
    const auto run = [&](const QString& detailPath, QString* why) {
        PrintingHouseFiles files;
        if (!files.create(detailPath.chopped(suffix.size()), FileEncoding::Utf8, runOf(PrintingHouseLayout::Ortamuvela), why))
            return false;
        for (int i = 0; i < 20; ++i) {   // well past the size limit of the cases
            const RouteOutcome r = files.write(1, a1.vlcc_dfechaesta, reportOf(a1));
            // A file may fail long after it was opened, for instance at a size limit, so the
            // outcome of each write is looked at and not just that of create.
            if (!r.ok) {
                if (why) *why = r.message;
                return false;   // the run ends, its files closed by the destructor
            }
        }
        files.closeDetail();
        files.closeHeader();
        return true;
    };
    // Tells which path the failure's message has to name. For .../envio_Detalle.txt in a read-only
    // folder that is .../envio_encabezado.txt; in the other cases it is the detail file itself.
    const auto named = [&](const QString& detailPath, filefailures::How how) {
        return how == filefailures::How::ReadOnlyFolder ? detailPath.chopped(suffix.size()) + s("_encabezado.txt") : detailPath;
    };
    for (const filefailures::Case& c : filefailures::cases()) {
        SCOPED_TRACE(c.what);
        // Some cases depend on the rights of the user running the tests; they are reported on the
        // output and passed by, without failing the test.
        if (!filefailures::canRun(c.how)) {
            std::cout << "  (passed by: only root can give a file to another user: " << c.what << ")\n";
            continue;
        }
        // The result is compared as text with the empty string, so when a case does not hold, what
        // held returned is printed in the failure.
        EXPECT_EQ(filefailures::held(c, suffix, run, "de los archivos de la imprenta no existe", named).toStdString(), "");
    }
}

TEST_F(PrintingHouseFilesTest, Layout2WritesRecordsByStatementGroupWithTheGroupTotals) {
    // In this layout grupopre chooses the kind of record and is its first field, whatever the
    // product's own code is: the lines below have codes 0001 to 0006 and come out as AOAP, APPA,
    // REVA and so on.
    const auto grouped = [](StatementLine l, const char* prefix) {
        l.grupopre = s(prefix);
        return l;
    };
    // A deduction's record has the number of instalments (24.00) but no rate, while the CRED
    // record has both. The second 24.00 in the DEDF record is a coincidence of the figures: 20 + 3
    // + 1.
    StatementLine dedf = credit("OP-2", "Deducción", "500", "280", "20", "3", "1");
    dedf.fecha_form = s("01/02/2023");
    dedf.n_cuotas = 24;
    dedf.nsaldoant = d("300");
    StatementLine cred = credit("OP-3", "Vivienda", "25000", "19900", "100", "150");
    cred.fecha_form = s("15/03/2020");
    cred.n_cuotas = 240;
    cred.tasa = d("9.75");
    cred.nsaldoant = d("20000");
    // The two AOAP lines have equal amounts and differ in their group, 0001 and 0002, so that only
    // the group can explain a different total. The last line's prefix, XXXX, belongs to no record:
    // it must appear neither in the detail nor in the header.
    const std::vector<StatementLine> lines{
        grouped(product("0001", "0001", "001", "Aporte obrero", "100", "50", "0", "5"), "AOAP"),
        grouped(product("0002", "0002", "001", "Aporte patronal", "100", "50", "0", "5"), "AOAP"),
        grouped(product("0003", "0003", "001", "Ahorro patronal", "10", "5", "1"), "APPA"),
        grouped(product("0004", "0004", "001", "Reval", "0", "0", "0", "0", "7"), "REVA"),
        grouped(product("0005", "0005", "001", "Libreta", "20", "2", "1", "0.5"), "AOPE"),
        grouped(product("0006", "0006", "001", "Fondo", "30", "0", "0", "1"), "FDES"),
        grouped(dedf, "DEDF"),
        grouped(cred, "CRED"),
        grouped(credit("OP-4", "Otra", "5", "5"), "XXXX"),
    };
    const MemberStatement a1 = member("A1", memberRow("A1", "1-0234-0567", "MUÑOZ PEÑA ANA"), lines, QDate(2023, 12, 31));
    PrintingHouseFiles files;
    QString why;
    ASSERT_TRUE(files.create(prefix(), FileEncoding::Utf8, runOf(PrintingHouseLayout::Special), &why)) << why.toStdString();
    // Writer 3 goes with the Special layout, as writer 1 does with Ortamuvela and writer 2 with
    // Quivelta.
    EXPECT_TRUE(files.write(3, a1.vlcc_dfechaesta, reportOf(a1)).ok);
    // Closes the detail and the header together, which the first test does one by one.
    files.close();
    // AOAP: deposits less the yield; the yield counts in the total only outside group 0001.
    EXPECT_EQ(fileBytes(file("_Detalle")),
              crlfLines({
                  "AOAP\t1-0234-0567\tAporte obrero\t100.00\t45.00\t0.00\t5.00\t150.00",
                  "AOAP\t1-0234-0567\tAporte patronal\t100.00\t45.00\t0.00\t5.00\t150.00",
                  "APPA\t1-0234-0567\tAhorro patronal\t10.00\t5.00\t1.00\t14.00",
                  "REVA\t1-0234-0567\tReval\t7.00",
                  "AOPE\t1-0234-0567\tLibreta\t20.00\t2.00\t1.00\t0.50\t21.50",
                  "FDES\t1-0234-0567\tFondo\t30.00\t0.00\t0.00\t1.00\t31.00",
                  "DEDF\t1-0234-0567\tOP-2\tDeducción\t01/02/2023\t24.00\t500.00\t300.00\t24.00\t280.00\t",
                  "CRED\t1-0234-0567\tOP-3\tVivienda\t15/03/2020\t240.00\t9.75\t25,000.00\t20,000.00\t100.00\t150.00\t250.00\t19,900.00\t",
              }));
    // The savings total is 150 for group 0001 (100 + 50) plus 155 for group 0002 (100 + 50 + 5),
    // so 305.00, although both detail records end in 150.00. The others are 10 + 5 - 1 = 14.00, 20
    // + 2 - 1 + 0.5 = 21.50 and 30 + 1 = 31.00, then the balances of the deduction and of the
    // credit. The 7.00 of REVA is in none of them.
    EXPECT_EQ(fileBytes(file("_encabezado")),
              crlfLines({"A1\tMUÑOZ PEÑA ANA\tZona\tA1\t1-0234-0567\t31/12/2023\t05/06/2010\t305.00\t14.00\t21.50\t31.00\t280.00\t19,900.00\t"}));
}

TEST_F(PrintingHouseFilesTest, TheChosenEncodingsBytesAndACharacterOutsideTheCodePageRefused) {
    const MemberStatement a1 = ortamuvelaMember();
    // The omega has no byte in Windows-1252, and it stands in the name, which goes to the header
    // file.
    const MemberStatement omega = member("C3", memberRow("C3", "3-0000-0001", "ΩMEGA CARLOS"), {ofType("T")}, QDate(2023, 12, 31));
    PrintingHouseFiles files;
    QString why;
    ASSERT_TRUE(files.create(prefix(), FileEncoding::Windows1252, runOf(PrintingHouseLayout::Ortamuvela), &why)) << why.toStdString();
    EXPECT_TRUE(files.write(1, a1.vlcc_dfechaesta, reportOf(a1)).ok);
    // The refusal comes after a member was written, to show that it ends neither the run nor the
    // files: the first member's records must still be whole after the close.
    const RouteOutcome refused = files.write(1, omega.vlcc_dfechaesta, reportOf(omega));
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(s("C3"))) << refused.message.toStdString();
    files.close();
    // Ñ is 0xD1 and ó 0xF3 in Windows-1252; the refused member left nothing behind.
    const QByteArray header = fileBytes(file("_encabezado"));
    // The literal is split after the second \xD1 because a hex escape takes all the hex digits
    // that follow it, and the A of PEÑA would be read as one.
    EXPECT_TRUE(header.startsWith(QByteArray("A1\tMU\xD1OZ PE\xD1" "A ANA\t"))) << header.toStdString();
    // One line end means one header line: the refused member did not leave even part of his.
    EXPECT_EQ(header.count("\r\n"), 1);
    EXPECT_TRUE(fileBytes(file("_Detalle")).contains(QByteArray("Revalorizaci\xF3n\t1,234.50\r\n")));
    EXPECT_EQ(fileBytes(file("_Detalle")), *encodedText(QString::fromUtf8(kOrtamuvelaDetail), FileEncoding::Windows1252));

    // UTF-8 writes the two bytes of each, and takes every character.
    EXPECT_EQ(*encodedText(s("Ñó"), FileEncoding::Utf8), QByteArray("\xC3\x91\xC3\xB3"));
    // The euro sign tells Windows-1252 from Latin-1: here it is the byte 0x80, and Latin-1 has no
    // euro sign.
    EXPECT_EQ(*encodedText(s("Ñó€"), FileEncoding::Windows1252), QByteArray("\xD1\xF3\x80"));
    EXPECT_FALSE(encodedText(s("Ω"), FileEncoding::Windows1252));
    EXPECT_TRUE(encodedText(s("Ω"), FileEncoding::Utf8));
}

TEST_F(PrintingHouseFilesTest, TheEncodingSettingsTexts) {
    struct Case { const char* setting; std::optional<FileEncoding> encoding; };
    // Surrounding blanks are dropped and utf8 passes without its hyphen. Neither latin1 nor an
    // empty setting falls back to a default: both give no encoding, and the caller has to deal
    // with that.
    const Case cases[] = {{"UTF-8", FileEncoding::Utf8},           {" utf8 ", FileEncoding::Utf8},
                          {"Windows-1252", FileEncoding::Windows1252}, {"CP1252", FileEncoding::Windows1252},
                          {"latin1", std::nullopt},                {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(fileEncodingOf(s(c.setting)), c.encoding) << c.setting;
}

// The suffix can hold a division's name, which is data, so its slashes must not lead to another
// folder.
TEST_F(PrintingHouseFilesTest, FileNamesStayInThePrefixsFolder) {
    const QString folder = dir.path();
    struct Case { QString prefix, suffix, name; };
    // Blanks around the prefix go, and backslashes in it count as separators. In the suffix each
    // slash becomes an underscore while dots, spaces and accents stay: "_../../etc/passwd" ends as
    // one file name. A prefix that ends in a slash has no name of its own, and the file is called
    // by the suffix alone.
    const Case cases[] = {
        {folder + s("/envio"), s("_Detalle"), s("envio_Detalle.txt")},
        {s("  ") + folder + s("/envio "), s("_encabezado"), s("envio_encabezado.txt")},
        {QString(folder).replace(u'/', u'\\') + s("\\envio"), s("_Detalle"), s("envio_Detalle.txt")},
        {folder + s("/envio"), s("_../../etc/passwd"), s("envio_.._.._etc_passwd.txt")},
        {folder + s("/envio"), s("_San José/Norte"), s("envio_San José_Norte.txt")},
        {folder + s("/"), s("_Detalle"), s("_Detalle.txt")},
    };
    for (const Case& c : cases) {
        QString why;
        const auto path = printingHousePath(c.prefix, c.suffix, &why);
        ASSERT_TRUE(path) << c.prefix.toStdString() << ": " << why.toStdString();
        // The folder is compared apart from the name, so a name that looks right in the wrong
        // folder still fails.
        EXPECT_EQ(QFileInfo(*path).absolutePath(), QFileInfo(folder).absoluteFilePath()) << path->toStdString();
        EXPECT_EQ(QFileInfo(*path).fileName(), c.name);
    }
    // An empty prefix, one of blanks and one in a folder that does not exist are refused, each
    // with a reason.
    for (const QString& refused : {QString(), s("   "), folder + s("/no-existe/envio")}) {
        QString why;
        EXPECT_FALSE(printingHousePath(refused, s("_Detalle"), &why)) << refused.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
}

// Layout 3: the line kinds of a page, run-length: H heading, P product, T totals, D the
// period line again, C credit, G guarantee, _ blank line, S page break.
QString kindsOf(const QStringList& page) {
    // The run of equal lines being counted is kept in last and n, and is written out when the kind
    // changes. Five heading lines, two products and a totals line give "H5 P2 T1".
    QString out, last;
    int n = 0;
    const auto flush = [&] {
        // On the first line nothing has been counted yet, so nothing is written.
        if (n) out += (out.isEmpty() ? QString() : s(" ")) + last + QString::number(n);
    };
    for (int i = 0; i < page.size(); ++i) {
        const QString& l = page[i];
        // The order of the tests matters. The first five lines are heading by position, whatever
        // they hold, so the period line among them is not taken for a D. A blank line is exactly
        // one space. What is left is known by its first letter, which is why the cases name their
        // products P, their credits C and their guarantees G.
        const QString k = i < 5 ? s("H") : l == s(" ") ? s("_") : l == s("SALTO PAGINA") ? s("S") : l.trimmed().startsWith(s("DEL "))
                              ? s("D") : l.startsWith(s("           Totales")) ? s("T") : l.left(1);
        if (k != last) {
            flush();
            last = k;
            n = 0;
        }
        ++n;
    }
    // The last run has no change of kind after it and has to be written here.
    flush();
    return out;
}

TEST_F(PrintingHouseFilesTest, Layout3AreasTakeTheirBlankLines) {
    // Group 0001 makes a product a contribution; other groups go to the second product area, which
    // has its own totals and, after contributions, its own period line.
    const auto contribution = [](const char* n) { return product("0001", "0001", n, "P", "1"); };
    const auto other = [](const char* n) { return product("0002", "0002", n, "P", "1"); };
    const StatementLine loan = credit("OP-1", "C", "1", "1");
    // The last argument, X, turns the credit into a guarantee, printed in the area after the
    // credits.
    const StatementLine guarantee = credit("OP-9", "G", "1", "1", "0", "0", "0", "X");
    struct Case { const char* name; std::vector<StatementLine> lines; const char* kinds; };
    // The counts follow from fixed areas. Credits fill 12 lines and guarantees 6: one of each
    // gives C1 _11 G1 _5. With no guarantee the blanks join, 11 + 6 = 17 after one credit. Other
    // products are filled up to five, so one leaves 4 blanks, and six simply run over.
    // Contributions without other products leave 10 blanks: 10 + 12 + 6 = 28. With no products
    // their areas take no lines at all, and with no credits either, just the 6 of the guarantees
    // remain.
    const Case cases[] = {
        {"two contributions, one other product, one credit",
         {contribution("1"), contribution("2"), other("1"), loan}, "H5 P2 T1 _2 D1 P1 T1 _4 C1 _17 S1"},
        {"six other products", {other("1"), other("2"), other("3"), other("4"), other("5"), other("6")}, "H5 _5 P6 T1 _18 S1"},
        {"no product, credit or guarantee", {ofType("Y"), ofType("T")}, "H5 _6 S1"},
        {"contributions only", {contribution("1")}, "H5 P1 T1 _28 S1"},
        {"a credit and a guarantee", {loan, guarantee}, "H5 C1 _11 G1 _5 S1"},
        {"a contribution and a guarantee", {contribution("1"), guarantee}, "H5 P1 T1 _22 G1 _5 S1"},
        {"five other products and two credits", {other("1"), other("2"), other("3"), other("4"), other("5"), loan, loan},
         "H5 _5 P5 T1 C2 _16 S1"},
    };
    for (const Case& c : cases) {
        // A new cursor for each case, since the page takes it by a name that is not const.
        Cursor lines = toCursor(c.lines);
        EXPECT_EQ(kindsOf(quiveltaPage(memberRow("A1", "1", "N"), lines, QDate(2024, 3, 31), QDate(2024, 3, 1))), s(c.kinds))
            << c.name;
    }
}

TEST_F(PrintingHouseFilesTest, Layout3PageInFixedColumns) {
    // Both helpers cut as well as pad: a text longer than its column must not push the next ones
    // to the right. Widths count characters and not bytes, as the padding is done before the
    // encoding; in UTF-8 each Ñ makes the line one byte longer.
    const auto L = [](const QString& t, int w) { return t.leftJustified(w, u' ', true); };
    const auto R = [](const QString& t, int w) { return t.rightJustified(w, u' ', true); };
    StatementLine loan = credit("OP-1", "Consumo", "1000", "750", "50", "8", "2");
    loan.fecha_form = s("15/01/2023");
    loan.fecha_ult_pago = s("28/03/2024");
    // Printed with leading zeros, as 036, in a column of four.
    loan.n_cuotas = 36;
    loan.tasa = d("12.5");
    StatementLine guarantee = credit("OP-9", "Garantía", "500", "400", "10", "5", "0", "X");
    // The debtor's name has a column in the guarantee's line; the credit's line has none.
    guarantee.deudor = s("PEREZ JUAN");
    guarantee.fecha_ult_pago = s("20/03/2024");
    const MemberStatement a1 =
        member("A1", memberRow("A1", "1-0234-0567", "MUÑOZ PEÑA ANA", "Central", "Zona"),
               {product("0001", "0001", "001", "Aporte", "100", "50", "20"), loan, guarantee}, QDate(2024, 3, 31));
    PrintingHouseFiles files;
    QString why;
    ASSERT_TRUE(files.create(prefix(), FileEncoding::Utf8, runOf(PrintingHouseLayout::Quivelta, {s("Central")}), &why));
    EXPECT_TRUE(files.write(2, a1.vlcc_dfechaesta, reportOf(a1)).ok);
    files.close();
    // The totals start after 11 spaces and 14 characters, 25 in all, the width of the product's
    // name, so each total falls under its column.
    const QString totals = QString(11, u' ') + L(s("Totales"), 14) + R(s("100.00"), 20) + R(s("50.00"), 15) + R(s("20.00"), 15) +
                           R(s("130.00"), 15);
    // The first five entries are the heading. The period starts on 01/03/2024, the first of the
    // closing date's month, as the run gives no earlier closings.
    QStringList expected{L(s("1-0234-0567"), 17) + L(s("MUÑOZ PEÑA ANA"), 72) + s("Central/Zona"),
                         s("SALTO PAGINA"),
                         s("AAD31/03/2024"),
                         s(" "),
                         QString(36, u' ') + s("DEL 01/03/2024 AL 31/03/2024"),
                         L(s("Aporte"), 25) + R(s("100.00"), 20) + R(s("50.00"), 15) + R(s("20.00"), 15) + R(s("130.00"), 15),
                         totals};
    // Ten blank lines stand where the other products would be, since the member has contributions
    // only.
    for (int i = 0; i < 3 + 7; ++i) expected << s(" ");
    // The 60.00 is 50 + 8 + 2, and the rate 12.5 is printed with two decimals.
    expected << L(s("Consumo"), 31) + R(s("15/01/2023"), 10) + R(s("28/03/2024"), 11) + R(s("1,000.00"), 15) + R(s("036"), 4) +
                    R(s("12.50"), 6) + R(s("60.00"), 15) + R(s("750.00"), 15);
    // The one credit and these 11 lines fill the credits' area of 12.
    for (int i = 0; i < 11; ++i) expected << s(" ");
    // The 15.00 is 10 + 5 + 0, summed as in the credit's line.
    expected << L(s("Garantía"), 26) + L(s("PEREZ JUAN"), 30) + R(s("500.00"), 15) + R(s("400.00"), 15) + R(s("15.00"), 15) +
                    R(s("20/03/2024"), 11);
    for (int i = 0; i < 5; ++i) expected << s(" ");
    expected << s("SALTO PAGINA");
    // The page break is followed by a line end too, and the file is named after the member's
    // division.
    EXPECT_EQ(fileBytes(file("_Central")), (expected.join(s("\r\n")) + s("\r\n")).toUtf8());
}

TEST_F(PrintingHouseFilesTest, Layout3WritesOneFilePerDivision) {
    PrintingHouseFiles files;
    QString why;
    ASSERT_TRUE(files.create(prefix(), FileEncoding::Utf8, runOf(PrintingHouseLayout::Quivelta, {s("Central"), s("../Norte")}), &why));
    // Both files are known from create on, before any member is written. The slash in ../Norte
    // becomes an underscore, so that file stays in the folder.
    EXPECT_EQ(files.paths(), (QStringList{file("_Central"), file("_.._Norte")}));
    const MemberStatement a = member("A1", memberRow("A1", "1", "ANA", "Central"), {ofType("T")}, QDate(2024, 3, 31));
    const MemberStatement b = member("B2", memberRow("B2", "2", "BETO", "../Norte"), {ofType("T")}, QDate(2024, 3, 31));
    // Sur is not among the run's divisions; its file is made when this member is written.
    const MemberStatement c = member("C3", memberRow("C3", "3", "CARLOS", "Sur"), {ofType("T")}, QDate(2024, 3, 31));
    for (const MemberStatement* m : {&a, &b, &c}) EXPECT_TRUE(files.write(2, m->vlcc_dfechaesta, reportOf(*m)).ok);
    // This layout has no header file, so closing the detail closes everything, the file added
    // during the run included.
    files.closeDetail();
    EXPECT_FALSE(files.isOpen());
    // The identification takes 17 columns: with one character of it, 16 spaces come before the
    // name.
    const auto startOf = [](const char* id, const char* name) { return QByteArray(id) + QByteArray(16, ' ') + name; };
    EXPECT_TRUE(fileBytes(file("_Central")).startsWith(startOf("1", "ANA")));
    EXPECT_TRUE(fileBytes(file("_.._Norte")).startsWith(startOf("2", "BETO")));
    EXPECT_TRUE(fileBytes(file("_Sur")).startsWith(startOf("3", "CARLOS"))) << "a division the list did not show gets its file";
    // Three files and no more: no header was made, and nothing was left over from writing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(PrintingHouseFilesTest, Layout3PeriodStartsOnTheFirstOfTheMonthOrAfterThePreviousClosing) {
    struct Case { QDate date; bool fromPrevious; std::vector<QDate> closings; const char* line; };
    // Month ends in order, the last one being the date of one of the cases.
    const std::vector<QDate> closings{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)};
    // With fromPrevious false the closings are ignored and the period starts on the first of the
    // month. With true it starts the day after the last closing before the date: a closing on the
    // 15th gives the 16th. With no earlier closing it is the first of the month again. On
    // 31/03/2024 the closing used is that of 29/02, which gives 01/03; counting the day's own
    // closing would start the period after its end.
    const Case cases[] = {
        {QDate(2023, 3, 31), false, {}, "DEL 01/03/2023 AL 31/03/2023"},
        {QDate(2024, 3, 5), false, closings, "DEL 01/03/2024 AL 05/03/2024"},
        {QDate(2024, 1, 31), false, {}, "DEL 01/01/2024 AL 31/01/2024"},
        {QDate(2024, 3, 31), true, closings, "DEL 01/03/2024 AL 31/03/2024"},   // the closing of the day itself is not before it
        {QDate(2024, 3, 20), true, {QDate(2024, 3, 15)}, "DEL 16/03/2024 AL 20/03/2024"},
        {QDate(2024, 3, 20), true, {}, "DEL 01/03/2024 AL 20/03/2024"},
    };
    for (const Case& c : cases) {
        // The start is checked through the line it prints, so the date format and the 36 spaces
        // before it are covered as well.
        const QString line = quiveltaPeriodLine(quiveltaPeriodStart(c.date, c.fromPrevious, c.closings), c.date);
        EXPECT_EQ(line, QString(36, u' ') + s(c.line)) << c.line;
    }
}

TEST_F(PrintingHouseFilesTest, TheLayoutOfEachClientsFormat) {
    using L = PrintingHouseLayout;
    struct Case { bool box; int format; const char* item23; L layout; };
    // All three values decide. Format 23 is shared, and the text tells Ortamuvela from Quivelta;
    // format 45 with the same text is the Special layout. Without the box there is no layout even
    // for 23, and with the box another format gives none.
    const Case cases[] = {
        {true, 23, "ORTAMUVELA", L::Ortamuvela},   // 0186
        {true, 45, "ORTAMUVELA", L::Special},      // 0186's "Ortamuvela Especial"
        {true, 23, "QUIVELTA", L::Quivelta},       // 0225
        {true, 7, "Resumido 6", L::None},          // 0008's format 7 writes its own file
        {false, 23, "ORTAMUVELA", L::None},
        {true, 1, "ORTAMUVELA", L::None},
    };
    for (const Case& c : cases) EXPECT_EQ(printingHouseLayoutFor(c.box, c.format, s(c.item23)), c.layout) << c.format << c.item23;
}

TEST_F(PrintingHouseFilesTest, WritersWithoutOpenFilesFail) {
    PrintingHouseFiles files;
    const MemberStatement a1 = ortamuvelaMember();
    // No create came before, so there is no file to write to; each writer must answer with a
    // failed outcome that the run can report.
    for (int writer : {1, 2, 3}) EXPECT_FALSE(files.write(writer, a1.vlcc_dfechaesta, reportOf(a1)).ok) << writer;
}

}  // namespace
