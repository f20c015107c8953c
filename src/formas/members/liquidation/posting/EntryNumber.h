#pragma once
// The liquidation's journal-entry number (met_creanumasiento), inside the firm run's
// transaction. The entry type's row is read first: a missing type shows "No se encontro
// el tipo de asiento" and answers 0. A liquidation that pays out through a payment
// request (kind 1 with an amount available) writes no journal entry and its records
// carry the liquidation number, so no number is claimed: the answer is the counter's
// value as it stands, the counter untouched. Otherwise the number is claimed once with
// JournalEntryWriter::claimNumber, which skips the numbers an entry already holds and
// leaves the counter one above the number answered, so two liquidations of the same type
// never draw the same number. -1 when a statement failed.
#include "formas/members/liquidation/LiquidationQuestions.h"

#include "core/Decimal.h"

#include <QString>

class Connection;

namespace members::liquidation {

struct EntryNumberAnswer {
    qint64 number = -1;   // the entry number; 0 unknown type; -1 a failed statement
    bool claimed = false;
    QString problem;      // the failing statement's text, when number is -1
};

EntryNumberAnswer met_creanumasiento(Connection& c, const LiquidationQuestions& questions, const QString& entryType,
                                     int payoutKind, const Decimal& available);

// The number as the entries hold it: ten digits, padded with "0" on the left.
QString entryNumberText(qint64 number);

}  // namespace members::liquidation
