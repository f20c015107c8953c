/*
 * Overlays one set of control values on another, keys already lower-case.
 */
#include "ProductControls.h"

void ProductControls::merge(const ProductControls& other) {
    for (auto it = other.m_values.constBegin(); it != other.m_values.constEnd(); ++it) m_values.insert(it.key(), it.value());
}
