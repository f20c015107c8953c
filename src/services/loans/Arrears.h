#pragma once
// A loan's payroll instalments with their default interest, and whether a member's loans
// (or the loans the member guarantees) are in arrears.
//
// An instalment is overdue when its cut-off date lies more than plparametr.ndias_mora
// days before the date; it is then overdue for the days since its cut-off less those
// days of grace, and its default interest is its amortisation at the line's default
// rate (crcodlinea.nintermora, percent a year) over those days and the member's day
// base, rounded to two decimals, on top of the default interest the item already carries.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;

namespace loans {

// fnc_calcmora: fills `out` with the loan's pending ("P") and in-transit ("T") payroll
// items of the member, ordered by cut-off date, with the columns cidasociad,
// cinstuasoc, ctipoplani, cnumoperac, dfecinicor, dfechacort, cstatuspla, nmtocargos,
// nmtomorato (default interest up to the date), nmtointere, nmtoamorti, nintdeveng,
// then ccodigolin, ncuotareal, ncuotapaga, npagosacum, nsaldoactu, noldmorato (the
// default interest stored on the item), dias_mora (days overdue beyond the grace days)
// and cnumrecibo.
// Answers the number of rows, -1 when the items cannot be read (`out` is then empty).
//
// `known` holds what the caller read already (the grace days, the member's days a year,
// the line's default rate),
// which is then not read again; and whether a failed read of the items must leave the
// caller's transaction usable (a savepoint on PostgreSQL). A caller whose failure rolls
// its transaction back whole needs none.
struct ArrearsInputs {
    std::optional<int> graceDays;        // plparametr.ndias_mora as arrearsGraceDays answers it
    std::optional<int> yearDays;         // fun_diasbaseasoc of the member
    std::optional<Decimal> defaultRate;  // the loan's credit line's nintermora (0 without a line)
    bool tolerant = true;
};
int fnc_calcmora(Connection& c, const QString& memberId, const QString& operation, const QDate& date, Cursor& out,
                 const ArrearsInputs& known = {});
// fnc_calcmora of every loan of the member in one read: the same rows and columns, ordered
// by loan (cnumoperac) and then by cut-off date. `known.defaultRate` is not used (each
// item takes its own loan's line rate).
int fnc_calcmoraOfMember(Connection& c, const QString& memberId, const QDate& date, Cursor& out, const ArrearsInputs& known = {});

// One item's default interest at `date`, as fnc_calcmora works it out: the arrears it
// carries, plus its amortisation at `yearlyRate` over the days overdue beyond `graceDays`.
Decimal itemArrears(const Decimal& storedArrears, const Decimal& amortisation, const QDate& cutoff, const QDate& date, int graceDays,
                    const Decimal& yearlyRate, int yearDays);

// The grace days of the default interest (plparametr.ndias_mora, 0 when unreadable).
int arrearsGraceDays(Connection& c);

// fun_atrasado: true when one of the member's loans with a balance has an overdue
// pending item (also an in-transit one when `countTransit`) at the working date.
bool fun_atrasado(Connection& c, const QString& memberId, bool countTransit = false);
// fun_atrasadofianzas: the same for the loans that the member guarantees (crgarafidu).
bool fun_atrasadofianzas(Connection& c, const QString& memberId, bool countTransit = false);

}  // namespace loans
