#include "PooledRunRoutes.h"

#include "clases/print/Printers.h"
#include "reports/LayoutStore.h"
#include "reports/ReportEngine.h"
#include "services/Dialogs.h"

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
    // written, goes the print's way, which shows why.
    const Cursor lines = layoutLines(report);
    if (!it->second || !ReportEngine::check(*it->second, lines).isEmpty()) return RunRoutes::paper(layout, report);
    const QString document = QStringLiteral("EC_") + report.member->vpbc_codigo.trimmed();
    QString why;
    QString path = printers::pdfPathFor(document, &why);
    // A name still being drawn is not on the disk yet: once the drawings are done the free
    // name is the one the print one by one would take.
    if (m_drawing.count(path)) {
        m_pool->finish();
        path = printers::pdfPathFor(document, &why);
    }
    if (path.isEmpty()) return RunRoutes::paper(layout, report);
    m_drawing.insert(path);
    const std::shared_ptr<const ReportLayout> shape = it->second;
    const QString member = report.member->vpbc_codigo.trimmed();
    m_pool->post(
        [shape, rows = lines, v = layoutVariables(report), path](QString* why) {
            return renderToPdf(*shape, rows, v, path, why);
        },
        [this, member, path](bool drawn, const QString& why) {
            m_drawing.erase(path);
            // As the print shows a file it could not write; the run goes on.
            if (!drawn) Dialogs::current().message(why, QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
            if (m_done) m_done(member, drawn ? path : QString());
        });
    return {};
}

}  // namespace statements
