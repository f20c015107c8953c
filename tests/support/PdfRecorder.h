#pragma once
// A report destination for screen tests: every report a screen sends to the preview is
// recorded (layout, rows, variables) and rendered to a PDF whose text is read back with
// pdftotext, so a test checks what would have been printed.
//
//   PdfRecorder recorder;
//   ReportDestinationInstaller installed(recorder);
//   ... press print ...
//   EXPECT_TRUE(recorder.texts.value(0).contains("0001"));
#include "clases/print/ReportDestination.h"
#include "reports/ReportEngine.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class PdfRecorder : public ReportDestination {
public:
    QStringList layouts;
    QStringList texts;   // each report's text as `pdftotext -layout` reads it
    Cursor rows;         // the last report's rows and variables
    ReportVariables variables;
    QString error;

    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* why) override {
        layouts << job.layout.name;
        rows = job.cursor;
        variables = job.variables;
        const QString pdf = m_dir.filePath(QStringLiteral("report%1.pdf").arg(layouts.size()));
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, why)) {
            error = why ? *why : QString();
            return false;
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        texts << ((p.waitForFinished(30000) && p.exitCode() == 0) ? QString::fromUtf8(p.readAllStandardOutput())
                                                                   : QStringLiteral("<pdftotext failed>"));
        return true;
    }
    bool print(const Job&, const QString&, int, QString*) override { return false; }

private:
    QTemporaryDir m_dir;
};

// Installs a destination for the scope and puts the default back.
class ReportDestinationInstaller {
public:
    explicit ReportDestinationInstaller(ReportDestination& d) { ReportDestination::install(&d); }
    ~ReportDestinationInstaller() { ReportDestination::install(nullptr); }
    ReportDestinationInstaller(const ReportDestinationInstaller&) = delete;
    ReportDestinationInstaller& operator=(const ReportDestinationInstaller&) = delete;
};
