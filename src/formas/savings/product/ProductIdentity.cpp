/*
 * Decides whether a product code or prefix may be taken, giving back nothing or a refusal ready to
 * show with its text, title and icon. Both checks go through one look-up helper that reduces a
 * query to found, not found or failed. The prefix is tested first by what needs no query, then
 * against the other products, then against the credit lines, and the first failure ends the check.
 */
#include "ProductIdentity.h"

#include "core/Text.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace product_identity {

namespace {

using Icon = Dialogs::Icon;
const QString kAttention = QStringLiteral("Atención:");
const QString kSystem = QStringLiteral("Mensaje del Sistema");

// 1 found, 2 not found, 0 the statement failed (its text in `why`).
int exists(const QString& sql, const Params& params, QString* why) {
    Cursor found;
    const int r = sqlqry(sql, params, &found);
    // The reason is written on failure alone; otherwise the caller's text stays as it was.
    if (r == 0) *why = sqlErrorMessage(lastSqlError());
    // A statement that ran but gave no row falls through to 2, so 0 is kept for failure.
    return r == 1 && !found.isEmpty() ? 1 : r == 0 ? 0 : 2;
}

// Case is ignored: "sort" and "Web1" are both reserved.
bool reserved(const QString& prefix) {
    static const QStringList words{"SORT", "ENCU", "ESTA", "DIRE", "TELE", "EMAI", "HORA", "GRAC"};
    return words.contains(prefix, Qt::CaseInsensitive) || prefix.startsWith(QLatin1String("WEB"), Qt::CaseInsensitive);
}

}  // namespace

std::optional<Refusal> codeRefusal(qint64 code) {
    if (code == 0) return Refusal{QStringLiteral("ES NECESARIO INGRESAR EL CODIGO"), kAttention, Icon::Information};
    QString why;
    // The number is padded to four characters before it is compared, and LTRIM drops leading
    // spaces of the stored code, which would otherwise hide a match.
    switch (exists(QStringLiteral("SELECT ccoddeducc FROM decdeducci WHERE LTRIM(ccoddeducc) = ?"),
                   {text::padLeft(QString::number(code), 4)}, &why)) {
    case 1: return Refusal{QStringLiteral("El Código Ingresado Ya Existe, Por Favor Verifique..."), kAttention, Icon::Information};
    case 0:
        return Refusal{QStringLiteral("No se pudo comprobar si el código ya existe.\n") + why, kAttention, Icon::Stop};
    default: return std::nullopt;
    }
}

std::optional<Refusal> prefixRefusal(const QString& typed, const QString& ownCode) {
    const QString prefix = typed.trimmed();
    auto refuse = [](const QString& text) { return Refusal{text, kSystem, Icon::Exclamation}; };
    if (prefix.isEmpty()) return refuse(QStringLiteral("Debe registrar un prefijo de identificación del producto"));
    // Measured after trimming, so " AB12 " passes as "AB12".
    if (prefix.size() != 4) return refuse(QStringLiteral("El prefijo de identificación debe ser de 4 dígitos"));
    if (reserved(prefix)) return refuse(QStringLiteral("EL PREFIJO ES RESERVADO, FAVOR ESCOGER OTRO."));
    QString why;
    // Leaving out the product's own code lets it keep its prefix when it is checked again.
    switch (exists(QStringLiteral("SELECT ccoddeducc FROM decdeducci WHERE cprefijopr = ? AND ccoddeducc <> ?"),
                   {prefix, ownCode}, &why)) {
    case 1: return refuse(QStringLiteral("EL PREFIJO YA EXISTE EN OTRO PRODUCTO."));
    case 0: return refuse(QStringLiteral("No se pudo comprobar si el prefijo ya existe en otro producto.\n") + why);
    default: break;
    }
    switch (exists(QStringLiteral("SELECT ccodigolin FROM crcodlinea WHERE cprefijoli = ?"), {prefix}, &why)) {
    case 1: return refuse(QStringLiteral("EL PREFIJO YA EXISTE EN LAS LINEAS DE CREDITO."));
    case 0: return refuse(QStringLiteral("No se pudo comprobar si el prefijo ya existe en las líneas de crédito.\n") + why);
    default: return std::nullopt;
    }
}

}  // namespace product_identity
