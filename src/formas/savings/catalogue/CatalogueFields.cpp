/*
 * Builds ready-made pieces of a catalogue screen's description, so that a screen only states what
 * differs; signOption itself goes through field.
 */
#include "CatalogueFields.h"

namespace products {

CatalogueSpec fourDigitCatalogue(const QString& screen, const QString& caption, const QString& table,
                                 const QString& keyColumn) {
    CatalogueSpec s;
    s.screen = screen;
    s.caption = caption;
    s.table = table;
    s.keyColumn = keyColumn;
    s.keyWidth = 4;
    s.padEmptyCode = true;
    s.opensFieldsOnCode = false;
    return s;
}

Field field(const QString& name, const QString& caption, FieldKind kind, int length, const QString& column, bool sameRow,
            const QString& mask) {
    // The initialiser follows the member order of Field, where the mask comes before the column,
    // the reverse of this function's parameters.
    Field f{name, caption, kind, length, mask, column};
    f.sameRow = sameRow;
    return f;
}

Field signOption(const QString& name, const QString& column) {
    Field f = field(name, QStringLiteral("Tipo de Operador:"), FieldKind::Option, 0, column);
    // Options and values pair up by position.
    f.options = {QStringLiteral("+"), QStringLiteral("--")};
    f.values = {QStringLiteral("+"), QStringLiteral("-")};
    return f;
}

}  // namespace products
