/*
 * Keeps the ledger lines of a bank document in a cursor, with row 0 as the bank's own line, and
 * applies the rules that tie account, amount, rate and distribution together. Edits come in two
 * stages: methods such as setAccount and amountTyped store a value, then accountLeft and
 * amountLeft look up the account, offer a distribution and refresh the totals. The currency and
 * rates given to setCurrency decide how later steps fill the rate column. At the end documentLines
 * turns the rows into plain values for saving. Accounts are stored without their mask and masked
 * again for queries and dialogs.
 */
#include "BankDocumentLines.h"

#include "db/Connection.h"
#include "db/DataSession.h"
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/AccountCode.h"
#include "services/Dialogs.h"

namespace banklines {

namespace {

const QString kAccount = QStringLiteral("ccuentacon");
const QString kDescription = QStringLiteral("cdescripci");
const QString kDebit = QStringLiteral("nmontodebe");
const QString kCredit = QStringLiteral("nmontohabe");
const QString kReference = QStringLiteral("cdocurefer");
// Written together with cdocurefer by setReference, and copied with it when a line is added.
const QString kShown = QStringLiteral("crefemostr");
const QString kDetail = QStringLiteral("cdetalleli");
const QString kRate = QStringLiteral("ntipocambi");
const QString kNumber = QStringLiteral("nnumelinea");
const QString kDistribution = QStringLiteral("cnombrcurs");
const QString kCentre = QStringLiteral("ccodcentro");

const QString& sideField(Side side) { return side == Side::Debit ? kDebit : kCredit; }

}  // namespace

QStringList BankDocumentLines::columns() {
    return {QStringLiteral("ctipasient"), QStringLiteral("cnumasient"), kAccount, kDescription, QStringLiteral("ctipomovim"),
            kDebit, kCredit, kReference, kDetail, kRate, kNumber, kDistribution, kCentre, kShown};
}

BankDocumentLines::BankDocumentLines(Connection& c, DataSession& session, Cursor& lines, Settings settings,
                                     const Cursor& centres)
    : m_c(c), m_session(session), m_lines(lines), m_settings(std::move(settings)), m_centres(centres) {
    // A cursor that already has these columns in this order keeps its rows; any other is reset to
    // them, since the methods below rely on these names.
    if (m_lines.columns() != columns()) m_lines.reset(columns());
}

int BankDocumentLines::count() const { return m_lines.rowCount(); }

bool BankDocumentLines::hasCentres() const { return !m_centres.isEmpty(); }

QString BankDocumentLines::masked(const QString& account) const {
    // Removing the mask first lets the account arrive with or without it and gives the same
    // result. A blank account stays blank instead of becoming an empty mask, which lookUp relies
    // on to skip its query.
    const QString bare = accountcode::unmasked(account.trimmed());
    return bare.isEmpty() ? QString() : accountcode::masked(bare, m_settings.mask);
}

Decimal BankDocumentLines::amount(int row, Side side) const { return m_lines.value(row, sideField(side)).toDecimal(); }

void BankDocumentLines::setCurrency(bool local, const Decimal& buying, const Decimal& selling) {
    m_local = local;
    // In the local currency both rates are zero, and callers use 1 without asking rateOf. Lines
    // already present keep their old rate until applyRates runs.
    m_buying = local ? Decimal() : buying;
    m_selling = local ? Decimal() : selling;
}

// ---------------------------------------------------------------------------- the set

void BankDocumentLines::clear() {
    m_lines.clear();
    m_totals = Totals();
}

void BankDocumentLines::newDocument() {
    clear();
    m_lines.appendNamed({{kNumber, qint64(1)}, {kAccount, QString()}, {kDescription, QString()}, {kDebit, Decimal()},
                         {kCredit, Decimal()}, {kReference, QString()}, {kShown, QString()}, {kDetail, QString()},
                         {kRate, Decimal(1)}, {kDistribution, QString()}, {kCentre, QString()}});
    m_lines.first();
    recomputeTotals();
}

void BankDocumentLines::ensureLine() {
    if (m_lines.isEmpty()) newDocument();
}

void BankDocumentLines::setBankLine(const QString& type, const Decimal& documentAmount, const QString& account) {
    ensureLine();
    // Row 0 belongs to the bank. Its account is stored even when the look-up fails, with a blank
    // description.
    m_lines.replace(0, kAccount, accountcode::unmasked(account.trimmed()));
    const std::optional<Account> found = lookUp(account);
    m_lines.replace(0, kDescription, found ? found->description : QString());
    const bool debit = bankdocs::bankLineIsDebit(type.trimmed());
    const Decimal a = documentAmount.rounded(2);
    // Both sides are written, so a change of document type can't leave the old amount behind. For
    // 1,500.00 on a debit type the row gets debit 1,500.00 and credit 0; on a credit type, the
    // reverse.
    m_lines.replace(0, kDebit, debit ? a : Decimal());
    m_lines.replace(0, kCredit, debit ? Decimal() : a);
    // Comes after the account is stored, because in a foreign currency the rate depends on the
    // account in the row.
    applyRates();
    recomputeTotals();
}

void BankDocumentLines::applyRates() {
    for (int r = 0; r < m_lines.rowCount(); ++r)
        m_lines.replace(r, kRate, m_local ? Decimal(1) : rateOf(m_lines.value(r, kAccount).toString()));
}

// ---------------------------------------------------------------------------- accounts

std::optional<Account> BankDocumentLines::lookUp(const QString& account, const QString& centre) const {
    // The catalogue is searched by the masked code, while the rows hold the bare one. Only
    // accounts with cauxiliarc set to S are found, so any other account counts as unknown here.
    const QString code = masked(account);
    if (code.isEmpty()) return std::nullopt;
    QString sql = QStringLiteral("SELECT cdescripci, crangocont, ccodmoneda FROM cocatalogo WHERE ccuentacon = ?"
                                 " AND cauxiliarc = 'S'");
    Params params{code};
    // With a centre, the account must also accept cost centres and be linked to this one. The
    // parameter is added right after its placeholder, which keeps the two in the same order.
    if (!centre.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ccentrocos = 'S' AND ccuentacon IN (SELECT ccuentadis FROM codisdptcd WHERE ccodcentro = ?)");
        params.push_back(centre.trimmed());
    }
    Cursor found;
    // A failed look-up counts as not found: the line check refuses the line later.
    if (!m_c.exec(sql, params, &found) || found.isEmpty()) return std::nullopt;
    return Account{found.value(0, kDescription).toString().trimmed(), found.value(0, QStringLiteral("crangocont")).toString().trimmed(),
                   found.value(0, QStringLiteral("ccodmoneda")).toString().trimmed()};
}

bool BankDocumentLines::lookUpLine(int row) {
    if (row < 0 || row >= count()) return false;
    // The centre's condition holds in the local grid only, while centres are offered.
    const QString centre = m_local && hasCentres() ? m_lines.value(row, kCentre).toString() : QString();
    const std::optional<Account> found = lookUp(m_lines.value(row, kAccount).toString(), centre);
    // When the account isn't found the description is blanked but the account stays in the row, so
    // the user can see and correct it.
    m_lines.replace(row, kDescription, found ? found->description : QString());
    return found.has_value();
}

void BankDocumentLines::accountLeft(int row) {
    if (row < 0 || row >= count()) return;
    // The order matters: the distribution may replace the line's amount, so the totals are
    // computed last. It is offered here only if the row already has an amount, on the side that
    // holds it.
    lookUpLine(row);
    if (!m_local) m_lines.replace(row, kRate, rateOf(m_lines.value(row, kAccount).toString()));
    if ((amount(row, Side::Debit) + amount(row, Side::Credit)).signum() > 0)
        offerDistribution(row, amount(row, Side::Debit).signum() > 0 ? Side::Debit : Side::Credit);
    recomputeTotals();
}

void BankDocumentLines::setAccount(int row, const QString& account) {
    if (row < 0 || row >= count()) return;
    // Stores the text without checking it; the look-up follows in accountLeft.
    m_lines.replace(row, kAccount, accountcode::unmasked(account.trimmed()));
}

bool BankDocumentLines::chooseAccount(int row, const QString& account) {
    if (row < 0 || row >= count()) return false;
    // Unlike setAccount, this leaves the row untouched when the account isn't found.
    const std::optional<Account> found = lookUp(account);
    if (!found) return false;
    m_lines.replace(row, kAccount, accountcode::unmasked(account.trimmed()));
    m_lines.replace(row, kDescription, found->description);
    return true;
}

QString BankDocumentLines::searchFilter(int row, Params* params) const {
    // The prefix c. must be the alias of the catalogue in the query that uses this filter. A row
    // outside the set, or one without a centre, gives the first condition alone and no parameter.
    QString filter = QStringLiteral("c.cauxiliarc = 'S'");
    const QString centre = row >= 0 && row < count() ? m_lines.value(row, kCentre).toString().trimmed() : QString();
    if (!centre.isEmpty()) {
        filter += QStringLiteral(" AND c.ccuentacon IN (SELECT ccuentadis FROM codisdptcd WHERE ccodcentro = ?)");
        params->push_back(centre);
    }
    return filter;
}

Decimal BankDocumentLines::rateOf(const QString& account) const {
    const std::optional<Account> found = lookUp(account);
    // The first letter of the account's range picks the rate: A, D, G and K take the buying rate,
    // C does so only under client0307, and the rest, an unknown account included, take the selling
    // rate. With 36.50 buying and 36.80 selling, a range starting with g gives 36.50 and an
    // account not found gives 36.80.
    const QChar letter = found && !found->range.isEmpty() ? found->range.at(0).toUpper() : QChar();
    const bool buying = letter == u'A' || letter == u'G' || letter == u'K' || letter == u'D' ||
                        (letter == u'C' && m_settings.client0307);
    return (buying ? m_buying : m_selling).rounded(2);
}

// ---------------------------------------------------------------------------- amounts

void BankDocumentLines::amountTyped(int row, Side side, const Decimal& value) {
    if (row < 0 || row >= count()) return;
    // A line carries its amount on one side. Typing 50 as debit in a row with 80 as credit leaves
    // debit 50 and credit 0. The totals wait for amountLeft.
    m_lines.replace(row, sideField(side), value.rounded(2));
    const Side other = side == Side::Debit ? Side::Credit : Side::Debit;
    if (amount(row, other).signum() > 0) m_lines.replace(row, sideField(other), Decimal());
}

void BankDocumentLines::amountLeft(int row, Side side) {
    if (row < 0 || row >= count()) return;
    // A negative amount is turned into zero when the field is left, not while it is being typed.
    if (amount(row, side).isNegative()) m_lines.replace(row, sideField(side), Decimal());
    if (amount(row, side).signum() > 0) offerDistribution(row, side);
    recomputeTotals();
}

void BankDocumentLines::offerDistribution(int row, Side side) {
    // Nothing is offered when the screen gave no dialog or when the row already names a
    // distribution. The first line of a payment request is left out too.
    if (!m_dialogs.distribution || !m_lines.value(row, kDistribution).toString().trimmed().isEmpty()) return;
    if (m_settings.paymentRequest && row == 0) return;
    // The total of the other column, as it stands with this line's amount.
    recomputeTotals();
    // The dialog gets the total of the opposite side. For a credit line in a document with debits
    // of 300 and credits of 200, it receives 300.
    const bool credit = amount(row, Side::Credit).signum() > 0;
    const QString name =
        m_dialogs.distribution(masked(m_lines.value(row, kAccount).toString()),
                               credit ? m_totals.vpbn_montodebit : m_totals.vpbn_montohaber).trimmed();
    m_lines.replace(row, kDistribution, name);
    // An empty name means that no distribution was made, so the offer comes back the next time the
    // field is left.
    if (name.isEmpty() || !m_session.has(name)) return;
    const std::vector<DistributionShare> shares = distribution::sharesOf(m_session.cursor(name));
    // When the shares are amounts, their sum becomes the line's amount, so both agree; for other
    // kinds the amount stays. Both callers recompute the totals afterwards.
    if (!shares.empty() && shares.front().ntipodistr == distribution::kByAmount)
        m_lines.replace(row, sideField(side), distribution::sumOfShares(shares).rounded(2));
}

bool BankDocumentLines::needsForeignAmount(int row) const {
    // Applies under client0272 in a local-currency document, for an account kept in another
    // currency. An unknown account or one with a blank currency answers false.
    if (!m_settings.client0272 || !m_local || row < 0 || row >= count()) return false;
    const std::optional<Account> found = lookUp(m_lines.value(row, kAccount).toString());
    return found && !found->currency.isEmpty() && found->currency != m_settings.localCurrency.trimmed();
}

Side BankDocumentLines::foreignAmount(int row, Side side) {
    if (!m_dialogs.foreignAmount || row < 0 || row >= count()) return side;
    Decimal rate = m_lines.value(row, kRate).toDecimal();
    // A zero rate counts as 1 to avoid dividing by zero. A line of 3,650.00 at a rate of 36.50
    // opens the dialog with 100.00.
    const Decimal divisor = rate.isZero() ? Decimal(1) : rate;
    const ForeignAnswer a =
        m_dialogs.foreignAmount(masked(m_lines.value(row, kAccount).toString()), rate, amount(row, side) / divisor, side);
    // The answer may change the side, so both columns are rewritten and the new side is returned
    // to the caller.
    m_lines.replace(row, kDebit, a.side == Side::Debit ? a.amount.rounded(2) : Decimal());
    m_lines.replace(row, kCredit, a.side == Side::Credit ? a.amount.rounded(2) : Decimal());
    m_lines.replace(row, kRate, Decimal(1));   // the amount is in the local currency now
    return a.side;
}

// ---------------------------------------------------------------------------- centre, texts

void BankDocumentLines::setCentre(int row, const QString& centre) {
    if (row < 0 || row >= count()) return;
    m_lines.replace(row, kCentre, centre.trimmed());
    // The account is typed or searched again among those the centre allows.
    if (!centre.trimmed().isEmpty()) {
        m_lines.replace(row, kAccount, QString());
        m_lines.replace(row, kDescription, QString());
    }
}

void BankDocumentLines::setReference(int row, const QString& reference) {
    if (row < 0 || row >= count()) return;
    m_lines.replace(row, kReference, reference);
    m_lines.replace(row, kShown, reference);
}

void BankDocumentLines::setDetail(int row, const QString& detail) {
    if (row >= 0 && row < count()) m_lines.replace(row, kDetail, detail);
}

// ---------------------------------------------------------------------------- lines

bool BankDocumentLines::check() {
    // Stops at the first line with no amount or with an unknown account and makes it the current
    // row, so the user lands on it. The outcome also stays in prp_validcampo. A set without lines
    // passes.
    prp_validcampo = true;
    for (int r = 0; r < count() && prp_validcampo; ++r) {
        const bool noAmount = (amount(r, Side::Debit) + amount(r, Side::Credit)).isZero();
        if (noAmount || !lookUp(m_lines.value(r, kAccount).toString())) {
            prp_validcampo = false;
            m_lines.goTo(r);
            ::Dialogs::current().message(m_settings.paymentRequest ? kRequestLineRefused : kInconsistency, kTitle,
                                         ::Dialogs::Icon::Stop);
            return false;
        }
    }
    return true;
}

int BankDocumentLines::addLine() {
    if (!check()) return -1;
    // An empty set passes check, so last can be -1 here and the texts to copy are then blank.
    const int last = count() - 1;
    const QString reference = last >= 0 ? m_lines.value(last, kReference).toString() : QString();
    const QString shown = last >= 0 ? m_lines.value(last, kShown).toString() : QString();
    const QString detail = last >= 0 ? m_lines.value(last, kDetail).toString() : QString();
    // The totals as the lines stand: a line added by Insert, or one removed, has not been
    // counted yet, and a second balancing line would unbalance the document again.
    recomputeTotals();
    const Decimal debit = m_totals.vpbn_montodebit, credit = m_totals.vpbn_montohaber;
    const Decimal gap = (debit - credit).abs();
    // The new line proposes the amount that balances the document: debits of 1,000 and credits of
    // 750 give a credit of 250, and equal totals leave both sides at zero. It has no account yet,
    // so in a foreign currency it starts with the selling rate, as rateOf gives for an unknown
    // account.
    const int row = m_lines.appendNamed({{kNumber, qint64(count() + 1)}, {kAccount, QString()}, {kDescription, QString()},
                                         {kDebit, debit < credit ? gap : Decimal()}, {kCredit, debit > credit ? gap : Decimal()},
                                         {kReference, reference}, {kShown, shown}, {kDetail, detail},
                                         {kRate, m_local ? Decimal(1) : m_selling.rounded(2)}, {kDistribution, QString()},
                                         {kCentre, QString()}});
    m_lines.goTo(row);
    m_totals.vpbn_numelineas = count();
    return row;
}

void BankDocumentLines::removeLine(int row) {
    if (row < 0 || row >= count()) return;
    // The distribution's name is read and its cursor closed before the row goes, since the row
    // holds that name.
    const QString set = m_lines.value(row, kDistribution).toString().trimmed();
    if (!set.isEmpty()) m_session.close(set);
    m_lines.remove(row);
    // Line numbers stay consecutive from 1: removing the second of four lines leaves 1, 2 and 3.
    // Of the totals, only the line count is refreshed here.
    renumber();
    m_lines.last();
    m_totals.vpbn_numelineas = count();
}

void BankDocumentLines::renumber() {
    for (int r = 0; r < count(); ++r) m_lines.replace(r, kNumber, qint64(r + 1));
}

void BankDocumentLines::recomputeTotals() {
    Totals t;
    for (int r = 0; r < count(); ++r) {
        t.vpbn_montodebit += amount(r, Side::Debit);
        t.vpbn_montohaber += amount(r, Side::Credit);
    }
    // Positive when the debits exceed the credits, negative in the opposite case, zero when the
    // document balances.
    t.vpbn_diferencia = t.vpbn_montodebit - t.vpbn_montohaber;
    t.vpbn_numelineas = count();
    m_totals = t;
}

std::vector<bankdocs::DocumentLine> BankDocumentLines::documentLines() const {
    std::vector<bankdocs::DocumentLine> out;
    for (int r = 0; r < count(); ++r) {
        bankdocs::DocumentLine l;
        l.ccuentacon = m_lines.value(r, kAccount).toString().trimmed();
        // A row without an account is left out, so the result can be shorter than count().
        if (l.ccuentacon.isEmpty()) continue;
        l.nmontodebe = amount(r, Side::Debit);
        l.nmontohabe = amount(r, Side::Credit);
        l.cdocurefer = m_lines.value(r, kReference).toString();
        l.cdetalleli = m_lines.value(r, kDetail).toString();
        const Decimal rate = m_lines.value(r, kRate).toDecimal();
        // A stored rate of zero goes out as 1.
        l.ntipocambi = rate.isZero() ? Decimal(1) : rate;
        l.ccodcentro = m_lines.value(r, kCentre).toString().trimmed();
        const QString set = m_lines.value(r, kDistribution).toString().trimmed();
        // The row holds just the name of the distribution; its shares are read from the session
        // now and are attached if that cursor is still open.
        if (!set.isEmpty() && m_session.has(set)) l.distribution = distribution::sharesOf(m_session.cursor(set));
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace banklines
