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

    // A screen whose save is a process of its own (a document that moves balances and
    // counters and writes an entry) hands it here. Save then runs met_validsalvar and the
    // process, which runs the whole transaction, calls `audit` with the saved row's key
    // before its commit (the group's audit line, false on failure) and answers whether it saved, with the key of
    // the saved row; the group keeps its modes and buttons and shows that row. The
    // process shows its own messages.
    struct SaveAnswer {
        bool ok = false;
        Params key;
    };
    using AuditLine = std::function<bool(const Params& key)>;
    using SaveProcess = std::function<SaveAnswer(MaintenanceAction action, const AuditLine& audit)>;
    void setSaveProcess(SaveProcess process) { m_saveProcess = std::move(process); }

protected:
    void callStart() override { cb().met_iniciabarra(); }
    void afterShow() override { cb().met_actudetalle(); }
    void afterButton(int option) override;
    bool checkSettings(QString* problem) override;
    Outcome writeDetails(Connection& c, const SaveStatement& s, MaintenanceAction a) override;
    bool deleteDetails(Connection& c, const SaveStatement& s) override;
    std::optional<bool> runOwnSave(MaintenanceAction a, Params* key) override;

private:
    const ColumnValues& detailCondition(const SaveStatement& s) const;
    SaveProcess m_saveProcess;
};
