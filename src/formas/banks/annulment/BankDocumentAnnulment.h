#pragma once
// The annulment of a saved bank document, undoing exactly what its save did, in one
// transaction: a second document of the matching annulment type (CKS by CKA, DEP by DPA,
// ...) numbered from the account's counter, with its ledger lines (the document's own on
// opposite sides, or the bank's ledger account against the account's reversal account),
// the balances given back, the document marked "U" with the annulment's number, its
// benefit payments marked "U" and, where the account's settings call for it, a reversing
// journal entry (the annulled entry's lines on opposite sides) that sets the annulment
// to "A". Any failing step rolls everything back and answers that step's message.
//
// The document is marked "U" by an UPDATE that names the state it expects (not annulled
// yet), right after the account's row is claimed: two annulments of one document, from
// two workstations or a second click, cannot both pass; the second is refused.
#include "formas/banks/documents/BankDocument.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

namespace bankdocs {

// A document by its key: the account, the type and the number.
struct DocumentRef {
    QString cctabancar;
    QString ctipodocum;
    qint64 nnumdocume = 0;
    // The text key of the bank-movements screen (documentKey): the last 15 characters
    // the number, the 3 before them the type, the rest the account. Empty when malformed.
    static DocumentRef fromKey(const QString& key);
    bool isValid() const { return !cctabancar.isEmpty() && !ctipodocum.isEmpty() && nnumdocume > 0; }
};

struct AnnulmentInput {
    DocumentRef document;
    bool againstRevenue = false;   // option 1: the bank's ledger account against ccuentarev
    QString reason;                // at most 500 characters
    QString user;
    QDate workingDate;             // the entry's date
    bool noNegociable = false;     // cesnegocia, written when the column exists
};

struct AnnulmentResult {
    bool ok = false;
    enum class Step { None, Check, Begin, Document, Number, Header, Lines, Balances, Mark, Benefits, Settings,
                      Entry, ExchangeDifference, Commit };
    Step step = Step::None;
    Message message;               // the refusal or the failing step's message (empty: none of its own)
    QString ctipodocum;            // the annulment type
    qint64 nnumdocume = 0;         // the annulment number
    QString cstatusmov;            // "A" with a reversing entry, else "I"
    QString ctipasient, cnumasient;
    QStringList notices;           // why no entry was written
};

class BankDocumentAnnulment {
public:
    // Run inside the transaction just before the commit (the audit line); false fails the
    // annulment with *error.
    using BeforeCommit = std::function<bool(const AnnulmentResult& done, QString* error)>;

    BankDocumentAnnulment(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    AnnulmentResult annul(const AnnulmentInput& input, const BeforeCommit& beforeCommit = {});

    // The descriptions of the reversing entry and the annulment's header (step texts).
    static QString reversalDetail(const QString& bank, const QString& account, const QString& type, qint64 number,
                                  const QString& reason);

private:
    Connection& m_c;
    Installation m_in;
};

}  // namespace bankdocs
