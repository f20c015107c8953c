/*
 * Proposes a key by scanning a column's codes in memory and adding one to the highest numeric one.
 * Gaps are not filled: after "0003" and "0007" comes "0008".
 */
#include "NextCode.h"

#include "GlobalState.h"
#include "core/Text.h"

namespace {

constexpr int kMaxWidth = 18;   // digits a qint64 holds without overflow

// The number a code of digits only stands for; -1 for any other code.
qint64 digitCode(const QString& code) {
    // "0012" gives 12 and "A12" gives -1, which never beats the starting highest of 0.
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > kMaxWidth) return -1;
    qint64 n = 0;
    for (QChar ch : c) {
        if (ch < u'0' || ch > u'9') return -1;
        n = n * 10 + (ch.unicode() - u'0');
    }
    return n;
}

}  // namespace

QString fun_proximo(const QString& table, const QString& column, int width) {
    Connection* c = dbOrNull();
    const QString t = table.trimmed(), col = column.trimmed();
    if (!c || width < 1 || width > kMaxWidth) return {};
    if (!Connection::isSafeIdentifier(t) || !Connection::isSafeIdentifier(col) || !c->columnExists(t, col)) return {};
    Cursor codes;
    if (!c->execTolerant(QStringLiteral("SELECT %1 FROM %2").arg(col, t), {}, &codes)) return {};
    qint64 highest = 0;
    for (int r = 0; r < codes.rowCount(); ++r) highest = std::max(highest, digitCode(codes.value(r, 0).toString()));
    // Smallest number too long for the width: for width 2 it is 100, so 99 in use yields no
    // proposal.
    qint64 limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    const qint64 next = highest + 1;
    if (next >= limit) return {};
    return text::padLeft(QString::number(next), width);
}
