#pragma once
// The tables a benchmark's contenders leave, as text to compare: the rows of each read, a
// line a row, amounts at two decimals and texts trimmed; and the stop when they differ,
// with the first line that does.
#include "BenchDb.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace benchtables {

inline QString rowsText(Connection& c, std::initializer_list<const char*> reads) {
    QString out;
    for (const char* sql : reads) {
        Cursor rows;
        benchdb::check(c.exec(QString::fromLatin1(sql), {}, &rows), c, "state");
        for (int i = 0; i < rows.rowCount(); ++i) {
            for (int k = 0; k < rows.columnCount(); ++k) {
                const Value v = rows.value(i, k);
                out += (v.type() == Value::Type::Decimal || v.type() == Value::Type::Double ? v.toDecimal().toString(2)
                                                                                           : v.toString().trimmed()) +
                       u'|';
            }
            out += u'\n';
        }
    }
    return out;
}

inline void dieOnDifference(const char* engine, const QString& process, const QString& raw) {
    if (process == raw) return;
    const QStringList a = process.split(u'\n'), b = raw.split(u'\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i)) {
            std::fprintf(stderr, "process: %s\nraw:     %s\n", qPrintable(a.value(i)), qPrintable(b.value(i)));
            break;
        }
    benchdb::die(QStringLiteral("%1: the process and the raw statements left different tables").arg(QLatin1String(engine)));
}

}  // namespace benchtables
