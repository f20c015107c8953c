/*
 * Turns the charges a loan line took into credit lines of the receipt's entry. One filter picks
 * the charges both when their accounts are listed and when the lines are written, so a caller can
 * read those accounts ahead into a shared chart and hand it in. Without that chart the accounts
 * are read here first. The currency is settled once for the loan; then the charges are checked and
 * converted in list order and appended to ctx.entryLines.
 */
#include "ChargeEntryLines.h"

#include "db/Connection.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loans {

namespace {

// The charges the line's entry takes: those it paid, and a cancellation's charged ones.
std::vector<const ::loans::ProjectionCharge*> takenCharges(const LoanPostingContext& ctx) {
    const bool cancelling = ctx.paymentType() == u"0006";
    const Decimal zero(0);
    // The pointers lead into ctx.credit.cur_cargos, so they hold only while that list is neither
    // reloaded nor resized.
    std::vector<const ::loans::ProjectionCharge*> taken;
    // With monto_aplica 0 and monto_cargo 50, a charge is taken in a cancellation ("0006") and
    // left out under another payment type.
    for (const auto& ch : ctx.credit.cur_cargos)
        if (ch.monto_aplica > zero || (cancelling && ch.monto_cargo > zero)) taken.push_back(&ch);
    return taken;
}

}  // namespace

QSet<QString> chargeAccounts(const LoanPostingContext& ctx) {
    QSet<QString> accounts;
    for (const auto* ch : takenCharges(ctx)) accounts.insert(ch->ccuentacon.trimmed());
    return accounts;
}

bool lineas_asiento_cargos(LoanPostingContext& ctx, const AccountBook* given) {
    const bool cancelling = ctx.paymentType() == u"0006";
    const bool client0186 = ctx.desk.installation.isClient({"0186"});
    const Decimal zero(0);

    const std::vector<const ::loans::ProjectionCharge*> taken = takenCharges(ctx);
    if (taken.empty()) return true;
    AccountBook own;
    QString error;
    if (!given && !own.load(ctx.c, chargeAccounts(ctx), &error)) {
        errorlog::recordLast(QStringLiteral("cafpcajero.lineas_asiento_cargos"), ctx.c);
        return ctx.fail(error);
    }
    const AccountBook& chart = given ? *given : own;
    // The rate is that of the loan being posted (its credit line's currency), whichever
    // loan the window's list shows; client 0186 takes the window's currency and the pending
    // balance of the charge rows last read for an instalment.
    QString currency = ctx.desk.currency.trimmed();
    if (!client0186) {
        const auto& loaded = ctx.credit.credit;
        // A loaded credit counts only when it belongs to this operation. Otherwise the credit
        // line's row gives the currency, and if there is no such row the window's currency stays.
        if (loaded && loaded->cnumoperac == ctx.operation() && !loaded->ccodmoneda.isEmpty()) {
            currency = loaded->ccodmoneda;
        } else {
            Cursor line;
            if (!ctx.c.exec(QStringLiteral("SELECT ccodmoneda FROM crcodlinea WHERE ccodigolin = ?"),
                            {ctx.line.cproductos.trimmed()}, &line)) {
                errorlog::recordLast(QStringLiteral("cafpcajero.lineas_asiento_cargos"), ctx.c);
                return ctx.fail(sqlErrorMessage(ctx.c));
            }
            if (!line.isEmpty()) currency = line.value(0, 0).toString().trimmed();
        }
    }
    Decimal pending;
    if (client0186 && !ctx.cur_plcargospc.isEmpty()) pending = ctx.cur_plcargospc.value(0, QStringLiteral("nsaldocarg")).toDecimal();

    for (const auto* ch : taken) {
        const QString account = ch->ccuentacon.trimmed();
        // The account and the rate are checked before the amount, so a taken charge stops the
        // posting on either even if its line would come to zero.
        if (!chart.valida_cuenta(account, QStringLiteral("No está de finida la cuenta contable del cargo ") + ch->ccodigocar.trimmed(),
                                 &ctx.mensaje))
            return false;
        Decimal amount = ch->monto_aplica;
        // In a cancellation, a charge of 50 with nothing applied is credited at 50, and one with
        // 20 applied at 20, or at the pending balance for client 0186.
        if (cancelling && ch->monto_aplica == zero && ch->monto_cargo > zero) amount = ch->monto_cargo;
        else if (client0186) amount = pending;
        const std::optional<Decimal> rate = ctx.rates.rateOrMessage(currency, account, chart, &ctx.mensaje);
        if (!rate) return false;
        // The rate is rounded before it multiplies, and the line carries that same rate: 10.00 at
        // 58.256 becomes 10.00 at 58.26, or 582.60.
        const Decimal r = rate->rounded(2);
        if (amount <= zero) continue;
        EntryLine l;
        l.ccuentacon = account;
        l.ctipomovim = QStringLiteral("CR");
        l.nmontomovi = (amount * r).rounded(2);
        l.cdocurefer = ctx.keys.numerorecibo;
        l.cdetalleli = ch->cdetacargo;
        l.ntipocambi = r;
        l.cidasociad = ctx.member.trimmed();
        ctx.entryLines.push_back(l);
    }
    return true;
}

}  // namespace cashdesk::apply::loans
