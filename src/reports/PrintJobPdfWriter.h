#pragma once
// A PDF writer for print jobs. The pages are painted with QPainter as on a QPdfWriter (the
// same page set-up, resolution and metrics, so a report lays out as it does in a PDF
// file), but the text is set in simple TrueType fonts, one byte a character (Windows code
// page 1252, and named glyphs for any other character), embedded as subsets. A print
// queue that turns a job into PostScript and back into PDF (pdftops, ghostscript, a PDF
// printer) keeps the text of such fonts, where the composite fonts of QPdfWriter's own
// output come back as symbols. Lines, rectangles, paths and pictures are drawn as they
// are; a character no font of the text has is drawn as its outline.
#include <QPdfWriter>

#include <memory>

class PrintJobPdfEngine;

class PrintJobPdfWriter final : public QPdfWriter {
public:
    // The document goes to `out`, open for writing, when the painting ends.
    explicit PrintJobPdfWriter(QIODevice* out);
    ~PrintJobPdfWriter() override;

    bool newPage() override;

protected:
    QPaintEngine* paintEngine() const override;

private:
    std::unique_ptr<PrintJobPdfEngine> m_engine;
};
