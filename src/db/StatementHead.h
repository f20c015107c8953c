#pragma once
// The start of a statement's text, for the checks every statement meets before it is run
// (is it DDL, a rollback, a savepoint): those run once per statement, a row's insert
// included, so they look at the first letter before they compare any word. And whether two
// statement texts are one copy, told without comparing them.
#include <QString>
#include <QStringView>

namespace statementhead {

// The text from its first character that is not a blank (as QString::trimmed counts
// blanks) to its end.
inline QStringView afterBlanks(QStringView sql) {
    qsizetype at = 0;
    while (at < sql.size() && sql[at].isSpace()) ++at;
    return sql.sliced(at);
}

// True when `head` begins with `upperWord` (given in upper case ASCII), ignoring case. The
// first letter is compared before the rest, so that most statements are decided at once.
inline bool startsWithWord(QStringView head, QLatin1StringView upperWord) {
    if (head.isEmpty() || upperWord.isEmpty() || (head.front().unicode() | 0x20) != (upperWord.front().unicode() | 0x20))
        return false;
    return head.startsWith(upperWord, Qt::CaseInsensitive);
}

// True when `a` and `b` are copies of one text held in the same storage (a statement's text
// handed in row after row): the same text, told without comparing it. A text whose storage
// is shared cannot change while it is (a writer copies it first).
inline bool sameCopy(const QString& a, const QString& b) {
    return a.isSharedWith(b) && a.constData() == b.constData() && a.size() == b.size();
}

}  // namespace statementhead
