#pragma once
// asfpconcdp ("CDPS"): the member's certificates of deposit, opened by the member
// inquiry's option button with the member id. grdCertificados lists them newest first
// (number, currency, status, issue and maturity dates, amount, rate). Read only.
#include "MemberRowsView.h"

namespace inquiry::views {

class asfpconcdp : public MemberRowsView {
    Q_OBJECT
public:
    explicit asfpconcdp(QWidget* parent = nullptr);
};

}  // namespace inquiry::views
