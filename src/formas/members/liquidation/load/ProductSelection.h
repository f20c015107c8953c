#pragma once
// The rules of the liquidation's product list as pure functions, so each case is plain to
// test: which of the member's instances enter the list, which rows the grid hides, how a
// listed row is classified for custody, and what a charge collects. Product codes are
// compared by their numeric value ("12" equals "0012"); an empty code matches nothing.
#include "formas/members/liquidation/LiquidationRecords.h"

#include "core/Decimal.h"

#include <QString>
#include <QStringList>
#include <array>

namespace members::liquidation {

bool sameProductCode(const QString& a, const QString& b);
bool amongProductCodes(const QString& code, const QStringList& codes);

// The custody codes of the member being loaded.
struct CustodyCodes {
    QString origin, destination;                  // the single pair
    std::array<QString, 4> origins{}, destinations{};
    bool multi = false;                           // several pairs
    bool labourCondition03Of0100 = false;         // client 0100 with labour condition "03" (one pair)
    bool toAccount = false;                       // ccambliqut "S": product 0001 is an origin
    bool liquidated = false;                      // the member's status is "L"

    // Every code that makes a row with no balance still a custody row.
    QStringList all() const;
};

// One instance of the member as read, with what the selection looks at.
struct ProductCandidate {
    QString code;
    Decimal principal, interest;
    QString priority;      // decdeducci.cprioridad, read as a number
    QString currency;      // decdeducci.ccodmoneda
    QString termSavings;   // decdeducci.cahorplazo (when the column exists)
    QString liquidatesTerm;   // decdeducci.cliqproaso (when the column exists)
};

struct SelectionRules {
    QString localCurrency;
    CustodyCodes custody;
    bool hasTermColumn = false;      // decdeducci.cahorplazo exists
    bool termSavingsOf015600 = false;   // client 015600 with decdeducci.cliqproaso
};

// Whether a (not frozen) instance enters the list.
bool listedAtLiquidation(const ProductCandidate& c, const SelectionRules& r);

// Whether the grid hides a row of this code (the list's filter).
bool hiddenFromGrid(const QString& code, const CustodyCodes& c);

// The custody mark of a listed row: "ORI", "DES" or empty.
QString custodyMark(const QString& code, const CustodyCodes& c);

// The next payment number: the stored one plus one, four digits.
QString nextPaymentNumber(const QString& stored);

// What a charge collects on an instance: with ccalculiqu "S", a percentage of the principal
// (applied on the balance) or of the interest (applied on the interest), else its fixed
// amount; otherwise nothing.
struct ChargeRule {
    QString ccalculiqu, cutilporce, caplisaldo, capliinter;
    Decimal nmtoporcen, nmontomtos;
};
Decimal chargeAmount(const ChargeRule& rule, const Decimal& principal, const Decimal& interest);

}  // namespace members::liquidation
