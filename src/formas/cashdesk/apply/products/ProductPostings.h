#pragma once
// The product lines of a receipt (aplicar_productos): for each line, in the receipt's
// transaction, the movement (from its draft or as captured at the desk), for a deposit the
// instance's payroll items, the instance itself and the line's journal lines, and the
// draft's move to history. The movements, their charges and the drafts' links to them are
// kept and written once for the whole receipt by writeMovements(), the receipt's last step,
// which draws their numbers then.
//
// The balances: an accumulating product's instance moves by one guarded relative change
// (InstanceBalances::add for a deposit, take for a withdrawal, which refuses when the
// balance no longer holds the amount), and the movement records the balances that change
// answered, so the instance and its newest movement agree even when two desks post to it
// at once (on SQLite, where the row still holds the balances read in the transaction, the
// same change without the answer, its balances worked out from those read: movedFromHeld).
// A product that does not accumulate keeps its balances. The instance is read
// once before that change, which also writes its dates and payments: one read and one
// write of the row per line. The receipt's products and its member's facts are read once
// for the receipt, its movement numbers claimed once per movement type at the end (handed
// out in line order), and a line's quota charges read once for its movement and its
// journal lines.
#include "formas/cashdesk/apply/ApplyTypes.h"
#include "formas/cashdesk/apply/LastClaims.h"
#include "formas/cashdesk/apply/MemberFacts.h"
#include "formas/cashdesk/apply/products/ProductItems.h"
#include "formas/cashdesk/apply/ReceiptPostings.h"
#include "formas/cashdesk/apply/ReceiptRecords.h"

#include "formas/cashdesk/lists/ProductQuotaCharges.h"
#include "services/InstanceBalances.h"
#include "services/ProductMovementWriter.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <optional>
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
    // `receiptLines`: the receipt's lines, whose products are read and whose movement
    // numbers are claimed once for the receipt; `member`: the receipt's member facts;
    // `accounts`: the receipt's chart accounts, which the lines' accounts join.
    ProductPostings(Connection& c, const ApplyDesk& desk, const ReceiptHeader& header, window::MovementKind movement,
                    const ReceiptKeys& keys, RateBook& rates, std::vector<EntryLine>* lines,
                    const std::vector<window::TransactionLine>& receiptLines, MemberFacts& member,
                    AccountBook& accounts);
    ~ProductPostings();

    // The principal and interest accounts of the receipt's products, for the receipt's
    // one read of the chart; *ok false after the products' read failed (*mensaje).
    QSet<QString> productAccounts(QString* mensaje, bool* ok);
    // One "Productos" line; *place is its movement's place among the receipt's movements
    // of its type, from 0 (consecutiveOf gives the number once writeMovements drew it).
    // Its journal lines are added without amounts: flush() checks their accounts and
    // takes their rates.
    Posted aplicar_productos(const window::TransactionLine& line, qint64* place);
    // The lines' accounts checked (the first refusal in line order) and their amounts in
    // the ledger's currency.
    Posted flush();
    // Each movement type's numbers claimed by one draw (those not drawn yet); a failed
    // draw answers the type's noConsecutiveMessage.
    Posted drawNumbers();
    // The same numbers claimed with the receipt's other last claims: a type on its own
    // counter by the one statement of its run, one on a shared counter as drawNumbers
    // draws it; a type that cannot be drawn refuses with its noConsecutiveMessage.
    void claimNumbers(LastClaims& claims);
    // The receipt's last writes: the numbers drawn (drawNumbers), then the kept movements
    // and charges, each table in one batch, and the drafts' links.
    Posted writeMovements();
    // The number of the movement at `place` among the receipt's of the type, after
    // writeMovements.
    qint64 consecutiveOf(const QString& movementType, qint64 place) const;
    // Whether the product is a term-savings one, as read for the receipt's lines (false
    // where no term-savings procedure runs); nullopt for a product not read.
    std::optional<bool> termSavings(const QString& product) const;

    std::vector<MovementAlert> alerts;
    DraftRefusal draftRefusal;

    // Our texts.
    // `engineError`: the failure of the draw's statement, told instead of the numbering.
    static QString noConsecutiveMessage(const QString& movementType, const QString& engineError = {});
    static QString missingInstanceMessage(const QString& product, const QString& instance);
    static QString balanceShortMessage(const QString& product, const QString& instance);
    static QString noPreparedLinesMessage();

private:
    struct Product {
        QString code, description, cacumcuota, ccuentacon, ccuentacoi, ccalcinter, ccodmovimi;
        bool termSavings = false;   // cahorplazo "S", read where a term-savings procedure runs
        bool quotaCharges = false;  // some charge of it is levied on quota payments
        bool settlesItems = false;  // a deposit settles the instance's payroll items (productSettlesItems)
        bool accumulates() const { return cacumcuota == u"S"; }
    };
    // The instance as the line's write needs it, read before the write: its balances and
    // what its dates and payments follow from.
    struct InstanceState {
        bool found = false;
        Decimal principal, interest;   // nmtoprinci, nmtointere as stored
        Value dfepagreal, nmtocuotas, ultimocorte;
        QString cnumepagos;
    };
    // Every product of the receipt's lines by one read; false after its message.
    bool loadProducts(QString* mensaje);
    const Product* product(const QString& code, QString* mensaje);
    // The next place among the receipt's movements of the type.
    qint64 nextConsecutive(const QString& movementType);
    // The line's instance before its write: the receipt's instances are read together at
    // its first line, an instance an earlier line wrote again.
    bool readState(const window::TransactionLine& line, InstanceState* s, QString* mensaje);
    bool readStates(const QList<ItemInstance>& instances, QString* mensaje);
    // The instances of the receipt's product lines, and the line's.
    QList<ItemInstance> receiptInstances(const ItemInstance& line) const;
    // The payroll items a deposit into the instance may settle, read as the states are;
    // nullptr after a failed read.
    const std::vector<PayrollItem>* itemsOf(const QString& product, const QString& instance, QString* mensaje);
    // The instance's one write: its dates, payments and admission mark, and for an
    // accumulating product its balances by one guarded relative change. The balances
    // after (as stored for a product that does not accumulate); nullopt with *mensaje.
    std::optional<std::pair<Decimal, Decimal>> writeInstance(const window::TransactionLine& line, const Product& p,
                                                             const InstanceState& s, QString* mensaje);
    // On SQLite, the accumulating instance's change while its row still holds the
    // balances `s` read in this transaction: the same relative change, without the
    // RETURNING that costs SQLite about as much again as the change itself, its balances
    // after worked out from those read. nullopt when the row holds others (or none, or
    // too little for a withdrawal), when the statement failed, and on PostgreSQL: the
    // InstanceBalances change then answers and refuses as it always does.
    std::optional<std::pair<Decimal, Decimal>> movedFromHeld(const InstanceKey& key, bool deposit, const Decimal& principal,
                                                             const Decimal& interest, const InstanceState& s,
                                                             const InstanceBalances::AlsoSet& also);
    bool draftMarked() const;
    Posted readDraft(const window::TransactionLine& line, Cursor* draft);
    Posted draftMovement(const window::TransactionLine& line, const Cursor& draft, qint64 place,
                         const Decimal& principal, const Decimal& interest);
    // The desk's movement and its charge rows; *levied: the line's quota charges.
    Posted deskMovement(const window::TransactionLine& line, const Product& p, qint64 place,
                        const Decimal& principal, const Decimal& interest, std::vector<lists::QuotaCharge>* levied);
    Posted ownLines(const window::TransactionLine& line, const Product& p,
                    const std::vector<lists::QuotaCharge>& quotaCharges);
    QDateTime deskMovementTime() const;
    Posted checkAccounts();

    // A journal line of the receipt whose account is checked by flush.
    struct PendingAccount {
        size_t line;   // its place in *m_lines
        QString account, notInChart;
        Decimal part;  // in the desk's currency
    };

    Connection& m_c;
    const ApplyDesk& m_desk;
    const ReceiptHeader& m_header;
    window::MovementKind m_movement;
    const ReceiptKeys& m_keys;
    RateBook& m_rates;
    std::vector<EntryLine>* m_lines;
    QString m_member;
    const std::vector<window::TransactionLine>& m_receiptLines;
    MemberFacts& m_facts;
    AccountBook& m_accounts;
    std::vector<PendingAccount> m_pendingAccounts;
    std::optional<QHash<QString, Product>> m_products;   // by code, read at the first line
    QHash<QString, qint64> m_handedOut;                  // the places handed out by movement type
    QHash<QString, qint64> m_firstDrawn;                 // the first number drawn by movement type
    // The instances read by (product, instance), and those the receipt's lines wrote.
    bool m_statesRead = false;
    QHash<ItemInstance, InstanceState> m_states;
    QSet<ItemInstance> m_written;
    bool m_itemsRead = false;
    InstanceItems m_items;
    QSet<ItemInstance> m_itemsSettled;
    std::unique_ptr<ProductMovementWriter> m_draftMovements, m_deskMovements;
    // A movement kept for writeMovements, its nnumconsec still to be drawn.
    struct PendingMovement {
        bool draft = false;      // a draft's movement (m_draftMovements), else the desk's
        Params row;
        QString type;            // the movement type whose counter numbers it
        qint64 place = 0;        // among the receipt's movements of the type
        qint64 nconstrans = 0;   // the draft whose link (deultintap) takes the number
        QString linkType;        // the link's ctipomovim
    };
    // A decargotra row of the kept movement at `movement`, its nnumconsec (row[1]) to be set.
    struct PendingCharge {
        size_t movement = 0;
        Params row;
    };
    std::vector<PendingMovement> m_movements;
    std::vector<PendingCharge> m_charges;
    QString m_draftMark;             // the draft's cconsprotr, client 0362 (prp_aplicatransito)
};

// The lines of a draft's prepared entry (caasientos/cadetasien by the draft number),
// as lines of the receipt's entry; false with *mensaje set when the read failed.
bool preparedLines(Connection& c, qint64 nconstrans, std::vector<EntryLine>* out, QString* mensaje);

}  // namespace cashdesk::apply::products
