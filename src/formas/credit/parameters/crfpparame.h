#pragma once
// The credit parameters screen: the one row of crparametr on the one-row maintenance
// group Cmgmantsim1 ("CrParametr", "Parámetros Globales"), in five pages built from field
// lists (crfpparame_pages.cpp), with the row of credit on surplus (crdisexced) on page 4.
// It works in the shared set of cursors; the tip label stays hidden.
//
// What is decided once when it opens: the switches (probed, or given by the caller
// before start(); see CreditParamColumnList), the column list, the lookup lists (each
// refusal closes the screen with its message; crfpparame_lists.cpp) and, at start, the
// accrual procedure's answer, which refuses while an accrual is being registered.
//
// Save: the rules of CreditParamSaveRules (client 0094 is asked whether to carry the
// rate into the ranges); then one transaction: the changed counters checked to still
// hold the value read (else rolled back naming the counter), the row updated, and the
// row of crdisexced replaced carrying dfecalcint. After the commit the rate update runs
// (CreditRateUpdate).
#include "CreditParamColumnList.h"
#include "CreditParamRecord.h"

#include "clases/forms/FieldPanel.h"
#include "clases/forms/frmsimplenor.h"
#include "clases/maintenance/GuardedColumns.h"
#include "clases/maintenance/MaintenanceCallbacks.h"

#include <optional>

class QTabWidget;
class QLabel;
class cmgmantsim;

class crfpparame : public frmsimplenor, public MaintenanceCallbacks {
    Q_OBJECT
public:
    explicit crfpparame(QWidget* parent = nullptr);

    // Before start(): the installation and, when given, the switches to use instead of
    // the probes (tests reach every path so).
    void setInstallation(const Installation& in) { m_installation = in; }
    void setSwitches(const CreditParamSwitches& s) { m_given = s; }
    // Before start(): the accrual procedure's answer to use instead of calling it (null
    // cursor: the call failed).
    void setAccrualAnswer(std::optional<Cursor> answer) { m_givenAnswer = std::move(answer); m_answerGiven = true; }

    cmgmantsim* grp() const { return m_grp; }
    const FieldForm& form() const { return m_form; }
    FieldPanel* surplusPanel() const { return m_surplus; }
    QTabWidget* pages() const { return Pageframe1; }
    const CreditParamColumnList& columnList() const { return m_list; }
    const CreditParamSwitches& switches() const { return m_list.switches(); }
    bool prangos = false;

    // The view-model of the controls now, and of the surplus block.
    creditparam::View view() const;
    creditparam::Surplus surplus() const;

    // The account's description into its box; answers true (the save checks the
    // accounts). A message only from an account box's own check.
    bool met_buscadetcta(const QString& column, bool noMessage = true);
    bool cargar_concepto_intereses();
    bool cargar_conceptos();
    // The purchase-order format's preview with its sample row.
    void previewPurchaseOrder();

    void met_ejeciniciar() override;
    void met_inibarmante() override;
    void met_actuobjssql() override;
    void met_desactvobjs() override;
    void met_actuobjsmod() override;
    bool met_validsalvar() override;
    bool met_actusentsql(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpresalv(SaveStatement& s, MaintenanceAction a) override;
    bool met_procpossalv(MaintenanceAction a) override;
    void met_ejepostsalv() override;

    // Field lists of the pages.
    static std::vector<Field> page1Fields();
    static std::vector<Field> page2Fields();
    static std::vector<Field> page3Fields();
    static std::vector<Field> page4Fields();
    static std::vector<Field> surplusFields();
    static std::vector<Field> page5Fields();

protected:
    bool load() override;
    bool init() override;

private:
    void buildPages();
    void connectEvents();
    bool loadLists();
    void bindLists();
    void applyVisibility();
    void applyLocks();
    void showSurplus();
    void reloadCharges(const QString& line, bool percentageOnly);
    void dailyClosingChanged();
    void productChoice(const QString& clicked);
    void interestMode();
    bool isOn(const QString& column) const;
    void setOn(const QString& column, bool on);
    void enable(const QString& column, bool on);
    void show(const QString& column, bool on);
    QWidget* control(const QString& column) const;
    QWidget* descriptionBox(const QString& column) const;
    void warnInterestToDate();
    void dressControls();
    bool eventFilter(QObject* watched, QEvent* event) override;

    cmgmantsim* m_grp = nullptr;
    QTabWidget* Pageframe1 = nullptr;
    QLabel* lbtDescripTip = nullptr;
    FieldForm m_form;
    FieldPanel* m_surplus = nullptr;
    Installation m_installation;
    std::optional<CreditParamSwitches> m_given;
    std::optional<Cursor> m_givenAnswer;
    bool m_answerGiven = false;
    CreditParamColumnList m_list;
    GuardedColumns m_guard;
    creditparam::View m_read;          // the row as last shown (passed columns)
    creditparam::View m_countersRead;  // the counters as read when the edit began
    creditparam::Surplus m_storedSurplus;
    bool m_dailyLocked = false;        // the daily closing was shown off: it stays off
    bool m_editing = false;
    bool m_accountCheck = false;       // vpbc_activalida
};
