#pragma once
// A report destination for tests: every preview is rendered to a PDF in a temporary
// folder and its text kept (as pdftotext reads it), with the layout's name. Installed for
// the scope of the object.
//
//   PreviewRecorder reports;
//   ... press the screen's print button ...
//   EXPECT_EQ(reports.layouts, QStringList{"asreestado"});
//   EXPECT_TRUE(reports.texts.value(0).contains("Casado"));
#include "clases/print/ReportDestination.h"
#include "reports/ReportEngine.h"
#include "reports/ReportTestSupport.h"

#include <QStringList>
#include <QTemporaryDir>

class PreviewRecorder : public ReportDestination {
public:
    PreviewRecorder() { ReportDestination::install(this); }
    ~PreviewRecorder() override { ReportDestination::install(nullptr); }
    PreviewRecorder(const PreviewRecorder&) = delete;
    PreviewRecorder& operator=(const PreviewRecorder&) = delete;

    QStringList layouts;
    QStringList texts;
    QString lastError;

    std::optional<Choice> choose(const QString&, QWidget*) override { return Choice{}; }
    bool preview(const Job& job, QWidget*, QString* error) override {
        layouts << job.layout.name;
        const QString pdf = m_dir.filePath(QStringLiteral("preview%1.pdf").arg(layouts.size()));
        if (!renderToPdf(job.layout, job.cursor, job.variables, pdf, error)) {
            lastError = error ? *error : QString();
            return false;
        }
        texts << reporttest::pdfText(pdf);
        return true;
    }
    bool print(const Job&, const QString&, int, QString*) override { return false; }

private:
    QTemporaryDir m_dir;
};
