#pragma once
// The product lines of a receipt (aplicar_productos): for each line, in the receipt's
// transaction, the movement (from its draft or as captured at the desk), for a deposit the
// instance's payroll items, the instance itself and the line's journal lines, and the
// draft's move to history. The movements and their charges are kept and written once for
// the whole receipt by flush(), after the loop.
//
// The balances: an accumulating product's instance moves by one guarded relative change
// (InstanceBalances::add for a deposit, take for a withdrawal, which refuses when the
// balance no longer holds the amount), and the movement records the balances that change
// answered, so the instance and its newest movement agree even when two desks post to it
// at once. A product that does not accumulate keeps its balances.
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/apply/ReceiptPostings.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"

#include "services/ProductMovementWriter.h"

#include <memory>
#include <vector>

class Connection;

namespace cashdesk::apply::products {

// What the server's re-validation of a draft asked of the window when it refused it.
struct DraftRefusal {
    bool emptyForms = false;     // the forms of payment are emptied, the totals set to 0
    bool clearCapture = false;   // climpiadat "S": the day's receipts reloaded, the capture cleared
};

class ProductPostings {
public:
    ProductPostings(Connection& c, const ApplyDesk& desk, const ReceiptHeader& header, window::MovementKind movement,
                    const ReceiptKeys& keys, RateBook& rates, std::vector<EntryLine>* lines);
    ~ProductPostings();

    // One "Productos" line; *consecutive is its movement's consecutive (the receipt
    // line's nnumconsec).
    Posted aplicar_productos(const window::TransactionLine& line, qint64* consecutive);
    // The kept movements and charges, each table in one batch.
    Posted flush();

    std::vector<MovementAlert> alerts;
    DraftRefusal draftRefusal;

    // Our texts.
    static QString noConsecutiveMessage(const QString& movementType);
    static QString missingInstanceMessage(const QString& product, const QString& instance);
    static QString balanceShortMessage(const QString& product, const QString& instance);
    static QString noPreparedLinesMessage();

private:
    struct Product;
    bool readProduct(const QString& code, Product* p, QString* mensaje);
    Posted movementFromDraft(const window::TransactionLine& line, const Product& p, qint64* consecutive);
    Posted movementAtDesk(const window::TransactionLine& line, const Product& p, qint64* consecutive);
    // The accumulating instance moved by the line's principal and interest: the balances
    // after; nullopt with *mensaje set when it failed or was refused.
    std::optional<std::pair<Decimal, Decimal>> moveInstance(const window::TransactionLine& line, QString* mensaje);
    std::optional<std::pair<Decimal, Decimal>> readInstance(const window::TransactionLine& line, QString* mensaje);
    Posted actualizar_productos(const window::TransactionLine& line, const Product& p);
    Posted ownLines(const window::TransactionLine& line, const Product& p);
    QDateTime deskMovementTime() const;

    Connection& m_c;
    const ApplyDesk& m_desk;
    const ReceiptHeader& m_header;
    window::MovementKind m_movement;
    const ReceiptKeys& m_keys;
    RateBook& m_rates;
    std::vector<EntryLine>* m_lines;
    QString m_member;
    std::unique_ptr<ProductMovementWriter> m_draftMovements, m_deskMovements;
    std::vector<Params> m_charges;   // decargotra rows
    QString m_draftMark;             // the draft's cconsprotr, client 0362 (prp_aplicatransito)
};

// The lines of a draft's prepared entry (caasientos/cadetasien by the draft number),
// as lines of the receipt's entry; false with *mensaje set when the read failed.
bool preparedLines(Connection& c, qint64 nconstrans, std::vector<EntryLine>* out, QString* mensaje);

}  // namespace cashdesk::apply::products
