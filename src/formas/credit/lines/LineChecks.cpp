/*
 * Answers whether a credit line may be deleted or an option cleared by probing other tables for
 * its code, and carries out the delete. The checks build a list of probes that firstNaming runs in
 * order through exists, ending at the first match or failed read. deleteLine repeats the check
 * inside its own transaction before removing the line and its owned rows. Codes are padded with
 * padCode before they reach a query, so callers may pass them unpadded.
 */
#include "LineChecks.h"

#include "LineRecord.h"
#include "services/SqlErrors.h"

namespace line {

namespace {

// One indexed existence read: true/false, or nullopt when the read failed.
std::optional<bool> exists(Connection& c, const QString& table, const QString& column, const QString& code,
                           const QString& besides = {}) {
    // Table and column become part of the SQL text and must be fixed identifiers; only codes are
    // bound. The placeholders swap roles between the two queries: %1 is the column in the first
    // and the table in the second.
    Cursor r;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(column, table);
    Params p{code};
    if (!besides.isEmpty()) {
        sql = QStringLiteral("SELECT ccodigolin FROM %1 WHERE %2 = ? AND ccodigolin <> ?").arg(table, column);
        p.push_back(besides);
    }
    if (!c.exec(sql + QStringLiteral(" LIMIT 1"), p, &r)) return std::nullopt;
    return !r.isEmpty();
}

CheckResult failed(Connection& c) { return {CheckOutcome::Failed, {}, sqlErrorMessage(c)}; }

struct Probe {
    QString table;
    QString column;
    bool otherLine = false;   // the row must be another line's
};

// A failed read ends the search as Failed, so an unreadable table never passes for an empty one.
// The default result, reached after the last probe, is Allowed.
CheckResult firstNaming(Connection& c, const QString& code, const std::vector<Probe>& probes, const QString& refusal) {
    for (const Probe& p : probes) {
        const auto found = exists(c, p.table, p.column, code, p.otherLine ? code : QString());
        if (!found) return failed(c);
        if (*found) return {CheckOutcome::Refused, p.table, refusal};
    }
    return {};
}

}  // namespace

const QStringList& dependantTables() {
    // The order decides which table a refusal reports: with rows in both crtipotasa and
    // crprestamo, it is crtipotasa.
    static const QStringList t = {
        QStringLiteral("crrequxlin"), QStringLiteral("crtipotasa"), QStringLiteral("crdispxlin"),
        QStringLiteral("crrefexlin"), QStringLiteral("crcarapxli"), QStringLiteral("crtiemincr"),
        QStringLiteral("crsolicred"), QStringLiteral("crprestamo"), QStringLiteral("crgaraxlin"),
        QStringLiteral("crgestxlin"), QStringLiteral("crhsolicre"), QStringLiteral("crhprestam"),
        QStringLiteral("crconcxlin")};
    return t;
}

CheckResult canDelete(Connection& c, const QString& code) {
    const QString key = padCode(code);
    std::vector<Probe> probes;
    for (const QString& t : dependantTables()) probes.push_back({t, QStringLiteral("ccodigolin")});
    // Another line sends its liquidations to this one; a surplus-credit row names it.
    probes.push_back({QStringLiteral("crcodlinea"), QStringLiteral("clineliqui"), true});
    probes.push_back({QStringLiteral("crdisexced"), QStringLiteral("ccodigolin")});
    return firstNaming(c, key, probes, kDeleteRefused);
}

// If the second delete fails the first has already run, so the caller's transaction must undo it.
// Rows of crrefexlin holding the code in ccodigolin block the delete instead.
bool deleteOwnedRows(Connection& c, const QString& code) {
    const QString key = padCode(code);
    return c.exec(QStringLiteral("DELETE FROM crrecuxlin WHERE ccodigolin = ?"), {key})
           && c.exec(QStringLiteral("DELETE FROM crrefexlin WHERE ccodlinref = ?"), {key});
}

CheckResult deleteLine(Connection& c, const QString& code) {
    Transaction t(c);
    if (!t.ok()) return failed(c);
    CheckResult r = canDelete(c, code);
    // Returning before commit() abandons the transaction, here and on each failure below.
    if (!r.allowed()) return r;
    if (!c.exec(QStringLiteral("DELETE FROM crcodlinea WHERE ccodigolin = ?"), {padCode(code)}) || !deleteOwnedRows(c, code))
        return failed(c);
    if (!t.commit()) return failed(c);
    return {};
}

// Test has_value() first: an optional holding false still converts to true.
std::optional<bool> lineHasRows(Connection& c, const QString& table, const QString& code) {
    return exists(c, table, QStringLiteral("ccodigolin"), padCode(code));
}

CheckResult canClearOption(Connection& c, const QString& code) {
    const QString key = padCode(code);
    return firstNaming(c, key,
                       {{QStringLiteral("crsolicred"), QStringLiteral("ccodigolin")},
                        {QStringLiteral("crprestamo"), QStringLiteral("ccodigolin")},
                        {QStringLiteral("crhprestam"), QStringLiteral("ccodigolin")}},
                       kInUse);
}

}  // namespace line
