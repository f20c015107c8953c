/*
 * Counts payroll items by member, status and commitment mark and publishes the count as a
 * catalogue function. The catalogue calls a plain function that checks the argument count, runs
 * one bound query on the call's connection and moves the rows to the caller's cursor.
 */
#include "PayrollRoutines.h"

#include "schema/SchemaAreas.h"
#include "schema/ServerCatalog.h"

namespace schema {

namespace {

bool failed(const ServerCall& call, const QString& why) {
    if (call.message) *call.message = why;
    return false;
}

// An operation with no items answers zero rows and still succeeds, because the query groups.
bool countItems(const ServerCall& call) {
    if (call.args.empty() || call.args.size() > 2)
        return failed(call, QStringLiteral("PLENVITRAVIEWCOUNT espera la operación y, si se desea, el asociado"));
    QString sql = QStringLiteral("SELECT cnumoperac, cidasociad, cstatuspla, caplicareg, COUNT(*) AS nconteo"
                                 " FROM plenvitran WHERE cnumoperac = ?");
    Params params{call.args[0].toString().trimmed()};
    if (call.args.size() == 2) {
        // A blank second argument still filters, so only leaving it out counts all members.
        sql += QStringLiteral(" AND cidasociad = ?");
        params.push_back(call.args[1].toString().trimmed());
    }
    sql += QStringLiteral(" GROUP BY cnumoperac, cidasociad, cstatuspla, caplicareg"
                          " ORDER BY cidasociad, cstatuspla, caplicareg");
    Cursor rows;
    if (!call.conn.exec(sql, params, &rows)) return failed(call, call.conn.lastError());
    if (call.out) *call.out = std::move(rows);
    return true;
}

}  // namespace

void registerPayrollRoutines(ServerCatalog& catalog) { catalog.addFunction(payroll::kItemCountView, countItems); }

}  // namespace schema
