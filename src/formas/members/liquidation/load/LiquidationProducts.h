#pragma once
// The member's products and their charges at liquidation, over the screen's context,
// without a widget:
//   - met_traeproductos: which of the member's instances enter curdededucaso01, the
//     values of each row, the custody rows (classified "ORI"/"DES", kept in the list and
//     hidden from the grid and the sums), the creation of missing custody instances and,
//     with several custody pairs, the snapshot asprmtocus the destinations' amounts are
//     read back from;
//   - met_traecargos: the charges the liquidation collects on the products, zero for the
//     listed rows not ticked;
//   - met_nopagarinteresesproducto: client 0233's products that pay no interest.
// The marks of a list carry over to its next load only while the member stays the same.
// A failed statement leaves the list empty and answers -1 (the screen then keeps the
// projection disabled).
#include "formas/members/liquidation/LiquidationStep.h"

#include "db/Connection.h"

#include <optional>
#include <vector>

class Connection;

namespace members::liquidation {

struct CustodyCodes;

class LiquidationProducts : LiquidationStep {
public:
    LiquidationProducts(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions, Installation in,
                        QDate workingDate, QString memberWord);

    // The signed-in user's code, handed to the charge procedures.
    QString user;
    // The member box's value, when the box's load calls met_traecargos with it next: the
    // charges' statement then goes in the candidates' round trip (PostgreSQL), where the
    // charges are read by statement rather than by a procedure and no transaction is open.
    std::optional<QString> chargesFor;
    // Reads of a later step of the same load (the credits' list: LiquidationCredits::
    // listReadsAhead) that go in that same round trip; `alongsideAnswered` tells whether
    // they went (else the later step reads them itself).
    std::vector<Connection::Statement>* alongside = nullptr;
    bool alongsideAnswered = false;

    // The candidates' round trip (the candidates, the charges and `alongside`) sent with an
    // earlier read of the same load instead: appended to `reads`, each wanted only when the
    // read `needs` found rows; false, nothing appended, where they would not go in that trip
    // (charges by procedure, a transaction open, client 0004's surplus worked out before the
    // candidates). None of them reads anything the load's earlier steps write. takeAhead()
    // then takes their answers back from `reads` (before `reads` is used again):
    // met_traeproductos takes the candidates and charges from them unless custody instances
    // were created since (it reads those again), and `alongside` holds its answers.
    bool appendAhead(std::vector<Connection::Statement>& reads, int needs);
    void takeAhead(std::vector<Connection::Statement>& reads);

    // 1 the list was built; -1 custody prevents the liquidation or a statement failed
    // (after its message; the list is then empty).
    int met_traeproductos();
    // The reload a posting starts with: in the first projection after the member's load,
    // the list standing as that load built it (with the clerk's ticks) is taken as
    // met_traeproductos would build it again, and 1 answered; otherwise met_traeproductos.
    // The list stands only where its reload would do nothing but read the same rows: no
    // custody row and no custody instance to create, no snapshot of custody pairs, no
    // surplus of client 0004 worked out (LiquidationContext::productsAsLoaded).
    int reloadForPosting();
    // 1 the charges were loaded; -1 their statement failed (after its message; no charges).
    int met_traecargos(const QString& member);
    // Client 0233: zeroes the interest of the listed products whose catalogue says they pay
    // none at liquidation; false when the catalogue could not be read (rows stay as read).
    bool met_nopagarinteresesproducto(std::vector<LiquidationProduct>& rows);

private:
    // Client 0004's surplus and school-savings surplus, into the context before the rows are read.
    void surplusOf0004();
    CustodyCodes custodyCodes() const;
    bool readCandidates(std::vector<LiquidationProduct>& rows);
    // The member's candidate instances' statement (the term columns where the products have them).
    Connection::Statement candidatesRead(Cursor* out) const;
    // The charges' statement of met_traecargos for the box's value `id`.
    Connection::Statement chargesRead(const QString& id, Cursor* out) const;
    bool chargesByStatement() const;
    bool writeSnapshot(const std::vector<LiquidationProduct>& origins);
    // The list emptied and `text` told with the engine's text; `st`, the failed statement
    // logged (else the connection's last).
    int failed(const QString& text, const Connection::Statement* st = nullptr);

    QString m_memberWord;
    // The charges read with the candidates (chargesFor), until met_traecargos takes them.
    std::optional<Connection::Statement> m_chargesAhead;
    Cursor m_chargesRows;
    std::optional<Connection::Statement> m_failedCandidates;
    // The candidates and charges read ahead (appendAhead), where they stand in the
    // caller's reads, and the candidates' rows, until readCandidates takes them.
    std::vector<Connection::Statement> m_ahead;
    size_t m_aheadAt = 0;
    Cursor m_aheadRows;
};

}  // namespace members::liquidation
