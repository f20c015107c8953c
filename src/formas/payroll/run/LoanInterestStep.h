#pragma once
// The loans' interest of the period (calculeinteres; calculeinteres_bexund for client
// 0449) and the revolving-credit check before it (met_validarrevolutivo).
//
// For each loan of the employer's loan set (curCreditos, read under a row lock inside the
// employer's transaction) the step computes the days of interest, the interest and the
// amortisation by the line's mode, carries the previous current values into arrears,
// refreshes the amounts in transit from the payroll items and writes every loan of the
// set by one UPDATE ... FROM a staging table. The interest of a number of days is the
// loan arithmetic's one expression, kept unrounded until it is written.
//
// The reads are grouped per employer (advance items, amortisation in transit, member
// status, items in transit, item counts), never one per loan; a failed read fails the
// employer instead of counting as none.
#include "PayrollRunState.h"
#include "core/Decimal.h"

#include <QDate>
#include <QString>
#include <functional>

class Connection;

namespace payroll::run {

class PayrollRunQuestions;

// The loan set of the employer in the state (curCreditos). `lock` locks the loans read,
// for the rest of the transaction. False with the engine's text in *error.
bool selectLoans(Connection& c, const PayrollRunState& s, bool lock, Cursor* loans, QString* error);

// The loans of the set already calculated in the period: dfecalcint on the cut-off and
// namortiact + nintereact not 0.
Cursor calculatedLoans(const Cursor& loans, const QDate& cutOff);

// The two questions on loans already calculated (the first offers the preview). Asked only
// when some exist; the answer, true to keep them, goes into *vlolskip. Returns the answer,
// or false when nothing was asked.
bool askAboutCalculated(const Cursor& loans, const PayrollRunState& s, PayrollRunQuestions& q, bool* vlolskip);

// met_validarrevolutivo(today); `storedDate` is the employer's stored cut-off before the run.
bool met_validarrevolutivo(Connection& c, const PayrollRunState& s, const QDate& today, const QDate& storedDate,
                           PayrollRunQuestions& q);

// The interest of one loan, as the walk computes it (exposed for the tables of cases).
struct LoanFigures {
    bool write = false;        // false: the loan is left untouched
    int days = 0;
    Decimal interest, amortisation, aboveInstalment;
};

// What the walk knows of a loan besides its row.
struct LoanContext {
    int baseDays = 360;                  // fun_diasbaseasoc of the member
    Decimal transitAmortisation;         // step 5
    QString memberStatus;                // asmaestras.cestasocio
    QString cutfeliqin;                  // asparamete.cutfeliqin
    QString calendarSwitch = QStringLiteral("S");  // crparametr.cDiasHabil, or "S"
    bool hasLoanItemsTransitOnly = false;  // client 0130: CR items all in status T or P
    bool hasViewItems = false;             // client 0020: items in T, P or A
};

// The figures of the current row of `loans` (steps 7 and 8).
LoanFigures loanFigures(const PayrollRunState& s, const Cursor& loans, int row, const LoanContext& ctx,
                        bool bexund);

// Progress of the walk: done, total.
using WalkProgress = std::function<bool(int done, int total)>;

// calculeinteres / calculeinteres_bexund over `loans`; returns the run's flag. `progress`
// answering false stops the walk (the user cancelled) with the flag down.
bool calculeinteres(Connection& c, PayrollRunState& s, Cursor& loans, PayrollRunQuestions& q,
                    const WalkProgress& progress, bool bexund);

}  // namespace payroll::run
