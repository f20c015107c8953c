#pragma once
// The product screen's controls as the rules of its cycle see them, by control name (not
// case-sensitive): a value (as ProductControls holds it: a tick 1/0, an option group's
// button, a box's typed value), whether the user may edit it and whether it is shown.
// The screen implements it over its widgets; ProductSurfaceState keeps the same in
// memory, so the lock, modify and new rules, the options lock and the page rules run as
// tables of cases without a widget.
//
// Besides the controls' values and states, the page rules ask the surface for what the
// screen does around them: the focus, a label's caption or visibility, a box's mask, the
// entries of a list, the banner, and the account search of a search button.
#include "ProductControls.h"

#include "core/Decimal.h"
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// The entries of a list: (text shown, bound code), in order.
using ProductListItems = std::vector<std::pair<QString, QString>>;

// The condition an account search applies to cocatalogo, with its bound values.
struct AccountFilter {
    QString condition;
    Params params;
};

class ProductSurface {
public:
    virtual ~ProductSurface() = default;

    virtual bool has(const QString& control) const = 0;
    virtual Value value(const QString& control) const = 0;
    virtual void set(const QString& control, const Value& v) = 0;
    virtual bool editable(const QString& control) const = 0;
    virtual void setEditable(const QString& control, bool on) = 0;
    virtual bool shown(const QString& control) const = 0;
    virtual void setShown(const QString& control, bool on) = 0;

    // The focus goes to the control (a control of another page brings its page forward).
    virtual void focus(const QString& control) = 0;
    // The caption of a control's label; its label shown or hidden without the control.
    virtual void setCaption(const QString& control, const QString& text) = 0;
    virtual void setLabelShown(const QString& control, bool on) = 0;
    // An amount box's mask and, when given, its upper bound.
    virtual void setMask(const QString& control, const QString& mask, std::optional<Decimal> maximum = {}) = 0;
    // A list's entries, and the code of its first entry (null when it has none).
    virtual void setItems(const QString& control, const ProductListItems& items) = 0;
    virtual Value firstEntry(const QString& control) const = 0;
    // The banner above the pages ("code: description").
    virtual void setHeader(const QString& text) = 0;
    // The account search of `button` over the accounts `filter` admits: a chosen account
    // goes into its box and its description into the description box; true when one
    // was chosen.
    virtual bool openSearch(const QString& button, const AccountFilter& filter) = 0;

    bool ticked(const QString& control) const { return value(control).toInt() == 1; }
    void tick(const QString& control, bool on) { set(control, Value(on ? 1 : 0)); }
    int button(const QString& control) const { return int(value(control).toInt()); }
    void setEditable(const QStringList& controls, bool on) {
        for (const QString& c : controls) setEditable(c, on);
    }
    void setShown(const QStringList& controls, bool on) {
        for (const QString& c : controls) setShown(c, on);
    }
    // Every control's value (what the writer of the record takes).
    ProductControls controls() const;
    // The values of `given` into their controls.
    void apply(const ProductControls& given);
};

// The surface in memory: every control of the pages, locked and shown until told
// otherwise, with the values given.
class ProductSurfaceState : public ProductSurface {
public:
    ProductSurfaceState();
    explicit ProductSurfaceState(const ProductControls& values) : ProductSurfaceState() { apply(values); }

    bool has(const QString& control) const override { return m_known.contains(control.toLower()); }
    Value value(const QString& control) const override { return m_values.value(control.toLower()); }
    // A list given its entries takes only one of their codes, as the widget does.
    void set(const QString& control, const Value& v) override;
    bool editable(const QString& control) const override { return m_editable.value(control.toLower(), false); }
    void setEditable(const QString& control, bool on) override { m_editable.insert(control.toLower(), on); }
    bool shown(const QString& control) const override { return m_shown.value(control.toLower(), true); }
    void setShown(const QString& control, bool on) override { m_shown.insert(control.toLower(), on); }
    using ProductSurface::setEditable;
    using ProductSurface::setShown;

    void focus(const QString& control) override { focused = control.toLower(); }
    void setCaption(const QString& control, const QString& text) override { captions.insert(control.toLower(), text); }
    void setLabelShown(const QString& control, bool on) override { labelShown.insert(control.toLower(), on); }
    void setMask(const QString& control, const QString& mask, std::optional<Decimal> maximum = {}) override;
    void setItems(const QString& control, const ProductListItems& list) override { items.insert(control.toLower(), list); }
    Value firstEntry(const QString& control) const override;
    void setHeader(const QString& text) override { header = text; }
    bool openSearch(const QString& button, const AccountFilter& filter) override;

    // What the rules asked for, as the screen would show it.
    QString focused;                                  // the last control given the focus
    QHash<QString, QString> captions, masks;
    QHash<QString, Decimal> maxima;
    QHash<QString, bool> labelShown;
    QHash<QString, ProductListItems> items;
    QString header;
    // The searches opened (button and filter), and what the user picks in the next ones:
    // an account and its description, or nothing (the search closed without one).
    struct Search {
        QString button;
        AccountFilter filter;
    };
    std::vector<Search> searches;
    std::deque<std::optional<std::pair<QString, QString>>> picks;

private:
    QStringList m_known;
    QHash<QString, Value> m_values;
    QHash<QString, bool> m_editable;
    QHash<QString, bool> m_shown;
};
