#pragma once
// The destination of a session with a display: the print dialog param_impresion, the
// preview window and the workstation's printers.
#include "ReportDestination.h"

class WidgetReportDestination final : public ReportDestination {
public:
    std::optional<Choice> choose(const QString& layoutName, QWidget* parent) override;
    bool preview(const Job& job, QWidget* parent, QString* error) override;
    bool print(const Job& job, const QString& printerName, int copies, QString* error) override;
};
