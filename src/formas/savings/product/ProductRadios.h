#pragma once
// met_desactiradios: the options that only make sense for a product that accumulates
// quotas, made editable (1) or cleared and locked (any other value; the callers pass 2)
// at once. The effect of each control is one row of a table, applied to the controls'
// values and states directly: no click rule of a control runs.
#include "ProductSurface.h"

#include <vector>

namespace product_radios {

enum class Effect {
    Unchanged,
    Editable,
    EditableIfTicked,      // editable exactly when `other` is ticked
    EditableUnlessTicked,  // editable exactly when `other` is not ticked
    ClearLock,             // unticked (0) and locked
    ClearLockIfTicked,     // while `other` is ticked: unticked and locked; otherwise unchanged
    LockKeep,              // locked, value kept
    ClearKeep,             // unticked, state kept
    SetLock,               // set to `set` and locked
    ZeroHide,              // set to 0 and hidden with its label
    Hide,                  // hidden with its label
    Lock,                  // locked
};

struct Row {
    QString control;
    Effect on1;
    Effect on2;
    QString other;
    Value set;
};

const std::vector<Row>& table();

}  // namespace product_radios

void met_desactiradios(ProductSurface& s, int invoca);
