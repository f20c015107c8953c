#pragma once
// Field lists of the credit-line pages written by hand: a column's field as the record's
// metadata makes it (its control name, kind and width, so the screen finds and mirrors
// it), with the page's own caption, tip, mask or options.
#include "LinePages.h"

#include "schema/credit/LineColumns.h"
#include "services/GlobalState.h"

namespace line::fields {

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// The field of a column of the record; `caption` null keeps the metadata's.
inline Field column(const char* name, const char* caption = nullptr, const char* tip = nullptr) {
    const schema::credit::LineColumn* c = schema::credit::lineColumn(QString::fromLatin1(name));
    Field f;
    if (c)
        for (const Field& m : metadataFields(c->page))
            if (m.column == c->lower()) f = m;
    if (caption) f.caption = u8(caption);
    if (tip) f.tip = u8(tip);
    return f;
}
inline Field check(const char* name, const char* caption = nullptr, const char* tip = nullptr) {
    return column(name, caption, tip);
}
inline Field amount(const char* name, const char* caption, const char* mask, const char* tip = nullptr) {
    Field f = column(name, caption, tip);
    f.kind = FieldKind::Amount;
    f.mask = QString::fromLatin1(mask);
    f.length = 0;
    return f;
}
// An account row: the box, its search button and the account's locked description.
inline Field account(const char* name, const char* caption, const char* tip = nullptr) {
    Field f = column(name, caption, tip);
    f.kind = FieldKind::Account;
    f.extra = QStringLiteral("desc");
    return f;
}
inline Field list(const char* name, const char* caption, int length = 30) {
    Field f = column(name, caption);
    f.kind = FieldKind::Combo;
    f.length = length;
    return f;
}
// A choice group whose buttons store `codes`; with `vertical` the buttons stand one under
// the other.
inline Field choice(const char* name, const char* caption, const QStringList& options, const QStringList& codes,
                    bool vertical = false) {
    Field f = column(name, caption);
    f.kind = FieldKind::Option;
    f.options = options;
    f.values = codes;
    f.otherwise.clear();
    if (vertical) f.extra = QStringLiteral("vertical");
    return f;
}
inline Field heading(const char* name, const QString& caption, const char* tip = nullptr) {
    Field f{QString::fromLatin1(name), caption, FieldKind::Caption};
    if (tip) f.tip = u8(tip);
    return f;
}
inline Field besides(Field f) {
    f.sameRow = true;
    return f;
}
inline Field hiddenLabel(Field f) {
    f.caption.clear();
    return f;
}

// The installation's word for members: as it stands trimmed, or in lower case without blanks.
inline QString memberWord() { return globals().vpbc_asociado.trimmed(); }
inline QString memberWordLower() { return memberWord().toLower().remove(u' '); }

}  // namespace line::fields
