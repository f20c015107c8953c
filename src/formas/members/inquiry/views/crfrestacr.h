#pragma once
// crfrestacr ("Estado de cuenta créditos"): the account statement of one of the member's
// loans, opened by the member inquiry's option button with the member id, the operation
// number and the inquiry. grdMovimientos lists the loan's applied movements oldest first
// with the balance each left. Read only.
#include "MemberRowsView.h"

namespace inquiry::views {

class crfrestacr : public MemberRowsView {
    Q_OBJECT
public:
    explicit crfrestacr(QWidget* parent = nullptr);
};

}  // namespace inquiry::views
