// A report printed on a print queue: the job handed to the spooler is a PDF whose text
// survives a queue that rewrites it as PostScript and back into PDF (a PDF printer does:
// pdftops or ghostscript, then ghostscript), and whose pages look as the PDF file's.
#include "ReportTestSupport.h"

#include "clases/print/Printers.h"
#include "clases/print/WidgetReportDestination.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "support/FullDisk.h"
#include "support/SpoolerStandIn.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

// Spanish text, code page 1252's own characters beyond Latin-1 (€, “ ”, –) and characters
// outside it (Ω, →), over enough rows for a second page.
Cursor spanishRows() {
    std::vector<std::vector<Value>> rows{
        {"Conciliación", "A01", "Débitos ñandú “Año” – Peña", QDate(2026, 3, 5), dec("470000.00")},
        {"Conciliación", "A02", "Crédito € Ω → ¿Sí?", QDate(2026, 3, 6), dec("-23536.74")},
    };
    for (int i = 0; i < 60; ++i)
        rows.push_back({"Cuotas", QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("Abono número %1").arg(i),
                        QDate(2026, 4, 1), dec("1000.50")});
    return listing(rows);
}

ReportVariables variables() {
    return {{"titulo", "CONCILIACIÓN BANCARIA"},
            {"vpbc_nomempresa", "Cooperativa Ejemplo"},
            {"vpbc_codusuario", "ADMIN"},
            {"vpbdfechahoy", QDate(2026, 3, 31)}};
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Runs a program of the machine's; false with its output when it failed.
bool run(const QString& program, const QStringList& args, std::string* output) {
    const spawned::Ended e = spawned::run(program, args, 120000);
    if (output) *output = (program + u' ' + args.join(u' ')).toStdString() + ": " + e.out.toStdString();
    return e.code == 0;
}

class PrintJobPdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        auto layout = LayoutStore::load(QStringLiteral("listado"), &error);
        ASSERT_TRUE(layout) << error.toStdString();
        m_layout = *layout;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The job of the report as the queue "Oficina" receives it, kept in `name`.
    void printToTheQueue(const QString& name, int copies = 1) {
        SpoolerStandIn spooler(QStringList{QStringLiteral("Oficina")});
        const Cursor rows = spanishRows();
        const ReportVariables vars = variables();
        QString error;
        WidgetReportDestination destination;
        ASSERT_TRUE(destination.print({m_layout, rows, vars, QStringLiteral("Conciliación 1-01 03-2026")},
                                      QStringLiteral("Oficina"), copies, &error))
            << error.toStdString();
        m_arguments = spooler.arguments();
        ASSERT_TRUE(writeFile(path(name), spooler.job()));
    }

    ReportLayout m_layout;
    QStringList m_arguments;
    QTemporaryDir m_dir;
};

}  // namespace

// The job goes to the queue chosen, with its copies and the document's name, and its text
// reads back the same after each of the two ways a queue turns it into PostScript and back
// into PDF: the same lines as the PDF file of the same report.
TEST_F(PrintJobPdfTest, AQueueThatRewritesTheJobAsPostScriptKeepsItsText) {
    printToTheQueue(QStringLiteral("job.pdf"), 2);
    ASSERT_GE(m_arguments.size(), 7);
    EXPECT_EQ(m_arguments.mid(0, 6), (QStringList{"-d", "Oficina", "-n", "2", "-t", "Conciliación 1-01 03-2026"}));

    const Cursor rows = spanishRows();
    QString error;
    ASSERT_TRUE(renderToPdf(m_layout, rows, variables(), path("file.pdf"), &error)) << error.toStdString();
    const QStringList expected = normalizedLines(pdfText(path("file.pdf")));
    ASSERT_TRUE(expected.contains("A02 Crédito € Ω → ¿Sí? 06/03/2026 -23,536.74")) << expected.join('\n').toStdString();
    EXPECT_EQ(normalizedLines(pdfText(path("job.pdf"))), expected);

    std::string out;
    // poppler's pdftops, then ghostscript back to PDF (a CUPS PDF printer's road).
    ASSERT_TRUE(run("pdftops", {path("job.pdf"), path("poppler.ps")}, &out)) << out;
    ASSERT_TRUE(run("ps2pdf", {path("poppler.ps"), path("poppler.pdf")}, &out)) << out;
    EXPECT_EQ(normalizedLines(pdfText(path("poppler.pdf"))), expected);
    // ghostscript both ways.
    ASSERT_TRUE(run("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=ps2write", "-sOutputFile=" + path("gs.ps"),
                           path("job.pdf")},
                    &out))
        << out;
    ASSERT_TRUE(run("ps2pdf", {path("gs.ps"), path("gs.pdf")}, &out)) << out;
    EXPECT_EQ(normalizedLines(pdfText(path("gs.pdf"))), expected);
}

// The words of a PDF with their boxes, page by page, as `pdftotext -bbox` reads them.
QStringList wordBoxes(const QString& pdf) {
    const spawned::Ended e = spawned::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, 30000);
    QStringList words;
    static const QRegularExpression word(QStringLiteral("<(page|word) ([^>]*)>([^<]*)<"));
    for (auto it = word.globalMatch(QString::fromUtf8(e.out)); it.hasNext();) {
        const auto m = it.next();
        words << (m.captured(1) == u"page" ? QStringLiteral("page") : m.captured(2) + u' ' + m.captured(3));
    }
    return words;
}

double attribute(const QString& box, const QString& name) {
    const QRegularExpression value(name + QStringLiteral("=\"([-0-9.]+)\""));
    return value.match(box).captured(1).toDouble();
}

// The rows of a page's picture a rule crosses (more than a third of the width dark).
QList<int> ruleRows(const QImage& page) {
    QList<int> rows;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
        if (dark * 3 > page.width()) rows << y;
    }
    return rows;
}

// Every page of the job is laid out as the same page of the PDF file: each word in the
// same place (within half a point) and the rules on the same rows.
TEST_F(PrintJobPdfTest, TheJobsPagesAreLaidOutAsThePdfFilesPages) {
    printToTheQueue(QStringLiteral("job.pdf"));
    const Cursor rows = spanishRows();
    QString error;
    ASSERT_TRUE(renderToPdf(m_layout, rows, variables(), path("file.pdf"), &error)) << error.toStdString();

    const QStringList job = wordBoxes(path("job.pdf")), file = wordBoxes(path("file.pdf"));
    ASSERT_EQ(job.size(), file.size());
    ASSERT_EQ(job.count("page"), 2);
    for (int i = 0; i < job.size(); ++i) {
        EXPECT_EQ(job[i].section(u' ', -1), file[i].section(u' ', -1));
        for (const char* edge : {"xMin", "yMin", "xMax"})
            EXPECT_NEAR(attribute(job[i], edge), attribute(file[i], edge), 0.5) << edge << ": " << job[i].toStdString();
    }

    std::string out;
    for (const char* name : {"job", "file"})
        ASSERT_TRUE(run("pdftoppm", {"-r", "60", "-gray", path(QString::fromLatin1(name) + ".pdf"),
                                     path(QString::fromLatin1(name))},
                        &out))
            << out;
    for (const char* page : {"-1.pgm", "-2.pgm"}) {
        const QList<int> jobRules = ruleRows(QImage(path(QStringLiteral("job") + page)));
        EXPECT_FALSE(jobRules.isEmpty()) << page;
        EXPECT_EQ(jobRules, ruleRows(QImage(path(QStringLiteral("file") + page)))) << page;
    }
}

// What stops a job before the spooler, and a spooler that refuses it, each told.
TEST_F(PrintJobPdfTest, AJobThatDoesNotGoOutSaysWhy) {
    const Cursor rows = spanishRows();
    const ReportVariables vars = variables();
    const ReportDestination::Job job{m_layout, rows, vars, QStringLiteral("Listado")};
    struct Case {
        QStringList queues;
        QString asked;
        QString spooler;   // empty: the stand-in
        QString error;
    };
    const std::vector<Case> cases{
        {{"Oficina"}, "Bodega", {}, "No existe la impresora \"Bodega\""},
        {{"Oficina"}, "Oficina", "/bin/false", "No se pudo imprimir en \"Oficina\": "},
        {{"-x"}, "-x", {}, "El nombre de la impresora \"-x\" no es válido"},
    };
    for (const Case& c : cases) {
        SpoolerStandIn spooler(c.queues);
        if (!c.spooler.isEmpty()) spooler::setProgram(c.spooler);
        QString error;
        EXPECT_FALSE(printers::printToQueue(job, c.asked, 1, &error)) << c.asked.toStdString();
        EXPECT_EQ(error, c.error) << c.asked.toStdString();
        EXPECT_TRUE(spooler.job().isEmpty()) << c.asked.toStdString();
    }
    // No name: the workstation's default queue.
    SpoolerStandIn spooler(QStringList{"Caja", "Oficina"});
    QString error;
    ASSERT_TRUE(printers::printToQueue(job, {}, 1, &error)) << error.toStdString();
    EXPECT_EQ(spooler.arguments().mid(0, 2), (QStringList{"-d", "Caja"}));
    EXPECT_TRUE(spooler.job().startsWith("%PDF-"));
}

// A picture lands where the PDF file has it, the right way up, its transparent part
// leaving the page white.
TEST_F(PrintJobPdfTest, APictureLandsWhereThePdfFileHasIt) {
    QString error;
    auto layout = ReportLayout::fromJson("logo", R"({
        "title": {"height": 40, "fields": [
            {"picture": "vlcc_logo", "x": 10, "y": 0, "width": 60, "height": 30},
            {"text": "Encabezado", "x": 80, "y": 0, "width": 60}]}})", &error);
    ASSERT_TRUE(layout) << error.toStdString();
    // Red above, blue below, the right third transparent.
    QImage image(90, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) image.setPixelColor(x, y, y < 30 ? Qt::red : Qt::blue);
    ASSERT_TRUE(image.save(path("logo.png")));
    const ReportVariables vars{{"vlcc_logo", path("logo.png")}};
    {
        QFile job(path("job.pdf"));
        ASSERT_TRUE(job.open(QIODevice::WriteOnly));
        ASSERT_TRUE(renderToPrintJob(*layout, Cursor({"x"}), vars, job, &error)) << error.toStdString();
    }
    ASSERT_TRUE(renderToPdf(*layout, Cursor({"x"}), vars, path("file.pdf"), &error)) << error.toStdString();
    std::string out;
    for (const char* name : {"job", "file"})
        ASSERT_TRUE(run("pdftoppm", {"-r", "50", "-singlefile", "-png", path(QString::fromLatin1(name) + ".pdf"),
                                     path(QString::fromLatin1(name))},
                        &out))
            << out;
    const QImage job(path("job.png")), file(path("file.png"));
    ASSERT_EQ(job.size(), file.size());
    int compared = 0;
    for (int y = 0; y < job.height() / 3; y += 2)
        for (int x = 0; x < job.width() / 2; x += 2) {
            const QColor a = job.pixelColor(x, y), b = file.pixelColor(x, y);
            // Away from the picture's edges, where the two may round a pixel apart.
            if (std::abs(a.red() - b.red()) > 64 || std::abs(a.blue() - b.blue()) > 64) {
                const bool edge = job.pixelColor(x + 1, y) != job.pixelColor(x - 1, y) ||
                                  job.pixelColor(x, y + 1) != job.pixelColor(x, y - 1);
                EXPECT_TRUE(edge) << x << "," << y;
            }
            compared += a != Qt::white;
        }
    EXPECT_GT(compared, 100);
    EXPECT_TRUE(pdfText(path("job.pdf")).contains("Encabezado"));
}

// A temporary folder that takes no more (a size limit the job passes, as a full disk
// answers): the job is not handed to the spooler, and the user is told why in the
// system's words.
TEST_F(PrintJobPdfTest, AJobTheDiskCannotHoldIsNotSentAndSaysWhy) {
    SpoolerStandIn spooler(QStringList{QStringLiteral("Oficina")});
    const Cursor rows = spanishRows();
    const ReportVariables vars = variables();
    QString problem;
    const QString said = fulldisk::inChildUnderSizeLimit(16 * 1024, [&] {
        QString error;
        const bool sent = printers::printToQueue({m_layout, rows, vars, QStringLiteral("Listado")}, "Oficina", 1, &error);
        return (sent ? QStringLiteral("sent ") : QString()) + error;
    }, &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(said.startsWith(QStringLiteral("No se pudo preparar el trabajo de impresión: "))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("File too large"))) << said.toStdString();   // EFBIG, the system's words
    EXPECT_TRUE(spooler.job().isEmpty());
}
