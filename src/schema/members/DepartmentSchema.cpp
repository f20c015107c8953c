#include "DepartmentSchema.h"

namespace schema {

const std::vector<ColumnDef>& departmentRecord() {
    // The code takes the width of asmaestras.cinstdepto.
    static const std::vector<ColumnDef> columns = {text(QStringLiteral("cinstdepto"), 10),
                                                   text(QStringLiteral("cnombdepto"), 60)};
    return columns;
}

std::vector<Step> departmentSteps() {
    return {
        ensureTable(QStringLiteral("asdepartam"), departmentRecord(), {QStringLiteral("cinstdepto")}),
        // Most lists offer the departments by name.
        ensureIndex(QStringLiteral("asdepartam_nombre"), QStringLiteral("asdepartam"), {QStringLiteral("cnombdepto")}),
        // Readers join members to their department.
        ensureIndex(QStringLiteral("asmaestras_depto"), QStringLiteral("asmaestras"), {QStringLiteral("cinstdepto")}),
    };
}

}  // namespace schema
