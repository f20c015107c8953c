#pragma once
// The records that close a liquidated member's file, written inside the firm run's
// transaction (the firm run calls every one before its commit, so a failure rolls the
// whole liquidation back and a success is committed with it):
//   - met_planiresp: the member's backup of loan payroll items (planuenvtr) replaced by
//     his "CR" items in transit or pending;
//   - met_actupoliz: his insurance policies logged as exclusions and removed;
//   - claimLiquidationNumber: the installation's liquidation consecutive claimed and
//     advanced in one statement, so two workstations never share one;
//   - met_actualizaascopaliqu: the "LF" liquidation record under that number;
//   - met_cambioid (client 1531): the member id replaced by his identity number in every
//     table that holds it, all or none;
//   - met_guardarproductos, met_guardarcreditos: the items liquidated (crcredliqu);
//   - met_guardardetaliqui: the printable liquidation's lines and header, by procedure;
//   - met_salvarbita: the log of loans left with a balance, by procedure.
// Each answers ok or its message (with its title). The records read the lines as the
// voucher prints them (voucherView). Refusals of the printable liquidation's procedures
// and the log's failure do not fail the run: their work is undone under a savepoint and
// their messages wait in laterNotices() to be shown after the commit.
#include "formas/members/liquidation/LiquidationStep.h"
#include "formas/members/liquidation/voucher/RemainderAccount.h"

#include "db/Value.h"
#include "services/Dialogs.h"

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

class Transaction;

namespace members::liquidation {

struct ClosingAnswer {
    bool ok = true;
    QString message;
    QString title = QStringLiteral("Mensaje del sistema");

    static ClosingAnswer done() { return {}; }
    static ClosingAnswer failed(QString text, QString title = QStringLiteral("Mensaje del sistema")) {
        return {false, std::move(text), std::move(title)};
    }
};

// What the records read of the main form besides the context.
struct ClosingInputs {
    QString user;               // vpbc_codusuario
    QString time;               // hora: the time of day, "HH:mm:ss"
    bool chkproducto = false;   // "Producto": the remainder went to the surplus product
    PayoutChoice payout;        // the pay-out panel (the printable liquidation's bank text)
};

// The values the firm run gives the "LF" record.
struct LiquidationRecordValues {
    QString consecutive;                    // the claimed liquidation number
    QDate created;                          // the working date
    QString status = QStringLiteral("LF");
    QString yearClose;                      // coparametr.cfinperpre, trimmed
    Decimal amount;                         // vpbn_montodisponible
    QString conditionBefore, conditionAfter;
    QString reversed = QStringLiteral("N");
    QDateTime reversalDate;                 // null
};

struct LaterNotice {
    QString text, title;
    Dialogs::Icon icon = Dialogs::Icon::Exclamation;
};

class ClosingRecords : LiquidationStep {
public:
    ClosingRecords(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                   QDate workingDate, ClosingInputs inputs, Transaction& firmRun);

    // Where a step's writes go ahead (Connection::sendAhead) instead of waiting for their
    // answers: on PostgreSQL inside the run they travel with the run's next statement. The
    // first that fails gives `refused` the answer its step would have given at once (also
    // when the engine answers at once); its message is the transaction's failure.
    using AheadRefused = std::function<void(const ClosingAnswer&)>;

    ClosingAnswer met_planiresp(const AheadRefused& ahead = {});
    ClosingAnswer met_actupoliz();
    // The year close (coparametr.cfinperpre, trimmed) read with the policies' switch; none
    // before met_actupoliz read it.
    const std::optional<QString>& yearClose() const { return m_yearClose; }
    // The number this liquidation takes (kept in vpbc_cconsectut); the parameter holds
    // it plus one, without leading zeros. A consecutive that is not a number is refused.
    ClosingAnswer claimLiquidationNumber();
    // Every column of the parameters' rows the claim advanced, as they stand after it;
    // empty until a claim succeeded.
    const Cursor& claimedParameters() const { return m_claimedParameters; }
    ClosingAnswer met_actualizaascopaliqu(const LiquidationRecordValues& v, const AheadRefused& ahead = {});
    ClosingAnswer met_cambioid();
    ClosingAnswer met_guardarproductos(const QString& consecutive);
    ClosingAnswer met_guardarcreditos(const QString& consecutive);
    ClosingAnswer met_guardardetaliqui(const QString& consecutive);
    ClosingAnswer met_salvarbita();

    const std::vector<LaterNotice>& laterNotices() const { return m_notices; }

private:
    ClosingAnswer refusedOutside() const;
    ClosingAnswer engineFailure(const QString& ours, const QString& title = QStringLiteral("Mensaje del sistema"));
    // One write of a step, its failure answered as engineFailure(ours): at once without
    // `ahead`, sent ahead with it. False, with the answer in *failed, when it is known to
    // have failed already.
    bool write(const QString& sql, const Params& params, const QString& ours, const AheadRefused& ahead,
               ClosingAnswer* failed);
    // A procedure of the printable liquidation under its own savepoint: a refusal
    // ("cprodujoin" "S") or a failed call is undone and its message kept for later.
    void recordedCall(const QString& procedure, const Params& args, const QString& what);
    std::vector<QString> memberTables(QString* error);
    Decimal loanAmountCancelled(const QString& operation) const;

    ClosingInputs m_inputs;
    Transaction& m_firmRun;
    std::vector<LaterNotice> m_notices;
    Cursor m_claimedParameters;
    std::optional<QString> m_yearClose;
};

// The "LF" record's pay-out reference: the surplus product's instance when the remainder
// went to it ("0001-002", "-PR", "0"), otherwise what the entry left.
struct PayoutReference {
    QString account, type, number;
};
PayoutReference payoutReference(const LiquidationContext& ctx, bool toProduct);

}  // namespace members::liquidation
