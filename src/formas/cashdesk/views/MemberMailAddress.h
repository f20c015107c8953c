#pragma once
// The member's e-mail address that payment vouchers go to (asmaestras.cemailasoc): read
// and changed by the cashier window's "Email" screen. A plain class over one connection;
// the change is one parameterised statement.
#include <QString>

class Connection;

namespace cashdesk::views {

class MemberMailAddress {
public:
    explicit MemberMailAddress(Connection& c) : m_c(c) {}
    // False when the read failed (the engine's text is in the connection).
    bool read(const QString& member, QString* address);
    // False when the address is not valid (nothing written, `why` says so) or the write
    // failed (the engine's text is in the connection, `why` empty).
    bool change(const QString& member, const QString& address, QString* why);

private:
    Connection& m_c;
};

}  // namespace cashdesk::views
