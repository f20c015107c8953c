#pragma once
// Where the start date of an analytic-ledger run lies in the accounting calendar, worked
// out without a database from the screen's period values, the earliest closing and the
// few reads the installations' closing rules need (given by the caller):
//   1. the closing month of the run, the cut-off date (the last day of the month before
//      the start), the current accounting year, the first day of the current accounting
//      month and the lower bound of the run's headers;
//   2. the history start (the first day of the month of the first closing, or the start
//      itself without closings), whether history reaches the cut-off, and the snapshot
//      filter: which cocatahist rows describe the accounts as of the start;
//   3. the installations' rules, in this order: 0073 (the closings procedure), 0444, the
//      change of fiscal period (0419, or the server's answer; not for 0103), the
//      closing-month test, 9999;
//   4. the year and month again after the rules, the branch (history when the start lies
//      before the first day of the current accounting month) and the snapshot month
//      (prp_cmescieapl).
// Months are compared as numbers ("3" and "03" are one month); a current month "13" (the
// fiscal closing month) stands for the closing month.
#include "db/SqlFilter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace periodfacts {

// The fixed dates of the installations' rules.
inline const QDate kClient0444LastOldClosing{2014, 9, 30};   // closings in September up to here
inline const QDate kFiscalChangeLastOldClosing{2019, 9, 30}; // closings in September before this
inline const QDate kFiscalChangeFirstCutoff{2019, 12, 31};   // the first December cut-off after it

// What the closings procedure of client 0073 answered (first row of curValCie).
struct ClosingsAnswer {
    int ncanticier = 0;
    QString cmescierre;
};

struct Input {
    QString ciniperiod, cfinperiod;   // prp_ciniperiod, prp_cfinperiod
    QString cmesciecon;               // the closing month of the parameters
    QString cmescontac;               // the parameters' current month ("13": fiscal closing)
    QString cmesconact;               // the effective current accounting month
    bool cvalcierre = false;          // prp_cvalcierre "S": the closings procedure exists
    QDate start;
    std::optional<QDate> firstClosing;  // the earliest cocatahist.dfechacata
    QString client;                     // the installation's client code
    // The answer of Fun_Gen_Conta_GetcCamPerFis when the server has it; without it the
    // switch is on for client 0419 only.
    std::optional<bool> fiscalPeriodAnswer;
    std::optional<ClosingsAnswer> closings;  // 0073 with cvalcierre: the procedure's answer
    // The snapshots of the lowest-code account dated on the cut-off date, all of them and
    // those of the fiscal closing ("13").
    int snapshotsOnCutoff = 0;
    int fiscalSnapshotsOnCutoff = 0;
};

// The cocatahist rows that describe the accounts as of the start.
struct SnapshotFilter {
    QDate from, until;            // dfechacata >= from and < until (a month or one day)
    QStringList closingMonths;    // cmescierre must equal each of these
    bool excludeFiscal = false;   // cmescierre <> "13" (client 9999)
    // The condition on `alias`.dfechacata and `alias`.cmescierre, its values bound.
    SqlFilter condition(const QString& alias) const;
};

// The selects of the gathering statement whose rows carry an account's opening amounts.
enum class RowKind { History, Applied, Unapplied, WithoutMovement };
// The movement kinds of the run.
enum class Movement { Applied, History, Transit, All };

// Where a row's opening amounts come from: the month's pair (nmtodebito, nmtocredit) and
// the pair before the month (ndebmesant, ncremesant).
enum class Source {
    Zero,
    Snapshot,              // the snapshot row that passes the filter: its month figures
    SnapshotAccumulated,   // the same: its month figures plus those before it
    CurrentChart,          // cocatalogo's own columns
    CutoffSnapshot,        // the account's snapshot on the cut-off date of the snapshot
                           // month: month figures plus those before it, 0 without one
};
struct Opening {
    Source month = Source::Zero;
    Source before = Source::Zero;
    friend bool operator==(const Opening&, const Opening&) = default;
};

// The sums of the lines before the start that a row adds to its opening: the first pair
// (ndebacumes, ncreacumes) and the second (ndebacume2, ncreacume2) from a line table each
// (empty: 0), over the entries dated from `from` up to, not including, the start.
struct Accumulation {
    QString firstTable, secondTable;
    QDate from;
    friend bool operator==(const Accumulation&, const Accumulation&) = default;
};

struct Facts {
    QString cmescierre;           // the closing month of this run, two digits
    QString cmesconact;           // the current accounting month after the rules
    bool fiscalPeriodSwitch = false;
    QDate cutoff;
    QString currentYear;
    QDate currentMonthStart;
    QDate lowerBound;             // the run's headers from this day at 23:59:59
    QDate historyStart;
    bool historyReachesCutoff = false;
    bool startInHistoryStartMonth = false;
    SnapshotFilter filter;
    bool historyBranch = false;
    QString cmescieapl;           // the snapshot month, "13" or two digits
    // Client 0032's special format: a history start carries the history lines before it
    // in the first pair of accumulations (the standard run, in the second).
    bool historyInFirstPair = false;

    // The closing-month test with the closing month and the history's reach as they stand.
    bool closingMonthTest() const;
    // The opening amounts of a row of `kind` whose account has (or lacks) a snapshot row
    // that passes the filter.
    Opening openingFor(RowKind kind, bool hasSnapshot) const;
    // The accumulations before `start` of a row of `kind` for the run's movement; the
    // reference catalogue (client 0071) takes the previous period's lines into the first
    // pair of the history select.
    Accumulation accumulationFor(RowKind kind, Movement movement, const QDate& start, bool referenceCatalogue = false) const;
};

Facts work(const Input& in);
// The facts of client 0032's special format: the history accumulations in the first pair,
// and the change of fiscal period's first December cut-off (31/12/2019, history not
// reaching it, closing month "12") taken as the current period, so the posted and
// unposted lines take their previous amounts from the chart with no snapshot joined.
Facts specialFormat(Facts f);

// A month text as its number ("03", "3" -> 3; anything else 0).
int monthOf(const QString& month);
// The client test: the installation's code begins with `code`.
bool isClient(const QString& installation, const char* code);

}  // namespace periodfacts
