/*
 * Decides from the print options whether accounts may be left out, and turns the picker's marked
 * positions back into account codes. accountsAtPositions() parses the positions and runs
 * exclusionList() again, so a position has a meaning only with the same range and the same ORDER
 * BY as the picker's list.
 */
#include "AccountExclusion.h"

#include "db/Connection.h"
#include "services/Dialogs.h"

#include <QSet>

namespace analyticledger {

bool exclusionApplies(const Request& r, const QString& firstBox, const QString& lastBox) {
    if (!r.exclucuentas) return false;
    const bool accounts = !firstBox.isEmpty() && !lastBox.isEmpty() && firstBox != lastBox;
    const bool common = !r.detailedSpecial && !r.summarised && !r.originCurrency && r.form == 1 && accounts;
    // The export also rules out the groupings and the opening balance, which the print allows;
    // format 3 passes for the export but not for the print.
    const bool exportCase = common && r.exportToSheet && r.format != 2 && !r.observations && !r.groupByEntryType
                         && !r.groupByDate && !r.groupByAccount && !r.openingBalance;
    const bool printCase = common && !r.exportToSheet && r.format != 2 && r.format != 3 && !r.observations;
    return exportCase || printCase;
}

std::optional<Cursor> exclusionList(Connection& c, const QString& first, const QString& last) {
    Cursor rows;
    if (!c.execTolerant(QStringLiteral("SELECT k.ccuentacon, k.cdescripci FROM cocatalogo k JOIN comoneda m ON"
                                       " m.ccodmoneda = k.ccodmoneda WHERE k.cauxiliarc = 'S' AND k.ccuentacon >= ? AND"
                                       " k.ccuentacon <= ? ORDER BY k.ccuentacon"),
                        {first.trimmed(), last.trimmed()}, &rows))
        return std::nullopt;
    return rows;
}

// "2, 4,,x,0" gives 2 and 4: the empty part is skipped, x does not parse and 0 lies below the
// first position.
QList<int> positionsOf(const QString& elemselected) {
    QList<int> out;
    for (const QString& part : elemselected.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (ok && n >= 1) out << n;
    }
    return out;
}

std::optional<QStringList> accountsAtPositions(Connection& c, const QString& first, const QString& last,
                                               const QString& elemselected) {
    const QList<int> positions = positionsOf(elemselected);
    // Nothing marked is an empty list, reached without a read; nullopt is kept for a failed one.
    if (positions.isEmpty()) return QStringList();
    const auto list = exclusionList(c, first, last);
    if (!list) {
        Dialogs::current().message(QStringLiteral("Inconsistencia al consultar el rango de cuentas seleccionado."),
                                   QStringLiteral("Mensaje del sistema"), Dialogs::Icon::Stop);
        return std::nullopt;
    }
    // Positions count from 1 and rows from 0, so "4,2,2" takes rows 1 and 3, once each and in the
    // list's order.
    const QSet<int> marked(positions.begin(), positions.end());
    QStringList codes;
    for (int i = 0; i < list->rowCount(); ++i)
        if (marked.contains(i + 1)) codes << list->value(i, 0).toString().trimmed();
    return codes;
}

}  // namespace analyticledger
