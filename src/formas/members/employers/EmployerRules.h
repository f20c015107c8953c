#pragma once
// The rules of the employer screen (asfpinstra) that need no widget: which controls and
// columns an installation has, the slot checks, what an insert and an update write, the
// names accepted for the payroll program and the payroll's schema and view, and the
// budget-items screen an employer opens.
#include "db/Value.h"
#include "clases/maintenance/MaintenanceCallbacks.h"
#include "services/Installation.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace employers {

// The client switches of the screen, fixed when it opens. A client code matches every
// installation whose code begins with it.
struct Switches {
    bool sendControl = false;          // 0011: "Utiliza control de envío de deducciones"
    bool monthlyProjection = false;    // 0017, 0373: "Proyección mensual de saldos ..."
    bool cards = false;                // 0094: credit code, id length, special format, resigning members
    bool onlineAffiliation = false;    // 0095 with cprefiinst and cactivpref in the table
    bool payrollView = false;          // 0101: schema and view
    bool cutoffChange = false;         // prp_cambfec: 0190 with ccambiofec in the table
    bool accrualHistory = false;       // 0220: the accrual report and the automatic transfer
    bool delinquency = false;          // 0233: copermordi and noperdiave
    bool prefix = false;               // 0263: cprefijoin
    bool consecutives = false;         // 0368: cconsplan1 to cconsplan4
    bool cooperative = false;          // 0464: ccodcooper
    bool liquidationInterest = false;  // prp_cusafecliq: cusafecliq present and its feature active
};

// The switches of an installation; `liquidationInterestActive` is the answer of the
// server's feature routine (see asfpinstra).
Switches switchesOf(const Installation& in, bool liquidationInterestActive);

// The column list: the 36 columns every installation reads, then, in this order,
// copermordi and noperdiave (0233), cusafecliq, cprefiinst and cactivpref (0095),
// ccambiofec (0190).
QStringList columnList(const Switches& s);

// The slot checks of a save. Slot n (0..3) holds a payroll type (blank: none) and a
// cut-off date or none. For each slot in turn: a type without a date is one MissingDate;
// then a type that another slot holds too refuses the save, shown once as Duplicate, and
// only when nothing had been refused before it in the save (`refusedBefore` for the
// checks that ran earlier). `refused` tells whether the slots refuse the save, shown or not.
struct SlotProblem {
    enum Kind { MissingDate, Duplicate } kind;
    int slot;
};
std::vector<SlotProblem> slotProblems(const std::array<QString, 4>& types, const std::array<bool, 4>& hasDate,
                                      bool refusedBefore, bool* refused);

// The statement values. `shown` holds the value of every bound control of the screen
// (typed for its column); the insert writes the column list in order, the update every
// column of the list but the code, the cut-off dates and dfeccalint. The values that the
// switches fix replace the shown ones: ctipoplani "A", dfeccalint the working date
// (insert), nlongidaso 0 outside 0094, the consecutives NULL outside 0368 (and NULL when
// empty), ccodcooper empty outside 0464 (never updated there), schema and view empty
// outside 0101 and the prefix outside 0263 (inserted empty, never updated), the credit
// code right-aligned to four characters.
ColumnValues insertValues(const ColumnValues& shown, const Switches& s, const QDate& workingDate);
ColumnValues updateValues(const ColumnValues& shown, const Switches& s);

// The credit code as stored: right-aligned to four characters with leading blanks;
// empty stays empty.
QString alignedCreditCode(const QString& code);

// The payroll program of the box: none (empty) when it is blank or reads "NO DEFINIDO".
QString payrollProgramOf(const QString& box);
// A program name the payroll can map onto one of its own routines: letters, digits and
// "_", upper case, at most 12 characters.
bool isAcceptableProgram(const QString& program);
// A schema or view name that may be put into a statement: a plain identifier (or empty).
bool isAcceptableViewName(const QString& name);

// The budget-items screen for an employer: plpartida1 (0498), plpartida2 or plpartidas
// (0231 with plcodpres2.cinstuasoc; for employer "0000000001" `asksFortnightly` says
// which), plpartida3 (0418), plpartidas otherwise.
QString budgetItemsScreen(const Installation& in, const QString& code, const std::function<bool()>& asksFortnightly);

}  // namespace employers
