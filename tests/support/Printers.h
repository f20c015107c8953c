/*
 * GoogleTest picks these overloads by argument type, so a failed comparison shows readable text;
 * an invalid date prints as a marker.
 */
#pragma once
// Readable GoogleTest failure output for the Qt and core value types.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("(invalid date)"));
}
// Milliseconds are printed so that times differing only within a second look different.
inline void PrintTo(const QDateTime& dt, std::ostream* os) {
    *os << (dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString()
                         : std::string("(invalid date-time)"));
}
inline void PrintTo(const Decimal& d, std::ostream* os) { *os << d.toPlainString().toStdString(); }
