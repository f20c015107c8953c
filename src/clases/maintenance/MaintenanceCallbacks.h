#pragma once
// How a screen plugs into a maintenance group (cmgmantenimie, cmgmantedetalle, cmgmantsim).
//
// The group owns the statements: it reads one row at a time into the cursor named like
// the table, navigates with wrap-around under the navigation filter, asks the rights,
// runs the insert, update or delete (and the detail lines) in one transaction with its
// audit line, and rolls back at the first failure. The screen implements
// MaintenanceCallbacks (every method has a default that does nothing or agrees) and hands
// itself to the group with setCallbacks(this); a catalogue screen of one table is then its
// controls, these callbacks and its checks:
//
//   class cofpclasie : public frmsimplenor, public MaintenanceCallbacks {
//       void met_ejeciniciar() override { grp->propnombretabla = "cotipasien"; ... }
//       void met_actuobjssql() override { txtcodigo->setText(grp->row().value("ctipasient").toString()); }
//       bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override {
//           s.vpbc_insertabla = {{"ctipasient", code}, {"cdesasien", description}, ...};
//           s.vpbc_updattabla = {{"cdesasien", description}, ...};
//           return true;   // the condition defaults to the key of the row shown
//       }
//   };
//
// Values are typed and bound as parameters, never spliced into SQL: the insert and the
// update are (column, Value) lists, the key condition is (column, Value) pairs, the
// navigation filter is an SQL fragment of the screen's own code with '?' placeholders and
// its bound Params. Every column name is checked against the table's real columns before
// a statement is built.
//
// Order of the callbacks, per button (met_inibarmante runs first on every press):
//   start     met_ejeciniciar (cmgmantedetalle: met_iniciabarra), first row,
//             met_actuobjssql [met_actudetalle], met_desactvobjs, browse mode
//   1-4       the row, met_actuobjssql [met_actudetalle]
//   5 new     right 1, met_actuobjsinc, edit mode (only cancel and save enabled)
//   6 modify  right 3, met_actuobjsmod, edit mode
//   7 delete  right 2, the question, met_validborrar, met_actusentsql(Delete),
//             transaction: [lines deleted] row deleted, met_procposbor, audit "3",
//             commit; met_ejecpostbor, the next row (the first after the last)
//   8 cancel  met_desactvobjs, the row again, browse mode
//   9 save    met_validsalvar, met_actusentsql(Insert/Update), transaction:
//             met_procpresalv, header insert or update, met_procpossalv, [on modify the lines deleted, then per line
//             met_actudetasql and its insert], audit "1"/"2", commit; met_ejepostsalv, the
//             row vpbc_llaveactua shown, met_desactvobjs, browse mode
//   10 exit   confirmarSalida(), the screen closes
//   11 search right 4, onSearch();   12 print  right 5, onPrint()
//   [cmgmantedetalle: met_actualiobjs after every button but new, modify and print]
// Every callback that fills or locks controls runs inside a FillScope, so the screen's
// user-change handlers (onUser) do not fire for values set by the framework.
#include "db/Cursor.h"
#include "db/SqlFilter.h"
#include "db/Value.h"
#include "services/Dialogs.h"

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// (column, value) pairs: the values of an insert, the assignments of an update, or a key
// condition (columns ANDed with "=").
using ColumnValues = std::vector<std::pair<QString, Value>>;

// The navigation filter is a SqlFilter (db/SqlFilter.h): a condition of the screen's own
// code with its bound values.

enum class MaintenanceAction { Insert, Update, Delete };

// What met_actusentsql hands to the group: the four texts of the system as typed values.
// The group fills vpbc_conditabla with the key of the row shown before the call.
struct SaveStatement {
    ColumnValues vpbc_insertabla;   // the new row
    ColumnValues vpbc_updattabla;   // the modified row's assignments; may be empty
    ColumnValues vpbc_conditabla;   // the row's condition
    // The lines' condition when the lines table names the key otherwise; empty: the
    // same columns and values as vpbc_conditabla.
    ColumnValues conditionDetail;
    // The key shown after the save, in the order of prop_ordentabla; empty: taken from
    // the insert values (new row) or the condition (modified row).
    Params vpbc_llaveactua;
    // The caption of the box each column's value came from (lower-case column name to
    // caption): a value too wide for its column is refused naming the box rather than the
    // column. The group fills it from the screen's field panels before met_actusentsql; a
    // screen with boxes of its own adds theirs there.
    QHash<QString, QString> captions;
};

class MaintenanceCallbacks {
public:
    virtual ~MaintenanceCallbacks() = default;

    // Start: set the group's columns (propcampostabla may be built here, any length) and
    // the navigation filter. cmgmantedetalle calls met_iniciabarra, which by default is
    // met_ejeciniciar.
    virtual void met_ejeciniciar() {}
    virtual void met_iniciabarra() { met_ejeciniciar(); }
    // Before every button: may set the navigation filter again.
    virtual void met_inibarmante() {}

    virtual void met_actuobjssql() {}   // the row in the table's cursor to the controls
    virtual void met_desactvobjs() {}   // lock the controls
    virtual void met_actuobjsinc() {}   // clear and unlock for a new row
    virtual void met_actuobjsmod() {}   // unlock for modify

    // Checks; each shows its own message. False stops the save or the delete
    // (prp_validsalvar / prp_validborrar).
    virtual bool met_validsalvar() { return true; }
    virtual bool met_validborrar() { return true; }
    // The statement values. False stops before the transaction begins.
    virtual bool met_actusentsql(SaveStatement&, MaintenanceAction) { return true; }
    // Inside the save transaction, before the header is written: the checks that must see
    // what other workstations have committed (a code or a value that must stay unique), and
    // values claimed only now (a next code); the statement's values and the key shown after
    // the save may be changed here. False rolls back and shows prp_cmensajein as
    // met_procpossalv does.
    virtual bool met_procpresalv(SaveStatement&, MaintenanceAction) { return true; }
    // Inside the save transaction, after the header is written. False rolls back and,
    // when prp_cmensajein holds a text, shows it (under prp_ctituloin with prp_iconoin, by
    // default "Mensaje de Inconsistencia" with the stop icon) once the transaction ended.
    virtual bool met_procpossalv(MaintenanceAction) { return true; }
    // Inside the delete transaction, after the row (and its lines) are deleted and before
    // the audit line: the screen's own deletes or updates that must go with the row.
    // False rolls the delete back and shows prp_cmensajein as met_procpossalv does.
    virtual bool met_procposbor(MaintenanceAction) { return true; }
    virtual void met_ejepostsalv() {}   // after a committed save
    virtual void met_ejecpostbor() {}   // after a committed delete

    // cmgmantedetalle: load the lines of the row shown (into prp_curdetalles).
    virtual void met_actudetalle() {}
    // cmgmantedetalle, once per line of prp_curdetalles inside the save transaction:
    // `values` arrives with the line's cursor columns named in prp_camptabldet; change or
    // replace them. False rolls back (showing prp_cmensajein when set).
    virtual bool met_actudetasql(const Cursor& lines, int row, ColumnValues& values) { return true; }
    // cmgmantedetalle: after every button but new, modify and print.
    virtual void met_actualiobjs() {}
    // The screen's print (the default onPrint). A screen that overrides neither this nor
    // onPrint gives the print button no behaviour of its own: the group's own print runs
    // then, a plain listing of the table's columns (MaintenanceGroup::met_imprimelista).
    virtual void met_imprimedats() { m_groupPrints = true; }

    // Search (11) and print (12) once their right is granted: the screen's own action.
    virtual void onSearch() {}
    virtual void onPrint() { met_imprimedats(); }

    // The message of a failed step inside a save or delete transaction, its title and
    // icon; emptied before every button (and the title and icon once shown).
    QString prp_cmensajein;
    QString prp_ctituloin;
    Dialogs::Icon prp_iconoin = Dialogs::Icon::Stop;
    void setInconsistency(const QString& text, const QString& title = {}, Dialogs::Icon icon = Dialogs::Icon::Stop) {
        prp_cmensajein = text;
        prp_ctituloin = title;
        prp_iconoin = icon;
    }
    void clearInconsistency() { setInconsistency({}); }

private:
    friend class MaintenanceGroup;
    bool m_groupPrints = false;   // set when the print reached the defaults above
};
