#pragma once
// One database value: null, integer, exact Decimal, double, text, date or date-time.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <span>
#include <variant>
#include <vector>

class Value {
public:
    enum class Type { Null, Integer, Decimal, Double, Text, Date, DateTime };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(qint64 v) : m_v(v) {}
    Value(long v) : m_v(qint64(v)) {}
    Value(unsigned v) : m_v(qint64(v)) {}
    Value(const ::Decimal& v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(const QString& v) : m_v(v) {}
    // A text handed over (a trimmed copy, a built text): taken without a copy or a
    // reference count moved up and down.
    Value(QString&& v) noexcept : m_v(std::in_place_type<QString>, std::move(v)) {}
    Value(const char* v) : m_v(QString::fromUtf8(v)) {}
    Value(QLatin1String v) : m_v(QString(v)) {}
    Value(const QDate& v) { if (v.isValid()) m_v = v; }
    Value(const QDateTime& v) { if (v.isValid()) m_v = v; }
    Value(bool v) = delete;  // say "S"/"N" or 1/0 explicitly

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }
    bool isNumeric() const;
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date || type() == Type::DateTime; }
    // Null, an empty or blank text, a zero number or an empty date (see dates::isEmptyDate).
    bool isEmpty() const;

    // Conversions never fail: an unconvertible value gives the type's empty value.
    qint64 toInt() const;
    ::Decimal toDecimal() const;
    double toDouble() const;
    // Text without trailing blanks; numbers in plain form, dates as dd/MM/yyyy.
    QString toString() const;
    // The text as it is held, without a copy; empty for any other type.
    QStringView textView() const;
    // The value as it is held, when it holds a `T` (QString, ::Decimal, QDate, ...), without
    // a conversion or a copy; null when it holds another type. For the layer's binding of
    // every value of every row.
    template <typename T>
    const T* held() const {
        return std::get_if<T>(&m_v);
    }
    QDate toDate() const;          // also reads ISO and dd/MM/yyyy text
    QDateTime toDateTime() const;  // likewise

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, qint64, ::Decimal, double, QString, QDate, QDateTime> m_v;
};

using Params = std::vector<Value>;
// The values of one statement as the layer reads them on their way to the engine: a
// Params converts to it, and so does a caller's braced list, without a vector made for it.
using ParamView = std::span<const Value>;
