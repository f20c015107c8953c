#pragma once
// The ledger account a credit line posts to, as the line's account screen checks it: the
// account must be in the chart, be a posting account and be kept in the line's currency,
// so that no entry of the line's loans points to a missing, header or foreign account.
#include <QString>

namespace lineaccounts {

enum class Verdict {
    Blank,           // nothing typed
    Posting,         // in the chart, a posting account of the line's currency
    Header,          // in the chart, a header account
    Missing,         // not in the chart (or with no description)
    OtherCurrency,   // a posting account of another currency
    ReadFailed,      // the chart could not be read
};

struct Account {
    Verdict verdict = Verdict::Blank;
    QString description;   // the chart's description, when the account is there
    QString error;         // the failed read, as the user reads it
};

// Looks `code` (compared trimmed) up in the chart; `currency` is the line's.
Account check(const QString& code, const QString& currency);

// The message of a verdict that refuses the account; empty for Blank and Posting.
QString messageOf(const Account& a);

inline const QString kOnlyPosting = QStringLiteral("Solamente se aceptan cuentas de auxiliar");
inline const QString kMissing = QStringLiteral("Cuenta contable no existe");
inline const QString kOtherCurrency = QStringLiteral("La cuenta contable no corresponde a la moneda de la línea");
inline const QString kTitle = QStringLiteral("Mensaje del Sistema");

}  // namespace lineaccounts
