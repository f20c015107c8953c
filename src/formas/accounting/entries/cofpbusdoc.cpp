/*
 * Sets up the shared entry search over a join: the line tables supply the document, coasientos the
 * date and description.
 */
#include "cofpbusdoc.h"

cofpbusdoc::cofpbusdoc(QWidget* editor) : EntryKeySearch(editor) {
    setObjectName(QStringLiteral("cofpbusdoc"));
    // Each document once per entry, whatever the status of the entry.
    prp_nombtabla = QStringLiteral(
        "(SELECT ctipasient, cnumasient, cdocurefer FROM codesgnoapli"
        " UNION SELECT ctipasient, cnumasient, cdocurefer FROM codesgaplic"
        " UNION SELECT ctipasient, cnumasient, cdocurefer FROM codesghist) d"
        " JOIN coasientos a ON a.ctipasient = d.ctipasient AND a.cnumasient = d.cnumasient");
    // The sixth column has no heading or width: it joins type and number into the text that
    // cofpediasi::keyOf looks up.
    prp_tiposbusq = QStringLiteral(
        "d.cdocurefer, a.ctipasient, a.cnumasient, a.dfechaasie, a.cdescrip01,"
        " a.ctipasient || a.cnumasient AS cllaveasie");
    prp_encabezados = QStringLiteral("N° Documento,Tipo,N° Asiento,Fecha,Descripción");
    prp_anchos = QStringLiteral("150,50,100,130,300");
    prp_titbusqueda = QStringLiteral("Búsqueda especial de asientos");
}
