#pragma once
// crfpbitges ("G. Crédito"): the member's collection-management log, opened by the member
// inquiry's option button with the member id. grdGestiones lists the entries newest first
// (date, operation, management, action, detail, user). Read only.
#include "MemberRowsView.h"

namespace inquiry::views {

class crfpbitges : public MemberRowsView {
    Q_OBJECT
public:
    explicit crfpbitges(QWidget* parent = nullptr);
};

}  // namespace inquiry::views
