#include "PrintJobPdfWriter.h"

#include "PrintJobPdfEngine.h"

// The QPdfWriter base keeps the page set-up and answers the metrics; its own engine is
// never started, since painting asks paintEngine(), which gives this writer's.
PrintJobPdfWriter::PrintJobPdfWriter(QIODevice* out)
    : QPdfWriter(out), m_engine(std::make_unique<PrintJobPdfEngine>(out, *this)) {}

PrintJobPdfWriter::~PrintJobPdfWriter() = default;

bool PrintJobPdfWriter::newPage() { return m_engine->newPage(); }

QPaintEngine* PrintJobPdfWriter::paintEngine() const { return m_engine.get(); }
