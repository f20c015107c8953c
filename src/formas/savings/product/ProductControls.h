#pragma once
// The values of the product screen's controls, by control name (not case-sensitive), as
// the reading of a product fills them and the writing takes them back:
//   a check box      1 ticked, 0 clear
//   an option group  the number of the chosen button (1 the first), 0 none
//   any other box    its value: text, Decimal, whole number or date (null when empty)
// The screen binds its widgets to these names; tests fill them as a user would.
#include "db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

class ProductControls {
public:
    void set(const QString& control, const Value& v) { m_values.insert(control.toLower(), v); }
    void tick(const QString& control, bool on) { set(control, Value(on ? 1 : 0)); }
    void remove(const QString& control) { m_values.remove(control.toLower()); }
    bool has(const QString& control) const { return m_values.contains(control.toLower()); }
    Value value(const QString& control) const { return m_values.value(control.toLower()); }
    bool ticked(const QString& control) const { return value(control).toInt() == 1; }
    int button(const QString& control) const { return int(value(control).toInt()); }
    QStringList names() const { return m_values.keys(); }
    // This set with every control of `other` written over it.
    void merge(const ProductControls& other);

private:
    QHash<QString, Value> m_values;
};
