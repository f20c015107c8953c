#pragma once
// The checks of a bank document's header fields, run when the user leaves the number, the
// date and the amount: each answers what the screen shows and what the box then holds,
// so the screen only applies the answer and tests weigh every rule alike.
//
// The date follows the real calendar (a reconciled February of 2100 has 28 days); with
// user periods the current period is found whatever its state, so a closed current
// period refuses its own dates instead of letting every date pass. A modification weighs
// the increase of the amount against the balance, as the save does.
#include "BankDocumentHeader.h"
#include "MovementRules.h"

#include "core/Decimal.h"
#include "formas/banks/documents/BankDocument.h"

#include <QDate>
#include <QString>

class Connection;

namespace movements {

// --- the number

struct NumberCheck {
    bankdocs::Message message;   // empty when the number passes
    bool keepFocus = false;      // the read failed: the focus stays
    bool resetToZero = false;    // the number is used: the box becomes 0
};
// A number other than 0 is looked up for the same account and type.
NumberCheck checkNumber(Connection& c, const QString& account, const QString& type, qint64 number);

// --- the date

// What the date check weighs besides the date.
struct DateRules {
    int ntipoperio = 1;          // 1: calendar months; otherwise the periods of codetaperi
    int niniperiod = 0, nfinperiod = 0;   // the fiscal year's start and end years
    int nmesconact = 0, nmescierre = 0;   // the current accounting month, the closing month
    bool noLaterThanToday = false;        // cnofechsup (where the column exists) is "S"
    static DateRules of(const MovementSwitches& s);
};
// Period kind 1: the date passes when y > E; or y = S, A > C and m >= A; or y = E and
// (m >= A or A > C).
bool calendarPeriodAdmits(const DateRules& r, const QDate& date);
// The last day already reconciled when `month` of `year` is being reconciled: the last
// day of the month before (31 December of the year before for month 1), by the
// reconciliation's own month rule; invalid for a month not set up (0).
QDate lastReconciledDay(int month, int year);

struct DateCheck {
    bankdocs::Message message;   // empty when the date passes
    bool resetToWorkingDate = false;   // a refused date goes back to the working date
    bool passed() const { return message.isEmpty(); }
};
DateCheck checkDate(Connection& c, const DateRules& r, const QString& account, const QDate& date, const QDate& workingDate);

// --- the amount

// curactsald: the account's balances and ledger accounts as the amount check reads them.
struct AccountBalances {
    Decimal nsaldactu, nmontosobr, nsaldtran, nmontotran;
    QString csobregira, ccuentacon, ccuentasob;
};
bool readAccountBalances(Connection& c, const QString& account, AccountBalances* out);

struct AmountInput {
    QString type;                // CKS, DEP, NCR, NDB
    Decimal amount;              // as typed
    Decimal amountAtStart;       // vpbn_montomovim: the stored amount in Modify, 0 for a new one
    bool mayOverdraw = false;    // vpbl_sobregirar
    QString account;             // the bank account, for the message
};
struct AmountCheck {
    std::vector<bankdocs::Message> messages;   // in the order shown
    bool keepFocus = false;
    Decimal amount;              // what the box holds afterwards
    QString lineAccount;         // line 1's ledger account (masked); empty: none
    BankLineAmounts line;        // line 1's debit and credit
};
AmountCheck checkAmount(const AmountInput& in, const AccountBalances& b);

}  // namespace movements
