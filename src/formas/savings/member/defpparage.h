#pragma once
// The products-area parameters (deparamgen): the one row on the single-row maintenance
// group cmgmantsim, on the pages "Generales" and "Otros parámetros" (client 0246). What
// the installation reads, writes and shows is ProductParameterRules; the controls are its
// table, named "txt", "cmb", "chk", "opt" or "spn" and the column.
//
// The ten counters are guarded: a save writes a counter only when the user changed it,
// and only while the row still holds the value shown (a movement numbered meanwhile keeps
// its number); otherwise the save rolls back naming the counter. The ranges of the
// product with a percentage by time (deranahorr) take the chosen product after the row,
// in the save's transaction, checked. An empty table gets its default row on opening.
#include "ProductParameterRules.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

class QTabWidget;
class cmgmantsim;

class defpparage : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit defpparage(QWidget* parent = nullptr);

    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    QTabWidget* pages() const { return m_pages; }
    const savings::parameters::Switches& switches() const { return m_switches; }
    bool periodKind2() const { return m_periodKind2; }

    // The ranges button's action.
    void openRanges();

    void met_ejeciniciar() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;

    // The message of a save that lost a race on counters.
    static QString countersMovedMessage(const QStringList& columns);

protected:
    bool load() override;
    bool init() override;

private:
    void build();
    bool loadList(const QString& list, const QString& sql, bool describeWithCode = false);
    void bindLists();
    void applyVisibility();
    void transitChanged(bool byUser);
    void daysChanged();
    void percentChanged(const QString& check, const QString& field, bool byUser);
    bool ticked(const QString& name) const;
    Value shownValue(const QString& column) const;

    cmgmantsim* m_grp = nullptr;
    QTabWidget* m_pages = nullptr;
    FieldForm m_form;
    GuardedColumns m_guard;
    savings::parameters::Switches m_switches;
    QStringList m_columns;
    bool m_periodKind2 = false;
    QStringList m_loaded;   // the lists read
};
