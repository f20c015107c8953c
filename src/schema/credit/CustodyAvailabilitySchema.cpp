#include "CustodyAvailabilitySchema.h"

namespace schema::credit {

namespace {
QString s(const char* n) { return QString::fromLatin1(n); }
}  // namespace

const std::vector<ColumnDef>& locationColumns() {
    static const std::vector<ColumnDef> c = {text(s("ccodubicac"), 4), text(s("cdesubicac"), 30),
                                             text(s("ccodcustod"), 4)};
    return c;
}

const std::vector<ColumnDef>& financialOperationColumns() {
    static const std::vector<ColumnDef> c = {text(s("cnumdocume"), 10), text(s("ccodcustod"), 4),
                                             text(s("ccodubicac"), 4), amount(s("nmontodocu"), 18, 2),
                                             text(s("cdescripci"), 30)};
    return c;
}

std::vector<Step> custodyAvailabilitySteps() {
    std::vector<Step> out = {
        // The percentage of a product's principal counted in global availability: empty
        // until first set.
        addColumns(s("decdeducci"), {nullable(amount(s("ndispgloba"), 11, 2))}),
        ensureTable(s("crparametr"), {amount(s("ndispxsala"), 5, 2), text(s("cglosalbru"), 1)}),
        // Custody entities, their locations and the documents kept there.
        ensureTable(s("crcodcusto"), {text(s("ccodcustod"), 4), text(s("cnomcustod"), 30)}, {s("ccodcustod")}),
        ensureTable(s("crcodubica"), locationColumns(), {s("ccodubicac")}),
        ensureTable(s("cropefinan"), financialOperationColumns(), {s("cnumdocume")}),
        ensureIndex(s("ix_crcodubica_ccodcustod"), s("crcodubica"), {s("ccodcustod")}),
        ensureIndex(s("ix_cropefinan_ccodubicac"), s("cropefinan"), {s("ccodubicac")}),
        // The category catalogue that loans and loan requests name.
        ensureTable(s("ascategoas"),
                    {text(s("ccodigocat"), 10), text(s("cdescricat"), 60), text(s("ccodigoca2"), 10),
                     text(s("cdescrica2"), 60)},
                    {s("ccodigocat")}),
        addColumns(s("crcodlinea"), {text(s("cdetalleli"), 30)}),
    };
    // The report of loan requests filters the history on these columns.
    for (const char* column : {"cidasociad", "ccodigolin", "nstatusoli", "dfechaform", "nmontoapro"})
        out.push_back(ensureIndex(QStringLiteral("ix_crhsolicre_%1").arg(s(column)), s("crhsolicre"), {s(column)}));
    return out;
}

}  // namespace schema::credit
