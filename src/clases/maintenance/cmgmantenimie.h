#pragma once
// The maintenance group of a catalogue screen of one table: the twelve buttons of
// MaintenanceGroup with nothing added. A screen places it, sets propnombretabla,
// propcampostabla, prop_ordentabla, propdescritabla and propgenerotabla (in its
// constructor or in met_ejeciniciar) and hands it its callbacks.
#include "MaintenanceGroup.h"

class cmgmantenimie : public MaintenanceGroup {
    Q_OBJECT
public:
    explicit cmgmantenimie(QWidget* parent = nullptr);
};
