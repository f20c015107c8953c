#pragma once
// The checks of a credit line against the records that name it, free of widgets:
//   - the delete check: the tables that hold rows of the line, read in a fixed order with
//     one indexed existence read each, then another line's liquidation line and the
//     surplus-credit rows; a failed read refuses as well;
//   - the rows the line owns (its sources of funds, the reference-line rows it chose),
//     deleted with the line inside the delete's transaction;
//   - the use check of an option that cannot be cleared while the line has requests or
//     loans.
#include "db/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace line {

enum class CheckOutcome { Allowed, Refused, Failed };

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Allowed;
    QString table;     // the table that named the line (Refused)
    QString message;   // the refusal or the failed read's message
    bool allowed() const { return outcome == CheckOutcome::Allowed; }
};

// The tables that hold the line's code in ccodigolin, in the order the delete check reads them.
const QStringList& dependantTables();

inline const QString kSystemTitle = QStringLiteral("Mensaje del Sistema");
inline const QString kDeleteRefused = QStringLiteral("Línea no se puede borrar porque hay datos que dependen de ella");
inline const QString kInUse =
    QStringLiteral("Este parámetro no puede ser desmarcado si existen créditos ligados a la línea");

// Whether the line may be deleted.
CheckResult canDelete(Connection& c, const QString& code);
// Inside the delete's transaction, after the line's row: the rows the line owns.
bool deleteOwnedRows(Connection& c, const QString& code);
// The check, the owned rows and the line itself, in one transaction; a refused or failed
// delete leaves every table as it was.
CheckResult deleteLine(Connection& c, const QString& code);

// Whether an option may be cleared: no request, loan or loan snapshot of the line.
CheckResult canClearOption(Connection& c, const QString& code);

// Whether `table` holds a row whose ccodigolin is the line (one row read at most); empty
// when the read failed.
std::optional<bool> lineHasRows(Connection& c, const QString& table, const QString& code);

}  // namespace line
