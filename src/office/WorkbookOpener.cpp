/*
 * Keeps the current opener in one function-local static, which setWorkbookOpener replaces and
 * openWorkbook calls.
 */
#include "WorkbookOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace office {

namespace {

bool openOnTheDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

WorkbookOpener& opener() {
    static WorkbookOpener o = openOnTheDesktop;
    return o;
}

}  // namespace

// Calling an empty std::function throws, so the desktop's is stored in its place.
void setWorkbookOpener(WorkbookOpener o) { opener() = o ? std::move(o) : WorkbookOpener(openOnTheDesktop); }

bool openWorkbook(const QString& path) { return opener()(path); }

}  // namespace office
