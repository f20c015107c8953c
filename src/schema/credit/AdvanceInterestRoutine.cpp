/*
 * Works out simple interest on an amount from a given date to the member's next payroll cut-off.
 * The handler takes the cut-off from memberNextCutoff and the day base from the credit line, then
 * returns one row with the interest and a fixed code. A member without a cut-off gives zero
 * interest, not an error; only bad arguments or a failed read return false.
 */
#include "AdvanceInterestRoutine.h"

#include "schema/ServerCatalog.h"

namespace schema::credit {

bool memberNextCutoff(Connection& c, const QString& memberId, QDate* cutoff) {
    *cutoff = QDate();
    Cursor r;
    if (!c.exec(QStringLiteral("SELECT m.ctipoplani, t.ccodplani1, t.ccodplani2, t.ccodplani3, t.ccodplani4,"
                               " t.dfeccorte1, t.dfeccorte2, t.dfeccorte3, t.dfeccorte4"
                               " FROM asmaestras m INNER JOIN asinttrab t ON t.cinstasoc = m.cinstuasoc"
                               " WHERE m.cidasociad = ?"),
                {memberId.trimmed()}, &r))
        return false;
    if (r.isEmpty()) return true;
    const QString type = r.value(0, 0).toString().trimmed();
    for (int slot = 1; slot <= 4; ++slot) {
        // Columns 1 to 4 hold the payroll types and 5 to 8 their dates, so a match in slot 2 reads
        // column 6. The search stops at the first match even if its date is null.
        if (r.value(0, slot).toString().trimmed() != type) continue;
        *cutoff = r.value(0, slot + 4).toDate();
        break;
    }
    return true;
}

namespace {

bool failed(const ServerCall& call, const QString& why) {
    if (call.message) *call.message = why;
    call.conn.setLastError(why, true);
    return false;
}

bool advanceInterest(const ServerCall& call) {
    // The count is fixed at 14 although only positions 0, 1, 2, 6 and 10 are read.
    if (call.args.size() != 14) return failed(call, kAdvanceInterestProcedure + QStringLiteral(" espera 14 argumentos"));
    const QString line = call.args[0].toString().trimmed();
    const Decimal amount = call.args[2].toDecimal();
    const QDate from = call.args[6].toDate();
    const Decimal rate = call.args[10].toDecimal();
    if (!from.isValid()) return failed(call, kAdvanceInterestProcedure + QStringLiteral(": falta la fecha"));
    QDate cutoff;
    if (!memberNextCutoff(call.conn, call.args[1].toString(), &cutoff)) return failed(call, call.conn.lastError());
    Cursor base;
    if (!call.conn.exec(QStringLiteral("SELECT nddiasbase FROM crcodlinea WHERE ccodigolin = ?"), {line}, &base))
        return failed(call, call.conn.lastError());
    // An unknown line falls back to 365, as does any day base other than 1.
    const qint64 year = !base.isEmpty() && base.value(0, 0).toInt() == 1 ? 360 : 365;
    // A cut-off before the start date would count negative days, so it is held at 0.
    const qint64 days = cutoff.isValid() ? std::max<qint64>(from.daysTo(cutoff), 0) : 0;
    // amount × rate is exact at four decimals, × days stays exact: one rounding, at six.
    const Decimal interest = (amount * rate * Decimal(days)) / Decimal(100 * year);
    if (call.out) {
        call.out->reset({QStringLiteral("nintadelan"), QStringLiteral("cresultado")});
        call.out->append({interest, Value("00")});
        call.out->first();
    }
    return true;
}

}  // namespace

void registerAdvanceInterestRoutine(ServerCatalog& catalog) { catalog.addProcedure(kAdvanceInterestProcedure, advanceInterest); }

}  // namespace schema::credit
