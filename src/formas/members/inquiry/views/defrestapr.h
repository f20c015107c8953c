#pragma once
// defrestapr ("Estado de cuenta productos"): the account statement of one of the member's
// products, opened by the member inquiry's option button with the member id, the product
// code, its description and the inquiry. grdMovimientos lists the movements of the
// member's instances of that product oldest first. Read only.
#include "MemberRowsView.h"

namespace inquiry::views {

class defrestapr : public MemberRowsView {
    Q_OBJECT
public:
    explicit defrestapr(QWidget* parent = nullptr);
};

}  // namespace inquiry::views
