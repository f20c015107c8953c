#include "PooledRunRoutes.h"

#include "clases/print/Printers.h"
#include "formas/statements/formats/FormatRules.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"

namespace statements {

RouteOutcome PooledRunRoutes::paper(const QString& layout, const StatementReport& report) {
    if (!m_pool || !m_pdfDestination || !report.member) return RunRoutes::paper(layout, report);
    auto it = m_layouts.find(layout);
    if (it == m_layouts.end()) {
        QString why;
        auto loaded = LayoutStore::load(layout, &why);
        it = m_layouts.emplace(layout, loaded ? std::make_shared<const ReportLayout>(std::move(*loaded)) : nullptr).first;
    }
    // A layout that cannot be loaded or read these rows, or a folder that cannot be
    // written, goes the print's way (RunRoutes), which tells why.
    const Cursor lines = layoutLines(report);
    if (!it->second || !ReportEngine::check(*it->second, lines).isEmpty()) return RunRoutes::paper(layout, report);
    const QString document = QStringLiteral("EC_") + report.member->vpbc_codigo.trimmed();
    QString why;
    const QString folder = printers::writablePdfFolder(&why);
    if (folder.isEmpty()) return RunRoutes::paper(layout, report);
    // A document of a name still being drawn takes its name once that one is done: the
    // names go in the run's order, as the print one by one gives them.
    if (m_drawing.count(document)) m_pool->finish();
    m_drawing.insert(document);
    const std::shared_ptr<const ReportLayout> shape = it->second;
    const QString member = report.member->vpbc_codigo.trimmed();
    auto written = std::make_shared<QString>();
    const QString route = routeName(int(DispatchStep::Kind::Layout), 0, layout);
    m_pool->post(
        [shape, rows = lines, v = layoutVariables(report), folder, document, written](QString* why) {
            return printers::writeNewPdf(folder, *shape, rows, v, document, written.get(), why);
        },
        [this, member, document, written, route](bool drawn, const QString& why) {
            m_drawing.erase(document);
            // As the print one by one: the member failed, the run goes on.
            if (!drawn) {
                paperFailed(member, why, false);
                if (m_lateFailure) m_lateFailure(member, route + QStringLiteral(": ") + why);
            }
            if (m_done) m_done(member, drawn ? *written : QString());
        });
    return {};
}

}  // namespace statements
