/*
 * Runs the inherited deletion of the lines first, then reuses only the statement's ccodianexo
 * condition to clear that annex from coanexocue.
 */
#include "AnnexRangeGroup.h"

bool AnnexRangeGroup::deleteDetails(Connection& c, const SaveStatement& s) {
    if (!cmgmantedetalle::deleteDetails(c, s)) return false;
    ColumnValues accounts;
    for (const auto& [column, value] : s.vpbc_conditabla)
        if (column == QLatin1String("ccodianexo")) accounts.emplace_back(column, value);
    return deleteRows(c, QStringLiteral("coanexocue"), accounts, 0);
}
