#include "lbtasociado.h"

#include "services/GlobalState.h"

lbtasociado::lbtasociado(QWidget* parent) : lbtetiquet(parent) { refresh(); }

void lbtasociado::setNumtitulo(int variant) {
    m_variant = variant;
    refresh();
}

void lbtasociado::refresh() {
    setText(m_variant == 2 ? globals().vpbc_asociados : globals().vpbc_asociado);
}
