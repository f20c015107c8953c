#pragma once
// Finds a report layout by name. The layouts the system ships are compiled in as
// resources (":/layouts/<name>.json", listed in src/reports/layouts.qrc). An installation
// may replace any of them, or add one, with a file of the same name in its layouts
// folder, which wins over the resource. The folder is a plain setting of the process:
// the start-up sets it (usually folderBesideDatabase of the database it opened); when it
// is empty only the resources are read.
//
// Names are what the callers give ("coreaside1", "ASRERENUNC", "dereredist.frx"): letters,
// digits and '_', matched without regard to case, an ending ".frx" ignored. Files are
// named in lower case. Any other name is refused, so a name can never reach outside the
// folder.
#include "ReportLayout.h"

#include <optional>

class LayoutStore {
public:
    static void setFolder(const QString& folder);
    static QString folder();

    // "<folder of the SQLite file>/layouts" for a database file; for a PostgreSQL URI, the
    // "layouts" folder of the workstation's application data.
    static QString folderBesideDatabase(const QString& databaseSpec);

    // The file name stem for a layout name ("coreaside1"), empty when the name is refused.
    static QString normalizedName(const QString& name);

    // Reads and parses the layout; nullopt with the message to show in *error when it is
    // missing or does not parse. A file in `firstFolder` (when given) wins over the layouts
    // folder and the resources (the statements' PDF layouts).
    static std::optional<ReportLayout> load(const QString& name, QString* error, const QString& firstFolder = {});
};
