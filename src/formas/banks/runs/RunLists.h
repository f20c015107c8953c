#pragma once
// The bank and account lists of the bank process screens: the banks with at least one
// account whose switch (a column of bactasbanc named by our own code: cautorizar for the
// authorisation, ccontorden for the application) is "S", within the user's AccountScope,
// by name; the accounts of a bank with that switch, by number.
#include "db/Cursor.h"
#include "services/AccountScope.h"

#include <QString>

class Connection;

namespace runs {

class RunLists {
public:
    RunLists(Connection& c, AccountScope scope, QString switchColumn)
        : m_c(c), m_scope(std::move(scope)), m_switch(std::move(switchColumn)) {}

    // cnombbanca, ccodibanca, cescogeban, cctabancar.
    bool banks(Cursor* out);
    // cctabancar, ccodibanca, ccuentacon, cbenefbanc.
    bool accounts(const QString& bank, Cursor* out);
    // The default bank: the last of the list marked cescogeban "S", else the first; -1
    // for an empty list.
    static int defaultBankRow(const Cursor& banks);

private:
    bool scoped(QString sql, Params params, const QString& tail, Cursor* out);

    Connection& m_c;
    AccountScope m_scope;
    QString m_switch;
};

}  // namespace runs
