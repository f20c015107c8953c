/*
 * Clears the last key before showing the search, so leaving it never returns an earlier choice.
 */
#include "EntryKeySearch.h"

EntryKeySearch::EntryKeySearch(QWidget* editor) : BUSQUEDAS(editor) {
    prp_columnas = 5;
    prp_campollave = QStringLiteral("cllaveasie");
}

QString EntryKeySearch::elegir() {
    prp_cllaveasie.clear();
    if (show() == 1) prp_cllaveasie = prp_valorllave.toString();
    return prp_cllaveasie;
}
