// Every statement layout rendered to PDF over a small member (a product, a credit, a
// guarantee, notes) and read back: the member, a product line, a credit line and the
// totals; the logo printed when its file exists and left out when it does not; a layout
// that reads a column only its format's preparation adds; the paper route printing at
// once on the run's printer.
#include "PdfRecorder.h"

#include "formas/statements/formats/RunRoutes.h"
#include "reports/LayoutStore.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace statements;

namespace {

// Decodes as UTF-8 because the accented literals, "NAVIDEÑO" or "CRÉDITO", have to match the text
// read back from the PDF.
QString s(const char* t) { return QString::fromUtf8(t); }

// One line of each kind: D a product, P a credit, X a guarantee. The principals add up to 1250 +
// 5000 + 800 = 7050, which the first test looks for as "7,050.00", so changing an amount here
// means changing that text too.
MemberStatement smallMember() {
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    m.vlcc_dfechaesta = QDate(2026, 3, 31);
    m.datos_0158 = Cursor(QStringList{s("cidasociad"), s("cnombreaso"), s("cnombinsti")});
    m.datos_0158.append({s("A1"), s("SOLIS ANA"), s("MINISTERIO")});
    // The line key is the member's code followed by the kind, "A1D" for the product, and both kind
    // fields get the same letter.
    const auto line = [&](const char* kind, const char* op, const char* description, const char* principal, const char* balance) {
        StatementLine l;
        l.aso = s("A1") + s(kind);
        l.asociado = s("A1");
        l.tipo_a = l.tipo_b = s(kind);
        l.operacion = s(op);
        l.descripci = s(description);
        l.principal = Decimal::fromString(s(principal));
        l.saldo = Decimal::fromString(s(balance));
        m.lines.push_back(l);
    };
    line("D", "001", "AHORRO NAVIDEÑO", "1250", "0");
    line("P", "OP-77", "CRÉDITO PERSONAL", "5000", "3200");
    line("X", "OP-90", "FIANZA DE BETO", "800", "400");
    m.vpbc_comenta = s("Gracias por su preferencia");
    return m;
}

// The statement layouts shipped (their names begin "dereest", "dereesct" or "derectasi"),
// bases aside.
QStringList statementLayouts() {
    QStringList out;
    LayoutStore::load(s("dereestc24"), nullptr);   // registers the resources
    // The listing gives file names, so chopped(5) takes off ".json" and leaves the layout name
    // that load and paper take.
    for (const QString& f : QDir(s(":/layouts")).entryList({s("dereest*.json"), s("dereesct*.json"), s("derectasi*.json")}))
        if (!f.contains(s("_base"))) out << f.chopped(5);
    return out;
}

// The report keeps a pointer to the member, not a copy, so the member passed in must outlive the
// report; each test holds it in a named local for that reason.
StatementReport reportOf(const MemberStatement& m, const QString& layout) {
    StatementReport r;
    r.member = &m;
    r.deduc_0158 = m.deduc_0158();
    addLineBalances(r.deduc_0158);   // as every route's lines leave
    // The columns a format's preparation adds, blank, where its layout reads them.
    const auto loaded = LayoutStore::load(layout, nullptr);
    // A layout that does not load adds no columns and raises nothing here, which leaves the
    // failure to the route; the missing layout test depends on this.
    if (loaded)
        for (const QString& c : loaded->columnsUsed())
            if (!r.deduc_0158.hasColumn(c)) r.deduc_0158.addColumn(c, Decimal());
    r.variables.set(s("vlcc_fechaesta"), s("31/03/2026"));
    r.variables.set(s("vlcc_detallest"), s("Estado de Cuenta"));
    r.variables.set(s("vpbc_comenta"), m.vpbc_comenta);
    return r;
}

// pdfimages -list prints two heading lines and then one row per image, so three lines mean one
// image. The trim keeps the final line break from counting as a row, and qMax turns empty output,
// one piece less two, into 0.
int imagesIn(const QString& pdf) {
    QProcess p;
    p.start(s("pdfimages"), {s("-list"), pdf});
    p.waitForFinished();
    return qMax(0, int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2);
}

TEST(StatementLayouts, EveryLayoutPrintsTheMemberItsLinesAndTotals) {
    PdfRecorder reports;
    reports.recordPrints = true;
    RunRoutes routes;
    routes.setPrinter(s("Laser"));
    const MemberStatement m = smallMember();
    const QStringList names = statementLayouts();
    // The loop below would pass without checking anything if no layout were found, so the list
    // must first have a plausible size.
    EXPECT_GE(names.size(), 60);
    QStringList needingColumns;
    for (const QString& name : names) {
        StatementReport r = reportOf(m, name);
        // addLineBalances accounts for the single extra column; a larger difference means reportOf
        // had to add columns that this layout reads and the member's lines lack.
        if (r.deduc_0158.columnCount() != m.deduc_0158().columnCount() + 1) needingColumns << name;
        const RouteOutcome out = routes.paper(name, r);
        ASSERT_TRUE(out.ok) << name.toStdString() << ": " << out.message.toStdString() << " " << reports.error.toStdString();
        const QString text = reports.lastText();
        // Formats 24 and 25 are the run's collected listings: a member per line, no totals.
        const bool collected = name == s("dereestc24") || name == s("dereestc25");
        for (const char* expected : {"A1", "AHORRO NAVIDEÑO", "CRÉDITO PERSONAL"})
            EXPECT_TRUE(text.contains(s(expected))) << name.toStdString() << " lacks " << expected << ": " << text.toStdString();
        if (!collected) {
            EXPECT_TRUE(text.contains(s("SOLIS ANA"))) << name.toStdString();
            EXPECT_TRUE(text.contains(s("7,050.00"))) << name.toStdString() << ": the principals' total";
        }
    }
    // The names come in the order of the directory listing, so a new layout that reads a prepared
    // column has to be entered here at its sorted place.
    EXPECT_EQ(needingColumns, (QStringList{s("dereestc45"), s("dereestcte")}))
        << "format 44 prints its applied instalments, 0186's grouped statement 018600's withholding";
    // One print per layout, and the next check finds the printer's name on as many, so no print
    // went elsewhere.
    EXPECT_EQ(reports.printers.size(), names.size());
    EXPECT_EQ(reports.printers.filter(s("Laser")).size(), names.size()) << "at once on the run's printer";
}

TEST(StatementLayouts, TheLogoWhenItsFileExists) {
    PdfRecorder reports;
    reports.recordPrints = true;
    RunRoutes routes;
    const MemberStatement m = smallMember();
    QTemporaryDir dir;
    const QString logo = dir.filePath(s("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(logo));
    // These names are in mixed case, unlike the listed ones, so the route is also exercised with a
    // name that is not all lower case.
    for (const char* name : {"DEREEstCta", "derectasin", "DEREEstCt6"}) {
        StatementReport with = reportOf(m, s(name));
        with.variables.set(s("vlcc_logo"), logo);
        ASSERT_TRUE(routes.paper(s(name), with).ok) << name;
        StatementReport without = reportOf(m, s(name));
        // The path lies in the temporary directory but nothing is written there, so the variable
        // is filled while the file is absent.
        without.variables.set(s("vlcc_logo"), dir.filePath(s("no-such.png")));
        ASSERT_TRUE(routes.paper(s(name), without).ok) << name;
        // Each pass prints twice, first with the logo and then without. An even count keeps the
        // pair aligned: the print before the last has the logo, the last has none.
        ASSERT_EQ(reports.pdfs.size() % 2, 0);
        EXPECT_EQ(imagesIn(reports.pdfs[reports.pdfs.size() - 2]), 1) << name;
        EXPECT_EQ(imagesIn(reports.pdfs.last()), 0) << name << ": a missing file prints nothing";
        EXPECT_TRUE(reports.lastText().contains(s("SOLIS ANA"))) << name;
    }
}

// The two tables are built by hand and put in the report under the names the layout reads, so only
// the printing is tested here, not the preparation that fills them.
TEST(StatementLayouts, Client0164ListsItsSideBySideTableAndGuaranteedLoans) {
    PdfRecorder reports;
    reports.recordPrints = true;
    const MemberStatement m = smallMember();
    StatementReport r = reportOf(m, s("dereestc47"));
    Cursor table(QStringList{s("num"), s("cidasociad"), s("cdesdeducc"), s("nmtodeducc"), s("cdescredit"), s("nsalcredit")});
    // Cells follow the order of the columns declared above; one out of place would print under
    // another heading.
    table.append({1, s("A1"), s("AHORRO NAVIDEÑO"), Decimal(1300), s("CRÉDITO PERSONAL"), Decimal(3200)});
    Cursor loans(QStringList{s("cidasociad"), s("cnombreaso"), s("cnumoperac"), s("nmontoapro"), s("nsaldocred"), s("ndeduccion")});
    loans.append({s("B2"), s("BONILLA BETO"), s("OP-90"), Decimal(800), Decimal(400), Decimal(20)});
    r.cursors[s("deduc2_0158")] = table;
    r.cursors[s("cur_nfian")] = loans;
    r.variables.set(s("vlcn_fianzas"), 1);
    ASSERT_TRUE(RunRoutes().paper(s("dereestc47"), r).ok) << reports.error.toStdString();
    const QString text = reports.lastText();
    EXPECT_TRUE(text.contains(s("AHORRO NAVIDEÑO 1,300.00 CRÉDITO PERSONAL 3,200.00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(s("Créditos que garantiza: 1"))) << text.toStdString();
    // The approved amount, 800, is in the table but not in the expected text: the balance follows
    // the operation directly.
    EXPECT_TRUE(text.contains(s("B2 BONILLA BETO OP-90 400.00 20.00"))) << text.toStdString();
}

// reportOf accepts the unknown name and gives a report without added columns, so the failure
// checked here is the route's own, with a message that names the layout.
TEST(StatementLayouts, AMissingLayoutFailsItsRoute) {
    PdfRecorder reports;
    reports.recordPrints = true;
    const MemberStatement m = smallMember();
    const RouteOutcome out = RunRoutes().paper(s("dereestc99"), reportOf(m, s("dereestc99")));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, s("No se pudo imprimir el formato dereestc99."));
}

}  // namespace
