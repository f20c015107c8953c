// The banded report engine, read back from the PDF it writes.
#include "ReportTestSupport.h"

#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPaginator.h"
#include "services/GlobalState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPrinter>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

// Fixed values for what the standard variables would read from the signed-in state.
ReportVariables fixedVariables(const QString& title) {
    return {{"titulo", title},
            {"vpbc_nomempresa", "Cooperativa Ejemplo"},
            {"vpbc_codusuario", "ADMIN"},
            {"vpbdfechahoy", QDate(2026, 3, 31)}};
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class ReportEngineTest : public ::testing::Test {
protected:
    QString pdf(const QString& name = QStringLiteral("report.pdf")) { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

}  // namespace

// The shipped listing: every band in its place and totals exact in Decimal (0.10 + 0.20
// must print 0.30, not 0.30000000000000004 rounded by chance).
TEST_F(ReportEngineTest, ListingPrintsEveryBandWithExactTotals) {
    Cursor rows = listing({
        {"A", "A01", "Cuota de ahorro", QDate(2026, 3, 5), dec("0.10")},
        {"A", "A02", "Aporte patronal", QDate(2026, 3, 6), dec("0.20")},
        {"B", "B01", "Préstamo ñandú", QDate(1900, 1, 1), dec("1234567.89")},
        {"B", "B02", "Ajuste", QDate(2026, 3, 7), dec("-0.01")},
    });
    QString error;
    ASSERT_TRUE(renderToPdf("listado", rows, fixedVariables("LISTADO DE PRUEBA"), pdf(), &error)) << error.toStdString();

    const QStringList expected{
        "Cooperativa Ejemplo",
        "LISTADO DE PRUEBA",
        "Fecha: 31/03/2026 Usuario: ADMIN",
        "Código Descripción Fecha Monto",
        "Grupo: A",
        "A01 Cuota de ahorro 05/03/2026 0.10",
        "A02 Aporte patronal 06/03/2026 0.20",
        "Total del grupo 2 filas 0.30",
        "Grupo: B",
        "B01 Préstamo ñandú 1,234,567.89",  // the empty date (1900) prints blank
        "B02 Ajuste 07/03/2026 -0.01",
        "Total del grupo 2 filas 1,234,567.88",
        "Total general 4 filas 1,234,568.18",
        "Página 1 de 1",
    };
    EXPECT_EQ(normalizedLines(pdfText(pdf())), expected);
}

// The printer and the preview paint on a QPrinter: it gets the layout's page set-up and
// the same pages as the PDF writer.
TEST_F(ReportEngineTest, PrinterDeviceGetsTheSamePages) {
    Cursor rows = listing({{"A", "A01", "Cuota", QDate(2026, 3, 5), dec("0.10")},
                           {"B", "B01", "Aporte", QDate(2026, 3, 6), dec("0.20")}});
    const ReportVariables vars = fixedVariables("IMPRESORA");
    ASSERT_TRUE(renderToPdf("listado", rows, vars, pdf("writer.pdf")));

    QString error;
    auto layout = LayoutStore::load("listado", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf("printer.pdf"));
        ASSERT_TRUE(ReportEngine::render(*layout, rows, vars, printer, &error)) << error.toStdString();
        EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    }
    EXPECT_EQ(normalizedLines(pdfText(pdf("printer.pdf"))), normalizedLines(pdfText(pdf("writer.pdf"))));
}

// A long cursor: pages break, the page header repeats on every page with "Página N de M",
// the title stays on the first page, and no row is lost or doubled at a break.
TEST_F(ReportEngineTest, LongCursorBreaksPagesAndRepeatsThePageHeader) {
    std::vector<std::vector<Value>> data;
    for (int i = 1; i <= 150; ++i)
        data.push_back({QString(QChar(u'A' + (i - 1) / 50)), QStringLiteral("R%1").arg(i, 3, 10, QChar(u'0')),
                        "Movimiento", QDate(2026, 1, 1).addDays(i), Decimal(i)});
    QString error;
    ASSERT_TRUE(renderToPdf("listado", listing(data), fixedVariables("LISTADO LARGO"), pdf(), &error))
        << error.toStdString();

    const QStringList pageTexts = pages(pdfText(pdf()));
    const int n = int(pageTexts.size());
    ASSERT_GE(n, 3);
    QString all;
    for (int p = 0; p < n; ++p) {
        const QStringList lines = normalizedLines(pageTexts[p]);
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(lines.contains("Código Descripción Fecha Monto"));
        EXPECT_EQ(lines.last(), QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
        EXPECT_EQ(lines.contains("LISTADO LARGO"), p == 0);
        all += lines.join(u'\n') + u'\n';
    }
    for (int i = 1; i <= 150; ++i) {
        const QString code = QStringLiteral("R%1 ").arg(i, 3, 10, QChar(u'0'));
        EXPECT_EQ(all.count(QStringLiteral("\n") + code), 1) << code.toStdString();
    }
    EXPECT_EQ(all.count("Total del grupo 50 filas"), 3);
    // 1 + 2 + ... + 150
    EXPECT_TRUE(normalizedLines(pageTexts.last()).contains("Total general 150 filas 11,325.00"));
}

// Nested groups, a layout added by an installation's folder, the row columns shown in
// group headers and footers, and totals per level (the expected report is data).
TEST_F(ReportEngineTest, NestedGroupsTotalEachLevel) {
    writeFile(m_dir.filePath("anidado.json"), R"({
      "page": {"size": "A4"},
      "title": {"height": 8, "fields": [{"text": "SALDOS POR ZONA Y SUCURSAL", "x": 0, "y": 0, "width": 150}]},
      "groups": [
        {"column": "zona",
         "header": {"height": 6, "fields": [{"text": "Zona", "x": 0, "y": 0, "width": 12},
                                            {"column": "zona", "x": 13, "y": 0, "width": 30}]},
         "footer": {"height": 6, "fields": [{"text": "Total zona", "x": 0, "y": 0, "width": 25},
                                            {"column": "zona", "x": 26, "y": 0, "width": 30},
                                            {"sum": "saldo", "x": 100, "y": 0, "width": 40, "align": "right"}]}},
        {"column": "sucursal",
         "header": {"height": 6, "fields": [{"text": "Sucursal", "x": 5, "y": 0, "width": 20},
                                            {"column": "sucursal", "x": 26, "y": 0, "width": 30}]},
         "footer": {"height": 6, "fields": [{"text": "Subtotal", "x": 5, "y": 0, "width": 20},
                                            {"count": true, "x": 60, "y": 0, "width": 10, "align": "right"},
                                            {"sum": "saldo", "x": 100, "y": 0, "width": 40, "align": "right"}]}}
      ],
      "detail": {"height": 5, "fields": [{"column": "socio", "x": 10, "y": 0, "width": 40},
                                         {"column": "saldo", "x": 100, "y": 0, "width": 40, "align": "right", "format": "amount"}]},
      "summary": {"height": 6, "fields": [{"text": "Total", "x": 0, "y": 0, "width": 20},
                                          {"count": true, "format": "integer", "x": 60, "y": 0, "width": 10, "align": "right"},
                                          {"sum": "saldo", "x": 100, "y": 0, "width": 40, "align": "right"}]}
    })");
    LayoutFolder folder(m_dir.path());
    Cursor rows({"zona", "sucursal", "socio", "saldo"});
    rows.append({"Norte", "Centro", "Ana", dec("10.10")});
    rows.append({"Norte", "Centro", "Luis", dec("0.20")});
    rows.append({"Norte", "Puerto", "Eva", dec("5")});
    // Same branch name under another zone: the outer break must break the inner group.
    rows.append({"Sur", "Puerto", "Mario", dec("1.05")});

    QString error;
    ASSERT_TRUE(renderToPdf("ANIDADO", rows, {}, pdf(), &error)) << error.toStdString();
    const QStringList expected{
        "SALDOS POR ZONA Y SUCURSAL",
        "Zona Norte",
        "Sucursal Centro",
        "Ana 10.10",
        "Luis 0.20",
        "Subtotal 2 10.30",
        "Sucursal Puerto",
        "Eva 5.00",
        "Subtotal 1 5.00",
        "Total zona Norte 15.30",
        "Zona Sur",
        "Sucursal Puerto",
        "Mario 1.05",
        "Subtotal 1 1.05",
        "Total zona Sur 1.05",
        "Total 4 16.35",
    };
    EXPECT_EQ(normalizedLines(pdfText(pdf())), expected);
}

// A sub-band lists the rows of a named second cursor after the summary, with its own
// totals; a cursor not given, or without rows, prints nothing of it; a column that cursor
// lacks prints blank.
TEST_F(ReportEngineTest, SubBandsListANamedSecondCursor) {
    writeFile(m_dir.filePath("consub.json"), R"({
      "detail": {"height": 5, "fields": [{"column": "socio", "x": 0, "y": 0, "width": 40}]},
      "summary": {"height": 5, "fields": [{"text": "Fin de socios", "x": 0, "y": 0, "width": 40}]},
      "subBands": [
        {"cursor": "cur_nfian",
         "header": {"height": 5, "fields": [{"text": "Fianzas", "x": 0, "y": 0, "width": 40},
                                            {"sum": "saldo", "x": 100, "y": 0, "width": 40, "align": "right"}]},
         "detail": {"height": 5, "fields": [{"column": "deudor", "x": 10, "y": 0, "width": 40},
                                            {"column": "nada", "x": 60, "y": 0, "width": 30},
                                            {"column": "saldo", "format": "amount", "x": 100, "y": 0, "width": 40, "align": "right"}]}},
        {"cursor": "cur_vacio", "header": {"height": 5, "fields": [{"text": "Nunca", "x": 0, "y": 0, "width": 40}]}}
      ]
    })");
    LayoutFolder folder(m_dir.path());
    Cursor rows({"socio"});
    rows.append({"Ana"});
    rows.append({"Luis"});
    Cursor guarantees({"deudor", "saldo"});
    guarantees.append({"Beto", dec("100")});
    guarantees.append({"Carla", dec("50.5")});
    ReportVariables vars;
    vars.setCursor("CUR_NFIAN", guarantees);
    vars.setCursor("cur_vacio", Cursor({"x"}));
    QString error;
    ASSERT_TRUE(renderToPdf("consub", rows, vars, pdf(), &error)) << error.toStdString();
    EXPECT_EQ(normalizedLines(pdfText(pdf())),
              (QStringList{"Ana", "Luis", "Fin de socios", "Fianzas 150.50", "Beto 100.00", "Carla 50.50"}));
    ASSERT_TRUE(renderToPdf("consub", rows, {}, pdf("sin.pdf"), &error)) << error.toStdString();
    EXPECT_EQ(normalizedLines(pdfText(pdf("sin.pdf"))), (QStringList{"Ana", "Luis", "Fin de socios"}));
}

// A layout file in the installation's folder wins over the compiled-in one of the same
// name; without the folder the compiled-in one prints again.
TEST_F(ReportEngineTest, LayoutFolderOverridesTheResource) {
    writeFile(m_dir.filePath("listado.json"), R"({
      "title": {"height": 10, "fields": [{"text": "LISTADO SUSTITUIDO", "x": 0, "y": 0, "width": 100}]},
      "detail": {"height": 5, "fields": [{"column": "codigo", "x": 0, "y": 0, "width": 30}]}
    })");
    Cursor rows = listing({{"A", "A01", "Cuota", QDate(2026, 3, 5), dec("1")}});
    {
        LayoutFolder folder(m_dir.path());
        ASSERT_TRUE(renderToPdf("listado", rows, fixedVariables("ORIGINAL"), pdf()));
        EXPECT_EQ(normalizedLines(pdfText(pdf())), (QStringList{"LISTADO SUSTITUIDO", "A01"}));
    }
    ASSERT_TRUE(renderToPdf("listado", rows, fixedVariables("ORIGINAL"), pdf()));
    const QStringList lines = normalizedLines(pdfText(pdf()));
    EXPECT_TRUE(lines.contains("ORIGINAL"));
    EXPECT_FALSE(lines.contains("LISTADO SUSTITUIDO"));
}

// A report that cannot be made says why and leaves no file behind; nothing crashes.
TEST_F(ReportEngineTest, FailuresAreReportedWithoutAFile) {
    // The installation's folder is m_dir/layouts; m_dir itself holds a layout outside it.
    const QString layouts = m_dir.filePath("layouts");
    ASSERT_TRUE(QDir().mkpath(layouts));
    auto put = [&](const char* name, const QByteArray& json) { writeFile(layouts + "/" + name, json); };
    put("roto.json", "{ \"detail\": ");
    put("clave.json", R"({"detail": {"height": 5, "fields": [{"colum": "codigo", "width": 5}]}})");
    put("dosfuentes.json", R"({"detail": {"height": 5, "fields": [{"column": "codigo", "text": "x", "width": 5}]}})");
    put("sinancho.json", R"({"detail": {"height": 5, "fields": [{"column": "codigo"}]}})");
    put("formato.json", R"({"detail": {"height": 5, "fields": [{"column": "codigo", "format": "money", "width": 5}]}})");
    put("otracol.json", R"({"groups": [{"column": "zona"}], "detail": {"height": 5, "fields": [{"column": "codigo", "width": 5}]}})");
    put("sangria.json", R"({"detail": {"height": 5, "fields": [{"text": "x", "indent": "nivel", "width": 5}]}})");
    put("sinnivel.json", R"({"detail": {"height": 5, "fields": [{"column": "codigo", "indent": "nivel", "width": 5}]}})");
    writeFile(m_dir.filePath("fuera.json"), R"({"detail": {"height": 5}})");
    LayoutFolder folder(layouts);
    const Cursor rows = listing({{"A", "A01", "Cuota", QDate(2026, 3, 5), dec("1")}});

    struct Case { const char* layout; const char* message; };
    const Case cases[] = {
        {"noexiste", "No existe el formato de reporte \"noexiste\""},
        // A name that tries to leave the folder is refused before any file is looked at.
        {"../fuera", "El nombre del formato de reporte \"../fuera\" no es válido"},
        {"", "no es válido"},
        {"roto", "El formato de reporte \"roto\" no es válido (JSON inválido"},
        {"clave", "clave desconocida \"colum\""},
        {"dosfuentes", "exactamente uno de"},
        {"sinancho", "falta el ancho"},
        {"formato", "formato desconocido \"money\""},
        {"otracol", "usa la columna \"zona\", que no está en los datos del reporte"},
        {"sangria", "\"indent\" solo se usa en un campo de columna"},
        {"sinnivel", "usa la columna \"nivel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        QString error;
        EXPECT_FALSE(renderToPdf(c.layout, rows, {}, pdf(), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
        EXPECT_FALSE(QFile::exists(pdf()));
    }
}

// A field indented by a column moves right by its step for each unit above 1.
TEST_F(ReportEngineTest, IndentMovesAFieldByItsColumn) {
    QString error;
    auto layout = ReportLayout::fromJson("sangria", R"({
        "detail": {"height": 6, "fields": [
            {"column": "codigo", "indent": "nivel", "indentStep": 12, "x": 0, "y": 0, "width": 80},
            {"column": "nivel", "x": 100, "y": 0, "width": 10}]}})", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    Cursor rows({"codigo", "nivel"});
    for (int level : {1, 2, 3, 1}) rows.append({QStringLiteral("C%1").arg(level), level});
    ASSERT_TRUE(renderToPdf(*layout, rows, {}, pdf(), &error)) << error.toStdString();
    QList<qsizetype> columns;
    for (const QString& line : pdfText(pdf()).split(u'\n'))
        if (line.contains(u'C')) columns << line.indexOf(u'C');
    ASSERT_EQ(columns.size(), 4);
    EXPECT_LT(columns[0], columns[1]);
    EXPECT_LT(columns[1], columns[2]);
    EXPECT_EQ(columns[3], columns[0]);
}

TEST_F(ReportEngineTest, PictureFromAPathVariableOrBlank) {
    QString error;
    auto layout = ReportLayout::fromJson("logo", R"({
        "title": {"height": 20, "fields": [
            {"picture": "vlcc_logo", "x": 0, "y": 0, "width": 30, "height": 15},
            {"text": "Encabezado", "x": 40, "y": 0, "width": 60}]}})", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(pdf("logo.png")));
    auto images = [](const QString& file) {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
        p.waitForFinished(30000);
        // Two heading lines, then one line per image.
        return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) - 2;
    };
    const struct { const char* name; QString path; int images; } cases[] = {
        {"the file", pdf("logo.png"), 1}, {"a missing file", pdf("ninguno.png"), 0}, {"no path", QString(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(renderToPdf(*layout, Cursor({"x"}), ReportVariables{{"vlcc_logo", c.path}}, pdf(), &error))
            << error.toStdString();
        EXPECT_EQ(images(pdf()), c.images);
        EXPECT_TRUE(pdfText(pdf()).contains("Encabezado"));
    }
    EXPECT_FALSE(ReportLayout::fromJson("sin", R"({"title": {"height": 5, "fields": [
        {"picture": "", "x": 0, "y": 0, "width": 5}]}})", &error));
}

// Pagination rules that the PDF text alone would not show clearly.
TEST(ReportPaginator, GroupHeaderMovesWithItsFirstRow) {
    QString error;
    // Printable height 100 mm: title 10, detail 10 each; a group header 10 and footer 10.
    auto layout = ReportLayout::fromJson("paginas", R"({
      "page": {"size": "A4", "margins": {"left": 10, "right": 10, "top": 10, "bottom": 187}},
      "groups": [{"column": "g", "header": {"height": 10}, "footer": {"height": 10}}],
      "detail": {"height": 10}
    })", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    ASSERT_NEAR(layout->pageLayout().paintRect(QPageLayout::Millimeter).height(), 100, 0.01);
    Cursor c({"g"});
    // Group 1: header + 7 rows + footer = 90 mm; group 2's header would fit in the last
    // 10 mm of page 1, but not with its first row.
    for (int i = 0; i < 7; ++i) c.append({1});
    for (int i = 0; i < 3; ++i) c.append({2});
    const auto pages = ReportPaginator::paginate(*layout, c);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].bands.back().kind, PlacedBand::Kind::GroupFooter);
    EXPECT_EQ(pages[1].bands.front().kind, PlacedBand::Kind::GroupHeader);
    EXPECT_EQ(pages[1].bands.front().row, 7);
    EXPECT_EQ(pages[1].bands.front().first, 7);
    EXPECT_EQ(pages[1].bands.front().last, 9);
}

TEST(ReportPaginator, BandTallerThanThePageDoesNotLoopAndEmptyCursorGivesOnePage) {
    QString error;
    auto layout = ReportLayout::fromJson("alto", R"({
      "page": {"size": "A5"},
      "title": {"height": 5}, "pageHeader": {"height": 5}, "pageFooter": {"height": 5},
      "detail": {"height": 500}, "summary": {"height": 5}
    })", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    Cursor c({"x"});
    c.append({1});
    c.append({2});
    auto pages = ReportPaginator::paginate(*layout, c);
    // One oversized detail per page, then the summary on a page of its own.
    ASSERT_EQ(pages.size(), 3u);
    for (size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].bands.front().kind, p == 0 ? PlacedBand::Kind::Title : PlacedBand::Kind::PageHeader);
        EXPECT_EQ(pages[p].bands.back().kind, PlacedBand::Kind::PageFooter);
    }

    c.clear();
    pages = ReportPaginator::paginate(*layout, c);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<PlacedBand::Kind> kinds;
    for (const auto& b : pages[0].bands) kinds.push_back(b.kind);
    EXPECT_EQ(kinds, (std::vector<PlacedBand::Kind>{PlacedBand::Kind::Title, PlacedBand::Kind::PageHeader,
                                                   PlacedBand::Kind::Summary, PlacedBand::Kind::PageFooter}));
}

// The formats of the fields, one row per case.
TEST(ReportEngineFormats, FieldTextsFollowTheirFormat) {
    using F = ReportField::Format;
    struct Case { Value value; F format; const char* text; };
    const Case cases[] = {
        {Decimal::fromString(u"1234567.891"), F::Amount, "1,234,567.89"},
        {Decimal::fromString(u"-1234.005"), F::Amount, "-1,234.01"},  // half away from zero
        {Decimal::fromString(u"1.005"), F::Amount, "1.01"},            // 1.00 through a double
        {1.005, F::Amount, "1.01"},
        {Decimal::fromString(u"999999999.99"), F::Amount, "999,999,999.99"},
        {0.1, F::Amount, "0.10"},
        {qint64(7), F::Amount, "7.00"},
        {"12.5", F::Amount, "12.50"},
        {Value(), F::Amount, ""},
        {Decimal::fromString(u"12.5"), F::Integer, "13"},
        {qint64(-3), F::Integer, "-3"},
        {QDate(2026, 12, 27), F::Date, "27/12/2026"},
        {QDateTime(QDate(2026, 2, 1), QTime(13, 5)), F::Date, "01/02/2026"},
        {QDate(1900, 1, 1), F::Date, ""},
        {"Texto con blancos   ", F::Text, "Texto con blancos"},
        {QDate(2026, 12, 27), F::Natural, "27/12/2026"},
    };
    Cursor c({"v"});
    for (const Case& k : cases) {
        c.clear();
        c.append({k.value});
        ReportField f;
        f.source = ReportField::Source::Column;
        f.name = "v";
        f.format = k.format;
        EXPECT_EQ(ReportEngine::fieldText(f, c, 0, 0, 0, {}), QString::fromUtf8(k.text))
            << "value " << k.value.toString().toStdString();
    }
}

TEST(ReportEngineFormats, TextFieldsSubstituteVariables) {
    ReportField f;
    f.source = ReportField::Source::Text;
    f.name = "Página {page} de {pages} - {Falta}{TITULO}";
    ReportVariables vars{{"page", qint64(2)}, {"pages", qint64(5)}, {"titulo", "Saldos"}};
    EXPECT_EQ(ReportEngine::fieldText(f, Cursor(), -1, 0, -1, vars), QStringLiteral("Página 2 de 5 - Saldos"));
}

// A drawing handed to a worker carries the workstation's values as they were when it was
// handed over (ReportVariables::standard() taken then): what the window's thread sets
// afterwards never reaches its pages, and the engine reads none of it while it paints.
TEST_F(ReportEngineTest, AReportHandedItsStandardValuesReadsNoneAgain) {
    GlobalState& g = globalsForUpdate();
    const QString company = g.vpbc_nomempresa;
    g.vpbc_nomempresa = QStringLiteral("Cooperativa Al Entregar");
    ReportVariables handed = ReportVariables::standard().mergedWith({{"titulo", "COPIA"}});
    EXPECT_TRUE(handed.holdsStandard());
    g.vpbc_nomempresa = QStringLiteral("Cooperativa Cambiada Luego");
    Cursor rows = listing({{"A", "A01", "Cuota", QDate(2026, 3, 5), dec("0.10")}});
    QString error;
    ASSERT_TRUE(renderToPdf("listado", rows, handed, pdf(), &error)) << error.toStdString();
    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Cooperativa Al Entregar"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Cambiada")));
    // Values without them still get them, as they are now.
    ASSERT_TRUE(renderToPdf("listado", rows, {{"titulo", "AHORA"}}, pdf("ahora.pdf"), &error)) << error.toStdString();
    EXPECT_TRUE(pdfText(pdf("ahora.pdf")).contains(QStringLiteral("Cooperativa Cambiada Luego")));
    g.vpbc_nomempresa = company;
}
