/*
 * Checks whether a liquidation can be projected and, if so, switches the context to projection
 * mode and calls the posting. project compares the products net of charges with the loans to be
 * cancelled, then verifies the accounts and posts. It returns the first refusal it meets, while a
 * certificate notice travels beside the result without stopping it.
 */
#include "LiquidationProjection.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"

namespace members::liquidation {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
CheckRefusal refused(const char* text) { return {s(text)}; }
}  // namespace

LiquidationProjection::LiquidationProjection(Connection& c, LiquidationContext& ctx, Installation in, QDate workingDate)
    : LiquidationStep(c, ctx, LiquidationQuestions(), std::move(in), workingDate) {
    verifyAccounts = [this](CheckRefusal* r) { return LiquidationChecks(m_conn, m_ctx).met_verificacuentas(r); };
}

// A failed query is returned as a notice too, carrying the connection's error text, so the caller
// can tell it from "no certificates", which is an empty optional.
std::optional<CheckRefusal> LiquidationProjection::certificates() {
    Cursor r;
    if (!m_conn.exec(s("SELECT COUNT(*) FROM ivcerdeppl WHERE cidasociad = ? AND cestinvers = 'P'"), {member()}, &r)) {
        errorlog::recordLast(s("asfpliqaso"), m_conn);
        return CheckRefusal{m_conn.lastError(), s("Se produjo una inconsistencia al realizar el proceso de validación de certificados activos"),
                            Dialogs::Icon::Stop};
    }
    if (!r.isEmpty() && r.value(0, 0).toInt() > 0)
        return CheckRefusal{s("Existen certificados de deposito a plazo activos\npara este Cliente/Asociado."), s("Informando"),
                            Dialogs::Icon::Information};
    return std::nullopt;
}

ProjectionOutcome LiquidationProjection::project(const ProjectionRequest& r) {
    LiquidationValues& v = m_ctx.values;
    ProjectionOutcome out;
    m_ctx.properties.prp_ctiposolic = r.requestType.isEmpty() ? s(" ") : r.requestType;
    out.certificateNotice = certificates();
    if (out.certificateNotice && show) show(*out.certificateNotice);

    if (r.productsBox.isZero() && r.chargesBox.isZero() && r.creditsBox.isZero()) {
        out.refusal = refused("No existen datos para ser procesados el proceso no será realizado.");
        return out;
    }
    // With no option ticked the pay-out kind becomes 1. This passes only when nothing is left
    // over, since the check below refuses a surplus without a chosen option.
    if (!r.anyOptionTicked) v.vpbn_genera = 1;
    // Both sides are rounded to two decimals, so fractions of a cent do not decide: 650.004
    // against 650.00 counts as equal.
    const Decimal net = (v.vpbn_totalproducto - v.vpbn_cargototal).rounded(2);
    const Decimal credits = v.vpbn_totalcreditos.rounded(2);
    if (net < credits) {
        out.refusal = refused("El total de productos es inferior a monto de créditos que desea cancelar");
        return out;
    }
    if (net > credits && !r.anyOptionTicked) {
        out.refusal = refused("Debe definir alguna forma de desembolso para el sobrante de dinero");
        return out;
    }
    // The error flag must be cleared before posting, or a failure from an earlier attempt would
    // hide the summary of a good run.
    v.vpbn_sqlerror = 0;
    v.vpbn_proyeccion = 1;
    CheckRefusal missing;
    if (verifyAccounts && verifyAccounts(&missing) == 1) {
        out.refusal = missing;
        return out;
    }
    out.posted = post ? post() : false;
    // A failed step has shown its message: the main form stays, with no summary to run from.
    out.showSummary = out.posted && v.vpbn_sqlerror == 0;
    return out;
}

}  // namespace members::liquidation
