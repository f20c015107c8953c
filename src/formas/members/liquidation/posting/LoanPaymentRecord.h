#pragma once
// The records a settled loan leaves in the firm run, without a widget, all inside the
// run's transaction (each step refuses nothing itself; a failure answers its message and
// the run rolls back):
//   - met_actualizacrregitran: the loan's payment record (crregitran), with client 0233's
//     solidarity-fund split of its interest, client 0362's settlement of the accrued
//     interest on the server and the receipt written into the accrued-interest list;
//   - met_revertir_interes: the accrued interest of the ticked products that pay none at
//     liquidation reversed, each with its own journal entry and movement;
//   - met_fepaginte: a loan's interest-paid date moved by an instalment's interest;
//   - met_actualiza_gestion: the collection action of the member's loans from their
//     pending payroll items.
#include "LoanStepAnswer.h"
#include "formas/members/liquidation/LiquidationStep.h"

#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/ProductInstanceKey.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

namespace members::liquidation {

// The 24 values of one loan's payment, in the record's terms.
struct LoanPayment {
    QString member, user, operation;
    QDateTime transactionTime;
    QString conceptCode;
    Decimal total, principal, interest, arrears, charges, policy;
    QString origin = QStringLiteral("04");
    QString lineCode;
    QString paymentType = QStringLiteral("0014");
    Decimal balanceAfter;
    QString annulled = QStringLiteral("N");
    Decimal interestOnArrears;
    QString entryNumber, entryType;
    QString observation;
    qint64 instalment = 0, instalmentsCancelled = 0;
    QDate realPaymentDate;
    // That date's midnight when the caller keeps it (invalid: built here).
    QDateTime realPaymentStart;
    Decimal rate;
    // The record's number when the caller drew it beforehand (with the member's other
    // loans); drawn here when unset.
    std::optional<qint64> consecutive;
};

// The settlement's per-loan amounts (vpbm_montos 1-5) and the amount of the payroll
// instalments it settled, from which the record's three amounts are worked out.
struct SettledAmounts {
    Decimal charges, arrears, interest, policy, principal, instalments;
};
struct RecordAmounts {
    Decimal total, principal, interest;
};

class LoanPaymentRecord : public LiquidationStep {
public:
    // `user` signs the reversal entries and movements.
    LoanPaymentRecord(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate, QString user)
        : LiquidationStep(c, ctx, LiquidationQuestions(), std::move(in), workingDate), m_user(std::move(user)) {}

    // The record's total, principal and current interest. `notasainteresN`: client 0090's
    // met_notasainterescredito answered "N" for the loan.
    static RecordAmounts amounts(const Installation& in, const SettledAmounts& a, bool notasainteresN);
    // "Por concepto de liquidacion del" + the installation's word for a member + ":" + id.
    static QString observation(const QString& memberWord, const QString& member);
    // The entry reference of the record: the liquidation number and no type with
    // "Solicitud" ticked, else the liquidation's entry.
    static std::pair<QString, QString> entryReference(bool requestTicked, const QString& liquidationNumber,
                                                      const QString& entryNumber, const QString& entryType);

    // The payment record and its dependent steps. Client 0233's fund step leaves the
    // context's prp_usatasafon and prp_cctacfondo for the journal lines that follow. The receipt number written goes to
    // `receipt` when given.
    LoanStepAnswer met_actualizacrregitran(const LoanPayment& p, QString* receipt = nullptr);
    // When set, a record without a server step of its own (client 0233's fund, the accrued
    // interest on the server) adds its row here, in recordColumns()' order, instead of
    // being sent: the caller writes the rows at once with writeHeld().
    std::vector<Params>* heldRecords = nullptr;
    static const QStringList& recordColumns();
    // The held records sent ahead together, and `rows` emptied; false when the failure is
    // known at once (the engine's text in the connection's last error).
    static bool writeHeld(Connection& c, std::vector<Params>& rows);
    // The reversal of the ticked products' accrued interest. Its refusal on false is
    // reversalFailedMessage() unless the answer carries its own.
    LoanStepAnswer met_revertir_interes();
    // The interest-paid date of the loan moved by the interest paid on an instalment of
    // cur_aplicdeven. False when the date could not be moved (the case in the error log).
    bool met_fepaginte(const QString& operation, const Decimal& paid, const AccruedInstalmentInterest& instalment);
    // The collection action of the member's loans.
    void met_actualiza_gestion();

    static QString reversalFailedMessage();
    static QString negativeConsecutiveMessage();
    static QString reversalText(const QString& product, const QString& member);

private:
    LoanStepAnswer fundSplit(const LoanPayment& p, const QString& receipt);
    LoanStepAnswer accruedInterestOnServer(const LoanPayment& p, const QString& receipt);
    // One product's reversal, from its row of the accrued-interest read (`r`, row `row`).
    LoanStepAnswer reverseOne(const InstanceKey& key, const Cursor& r, int row);

    QString m_user;
};

}  // namespace members::liquidation
