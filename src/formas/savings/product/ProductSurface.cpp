/*
 * Copies control values out to a set keyed by name and back, and keeps a surface's state in memory
 * under lower-case names. openSearch() puts the chosen account into the boxes through set(), which
 * checks a value against the control's list if it has one.
 */
#include "ProductSurface.h"

#include "ProductScreenFields.h"

#include <algorithm>

ProductControls ProductSurface::controls() const {
    ProductControls out;
    for (const product_screen::ControlDef& c : product_screen::controls())
        if (c.kind != FieldKind::Button && c.kind != FieldKind::Caption && has(c.name)) out.set(c.name, value(c.name));
    return out;
}

// Names the surface lacks are skipped, so a set taken from a fuller surface can be applied.
void ProductSurface::apply(const ProductControls& given) {
    for (const QString& name : given.names())
        if (has(name)) set(name, given.value(name));
}

ProductSurfaceState::ProductSurfaceState() {
    for (const product_screen::ControlDef& c : product_screen::controls()) m_known << c.name;
}

// Without a maximum, one set earlier stays in place.
void ProductSurfaceState::setMask(const QString& control, const QString& mask, std::optional<Decimal> maximum) {
    masks.insert(control.toLower(), mask);
    if (maximum) maxima.insert(control.toLower(), *maximum);
}

Value ProductSurfaceState::firstEntry(const QString& control) const {
    const ProductListItems list = items.value(control.toLower());
    return list.empty() ? Value() : Value(list.front().second);
}

// Records the request first, then uses up one queued pick; with none left it returns false and
// changes no control.
bool ProductSurfaceState::openSearch(const QString& button, const AccountFilter& filter) {
    searches.push_back({button.toLower(), filter});
    std::optional<std::pair<QString, QString>> pick;
    if (!picks.empty()) {
        pick = picks.front();
        picks.pop_front();
    }
    if (!pick) return false;
    for (const product_screen::AccountBox& a : product_screen::accountBoxes())
        if (a.button.compare(button, Qt::CaseInsensitive) == 0) {
            set(a.box, Value(pick->first));
            set(a.description, Value(pick->second));
        }
    return true;
}

void ProductSurfaceState::set(const QString& control, const Value& v) {
    const QString name = control.toLower();
    const auto list = items.constFind(name);
    // A control with a list accepts null or a listed code, compared without outer spaces: with
    // only 01 listed, 09 stores null.
    if (list != items.constEnd() && !v.isNull()) {
        const QString code = v.toString().trimmed();
        const bool listed = std::any_of(list->begin(), list->end(), [&](const auto& item) { return item.second.trimmed() == code; });
        if (!listed) {
            m_values.insert(name, Value());
            return;
        }
    }
    m_values.insert(name, v);
}
