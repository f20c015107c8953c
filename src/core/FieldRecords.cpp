/*
 * Builds the text of record fields: numbers take their rounding and form from Decimal, while
 * alignment pads or cuts by the character count of the text helpers.
 */
#include "FieldRecords.h"

#include "Text.h"

namespace records {

// The overflow value comes out as Decimal's overflow word, not as digits.
QString amount(const Decimal& v) { return v.toGroupedString(2); }

QString plainNumber(const Decimal& v) { return v.toString(2); }

QString tabbed(const QStringList& fields, bool endsWithTab) {
    QStringList trimmed;
    trimmed.reserve(fields.size());
    for (const QString& f : fields) trimmed << f.trimmed();
    QString out = trimmed.join(u'\t');
    // An empty list still yields a lone TAB here.
    if (endsWithTab) out += u'\t';
    return out;
}

QString blanks(int n) { return n > 0 ? QString(n, u' ') : QString(); }

QString leftAligned(const QString& t, int width) {
    const qsizetype n = text::characterCount(t);
    return n >= width ? text::leftCharacters(t, width) : t + blanks(int(width - n));
}

QString rightAligned(const QString& t, int width) {
    const qsizetype n = text::characterCount(t);
    return n >= width ? text::leftCharacters(t, width) : blanks(int(width - n)) + t;
}

}  // namespace records
