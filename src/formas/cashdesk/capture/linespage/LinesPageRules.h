#pragma once
// The buttons of the cashier window's lines page as rules without widgets: the refusals of
// the new-line button in their order, the modify button's, and those of "Ver créditos" and
// "Ver productos". Each refusal is shown here (scripted dialogs in tests) and answers
// where the focus goes.
#include <QString>

namespace cashdesk::window {
struct TransactionLine;
}

namespace cashdesk::capture::linespage {

// What the window knows when new line is pressed.
struct NewLineFacts {
    bool closed = false;               // cerrada
    bool arrearsRefused = false;       // no arrears right and loans in arrears
    bool productsAndCredits = true;    // the transaction kind
    QString memberId, clientName, receiptNumber;
    bool pendingChargesToAdd = false;  // pending charges not yet lines of the receipt
};

enum class NewLine {
    Refused,         // a message was shown; `focus` names the box to focus, if any
    PendingCharges,  // the pending charges become lines instead of opening the panel
    OpenPanel,       // the panel may open (the lines limit is the panel's own rule)
};

struct NewLineAnswer {
    NewLine what = NewLine::Refused;
    QString focus;
};

// Steps 1 to 5 of the new-line button; the pending charges' own message is the header's.
NewLineAnswer newLineStep(const NewLineFacts& facts);

// The modify button over the current line (null: none): false with its message.
bool modifyAllowed(bool closed, const window::TransactionLine* current);

// "Ver créditos" and "Ver productos" before their screens open: the closed desk, then a
// member is needed ("Debe seleccionar el " and the installation's word for member).
// `paymentForms` is client 0449's check of the user's forms of payment (credits only):
// no value when it does not apply or its call failed (`failed` true: nothing more
// happens), else the answer's cadena.
struct DetailFacts {
    bool closed = false;
    QString memberId, memberWord;
    bool paymentFormsFailed = false;
    bool paymentFormsChecked = false;
    QString paymentForms;
};
bool detailScreenAllowed(const DetailFacts& facts, bool credits, QString* focus);

}  // namespace cashdesk::capture::linespage
