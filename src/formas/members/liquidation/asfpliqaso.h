#pragma once
// The liquidation screen: a member who has resigned is settled here. A group of three
// forms: this main form (member, products, charges and credits grids, totals, the
// projection and "Fianzas" buttons), the guarantor list frmlistfiador, shown with this
// form disabled, and the projection summary frmapliliqui, shown in place of it. The main
// form stays below other windows. Its whole state is one LiquidationContext, made by the
// opening (LiquidationOpening) and released when the screen closes.
#include "LiquidationContext.h"
#include "LiquidationOpening.h"

#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

#include <functional>
#include <memory>

class FormGroup;
class QLabel;
class QPushButton;
class checkboxqx;
class txttexcarc;

namespace members::liquidation {

class LiquidationGridView;
class PayoutFrame;
class PayoutPanel;
class LiquidationEdits;
struct EditOutcome;
class frmapliliqui;
class frmlistfiador;

class asfpliqaso : public frmsimplenor {
    Q_OBJECT
public:
    explicit asfpliqaso(QWidget* parent = nullptr);
    ~asfpliqaso() override;

    // The screen's state; null before it opened and once it closed.
    LiquidationContext* context() const { return m_ctx.get(); }
    const SetupOutcome& setup() const { return m_setup; }

    // The projection summary in place of this form, and the guarantor list over it.
    void showProjection();
    // "Proyección liquidación": the checks, the posting in projection mode and, when it
    // went through, the summary in place of this form.
    void runProjection();
    // The summary's return button: products and credits reloaded, the products' mark check
    // for the current row, the pay-out options disabled until the totals change, the
    // focus in the member box.
    void backFromSummary();
    // The projection form's firm run: the projected liquidation applied in one
    // transaction, the voucher and, after a commit, the screen cleared for the next member.
    void runFirm();
    // The projection form's print button: the preliminary voucher, nothing written.
    void printPreliminary();
    void showGuarantors();
    frmapliliqui* projectionForm() const { return m_projection; }
    frmlistfiador* guarantorForm() const { return m_guarantors; }
    // Shows the context's products, charges and credits again, after a loader changed them.
    void refreshGrids();
    // Clears the member's boxes: the three totals 0, the member id, name, labour condition
    // and status empty, the personnel action one blank. No list or value is touched.
    void met_limpiacontroles();

protected:
    bool load() override;
    bool init() override;
    void unload() override;

private:
    void showOpening(const OpeningResult& r);
    // The member box's validation: false keeps the focus in the box.
    bool memberValid();
    void searchMember();
    void showMember();
    // The three totals and the remainder as the context holds them.
    void showTotals();
    void listCellEdited(const QString& list, int row, const QString& field);
    LiquidationEdits edits();
    // An edit's rule run after the grid's own work is done, then its outcome shown.
    void later(std::function<EditOutcome(LiquidationEdits&)> rule);
    void showOutcome(const EditOutcome& out);
    // After a member's load: the enabling rule and the remainder with the totals loaded.
    void settlePayout();
    // What the firm run reads of this form (the pay-out panel, the boxes).
    struct FirmRunInputs firmInputs() const;

    FormGroup* m_group = nullptr;
    frmlistfiador* m_guarantors = nullptr;
    frmapliliqui* m_projection = nullptr;
    std::unique_ptr<LiquidationContext> m_ctx;
    SetupOutcome m_setup;
    Installation m_installation;
    Cursor m_products, m_charges, m_credits;

    QLabel* lblasociado = nullptr;
    txttexcarc* txtcidasociad = nullptr;
    QPushButton* Command1 = nullptr;   // the member search
    checkboxqx* chkccaplatran = nullptr;
    txttexcarc* txtcnombreaso = nullptr;
    txttexcarc* txtcondicion = nullptr;
    txttexcarc* txtestado = nullptr;
    txttexcarc* txtaccion = nullptr;
    LiquidationGridView* grdproductos = nullptr;
    LiquidationGridView* grdcarxpro = nullptr;
    LiquidationGridView* grdcreditos = nullptr;
    QLabel* lblcIntCorLiq = nullptr;
    QLabel* lblexcepcion = nullptr;
    checkboxqx* chkExcepcion = nullptr;
    checkboxqx* chktodos = nullptr;
    PayoutFrame* frmdestino = nullptr;
    std::unique_ptr<PayoutPanel> m_panel;
    bool m_refreshing = false;
    txttexcarc* txttotalproducto = nullptr;
    txttexcarc* txtcargototal = nullptr;
    txttexcarc* txttotalcreditos = nullptr;
    txttexcarc* txtremanente = nullptr;
    QPushButton* cmdproyeccion = nullptr;
    QPushButton* cmdfianzas = nullptr;
};

}  // namespace members::liquidation
