#pragma once
// The run of the report of the payroll sent, without its screen: the report rows of the
// selections, regrouped where a grouping is asked for, the file validation's amounts
// per budget item joined with the budget items' files and the file's record counts, and
// the layout that prints them. Reads only. A failure answers the message to show; the
// failed statement goes to the workstation's error log.
#include "schema/payroll/SentReportRoutines.h"
#include "services/Dialogs.h"

class Connection;

namespace payroll::sentreport {

using schema::payroll::sentreport::CodeFilter;
using schema::payroll::sentreport::Request;
using schema::payroll::sentreport::Selection;

// The groupings as the run counts them (the row of "Agrupar por: ", from 1).
enum Grouping { kNone = 1, kOrigin = 2, kProduct = 3, kBudgetItem = 4, kMember = 5 };

inline const QString kLayoutDetailed = QStringLiteral("PLREPlaEnv");
inline const QString kLayoutDetailed0343 = QStringLiteral("PLREPlaEn5");
inline const QString kLayoutGrouped = QStringLiteral("PLREPlaEn4");
inline const QString kLayoutComparison = QStringLiteral("PLREEnvApl");

struct Outcome {
    bool ok = false;
    Dialogs::Message message;   // when not ok
    Cursor rows;                // cur_reporte
    QString layout;
    int grouping = kNone;
    // From the first row the main call returned: vlocfecha, vlocinsti, vlocplani.
    QString cutOff, employer, payrollType;
};

// The marks of one kind as a filter: every code when every row is marked (so also for an
// empty catalogue), else the marked codes, in code order.
CodeFilter marksFilter(const Cursor& catalogue, const QString& codeColumn, const QString& markColumn);

// Regroups the detailed rows (groupings 2 to 5) into one row per group: codigo, detalle,
// total, porcentaje, conteo, conteoarchivo (-999), ncargos, nmora, ninteres, npoliza,
// amortizacion.
Cursor regroup(const Cursor& detailed, int grouping, bool byName);
// Keeps the rows whose budget item has a file and a record count, with the file's name
// as detalle and the count as conteoarchivo, ordered by codigo.
Cursor joinFiles(const Cursor& grouped, const Cursor& files, const Cursor& counts);

// The column detallecuota of the grouped rows: the parts of the instalments of a budget
// item ("Mostrar detalles de las Cuotas") for the layout's second line, or empty.
void addInstalmentDetails(Cursor& grouped, bool show);

class SentReportRun {
public:
    SentReportRun(Connection& c, QString screen) : m_c(c), m_screen(std::move(screen)) {}
    // `grouping` is the chosen row of "Agrupar por: " (1 to 5); the request's own grouping
    // is its bound value (0 to 4). `client0343` chooses the detailed layout of that client.
    Outcome run(Request request, int grouping, bool client0343);

private:
    Outcome failure(const QString& text, const QString& title, Dialogs::Icon icon);
    Connection& m_c;
    QString m_screen;
};

}  // namespace payroll::sentreport
