#pragma once
// The product screen's widgets as a ProductSurface: each control of the pages by name,
// its value converted as ProductControls holds it (a tick 1/0, an option group's
// button, an amount as Decimal, a whole-number box as a number, an empty date as null),
// its enabled state as "editable" and its visibility (a field's label and an account's
// button and description go with it).
#include "ProductSurface.h"

#include <QHash>
#include <functional>

class FieldForm;
class QWidget;

class ProductWidgetSurface : public ProductSurface {
public:
    // `root`: the screen, whose children include every control of `form`.
    ProductWidgetSurface(QWidget* root, FieldForm* form);

    QWidget* widget(const QString& control) const { return m_widgets.value(control.toLower()); }
    // A control that is no field of the form (the users' grid).
    void addWidget(const QString& control, QWidget* w) { m_widgets.insert(control.toLower(), w); }

    bool has(const QString& control) const override { return m_widgets.contains(control.toLower()); }
    Value value(const QString& control) const override;
    void set(const QString& control, const Value& v) override;
    bool editable(const QString& control) const override;
    void setEditable(const QString& control, bool on) override;
    bool shown(const QString& control) const override { return m_shown.value(control.toLower(), true); }
    void setShown(const QString& control, bool on) override;
    using ProductSurface::setEditable;
    using ProductSurface::setShown;

    void focus(const QString& control) override;
    void setCaption(const QString& control, const QString& text) override;
    void setLabelShown(const QString& control, bool on) override;
    void setMask(const QString& control, const QString& mask, std::optional<Decimal> maximum = {}) override;
    void setItems(const QString& control, const ProductListItems& items) override;
    Value firstEntry(const QString& control) const override;
    void setHeader(const QString& text) override;
    bool openSearch(const QString& button, const AccountFilter& filter) override;

    // How the screen gives a control the focus (its page brought forward) and shows the
    // banner.
    std::function<void(QWidget*)> focusHandler;
    std::function<void(const QString&)> headerHandler;

private:
    FieldForm* m_form;
    QHash<QString, QWidget*> m_widgets;
    QHash<QString, bool> m_shown;
};
