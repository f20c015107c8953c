/*
 * Builds the ordered list of steps that ensures the tables written when a member's file is closed.
 * Two helpers supply the longer column lists: one derives the backup's columns from the payroll
 * item's shared definition, the other spells out the liquidated loan row. Each index step follows
 * the step for its own table, because the index needs that table to exist.
 */
#include "ClosingRecordsSchema.h"

#include "schema/ColumnDef.h"
#include "schema/payroll/PayrollRecords.h"

namespace schema {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The payroll item's columns without the alias, which the backup does not keep.
std::vector<ColumnDef> payrollBackupColumns() {
    std::vector<ColumnDef> out;
    // Filtering the shared list keeps names, types and order in step with the payroll item, so a
    // column added there also appears here. The comparison is case-sensitive: a different spelling
    // of the alias would let it through into the backup.
    for (const ColumnDef& c : payroll::payrollItemColumns())
        if (c.name != QLatin1String("cnombalias")) out.push_back(c);
    return out;
}

// These are the seventeen columns that recordLiquidatedLoan names in its INSERT, so a rename here
// must be made there too. Both dates are nullable because that procedure stores null for an
// unreadable start date or when the server's clock gives no valid time.
std::vector<ColumnDef> liquidatedItemColumns() {
    return {text(s("cidasociad"), 20), text(s("cconsectut"), 10), text(s("cnumoperac"), 20), text(s("cdetalleli"), 250),
            nullable(timestamp(s("dfechainic"))), amount(s("nmtocuotas")), amount(s("nmtoprinci")), amount(s("nmtointere")),
            amount(s("nmtocargos")), amount(s("nmtopoliza")), amount(s("nmtomorato")), amount(s("nsaldocred")),
            amount(s("nmtocancel")), amount(s("nprincapro")), nullable(timestamp(s("dfechaliqu"))), text(s("ccodigousu"), 20),
            text(s("ctipotranc"), 3)};
}

}  // namespace

std::vector<Step> closingRecordSteps() {
    // Shared by the tables and indexes below, so the member column has one spelling throughout.
    const QString member = s("cidasociad");
    return {
        ensureTable(s("planuenvtr"), payrollBackupColumns()),
        ensureIndex(s("planuenvtr_asociado"), s("planuenvtr"), {member}),
        ensureTable(s("crcredliqu"), liquidatedItemColumns()),
        ensureIndex(s("crcredliqu_liquidacion"), s("crcredliqu"), {member, s("cconsectut")}),
        ensureTable(s("fahdocumen"), {text(member, 20), text(s("cnumoperac"), 20), text(s("cnumdocume"), 20),
                                      text(s("ctipasient"), 3), text(s("cnumasient"), 10)}),
        ensureTable(s("depolizsoc"), {text(member, 20), text(s("ccodpoliza"), 10), text(s("ccoddeducc"), 4),
                                      text(s("cnumdeducc"), 3), amount(s("nmontopoli"))}),
        ensureIndex(s("depolizsoc_asociado"), s("depolizsoc"), {member}),
        // Written in table order: member, policy, product, instance, date, amount, kind.
        ensureTable(s("deincexcpo"), {text(member, 20), text(s("ccodpoliza"), 10), text(s("ccoddeducc"), 4),
                                      text(s("cnumdeducc"), 3), nullable(timestamp(s("dfechamovi"))), amount(s("nmontopoli")),
                                      text(s("ctipomovim"), 2)}),
        ensureTable(s("ivbeninver"), {text(s("ccuepuesto"), 20), text(member, 20), text(s("cnombenefi"), 100)}),
        ensureTable(s("ivhistcert"), {text(s("ccuepuesto"), 20), text(member, 20), nullable(timestamp(s("dfechamovi"))),
                                      amount(s("nmontocert"))}),
        ensureTable(s("ivliquidac"), {text(s("ccuepuesto"), 20), text(member, 20), nullable(timestamp(s("dfechaliqu"))),
                                      amount(s("nmontoliqu"))}),
    };
}

}  // namespace schema
