#pragma once
// Shows a named layout over rows in the preview window while the calling screen is
// hidden; the screen comes back however the preview ends (closed, layout missing or
// invalid, rows that do not fit it, a failed rendering), and the reason of a failure is
// shown through Dialogs. True when the preview was shown.
#include "reports/ReportVariables.h"

#include "db/Cursor.h"

class QWidget;

bool previewLayout(const QString& layoutName, const Cursor& cursor, const ReportVariables& variables,
                   QWidget* callingScreen);
