#pragma once
// The pass buttons of the two drafts pages (cmdgrabar_giros), no widget: the closed desk
// and the desk's cmanegiros checked, the marked drafts passed while the receipt may take
// another line, then the forms of payment brought forward. The all-members button first
// takes one member's drafts of one kind: the movement kind set from them and the member
// validated. A member in arrears served by a cashier without the arrears right gets the
// header's message and nothing is passed, on both pages. What only the window can do
// comes in as DraftWindow.
#include "DraftPassing.h"

#include <functional>

namespace cashdesk::drafts {

struct DraftWindow {
    std::function<bool()> closed;                                  // cerrada
    std::function<void(window::MovementKind)> setMovement;         // the movement-kind change handler
    std::function<void(const QString& memberId)> takeMember;       // the member field's validation
    std::function<bool()> permite_nueva_transaccion;
    std::function<PassContext()> context;
    // After a pass: the observations, the e-mail button, the receipt's total and the lines.
    std::function<void(const DraftPassing&)> passed;
    // "Formas de Pago" brought to the front; the all-members button ends line capture too.
    std::function<void(bool allMembers)> showPayments;
};

class DraftButtons {
public:
    DraftButtons(Connection& c, window::ReceiptCapture& capture, QString codcaja, DraftWindow window)
        : m_c(c), m_capture(capture), m_codcaja(std::move(codcaja)), m_window(std::move(window)) {}

    // cmdgrabar_giros of "Giros en Tránsito del Cliente" and of "Giros en tránsito pendientes".
    void memberPage();
    void allMembersPage();

    static QString closedMessage();

private:
    // The closed-desk and cmanegiros tests; false stops the button.
    bool deskTakesDrafts();
    // Runs the pass when the receipt may take a line; false when a check refused it.
    bool passIfRoom(bool allMembers);

    Connection& m_c;
    window::ReceiptCapture& m_capture;
    QString m_codcaja;
    DraftWindow m_window;
};

}  // namespace cashdesk::drafts
