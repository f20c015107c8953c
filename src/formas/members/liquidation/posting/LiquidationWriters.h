#pragma once
// The five writers of a member's products at liquidation, inside the firm run's
// transaction (none opens or ends one; each asks the posting's guard first, so a
// projection never writes through them):
//   - met_actualizadehistosoc: one product movement through ProductMovementWriter, with
//     the interest balance of the custody destination, the product's charges under the
//     charges switch, the payment request's defaults, the custody re-entry and client
//     0233's principal rule;
//   - met_actualizadededucaso: a custody origin's principal and interest set, any other
//     product's added (InstanceBalances), the custody destination's start date renewed,
//     a resigned member's quota reset;
//   - met_dededucaso: principal and interest subtracted, the same quota reset;
//   - met_actintprod: an interest residue above 0 and below 0.01 cleared;
//   - met_bloqueaproductos: the products the employer blocks at liquidation frozen.
// Every balance update must change exactly one instance: a missing instance is refused
// (the amount would otherwise be lost). A failure answers -1 (or false) with its text in
// problem(); the caller stops and the firm run rolls back.
#include "PostingGuard.h"
#include "PostingInputs.h"

#include "formas/members/liquidation/LiquidationStep.h"
#include "services/ProductInstanceKey.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace members::liquidation {

struct MovementValues {
    InstanceKey instance;
    Decimal principal, interest;        // moved
    qint64 consecutive = 0;
    QDateTime date;                     // the movement's date and time
    QString type;                       // ctipomovim
    QString status = QStringLiteral("A");
    QString user;
    Decimal principalBalance, interestBalance;
    QString origin = QStringLiteral("03");
    QString annulled = QStringLiteral("N");
    QString reference;                  // cnumasient: the entry number or the liquidation number
    QString entryType;                  // ctipasient: empty with the liquidation number
};

// One instance's subtraction, as met_dededucaso takes it.
struct InstanceDebit {
    InstanceKey key;
    Decimal principal, interest;
    QDate lastCapitalisation;
    QString payments;
    // The balances the liquidation was worked out from, where the instance must still hold
    // them to be paid out (a firm run settling from its projection's rows).
    std::optional<Decimal> seenPrincipal, seenInterest;
};

// What a firm run says of an instance whose balance is no longer the one the liquidation
// was worked out from: its principal and interest now and as they were listed.
QString instanceBalanceChangedMessage(const InstanceKey& key, const Decimal& principalNow, const Decimal& interestNow,
                                      const Decimal& principalSeen, const Decimal& interestSeen);

class LiquidationWriters : LiquidationStep {
public:
    LiquidationWriters(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                       QDate workingDate, PostingGuard& guard, PostingInputs inputs);

    int met_actualizadehistosoc(MovementValues m);
    int met_actualizadededucaso(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                                const QDate& lastCapitalisation, const QString& payments);
    int met_dededucaso(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                       const QDate& lastCapitalisation, const QString& payments);
    // met_dededucaso over several instances at once (one statement, in parts), each
    // required to change its row: when one is missing, the first of `rows` that is is told
    // by met_dededucaso's message. Instances named twice are written one by one, in order.
    int met_dededucasoAll(const std::vector<InstanceDebit>& rows);
    bool met_actintprod(const InstanceKey& key);
    // From holdMovements() to releaseMovements(), met_actualizadehistosoc keeps the
    // movements that need no read of their own and writes them at once: before a movement
    // that does need one, and at the release. Nothing of the run reads them in between.
    void holdMovements() {
        m_holding = true;
        m_held.clear();
    }
    bool releaseMovements() {
        m_holding = false;
        return flushMovements();
    }
    int met_bloqueaproductos();

    // Whether the balance writer sets (rather than adds to) the product's balances.
    bool isCustodyOrigin(const QString& product) const;
    bool isSingleCustodyDestination(const QString& product) const;

    // The working date with the time of day, as the movements and the freeze carry it: the
    // clock is read once for these writers (one pass of the run, one transaction), so every
    // row of the pass on that day carries the same instant.
    QDateTime stamped(const QDate& day) const;

    const QString& problem() const { return m_problem; }

    // The document number the run's own movements (origin "03") carry when the posting
    // knows it before writing them; unset, they carry the pay-out document's number as it
    // stands, and the day's number update gives them theirs after the journal entry.
    std::optional<qint64> dayDocument;

private:
    int fail(const QString& text);
    // The movement of `key` that could not be written.
    int movementFailure(const InstanceKey& key, const QString& message);
    bool flushMovements();
    // The paid-out instances' writes of met_dededucasoAll: the eleven values a debit binds
    // (rows first to first + n), the grouped road of instances paid out whole, and the
    // refusal of a part that changed fewer rows than it named (read again to tell which).
    static Params namedDebits(const std::vector<InstanceDebit>& rows, size_t first, size_t n);
    int writeWholePaidOut(const std::vector<InstanceDebit>& rows);
    int refuseUnwritten(const std::vector<InstanceDebit>& rows, size_t first, size_t n);
    // Our line first, then the engine's text.
    static QString balanceFailure(const InstanceKey& key, const QString& engineText);
    // "nmtoporcen = ..., nmtocuotas = ...": zero for a resigned member's product marked
    // cponcerren, read in the statement itself; its two values.
    static QString quotaReset();
    Params quotaResetValues(const InstanceKey& key) const;

    PostingGuard& m_guard;
    PostingInputs m_inputs;
    QString m_problem;
    // stamped()'s instant, once read (a local date-time built anew works its zone out).
    mutable std::optional<QDateTime> m_stamp;
    bool m_holding = false;
    struct HeldMovement {
        InstanceKey key;
        std::vector<std::pair<QString, Value>> row;
    };
    std::vector<HeldMovement> m_held;
};

}  // namespace members::liquidation
