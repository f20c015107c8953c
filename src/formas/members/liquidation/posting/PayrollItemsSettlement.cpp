/*
 * Settles a loan's payroll instalments against an amount of money, either closing them all or
 * spreading the money over them in order, and answers with what is left. The settlement reads the
 * items with their arrears, compares their balance with the money and hands them to the full or
 * the partial path. Both paths leave their breakdown in the context's vpbm_montos and the items in
 * m_settled. The same steps run for a projection and for a firm run, and the database writes of
 * both paths depend on the firm flag. MemberPayrollRows lets the loans of one member share a
 * single read of items and charges, and SettlementWrites gathers a full settlement's closes in
 * order, so that they can be sent together or held for later. Held writes have to be sent before a
 * fresh read of items or a row-by-row write.
 */
#include "PayrollItemsSettlement.h"

#include "core/Dates.h"
#include "services/SqlErrors.h"
#include "db/Connection.h"
#include "formas/members/liquidation/MemberItems.h"
#include "formas/members/liquidation/TrimmedText.h"
#include "services/loans/Arrears.h"
#include "services/loans/Instalment.h"

#include <algorithm>
#include <iterator>

namespace members::liquidation {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The components a partial settlement pays after the charges, in order.
Decimal CancelledInstalment::*const kComponents[] = {&CancelledInstalment::nmtomorato, &CancelledInstalment::nmtointere,
                                                     &CancelledInstalment::nmtopoliza, &CancelledInstalment::nmtoamorti};

}  // namespace

// Groups the member's rows by trimmed loan number, keeping for each loan both the row positions
// and the records built from them. The two lists of a loan run in parallel and in reading order,
// which readItems relies on when it pairs them by index.
void MemberPayrollRows::keepItems(const Cursor& rows) {
    m_itemsRead = true;
    auto kept = std::make_shared<KeptItems>();
    kept->read = rows;
    kept->columns = ArrearsColumns::of(rows);
    const int operation = rows.columnIndex(QStringLiteral("cnumoperac"));
    std::vector<CancelledInstalment> copied = records::copyByName(appliedInstalmentColumns(), rows);
    // Each row's loan found once; the loans' records then moved into room made for them.
    std::vector<LoanItems*> loanOf(copied.size());
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The address of the map's element is remembered below while later loans are still being
        // inserted, so byLoan has to be a map whose elements do not move on insertion.
        LoanItems& loan = kept->byLoan[trimmedText(rows.value(r, operation))];
        loan.rows.push_back(r);
        loanOf[size_t(r)] = &loan;
    }
    for (auto& entry : kept->byLoan) entry.second.records.reserve(entry.second.rows.size());
    for (size_t r = 0; r < copied.size(); ++r) loanOf[r]->records.push_back(std::move(copied[r]));
    m_items = std::move(kept);
}

// The values fill the struct by position, so their order has to follow its fields. Swapping two
// would still compile and would read the wrong column.
MemberPayrollRows::ArrearsColumns MemberPayrollRows::ArrearsColumns::of(const Cursor& read) {
    return {read.columnIndex(QStringLiteral("dfechacort")), read.columnIndex(QStringLiteral("cinstuasoc")),
            read.columnIndex(QStringLiteral("ctipoplani")), read.columnIndex(QStringLiteral("nmtomorato")),
            read.columnIndex(QStringLiteral("nmtoamorti")), read.columnIndex(QStringLiteral("n_rate")),
            read.columnIndex(QStringLiteral("corigdeduc"))};
}

// The kept positions are used only when the very same Cursor object is passed, compared by
// address. An equal copy has its columns looked up again.
MemberPayrollRows::ArrearsColumns MemberPayrollRows::arrearsColumns(const Cursor& read) const {
    return m_items && &read == &m_items->read ? m_items->columns : ArrearsColumns::of(read);
}

// Shares the other's items without copying them, and forgets which loans were taken, so each loan
// can be handed out again from here.
void MemberPayrollRows::keepItemsOf(const MemberPayrollRows& other) {
    m_itemsRead = other.m_itemsRead;
    m_items = other.m_items;
    m_taken.clear();
}

// The charges and their index travel together, because the index holds positions within that very
// list.
void MemberPayrollRows::keepChargesOf(const MemberPayrollRows& other) {
    m_chargesRead = other.m_chargesRead;
    m_charges = other.m_charges;
    m_chargePlaces = other.m_chargePlaces;
}

const std::vector<MemberPayrollRows::Charge>& MemberPayrollRows::charges() const {
    static const std::vector<Charge> none;
    return m_charges ? *m_charges : none;
}

// Copy on write: a list shared with another holder is duplicated before it is handed out for
// change. The index is not rebuilt, so callers may change balances but must not insert, remove or
// reorder charges or alter the fields used as keys. A reference obtained earlier may still point
// to the old list.
std::vector<MemberPayrollRows::Charge>& MemberPayrollRows::charges() {
    if (!m_charges) m_charges = std::make_shared<std::vector<Charge>>();
    else if (m_charges.use_count() > 1) m_charges = std::make_shared<std::vector<Charge>>(*m_charges);
    return *m_charges;
}

// Hands a loan its items once. A second request for the same loan answers false, which makes
// readItems query the database again instead of using rows that a settlement may have changed. A
// loan without items answers true with empty lists. The cursor pointer leads into m_items and is
// valid while those items are held, whereas the rows and records are copies.
bool MemberPayrollRows::takeItems(const QString& operation, const Cursor*& read, std::vector<int>& rows,
                                  std::vector<CancelledInstalment>& records) {
    const QString loan = operation.trimmed();
    // The order of the tests matters: the loan is marked as taken only once there are items to
    // take from.
    if (!m_itemsRead || !m_items || !m_taken.insert(loan).second) return false;
    read = &m_items->read;
    rows.clear();
    records.clear();
    const auto found = m_items->byLoan.find(loan);
    if (found == m_items->byLoan.end()) return true;
    rows = found->second.rows;
    records = found->second.records;
    return true;
}

// Has to be built from the item as it was read, because the status and balance are part of what is
// carried along with the key.
ItemClose ItemClose::of(const CancelledInstalment& i) {
    return {i.cnumoperac.trimmed(), i.cinstuasoc.trimmed(), i.ctipoplani.trimmed(), i.ccodigener.trimmed(),
            i.cstatuspla.trimmed(), i.dfechacort, i.nsaldoactu};
}

// Renumbers the incoming order entries to their places in the joined lists. With 3 items and 1
// charge already here, an incoming item 0 becomes item 3 and an incoming charge 0 becomes charge
// 1. This has to come before the inserts, which change the sizes used as offsets.
void SettlementWrites::append(SettlementWrites w) {
    for (const auto& [isCharge, k] : w.order) order.push_back({isCharge, k + (isCharge ? charges.size() : items.size())});
    items.insert(items.end(), std::make_move_iterator(w.items.begin()), std::make_move_iterator(w.items.end()));
    charges.insert(charges.end(), std::make_move_iterator(w.charges.begin()), std::make_move_iterator(w.charges.end()));
}

// Builds two indexes over the list: by item, to find the charges of an instalment, and by the full
// key, to find the rows a write names. The first uses the employer and payroll type as stored, the
// second those of the write row.
void MemberPayrollRows::keepCharges(std::vector<Charge> charges) {
    m_chargesRead = true;
    m_charges = std::make_shared<std::vector<Charge>>(std::move(charges));
    const std::vector<Charge>& kept = *m_charges;
    auto places = std::make_shared<ChargePlaces>();
    // Room for every place at once (a charge is listed under its loan and its generator).
    places->byItem.reserve(2 * kept.size());
    places->byKey.reserve(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        const Charge& c = kept[k];
        const ChargeWrite& r = c.charge.row;
        // Positions are stored rather than pointers, so the index still holds after charges() has
        // duplicated the list.
        places->byItem[{r.operation, c.storedEmployer, c.storedPayrollType, r.cutOff}].push_back(k);
        // A charge that is its own generator is listed once.
        if (r.generator != r.operation) places->byItem[{r.generator, c.storedEmployer, c.storedPayrollType, r.cutOff}].push_back(k);
        places->byKey[{r.employer, r.payrollType, r.cutOff, r.code, r.operation, r.generator}].push_back(k);
    }
    m_chargePlaces = std::move(places);
}

size_t MemberPayrollRows::KeyHash::operator()(const ItemKey& k) const {
    return qHashMulti(0, k.loan, k.employer, k.payrollType, k.cutOff);
}

size_t MemberPayrollRows::KeyHash::operator()(const ChargeKey& k) const {
    return qHashMulti(0, k.employer, k.payrollType, k.cutOff, k.code, k.operation, k.generator);
}

// The lookup compares the texts as given, without trimming, so the caller has to pass them in the
// form in which the charges were stored. An unknown item, or charges not yet kept, gives an empty
// list.
const std::vector<size_t>& MemberPayrollRows::chargesOfItem(const QString& loan, const QString& employer,
                                                            const QString& payrollType, const QDate& cutOff) const {
    static const std::vector<size_t> none;
    if (!m_chargePlaces) return none;
    const auto found = m_chargePlaces->byItem.find({loan, employer, payrollType, cutOff});
    return found == m_chargePlaces->byItem.end() ? none : found->second;
}

const std::vector<size_t>& MemberPayrollRows::chargesNamed(const ChargeWrite& w) const {
    static const std::vector<size_t> none;
    if (!m_chargePlaces) return none;
    const auto found = m_chargePlaces->byKey.find({w.employer, w.payrollType, w.cutOff, w.code, w.operation, w.generator});
    return found == m_chargePlaces->byKey.end() ? none : found->second;
}

PayrollItemsSettlement::PayrollItemsSettlement(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                               Installation in, QDate workingDate, PostingGuard& guard)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_guard(guard) {}

Decimal PayrollItemsSettlement::settleLoan(const QString& operation, int pendingFlag, const QString& inTransitChoice,
                                           const Decimal& amount) {
    return m_in.isClient({"0220"}) ? met_cancelaplanillas_pomeli(operation, pendingFlag, inTransitChoice, amount)
                                   : met_cancelaplanillas(operation, pendingFlag, inTransitChoice, amount);
}

// Answers false so that a caller can record the problem and leave in one statement.
bool PayrollItemsSettlement::fail(const QString& text) {
    m_problem = text;
    m_ctx.values.vpbn_sqlerror = 1;
    return false;
}

bool PayrollItemsSettlement::mayWrite(const char* writer) {
    // A firm run lets every writer through: its name is only needed for a refusal.
    if (m_guard.firm() || m_guard.mayWrite(s(writer))) return true;
    return fail(PostingGuard::refusedMessage(s(writer)));
}

// A supplied loanInterest function takes precedence and is the only path that looks at the amount.
// Otherwise the first loan in the context with this number gives its interest, and an unknown loan
// gives zero.
Decimal PayrollItemsSettlement::interestOf(const QString& operation, const std::optional<Decimal>& amount) const {
    if (loanInterest) return loanInterest(operation, amount);
    for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows())
        if (sameTrimmed(l.cnumoperac, operation)) return l.ninteres;
    return {};
}

// Answers the money left over. Zero is also the answer to a zero amount and to a failure, so it
// does not by itself mean that the money was all used.
Decimal PayrollItemsSettlement::settle(const ItemsSettlementVariant& v, const QString& operation, int pendingFlag,
                                       const QString& inTransitChoice, const Decimal& amount) {
    // The slots are 0 charges, 1 arrears, 2 interest, 3 policy, 4 amortisation and 5 the number of
    // instalments covered. They are cleared before the zero check, so a zero amount does not leave
    // the previous loan's figures behind.
    auto& m = m_ctx.values.vpbm_montos;
    m.fill(Decimal());
    m_settled.clear();
    m_problem.clear();
    // Rows kept by an earlier settlement must not answer for this one.
    m_ownRows = MemberPayrollRows();
    if (amount.isZero()) {
        if (m_in.isClient({"0100"})) m[2] = interestOf(operation, std::nullopt);
        return {};
    }
    // The selection: pending and in-transit items with the flag (always for 0032), in
    // transit only without it; the in-transit choice is taken only without the flag.
    const bool pending = m_in.isClient({"0032"}) || pendingFlag == 1;
    const bool leaveTransit = !pending && inTransitChoice.trimmed() == u"S";

    Decimal left = amount;
    Decimal difference;
    const bool of0090 = m_in.isClient({"0090"}) && m_ctx.properties.prp_amormaysald;
    // When transit items are left alone, no item is read and m_settled stays empty: only the
    // loan's interest is taken from the money.
    if (leaveTransit) {
        const Decimal interest = interestOf(operation, std::nullopt);
        m[2] += interest;
        left -= interest;
    } else {
        const Decimal total =
            interestOf(operation, m_ctx.switches.prp_cactu13404 == u"S" ? std::optional<Decimal>(amount) : std::nullopt);
        std::vector<CancelledInstalment> items;
        if (!readItems(operation, items)) return {};
        Decimal itemsInterest, itemsBalance;
        QDateTime latest;
        bool inTransit = false;
        for (const CancelledInstalment& i : items) {
            itemsInterest += i.nmtointere + (v.interestWithArrears ? i.nmtomorato : Decimal());
            itemsBalance += i.nsaldoactu;
            inTransit = inTransit || sameTrimmed(i.cstatuspla, u"T");
            if (!latest.isValid() || i.dfechacort > latest) latest = i.dfechacort;
        }
        if (v.marksInTransit && inTransit) {
            m_ctx.properties.prp_tiene_planilla_tran = true;
            m_ctx.properties.prp_fecha_planilla_tran = dates::toDmy(latest.date());
        }
        // The difference is the interest in the items beyond what the loan owes. With 50 in the
        // items and 30 owed it is 20. With 30 and 50 it is 0, or 20 under of0090, which takes the
        // distance either way.
        difference = of0090 ? (itemsInterest - total).abs() : std::max(itemsInterest - total, Decimal());
        // The excess interest does not have to be covered. Items with a balance of 400 and a
        // difference of 20 are settled in full from 380 upwards, and 379 goes to the partial path.
        if (itemsBalance - difference <= left) {
            m_settled = std::move(items);
            if (!full(v, operation, total, left)) return {};
            return left;
        }
        m_settled = std::move(items);   // read by partial(), which replaces them with the rows it appends
        const QStringList selection = pending ? QStringList{QStringLiteral("T"), QStringLiteral("P")} : QStringList{QStringLiteral("T")};
        if (!partial(v, operation, selection, left)) return {};
    }
    // A full settlement has already returned, so this applies after a partial one, where the
    // difference is moved from the remaining money to interest.
    if (of0090 && !leaveTransit) {
        left -= difference;
        m[2] += difference;
    }
    // Slot 1 is still zero when transit items were left alone, so this changes the figure after a
    // partial settlement only.
    if (v.endingAddsArrears) m[2] += m[1];
    return left;
}

bool PayrollItemsSettlement::readItems(const QString& operation, std::vector<CancelledInstalment>& out) {
    // The loan's pending and in-transit items: the credit ones ("CR") are settled, in the
    // order of cut-off date, employer and payroll type; each takes the arrears up to the
    // working date that fnc_calcmora gives the last of the loan's items (of any origin) of
    // its employer, payroll type and cut-off, worked out here from the same rows
    // (loans::itemArrears, the line's default rate). A shared pass reads the member's
    // items of every loan at once and hands each loan its own.
    MemberPayrollRows& kept = payrollRows();
    const bool wholeMember = memberRows && !kept.itemsRead();
    // The loan's rows: their places in the rows kept for the member, or in a read of its own.
    Cursor own;
    const Cursor* rows = &own;
    std::vector<int> at;
    std::vector<CancelledInstalment> all;   // every row's record, of any origin
    // On a shared pass's first loan nothing has been kept yet, so the member's rows are read first
    // and the loan is taken from them further down. Later loans normally find theirs here and skip
    // the whole block.
    if (wholeMember || !kept.takeItems(operation, rows, at, all)) {
        // Closes still being held have to reach the database before the items are read again, or
        // the read could return them as open.
        if (!sendHeld()) return false;
        Cursor read;
        Params params{member()};
        if (!wholeMember) params.push_back(operation.trimmed());
        // The whole member's rows: in a firm run settling from its projection, as the
        // projection read them (each close names its row by those values), the records
        // the projection built from them copied; in a projection, as the member's load
        // read them; as the firm run's pending count read them, while nothing has written
        // them since; read otherwise. A projection keeps what it settled from for the
        // firm run.
        const Cursor* projected = wholeMember ? m_ctx.itemsToSettle(member()) : nullptr;
        if (const MemberPayrollRows* built = wholeMember ? m_ctx.projectedKeptItems(member()) : nullptr) {
            kept.keepItemsOf(*built);
            kept.takeItems(operation, rows, at, all);
        } else if (projected) read = *projected;
        else if (!(wholeMember && m_ctx.heldItems.take(m_conn, member(), &read)) &&
                 !m_conn.exec(memberItemsSql(m_conn, !wholeMember), params, &read))
            return fail(s("No fue posible leer las cuotas de planilla del crédito ") + operation.trimmed() + s(".\n") +
                        sqlErrorMessage(m_conn));
        // What was read is kept for the firm run only by a projection, and only if the projected
        // payroll is that of this same member.
        const bool keeps = wholeMember && m_ctx.values.vpbn_proyeccion == 1 && m_ctx.projectedPayroll &&
                           m_ctx.projectedPayroll->member.trimmed() == member();
        if (keeps) m_ctx.projectedPayroll->items = read;
        if (!wholeMember) {
            own = std::move(read);
            rows = &own;
            at.resize(size_t(own.rowCount()));
            for (size_t r = 0; r < at.size(); ++r) at[r] = int(r);
            all = records::copyByName(appliedInstalmentColumns(), own);
        } else if (!kept.itemsRead()) {
            kept.keepItems(read);
            if (keeps) m_ctx.projectedPayroll->keptItems = std::make_shared<const MemberPayrollRows>(kept);
            kept.takeItems(operation, rows, at, all);
        }
    }
    // A supplied number of grace days below zero counts as zero.
    const int grace = graceDays ? std::max(*graceDays, 0) : loans::arrearsGraceDays(m_conn);
    const int days = yearDays ? *yearDays : loans::fun_diasbaseasoc(m_conn, member());
    struct Arrears {
        QString employer, type;
        QDateTime cutOff;
        Decimal amount;
    };
    // Arrears are worked out for every row, whatever its origin, because a row that is later
    // filtered out can still decide the arrears of a credit item with the same key.
    std::vector<Arrears> arrears;
    arrears.reserve(at.size());
    std::vector<bool> credit(at.size());
    const Cursor& read = *rows;
    const MemberPayrollRows::ArrearsColumns c = kept.arrearsColumns(read);
    for (size_t k = 0; k < at.size(); ++k) {
        const int r = at[k];
        const QDateTime cutOff = read.value(r, c.cutOff).toDateTime();
        arrears.push_back({trimmedText(read.value(r, c.employer)), trimmedText(read.value(r, c.type)), cutOff,
                           loans::itemArrears(read.value(r, c.arrears).toDecimal(), read.value(r, c.amortisation).toDecimal(),
                                              cutOff.date(), m_today, grace, read.value(r, c.rate).toDecimal(), days)});
        credit[k] = sameTrimmed(read.value(r, c.origin).textView(), u"CR");
    }
    // The credit ones ("CR") of the rows' records are kept.
    out.clear();
    // The flags and the records are paired by index, so both have to cover the same rows in the
    // same order. Moving the records out is harmless to the kept rows, since these are copies.
    out.reserve(all.size());
    for (size_t k = 0; k < all.size(); ++k)
        if (credit[k]) out.push_back(std::move(all[k]));
    for (CancelledInstalment& i : out) {
        const QStringView employer = QStringView(i.cinstuasoc).trimmed(), type = QStringView(i.ctipoplani).trimmed();
        // The search goes on after a match, so the last row with the key wins. If a credit row
        // yields 10 and a later row of another origin with the same employer, type and cut-off
        // yields 4, the credit item gets 4. Rounding to two decimals happens here and not before.
        for (const Arrears& a : arrears)
            if (a.employer == employer && a.type == type && a.cutOff == i.dfechacort) i.nmtomorato = a.amount.rounded(2);
    }
    return true;
}

// Closes every item in m_settled and fills the breakdown from their totals. Charges are recorded
// in the context in a projection too, while item closes and charge writes are prepared in a firm
// run only.
bool PayrollItemsSettlement::full(const ItemsSettlementVariant& v, const QString& operation, const Decimal& interestTotal,
                                  Decimal& left) {
    auto& m = m_ctx.values.vpbm_montos;
    const bool firm = m_ctx.values.vpbn_proyeccion == 0;
    const bool uncovered = v.keepsUncoveredTransit && m_ctx.properties.prp_credidescubierto;
    // The statuses an item is closed from: pending, and in transit too except for 0032.
    const bool transitClosable = !m_in.isClient({"0032"});
    const auto closable = [transitClosable](QStringView status) { return status == u"P" || (transitClosable && status == u"T"); };
    const bool chargesOneByOne = chargesRegisteredOneByOne();
    SettlementWrites writes;
    Decimal arrears, policy, amortisation, itemsInterest;
    for (const CancelledInstalment& item : m_settled) {
        const QStringView status = QStringView(item.cstatuspla).trimmed();
        if (firm && closable(status) && !(uncovered && status == u"T")) {
            if (!mayWrite("met_cancelaplanillas")) return false;
            // The order entry is added before the item, so the list's current size is the item's
            // position. The charges below follow the same pattern, which keeps each item's close
            // ahead of its own charges.
            writes.order.push_back({false, writes.items.size()});
            writes.items.push_back(ItemClose::of(item));
        }
        if (item.nmtocargos > Decimal()) {
            std::vector<Charge> charges;
            if (!readCharges(item, operation, charges)) return false;
            if (charges.empty() && v.flagsMissingCharges) m_ctx.properties.prp_incocargos = QStringLiteral("S");
            for (Charge& c : charges) {
                // The whole balance read is the last payment and nothing remains of the charge.
                keepCharge(c, Decimal(), c.row.readBalance);
                c.row.balance = Decimal();
                c.row.lastPayment = c.row.readBalance;
                if (!firm) continue;
                if (chargesOneByOne) {
                    if (!writeCharge(c.row)) return false;
                    continue;
                }
                if (!mayWrite("met_actualizaplcargospc")) return false;
                writes.order.push_back({true, writes.charges.size()});
                writes.charges.push_back(c.row);
                keepWritten(c.row);
            }
        }
        if (firm && v.registersLoan && !registerLoan(operation)) return false;
        m[0] += item.nmtocargos;
        arrears += item.nmtomorato;
        policy += item.nmtopoliza;
        amortisation += item.nmtoamorti;
        itemsInterest += item.nmtointere + item.nmtomorato;
    }
    if (firm) {
        // With heldWrites set nothing is sent here: the closes join those of other loans and go
        // out at the next sendHeld.
        if (heldWrites) heldWrites->append(std::move(writes));
        else if (!writeLoan(writes)) return false;
    }
    // When the items carried no charges, this installation takes the loan's own charge figure
    // instead, after sending what is held.
    if (m_in.isClient({"0020"}) && m[0].isZero()) {
        if (firm && !sendHeld()) return false;
        for (const LiquidationLoan& l : m_ctx.curcrprestamo01.allRows())
            if (sameTrimmed(l.cnumoperac, operation)) m[0] = l.ncargotran;
        if (firm && !registerUnplannedCharges(operation)) return false;
    }
    const Decimal count(qint64(m_settled.size()));
    // Money short of the interest goes to charges first and then to interest. With 100 left, 20 in
    // charges and 150 of interest, slot 2 gets 80 and nothing remains, so policy, amortisation and
    // count stay zero and a firm run reopens the last item.
    if (m_in.isClient({"0444"}) && left < interestTotal) {
        Decimal rest = left - m[0];
        m[1] = arrears;
        m[2] = std::min(rest, interestTotal);
        rest -= m[2];
        if (rest > Decimal()) {
            m[3] = policy;
            m[4] = amortisation;
            m[5] = count;
        } else if (firm && !m_settled.empty() && (!sendHeld() ||
                   !reopenLast(m_settled.back(), operation, policy, amortisation, itemsInterest + m[0]))) {
            return false;
        }
    } else {
        m[1] = arrears;
        m[2] = std::min(left, interestTotal);
        m[3] = policy;
        m[4] = amortisation;
        m[5] = count;
    }
    // Slot 5 is a count and is not subtracted. From 500, with 20 in charges, 30 interest, 10
    // policy and 400 amortisation, 40 is left, or 35 if the variant also takes arrears of 5.
    left -= m[0] + m[2] + m[3] + m[4] + (v.fullAnswerTakesArrears ? m[1] : Decimal());
    return true;
}

// Goes through the items in reading order until the money runs out. Items not reached are neither
// changed nor appended, so m_settled ends up holding just the ones dealt with here.
bool PayrollItemsSettlement::partial(const ItemsSettlementVariant& v, const QString& operation, const QStringList& selection,
                                     Decimal& left) {
    auto& m = m_ctx.values.vpbm_montos;
    const bool firm = m_ctx.values.vpbn_proyeccion == 0;
    const LiquidationProperties& p = m_ctx.properties;
    // A partial settlement writes row by row: what is held goes first.
    if (firm && !sendHeld()) return false;
    std::vector<CancelledInstalment> items = std::move(m_settled);
    m_settled.clear();
    for (CancelledInstalment item : items) {
        if (!(left > Decimal())) break;
        // Status and balance are saved before they are overwritten below, because the update at
        // the end needs the values read as well as the new ones.
        const QString readStatus = item.cstatuspla.trimmed();
        const Decimal readBalance = item.nsaldoactu;
        // The amount due has to be worked out before the components are reduced, since one of the
        // two forms adds them up.
        const Decimal due = m_ctx.switches.prp_cintcorliq == u"S" ? item.nmtoamorti + item.nmtointere + item.nmtomorato + item.nmtocargos +
                                                           item.nmtopoliza + item.ncuotapaga + item.npagosacum
                                                     : item.ncuotareal;
        const bool settled = selection.contains(readStatus);
        // An item whose status is outside the selection adds its amounts to the breakdown but uses
        // no money and is not written.
        if (!settled) {
            m[0] += item.nmtocargos;
            m[1] += item.nmtomorato;
            m[2] += item.nmtointere;
            m[3] += item.nmtopoliza;
            m[4] += item.nmtoamorti;
        } else {
            Decimal applied;
            bool noRows = true, allPaid = true;
            if (item.nmtocargos > Decimal()) {
                std::vector<Charge> charges;
                if (!readCharges(item, operation, charges)) {
                    const QString text = sqlErrorMessage(m_conn) + s("\n") + s("Se produjo una inconsistencia en sentencia para revisión de cargos");
                    if (m_questions.refuse) m_questions.refuse(text, s("Mensaje del sistema"), Dialogs::Icon::Stop);
                    return false;
                }
                noRows = charges.empty();
                // An item showing charges without any row to settle them cannot be closed as
                // paid: the mark keeps the firm run from starting.
                if (noRows && v.flagsMissingCharges) m_ctx.properties.prp_incocargos = QStringLiteral("S");
                for (Charge& c : charges) {
                    // With 50 left and charges of 30 and 40, the first is paid in full and the
                    // second gets 20, keeping a balance of 20. Once the money is gone the
                    // remaining charges take a part of zero and are still recorded.
                    const Decimal part = std::min(left, c.row.readBalance);
                    left -= part;
                    applied += part;
                    m[0] += part;
                    allPaid = allPaid && part == c.row.readBalance;
                    c.row.balance = c.row.readBalance - part;
                    c.row.lastPayment = part;
                    keepCharge(c, c.row.balance, part);
                    if (firm && !writeCharge(c.row)) return false;
                }
            }
            Decimal paid = item.ncuotapaga;
            // Charges paid only in part count for what was applied, unless the variant takes them
            // whole.
            paid += (v.paidTakesWholeCharges || noRows || allPaid) ? item.nmtocargos : applied;
            if (!p.prp_saldmenoram) {
                for (size_t k = 0; k < std::size(kComponents) && left > Decimal(); ++k) {
                    // This is a reference, so the item itself keeps only what remains unpaid. With
                    // 100 left and components of 5, 20, 10 and 80, the first three are covered,
                    // amortisation gets 65 and keeps 15, and the instalment is not counted. An
                    // amortisation equal to the money left does count as covered.
                    Decimal& component = item.*kComponents[k];
                    const bool covered = left >= component;
                    const Decimal part = covered ? component : left;
                    paid += part;
                    m[k + 1] += part;
                    left -= part;
                    component -= part;
                    if (k == 3 && covered) m[5] += Decimal(1);
                }
            }
            // An item becomes "A" only when the payments match the amount due exactly. Otherwise
            // one in transit may keep "T" if the switch says so, and the rest become "P".
            if (paid + item.npagosacum == due) item.cstatuspla = QStringLiteral("A");
            else if (p.prp_cmantraliq == u"S" && readStatus == u"T") item.cstatuspla = QStringLiteral("T");
            else item.cstatuspla = QStringLiteral("P");
            item.nsaldoactu = due - (paid + item.npagosacum);
            item.ncuotapaga = paid;
            // The remainder has to be taken before the next line replaces the item's charges with
            // the part applied.
            const Decimal remainingCharges = noRows ? Decimal() : item.nmtocargos - applied;
            if (!noRows) item.nmtocargos = applied;
            if (firm && met_actualizaplenvitran({item.cinstuasoc.trimmed(), item.ctipoplani.trimmed(), item.ccodigener.trimmed(),
                                                 operation.trimmed(), item.dfechacort, item.nmtomorato, item.nmtointere,
                                                 item.nmtopoliza, item.nmtoamorti, paid, item.nsaldoactu, remainingCharges,
                                                 item.cstatuspla, readStatus, readBalance}) < 0)
                return false;
        }
        // An empty application date becomes midnight of the working date, and an empty entry type
        // an empty text, so the appended row has a value in both.
        if (!item.dfechaapli) item.dfechaapli = QDateTime(m_today, QTime(0, 0));
        if (!item.ctipasient) item.ctipasient = QString();
        m_ctx.curplenvitran01.append(item);
        m_settled.push_back(item);
    }
    return true;
}

// Records a charge's outcome in the context beside its original amount. It touches no database
// row, so projections and firm runs both use it.
void PayrollItemsSettlement::keepCharge(const Charge& c, const Decimal& balance, const Decimal& lastPayment) {
    SettledInstalmentCharge kept;
    kept.cidasociad = member();
    kept.cinstuasoc = c.row.employer;
    kept.ctipoplani = c.row.payrollType;
    kept.ccodigener = c.row.generator;
    kept.dfechacort = c.cutOffStart;
    kept.ccodigocar = c.row.code;
    kept.corigdeduc = c.origin;
    kept.nmtocargos = c.amount;
    kept.nsaldocarg = balance;
    kept.nultimpago = lastPayment;
    kept.ccuentacar = c.account;
    kept.cnumoperac = c.row.operation;
    m_ctx.curplcargospc01.append(std::move(kept));
}

}  // namespace members::liquidation
