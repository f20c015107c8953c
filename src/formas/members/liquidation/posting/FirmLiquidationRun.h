#pragma once
// The firm liquidation run of the projection form's "Aplica la proyección de la
// liquidación" button, without a widget: the questions and checks (nothing written), then
// one transaction from the payroll backup to the liquidation kind, opened by claiming the
// member's asmaestras row while he is still resigned ("R"), and only after its commit the
// success message, the voucher and the clearing of the screen.
//
// Every step inside takes the run's transaction and the context and answers ok or its
// message; the first failure rolls everything back with the message of its step. The
// client writes that stood alone after the commit (procedures of 0362, signature records
// of 0444, 0354's interest, the logs, the payments reset, the records of what was
// liquidated, the liquidation kind, 1531's key change last) are written before it, so a
// failure there leaves nothing half done behind a success message.
#include "PostingInputs.h"

#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/closing/ClosingRecords.h"
#include "formas/members/liquidation/voucher/LiquidationVoucher.h"

#include <functional>
#include <optional>

class Transaction;

namespace members::liquidation {

// What the run reads of the main form besides the context.
struct FirmRunInputs {
    PostingInputs posting;      // "Solicitud", "Producto", "Cuenta Transitoria", the accounts, the request type
    bool chkndebito = false;    // "Transferencia"
    bool chkctaconta = false;   // "Cuenta Contable"
    QString txtaccion;          // "Acción de Personal"
    QString mainCaption;        // the main form's caption
    QString time;               // hora: the time of day, "HH:mm:ss"
    QString optionCode;         // vpbc_codiopcion
};

struct FirmRunOutcome {
    bool committed = false;
    bool showMainForm = false;   // the main form shown again and the projection form hidden
    bool clearScreen = false;    // the pay-out options disabled and the member box emptied
};

class FirmLiquidationRun : LiquidationStep {
public:
    FirmLiquidationRun(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                       QDate workingDate, FirmRunInputs inputs);

    // After the commit: the voucher (by default met_generacomprovante), the member's boxes
    // cleared (met_limpiacontroles) and the offer to change the deduction (met_cambioinsti).
    std::function<void(const VoucherInputs&)> voucher;
    std::function<void()> clearMemberBoxes = [] {};
    std::function<void()> offerDeductionChange = [] {};

    FirmRunOutcome run();

    // The text a second workstation sees for a member another one liquidates or liquidated.
    static QString memberTakenMessage();

private:
    bool questions();
    FirmRunOutcome inside(Transaction& tx, ClosingRecords& records);
    // Steps 15 to 22: the reloads, the posting, 015600's term savings, the reversal and
    // the policies. False once the failure flag is set.
    bool posting(Transaction& tx, ClosingRecords& records, QString* problem);
    // Whether step 15 takes the product list as the member's last projection found it
    // (nothing of this run's or the installation's makes the read give other rows).
    bool productsFromProjection() const;
    bool clearsResiduesOneByOne() const;
    // The member "L", the "LF" record, the parameters again, the collection codes and
    // the real payment dates: false with the outcome to give.
    bool closeMember(ClosingRecords& records, FirmRunOutcome* refused);
    // The client writes before the commit (FirmRunClientWrites.cpp).
    ClosingAnswer clientWrites(ClosingRecords& records);
    ClosingAnswer serverAnswer(const QString& procedure, const Params& args);
    ClosingAnswer signatureRecords();
    ClosingAnswer custodyLog();
    void payrollRecalculation();
    ClosingAnswer paymentsReset();
    ClosingAnswer processLog();
    ClosingAnswer liquidatedRecords(ClosingRecords& records);
    void liquidationKind();
    void afterCommit(FirmRunOutcome& out);

    // Rolls back (the claim's transaction too) and tells the user. After a write sent
    // ahead failed, what its own step gives instead (aheadRefusal), whichever later step
    // met the failure.
    FirmRunOutcome refusedInside(const QString& text, const QString& title = QStringLiteral("Mensaje del sistema"),
                                 bool showMain = false, bool clear = false);
    // The refusal of the first write of the run sent ahead (Connection::sendAhead) that
    // failed, as its step gives it when the write is answered at once.
    struct Refusal {
        QString text, title;
        bool showMain = false, clear = false;
        QString before;   // a posting step's problem, said before `text` (its title "Mensaje del sistema")
    };
    void refuseAhead(Refusal r);
    // A closing record's step refused as `prefix` and its answer, with these flags.
    ClosingRecords::AheadRefused refusedAheadAs(const QString& prefix, bool showMain, bool clear);
    void say(const QString& text, const QString& title = QStringLiteral("Mensaje del sistema"),
             Dialogs::Icon icon = Dialogs::Icon::Stop);
    VoucherInputs voucherInputs() const;
    ClosingInputs closingInputs() const;

    FirmRunInputs m_inputs;
    Transaction* m_tx = nullptr;   // the run's transaction while it is open
    bool m_surplusPrepared = false;
    std::optional<Refusal> m_aheadRefusal;
    // The user's refusals as given; during run() m_questions.refuse says nothing once a
    // write sent ahead failed (the steps that meet that failure later keep theirs back).
    std::function<void(const QString&, const QString&, Dialogs::Icon)> m_refuse;
};

// Empties the posting's work lists before and after the run (the charges list only while
// the charges switch is off); the settlement lines stay.
void met_cierracursor(LiquidationContext& ctx, const Installation& in);

// The voucher's values of the main form (`vlcl_mostrar` as the caller sets it).
VoucherInputs voucherInputsFor(const FirmRunInputs& in, bool vlcl_mostrar);

// The liquidation kind recorded in astipliqui: "CK", "CC", "PR", "CT" in that priority, else empty.
QString liquidationKindCode(const FirmRunInputs& inputs);

// tienectas: -1 the read failed, 1 the member has bank accounts, 2 he has none.
int tienectas(Connection& c, const QString& member);

}  // namespace members::liquidation
