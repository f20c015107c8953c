#pragma once
// The check a box runs when the user leaves it (the screens' Valid). The box's own check
// comes first (a bound, a readable date), then the screen's. A refusal keeps the focus
// in the box; an accepting check may first correct the value (set by code, so it fires
// no user-change signal). Leaving by code (setFocus elsewhere) and focus lost to another
// window or a popup run no check.
#include <functional>

class QFocusEvent;
class QWidget;

class LeaveCheck {
public:
    using Check = std::function<bool()>;
    virtual ~LeaveCheck() = default;

    // The screen's Valid: true lets the user leave.
    void setValid(Check check) { m_valid = std::move(check); }
    // What leaving the box runs: the box's own check, then the screen's Valid.
    bool interactiveValid();

protected:
    // The box's own check; it shows its own message when it refuses.
    virtual bool ownCheck() { return true; }
    // Called by the box's focusOutEvent: runs interactiveValid for a user's leaving and
    // takes the focus back on a refusal.
    void checkOnFocusOut(QWidget* self, QFocusEvent* event);

private:
    Check m_valid;
    bool m_running = false;
};
