/*
 * Sets its caption from the member words in globals(), chosen by variant number, when built and on
 * each refresh().
 */
#include "lbtasociado.h"

#include "services/GlobalState.h"

lbtasociado::lbtasociado(QWidget* parent) : lbtetiquet(parent) { refresh(); }

void lbtasociado::setNumtitulo(int variant) {
    m_variant = variant;
    refresh();
}

void lbtasociado::refresh() {
    const GlobalState& g = globals();
    switch (m_variant) {
    case 2: setText(g.vpbc_asociados); break;
    case 3: setText(g.vpbc_asociado.trimmed()); break;
    case 4: setText(QStringLiteral("Datos del ") + g.vpbc_asociado.trimmed()); break;
    case 5: setText(QStringLiteral("Consulta de ") + g.vpbc_asociados.trimmed()); break;
    // Variant 1 and any number without a case show the singular untrimmed.
    default: setText(g.vpbc_asociado); break;
    }
}
