/*
 * Works out the early-payment charges of a credit line and later turns them into journal lines.
 * buildEarlyPaymentCharges runs the installation's rule through a Builder, which reads the credit
 * line's switches, asks a procedure about the marked drafts where the rule needs it, and collects
 * rows. earlyPaymentLines then converts those rows at the account's rate and records in
 * ReceiptEarlyPayments which drafts are posted, so the same receipt object must be passed for each
 * of its credit lines. Both functions hand over their rows only once everything has succeeded.
 */
#include "EarlyPaymentCharges.h"

#include "ToleratedCall.h"

#include "db/Connection.h"
#include "formas/cashdesk/apply/ReceiptNumbers.h"
#include "services/SqlErrors.h"

#include <QHash>
#include <optional>

namespace cashdesk::apply::loanupdate {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

bool yes(const Value& v) { return v.toString().trimmed() == u"S"; }

const QString kScreen = QStringLiteral("cafpcajero.actualizar_prestamo");

// A loan formalised after this moment is charged by client 0233.
const QDateTime kFormalisedAfter(QDate(2013, 8, 1), QTime(0, 0));

QString detailOf(const QString& operation) {
    return s("COBRO POR PAGO ANTICIPAGO OPERACION(") + operation.trimmed() + u')';
}

// The switches of a credit line: the charge on extraordinary and on total payments.
struct ChargeSwitches {
    bool extraordinary = false, total = false;
    bool flags(const drafts::DraftRow& d) const {
        const QString type = d.ccodtipabo.trimmed();
        // Type 0002 follows the extraordinary switch and 0006 the total one; a draft of another
        // type is never charged.
        return (type == u"0002" && extraordinary) || (type == u"0006" && total);
    }
};

// What a procedure answered for a draft.
struct Answer {
    bool valid = false;     // cvalidapla "S"
    QString account;        // ccuentacont
    Decimal percentCharge;  // nmontoporc
};

// Built for one credit line and run once. It keeps references to the context and the line, so both
// must outlive it.
class Builder {
public:
    Builder(Connection& c, const EarlyPaymentContext& ctx, const EarlyPaymentLine& line,
            std::vector<EarlyPaymentRow>* rows, QString* mensaje)
        : m_c(c), m_ctx(ctx), m_line(line), m_rows(rows), m_mensaje(mensaje) {}

    // The first matching client decides. Client 0220 without prp_penalizacobro, like a client not
    // named here, ends with true and no rows.
    bool run() {
        const Installation& in = m_ctx.installation;
        if (in.isClient({"0010"})) return rule0010();
        if (in.isClient({"0035"})) return perDraftRule(false);
        if (in.isClient({"0220"}) && m_ctx.prp_penalizacobro) return perDraftRule(true);
        if (in.isClient({"0027"})) return rule0027();
        if (in.isClient({"0233"})) return rule0233();
        return true;
    }

private:
    // A null `operation`, the default, means no filter, while an empty but non-null one would
    // match only drafts with a blank operation. A null list gives no drafts.
    std::vector<const drafts::DraftRow*> marked(const drafts::DraftRows* list, const QString& operation = {}) const {
        std::vector<const drafts::DraftRow*> out;
        if (!list) return out;
        for (const drafts::DraftRow& d : *list)
            if (d.marcado == 1 && (operation.isNull() || d.cnumoperac.trimmed() == operation)) out.push_back(&d);
        return out;
    }

    // Takes the text from the connection, so it has to be called before another statement runs on
    // it.
    bool failed() {
        *m_mensaje = sqlErrorMessage(m_c);
        return false;
    }

    // The switches of a credit line, from crcodlinea (or crcodline2 under the penalty
    // rule); a line without a row charges nothing.
    bool switchesOf(const QString& lineCode, bool penalty, ChargeSwitches* out) {
        const QString key = (penalty ? s("2:") : s("1:")) + lineCode.trimmed();
        if (const auto it = m_switches.constFind(key); it != m_switches.constEnd()) {
            *out = *it;
            return true;
        }
        Cursor r;
        if (!m_c.exec(s("SELECT ccabonextr, cccobrotot FROM %1 WHERE ccodigolin = ?")
                          .arg(penalty ? s("crcodline2") : s("crcodlinea")),
                      {lineCode.trimmed()}, &r))
            return failed();
        ChargeSwitches sw;
        if (!r.isEmpty()) sw = {yes(r.value(0, 0)), yes(r.value(0, 1))};
        // A line without a row is cached too, with both switches off, so it is not looked up again
        // for the next draft.
        m_switches.insert(key, sw);
        *out = sw;
        return true;
    }

    // The procedure's answer for a draft; no value when it failed or gave no row.
    std::optional<Answer> ask(const drafts::DraftRow& d, bool penalty) {
        Params args{d.cnumoperac.trimmed(), d.nmontotran.rounded(2)};
        // perDraftRule lets only types 0002 and 0006 through under the penalty, so T here means
        // 0006.
        if (penalty) args.push_back(d.ccodtipabo.trimmed() == u"0002" ? s("E") : s("T"));
        Cursor r;
        if (!callTolerated(m_c, kScreen, penalty ? kCollectionPenaltyProcedure : kEarlyPaymentProcedure, args, &r) ||
            r.isEmpty())
            return std::nullopt;
        return Answer{yes(r.value(0, s("cvalidapla"))), r.value(0, s("ccuentacont")).toString().trimmed(),
                      r.value(0, s("nmontoporc")).toDecimal()};
    }

    // `withOperation` is set only by the rule of 0010, whose rows earlyPaymentLines later selects
    // by operation. Without a draft, the detail names the line's own operation and nconstrans
    // stays 0, which exempts the row from the once-per-receipt check.
    void add(const QString& account, const Decimal& charge, const drafts::DraftRow* draft, bool withOperation) {
        EarlyPaymentRow row;
        row.cctaconta = account.trimmed();
        row.nmontomovi = charge.rounded(4);
        row.cdetamovi = detailOf(draft ? draft->cnumoperac : m_line.operation);
        if (withOperation && draft) row.cnumoperac = draft->cnumoperac.trimmed();
        row.nconstrans = draft ? draft->nconstrans : 0;
        m_rows->push_back(row);
    }

    // 0010: the member's marked drafts, or else the marked drafts of the operation in the
    // desk's list, with the switches of the line being posted.
    bool rule0010() {
        std::vector<const drafts::DraftRow*> drafts = marked(m_ctx.cur_girotran);
        if (drafts.empty()) drafts = marked(m_ctx.cur_todosgirotran, m_line.operation);
        ChargeSwitches sw;
        if (!switchesOf(m_line.lineCode, false, &sw)) return false;
        for (const drafts::DraftRow* d : drafts) {
            if (!sw.flags(*d)) continue;
            const std::optional<Answer> a = ask(*d, false);
            if (!a || !a->valid) continue;
            // Type 0002 is charged the procedure's amount; 0006 is charged the draft's own
            // nmtocargan, and only if the procedure's amount is above 0. A row of 0 added here is
            // dropped by earlyPaymentLines.
            if (d->ccodtipabo.trimmed() == u"0002") add(a->account, a->percentCharge, d, true);
            else if (a->percentCharge > Decimal(0)) add(a->account, d->nmtocargan, d, true);
        }
        return true;
    }

    // 0035, and 0220's penalty: every marked draft with its own line's switches; the
    // draft's charge on the answer's account.
    bool perDraftRule(bool penalty) {
        for (const drafts::DraftRow* d : marked(m_ctx.cur_girotran)) {
            const QString type = d->ccodtipabo.trimmed();
            if (penalty && type != u"0002" && type != u"0006") continue;
            ChargeSwitches sw;
            if (!switchesOf(d->ccodigolin, penalty, &sw)) return false;
            // Tested before asking, so the procedure is not called for a draft that has nothing to
            // charge.
            if (!sw.flags(*d) || d->nmtocargan <= Decimal(0)) continue;
            const std::optional<Answer> a = ask(*d, penalty);
            // Only the account is taken from the answer; the amount is the draft's.
            if (a) add(a->account, d->nmtocargan, d, false);
        }
        return true;
    }

    // The credit line of the operation being posted, found through its payroll items;
    // no value when the loan has none.
    bool lineOfOperation(const char* columns, Cursor* r) {
        // `columns` is spliced into the statement text, so pass only fixed literals. The joins
        // also need the credit line's row and the loan's row; without either, the result is empty.
        if (!m_c.exec(s("SELECT %1 FROM plenvitran p JOIN crcodlinea l ON l.ccodigolin = p.ccodigolin"
                        " JOIN crprestamo c ON c.cnumoperac = p.cnumoperac WHERE p.cnumoperac = ? LIMIT 1")
                          .arg(s(columns)),
                      {m_line.operation}, r))
            return failed();
        return true;
    }

    bool rule0027() {
        Cursor r;
        if (!lineOfOperation("l.ccabonextr, l.cccobrotot", &r)) return false;
        if (r.isEmpty()) return true;
        // One pair of switches, from the loan's own credit line, serves all the drafts.
        const ChargeSwitches sw{yes(r.value(0, 0)), yes(r.value(0, 1))};
        for (const drafts::DraftRow* d : marked(m_ctx.cur_girotran)) {
            if (!sw.flags(*d)) continue;
            const std::optional<Answer> a = ask(*d, false);
            if (!a || !a->valid) continue;
            // Unlike the rule of 0010, a 0006 draft is charged whatever the procedure's amount is.
            add(a->account, d->ccodtipabo.trimmed() == u"0002" ? a->percentCharge : d->nmtocargan, d, false);
        }
        return true;
    }

    // 0233: a cancellation of a loan formalised after 1 August 2013 on a line that
    // charges it pays a percentage of its principal.
    bool rule0233() {
        if (m_line.paymentType.trimmed() != u"0006") return true;
        Cursor r;
        if (!lineOfOperation("l.ccocoporad, l.nporccobro, l.cctaconcob, c.dfechaform", &r)) return false;
        if (r.isEmpty() || !yes(r.value(0, 0))) return true;
        const Value formalised = r.value(0, 3);
        // The limit itself is excluded: a loan formalised on 1 August 2013 at 00:00 pays nothing,
        // one at 00:01 that day does. A loan without a date pays nothing.
        if (formalised.isNull() || formalised.toDateTime() <= kFormalisedAfter) return true;
        // A principal of 1000.00 at 2.5 per cent gives a charge of 25.00.
        add(r.value(0, 2).toString(), m_line.amortizaci * r.value(0, 1).toDecimal() / Decimal(100), nullptr, false);
        return true;
    }

    Connection& m_c;
    const EarlyPaymentContext& m_ctx;
    const EarlyPaymentLine& m_line;
    std::vector<EarlyPaymentRow>* m_rows;
    QString* m_mensaje;
    QHash<QString, ChargeSwitches> m_switches;
};

}  // namespace

bool buildEarlyPaymentCharges(Connection& c, const EarlyPaymentContext& ctx, const EarlyPaymentLine& line,
                              std::vector<EarlyPaymentRow>* cur_pagoadelan, QString* mensaje) {
    // Cleared first, so a failure leaves the list empty rather than holding the previous line's
    // rows.
    cur_pagoadelan->clear();
    std::vector<EarlyPaymentRow> rows;
    if (!Builder(c, ctx, line, &rows, mensaje).run()) return false;
    *cur_pagoadelan = std::move(rows);
    return true;
}

bool earlyPaymentLines(Connection& c, const EarlyPaymentLinesContext& ctx, const std::vector<EarlyPaymentRow>& cur_pagoadelan,
                       ReceiptEarlyPayments& receipt, std::vector<EntryLine>& out, QString* mensaje) {
    const bool byOperation = ctx.installation.isClient({"0010"});
    std::vector<const EarlyPaymentRow*> rows;
    QSet<QString> accounts;
    for (const EarlyPaymentRow& row : cur_pagoadelan) {
        if (byOperation && (row.cnumoperac != ctx.prp_operacionleida.trimmed() || row.nmontomovi <= Decimal(0))) continue;
        // Rows with nconstrans 0 belong to no draft and always pass.
        if (row.nconstrans > 0 && receipt.postedDrafts.contains(row.nconstrans)) continue;
        rows.push_back(&row);
        accounts.insert(row.cctaconta);
    }
    if (rows.empty()) return true;
    AccountBook book;
    QString error;
    // Loads the accounts of all the kept rows at once, before the loop looks up their rates.
    if (!book.load(c, accounts, &error)) {
        *mensaje = error;
        return false;
    }
    std::vector<EntryLine> lines;
    Decimal posted;
    for (const EarlyPaymentRow* row : rows) {
        const std::optional<Decimal> rate = ctx.rates.rateOrMessage(ctx.currency, row->cctaconta, book, mensaje);
        if (!rate) return false;
        EntryLine e;
        e.ccuentacon = row->cctaconta;
        e.ctipomovim = row->ctipoasient;
        // Amount and rate are each rounded to 2 decimals before multiplying, so the line agrees
        // with the rate it shows: 12.34 at 25.50 gives 314.67.
        e.nmontomovi = (row->nmontomovi.rounded(2) * rate->rounded(2)).rounded(2);
        e.cdocurefer = ctx.receiptNumber;
        e.cdetalleli = row->cdetamovi;
        e.ntipocambi = rate->rounded(2);
        e.cidasociad = ctx.member;
        lines.push_back(e);
        // Summed before conversion: the same row adds 12.34, not 314.67, to the charge the receipt
        // prints.
        posted += row->nmontomovi.rounded(2);
    }
    // Drafts are marked only after every row has found its rate. Marking them inside the loop
    // would, on a failure, leave drafts recorded as posted without a journal line.
    for (const EarlyPaymentRow* row : rows)
        if (row->nconstrans > 0) receipt.postedDrafts.insert(row->nconstrans);
    receipt.posted += posted;
    out.insert(out.end(), lines.begin(), lines.end());
    return true;
}

}  // namespace cashdesk::apply::loanupdate
