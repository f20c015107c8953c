/*
 * Names, places, copies and removes the PDF files of a statement run. Ids, extensions and run keys
 * are cut down to plain ASCII characters before they become part of a path. RunFolder gives out
 * its path only after every step of open() has succeeded, so valid() tells whether the folder can
 * be used.
 */
#include "StatementFiles.h"

#include "services/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace statements {

QString statementFileName(const QString& memberId, const QString& extension) {
    QString id;
    // "12.345-6" with extension "PDF" gives "EC_12345-6.PDF". The limit of 128 drops accented
    // letters, which isLetterOrNumber() alone would accept.
    for (const QChar ch : memberId.trimmed())
        if ((ch.isLetterOrNumber() && ch.unicode() < 128) || ch == u'-' || ch == u'_') id += ch;
    QString ext;
    for (const QChar ch : extension.trimmed())
        if (ch.isLetterOrNumber() && ch.unicode() < 128) ext += ch;
    if (id.isEmpty() || ext.isEmpty()) return {};
    return QStringLiteral("EC_") + id + u'.' + ext;
}

RunFolder RunFolder::open(const QString& attachmentFolder, const QString& key, QString* why) {
    RunFolder f;
    QString safeKey;
    for (const QChar ch : key)
        if (ch.isLetterOrNumber() && ch.unicode() < 128) safeKey += ch;
    QDir base(attachmentFolder);
    if (attachmentFolder.trimmed().isEmpty() || !base.exists() || safeKey.isEmpty()) {
        if (why) *why = QStringLiteral("La carpeta de adjuntos del correo no existe: ") + attachmentFolder;
        return f;
    }
    const QString name = QStringLiteral("ec_") + safeKey;
    const QString path = base.filePath(name);
    // A folder already there is taken as it is, with its files, which is how a resumed run finds
    // its PDFs.
    if (!QFileInfo(path).isDir() && !base.mkdir(name)) {
        if (why) *why = QStringLiteral("No se pudo crear la carpeta de la emisión: ") + path;
        return f;
    }
    const QFileInfo info(path);
    // A symbolic link would lead the files elsewhere, so it is refused; the rights are set again
    // on an existing folder too.
    if (info.isSymLink() || !info.isDir() ||
        !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        if (why) *why = QStringLiteral("No se pudo reservar la carpeta de la emisión: ") + path;
        return f;
    }
    f.m_path = path;
    f.m_name = name;
    return f;
}

QString RunFolder::filePath(const QString& file) const { return QDir(m_path).filePath(file); }

void RunFolder::remove() const {
    // An empty path means the current directory to QDir, so without this test a folder that never
    // opened would remove that one.
    if (valid()) QDir(m_path).removeRecursively();
}

bool keepCopy(const QString& file, const QString& folder, QString* why) {
    QDir dir(folder.trimmed());
    if (folder.trimmed().isEmpty() || !dir.exists()) {
        if (why) *why = QStringLiteral("La carpeta donde se guardan los estados de cuenta no existe: ") + folder;
        return false;
    }
    const QString target = dir.filePath(QFileInfo(file).fileName());
    QString refusal;
    if (!WholeFile::copy(file, target, &refusal)) {
        if (why) *why = QStringLiteral("No se pudo guardar el estado de cuenta en ") + target + u'\n' + refusal;
        return false;
    }
    return true;
}

}  // namespace statements
