#pragma once
// The journal lines and payables of one receipt, built in memory from what the apply read
// once for the receipt (ReceiptContext): the entry's description, the desk's cash lines,
// each extraordinary concept's lines with its tax and payable, and the line that balances
// an entry left off by the rounding of foreign amounts.
#include "ApplyTypes.h"
#include "ReceiptNumbers.h"
#include "ReceiptRecords.h"

#include "formas/accounting/entries/JournalEntry.h"

#include <QHash>
#include <QSet>
#include <vector>

class Connection;

namespace cashdesk::apply {

// An extraordinary concept as the posting reads it (caconcextr).
struct ConceptRow {
    QString cgeneracxp, ccodprovee, cusaimpues, ccuentaimp, cfactoreos;
    Decimal nimpuestos;
};

// Everything the postings read, each with one statement for the whole receipt.
struct ReceiptContext {
    bool deskRow = false;
    QString ccuentacon, ccuentaret;                 // camonecaja of the desk and currency
    QHash<QString, ConceptRow> concepts;            // by concept code
    QHash<QString, QString> supplierAccounts;       // cpprovedor.ccuentacon by supplier
    QString differenceExpense, differenceIncome;    // coparamdif of the differences' currency
    bool costCentres = false;                       // some codistcdep1 row has cmodifcajc "S"
    QString localCurrency;                          // coparametr.cmonelocal
    // The guards asked again inside the receipt's transaction, read with the settings:
    QString heldBy;          // the receipt that holds the capture's apply key; empty: none
    QDateTime lastClosing;   // the desk's last closing in the currency (cahsaldoca)
    QString entryType;       // the desk's entry type, when cotipasien has it
    AccountBook accounts;

    // False with the engine's text in *error when a read failed.
    // `moreAccounts` join the receipt's one read of the chart.
    bool load(Connection& c, const ApplyDesk& desk, const window::ReceiptCapture& capture, QString* error,
              const QSet<QString>& moreAccounts = {});
    // The currency whose coparamdif row balances the entry: "002" for clients 0082 and
    // 0044, the receipt's otherwise.
    static QString differenceCurrency(const ApplyDesk& desk);
};

// The entry's description and time stamp.
QString entryDescription(const ApplyDesk& desk, const ReceiptHeader& header, const QString& numerorecibo);
QDateTime entryDate(const ApplyDesk& desk, const ReceiptHeader& header, const QDateTime& fecha_hora);

// A step's outcome: ok, or the message the apply shows after the rollback.
struct Posted {
    bool ok = true;
    QString message;
    int icon = 48;
    static Posted failed(const QString& text, int icon = 48) { return {false, text, icon}; }
};

// The desk's cash lines of the receipt (encabezado_asiento_contable's lines).
Posted cashLines(const ApplyDesk& desk, const ReceiptHeader& header, const window::ReceiptCapture& capture,
                 const ReceiptContext& ctx, RateBook& rates, const QString& numerorecibo, std::vector<EntryLine>* lines);

// A payable to a supplier and its projected payment (generacxp).
struct Payable {
    Params document, projected;
};
// cnumasient's place in a payable's document row (payableColumns), set once the
// receipt's entry number is drawn.
inline constexpr size_t kPayableEntryColumn = 5;
const QStringList& payableColumns();
const QStringList& projectedPaymentColumns();

// One extraordinary line (aplicar_extraordinarios, after its consecutive): its journal
// lines and, for a concept with a payable, the payable. `position` is the line's place
// in the receipt, which keeps two payables of one supplier apart.
Posted extraordinaryLines(const ApplyDesk& desk, const ReceiptHeader& header, const window::ReceiptCapture& capture,
                          const window::TransactionLine& line, int position, const ReceiptContext& ctx, RateBook& rates,
                          const ReceiptKeys& keys, std::vector<EntryLine>* lines, std::vector<Payable>* payables);

// The balancing line of an entry whose sides differ (rounded foreign amounts): "DB" on
// the expense account when the credits are larger, "CR" on the income account when the
// debits are. Nothing for a balanced entry; a refusal when the account is missing.
Posted balancingLine(const ReceiptHeader& header, const ReceiptContext& ctx, std::vector<EntryLine>* lines);
QString noDifferenceAccountMessage();

}  // namespace cashdesk::apply
