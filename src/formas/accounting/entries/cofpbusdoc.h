#pragma once
// The special entry search of the journal-entry editor ("Búsqueda especial de asientos"):
// entries found by the reference document of their lines, in any of the three line
// tables. Hands back the chosen entry's key, its type followed by its number, in
// prp_cllaveasie (empty when the user left without a choice).
#include "clases/search/BUSQUEDAS.h"

class cofpbusdoc : public BUSQUEDAS {
    Q_OBJECT
public:
    explicit cofpbusdoc(QWidget* editor);

    QString prp_cllaveasie;

    // Modal: the chosen entry's key, or empty.
    QString elegir();
};
