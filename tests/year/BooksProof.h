#pragma once
// The books proven from the raw tables with the proof's own rules (ProofRules.h), never
// with the code under test: every entry balanced within its line table and its lines in
// the table of its status, on posting accounts of the chart; every account's figures of
// the month and before it equal to the posted and history lines of its branch (the
// result account's branch to what the monthly closings write there, from the income and
// expense lines), and each month's closing snapshot to the lines before and within the
// month; every module rebuilt from its own movement rows and equal to its stored figure
// and to its control account's lines: the loans (granted less the principal paid), the
// members' savings (their movements by the type's operator), the bank books (the opening
// and the documents), the desk's cash (its balance rows) and the dollars at each
// movement's own day's rate; every number of every process given once over the year
// (entries, bank documents, product movements, loan payments, statement lines) and each
// counter above the numbers it gave; and the cash desk's own rules (CashInvariants.h).
// Each broken rule is one line naming the figure.
#include "core/Decimal.h"
#include "formas/banks/reconciliation/ReconciliationCalculation.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

class Connection;

namespace year {

class BooksProof {
public:
    // `bankOpening`: each cheque account's opening balance, with which its book starts.
    BooksProof(Connection& c, const Decimal& bankOpening) : m_c(c), m_bankOpening(bankOpening) {}

    // Every rule above, on the rows as they stand.
    QStringList problems();
    // Right after the monthly closing of `month` of `year`: the figures the closing wrote
    // into the result account's branch (kept for the later proofs) and the month's
    // snapshot of the chart, against the lines.
    QStringList monthClosed(int year, int month);

private:
    struct Side {
        Decimal debits, credits;
    };
    void chartEqualsLines(QStringList* out);
    void numbersGivenOnce(QStringList* out);

    Connection& m_c;
    Decimal m_bankOpening;
    // The result branch's previous balances as the last monthly closing left them.
    std::optional<Side> m_result;
    // Each number seen so far, by its table and key, with what it numbered.
    std::map<QString, QString> m_numbers;
};

// A cheque account's month from the raw tables: its ledger account's balance from the
// lines dated before the first instant after the month; the bank's balance, the opening plus the statement
// lines keyed in for the month and before; the book items not at the bank (documents
// dated through the month's end without a statement line of the same type, number and
// amount keyed in for the month or before) and the bank items not in the books
// (statement lines without such a document), each as its effect on a balance (cheques and
// debit notes lower it).
struct BankMonth {
    Decimal books, bank;
    Decimal outstandingCheques;   // the cheques' amounts among the book items
    Decimal bookItems, bankItems;
};
BankMonth bankMonth(Connection& c, const QString& account, const QString& ledger, int year, int month, const Decimal& opening,
                    QStringList* out);

// The reconciliation's figures against the month's: its book balance the ledger's, its
// bank balance the statement's, its outstanding cheques, the book balance equal to the
// bank's less the outstanding items, the reconciled balances in agreement.
QStringList reconciliationProblems(const BankMonth& m, const reconciliation::ReconciliationResult& r);

}  // namespace year
