#pragma once
// The base of the journal-entry editor's searches: each lists entries in its own way and
// hands back the chosen entry's key, its type followed by its number, selected as
// "cllaveasie", in prp_cllaveasie (empty when the user left without a choice).
#include "clases/search/BUSQUEDAS.h"

class EntryKeySearch : public BUSQUEDAS {
    Q_OBJECT
public:
    QString prp_cllaveasie;

    // Modal: the chosen entry's key, or empty.
    QString elegir();

protected:
    // Five columns shown, keyed by the entry's key; the search fills in the rest.
    explicit EntryKeySearch(QWidget* editor);
};
