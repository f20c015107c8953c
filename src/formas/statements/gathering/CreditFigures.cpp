#include "CreditFigures.h"

#include "db/BoundList.h"
#include "db/Connection.h"

#include <QSet>

#include <algorithm>

namespace statements {

namespace {

QString keyOf(const QString& member, const QString& operation) {
    return member.trimmed() + QLatin1Char('|') + operation.trimmed();
}

QDateTime dayStart(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

bool isLoanLine(const StatementLine& l) { return l.tipo_b == QLatin1String("P"); }

// The later of two receipt numbers: by value when both are numbers, else as texts.
bool laterReceipt(const QString& a, const QString& b) {
    bool an = false, bn = false;
    const qlonglong x = a.toLongLong(&an), y = b.toLongLong(&bn);
    return an && bn ? x > y : a > b;
}

// A transaction of a "-" payment type counts negative, any other positive.
Decimal signedBy(const CreditTransaction& t, const Decimal& v) { return t.op == QLatin1String("-") ? -v : v; }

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
    const SqlFilter in = boundlist::inTexts(m_conn, QStringLiteral("cnumoperac"), operations);
    Params params = in.params;
    if (window) {
        params.push_back(dayStart(w.start));
        params.push_back(dayStart(w.end.addDays(1)));
    }
    const QString columns = QStringLiteral("t.dfetransac, t.cnumrecibo, t.corigmovim, a.ccodtipabo, a.ccodoperad, t.namorprinc,"
                                           " t.ninterescor, t.ninteresmo, t.nintcormor, t.nmontotros, t.nmonpoliza");
    const QString groups = QStringLiteral("(SELECT cidasociad, cnumoperac, SUM(ninterescor) AS nvida FROM crregitran WHERE ") +
                           in.sql + QStringLiteral(" GROUP BY cidasociad, cnumoperac) l");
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
    std::vector<std::pair<QString, Params>> out{{read, params}};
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
    m_transactions.clear();
    m_lifeInterest.clear();
    m_guarantees.clear();
    const std::vector<std::pair<QString, Params>> statements = reads(ids, operations, period);
    if (statements.empty()) return true;
    const bool window = withinWindow();
    QSet<QString> members;
    for (const QString& id : ids) members.insert(id.trimmed());
    Cursor rows;
    if (!m_conn.exec(statements[0].first, statements[0].second, &rows)) return false;
    // A loan's life interest stands on each of its rows.
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (!members.contains(rows.value(r, 0).toString().trimmed())) continue;
        const QString key = keyOf(rows.value(r, 0).toString(), rows.value(r, 1).toString());
        m_lifeInterest.insert(key, rows.value(r, 2).toDecimal());
        if (!window || rows.value(r, 3).isNull()) continue;   // no transaction in the window
        CreditTransaction t;
        t.when = rows.value(r, 3).toDateTime();
        t.receipt = rows.value(r, 4).toString().trimmed();
        t.origin = rows.value(r, 5).toString().trimmed();
        t.typed = !rows.value(r, 6).isNull();
        t.op = rows.value(r, 7).toString().trimmed();
        t.principal = rows.value(r, 8).toDecimal();
        t.interest = rows.value(r, 9).toDecimal();
        t.arrears = rows.value(r, 10).toDecimal();
        t.interestOnArrears = rows.value(r, 11).toDecimal();
        t.others = rows.value(r, 12).toDecimal();
        t.policy = rows.value(r, 13).toDecimal();
        m_transactions[key].push_back(std::move(t));
    }
    if (statements.size() < 2) return true;

    Cursor kinds;
    if (!m_conn.exec(statements[1].first, statements[1].second, &kinds)) return false;
    QHash<QString, QStringList> byLoan;
    for (int r = 0; r < kinds.rowCount(); ++r) {
        QStringList& list = byLoan[keyOf(kinds.value(r, 0).toString(), kinds.value(r, 1).toString())];
        const QString kind = kinds.value(r, 2).toString().trimmed();
        if (!list.contains(kind)) list << kind;
    }
    // The kinds in one order on both engines: by code point.
    for (auto it = byLoan.begin(); it != byLoan.end(); ++it) {
        std::sort(it->begin(), it->end());
        m_guarantees.insert(it.key(), guaranteeText(*it));
    }
    return true;
}

std::vector<const CreditTransaction*> CreditFigures::within(const QString& key, const FigureWindow& w) const {
    std::vector<const CreditTransaction*> out;
    const auto it = m_transactions.constFind(key);
    if (it == m_transactions.constEnd()) return out;
    for (const CreditTransaction& t : *it)
        if (t.when.date() >= w.start && t.when.date() <= w.end) out.push_back(&t);
    return out;
}

void CreditFigures::figures(MemberStatement& member, const FigureWindow& period, std::vector<StatementLine>& summaries) const {
    std::vector<StatementLine>& lines = member.lines;
    const bool history = m_opt.sections.history;
    const FigureWindow collection = history ? collectionWindow() : period;
    const auto payrollPrincipal = [&](const QString& key) {
        Decimal sum;
        for (const CreditTransaction* t : within(key, collection))
            if (t->origin == QLatin1String("12")) sum += t->principal;
        return sum;
    };
    // The history's pre-step over every loan line.
    if (history)
        for (StatementLine& l : lines) {
            if (!isLoanLine(l)) continue;
            Decimal principal, payrollInterest;
            for (const CreditTransaction* t : within(keyOf(l.asociado, l.operacion), collection)) {
                principal += t->principal;
                if (t->origin == QLatin1String("12")) payrollInterest += t->interest;
            }
            l.amortiza = principal;
            l.intercor = payrollInterest;
            for (CreditStep& step : l.steps) {
                step.amortiza = principal;
                step.intercor = payrollInterest;
            }
        }
    // The credits in the order of member and operation, each with its balance as its
    // first line carries it; the lines of every member and operation (of any type) found
    // in one pass, in their order.
    std::vector<std::pair<QString, Decimal>> credits;
    QHash<QString, std::vector<StatementLine*>> linesOf;
    QSet<QString> seen;
    // Consecutive lines of one member and operation share its key and its lines (found
    // again only when they change, before any other is added).
    const StatementLine* previous = nullptr;
    QString lineKey;
    std::vector<StatementLine*>* group = nullptr;
    for (StatementLine& l : lines) {
        if (!previous || l.asociado != previous->asociado || l.operacion != previous->operacion) {
            lineKey = keyOf(l.asociado, l.operacion);
            group = &linesOf[lineKey];
        }
        previous = &l;
        group->push_back(&l);
        if (!isLoanLine(l) || seen.contains(lineKey)) continue;
        seen.insert(lineKey);
        credits.emplace_back(lineKey, l.saldo);
    }
    std::sort(credits.begin(), credits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const bool latestOnly = (m_opt.format == 4 && !m_opt.installation.isClient({"0201"})) ||
                            (m_opt.installation.isClient({"0240"}) && m_opt.format == 45);
    for (const auto& [key, balance] : credits) {
        const std::vector<StatementLine*>& own = linesOf[key];
        const auto each = [&](const std::function<void(StatementLine&)>& f) {
            for (StatementLine* l : own) f(*l);
        };
        const Decimal paid = m_lifeInterest.value(key).rounded(2);
        each([&](StatementLine& l) { l.interpag = paid; });
        if (summarisedFormat(m_opt.format)) {
            // The row is made on the credit's first loan line and taken from the lines,
            // which the summary rows replace (after it, only client 0220's text is put on
            // the credit's lines, which the row never had). It walks each loan line's
            // step, or the steps a line carries for the credit's transactions, taken from
            // it: the row stands for itself once made.
            std::vector<CreditStep> steps;
            StatementLine* first = nullptr;
            for (StatementLine* l : own) {
                if (!isLoanLine(*l)) continue;
                if (!first) first = l;
                if (l->steps.empty())
                    steps.push_back(creditStepOf(*l));
                else if (steps.empty())
                    steps = std::move(l->steps);
                else
                    steps.insert(steps.end(), l->steps.begin(), l->steps.end());
                l->steps.clear();
            }
            summariseCredit(m_opt, steps, balance, payrollPrincipal(key), *first);
            summaries.push_back(std::move(*first));
        } else {
            Decimal principal, interest, charges, plus, minus;
            const CreditTransaction* latest = nullptr;
            for (const CreditTransaction* t : within(key, period)) {
                if (!t->typed) continue;
                principal += signedBy(*t, t->principal);
                interest += signedBy(*t, t->interest + t->arrears + t->interestOnArrears);
                charges += signedBy(*t, t->others + t->policy);
                if (t->op == QLatin1String("+")) plus += t->principal;
                if (t->op == QLatin1String("-")) minus += t->principal;
                if (!latest || t->when > latest->when || (t->when == latest->when && laterReceipt(t->receipt, latest->receipt))) latest = t;
            }
            Decimal previous;
            if (!balance.isZero()) previous = m_opt.sections.vpbc_opcion == 1 ? balance + plus - minus : balance + principal;
            if (latestOnly) {
                principal = latest ? signedBy(*latest, latest->principal) : Decimal();
                interest = latest ? latest->interest + latest->arrears : Decimal();
                charges = latest ? latest->others + latest->policy : Decimal();
            }
            each([&](StatementLine& l) {
                l.nsaldoant = previous.rounded(2);
                l.namortact = principal.rounded(2);
                l.ninteract = interest.rounded(2);
                l.ncargact = charges.rounded(2);
            });
        }
        if (m_opt.installation.isClient({"0220"})) {
            const QString text = m_guarantees.value(key);
            each([&](StatementLine& l) { l.garantia = text; });
        }
    }
}

}  // namespace statements
