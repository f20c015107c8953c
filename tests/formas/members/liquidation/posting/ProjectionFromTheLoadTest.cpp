// The projection right after the member's load, on both engines: it settles from the
// product list and the items the load read (no read of either of its own), gives the lines
// a projection that reads them again gives, and a change made between the load and the
// projection refuses the firm run with nothing written. A later projection reads again.
// The member's charges and the rate-increment rules the loans' pass reads go with the load
// the same way.
#include "FirmRunFixture.h"

#include "ForwardingConnection.h"
#include "LiquidationInvariants.h"

#include "db/RowClaim.h"
#include "formas/members/liquidation/credits/LiquidationCredits.h"
#include "formas/members/liquidation/load/LiquidationProducts.h"

using namespace members::liquidation;

class ProjectionFromTheLoadTest : public FirmRunTest {
protected:
    // The projection's own reads of the products and of the member's items (whole, or
    // counted for the pending flag), seen on `watched`.
    struct Reads {
        int products = 0, items = 0;
    };
    void count(ForwardingConnection& watched, Reads& r) {
        watched.afterStatement = [&r](const QString& sql) {
            r.products += sql.contains(QStringLiteral("FROM deprodcong f WHERE")) ? 1 : 0;
            r.items += sql.contains(QStringLiteral("AS n_rate FROM plenvitran i")) ||
                               sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND corigdeduc"))
                           ? 1
                           : 0;
        };
    }
};

// A projection after the load reads neither again, nor one after the screen's return from
// the summary (its products and credits loaded again), and both give the same lines; a
// projection straight after another reads them itself (its pending count and its items).
TEST_P(ProjectionFromTheLoadTest, TheProjectionAfterALoadTakesItsRowsAndAnotherReadsThemAgain) {
    housingLine();
    loansWithItems(QStringLiteral("100"));
    ASSERT_NO_FATAL_FAILURE(loadAfresh("100"));
    ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
    ticked();
    struct Case {
        const char* name;
        bool returned;    // the screen's return from the summary first
        int products, items;
        bool sameLines;
    };
    QStringList first;
    for (const Case& c : {Case{"right after the load", false, 0, 0, true}, Case{"after the return from the summary", true, 0, 0, true},
                          Case{"straight after another projection", false, 1, 2, false}}) {
        SCOPED_TRACE(c.name);
        if (c.returned) {
            LiquidationProducts products(conn(), ctx, questions(), Installation::fixed(QString()), today, QStringLiteral(" Asociado "));
            ASSERT_EQ(products.met_traeproductos(), 1);
            LiquidationCredits credits(conn(), ctx, questions(), Installation::fixed(QString()), today);
            credits.holdsArrears = true;
            ASSERT_EQ(credits.met_traecreditos(), 1);
            ticked();
        }
        ForwardingConnection watched(conn());
        Reads r;
        count(watched, r);
        ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
        EXPECT_EQ(r.products, c.products);
        EXPECT_EQ(r.items, c.items);
        if (first.isEmpty()) first = lines();
        if (c.sameLines) EXPECT_EQ(lines(), first);
        // The load's rows serve no posting after the first.
        EXPECT_FALSE(ctx.loadedItems);
        EXPECT_TRUE(ctx.productsAsLoaded.isEmpty());
    }
    EXPECT_EQ(first, (QStringList{"PRO 0001-001 100.00/0.00/0.00/100.00", "CRE 100-1 30.00/0.00/0.00/70.00",
                                  "CRE 100-2 30.00/0.00/0.00/40.00"}));
}

// What changed between the load and the projection is not seen by the projection, which
// shows what the clerk saw; the firm run, settling from those rows, refuses it and writes
// nothing.
TEST_P(ProjectionFromTheLoadTest, AChangeBetweenTheLoadAndTheProjectionRefusesTheFirmRun) {
    housingLine();
    restToTheAccount();
    struct Case {
        const char* name;
        const char* member;
        const char* meanwhile;   // %1 the member; none: nothing changed
        const char* refusal;     // the message's start (empty: committed)
    };
    const Case cases[] = {
        {"nothing meanwhile", "100", nullptr, ""},
        {"a deposit into the ticked product", "101",
         "UPDATE dededucaso SET nmtoprinci = nmtoprinci + 5 WHERE cidasociad = '%1' AND ccoddeducc = '0001'",
         "El saldo del producto 0001-001 del asociado 101 cambió desde que se calculó la liquidación"},
        {"an item paid", "102", "UPDATE plenvitran SET cstatuspla = 'A', nsaldoactu = 0 WHERE cnumoperac = '%1-2' AND cstatuspla = 'P'",
         "Las cuotas de planilla del asociado cambiaron desde que se calculó la liquidación"},
        {"an item added", "103",
         "INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort, cnumoperac, ccodigolin, corigdeduc,"
         " cstatuspla, ncuotareal, nsaldoactu, nmtoamorti) VALUES ('%1', 'E1', '01', 'L1', '2027-01-31', '%1-1', 'L1', 'CR', 'T',"
         " 10, 10, 10)",
         "Las cuotas de planilla del asociado cambiaron desde que se calculó la liquidación"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.member);
        ASSERT_NO_FATAL_FAILURE(loadedWithItems(c.member));
        ticked();
        if (c.meanwhile) ASSERT_TRUE(conn().exec(QString::fromLatin1(c.meanwhile).arg(id))) << conn().lastError().toStdString();
        ForwardingConnection watched(conn());
        Reads r;
        count(watched, r);
        ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
        EXPECT_EQ(r.products + r.items, 0);
        // The product as the clerk saw it at the load.
        EXPECT_TRUE(lines().join(u' ').contains(QStringLiteral("PRO 0001-001 100.00/"))) << lines().join(u'\n').toStdString();
        if (!firmRunCommits(conn(), c.refusal, c.member)) continue;
        expectLoansPaidAndLiquidated(id, c.member);
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// The member's charges with a balance and the rate-increment rules in force go with the
// load's reads: a projection right after the load reads neither, keeps for its firm run
// the rule the load found and gives the lines and charges a projection reading them itself
// gives; a charge paid between the load and the projection is not seen by the projection
// and refuses the firm run with nothing written.
TEST_P(ProjectionFromTheLoadTest, TheProjectionAfterALoadTakesTheChargesAndRulesItRead) {
    housingLine();
    restToTheAccount();
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "C1"}, {"cdetacargo", "Seguro"}, {"ccuentacon", "2101"}});
    const QDateTime day(today, QTime(0, 0));
    insert(QStringLiteral("crinctliqf"), {{"clineaorig", "L1"}, {"clineadest", "L9"}, {"nincremtas", Decimal(2)},
                                          {"dfechainic", day.addDays(-1)}, {"dfechafina", day.addDays(1)}});
    struct Case {
        const char* name;
        const char* member;
        const char* meanwhile;   // %1 the member; none: nothing changed
        const char* refusal;     // the message's start (empty: committed)
    };
    const Case cases[] = {
        {"nothing meanwhile", "100", nullptr, ""},
        {"the charge paid", "101", "UPDATE plcargospc SET nsaldocarg = 0 WHERE cidasociad = '%1'",
         "La cuota de planilla del crédito 101-1 con corte 30/11/2026 cambió mientras se liquidaba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.member);
        if (id != u"100") resigned(c.member);
        loansWithItems(id);
        // The first loan's pending item owes a charge of 2.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE plenvitran SET nmtocargos = 2, ncuotareal = 12, nsaldoactu = 12"
                                               " WHERE cnumoperac = ? AND cstatuspla = 'P'"),
                                {id + QStringLiteral("-1")}));
        insert(QStringLiteral("plcargospc"), {{"cidasociad", id}, {"cinstuasoc", "E1"}, {"ctipoplani", "01"},
                                              {"dfechacort", QDate(2026, 11, 30)}, {"ccodigocar", "C1"}, {"corigdeduc", "CR"},
                                              {"nmtocargos", 2}, {"nsaldocarg", 2}, {"cnumoperac", id + QStringLiteral("-1")},
                                              {"ccodigener", "L1"}});
        QStringList seen;
        for (const int after : {0, 1}) {
            // Right after the load; then (nothing changed) loaded again, with what the load
            // read for the projection dropped, as a context loaded another way stands.
            if (after && c.meanwhile) break;
            SCOPED_TRACE(after ? "reading them itself" : "right after the load");
            ASSERT_NO_FATAL_FAILURE(loadAfresh(c.member));
            ASSERT_EQ(ctx.curcrprestamo01.size(), 2);
            ticked();
            if (after) ctx.loadedItems.reset();
            if (c.meanwhile) ASSERT_TRUE(conn().exec(QString::fromLatin1(c.meanwhile).arg(id))) << conn().lastError().toStdString();
            ForwardingConnection watched(conn());
            int charges = 0, rules = 0;
            watched.afterStatement = [&](const QString& sql) {
                charges += sql.contains(QStringLiteral("FROM plcargospc p")) ? 1 : 0;
                rules += sql.contains(QStringLiteral("FROM crinctliqf")) ? 1 : 0;
            };
            ASSERT_TRUE(posting(watched).post()) << shown.join(u'\n').toStdString();
            EXPECT_EQ(charges, after);
            EXPECT_EQ(rules, after);
            ASSERT_TRUE(ctx.projectedPayroll);
            ASSERT_EQ(ctx.projectedPayroll->lineRules.count(QStringLiteral("L1")), 1u);
            ASSERT_TRUE(ctx.projectedPayroll->lineRules.at(QStringLiteral("L1")));
            EXPECT_EQ(ctx.projectedPayroll->lineRules.at(QStringLiteral("L1"))->destination, QStringLiteral("L9"));
            QStringList kept = lines();
            for (const auto& k : ctx.curplcargospc01.allRows())
                kept << QStringLiteral("%1 %2 %3/%4").arg(k.cnumoperac, k.ccodigocar, k.nmtocargos.toString(), k.nultimpago.toString());
            if (seen.isEmpty()) seen = kept;
            EXPECT_EQ(kept, seen);
        }
        // The charge as the load read it, paid by the first loan.
        EXPECT_TRUE(seen.contains(QStringLiteral("%1-1 C1 2.00/2.00").arg(id))) << seen.join(u'\n').toStdString();
        if (!firmRunCommits(conn(), c.refusal, c.member)) continue;
        EXPECT_EQ(rows(QStringLiteral("plcargospc WHERE cidasociad = '%1'").arg(id), QStringLiteral("cnumoperac, nsaldocarg"),
                       QStringLiteral("cnumoperac")),
                  QStringLiteral("%1-1/0").arg(id));
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

// A payroll run of the member's institution opens its transaction on the institution's
// row (its claim) and adds the member's items. One under way when the firm run counts his
// items refuses the liquidation, with nothing written; one that starts after the count is
// refused its claim until the liquidation ends, so no item it adds stays open beside a
// loan the liquidation settled. (SQLite: any other writer is kept out by the firm run's
// write transaction, and one writing keeps the firm run out.)
TEST_P(ProjectionFromTheLoadTest, APayrollRunAtTheTimeOfTheFirmRunNeverLeavesAnItemBesideASettledLoan) {
    housingLine();
    restToTheAccount();
    auto payroll = scratch().openAnother();
    ASSERT_TRUE(payroll);
    // The payroll run's transaction on the institution I1, with a new in-transit item of the
    // member's first loan; true when it could claim the institution.
    auto payrollOpens = [&](const QString& id) {
        Cursor row;
        const rowclaim::Result claim = rowclaim::beginClaimed(*payroll, QStringLiteral("asinttrab"), QStringLiteral("cinstasoc"),
                                                              QStringLiteral("I1"), {QStringLiteral("cinstasoc")}, &row);
        if (claim.outcome != rowclaim::Outcome::Claimed) return false;
        EXPECT_TRUE(payroll->exec(QStringLiteral("INSERT INTO plenvitran (cidasociad, cinstuasoc, ctipoplani, ccodigener, dfechacort,"
                                                 " cnumoperac, ccodigolin, corigdeduc, cstatuspla, ncuotareal, nsaldoactu, nmtoamorti)"
                                                 " VALUES (?, 'I1', '01', 'L1', ?, ?, 'L1', 'CR', 'T', 10, 10, 10)"),
                                  {id, QDateTime(QDate(2027, 1, 31), QTime(0, 0)), id + QStringLiteral("-1")}))
            << payroll->lastError().toStdString();
        return true;
    };
    const QString kUnderWay = QString::fromUtf8("Se está generando o aplicando en otra estación una planilla de la institución del asociado.");
    {
        SCOPED_TRACE("a payroll run under way when the firm run starts");
        ASSERT_NO_FATAL_FAILURE(loadedWithItems("101"));
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        ASSERT_TRUE(payrollOpens(QStringLiteral("101")));
        const QString before = testdb::snapshot(conn());
        shown.clear();
        answers = {true};
        const members::liquidation::FirmRunOutcome out = run(conn()).run();
        expectRefusedWithNothingWritten(out, isPg() ? kUnderWay : members::liquidation::FirmLiquidationRun::memberTakenMessage(), before,
                                        "101");
        ASSERT_TRUE(payroll->commit());
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = '101' AND cstatuspla IN ('P', 'T')").toInt(), 5);
    }
    {
        SCOPED_TRACE("a payroll run starting after the firm run counted the items");
        ASSERT_NO_FATAL_FAILURE(loadedWithItems("102"));
        ticked();
        ASSERT_TRUE(posting(conn()).post()) << shown.join(u'\n').toStdString();
        ForwardingConnection watched(conn());
        bool tried = false, opened = false;
        watched.afterStatement = [&](const QString& sql) {
            const bool counted = sql.startsWith(QStringLiteral("SELECT COUNT(*) FROM plenvitran WHERE cidasociad = ? AND cstatuspla IN"));
            if (tried || !(counted || (watched.isSqlite() && watched.inTransaction()))) return;
            tried = true;
            opened = payrollOpens(QStringLiteral("102"));
            if (opened) EXPECT_TRUE(payroll->commit());
        };
        EXPECT_TRUE(firmRunCommits(watched, "", "102"));
        EXPECT_TRUE(tried);
        EXPECT_FALSE(opened) << "the payroll run claimed the institution during the liquidation";
        expectLoansPaidAndLiquidated(QStringLiteral("102"), "102");
        EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM plenvitran p WHERE p.cidasociad = '102' AND p.cstatuspla IN ('P', 'T')"
                                " AND EXISTS (SELECT 1 FROM crprestamo l WHERE l.cnumoperac = p.cnumoperac AND l.nsaldocred = 0)")
                      .toInt(),
                  0)
            << "an item open beside a settled loan";
        // Once the liquidation stands, the payroll run claims the institution again.
        ASSERT_TRUE(payrollOpens(QStringLiteral("102")));
        payroll->rollback();
    }
    EXPECT_CASH_INVARIANTS(conn());
    EXPECT_LIQUIDATION_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(ProjectionFromTheLoadTest);
