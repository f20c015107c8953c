#pragma once
// Small text helpers shared by every layer.
#include <QString>

namespace text {

// Pads on the left with `fill` to `width` characters (7 -> "007"); longer text is kept.
QString padLeft(const QString& s, int width, QChar fill = u'0');
// Drops trailing blanks: texts are stored and compared without them.
QString rtrim(const QString& s);
// A name kept in three fixed parts (characters 1-12, 13-24, 25-42), each without trailing
// blanks, joined by single blanks.
QString threePartName(const QString& stored);
// True when the text is empty after trimming.
bool isBlank(const QString& s);
// Escapes %, _ and the escape character itself for a LIKE pattern with ESCAPE '\'.
QString escapeLike(const QString& s);

// Characters as the engines count them for a column's width: code points, so a
// character outside the BMP (an emoji, a surrogate pair in UTF-16) counts once.
qsizetype characterCount(QStringView s);
// The first `n` characters, never cutting a surrogate pair in half.
QString leftCharacters(QStringView s, qsizetype n);
// `n` characters from character `from` on (all the rest when n < 0), on whole characters.
QString midCharacters(QStringView s, qsizetype from, qsizetype n = -1);

}  // namespace text
