#include "WidgetReportDestination.h"

#include "param_impresion.h"

#include "reports/ReportEngine.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

std::optional<ReportDestination::Choice> WidgetReportDestination::choose(const QString& layoutName,
                                                                         QWidget* parent) {
    param_impresion dialog(layoutName, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

bool WidgetReportDestination::preview(const Job& job, QWidget* parent, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(job.layout.pageLayout());
    printer.setDocName(job.layout.name);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Vista previa - %1").arg(job.layout.name));
    bool ok = true;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        if (!ReportEngine::render(job.layout, job.cursor, job.variables, *p, error)) ok = false;
    });
    dialog.showMaximized();
    dialog.exec();
    return ok;
}

bool WidgetReportDestination::print(const Job& job, const QString& printerName, int copies,
                                    QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printerName.isEmpty()) {
        if (QPrinterInfo::printerInfo(printerName).isNull()) {
            if (error) *error = QStringLiteral("No existe la impresora \"%1\"").arg(printerName);
            return false;
        }
        printer.setPrinterName(printerName);
    }
    if (!printer.isValid()) {
        if (error) *error = QStringLiteral("No hay una impresora disponible");
        return false;
    }
    printer.setDocName(job.layout.name);
    printer.setCopyCount(qMax(1, copies));
    return ReportEngine::render(job.layout, job.cursor, job.variables, printer, error);
}
