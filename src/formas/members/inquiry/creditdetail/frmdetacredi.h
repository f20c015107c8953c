#pragma once
// The credit detail (frmdetacredi, "Detalle del Crédito"): a secondary form of the member
// inquiry that shows one loan in place of the main form. The header's boxes on a field
// panel, the option group of seventeen toggle buttons that re-binds the list grdConsulta
// to the chosen view (DetailViews), the totals row whose boxes stand under their columns,
// the guarantors' condition combo and the buttons of the loan. The data come from
// LoanHeader, LoanDetailLoad and ProjectedPlan; the form only shows them.
#include "LoanDetailLoad.h"
#include "LoanHeader.h"
#include "clases/forms/frmformsimple.h"
#include "formas/members/inquiry/InquirySwitches.h"
#include "reports/ReportVariables.h"
#include "services/loans/PaymentPlanGenerators.h"

#include <QHash>
#include <functional>

class CursorGrid;
class FieldPanel;
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class botonimpresora;
class txtmontost;

class frmdetacredi : public frmformsimple {
    Q_OBJECT
public:
    // What the form takes from the inquiry it belongs to.
    struct Host {
        QWidget* mainForm = nullptr;
        const inquiry::InquirySwitches* switches = nullptr;
        QString* formActive = nullptr;                 // the group's prp_formactivo
        std::function<QString()> memberId;             // the main form's header, trimmed
        std::function<QString()> memberName;
    };
    explicit frmdetacredi(Host host, QWidget* parent = nullptr);

    // met_traepreslinea: the loan into the header; 1 when it was read.
    int met_traepreslinea(const QString& operation);
    // The credits panel's detail: the header, the first view, then this form in place of
    // the main form. The header's answer: nothing is shown unless it is 1.
    int openLoan(const QString& operation);
    // The option group's Click: loads the view chosen.
    void chooseView(int view);
    int currentView() const;
    // With 1 hides the plan totals; otherwise sums curplanpago into them and shows them.
    void met_escondetotales(int siesdonde);
    // The member conditions into cmbCondicion, "TODAS" ("00") first; false after its message.
    bool met_cargacondiciones();
    // Command1: back to the main form, logged "7".
    void leave();
    // The title of the rate-revision export.
    QString rateRevisionTitle() const;

    CursorGrid* grid() const { return m_grid; }
    FieldPanel* headerPanel() const { return m_header; }
    QAbstractButton* viewButton(int view) const;
    txtmontost* totalBox(const QString& name) const { return m_totals.value(name); }
    // The report values of the plan print, filled by it.
    const ReportVariables& planPrintValues() const { return m_printValues; }
    // The plan print's rows; the print goes through `printer` when set (tests).
    using PlanPrinter = std::function<void(const Cursor& plan, const ReportVariables& values)>;
    void setPlanPrinter(PlanPrinter p) { m_printer = std::move(p); }

protected:
    bool init() override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildHeader(class QVBoxLayout* layout);
    void buildOptions(QVBoxLayout* layout);
    void buildListAndTotals(QVBoxLayout* layout);
    void buildButtons(QVBoxLayout* layout);
    inquiry::detail::LoadContext loadContext() const;
    inquiry::detail::ViewSwitches viewSwitches() const;
    void bindView(int view);
    void showPayrollTotals(const inquiry::detail::PayrollTotals& t);
    void hideTotals();
    void placeTotals();
    void showLoadMessage(const inquiry::detail::ViewLoad& load);
    void loadProjectedPlan();
    void printPlan();
    void showArrangement();
    void showObservation();
    void openCertificates();
    void openComment();
    void exportRateRevisions();
    QString operation() const;

    Host m_host;
    // The group deletes its members later than the main form: an activation still queued
    // for this window then must not write into the main form's state.
    QPointer<QWidget> m_main;
    FieldPanel* m_header = nullptr;
    QButtonGroup* m_options = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_wait = nullptr;
    QLabel* m_conditionLabel = nullptr;
    QComboBox* m_condition = nullptr;
    CursorGrid* m_grid = nullptr;
    QWidget* m_totalsRow = nullptr;
    QLabel* m_totalLabel = nullptr;
    QHash<QString, txtmontost*> m_totals;
    QHash<QString, QString> m_totalColumn;   // box -> the column it stands under
    QPushButton* m_excel = nullptr;
    QPushButton* m_arrangement = nullptr;
    QPushButton* m_certificates = nullptr;
    QPushButton* m_observations = nullptr;
    botonimpresora* m_planPrint = nullptr;
    QPushButton* m_comment = nullptr;
    QPushButton* m_exit = nullptr;
    int m_loaded = 0;                         // the view the list shows
    Decimal m_approved;                       // the header's approved amount
    ReportVariables m_printValues;
    PlanPrinter m_printer;
};
