#pragma once
// The rows of the freezing report (curReporte) after a committed run: for the product of
// the run, each instance that the run touched, with its latest freeze row of the day:
// after a freeze run the latest row frozen on or after the working date, after a release
// run the latest row released on or after it. The report kind keeps the active rows
// ("Mostrar Bloqueados"), the released ones ("Mostrar Desbloqueados") or both ("Mostrar
// último Proceso", "Mostrar  Todos").
#include "FreezeList.h"

#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace savings::freezing {

enum class ReportKind { LastRun = 1, Frozen = 2, Released = 3, All = 4 };

// The rows into `out`; false when the read failed (the engine's text in *error).
bool reportRows(Connection& c, const QString& product, Mode runMode, const QDate& workingDate, ReportKind kind,
                Cursor* out, QString* error);

inline constexpr const char* kReportLayout = "dereconpro";

}  // namespace savings::freezing
