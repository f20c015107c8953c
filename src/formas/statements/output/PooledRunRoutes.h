#pragma once
// The run's routes with the paper route on the PDF file destination ("Archivo PDF") drawn
// by the run's PDF workers: a worker draws each member's PDF and takes its name in the
// print folder (printers::writeNewPdf), in the run's order (the name the one-by-one print
// would give it). A drawing that fails makes its member a failed one, as the print one by
// one does: told, once the members before it are done, to whom setLateFailure() names,
// and at the closing (reasonOf()). On any other printer, or without workers, the paper
// goes as RunRoutes sends it.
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
    // Whom to tell a member whose PDF failed after his route answered (the dispatch), with
    // the route's name and the reason.
    void setLateFailure(std::function<void(const QString& member, const QString& failure)> told) {
        m_lateFailure = std::move(told);
    }

    RouteOutcome paper(const QString& layout, const StatementReport& report) override;

private:
    PdfPool* m_pool = nullptr;
    std::function<void(const QString&, const QString&)> m_done;
    std::function<void(const QString&, const QString&)> m_lateFailure;
    bool m_pdfDestination = false;
    std::map<QString, std::shared_ptr<const ReportLayout>> m_layouts;
    std::set<QString> m_drawing;   // the documents handed to the workers and not yet done
};

}  // namespace statements
