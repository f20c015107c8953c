#include "LiquidationLoadSchema.h"

#include "ResignationSchema.h"

#include "schema/ColumnDef.h"

namespace schema {

std::vector<Step> liquidationLoadSteps() {
    const QString member = QStringLiteral("cidasociad");
    const QString product = QStringLiteral("ccoddeducc");
    return {
        // The member's home and work telephones, which the liquidation's member row carries.
        addColumns(QStringLiteral("asmaestras"), {text(QStringLiteral("cteledomic"), 10), text(QStringLiteral("cteletraba"), 10)}),
        memberHistoryCopyStep(),
        ensureTable(QStringLiteral("asbitpatro"),
                    {text(member, 20), text(product, 4), amount(QStringLiteral("nmtointere")), amount(QStringLiteral("nmtoprinci"))},
                    {member, product}),
        ensureTable(QStringLiteral("asprmtocus"),
                    {text(member, 20), text(product, 4), text(QStringLiteral("cnumdeducc"), 3), amount(QStringLiteral("nmtoprinci"))},
                    {member, product, QStringLiteral("cnumdeducc")}),
        ensureTable(QStringLiteral("deexcedrep"), {text(member, 20), text(QStringLiteral("ccodcalcEx"), 6)},
                    {member, QStringLiteral("ccodcalcEx")}),
        // The latest closing over all members is read through the snapshots' primary key,
        // which begins with dpercierre. One member's closings by date need their own index;
        // the products area, migrated after this one, creates the table on a new database.
        Step([member](Connection& c, QString* error) {
            if (!c.tableExists(QStringLiteral("dehdeducas"))) return true;
            const Step index = ensureIndex(QStringLiteral("dehdeducas_socio_cierre"), QStringLiteral("dehdeducas"),
                                           {member, QStringLiteral("dpercierre")});
            if (c.exec(index.sql)) return true;
            if (error) *error = c.lastError();
            return false;
        }),
    };
}

}  // namespace schema
