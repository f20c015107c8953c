#include "WidgetReportDestination.h"

#include "Printers.h"
#include "param_impresion.h"

#include "reports/ReportEngine.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>

std::optional<ReportDestination::Choice> WidgetReportDestination::choose(const QString& layoutName,
                                                                         QWidget* parent) {
    param_impresion dialog(layoutName, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

namespace {

// Most of the screen the caller is on (the primary one without a caller), centred: the
// dialog's own size hint is a strip a page cannot be read in, and a maximise request is
// not honoured where no window manager takes it.
QRect previewGeometry(const QWidget* parent) {
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect available = screen->availableGeometry();
    QRect r(0, 0, available.width() * 9 / 10, available.height() * 9 / 10);
    r.moveCenter(available.center());
    return r;
}

}  // namespace

bool WidgetReportDestination::preview(const Job& job, QWidget* parent, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout.pageLayout());
    printer.setDocName(job.name());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vista previa - %1").arg(job.name()));
    bool ok = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        if (!ReportEngine::render(job.layout, job.cursor, job.variables, *p, error)) ok = false;
    });
    if (const QRect r = previewGeometry(parent); r.isValid()) dialog.setGeometry(r);
    // The page at the window's width, not the whole page squeezed into its height.
    if (auto* page = dialog.findChild<QPrintPreviewWidget*>()) page->fitToWidth();
    dialog.exec();
    return ok;
}

bool WidgetReportDestination::print(const Job& job, const QString& printerName, int copies,
                                    QString* error) {
    return printers::printToQueue(job, printerName, copies, error);
}
