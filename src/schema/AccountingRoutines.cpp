// The server procedures of the accounting area: the base-salary log (cobitasalb) read
// and written by the accounting parameters screen.
#include "SchemaAreas.h"
#include "ServerCatalog.h"

#include <QDateTime>

namespace schema {

namespace {

bool failed(const ServerCall& call, const QString& why) {
    if (call.message) *call.message = why;
    return false;
}

bool failedStatement(const ServerCall& call) { return failed(call, call.conn.lastError()); }

// USP_SEL_Contabilidad_Bitacora_cobitasalb (no arguments): the log, the latest period
// first. The caller relies only on whether a row comes back.
bool selBaseSalaryLog(const ServerCall& call) {
    Cursor rows;
    if (!call.conn.exec(QStringLiteral("SELECT dfechinici, dfechfinal, nsalbaserf, ccodigousu FROM cobitasalb"
                                       " ORDER BY dfechinici DESC"),
                        {}, &rows))
        return failedStatement(call);
    if (call.out) *call.out = std::move(rows);
    return true;
}

// USP_INS_Contabilidad_Bitacora_cobitasalb (start, end, salary, user): inserts one log
// row. An empty end leaves the period open; the salary is kept with two decimals.
bool insBaseSalaryLog(const ServerCall& call) {
    if (call.args.size() != 4)
        return failed(call, QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb espera 4 argumentos"));
    const QDateTime start = call.args[0].toDateTime();
    if (!start.isValid())
        return failed(call, QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb: falta la fecha de inicio"));
    const Value& endArg = call.args[1];
    const Value end = endArg.isEmpty() ? Value() : Value(endArg.toDateTime());
    if (!call.conn.exec(QStringLiteral("INSERT INTO cobitasalb (dfechinici, dfechfinal, nsalbaserf, ccodigousu)"
                                       " VALUES (?, ?, ?, ?)"),
                        {start, end, call.args[2].toDecimal().rounded(2), call.args[3].toString()}))
        return failedStatement(call);
    return true;
}

}  // namespace

void registerAccountingRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_SEL_Contabilidad_Bitacora_cobitasalb"), selBaseSalaryLog);
    catalog.addProcedure(QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb"), insBaseSalaryLog);
}

}  // namespace schema
