#pragma once
// crfpconcau ("Características"): the characteristics of the member's loans, opened by the
// member inquiry's option button with the member id. grdCaracteristicas lists one loan a
// row (operation, line, dates, amount, rate, instalments, balance, status). Read only.
#include "MemberRowsView.h"

namespace inquiry::views {

class crfpconcau : public MemberRowsView {
    Q_OBJECT
public:
    explicit crfpconcau(QWidget* parent = nullptr);
};

}  // namespace inquiry::views
