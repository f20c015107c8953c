/*
 * Builds the merge file in memory and hands it to WholeFile in one piece. bytes runs the field
 * names and then the rows through the same line function, which joins the quoted values into one
 * text, and encodes that text once at the end. The options change only how names, blanks, line
 * breaks and the encoding are treated.
 */
#include "MailMergeData.h"

#include "services/WholeFile.h"

#include <QStringEncoder>

namespace {
// Appends the value quoted, without its trailing blanks, a quote inside it doubled.
void appendQuoted(QString& out, QStringView value, bool trim = true) {
    qsizetype n = value.size();
    while (trim && n > 0 && value.at(n - 1).isSpace()) --n;
    value = value.left(n);
    out += QLatin1Char('"');
    if (!value.contains(QLatin1Char('"'))) {
        out += value;
    } else {
        for (QChar ch : value) {
            if (ch == QLatin1Char('"')) out += QLatin1Char('"');
            out += ch;
        }
    }
    out += QLatin1Char('"');
}
// Windows-1252: Latin-1 with the printable characters of 0x80 to 0x9F; any other
// character becomes "?".
QByteArray windows1252(const QString& text) {
    // The entry at index i is the character of byte 0x80 + i; zero marks a byte without one.
    static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    // Runs over UTF-16 units, so a character outside the basic plane becomes two "?".
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] == c && c != 0) b = char(0x80 + i);
        out += b;
    }
    return out;
}
}  // namespace

// Trims whatever the options say, as it has no object to ask.
QString MailMergeData::quoted(const QString& value) {
    QString out;
    appendQuoted(out, value);
    return out;
}

QByteArray MailMergeData::bytes() const {
    QString text;
    auto line = [&](const QStringList& values, bool names) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (i > 0) text += QLatin1Char(',');
            QString v = names && m_options.upperNames ? values[i].toUpper() : values[i];
            if (m_options.flattenLines) {
                // The pair goes first, so CR LF becomes one blank and not two.
                v.replace(QLatin1String("\r\n"), QLatin1String(" "));
                v.replace(QLatin1Char('\r'), QLatin1Char(' '));
                v.replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            // Names lose their trailing blanks even when trimValues is off.
            appendQuoted(text, v, names || m_options.trimValues);
        }
        text += QLatin1String("\r\n");
    };
    line(m_fields, true);
    // Only a guess at the capacity, taking a row as up to twice the header's length; longer rows
    // still fit.
    if (!m_rows.empty()) text.reserve(text.size() * qsizetype(m_rows.size() + 1) * 2);
    for (const QStringList& row : m_rows) line(row, false);
    if (m_options.windows1252) return windows1252(text);
    QStringEncoder latin1(QStringConverter::Latin1);
    return latin1.encode(text);
}

bool MailMergeData::write(const QString& path, QString* error) const { return WholeFile::save(path, bytes(), error); }
