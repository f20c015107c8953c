/*
 * Sets up the shared entry search over coasientos alone, with the status letter turned into a
 * readable word.
 */
#include "cofpbusasi.h"

cofpbusasi::cofpbusasi(QWidget* editor) : EntryKeySearch(editor) {
    setObjectName(QStringLiteral("cofpbusasi"));
    prp_nombtabla = QStringLiteral("coasientos");
    // Six columns stand against five headings and widths: the last, cllaveasie, is the key for
    // cofpediasi::keyOf.
    prp_tiposbusq = QStringLiteral(
        "ctipasient, cnumasient, dfechaasie, cdescrip01,"
        " CASE cstatusasi WHEN 'N' THEN 'NO APLICADO' WHEN 'A' THEN 'APLICADO' ELSE 'HISTORICO' END AS cdesstatus,"
        " ctipasient || cnumasient AS cllaveasie");
    prp_encabezados = QStringLiteral("Tipo,N° Asiento,Fecha,Descripción,Estado");
    prp_anchos = QStringLiteral("50,100,130,300,100");
    prp_titbusqueda = QStringLiteral("Búsqueda de Asientos Contables");
}
