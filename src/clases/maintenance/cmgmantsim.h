#pragma once
// The maintenance group of a single-row parameter table: modify, cancel, save and exit
// (the other buttons are hidden and do nothing). The screen sets prp_nombretabla,
// prp_descritabla, prp_generotabla and, in met_ejeciniciar, prp_campostabla and, when
// needed, vpbc_filtrdatos. The start reads the table's one row into the cursor named like
// the table; modify (right 3) unlocks; save updates the row that already exists with
// vpbc_updattabla under vpbc_conditabla (the whole one-row table when the condition is
// empty) in one transaction with met_procpossalv and the audit line "2", and never
// inserts: a save that touches no row fails and rolls back.
//
// With prp_creafila set, a start that finds the table empty first inserts its one row,
// every column at its database default, in a transaction of its own, and reads again; a
// row that cannot be created or read back keeps the screen closed.
#include "MaintenanceGroup.h"

class cmgmantsim : public MaintenanceGroup {
    Q_OBJECT
public:
    explicit cmgmantsim(QWidget* parent = nullptr);

    // The system's names of this group's settings.
    QString& prp_nombretabla = propnombretabla;
    QString& prp_descritabla = propdescritabla;
    QString& prp_generotabla = propgenerotabla;
    QStringList& prp_campostabla = propcampostabla;
    // An empty table gets its default row when the group starts.
    bool prp_creafila = false;

protected:
    bool optionAvailable(int option) const override;
    bool readInitial() override;
    bool reshowCurrent() override;
    bool showSaved(const Params&) override { return reshowCurrent(); }
    bool allowsUpdateWithoutCondition() const override { return true; }
    bool insertsRows() const override { return false; }
};
