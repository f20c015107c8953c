#pragma once
// The text forms values take at the engines' C interfaces, written into and read from
// plain char buffers so that binding and reading need no allocation per value.
// Shared by the SQLite and PostgreSQL back ends; not for use above src/db.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <unordered_map>

namespace textforms {

// Room the writers below need at most.
constexpr int kDateSize = 10;     // "yyyy-MM-dd"
constexpr int kStampSize = 23;    // "yyyy-MM-dd HH:mm:ss.zzz"
constexpr int kDecimalSize = 48;  // sign, 39 digits, point

// "yyyy-MM-dd"; returns the length, 0 for a year outside 1..9999.
int putIsoDate(char* out, const QDate& d);
// A time stamp in its shortest ISO text: "yyyy-MM-dd" at midnight, "yyyy-MM-dd HH:mm:ss"
// otherwise, with ".zzz" when there are milliseconds. One text per instant, so equal
// stamps compare equal as texts and text order is time order. 0 as for putIsoDate.
int putIsoStamp(char* out, const QDateTime& dt);
// The shortest exact text of an amount ("-1234.5", "12"); returns the length.
int putDecimal(char* out, const Decimal& d);
// UTF-8 of `s` (lone surrogates become U+FFFD); `out` has room for 3 bytes per UTF-16
// unit. Returns the end of what was written.
char* putUtf8(char* out, QStringView s);

// A text cell's UTF-8 bytes as a QString, as QString::fromUtf8 makes it: ASCII (the usual
// code, name or description) widened as it stands, without the decoder's way.
QString readText(const char* s, qsizetype n);

// "yyyy-MM-dd" at the start of `s`; invalid otherwise.
QDate readIsoDate(const char* s, int n);
// An amount's text of `n` bytes (not NUL-terminated), read as Decimal::fromString reads
// it (zero when unreadable): the plain form ("-1234.56", "12") straight from the bytes,
// any other through Decimal::parse.
Decimal readDecimal(const char* s, int n);
// The date and time of exactly "yyyy-MM-dd[( |T)HH:mm[:ss[.fraction]]]" (milliseconds
// kept); false, and nothing set, for any other text.
bool readIsoStampParts(const char* s, int n, QDate* date, QTime* time);

// Such a text as a local date-time (invalid for any other text), for the cells of one
// result or of one transaction's results: each distinct stamp's QDateTime is built once
// (building one asks the C library for the zone's offset, a system call per stamp) and
// copied for the cells that repeat it. Cleared between results or transactions, so that a
// change of the zone is seen by the next one.
class IsoStampReader {
public:
    QDateTime read(const char* s, int n);
    void clear() { m_built.clear(); }

private:
    static constexpr size_t kMaxKept = 4096;
    std::unordered_map<qint64, QDateTime> m_built;
};

}  // namespace textforms
