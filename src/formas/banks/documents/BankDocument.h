#pragma once
// A bank document as the bank-movements screen hands it to its save: the header values,
// the ledger lines as entered (with their cost-centre distributions), and what the save
// answers. The rules that turn these values into rows are in BankDocumentRules.h; the
// checks in BankDocumentChecks.h; the one-transaction save in BankDocumentSave.h.
#include "core/Decimal.h"
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "services/Dialogs.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bankdocs {

// One ledger line of CurDetAsie: the account without separators, one of debit and
// credit above zero, the rate held with two decimals (0 counts as 1 in the entry).
struct DocumentLine {
    QString ccuentacon;          // without the mask's separators
    Decimal nmontodebe;
    Decimal nmontohabe;
    QString cdocurefer;
    QString cdetalleli;
    Decimal ntipocambi = Decimal(1);
    QString ccodcentro;
    // The line's cost-centre distribution (its set, cnombrcurs not empty); none when the
    // line is not distributed.
    std::optional<std::vector<DistributionShare>> distribution;
};

// The typed bank data of a beneficiary without a member record (cur_infocuenta).
struct UnlinkedBeneficiary {
    QString cidentific;
    QString cctabancar;
    QString ctipocuenta;
    QString bank;                // into ccodbancas when bankInCcodbancas, else ccodbanca
    bool bankInCcodbancas = false;
};

struct DocumentInput {
    bool modification = false;   // false: a new document
    QString ccodibanca;          // the bank of the account
    QString cnombbanca;          // the bank's name (the entry's description)
    QString cctabancar;
    QString ctipodocum;          // CKS, DEP, NCR or NDB
    qint64 nnumdocume = 0;       // the number shown (for a typed number, the typed one)
    bool numberTyped = false;    // the number box was open and the user's number stands
    // A.1: the answer to the deposit-counter question; false leaves the counter alone.
    bool updateDepositCounter = true;
    QDate movementDate;
    QDate workingDate;           // vpbdfechahoy
    Decimal nmontomovi;
    Decimal amountAtModifyStart; // vpbn_montomovim, 0 for a new document
    QString cbenefbanc;
    QString description;         // at most 500 characters
    bool keptDescription = false;   // prp_cargadesc: the description came from an imported document
    QString cidasociad;          // the member tied to the document, empty when none
    QString ccodprovee;          // the supplier when "Ligar Proveedor" is ticked
    bool noNegociable = false;   // cesnegocia, written when the column exists
    QString reference;           // "# Ref. bancaria", when references are in use
    QString currencySign;        // the account's currency: sign and name for the entry
    QString currencyName;
    bool entryDateFollowsMovement = false;   // prp_cincfecbco not "N"
    std::optional<UnlinkedBeneficiary> unlinked;
    QString user;                // vpbc_codusuario
    std::vector<DocumentLine> lines;
};

// A refusal or a failure: the message as the user reads it, with its title and icon.
struct Message {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Stop;
    bool isEmpty() const { return text.isEmpty(); }
};

struct SaveResult {
    bool ok = false;
    enum class Step { None, Check, Begin, Number, Header, Balances, Counter, Entry, ExchangeDifference,
                      Lines, Reference, UnlinkedBeneficiary, Commit, Commitments, Expansion };
    Step step = Step::None;
    Message message;             // the refusal or the failing step's message
    bool referenceTaken = false; // refused because the bank reference is in use (open bafprefere)
    // On success.
    qint64 nnumdocume = 0;
    QString cstatusmov;
    QString ctiposaldo;
    QString cnumasient;          // empty when no entry was written
    QString ctipasient;
    QStringList notices;         // transient notices, shown after the commit
    QString key;                 // the account, type and number right-aligned in 15
};

}  // namespace bankdocs
