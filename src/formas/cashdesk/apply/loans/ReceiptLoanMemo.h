#pragma once
// What the loan lines of one receipt share inside the receipt's transaction, read or drawn
// once for all of them and handed from one loan line to the next: the receipt's member
// (MemberFacts: the payroll type's calendar flag and days a year, and the employers'
// word on in-transit instalments, considera_planitran), the charges of the period of each
// credit line (the visit's loans often share their line), the chart's entries of the
// accounts their journal lines checked, and the loan transactions' consecutives of each
// credit concept, drawn as one run at the first line that takes one, or, in the receipt's
// apply, handed out as placeholders and drawn in its last step. Nothing of the apply
// writes the charges or the chart, so a later line takes them as the first read them. It
// lives no longer than the receipt's transaction.
#include "formas/cashdesk/amounts/LineAmounts.h"
#include "formas/cashdesk/apply/LastClaims.h"
#include "formas/cashdesk/apply/MemberFacts.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"

#include "db/Cursor.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace cashdesk::apply::loans {

class ReceiptLoanMemo {
public:
    // `member`: the receipt's member facts, shared with its product lines; none: the
    // employer's setting is read on its own.
    explicit ReceiptLoanMemo(MemberFacts* member = nullptr) : m_member(member) {}

    // considera_planitran for the receipt's employer: the line's own mark where it
    // answers, else the employer's setting, read at the first line that needs it (with
    // the member's row, when the memo has the member's facts).
    bool considera_planitran(Connection& c, const QString& employer, const CurrentLine& line);
    // The receipt member's facts, read at the first call; null without them or when the
    // read failed (the caller then reads what it needs itself).
    const MemberFacts::Facts* memberFacts();

    // By credit line (trimmed): its charges of the period, as fun_cargosperiodo reads them.
    QHash<QString, Cursor> lineCharges;
    // The accounts the loan lines' journal lines checked so far.
    AccountBook chart;

    // The receipt's loan lines of a credit concept, counted by the apply before the first.
    void countLine(const QString& conceptCode) { ++m_lines[conceptCode.trimmed()]; }
    // The next loan transaction's consecutive of the concept (fnc_getconsec kind 2): from the
    // run of all the receipt's lines of the concept, drawn at the first; -1 when it cannot
    // be drawn.
    qint64 consecutive(Connection& c, const QString& conceptCode);

    // The receipt's apply draws the consecutives last, so that a concept's counter row is
    // held for the commit alone. Until then a loan line takes a placeholder (-2, -3, ...:
    // never a number a counter gives, nor the -1 of a failed draw) and its transaction is
    // written with it.
    void drawLast() { m_drawLast = true; }
    bool drawsLast() const { return m_drawLast; }
    qint64 placeholder(const QString& conceptCode);
    // A loan transaction of `operation` written with the placeholder.
    void written(qint64 placeholder, const QString& operation);
    // The placeholders' numbers, each concept's by the rule of consecutive() over the
    // lines that took one, the concepts in the order of their codes; false with the
    // concept that could not be drawn in *failedConcept.
    bool drawPlaceholders(Connection& c, QString* failedConcept);
    // The same numbers claimed with the receipt's other last claims: a concept on its own
    // counter by the one statement of its run, one on a shared counter as
    // drawPlaceholders draws it; a concept that cannot be drawn refuses the receipt with
    // noLoanConsecutiveMessage.
    void claimPlaceholders(Connection& c, LastClaims& claims);
    // The number drawn for a placeholder (a number that is not one answers itself).
    qint64 drawn(qint64 placeholder) const { return m_drawn.value(placeholder, placeholder); }
    // The loan transactions written with placeholders take their numbers and the
    // receipt's entry number `entry` (drawn last too): one UPDATE of crregitran, sent
    // ahead, which must find every one of them; false with the engine's text.
    // The same UPDATE also writes the loan transactions' payroll dates a loan line found
    // due (upd_fec_prest's UPDATE of the member's transactions of the operation at the
    // receipt's moment): on the rows of `operation` the receipt wrote with placeholders
    // up to that line, a later line's dates over an earlier one's, as their own UPDATEs
    // one after the other would leave them. Nothing of the apply reads those dates back.
    void transactionDates(const QString& member, const QString& operation, const QDateTime& stamp,
                          const QStringList& columns, const Params& values);
    bool sendDrawnNumbers(Connection& c, const QString& entry, QString* error);

private:
    MemberFacts* m_member = nullptr;
    std::optional<bool> m_employerCountsTransit;
    struct Run {
        std::vector<qint64> numbers;
        size_t next = 0;
    };
    QHash<QString, int> m_lines;
    QHash<QString, Run> m_runs;
    bool m_drawLast = false;
    struct Placeholder {
        qint64 value;
        QString conceptCode;
    };
    std::vector<Placeholder> m_placeholders;
    std::vector<std::pair<qint64, QString>> m_written;   // placeholder, operation
    QHash<qint64, qint64> m_drawn;
    struct TransactionDates {
        QString member;
        QDateTime stamp;
        std::vector<qint64> rows;   // the placeholders of the rows they are written on
        QStringList columns;
        Params values;
    };
    std::vector<TransactionDates> m_dates;

    // The concepts of the placeholders, in the order of their codes, each with its count.
    QList<std::pair<QString, int>> placeholderConcepts() const;
    // One concept's placeholders drawn by the rule of consecutive(); false when any fails.
    bool drawConcept(Connection& c, const QString& code, int lines);
};

}  // namespace cashdesk::apply::loans
