// The payroll records: the metadata matches the tables, the charges take a row copied in
// by position, the items' identifying columns stay non-unique for the cases the payroll
// writes, every key refuses its duplicate, the items' count by loan, and an older
// database whose stubs of the items, the loans and the drafts grow in place.
#include "schema/Schema.h"
#include "schema/ServerCatalog.h"
#include "schema/credit/LoanColumns.h"
#include "schema/payroll/PayrollRecords.h"
#include "schema/payroll/PayrollRoutines.h"

#include "PayrollBuilders.h"
#include "TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// Tests run against the connection the DbTest fixture supplies, on PostgreSQL or SQLite, and judge
// the schema by what the database accepts and gives back. The two helpers below serve them: one
// builds an INSERT from a column list and its values, the other turns declared columns into the
// lower-case names that the connection reports. The upgrade tests follow a fixed order: take
// tables, columns or an index away, put rows in, set the area's mark in geversion back, call
// schema::ensure, then compare. Calling ensure again between two snapshots shows that a finished
// upgrade leaves the database as it is.
class SchemaPayrollTest : public DbTest {
protected:
    // Binds one mark per value, so three values give "?,?,?", and the column list must name as
    // many columns in the same order. Table and column names go into the statement as plain text,
    // so pass only literals. A row the database refuses comes back as false, which the duplicate
    // checks rely on.
    bool insert(const QString& table, const QString& columns, const Params& values) {
        QStringList marks;
        for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
        return conn().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks.join(u',')), values);
    }
    // Keeps the declared order, because several callers compare the whole list with the table's
    // own and a column out of place must fail there. Declared names may carry capitals, hence the
    // lowering.
    static QStringList lower(const std::vector<schema::ColumnDef>& columns) {
        QStringList out;
        for (const QString& c : schema::columnNames(columns)) out << c.toLower();
        return out;
    }
    // One cut-off for items, charges and the employer's calendar, so that rows meant to belong
    // together agree on it.
    const QDate cut{2010, 2, 15};
};

TEST_P(SchemaPayrollTest, RecordsMatchTheirTables) {
    // The literal counts pin the declarations themselves. A column lost from both the declaration
    // and the table would pass the comparisons below, but not these.
    EXPECT_EQ(schema::payroll::payrollItemColumns().size(), 43u);
    EXPECT_EQ(schema::payroll::itemChargeColumns().size(), 11u);
    // The charges' order binds (rows are copied in without naming the columns).
    EXPECT_EQ(conn().tableColumns("plcargospc"), lower(schema::payroll::itemChargeColumns()));
    // Compared as a whole list, so both the set of columns and their order must agree.
    EXPECT_EQ(conn().tableColumns("crprestamo"), lower(schema::credit::loanColumns()));
    // These tables need only contain the declared columns, in whatever order and with others
    // beside them. Table order cannot be asked of the items, since an upgraded database keeps its
    // old columns in front and gains the rest behind them.
    const struct { const char* table; const std::vector<schema::ColumnDef>& columns; } sets[] = {
        {"plenvitran", schema::payroll::payrollItemColumns()}, {"crgarafidu", schema::payroll::guarantorColumns()},
        {"plparametr", schema::payroll::payrollParameterColumns()}, {"catransfer", schema::payroll::transferColumns()},
        {"cagirotran", schema::payroll::draftColumns()}, {"crhprestam", schema::credit::loanColumns()},
    };
    for (const auto& s : sets) {
        const QStringList have = conn().tableColumns(s.table);
        for (const QString& c : lower(s.columns)) EXPECT_TRUE(have.contains(c)) << s.table << " lacks " << c.toStdString();
    }
    EXPECT_EQ(conn().tableColumns("catransfer"), lower(schema::payroll::transferColumns())) << "table order";
    // Nothing in this test writes the parameters, so the single row and its "S" must come from the
    // installation.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plparametr").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT cfcorteade FROM plparametr").toString(), "S");
    // Every loan amount is there and 0 on a new loan, the cash desk never meets a null.
    ASSERT_TRUE(insert("crprestamo", "cnumoperac", {"VIVI000001"}));
    Cursor loan;
    ASSERT_TRUE(conn().exec("SELECT * FROM crprestamo", {}, &loan));
    // The row above gave only the operation number, so each amount read here is the column's own
    // default. Walking the declaration brings a numeric column added later under the same check
    // without touching the test.
    for (const schema::ColumnDef& c : schema::credit::loanColumns())
        if (c.kind == schema::ColumnKind::Numeric)
            EXPECT_EQ(loan.value(c.name.toLower()).toDecimal(), Decimal(0)) << c.name.toStdString();
}

// Subsystem 12 writes a missing charge row with a positional INSERT; a guarantor's item
// and a borrower's agreed deduction sit beside the loan item of the same operation and
// cut-off; a product item's charge is linked by product and instance.
TEST_P(SchemaPayrollTest, ItemsAndChargesAsThePayrollWritesThem) {
    // Eleven values for eleven columns, in table order. A column added to the table, or moved
    // within it, would make this form fail or put values in the wrong place, so a change there
    // must take the payroll's own statement along.
    ASSERT_TRUE(conn().exec("INSERT INTO plcargospc VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {"A1", "0000000001", "01", cut, "0001", "CR", Decimal::fromString(u"12.50"),
                             Decimal::fromString(u"12.50"), Decimal(0), "VIVI000001", "VIVI000001"}))
        << conn().lastError().toStdString();
    // Finds the row by its last value and reads an amount from the middle, so a shift in the
    // positions shows up as no row or another figure.
    EXPECT_EQ(conn().scalar("SELECT nsaldocarg FROM plcargospc WHERE ccodigener = 'VIVI000001'").toDecimal(),
              Decimal::fromString(u"12.50"));
    // The link is the product code, a hyphen and the instance: product 0001, instance 001 gives
    // "0001-001". The amounts and the operation number are left to their defaults, so this insert
    // also needs each omitted column to accept that.
    ASSERT_TRUE(insert("plcargospc", "cidasociad, cinstuasoc, ctipoplani, dfechacort, ccodigocar, corigdeduc, ccodigener",
                       {"A1", "0000000001", "01", cut, "0003", "PR", "0001-001"}));

    const QString cols = QStringLiteral("cidasociad, ciddeudorf, cinstuasoc, ctipoplani, dfechacort, cnumoperac, "
                                        "corigdeduc, caplicareg, cenviaplan, cstatuspla");
    // The first two rows differ only in the applied and sent marks, and the last two are equal in
    // every column written. A unique key over any of these columns would refuse at least one of
    // the four.
    const struct { const char* member; const char* debtor; const char* applies; const char* sent; } items[] = {
        {"A1", "A1", "S", "N"},  // the loan item, not sent
        {"A1", "A1", "N", "S"},  // the agreed deduction sent in its place
        {"G7", "A1", "S", "S"},  // a guarantor's share of the same loan
        {"G7", "A1", "S", "S"},  // the same share written from the guarantor's own side
    };
    for (const auto& i : items)
        EXPECT_TRUE(insert("plenvitran", cols,
                           {i.member, i.debtor, "0000000001", "01", cut, "VIVI000001", "CR", i.applies, i.sent, "T"}))
            << conn().lastError().toStdString();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plenvitran WHERE cnumoperac = 'VIVI000001'").toInt(), 4);
    // A new item's accrued interest starts at 0, so the cash desk's addition gives its amount.
    ASSERT_TRUE(conn().exec("UPDATE plenvitran SET nintdeveng = nintdeveng + 3.25 WHERE cidasociad = 'A1'"));
    EXPECT_EQ(conn().scalar("SELECT MAX(nintdeveng) FROM plenvitran").toDecimal(), Decimal::fromString(u"3.25"));
    // Codes of no value are the empty text.
    EXPECT_EQ(conn().scalar("SELECT ccoddeducc || '|' || casientoco FROM plenvitran WHERE cidasociad = 'G7'").toString(), "|");
}

// Each key refuses its duplicate and takes the row that differs in one part of it.
TEST_P(SchemaPayrollTest, EachKeyRefusesItsDuplicate) {
    const struct {
        const char* table;
        const char* columns;
        // The duplicate repeats the key and changes a column outside it, so its refusal shows that
        // this column does not count. The third row changes a part of the key, so its acceptance
        // shows that this part does. For ASInstiMov, C1 against C2 is refused, while payroll type
        // 02 in place of 01 is taken.
        Params row, duplicate, other;
    } keys[] = {
        {"ASInstiMov", "cInstAsoc, ctipoplani, cCodConcep", {"0000000001", "01", "C1"}, {"0000000001", "01", "C2"},
         {"0000000001", "02", "C1"}},
        {"plcodpresu", "cinstuasoc, ccoddeducc, cCodPresup", {"0000000001", "0001", "P1"}, {"0000000001", "0001", "P2"},
         {"0000000002", "0001", "P1"}},
        {"plcodpresu", "cinstuasoc, ccodigolin, cCodPresup", {"0000000001", "0000000015", "P1"},
         {"0000000001", "0000000015", "P9"}, {"0000000001", "0000000016", "P1"}},
        {"plenviados", "cinstuasoc, ctipoplani, dfechacort, cidasociad, cdeduccion, cCodPresup, corigdeduc, ctipoprodu, "
                       "cNombArchi, ncuotareal",
         {"0000000001", "01", QDate(2010, 2, 15), "A1", "0001-001", "P1", "PR", "M", "PL01", Decimal(5)},
         {"0000000001", "01", QDate(2010, 2, 15), "A1", "0001-001", "P1", "PR", "M", "PL01", Decimal(7)},
         {"0000000001", "01", QDate(2010, 2, 15), "A1", "0001-001", "P1", "PR", "M", "PL02", Decimal(5)}},
        {"PLPlaniApl", "cinstuasoc, ctipoplani, dfechacort, cEstadoPla", {"0000000001", "01", QDate(2010, 2, 15), "TR"},
         {"0000000001", "01", QDate(2010, 2, 15), "F3"}, {"0000000001", "01", QDate(2010, 2, 28), "TR"}},
        {"PLFrecEnvi", "cidasociad, cnumoperac, nPeriodici", {"A1", "OP1", 2}, {"A1", "OP1", 3}, {"A1", "OP2", 2}},
        {"deexceppro", "cidasociad, ccoddeducc, ccodcargos, nmontocarg", {"A1", "0001", "0003", Decimal(1)},
         {"A1", "0001", "0003", Decimal(2)}, {"A1", "0001", "0004", Decimal(1)}},
        {"plpriorida", "cinstuasoc, ccodigoori, cordenprio", {"0000000001", "0001", "001"}, {"0000000001", "0001", "002"},
         {"0000000001", "0002", "002"}},
        {"plprioraso", "cidasociad, ccodigoori, cordenprio", {"A1", "0001", "001"}, {"A1", "0001", "002"},
         {"A2", "0001", "001"}},
        {"plpriorgar", "cinstuasoc, ccodigolin, ctipogaran, nprioridad", {"0000000001", "L1", "PRE", 1},
         {"0000000001", "L1", "PRE", 2}, {"0000000001", "L1", "FID", 2}},
        {"catransfer", "cidasociad, cnumtransf, ccodibanca, nmontotran", {"A1", "T-1", "0001", Decimal(10)},
         {"A1", "T-1", "0001", Decimal(20)}, {"A1", "T-1", "0002", Decimal(10)}},
        {"cagirotran", "nconstrans, cidasociad", {qint64(41), "A1"}, {qint64(41), "A2"}, {qint64(42), "A1"}},
        {"crgarafidu", "cnumoperac, cidasociad, ctipofiado", {"OP1", "G7", "I"}, {"OP1", "G7", "E"}, {"OP1", "G8", "I"}},
    };
    // The first row must be in before the duplicate can be refused, and the third must still go in
    // after that refusal. Rows stay from one entry to the next: the two plcodpresu entries share a
    // table, so the line rows 15 and 16 of employer 0000000001 must live beside its product row
    // and beside each other, although both leave the product code unset.
    for (const auto& k : keys) {
        EXPECT_TRUE(insert(k.table, k.columns, k.row)) << k.table << ": " << conn().lastError().toStdString();
        EXPECT_FALSE(insert(k.table, k.columns, k.duplicate)) << k.table << " took a duplicate";
        EXPECT_TRUE(insert(k.table, k.columns, k.other)) << k.table << ": " << conn().lastError().toStdString();
    }
    // A product row and a line row of one employer do not collide.
    EXPECT_TRUE(insert("plcodpresu", "cinstuasoc, ccodigolin", {"0000000002", "0000000015"}));
}

// Six items in one table, spread over two operations and two members, so that each filter has
// something to leave out. The names of status, mark and count are read from the result by column
// name, and their row order is checked too.
TEST_P(SchemaPayrollTest, TheViewCountsALoansItemsByStatusAndMark) {
    const QString cols = QStringLiteral("cidasociad, cnumoperac, cstatuspla, caplicareg");
    for (const auto& r : std::vector<Params>{{"A1", "OP1", "T", "S"},
                                             {"A1", "OP1", "T", "N"},
                                             {"A1", "OP1", "P", "S"},
                                             {"A1", "OP1", "P", "S"},
                                             {"G7", "OP1", "T", "S"},
                                             {"A1", "OP2", "A", "S"}})
        ASSERT_TRUE(insert("plenvitran", cols, r));
    ASSERT_TRUE(ServerCatalog::instance().hasFunction(schema::payroll::kItemCountView));
    Cursor out;
    QString message;
    // The arguments are the operation, then the member. Of the six items, four match OP1 and A1.
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), schema::payroll::kItemCountView, {"OP1", "A1"}, &out, &message))
        << message.toStdString();
    QStringList got;
    for (int i = 0; i < out.rowCount(); ++i)
        got << out.value(i, "cstatuspla").toString() + out.value(i, "caplicareg").toString() +
                   QString::number(out.value(i, "nconteo").toInt());
    // The two items with P and S fold into one row counting 2, while T splits by its mark into N
    // and S with 1 each. The list comparison also fixes the order: status first, then mark.
    EXPECT_EQ(got, (QStringList{"PS2", "TN1", "TS1"}));
    // Without the member, the guarantor's T and S item joins in. It makes a fourth row instead of
    // raising A1's count to 2, so the grouping includes the member.
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), schema::payroll::kItemCountView, {"OP1"}, &out));
    EXPECT_EQ(out.rowCount(), 4) << "the guarantor's item counted under its own member";
    // The operation cannot be left out: a call with no arguments must fail instead of counting the
    // whole table.
    EXPECT_FALSE(ServerCatalog::instance().call(conn(), schema::payroll::kItemCountView, {}, &out, &message));
}

// An older database: the items, charges and drafts as the products and cash areas first
// laid them down, the loans as the credit catalogues left them, with rows in them. The
// upgrade adds the rest of each record and keeps the rows.
TEST_P(SchemaPayrollTest, AnOlderDatabaseGrowsInPlace) {
    // Only the items and the drafts are laid down again below, in a smaller shape. The other four
    // stay absent, so one upgrade has to both create whole tables and extend existing ones.
    // Dropping plparametr also removes its row, which the upgrade must put back.
    for (const char* t : {"plenvitran", "plcargospc", "cagirotran", "crgarafidu", "plparametr", "catransfer"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE %1").arg(t)));
    ASSERT_TRUE(conn().exec("CREATE TABLE plenvitran (cidasociad VARCHAR(20) NOT NULL DEFAULT '', cinstuasoc VARCHAR(10) "
                            "NOT NULL DEFAULT '', cstatuspla VARCHAR(1) NOT NULL DEFAULT '', ncuotareal NUMERIC(18,2) "
                            "NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(conn().exec("CREATE TABLE cagirotran (nidgirotra INTEGER, cmovianula VARCHAR(1) NOT NULL DEFAULT 'N', "
                            "nmontogiro NUMERIC(18,2) NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(insert("plenvitran", "cidasociad, cstatuspla, ncuotareal", {"A1", "T", Decimal::fromString(u"10.50")}));
    // Two drafts exist before the upgrade adds nconstrans, so the rule on that number has to be
    // laid over rows that both lack one.
    ASSERT_TRUE(insert("cagirotran", "nidgirotra", {1}));
    ASSERT_TRUE(insert("cagirotran", "nidgirotra", {2}));
    ASSERT_TRUE(insert("crprestamo", "cnumoperac, nsaldoactu", {"OP1", Decimal(100)}));
    // Dropped after the loan is in, so the upgrade adds them to a table with a row. A column that
    // refuses NULL can only be added there with a default to fill the old row.
    for (const char* c : {"nsaldocred", "nintereact", "dfecalcint"})
        ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crprestamo DROP COLUMN %1").arg(c)));
    // The two marks stand for different pasts: credit was installed up to version 9 and has later
    // steps to run, while payroll has no mark at all although some of its tables already exist.
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 9 WHERE carea = 'credit'"));
    ASSERT_TRUE(conn().exec("DELETE FROM geversion WHERE carea = 'payroll'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();

    const QStringList items = conn().tableColumns("plenvitran");
    EXPECT_EQ(items.size(), 43);
    // The old columns keep their places and the 39 missing ones follow, so code that writes items
    // must name its columns.
    EXPECT_EQ(items.mid(0, 4), (QStringList{"cidasociad", "cinstuasoc", "cstatuspla", "ncuotareal"}));
    EXPECT_EQ(conn().scalar("SELECT ncuotareal FROM plenvitran WHERE cidasociad = 'A1'").toDecimal(),
              Decimal::fromString(u"10.50"));
    // The old row was written before these columns existed, so its 0 and empty text come from the
    // defaults given when they were added.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plenvitran WHERE nmtoamorti = 0 AND cenviaplan = ''").toInt(), 1);
    // Drafts without a number keep living beside each other; numbered ones stay unique.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM cagirotran WHERE nconstrans IS NULL").toInt(), 2);
    // The identifiers 3 and 4 differ, so the second refusal can only come from the repeated number
    // 7. Unnumbered drafts escape the rule because a unique index on either engine treats NULLs as
    // distinct by default.
    EXPECT_TRUE(insert("cagirotran", "nidgirotra, nconstrans", {3, qint64(7)}));
    EXPECT_FALSE(insert("cagirotran", "nidgirotra, nconstrans", {4, qint64(7)}));
    EXPECT_EQ(conn().scalar("SELECT nsaldocred FROM crprestamo WHERE cnumoperac = 'OP1'").toDecimal(), Decimal(0));
    EXPECT_EQ(conn().scalar("SELECT nsaldoactu FROM crprestamo WHERE cnumoperac = 'OP1'").toDecimal(), Decimal(100));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plparametr").toInt(), 1);
    // This table was dropped whole, so it comes back in declared order, as the positional insert
    // needs.
    EXPECT_EQ(conn().tableColumns("plcargospc"), lower(schema::payroll::itemChargeColumns()));
    // Once more changes nothing.
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A database at the payroll's version 4 gains the guarantors' index by the guarantor (the
// loans a member guarantees), its rows kept; a second opening changes nothing.
TEST_P(SchemaPayrollTest, AnUpgradedDatabaseFindsTheLoansAMemberGuarantees) {
    // Each engine keeps its indexes in its own catalogue. On PostgreSQL the count is held to the
    // current schema, so an index of the same name in another schema does not add to it.
    const QString count = isPg() ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema()"
                                                  " AND indexname = 'crgarafidu_fiador'")
                                 : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"
                                                  " AND name = 'crgarafidu_fiador'");
    // Has to hold before the index is dropped; otherwise the count of 1 after the upgrade would
    // say nothing about a fresh installation.
    ASSERT_EQ(conn().scalar(count).toInt(), 1) << "a new installation lays it";
    ASSERT_TRUE(conn().exec("DROP INDEX crgarafidu_fiador"));
    ASSERT_TRUE(insert("crgarafidu", "cnumoperac, cidasociad, cdeduccred", {"OP1", "G1", "S"}));
    // The mark goes back to 4 with the index gone and a guarantor in the table, so the step to 5
    // builds the index over existing rows.
    ASSERT_TRUE(conn().exec("UPDATE geversion SET nversion = 4 WHERE carea = 'payroll'"));
    QString error;
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(conn().scalar(count).toInt(), 1);
    // An exact match, so raising the payroll's version means changing this number as well.
    EXPECT_EQ(conn().scalar("SELECT nversion FROM geversion WHERE carea = 'payroll'").toInt(), 5);
    EXPECT_EQ(conn().scalar("SELECT cnumoperac FROM crgarafidu WHERE cidasociad = 'G1'").toString(), "OP1");
    const QString before = testdb::snapshot(conn());
    ASSERT_TRUE(schema::ensure(conn(), &error)) << error.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Every column the payroll reads of the other areas' records is there.
TEST_P(SchemaPayrollTest, WhatThePayrollReadsOfOtherRecords) {
    // Written by hand, so a column the payroll starts to read must be added here too. Names are
    // lower case and parted by bare commas: the split does not trim, so a space would become part
    // of a name, and a piece without its closing comma would run into the next one.
    const struct { const char* table; const char* columns; } reads[] = {
        {"asinttrab", "cinstasoc,cnombinsti,ccodplani1,ccodplani4,dfeccorte1,dfeccorte4,cconsplan1,cconsplan4,ctrantrape,"
                      "cenviddcon,ccambiofec,dfeincamfe"},
        {"astipoplan", "ctipoplani,cnombtipop,nnumerdias,ccalcperio"},
        {"asparamete", "cinstidefa,crecaintcr,cutfeliqin"},
        {"geparamgen", "crutaimpre"},
        {"decdeducci", "cdesdeducc,cactivoaso,cgenerplan,cdeducplan,cutilcuota,cutilporce,nmtoporcen,cvalidsald,"
                       "nmntmaxsal,cprioridad,ncuotamini,cgeneconge,cmanestatu,cstatusaso,cutilplazo,cmancutadm,"
                       "nmtocuoadm,cutilrecar,cobligaded,ccodmoneda"},
        {"dederecarg", "ccoddeducc,ccodcargos"},
        {"decargosdec", "ccodcargos,cutilporce,nmtoporcen,cutilmonto,nmontomtos,caplicuota,caplisaldo,capliinter"},
        {"crparametr", "cgenerarpr,cgenerarid,dultintrev,cdiashabil"},
        {"crcodcargo", "ccodigocar,cactivocar,caplisobre,ccarsobhis"},
        {"crcodgesti", "ccodigoges,caplicafia"},
        {"crcodlinea", "ccodigolin,cdetalleli,cnombalias,cprefijoli,ccodmoneda,cdesactlin,cmodcalcin,ccrerevolu,"
                       "cintfecini,cfechaform,nddiasbase,nintermora,cusafeform,ccuotacrec,csolointer,cvarfecini,"
                       "ccanceinte,ccuotxadel"},
        {"dededucaso", "nmtocuotas,nmtoporcen,nmtoprinci,nmtointere,cpagocuota,dfechainic,dfechafina,nplazodedu,"
                       "cnumepagos,dfepagreal,ccodigoges,dfecultenv,cprodconge,ctipoconge,dfechlimit,dfechdesco,nmtotransi"},
        {"asmaestras", "cnombreaso,cnombrecom,ccedulasoc,cconoccomo,cinstuasoc,ctipoplani,ccondasoci,ccondlabor,cestasocio"},
        {"plparametr", "cfcorteade,cmodfeasdv,dfechadeve,credoninte,caplicintt,caplicintp,callcredit,cutilconla,"
                       "ccondlabor,cutilstatu,ccondasoci,ccobrofijo,cctasobran"},
        {"crcuotadeu", "cnumoperac,cestadoact,ncuotadedu,dfechavenc"},
        {"crarregadm", "cnumoperac,cconsearre"},
        {"bainstbanc", "ccodibanca,cnombbanca,cescogeban,cctabancar"},
        {"bactasbanc", "cctabancar,ccodmoneda,ccodibanca"},
        {"crregitran", "cnumoperac,ccodigolin,corigmovim"},
        {"crplanarre", "cnumoperac,cconsearre,dfechapago,nmontopago"},
    };
    for (const auto& r : reads) {
        const QStringList have = conn().tableColumns(r.table);
        for (const QString& c : QString::fromLatin1(r.columns).split(u','))
            EXPECT_TRUE(have.contains(c)) << r.table << " lacks " << c.toStdString();
    }
    // Only probed, where a described path serves without them.
    EXPECT_FALSE(conn().tableExists("crregipoli"));
    // Absence is the expectation here, so a schema change that adds this column has to revisit
    // this check and the path that serves without it.
    EXPECT_FALSE(conn().tableColumns("crcodlinea").contains("ccreinfutu"));
}

// The builders lay down a loan with its guarantor, the loan item with its charge, the
// guarantor's share and a product item, as the run writes them; the generator a data set.
TEST_P(SchemaPayrollTest, TheBuildersWriteThePayrollsRows) {
    payrollbuild::Builder b(conn());
    // The chain stops at the first builder that fails, and its error is what gets printed. The
    // order follows the references: the employer names the payroll type, members name the
    // employer, the instance names a member and a product, and the guarantor names a loan and a
    // member.
    ASSERT_TRUE(b.payrollType("01", "Mensual", 30) && b.employer("0000000001", "Ministerio", {{"01", cut}}) &&
                b.member("A1", "0000000001", "01") && b.member("G7", "0000000001", "01") && b.product("0001", "Ahorro") &&
                b.instance("A1", "0001", "001", Decimal(25)) && b.line("0000000015", "Vivienda") &&
                b.loan({.operation = "VIVI000001", .member = "A1", .line = "0000000015", .balance = 1000}) &&
                b.guarantor("VIVI000001", "G7", Decimal(10)))
        << b.error().toStdString();
    // The odd thousandths are deliberate: 80.004 + 10.004 + 5 is 95.008, stored as 95.01, whereas
    // rounding each part first would give 95.00. No debtor is set, yet the count by debtor below
    // expects this item, so the builder must record the member as the debtor.
    payrollbuild::Item loanItem{.member = "A1", .employer = "0000000001", .cutOff = cut, .operation = "VIVI000001",
                                .line = "0000000015", .amortisation = Decimal::fromString(u"80.004"),
                                .interest = Decimal::fromString(u"10.004"), .charges = Decimal(5)};
    // Copied so that employer, cut-off, operation and line stay those of the loan item. Only the
    // member, the debtor and the amounts change.
    payrollbuild::Item share = loanItem;
    share.member = "G7";
    share.debtor = "A1";
    share.amortisation = Decimal(10);
    share.interest = share.charges = Decimal(0);
    payrollbuild::Item productItem{.member = "A1", .employer = "0000000001", .cutOff = cut, .kind = "PR",
                                   .product = "0001", .instance = "001", .amortisation = Decimal(25), .charges = Decimal(1)};
    ASSERT_TRUE(b.item(loanItem) && b.item(share) && b.item(productItem)) << b.error().toStdString();
    EXPECT_EQ(conn().scalar("SELECT ncuotareal FROM plenvitran WHERE cidasociad = 'A1' AND corigdeduc = 'CR'").toDecimal(),
              Decimal::fromString(u"95.01")) << "the total from the unrounded parts";
    // A product's charge is tied to its item by "0001-001" alone; the operation number beside it
    // stays the empty text.
    EXPECT_EQ(conn().scalar("SELECT ccodigener FROM plcargospc WHERE corigdeduc = 'PR'").toString(), "0001-001");
    EXPECT_EQ(conn().scalar("SELECT cnumoperac FROM plcargospc WHERE corigdeduc = 'PR'").toString(), "");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plenvitran WHERE cnumoperac = 'VIVI000001' AND ciddeudorf = 'A1'").toInt(), 2);

    // The counts below cover whole tables. Left in place, the two members above would make 22
    // instead of 20, and the one instance 61 instead of 60.
    for (const char* t : {"plenvitran", "plcargospc", "crgarafidu", "crprestamo", "dededucaso", "asmaestras", "asinttrab",
                          "astipoplan", "decdeducci", "crcodlinea"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(t)));
    QString error;
    // Twenty members with two loans and three product instances each: 20 × 2 gives the 40 loans
    // with a balance, 20 × 3 the 60 instances.
    ASSERT_TRUE(payrollbuild::generate(conn(), 20, 2, 3, &error)) << error.toStdString();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM asmaestras").toInt(), 20);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM crprestamo WHERE nsaldocred > 0").toInt(), 40);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM dededucaso").toInt(), 60);
}

// TEST_P only defines the bodies; they run once the suite is instantiated with its parameters, so
// the suite needs this line.
VELNOR_DB_TEST_SUITE(SchemaPayrollTest);

}  // namespace
