#include "ConceptCounters.h"

#include "MovementCounters.h"

#include "db/Connection.h"

namespace conceptcounters {

namespace {

// One concept's next number from `table` (one of the two concept catalogues, named here
// only as literals): its own counter, or the shared counter it names.
qint64 drawFrom(Connection& c, const char* table, const QString& conceptCode) {
    const QString code = conceptCode.trimmed();
    if (code.isEmpty()) return -1;
    const QString name = QString::fromLatin1(table);
    Cursor own;
    if (!c.exec(QStringLiteral("UPDATE %1 SET nconsecnom = nconsecnom + 1"
                               " WHERE ccodconcep = ? AND cnormaglob = 'S' RETURNING nconsecnom - 1").arg(name),
                {code}, &own))
        return -1;
    if (!own.isEmpty()) return own.value(0, 0).toInt();
    // A global concept: its counter is fixed at creation, so reading the name first is safe.
    Cursor named;
    if (!c.exec(QStringLiteral("SELECT cnumeconse FROM %1 WHERE ccodconcep = ? AND cnormaglob = 'N'").arg(name), {code},
                &named)
        || named.isEmpty())
        return -1;
    return movementcounters::drawShared(c, named.value(0, 0).toString());
}

}  // namespace

qint64 draw(Connection& c, const QString& conceptCode) { return drawFrom(c, "caconcextr", conceptCode); }

qint64 drawLoanConcept(Connection& c, const QString& conceptCode) { return drawFrom(c, "crconcepto", conceptCode); }

namespace {

// `count` numbers of one concept of `table` (one of the two concept catalogues, named here
// only as literals), as drawRun.
OwnClaim ownRunClaimFrom(const char* table, const QString& conceptCode, int count) {
    const QString code = conceptCode.trimmed();
    if (code.isEmpty() || count <= 0) return {};
    return {QStringLiteral("UPDATE %1 SET nconsecnom = nconsecnom + ?"
                           " WHERE ccodconcep = ? AND cnormaglob = 'S' RETURNING nconsecnom - ?")
                .arg(QString::fromLatin1(table)),
            {count, code, count}};
}

std::vector<qint64> drawRunFrom(Connection& c, const char* table, const QString& conceptCode, int count) {
    const QString code = conceptCode.trimmed();
    const OwnClaim claim = ownRunClaimFrom(table, code, count);
    if (claim.sql.isEmpty()) return {};
    const QString name = QString::fromLatin1(table);
    Cursor own;
    if (!c.exec(claim.sql, claim.params, &own)) return {};
    std::vector<qint64> numbers;
    if (!own.isEmpty()) {
        for (qint64 n = own.value(0, 0).toInt(), i = 0; i < count; ++i) numbers.push_back(n + i);
        return numbers;
    }
    Cursor named;
    if (!c.exec(QStringLiteral("SELECT cnumeconse FROM %1 WHERE ccodconcep = ? AND cnormaglob = 'N'").arg(name), {code},
                &named)
        || named.isEmpty())
        return {};
    for (int i = 0; i < count; ++i) {
        const qint64 n = movementcounters::drawShared(c, named.value(0, 0).toString());
        if (n < 0) return {};
        numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

std::vector<qint64> drawRun(Connection& c, const QString& conceptCode, int count) {
    return drawRunFrom(c, "caconcextr", conceptCode, count);
}

std::vector<qint64> drawLoanConceptRun(Connection& c, const QString& conceptCode, int count) {
    return drawRunFrom(c, "crconcepto", conceptCode, count);
}

OwnClaim ownRunClaim(const QString& conceptCode, int count) { return ownRunClaimFrom("caconcextr", conceptCode, count); }

OwnClaim ownLoanRunClaim(const QString& conceptCode, int count) {
    return ownRunClaimFrom("crconcepto", conceptCode, count);
}

}  // namespace conceptcounters
