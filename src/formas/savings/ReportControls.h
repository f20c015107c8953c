#pragma once
// The small makers the savings report screens build their controls with: a widget named
// (and with its tooltip), a named check box and a named list.
#include "clases/controls/checkboxqx.h"
#include "clases/controls/cmbingrsql.h"

namespace savingscontrols {

template <class W>
W* named(W* w, const char* name, const char* tip = nullptr) {
    w->setObjectName(QString::fromLatin1(name));
    if (tip) w->setToolTip(QString::fromUtf8(tip));
    return w;
}
inline checkboxqx* box(QWidget* p, const char* name, const char* text, const char* tip = nullptr) {
    return named(new checkboxqx(QString::fromUtf8(text), p), name, tip);
}
inline cmbingrsql* list(QWidget* p, const char* name) { return named(new cmbingrsql(p), name); }

}  // namespace savingscontrols
