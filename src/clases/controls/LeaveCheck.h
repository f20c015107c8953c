#pragma once
// The check a box runs when the user leaves it (the screens' Valid). The box's own check
// comes first (a bound, a readable date), then the screen's. A refusal keeps the focus
// in the box; an accepting check may first correct the value. The checks run inside a
// FillScope, so corrections fire no user-change handler. The leaving itself is watched
// by the framework's field check (installValid, FieldValid.h), so runValid(box) runs the
// same checks; screens give these boxes their Valid through setValid.
#include <functional>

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
    // Called once by the box's constructor.
    void watchLeaving(QWidget* self);

private:
    Check m_valid;
    bool m_running = false;
};
