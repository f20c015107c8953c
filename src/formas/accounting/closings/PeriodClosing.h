#pragma once
// The closing of the current accounting period (the closing routine fun_procecierre),
// inside the caller's transaction, which it never commits:
//  - the chart as it stands is kept in cocatahist with the month closed, stamped with the
//    last day of the period closed (not the day the closing runs): a month's snapshot at
//    the day's first moment, the fiscal closing's ("13", or the period that starts a new
//    year) at its last second, so the two of the fiscal year's last day stay apart;
//  - every account's month figures are added to its previous balances (ndebmesant,
//    ncremesant) and the month figures start again from zero;
//  - the posted entries ("A") go to history ("H") and their lines from codesgaplic to
//    codesghist, so that the figures carried and the lines moved are the same amounts;
//  - the accounting month cmesconact moves on: kind 1 to the next month, to "13" after the
//    fiscal year's last month and from "13" to the first month of the next fiscal year
//    (the years move on by one); kind 2 to the next period, from the closing period to
//    period "01" of the next year (the closed period is marked ccerrado "S").
// The month is claimed by an UPDATE that names the month the closing started from, so
// two workstations cannot close the same month twice. A result that is not ok means the
// caller must roll back.
#include <QDateTime>
#include <QString>
#include <functional>

class AccountingPeriod;
class Connection;

class PeriodClosing {
public:
    using Progress = std::function<void(int percent)>;

    struct Result {
        bool ok = false;
        QString message;     // the failing step's message
        QString nextMonth;   // cmesconact after the closing
    };

    explicit PeriodClosing(Connection& c) : m_c(c) {}

    // Closes the period of the parameters' current month at `closing` (kind 1: the
    // closing day; kind 2: the period's end).
    Result close(const AccountingPeriod& period, const QDateTime& closing, const Progress& progress = {});

    // The accounting month after `month` under the parameters (see above); empty when
    // the month is not one of the fiscal year.
    static QString nextMonth(const AccountingPeriod& period, const QString& month);

    // The day a closing of `month` dates its snapshot by: kind 1 the month's last day
    // ("13": that of the fiscal closing month); other kinds the day of `closing`, the
    // period's end.
    static QDate snapshotDay(const AccountingPeriod& period, const QString& month, const QDateTime& closing);

private:
    bool fail(Result& r, const QString& what);
    bool snapshotStamp(const AccountingPeriod& period, const QString& month, const QDateTime& closing, bool fiscal,
                       QDateTime* stamp, Result& r);
    Connection& m_c;
};

// The system's closing routine on the shared connection, inside its open transaction:
// reads the parameters and closes their current period at `closing`. True on success;
// otherwise the reason is in *message.
bool fun_procecierre(const QDateTime& closing, const PeriodClosing::Progress& progress = {}, QString* message = nullptr);
