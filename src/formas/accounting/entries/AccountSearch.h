#pragma once
// "Buscar Cuentas Contables": the chart's accounts with their currency and range, four
// columns, the chart mask on the account. The journal-entry editor and the bank
// document's lines open it alike; each adds its own table join, filter and first order.
#include "clases/search/BUSQUEDAS.h"

namespace entries {

inline void prepareAccountSearch(BUSQUEDAS& s, const QString& table, const QString& chartMask) {
    s.prp_nombtabla = table;
    s.prp_tiposbusq = QStringLiteral("c.ccuentacon, c.cdescripci, m.cdescmoned, c.crangocont");
    s.prp_encabezados = QString::fromUtf8("Cuenta Contable,Descripción de la Cuenta,Moneda,Rango Contable");
    s.prp_anchos = QStringLiteral("120,250,100,100");
    s.prp_columnas = 4;
    s.prp_campollave = QStringLiteral("c.ccuentacon");
    s.prp_titbusqueda = QStringLiteral("Buscar Cuentas Contables");
    const QString fifty(50, u'X');
    s.prp_mascaras = chartMask + u'&' + fifty + u'&' + fifty + QStringLiteral("&XXX");
}

}  // namespace entries
