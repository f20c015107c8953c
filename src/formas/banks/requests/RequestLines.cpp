/*
 * Works in two passes over the lines cursor: the first reads the marked lines and gathers their
 * share lines in memory, the second appends those and removes the lines they replace. Each refusal
 * returns during the first pass, before the cursor is touched. The distribution sets are cursors
 * looked up by name in the session.
 */
#include "RequestLines.h"

#include "db/Cursor.h"
#include "db/DataSession.h"
#include "formas/accounting/entries/CostCentreDistribution.h"
#include "services/AccountCode.h"

#include <vector>

namespace requests {

namespace {

// The values a share's line copies from the distributed line.
const char* const kCopied[] = {"ctipasient", "cnumasient", "ctipomovim", "cdocurefer", "crefemostr", "cdetalleli",
                               "ntipocambi", "nnumelinea", "ccodcentro"};

}  // namespace

bool expandDistributions(DataSession& session, Cursor& lines, QString* error) {
    std::vector<std::vector<std::pair<QString, Value>>> added;
    std::vector<int> distributed;
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString set = lines.value(r, QStringLiteral("cnombrcurs")).toString().trimmed();
        if (set.isEmpty()) continue;
        if (!session.has(set)) {
            *error = QStringLiteral("No se encontró la distribución por centros de costo de la línea %1.").arg(r + 1);
            return false;
        }
        const Decimal debit = lines.value(r, QStringLiteral("nmontodebe")).toDecimal();
        const Decimal credit = lines.value(r, QStringLiteral("nmontohabe")).toDecimal();
        // A line whose debit is not above zero is split by its credit; the shares stay on that
        // same side with zero on the other.
        const bool onDebit = debit > Decimal();
        const DistributionResult split = distribution::distribute(onDebit ? debit : credit,
                                                                  distribution::sharesOf(session.cursor(set)));
        if (!split.ok) {
            *error = QStringLiteral("Línea %1: %2").arg(r + 1).arg(split.message);
            return false;
        }
        for (const DistributedPart& p : split.parts) {
            std::vector<std::pair<QString, Value>> row;
            for (const char* c : kCopied) row.emplace_back(QString::fromLatin1(c), lines.value(r, QString::fromLatin1(c)));
            row.emplace_back(QStringLiteral("ccuentacon"), accountcode::unmasked(p.ccuentadis));
            row.emplace_back(QStringLiteral("cdescripci"), p.cdescripci);
            row.emplace_back(QStringLiteral("nmontodebe"), onDebit ? p.amount : Decimal());
            row.emplace_back(QStringLiteral("nmontohabe"), onDebit ? Decimal() : p.amount);
            // The set name is left blank, so a second run passes over the share lines instead of
            // splitting them again.
            row.emplace_back(QStringLiteral("cnombrcurs"), QString());
            added.push_back(std::move(row));
        }
        distributed.push_back(r);
    }
    for (const auto& row : added) lines.appendNamed(row);
    // Removal runs from the highest row down, so the remaining indexes stay valid: with rows 1 and
    // 3 distributed, 3 goes first and 1 has not shifted.
    for (auto it = distributed.rbegin(); it != distributed.rend(); ++it) lines.remove(*it);
    lines.first();
    return true;
}

}  // namespace requests
