/*
 * Turns the settled rows of a liquidation into debit and credit lines held in memory, writing
 * nothing to the database. Ordinary rows, custody rows and liquidation charges are built by
 * separate calls that append to the caller's list, and nearly every line passes through one helper
 * that trims the account, rounds to cents and drops zero amounts. Each row needs an exchange rate
 * first: a missing one stops the call, leaves its message in m_failure and leaves the lines
 * already appended in the list. Loans in accrual mode also yield registrations, which the caller
 * records after its document exists.
 */
#include "EntryLines.h"

#include "formas/members/liquidation/TrimmedText.h"

#include <QHash>

#include <algorithm>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Rows of these two kinds carry a credit line code and can go on to arrears and charge lines; the
// others take at most principal and interest.
bool isLoanOrCharge(const SettlementLine& row) {
    const QStringView kind = QStringView(row.ctipo).trimmed();
    return kind == u"CRE" || kind == u"CRG";
}

// Rows with one of these marks are passed over by rowLines; the custody methods pick up "O" as
// origins and "D" as destinations.
bool isCustodyOrSurplus(const SettlementLine& row) {
    const QStringView mark = QStringView(row.ccustodia).trimmed();
    return mark == u"O" || mark == u"D" || mark == u"S";
}

bool sameOperation(const QString& a, const QString& b) { return sameTrimmed(a, b); }

// The settled charges by their loan (trimmed), each loan's in the list's order: a loan's
// lines take its charges without comparing every charge of the member with each loan.
// The views point into the context's list, which the builder does not change.
using ChargesByOperation = QHash<QStringView, std::vector<const SettledInstalmentCharge*>>;

// The keys are views into each charge's own cnumoperac, so the map is valid only while that list
// stays unchanged.
ChargesByOperation chargesByOperation(const std::vector<SettledInstalmentCharge>& charges) {
    ChargesByOperation byOperation;
    for (const SettledInstalmentCharge& c : charges) byOperation[QStringView(c.cnumoperac).trimmed()].push_back(&c);
    return byOperation;
}

// The line is taken by value, so one base can serve several lines without one line's detail
// leaking into the next. Rounding comes before the zero test: 0.004 becomes 0.00 and is dropped. A
// negative amount is kept, on the side given.
void add(std::vector<DocLine>* out, DocLine line, const QString& account, const QString& side, const Decimal& amount,
         const QString& detail = {}) {
    line.account = account.trimmed();
    line.side = side;
    line.amount = amount.rounded(2);
    if (!detail.isEmpty()) line.detail = detail;
    if (line.amount.isZero()) return;   // a line of no amount is not written
    out->push_back(std::move(line));
}

}  // namespace

QString EntryLineBuilder::missingRateMessage(const QString& account) {
    return s("No existe tipo de cambio para la cuenta: ") + account.trimmed();
}

Decimal imbalanceOf(const std::vector<DocLine>& lines) {
    Decimal debit, credit;
    // A side other than "DB" counts as credit. Debits of 100.00 against credits of 60.00 and 39.99
    // give 0.01; a negative result means the credits are larger.
    for (const DocLine& l : lines) (l.side == u"DB" ? debit : credit) += l.amount.rounded(2);
    return debit - credit;
}

EntryLineBuilder::EntryLineBuilder(const LiquidationContext& ctx, const Installation& in, RowRules rules, Rate rate)
    : m_ctx(ctx), m_in(in), m_rules(rules), m_rate(std::move(rate)) {}

// A blank or local currency answers 1 without calling the rate function. Other rates are rounded
// to two decimals before the test, so 0.004 counts as missing while 0.85 passes. The account
// serves the lookup and the failure message.
std::optional<Decimal> EntryLineBuilder::rateOf(const QString& currency, const QString& account) {
    const QStringView code = QStringView(currency).trimmed();
    if (code.isEmpty() || code == QStringView(m_ctx.values.vpbc_cmonelocal).trimmed()) return Decimal(1);
    // Only a missing rate is refused: a true rate below 1.00 is a rate.
    const Decimal rate = m_rate ? m_rate(currency.trimmed(), account.trimmed()).rounded(2) : Decimal();
    if (rate <= Decimal()) {
        m_failure = missingRateMessage(account);
        return std::nullopt;
    }
    return rate;
}

// Starts from the row's own interest account. For loans, under the rule and either switch, the
// matching row of curCrInDev replaces it, even with a blank; without a match or without the
// columns, the row's account stands.
QString EntryLineBuilder::interestAccountOf(const SettlementLine& row) const {
    QString account = row.ccuentacoi.trimmed();
    const LiquidationSwitches& p = m_ctx.switches;
    if (m_rules.accruedAccountOfLoans && row.ctipo.trimmed() == u"CRE" &&
        (p.prp_ccuoperdev == u"S" || p.prp_ccuodevdes == u"S")) {
        const Cursor& own = m_ctx.curCrInDev;
        const int op = own.columnIndex(s("cnumoperac")), receivable = own.columnIndex(s("cinterxcob"));
        if (op >= 0 && receivable >= 0)
            for (int r = 0; r < own.rowCount(); ++r)   // the last row of the operation
                if (sameOperation(own.value(r, op).toString(), row.cnumoperac)) account = own.value(r, receivable).toString().trimmed();
    }
    return account;
}

bool EntryLineBuilder::rowLines(std::vector<DocLine>* out, std::vector<AccruedRegistration>* accrued) {
    // The list's rows are read where they stand; only their order is sorted, never the rows copied.
    const std::vector<SettlementLine>& list = m_ctx.curliquidacion.allRows();
    std::vector<const SettlementLine*> rows;
    rows.reserve(list.size());
    for (const SettlementLine& row : list) rows.push_back(&row);
    // The order is descending by kind, so "CRG" comes before "CRE"; the stable sort keeps the
    // list's order within a kind.
    if (m_rules.resort)
        std::stable_sort(rows.begin(), rows.end(), [](const SettlementLine* a, const SettlementLine* b) {
            return QStringView(a->ctipo).trimmed() > QStringView(b->ctipo).trimmed();
        });
    // The texts every row's lines take, converted once.
    static const QString kTransac = s("Liquidación transac: "), kCredit = s("CR"), kArrears = s("Interés moroso."),
                         kProjected = s("Cargos de proyección."), kPeriod = s("Cargos del periodo.");
    // Filled at the first loan row with charges and reused after that, so a liquidation without
    // charges never builds the map.
    std::optional<ChargesByOperation> charges;
    for (const SettlementLine* each : rows) {
        const SettlementLine& row = *each;
        // Skipped before the rate lookup, so a custody row without a rate cannot stop the ordinary
        // rows.
        if (isCustodyOrSurplus(row)) continue;
        const QString interestAccount = interestAccountOf(row);
        // Set before the rate is checked: after a refusal it belongs to the refused row, while
        // m_lastRate still holds the rate of the row before.
        m_lastInterestAccount = interestAccount;
        const bool loan = isLoanOrCharge(row);
        // Under this rule a charge row is treated as local currency, which makes its rate 1
        // whatever its ccodmoneda says.
        const QString currency =
            m_rules.chargeRowsInLocalCurrency && row.ctipo.trimmed() == u"CRG" ? m_ctx.values.vpbc_cmonelocal : row.ccodmoneda;
        const std::optional<Decimal> rate = rateOf(currency, row.ccuentacon);
        if (!rate) return false;
        m_lastRate = *rate;

        DocLine base;
        base.reference = row.cnumoperac.trimmed();
        base.detail = kTransac + base.reference;
        base.rate = *rate;
        base.operation = base.reference;
        if (loan) base.lineCode = row.ccodigolin.trimmed();
        base.interestAccount = interestAccount;
        const QString side = QStringView(row.ctipomovim).trimmed().isEmpty() ? kCredit : row.ctipomovim.trimmed();
        const QString& extrasSide = m_rules.loanExtrasOnCredit ? kCredit : side;

        // The principal goes in net of nsaldocred: 1000.00 with 150.00 there posts 850.00, and
        // equal amounts post no line.
        add(out, base, row.ccuentacon, side, row.nmtoprinci - row.nsaldocred);
        if (!loan) {
            // Interest on these rows follows the row's own side; loanExtrasOnCredit affects loans
            // and charges only.
            if (row.nmtointere > Decimal()) add(out, base, interestAccount, side, row.nmtointere);
            continue;
        }
        const bool interestLine =
            row.nmtointere > Decimal() && (!m_rules.interestNeedsCvalN || row.cval.trimmed() == u"N");
        if (interestLine) {
            if (m_ctx.values.vpbc_devengo.trimmed() == u"S") accruedSplit(row, interestAccount, *rate, base, out, accrued);
            else add(out, base, interestAccount, extrasSide, row.nmtointere);
        }
        if (row.nmtomorato > Decimal()) add(out, base, row.ccuentmora, extrasSide, row.nmtomorato, kArrears);
        // nmtocargos only opens this step. The amounts and accounts posted come from the charge
        // list, or for client 0020 from periodCharges when the list has nothing for the operation.
        if (row.nmtocargos > Decimal()) {
            if (!charges) charges = chargesByOperation(m_ctx.curplcargospc01.allRows());
            const auto found = charges->constFind(QStringView(row.cnumoperac).trimmed());
            const bool projected = found != charges->constEnd();
            if (projected)
                for (const SettledInstalmentCharge* c : *found) add(out, base, c->ccuentacar, extrasSide, c->nultimpago, kProjected);
            if (!projected && m_in.isClient({"0020"}) && periodCharges)
                for (const auto& [account, amount] : periodCharges(row.cnumoperac.trimmed()))
                    add(out, base, account, extrasSide, amount, kPeriod);
        }
    }
    return true;
}

// Splits a loan's interest between the receivable already accrued and the interest account. With
// interest 100, accrued 80 and a first rate of 2, the receivable takes 160 and the remaining 20 is
// multiplied by the row's rate or by 2, as remainderAtRowRate says.
void EntryLineBuilder::accruedSplit(const SettlementLine& row, const QString& interestAccount, const Decimal& rate, DocLine base,
                                    std::vector<DocLine>* out, std::vector<AccruedRegistration>* accrued) const {
    const QString side = m_rules.loanExtrasOnCredit               ? s("CR")
                         : row.ctipomovim.trimmed().isEmpty() ? s("CR")
                                                              : row.ctipomovim.trimmed();
    const Decimal interest = row.nmtointere;
    std::vector<AccruedInstalmentInterest> pending;
    for (const AccruedInstalmentInterest& a : m_ctx.cur_planideveng.allRows())
        if (sameOperation(a.cnumoperac, row.cnumoperac)) pending.push_back(a);
    Decimal accruedTotal;
    for (const AccruedInstalmentInterest& a : pending) accruedTotal += a.nintdeveng;
    // Also covers a loan with no accrued rows, since an empty list sums to zero; front() below
    // relies on this return. No registration is produced in this case.
    if (accruedTotal.isZero()) {
        add(out, base, interestAccount, side, interest);
        return;
    }
    const AccruedInstalmentInterest& first = pending.front();
    // A zero rate would make the product zero and the line would vanish in add, so it counts as 1.
    const Decimal firstRate = first.ntipocambi.isZero() ? Decimal(1) : first.ntipocambi;
    add(out, base, first.cinterxcob, side, std::min(interest, accruedTotal) * firstRate);
    if (interest > accruedTotal)
        add(out, base, interestAccount, side, (interest - accruedTotal) * (m_rules.remainderAtRowRate ? rate : firstRate));

    // What the payroll items taken registered of it, in the order they were settled.
    AccruedRegistration r;
    r.operation = row.cnumoperac.trimmed();
    r.receipt = first.cnumrecibo.trimmed();
    // Interest still to be spread over the cut-offs. With 100 to spread and 60 and 50 accrued on
    // two cut-offs, the first registers 60 and the second 40.
    Decimal left = interest;
    for (const CancelledInstalment& item : m_ctx.cur_aplicdeven.allRows()) {
        if (left <= Decimal()) break;
        if (!sameOperation(item.cnumoperac, row.cnumoperac)) continue;
        const auto found = std::find_if(pending.begin(), pending.end(), [&](const AccruedInstalmentInterest& a) {
            return a.dfechacort.date() == item.dfechacort.date();
        });
        if (found == pending.end()) continue;   // a cut-off with nothing accrued registers nothing
        const Decimal registered = std::min(left, found->nintdeveng);
        // The paid part is also capped by what is left, so it must be taken before left is reduced
        // on the next line.
        r.items.push_back({*found, registered, std::min(found->nmtointere, left)});
        left -= registered;
        r.total += registered;
    }
    accrued->push_back(std::move(r));
}

// The operation, line code and interest account stay empty on purpose of the base, as custody
// lines do not carry them; on a missing rate rateOf has already set the message.
std::optional<DocLine> EntryLineBuilder::custodyBase(const SettlementLine& row, const QString& detail) {
    const std::optional<Decimal> rate = rateOf(row.ccodmoneda, row.ccuentacon);
    if (!rate) return std::nullopt;
    DocLine base;
    base.reference = row.cnumoperac.trimmed();
    base.detail = detail + base.reference;
    base.rate = *rate;
    return base;
}

std::optional<EntryLineBuilder::Origins> EntryLineBuilder::originLines(std::vector<DocLine>* out) {
    Origins o;
    for (const SettlementLine& row : m_ctx.curliquidacion.allRows()) {
        if (row.ccustodia.trimmed() != u"O") continue;
        const std::optional<DocLine> base = custodyBase(row, s("Liquidación del producto custodia origen: "));
        if (!base) return std::nullopt;
        add(out, *base, row.ccuentacon, s("DB"), row.nmtoprinci);
        add(out, *base, row.ccuentacoi, s("DB"), row.nmtointere);
        // Each part is rounded before it is summed, as add does with the lines, so the total
        // equals the debits posted to the cent.
        o.posted += row.nmtoprinci.rounded(2) + row.nmtointere.rounded(2);
        o.last = std::pair{*base, row.ccuentacoi};
    }
    return o;
}

// Outside custody mode the work goes to custodyLines. In custody mode the origins are debited in
// full first, then the destinations are credited from their adjusted copies.
bool EntryLineBuilder::pairedCustodyLines(std::vector<DocLine>* out) {
    const LiquidationValues& v = m_ctx.values;
    if (v.vpbc_ccustofirme.trimmed() != u"C") return custodyLines(out);
    if (!originLines(out)) return false;
    // A working copy of the destinations takes the principal of the origins their pair
    // sends them; a later pair or origin overwrites an earlier one.
    std::vector<SettlementLine> destinations;
    for (const SettlementLine& row : m_ctx.curliquidacion.allRows())
        if (row.ccustodia.trimmed() == u"D") destinations.push_back(row);
    for (const SettlementLine& origin : m_ctx.curliquidacion.allRows()) {
        if (origin.ccustodia.trimmed() != u"O") continue;
        // The first four characters of an operation are its product code, and the pairs are
        // matched on that alone, not on the whole operation.
        const QString product = origin.cnumoperac.trimmed().left(4);
        for (size_t k = 0; k < v.vpbc_cprocusor.size(); ++k) {
            // The two lists run in parallel: entry k of vpbc_cprocusor sends to entry k of
            // vpbc_cprocusde, so they must be filled together.
            if (v.vpbc_cprocusor[k].trimmed() != product) continue;
            const QString to = v.vpbc_cprocusde[k].trimmed();
            // Only the principal is replaced; the destination keeps its own interest, which is
            // added when its line is written.
            for (SettlementLine& d : destinations)
                if (d.cnumoperac.trimmed().left(4) == to) d.nmtoprinci = origin.nmtoprinci;
        }
    }
    for (const SettlementLine& row : destinations) {
        const std::optional<DocLine> line = custodyBase(row, s("Traspaso al producto custodia destino: "));
        if (!line) return false;
        add(out, *line, row.ccuentacon, s("CR"), row.nmtoprinci + row.nmtointere);
    }
    return true;
}

// Mode "C" credits a custody destination; otherwise "S" in vpbc_ccambliqut credits a ledger
// account. With neither, it succeeds without adding lines.
bool EntryLineBuilder::custodyLines(std::vector<DocLine>* out) {
    const LiquidationValues& v = m_ctx.values;
    const bool custody = v.vpbc_ccustofirme.trimmed() == u"C";
    const bool toAccount = !custody && v.vpbc_ccambliqut.trimmed() == u"S";
    if (!custody && !toAccount) return true;
    const Decimal received = v.vpbn_nmtocusdesp.rounded(2);

    // The origins: their principal, and the interest they held (what the destination
    // receives beyond it) on the last origin's interest account, so the lines balance.
    const std::optional<Origins> origins = originLines(out);
    if (!origins) return false;
    // With 1000.00 posted from the origins and 1050.00 received, 50.00 more is debited here, so
    // that the single credit of 1050.00 is matched.
    if (origins->last && received > origins->posted)
        add(out, origins->last->first, origins->last->second, s("DB"), received - origins->posted);

    if (custody) {
        for (const SettlementLine& row : m_ctx.curliquidacion.allRows()) {
            if (row.ccustodia.trimmed() != u"D") continue;
            const std::optional<DocLine> line = custodyBase(row, s("Traspaso al producto custodia destino: "));
            if (!line) return false;
            add(out, *line, row.ccuentacon, s("CR"), received);
            break;   // the first destination receives it all
        }
        return true;
    }
    const QString account = v.vpbc_ccuentaliq.trimmed();
    // The rate comes from the liquidation's currency and the target account, not from the origins,
    // whose lines keep their own rates.
    const std::optional<Decimal> rate = rateOf(v.vpbc_monedaliq, account);
    if (!rate) return false;
    DocLine line;
    line.reference = m_rules.transferReferenceIsAccount ? account : s("LIQUI");
    line.detail = (m_rules.transferDetailCapital ? s("Traspaso a Cuenta Contable: ") : s("Traspaso a cuenta contable: ")) + account;
    line.rate = *rate;
    add(out, line, account, s("CR"), received);
    return true;
}

void EntryLineBuilder::liquidationChargeLines(const std::vector<LiquidationChargeDefinition>& definitions, const Decimal& total,
                                              const Decimal& rate, std::vector<DocLine>* out) {
    // Guards the front() calls below; without definitions the total produces no line.
    if (definitions.empty()) return;
    DocLine line;
    line.reference = definitions.front().code.trimmed();
    line.detail = s("Cargos cobrados en la liquidación.");
    line.rate = rate;
    add(out, line, definitions.front().account, s("CR"), total);
}

}  // namespace members::liquidation
