/*
 * Writes the PDF copy of a voucher into a given folder. The member code and the folder are checked
 * before anything is rendered, and each refusal comes back as a text in the result, with no path
 * set. A path is returned only after rendering has succeeded.
 */
#include "VoucherPdf.h"

#include "reports/ReportEngine.h"
#include "services/FileCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace members::liquidation {

// The unnamed bool has no effect on the result; everything else goes straight to the report
// engine.
bool fun_genfilepdf(const Cursor& rows, const QString& layout, const ReportVariables& values, const QString& path, bool,
                    QString* error) {
    return renderToPdf(layout, rows, values, path, error);
}

VoucherCopy writeVoucherCopy(const QString& folder, const QString& member, const Cursor& rows, const QString& layout,
                             const ReportVariables& values) {
    VoucherCopy copy;
    // Letters, digits, hyphen and underscore only, and at least one of them: dots and path
    // separators are refused, so the code cannot lead out of the folder, and an empty code fails
    // too.
    static const QRegularExpression fileNameCharacters(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString id = member.trimmed();
    if (!fileNameCharacters.match(id).hasMatch()) {
        copy.problem = QStringLiteral("El código del asociado \"%1\" no puede formar parte del nombre de un archivo:"
                                      " no se escribió la copia PDF del comprobante.")
                           .arg(id);
        return copy;
    }
    const QString place = folder.trimmed();
    const QFileInfo dir(place);
    // An empty text means no objection. An undefined folder gets its own wording without calling
    // validararchivo, and the isDir test below still refuses a path that passes but is not a
    // folder.
    const QString why = place.isEmpty() ? QStringLiteral("no está definida.") : validararchivo(place, false);
    if (!why.isEmpty() || !dir.isDir()) {
        copy.problem = QStringLiteral("No se puede escribir la copia PDF del comprobante en la carpeta \"%1\": %2")
                           .arg(place, why.isEmpty() ? QStringLiteral("no es una carpeta.") : why);
        return copy;
    }
    const QDir target(dir.absoluteFilePath());
    // The name depends on the member alone: code 123 gives LQ_123.pdf on every run, so there is
    // one copy per member in the folder.
    const QString final = target.filePath(QStringLiteral("LQ_") + id + QStringLiteral(".pdf"));
    // The earlier copy is replaced once the new one is whole (a link of that name itself,
    // never its target).
    QString error;
    if (!fun_genfilepdf(rows, layout, values, final, false, &error)) {
        copy.problem = QStringLiteral("No se pudo escribir la copia PDF del comprobante: ") + error;
        return copy;
    }
    copy.path = final;
    return copy;
}

}  // namespace members::liquidation
