#pragma once
// Where a report goes once the user has chosen: the preview window or a printer, and the
// print dialog that asks for the choice. Reports reach the screen and the printers only
// through the installed destination, so tests install one that records the requests
// (and renders PDF) instead of opening windows. Without one installed, a session with a
// display gets the widget destination (param_impresion, QPrintPreviewDialog, the print
// queues through printers::printToQueue); a session without one (QT_QPA_PLATFORM
// offscreen or minimal) gets a destination that refuses, so nothing can wait for a user
// who is not there.
#include "reports/ReportLayout.h"
#include "reports/ReportVariables.h"

#include "db/Cursor.h"

#include <optional>

class QWidget;

class ReportDestination {
public:
    enum class Kind { Preview, Printer, Pdf };
    struct Choice {
        Kind kind = Kind::Preview;
        QString printerName;  // empty: the workstation's default printer
        int copies = 1;
    };
    struct Job {
        const ReportLayout& layout;
        const Cursor& cursor;
        const ReportVariables& variables;
        // The name the user reads for the document (the print job's, the preview's title,
        // the file a PDF printer proposes); empty: the layout's name.
        QString documentName = {};
        QString name() const { return documentName.isEmpty() ? layout.name : documentName; }
    };

    virtual ~ReportDestination() = default;
    // Asks where the report goes; nullopt when the user cancelled.
    virtual std::optional<Choice> choose(const QString& layoutName, QWidget* parent) = 0;
    // Shows the report until the user closes the preview. False with *error when it
    // cannot be shown.
    virtual bool preview(const Job& job, QWidget* parent, QString* error) = 0;
    // Prints on the named printer (the default one when empty).
    virtual bool print(const Job& job, const QString& printerName, int copies, QString* error) = 0;

    static ReportDestination& current();
    static void install(ReportDestination* destination);  // not owned; null for the default
};
