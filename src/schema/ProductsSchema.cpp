// The savings-products area, as far as the accounting closings read it: the savings
// product (decdeducci), the member's product instance (dededucaso) and the snapshot of
// every instance that the products closing takes (dehdeducas). The products screens add
// their own columns to these tables in later versions of the area; the product record's
// whole column list is savings/ProductColumns.
//
// Version 2: the product catalogue (ProductsColumns.h): movement types, the charges and
// movement types allowed per product, product groups, charges and their ranges over base
// salary, rate tiers and their history, the products-area parameters row and the product
// movement as far as the catalogue reads it.
#include "ProductsColumns.h"
#include "savings/MemberProductRecords.h"
#include "payroll/PayrollRecords.h"
#include "SchemaAreas.h"
#include "ColumnDef.h"
#include "Schema.h"

namespace schema {

namespace {
// The instance's columns; the snapshot carries them all and its closing date.
QString instanceColumns() {
    return QStringLiteral(
        " cidasociad VARCHAR(20) NOT NULL,"
        " ccoddeducc VARCHAR(4) NOT NULL,"
        " cnumdeducc VARCHAR(10) NOT NULL,"
        " nsaldoactu NUMERIC(18,2) NOT NULL DEFAULT 0,"
        " cestadeduc VARCHAR(1) NOT NULL DEFAULT 'A'");
}
}  // namespace

Area productsArea() {
    Area a;
    a.name = QStringLiteral("products");
    a.migrations.push_back({1, {
        // The savings product: interest-bearing, active, and the day of its last interest
        // calculation (23:59:59 of that day; null when none was made).
        QStringLiteral("CREATE TABLE decdeducci ("
                       " ccoddeducc VARCHAR(4) PRIMARY KEY,"
                       " cdesdeducc VARCHAR(30) NOT NULL DEFAULT '',"
                       " ccodmoneda VARCHAR(3) NOT NULL DEFAULT '001',"
                       " ccalcinter VARCHAR(1) NOT NULL DEFAULT 'N',"
                       " cactivoaso VARCHAR(1) NOT NULL DEFAULT 'S',"
                       " dultcalint TIMESTAMP)"),
        QStringLiteral("CREATE TABLE dededucaso (") + instanceColumns() +
            QStringLiteral(", PRIMARY KEY (cidasociad, ccoddeducc, cnumdeducc))"),
        QStringLiteral("CREATE TABLE dehdeducas (dpercierre TIMESTAMP NOT NULL,") + instanceColumns() +
            QStringLiteral(", PRIMARY KEY (dpercierre, cidasociad, ccoddeducc, cnumdeducc))"),
    }});
    a.migrations.push_back({2, products::catalogueSteps()});
    // The whole product record and the tables its screens read (savings/).
    a.migrations.push_back(productRecordMigration(3));
    // Members' products: instances, movements, the parameters row, collection procedures,
    // freezes, user products and the logs of the area's processes (savings/).
    a.migrations.push_back(memberproducts::memberProductsMigration(4));
    // The employers a cash-desk user serves (cainstxcaj), read by the change of product's
    // member restriction; the cash-desk area grows the same table.
    a.migrations.push_back({5, {ensureTable(QStringLiteral("cainstxcaj"),
                                            {text(QStringLiteral("ccodusuaca"), 20), text(QStringLiteral("cinstasoc"), 10)},
                                            {QStringLiteral("ccodusuaca"), QStringLiteral("cinstasoc")})}});
    // The payroll items as the bulk change's quota payment reads and pays them (the
    // payroll area grows the same table).
    a.migrations.push_back({6, {ensureTable(QStringLiteral("plenvitran"),
                                            {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cinstuasoc"), 10),
                                             text(QStringLiteral("ctipoplani"), 2), text(QStringLiteral("ccoddeducc"), 4),
                                             text(QStringLiteral("cnumdeducc"), 3), text(QStringLiteral("corigdeduc"), 2),
                                             text(QStringLiteral("cstatuspla"), 1), timestamp(QStringLiteral("dfechacort")),
                                             amount(QStringLiteral("ncuotareal")), amount(QStringLiteral("ncuotapaga")),
                                             amount(QStringLiteral("nsaldoactu")), timestamp(QStringLiteral("dfechaapli"))}),
                                ensureIndex(QStringLiteral("plenvitran_instancia"), QStringLiteral("plenvitran"),
                                            {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"),
                                             QStringLiteral("cnumdeducc")})}});
    // The charges of each payroll item, in the table's own column order (rows are copied
    // into it without naming the columns); the credit lines' charge screen reads them by
    // loan and charge. The payroll area writes them.
    a.migrations.push_back({7, {ensureTable(QStringLiteral("plcargospc"),
                                            {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("cinstuasoc"), 10),
                                             text(QStringLiteral("ctipoplani"), 2), date(QStringLiteral("dfechacort")),
                                             text(QStringLiteral("ccodigocar"), 4), text(QStringLiteral("corigdeduc"), 2),
                                             amount(QStringLiteral("nmtocargos"), 15, 2),
                                             amount(QStringLiteral("nsaldocarg"), 15, 2),
                                             amount(QStringLiteral("nultimpago"), 15, 2),
                                             text(QStringLiteral("cnumoperac"), 20), text(QStringLiteral("ccodigener"), 10)}),
                                ensureIndex(QStringLiteral("plcargospc_operacion"), QStringLiteral("plcargospc"),
                                            {QStringLiteral("cnumoperac"), QStringLiteral("ccodigocar")})}});
    // The overdraft of a member's product instance: how far the principal may go below zero
    // and the last day the allowance may be used.
    a.migrations.push_back({8, {ensureTable(QStringLiteral("desobregir"),
                                            {text(QStringLiteral("cidasociad"), 20), text(QStringLiteral("ccoddeducc"), 4),
                                             text(QStringLiteral("cnumdeducc"), 3), amount(QStringLiteral("nmontosobr"), 15, 2),
                                             timestamp(QStringLiteral("dfechalimi")), flag(QStringLiteral("ccalcinter"))},
                                            {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"),
                                             QStringLiteral("cnumdeducc")})}});
    // What the cash desk's product lines write: the link of a draft to the movement that
    // applied it (deultintap). The backup of a payroll item a receipt settles (casaldopla)
    // is the payroll records' own.
    a.migrations.push_back({9, {ensureTable(QStringLiteral("deultintap"),
                                            {bigWhole(QStringLiteral("nconstrans")), nullable(text(QStringLiteral("ctipomovim"), 4)),
                                             nullable(bigWhole(QStringLiteral("nnumconsec")))}),
                                ensureIndex(QStringLiteral("deultintap_giro"), QStringLiteral("deultintap"),
                                            {QStringLiteral("nconstrans")})}});
    // A member's payroll charges: the desk reads and backs up a loan's charge rows by member
    // and by the loan or the charge's generator, which the loan's own index cannot serve, so
    // without this every member's rows were read.
    a.migrations.push_back({10, {ensureIndex(QStringLiteral("plcargospc_asociado"), QStringLiteral("plcargospc"),
                                             {QStringLiteral("cidasociad"), QStringLiteral("dfechacort")})}});
    // The instances of one product at one closing: the products-per-member report reads a
    // closed period of one product straight from dehdeducas through this index.
    a.migrations.push_back({11, {ensureIndex(QStringLiteral("dehdeducas_periodo_producto"), QStringLiteral("dehdeducas"),
                                             {QStringLiteral("dpercierre"), QStringLiteral("ccoddeducc")})}});
    // One member's closings by date (the liquidation reads them): on a database that had the
    // table when the members' migration ran, the index is there already.
    a.migrations.push_back({12, {ensureIndex(QStringLiteral("dehdeducas_socio_cierre"), QStringLiteral("dehdeducas"),
                                             {QStringLiteral("cidasociad"), QStringLiteral("dpercierre")})}});
    // The product movements report: one row per movement of a member's product instance
    // (VR_Productos_TransacciAhorros), read by date, product, member and payroll cut-off;
    // the balances read the closing snapshots by period.
    a.migrations.push_back({14, {
        QStringLiteral("CREATE VIEW VR_Productos_TransacciAhorros AS"
                       " SELECT cidasociad, ccoddeducc, cnumdeducc, dfechamovi, ctipomovim, corigmovim, nmontomovi,"
                       " nintermovi, nmtocargos, ncomisinte, nsaldprinc, nsaldinter, cstatusmov, ctipasient,"
                       " cnumasient, cnumrecibo, cusuarmovi, dfechacort"
                       " FROM dehistosoc"),
        ensureIndex(QStringLiteral("dehistosoc_fecha"), QStringLiteral("dehistosoc"), {QStringLiteral("dfechamovi")}),
        ensureIndex(QStringLiteral("dehistosoc_producto_fecha"), QStringLiteral("dehistosoc"),
                    {QStringLiteral("ccoddeducc"), QStringLiteral("dfechamovi")}),
        ensureIndex(QStringLiteral("dehistosoc_socio_producto"), QStringLiteral("dehistosoc"),
                    {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc")}),
        ensureIndex(QStringLiteral("dehistosoc_corte"), QStringLiteral("dehistosoc"), {QStringLiteral("dfechacort")}),
        ensureIndex(QStringLiteral("dehdeducas_periodo"), QStringLiteral("dehdeducas"), {QStringLiteral("dpercierre")}),
    }});
    // The exemption groups and their products, listed by the product-group listing's
    // exemption mode (kind of calculation: 1 investments, 2 credits, else the difference).
    a.migrations.push_back({15, {ensureTable(QStringLiteral("deexencgrp"),
                                             {text(QStringLiteral("ccodigrupo"), 4), text(QStringLiteral("cdescripci"), 40),
                                              text(QStringLiteral("ctipocalcu"), 1)},
                                             {QStringLiteral("ccodigrupo")}),
                                 ensureTable(QStringLiteral("deexdetgrp"),
                                             {text(QStringLiteral("ccodigrupo"), 4), text(QStringLiteral("ccoddeducc"), 4)},
                                             {QStringLiteral("ccodigrupo"), QStringLiteral("ccoddeducc")})}});
    // An instance's movements by day and sequence: its newest movement (the statements'
    // last deduction) is the index's last entry of the instance, read without sorting the
    // instance's movements.
    a.migrations.push_back({16, {ensureIndex(QStringLiteral("dehistosoc_instancia_fecha"), QStringLiteral("dehistosoc"),
                                             {QStringLiteral("cidasociad"), QStringLiteral("ccoddeducc"),
                                              QStringLiteral("cnumdeducc"), QStringLiteral("dfechamovi"),
                                              QStringLiteral("nnumconsec")})}});
    // The instances of one product, and each member's among them: with the member as its
    // last column every index of the instances carries the whole key. On statistics
    // taken before the instances were loaded (or none) every index promises one row, and
    // a write by the whole key took the narrower index of the product alone, reading all
    // its instances for one; the reads by product use the index as before.
    a.migrations.push_back({17, {QStringLiteral("DROP INDEX IF EXISTS dededucaso_producto"),
                                 ensureIndex(QStringLiteral("dededucaso_producto"), QStringLiteral("dededucaso"),
                                             {QStringLiteral("ccoddeducc"), QStringLiteral("cnumdeducc"),
                                              QStringLiteral("cidasociad")})}});
    // Two narrow indexes for what a member's liquidation looks for and seldom finds: the
    // products whose quota a resigned member's liquidation resets (cponcerren), which the
    // paid-out instances' update then finds without reading every product's wide row, and
    // a member's product payroll items (origin "PR"), which the liquidation deletes
    // without visiting his credit items. Rows outside an index's condition are not in it,
    // so writes of the credit items do not touch it.
    a.migrations.push_back({18, {ensureIndex(QStringLiteral("decdeducci_concerren"), QStringLiteral("decdeducci"),
                                             {QStringLiteral("ccoddeducc")}, false, QStringLiteral("cponcerren = 'S'")),
                                 ensureIndex(QStringLiteral("plenvitran_producto"), QStringLiteral("plenvitran"),
                                             {QStringLiteral("cidasociad")}, false, QStringLiteral("corigdeduc = 'PR'"))}});
    return a;
}

}  // namespace schema
