/*
 * Supplies a condition for queries over product instances and the text that refuses a line to a
 * closed one.
 */
#include "LiquidatedInstances.h"

namespace cashdesk::lists {

// The alias goes into the SQL as text, so it must be a name fixed in code, and neither "lm" nor
// "lh", which the subqueries use themselves. With "p" the first test reads lm.cidasociad =
// p.cidasociad.
QString closedByLiquidation(const QString& alias) {
    const QString a = alias + u'.';
    return QStringLiteral("(EXISTS (SELECT 1 FROM asmaestras lm WHERE lm.cidasociad = ") + a +
           QStringLiteral("cidasociad AND lm.cestasocio = 'L') AND EXISTS (SELECT 1 FROM dehistosoc lh WHERE lh.cidasociad = ") + a +
           QStringLiteral("cidasociad AND lh.ccoddeducc = ") + a + QStringLiteral("ccoddeducc AND lh.cnumdeducc = ") + a +
           QStringLiteral("cnumdeducc AND lh.corigmovim = '03'))");
}

QString closedByLiquidationMessage(const QString& member, const QString& product, const QString& instance,
                                   const QString& name) {
    return QStringLiteral("El asociado %1 fue liquidado: su producto %2-%3 (%4) quedó cerrado por la liquidación y no admite"
                          " movimientos.")
        .arg(member.trimmed(), product.trimmed(), instance.trimmed(), name.trimmed());
}

}  // namespace cashdesk::lists
