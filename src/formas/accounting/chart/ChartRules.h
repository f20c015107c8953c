#pragma once
// The rules of the chart of accounts (cocatalogo) that the chart screen calls, as plain
// functions on a connection, without widgets:
//  - the check of a new code (the code box's exit), the parent check of a new account
//    and the delete checks, which read and never write;
//  - the values of a save (the row inserted, or the assignments of a change);
//  - the steps after a save and after a delete, and the copies of a new expense account
//    across the cost directions (client "E039"), which write inside the caller's
//    transaction: the account, its parent's switch and its copies change together;
//  - the look-up of the chart's search button, with the balance of the preliminary
//    posting for client "E048".
// Each answers an Outcome: accepted, or refused with the system's message and title (a
// refusal without a message when a read failed; error holds the engine's text).
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "core/Decimal.h"
#include "services/Dialogs.h"

#include <QString>
#include <vector>

class Connection;

namespace chartrules {

struct Outcome {
    bool ok = true;
    QString message;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::None;
    QString error;   // the engine's text when a statement failed

    static Outcome accepted() { return {}; }
    static Outcome refused(const QString& message, const QString& title, Dialogs::Icon icon = Dialogs::Icon::Exclamation);
    // Refused without a message of its own, after a failed statement.
    static Outcome failed(Connection& c);
    // Shows the message (when there is one) through Dialogs; answers ok.
    bool report() const;
};

// One account of the chart, as the checks read it.
struct Account {
    QString code, range, description;
    bool posting = true;   // cauxiliarc "S"
    int level = 0;
    Decimal ndebmesant, ncremesant, nmtodebito, nmtocredit;
    bool hasAmounts() const;   // any of the four amounts is not zero
};

// Reads one account by code (trailing blanks ignored). False when the read failed;
// *found tells whether the account exists.
bool readAccount(Connection& c, const QString& code, Account* out, bool* found);
// True when some line of codesgnoapli, codesgaplic or codesghist names the account; a
// look-up that fails counts as lines found.
bool hasLines(Connection& c, const QString& code);

// The check of a new code typed under a range, in the code box's order: no code (nothing
// checked), the code exists, the code lies outside its range, the parent cannot be read
// (refused without a message), the last segment is incomplete, the parent is missing.
struct CodeCheck : Outcome {
    int level = 0;
};
CodeCheck checkNewCode(Connection& c, const QString& code, const QString& rangeCode, const QString& mask);

// A new account under a posting parent is refused when the parent has any amount or any
// line in the three line tables. A failed read refuses without a message.
Outcome checkParentTakesChild(Connection& c, const QString& code);

// The delete checks: a header account is never deleted; a posting account only without
// amounts and without lines.
Outcome checkDelete(Connection& c, const QString& code);

// The screen's fields of one account, as the values of a save take them.
struct AccountFields {
    QString code, range, description, englishDescription, referenceAccount;
    Decimal nmtodebito, nmtocredit, ndebmesant, ncremesant;
    QString cctaactiva = QStringLiteral("S"), cpresupue = QStringLiteral("N"), cauxiliarc = QStringLiteral("S");
    QString chistorica = QStringLiteral("N"), cutidispor = QStringLiteral("N"), ccentrocos = QStringLiteral("N");
    int level = 0;
    QString crevaluaco = QStringLiteral("3");
    QString currency;
    // The tax reconciliation: cparcalren (the option, "S" or "N") is written when the
    // switch is on, nporcaplic when the column exists (the percentage shown, or 100.00
    // while the option stands at "No").
    bool withTaxSwitch = false;
    bool withPercentage = false;
    QString cparcalren = QStringLiteral("N");
    Decimal percentage = Decimal(100);
};
// The row of a new account, in the chart screen's column order.
ColumnValues insertValues(const AccountFields& f);
// The assignments of a change: the code, range, posting flag, level and amounts never
// change through a save.
ColumnValues updateAssignments(const AccountFields& f);

// After the save of an account, inside the save's transaction: its parent (when it has
// one) becomes a header account, not budgeted and not revalued.
Outcome afterSave(Connection& c, const QString& code);
// After the delete of an account, inside the delete's transaction (before or after the
// row's own delete: the deleted account never counts): when no other posting account
// remains below its parent, the parent becomes a posting account again. *shown gets the
// parent's code (the row to show), empty for a level-1 account.
Outcome afterDelete(Connection& c, const QString& code, QString* shown = nullptr);

// Client "E039": a new account with "5" in positions 1 and 3 is copied under every other
// direction-centre of codepadire whose direction begins with "5".
bool replicatesAcrossDirections(const QString& code);
struct ReplicaCandidate {
    QString code;
    bool exists = false;   // the account is already in the chart: it is not copied
};
// The candidate codes with their marks; a failed read refuses without a message.
Outcome replicaCandidates(Connection& c, const QString& code, std::vector<ReplicaCandidate>* out);
// Inside the save's transaction, after the account's own row: inserts a copy of the saved
// account under each candidate that does not exist (cparcalren under its switch, never
// nporcaplic). The copies get no parent switch and no mirror.
Outcome insertReplicas(Connection& c, const QString& savedCode, const std::vector<ReplicaCandidate>& candidates,
                       bool withTaxSwitch);

// The search window of the chart (BUSQUEDAS settings). For client "E048" it shows the
// balance of the preliminary posting (copreliminar) by the nature of the account's range.
struct ChartLookup {
    QString table, columns, headers, widths, key, title, masks;
    int columnCount = 0;
};
// False (with the engine's text in *error) when the preliminary chart cannot be read.
bool chartLookup(Connection& c, bool clientE048, const QString& mask, ChartLookup* out, QString* error = nullptr);
// The SQL expression of an account's balance by the nature of its range, over the
// columns of the row alias given (missing values count as 0).
QString balanceExpression(const QString& alias);

}  // namespace chartrules
