/*
 * Settles the member's listed products for a liquidation and returns their total in local
 * currency, or works out the same total as a projection. Two entry points describe the custody
 * products in a Pairs and hand it to run(), which scans the visible rows first. A projection stops
 * there, having added settlement lines; a firm run goes on to the custody movements and then
 * freezes the products. The steps share the context's product list, where the scan zeroes each row
 * it settles, so the order of the steps decides what the later ones still find. A failure is kept
 * in the object's state, since the returned zero alone does not tell it from an empty total.
 */
#include "ProductCancellation.h"

#include "SettlementLines.h"

#include "db/Connection.h"
#include "formas/members/liquidation/load/ProductSelection.h"
#include "services/MovementCounters.h"
#include "services/ProductExchangeRate.h"

namespace members::liquidation {

namespace {

const QString kTitle = QStringLiteral("Mensaje del sistema");
const QString kAccountProduct = QStringLiteral("0001");
const QString k0100Origin = QStringLiteral("0003");

// Blank codes are dropped, so a position in the result no longer tells the pair: {"A", "", "B",
// ""} gives {"A", "B"}, with "B" at 1 instead of 2. It serves membership tests only; amounts by
// pair need the full array.
QStringList nonEmpty(const std::array<QString, 4>& codes) {
    QStringList out;
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty()) out << c.trimmed();
    return out;
}

}  // namespace

// The custody products one pass works with: the single pair, or the four pairs of the
// multi-custody set-up.
struct ProductCancellation::Pairs {
    // Set by the four-pair entry point alone; while it is false, pairDestinations and pairAmounts
    // stay at their defaults and are not consulted.
    bool twin = false;
    QStringList origins;        // custody origins of the custody mode
    QStringList destinations;   // custody destinations
    QStringList accountOrigins; // change at liquidation: the products moved out
    // Keeps its blanks, unlike `destinations`, so that index k names the same pair here and in
    // pairAmounts.
    std::array<QString, 4> pairDestinations{};
    std::array<Decimal, 4> pairAmounts{};
    Decimal custodyAmount;      // vpbn_nmtocusdesp

    // The amount a destination row of `code` receives: the custody amount, or the first
    // pair's (in the order 1 to 4) whose destination it is.
    Decimal destinationAmount(const QString& code) const {
        if (!twin) return custodyAmount;
        for (size_t k = 0; k < 4; ++k)
            if (sameProductCode(code, pairDestinations[k])) return pairAmounts[k];
        // With four pairs this is still reached by a code that is no pair's destination, such as
        // the "0001" row that projectCustodyLines() also treats as receiving.
        return custodyAmount;
    }
};

// One text for the -1 of both ways of drawing a number: the block scan() claims and the single
// draws of the custody steps.
QString ProductCancellation::negativeConsecutiveMessage() {
    return QStringLiteral("Estimado usuario, se generó un consecutivo negativo de cancelación de productos, por lo tanto el"
                          " proceso de liquidación será revertido, por favor contactar a Tarvix Tecnología");
}

ProductCancellation::ProductCancellation(Connection& c, LiquidationContext& ctx, LiquidationQuestions questions,
                                         Installation in, QDate workingDate, LiquidationWriters& writers, PostingInputs inputs)
    : LiquidationStep(c, ctx, std::move(questions), std::move(in), workingDate), m_writers(writers),
      m_inputs(std::move(inputs)) {
    // The rate depends on the currency alone (the account does not change it, the working
    // date is the run's), so each currency's is read once for the pass instead of twice a
    // product; a rate that could not be read, or a day without one, is asked again. The
    // local currency, as the screen's opening read it (the one the credits list and the
    // entry's rates take), is 1 without a read.
    exchangeRate = [this](const QString& currency, const QString& account) {
        // Codes are trimmed for the lookup and for the insert alike, so padding in a row's
        // currency does not cause a second read. The lambda holds `this`, so it must not outlive
        // the object it was set up in.
        const auto known = m_rates.find(currency.trimmed());
        if (known != m_rates.end()) return known->second;
        const QString local = m_ctx.values.vpbc_cmonelocal.trimmed();
        // The blank test matters: without it, a row with no currency would match a local currency
        // that is blank too and be valued at 1.
        if (!local.isEmpty() && currency.trimmed() == local) return Decimal(1);
        const Decimal rate = prgtipocamb(m_conn, currency, account);
        // Negative is the failure signal: it stays out of the cache and is returned as it came,
        // for scan() to stop on.
        if (rate >= Decimal()) m_rates.emplace(currency.trimmed(), rate);
        return rate;
    };
}

// The checks run in this order so that the value is read only when there is a row and the column
// exists; with either one absent the answer is false.
bool ProductCancellation::labourCondition03Of0100() const {
    if (!m_in.isClient({"0100"}) || m_ctx.curasmaestras.isEmpty() || !m_ctx.curasmaestras.hasColumn(QStringLiteral("ccondlabor")))
        return false;
    return m_ctx.curasmaestras.value(0, QStringLiteral("ccondlabor")).toString().trimmed() == u"03";
}

// Single pair. Normally change mode takes from "0001" alone; under the labour condition "0001"
// drops out, and both modes take from the custody origin plus "0003".
Decimal ProductCancellation::met_cancelaproductos(const QString& entryNumber, const QString& entryType) {
    const LiquidationValues& v = m_ctx.values;
    Pairs p;
    p.custodyAmount = v.vpbn_nmtocusdesp;
    p.origins = QStringList{v.vpbc_cprocusori.trimmed()};
    p.destinations = QStringList{v.vpbc_cprocusdes.trimmed()};
    p.accountOrigins = QStringList{kAccountProduct};
    if (labourCondition03Of0100()) {
        p.origins << k0100Origin;
        p.accountOrigins = QStringList{v.vpbc_cprocusori.trimmed(), k0100Origin};
    }
    return run(p, entryNumber, entryType);
}

// Four pairs. The labour condition replaces the pairs' origins with the single-pair origin plus
// "0003", but the destinations and their amounts remain those of the four pairs.
Decimal ProductCancellation::met_cancelaproducto2(const QString& entryNumber, const QString& entryType) {
    const LiquidationValues& v = m_ctx.values;
    Pairs p;
    p.twin = true;
    p.custodyAmount = v.vpbn_nmtocusdesp;
    p.origins = nonEmpty(v.vpbc_cprocusor);
    p.destinations = nonEmpty(v.vpbc_cprocusde);
    p.pairDestinations = v.vpbc_cprocusde;
    p.pairAmounts = v.vpbn_nmtocusdes;
    // Built from p.origins, so it has to come after that list is filled; the branch below resets
    // both together for the same reason.
    p.accountOrigins = QStringList{kAccountProduct} + p.origins;
    if (labourCondition03Of0100()) {
        p.origins = QStringList{v.vpbc_cprocusori.trimmed(), k0100Origin};
        p.accountOrigins = p.origins;
    }
    return run(p, entryNumber, entryType);
}

// Returns zero so that a caller can return it directly; m_failed is what marks the failure.
// Problems reported by the writers come with `show` false, which records the text without a
// message from here. The error flag set in the context is visible outside this class.
Decimal ProductCancellation::fail(const QString& text, bool show) {
    if (show) m_questions.refuse(text, kTitle, Dialogs::Icon::Stop);
    m_problem = text;
    m_failed = true;
    m_ctx.values.vpbn_sqlerror = 1;
    return Decimal();
}

// Through a payment request the movements carry the liquidation number and no entry type;
// otherwise they carry the entry's number and type.
std::pair<QString, QString> ProductCancellation::reference(const QString& entryNumber, const QString& entryType) const {
    if (m_inputs.chkcheque) return {m_ctx.properties.prp_numliquidacion, QString()};
    return {entryNumber, entryType};
}

// Leaves principalBalance at its default, which suits products being emptied; creditDestinations()
// fills it in afterwards.
MovementValues ProductCancellation::movement(const InstanceKey& key, const Decimal& principal, const Decimal& interest,
                                             qint64 consecutive, const QString& type,
                                             const std::pair<QString, QString>& reference) const {
    MovementValues m;
    m.instance = key;
    m.principal = principal;
    m.interest = interest;
    m.consecutive = consecutive;
    m.date = m_writers.stamped(m_today);
    m.type = type;
    m.user = m_inputs.user;
    m.reference = reference.first;
    m.entryType = reference.second;
    return m;
}

// Draws a single number. Callers must test for -1 before they write anything with it.
qint64 ProductCancellation::consecutiveOf(const QString& movementType) {
    return movementcounters::draw(m_conn, movementType.trimmed());
}

// `available` is the running total at the moment the line is added, so the order of the calls
// shows in the lines. The applied principal comes from `row`, not from the `principal` argument,
// and the two can differ.
void ProductCancellation::addLine(const LiquidationProduct& row, const Decimal& available, const Decimal& principal,
                                  const Decimal& balance, const Decimal& interest, const QString& account,
                                  const QString& interestAccount, const QString& mark) {
    LineValues l = productLineValues(row);
    l.paymentsMade = Decimal(row.cnumepagos.trimmed().toLongLong());
    l.principal = principal;
    l.balance = balance;
    l.available = available;
    l.interest = interest;
    l.account = account;
    l.interestAccount = interestAccount;
    l.movementKind = QStringLiteral("DB");
    l.paidOff = QStringLiteral("S");
    l.custodyMark = mark;
    l.principalApplied = row.nmtoprinci;
    l.lastPayment = row.dfecultcap02;
    met_actualizacurliquidacion(m_ctx, l);
}

// The scan must come before the custody selection: an origin row it has settled is already at zero
// and is therefore not emptied a second time. The custody movements do not alter `available`,
// which is the scan's total alone.
Decimal ProductCancellation::run(const Pairs& pairs, const QString& entryNumber, const QString& entryType) {
    Decimal available;
    if (!scan(pairs, entryNumber, entryType, &available)) return Decimal();
    if (!firm()) return available;

    // Looks through the whole list, hidden rows included, whereas scan() walks the visible ones.
    // With `withBalance`, principal and interest are summed and must exceed zero, so 0 and 5
    // qualify while 5 and -5 do not.
    auto selected = [&](const QStringList& codes, bool withBalance) {
        std::vector<int> out;
        const auto& rows = m_ctx.curdededucaso01.allRows();
        for (int i = 0; i < int(rows.size()); ++i) {
            const LiquidationProduct& r = rows[size_t(i)];
            if (!amongProductCodes(r.ccoddeducc, codes)) continue;
            if (withBalance && !(r.nmtoprinci + r.nmtointere > Decimal())) continue;
            out.push_back(i);
        }
        return out;
    };
    if (custodyMode()) {
        const std::vector<int> origins = selected(pairs.origins, true);
        if (!emptyOrigins(origins, entryNumber, entryType)) return Decimal();
        // Destinations are credited only if some origin still had a balance; with nothing to move
        // out, nothing is moved in.
        if (!origins.empty() && !creditDestinations(pairs, entryNumber, entryType)) return Decimal();
    } else if (changeMode()) {
        if (!emptyOrigins(selected(pairs.accountOrigins, true), entryNumber, entryType)) return Decimal();
    }
    if (m_writers.met_bloqueaproductos() < 1) return fail(m_writers.problem(), false);
    return available;
}

bool ProductCancellation::scan(const Pairs& pairs, const QString& entryNumber, const QString& entryType,
                               Decimal* available) {
    const LiquidationValues& v = m_ctx.values;
    // The positions are taken once, before any row changes, so zeroing balances during the loop
    // cannot alter which rows are visited or the number each one gets.
    const std::vector<int> visited = m_ctx.curdededucaso01.visibleIndexes();
    // One consecutive per visited row, claimed for the pass at once.
    qint64 first = 1;
    if (firm() && !visited.empty()) {
        first = movementcounters::drawRun(m_conn, v.vpbc_cmoviliqui.trimmed(), int(visited.size()));
        if (first == -1) {
            fail(negativeConsecutiveMessage());
            return false;
        }
    }
    const auto [ref, refType] = reference(entryNumber, entryType);
    // The paid-out instances are written at the scan's end, one statement for all, and
    // their movements with them; a residue to clear after each subtraction (client 0444,
    // the charges switch) needs each instance written at its turn.
    const bool clearsResidues = m_in.isClient({"0444"}) || m_ctx.switches.prp_cexuspcarg == u"S";
    std::vector<InstanceDebit> debits;
    // Opens the hold that releaseMovements() closes after the subtractions. A failure inside the
    // loop returns before that release.
    if (firm()) m_writers.holdMovements();
    for (size_t k = 0; k < visited.size(); ++k) {
        const int at = visited[k];
        // The row as listed, not copied: the pass below changes only its two balances,
        // which are taken first.
        const LiquidationProduct& row = m_ctx.curdededucaso01.at(at);
        // The number follows the row's place among the visited rows, applied or not: with a first
        // number of 501 and three rows of which the second does not apply, the movements take 501
        // and 503.
        const qint64 consecutive = firm() ? first + qint64(k) : 1;
        // Rows not marked to apply add nothing to the total. A projection may still show them as
        // custody lines; a firm run leaves them to the steps in run().
        if (row.naplica != 1) {
            if (!firm()) projectCustodyLines(pairs, row, *available);
            continue;
        }
        const Decimal listedPrincipal = row.nmtoprinci, listedInterest = row.nmtointere;
        const QString shown = row.ccoddeducc.trimmed() + u'-' + row.cnumdeducc.trimmed();
        const Decimal principalRate = exchangeRate(row.ccodmoneda, row.ccuentacon);
        if (principalRate < Decimal()) {
            fail(QStringLiteral("Existe problema con el tipo de cambio del producto: ") + shown);
            return false;
        }
        const Decimal interestRate = exchangeRate(row.ccodmoneda, row.ccuentacoi);
        if (interestRate < Decimal()) {
            fail(QStringLiteral("Existe problema con el tipo de cambio") + QStringLiteral(" para el interes del producto: ") + shown);
            return false;
        }
        // Each part is rounded before it is added, so the total equals the sum of the amounts
        // shown. At a rate of 2.4, a principal of 100.10 gives 240.24 and an interest of 1.01
        // gives 2.424, rounded to 2.42; `available` grows by 242.66.
        const Decimal principal = (listedPrincipal * principalRate).rounded(2);
        const Decimal interest = (listedInterest * interestRate).rounded(2);
        *available += principal + interest;
        if (!firm()) {
            // The line shows the row as listed, its principal at the local rate.
            LiquidationProduct shownRow = row;
            // addLine() reads the applied principal from the row it receives, so the converted
            // amount has to be placed in the copy as well as passed as an argument.
            shownRow.nmtoprinci = principal;
            addLine(shownRow, *available, principal, Decimal(), interest, row.ccuentacon, row.ccuentacoi,
                    row.ccustodia.trimmed().left(1));
        }
        // Done in both modes, and only after the projection's line has been made from the row.
        // From here on `row` shows zeros, so the code below uses the amounts taken earlier.
        m_ctx.curdededucaso01.edit(at, [](LiquidationProduct& r) {
            r.nmtoprinci = Decimal();
            r.nmtointere = Decimal();
        });
        if (!firm()) continue;
        const InstanceKey key{row.cidasociad, row.ccoddeducc, row.cnumdeducc};
        if (!clearsResidues) {
            InstanceDebit debit{key, principal, interest, m_today, row.cnumepagos, {}, {}};
            // Settled from the projection's rows: the instance as they listed it (its
            // interest where the list shows the stored one).
            if (m_ctx.productsFromProjection) {
                // The seen amounts are the balances as listed, before the exchange rate, unlike
                // the debit's own principal and interest. The interest is given only when the
                // row's flag is "N"; a blank flag leaves it unset.
                debit.seenPrincipal = listedPrincipal;
                if (row.noInterestAtLiquidation.value_or(QString()).trimmed() == u"N") debit.seenInterest = listedInterest;
            }
            debits.push_back(std::move(debit));
        } else {
            if (m_writers.met_dededucaso(key, principal, interest, m_today, row.cnumepagos) < 1) {
                fail(m_writers.problem(), false);
                return false;
            }
            if (!m_writers.met_actintprod(key)) {
                fail(m_writers.problem(), false);
                return false;
            }
        }
        // Handed over at the row's turn in both branches, with the converted amounts; the hold
        // opened above is what keeps these movements behind the collected subtractions.
        if (m_writers.met_actualizadehistosoc(movement(key, principal, interest, consecutive, v.vpbc_cmoviliqui, {ref, refType})) < 1) {
            fail(m_writers.problem(), false);
            return false;
        }
    }
    // The instances' subtractions at once, then the movements held meanwhile.
    if (m_writers.met_dededucasoAll(debits) < 1 || !m_writers.releaseMovements()) {
        fail(m_writers.problem(), false);
        return false;
    }
    return true;
}

// In custody mode the origin test comes first, so a code in both lists shows as an origin only. In
// change mode the two tests are independent, and one row can give an "O" line and a "D" line.
void ProductCancellation::projectCustodyLines(const Pairs& pairs, const LiquidationProduct& row, const Decimal& available) {
    const QString& code = row.ccoddeducc;
    const bool reentry = m_ctx.switches.prp_creingcust == u"S";
    if (custodyMode()) {
        if (amongProductCodes(code, pairs.origins)) {
            addLine(row, available, row.nmtoprinci, Decimal(), Decimal(), row.ccuentacon, row.ccuentacoi, QStringLiteral("O"));
        } else if (amongProductCodes(code, pairs.destinations)) {
            const Decimal amount = pairs.destinationAmount(code);
            // With re-entry on, the line keeps the row's principal and adds the custody amount to
            // the balance: a row of 300 receiving 200 shows 300 and 500. With it off, both columns
            // show 200.
            addLine(row, available, reentry ? row.nmtoprinci : amount, reentry ? row.nmtoprinci + amount : amount, Decimal(),
                    row.ccuentacon, row.ccuentacoi, QStringLiteral("D"));
        }
        return;
    }
    if (!changeMode()) return;
    const bool origin = amongProductCodes(code, pairs.accountOrigins);
    // With a single pair the origin row is also the receiving one, so it gets both lines. With
    // four pairs the receivers are "0001" and the pairs' destinations, whether or not they are
    // origins.
    const bool toAccount = pairs.twin ? sameProductCode(code, kAccountProduct) || amongProductCodes(code, pairs.destinations)
                                      : origin;
    if (origin)
        addLine(row, available, row.nmtoprinci, Decimal(), Decimal(), row.ccuentacon, row.ccuentacoi, QStringLiteral("O"));
    if (toAccount) {
        const Decimal amount = pairs.destinationAmount(code);
        addLine(row, available, amount, amount, Decimal(), m_ctx.values.vpbc_ccuentaliq, QString(), QStringLiteral("D"));
    }
}

// `rows` holds positions in the full product list. The first failure ends the loop, with its
// problem already recorded by fail().
bool ProductCancellation::emptyOrigins(const std::vector<int>& rows, const QString& entryNumber, const QString& entryType) {
    const LiquidationValues& v = m_ctx.values;
    const auto [ref, refType] = reference(entryNumber, entryType);
    for (int at : rows) {
        // A copy, so the movement below can still read the balances whatever happens to the list.
        const LiquidationProduct row = m_ctx.curdededucaso01.at(at);
        const qint64 consecutive = consecutiveOf(v.vpbc_cmovicusor);
        if (consecutive == -1) {
            fail(negativeConsecutiveMessage());
            return false;
        }
        const InstanceKey key{row.cidasociad, row.ccoddeducc, row.cnumdeducc};
        if (m_writers.met_actualizadededucaso(key, Decimal(), Decimal(), m_today, row.cnumepagos) < 1) {
            fail(m_writers.problem(), false);
            return false;
        }
        // The instance update above receives zeros, while the movement records what was taken out,
        // so it must be built before the row is cleared below.
        if (m_writers.met_actualizadehistosoc(movement(key, row.nmtoprinci.rounded(2), row.nmtointere.rounded(2), consecutive,
                                                       v.vpbc_cmovicusor, {ref, refType})) < 1) {
            fail(m_writers.problem(), false);
            return false;
        }
        m_ctx.curdededucaso01.edit(at, [](LiquidationProduct& r) {
            r.nmtoprinci = Decimal();
            r.nmtointere = Decimal();
        });
    }
    return true;
}

bool ProductCancellation::creditDestinations(const Pairs& pairs, const QString& entryNumber, const QString& entryType) {
    const LiquidationValues& v = m_ctx.values;
    const std::pair<QString, QString> refs = reference(entryNumber, entryType);
    std::vector<int> rows;
    for (int i = 0; i < m_ctx.curdededucaso01.size(); ++i)
        if (amongProductCodes(m_ctx.curdededucaso01.at(i).ccoddeducc, pairs.destinations)) rows.push_back(i);
    // Holding no destination product is not a failure: the pass goes on without a credit.
    if (rows.empty()) return true;

    // Credits one instance: draws its number, updates the instance and then writes the movement.
    // On false the problem is already recorded, so callers only pass the result on.
    auto credit = [&](int at, const Decimal& amount) {
        const LiquidationProduct row = m_ctx.curdededucaso01.at(at);
        const qint64 consecutive = consecutiveOf(v.vpbc_cmovicusde);
        if (consecutive == -1) {
            fail(negativeConsecutiveMessage());
            return false;
        }
        const InstanceKey key{row.cidasociad, row.ccoddeducc, row.cnumdeducc};
        if (m_writers.met_actualizadededucaso(key, amount, Decimal(), m_today, row.cnumepagos) < 1) {
            fail(m_writers.problem(), false);
            return false;
        }
        MovementValues m = movement(key, amount, Decimal(), consecutive, v.vpbc_cmovicusde, refs);
        // For a credit the movement also states the resulting balance, which is the credited
        // amount itself.
        m.principalBalance = amount;
        if (m_writers.met_actualizadehistosoc(m) < 1) {
            fail(m_writers.problem(), false);
            return false;
        }
        return true;
    };
    // Changes the list in memory only, and by product code rather than by instance: every row of
    // that product takes the amount, replacing what it showed.
    auto showOnProduct = [&](const QString& product, const Decimal& amount) {
        for (int i = 0; i < m_ctx.curdededucaso01.size(); ++i)
            if (sameProductCode(m_ctx.curdededucaso01.at(i).ccoddeducc, product))
                m_ctx.curdededucaso01.edit(i, [&](LiquidationProduct& r) {
                    r.nmtoprinci = amount;
                    r.nmtointere = Decimal();
                });
    };
    if (!pairs.twin) {
        // Only the first destination instance receives the custody amount.
        if (!credit(rows.front(), pairs.custodyAmount)) return false;
        showOnProduct(m_ctx.curdededucaso01.at(rows.front()).ccoddeducc, pairs.custodyAmount);
        return true;
    }
    for (int at : rows) {
        const QString product = m_ctx.curdededucaso01.at(at).ccoddeducc;
        for (size_t k = 0; k < 4; ++k) {
            // Only a negative amount is skipped; a pair with zero is still credited, drawing a
            // number and writing its movement. Blank and foreign destinations drop out through the
            // code comparison.
            if (!sameProductCode(product, pairs.pairDestinations[k]) || pairs.pairAmounts[k] < Decimal()) continue;
            if (!credit(at, pairs.pairAmounts[k])) return false;
            showOnProduct(product, pairs.pairAmounts[k]);
        }
    }
    return true;
}

}  // namespace members::liquidation
