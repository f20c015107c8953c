#pragma once
// Page 1 "Opciones principales" of the product screen, its controls' rules in four
// groups, each in a file of its own:
//   ProductPage1Identity.cpp   the code, name and prefix checks, the priority, the
//                              minimum and maximum, the three ledger accounts
//   ProductPage1Accumulation.cpp  "Acumula cuota", "Utiliza poliza" and the policy
//                              amount, which run the options lock
//   ProductPage1Interest.cpp   interest, capitalisation, surplus, "Es Póliza", the term
//                              saving, the variable rate
//   ProductPage1Channels.cpp   cash desks, overdraft, term, "Rebajar como producto
//                              financiero", special contracts
#include "ProductPageRules.h"

class ProductPage1Rules : public ProductPageRules {
public:
    ProductPage1Rules();

    void attach(const ProductScreenParts& parts) override;
    bool beforeSave(ProductSurface& s) override;
    std::optional<AccountFilter> searchFilter(const QString& button) const override;

private:
    void identityRules();
    void accumulationRules();
    void interestRules();
    void channelRules();

    // The principal account's check on leaving it (also at save); false keeps the focus.
    bool principalAccount();
    // The interest and expense accounts' check when they lose the focus: it never refuses.
    void secondaryAccount(const char* box, const char* button, const char* description);
    // Leaving the minimum or the maximum.
    bool limit(bool minimum);
    // Interest goes off (an unticked "Calcula intereses", a ticked surplus or policy mark).
    void interestOff();
};
