#pragma once
// The header fields of the bank document screens (bank movements, payment requests) as
// their field lists write them: a field by name, caption, kind, length and mask, and one
// placed on the row of the field before it.
#include "clases/forms/FieldPanel.h"

namespace movements {

inline Field headerField(const char* name, const char* caption, FieldKind kind, int length = 0, const char* mask = "") {
    Field f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    f.length = length;
    f.mask = QString::fromLatin1(mask);
    return f;
}

inline Field beside(Field f) {
    f.sameRow = true;
    return f;
}

}  // namespace movements
