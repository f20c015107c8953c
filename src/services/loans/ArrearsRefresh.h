#pragma once
// proc_actucrsaltr: brings one loan's default interest up to date. The loan's
// crprestamo.nintermora becomes the default interest of its pending and in-transit
// payroll items at the working date (fnc_calcmora), in a transaction of its own, so a
// refresh that stops at a failing loan keeps the loans already brought up to date.
#include "Arrears.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>

class Connection;

namespace loans {

// True when done; false with the reason in c.lastError() (nothing written). `known`: what
// a caller refreshing several loans of one member read once (fnc_calcmora's inputs).
bool proc_actucrsaltr(Connection& c, const QString& operation, const QString& memberId, const QDate& workingDate = {},
                      const ArrearsInputs& known = {});
// proc_actucrsaltr for several loans of one member at once: the member's items read once
// (fnc_calcmoraOfMember) and every loan's nintermora written by one statement (a loan
// without items at 0). Inside the caller's transaction, which a failure must roll back:
// false with the reason in c.lastError(), "La operación ... no se encontró." naming the
// first loan of `operations` that is not the member's. `written`, when given, receives
// each loan's new nintermora as bound (before the column's rounding), by trimmed operation.
// `items`, when given, are the member's pending and in-transit items as the caller read
// them in its transaction (the columns cnumoperac, dfechacort, nmtomorato, nmtoamorti and
// the line's default rate as n_rate), taken instead of a read of their own.
bool proc_actucrsaltrOfLoans(Connection& c, const QStringList& operations, const QString& memberId,
                             const QDate& workingDate = {}, const ArrearsInputs& known = {},
                             std::map<QString, Decimal>* written = nullptr, const Cursor* items = nullptr);
// What proc_actucrsaltrOfLoans would write for each of `operations` (a loan without items
// at 0, by trimmed operation, before the column's rounding), worked out from the member's
// items and written nowhere: for a caller that writes it later, in a transaction of its
// own. False with the reason in c.lastError() when the items cannot be read. `items` as
// for proc_actucrsaltrOfLoans: the member's items the caller read, taken instead of a read.
bool arrearsOfLoans(Connection& c, const QStringList& operations, const QString& memberId, const QDate& workingDate,
                    const ArrearsInputs& known, std::map<QString, Decimal>* arrears, const Cursor* items = nullptr);

}  // namespace loans
