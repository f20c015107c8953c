#pragma once
// What every print of the ledger's reports shares:
//  - the print right (level 5) of the report's option, asked before anything is read: a
//    refusal writes one audit line (action "20", "SIN DERECHO A DATOS", the screen and
//    "Imprimir") and shows "No posee derecho de imprimir"; the print then reads
//    nothing more. Prints themselves write no audit line.
//  - the values a report's layout reads by name, taken from the public variables the
//    screen declared, so the layout prints what the screen holds at the print.
//  - the "Reportes" menu of "Contabilidad" under which the report screens are listed.
#include "reports/ReportVariables.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class ScreenRegistry;

namespace accountingreports {

inline constexpr const char* kMenuReportes = "0109000";

// True when the signed-in user holds the print right on `optionCode` (seven digits; the
// four blanks of the stored option are added here); false after the refusal was logged
// under `screen` and shown.
bool mayPrint(const QString& screen, const QString& optionCode);

// The named public variables as report values (an undeclared one is left out).
ReportVariables publicValues(const QStringList& names);

// Adds a report screen under the "Reportes" menu, captioned by its option.
void registerReport(ScreenRegistry& registry, const QString& screen, const QString& optionCode,
                    const QString& caption, std::function<QWidget*()> make);

}  // namespace accountingreports
