#pragma once
// met_fepaginte: moves a loan's interest-paid date forward by the days an interest payment
// covers. No control of the cashier window calls it; the loan posting may, inside its own
// transaction, so it refuses to write outside one and shows nothing itself: a failure
// answers its message for the caller to show after the rollback (the failed statement goes
// to the error log, never to the clipboard).
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace cashdesk::capture::extraordinary {

// The current row of the loan's payroll-instalment cursor.
struct InstalmentInterest {
    Decimal nmtointere;   // interest of the instalment
    Decimal nmtointeto;   // interest of the whole period
    QDate dfechacort;     // cut-off date
};

// Which interest of the instalment a payment covering it is compared with: the desk
// compares the instalment's own interest, the liquidation the whole period's.
enum class ComparedInterest { Instalment, WholePeriod };

// The new interest-paid date; none for a payment frequency of 0 days or less, which would
// divide by zero.
std::optional<QDate> newInterestPaidDate(int nfrecupago, const QDate& dfepaginte, const InstalmentInterest& instalment,
                                         const Decimal& paid, ComparedInterest compared = ComparedInterest::Instalment);

QString noFrequencyMessage(const QString& operation);
QString outsideTransactionMessage();

// Reads the loan, computes the date and writes crprestamo.dfepaginte. False with `error`
// set when a statement fails, the frequency is not positive, the loan is unknown or no
// transaction is open; nothing is written then.
bool met_fepaginte(Connection& c, const QString& operation, const InstalmentInterest& instalment, const Decimal& paid,
                   QString* error);

}  // namespace cashdesk::capture::extraordinary
