#pragma once
// What the reconciliation screens share, as data without widgets: the reconciliation
// month of an account and its bounds, the document types that take part and the
// annulment type of each, and the origin codes of outstanding items with their order
// keys and their effect on the reconciled balances.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace reconciliation {

// An account's reconciliation month (bactasbanc.nmesconcil, nanoconcil). Month 0 (or
// any month outside 1 to 12) means the account is not set up for reconciliation.
struct Month {
    int month = 0;
    int year = 0;
    bool isSetUp() const { return month >= 1 && month <= 12 && year > 0; }
    bool operator==(const Month&) const = default;
};

// Day 1 at 00:00:00 and the last calendar day of the month in its year at 23:59:59;
// invalid for a month not set up.
QDateTime firstInstant(const Month& m);
QDateTime lastInstant(const Month& m);
// "d/M/yyyy HH:mm:ss", day and month without leading zero, as the bounds are printed.
QString instantText(const QDateTime& instant);
// The month a close moves the account to: the next one, 12 to 1 of the next year.
Month next(const Month& m);
// The month before (1 to 12 of the year before).
Month previous(const Month& m);
// The month number without leading zero ("1" to "12"), as an adjustment keeps it.
QString monthText(int month);
// The last day already reconciled while `m` is being reconciled: the last day of the
// month before. Invalid for a month not set up.
QDate lastReconciledDay(const Month& m);

// --- document types

// The four types a reconciliation works on, in the order the screens list them.
const QStringList& types();
bool isReconciliationType(const QString& type);
// Left out of every reconciliation query: the payment request "ORD" and every type
// whose third letter is "A" (the annulments).
bool isExcluded(const QString& type);
// "DEP" and "NCR" raise the balance; "CKS" and "NDB" lower it.
bool raisesBalance(const QString& type);
// The annulment type: the first two letters and "A", for a deposit "DPA".
QString annulmentType(const QString& type);

// --- origin codes of outstanding items

enum class Side { Books, Bank };
enum class Effect {
    None,              // listed apart (a difference) or a type that moves no reconciled balance
    AddToBank,         // added to the reconciled bank balance
    SubtractFromBank,  // subtracted from the reconciled bank balance
    AddToBooks,        // added to the reconciled book balance
    SubtractFromBooks, // subtracted from the reconciled book balance
};
struct Origin {
    QString code;   // six characters for the four types; "E" + type otherwise; "FDIF"
    int order = 0;  // the order key of the item
    Effect effect = Effect::None;
};
// The origin of an outstanding item of `side` and `type`.
Origin origin(Side side, const QString& type);
// The same document at the bank and in the books with different amounts.
Origin differenceOrigin();

}  // namespace reconciliation
