/*
 * Opens a letter template through the installed opener or, when none is set, through the desktop;
 * the opener lives in a function-local static, created empty on first use.
 */
#include "DocumentMerge.h"

#include <QDesktopServices>
#include <QUrl>

namespace members::resignation {

namespace {
DocumentOpener& installed() {
    static DocumentOpener opener;
    return opener;
}
}  // namespace

bool proc_docword(const QString& templatePath, const QString& dataPath) {
    if (installed()) return installed()(templatePath, dataPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(templatePath));
}

void setDocumentOpener(DocumentOpener opener) { installed() = std::move(opener); }

}  // namespace members::resignation
