#pragma once
// The pure rules of a bank document's save: the description's two parts, the default
// reference of a line, the key, the status of a new document, the balance that covers
// an amount and the bank line, and whether the journal entry is written at save (a table
// of data over the account's settings).
#include "BankDocument.h"

#include <QString>
#include <utility>
#include <vector>

class Installation;

namespace bankdocs {

// cdescripc1 and cdescripc2: part 1 the first 250 characters with every carriage return
// as a blank; part 2 the rest without surrounding blanks, then " Beneficiaro: " and the
// beneficiary (for a kept description only when the rest is empty); line feeds removed
// from both; part 2 cut to its column's 250 characters.
std::pair<QString, QString> descriptionParts(const QString& description, const QString& beneficiary, bool kept);

// The reference of a line left empty: type + "-" + number + ", Cta.: " + account, cut to 25.
QString defaultReference(const QString& type, qint64 number, const QString& account);

// The document's key: the account, the type and the number right-aligned in 15 characters.
QString documentKey(const QString& account, const QString& type, qint64 number);

// The settings of the account and its entry type that decide the save.
struct AccountSettings {
    QString ccuentacon, ccuentasob, ccodmoneda;
    QString cformconti, caplasiban, cgenasicon, ctipasient;
    QString cemicomdep, cemicomncr, cemicomndb;
    QString comitecons, csobregira;
    QString cmanconsec;          // of the entry type
    Decimal nsaldactu, nmontosobr;
};

// The status of a new document: a cheque "N"; a deposit, credit or debit note "N" when
// the account issues a voucher for the type, else "I".
QString newStatus(const QString& type, const AccountSettings& s);

// What the amount draws on. `balanceWithout` is the book balance without the document
// (a modification's old effect taken back).
struct Coverage {
    bool refused = false;
    Message refusal;
    QString ctiposaldo;          // "P" or "N"
    QString bankAccount;         // the bank line's ledger account (masked)
};
Coverage coverage(const QString& type, const Decimal& amount, const Decimal& balanceWithout, const AccountSettings& s,
                  const QString& account);

// The side of the bank line: true for a debit (money into the account: DEP, NCR).
bool bankLineIsDebit(const QString& type);

// One row of the entry decision: a setting that, holding `value`, keeps the entry from
// being written at save, with its notice.
struct EntryBlocker {
    QString AccountSettings::*setting;
    const char* value;
    const char* notice;
};
const std::vector<EntryBlocker>& entryBlockers();
// Per type, the setting that, when "N", lets the entry be written at save (the cheque:
// cformconti; the others: the account's voucher flag of the type).
struct EntryTrigger {
    const char* type;
    QString AccountSettings::*setting;
};
const std::vector<EntryTrigger>& entryTriggers();

struct EntryDecision {
    bool write = false;
    QStringList notices;
};
// Client 0409 writes the entry of every cheque.
EntryDecision decideEntry(const QString& type, const AccountSettings& s, const Installation& in);

// The entry's description: "Institucion: " ... ", Nota: " + the description.
QString entryDescription(const DocumentInput& d, qint64 number);

// A line's amount in the local currency: the amount times the rate, a rate of 0 or less
// counting as 1; two decimals.
Decimal localAmount(const Decimal& amount, const Decimal& rate);
Decimal effectiveRate(const Decimal& rate);

}  // namespace bankdocs
