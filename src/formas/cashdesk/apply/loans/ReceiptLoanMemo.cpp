#include "ReceiptLoanMemo.h"

#include "LoanMovements.h"

#include "db/Connection.h"
#include "services/SqlErrors.h"

#include <QSet>

#include "services/ConceptCounters.h"
#include "services/Helpers.h"

namespace cashdesk::apply::loans {

bool ReceiptLoanMemo::considera_planitran(Connection& c, const QString& employer, const CurrentLine& line) {
    if (lineDecidesTransit(line)) return line.cplanitran;
    if (m_employerCountsTransit) return *m_employerCountsTransit;
    const QString asked = employer.trimmed();
    if (asked.isEmpty()) return *(m_employerCountsTransit = false);
    // The member's read carries the capture's employer's setting; a member without a
    // row, or an employer other than the one joined, is read on its own.
    if (m_member && m_member->captureEmployer() == asked) {
        QString ignored;
        const MemberFacts::Facts* f = m_member->facts(&ignored);
        // A failed read counts as the payroll's, as the employer's own read does.
        if (!f) return *(m_employerCountsTransit = true);
        if (f->found) return *(m_employerCountsTransit = f->captureEmployerTransit);
    }
    m_employerCountsTransit = cashdesk::considera_planitran(c, asked);
    return *m_employerCountsTransit;
}

const MemberFacts::Facts* ReceiptLoanMemo::memberFacts() {
    if (!m_member) return nullptr;
    QString ignored;
    return m_member->facts(&ignored);
}

qint64 ReceiptLoanMemo::consecutive(Connection& c, const QString& conceptCode) {
    const QString code = conceptCode.trimmed();
    const int lines = m_lines.value(code);
    // One line, or a code the counters refuse: drawn as a single number, as ever.
    if (lines <= 1 || code.size() > 4) return fnc_getconsec(c, code, consec::kLoanTransaction);
    auto run = m_runs.find(code);
    if (run == m_runs.end()) {
        run = m_runs.insert(code, Run{conceptcounters::drawLoanConceptRun(c, code, lines), 0});
        if (run->numbers.empty()) return -1;
    }
    if (run->next < run->numbers.size()) return run->numbers[run->next++];
    return fnc_getconsec(c, code, consec::kLoanTransaction);
}

qint64 ReceiptLoanMemo::placeholder(const QString& conceptCode) {
    const qint64 value = -2 - qint64(m_placeholders.size());
    m_placeholders.push_back({value, conceptCode.trimmed()});
    return value;
}

void ReceiptLoanMemo::written(qint64 placeholder, const QString& operation) {
    m_written.emplace_back(placeholder, operation.trimmed());
}

QList<std::pair<QString, int>> ReceiptLoanMemo::placeholderConcepts() const {
    QHash<QString, int> lines;
    for (const Placeholder& p : m_placeholders) ++lines[p.conceptCode];
    QStringList concepts = lines.keys();
    concepts.sort();
    QList<std::pair<QString, int>> out;
    for (const QString& code : concepts) out.push_back({code, lines.value(code)});
    return out;
}

bool ReceiptLoanMemo::drawConcept(Connection& c, const QString& code, int lines) {
    // The lines that took a placeholder are those whose numbers are drawn.
    m_lines[code] = lines;
    m_runs.remove(code);
    for (const Placeholder& p : m_placeholders) {
        if (p.conceptCode != code) continue;
        const qint64 number = consecutive(c, code);
        if (number < 0) return false;
        m_drawn.insert(p.value, number);
    }
    return true;
}

bool ReceiptLoanMemo::drawPlaceholders(Connection& c, QString* failedConcept) {
    for (const auto& [code, lines] : placeholderConcepts())
        if (!drawConcept(c, code, lines)) {
            *failedConcept = code;
            return false;
        }
    return true;
}

void ReceiptLoanMemo::claimPlaceholders(Connection& c, LastClaims& claims) {
    for (const auto& [code, lines] : placeholderConcepts()) {
        LastClaims::Claim claim;
        // A code the counters refuse is drawn (and refused) as consecutive() would.
        const conceptcounters::OwnClaim own =
            code.size() > 4 ? conceptcounters::OwnClaim{} : conceptcounters::ownLoanRunClaim(code, lines);
        if (!own.sql.isEmpty()) claim.statements.push_back({own.sql, own.params});
        claim.take = [this, code = code](const std::vector<Cursor>& answers) {
            if (answers.front().isEmpty()) return false;
            qint64 next = answers.front().value(0, 0).toInt();
            for (const Placeholder& p : m_placeholders)
                if (p.conceptCode == code) m_drawn.insert(p.value, next++);
            return true;
        };
        claim.alone = [this, &c, code = code, lines = lines] { return drawConcept(c, code, lines); };
        claim.refusal = [code = code](const QString& engineError) { return noLoanConsecutiveMessage(code, engineError); };
        claims.add(std::move(claim));
    }
}

void ReceiptLoanMemo::transactionDates(const QString& member, const QString& operation, const QDateTime& stamp,
                                       const QStringList& columns, const Params& values) {
    TransactionDates d{member.trimmed(), stamp, {}, columns, values};
    for (const auto& [value, op] : m_written)
        if (op == operation.trimmed()) d.rows.push_back(value);
    if (!d.rows.empty() && !columns.isEmpty()) m_dates.push_back(std::move(d));
}

bool ReceiptLoanMemo::sendDrawnNumbers(Connection& c, const QString& entry, QString* error) {
    if (m_written.empty()) return true;
    QStringList cases, operations, values;
    Params caseParams, operationParams, valueParams;
    QSet<QString> seenOperations;
    QSet<qint64> seenValues;
    for (const auto& [value, operation] : m_written) {
        if (!seenValues.contains(value)) {
            seenValues << value;
            cases << QStringLiteral("WHEN ? THEN ?");
            caseParams.push_back(value);
            caseParams.push_back(drawn(value));
            values << QStringLiteral("?");
            valueParams.push_back(value);
        }
        if (!seenOperations.contains(operation)) {
            seenOperations << operation;
            operations << QStringLiteral("?");
            operationParams.push_back(operation);
        }
    }
    Params params = caseParams;
    params.push_back(entry);
    // The loan transactions' payroll dates, each column by the latest line that set it on
    // a row; the conditions read the rows' placeholders as written.
    QString datesSet;
    for (const char* name : {"dfepagreal", "dfeproxabo"}) {
        const QString column = QString::fromLatin1(name);
        QStringList whens;
        for (auto d = m_dates.rbegin(); d != m_dates.rend(); ++d) {
            const qsizetype at = d->columns.indexOf(column);
            if (at < 0) continue;
            QStringList marks;
            for (const qint64 row : d->rows) {
                marks << QStringLiteral("?");
                params.push_back(row);
            }
            whens << QStringLiteral("WHEN nnumconsec IN (%1) AND cidasociad = ? AND dfetransac = ? THEN ?").arg(marks.join(u','));
            params.push_back(d->member);
            params.push_back(d->stamp);
            params.push_back(d->values.at(size_t(at)));
        }
        if (!whens.isEmpty()) datesSet += QStringLiteral(", %1 = CASE %2 ELSE %1 END").arg(column, whens.join(u' '));
    }
    params.insert(params.end(), operationParams.begin(), operationParams.end());
    params.insert(params.end(), valueParams.begin(), valueParams.end());
    // The placeholders are this receipt's alone: no committed row holds one, and another
    // desk's rows written with them are not seen before its commit. A row not found
    // refuses the receipt rather than keep its placeholder.
    static const QString notFound =
        QStringLiteral("No se pudo asignar el consecutivo a las transacciones de los créditos del recibo.");
    QString sql = QStringLiteral("UPDATE crregitran SET nnumconsec = CASE nnumconsec %1 END, cnumasient = ?%4"
                                 " WHERE cnumoperac IN (%2) AND nnumconsec IN (%3)")
                      .arg(cases.join(u' '), operations.join(u','), values.join(u','), datesSet);
    AheadCheck check = sqlErrorCheck(c);
    if (c.isPostgres()) {
        // On PostgreSQL the statement judges its own count: short of the rows written with
        // placeholders, it casts a text that is no number and fails, and the commit sent
        // with it rolls the receipt back. The commit so rides with it, where a count to
        // judge at the client would cost a round trip of its own before the commit, the
        // counter rows held meanwhile.
        static const QString marker = QStringLiteral("crregitran sin consecutivo");
        sql = QStringLiteral("WITH u AS (%1 RETURNING 1) SELECT CAST(CASE WHEN COUNT(*) = ? THEN '0' ELSE '%2' END"
                             " AS INTEGER) FROM u")
                  .arg(sql, marker);
        params.push_back(qint64(m_written.size()));
        check.failed = [&c, failed = check.failed] { return c.lastError().contains(marker) ? notFound : failed(); };
    } else {
        check.rows = int(m_written.size());
        check.otherRows = [] { return notFound; };
    }
    if (!c.sendAhead(sql, params, std::move(check))) {
        *error = c.aheadFailure();
        return false;
    }
    return true;
}

}  // namespace cashdesk::apply::loans
