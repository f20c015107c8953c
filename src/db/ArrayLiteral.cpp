/*
 * Writes a column of values as the text of one PostgreSQL array, element after element into a
 * string reserved in advance. Numbers and dates are formed in a stack buffer and appended between
 * quotes; an overflowed number, a date the buffer form does not cover, and the other types pass
 * through a string whose quotes and backslashes are escaped. An empty column gives "{}".
 */
#include "ArrayLiteral.h"

#include "db/TextForms.h"

namespace arrayliteral {

namespace {

// `text` quoted as an array element: within double quotes, a quote and a backslash escaped.
void putQuoted(QString& out, QStringView text) {
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    out += u'"';
}

// Appended in place: a quoted concatenation would first build its own string.
void putAscii(QString& out, const char* text, int n) {
    if (n <= 0) return;
    out += u'"';
    out += QLatin1StringView(text, n);
    out += u'"';
}

}  // namespace

QString of(const std::vector<Value>& column) {
    QString out;
    out.reserve(qsizetype(column.size()) * 16 + 2);
    out += u'{';
    char buf[textforms::kDecimalSize + 1];
    for (size_t k = 0; k < column.size(); ++k) {
        if (k > 0) out += u',';
        const Value& v = column[k];
        switch (v.type()) {
        // Left without quotes, because PostgreSQL reads a quoted "NULL" as the four-letter text
        // and not as a null.
        case Value::Type::Null: out += QLatin1StringView("NULL"); break;
        case Value::Type::Decimal: {
            const Decimal d = v.toDecimal();
            if (d.isOverflow()) putQuoted(out, d.toPlainString());
            else putAscii(out, buf, textforms::putDecimal(buf, d));
            break;
        }
        case Value::Type::Date: {
            const int n = textforms::putIsoDate(buf, v.toDate());
            // A length of 0 means no buffer form, and Qt's own text takes its place.
            if (n > 0) putAscii(out, buf, n);
            else putQuoted(out, v.toDate().toString(Qt::ISODate));
            break;
        }
        case Value::Type::DateTime: {
            const QDateTime dt = v.toDateTime();
            const int n = textforms::putIsoStamp(buf, dt);
            if (n > 0) putAscii(out, buf, n);
            else putQuoted(out, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
            break;
        }
        default: putQuoted(out, v.toString()); break;
        }
    }
    out += u'}';
    return out;
}

}  // namespace arrayliteral
