#pragma once
// The member inquiry (asfpconaso): the main form of a form group that shows one member
// at a time. The group's members are its secondary forms (the member search, the
// self-service login, the inquiry log, and the forms later options add); the opening's
// arguments choose what shows first (InquiryOpening). Every way to a member ends in
// showMember(): the full load (MemberInquiryLoad), the header (MemberHeader, mirrored
// here) and the panel steps that fill the grids. The forms of its feature folders reach
// it through the interfaces those folders declare (plans/PlanInquiry,
// availability/FormsInquiry), which it implements.
#include "InquiryOpening.h"
#include "InquiryOptions.h"
#include "InquiryPanel.h"
#include "InquirySwitches.h"
#include "MemberHeader.h"
#include "MemberInquiryLoad.h"
#include "availability/FormsInquiry.h"
#include "plans/PlanInquiry.h"
#include "clases/forms/frmsimplenor.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class FormGroup;
class FRMBITACOR;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class cuadrozoom;
class frmbuscaasociad;
class frmdetacredi;
class frmingreso;
class frmplanpago;
class frmproyeccanc;

class asfpconaso : public frmsimplenor, public inquiry::PlanInquiry, public inquiry::FormsInquiry {
    Q_OBJECT
public:
    explicit asfpconaso(QWidget* parent = nullptr);
    ~asfpconaso() override;

    // How a member was reached: which steps of the search's accept the display runs.
    enum class Way { Opening, Login };

    // The properties of the form set.
    bool prp_lcuotasrapidas = false;
    QWidget* objref = nullptr;
    inquiry::InquirySwitches switches;
    QString prp_formactivo = QStringLiteral(" ");
    bool prp_valida_cuota = false;
    int prp_contatimer = 0;
    QDate prp_dfechainga;
    QString prp_cnombdivis;

    const inquiry::InquiryOpening& opening() const { return m_opening; }
    FormGroup* group() const override { return m_group; }
    frmbuscaasociad* searchForm() const { return m_search; }
    frmingreso* loginForm() const { return m_login; }
    FRMBITACOR* logForm() const { return m_log; }
    frmplanpago* planForm() const { return m_plan; }
    frmproyeccanc* projectionForm() const { return m_projection; }
    frmdetacredi* creditDetail() const { return m_detail; }
    const inquiry::HeaderView& header() const override { return m_header; }
    QTimer* timerFirma() const { return m_timer; }
    inquiry::InquiryPanel* productsPanel() const { return m_products.get(); }
    inquiry::InquiryPanel* creditsPanel() const { return m_credits.get(); }
    const inquiry::PanelTotals& totals() const { return m_totals; }

    // The panels' loads for the member on display, with the filter and switch each shows.
    void met_cuadragridproductos(const QString& memberId, int filter);
    void met_cuadragridcreditos(const QString& memberId, int filter);
    void met_presentatotales();

    // A step run after every member shown (the panels' grids and totals): later forms
    // of the screen add theirs.
    void addPanelStep(std::function<void(const QString& memberId)> step) { m_panelSteps.push_back(std::move(step)); }

    // The load of a member and what follows it, by the way it was reached. False when
    // the member could not be shown (the message has been shown).
    bool showMember(const QString& memberId, Way way);
    // The search's accept sequence for the chosen key and row name.
    void acceptSearch(const QString& key, const QString& name);
    // The login's check of the id and key typed.
    void checkLogin(const QString& id, const QString& key);
    // Command2: logs the inquiry and goes back as the opening chose.
    void met_regresar();
    // met_traebitacora: the member's last inquiries into FRMBITACOR; 1, or -1 on failure.
    int met_traebitacora(const QString& memberId);
    // The option "Bitácora de Consultas": the log of the shown member in front.
    void showInquiryLog();

    void met_habilitaopc();
    // The option of that number (1..23), as a click on its button runs it after the rights.
    void met_opcion(int number);
    // Button 23: proc_actucrsaltr per loan in grid order, then the reload and totals.
    void met_actualizamora();
    // The refresh of one loan; tests put a failing one in.
    using LoanRefresh = std::function<bool(const QString& operation, const QString& memberId)>;
    void setLoanRefresh(LoanRefresh refresh) { m_loanRefresh = std::move(refresh); }
    void met_cuadragridopciones();   // the credit detail's options back to the first
    void met_activa_ccreinfutu();

    void setVisible(bool visible) override;

    // The rest of what the plans and the member forms ask of the inquiry.
    QWidget* widget() override { return this; }
    const inquiry::InquirySwitches& inquirySwitches() const override { return switches; }
    bool quickInstalments() const override { return prp_lcuotasrapidas; }
    bool validatesInstalment() const override { return prp_valida_cuota; }
    void stopValidatingInstalment() override { prp_valida_cuota = false; }
    QString divisionName() const override { return prp_cnombdivis; }
    QDate entryDate() const override { return prp_dfechainga; }

protected:
    bool load() override;
    bool init() override;
    void unload() override;

private:
    bool loadMember(const QString& memberId, bool accessChecked);
    void displayMember(const QString& memberId);
    void buildHeader();
    void buildPanels(class QVBoxLayout* layout);
    void buildOptions(class QVBoxLayout* layout);
    void restrictToOwnPosition();
    QPushButton* optionButton(const inquiry::OptionButton& b) const;
    bool openByName(const QString& screen, const QString& caption, const QStringList& args, bool withCaller);
    void fillPanels(const QString& memberId);
    void openProductDetail();
    void openCreditDetail();
    QString shownMemberId() const;
    void mirrorHeader();
    void mirrorWarning(const char* name, const inquiry::Warning& w);
    void tickSignature();
    void firstDisplay();
    void openCharts();
    void openBankMovements();
    void createWorkCursors();
    inquiry::MemberInquiryLoad makeLoad() const;

    inquiry::InquiryOpening m_opening;
    FormGroup* m_group;
    frmbuscaasociad* m_search;
    frmingreso* m_login;
    FRMBITACOR* m_log;
    frmplanpago* m_plan;
    frmproyeccanc* m_projection;
    frmdetacredi* m_detail = nullptr;
    QTimer* m_timer;
    cuadrozoom* m_headerPanel = nullptr;
    QLabel* m_photo = nullptr;
    inquiry::HeaderView m_header;
    std::vector<std::function<void(const QString&)>> m_panelSteps;
    std::unique_ptr<inquiry::InquiryPanel> m_products;
    std::unique_ptr<inquiry::InquiryPanel> m_credits;
    std::unique_ptr<loans::DayExchangeRate> m_rates;
    inquiry::PanelTotals m_totals;
    LoanRefresh m_loanRefresh;
    bool m_memberShown = false;
};
