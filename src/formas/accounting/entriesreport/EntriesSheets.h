#pragma once
// The entries report's two spreadsheet outputs, run by the print:
//  - met_emitirexcel (client 0008): Cur_AsienFinal_0102 in a new workbook, handed to the
//    desktop unsaved (a temporary file opened by the desktop's application for .xlsx);
//    a hosted installation (geparamgen.ceslanubec "S") saves it through the save dialog
//    instead, proposing the option's caption less every "*".
//  - met_repespecialvestrano (client 0513): its checks, the six texts to the server
//    procedure, the bank narrowing, the workbook and the save dialog proposing
//    "RepAsientosContables"; a file already at the chosen path is replaced.
#include "EntriesRequest.h"

#include "db/Connection.h"

#include <QString>
#include <functional>

namespace entriesreport {

using Notice = std::function<void(const QString& text)>;

// What opens a written workbook on the desktop (QDesktopServices by default); tests put
// their own in. Answers whether it opened. Null puts the default back.
using WorkbookOpener = std::function<bool(const QString& path)>;
void setWorkbookOpener(WorkbookOpener opener);

void met_emitirexcel(Connection& c, const Cursor& headers, const Notice& notice = {});

// The six arguments of the procedure and the selection's description.
struct SpecialArguments {
    QStringList args;
    QString description;
};
// The first finding of the special report's checks, empty when it may run.
QString specialRefusal(const Request& r);
SpecialArguments specialArguments(const Request& r);

// False when it stopped at the file check or for lack of data (and after a failure).
bool met_repespecialvestrano(Connection& c, const Request& r, const Notice& notice = {});

}  // namespace entriesreport
