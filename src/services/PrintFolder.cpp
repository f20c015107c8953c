#include "PrintFolder.h"

#include "db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace printfolder {

QString userDocuments() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

QString orDefault(const QString& setting) {
    const QString folder = setting.trimmed();
    return folder.isEmpty() ? userDocuments() : folder;
}

std::optional<QString> read(Connection& c) {
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT crutaimpre FROM geparamgen"), {}, &rows)) return std::nullopt;
    return orDefault(rows.isEmpty() ? QString() : rows.value(0, 0).toString());
}

}  // namespace printfolder
