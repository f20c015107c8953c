#pragma once
// Small text helpers shared by every layer.
#include <QString>

namespace text {

// Pads on the left with `fill` to `width` characters (7 -> "007"); longer text is kept.
QString padLeft(const QString& s, int width, QChar fill = u'0');
// Drops trailing blanks: texts are stored and compared without them.
QString rtrim(const QString& s);
// True when the text is empty after trimming.
bool isBlank(const QString& s);
// Escapes %, _ and the escape character itself for a LIKE pattern with ESCAPE '\'.
QString escapeLike(const QString& s);

}  // namespace text
