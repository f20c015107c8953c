/*
 * Stamps a field with its grid column and keeps it on the current row unless that column is 0.
 */
#include "CounterMatrix.h"

namespace banks {

Field matrixCell(Field f, int pair) {
    f.cell = pair;
    f.sameRow = pair > 0;
    return f;
}

Field matrixHeading(const char* name, const char* caption, int pair) {
    return matrixCell(Field{QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Caption}, pair);
}

}  // namespace banks
