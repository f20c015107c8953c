#pragma once
// Page 2 "Más opciones..." of the product screen, its controls' rules in three groups:
//   ProductPage2Quota.cpp      quota by amount or percentage (page 1's captions and
//                              masks follow), the bounds of the quota boxes, the
//                              admission fee, the online channels' percentage
//   ProductPage2Payroll.cpp    the payroll projection, the condition and the
//                              redistribution origin (a list without the product itself)
//   ProductPage2Movements.cpp  deposits, withdrawals, invoicing, third parties, credit
//                              availability, liquidity, the web channel, the entry date,
//                              the SINPE restriction, the contract and its template
#include "ProductPageRules.h"

class ProductPage2Rules : public ProductPageRules {
public:
    ProductPage2Rules();

    void attach(const ProductScreenParts& parts) override;
    void beforeShow(ProductSurface& s, const ProductControls& shown) override;
    void afterNew(ProductSurface& s) override;
    void afterModify(ProductSurface& s) override;

    // The folder the template dialog starts in: "Plantillas" under the root folder.
    static QString templateFolder();
    // The contract template's dialog ("Buscar Ruta del Documento"), from `startFolder`.
    void chooseTemplate(const QString& startFolder = templateFolder());

private:
    void quotaRules();
    void payrollRules();
    void movementRules();

    // The masks and upper bounds of page 1's minimum and maximum: whole numbers or two
    // decimals, when the installation gives percentages decimals.
    void limitMasks(bool decimals);
    // Leaving a quota box: its bounds from page 1's limits.
    struct BoundMessages {
        const char* negative;
        const char* negativeTitle;
        const char* between;
        const char* above;
        const char* below;
        const char* title;
    };
    bool bounds(const char* box, const BoundMessages& m);
    // Client 0008, product "0013": the multi-quota group follows the quota by amount.
    bool multiQuotaProduct() const;
    // The redistribution origins without the product of code `own`.
    void fillOrigins(const QString& own);
};
