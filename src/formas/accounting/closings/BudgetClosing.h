#pragma once
// The two budget closings that the accounting closings run inside their own transaction,
// which these never open nor commit: a result that is not ok means the caller must roll
// back (some rows may already be written).
//
//  - closeMonth (the monthly closing's met_ciemenspres, period kind 1): each budget row's
//    unspent balance of the budget month M, B = carried + budgeted - real - committed,
//    is added to the month's difference, carried into the next month N and recorded as two
//    budget transactions under one document number (-B out of M, +B into N); then the
//    budget month moves on to N.
//  - closeYear (the fiscal closing's met_apliciepres): the year's budget goes to history,
//    the monthly amounts are cleared, the budget month moves into the new year and the
//    budget is unlocked; with ctraprepro "S" the projected budget replaces the current one;
//    the rows take the next budget period.
//
// Client "0002" with a locked budget (cblockpres not "S") carries nothing into the next
// month: the difference is still recorded, but no budget transaction is written, since the
// transactions record an amount that moved between months.
//
// Each closing has two modes: the accounting closings' (Mode::Accounting) and the budget
// module's own screens' (Mode::Budget, prfpciemes and prfpciepre). What differs between
// them is data of the mode (the tables of modes in BudgetClosing.cpp): the precondition, the messages, whether the
// year-end test and an empty budget fail, how the run is dated. Both claim the budget
// month (and the yearly closing the budget period) before they write anything, so two
// workstations never close one month or one year twice. The accounting closing carries
// only while cAplCiePre is not "S", the module only while the accounting month has left
// the budget month: the two never close one month twice between them either.
#include "core/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

struct AccountingParameters;
class Connection;

class BudgetClosing {
public:
    using Progress = std::function<void(int percent)>;

    enum class Mode { Accounting, Budget };

    // What the monthly closing screen read when it opened, and the closing date.
    struct MonthInput {
        Mode mode = Mode::Accounting;
        QString cmespresup;        // budget month, two digits
        QString cmesconact;        // accounting month
        QString cmescierre;        // fiscal closing month
        QString cfinperiod;        // last year of the fiscal period
        QString cciepremes;        // "S": the budget is closed month by month
        QString caplciepre;        // "S": the budget module runs its own closings
        bool actunmontret = false; // the carry procedure of the server exists
        QDate closingDate;         // the date box of the closing: the document date
        // The budget module's: the budget period, which dates its run.
        QString ciniperpre, cfinperpre;
    };

    // What the fiscal closing screen read when it opened.
    struct YearInput {
        Mode mode = Mode::Accounting;
        QString cmescierre;        // fiscal closing month
        QString cmespresup;        // budget month
        QString ctraprepro;        // "S": the projected budget becomes the new budget
        QString ciniperiod;        // first and last year of the fiscal period closed
        QString cfinperiod;
        QString caplciepre;        // "S": the budget module runs its own closings
        // The budget module's: the budget period as read (the run claims it).
        QString ciniperpre, cfinperpre;
    };

    struct Result {
        bool ok = false;
        // The failing step's message; on success, a note for the success message (the
        // last month of the fiscal year) or empty.
        QString message;
        bool done = false;         // false when the closing had nothing to do
        int rows = 0;              // budget rows closed
        QString document;          // the document number of the month's transactions
        QString nextMonth;         // cmespresup after the closing
        // The claim found the month (or the year) closed already, by another workstation
        // or an earlier run: nothing was written.
        bool refused = false;
    };

    // The inputs as the screens read them from the parameters row.
    static MonthInput monthInput(const AccountingParameters& p, const QDate& closingDate);
    static YearInput yearInput(const AccountingParameters& p);
    // The budget module's inputs: the monthly closing dated by the budget period, the
    // yearly closing with the user's answer to the projected-budget question (asked
    // before the run's transaction begins).
    static MonthInput budgetMonthInput(const AccountingParameters& p);
    static YearInput budgetYearInput(const AccountingParameters& p, bool replaceWithProjected);
    // Whether the budget module's yearly closing may run on these parameters: the budget
    // month is R (1 after a December closing, otherwise cmescierre) and the fiscal
    // period is one year past the budget period.
    static bool yearReady(const AccountingParameters& p);
    static int requiredMonth(const QString& cmescierre);

    // The carry procedure of the server (probed by the monthly closing screen).
    static QString carryProcedure() { return QStringLiteral("Usp_Conta_ValidPresupuesMesCuenta_Filter"); }
    // The budget month after `month`: "01" after "12", else the next in two digits;
    // empty when `month` is not "01".."12".
    static QString nextMonth(const QString& month);
    // "Por estar en el ultimo mes del periodo anual, no se traspasaran los saldos al
    // siguiente mes".
    static QString lastMonthNote();

    explicit BudgetClosing(Connection& c) : m_c(c) {}
    void onProgress(Progress p) { m_progress = std::move(p); }

    Result closeMonth(const MonthInput& in);
    Result closeYear(const YearInput& in);

    // One row of a budget document (cotranpres).
    struct DocumentRow {
        QString document;
        QDateTime at;
        QString origin = QStringLiteral("01");
        QString account;
        Decimal amount;
        QString detail;
        QString kind;               // "CIERRE", "TRANSFE"
        QString month;              // two digits
        QString action;             // "-" or "+"
        QString costCentre;
        QString year;               // cannotrans, written only with `withYear`
    };
    // Writes one row; cannotrans only when `withYear` (the column exists, probed once per
    // run by the caller). False when the insert failed.
    bool writeDocumentRow(const DocumentRow& row, bool withYear);

    // met_actucotranpres: one cotranpres row; false sets the message "Se produjo una
    // inconsistencia al ingresar la transacción de presupuesto".
    bool met_actucotranpres(const QString& document, const QDate& date, const QString& origin,
                            const QString& account, const Decimal& amount, const QString& detail,
                            const QString& kind, const QString& month, const QString& action,
                            const QString& costCentre, QString* message);

private:
    // Moves cmespresup from `from` to r.nextMonth; false with `failure` in r.
    bool setBudgetMonth(const QString& from, const QString& failure, Result& r);
    Result closeBudgetYear(const YearInput& in);
    // The yearly closing's steps shared by both modes.
    bool copyYearToHistory(bool budgetHasDate);
    bool clearYearAmounts();
    bool replaceWithProjected(bool budgetHasDate);
    Result fail(Result& r, const QString& message) const;

    Connection& m_c;
    Progress m_progress;
};

// The next budget document number of a kind ("1": budget transactions) for a date given as
// eight digits, year, month and day, drawn inside the caller's transaction; as text, or a
// negative number when none could be drawn.
QString fun_traeconpresu(Connection& c, const QString& kind, const QString& yyyymmdd);
