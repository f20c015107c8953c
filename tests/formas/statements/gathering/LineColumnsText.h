#pragma once
// Every column of each line, in order, as text: what two loads of the same lines must
// agree on.
#include "formas/statements/record/StatementLine.h"

#include <QStringList>
#include <vector>

inline QStringList columnsOf(const std::vector<statements::StatementLine>& lines) {
    QStringList out;
    for (const statements::StatementLine& line : lines) {
        QStringList row;
        for (const statements::LineColumn& c : statements::lineColumns()) row << c.get(line).toString();
        out << row.join(u'|');
    }
    return out;
}
