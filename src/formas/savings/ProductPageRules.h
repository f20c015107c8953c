#pragma once
// Where the rules of each page of the product screen plug in: the click and leave rules
// of its controls, and what a page adds when a product is shown, begun or modified. The
// screen makes one object per page and calls it at these points; each hook has a default
// that does nothing, so a page's rules are added by filling its class in.
//
//   attach       once, when the controls are built: connect clicks and leave checks
//                (parts.form names every control; parts.surface reads and sets them)
//   afterShow    after a product is shown (met_actuobjssql) and locked
//   afterNew     after the new-product defaults and editing state (met_actuobjsinc)
//   afterModify  after the modify editing state (met_actuobjsmod)
//   beforeSave   first thing of the save rules: the checks a box runs when it is left,
//                run again at save (page 1: the principal account's own check); false
//                refuses the save (its message shown by the hook)
#include <memory>

class FieldForm;
class ProductSurface;
class QWidget;

struct ProductScreenParts {
    QWidget* screen = nullptr;
    FieldForm* form = nullptr;
    ProductSurface* surface = nullptr;
};

class ProductPageRules {
public:
    explicit ProductPageRules(int page) : m_page(page) {}
    virtual ~ProductPageRules() = default;
    int page() const { return m_page; }

    virtual void attach(const ProductScreenParts&) {}
    virtual void afterShow(ProductSurface&) {}
    virtual void afterNew(ProductSurface&) {}
    virtual void afterModify(ProductSurface&) {}
    virtual bool beforeSave(ProductSurface&) { return true; }

private:
    int m_page;
};

// Page 1 "Opciones principales": identity, limits, accounts, accumulation, interest,
// channels and liquidation options.
class ProductPage1Rules : public ProductPageRules {
public:
    ProductPage1Rules() : ProductPageRules(1) {}
};

// Page 2 "Más opciones...": quota rule, admission fee, payroll projection, statuses,
// movements, contract document and entry type.
class ProductPage2Rules : public ProductPageRules {
public:
    ProductPage2Rules() : ProductPageRules(2) {}
};

// Page 3 "Otros parámetros ": accounts, availability, classification, withdrawal and
// liquidation options, multi-quota and authorised users.
class ProductPage3Rules : public ProductPageRules {
public:
    ProductPage3Rules() : ProductPageRules(3) {}
};

// The three pages' rules, in page order.
inline std::unique_ptr<ProductPageRules> makeProductPageRules(int page) {
    switch (page) {
    case 1: return std::make_unique<ProductPage1Rules>();
    case 2: return std::make_unique<ProductPage2Rules>();
    default: return std::make_unique<ProductPage3Rules>();
    }
}
