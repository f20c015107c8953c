/*
 * Maps the stored search criterion to 2 for "N" and 1 otherwise.
 */
#include "MemberSearchOrder.h"

#include "Runners.h"

int fun_tipordbusq() {
    const Value criterion = fun_traevalor(QStringLiteral("asparamete"), {}, QStringLiteral("ctipobusca"));
    return criterion.toString().trimmed() == QLatin1String("N") ? 2 : 1;
}
