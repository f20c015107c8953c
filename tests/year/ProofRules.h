#pragma once
// The proof's own small rules of the chart and the calendar, written here so that the
// proof owes nothing to the code it proves: an account's branch by its code's segments,
// an account's nature by its class, and the first instant after a month.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace year::proof {

// The segments of a code of the chart ("3-302-  -  " gives "3", "302", "", "").
inline QStringList segments(const QString& code) {
    QStringList out = code.split(u'-');
    for (QString& s : out) s = s.trimmed();
    return out;
}

// Whether `account` lies in the branch of `head`: the head's filled segments, which come
// before its blank ones, are the account's first segments (an account is in its own branch).
inline bool inBranch(const QString& head, const QString& account) {
    const QStringList h = segments(head), a = segments(account);
    bool filled = false;
    for (int i = 0; i < h.size(); ++i) {
        if (h[i].isEmpty()) {
            for (int j = i; j < h.size(); ++j)
                if (!h[j].isEmpty()) return false;
            return filled;
        }
        if (i >= a.size() || a[i] != h[i]) return false;
        filled = true;
    }
    return filled;
}

// The class of an account: the first segment of its code.
inline QString classOf(const QString& code) { return segments(code).value(0); }
// Assets (class 1) and expenses (class 5) grow by their debits; liabilities, equity and
// income by their credits.
inline bool debitNature(const QString& code) { return classOf(code) == u"1" || classOf(code) == u"5"; }
inline bool income(const QString& code) { return classOf(code) == u"4"; }
inline bool expense(const QString& code) { return classOf(code) == u"5"; }

// The first instant after a month: whatever is dated before it, at any time of the
// month's last day, is of the month or before it.
inline QDateTime after(int year, int month) { return QDateTime(QDate(year, month, 1).addMonths(1), QTime(0, 0)); }

// A line's debits less credits.
inline Decimal debitLessCredit(const QString& kind, const Decimal& amount) { return kind.trimmed() == u"DB" ? amount : -amount; }

}  // namespace year::proof
