/*
 * Gathers what the printing-house files need from the run's heading and options, then has
 * PrintingHouseFiles create them; closings that cannot be read stop the run before any file is
 * made.
 */
#include "PrintingHouseStart.h"

#include "formas/statements/selection/RunLists.h"
#include "services/Dialogs.h"

namespace statements {

bool startPrintingHouse(Connection& c, const RunOptions& o, PrintingHouseLayout layout, const RunHeading& heading,
                        PrintingHouseFiles& files) {
    PrintingHouseRun house;
    house.layout = layout;
    const Cursor& list = heading.currepo0158;
    const int division = list.columnIndex(QStringLiteral("divis"));
    // Without a "divis" column the index is negative and the list stays empty; the Quivelta writer
    // then opens each division's file at its first member. Repeated names are kept once, in order
    // of appearance.
    for (int r = 0; division >= 0 && r < list.rowCount(); ++r) {
        const QString name = list.value(r, division).toString().trimmed();
        if (!house.divisions.contains(name)) house.divisions << name;
    }
    house.fromPreviousClosing = o.sections.fromPreviousClosing;
    if (house.fromPreviousClosing && layout == PrintingHouseLayout::Quivelta) {
        auto closings = met_llenacierre(c, {}, o.screen);
        if (!closings) {   // the failure is in the error log
            Dialogs::current().message(QStringLiteral("Inconsistencia al consultar la base de datos"),
                                       QStringLiteral("Mensaje del Sistema"), Dialogs::Icon::Stop);
            return false;
        }
        house.closings = std::move(*closings);
    }
    return files.met_archivomoore(c, house);
}

}  // namespace statements
