#pragma once
// The principal and interest balances of a member's product instance (dededucaso), as
// every process that posts an amount changes them: relative to the stored value, inside
// the caller's transaction, so that postings of several workstations on one instance all
// count. Principal travels with two decimals, interest with five.
//
//   InstanceBalances b(conn);
//   const auto after = b.take({member, "0005", "001"}, principal, interest, QStringLiteral("Saldo insuficiente"));
//   if (!after.ok) ... roll back and show after.message
//   movement.nsaldprinc = after.principal; ...
//
// A withdrawal is guarded by the balance itself: the update names "balance >= amount" in
// its condition, so it touches the one instance or nothing; nothing is the caller's
// refusal (its own message), never a negative balance. Every call refuses to run
// outside a transaction.
#include "ProductInstanceKey.h"
#include "core/Decimal.h"
#include "db/Value.h"

#include <QString>
#include <vector>

class Connection;

class InstanceBalances {
public:
    static constexpr int kPrincipalDecimals = 2;
    static constexpr int kInterestDecimals = 5;
    // Movements (dehistosoc) and journal lines keep amounts to the cent.
    static constexpr int kMovementDecimals = 2;

    // The part of `amount` that a movement moving it out of a balance of `held` records,
    // and so the part to move: rounded to the cent, or cut to the cent below when the
    // rounding would take more than the balance holds. What lies below the cent stays in
    // the balance, so the balance keeps equal to its movements.
    static Decimal movedAtTheCent(const Decimal& amount, const Decimal& held);

    struct After {
        bool ok = false;
        Decimal principal;   // nmtoprinci after the change
        Decimal interest;    // nmtointere after the change
        QString message;     // why it failed: the caller's refusal, or ours / the engine's
    };

    explicit InstanceBalances(Connection& c) : m_c(c) {}

    // Other columns of the instance that the same statement sets, as "dfecactman = ?,
    // cnumepagos = ?" with their values in order: the caller's one write of the row.
    struct AlsoSet {
        QString assignments;
        Params values;
    };

    // Adds the amounts (each 0 or more) to the instance's principal and interest.
    After add(const InstanceKey& key, const Decimal& principal, const Decimal& interest, const AlsoSet& also = {});
    // Takes the amounts (each 0 or more) from them, only while each balance holds its
    // amount; otherwise nothing changes and the answer carries `refusal`.
    After take(const InstanceKey& key, const Decimal& principal, const Decimal& interest, const QString& refusal,
               const AlsoSet& also = {});
    // Many changes of one run by a few statements instead of one each: the amounts go into
    // a staging table and one UPDATE per round changes every instance named (an instance
    // named again goes to the next round, so each one changes in the order given). The
    // answers come back in `after`, one per change in order. takeMany guards each change
    // as take() does; when an instance did not change, the answer is false, *failed names
    // the first such change and the message is the refusal (or the missing instance's):
    // what the other changes did stays in the caller's transaction, which rolls back.
    struct Change {
        InstanceKey key;
        Decimal principal, interest;
    };
    bool addMany(const std::vector<Change>& changes, std::vector<After>* after, QString* message,
                 size_t* failed = nullptr);
    bool takeMany(const std::vector<Change>& changes, const QString& refusal, std::vector<After>* after,
                  QString* message, size_t* failed = nullptr);
    // The residue rule: an interest balance above 0 and below 0.01 becomes 0 (no
    // movement records it). True when the statement ran, whether or not it changed one.
    bool clearInterestResidue(const InstanceKey& key, QString* message = nullptr);

    static QString outsideTransactionMessage();
    // "No existe el producto 0005-001 del asociado 1-234": the instance is not there.
    static QString missingMessage(const InstanceKey& key);
    static QString negativeMessage();

private:
    bool changeMany(const std::vector<Change>& changes, int sign, const QString& refusal, std::vector<After>* after,
                    QString* message, size_t* failed);
    After change(const InstanceKey& key, const Decimal& principal, const Decimal& interest, int sign,
                 const QString& refusal, const AlsoSet& also);

    Connection& m_c;
};
