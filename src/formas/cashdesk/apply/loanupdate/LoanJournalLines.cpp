/*
 * Builds the accounting entry lines of one posted loan line. A line that comes from a draft copies
 * the entry saved with its transaction; a desk line is built from the accounts of its credit line,
 * with one credit for each part that is not zero. Client 0233 can have its interest divided with
 * the solidarity fund, and client 0374 gets an extra credit and debit pair for a provider.
 * Accounts are read first, then loaded into the book and checked, and only then are rates asked
 * for and lines made. Lines reach the caller's vector only when the whole set succeeded.
 */
#include "LoanJournalLines.h"

#include "FundParameters.h"

#include "db/Connection.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "services/SqlErrors.h"

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool fail(QString* mensaje, const QString& text) {
    *mensaje = text;
    return false;
}

bool failed(Connection& c, QString* mensaje) { return fail(mensaje, sqlErrorMessage(c)); }

// The provider accounts start as null strings, and null is what providerPair and deskLines test to
// know that no provider pair is due.
struct LoanAccounts {
    QString interest, receivable, arrears, principal, policy;
    QString providerCredit, providerDebit;   // client 0374, when the line collects for a provider
};

// Takes the loan and its credit line from ctx.loanRow when the caller already holds that row, and
// queries them otherwise.
bool readAccounts(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line, LoanAccounts* a,
                  QString* mensaje) {
    Cursor own;
    if (!ctx.loanRow && !c.exec(s("SELECT l.ccuentinte AS l_ccuentinte, l.cinterxcob AS l_cinterxcob,"
                                  " l.ccuentmora AS l_ccuentmora, l.ccuentacxc AS l_ccuentacxc, l.ccuentadxc AS l_ccuentadxc,"
                                  " l.ccuentapol AS l_ccuentapol, p.ctipodocum"
                                  " FROM crprestamo p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                                  " WHERE p.cidasociad = ? AND p.cnumoperac = ?"),
                                {line.member, line.operation}, &own))
        return failed(c, mensaje);
    // The query above aliases its columns to the names the caller's row uses, so the code below
    // reads either one in the same way.
    const Cursor& r = ctx.loanRow ? *ctx.loanRow : own;
    // A loan whose credit line is missing has no accounts, as the join finds none.
    if (r.isEmpty() || (ctx.loanRow && r.value(0, s("l_line")).isNull()))
        return fail(mensaje, s("No se encontró la operación %1 del asociado %2 para sus líneas contables.")
                                 .arg(line.operation, line.member.trimmed()));
    // The line's accounts under "l_" (the loan has no columns of those names, but the claim's
    // row carries the line's settings so), the loan's document type by its own name.
    const auto account = [&](const char* col) { return r.value(0, s("l_") + s(col)).toString(); };
    a->interest = account("ccuentinte");
    a->receivable = account("cinterxcob");
    a->arrears = account("ccuentmora");
    // Document type "C" selects ccuentacxc for the principal; every other type, blank included,
    // selects ccuentadxc.
    a->principal = r.value(0, s("ctipodocum")).toString().trimmed() == u"C" ? account("ccuentacxc") : account("ccuentadxc");
    a->policy = account("ccuentapol");
    if (ctx.installation.isClient({"0374"})) {
        Cursor p;
        if (!c.exec(s("SELECT cvalidreca, ccuentprov, ccuentacxp FROM crcodlinea WHERE ccodigolin = ?"), {line.lineCode},
                    &p))
            return failed(c, mensaje);
        // Without a row, or with a cvalidreca other than "S", the provider accounts stay null and
        // no pair is written.
        if (!p.isEmpty() && p.value(0, 0).toString().trimmed() == u"S") {
            a->providerCredit = p.value(0, 1).toString();
            a->providerDebit = p.value(0, 2).toString();
        }
    }
    return true;
}

// The rate of an account, or the posting's message for -1 and -2.
std::optional<Decimal> rateOf(const LoanJournalContext& ctx, const LoanJournalLine& line, const AccountBook& book,
                              const QString& account, QString* mensaje) {
    const std::optional<Decimal> rate = ctx.rates.rateOrMessage(line.currency, account, book, mensaje);
    // Rounded here, once, so that the rate used in the conversion is the same one stored in
    // ntipocambi.
    if (rate) return rate->rounded(2);
    return std::nullopt;
}

// The amount is rounded before it is converted, and the result once more: 10.004 at a rate of
// 500.00 gives 10.00 and then 5000.00, not 5002.00. Callers that already hold a converted amount
// pass zero and set nmontomovi themselves, so that the rate is not applied twice.
EntryLine entryLine(const LoanJournalLine& line, const QString& account, const char* movement, const Decimal& amount,
                    const Decimal& rate, const QString& detail) {
    EntryLine e;
    e.ccuentacon = account.trimmed();
    e.ctipomovim = s(movement);
    e.nmontomovi = (amount.rounded(2) * rate).rounded(2);
    e.cdocurefer = line.receiptNumber;
    e.cdetalleli = detail;
    e.ntipocambi = rate;
    e.cidasociad = line.member;
    return e;
}

// Appends a credit and a debit of the same amount, which leaves the entry's balance as it was.
// `local` is already converted; the rate is only noted on the lines.
bool providerPair(const LoanJournalLine& line, const LoanAccounts& a, const Decimal& local, const Decimal& rate,
                  std::vector<EntryLine>& out) {
    // One account that is not null is enough for both lines to be written.
    if (a.providerCredit.isNull() && a.providerDebit.isNull()) return true;
    for (const auto& [account, movement] : {std::pair{a.providerCredit, "CR"}, std::pair{a.providerDebit, "DB"}}) {
        EntryLine e = entryLine(line, account, movement, Decimal(), rate, s("Pago a Proveedores"));
        e.nmontomovi = local;
        out.push_back(e);
    }
    return true;
}

// Copies the saved entry of the draft's transaction. Amounts, rates and details stay as stored,
// with no new conversion; only the document reference is replaced, by the receipt number.
bool draftLines(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line, std::vector<EntryLine>& out,
                QString* mensaje) {
    LoanAccounts a;
    // Only client 0374 needs the accounts here. For the others `a` stays with null provider
    // accounts, and providerPair adds nothing below.
    if (ctx.installation.isClient({"0374"}) && !readAccounts(c, ctx, line, &a, mensaje)) return false;
    Cursor r;
    if (!c.exec(s("SELECT d.ccuentacon, d.ctipomovim, d.nmontomovi, d.cdetalleli, d.ntipocambi, d.cidasociad"
                  " FROM cadetasien d JOIN caasientos h ON h.cnumasient = d.cnumasient WHERE h.nconstrans = ?"
                  " ORDER BY d.cnumasient"),
                {line.nconstrans}, &r))
        return failed(c, mensaje);
    for (int i = 0; i < r.rowCount(); ++i) {
        EntryLine e;
        e.ccuentacon = r.value(i, 0).toString().trimmed();
        e.ctipomovim = r.value(i, 1).toString().trimmed();
        e.nmontomovi = r.value(i, 2).toDecimal();
        e.cdocurefer = line.receiptNumber;
        e.cdetalleli = r.value(i, 3).toString();
        e.ntipocambi = r.value(i, 4).toDecimal();
        e.cidasociad = r.value(i, 5).toString().trimmed();
        out.push_back(e);
        // The pair follows the copied line directly and takes that line's amount and rate.
        providerPair(line, a, e.nmontomovi, e.ntipocambi, out);
    }
    return true;
}

// Writes the interest as two credits, the loan's share to the interest account and the fund's
// share to the fund account.
bool fundLines(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line, const AccountBook& book,
               const LoanAccounts& a, const Decimal& interest, const Decimal& rate, const FundSettings& fund,
               std::vector<EntryLine>& out, QString* mensaje) {
    // Converted before the split, so the shares come back in the converted amount: 20.00 at 500.00
    // asks for the split of 10000.00, and the rate is not applied to the shares again.
    const Decimal local = (interest * rate).rounded(2);
    std::optional<FundShares> shares;
    if (ctx.fundSplit) {
        shares = ctx.fundSplit(line, local, mensaje);
    } else {
        shares = calculaIntFondo(c, line.member, line.operation, line.lineCode, local, mensaje);
        // A text here is the reason of a failed call and is kept. An answer without rows has none
        // and falls through to the general message below.
        if (!shares && !mensaje->isEmpty()) return false;
    }
    if (!shares)
        return fail(mensaje, s("Se produjo una inconsistencia al calcular el monto de interés del fondo solidario."));
    // Relies on deskLines having added this account to the book beforehand.
    if (!book.valida_cuenta(fund.cctacfondo.trimmed(), s("La cuenta contable del fondo de ayuda es incorrecta"), mensaje))
        return false;
    EntryLine loanShare = entryLine(line, a.interest, "CR", Decimal(), rate,
                                    s("Intereses Corrientes Crédito(%1)").arg(line.operation));
    loanShare.nmontomovi = shares->nmtointere.rounded(2);
    // Both shares go without a document reference, unlike the other lines made here.
    loanShare.cdocurefer.clear();
    EntryLine fundShare = entryLine(line, fund.cctacfondo, "CR", Decimal(), rate, s("Intereses corrientes fondo de ayuda"));
    fundShare.nmontomovi = shares->nmtointfon.rounded(2);
    fundShare.cdocurefer.clear();
    out.push_back(loanShare);
    out.push_back(fundShare);
    return true;
}

// Builds the entry from the parts of the line in a fixed order: interest, interest receivable,
// principal, arrears, policy, then the provider pair and the charges.
bool deskLines(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line, std::vector<EntryLine>& out,
               QString* mensaje) {
    LoanAccounts a;
    if (!readAccounts(c, ctx, line, &a, mensaje)) return false;
    AccountBook own;
    // A chart given by the context is filled further, so accounts loaded for one line can serve
    // the next; without one, a local book lasts for this call only.
    AccountBook& book = ctx.chart ? *ctx.chart : own;
    QString error;
    QSet<QString> codes{a.interest.trimmed(), a.receivable.trimmed(), a.arrears.trimmed(), a.principal.trimmed(),
                        a.policy.trimmed(), a.providerCredit.trimmed(), a.providerDebit.trimmed()};
    // The accounts the caller asks for join the set, so that a single add loads them with the
    // line's own.
    codes.unite(ctx.alsoLoad);
    const QString code = line.lineCode;
    const struct {
        const QString& account;
        const char* message;
    } checks[] = {
        {a.interest, "No está definida la cuenta de intereses de la línea de crédito "},
        {a.receivable, "No está definida la cuenta de intereses x cobrar de la línea de crédito "},
        {a.arrears, "No está definida la cuenta de mora de la línea de crédito "},
        {a.principal, "No está definida la cuenta del principal de la línea de crédito "},
    };
    std::optional<FundSettings> fund;
    const Decimal interest = line.intereses + line.intcorrmor;
    // The fund settings have to be known before the book is loaded, because the fund's account
    // must be among the codes. Interest that rounds to zero needs no settings, so `fund` stays
    // empty.
    if (ctx.installation.isClient({"0233"}) && !interest.rounded(2).isZero()) {
        // Without a callback from the context a new FundParameters is used, so nothing carries
        // over from another line.
        fund = ctx.met_paramfondo ? ctx.met_paramfondo(mensaje)
                                  : fundSettingsLoader(c, ctx.installation, line.operation, line.lineCode, line.member,
                                                       std::make_shared<FundParameters>())(mensaje);
        if (!fund) return false;
        codes.insert(fund->cctacfondo.trimmed());
    }
    if (!book.add(c, codes, &error)) return fail(mensaje, error);
    // The message is put together only for the account found missing.
    for (const auto& check : checks)
        if (!book.exists(check.account.trimmed())) return fail(mensaje, s(check.message) + code);
    // Tests the text as stored, not trimmed: an account that begins with a blank counts as
    // undefined even though its trimmed code was found above.
    for (const QString* account : {&a.interest, &a.arrears, &a.principal})
        if (account->startsWith(u' ') || account->isEmpty())
            return fail(mensaje, s("No están definidas las cuentas contables de la línea de crédito."));

    // Gathered apart from `out`, so that a failure in a later part leaves the caller's vector as
    // it was.
    std::vector<EntryLine> lines;
    // A part that rounds to zero writes no line and asks for no rate, so a missing rate cannot
    // stop a posting that does not need it.
    const auto add = [&](const QString& account, const Decimal& amount, const QString& detail) -> bool {
        if (amount.rounded(2).isZero()) return true;
        const std::optional<Decimal> rate = rateOf(ctx, line, book, account, mensaje);
        if (!rate) return false;
        lines.push_back(entryLine(line, account, "CR", amount, *rate, detail));
        return true;
    };
    // Interest does not go through `add` because it may become two lines; both ways use the rate
    // of the interest account.
    if (!interest.rounded(2).isZero()) {
        const std::optional<Decimal> rate = rateOf(ctx, line, book, a.interest, mensaje);
        if (!rate) return false;
        if (fund && fund->usatasafon) {
            if (!fundLines(c, ctx, line, book, a, interest, *rate, *fund, lines, mensaje)) return false;
        } else {
            lines.push_back(entryLine(line, a.interest, "CR", interest, *rate,
                                      s("Intereses Corrientes Crédito ") + line.operation));
        }
    }
    if (!add(a.receivable, line.nintnocobr, s("Intereses x cobrar Crédito ") + line.operation)) return false;
    // The detail shows the date the loan is really paid up to, or the day of the posting when the
    // line has none.
    const QDate paidUpTo = line.dfepagreal ? *line.dfepagreal : line.fecha_hora.date();
    if (!add(a.principal, line.amortizaci,
             s("Amortiz op(%1) pp: %2").arg(line.operation, paidUpTo.toString(s("dd/MM/yyyy")))))
        return false;
    if (!add(a.arrears, line.moratorios, s("Intereses Moratorios Crédito ") + line.operation)) return false;
    // The policy part of the line, so that the line's parts and the entry add up.
    if (!line.poliza.rounded(2).isZero()) {
        // Checked only when there is a policy amount, so a credit line without a policy account
        // can still be posted while poliza is zero.
        if (!book.exists(a.policy.trimmed()))
            return fail(mensaje, s("No está definida la cuenta de póliza de la línea de crédito ") + code);
        if (!add(a.policy, line.poliza, s("Póliza Crédito ") + line.operation)) return false;
    }
    // The pair carries the principal alone, converted at the rate of the principal account. With a
    // principal of zero the pair is still written, with zero amounts.
    if (!a.providerCredit.isNull() || !a.providerDebit.isNull()) {
        const std::optional<Decimal> rate = rateOf(ctx, line, book, a.principal, mensaje);
        if (!rate) return false;
        providerPair(line, a, (line.amortizaci.rounded(2) * *rate).rounded(2), *rate, lines);
    }
    // Receives the entries of this line alone, before they join `out`; if it fails, none of them
    // is kept.
    if (ctx.lineas_asiento_cargos && !ctx.lineas_asiento_cargos(lines, mensaje)) return false;
    out.insert(out.end(), lines.begin(), lines.end());
    return true;
}

}  // namespace

// A transaction number other than zero marks a line that comes from a draft and has a saved entry
// to copy; zero means a desk line. New entries go after those already in `out`, which is unchanged
// on failure.
bool lineas_asiento_prestamo(Connection& c, const LoanJournalContext& ctx, const LoanJournalLine& line,
                             std::vector<EntryLine>& out, QString* mensaje) {
    if (line.nconstrans != 0) {
        std::vector<EntryLine> lines;
        if (!draftLines(c, ctx, line, lines, mensaje)) return false;
        out.insert(out.end(), lines.begin(), lines.end());
        return true;
    }
    return deskLines(c, ctx, line, out, mensaje);
}

}  // namespace cashdesk::apply::loanupdate
