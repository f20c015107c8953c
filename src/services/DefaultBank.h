#pragma once
// The default bank and the default account of a bank, as the bank screens offer them
// first: the default bank is the one bank marked cescogeban = "S" (or none); a bank's
// default account is its bainstbanc.cctabancar when that is one of the bank's accounts
// and within the user's scope, otherwise the first of the bank's accounts in scope.
#include "AccountScope.h"

#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace defaultbank {

struct Bank {
    QString code;   // empty when no bank is the default
    QString name;
};
// The default bank; false when the read failed (the connection's lastError() says why).
bool defaultBank(Connection& c, Bank* out);

// The bank's accounts within the scope, with the account columns asked for (plain
// names of bactasbanc; cctabancar always first) and a column por_defecto: "S" for the
// bank's default account, "N" for the others. The default account comes first, the
// others follow by number. False when the read failed or a column is not a plain name.
bool accountsOfBank(Connection& c, const QString& bank, const AccountScope& scope, Cursor* out,
                    const QStringList& columns = {});
// The bank's default account as above; empty when the bank has no account in scope.
bool defaultAccount(Connection& c, const QString& bank, const AccountScope& scope, QString* out);

}  // namespace defaultbank
