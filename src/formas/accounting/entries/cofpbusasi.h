#pragma once
// The entry search of the journal-entry editor: every entry of any status, looked for by
// type, number, date, description or status. Hands back the chosen entry's key, its type
// followed by its number, in prp_cllaveasie (empty when the user left without a choice).
#include "clases/search/BUSQUEDAS.h"

class cofpbusasi : public BUSQUEDAS {
    Q_OBJECT
public:
    explicit cofpbusasi(QWidget* editor);

    QString prp_cllaveasie;

    // Modal: the chosen entry's key, or empty.
    QString elegir();
};
