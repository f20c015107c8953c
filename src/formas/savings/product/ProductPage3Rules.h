#pragma once
// Page 3 "Otros parámetros " of the product screen, its controls' rules in two groups:
//   ProductPage3Accounts.cpp  the current, previous and liquidation accounts with their
//                             searches, the availability tick with its percentage,
//                             blocking tick and credit line, client 0126's days
//   ProductPage3Options.cpp   the withdrawal commission (0272), the disbursement window
//                             (0045), the partial withdrawals (0462), the membership
//                             time (0435), the minimum amount (0474), the IBAN
//                             consecutive and the multi-quota group of client 0008
#include "ProductPageRules.h"

class ProductPage3Rules : public ProductPageRules {
public:
    ProductPage3Rules();

    std::optional<AccountFilter> searchFilter(const QString& button) const override;

private:
    void accountRules();
    void optionRules();
    void multiQuotaRules();

    // The current and previous accounts' check on leaving; false keeps the focus.
    bool ownAccount(const char* box, const char* button, const char* description);
    // The liquidation account's check on leaving.
    bool liquidationAccount();
};
