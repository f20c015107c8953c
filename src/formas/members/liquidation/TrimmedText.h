#pragma once
// Texts compared as trimmed without building the trimmed copies: the rows' key columns
// come padded from the tables, and the loops matching them run once per row.
#include "db/Value.h"

#include <QString>
#include <QStringView>

namespace members::liquidation {

inline bool sameTrimmed(QStringView a, QStringView b) { return a.trimmed() == b.trimmed(); }

// A value's text trimmed, sharing the text it holds when there is nothing to trim (the
// usual case on SQLite, whose rows keep the texts as they were written): no copy made to
// be trimmed, none allocated.
inline QString trimmedText(const Value& v) {
    if (const QString* held = v.held<QString>()) {
        const QStringView kept = QStringView(*held).trimmed();
        return kept.size() == held->size() ? *held : kept.toString();
    }
    return v.toString().trimmed();
}

}  // namespace members::liquidation
