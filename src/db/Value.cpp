/*
 * Reads the one variant a Value holds as whatever type the caller asks for, leaving the variant
 * unchanged. Each conversion switches on the held type, and a kind with no sensible reading gives
 * a neutral result: zero, an empty text or an invalid date. Text is parsed anew on every call, and
 * toDate falls back on toDateTime for the forms it does not read itself. Equality is built on
 * these conversions, so values of different types can be equal.
 */
#include "Value.h"

#include "TextForms.h"

#include "core/Dates.h"
#include "core/Text.h"

bool Value::isNumeric() const {
    auto t = type();
    return t == Type::Integer || t == Type::Decimal || t == Type::Double;
}

// Zero counts as empty for the three numeric types, so a stored 0 cannot be told from Null here.
bool Value::isEmpty() const {
    switch (type()) {
    case Type::Null: return true;
    case Type::Integer: return std::get<qint64>(m_v) == 0;
    case Type::Decimal: return std::get<::Decimal>(m_v).isZero();
    case Type::Double: return std::get<double>(m_v) == 0.0;
    case Type::Text: return text::isBlank(std::get<QString>(m_v));
    case Type::Date: return dates::isEmptyDate(std::get<QDate>(m_v));
    case Type::DateTime: return dates::isEmptyDate(std::get<QDateTime>(m_v));
    }
    return true;
}

qint64 Value::toInt() const {
    switch (type()) {
    case Type::Integer: return std::get<qint64>(m_v);
    case Type::Decimal: return std::get<::Decimal>(m_v).toLongLong();
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    case Type::Double: return qint64(std::get<double>(m_v));
    case Type::Text: return ::Decimal::fromString(std::get<QString>(m_v)).toLongLong();
    default: return 0;
    }
}

::Decimal Value::toDecimal() const {
    switch (type()) {
    case Type::Integer: return ::Decimal((long long)std::get<qint64>(m_v));
    case Type::Decimal: return std::get<::Decimal>(m_v);
    case Type::Double: return ::Decimal::fromDouble(std::get<double>(m_v));
    case Type::Text: return ::Decimal::fromString(std::get<QString>(m_v));
    default: return ::Decimal();
    }
}

double Value::toDouble() const {
    switch (type()) {
    case Type::Integer: return double(std::get<qint64>(m_v));
    case Type::Decimal: return std::get<::Decimal>(m_v).toDouble();
    case Type::Double: return std::get<double>(m_v);
    // Parsed directly rather than through Decimal, so a text keeps decimals past the sixth;
    // unreadable text gives 0.
    case Type::Text: return std::get<QString>(m_v).trimmed().toDouble();
    default: return 0.0;
    }
}

QString Value::toString() const {
    switch (type()) {
    case Type::Null: return QString();
    case Type::Integer: return QString::number(std::get<qint64>(m_v));
    case Type::Decimal: return std::get<::Decimal>(m_v).toPlainString();
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written 0.3.
    case Type::Double: return QString::number(std::get<double>(m_v), 'g', 15);
    case Type::Text: return text::rtrim(std::get<QString>(m_v));
    case Type::Date: return dates::toDmy(std::get<QDate>(m_v));
    case Type::DateTime: return dates::toDmyHms(std::get<QDateTime>(m_v));
    }
    return QString();
}

// The view points into this Value's own text, untrimmed unlike toString, and holds only while the
// Value lives unchanged.
QStringView Value::textView() const {
    if (const QString* t = std::get_if<QString>(&m_v)) return *t;
    return {};
}

QDate Value::toDate() const {
    switch (type()) {
    case Type::Date: return std::get<QDate>(m_v);
    case Type::DateTime: return std::get<QDateTime>(m_v).date();
    case Type::Text: {
        // A day as ISO text, the usual form of a day an expression answers (a MAX over a
        // DATE column): read as it stands, without the date-time built to find it.
        QStringView text = std::get<QString>(m_v);
        text = text.trimmed();
        if (text.size() == textforms::kDateSize) {
            char latin1[textforms::kDateSize];
            // A character beyond ASCII becomes '?', which readIsoDate refuses, so such a text goes
            // on to toDateTime.
            for (int i = 0; i < textforms::kDateSize; ++i) latin1[i] = text[i].unicode() < 128 ? char(text[i].unicode()) : '?';
            if (const QDate d = textforms::readIsoDate(latin1, textforms::kDateSize); d.isValid()) return d;
        }
        return toDateTime().date();
    }
    default: return QDate();
    }
}

QDateTime Value::toDateTime() const {
    switch (type()) {
    case Type::Date: return QDateTime(std::get<QDate>(m_v), QTime(0, 0));
    case Type::DateTime: return std::get<QDateTime>(m_v);
    case Type::Text: {
        const QString s = std::get<QString>(m_v).trimmed();
        QDateTime dt = dates::fromDmyHms(s);
        if (dt.isValid()) return dt;
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (dt.isValid()) return dt;
        // Last resort: ten characters as the date, then eight from position 11 as the time. A bad
        // date makes the result invalid, a bad time only midnight.
        QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid()) return QDateTime();
        QTime t = s.size() > 11 ? QTime::fromString(s.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
        return QDateTime(d, t.isValid() ? t : QTime(0, 0));
    }
    default: return QDateTime();
    }
}

// Numbers meet as Decimals, so Integer 2 equals Double 2.0; dates meet as date-times, a Date
// standing for its midnight. Texts go through toString, so what rtrim removes makes no difference.
// Two Nulls are equal, unlike in SQL.
bool operator==(const Value& a, const Value& b) {
    if (a.isNumeric() && b.isNumeric()) return a.toDecimal() == b.toDecimal();
    if (a.isDate() && b.isDate()) return a.toDateTime() == b.toDateTime();
    if (a.type() != b.type()) return false;
    if (a.isText()) return a.toString() == b.toString();
    return a.m_v == b.m_v;
}
