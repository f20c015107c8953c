#pragma once
// A budget transfer (prfpmatpar's process, no widget): amounts taken from open months of
// an origin account and given to one month of a destination account, as one budget
// document ("TRANSFE") in one transaction.
//
// Inside the transaction: the document number is drawn (so a rollback leaves no gap);
// each origin month is taken from only while its available amount covers the amount (the
// update itself holds the condition, so two workstations taking from one month never
// take more than it holds: the second is refused with the month's message); the
// destination receives exactly what the origins gave. The commit is checked: a failed
// commit is a failed transfer.
//
// Variants, by the installation's client code:
//  - "E039" moves the budgeted amount itself (nmontpre) and spreads every amount evenly
//    over the open months from its month to the closing month, the rounding remainder to
//    the last month, on both sides;
//  - "0047" and "0104" work with cost centres (the rows of each side's centre);
//  - the others: the origin's transferred-out column (nmontrea in a database without
//    nmontran), the destination's adjustment, the rows without a centre.
#include "BudgetFigures.h"

#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class Connection;

namespace budget {

enum class TransferVariant { Standard, SpreadBudgeted, Centres };
// The variant of the installation (the client code).
TransferVariant transferVariant();

// The budget period as the transfers read it when the screen opens.
struct TransferCalendar {
    QString ciniperpre, cfinperpre, cmespresup, cmescierre, cciepremes;
    int budgetMonth() const { return cmespresup.trimmed().toInt(); }
    int closingMonth() const { return cmescierre.trimmed().toInt(); }
    // The open months of the lock rule, in the budget year's order.
    std::vector<int> openMonths() const;
    // cannotrans of a month: the months after the closing month lie in the first budget
    // year, the others in the last.
    QString yearOf(int month) const;
};
// None with the message to show (the server's text, or that there is no parameters row).
std::optional<TransferCalendar> readTransferCalendar(Connection& c, QString* message);

struct TransferSide {
    QString account;
    QString centre;   // the variant with centres only
    QString name;     // the account's description
};

// One month of the origin offered in the grid.
struct TransferMonth {
    int month = 0;
    Decimal balance;   // the available amount ("E039": the budgeted amount)
    Decimal amount;    // typed by the user
};

class BudgetTransfer {
public:
    BudgetTransfer(Connection& c, TransferVariant variant, const TransferCalendar& calendar);

    // met_traemesespre: each open month whose balance the read finds above zero; a month
    // whose read failed is left out, its server text added to `errors`.
    std::vector<TransferMonth> originMonths(const TransferSide& origin, QStringList* errors) const;
    // The destination's available amount in `month`; none when the read failed.
    std::optional<Decimal> destinationAvailable(const TransferSide& destination, int month) const;

    struct Request {
        TransferSide origin, destination;
        std::vector<TransferMonth> months;   // the grid's rows
        int destinationMonth = 0;
        QString observation;
        QDateTime at;                        // the transfer date with the time of day
        Decimal destinationAvailable;        // shown, and printed on the voucher
    };
    struct Result {
        bool ok = false;
        bool numberFailed = false;   // no document number could be drawn: nothing to say
        QString message;             // the failing step's, shown before "La operación se cancelo"
        QString document;
        Decimal total;
        Cursor curmescpres;          // the voucher's rows, the months without an amount left out
    };
    Result run(const Request& r);

    // The amounts per month once `typed` (month, amount) is spread evenly over the open
    // months from each month to the closing month, each share rounded to two decimals
    // and the remainder given to the last month.
    std::map<int, Decimal> spread(const std::vector<std::pair<int, Decimal>>& typed) const;

    static QStringList voucherColumns();

private:
    QString rowCondition() const;
    Params rowKey(const TransferSide& side) const;
    bool take(const TransferSide& origin, int month, const Decimal& amount, Result& out);
    bool give(const TransferSide& destination, int month, const Decimal& amount, Result& out);
    bool record(const QString& document, const QDateTime& at, const TransferSide& side, int month, const Decimal& amount,
                const QString& action, const QString& observation, Result& out);
    void voucherRow(Cursor& rows, int month, const Decimal& balance, const Decimal& amount, const TransferSide& side,
                    const QString& action) const;

    Connection& m_c;
    TransferVariant m_variant;
    TransferCalendar m_calendar;
    BudgetShape m_shape;
    bool m_withYear = false;
};

}  // namespace budget
