#pragma once
// The special entry search of the journal-entry editor ("Búsqueda especial de asientos"):
// entries found by the reference document of their lines, in any of the three line
// tables.
#include "EntryKeySearch.h"

class cofpbusdoc : public EntryKeySearch {
    Q_OBJECT
public:
    explicit cofpbusdoc(QWidget* editor);
};
