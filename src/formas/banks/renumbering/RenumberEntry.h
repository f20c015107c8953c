#pragma once
// The journal entry of one document of a renumbering (met_renumera): the new cheque
// ("CKS", the old lines' sides) or the annulment ("CKA", the sides reversed), over the
// old cheque's lines, under the next number of the account's entry type. A line's amount
// is its rate times its amount when the rate is above 1, or when it is above 0 and the
// line is foreign (client 0020: its ledger account's currency is not the local one; the
// others: the account's currency is not); the entry must balance after prgasiecamb.
#include "core/Decimal.h"
#include "db/Cursor.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/runs/RunNumbers.h"
#include "services/Installation.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

class Connection;

namespace renumbering {

// A ledger line of the old cheque as read.
struct OldLine {
    QString ccuentacon, ctipomovim, cdetalleli, ccodcentro, cdocurefer;
    Decimal nmontomovi, ntipocambi;
};

class RenumberEntries {
public:
    // `type` and `currency` the account's; `local` the local currency.
    RenumberEntries(Connection& c, const Installation& in, QString type, QString currency, QString local)
        : m_c(c), m_in(in), m_writer(c), m_type(std::move(type)), m_currency(std::move(currency)), m_local(std::move(local)) {}

    // Writes (or keeps for flush()) the entry of document `documentType` `number` of
    // `account` for old cheque `oldNumber`; *entry receives its ten-digit number. False
    // with the step's message in *error.
    bool write(const QString& account, const QString& documentType, qint64 number, qint64 oldNumber, const std::vector<OldLine>& lines,
               const QString& user, const QDateTime& when, QString* entry, QString* error);
    // The kept entries written, the type's counter left one past the last number.
    bool flush(QString* error);
    const QString& type() const { return m_type; }

private:
    bool factor(const OldLine& l, Decimal* f, bool* foreign, QString* error);

    Connection& m_c;
    const Installation& m_in;
    JournalEntryWriter m_writer;
    runs::EntryNumbers m_numbers;
    QString m_type, m_currency, m_local;
    QHash<QString, QString> m_ledgerCurrency;   // client 0020: ccuentacon -> cocatalogo.ccodmoneda
};

}  // namespace renumbering
