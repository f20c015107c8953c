#pragma once
// Taking and freeing a cash desk. A desk is held by one cashier through its occupation
// mark (cadefcajas.cocupacion "O" with the user in ccodigousu); the claim marks it only
// while it is still free, in one statement, so two workstations that both offered the
// desk cannot both take it.
#include <QString>

class Connection;

namespace cashdesk::window {

enum class Claim {
    Taken,     // the desk is now this user's
    Occupied,  // another user took it first (or it is gone)
    Failed,    // the statement failed; the engine's text is the connection's
};

// UPDATE cadefcajas ... WHERE ccodigocaj = ? AND cocupacion = 'D': taken when it touched
// exactly the one row.
Claim claimDesk(Connection& c, const QString& desk, const QString& user);

// desocupar_caja: the desk free ("D") with no user. False when the statement failed: the
// desk then stays occupied and no cashier can sign in to it until it is freed.
bool desocupar_caja(Connection& c, const QString& desk);

// Frees the desk; when that fails, records the statement in the error log and tells the
// user that the desk stays taken (our line, then the engine's text). False on failure.
bool freeDeskOrSay(Connection& c, const QString& desk);

// Frees the desk when it goes out of scope unless kept: every refusal of the window's
// opening frees the desk fully, whichever step refused.
class DeskRelease {
public:
    DeskRelease(Connection& c, const QString& desk) : m_conn(c), m_desk(desk) {}
    ~DeskRelease();
    DeskRelease(const DeskRelease&) = delete;
    DeskRelease& operator=(const DeskRelease&) = delete;
    void keep() { m_kept = true; }

private:
    Connection& m_conn;
    QString m_desk;
    bool m_kept = false;
};

}  // namespace cashdesk::window
