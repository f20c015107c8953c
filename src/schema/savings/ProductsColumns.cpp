// The column metadata of the savings-products area and the DDL steps built from it.
#include "schema/ProductsColumns.h"
#include "schema/savings/ProductColumns.h"

namespace schema::products {

namespace {

// The default fills the counters an insert does not name. The first row written by catalogueSteps
// gives only nconsecu01, so the other nine start at 1 through this default where the columns are
// created from here.
ColumnDef counter(const QString& name) {
    ColumnDef c = bigWhole(name);
    c.defaultSql = QStringLiteral("1");   // each counter holds the next number to hand out
    return c;
}

}  // namespace

// The product's columns the catalogue screens read and write, defined once by the product
// record (product/ProductColumns).
const std::vector<ColumnDef>& productRecord() {
    // Built on the first call and kept for the life of the program, so every caller gets a
    // reference to the same vector.
    static const std::vector<ColumnDef> columns = [] {
        // The order of this list, not that of the product record, is the order of the resulting
        // columns.
        static const char* const names[] = {
            "ccoddeducc", "cdesdeducc", "caceegreso", "caceingres", "ccodmoneda", "cdeducplan", "cacumcuota",
            "ccalcinter", "cutilcuota", "cgrupdeduc", "ccuentacon", "cutilrecar", "cutilplazo", "cactivoaso",
            "caplicacuo", "ccuentacoi", "caplicasco", "cascotrans", "ctipasient", "ccuengasto", "dultcalint"};
        std::vector<ColumnDef> out;
        // Each definition is looked up by name and copied, so type and width come from the product
        // record and must be changed there. A name the record does not hold is passed over without
        // an error and simply leaves the list one column shorter.
        for (const char* n : names)
            if (const ColumnDef* d = findColumn(product::columnDefs(), QString::fromLatin1(n))) out.push_back(*d);
        return out;
    }();
    return columns;
}

// Holds the eleven columns that productRecordMigration also ensures on detipmovim, plus five that
// come only from here: cactivamov, ccancelapr, cobservaci, cmodicuent and cutidefdes. Of the
// flags, only cutilconse passes its own letter; the others take what flag() gives by itself.
const std::vector<ColumnDef>& movementTypeRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodmovimi"), 4),
        text(QStringLiteral("cnombretip"), 30),
        text(QStringLiteral("cdescripci"), 30),
        text(QStringLiteral("coperadora"), 1),
        flag(QStringLiteral("cutilconse"), u'S'),
        bigWhole(QStringLiteral("nnumconsec")),
        timestamp(QStringLiteral("dfechacrea")),
        timestamp(QStringLiteral("dfechamodi")),
        text(QStringLiteral("cnombusuar"), 30),
        text(QStringLiteral("cnumeconse"), 10),
        text(QStringLiteral("ccuentacon"), 35),
        flag(QStringLiteral("cactivamov")),
        flag(QStringLiteral("ccancelapr")),
        text(QStringLiteral("cobservaci"), 250),
        flag(QStringLiteral("cmodicuent")),
        flag(QStringLiteral("cutidefdes")),
    };
    return columns;
}

// One row per pair of charge and product: catalogueSteps makes both columns the key, so a pair
// cannot be stored twice. The key leads with the charge, which is why a separate index on
// ccoddeducc serves the searches by product.
const std::vector<ColumnDef>& allowedChargeRecord() {
    static const std::vector<ColumnDef> columns = {text(QStringLiteral("ccodcargos"), 4),
                                                   text(QStringLiteral("ccoddeducc"), 4)};
    return columns;
}

// The same arrangement as allowedChargeRecord, with the movement type in place of the charge: the
// pair is the key and ccoddeducc has its own index.
const std::vector<ColumnDef>& allowedMovementRecord() {
    static const std::vector<ColumnDef> columns = {text(QStringLiteral("ccodmovimi"), 4),
                                                   text(QStringLiteral("ccoddeducc"), 4)};
    return columns;
}

// cprioridad has a unique index in catalogueSteps, which constrains updates as well as inserts: to
// swap the groups holding 1 and 2 one row at a time, one of them must first move to an unused
// number.
const std::vector<ColumnDef>& productGroupRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodigrupo"), 4),
        text(QStringLiteral("cdescripci"), 30),
        whole(QStringLiteral("cprioridad"), 1),
        text(QStringLiteral("cnombusuar"), 30),
        date(QStringLiteral("dfechadedu")),
    };
    return columns;
}

// nmtoporcen has six digits of which three are decimals, so 999.999 is the largest value it takes.
// The table gets further flags from chargeOptionalRecord, which catalogueSteps appends to these
// columns.
const std::vector<ColumnDef>& chargeRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodcargos"), 4),
        text(QStringLiteral("cdescripci"), 30),
        text(QStringLiteral("coperadore"), 1),
        flag(QStringLiteral("cutilporce")),
        flag(QStringLiteral("cutilmonto")),
        // Two decimals, three for the installations that keep three.
        amount(QStringLiteral("nmtoporcen"), 6, 3),
        amount(QStringLiteral("nmontomtos"), 18, 2),
        flag(QStringLiteral("caplisaldo")),
        flag(QStringLiteral("caplicuota")),
        text(QStringLiteral("ccuentacon"), 35),
        flag(QStringLiteral("capliinter")),
        text(QStringLiteral("ccuentaint"), 35),
        text(QStringLiteral("cobservaci"), 250),
        flag(QStringLiteral("ccalculiqu")),
        flag(QStringLiteral("caplaulipr")),
        flag(QStringLiteral("cmodificar")),
        flag(QStringLiteral("caplintmov")),
        flag(QStringLiteral("caplimovim")),
    };
    return columns;
}

// Kept apart from chargeRecord so that chargeOptionalColumns can name just these three, although
// they live in the same table, decargosdec.
const std::vector<ColumnDef>& chargeOptionalRecord() {
    static const std::vector<ColumnDef> columns = {flag(QStringLiteral("caplintres")), flag(QStringLiteral("cvariaxaho")),
                                                   flag(QStringLiteral("cgenerfact"))};
    return columns;
}

// Derived from the record, so a flag added there appears both in this list and in the table.
QStringList chargeOptionalColumns() { return columnNames(chargeOptionalRecord()); }

// The charge code is called ccodigocar here, not ccodcargos as in the charge table. The key in
// catalogueSteps is that code with nsalainici, so two ranges of one charge cannot begin at the
// same figure; the key does not look at nsalafinal.
const std::vector<ColumnDef>& chargeRangeRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccodigocar"), 4),
        amount(QStringLiteral("nsalainici"), 18, 2),
        amount(QStringLiteral("nsalafinal"), 18, 2),
        amount(QStringLiteral("nporcentaj"), 7, 2),
    };
    return columns;
}

// The range columns nrangoinic and nrangofina, which the rate function needs, are added to
// detipotasa by this record and not by productRecordMigration. Both ends of a range belong to it,
// so with two decimals adjoining tiers are written as 0.00 to 1000.00 and 1000.01 to 5000.00.
const std::vector<ColumnDef>& rateTierRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("ccoddeducc"), 4),
        text(QStringLiteral("ccoditasas"), 3),
        text(QStringLiteral("cdestiptas"), 30),
        amount(QStringLiteral("nrangoinic"), 14, 2),
        amount(QStringLiteral("nrangofina"), 14, 2),
        amount(QStringLiteral("nporcetasa"), 7, 2),
    };
    return columns;
}

// Follows the tier record, so a column added to the tiers reaches their history too.
// catalogueSteps gives the history table no key, only a plain index, because one tier may have
// many rows there.
const std::vector<ColumnDef>& rateTierHistoryRecord() {
    static const std::vector<ColumnDef> columns = [] {
        // A copy: the date added below must not end up in the shared tier record.
        std::vector<ColumnDef> c = rateTierRecord();
        c.push_back(date(QStringLiteral("dfechamodi")));
        return c;
    }();
    return columns;
}

const std::vector<ColumnDef>& productParametersRecord() {
    static const std::vector<ColumnDef> columns = [] {
        std::vector<ColumnDef> c;
        // The number is padded to two digits with zeros: 1 gives nconsecu01 and 10 gives
        // nconsecu10, the same names productRecordMigration builds.
        for (int i = 1; i <= 10; ++i) c.push_back(counter(QStringLiteral("nconsecu%1").arg(i, 2, 10, QLatin1Char('0'))));
        return c;
    }();
    return columns;
}

// Adds nnumconsec and ctipomovim to the three columns productRecordMigration ensures on
// dehistosoc. No key is declared for the table in either place.
const std::vector<ColumnDef>& productMovementRecord() {
    static const std::vector<ColumnDef> columns = {
        text(QStringLiteral("cidasociad"), 20),
        text(QStringLiteral("ccoddeducc"), 4),
        text(QStringLiteral("cnumdeducc"), 3),
        bigWhole(QStringLiteral("nnumconsec")),
        text(QStringLiteral("ctipomovim"), 4),
    };
    return columns;
}

std::vector<Step> catalogueSteps() {
    std::vector<ColumnDef> charges = chargeRecord();
    // Both calls return the same static vector, which is what makes this pair of iterators valid;
    // returned by value, they would belong to two different vectors.
    charges.insert(charges.end(), chargeOptionalRecord().begin(), chargeOptionalRecord().end());
    // Order matters: each index comes after the step for its table, and the insert after
    // deparamgen. The insert can be repeated, as it adds nothing once a row exists. The index on
    // cutidefdes covers only the rows holding 'S', so a second such row collides while rows with
    // other values are unrestricted.
    return {
        addColumns(QStringLiteral("decdeducci"), productRecord()),
        ensureTable(QStringLiteral("detipmovim"), movementTypeRecord(), {QStringLiteral("ccodmovimi")}),
        // One movement type at the most is the default of disbursements to third parties.
        ensureIndex(QStringLiteral("detipmovim_defdes"), QStringLiteral("detipmovim"), {QStringLiteral("cutidefdes")}, true,
                    QStringLiteral("cutidefdes = 'S'")),
        ensureTable(QStringLiteral("dederecarg"), allowedChargeRecord(),
                    {QStringLiteral("ccodcargos"), QStringLiteral("ccoddeducc")}),
        ensureIndex(QStringLiteral("dederecarg_producto"), QStringLiteral("dederecarg"), {QStringLiteral("ccoddeducc")}),
        ensureTable(QStringLiteral("dederemovi"), allowedMovementRecord(),
                    {QStringLiteral("ccodmovimi"), QStringLiteral("ccoddeducc")}),
        ensureIndex(QStringLiteral("dederemovi_producto"), QStringLiteral("dederemovi"), {QStringLiteral("ccoddeducc")}),
        ensureTable(QStringLiteral("degrupdedu"), productGroupRecord(), {QStringLiteral("ccodigrupo")}),
        // No two groups share a priority.
        ensureIndex(QStringLiteral("degrupdedu_prioridad"), QStringLiteral("degrupdedu"), {QStringLiteral("cprioridad")},
                    true),
        ensureTable(QStringLiteral("decargosdec"), charges, {QStringLiteral("ccodcargos")}),
        ensureTable(QStringLiteral("devariaxca"), chargeRangeRecord(),
                    {QStringLiteral("ccodigocar"), QStringLiteral("nsalainici")}),
        ensureTable(QStringLiteral("detipotasa"), rateTierRecord(),
                    {QStringLiteral("ccoddeducc"), QStringLiteral("ccoditasas")}),
        ensureTable(QStringLiteral("dehTipoTas"), rateTierHistoryRecord()),
        ensureIndex(QStringLiteral("dehtipotas_tasa"), QStringLiteral("dehTipoTas"),
                    {QStringLiteral("ccoddeducc"), QStringLiteral("ccoditasas")}),
        ensureTable(QStringLiteral("deparamgen"), productParametersRecord()),
        // The one parameters row, with the counters at their defaults.
        QStringLiteral("INSERT INTO deparamgen (nconsecu01) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM deparamgen)"),
        ensureTable(QStringLiteral("dehistosoc"), productMovementRecord()),
        ensureIndex(QStringLiteral("dehistosoc_tipo"), QStringLiteral("dehistosoc"), {QStringLiteral("ctipomovim")}),
    };
}

}  // namespace schema::products
