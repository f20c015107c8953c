// The spreadsheet export of the report of the payroll sent, each layout written to a real
// .xlsx and read back by an independent reader: values and cell types (amounts and
// counts numeric, the cut-off a date, ids and names strings), number formats, bold cells,
// merged ranges, subtotals and totals (percentages never summed), client 0343's extra
// column, the short layout without title rows, and a file that cannot be written
// reported as a failure.
#include "SentReportFixture.h"
#include "formas/payroll/report/SentReportExport.h"
#include "formas/payroll/report/SentReportRun.h"
#include "support/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace payroll::sentreport;
using namespace sentfixture;

class SentReportExportTest : public DbTest {
protected:
    QTemporaryDir dir;
    QStringList notices;
    std::vector<Dialogs::Message> messages;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        QString why;
        ASSERT_TRUE(build(conn(), &why)) << why.toStdString();
    }
    Cursor rows(int grouping, bool compare = false) {
        Request r;
        r.selection.cutOff = kCutOff;
        r.products = compare ? CodeFilter{false, {QStringLiteral("0001")}} : CodeFilter::everything();
        r.lines = compare ? CodeFilter{} : CodeFilter::everything();
        r.compare = compare;
        r.grouping = grouping - 1;
        Outcome o = SentReportRun(conn(), QStringLiteral("plfrplaenv")).run(r, grouping, false);
        EXPECT_TRUE(o.ok) << o.message.text.toStdString();
        return o.rows;
    }
    ExportInput input(const QString& name) {
        ExportInput in;
        in.path = dir.filePath(name);
        in.employer = QStringLiteral("TODAS");
        in.payrollType = QStringLiteral("Mensual");
        in.cutOff = kCutOff;
        in.organisation = QStringLiteral("  Asociación Solidaria  ");
        in.caption = QStringLiteral(" Reporte de Planillas Enviadas ");
        return in;
    }
    // Writes and reads back; the last message must be the success.
    xlsxread::Sheet write(const Cursor& c, const ExportInput& in) {
        SentReportExport ex([this](const QString& t) { notices << t; },
                            [this](const Dialogs::Message& m) { messages.push_back(m); });
        EXPECT_TRUE(ex.sendexcel(c, in));
        EXPECT_FALSE(messages.empty());
        if (!messages.empty()) {
            EXPECT_EQ(messages.back().text, QStringLiteral("El archivo fue guardado en ") + in.path + QStringLiteral(".xlsx exitosamente "));
            EXPECT_EQ(messages.back().title, QStringLiteral(" Mensaje del sistema"));
        }
        const auto sheet = xlsxread::read(in.path + QStringLiteral(".xlsx"));
        EXPECT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        return sheet;
    }
};

// "value|type|format|bold" of a cell, or "-" when the cell does not exist.
QString cell(const xlsxread::Sheet& s, const char* ref) {
    const auto c = s.cell(QString::fromLatin1(ref));
    if (!c.exists()) return QStringLiteral("-");
    return c.value + u'|' + c.type + u'|' + c.format + (c.bold ? QStringLiteral("|B") : QString());
}

void expectCells(const xlsxread::Sheet& s, const std::vector<std::pair<const char*, const char*>>& expected) {
    for (const auto& [ref, want] : expected)
        EXPECT_EQ(cell(s, ref).toStdString(), std::string(want)) << ref;
}

TEST_P(SentReportExportTest, DetailedLayout) {
    const auto s = write(rows(kNone), input(QStringLiteral("detalle")));
    expectCells(s, {
        {"A1", "Asociación Solidaria|s|General|B"},
        {"A2", "Núcleo de Proyección de movimientos|s|General|B"},
        {"A3", "Reporte de Planillas Enviadas|s|General|B"},
        {"A4", "Inst.: |s|General|B"}, {"B4", "TODAS|s|General"}, {"F4", "2024-01-31|d|dd/mm/yyyy"},
        {"A5", "Asociado|s|General|B"}, {"I5", "%|s|General|B"},
        // A1's three items: id and name on the first row only; the loan first.
        {"A6", "A1|s|@"}, {"B6", "PEREZ MORA JUAN|s|@"}, {"C6", "CR|s|@"}, {"D6", "VIVI000001|s|General"},
        {"H6", "300|n|#,##0.00"}, {"A7", "-"}, {"B7", "-"},
        {"D8", "0002-001|s|General"}, {"H8", "0|n|#,##0.00"}, {"I8", "5|n|#,##0.00"},
        // The subtotal leaves the percentage out.
        {"G9", "Subtotal|s|General|B"}, {"H9", "400|n|#,##0.00"}, {"I9", "-"},
        {"A10", "A2|s|@"}, {"H12", "280|n|#,##0.00"}, {"A13", "B1|s|@"}, {"H14", "70|n|#,##0.00"},
        {"G15", "Total|s|General|B"}, {"H15", "750|n|#,##0.00|B"}, {"A16", "-"},
    });
    EXPECT_NEAR(s.widths.value(QStringLiteral("A")), 15.0, 1.0);
    EXPECT_GT(s.widths.value(QStringLiteral("B")), 10.0);   // measured from the names
    EXPECT_TRUE(notices.contains(QStringLiteral("Exportando a Excel...100 %")));
    EXPECT_TRUE(notices.contains(QStringLiteral("Exportando el reporte a Excel\nUn momento por favor...")));
}

TEST_P(SentReportExportTest, DetailedLayoutOfClient0343HasTheIdentityNumber) {
    ExportInput in = input(QStringLiteral("cedula"));
    in.client0343 = true;
    const auto s = write(rows(kNone), in);
    expectCells(s, {
        {"B5", "Cédula|s|General|B"}, {"C5", "Nombre|s|General|B"}, {"J5", "%|s|General|B"},
        {"B6", "1-A1|s|@"}, {"C6", "PEREZ MORA JUAN|s|@"}, {"I6", "300|n|#,##0.00"},
        {"H9", "Subtotal|s|General|B"}, {"I9", "400|n|#,##0.00"}, {"H15", "Total|s|General|B"}, {"I15", "750|n|#,##0.00|B"},
    });
    EXPECT_NEAR(s.widths.value(QStringLiteral("A")), 15.0, 1.0);
    EXPECT_NEAR(s.widths.value(QStringLiteral("B")), 15.0, 1.0);
}

TEST_P(SentReportExportTest, ShortLayoutByEmployerWithoutTitleRows) {
    ExportInput in = input(QStringLiteral("corto"));
    in.shortFormat = true;
    const auto s = write(rows(kNone), in);
    expectCells(s, {
        {"A1", "-"}, {"A2", "-"}, {"A3", "-"},
        {"A4", "Asociado|s|General|B"}, {"B4", "Presupuesto|s|General|B"}, {"C4", "Monto|s|General|B"},
        {"A5", "Ministerio|s|General"},
        // The member's id on every item row; the amounts without a format.
        {"A6", "A1|s|@"}, {"A7", "A1|s|@"}, {"A8", "A1|s|@"}, {"A9", "A2|s|@"}, {"A10", "A2|s|@"},
        {"B11", "Subtotal|s|General|B"}, {"C11", "680|n|#,##0.00"},
        {"A12", "Banco|s|General"}, {"A13", "B1|s|@"}, {"C13", "70|n|General"}, {"C14", "70|n|#,##0.00"},
        {"B15", "Total|s|General|B"}, {"C15", "750|n|#,##0.00|B"},
    });
    EXPECT_NEAR(s.widths.value(QStringLiteral("A")), 17.0, 1.0);
}

TEST_P(SentReportExportTest, GroupedLayouts) {
    struct Case {
        int grouping;
        std::vector<std::pair<const char*, const char*>> cells;
    };
    const std::vector<Case> cases = {
        // Budget items: the file's records in F, summed in the totals after an empty row.
        {kBudgetItem, {{"A5", "Deducción|s|General|B"}, {"F5", "Registros Archivo|s|General|B"},
                       {"A6", "P001|s|@"}, {"B6", "ARCH01|s|@"}, {"C6", "250|n|#,##0.00"}, {"E6", "3|n|#,##0.00"},
                       {"F6", "3|n|#,##0.00"}, {"D7", "25|n|#,##0.00"}, {"F7", "2|n|#,##0.00"}, {"A8", "-"},
                       {"A9", "TOTALES|s|@|B"}, {"C9", "550|n|#,##0.00|B"}, {"D9", "25|n|#,##0.00|B"},
                       {"E9", "4|n|#,##0.00|B"}, {"F9", "5|n|#,##0.00|B"}}},
        // Origins: F formatted and empty, also in the totals.
        {kOrigin, {{"F5", "-"}, {"A6", "CR|s|@"}, {"B6", "TOTAL EN CREDITOS|s|@"}, {"D6", "35|n|#,##0.00"},
                   {"F6", "|n|#,##0.00"}, {"A9", "TOTALES|s|@|B"}, {"E9", "6|n|#,##0.00|B"}, {"F9", "|n|#,##0.00|B"}}},
        // Members: the percentages and the interest in their own columns, the count in F.
        {kMember, {{"A5", "Identificación|s|General|B"}, {"D5", "Total por Porcentaje|s|General|B"},
                   {"A6", "A1|s|@"}, {"D6", "5|n|#,##0.00"}, {"E6", "25|n|#,##0.00"}, {"F6", "3|n|#,##0.00"},
                   {"A10", "TOTALES|s|@|B"}, {"C10", "750|n|#,##0.00|B"}, {"F10", "6|n|#,##0.00|B"}}},
    };
    for (const Case& c : cases) {
        ExportInput in = input(QStringLiteral("grupo%1").arg(c.grouping));
        in.grouping = c.grouping;
        const auto s = write(rows(c.grouping), in);
        for (const auto& [ref, want] : c.cells) {
            const QString expected = QString::fromUtf8(want);
            EXPECT_EQ(cell(s, ref).toStdString(), expected.toStdString())
                << "grouping " << c.grouping << " " << ref;
        }
        EXPECT_NEAR(s.widths.value(QStringLiteral("A")), 17.0, 1.0);
    }
}

TEST_P(SentReportExportTest, ComparisonLayout) {
    ExportInput in = input(QStringLiteral("compara"));
    in.compare = true;
    const auto s = write(rows(kNone, true), in);
    EXPECT_EQ(s.merged, (QStringList{"A1:D1", "A2:D2", "A3:D3"}));
    expectCells(s, {
        {"A3", "Reporte de Deducciones no Recibidas|s|General|B"},
        {"A4", "-"}, {"A6", "-"},
        {"A5", "Proyección: |s|General|B"}, {"D5", "2024-01-31|d|dd/mm/yyyy"},
        {"A7", "ID Producto|s|General|B"}, {"G7", "Cuota Aplicada|s|General|B"},
        {"A8", "0001|s|@"}, {"B8", "Ahorro|s|General"}, {"C8", "1-A2|s|@"}, {"D8", "ARIAS SOTO ANA|s|@"},
        {"F8", "80|n|#,##0.00"}, {"G8", "30|n|#,##0.00"}, {"G9", "0|n|#,##0.00"},
    });
    EXPECT_EQ(s.maxRow, 9);   // no totals
}

TEST_P(SentReportExportTest, AFileThatCannotBeWrittenIsReportedAsAFailure) {
    SentReportExport ex([](const QString&) {}, [this](const Dialogs::Message& m) { messages.push_back(m); });
    // A folder that does not exist: the workbook cannot be saved.
    ExportInput in = input(QStringLiteral("falta/archivo"));
    EXPECT_FALSE(ex.sendexcel(rows(kNone), in));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("No se pudo guardar el archivo "))) << messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(in.path + QStringLiteral(".xlsx")));
    // A folder in the file's place cannot be replaced: refused before writing.
    messages.clear();
    in = input(QStringLiteral("ocupado"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ocupado.xlsx")));
    EXPECT_FALSE(ex.sendexcel(rows(kNone), in));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Mensaje del sistema"));
    EXPECT_EQ(messages[0].icon, Dialogs::Icon::Exclamation);
}

// A large detailed export goes through the constant-memory mode, which writes row after
// row: the title rows, the subtotals and the total must all be there.
TEST(SentReportExportLarge, ConstantMemoryKeepsEveryRow) {
    QTemporaryDir dir;
    Cursor rows({QStringLiteral("cidasociad"), QStringLiteral("cnombreaso"), QStringLiteral("corigdeduc"),
                 QStringLiteral("cdeduccion"), QStringLiteral("coddet"), QStringLiteral("ccodpresup"),
                 QStringLiteral("ctipoprodu"), QStringLiteral("monto"), QStringLiteral("porce")});
    const int members = kConstantMemoryRows / 2 + 10;
    for (int m = 0; m < members; ++m)
        for (int i = 0; i < 2; ++i)
            rows.append({QStringLiteral("M%1").arg(m, 5, 10, QLatin1Char('0')), QStringLiteral("Nombre"), QStringLiteral("PR"),
                         QStringLiteral("0001-00%1").arg(i), QStringLiteral("Ahorro"), QStringLiteral("P001"),
                         QStringLiteral("M"), Decimal(10), Decimal(0)});
    ExportInput in;
    in.path = dir.filePath(QStringLiteral("grande"));
    in.organisation = QStringLiteral("Asociación");
    std::vector<Dialogs::Message> messages;
    SentReportExport ex([](const QString&) {}, [&](const Dialogs::Message& m) { messages.push_back(m); });
    ASSERT_TRUE(ex.sendexcel(rows, in));
    const auto s = xlsxread::read(in.path + QStringLiteral(".xlsx"));
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_EQ(s.cell(QStringLiteral("A1")).value, QStringLiteral("Asociación"));
    EXPECT_EQ(s.cell(QStringLiteral("H8")).value, QStringLiteral("20"));   // the first member's subtotal
    const int last = 6 + members * 3;
    EXPECT_EQ(s.maxRow, last);
    EXPECT_EQ(s.cell(QStringLiteral("G%1").arg(last)).value, QStringLiteral("Total"));
    EXPECT_EQ(s.cell(QStringLiteral("H%1").arg(last)).value, QString::number(members * 20));
}

INSTANTIATE_TEST_SUITE_P(Engines, SentReportExportTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return std::string(testdb::engineName(info.param)); });

}  // namespace
