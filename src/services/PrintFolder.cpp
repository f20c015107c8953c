#include "PrintFolder.h"

#include "db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

namespace {

// A document's name as a file name: the characters no file name can hold become "_".
QString fileNameOf(const QString& documentName) {
    // One of its own each call: the PDF workers name their files at once.
    const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]"));
    QString name = documentName.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("Documento") : name;
}

}  // namespace

QString nameAt(const QString& folder, const QString& documentName, const QString& suffix, int n) {
    const QDir dir(folder);
    const QString baseName = fileNameOf(documentName);
    return n <= 1 ? dir.filePath(baseName + u'.' + suffix) : dir.filePath(QStringLiteral("%1 (%2).%3").arg(baseName).arg(n).arg(suffix));
}

}  // namespace printfolder
