#pragma once
// The rules of an extraordinary-concept line, without widgets: what the capture panel shows
// and opens for the chosen concept, the first cost centre and expense type of an expense
// concept, when the cost-centre distribution screen opens and what its shares make the
// amount, the checks before the line is saved and the columns it stores.
#include "core/Decimal.h"
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "formas/cashdesk/apply/CaptureHelpers.h"
#include "formas/cashdesk/lists/MemberLists.h"
#include "services/Installation.h"

#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::window {
struct TransactionLine;
}

namespace cashdesk::capture::extraordinary {

// The two bank-deposit procedures whose presence closes the document box for 0094.
bool hasBothDepositProcedures(const Installation& in);

// The discount screen of a "D" concept: the first matching row of the installation table.
QString discountScreen(const Installation& in, bool prp_usadescuento);

// What the panel does for the chosen concept.
struct ConceptControls {
    bool prp_centrocost = false;      // the concept goes through the distribution screen
    bool accountShown = false;        // Txtccuentacon, cmdBuscar, txtcdescripci
    bool accountEnabled = false;      // Txtccuentacon, cmdBuscar
    bool expenseListsShown = false;   // ccodcentro, cconcgasto and their labels
    bool documentEnabled = false;     // txtDocumento
    bool amountEnabled = false;       // txtmonto
    QString account;                  // what the account box takes: the concept's account
    QString screen;                   // cafpcanfac or a discount screen; empty for none
};
ConceptControls conceptControls(const lists::ExtraordinaryConcept& chosen, const Installation& in,
                                bool prp_usadescuento);

// The lists of an expense concept with their first entries chosen: every centre, the first
// centre's expense types and the account of the first pair (empty when there is none).
struct ExpenseChoice {
    std::vector<apply::ListItem> centres, expenses;
    QString centre, expense, account;
};
ExpenseChoice firstExpenseChoice(Connection& c);
// Another centre chosen: its expense types, the first chosen.
void chooseCentre(Connection& c, ExpenseChoice& choice, const QString& centre);

// The distribution cursor left by the distribution screen: absent when none exists yet.
using Distribution = std::optional<std::vector<DistributionShare>>;

// True when the distribution's current (first) row holds amounts.
bool holdsAmounts(const Distribution& d);
// Validating the account: the screen opens for a distributed concept when no distribution
// exists yet or the existing one holds amounts.
bool opensOnAccount(bool prp_centrocost, const Distribution& d);
// Validating the amount: it opens again for a distribution in amounts once the account and a
// positive amount are there.
bool opensOnAmount(bool prp_centrocost, const QString& account, const Decimal& amount, const Distribution& d);
// After the screen closed: a distribution in amounts makes the amount its total; one in
// percent (or none) leaves the amount as typed.
Decimal amountAfter(const Decimal& typed, const Distribution& d);

// What the save checks and stores for these lines.
struct LineInput {
    QString ccodconcep;
    QString account, document;
    bool expenseListsShown = false;
    QString ccodcentro, cconcgasto;   // of the expense lists
    bool deskCentreShown = false;     // cmb_centrocosto
    QString deskCentre;
    QString prp_nombrecurs;
    Decimal amount;
    bool withdrawal = false;
    Decimal capturedTotal;            // the lines already captured
    Decimal deskCash;                 // the desk's cash balance
};
// The first refusal in the save's order, or an empty text for a line that may be saved.
QString lineRefusal(const LineInput& line, const Installation& in);
// The columns of the line these concepts fill.
void storeColumns(window::TransactionLine& line, const LineInput& input);

}  // namespace cashdesk::capture::extraordinary
