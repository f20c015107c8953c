/*
 * Files a PDF copy of a report in a folder per member and records it in the audit log. file()
 * creates the folder, picks an unused name, renders and then audits, stopping at the first step
 * that fails with an empty path. The folder setting is a single text shared by the whole process,
 * which file() reads through folder() on each call.
 */
#include "DigitalArchive.h"

#include "reports/ReportEngine.h"

#include "services/Audit.h"
#include "services/Runners.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// Held inside a function, the text is constructed on first use, so it exists however early
// setFolder is called.
QString& folderSetting() {
    static QString folder;
    return folder;
}

// A member id as a folder name: anything but letters, digits, '-' and '_' becomes '_'.
QString folderNameFor(const QString& memberId) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    // Slashes and points are replaced too, so the id stays one folder level: " 12/34 " becomes
    // "12_34". A blank id goes to sistema.
    QString name = memberId.trimmed();
    name.replace(unsafe, QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("sistema") : name;
}
}  // namespace

void DigitalArchive::setFolder(const QString& folder) { folderSetting() = folder; }

QString DigitalArchive::folder() {
    if (!folderSetting().isEmpty()) return folderSetting();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/copias");
}

bool DigitalArchive::enabled() {
    return fun_traevalor(QStringLiteral("gecompania"), {}, QStringLiteral("carchidigi")).toString().trimmed() ==
           QLatin1String("S");
}

QString DigitalArchive::file(const ReportLayout& layout, const Cursor& cursor,
                             const ReportVariables& variables, const QString& screenName,
                             const QString& memberId, const QString& optionCode, QString* error) {
    QDir dir(QDir(folder()).filePath(folderNameFor(memberId)));
    // Creates the folder itself along with any missing parents, and succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        if (error) *error = QStringLiteral("No se pudo crear la carpeta %1").arg(dir.path());
        return {};
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    QString path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(layout.name, stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2_%3.pdf").arg(layout.name, stamp).arg(n));
    if (!renderToPdf(layout, cursor, variables, path, error)) return {};

    const QString detail = QStringLiteral("Copia digital del reporte %1, opción %2: %3")
                               .arg(layout.name, optionCode.trimmed(), QFileInfo(path).fileName());
    // The PDF is already on disk here and stays there if the audit line fails. An empty result
    // therefore does not prove that no copy was written.
    if (!pro_bitacora(QString(), detail, audit::kPrint, screenName, memberId)) {
        if (error) *error = QStringLiteral("La copia digital %1 se guardó, pero no se pudo registrar en la bitácora")
                                .arg(path);
        return {};
    }
    return path;
}
