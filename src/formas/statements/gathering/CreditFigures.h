#pragma once
// The credits' figures of the statement: the interest paid over each credit's life, its
// principal, interest and charges of the period and its previous balance; in a history
// statement first each loan line's principal and payroll interest of the collection
// window; in the summarised formats the credit's summary row; for client 0220 the text of
// the credit's guarantees. The transactions, the life interest and the guarantees of a
// block's members are read once per block and split by credit here.
#include "BuiltReads.h"
#include "FigureRules.h"
#include "MemberStatement.h"
#include "RunOptions.h"

#include "db/Value.h"

#include <QDateTime>
#include <QHash>
#include <QHashFunctions>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class Connection;

namespace statements {

// One loan transaction of the block's window.
struct CreditTransaction {
    QDateTime when;          // dfetransac
    QString receipt;         // cnumrecibo
    QString origin;          // corigmovim, trimmed
    bool typed = false;      // its payment type exists in catipoabon
    QString op;              // the payment type's ccodoperad
    Decimal principal, interest, arrears, interestOnArrears, others, policy;
};

// A member's loan as a hash key: the member and the operation, each without surrounding
// blanks, kept apart (neither joined into a new text).
struct CreditKey {
    CreditKey(const QString& member, const QString& operation) : member(member.trimmed()), operation(operation.trimmed()) {}
    bool operator==(const CreditKey&) const = default;

    QString member, operation;
};

inline size_t qHash(const CreditKey& k, size_t seed = 0) { return qHashMulti(seed, k.member, k.operation); }

class CreditFigures {
public:
    CreditFigures(Connection& c, const RunOptions& options);
    // Stands in for fnc_fechainico: the start of the collection period ending at a time
    // (used only where the server function Fun_Cobros_Getdfechainiper exists).
    void setCollectionStart(std::function<QDate(const QDateTime&)> start) {
        m_collectionStart = std::move(start);
        m_built = {};   // a history's window moves with it
    }

    // The collection window of a history statement (first of the closing's month, or
    // fnc_fechainico's start where the server has it).
    FigureWindow collectionWindow() const;
    // The transactions of the members' loans (`operations`, their P lines) within
    // `period` (and the collection window), the life interest and client 0220's guarantees; false when a read failed (the
    // caller tells it). A current statement of the summarised formats reads no transaction:
    // its figures take the life interest alone, from the loan line where it carries it
    // (StatementLine::lifeInterest; its operation is then not among `operations`).
    bool read(const QStringList& ids, const QStringList& operations, const FigureWindow& period);
    // The same read made for more loans than the lines have (`operations` those the
    // block's loan sections read, sent before the lines were made), the loans' rows kept to
    // those of `kept` (the lines' operations, as the read for them alone matches a row's
    // operation: the text as stored): the block's credits as read() for `kept` gives them.
    bool read(const QStringList& ids, const QStringList& operations, const FigureWindow& period, const QStringList& kept);
    // The statements read() sends for them, in its order (text and values); none without
    // members.
    std::vector<std::pair<QString, Params>> reads(const QStringList& ids, const QStringList& operations,
                                                  const FigureWindow& period) const;
    // The member's credit figures; summary rows (summarised formats) go to `summaries`.
    void figures(MemberStatement& member, const FigureWindow& period, std::vector<StatementLine>& summaries) const;

private:
    // What the block's reads give a loan: its interest paid over its life, its
    // transactions of the window and (client 0220) its guarantees' text.
    struct BlockCredit {
        Decimal lifeInterest;
        std::vector<CreditTransaction> transactions;
        QString guarantees;
    };
    // Whether the loans' read takes the window's transactions.
    bool withinWindow() const { return !summarisedFormat(m_opt.format) || m_opt.sections.history; }
    // Whether the loans' read is made: for the window's transactions, or for the life
    // interest of `operations` (the loan lines that do not carry theirs).
    bool lifeRead(const QStringList& operations) const { return withinWindow() || !operations.isEmpty(); }
    const BlockCredit* creditOf(const StatementLine& line) const;
    bool readKept(const QStringList& ids, const QStringList& operations, const FigureWindow& period, const QStringList* kept);
    std::vector<std::pair<QString, Params>> build(const QStringList& ids, const QStringList& operations,
                                                  const FigureWindow& period) const;

    Connection& m_conn;
    const RunOptions& m_opt;
    std::function<QDate(const QDateTime&)> m_collectionStart;
    QHash<CreditKey, BlockCredit> m_block;
    // reads()' by the members, the loans and the period's days.
    mutable BuiltReads<std::tuple<QStringList, QStringList, QDate, QDate>> m_built;
};

// The guarantee text of client 0220 from the kinds, in order: each trimmed and followed
// by " / ", the last two characters cut; empty without kinds.
QString guaranteeText(const QStringList& kinds);

}  // namespace statements
