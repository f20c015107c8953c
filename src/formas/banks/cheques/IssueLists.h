#pragma once
// The lists of the cheque issue (bafpemicks), within the user's AccountScope: the banks
// that have a pending cheque ("CKS" in status "N"), the default bank first, then by name;
// the accounts of a bank with one, by name; the pending numbers of an account, highest
// first; the pending cheques up to a number, by number (client 0311: the member's name
// rebuilt for cheques of outside movements). And the printer kept per user and screen
// (func_direcimpre), in a row of this system's own.
#include "db/Cursor.h"
#include "services/AccountScope.h"
#include "services/Installation.h"

#include <QString>

class Connection;

namespace cheques {

class IssueLists {
public:
    IssueLists(Connection& c, AccountScope scope, Installation in) : m_c(c), m_scope(std::move(scope)), m_in(std::move(in)) {}

    // cnombbanca, ccodibanca, cescogeban.
    bool banks(Cursor* out);
    // cbenefbanc, cctabancar, cformconti.
    bool accounts(const QString& bank, Cursor* out);
    // nnumdocume, cbenefbanc.
    bool numbers(const QString& account, Cursor* out);
    // nnumdocume, dfechacrea (text dd/mm/yyyy), cbenefbanc, nmontomovi, lmarcadoas (1).
    bool cheques(const QString& account, qint64 upTo, Cursor* out);

private:
    bool scoped(QString sql, Params params, const QString& tail, Cursor* out);

    Connection& m_c;
    AccountScope m_scope;
    Installation m_in;
};

// The printer kept for a user and screen; empty when none. False when the read fails.
bool func_direcimpre(Connection& c, const QString& user, const QString& screen, QString* printer);
// Keeps the printer chosen for a user and screen (the row replaced).
bool keepPrinter(Connection& c, const QString& user, const QString& screen, const QString& printer);

}  // namespace cheques
