#include "CreditFigures.h"
#include "TextTests.h"

#include "formas/statements/sections/StatementSections.h"

#include "db/BoundList.h"
#include "db/Connection.h"

#include <QSet>

#include <algorithm>

namespace statements {

namespace {

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

bool isLoanLine(const StatementLine& l) { return typeIs(l, u'P'); }

// The later of two receipt numbers: by value when both are numbers, else as texts.
bool laterReceipt(const QString& a, const QString& b) {
    bool an = false, bn = false;
    const qlonglong x = a.toLongLong(&an), y = b.toLongLong(&bn);
    return an && bn ? x > y : a > b;
}

// A transaction of a "-" payment type counts negative, any other positive.
Decimal signedBy(const CreditTransaction& t, const Decimal& v) { return t.op == QLatin1String("-") ? -v : v; }

// member1 + "|" + operation1 < member2 + "|" + operation2 as texts, without either joined:
// the credits' order.
bool joinedLess(QStringView member1, QStringView operation1, QStringView member2, QStringView operation2) {
    const qsizetype size1 = member1.size() + 1 + operation1.size(), size2 = member2.size() + 1 + operation2.size();
    const auto at = [](QStringView member, QStringView operation, qsizetype i) {
        if (i < member.size()) return member[i];
        return i == member.size() ? QChar(u'|') : operation[i - member.size() - 1];
    };
    for (qsizetype i = 0, n = std::min(size1, size2); i < n; ++i) {
        const QChar a = at(member1, operation1, i), b = at(member2, operation2, i);
        if (a != b) return a < b;
    }
    return size1 < size2;
}

// Calls `f` with each of the loan's transactions dated within the window.
template <typename F>
void eachWithin(const std::vector<CreditTransaction>* transactions, const FigureWindow& w, F&& f) {
    if (!transactions) return;
    for (const CreditTransaction& t : *transactions)
        if (t.when.date() >= w.start && t.when.date() <= w.end) f(t);
}

}  // namespace

QString guaranteeText(const QStringList& kinds) {
    QString text;
    for (const QString& k : kinds) text += k.trimmed() + QStringLiteral(" / ");
    text.chop(2);
    return text;
}

CreditFigures::CreditFigures(Connection& c, const RunOptions& options) : m_conn(c), m_opt(options) {}

FigureWindow CreditFigures::collectionWindow() const {
    const QDate end = m_opt.sections.closing;
    QDate start(end.year(), end.month(), 1);
    if (m_collectionStart && m_opt.installation.hasProcedure(QStringLiteral("Fun_Cobros_Getdfechainiper")))
        start = m_collectionStart(QDateTime(end, QTime(23, 59, 59)));
    return {start, end};
}

std::vector<std::pair<QString, Params>> CreditFigures::reads(const QStringList& ids, const QStringList& operations,
                                                            const FigureWindow& period) const {
    return m_built.get({ids, operations, period.start, period.end}, [&] { return build(ids, operations, period); });
}

std::vector<std::pair<QString, Params>> CreditFigures::build(const QStringList& ids, const QStringList& operations,
                                                            const FigureWindow& period) const {
    if (ids.isEmpty()) return {};
    FigureWindow w = period;
    if (m_opt.sections.history) {
        const FigureWindow c = collectionWindow();
        if (c.start < w.start) w.start = c.start;
        if (c.end > w.end) w.end = c.end;
    }
    // A current statement of the summarised formats takes only the life interest: its
    // summary rows walk the loans' lines, and only a history's pre-step and payroll
    // principal (or the other formats' period sums) take the window's transactions.
    const bool window = withinWindow();
    // Each loan (by member and operation) with its interest paid over its life and its
    // transactions of the window, in one read: the loans' transactions grouped, then each
    // group's transactions of the window through the index by operation and day (a group
    // without one comes once, its transaction's columns null). The transactions are found
    // by their loans (the table's index) and kept to the block's members by read(): a
    // second list in the statement was matched, on PostgreSQL, against every transaction
    // row one element at a time.
    // The groups' transactions are found loan by loan through the index of the operation
    // whatever the statistics (listedByKey): as "IN (the list)" on statistics taken
    // before the load PostgreSQL read the whole table for every block.
    const SqlFilter in =
        listedByKey(m_conn, operations, QStringLiteral("crregitran"), QStringLiteral("r"), QStringLiteral("cnumoperac"));
    Params params = in.params;
    if (window) {
        params.push_back(dayStart(w.start));
        params.push_back(dayStart(w.end.addDays(1)));
    }
    const QString columns = QStringLiteral("t.dfetransac, t.cnumrecibo, t.corigmovim, a.ccodtipabo, a.ccodoperad, t.namorprinc,"
                                           " t.ninterescor, t.ninteresmo, t.nintcormor, t.nmontotros, t.nmonpoliza");
    const QString groups = QStringLiteral("(SELECT r.cidasociad, r.cnumoperac, SUM(r.ninterescor) AS nvida FROM ") + in.sql +
                           QStringLiteral(" GROUP BY r.cidasociad, r.cnumoperac) l");
    const QString sameLoan = QStringLiteral("t.cnumoperac = l.cnumoperac AND t.cidasociad = l.cidasociad"
                                            " AND t.dfetransac >= ? AND t.dfetransac < ?");
    const QString paymentType = QStringLiteral(" LEFT JOIN catipoabon a ON a.ccodtipabo = t.ccodtipabo");
    // PostgreSQL joins each group's transactions laterally, held there by OFFSET 0: joined
    // plainly (or laterally, which it flattens into the same join), it hashed the groups
    // and scanned the whole table for the window's transactions. The payment type is
    // joined to the transactions the lateral join answers, once for all of them: inside
    // it, each group's transactions were matched against the whole catalogue row by row.
    QString read = QStringLiteral("SELECT l.cidasociad, l.cnumoperac, l.nvida FROM ") + groups;
    if (window && m_conn.isPostgres())
        read = QStringLiteral("SELECT l.cidasociad, l.cnumoperac, l.nvida, w.dfetransac, w.cnumrecibo, w.corigmovim,"
                              " a.ccodtipabo, a.ccodoperad, w.namorprinc, w.ninterescor, w.ninteresmo, w.nintcormor,"
                              " w.nmontotros, w.nmonpoliza FROM ") +
               groups +
               QStringLiteral(" LEFT JOIN LATERAL (SELECT t.dfetransac, t.cnumrecibo, t.corigmovim, t.ccodtipabo, t.namorprinc,"
                              " t.ninterescor, t.ninteresmo, t.nintcormor, t.nmontotros, t.nmonpoliza FROM crregitran t WHERE ") +
               sameLoan + QStringLiteral(" OFFSET 0) w ON TRUE LEFT JOIN catipoabon a ON a.ccodtipabo = w.ccodtipabo");
    else if (window)
        read = QStringLiteral("SELECT l.cidasociad, l.cnumoperac, l.nvida, ") + columns + QStringLiteral(" FROM ") + groups +
               QStringLiteral(" LEFT JOIN crregitran t ON ") + sameLoan + paymentType;
    // Where every loan line carries its life interest (lifeRead) nothing is read for it.
    std::vector<std::pair<QString, Params>> out;
    if (lifeRead(operations)) out.emplace_back(read, params);
    if (!m_opt.installation.isClient({"0220"})) return out;

    // The guarantee kinds of each loan from its documents, its guarantors and its request.
    const SqlFilter loans = boundlist::inTexts(m_conn, QStringLiteral("p.cidasociad"), ids);
    const QString loan = QStringLiteral(" FROM crprestamo p");
    const QString sql =
        QStringLiteral("SELECT p.cidasociad, p.cnumoperac, 'Hipotecaria' AS kind") + loan +
        QStringLiteral(" INNER JOIN crgarantia g ON g.cnumoperac = p.cnumoperac"
                       " INNER JOIN crcodgaran c ON c.ccodigogar = g.ccodigogar WHERE g.cclasegara = 'H' AND ") +
        loans.sql + QStringLiteral(" UNION SELECT p.cidasociad, p.cnumoperac, 'Fiduciaria'") + loan +
        QStringLiteral(" INNER JOIN crgarafidu f ON f.cnumoperac = p.cnumoperac"
                       " INNER JOIN crcodgaran c ON c.ccodigogar = f.ccodigogar WHERE ") +
        loans.sql +
        QStringLiteral(" UNION SELECT p.cidasociad, p.cnumoperac, CASE o.cclasegara WHEN 'P' THEN 'Prendaria'"
                       " WHEN 'O' THEN c.cdetagaran WHEN 'H' THEN 'Hipotecaria' ELSE '' END") +
        loan +
        QStringLiteral(" INNER JOIN crgaransol o ON o.cnumsolici = p.cnumsolici"
                       " INNER JOIN crgarantia g ON g.cnumoperac = p.cnumoperac"
                       " INNER JOIN crcodgaran c ON c.ccodigogar = g.ccodigogar AND c.cclasegara = 'O' WHERE ") +
        loans.sql;
    Params guaranteeParams = loans.params;
    guaranteeParams.insert(guaranteeParams.end(), loans.params.begin(), loans.params.end());
    guaranteeParams.insert(guaranteeParams.end(), loans.params.begin(), loans.params.end());
    out.emplace_back(sql, guaranteeParams);
    return out;
}

bool CreditFigures::read(const QStringList& ids, const QStringList& operations, const FigureWindow& period) {
    return readKept(ids, operations, period, nullptr);
}

bool CreditFigures::read(const QStringList& ids, const QStringList& operations, const FigureWindow& period,
                         const QStringList& kept) {
    return readKept(ids, operations, period, &kept);
}

bool CreditFigures::readKept(const QStringList& ids, const QStringList& operations, const FigureWindow& period,
                             const QStringList* kept) {
    m_block.clear();
    const std::vector<std::pair<QString, Params>> statements =
        m_built.take({ids, operations, period.start, period.end}, [&] { return build(ids, operations, period); });
    if (statements.empty()) return true;
    const bool window = withinWindow();
    QSet<QString> members;
    for (const QString& id : ids) members.insert(id.trimmed());
    QSet<QString> keptOperations;
    if (kept) keptOperations = QSet<QString>(kept->begin(), kept->end());
    Cursor rows;
    const bool life = lifeRead(operations);
    if (life && !m_conn.exec(statements[0].first, statements[0].second, &rows)) return false;
    // A loan's life interest stands on each of its rows, which come together: the loan is
    // looked up again only when the member or the operation (as stored, as the read
    // matched it) changes.
    const Cursor::Row* previous = nullptr;
    BlockCredit* credit = nullptr;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Cursor::Row& row = rows.row(r);
        if (!previous || !sameText(row[0], (*previous)[0], false) || !sameText(row[1], (*previous)[1], true)) {
            const QString member = row[0].toString(), operation = storedText(row[1]);
            const bool keep = members.contains(member.trimmed()) && (!kept || keptOperations.contains(operation));
            credit = keep ? &m_block[CreditKey(member, operation)] : nullptr;
        }
        previous = &row;
        if (!credit) continue;
        credit->lifeInterest = row[2].toDecimal();
        if (!window || row[3].isNull()) continue;   // no transaction in the window
        CreditTransaction t;
        t.when = row[3].toDateTime();
        t.receipt = trimmedText(row[4]);
        t.origin = trimmedText(row[5]);
        t.typed = !row[6].isNull();
        t.op = trimmedText(row[7]);
        t.principal = row[8].toDecimal();
        t.interest = row[9].toDecimal();
        t.arrears = row[10].toDecimal();
        t.interestOnArrears = row[11].toDecimal();
        t.others = row[12].toDecimal();
        t.policy = row[13].toDecimal();
        credit->transactions.push_back(std::move(t));
    }
    const size_t guarantees = life ? 1 : 0;
    if (statements.size() <= guarantees) return true;

    Cursor kinds;
    if (!m_conn.exec(statements[guarantees].first, statements[guarantees].second, &kinds)) return false;
    QHash<CreditKey, QStringList> byLoan;
    for (int r = 0; r < kinds.rowCount(); ++r) {
        QStringList& list = byLoan[CreditKey(kinds.value(r, 0).toString(), kinds.value(r, 1).toString())];
        const QString kind = kinds.value(r, 2).toString().trimmed();
        if (!list.contains(kind)) list << kind;
    }
    // The kinds in one order on both engines: by code point.
    for (auto it = byLoan.begin(); it != byLoan.end(); ++it) {
        std::sort(it->begin(), it->end());
        m_block[it.key()].guarantees = guaranteeText(*it);
    }
    return true;
}

const CreditFigures::BlockCredit* CreditFigures::creditOf(const StatementLine& line) const {
    const auto it = m_block.constFind(CreditKey(line.asociado, line.operacion));
    return it == m_block.constEnd() ? nullptr : &*it;
}

void CreditFigures::figures(MemberStatement& member, const FigureWindow& period, std::vector<StatementLine>& summaries) const {
    std::vector<StatementLine>& lines = member.lines;
    const bool history = m_opt.sections.history;
    const FigureWindow collection = history ? collectionWindow() : period;
    const auto transactionsOf = [](const BlockCredit* c) { return c ? &c->transactions : nullptr; };
    // The history's pre-step over every loan line.
    if (history)
        for (StatementLine& l : lines) {
            if (!isLoanLine(l)) continue;
            Decimal principal, payrollInterest;
            eachWithin(transactionsOf(creditOf(l)), collection, [&](const CreditTransaction& t) {
                principal += t.principal;
                if (t.origin == QLatin1String("12")) payrollInterest += t.interest;
            });
            l.amortiza = principal;
            l.intercor = payrollInterest;
            for (CreditStep& step : l.steps) {
                step.amortiza = principal;
                step.intercor = payrollInterest;
            }
            if (l.fold) {
                l.fold->setPrincipals(principal);
                l.fold->end.intercor = payrollInterest;
            }
        }
    // The lines of every member and operation (of any type, without surrounding blanks)
    // together, each's in their order; a credit is such a group with a loan line, its
    // balance as its first loan line carries it.
    struct Entry {
        QStringView member, operation;
        StatementLine* line;
    };
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    for (StatementLine& l : lines)
        entries.push_back({QStringView(l.asociado).trimmed(), QStringView(l.operacion).trimmed(), &l});
    // A statement's lines are usually all its member's: then only the operations order them.
    const bool oneMember =
        std::all_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.member == entries.front().member; });
    std::stable_sort(entries.begin(), entries.end(), [oneMember](const Entry& a, const Entry& b) {
        const int c = oneMember ? 0 : a.member.compare(b.member);
        return c != 0 ? c < 0 : a.operation.compare(b.operation) < 0;
    });
    struct Credit {
        std::size_t begin, end;
        const StatementLine* first;   // its first loan line
    };
    std::vector<Credit> credits;
    for (std::size_t b = 0, e; b < entries.size(); b = e) {
        const StatementLine* first = nullptr;
        for (e = b; e < entries.size() && entries[e].member == entries[b].member && entries[e].operation == entries[b].operation; ++e)
            if (!first && isLoanLine(*entries[e].line)) first = entries[e].line;
        if (first) credits.push_back({b, e, first});
    }
    // The credits in the order of their member and operation joined.
    std::sort(credits.begin(), credits.end(), [&](const Credit& a, const Credit& b) {
        return joinedLess(entries[a.begin].member, entries[a.begin].operation, entries[b.begin].member, entries[b.begin].operation);
    });
    const bool latestOnly = (m_opt.format == 4 && !m_opt.installation.isClient({"0201"})) ||
                            (m_opt.installation.isClient({"0240"}) && m_opt.format == 45);
    const bool guarantees = m_opt.installation.isClient({"0220"});
    for (const Credit& c : credits) {
        const auto own = [&](auto&& f) {
            for (std::size_t i = c.begin; i < c.end; ++i) f(*entries[i].line);
        };
        const BlockCredit* block = creditOf(*c.first);
        const Decimal balance = c.first->saldo;
        const Decimal paid = (c.first->lifeInterest ? *c.first->lifeInterest : block ? block->lifeInterest : Decimal()).rounded(2);
        own([&](StatementLine& l) { l.interpag = paid; });
        if (summarisedFormat(m_opt.format)) {
            // The row is made on the credit's first loan line and taken from the lines,
            // which the summary rows replace (after it, only client 0220's text is put on
            // the credit's lines, which the row never had). It walks each loan line's
            // step, or the steps a line carries for the credit's transactions, taken from
            // it: the row stands for itself once made.
            std::vector<CreditStep> steps;
            StatementLine* first = nullptr;
            std::optional<CreditFold> fold;   // the read's, on a credit's only loan line
            own([&](StatementLine& l) {
                if (!isLoanLine(l)) return;
                if (!first) first = &l;
                if (l.fold) {
                    fold = std::move(l.fold);
                    l.fold.reset();
                } else if (l.steps.empty())
                    steps.push_back(creditStepOf(l));
                else if (steps.empty())
                    steps = std::move(l.steps);
                else
                    steps.insert(steps.end(), l.steps.begin(), l.steps.end());
                l.steps.clear();
            });
            Decimal payrollPrincipal;
            eachWithin(transactionsOf(block), collection, [&](const CreditTransaction& t) {
                if (t.origin == QLatin1String("12")) payrollPrincipal += t.principal;
            });
            if (fold) summariseFold(m_opt, *fold, balance, payrollPrincipal, *first);
            else summariseCredit(m_opt, steps, balance, payrollPrincipal, *first);
            summaries.push_back(std::move(*first));
        } else {
            Decimal principal, interest, charges, plus, minus;
            const CreditTransaction* latest = nullptr;
            eachWithin(transactionsOf(block), period, [&](const CreditTransaction& t) {
                if (!t.typed) return;
                principal += signedBy(t, t.principal);
                interest += signedBy(t, t.interest + t.arrears + t.interestOnArrears);
                charges += signedBy(t, t.others + t.policy);
                if (t.op == QLatin1String("+")) plus += t.principal;
                if (t.op == QLatin1String("-")) minus += t.principal;
                if (!latest || t.when > latest->when || (t.when == latest->when && laterReceipt(t.receipt, latest->receipt))) latest = &t;
            });
            Decimal previous;
            if (!balance.isZero()) previous = m_opt.sections.vpbc_opcion == 1 ? balance + plus - minus : balance + principal;
            if (latestOnly) {
                principal = latest ? signedBy(*latest, latest->principal) : Decimal();
                interest = latest ? latest->interest + latest->arrears : Decimal();
                charges = latest ? latest->others + latest->policy : Decimal();
            }
            const Decimal shownPrevious = previous.rounded(2), shownPrincipal = principal.rounded(2),
                          shownInterest = interest.rounded(2), shownCharges = charges.rounded(2);
            own([&](StatementLine& l) {
                l.nsaldoant = shownPrevious;
                l.namortact = shownPrincipal;
                l.ninteract = shownInterest;
                l.ncargact = shownCharges;
            });
        }
        if (guarantees) {
            const QString text = block ? block->guarantees : QString();
            own([&](StatementLine& l) { l.garantia = text; });
        }
    }
}

}  // namespace statements
