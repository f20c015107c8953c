/*
 * Builds one SQL query over the savings movements of a cut-off date, runs it and hands the rows
 * back as a cursor. Control runs straight down through met_replanilla: input checks, query text
 * with its positional parameters, sort column, execution and, when amounts are wanted in local
 * currency, an in-place conversion by DetailedMovements. Each early exit returns no cursor, so a
 * caller that receives one can rely on it having at least one row.
 */
#include "PayrollMovements.h"

#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"

namespace savingsmovements {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }

// Sort columns by position: the order choice less one is the index, so choice 3 sorts by
// p.cdesdeducc. A new entry also needs the upper limit of the clamp in met_replanilla raised, and
// its alias must be joined in the query there.
constexpr const char* kOrders[] = {"v.cidasociad", "b.cnombrecom", "p.cdesdeducc", "t.cnombretip",
                                   "o.cdescmovim", "v.dfechamovi", "e.cdesasien"};
}  // namespace

PayrollMovements::PayrollMovements(Connection& c, Installation in, Dialogs& dialogs)
    : m_conn(c), m_in(std::move(in)), m_dialogs(dialogs) {}

std::optional<Cursor> PayrollMovements::met_replanilla(const PayrollRun& p) {
    // The nullopt it returns converts to the method's empty optional, so a check can show its text
    // and leave in one statement.
    auto refuse = [&](const char* text) {
        m_dialogs.message(s(text), s("Mensaje del sistema"), Dialogs::Icon::Information);
        return std::nullopt;
    };
    if (!p.historic) return refuse("Debe seleccionar la fecha de corte a considerar");
    if (p.run.filters.origin.code.trimmed() == u"00") return refuse("Debe seleccionar el origen del movimiento");
    const MovementConditions cond = met_condiciones(p.run.filters);
    if (!p.cutOff.isValid()) return refuse("Debe seleccionar la fecha de cierre");

    // The left joins keep a movement whose member, department or origin row is absent. Tables t, o
    // and e give no selected column but serve the sort list; u is there to reach the branch g that
    // the filter may name.
    QString sql = s("SELECT v.nmontomovi, p.nocontrato, '1' AS taporte, v.cidasociad, b.cnombrecom, b.cinstdepto,"
                    " d.cnombdepto, p.ccodmoneda, v.dfechamovi"
                    " FROM VR_Productos_TransacciAhorros v"
                    " LEFT JOIN asmaestras b ON b.cidasociad = v.cidasociad"
                    " LEFT JOIN asdepartam d ON d.cinstdepto = b.cinstdepto"
                    " LEFT JOIN detipmovim t ON t.ccodmovimi = v.ctipomovim"
                    " LEFT JOIN decdeducci p ON p.ccoddeducc = v.ccoddeducc"
                    " LEFT JOIN georigmovi o ON o.corigmovim = v.corigmovim AND o.ctipomovim = 'PR'"
                    " LEFT JOIN cotipasien e ON e.ctipasient = v.ctipasient"
                    " LEFT JOIN geadminusu u ON u.ccodigousu = v.cusuarmovi"
                    " LEFT JOIN gesucursal g ON g.ccodsucurs = u.ccodsucurs"
                    " WHERE v.dfechacort = ?");
    // Parameters are positional, so they must be pushed in the order their question marks appear:
    // cut-off date, then currency if there is one, then whatever the filter adds.
    Params params{p.cutOff};
    if (!p.run.filters.allInLocal) {
        sql += s(" AND p.ccodmoneda = ?");
        params.push_back(p.run.filters.currency.code.trimmed());
    }
    sql += render(cond.movement,
                  {{Table::Movement, s("v")}, {Table::Member, s("b")}, {Table::Product, s("p")},
                   {Table::MovementType, s("t")}, {Table::Branch, s("g")}},
                  &params);
    // The clamp keeps the index inside the array: 0 becomes choice 1 and 9 becomes choice 7.
    // Column names can't be bound as parameters, so they are appended from the fixed list.
    sql += s(" ORDER BY ") + s(kOrders[qBound(1, p.run.order, 7) - 1]);
    Cursor rows;
    const bool ok = m_conn.exec(sql, params, &rows);
    if (!ok) errorlog::recordLast(QStringLiteral("defrmovimi"), m_conn);
    // A failed query and an empty result show the same message; just the failure is logged, in the
    // line before.
    if (!ok || rows.isEmpty()) {
        m_dialogs.message(s("No existen datos o los datos no coinciden, favor verificar"), s("Validando..."),
                          Dialogs::Icon::Information);
        return std::nullopt;
    }
    if (p.run.filters.allInLocal) {
        const Value local = m_conn.scalar(s("SELECT cmonelocal FROM coparametr"));
        if (local.isNull()) {
            m_dialogs.message(s("Se produjo una inconsistencia al seleccionar el tipo de cambio"),
                              s("Mensaje del Sistema"), Dialogs::Icon::Information);
            return std::nullopt;
        }
        // Rewrites nmontomovi inside rows, so it must come after the query and before the return.
        // On refusal the cursor is dropped rather than returned with amounts in mixed currencies.
        if (!DetailedMovements(m_conn, m_in, m_dialogs).met_convertirlocal(rows, local.toString().trimmed(),
                                                                          {s("nmontomovi")}))
            return std::nullopt;
    }
    return rows;
}

}  // namespace savingsmovements
