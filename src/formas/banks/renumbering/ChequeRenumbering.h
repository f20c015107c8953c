#pragma once
// The renumbering of recent cheques (screen bafprenume), without widgets. The list: the
// cheques "I", "A" or "N" of one account created from the working date minus
// gesegurban.nnumdiaren days (the day alone when unset) to its end, highest first. The
// run, in one transaction, replaces each marked cheque in list order (the highest old
// number takes the lowest new one):
//   - a new "CKS" under the account's next cheque number and an annulment "CKA" under
//     its next annulment number (both counters drawn once per run, past the numbers
//     headers already hold, and left one past the last);
//   - the new cheque copies the old one's amount, beneficiary (client 0311: the member's
//     name), descriptions, member, operation, supplier and lines ("CKS-" + N); its status
//     "A" with its journal entry when the account does not print on continuous forms,
//     else "N" waiting for the issue;
//   - the records of the operation behind it moved to the new number
//     (OperationRepointing's renumbering table);
//   - the old cheque "U" with the annulment's number, by an UPDATE that names the status
//     read, so a cheque changed meanwhile fails the run instead of being annulled twice;
//   - the annulment with the old lines reversed, "RENUMERADO CON CKS No. " + N when the
//     old one was applied, and its reversing entry when it was applied or carried the
//     reprint mark;
//   - the transit balance by bankbalance's Renumber rows; nsaldactu never moves.
// A cheque removed, or no longer "I", "A" or "N", since the list was read is skipped and
// named. The headers and lines are read in grouped statements and written by batches
// before the commit, as the entries are (JournalEntryWriter::bufferUnder) unless an
// exchange routine is installed.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Connection;

namespace renumbering {

struct RenumberInput {
    QString account;
    std::vector<qint64> cheques;   // the marked cheques, in list order
    QString user;                  // vpbc_codusuario
    QDate workingDate;             // vpbdfechahoy
};

struct RenumberResult {
    bool ok = false;
    QString message;                                   // prp_cmensaje: the failing step's text
    std::vector<std::pair<qint64, qint64>> renumbered;  // (old, new), in list order
    std::vector<qint64> skipped;                       // removed or changed since the list
    QStringList notices;                               // told after the commit
    QString lastEntryType, lastEntryNumber;            // prp_ctipasient, prp_cnumasient
    QString skippedNotice() const;
};

// The annulment's status and first description by the old cheque's status S,
// the new cheque's status T and number N: "A" with "RENUMERADO CON CKS No. " + N + ".  "
// and the old text cut so the whole fits 250; "I" with the old text; "N" as T with it.
std::pair<QString, QString> annulmentStatusAndText(const QString& oldStatus, const QString& newStatus, qint64 newNumber,
                                                   const QString& oldText);

// A member's cnombreaso rebuilt for the cheque (client 0311): characters 25 to 42, 1 to
// 12 and 13 to 24, each trimmed, blank-separated.
QString memberBeneficiary(const QString& cnombreaso);

class ChequeRenumbering {
public:
    using Progress = std::function<void(double percent)>;
    ChequeRenumbering(Connection& c, Installation in) : m_c(c), m_in(std::move(in)) {}

    // nnumdocume, dfechacrea, cbenefbanc, nmontomovi, cstatusmov, ccodmoneda. False with
    // "Se produjo una inconsistencia al seleccionar los parámetros de seguridad de bancos"
    // in *error, or with *error empty when the list itself could not be read.
    bool list(const QString& account, const QDate& workingDate, Cursor* out, QString* error);
    // Client 0020: coparametr.cmonelocal; false when it cannot be read.
    bool localCurrency(QString* currency);
    RenumberResult run(const RenumberInput& in, const Progress& progress = {});

private:
    Connection& m_c;
    Installation m_in;
};

}  // namespace renumbering
