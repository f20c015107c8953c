/*
 * Stamps a journal entry's type and number on a loan with a single UPDATE.
 */
#include "LoanEntryLink.h"

#include "db/Connection.h"

bool fun_actasicred(Connection& c, const QString& entryType, const QString& entryNumber, const QString& operation,
                    int* loansTouched) {
    // Zeroed before the early returns, so the caller never reads a stale count.
    if (loansTouched) *loansTouched = 0;
    const QString op = operation.trimmed();
    if (op.isEmpty()) return true;
    if (!c.exec(QStringLiteral("UPDATE crprestamo SET ctipasient = ?, cnumasient = ? WHERE cnumoperac = ?"),
                {entryType.trimmed(), entryNumber.trimmed(), op}))
        return false;
    if (loansTouched) *loansTouched = c.rowsAffected();
    return true;
}
