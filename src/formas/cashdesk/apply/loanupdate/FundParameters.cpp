/*
 * Loads the solidarity fund's settings for a loan line, asks the database how an interest divides
 * between the loan and the fund, and records that division. met_paramfondo fills a FundParameters
 * owned by the caller. solidarityFundStep runs it first, then calculaIntFondo, then the recording
 * procedure, and stops at the first failure. fundSettingsLoader wraps the same load as a callback
 * for the journal lines.
 */
#include "FundParameters.h"

#include "db/Connection.h"
#include "schema/ServerCatalog.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const QString kScreen = QStringLiteral("cafpcajero.met_paramfondo");

// On failure `why` keeps the catalogue's own text if there is one and otherwise takes the
// connection's last error. Because it is tested for emptiness, callers pass in a fresh string.
bool call(Connection& c, const QString& name, const Params& args, Cursor* out, QString* why) {
    if (ServerCatalog::instance().call(c, name, args, out, why)) return true;
    if (why->isEmpty()) *why = sqlErrorMessage(c);
    errorlog::recordLast(kScreen, c);
    return false;
}

}  // namespace

QString fundNotInUseMessage() { return s("Se produjo una inconsistencia al cargar los datos del crédito."); }

bool met_paramfondo(Connection& c, const Installation& in, const QString& operation, const QString& lineCode,
                    const QString& member, FundParameters* fund, QString* mensaje) {
    // True means that nothing failed, not that the fund is in use; callers look at prp_usatasafon
    // for that.
    if (!in.hasProcedure(kFundParametersProcedure)) return true;
    Cursor parameters;
    QString why;
    if (!call(c, kFundParametersProcedure, {}, &parameters, &why)) {
        *mensaje = why;
        return false;
    }
    if (parameters.isEmpty()) return true;
    if (parameters.value(0, s("cusafonlin")).toString().trimmed() != u"S") {
        *mensaje = fundNotInUseMessage();
        return false;
    }
    Cursor ofLine;
    // Where this procedure is absent the call is skipped and `ofLine` stays empty, so the line is
    // handled as one outside the fund.
    if (in.hasProcedure(kFundLineProcedure) &&
        !call(c, kFundLineProcedure, {operation.trimmed(), lineCode.trimmed(), member.trimmed()}, &ofLine, &why)) {
        *mensaje = s("Se produjo una inconsistencia al consultar la bitácora de créditos con fondo solidario");
        return false;
    }
    if (ofLine.isEmpty()) {
        // The line takes no part in the fund: its interest goes to its own account.
        *fund = FundParameters();
        return true;
    }
    const Value start = parameters.value(0, s("dfecinifon"));
    fund->prp_usatasafon = s("S");
    fund->prp_dfecinifon = start.isNull() ? std::nullopt : std::optional<QDate>(start.toDateTime().date());
    fund->prp_cctacfondo = ofLine.value(0, s("ccuentacon")).toString().trimmed();
    fund->prp_ntasafondo = ofLine.value(0, s("ntasafonli")).toDecimal();
    return true;
}

std::function<std::optional<FundSettings>(QString*)> fundSettingsLoader(
    Connection& c, const Installation& in, const QString& operation, const QString& lineCode, const QString& member,
    std::shared_ptr<FundParameters> fund) {
    // The connection is held by reference and must outlive the returned function. The texts and
    // the installation are copied, and the shared pointer keeps the fund properties alive between
    // calls.
    return [&c, in, operation, lineCode, member, fund](QString* mensaje) -> std::optional<FundSettings> {
        if (!met_paramfondo(c, in, operation, lineCode, member, fund.get(), mensaje)) return std::nullopt;
        return fund->settings();
    };
}

std::optional<FundShares> calculaIntFondo(Connection& c, const QString& member, const QString& operation,
                                          const QString& lineCode, const Decimal& interest, QString* mensaje) {
    Cursor r;
    QString why;
    // Arguments are positional: the member comes first here, while the fund line procedure takes
    // the operation first.
    if (!call(c, kFundSplitProcedure, {member.trimmed(), operation.trimmed(), lineCode.trimmed(), interest.rounded(2)}, &r,
              &why)) {
        *mensaje = why;
        return std::nullopt;
    }
    // Cleared so that the caller can tell an answer without rows (no value, empty text) from a
    // failed call (no value, with text).
    mensaje->clear();
    if (r.isEmpty()) return std::nullopt;
    return FundShares{r.value(0, s("nmtointere")).toDecimal(), r.value(0, s("nmtointfon")).toDecimal()};
}

bool solidarityFundStep(Connection& c, const Installation& in, const FundStepLine& line, const QString& member,
                        FundParameters* fund, QString* mensaje) {
    if (!met_paramfondo(c, in, line.operation, line.lineCode, member, fund, mensaje)) return false;
    // The rounded interest serves the zero test, the split and the record alike: 0.004 becomes
    // 0.00 and records nothing.
    const Decimal interest = line.interest.rounded(2);
    if (fund->prp_usatasafon != u"S" || interest.isZero()) return true;
    const std::optional<FundShares> shares =
        calculaIntFondo(c, line.splitMember, line.operation, line.lineCode, interest, mensaje);
    if (!shares) {
        // A failed call has already left its reason; only the answer without rows needs this text.
        if (mensaje->isEmpty())
            *mensaje = s("Se produjo una inconsistencia al calcular el monto de interés del fondo solidario.");
        return false;
    }
    QString why;
    if (!call(c, kFundRecordProcedure,
              {line.operation.trimmed(), line.lineCode.trimmed(), line.recordMember.trimmed(), line.fecha_hora,
               line.receiptNumber, line.conceptCode.trimmed(), interest, shares->nmtointere.rounded(2),
               shares->nmtointfon.rounded(2), line.origin, line.paymentType.trimmed(), line.annulled},
              nullptr, &why)) {
        *mensaje = why;
        return false;
    }
    return true;
}

}  // namespace cashdesk::apply::loanupdate
