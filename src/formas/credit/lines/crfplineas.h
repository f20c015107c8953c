#pragma once
// The credit-line screen "Líneas de Crédito": the lines of crcodlinea on the maintenance
// group cmgmantenimie1 ("Línea de Crédito", feminine), in six pages whose controls are
// made from the record's metadata (one control per column of the column list; the page
// rules of each page are not here). It works in the shared set of cursors; the tip label
// stays hidden.
//
// Reading, the insert and the update go through the view-model of LineRecord; the two
// counters are written apart inside the save's transaction (LineStore::writeCounters).
// Delete: the checks of LineChecks, the owned rows deleted with the line. After a save:
// the compatibility checks (LineOptions), and the line read again when a disabling
// procedure ran, so the screen shows what is stored.
#include "LineColumnList.h"
#include "LineRecord.h"
#include "LineRules.h"
#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <optional>

class QLabel;
class QTabWidget;
class cmgmantenimie;

class crfplineas : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit crfplineas(QWidget* parent = nullptr);

    // Before the screen opens: the installation and probe answers to use (tests).
    void setInstallation(const Installation& in, const LineProbes& probes) { m_given = {in, probes}; }

    cmgmantenimie* grp() const { return m_grp; }
    QTabWidget* pages() const { return Pageframe1; }
    const FieldForm& form() const { return m_form; }
    const LineColumnList& columnList() const { return m_list; }
    QLabel* titleLabel() const { return lbldetalleli; }
    // The controls as the view-model (the boxes' text as it stands), without the rules.
    LineView view() const;
    // The view-model the page rules work on.
    LineView& liveView() { return m_view; }
    const line::LineRuleEnv& ruleEnv() const { return m_env; }

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsinc() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_validborrar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procposbor(MaintenanceAction a) override;
    void met_ejepostsalv() override;
    void onSearch() override;
    void onPrint() override;
    // The ledger account of slot `kind` (1..17) in the line's currency: its description in
    // the slot's description box; false when missing or a header account (which says so
    // unless `quiet`).
    bool met_buscadetcta(const QString& code, int kind, bool quiet = false);
    // The agreement products and the suppliers of page 5.
    void met_proveedores();

    // The controls of a page (1..6), made from the metadata.
    static std::vector<Field> pageFields(int page);

protected:
    bool load() override;
    bool init() override;

private:
    void loadLists();
    // The combo boxes take the lists read at opening.
    void bindLists();
    // The lists that depend on the line shown: the other lines for the liquidation line,
    // and the line's sources of funds after the entry "000".
    void readLineLists(const QString& code);
    void bindList(const QString& column, const QString& cursor);
    const schema::credit::LineColumn* columnOf(const QString& key) const;
    void watchControls();
    void userChanged(const QString& column);
    bool leaving(const QString& column, int accountKind);
    void checkAccount(const QString& column, int kind);
    // Page 2's account boxes, the penalty's (slot 16) and the commission's (17): the
    // search's filter, the look-up of an account left or set, its refusal and the search
    // (LinePage2Accounts.cpp).
    void watchPageTwoAccounts();
    void pageTwoAccount(int kind, bool openSearch);
    void pageTwoAccountsShown();
    void watchAccountSearch(const QString& column, int kind);
    void mirrorAccountRow(const QString& column, const LineField& f);
    QWidget* controlOf(const QString& key);
    void mirror();
    // Tooltips of controls by key (a column or a control's name); a group's buttons too.
    void applyTips(const QHash<QString, QString>& tips);
    void freshView();
    // Brings page `page` (1..6; 0 none) to the front and puts the focus into the column's control.
    void focusField(int page, const QString& column);
    LineContext context() const;

    struct Given {
        Installation installation;
        LineProbes probes;
    };
    std::optional<Given> m_given;
    LineColumnList m_list;
    Cursor m_read;   // the row as read when the edit began
    // The controls as the view-model, with the page rules attached; the line as read.
    LineView m_view;
    LineView m_stored;
    line::LineRuleEnv m_env;
    QHash<QString, QWidget*> m_named;
    FieldForm m_form;
    QTabWidget* Pageframe1 = nullptr;
    QLabel* lbldetalleli = nullptr;
    QLabel* lbtdescriptip = nullptr;
    cmgmantenimie* m_grp = nullptr;
};
