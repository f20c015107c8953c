// The products area's migration of the savings product record: decdeducci grows from the
// closings' stub into its whole record (every column of products::columns()), with the
// tables the product screen and the two ledger-account screens read. Tables that other
// migrations also create or grow (the movement types, the charges, the parameters row, a
// credit line) are ensured with the columns read here, so whichever migration runs first
// the other only adds what it lacks.
#include "ProductColumns.h"
#include "schema/SchemaAreas.h"

namespace schema {

namespace {

ColumnDef money(const char* name) { return amount(QString::fromLatin1(name), 15, 2); }
ColumnDef chars(const char* name, int width) { return text(QString::fromLatin1(name), width); }

// The columns of a member's holding that the product screen relies on; the period
// snapshot carries the same columns.
std::vector<ColumnDef> instanceColumns() {
    return {money("nmtocuotas"), money("nmtoporcen"), chars("cdescripci", 30), flag(QStringLiteral("cprodconge")),
            chars("cnombalias", 20)};
}

}  // namespace

Migration productRecordMigration(int version) {
    Migration m{version, {}};
    auto& s = m.statements;
    s.push_back(ensureTable(product::kTable, product::columnDefs(), {product::kKey}));
    // The identification prefix is unique among the products that have one.
    s.push_back(ensureIndex(QStringLiteral("ux_decdeducci_prefijo"), product::kTable, {QStringLiteral("cprefijopr")},
                            true, QStringLiteral("cprefijopr <> ''")));
    s.push_back(addColumns(QStringLiteral("dededucaso"), instanceColumns()));
    s.push_back(addColumns(QStringLiteral("dehdeducas"), instanceColumns()));

    // Economic activities of savings instruments (read only by the product screen).
    s.push_back(ensureTable(QStringLiteral("decodactec"), {chars("ccodactivi", 3), chars("cdetactivi", 60)},
                            {QStringLiteral("ccodactivi")}));
    // The SINPE daily restriction of a product, one row per product.
    s.push_back(ensureTable(product::kRestrictionTable,
                            {chars("cCodDeducc", 4), chars("cCodServic", 3), money("nMontTran")},
                            {QStringLiteral("cCodDeducc")}));
    // The users allowed to lower a holding's quota of a product.
    s.push_back(ensureTable(QStringLiteral("dcfpusauto"), {chars("ccoddeducc", 4), chars("ccodigousu", 10)},
                            {QStringLiteral("ccoddeducc"), QStringLiteral("ccodigousu")}));
    // The members who hold a disbursement restriction on a product.
    s.push_back(ensureTable(QStringLiteral("derestriah"), {chars("cidasociad", 20), chars("ccoddeducc", 4)},
                            {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc")}));
    // The drafts in transit, as far as the product's delete rule reads them.
    s.push_back(ensureTable(QStringLiteral("degirotran"), {chars("ccoddeducc", 4)}));

    // The catalogues of the products area, with the columns read here.
    s.push_back(ensureTable(QStringLiteral("detipmovim"),
                            {chars("ccodmovimi", 4), chars("cnombretip", 30), chars("cdescripci", 30),
                             chars("coperadora", 1), flag(QStringLiteral("cutilconse")), whole(QStringLiteral("nnumconsec")),
                             timestamp(QStringLiteral("dfechacrea")), timestamp(QStringLiteral("dfechamodi")),
                             chars("cnombusuar", 30), chars("cnumeconse", 10), chars("ccuentacon", 35)},
                            {QStringLiteral("ccodmovimi")}));
    s.push_back(ensureTable(QStringLiteral("degrupdedu"), {chars("ccodigrupo", 4), chars("cdescripci", 30)},
                            {QStringLiteral("ccodigrupo")}));
    s.push_back(ensureTable(QStringLiteral("decargosdec"),
                            {chars("ccodcargos", 4), chars("cdescripci", 30), chars("coperadore", 1),
                             chars("ccuentacon", 35), chars("ccuentaint", 35)},
                            {QStringLiteral("ccodcargos")}));
    s.push_back(ensureTable(QStringLiteral("dederecarg"), {chars("ccodcargos", 4), chars("ccoddeducc", 4)},
                            {QStringLiteral("ccodcargos"), QStringLiteral("ccoddeducc")}));
    s.push_back(ensureTable(QStringLiteral("dederemovi"), {chars("ccodmovimi", 4), chars("ccoddeducc", 4)},
                            {QStringLiteral("ccodmovimi"), QStringLiteral("ccoddeducc")}));
    s.push_back(ensureTable(QStringLiteral("detipotasa"),
                            {chars("ccoddeducc", 4), chars("ccoditasas", 3), chars("cdestiptas", 30), money("nporcetasa")},
                            {QStringLiteral("ccoddeducc"), QStringLiteral("ccoditasas")}));
    // The movements of the holdings, as far as the product's delete rule reads them.
    s.push_back(ensureTable(QStringLiteral("dehistosoc"),
                            {chars("cidasociad", 20), chars("ccoddeducc", 4), chars("cnumdeducc", 3)}));
    s.push_back(ensureTable(QStringLiteral("deranahorr"), {chars("ccodeductm", 4)}));
    std::vector<ColumnDef> parameters{flag(QStringLiteral("clicuetran"))};
    for (int i = 1; i <= 10; ++i) parameters.push_back(whole(QStringLiteral("nconsecu%1").arg(i, 2, 10, QLatin1Char('0'))));
    s.push_back(ensureTable(QStringLiteral("deparamgen"), parameters));

    // A credit line as the product screen lists it; the credit lines complete the record.
    s.push_back(ensureTable(QStringLiteral("crcodlinea"),
                            {chars("cCodigoLin", 10), chars("cDetalleLi", 30), chars("cPrefijoLi", 4),
                             chars("cModCalcIn", 2), flag(QStringLiteral("cfechaflex"))},
                            {QStringLiteral("cCodigoLin")}));
    // The installation's switch of the SINPE interbank link, kept with the company row's
    // other installation settings.
    s.push_back(addColumns(QStringLiteral("gecompania"), {flag(QStringLiteral("chabsinpe"))}));
    return m;
}

}  // namespace schema
