#include "PeriodFigures.h"
#include "TextTests.h"

#include "formas/statements/sections/StatementSections.h"
#include "formas/statements/selection/RunLists.h"
#include "formas/statements/selection/StatementRates.h"
#include "db/BoundList.h"
#include "db/Connection.h"
#include "db/KeyTests.h"
#include "services/ErrorLog.h"
#include "services/SqlErrors.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

namespace statements {

namespace {

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

bool isProductLine(const StatementLine& l) { return typeIs(l, u'D'); }

// A row of the window's movements by its group: its first five cells (the instance,
// origin and operator) as stored, a null apart from every text, found through the row
// itself instead of a text joined of them.
struct GroupHash {
    size_t operator()(const Cursor::Row* row) const {
        size_t h = 0;
        for (size_t c = 0; c < 5; ++c) {
            const Value& v = (*row)[c];
            h = qHashMulti(h, v.isNull(), v.isText() ? qHash(v.textView()) : qHash(v.toString()));
        }
        return h;
    }
};
struct SameGroup {
    bool operator()(const Cursor::Row* a, const Cursor::Row* b) const {
        for (size_t c = 0; c < 5; ++c) {
            const Value &x = (*a)[c], &y = (*b)[c];
            if (x.isNull() != y.isNull() || !sameText(x, y, true)) return false;
        }
        return true;
    }
};

}  // namespace

PeriodFigures::PeriodFigures(Connection& c, const RunOptions& options, StatementRates& rates, Message message)
    : m_conn(c), m_opt(options), m_rates(rates), m_message(std::move(message)), m_credits(c, options),
      m_kind(productComputationFor(options)) {}

bool PeriodFigures::fail(bool engine) {
    // The reads of computations C and D say it with a trailing blank.
    QString text = QStringLiteral("Inconsistencia al seleccionar datos");
    if (m_kind == ProductComputation::C || m_kind == ProductComputation::D) text += QLatin1Char(' ');
    if (engine) {
        errorlog::recordLast(m_opt.screen, m_conn);
        text += QLatin1Char('\n') + sqlErrorMessage(m_conn);
    }
    m_message(text, QStringLiteral("Mensaje de Inconsistencia"));
    return false;
}

std::vector<PeriodFigures::Read> PeriodFigures::productReads() const {
    std::vector<Read> reads{{QStringLiteral("SELECT d.ccoddeducc, d.ccodmoneda, m.cdescmoned, d.ccalccapit FROM decdeducci d"
                                            " LEFT JOIN comoneda m ON m.ccodmoneda = d.ccodmoneda"),
                             {}}};
    if (m_kind == ProductComputation::E) reads.push_back({QStringLiteral("SELECT cmonelocal FROM coparametr"), {}});
    return reads;
}

bool PeriodFigures::readProducts() {
    if (m_products) return true;
    const std::vector<Read> reads = productReads();
    Cursor rows;
    if (!m_conn.exec(reads[0].first, reads[0].second, &rows)) return false;
    m_products.emplace();
    for (int r = 0; r < rows.rowCount(); ++r)
        m_products->insert(rows.value(r, 0).toString().trimmed(),
                           {rows.value(r, 1).toString().trimmed(), rows.value(r, 2).toString().trimmed(),
                            rows.value(r, 3).toString().trimmed()});
    if (reads.size() > 1) {
        Cursor local;
        if (!m_conn.exec(reads[1].first, reads[1].second, &local)) return false;
        m_localCurrency = local.isEmpty() ? QString() : local.value(0, 0).toString().trimmed();
    }
    return true;
}

std::optional<PeriodFigures::Read> PeriodFigures::movementsRead(const QStringList& ids, const FigureWindow& window) const {
    // The summary rows walk the lines themselves: no computation of theirs takes the
    // window's movement sums.
    if (ids.isEmpty() || m_kind == ProductComputation::Summary) return std::nullopt;
    // SQLite reaches the movements by member alone and tests each one's day: compared as
    // the column, the bound day had the column's numeric affinity tried on it at every
    // test; the day is kept as its ISO text, so comparing it as text is the same test.
    const QString day = m_conn.isPostgres() ? QStringLiteral("h.dfechamovi") : QStringLiteral("CAST(h.dfechamovi AS TEXT)");
    if (!m_conn.isPostgres()) {
        // SQLite's GROUP BY sorted the window's movements through a temporary tree and
        // summed them with the exact SUM, about half of the read: there the movements come
        // one a row and readMovements adds them up (exactly, as that SUM does).
        const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("h.cidasociad"), ids);
        Params params = in.params;
        params.push_back(dayStart(window.start));
        params.push_back(dayStart(window.end.addDays(1)));
        return Read{QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.corigmovim, t.coperadora,"
                                   " h.nmontomovi, h.nintermovi, h.ncomisinte FROM dehistosoc h INNER JOIN detipmovim t"
                                   " ON t.ccodmovimi = h.ctipomovim WHERE ") +
                        in.sql + QStringLiteral(" AND ") + day + QStringLiteral(" >= ? AND ") + day + QStringLiteral(" < ?"),
                    params};
    }
    // PostgreSQL reads each member's movements through the member's index, whatever the
    // statistics, the window tested on each: as an index condition beside the member, on
    // statistics taken before the load, the window let the index of the day read every
    // member's movements of the window under each member (keytest::onRow keeps it out of
    // the indexes' reach); the server groups them.
    const QString inWindow = day + QStringLiteral(" >= ? AND ") + day + QStringLiteral(" < ?");
    const SqlFilter movements =
        listedByKey(m_conn, ids, QStringLiteral("dehistosoc"), QStringLiteral("h"), QStringLiteral("cidasociad"),
                    {keytest::onRow(inWindow), {dayStart(window.start), dayStart(window.end.addDays(1))}});
    return Read{QStringLiteral("SELECT h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.corigmovim, t.coperadora,"
                               " SUM(h.nmontomovi), SUM(h.nintermovi), SUM(h.ncomisinte) FROM ") +
                    movements.sql +
                    QStringLiteral(" INNER JOIN detipmovim t ON t.ccodmovimi = h.ctipomovim"
                                   " GROUP BY h.cidasociad, h.ccoddeducc, h.cnumdeducc, h.corigmovim, t.coperadora"),
                movements.params};
}

bool PeriodFigures::readMovements(const QStringList& ids) {
    m_movements.clear();
    const auto read = movementsRead(ids, *m_window);
    if (!read) return true;
    Cursor rows;
    if (!m_conn.exec(read->first, read->second, &rows)) return false;
    // Rows of one group (the instance, origin and operator as stored, each text exactly as
    // the engine's GROUP BY tells them apart) go into one sum, in the order the groups
    // first come; PostgreSQL's rows are grouped already and each makes its own.
    std::unordered_map<const Cursor::Row*, size_t, GroupHash, SameGroup> groups;
    if (!m_conn.isPostgres()) groups.reserve(size_t(rows.rowCount()));
    std::vector<InstanceKey> keys;
    std::vector<MovementSum> sums;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Cursor::Row& row = std::as_const(rows).row(r);
        size_t at = sums.size();
        if (!m_conn.isPostgres()) at = groups.try_emplace(&row, sums.size()).first->second;
        if (at == sums.size()) {
            keys.emplace_back(row[0].toString(), row[1].toString(), row[2].toString());
            sums.push_back({row[3].toString().trimmed(), row[4].toString().trimmed(), {}, {}, {}});
        }
        MovementSum& m = sums[at];
        m.amount += row[5].toDecimal();
        m.interest += row[6].toDecimal();
        m.commission += row[7].toDecimal();
    }
    m_movements.reserve(qsizetype(sums.size()));
    for (size_t g = 0; g < sums.size(); ++g) m_movements[keys[g]].push_back(std::move(sums[g]));
    return true;
}

std::optional<PeriodFigures::Read> PeriodFigures::snapshotsRead(const QStringList& ids, const FigureWindow& window) const {
    const bool closingInterest = m_kind == ProductComputation::C && m_opt.sections.history;
    if (ids.isEmpty() || !(closingInterest || m_kind == ProductComputation::E)) return std::nullopt;
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("cidasociad"), ids);
    Params params = in.params;
    params.push_back(dayStart(window.end.addDays(1)));
    return Read{QStringLiteral("SELECT cidasociad, ccoddeducc, cnumdeducc, dpercierre, nmtoprinci, nmtointere"
                               " FROM dehdeducas WHERE ") +
                    in.sql + QStringLiteral(" AND dpercierre < ? ORDER BY dpercierre DESC"),
                params};
}

bool PeriodFigures::readSnapshots(const QStringList& ids) {
    m_snapshots.clear();
    const auto read = snapshotsRead(ids, *m_window);
    if (!read) return true;
    Cursor rows;
    if (!m_conn.exec(read->first, read->second, &rows)) return false;
    for (int r = 0; r < rows.rowCount(); ++r)
        m_snapshots[InstanceKey(rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString())].push_back(
            {rows.value(r, 3).toDate(), rows.value(r, 4).toDecimal(), rows.value(r, 5).toDecimal()});
    return true;
}

PeriodFigures::BlockLines PeriodFigures::blockLines(const QStringList& ids,
                                                    const std::map<QString, std::vector<StatementLine>>& lines) {
    // Each member's lines found and walked once.
    BlockLines b;
    std::vector<QString> loans;
    for (const QString& id : ids) {
        const auto it = lines.find(id);
        if (it == lines.end()) continue;
        bool products = false, credits = false;
        for (const StatementLine& l : it->second) {
            products = products || isProductLine(l);
            if (!typeIs(l, u'P')) continue;
            credits = true;
            // A line that carries its credit's life interest needs no read of it.
            if (l.lifeInterest) continue;
            // A loan's lines come together (a line a transaction in movement mode): each
            // run of them gives its operation once, and the sort below has fewer to order.
            const QStringView operation = QStringView(l.operacion).trimmed();
            if (loans.empty() || loans.back() != operation) loans.push_back(operation.toString());
        }
        if (products) b.products << id;
        if (credits) b.credits << id;
    }
    std::sort(loans.begin(), loans.end());
    loans.erase(std::unique(loans.begin(), loans.end()), loans.end());
    b.operations = QStringList(loans.begin(), loans.end());
    return b;
}

PeriodFigures::BlockLines PeriodFigures::linesOf(const QStringList& ids,
                                                 const std::map<QString, std::vector<StatementLine>>& lines) {
    std::optional<LinesFound> found = std::exchange(m_linesFound, std::nullopt);
    if (found && found->lines == &lines && found->ids == ids) return std::move(found->found);
    return blockLines(ids, lines);
}

std::vector<PeriodFigures::Read> PeriodFigures::blockReads(const QStringList& ids,
                                                           const std::map<QString, std::vector<StatementLine>>& lines) {
    m_linesFound = LinesFound{ids, &lines, blockLines(ids, lines)};
    const BlockLines& b = m_linesFound->found;
    if (b.products.isEmpty() && b.credits.isEmpty()) return {};
    const std::optional<FigureWindow> window = knownWindow();
    if (!window) return {};
    std::vector<Read> reads;
    if (!m_products) reads = productReads();
    if (b.products != m_readBeforeLines)
        for (auto read : {movementsRead(b.products, *window), snapshotsRead(b.products, *window)})
            if (read) reads.push_back(std::move(*read));
    if (!loansReadFor(ids, b))
        for (Read& read : m_credits.reads(b.credits, b.operations, *window)) reads.push_back(std::move(read));
    return reads;
}

bool PeriodFigures::loansReadFor(const QStringList& ids, const BlockLines& b) const {
    return m_loansRead && !b.credits.isEmpty() && m_loansRead->ids == ids &&
           std::includes(m_loansRead->operations.begin(), m_loansRead->operations.end(), b.operations.begin(), b.operations.end());
}

std::vector<PeriodFigures::Read> PeriodFigures::readsForLoans(const QStringList& ids, QStringList operations) {
    m_loansRead.reset();
    const std::optional<FigureWindow> window = knownWindow();
    if (m_opt.sections.vpbc_opcion != 1 || ids.isEmpty() || operations.isEmpty() || !window) return {};
    // In blockLines' order, for the lines' operations to be found among them.
    std::sort(operations.begin(), operations.end());
    operations.erase(std::unique(operations.begin(), operations.end()), operations.end());
    std::vector<Read> reads = m_credits.reads(ids, operations, *window);
    m_loansRead = LoansRead{ids, std::move(operations)};
    return reads;
}

std::optional<FigureWindow> PeriodFigures::knownWindow() const {
    if (m_window) return m_window;
    if (m_opt.sections.fromPreviousClosing && !m_closings) return std::nullopt;
    return figureWindow(m_opt, m_closings.value_or(std::vector<QDate>{}));
}

std::vector<PeriodFigures::Read> PeriodFigures::readsBeforeLines(const QStringList& ids) {
    m_readBeforeLines.clear();
    m_loansRead.reset();
    const std::optional<FigureWindow> window = knownWindow();
    if (ids.isEmpty() || !window) return {};
    std::vector<Read> reads;
    for (auto read : {movementsRead(ids, *window), snapshotsRead(ids, *window)})
        if (read) reads.push_back(std::move(*read));
    if (!reads.empty()) m_readBeforeLines = ids;
    return reads;
}

bool PeriodFigures::startBlock(const QStringList& ids, const std::map<QString, std::vector<StatementLine>>& lines) {
    const BlockLines b = linesOf(ids, lines);
    m_blockRead = !b.products.isEmpty() || !b.credits.isEmpty();
    if (!m_blockRead) return true;
    if (!m_window) {
        if (m_opt.sections.fromPreviousClosing && !m_closings) {
            auto read = met_llenacierre(m_conn, {}, m_opt.screen);
            if (!read) return fail();
            m_closings = std::move(*read);
        }
        m_window = figureWindow(m_opt, m_closings.value_or(std::vector<QDate>{}));
        // No earlier closing to start from: the read cannot be formed.
        if (!m_window) return fail(false);
    }
    const auto credits = [&] {
        return loansReadFor(ids, b) ? m_credits.read(ids, m_loansRead->operations, *m_window, b.operations)
                                    : m_credits.read(b.credits, b.operations, *m_window);
    };
    if (!readProducts() || !readMovements(b.products) || !readSnapshots(b.products) || !credits()) return fail();
    return true;
}

std::optional<Decimal> PeriodFigures::factorOf(const QString& product) {
    static const Product none;
    const auto found = m_products->constFind(product);
    const Product& p = found != m_products->constEnd() ? *found : none;
    if (m_kind != ProductComputation::E) {
        const auto it = m_opt.sections.productFactors.find(p.currency);
        return it != m_opt.sections.productFactors.end() ? it->second : Decimal(1);
    }
    // Computation E converts by the product's own factor: 1 in the local currency,
    // otherwise the buying rate of the statement date (a rate of 0 counts as none given).
    if (p.currency == m_localCurrency) return Decimal(1);
    const QDate on = m_opt.sections.history ? m_opt.sections.closing : m_opt.workingDate;
    const std::optional<Decimal> rate = m_rates.rateOn(on, p.currencyName);
    if (!rate) return std::nullopt;
    return rate->isZero() ? Decimal(1) : *rate;
}

bool PeriodFigures::productFigures(MemberStatement& member, std::vector<StatementLine>& summaries) {
    // The products in the order of member, instance and product code (each without
    // surrounding blanks), each with its lines in their order. Consecutive lines of one
    // instance (its movements) make a run; the runs are sorted by those, stably, and the
    // runs of one instance taken together in their order.
    struct Run {
        QStringView member, instance, product;
        std::size_t begin, end;   // in `productLines`
    };
    std::vector<StatementLine*> productLines;
    std::vector<Run> runs;
    for (StatementLine& l : member.lines) {
        if (!isProductLine(l)) continue;
        if (runs.empty() || !sameInstance(*productLines.back(), l))
            runs.push_back({QStringView(l.asociado).trimmed(), QStringView(l.operacion).trimmed(),
                            QStringView(l.deducc).trimmed(), productLines.size(), productLines.size()});
        productLines.push_back(&l);
        runs.back().end = productLines.size();
    }
    const auto order = [](const Run& a, const Run& b) {
        if (const int c = a.member.compare(b.member)) return c;
        if (const int c = a.instance.compare(b.instance)) return c;
        return a.product.compare(b.product);
    };
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) { return order(a, b) < 0; });
    std::vector<StatementLine*> own;
    for (std::size_t b = 0, e; b < runs.size(); b = e) {
        own.clear();
        for (e = b; e < runs.size() && order(runs[e], runs[b]) == 0; ++e)
            own.insert(own.end(), productLines.begin() + runs[e].begin, productLines.begin() + runs[e].end);
        Decimal principal, interper;
        for (const StatementLine* l : own) {
            principal += l->principal;
            if (QStringView(l->origen).trimmed() == QLatin1String("Intereses")) interper += l->monto_inter;
        }
        const Decimal interperShown = interper.rounded(2);
        for (StatementLine* l : own) l->interper = interperShown;
        if (m_kind == ProductComputation::Summary) {
            // The row is made on the product's first line and taken from the lines, which
            // the summary rows replace (no later step reads a product's first line again
            // but for its key, which a line taken from no longer matches).
            StatementLine& first = *own.front();
            summariseProduct(m_opt, {own.begin(), own.end()}, principal, first);
            summaries.push_back(std::move(first));
            continue;
        }
        const StatementLine& first = *own.front();
        const InstanceKey key(first.asociado, first.deducc, first.operacion);
        const QString& asociado = key.member;
        const QString& product = key.product;
        const std::optional<Decimal> factor = factorOf(product);
        if (!factor) return false;
        ProductInputs in;
        in.product = product;
        in.principal = principal;
        if (const auto it = m_movements.constFind(key); it != m_movements.constEnd()) {
            in.movements.reserve(it->size());
            for (const MovementSum& m : *it)
                in.movements.push_back({m.origin, m.op, m.amount * *factor, m.interest * *factor, m.commission * *factor});
        }
        if (!in.movements.empty()) in.capitalises = m_products->value(product).capitalises;
        if (m_kind == ProductComputation::D && product == QLatin1String("0010")) {
            // The "+" interest of the member's products 0011 to 0013, any instance, any origin.
            for (auto it = m_movements.cbegin(); it != m_movements.cend(); ++it) {
                const InstanceKey& other = it.key();
                if (other.member != asociado ||
                    !QStringList{QStringLiteral("0011"), QStringLiteral("0012"), QStringLiteral("0013")}.contains(other.product))
                    continue;
                const std::optional<Decimal> f = factorOf(other.product);
                for (const MovementSum& m : *it)
                    if (m.op == QLatin1String("+")) in.otherInterest += m.interest * f.value_or(Decimal(1));
            }
        }
        if (const auto it = m_snapshots.constFind(key); it != m_snapshots.constEnd())
            for (const Snapshot& s : *it) {
                if (s.day == m_opt.sections.closing) in.closingInterest = s.interest * *factor;
                if (!in.snapshotPrincipal && s.day < m_window->end) in.snapshotPrincipal = s.principal;
            }
        const ProductFigures f = statements::productFigures(m_opt, m_kind, *m_window, in);
        const Decimal previous = productPrevious(m_opt, in, f).value_or(Decimal()).rounded(2);
        // The figures as each of the product's lines shows them, rounded once.
        const Decimal deposits = f.deposits.rounded(2), withdrawals = f.withdrawals.rounded(2),
                      commission = f.ncomisinte.rounded(2);
        const std::optional<Decimal> interest = f.ninteract ? std::optional(f.ninteract->rounded(2)) : std::nullopt,
                                     otherInterest = f.notrosint ? std::optional(f.notrosint->rounded(2)) : std::nullopt,
                                     amortiza = f.amortiza ? std::optional(f.amortiza->rounded(2)) : std::nullopt;
        for (StatementLine* l : own) {
            l->ndepositos = deposits;
            l->nretiros = withdrawals;
            l->ncomisinte = commission;
            if (interest) l->ninteract = *interest;
            if (otherInterest) l->notrosint = *otherInterest;
            if (amortiza) l->amortiza = *amortiza;
            if (f.ccapitaliza) l->ccapitaliza = *f.ccapitaliza;
            l->nsaldoant = previous;
        }
    }
    return true;
}

bool PeriodFigures::figures(MemberStatement& member) {
    if (member.lines.empty()) return true;
    // The summary rows, at most one a line, moved in without the vector growing under them.
    std::vector<StatementLine> summaries;
    if (summarisedFormat(m_opt.format)) summaries.reserve(member.lines.size());
    if (m_blockRead) {
        if (!productFigures(member, summaries)) return false;
        m_credits.figures(member, *m_window, summaries);
    }
    if (!summarisedFormat(m_opt.format)) return true;
    // The summarised formats keep the summary rows only; client 0171 its availability
    // lines with a principal above 0 after them.
    if (m_opt.installation.isClient({"0171"}))
        for (const StatementLine& l : member.lines)
            if (l.tipo_b == QLatin1String("K") && l.principal > Decimal()) summaries.push_back(l);
    member.lines = std::move(summaries);
    return true;
}

}  // namespace statements
