#pragma once
// Small operations the receipt capture calls while a receipt is being put together: the
// cost centres and their expense concepts offered for an extraordinary expense line, and
// the change of a document sent to the member's change product instead of being paid
// out. A failed read is shown (stop icon, the engine's text) and leaves the list empty.
#include "core/Decimal.h"
#include "formas/cashdesk/capture/ReceiptCapture.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace cashdesk::apply {

struct ListItem {
    QString description, code, account;   // the account only for expense concepts
};

// cargar_centros: every cost centre, by description; the first is the one chosen.
std::vector<ListItem> cargar_centros(Connection& c);
// cargar_gastos: the expense concepts of the centre with the centre's ledger account, by
// description. `enabled` is false when no centre is chosen.
std::vector<ListItem> cargar_gastos(Connection& c, const QString& centre, bool* enabled = nullptr);

// vuelto_producto: what the capture knows of the form of payment being added and the
// change product of the cash parameters.
struct ChangeToProduct {
    QString member, desk, user;
    QDate today;
    QString ccoddeducc, ccodmovimi;     // the change product and its deposit movement type
    Decimal received, applied;          // of the form of payment being added
};
// What became of the change.
enum class ChangeOutcome {
    NoChange,     // received equals applied: nothing to send
    Added,        // the change line was appended; the form's applied amount becomes its received
    NotDefined,   // no change product (message shown): the form is saved with its change
    Failed,       // a statement failed (shown): the form of payment is not saved either
};
// Appends the deposit line of the change to the capture, creating the member's holding
// "001" of the change product first when there is none: in a transaction of its own with
// the member's row claimed and the audit line "1", the only row the capture writes.
ChangeOutcome vuelto_producto(Connection& c, const ChangeToProduct& change, window::ReceiptCapture* capture);
QString noChangeProductMessage();

}  // namespace cashdesk::apply
