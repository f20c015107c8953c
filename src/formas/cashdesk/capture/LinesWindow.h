#pragma once
// What the lines page and the line panel ask of the cashier window that hosts them: the
// window's other parts shown again (the lines grid, the header, the control states), the
// header's rules, the desk's closed state and the window's currency, and the form of
// payment a deleted line takes with it. The window implements it; the lines know the
// window by nothing else.
#include <QString>

class DataSession;
class QWidget;

namespace cashdesk {
class HeaderRules;
}

namespace cashdesk::capture {

class LinesWindow {
public:
    // The window as a widget: the parent of the screens and dialogs opened over it, and
    // where a refusal's named control is looked for.
    virtual QWidget* widget() = 0;
    // The window's work cursors (the cost-centre lists, the provisional discount payment).
    virtual DataSession& cursors() = 0;
    // The header's rules over the window's capture (after the opening).
    virtual HeaderRules* headerRules() = 0;
    virtual void applyControlStates() = 0;
    virtual void refreshLines() = 0;
    virtual void showHeader() = 0;
    // The desk is closed today in the window's currency (asked afresh).
    virtual bool cerrada() = 0;
    // The window's currency (combomoneda1).
    virtual QString currency() const = 0;
    // The form of payment current in its grid (the first when none is) removed with a
    // deleted line; false when the receipt had none.
    virtual bool dropCurrentPayment() = 0;

protected:
    ~LinesWindow() = default;
};

}  // namespace cashdesk::capture
