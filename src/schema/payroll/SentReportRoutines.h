#pragma once
// The routines of the report of the payroll sent: the lists of its screen (employers,
// payroll types, cut-off dates, budget items, currencies) and its rows (the items sent
// per member, the product deductions not received, the per-budget-item amounts of the
// file validation, the budget items' sending files and the records of each file), as
// typed C++ functions, also registered in ServerCatalog under the system's names.
//
// Each selection that is blank is no selection. The cut-off day is a bound half-open
// range [day, day + 1). The marked products and credit lines travel as a bound list,
// whatever their number; "all" means no condition at all.
#include "db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

class ServerCatalog;

namespace schema::payroll::sentreport {

inline const QString kEmployers = QStringLiteral("USP_Sel_Planillas_RepPlaEnvInstit_All");
inline const QString kPayrollTypesAll = QStringLiteral("USP_Sel_Planillas_RepPlaEnvProyec_All");
inline const QString kPayrollTypes = QStringLiteral("USP_Sel_Planillas_RepPlaEnvProyec_Filter");
inline const QString kCutOffsAll = QStringLiteral("USP_Sel_Planillas_RepPlaEnvFechCi_All");
inline const QString kCutOffs = QStringLiteral("USP_Sel_Planillas_RepPlaEnvFechCi_Filter");
inline const QString kBudgetItemsAll = QStringLiteral("USP_Sel_Planillas_RepPlaEnvPartid_All");
inline const QString kBudgetItems = QStringLiteral("USP_Sel_Planillas_RepPlaEnvPartid_Filter");
inline const QString kCurrencies = QStringLiteral("USP_Sel_Planillas_RepPlaEnvMoneda_All");
inline const QString kReportRows = QStringLiteral("USP_Sel_Planillas_RepEnvCurReport_Filter");
inline const QString kFileValidation = QStringLiteral("USP_Sel_Planillas_RepPlaEnvArcEnv_Filter");
inline const QString kBudgetFiles = QStringLiteral("USP_Sel_Planillas_RepEnvCurPartid_Filter");
inline const QString kFileRecords = QStringLiteral("USP_Sel_Planillas_RepEnvCurRegist_Filter");

// The marks of one kind: every code, or only those listed (none: no item of that kind).
struct CodeFilter {
    bool all = false;
    QStringList codes;
    static CodeFilter everything() { return {true, {}}; }
};

// The captured selections; a blank value selects nothing.
struct Selection {
    QString member;
    QDate cutOff;   // null: every cut-off
    QString employer;
    QString payrollType;
    QString budgetItem;
};

struct Request {
    Selection selection;
    CodeFilter products;
    CodeFilter lines;
    bool compare = false;   // the product deductions not received instead of the items
    bool byName = false;    // members ordered by name instead of id
    int grouping = 0;       // 0 none, 1 origin, 2 product or line, 3 budget item, 4 member
    bool validate = false;
    QString currency;       // blank: every currency
};

// The member's name as the lists show it: characters 1 to 12, 13 to 24 and 25 to 42 of
// cnombreaso, each without trailing blanks, joined by one blank.
QString memberName(const QString& cnombreaso);
// The same name as an SQL expression over the column `column` (an identifier of the
// caller's own statement), for the member searches.
QString memberNameSql(const QString& column = QStringLiteral("cnombreaso"));

// Lists. employers: cnombinsti, cinstasoc, the first row "TODAS" with a blank code.
// Payroll types: cnombtipop, ctipoplani. Cut-off dates: dfechacort (day/month/year
// text), dfechacpla (the stored date and time), newest first. Budget items: ccodpresup.
// Currencies: cdescmoned, ccodmoneda, the first row "TODAS" with a blank code.
bool employers(Connection& c, Cursor* out, QString* error);
bool payrollTypes(Connection& c, const QString& employer, bool all, Cursor* out, QString* error);
bool cutOffDates(Connection& c, const QString& employer, const QString& payrollType, bool all, Cursor* out,
                 QString* error);
bool budgetItems(Connection& c, const QString& employer, const QString& payrollType, bool all, Cursor* out,
                 QString* error);
bool currencies(Connection& c, Cursor* out, QString* error);

// The report rows. Detailed: cidasociad, cnombreaso, ccedulasoc, cinstasoc, cnombinsti,
// ctipoplani, cnombtipop, dfechacort, cdeduccion, ccodpresup, corigdeduc, ctipoprodu,
// monto, porce, codded, coddet, intereses; a member's rows consecutive. Comparison:
// cidasociad, ccedulasoc, cnombreaso, cinstasoc, cnombinsti, ncuotenvi, ncuotapli,
// ccoddeducc, cdesdeducc, ctipoplani, cnombtipop, dfechacort, by product then member.
bool reportRows(Connection& c, const Request& r, Cursor* out, QString* error);
// Per budget item of the items marked to be sent: codigo, total, porcentaje, conteo,
// ncargos, nmora, ninteres, npoliza, amortizacion.
bool fileValidationRows(Connection& c, const Selection& s, Cursor* out, QString* error);
// The budget items of an employer (blank: all) with their sending file: ccodpresup, cnombarchi.
bool budgetFiles(Connection& c, const QString& employer, Cursor* out, QString* error);
// The records of each budget item's sending file, counted from the summary sent (no
// sending file is written by this system): ccodpresup, conteoarchivo.
bool fileRecordCounts(Connection& c, const Selection& s, Cursor* out, QString* error);

// Registers the twelve routines under their names.
void registerSentReportRoutines(ServerCatalog& catalog);

}  // namespace schema::payroll::sentreport
