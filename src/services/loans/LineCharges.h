#pragma once
// The charges of a credit line on a simulated loan (met_calculecargos), the member's next
// payroll cut-off date (met_fechacorte) and the charge a line adds to each instalment
// (met_calccargcuota).
//
// A line's charges on the approved ("A") or requested ("S") amount are listed, "S"
// first: a percentage charge ("P") is principal × nvalorporc ÷ 100 on "A" and balance ×
// nvalorporc ÷ 100 on "S", a fixed one its nmontocarg, each rounded half away from zero
// to two decimals as stored. T is the sum of the stored amounts; a percentage charge
// whose ccalsobpri is "S" also takes T × nvalorporc ÷ 100. The "+" charges are financed
// (added to the financed amount), the "-" ones deducted from what is paid out. Then the
// interest collected in advance up to the member's next cut-off is always listed, on the
// financed amount, added to it when the line's cintsumres is "+".
//
// Client 0386 charges its tiered charge by bands of the amount (crcargoesc, read by
// ascending bound): each band on min(amount, upper) − lower, then the line's charge
// "0003"; the generator applies those rows to the financed amount itself. Client 0262
// asks the server for the interest collected in advance.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace loans {

// One row of CurCargosCons.
struct LineChargeRow {
    QString ccodigocar;      // empty on the advance-interest row
    QString cdetacargo;
    QString caplitexto;      // "Principal" on "A", "Saldo" otherwise, blank on the interest row
    Decimal nvalormodi;      // the catalogue percentage, or the fixed amount
    Decimal nmontoapli;      // the charge in this simulation
    QString ccapitaliz, cmodicargo;
    QString caplicable;      // "%", "M", blank on the interest row
    QString ctipoperad;      // "+" financed, "-" deducted
    Decimal nmontocarg;
    QString ccuentacon;
    QString ccalsobpri;
    QString ccoddeducc, cutilnumer, cnumdeducc, ccodmovimi, cctamovimi;
    QString caplisobre;      // "A", "S", blank on the interest row
    Decimal nvalorporc;
};

// The plan form's line row (curlinplanpago) as far as the charges read it.
struct ChargeLineSettings {
    QString ccanceinte;   // "S": interest collected in advance
    int nddiasbase = 0;   // 1: a 360-day year
    QString cintsumres;   // "+": that interest is financed
};

// What met_calculecargos reads of the plan form and the main form.
struct LineChargeInputs {
    QString line;              // txtccodigolin
    QString memberId;          // txtcidasociad
    Decimal principal;         // the simulated amount
    Decimal balance;           // likewise
    Decimal amount;            // txtnmontcredi
    Decimal termOrInstalment;  // txtcnumcuota
    QDate date;                // txtfecha
    Decimal annualRate;        // vlcn_ntasarefer
    ChargeLineSettings settings;
    QDate today;               // vpbdfechahoy; the server's date when null
};

// The answer of met_calculecargos: ok false after its message (rows and financed amount
// then as they were given); the financed amount raised by the financed charges (not for
// client 0386) and by the financed advance interest.
struct LineChargesResult {
    bool ok = false;
    std::vector<LineChargeRow> rows;
    Decimal financed;
};

inline const QString kAdvanceInterestCaption = QString::fromUtf8("Interés cobrado por adelantado, financiado");

// met_calculecargos: `financed` is the simulation's financed amount before the charges.
LineChargesResult met_calculecargos(Connection& c, const LineChargeInputs& in, const Decimal& financed);

// met_fechacorte: the member's next payroll cut-off date, a null date when there is none;
// a failed read shows the server's text under "Inconsistencia" and gives a null date.
QDate met_fechacorte(Connection& c, const QString& memberId);

// met_calccargcuota: the sum of the line's charges per period for one instalment.
Decimal met_calccargcuota(Connection& c, const QString& line, const Decimal& approved, const Decimal& balance,
                          const Decimal& instalment);

// The rows as a cursor (CurCargosCons), for a grid.
Cursor lineChargesCursor(const std::vector<LineChargeRow>& rows);

}  // namespace loans
