#pragma once
// What must hold of the budget after a test wrote budget amounts, against the budget as
// it stood when the test began:
//  - every budget document gives what it takes (its "-" rows and its "+" rows move the
//    same amount);
//  - document by document, per row and month: nmontret rose by what the documents
//    written since gave the month ("+" rows of closings and transfers), nmontran by
//    what transfers took out of it ("-" rows; nmontrea in an older database without
//    nmontran); for an installation whose transfers move the budgeted amount itself,
//    nmontpre moved by the transfers' rows and nmontret, nmontran not at all;
//  - no budget process changes nmontcop, nor nmontrea but an older database's transfer;
//  - the documents' months are months and their years (cannotrans, where written) lie
//    in the budget period; the budget month is a month ("01".."12");
//  - after a yearly closing (the budget period moved on, or the history grew) every row
//    of the start went to the history and the year's amounts start again: nmontrea,
//    nmontcop, nmontret and nmontran are zero, or a row's of the projected budget that
//    replaced the budget.
// A row deleted since the start takes its amounts with it.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

class Connection;
class Cursor;

class BudgetInvariants {
public:
    enum class Transfers { IntoAdjustment, IntoBudgeted };
    // Takes the budget as it stands now.
    explicit BudgetInvariants(Connection& c, Transfers transfers = Transfers::IntoAdjustment);
    // The broken rules, one line each; empty when all hold.
    QStringList problems() const;
    QString check() const { return problems().join(u'\n'); }

    // The commitments report's rows (curcocompromi) sum what cocompromi holds for the
    // period (the chart's accounts only, one account when given); empty when they do.
    static QString reportSumsCommitments(Connection& c, const Cursor& report, const QDate& from, const QDate& to,
                                         const QString& account = {});

private:
    using Amounts = QHash<QString, QString>;   // "account|centre|column" -> amount as text
    Amounts amounts(const QString& table, const QStringList& stems) const;
    QString period() const;
    void documentProblems(QStringList& out) const;
    void movedProblems(QStringList& out) const;
    void yearProblems(QStringList& out) const;

    Connection& m_c;
    Transfers m_transfers;
    bool m_hasTransferred = true;   // copresup has nmontran01..12
    Amounts m_start;                // every stem of copresup
    Amounts m_projected;            // copresutra
    qint64 m_lastDocumentRow = 0;   // the highest nidtranpre at the start
    qint64 m_startRows = 0;
    qint64 m_historyRows = 0;
    QString m_period;               // ciniperpre|cfinperpre
};
