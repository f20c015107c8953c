#include "LiquidationContext.h"

namespace members::liquidation {

namespace {
int columnAnyCase(const Cursor& c, const QString& column) {
    for (int i = 0; i < c.columnCount(); ++i)
        if (c.columns()[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

QString LiquidationContext::memberParameter(const QString& column) const {
    const int at = columnAnyCase(cur_paramsocios, column);
    if (cur_paramsocios.isEmpty() || at < 0) return {};
    return cur_paramsocios.value(0, at).toString().trimmed();
}

bool LiquidationContext::memberParameterHas(const QString& column) const { return columnAnyCase(cur_paramsocios, column) >= 0; }

void LiquidationContext::hideCustodyRows(bool showDestinations) {
    curdededucaso01.setFilter([showDestinations](const LiquidationProduct& p) {
        const QString mark = p.ccustodia.trimmed();
        if (mark == u"ORI") return false;
        return showDestinations || mark != u"DES";
    });
}

}  // namespace members::liquidation
