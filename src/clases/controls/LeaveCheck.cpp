/*
 * Joins a box's own check and the screen's Valid into the one answer that decides whether the user
 * may leave.
 */
#include "LeaveCheck.h"

#include "clases/forms/FieldValid.h"
#include "clases/forms/FillScope.h"

bool LeaveCheck::interactiveValid() {
    // A call made while the checks are still running is accepted without running them again.
    if (m_running) return true;
    m_running = true;
    bool ok;
    {
        FillScope fill;
        ok = ownCheck() && (!m_valid || m_valid());
    }
    m_running = false;
    return ok;
}

void LeaveCheck::watchLeaving(QWidget* self) {
    installValid(self, [this] { return interactiveValid(); });
}
