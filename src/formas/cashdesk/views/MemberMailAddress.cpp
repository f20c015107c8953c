/*
 * Reads and updates a single column of the member's row, checking the address before any UPDATE is
 * sent.
 */
#include "MemberMailAddress.h"

#include "db/Connection.h"
#include "formas/cashdesk/apply/CashTransactionApply.h"
#include "office/MailAddress.h"

namespace cashdesk::views {

// An unknown member and one without an address both give true with empty text. When the query
// fails, *address keeps the value it had.
bool MemberMailAddress::read(const QString& member, QString* address) {
    Cursor r;
    if (!m_c.exec(QStringLiteral("SELECT cemailasoc FROM asmaestras WHERE cidasociad = ?"), {member.trimmed()}, &r))
        return false;
    *address = r.isEmpty() ? QString() : r.value(0, 0).toString().trimmed();
    return true;
}

bool MemberMailAddress::change(const QString& member, const QString& address, QString* why) {
    // Cleared first, because the caller tells a rejected address from a failed write by whether
    // this text is empty.
    why->clear();
    const QString typed = address.trimmed();
    if (!office::validMailAddress(typed)) {
        *why = apply::CashTransactionApply::invalidAddressMessage();
        return false;
    }
    return m_c.exec(QStringLiteral("UPDATE asmaestras SET cemailasoc = ? WHERE cidasociad = ?"), {typed, member.trimmed()});
}

}  // namespace cashdesk::views
