#pragma once
// An employer's stored cut-off dates (asinttrab, four slots of payroll type and date):
// the slot that holds a payroll type and the store of a new cut-off date in it
// (putfechacorte), with the payroll consecutive that client 0368 keeps beside it.
#include "PayrollCutOffRules.h"
#include "db/Connection.h"

#include <QDate>
#include <QString>

namespace cutoff {

// The first slot, 1 to 4, whose payroll-type code equals `type`; number 0 when none holds
// it. `ok` is false when the employer cannot be read (the reason in `error`).
struct Slot {
    bool ok = false;
    int number = 0;
    QDate stored;  // the slot's date part; null when none is stored
    QString error;
};
Slot slotOfType(Connection& c, const QString& employer, const QString& type);

// cur_paramcambfec of an employer: its change of cut-off day read through
// met_paramcambfec (a failed read counts as an employer whose dates do not change).
CutOffChange cutOffChangeOf(Connection& c, const QString& employer);

struct StoreResult {
    bool ok = false;
    QString message;      // our sentence, already shown where the store shows it
    QString serverError;  // the engine's text of a failed statement
};

// putfechacorte: writes `newDate` into the employer's slot `slot` (1 to 4) inside the
// caller's transaction (outside one it refuses). A null date writes nothing and succeeds.
// For client 0368 the slot's consecutive (cconsplan1 to 4) is claimed and read with the
// stored date in the same statement, raised by one, restarted at 1 when the new date
// falls in a later year than the stored one, and written without leading zeros; a failed
// read shows "Ocurrieron inconsistencias al consultar el consecutivo de la planilla". An
// employer without a row fails: nothing was stored.
StoreResult putfechacorte(Connection& c, const QString& clientCode, const QDate& newDate, const QString& employer,
                          int slot);

}  // namespace cutoff
