#pragma once
// What opens a written workbook on the desktop: the desktop's default application for
// the file (QDesktopServices) unless a test has put its own in. Every area that hands a
// spreadsheet to the user goes through it.
#include <QString>
#include <functional>

namespace office {

// Answers whether the workbook opened.
using WorkbookOpener = std::function<bool(const QString& path)>;
// Puts an opener in; an empty one puts the desktop's back.
void setWorkbookOpener(WorkbookOpener opener);
bool openWorkbook(const QString& path);

}  // namespace office
