#pragma once
// The loaders of the credit detail's views, without widgets: each reads the loan's rows
// in one statement (the receipts' cash-desk dates aside), fills the view's result set
// through the views' table (DetailViews) and answers what the screen shows besides the
// rows: a message, and the totals of the payroll-item views. A failed read leaves the
// result set empty.
#include "DetailViews.h"
#include "core/Decimal.h"
#include "services/Installation.h"

#include <QString>
#include <optional>

class Connection;

namespace inquiry::detail {

struct LoadContext {
    Installation installation;
    ViewSwitches switches;
    QString memberId;            // the member on display, trimmed
};

// What a load answers besides its rows.
struct ViewLoad {
    bool ok = true;
    QString message;             // shown with an information icon when not empty
    bool stop = false;           // the message takes the stop icon
    QString title = QStringLiteral("Mensaje del sistema");
};

// The five totals of the payroll-item views.
struct PayrollTotals {
    Decimal interest, amortisation, charges, arrears, instalment;
};

class LoanDetailLoad {
public:
    LoanDetailLoad(Connection& c, LoadContext ctx);
    const LoadContext& context() const { return m_ctx; }

    // met_traepresrecibo: kind "F" only the payments of others than the borrower.
    ViewLoad met_traepresrecibo(const QString& operation, const QString& kind, Cursor& curcrregitran01);
    ViewLoad met_traepresgaran(const QString& operation, Cursor& curcrgarantia02);
    // met_traepresfiador: condition "00" every guarantor, another code only the guarantors
    // whose member row has that condition.
    ViewLoad met_traepresfiador(const QString& operation, const QString& condition, Cursor& curcrgarafidu01);
    ViewLoad met_traepresdesembo(const QString& operation, Cursor& curcrdesempro01);
    ViewLoad met_traepresgestion(const QString& operation, Cursor& curcrgescopre01);
    // met_traepresarreglo: the plan of the arrangement with the greatest consecutive,
    // consecutives compared as numbers ("10" after "9"); "1" when the loan has none.
    ViewLoad met_traepresarreglo(const QString& operation, Cursor& curcrarregadm01);
    ViewLoad met_traerevisiontasa(const QString& operation, Cursor& curcrhrevpres01);
    ViewLoad met_traecambiolinea(const QString& operation, Cursor& curcrcambline01);
    ViewLoad met_traerefinanc(const QString& operation, Cursor& curcrrefinac);
    ViewLoad met_traebeneficio(const QString& operation, Cursor& CurConsMoviBene);
    // met_traeplantrans: the status letter "T", "P", "A" or "F". Totals only when rows came.
    ViewLoad met_traeplantrans(const QString& operation, const QString& status, Cursor& curplenvitran01,
                               std::optional<PayrollTotals>* totals);
    ViewLoad met_cuadragridcambcuota(const QString& operation, const QString& memberId, Cursor& curcrhrevpres);
    // met_frecupago: the days of one period of the member's payroll type; 0 when unknown.
    int met_frecupago(const QString& memberId);

private:
    // Runs the view's statement and fills its result set; an empty set on failure.
    bool read(int view, const QString& sql, const Params& params, Cursor& target, Cursor* answer = nullptr,
              const QSet<QString>& dateOnly = {});
    Connection& m_conn;
    LoadContext m_ctx;
};

// The one-value lookups of the detail and the availability, by a closed list: the key
// value travels as a parameter, the table and column are fixed here.
enum class DetailLookup { LineName };
// met_traedetalle: the trimmed value, empty when no row matches or the read fails.
QString met_traedetalle(Connection& c, DetailLookup lookup, const QString& key);

// The greatest of the arrangement consecutives, as numbers when both are numbers.
QString greatestConsecutive(const QStringList& consecutives);

}  // namespace inquiry::detail
