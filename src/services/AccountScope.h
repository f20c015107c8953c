#pragma once
// The bank accounts a user may work with (bactasusua). When the table holds any row, of
// any user, the restriction is on for everybody: a user sees only the accounts listed
// for that user, with the document types each allows. When it is empty every user sees
// every account. Screens load it once when they open and narrow their navigation,
// searches and lists with filter(); removing the last row lifts the restriction.
#include "db/Connection.h"
#include "db/SqlFilter.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class AccountScope {
public:
    // The restriction as bactasusua holds it now, for `user`; nothing when the table
    // cannot be read (the connection's lastError() says why).
    static std::optional<AccountScope> load(Connection& c, const QString& user);
    // No restriction: every account, every type.
    static AccountScope unrestricted() { return AccountScope(); }

    bool isOn() const { return m_on; }
    const QString& user() const { return m_user; }
    // The user's accounts, in account order (empty when the restriction is off).
    QStringList accounts() const;
    bool includes(const QString& account) const;
    // Whether the user may enter documents of `type` (CKS, DEP, NCR, NDB) on the
    // account: always while the restriction is off; never on an account not listed.
    bool allows(const QString& account, const QString& type) const;

    // The condition that keeps only the user's accounts: `column` (the account number,
    // qualified when the statement joins tables, e.g. "bactasbanc.cctabancar") among the
    // user's rows of bactasusua, the user bound; empty while the restriction is off.
    SqlFilter filter(const QString& column = QStringLiteral("cctabancar")) const;

private:
    struct Permissions {
        bool cheques = false, deposits = false, creditNotes = false, debitNotes = false;
    };
    bool m_on = false;
    QString m_user;
    QHash<QString, Permissions> m_accounts;
};

// A filter and another ANDed (either may be empty).
SqlFilter andFilters(const SqlFilter& a, const SqlFilter& b);
