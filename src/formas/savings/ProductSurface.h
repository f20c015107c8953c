#pragma once
// The product screen's controls as the rules of its cycle see them, by control name (not
// case-sensitive): a value (as ProductControls holds it: a tick 1/0, an option group's
// button, a box's typed value), whether the user may edit it and whether it is shown.
// The screen implements it over its widgets; ProductSurfaceState keeps the same in
// memory, so the lock, modify and new rules and the options lock run as tables of cases
// without a widget, and the page rules of the next screens act on the same interface.
#include "ProductControls.h"

#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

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
    void set(const QString& control, const Value& v) override { m_values.insert(control.toLower(), v); }
    bool editable(const QString& control) const override { return m_editable.value(control.toLower(), false); }
    void setEditable(const QString& control, bool on) override { m_editable.insert(control.toLower(), on); }
    bool shown(const QString& control) const override { return m_shown.value(control.toLower(), true); }
    void setShown(const QString& control, bool on) override { m_shown.insert(control.toLower(), on); }
    using ProductSurface::setEditable;
    using ProductSurface::setShown;

private:
    QStringList m_known;
    QHash<QString, Value> m_values;
    QHash<QString, bool> m_editable;
    QHash<QString, bool> m_shown;
};
