#pragma once
// The ledger-account box of the line capture: the account's description among posting
// accounts, and the cost centres the cash desk distributes that account by. A failed
// statement is shown at once (our sentence, then the engine's text) and logged, never
// copied to the clipboard.
#include "formas/cashdesk/apply/CaptureHelpers.h"

#include <QString>
#include <vector>

class Connection;

namespace cashdesk::capture::extraordinary {

// busca_cuenta: the description of a posting account (cauxiliarc "S"); one blank for any
// other account and when the read fails.
QString busca_cuenta(Connection& c, const QString& account);

// cargar_centros2: what the cost-centre combo cmb_centrocosto shows.
struct DeskCentres {
    bool shown = false;                  // the combo and its label
    std::vector<apply::ListItem> items;  // description and code, in the answer's order
    QString chosen;                      // the first item's code, when the combo is shown
};
DeskCentres cargar_centros2(Connection& c, const QString& account);

}  // namespace cashdesk::capture::extraordinary
