#pragma once
// What the member listing reads when it opens: the filter lists (distinct description
// and code, by code; client 0355's employers limited to the user's while its switch is
// on), the server's date, the combos' rows (each read refusing the opening with its own
// message), the subsidy levels of client 0336, the provinces of clients 0114 and 0317,
// and the switches its probes decide.
#include "MemberListingChoices.h"

#include "db/Connection.h"
#include "db/Cursor.h"

#include <map>

namespace members::listing {

struct ComboSource {
    QString name;       // "Cur_Turnos"
    QString message;    // shown when it cannot be read
    QString title = QStringLiteral("Mensaje del sistema");
};

struct ListingOpening {
    bool opened = false;
    QString message, title;        // why not
    std::map<QString, Cursor> lists;   // "mpblstinst" -> (description, code)
    std::map<QString, Cursor> combos;  // "Cur_Turnos" -> (shown, code[, ...])
    Cursor subsidies;              // client 0336: (description, code), "No definido" 000 last
    Cursor provinces;              // clients 0114, 0317: (name, codprov, codigo)
    QString provinceMessage;       // the provinces could not be read
    QDate serverDate;
    ListingSwitches switches;
    bool employerRestriction = false;
};

// The combos in their reading order, with their refusals.
const std::vector<ComboSource>& comboSources(const Installation& in);
// The switches the probes decide.
ListingSwitches probeSwitches(const Installation& in);
ListingOpening openListing(Connection& c, const Installation& in, const QString& user, const QDate& workstationDate);

// The provinces' cantons (10-character codes under the province) or a canton's districts
// (13 characters), by code descending: (name, code, full code).
bool zonesUnder(Connection& c, const QString& code, int length, Cursor* out);

}  // namespace members::listing
