#pragma once
// What the forms of payment ask of the cashier window that hosts them: the window's other
// pages shown again (the lines, the header, the control states, the day's receipts and
// the balances), the desk's questions that only the window answers, and its receipt
// printer. The window implements it; the forms of payment know the window by nothing
// else.
#include "core/Decimal.h"

#include <QString>

#include <functional>

class DataSession;
class QWidget;

namespace office {
class MailQueue;
}
namespace cashdesk::capture {
class LinePanel;
}
namespace cashdesk::window {
struct OpenDesk;
}

namespace cashdesk::payments {

class PaymentsWindow {
public:
    // The window as a widget: the parent of the dialogs and screens opened over it.
    virtual QWidget* widget() = 0;
    virtual const window::OpenDesk& desk() const = 0;
    // The window's work cursors (the cost-centre lists, the discount screens' payments).
    virtual DataSession& cursors() = 0;
    virtual void applyControlStates() = 0;
    virtual void refreshLines() = 0;
    virtual void showHeader() = 0;
    virtual void cargar_transacciones() = 0;
    virtual void cargar_saldos() = 0;
    // The desk is closed today in the window's currency (asked afresh).
    virtual bool cerrada() = 0;
    // The mandatory-products check before the apply; true lets the receipt be applied.
    virtual bool met_obligatorios() = 0;
    // The window's currency (combomoneda1).
    virtual QString currency() const = 0;
    // The line panel's state of the receipt being captured; null before the first line.
    virtual capture::LinePanel* lineState() const = 0;
    // The receipt printer the apply calls after its commit.
    virtual std::function<void(const QString&, const QString&, bool, const QString&)> receiptPrinter() = 0;
    // The queue the receipts' e-mails are sent through, off the window's thread.
    virtual office::MailQueue* mailQueue() = 0;
    // The cash count recorded a count (prp_arqueada): the total counted in the currency.
    virtual void countRecorded(const QString& currency, const Decimal& total) = 0;

protected:
    ~PaymentsWindow() = default;
};

}  // namespace cashdesk::payments
