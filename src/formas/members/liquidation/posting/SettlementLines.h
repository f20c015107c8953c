#pragma once
// The liquidation line list curliquidacion: its one writer, the look-ups of the names the
// posting shows, and the charges switch that re-sorts the list.
//
// met_actualizacurliquidacion appends one line from the 27 values a posting gives
// (LineValues, named as they mean); the line pair is split into the liquidation line
// (characters 1 to 10) and the credit line (11 to 30), and the line takes nintnocanc
// (loan lines only), cval and nmontoaprobado from the screen's properties.
//
// met_traedetalle and met_traedetall2 read one column of one table through a closed list
// of look-ups (DetailLookup), each a fixed statement: no table or column name is ever
// passed in.
#include "formas/members/liquidation/LiquidationContext.h"

#include "services/Installation.h"

#include <array>

class Connection;

namespace members::liquidation {

struct LineValues {
    QString kind;              // ctipo: "PRO", "CRE", "CRG"
    QString number;            // cnumoperac
    QString description;       // cdetalle
    QDate startDate;           // dfechainic
    QString paymentForm;       // cformapago
    QString frequency;         // nfrecupago
    Decimal paymentsMade;      // nnumepagos
    Decimal quota;             // nmtocuotas
    Decimal principal;         // nmtoprinci
    Decimal balance;           // nsaldocred
    Decimal available;         // ndisponible
    Decimal interest;          // nmtointere
    Decimal charges;           // nmtocargos
    Decimal policy;            // nmtopoliza
    Decimal lateInterest;      // nmtomorato
    QString account;           // ccuentacon
    QString interestAccount;   // ccuentacoi
    QString movementKind;      // ctipomovim
    QString currency;          // ccodmoneda
    QString paidOff;           // ccancelado
    QString custodyMark;       // ccustodia
    Decimal principalApplied;  // nprincapro
    QDate lastPayment;         // dfeculabon
    QString changeOfLine;      // cpermliqui
    Decimal rateIncrement;     // nincreliqu
    QString lineAccount;       // ccuenuelin
    QString linePair;          // clineliqui (1-10) + ccodigolin (11-30)
};

// Appends the line; answers its position in the list.
int met_actualizacurliquidacion(LiquidationContext& ctx, const LineValues& v);

// The values a product line takes from its instance: "PRO", code-instance, description,
// start date, payment form ("CAJ" or "PLA"), frequency (the payroll type's first three
// letters), quota, account and currency; the amounts are the caller's.
LineValues productLineValues(const LiquidationProduct& row);

// The charges switch: client 0379, or product charges computed by the server.
bool chargesSwitchOn(const LiquidationContext& ctx, const Installation& in);

// The list re-sorted by kind descending ("PRO", "CRG", "CRE"), lines of one kind in their
// writing order.
void sortLinesByKindDescending(LiquidationContext& ctx);

// The closed list of one-value look-ups.
enum class DetailLookup {
    ProductDescription,   // decdeducci.cdesdeducc by ccoddeducc
};

// The trimmed value of the first row whose key equals `key`; empty when the statement
// fails or no row matches.
QString met_traedetalle(Connection& c, DetailLookup lookup, const QString& key);
// The trimmed value of every row whose key is one of `keys`, each followed by a comma,
// each row once (a code given twice, or empty, adds nothing more), by key; empty when no
// row matches or the statement fails.
QString met_traedetall2(Connection& c, DetailLookup lookup, const std::array<QString, 4>& keys);

// An amount as the projection form's labels show it ("999,999,999.99", trimmed).
QString shownAmount(const Decimal& amount);

}  // namespace members::liquidation
