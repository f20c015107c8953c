#pragma once
// The liquidation posting of a leaving member (met_generaliquidacion) and its
// multi-custody form (met_generaliquidacio2): one process for the projection and the firm
// run, over the screen's context. In a projection (vpbn_proyeccion 1) it empties and
// fills the line list and writes nothing: every writer asks the guard, which refuses in a
// projection. In a firm run (vpbn_proyeccion 0) it runs inside the firm run's transaction,
// which it is given, keeps the projection's lines and writes the products' balances and
// movements.
//
// Every step answers ok or its message; the first failure sets vpbn_sqlerror to 1 and no
// later step runs (so nothing more is sent into a transaction PostgreSQL has aborted).
// The steps built here, in order: the products total over the reloaded list, the start
// values, products net of charges, the charges registered for electronic invoicing, the
// loans total, the amount available, the liquidation number, the projection form's
// labels, the pending-instalment flag, the entry number, the products, the charge lines,
// cutfeliqin, the emptied accrual lists and the settlement of each loan (LoanSettlement);
// then, in a firm run only: the real payment dates of the loans left uncovered, the
// product payroll items deleted, client 0220's entry re-check, the surplus to a product
// and the journal entry or payment request (LiquidationEntry), whose document number the
// run's product movements take.
#include "PostingGuard.h"
#include "PostingInputs.h"

#include "formas/members/liquidation/LiquidationStep.h"

#include <functional>
#include <optional>

class Transaction;

namespace members::liquidation {

// The labels of the projection form's header that the posting fills.
struct ProjectionHeader {
    QString lbtcustodiasi;       // next to "Tiene Productos Custodia:": "SI" or "NO"
    QString lbtcustodiaor;       // "Producto Custodia Origen:"
    QString lbtcustodiade;       // "Producto Custodia Destino:"
    QString lbttotalprodutos;    // "Total de Productos:"
    QString lbttotalcargos;      // "Total de Cargos:"
    QString lbttotaldisponible;  // "Total Disponible:"
    QString lbttotalcreditos;    // "Total de Créditos:"
};

// Where the multi-custody posting differs from the single one, as data.
struct PostingDifferences {
    bool registersInvoicingCharges = true;          // charges for electronic invoicing
    bool custodyNamesOfFourPairs = false;           // labels through met_traedetall2, names per pair
    bool cancelsWithTwin = false;                   // met_cancelaproducto2
    bool readsLiquidatedWithBalance = true;         // a loan's crrecaxliq row gives its real payment date
    bool paymentsSkipLineChangeOf0114 = true;       // 0114 keeps npagosefec after a line change
    bool realPaymentDatesOnlyWithoutCrecaintcr = true;   // the uncovered loans' real payment dates
    bool multiCustodyJournalEntry = false;          // met_generasient2
    bool dayMovementsTakeRedrawnEntry = false;      // 0220: the day's movements take the new entry number

    static PostingDifferences single() { return {}; }
    static PostingDifferences multiCustody() {
        PostingDifferences d;
        d.registersInvoicingCharges = false;
        d.custodyNamesOfFourPairs = true;
        d.cancelsWithTwin = true;
        d.readsLiquidatedWithBalance = false;
        d.paymentsSkipLineChangeOf0114 = false;
        d.realPaymentDatesOnlyWithoutCrecaintcr = false;
        d.multiCustodyJournalEntry = true;
        d.dayMovementsTakeRedrawnEntry = true;
        return d;
    }
};

class LiquidationPosting : LiquidationStep {
public:
    // `firmRun` is the firm run's transaction (required when vpbn_proyeccion is 0).
    LiquidationPosting(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                       QDate workingDate, PostingInputs inputs, Transaction* firmRun = nullptr);
    // The product reload below refers to this object.
    LiquidationPosting(const LiquidationPosting&) = delete;
    LiquidationPosting& operator=(const LiquidationPosting&) = delete;

    // The product reload of the first step; by default the loader's met_traeproductos.
    std::function<int()> reloadProducts;
    // The loans' interest at liquidation for their payroll items; by default the credits
    // load's interest of each loan.
    std::function<Decimal(const QString& operation, const std::optional<Decimal>& amount)> loanInterest;

    bool met_generaliquidacion() { return run(PostingDifferences::single()); }
    bool met_generaliquidacio2() { return run(PostingDifferences::multiCustody()); }
    // The one the screen's switch selects.
    bool post() { return m_ctx.switches.multiCustody() ? met_generaliquidacio2() : met_generaliquidacion(); }

    // What the run left for the steps after it and for the projection form.
    const ProjectionHeader& header() const { return m_header; }
    const QString& entryNumber() const { return m_entryNumber; }   // ten digits
    const Decimal& runningAvailable() const { return m_running; }
    int pendingFlag() const { return m_pendingFlag; }               // 1: the member has pending loan instalments
    const QString& inTransitChoice() const { return m_inTransit; }  // "S", "N" or empty
    const QString& cutfeliqin() const { return m_cutfeliqin; }
    const PostingGuard& guard() const { return m_guard; }
    // The failing step's message (empty after a run that went through).
    const QString& problem() const { return m_problem; }
    // Whether the failing step showed its message itself.
    bool problemShown() const { return m_problemShown; }

private:
    bool run(const PostingDifferences& d);
    bool firm() const { return m_ctx.values.vpbn_proyeccion == 0; }
    bool fail(const QString& text);

    bool productsTotal();
    void startValues();
    void productsNetOfCharges();
    bool invoicingCharges();
    void loansTotal();
    void availableAmount();
    void projectionHeader(const PostingDifferences& d);
    bool pendingInstalments();
    bool entryNumber(const PostingDifferences& d);
    bool products(const PostingDifferences& d);
    void chargeLines();
    bool readCutfeliqin();
    void emptyAccrualLists();
    bool loans(const PostingDifferences& d);
    // Steps 16 to 20 (PostingTail.cpp).
    bool firmTail(const PostingDifferences& d);
    void realPaymentDates(const PostingDifferences& d);
    bool deleteProductPayrollItems();
    bool recheckEntryNumber();
    bool surplusToProduct(const PostingDifferences& d);
    bool journalEntry(const PostingDifferences& d);
    // The journal entry's number as the day's movements will carry it, where the run's
    // pay-out document is sure to be that entry (PostingTail.cpp).
    std::optional<qint64> dayDocumentAhead(const PostingDifferences& d) const;
    void dayMovementsNumber();

    PostingInputs m_inputs;
    Transaction* m_firmRun;
    PostingGuard m_guard;
    ProjectionHeader m_header;
    QString m_entryNumber;
    std::optional<qint64> m_dayDocument;   // the number the run's movements were written with
    Decimal m_running;
    int m_pendingFlag = 0;
    QString m_inTransit;
    QString m_cutfeliqin;
    QString m_problem;
    bool m_problemShown = false;
};

}  // namespace members::liquidation
