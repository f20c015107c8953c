#pragma once
// The rules of each page of the product screen: the click and leave rules of its
// controls, and what a page adds when a product is shown, begun or modified. The screen
// makes one object per page and calls it at these points:
//
//   attach       once, when the controls are built: binds the rules to the controls and
//                connects each control's rule to its widget (a click: the user ticked a
//                box, chose an option or an entry, pressed a button, clicked the date; a
//                leave check: the user leaves a box)
//   beforeShow   before a product's values reach the controls (lists that depend on
//                the product shown are filled first, so its values find their entries)
//   afterShow    after a product is shown (met_actuobjssql) and locked
//   afterNew     after the new-product defaults and editing state (met_actuobjsinc)
//   afterModify  after the modify editing state (met_actuobjsmod)
//   beforeSave   first thing of the save rules: a box's own check run again at save
//                (page 1: the principal account); false refuses the save, with the
//                check's own message shown
//
// The rules act on a ProductSurface only, so a page runs as an event script without a
// widget: bind() it to a ProductSurfaceState, set a control as the user would, then
// click() or leave() it and read the controls, the messages (Dialogs) and the focus.
// A value set by code (the framework, the options lock or another rule) runs no click
// rule: only the widgets' user-change signals reach click().
#include "ProductColumnList.h"
#include "ProductSurface.h"

#include "services/Dialogs.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class FieldForm;
class ProductWidgetSurface;
class QLabel;
class QWidget;

// What the page rules read of the screen besides its controls; the screen keeps it up to
// date (the mode and prp_cmodctacon at every start of new or modify mode).
struct ProductRuleState {
    const ProductColumnList* list = nullptr;
    bool creating = false;          // new mode
    bool prp_cmodctacon = true;     // the accounting parameters allow changing accounts
    bool prp_cusdecimal = false;    // page 1's limits take decimals for percentages
    bool prp_cahortiempo = false;   // client 0287's savings by time percentage
    QString prp_ccodeductm;         // ... and its product
    ProductListItems origins;       // curprorige: the redistribution origins read at opening
};

struct ProductScreenParts {
    QWidget* screen = nullptr;
    FieldForm* form = nullptr;
    ProductWidgetSurface* surface = nullptr;
    const ProductRuleState* state = nullptr;
    QLabel* tipLabel = nullptr;     // lbtDescripTip
};

class ProductPageRules {
public:
    explicit ProductPageRules(int page) : m_page(page) {}
    virtual ~ProductPageRules() = default;
    int page() const { return m_page; }

    void bind(ProductSurface& s, const ProductRuleState& state);
    virtual void attach(const ProductScreenParts& parts);
    virtual void beforeShow(ProductSurface&, const ProductControls&) {}
    virtual void afterShow(ProductSurface&) {}
    virtual void afterNew(ProductSurface&) {}
    virtual void afterModify(ProductSurface&) {}
    virtual bool beforeSave(ProductSurface&) { return true; }

    // The user changed `control` (its new value already in it).
    void click(const QString& control);
    // The user leaves `control`: false refuses, and the focus stays in it.
    bool leave(const QString& control);
    bool hasClick(const QString& control) const { return m_clicks.contains(control.toLower()); }
    bool hasLeave(const QString& control) const { return m_leaves.contains(control.toLower()); }
    // The accounts a search button of this page offers, at the moment of the search.
    virtual std::optional<AccountFilter> searchFilter(const QString&) const { return std::nullopt; }

protected:
    using Icon = Dialogs::Icon;
    void onClick(const char* control, std::function<void()> rule);
    void onLeave(const char* control, std::function<bool()> rule);

    ProductSurface& s() const { return *m_surface; }
    const ProductRuleState& state() const { return *m_state; }
    const ProductColumnList& list() const { return *m_state->list; }
    bool client(std::initializer_list<const char*> codes) const { return list().isClient(codes); }
    // The product code of the code box, zero-padded to four digits.
    QString productCode() const;

    // A message box, as every rule shows it.
    static void say(const QString& text, const QString& title, Icon icon);
    // Leaving an amount box: a negative value is refused with `text`.
    bool refuseNegative(const char* control, const QString& text, const QString& title = QStringLiteral("Error:"),
                        Icon icon = Icon::Exclamation) const;

private:
    int m_page;
    ProductSurface* m_surface = nullptr;
    const ProductRuleState* m_state = nullptr;
    QHash<QString, std::function<void()>> m_clicks;
    QHash<QString, std::function<bool()>> m_leaves;
};

// The three pages' rules, in page order.
std::unique_ptr<ProductPageRules> makeProductPageRules(int page);
