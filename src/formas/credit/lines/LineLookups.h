#pragma once
// What the credit-line screen looks up besides the line: the ledger account of an
// account slot (met_buscadetcta) and the kinds of items attached to a line that the page
// "Derechos" lists (curderechos0401), as compiled-in typed descriptors whose statement is
// built from them and checked against the schema, never from stored SQL text.
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace line {

// The account column of each slot 1..17 (slot 6 has none).
QString accountColumn(int slot);
// The slot of an account column (1..17); 0 when the column is no account slot.
int accountKindOf(const QString& column);
// The slots the row-to-control step looks up, in its order.
const std::vector<int>& shownAccountSlots();

struct AccountLookup {
    bool ok = false;          // found and acceptable
    QString description;      // what the slot's box shows
    QString message;          // "Solamente se aceptan cuentas de auxiliar" for a header account
};
inline const QString kOnlyPostingAccounts = QStringLiteral("Solamente se aceptan cuentas de auxiliar");
inline const QString kAccountNotFound = QStringLiteral("No se ha encontrado la cuenta contable o no es válida.");
// The account of the chart with that code in the line's currency. A header account
// (cauxiliarc "N") is refused whatever its description, so no loan posts to it.
AccountLookup lookupAccount(Connection& c, const QString& code, const QString& currency);

// One kind of attached items.
struct RightsColumn {
    QString heading;
    QString expression;   // "a.col", "b.col" or, for the rate, "a.ntasarefer + a.ntasamargi"
    QStringList uses;     // the columns it reads, as "a.col" / "b.col" (checked against the schema)
};
struct RightsKind {
    QString name;          // cdescripci
    QString table;         // alias a
    QString catalogue;     // alias b; empty when none
    QString itemColumn;    // a's column joined to the catalogue and ordered by
    QString catalogueKey;  // b's column it equals
    std::vector<RightsColumn> columns;
};
const std::vector<RightsKind>& rightsKinds();
// The statement of a kind for one line (the line code bound); empty when a table or a
// column it names is not in the schema.
QString rightsStatement(Connection& c, const RightsKind& k);
// The grid's headings of a kind, one per column.
QStringList rightsHeadings(const RightsKind& k);
// The rows of a kind for the line (columns c1, c2, ... in the order of the headings).
bool readRights(Connection& c, const RightsKind& k, const QString& lineCode, Cursor* out);

}  // namespace line
