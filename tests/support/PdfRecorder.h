#pragma once
// Where reports go in a screen test: every report a screen sends to the preview is
// recorded (layout, rows, variables) and rendered to a PDF whose text is read back with
// pdftotext, so a test checks what would have been printed. It is the installed report
// destination while it lives.
//
//   PdfRecorder reports;
//   ... press print ...
//   ASSERT_EQ(reports.layouts, QStringList{"asreestado"}) << reports.error.toStdString();
//   EXPECT_TRUE(reports.texts.value(0).contains("0001"));
#include "clases/print/ReportDestination.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QStringList>
#include <QTemporaryDir>

class PdfRecorder : public ReportDestination {
public:
    PdfRecorder() { ReportDestination::install(this); }
    ~PdfRecorder() override { ReportDestination::install(nullptr); }
    PdfRecorder(const PdfRecorder&) = delete;
    PdfRecorder& operator=(const PdfRecorder&) = delete;

    QStringList layouts;
    QStringList documents;   // the name each report was sent under (Job::name())
    QStringList texts;   // each report's text as `pdftotext -layout` reads it
    Cursor rows;         // the last report's rows and variables
    ReportVariables variables;
    QString error;       // why the last report could not be rendered
    QStringList pdfs;    // each report's PDF file
    QStringList printers;   // the printer each report sent straight to a printer was given

    // The last report's text with its blanks run together.
    QString lastText() const { return texts.isEmpty() ? QString() : texts.last().simplified(); }
    QString lastLayout() const { return layouts.isEmpty() ? QString() : layouts.last(); }

    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* why) override {
        layouts << job.layout.name;
        documents << job.name();
        rows = job.cursor;
        variables = job.variables;
        const QString pdf = m_dir.filePath(QStringLiteral("report%1.pdf").arg(layouts.size()));
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, why)) {
            error = why ? *why : QString();
            return false;
        }
        texts << reporttest::pdfText(pdf);
        pdfs << pdf;
        return true;
    }
    // A report sent straight to a printer (no preview) is refused, unless the test asks
    // to record those too: they are then rendered like a preview.
    bool recordPrints = false;
    bool print(const Job& job, const QString& printer, int, QString* why) override {
        if (recordPrints) printers << printer;
        return recordPrints ? preview(job, nullptr, why) : false;
    }

private:
    QTemporaryDir m_dir;
};
