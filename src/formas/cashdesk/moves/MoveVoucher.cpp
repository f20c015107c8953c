/*
 * Reads one move and its document lines with two queries, turns the header row into report
 * variables and hands the lines to the report engine as the body. Control runs straight down and
 * stops at the first problem, which is shown before false goes back to the caller. The raw columns
 * are set first and the texts worked out from them are added after. Both statements here are
 * SELECTs, so the same path serves a first print and a reprint.
 */
#include "MoveVoucher.h"

#include "clases/print/Prints_Reportes.h"
#include "db/Connection.h"
#include "services/Dialogs.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::moves {

namespace {

// Annulment is tested first because it overrides the kind. A "T" move then gets its text whatever
// the rest of its status, while an "S" move with "C" reads as confirmed and with any other status
// as pending.
QString statusText(const QString& kind, const QString& status) {
    if (status == u"A") return QStringLiteral("Anulado");
    if (kind == u"T") return QStringLiteral("Trasladado a efectivo en tránsito");
    return status == u"C" ? QStringLiteral("Confirmado en la caja destino") : QStringLiteral("Pendiente de confirmar");
}

// Answers false every time so a caller can return it directly. Call it straight after the failed
// statement, since both the log and the message take the error from the connection.
bool readFailed(Connection& c, const QString& screen) {
    errorlog::recordLast(screen, c);
    Dialogs::current().message(QStringLiteral("No se pudo leer el traslado para imprimirlo.\n\n") + sqlErrorMessage(c),
                               QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Exclamation);
    return false;
}

}  // namespace

bool printMoveVoucher(Connection& c, qint64 move, const QString& screen, QWidget* parent) {
    Cursor header;
    // The outer joins keep the move's row when a desk or currency has no match. A "T" move names
    // no destination desk, so an inner join on `d` would lose it.
    if (!c.exec(QStringLiteral("SELECT m.nidtrasla, m.ctipotras, m.cstatustra, m.ccodigocaj, COALESCE(o.cdetalleca, '')"
                               " AS cdetaorige, m.ccajadesti, COALESCE(d.cdetalleca, '') AS cdetadesti, m.ccodmoneda,"
                               " COALESCE(k.cdescmoned, '') AS cdescmoned, m.nmontoefec, m.nmontodocu,"
                               " m.nmontoefec + m.nmontodocu AS ntotal, m.ccodusuari, m.dfechacrea, m.cdescripci,"
                               " m.ctipasient, m.cnumasient FROM catraslado m"
                               " LEFT JOIN cadefcajas o ON o.ccodigocaj = m.ccodigocaj"
                               " LEFT JOIN cadefcajas d ON d.ccodigocaj = m.ccajadesti"
                               " LEFT JOIN comoneda k ON k.ccodmoneda = m.ccodmoneda WHERE m.nidtrasla = ?"),
                {move}, &header))
        return readFailed(c, screen);
    if (header.rowCount() != 1) {
        Dialogs::current().message(QStringLiteral("No existe el traslado que desea imprimir."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Information);
        return false;
    }
    Cursor lines;
    // Form and bank fall back to their codes when the catalogue lacks them. A move of cash alone
    // gives no rows here and still goes on to the report.
    if (!c.exec(QStringLiteral("SELECT COALESCE(f.cdetformpa, l.ccodformpa) AS cdetformpa, l.cdocumento,"
                               " COALESCE(b.cnombbanca, l.ccodibanca) AS cnombbanca, l.cnumrecibo, l.nmontoreci"
                               " FROM catrasdocu l LEFT JOIN caformapag f ON f.ccodformpa = l.ccodformpa"
                               " LEFT JOIN cainstbanc b ON b.ccodibanca = l.ccodibanca WHERE l.nidtrasla = ?"
                               " ORDER BY l.cnumrecibo, l.cdocumento"),
                {move}, &lines))
        return readFailed(c, screen);
    ReportVariables v;
    // Each column becomes a variable of the same name, so renaming an alias in the SELECT also
    // renames what the layout receives.
    for (const QString& column : header.columns()) v.set(column, header.value(0, column));
    const QString kind = header.value(0, "ctipotras").toString().trimmed();
    v.set(QStringLiteral("ctipotexto"), kind == u"T" ? QStringLiteral("Traslado a Efectivo en Tránsito")
                                                     : QStringLiteral("Traslado de Efectivo y Documentos a Caja Seca"));
    v.set(QStringLiteral("cdestino"),
          kind == u"T" ? QStringLiteral("Efectivo en tránsito")
                       : header.value(0, "ccajadesti").toString().trimmed() + QStringLiteral(" ")
                             + header.value(0, "cdetadesti").toString().trimmed());
    v.set(QStringLiteral("cestadotex"), statusText(kind, header.value(0, "cstatustra").toString().trimmed()));
    const QString entry = header.value(0, "cnumasient").toString().trimmed();
    // Left empty when the move has no entry, otherwise a lone dash would print. Type "AB" and
    // number "12" give "AB-12".
    v.set(QStringLiteral("asiento"),
          entry.isEmpty() ? QString() : header.value(0, "ctipasient").toString().trimmed() + QStringLiteral("-") + entry);
    auto report = Prints_Reportes::create(QStringLiteral("caretrasla"), screen, QStringLiteral("S"), lines, v);
    return report && report->show(parent);
}

}  // namespace cashdesk::moves
