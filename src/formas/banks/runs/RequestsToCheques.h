#pragma once
// The application of marked cheque requests to cheques (the posting run of bafpaplord),
// without widgets, in one transaction. The account's row is claimed first; then, request
// by request in list order: the overdraft rule on the balance read under that claim (an
// uncovered request stops the run, which commits the requests before it and names those
// left pending); the request set "A" by an UPDATE that names status "O", cautoanula not
// "S" and, where the account asks for authorisation, the mark "S" (a request changed by
// another workstation meanwhile is skipped and named, nothing written for it); the
// balances (bankbalance, "CKS" saved, written once before the commit); the cheque number
// (ChequeNumbers: a cheque typed earlier skipped); the "CKS" header with the request's
// number in nnumeorden, dated on the working date with the server's time of day (the day
// its entry is booked on), written with its final state: "N" without an entry, or "A" with
// the entry's number and the applying user when the account's flags ask for the entry at
// application (client 0409: "N" with creimprime "R"); its lines; the journal entry
// (JournalEntryWriter under a number of EntryNumbers drawn before the header, the lines at
// the day's rate, prgasiecamb, the entry checked balanced). The records of the operation
// behind a request follow it to the cheque (OperationRepointing). The requests and lines
// are read in grouped statements; the cheques' headers, their lines and the entries are
// written by batches before the commit. A failing step rolls everything back and answers
// its message.
#include "core/Decimal.h"
#include "formas/banks/cheques/OperationRepointing.h"
#include "services/Installation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

namespace runs {

struct MarkedRequest {
    qint64 nnumdocume = 0;
    Decimal nmontomovi;           // the amount listed
};

struct ChequeRunInput {
    QString cctabancar;
    QString cnombbanca;           // the bank's name (the entry's description)
    std::vector<MarkedRequest> requests;   // the marked rows, in list order
    QString user;                 // vpbc_codusuario
    QDate workingDate;            // vpbdfechahoy
    bool noNegociable = false;    // "No es negociable" ticked (written where cesnegocia exists)
    // Client 0044: the cheque's ctipomaest written empty (the screen's opening probes: the
    // column exists and gesegurban.cactimaest is "S").
    bool masterKind = false;
};

// The moments the records of a request's operation are re-pointed (OperationRepointing):
// after the cheque's header; before and after the entry's header, when an entry is
// written; at the end of the request, with the entry or without. A moment left unset
// runs OperationRepointing's own step; false fails the run with *error.
struct Repointing {
    using Header = std::function<bool(const cheques::RepointRequest&, QString* error)>;
    using WithEntry = std::function<bool(const cheques::RepointRequest&, const cheques::EntryRef&, QString* error)>;
    Header afterHeader;
    WithEntry beforeEntryHeader, afterEntryHeader, atRequestEnd;
};

// Back-dating for investments: the purchase date of the title a request pays out (an
// invalid date when it pays none) and the server's answer whether a date may carry an
// entry ("S": it may not). Neither server procedure is in this system's catalogue, so an
// unset function means the procedure is absent: no title, and a purchase date is used
// without the check. False fails the run.
struct BackDating {
    std::function<bool(const QString& account, qint64 request, QDateTime* purchase)> purchaseDate;
    std::function<bool(const QDate& date, QString* cprodujoin)> refusesEntry;
};

struct ChequeRun {
    bool ok = false;
    QString message;              // the failing step's message
    std::vector<std::pair<qint64, qint64>> applied;   // (request, cheque), in list order
    std::vector<qint64> skipped;  // changed by another workstation meanwhile
    std::vector<qint64> pending;  // left by the overdraft stop
    QStringList notices;          // told after the commit (pending, skipped, a loan not updated)
};

// Whether the account's flags write a cheque's entry at application: cgenasicon not "N",
// the type's cmanconsec not "N", caplasiban not "S", ccontorden "S", and the cheques not
// printed on continuous forms (clients 010300, 007002 and 040900 also on them).
struct EntryFlags {
    QString cgenasicon, cmanconsec, caplasiban, ccontorden, cformconti;
};
bool entryAtApplication(const EntryFlags& f, const Installation& in);

class RequestsToCheques {
public:
    using Progress = std::function<void(double percent)>;

    RequestsToCheques(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}
    void setRepointing(Repointing r) { m_repoint = std::move(r); }
    void setBackDating(BackDating b) { m_backDating = std::move(b); }

    // The run in one transaction, made again once when another workstation made it fail
    // (busyretry).
    ChequeRun run(const ChequeRunInput& input, const Progress& progress = {});

private:
    ChequeRun runOnce(const ChequeRunInput& input, const Progress& progress);

    Connection& m_c;
    Installation m_in;
    Repointing m_repoint;
    BackDating m_backDating;
};

}  // namespace runs
