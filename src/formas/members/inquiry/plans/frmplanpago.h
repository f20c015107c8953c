#pragma once
// The payment-plan form of the member inquiry (frmplanpago): a simulation of a loan of a
// credit line for the member on display (option 1, met_preparaplan), with the line's
// charges, the plan and its totals, printed through the plan layouts or, for one
// installation, written as a workbook; and, when the inquiry opens in quick mode, the
// compact instalment-or-term calculator, whose exit closes the whole inquiry.
//
// The plan grid is read-only: a typed cell would change the printed plan while the
// totals kept the old sums.
#include "PlanFormRules.h"
#include "PlanInquiry.h"
#include "clases/forms/frmformsimple.h"
#include "services/loans/PaymentPlanGenerators.h"

#include <memory>

class CursorGrid;
class FieldPanel;
class QLabel;
class QPushButton;
class checkboxqx;
class optiongroupqx;
class txtdetalle;
class txtfechas;
class txttexcarc;

class frmplanpago : public frmformsimple {
    Q_OBJECT
public:
    explicit frmplanpago(inquiry::PlanInquiry* inquiry);
    ~frmplanpago() override;

    // Option 1: prepares the form for a simulation and shows it over the main form.
    void met_preparaplan();
    // The quick calculator, shown alone in front.
    void showQuickCalculator();

    // The buttons' actions, as their clicks run them.
    void searchLine();         // Command2
    void searchPayrollType();  // Command3
    void process();            // Botonprocesa1
    void print();              // Botonimpresora1
    void leave();              // Command1
    void quickRecalculation();

    FieldPanel* fields() const { return m_fields; }
    CursorGrid* chargesGrid() const { return m_charges; }
    CursorGrid* planGrid() const { return m_plan; }
    const loans::GeneratedPlan& generated() const { return m_generated; }
    // The print values of the last print.
    const plans::PlanPrintValues& printValues() const { return m_print; }

    // Reads the line of the code box into curlinplanpago and fills the form from it.
    void loadLine();

protected:
    void changeEvent(QEvent* e) override;
    void unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void layOutGrids();
    void bindPlan();
    void applyOption(bool fromUser);
    void applyTermMask();
    void readPayrollType();
    void enablePrintForClient();
    plans::LineLimits lineLimits() const;
    bool quick() const;
    QString memberId() const;
    void setPrintValues();

    inquiry::PlanInquiry* m_inquiry;
    FieldPanel* m_fields = nullptr;
    CursorGrid* m_charges = nullptr;
    CursorGrid* m_plan = nullptr;
    QLabel* m_chargesTitle = nullptr;
    QLabel* m_planTitle = nullptr;
    QWidget* m_totals = nullptr;
    QPushButton* m_process = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_exit = nullptr;
    loans::GeneratedPlan m_generated;
    plans::PlanPrintValues m_print;
    bool m_lineLoaded = false;   // curlinplanpago was read since the screen opened
    bool m_summarised = false;
};
