#pragma once
// The twelve-button maintenance group that the three groups of the system share
// (cmgmantenimie, cmgmantedetalle, cmgmantsim). See MaintenanceCallbacks.h for what a
// screen supplies and in which order the group calls it.
//
// Buttons, by vpbnum_mopcions, with their objectNames:
//    1 CmdRegsPri  first      5 CmdRegsNue  new       9 CmdRegsSal  save
//    2 CmdRegsAnt  previous   6 CmdRegsMod  modify   10 CmdOpSalir  exit
//    3 CmdRegsSig  next       7 CmdRegsBor  delete   11 CmdBusqued  search
//    4 CmdRegsUlt  last       8 CmdRegsCan  cancel   12 CmdImprime  print
// In browse mode every button but cancel and save is enabled; in edit mode (new or
// modify) only cancel and save. A screen may hide buttons, disable them (its choice is
// kept across modes), give a button a click of its own, and press buttons from code:
// pressButton() is a click, runButton() the group's own handling (the system's Valid),
// which answers true when the action went ahead; neither runs the action of a button the
// screen disabled or hid.
//
// Keyboard: once started, the group watches its window (EditKeyFilter): while editing,
// Enter saves (option 9) from a box and Esc cancels (option 8), asking first when a box
// holds typed changes; Enter on a focused button presses it; keys of an open list stay
// the list's; Esc while browsing does nothing. A screen with an edit mode of its own (a list
// edited in place, a key composed on Enter) gives the keys other actions with
// setKeyActions().
//
// The group's current row lives in the cursor named like its table, in the screen's set
// of cursors (ScreenForm::session(), or one given with setSession()). Navigation stays
// within the filter vpbc_filtrdatos and wraps from the last row to the first and back.
// Statements run on the shared connection; a save or a delete is one transaction,
// rolled back at the first failing statement with the server's error shown
// (prc_menerrorsql) and the screen left in its mode with its values.
#include "EditKeyFilter.h"
#include "EditSnapshot.h"
#include "MaintenanceCallbacks.h"

#include "db/Connection.h"
#include "db/DataSession.h"

#include <QHash>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class Transaction;

class QPushButton;

class MaintenanceGroup : public QWidget {
    Q_OBJECT
public:
    enum Option { First = 1, Previous, Next, Last, New, Modify, Delete, Cancel, Save, Exit, Search, Print };
    enum class Mode { Browse, New, Modify };

    explicit MaintenanceGroup(QWidget* parent = nullptr);

    void setCallbacks(MaintenanceCallbacks* callbacks) { m_cb = callbacks; }
    MaintenanceCallbacks* callbacks() const { return m_cb; }

    // Settings, set by the screen (at the latest in met_ejeciniciar).
    QString propnombretabla;        // the table, and the cursor holding the current row
    QStringList propcampostabla;    // the columns read (all when empty)
    QStringList prop_ordentabla;    // the key columns: order and identity of rows
    QString propdescritabla;        // the record's name in messages and tips
    QString propgenerotabla;        // "M" or "F": the article of the tips
    QString prp_codigoingre;        // option for the rights; vpbc_codiopcion when empty at start
    SqlFilter vpbc_filtrdatos;      // navigation filter, empty for none

    // The key of the row shown (in prop_ordentabla order); empty when none is shown.
    Params vpbc_valorllave;
    int vpbnum_mopcions() const { return m_option; }
    Mode mode() const { return m_mode; }
    bool prop_modifica() const { return m_mode == Mode::Modify; }
    bool proptipotransac() const { return m_mode == Mode::New; }   // the save inserts

    // Starts the group: met_ejeciniciar, the first row, met_actuobjssql, met_desactvobjs,
    // browse mode. The screen classes start their groups; false when it could not (a
    // message was shown).
    virtual bool start();
    bool isStarted() const { return m_started; }

    bool runButton(int option);
    void pressButton(int option);
    void setClickHandler(int option, std::function<void()> handler);
    QPushButton* button(int option) const;
    void setButtonVisible(int option, bool visible);
    void setButtonEnabled(int option, bool enabled);
    // Whether the screen left the button enabled and visible (whatever the mode).
    bool buttonAllowed(int option) const;

    // What Enter and Esc do on the group's window; the defaults are the group's edit
    // mode, save and cancel (through pressButton, so a click handler applies).
    void setKeyActions(EditKeyFilter::Actions actions);
    EditKeyFilter::Actions defaultKeyActions();
    // Whether a box of the screen holds something else than when the edit (new or
    // modify) began; false while browsing.
    bool typedChanges() const;

    // The current row and the set of cursors it lives in.
    Cursor& row();
    DataSession& session();
    void setSession(DataSession* session) { m_session = session; }

    // Shows the row whose key is `key`, the first row above it when there is none, the
    // first row when `key` is empty.
    bool met_actbusqueda(const Params& key = {});
    // Runs a read of the screen's own into the table's cursor and shows its first row.
    bool met_ejecutarsql(const QString& sql, const Params& params = {});
    // Reads and shows the current row again.
    void met_actualiobjs();
    // The group's own print, for a screen that gives the print button no behaviour of its
    // own: every row within the navigation filter, in key order, with the columns read
    // (propcampostabla), as a plain listing (listing::layoutFor) titled with the record's
    // description, through the report object. No row shows "No hay datos para imprimir";
    // a failed read shows the server's error. True when the report went out.
    bool met_imprimelista();

signals:
    // After a button's action (every button but exit), with whether it went ahead.
    void buttonRun(int option, bool done);

protected:
    enum class Seek { First, Last, After, Before, AtOrAfter };
    enum class Outcome { Done, StatementFailed, CallbackRefused };

    MaintenanceCallbacks& cb();
    // Hooks of the concrete groups.
    virtual void callStart() { cb().met_ejeciniciar(); }
    virtual bool optionAvailable(int option) const { return option >= First && option <= Print; }
    virtual void afterShow() {}
    virtual void afterButton(int option) {}
    virtual bool checkSettings(QString* problem);
    virtual bool readInitial();
    virtual bool reshowCurrent();
    virtual bool showSaved(const Params& key);
    virtual bool allowsUpdateWithoutCondition() const { return false; }
    virtual bool insertsRows() const { return true; }
    virtual Outcome writeDetails(Connection& c, const SaveStatement& s, MaintenanceAction a);
    virtual bool deleteDetails(Connection& c, const SaveStatement& s);
    // A save that a process of the screen runs whole (cmgmantedetalle::setSaveProcess):
    // none by default; otherwise whether it saved, with the key to show.
    virtual std::optional<bool> runOwnSave(MaintenanceAction a, Params* key) { return std::nullopt; }
    // The audit line of a save ("1" new, "2" modified) with the record's name and key.
    bool writeSaveAudit(MaintenanceAction a, const Params& key);

    // Reading and showing.
    // The first row of the seek under the filter (value by value of the key's first
    // column when the filter lists them).
    bool fetch(Seek seek, const Params& key, Cursor& out, bool* found);
    // One read; `firstKey` (a condition on the key's first column alone, empty for none)
    // holds that column to one value.
    bool fetchRow(Seek seek, const Params& key, const SqlFilter& firstKey, Cursor& out, bool* found);
    // The statement that answers the filter's first first-key value beyond `from` (from the
    // start when null), going up or down.
    SqlFilter firstKeyValue(bool down, const Value* from, bool included) const;
    bool navigate(int option);
    void show(Cursor&& rowCursor);
    Params keyOfRow(const Cursor& c) const;
    QString readColumnsSql() const;
    QStringList keyColumns() const;

    // Statements.
    bool columnsExist(const QString& table, const ColumnValues& values, QString* problem);
    bool columnsExist(const QString& table, const QStringList& columns, QString* problem);
    QStringList tableColumns(const QString& table);
    static QString conditionSql(const ColumnValues& condition, Params& params);
    // Each value is held to its column first (columnfit::fit), a refusal naming
    // the column, or the box of `captions` it came from.
    bool insertRow(Connection& c, const QString& table, const ColumnValues& values,
                   const QHash<QString, QString>* captions = nullptr);
    // Fails (with the connection's error set) when fewer than `atLeast` rows changed.
    bool updateRows(Connection& c, const QString& table, const ColumnValues& set,
                    const ColumnValues& condition, int atLeast, const QHash<QString, QString>* captions = nullptr);
    // The captions of the bound boxes of every field panel of the screen.
    QHash<QString, QString> boxCaptions() const;
    bool deleteRows(Connection& c, const QString& table, const ColumnValues& condition, int atLeast);
    static void failWith(Connection& c, const QString& message);
    void showInconsistency();
    QString auditText(const SaveStatement& s, MaintenanceAction a) const;
    // Runs the screen's `step` with its change rules quiet (the controls being filled),
    // then takes `mode`.
    void fillThenEnter(void (MaintenanceCallbacks::*step)(), Mode mode);
    // After a committed save: the screen's own step, the saved row shown again (by `key`),
    // the controls locked and the browse mode.
    bool finishSave(const Params& key);
    // A screen's callback refused inside the write: rolls back, tells its inconsistency and
    // answers false.
    bool abandon(Transaction& t);
    // The end of a write that went `ok` so far: the action's audit line, then the commit;
    // a failure of either (or `ok` false) rolls back and tells the engine's error.
    bool auditAndCommit(Transaction& t, bool ok, const SaveStatement& s, MaintenanceAction a);
    static QString describe(const ColumnValues& values);

    void setMode(Mode m);
    void updateButtons();

private:
    bool doNew();
    bool doModify();
    bool doDelete();
    bool doCancel();
    bool doSave();
    bool doExit();
    bool doSearch();
    bool doPrint();
    bool askRight(int level, const QString& refusal);
    QString article(const QString& masculine, const QString& feminine) const;
    void buildButtons();
    void refreshTips();
    void watchKeys();
    QWidget* keyScope() const;

    MaintenanceCallbacks* m_cb = nullptr;
    MaintenanceCallbacks m_noCallbacks;
    DataSession* m_session = nullptr;
    std::array<QPushButton*, 13> m_buttons{};
    std::array<bool, 13> m_allowed{};
    std::array<std::function<void()>, 13> m_handlers{};
    QHash<QString, QStringList> m_tableColumns;
    EditKeyFilter* m_keys = nullptr;
    EditSnapshot m_atEditStart;
    Mode m_mode = Mode::Browse;
    int m_option = 0;
    bool m_started = false;
};
