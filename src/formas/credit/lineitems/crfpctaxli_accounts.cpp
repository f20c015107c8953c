/*
 * Looks one account up in the chart, turns the row into a verdict and the verdict into the user's
 * message. The order of the tests decides which verdict wins: a header account kept in another
 * currency is reported as a header, since the currency is compared last.
 */
#include "crfpctaxli_accounts.h"

#include "db/Cursor.h"
#include "services/Runners.h"
#include "services/SqlErrors.h"

namespace lineaccounts {

Account check(const QString& code, const QString& currency) {
    Account a;
    const QString account = code.trimmed();
    if (account.isEmpty()) return a;
    Cursor row;
    // A result of 0 is a failed read; an account not found is a good read with no row, so the two
    // get different verdicts.
    if (sqlqry(QStringLiteral("SELECT cdescripci, cauxiliarc, ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"), {account},
               &row)
        == 0) {
        a.verdict = Verdict::ReadFailed;
        a.error = sqlErrorMessage(lastSqlError());
        return a;
    }
    a.description = row.isEmpty() ? QString() : row.value(0, 0).toString().trimmed();
    if (row.isEmpty() || a.description.isEmpty()) a.verdict = Verdict::Missing;
    else if (row.value(0, 1).toString().trimmed() == u"N") a.verdict = Verdict::Header;
    else if (row.value(0, 2).toString().trimmed() != currency.trimmed()) a.verdict = Verdict::OtherCurrency;
    else a.verdict = Verdict::Posting;
    return a;
}

QString messageOf(const Account& a) {
    switch (a.verdict) {
    case Verdict::Header: return kOnlyPosting;
    case Verdict::Missing: return kMissing;
    case Verdict::OtherCurrency: return kOtherCurrency;
    case Verdict::ReadFailed:
        return QStringLiteral("No se pudo consultar la cuenta contable.\n") + a.error;
    default: return {};
    }
}

}  // namespace lineaccounts
