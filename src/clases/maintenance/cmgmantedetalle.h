#pragma once
// The maintenance group of a header with lines. Besides the header's settings the screen
// sets the lines table prp_nomtabladet, its columns prp_camptabldet and the name of the
// cursor of the lines on screen prp_curdetalles (in the screen's set of cursors).
//
// Whenever a row is shown the group calls met_actuobjssql and then met_actudetalle (load
// the lines). Save, in one transaction: the header's insert or update (skipped when the
// update has no assignments), met_procpossalv, on modify the deletion of the lines of the
// key (SaveStatement::conditionDetail, or the header's condition), then per line of
// prp_curdetalles met_actudetasql and the line's insert. Delete removes the lines and the
// header. met_actualiobjs follows every button but new, modify and print. With
// prp_activadesp (the default) the start reads the first and last keys within the filter
// into vpbc_llaveprime and vpbc_llaveultim.
#include "MaintenanceGroup.h"

class cmgmantedetalle : public MaintenanceGroup {
    Q_OBJECT
public:
    explicit cmgmantedetalle(QWidget* parent = nullptr);

    QString prp_nomtabladet;
    QStringList prp_camptabldet;
    QString prp_curdetalles;
    bool prp_activadesp = true;
    Params vpbc_llaveprime;
    Params vpbc_llaveultim;

    // The cursor of the lines (prp_curdetalles in the screen's set of cursors).
    Cursor& lines();
    bool met_actbusqued(const Params& key = {}) { return met_actbusqueda(key); }

    bool start() override;

protected:
    void callStart() override { cb().met_iniciabarra(); }
    void afterShow() override { cb().met_actudetalle(); }
    void afterButton(int option) override;
    bool checkSettings(QString* problem) override;
    Outcome writeDetails(Connection& c, const SaveStatement& s, MaintenanceAction a) override;
    bool deleteDetails(Connection& c, const SaveStatement& s) override;

private:
    const ColumnValues& detailCondition(const SaveStatement& s) const;
};
