/*
 * Starts from the six base columns and appends at most one document column to both lists, so that
 * it is read, inserted and updated alike.
 */
#include "RequirementColumns.h"

RequirementColumns requirementColumnsFor(const Installation& in) {
    const QString table = QStringLiteral("crcodrequi");
    RequirementColumns c;
    c.read = {QStringLiteral("ccodigoreq"), QStringLiteral("cdetarequi"), QStringLiteral("nprioridad"),
              QStringLiteral("dfechacrea"), QStringLiteral("dfechamodi"), QStringLiteral("csoliciweb")};
    // Drops the first entry, ccodigoreq, so the update leaves the key alone; the key must stay
    // first in `read`.
    c.update = c.read.mid(1);
    if (in.isClient({"0362"}) && in.hasColumn(table, QStringLiteral("cpermidocu"))) {
        c.documentColumn = QStringLiteral("cpermidocu");
        c.documentBox = QStringLiteral("chkcpermidocu");
    } else if (in.isClient({"0220"}) && in.hasColumn(table, QStringLiteral("CDocuEnDig"))) {
        c.documentColumn = QStringLiteral("CDocuEnDig");
        c.documentBox = QStringLiteral("chkcpermidocu_pomeli");
    }
    if (!c.documentColumn.isEmpty()) {
        c.read << c.documentColumn;
        c.update << c.documentColumn;
    }
    return c;
}
