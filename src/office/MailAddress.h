#pragma once
// The one check of an e-mail address the system sends to or from: the statements'
// members, the desk's notices and vouchers, the member's address typed at the desk, and
// the sender's own (the settings' From address, the association's address). Whoever
// calls it names the member or the setting the address belongs to in its refusal.
#include <QString>

namespace office {

// One address: at most 254 characters; no control character (C0 U+0000 to U+001F, DEL
// U+007F, C1 U+0080 to U+009F), which a server would take as part of the recipient or a
// header would carry; no blank of any kind; none of the separators , ; : < > ( ) [ ] " \;
// one "@" between a local part and a domain of two or more labels parted by dots, none
// of them empty. Letters beyond ASCII are accepted.
bool validMailAddress(const QString& address);

// The address as a refusal shows it: each control character written as its code
// ("[U+0007]"), so the message shows what is wrong where the character itself would
// show nothing or break the line.
QString shownMailAddress(const QString& address);

}  // namespace office
