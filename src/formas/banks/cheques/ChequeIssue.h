#pragma once
// The issue of the pending cheques of one account (the run of bafpemicks), without widgets.
// One transaction, opened on the account's row (bankbalance::claim): for each cheque in
// list order, its row claimed while it is still pending ("N"), its ledger lines (merged by account when asked, debits first), the journal
// entry when the account's cheques take it at print (not on a reprint), the document
// printed ("I") or applied ("A") with the entry, the transit balance where due, the entry
// written into the operation behind the cheque, and the cheque composed over the
// account's layout (or its text file's page). Every cheque is composed and checked before
// the commit and printed only after it: a layout error rolls everything back with
// nothing printed, and a print that fails after the commit leaves its cheque issued, for
// the reprint. A run that another workstation made fail (a deadlock, a busy database) is
// made again once (busyretry), the layout's question not asked twice.
#include "ChequeComposer.h"
#include "formas/banks/runs/RequestsToCheques.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class Connection;

namespace cheques {

struct IssueInput {
    QString bank;                 // the chosen bank's code
    QString bankName;
    QString account;
    std::vector<qint64> cheques;  // the listed cheques, in list order
    bool toFiles = false;         // "Enviar a un archivo txt"
    QString folder;               // the files' folder
    QString printer;              // the chosen print queue (never made the default)
    bool groupLines = true;       // "Agrupar detalle por cuenta contable "
    bool summary = false;         // "Observación Resumida"
    QString user;                 // vpbc_codusuario
    QDate workingDate;            // vpbdfechahoy
    QString signatureFolder;      // the signature pictures are opened only inside it (empty: none)
    QString prp_cincfecbco = QStringLiteral("N");   // client 0478: not "N" dates the entry on the cheque's day
};

// The question of the default layout when the account has none.
class IssueQuestions {
public:
    virtual ~IssueQuestions() = default;
    // "No está definido el formato de cheque para la cuenta seleccionada ..." Yes: the default.
    virtual bool useDefaultLayout() = 0;
    // Client 0010, after a cheque printed: "¿Desea emitir una copia del cheque?" Yes: one more.
    virtual bool anotherCopy() { return false; }
};

struct IssueResult {
    bool ok = false;
    QString message;                  // the failing step's message
    std::vector<qint64> issued;       // in list order
    std::vector<qint64> skipped;      // issued or changed elsewhere meanwhile, or left for a declined layout
    QStringList notices;              // told after the commit (a loan not linked, a print that failed)
};

class ChequeIssue {
public:
    ChequeIssue(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}
    void setBackDating(runs::BackDating b) { m_backDating = std::move(b); }

    IssueResult run(const IssueInput& input, IssueQuestions& questions);

    // get_asiento: the type's counter, or the highest stored number + 1 when the counter
    // lags behind it, the counter left one past; false with *error.
    static bool claimEntryNumber(Connection& c, const QString& type, QString* number, QString* error);
    // The entry's description by the installation (before the split at 250 characters).
    struct Describe {
        QString description, bankCode, bankName, account, beneficiary, currency, currencySign, cdescripc1;
        qint64 cheque = 0;
    };
    static QString entryDescription(const Describe& d, const Installation& in, bool summary);

private:
    // One run of the issue; run() makes it again once when another workstation held a row.
    IssueResult attempt(const IssueInput& input, IssueQuestions& questions);

    Connection& m_c;
    Installation m_in;
    runs::BackDating m_backDating;
};

}  // namespace cheques
