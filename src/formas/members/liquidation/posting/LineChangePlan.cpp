/*
 * Turns a loan, its two lines and the installation's switches into the terms the loan takes on its
 * new line, writing nothing itself. planLineChange runs one Planner, whose steps fill a single
 * LineChangePlan in a fixed order: principal, rate, the server's term for deducted instalments,
 * term and instalment, then client adjustments and a last check. Later steps read what earlier
 * ones left in the plan, so the order matters. A step that cannot go on stores a failed answer in
 * the plan and returns false, which ends the run. The linechange functions supply texts for these
 * failures.
 */
#include "LineChangePlan.h"

#include "db/Cursor.h"
#include "services/loans/Instalment.h"
#include "services/loans/LineRate.h"

namespace members::liquidation {

namespace linechange {

QString notEqualMessage() { return QStringLiteral("No se puede realizar el cambio de linea ya que las mismas no son iguales"); }

QString newTermFailedMessage() {
    return QStringLiteral("Estimado Cliente: \n\nEl proceso no se pudo completar. \n\nPor favor verifique el procedimiento "
                          "almacenado USP_Gen_Creditos_CambioLineaDesc_Filter.sql");
}

QString smallBalances0360Message() {
    return QString::fromUtf8("Estimado usuario: Existe(n) crédito(s) con saldos menores para abonarles a los que no se le "
                             "podrá recalcular la cuota.") +
           QString::fromUtf8("  Se recomienda ajustar los montos de los créditos a cancelar antes de continuar.");
}

QString pendingItemsFailedMessage() {
    return QString::fromUtf8("Se produjo una inconsistencia consultando las planillas pendientes y en tránsito del asociado.");
}

// The two-argument arg fills both places in one pass, so a percent sign inside the operation
// cannot be mistaken for the second place.
QString noInstalmentMessage(const QString& operation, const QString& line) {
    return QString::fromUtf8("No fue posible calcular la cuota del crédito %1 en la línea %2.")
        .arg(operation.trimmed(), line.trimmed());
}

QString noTermMessage(const QString& operation, const QString& line) {
    return QString::fromUtf8("No fue posible calcular el plazo del crédito %1 en la línea %2.")
        .arg(operation.trimmed(), line.trimmed());
}

}  // namespace linechange

namespace {

using namespace linechange;

// Reads row 0 without checking that there is one, so callers test isEmpty first. A missing column
// gives an empty string, the same as a blank value.
QString text(const Cursor& c, const char* column) {
    return c.hasColumn(QString::fromLatin1(column)) ? c.value(0, QString::fromLatin1(column)).toString().trimmed() : QString();
}
// An empty cursor, a missing column and a null all give no value, which lets callers tell "not
// answered" from a real zero and choose their own fallback.
std::optional<Decimal> number(const Cursor& c, const char* column) {
    const QString name = QString::fromLatin1(column);
    if (c.isEmpty() || !c.hasColumn(name) || c.value(0, name).isNull()) return std::nullopt;
    return c.value(0, name).toDecimal();
}

// The working values of one change.
class Planner {
public:
    // The plan starts as a copy of the loan's own terms, so a step that decides nothing leaves the
    // old value standing. The rate is not copied: rate() must set it before any instalment or term
    // is calculated.
    Planner(const LineChangeLoan& loan, const QString& destination, const LineChangeSettings& s,
            const LineChangeFacts& facts, const LineChangeServer& server)
        : l(loan), st(s), f(facts), srv(server) {
        p.destination = destination.trimmed();
        p.principal = loan.principal;
        p.term = loan.term;
        p.frequency = loan.frequency;
        p.mode = loan.mode.trimmed();
        p.instalment = loan.instalment;
    }

    // The || chain stops at the first step that returns false. The plan then comes back partly
    // filled and without writtenInstalment, so the answer has to be looked at before the figures.
    LineChangePlan run() {
        principal();
        if (!rate() || !deductedTerm() || !termAndInstalment() || !term0100() || !renewal() || !terms0044() ||
            !check0360())
            return p;
        p.writtenInstalment = keepsOldInstalment() ? l.instalment : p.instalment;
        return p;
    }

private:
    bool client(const char* code) const { return st.in.isClient({code}); }
    // Returns false so that a step can record its failure and stop in one statement. Called
    // without arguments it leaves a failure with an empty message.
    bool fail(QString message = {}, Dialogs::Icon icon = Dialogs::Icon::Stop, QString title = QStringLiteral("Mensaje del sistema")) {
        p.answer = LoanStepAnswer::failed(std::move(message), icon, std::move(title));
        return false;
    }

    // The instalment of a financed amount over a term at the new rate; none (the change
    // fails) when it cannot be worked out for an amount to finance.
    std::optional<Decimal> instalmentOf(const Decimal& financed, int term, int frequency) {
        // Nothing left to finance is a zero instalment, not a failure. check0360 is the step that
        // may still refuse such a loan.
        if (financed <= Decimal(0)) return Decimal(0);
        const auto q = loans::fun_calccuota(p.mode, l.dayBase, financed, term, 0, p.rate, frequency, p.destination);
        if (!q) fail(noInstalmentMessage(l.operation, p.destination));
        return q;
    }
    bool setInstalment(const Decimal& financed, int term, int frequency) {
        const auto q = instalmentOf(financed, term, frequency);
        if (!q) return false;
        p.instalment = *q;
        return true;
    }
    // The term the old instalment needs at the new rate.
    std::optional<long long> termOfOldInstalment() {
        // Uses the new rate and the plan's current frequency, so it belongs after rate() and
        // deductedTerm(). On no result the failure is already recorded and callers just return
        // false.
        const auto t = loans::fnc_calculaperiodoliq(p.mode, l.balance, p.rate, l.instalment, l.dayBase, p.frequency, l.grace);
        if (!t) fail(noTermMessage(l.operation, p.destination));
        return t;
    }

    void principal() {
        // Raises the principal to the approved amount and never lowers it; an approved amount of 1
        // or less is ignored. With 500000 approved, a principal of 1 becomes 500000, while one of
        // 800000 stays.
        if (f.approved > Decimal(1) && (p.principal == Decimal(1) || f.approved > p.principal)) p.principal = f.approved;
    }

    bool rate() {
        // The value looked up in the rate table: the balance, or the term in days, for example 24
        // instalments of 30 days give 720. This runs before the steps that change the term, so it
        // is the loan's term on entry. Widening to 64 bits keeps the product from overflowing.
        const Decimal value = l.rateReference.trimmed() == u"P" ? l.balance : Decimal(qint64(p.term) * p.frequency);
        Decimal increment;
        // A non-zero rule increment wins over the origin line's. The origin line is therefore
        // needed here only when no rule gives one.
        if (f.ruleIncrement && !f.ruleIncrement->isZero()) {
            increment = *f.ruleIncrement;
        } else {
            if (!f.origin) return fail();
            increment = f.origin->nincreliqu;
        }
        // A positive increment is added to the loan's old rate: 12 plus 2 gives 14. Zero or a
        // negative increment is not applied; the destination line's own rate for the value is
        // taken instead.
        if (increment > Decimal(0)) {
            p.rate = l.rate + increment;
        } else {
            const auto r = srv.cambtasa(p.destination, value);
            if (!r) return fail(loans::noRangeRateMessage(p.destination));
            p.rate = *r;
        }
        p.newAccount = (l.documentType.trimmed() == u"C" ? f.destination.ccuentacxc : f.destination.ccuentadxc).trimmed();
        p.adjustKind = f.destination.cajustarev.trimmed();
        return true;
    }

    bool deductedTerm() {
        // Both the installation's switch and the origin line must say "S"; an origin line that
        // could not be read counts as no.
        p.deducted = st.prp_ccuodevdes == u"S" && f.origin && f.origin->ccuodevdes.trimmed() == u"S";
        if (!p.deducted) return true;
        Cursor a;
        if (!srv.call(kNewTerm,
                      {l.originLine.trimmed(), p.destination, l.operation.trimmed(), l.member.trimmed(), st.user,
                       st.today.toString(QStringLiteral("dd/MM/yyyy")), p.rate.rounded(4)},
                      &a))
            return fail(newTermFailedMessage(), Dialogs::Icon::Information);
        if (!a.isEmpty() && text(a, "cprodujoin") == u"S") {
            p.mensaje = text(a, "cmensajeus");
            return fail(QStringLiteral("El proceso no se pudo completar. ") + p.mensaje, Dialogs::Icon::Information);
        }
        // Without a term in the answer the loan's own term stands in, and mode and frequency
        // likewise keep their values when the answer lacks them.
        if (const auto t = number(a, "nplazocred")) serverTerm = int(t->toLongLong());
        else serverTerm = p.term;
        if (const QString m = a.isEmpty() ? QString() : text(a, "cmodcalcin"); !m.isEmpty()) p.mode = m;
        if (const auto fr = number(a, "nfrecupago")) p.frequency = int(fr->toLongLong());
        const int n = number(a, "ncantplani") ? int(number(a, "ncantplani")->toLongLong()) : 0;
        // The instalment is worked out over the term less the planned items, while serverTerm
        // keeps the whole. A server term of 48 with 5 items gives 43 here.
        p.term = serverTerm - n;
        return true;
    }

    bool termAndInstalment() {
        // "N" finances the balance that is left; any other value finances the principal over the
        // loan's original term. In both, the instalment is recalculated only when the destination
        // line's adjustKind is "C"; otherwise the old one stays.
        const bool byBalance = st.cutidatcre.trimmed() == u"N";
        const bool recomputed = p.adjustKind == u"C";
        const bool payroll05 = client("0449") && st.ctipoplani.trimmed() == u"05";
        if (!byBalance) {
            p.term = l.originTerm;
            if (client("0220") || client("0032") || client("0011")) p.zeroPayments = true;
            if (!recomputed) return true;
            // The extra day goes into the calculation only; the plan's frequency is unchanged.
            if (payroll05) return setInstalment(p.principal, l.originTerm, p.frequency + 1);
            if (client("0100") && !st.prp_ajustaplazo_grelvimunta) {
                p.instalment = l.instalment;
                return true;
            }
            return setInstalment(p.principal, l.originTerm, p.frequency);
        }
        if (client("0032") || client("0011") || client("0020")) p.zeroPayments = true;
        if (!recomputed) {
            p.instalment = l.instalment;
            return true;
        }
        // The term comes first because newInstalment reads it together with the cambiacuota and
        // validplazopomeli flags set there.
        if (!newTerm()) return false;
        if (!newInstalment(payroll05)) return false;
        // Puts back the server's whole term once the instalment has been calculated: 43 served the
        // calculation, 48 goes into the plan.
        if (p.deducted) p.term = serverTerm;
        return true;
    }

    bool newTerm() {
        // The first matching case wins, so keeping the term outranks the server's deducted term,
        // and both outrank the client cases.
        if (st.prp_cmantplazo == u"S") {
            p.term = l.originTerm;
        } else if (p.deducted) {
            // As the server's answer left it.
        } else if (client("0262") || client("0114")) {
            p.term = l.originTerm;
            p.generacambiolinea = true;
        } else if (client("0087")) {
            if (st.prp_cajusplazo == u"S") {
                const auto tc = termOfOldInstalment();
                if (!tc) return false;
                // Compared before the term is overwritten. With a term of 36, a result of 40 sets
                // the flag and the instalment is recalculated over 40; a result of 30 keeps the
                // old instalment over 30.
                p.cambiacuota = *tc > p.term;
                p.term = int(*tc);
            } else {
                p.term -= l.paymentsMade;
            }
        } else if (client("0220")) {
            Cursor a;
            if (!srv.call(kTermFunction, {l.member.trimmed(), l.operation.trimmed(), Decimal(qint64(p.term)).rounded(2)}, &a) ||
                a.isEmpty())
                return fail();
            // Kept apart from the plan's term: it serves the instalment calculation, and the plan
            // goes on with the term it had.
            serverTermFunction = int(a.value(0, 0).toDecimal().toLongLong());
            p.validplazopomeli = true;
        } else {
            p.term -= l.paymentsMade;
        }
        return true;
    }

    bool newInstalment(bool payroll05) {
        const Decimal& b = l.balance;
        if (payroll05) return setInstalment(b, p.term, p.frequency + 1);
        if (client("0100")) {
            if (st.prp_ajustaplazo_grelvimunta) return setInstalment(b, p.term, p.frequency);
            // Here the instalment is fixed and the term gives way: the old instalment decides how
            // many payments the balance needs at the new rate.
            const auto t = termOfOldInstalment();
            if (!t) return false;
            p.term = int(*t);
            p.instalment = l.instalment;
            return true;
        }
        if (client("0220")) return setInstalment(b, p.validplazopomeli ? serverTermFunction : p.term, p.frequency);
        if (client("0087")) {
            if (st.prp_cajusplazo == u"S" && !p.cambiacuota) {
                p.instalment = l.instalment;
                return true;
            }
            return setInstalment(b, p.term, p.frequency);
        }
        // The instalment covers just the payments still to be made, but the plan's term is not
        // reduced. A term of 60 with 12 paid and 2 pending is calculated over 46.
        if (st.prp_cmantplazo == u"S") return setInstalment(b, p.term - l.paymentsMade - f.pendingItems, p.frequency);
        if (client("0262")) {
            int n = 0;
            // An installation without the routine counts no items; where it exists, a failed call
            // stops the change.
            if (srv.has(kPendingItems)) {
                Cursor a;
                if (!srv.call(kPendingItems, {l.operation.trimmed()}, &a))
                    return fail(pendingItemsFailedMessage());
                n = int((number(a, "transito").value_or(Decimal(0)) + number(a, "pendientes").value_or(Decimal(0))).toLongLong());
            }
            return setInstalment(b, p.term - l.paymentsMade - n, p.frequency);
        }
        return setInstalment(b, p.term, p.frequency);
    }

    bool term0100() {
        // Repeats the calculation because termAndInstalment may have ended on the original term or
        // the server's whole term, which would not match the old instalment this client keeps.
        if (!client("0100") || st.prp_ajustaplazo_grelvimunta) return true;
        const auto t = termOfOldInstalment();
        if (!t) return false;
        p.term = int(*t);
        return true;
    }

    // The line's renewal term for a member of labour condition "03"; neither server call
    // stops the change, and without an answer the values stay.
    bool renewal() {
        if (st.prp_eplazorenu != u"S" || st.ccodcondls.trimmed() != u"03") return true;
        // Zero or less means the line offers no renewal term, and the plan stays as it is.
        int tr = srv.renewalTerm(l.originLine);
        if (tr <= 0) return true;
        Cursor plan;
        int n = 0;
        Decimal amortised;
        if (srv.tolerated(kAmortisationPlan, {l.operation.trimmed()}, &plan) && number(plan, "ncantplani") &&
            *number(plan, "ncantplani") > Decimal(0)) {
            n = int(number(plan, "ncantplani")->toLongLong());
            amortised = number(plan, "nmtoamorti").value_or(Decimal(0));
        }
        const Decimal realBalance = l.balance - amortised;
        Decimal qr;
        if (realBalance > Decimal(0)) {
            const auto q = loans::fun_calccuota(p.mode, l.dayBase, realBalance, tr, 0, p.rate, p.frequency, p.destination);
            // Falls back to zero without calling fail, since a failure here must not stop the
            // change.
            qr = q.value_or(Decimal(0));
        }
        // Added after the instalment is calculated, so the planned items lengthen the term sent
        // but not the calculation. A renewal term of 24 with 2 items is calculated over 24 and
        // sent as 26.
        tr += n;
        Cursor a;
        if (srv.tolerated(kRenewalTerm,
                          {l.member.trimmed(), st.consecutive, l.operation.trimmed(), l.balance.rounded(2),
                           realBalance.rounded(2), p.principal.rounded(2), p.term, l.originTerm, p.instalment.rounded(2),
                           l.instalment.rounded(2), tr, qr.rounded(2), l.originLine.trimmed()},
                          &a)) {
            const auto term = number(a, "nplazorenu");
            const auto q = number(a, "nmtocuonew");
            // Both figures must be positive to be taken; they replace the plan's values together
            // or not at all, so term and instalment stay a pair.
            if (term && q && *term > Decimal(0) && *q > Decimal(0)) {
                p.instalment = *q;
                p.term = int(term->toLongLong());
            }
        }
        return true;
    }

    bool terms0044() {
        if (!client("0044") || st.prp_ccuocredes != u"S") return true;
        long long td = 0;
        // The term of the old instalment is worked out only when the new instalment is lower;
        // otherwise the routine receives 0.
        if (p.instalment < l.instalment) {
            const auto t = termOfOldInstalment();
            if (!t) return false;
            if (*t < 0) return fail();
            td = *t;
        }
        Cursor a;
        if (!srv.call(kChangeTerms0044,
                      {l.operation.trimmed(), l.member.trimmed(), l.originLine.trimmed(), p.destination, l.rate.rounded(2),
                       p.rate.rounded(2), l.balance.rounded(2), l.instalment.rounded(2), p.instalment.rounded(2),
                       l.originTerm, p.term, qint64(td), p.frequency, st.today},
                      &a))
            return fail();
        const auto q = number(a, "nmtocuonew");
        // No positive instalment in the answer leaves the plan alone. With one, a missing
        // nnumcuodes keeps the current term. Coming after renewal(), these values replace the
        // renewed ones.
        if (q && *q > Decimal(0)) {
            p.instalment = *q;
            p.term = int(number(a, "nnumcuodes").value_or(Decimal(qint64(p.term))).toLongLong());
        }
        return true;
    }

    bool check0360() {
        // Runs last so that it judges the final instalment, rounded to whole units: 0.40 rounds to
        // 0 and is refused, 0.60 rounds to 1 and passes.
        if (!client("0360") || p.instalment.rounded(0) > Decimal(0)) return true;
        p.untickSelectAll = true;
        return fail(smallBalances0360Message(), Dialogs::Icon::Stop, QStringLiteral("Mensaje del Sistema"));
    }

    // Affects writtenInstalment only; the plan's instalment still carries the calculated figure.
    bool keepsOldInstalment() const {
        return (client("999") && st.prp_ajustaplazo) || (client("0100") && !st.prp_ajustaplazo_grelvimunta);
    }

    const LineChangeLoan& l;
    const LineChangeSettings& st;
    const LineChangeFacts& f;
    const LineChangeServer& srv;
    LineChangePlan p;
    int serverTerm = 0;           // the deducted-instalments case: the server's whole term
    int serverTermFunction = 0;   // client 0220: Fun_ObtenerNuevoPlazoCredito's term
};

}  // namespace

// The Planner holds references to all the arguments but the destination, so it lives only for this
// call; the plan is returned by value.
LineChangePlan planLineChange(const LineChangeLoan& loan, const QString& destination, const LineChangeSettings& s,
                              const LineChangeFacts& facts, const LineChangeServer& server) {
    return Planner(loan, destination, s, facts, server).run();
}

}  // namespace members::liquidation
