// The server procedures of the accounting area: the base-salary log (cobitasalb) read
// and written by the accounting parameters screen, and the lines of client 0513's
// special entries report.
#include "SchemaAreas.h"
#include "ServerCatalog.h"

#include <QDateTime>
#include <optional>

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

// The line tables the special entries report may name, with the status of their entries.
// The argument is looked up here and refused when it is none of them: the statement is
// built only from this list, never from the argument's text.
struct LineTable {
    const char* name;
    const char* status;
};
constexpr LineTable kLineTables[] = {{"codesghist", "H"}, {"codesgaplic", "A"}, {"codesgnoapli", "N"}};

// "dd/MM/yyyy HH:mm:ss" or empty (no bound); nothing when it cannot be read.
std::optional<QDateTime> boundOf(const Value& v) {
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return QDateTime();
    const QDateTime t = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!t.isValid()) return std::nullopt;
    return t;
}

// USP_SEL_Contabilidad_RepEspecialAsientosC_filter (entry type or empty for every type,
// line table, first and last number of ten digits, start and end moments or empty): one
// row per line of the entries they select, in entry then side ("DB" first) then account
// order: cnumasient as type, "-" and number, ccuentacon, cdescripci, dfechacrea (the
// entry's date), cdescrip01, debe and haber (the line's amount on its side, 0 on the other).
bool selEntriesSpecialReport(const ServerCall& call) {
    static const QString kName = QStringLiteral("USP_SEL_Contabilidad_RepEspecialAsientosC_filter");
    if (call.args.size() != 6) return failed(call, kName + QStringLiteral(" espera 6 argumentos"));
    const QString table = call.args[1].toString().trimmed();
    const LineTable* lines = nullptr;
    for (const LineTable& t : kLineTables)
        if (table.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) lines = &t;
    if (!lines) return failed(call, kName + QStringLiteral(": la tabla de líneas no es válida: ") + table);
    const auto from = boundOf(call.args[4]);
    const auto until = boundOf(call.args[5]);
    if (!from || !until) return failed(call, kName + QStringLiteral(": el rango de fechas no es válido"));
    QString sql = QStringLiteral(
        "SELECT a.ctipasient || '-' || a.cnumasient AS cnumasient, l.ccuentacon, COALESCE(k.cdescripci, '') AS cdescripci,"
        " a.dfechaasie AS dfechacrea, a.cdescrip01,"
        " CASE WHEN l.ctipomovim = 'DB' THEN l.nmontomovi ELSE 0 END AS debe,"
        " CASE WHEN l.ctipomovim = 'CR' THEN l.nmontomovi ELSE 0 END AS haber"
        " FROM %1 l JOIN coasientos a ON a.ctipasient = l.ctipasient AND a.cnumasient = l.cnumasient"
        " LEFT JOIN cocatalogo k ON k.ccuentacon = l.ccuentacon"
        " WHERE a.cstatusasi = ? AND a.cnumasient BETWEEN ? AND ?").arg(QString::fromLatin1(lines->name));
    Params params = {QString::fromLatin1(lines->status), call.args[2].toString().trimmed(), call.args[3].toString().trimmed()};
    const QString type = call.args[0].toString().trimmed();
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND a.ctipasient = ?");
        params.push_back(type);
    }
    if (from->isValid()) {
        sql += QStringLiteral(" AND a.dfechaasie >= ?");
        params.push_back(*from);
    }
    if (until->isValid()) {
        sql += QStringLiteral(" AND a.dfechaasie <= ?");
        params.push_back(until->addMSecs(999));
    }
    sql += QStringLiteral(" ORDER BY a.ctipasient, a.cnumasient, l.ctipomovim DESC, l.ccuentacon");
    Cursor rows;
    if (!call.conn.exec(sql, params, &rows)) return failedStatement(call);
    if (call.out) *call.out = std::move(rows);
    return true;
}

}  // namespace

void registerAccountingRoutines(ServerCatalog& catalog) {
    catalog.addProcedure(QStringLiteral("USP_SEL_Contabilidad_Bitacora_cobitasalb"), selBaseSalaryLog);
    catalog.addProcedure(QStringLiteral("USP_INS_Contabilidad_Bitacora_cobitasalb"), insBaseSalaryLog);
    catalog.addProcedure(QStringLiteral("USP_SEL_Contabilidad_RepEspecialAsientosC_filter"), selEntriesSpecialReport);
}

}  // namespace schema
