/*
 * Copies values between a surface and a ProductControls, skipping names the surface lacks; reading
 * also leaves out buttons and captions.
 */
#include "ProductSurface.h"

#include "ProductScreenFields.h"

ProductControls ProductSurface::controls() const {
    ProductControls out;
    for (const product_screen::ControlDef& c : product_screen::controls())
        if (c.kind != FieldKind::Button && c.kind != FieldKind::Caption && has(c.name)) out.set(c.name, value(c.name));
    return out;
}

void ProductSurface::apply(const ProductControls& given) {
    for (const QString& name : given.names())
        if (has(name)) set(name, given.value(name));
}

ProductSurfaceState::ProductSurfaceState() {
    // has() searches for the lower-cased name, so names in the control table must be lower case to
    // be found.
    for (const product_screen::ControlDef& c : product_screen::controls()) m_known << c.name;
}
