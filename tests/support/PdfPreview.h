#pragma once
// Where reports go in a test: the preview renders the report into a PDF file of a
// temporary folder and keeps its text as pdftotext reads it (blanks run together). It is
// the installed ReportDestination while it lives.
#include "clases/print/ReportDestination.h"

#include <QString>
#include <QTemporaryDir>

class PdfPreview : public ReportDestination {
public:
    PdfPreview();
    ~PdfPreview() override;
    PdfPreview(const PdfPreview&) = delete;
    PdfPreview& operator=(const PdfPreview&) = delete;

    // The last report previewed: its layout, the rows it printed and its text.
    QString layout;
    int rows = -1;
    QString text;

    std::optional<Choice> choose(const QString& layoutName, QWidget* parent) override;
    bool preview(const Job& job, QWidget* parent, QString* error) override;
    bool print(const Job& job, const QString& printerName, int copies, QString* error) override;

private:
    QTemporaryDir m_dir;
};
