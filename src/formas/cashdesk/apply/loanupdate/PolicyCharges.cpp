/*
 * Answers whether a loan of client 0044 is tied to a policy, sends the payment of its policy
 * charges to the server and works out the figures its receipt line shows. The figures rest on
 * met_espoliza2, the direct count of policy rows, not on the procedure behind met_espoliza.
 * Questions and figures come back as optionals: an empty one means a failed read with the text
 * already in mensaje, so callers must test it before looking at the value inside.
 */
#include "PolicyCharges.h"

#include "db/Connection.h"
#include "formas/cashdesk/capture/CaptureRecords.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("cafpcajero.met_espoliza");

// 0044 with the three policy procedures.
bool asksPolicy(const Installation& in) {
    // The client test stands first, so && spares every other installation the three procedure
    // lookups.
    return in.isClient({"0044"}) && in.hasProcedure(kPolicyChargeProcedure) && in.hasProcedure(kPolicyLinkProcedure) &&
           in.hasProcedure(kPolicyInstalmentsProcedure);
}

// Shared failure exit of both questions; nullopt keeps "could not ask" apart from false, "not
// tied".
std::optional<bool> queryFailed(Connection& c, QString* mensaje) {
    errorlog::recordLast(kScreen, c);
    *mensaje = policyQueryFailedMessage();
    return std::nullopt;
}

}  // namespace

QString policyQueryFailedMessage() { return s("Inconsistencia al consultar si un crédito está ligado a una póliza."); }
QString policyPaymentFailedMessage() { return s("Inconsistencia al actualizar el cobro de los cargos de la poliza"); }

std::optional<bool> met_espoliza(Connection& c, const Installation& in, const QString& operation, const QString& member,
                                 QString* mensaje) {
    if (!asksPolicy(in)) return false;
    Cursor r;
    if (!ServerCatalog::instance().call(c, kPolicyLinkProcedure, {operation.trimmed(), member.trimmed()}, &r))
        return queryFailed(c, mensaje);
    // No row means not tied, and so does any answer other than a capital "S" once trimmed.
    return !r.isEmpty() && r.value(0, s("ligado")).toString().trimmed() == u"S";
}

std::optional<bool> met_espoliza2(Connection& c, const Installation& in, const QString& operation, const QString& member,
                                  QString* mensaje) {
    if (!asksPolicy(in)) return false;
    Cursor r;
    // COUNT(*) gives one row even when nothing matches, so an empty cursor is treated as a failed
    // read and not as zero.
    if (!c.exec(s("SELECT COUNT(*) FROM crregipoli WHERE cnumoperac = ? AND cidasociad = ?"),
                {operation.trimmed(), member.trimmed()}, &r) ||
        r.isEmpty())
        return queryFailed(c, mensaje);
    return r.value(0, 0).toInt() > 0;
}

bool met_actualizarpagocargopoliza(Connection& c, const QString& member, const QString& operation, const QString& prp_giro,
                                   const QString& numerorecibo, QString* mensaje) {
    // asksPolicy is not consulted here: when to call is the caller's decision. Operation and
    // member are trimmed, while draft and receipt numbers go as given.
    if (ServerCatalog::instance().call(c, kPolicyPaymentProcedure,
                                       {operation.trimmed(), member.trimmed(), prp_giro, numerorecibo}))
        return true;
    errorlog::recordLast(s("cafpcajero.met_actualizarpagocargopoliza"), c);
    *mensaje = policyPaymentFailedMessage();
    return false;
}

std::optional<LoanLineFigures> receiptLineFigures(Connection& c, const Installation& in, const window::TransactionLine& line,
                                                  const QString& member, QString* mensaje) {
    // Starts from the line's own figures, so each early return below leaves the line as it was.
    LoanLineFigures figures{line.nsaldoactu, line.amortizaci};
    // The column test protects the "0003" read further down, which filters crbipagcar by
    // cnumoperac.
    if (!in.isClient({"0044"}) || !in.hasColumn(s("crbipagcar"), s("cnumoperac"))) return figures;
    const QString operation = line.cdocumento.trimmed();
    const std::optional<bool> tied = met_espoliza2(c, in, operation, member, mensaje);
    if (!tied) return std::nullopt;
    if (!*tied) return figures;
    const QString type = line.ccodtipabo.trimmed();
    const Decimal one(1);
    if (type == u"0006") {
        // A line that paid principal keeps its figures; the test is on two decimals, so 0.004
        // counts as none.
        if (!line.amortizaci.rounded(2).isZero()) return figures;
        Cursor r;
        if (!c.exec(s("SELECT npagosefec FROM crprestamo WHERE cidasociad = ? AND cnumoperac = ?"),
                    {member.trimmed(), operation}, &r)) {
            *mensaje = sqlErrorMessage(c);
            return std::nullopt;
        }
        // A loan without a row counts as 0 payments. With 3 made, a balance of 12 becomes 9 and
        // the principal 3; a balance of 2 would give -1 and is held at 0.
        const Decimal made(static_cast<long long>(r.isEmpty() ? 0 : r.value(0, 0).toInt()));
        figures.namorprinc = made;
        figures.nsaldoactu = line.nsaldoactu - made;
        if (figures.nsaldoactu.isNegative()) figures.nsaldoactu = Decimal(0);
        return figures;
    }
    if (type == u"0003") {
        Cursor r;
        // Unlike the "0006" read, a missing row is a failure here, since there is no count to
        // adjust by.
        if (!c.exec(s("SELECT npagosapli FROM crbipagcar WHERE cnumoperac = ? AND nconsegiro = ?"),
                    {operation, line.nconstrans}, &r) ||
            r.isEmpty()) {
            *mensaje = s("Se produjo una inconsistencia cargando los parámetros de crédito.");
            return std::nullopt;
        }
        const Decimal applied(static_cast<long long>(r.value(0, 0).toInt()));
        // With 3 instalments applied, balance 10 and principal 2 become 7 and 5.
        figures.nsaldoactu = line.nsaldoactu - applied;
        figures.namorprinc = line.amortizaci + applied;
        return figures;
    }
    // Every other type moves one unit: balance 10 and principal 0 become 9 and 1.
    figures.nsaldoactu = line.nsaldoactu - one;
    figures.namorprinc = line.amortizaci + one;
    return figures;
}

}  // namespace cashdesk::apply::loanupdate
