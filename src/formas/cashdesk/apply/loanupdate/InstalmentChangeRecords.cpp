/*
 * Writes the two records of a changed instalment: a numbered entry in the management log and a row
 * in the revision history. It first reads the action type from the credit parameters and the loan
 * as stored, so it has to run before the loan is updated. The log number is claimed by inserting
 * and retrying, and the history row follows only once that insert took. The first failure ends the
 * work with its reason in `mensaje`.
 */
#include "InstalmentChangeRecords.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <QDateTime>

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool fail(QString* mensaje, const QString& text) {
    *mensaje = text;
    return false;
}

const char* const kParametersMessage = "Se produjo una inconsistencia cargando los parámetros de crédito.";
const char* const kLogMessage = "Se produjo una inconsistencia actualizando la bitácora de gestión de crédito.";
constexpr int kMaxConsecutive = 999;   // three digits

}  // namespace

bool registrar_cambio_cuota(Connection& c, const InstalmentChange& ch, QString* mensaje) {
    const QString member = ch.member.trimmed(), op = ch.operation.trimmed();
    Cursor params;
    if (!c.exec(s("SELECT ccodtipacc FROM crparametr"), {}, &params)) return fail(mensaje, s(kParametersMessage));
    // A parameters table without rows and a blank code both end in the message below.
    const QString kind = params.isEmpty() ? QString() : params.value(0, 0).toString().trimmed();
    if (kind.isEmpty())
        return fail(mensaje, s("En los parámetros no esta definido el tipo de acción para la gestión de crédito"));

    Cursor loan;
    // The left join keeps a loan whose credit line is missing; its cajustarev then comes back
    // null.
    if (!c.exec(s("SELECT p.ccodigoges, p.ccodigolin, p.ncuotapres, p.nnumcuotas, p.ntasainter, p.npagosefec,"
                  " p.nsaldocred, p.ccoditaint, l.cajustarev FROM crprestamo p LEFT JOIN crcodlinea l"
                  " ON l.ccodigolin = p.ccodigolin WHERE p.cidasociad = ? AND p.cnumoperac = ?"),
                {member, op}, &loan))
        return fail(mensaje, sqlErrorMessage(c));
    if (loan.isEmpty())
        return fail(mensaje, s("No se encontró la operación %1 del asociado %2 para registrar el cambio de cuota.")
                                 .arg(op, member));
    const auto v = [&](const char* col) { return loan.value(0, s(col)); };
    const QString code = v("ccodigoges").toString().trimmed();
    const QDateTime day(ch.today, QTime(0, 0));

    bool logged = false;
    // Each turn reads the highest number again, so a number lost to another desk is not retried.
    // Twenty turns bound the wait.
    for (int attempt = 0; attempt < 20 && !logged; ++attempt) {
        Cursor r;
        if (!c.exec(s("SELECT MAX(CAST(cconsegges AS INTEGER)) FROM crbitsegge WHERE cidasociad = ? AND cnumoperac = ?"
                      " AND ccodigoges = ? AND ccodtipacc = ?"),
                    {member, op, code, kind}, &r))
            return fail(mensaje, s(kLogMessage));
        // MAX gives null when the loan has no such entry, so numbering starts at 1, stored as
        // "001"; after 41 comes "042". A number above 999 would not fit the three digits and is
        // refused.
        const qint64 next = (r.isEmpty() || r.value(0, 0).isNull() ? 0 : r.value(0, 0).toInt()) + 1;
        if (next > kMaxConsecutive) return fail(mensaje, s(kLogMessage));
        if (!c.exec(s("INSERT INTO crbitsegge (ccodtipacc, cnumoperac, dfechacrea, cconsegges, cidasociad, cdetallege,"
                      " cidusuario, corigescob, cdocuimpre, ccodigoges) VALUES (?, ?, ?, ?, ?, 'Cambio de Cuota', ?, 'C', '', ?)"
                      " ON CONFLICT DO NOTHING"),
                    {kind, op, day, QString::number(next).rightJustified(3, u'0'), member, ch.user.left(10), code}))
            return fail(mensaje, s(kLogMessage));
        // With ON CONFLICT DO NOTHING a taken number is no error: the insert succeeds with no row
        // affected, and only the count shows it.
        logged = c.rowsAffected() == 1;
    }
    if (!logged) return fail(mensaje, s(kLogMessage));

    // The balance is written as it will be after the payment: 1000.00 stored and 150.00 of
    // principal give 850.00. The rate and the number of instalments go in twice, as old and new
    // values, because only the instalment changes: ncuotapres takes the stored one and nnuevacuot
    // the chosen one.
    if (!c.exec(s("INSERT INTO crhrevpres (cnumoperac, cidasociad, ccodigolin, ncuotapres, nnumcuotas, ntasainter,"
                  " npagosefec, nsaldocred, ccodigousu, dfecharevi, ccoditaint, nnuevatasa, nnuevoperi, cajustarev,"
                  " nnuevacuot, ctipoproce) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CC')"),
                {op, member, v("ccodigolin").toString().trimmed(), v("ncuotapres").toDecimal(), v("nnumcuotas").toInt(),
                 v("ntasainter").toDecimal(), v("npagosefec").toInt(),
                 (v("nsaldocred").toDecimal() - ch.amortizaci).rounded(2), ch.user, day,
                 v("ccoditaint").toString().trimmed(), v("ntasainter").toDecimal(), v("nnumcuotas").toInt(),
                 v("cajustarev").toString().trimmed(), ch.newInstalment.rounded(2)}))
        return fail(mensaje, s("Se produjo una inconsistencia actualizando la bitácora de cambios de cuotas."));
    return true;
}

}  // namespace cashdesk::apply::loanupdate
