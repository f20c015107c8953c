#pragma once
// The charges a loan owes per period: one computation for the charge of one instalment
// (fun_calccargcuota), the loan's charges of the period (fun_cargosperiodo) and the
// charges due at a date (fnc_cargosfuturos).
//
// A charge of the period is a charge attached to the loan's line (crcarapxli) that
// applies to each period (crcodcargo.caplisobre "P"). A fixed charge (caplicable "M")
// is its nmontocarg; a percentage charge is nvalorporc percent of the base that
// ccuotsobre names: "P" the approved principal, "S" the balance, "D" the disbursed
// (approved) amount, "C" the instalment, "F" none (the fixed amount nmontocarg). Each
// charge is rounded to two decimals.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QString>

class Connection;

namespace loans {

// The amounts a percentage charge can be levied on.
struct ChargeBases {
    Decimal principal;    // "P"
    Decimal balance;      // "S"
    Decimal disbursed;    // "D"
    Decimal instalment;   // "C"
};

// One charge of the period for one instalment, rounded to two decimals.
Decimal periodChargeAmount(const QString& caplicable, const QString& ccuotsobre, const Decimal& nvalorporc,
                           const Decimal& nmontocarg, const ChargeBases& bases);

// fun_calccargcuota: the charges of one instalment of the line; 0 when the line has no
// charge of the period or they cannot be read. The member and the operation are
// accepted for the callers' sake.
Decimal fun_calccargcuota(Connection& c, const QString& line, const Decimal& approved, const Decimal& balance,
                          const Decimal& instalment, const QString& memberId = {}, const QString& operation = {});

// fun_cargosperiodo: fills `out` (cur_cargosperi) with one row per charge of the
// period of the loan's line: ccodigolin, ccodigocar, cdetacargo, caplisobre,
// ctipoperad, caplicable, nvalorporc, ccuentacon, ccapitaliz, nmontocarg, ccuotsobre,
// nmtocargos (the charge's amount for the period), cexcepcion ("N") and dfechainic (the
// loan's formalisation date). With a closing date (dd/MM/yyyy) the loan is read from the
// snapshot of that closing (crhprestam). Answers "" when done, else the message to show.
// The two logical arguments of the payroll's call are accepted and change nothing.
QString fun_cargosperiodo(Connection& c, const QString& operation, Cursor& out, bool = false, bool = false,
                          const QString& closingDate = {});

// fun_cargosperiodo for a loan read already: row 0 of `loan` with the columns of the
// loan's own read (cnumoperac, ccodigolin, nprincapro, nsaldocred, nmontoapro, ncuotapres,
// dfechaform). With `lineCharges`, the line's charges are taken from there when read
// before and kept there when read now (a line's charges do not change inside one
// receipt); without, they are read.
QString fun_cargosperiodoOf(Connection& c, const Cursor& loan, QHash<QString, Cursor>* lineCharges, Cursor& out);

// fun_cargosperiodo for many loans at once (a run over an employer's loans): the same
// rows for each operation found, under its trimmed number, by one read per 500 loans and
// one per line. False when a read failed or the closing date does not read; an
// operation not found is left out (fun_cargosperiodo gives its message).
bool fun_cargosperiodoMany(Connection& c, const QStringList& operations, QHash<QString, Cursor>* out,
                           const QString& closingDate = {});

// fun_cargosperiodoMany for loans read already from the loans' table as it is now (no
// closing date): every row of `loans`, with the columns of the loan's own read among its
// own, gives its operation's rows (the first row of an operation read twice), with one
// read per line and none of the loans again. False when a line's read failed.
bool fun_cargosperiodoOfLoans(Connection& c, const Cursor& loans, QHash<QString, Cursor>* out);

// fnc_cargosfuturos: the charges of the loan's payroll items still to be paid
// (plcargospc.nsaldocarg) whose cut-off is on or before the date (dd/MM/yyyy); 0 for an
// unreadable date or read. The amount text is accepted for the callers' sake.
Decimal fnc_cargosfuturos(Connection& c, const QString& operation, const QString& memberId, const QString& amount,
                          const QString& date);

}  // namespace loans
