#pragma once
// "Lista de créditos": the loans the member guarantees, shown on demand by the main
// form's "Fianzas" button with the main form disabled until the list goes.
#include "LiquidationListForm.h"

namespace members::liquidation {

struct LiquidationContext;

class frmlistfiador : public LiquidationListForm {
    Q_OBJECT
public:
    frmlistfiador();
    // Shows the context's guarantor list (curcrfiador01).
    void showList(const LiquidationContext& ctx);
};

}  // namespace members::liquidation
