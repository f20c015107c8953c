#pragma once
// The run's routes with the paper route on the PDF file destination ("Archivo PDF") drawn
// by the run's PDF workers: each member's PDF gets its name in the print folder here, on
// the run's thread and in the run's order (the name the one-by-one print would give it),
// and a worker draws it; a drawing that fails shows its message as the print does, once
// the members before it are done. On any other printer, or without workers, the paper goes
// as RunRoutes sends it.
#include "PdfPool.h"

#include "formas/statements/formats/RunRoutes.h"
#include "reports/ReportLayout.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace statements {

class PooledRunRoutes : public RunRoutes {
public:
    using RunRoutes::RunRoutes;
    // The workers (not owned; none: one by one) and whom to tell each member done with,
    // with its file.
    void setPdfPool(PdfPool* pool, std::function<void(const QString& member, const QString& file)> done = {}) {
        m_pool = pool;
        m_done = std::move(done);
    }
    // Whether the run's printer is the PDF file destination (told with the printer).
    void setPdfDestination(bool on) { m_pdfDestination = on; }

    RouteOutcome paper(const QString& layout, const StatementReport& report) override;

private:
    PdfPool* m_pool = nullptr;
    std::function<void(const QString&, const QString&)> m_done;
    bool m_pdfDestination = false;
    std::map<QString, std::shared_ptr<const ReportLayout>> m_layouts;
    std::set<QString> m_drawing;   // the files handed to the workers and not yet done
};

}  // namespace statements
