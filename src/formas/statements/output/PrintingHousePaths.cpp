/*
 * Turns the configured prefix and a suffix into the full path of a .txt file in an existing
 * folder, or gives the reason why it cannot. Only the file name is filtered by safeNamePart(); the
 * folder is used as configured.
 */
#include "PrintingHousePaths.h"

#include <QDir>
#include <QFileInfo>

namespace statements {

QString safeNamePart(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const bool kept = c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_' || c == u'.';
        out += kept ? c : u'_';
    }
    return out.trimmed();
}

std::optional<QString> printingHousePath(const QString& prefix, const QString& suffix, QString* refusal) {
    const auto refuse = [refusal](const QString& why) -> std::optional<QString> {
        if (refusal) *refusal = why;
        return std::nullopt;
    };
    QString p = prefix.trimmed();
    p.replace(u'\\', u'/');
    if (p.isEmpty()) return refuse(QStringLiteral("La ruta de los archivos de la imprenta está vacía."));
    const int cut = int(p.lastIndexOf(u'/'));
    // "C:\moore\ec" with "_Detalle" gives folder "C:/moore" and name "ec_Detalle"; "ec" alone
    // means the current folder, and "/ec" the root. The suffix joins after the cut, so a slash in
    // it becomes '_'.
    const QString folder = cut < 0 ? QStringLiteral(".") : (cut == 0 ? QStringLiteral("/") : p.left(cut));
    const QString name = safeNamePart(p.mid(cut + 1) + suffix);
    if (!QFileInfo(folder).isDir())
        return refuse(QStringLiteral("La carpeta %1 de los archivos de la imprenta no existe.").arg(folder));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return refuse(QStringLiteral("El nombre del archivo de la imprenta no es válido."));
    return QDir(folder).filePath(name + QStringLiteral(".txt"));
}

}  // namespace statements
