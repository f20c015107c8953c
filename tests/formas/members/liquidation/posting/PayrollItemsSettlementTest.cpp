// The settlement of a loan's payroll items on both engines: full and partial settlements,
// the selection by the pending flag and the in-transit choice, the charges with and
// without rows, client 0444's reopening, the 0220 twin and its croperades row, 0032, 0100,
// 0090 and 0020; each case as a projection (nothing written) and as a firm run (rows
// written, rolled back clean).
#include "PayrollItemsFixture.h"

#include "ForwardingConnection.h"
#include "TestDb.h"

using namespace members::liquidation;

// Adds nothing to the fixture; it gives these parametrised tests a suite name of their own.
class PayrollItemsSettlementTest : public PayrollItemsTest {};

// Runs each case twice, as a projection and then as a firm run, and expects the same amounts,
// answer, kept charges and kept items from both. Only the tables differ: the projection must leave
// them as they were, the firm run must leave the rows the case lists.
TEST_P(PayrollItemsSettlementTest, SettlementsAsCases) {
    struct Case {
        const char* name;
        const char* client;
        int pendingFlag;
        // What to do with items in transit when the pending flag is off: N takes them into the
        // settlement, S leaves them alone.
        const char* choice;
        int amount;
        // Runs inside the transaction and after `ctx` and `interest` are reset, so whatever it
        // changes lasts for one run only.
        std::function<void()> setUp;
        const char* montos;
        // The money left after the settlement, as settleLoan returns it.
        const char* answer;
        const char* itemsAfter;     // plenvitran after the firm run
        const char* chargesAfter;   // plcargospc after the firm run
        const char* keptCharges;    // curplcargospc01
        const char* keptItems;      // curplenvitran01
        // Counts part-paid items and items only counted as well as the closed ones.
        int settled;                // settledItems()
    };
    // The two items as SetUp leaves them, for the cases in which the firm run changes no row.
    const char* untouchedItems = "P/5/0/10/0/50/0/65 T/0/0/8/0/50/0/58";
    // Adds 3 of arrears to October's item and raises its quota and balance with it, 65 to 68, so
    // that the parts still add up to the balance.
    const char* arrears = "UPDATE plenvitran SET nmtomorato = 3, nsaldoactu = 68, ncuotareal = 68 WHERE cstatuspla = 'P'";
    // In the full case 1000 - 5 - 18 - 100 leaves 877. With 40, October takes 5 of charges, 10 of
    // interest and 25 of amortisation, so 25 stays due. Without the pending flag the amounts add
    // up to 105: October's 65, only counted, and the 40 that November really receives. For 0444
    // the reopened item shows 23 paid and 100 due, together the 123 of both items. For 0090 the
    // amounts are 5 + 30 + 77 = 112 against 100 of money, hence -12, the excess of the loan's
    // interest of 30 over the items' 18.
    const Case cases[] = {
        {"full: every item applied, its charge paid", "", 1, "", 1000, nullptr, "5.00/0.00/18.00/0.00/100.00/2.00", "877.00",
         "A/0/0/0/0/0/65/0 A/0/0/0/0/0/58/0", "C1/0/5", "C1 0.00/5.00 2101", "", 2},
        {"partial: the money runs out inside October's amortisation", "", 1, "", 40, nullptr,
         "5.00/0.00/10.00/0.00/25.00/0.00", "0.00", "P/0/0/0/0/25/40/25 T/0/0/8/0/50/0/58", "C1/0/5", "C1 0.00/5.00 2101",
         "10 P 40.00/25.00", 1},
        {"partial, charge cut short: the rest stays on the charge", "", 1, "", 3, nullptr, "3.00/0.00/0.00/0.00/0.00/0.00",
         "0.00", "P/2/0/10/0/50/3/62 T/0/0/8/0/50/0/58", "C1/2/3", "C1 2.00/3.00 2101", "10 P 3.00/62.00", 1},
        {"without the pending flag October is only counted", "", 0, "N", 40, nullptr, "5.00/0.00/18.00/0.00/82.00/0.00",
         "0.00", "P/5/0/10/0/50/0/65 P/0/0/0/0/18/40/18", "C1/5/0", "", "10 P 0.00/65.00, 11 P 40.00/18.00", 2},
        {"cmantraliq keeps the part-paid item in transit", "", 0, "N", 40,
         [this] { ctx.properties.prp_cmantraliq = QStringLiteral("S"); }, "5.00/0.00/18.00/0.00/82.00/0.00", "0.00",
         "P/5/0/10/0/50/0/65 T/0/0/0/0/18/40/18", "C1/5/0", "", "10 P 0.00/65.00, 11 T 40.00/18.00", 2},
        {"in-transit choice S: only the loan's interest", "", 0, "S", 40, nullptr, "0.00/0.00/18.00/0.00/0.00/0.00", "22.00",
         untouchedItems, "C1/5/0", "", "", 0},
        {"nothing to cancel", "", 1, "", 0, nullptr, "0.00/0.00/0.00/0.00/0.00/0.00", "0.00", untouchedItems, "C1/5/0", "", "", 0},
        {"0100, nothing to cancel: the interest all the same", "0100", 1, "", 0, nullptr, "0.00/0.00/18.00/0.00/0.00/0.00",
         "0.00", untouchedItems, "C1/5/0", "", "", 0},
        {"0032: the pending flag always, only pending items closed", "0032", 0, "S", 1000, nullptr,
         "5.00/0.00/18.00/0.00/100.00/2.00", "877.00", "A/0/0/0/0/0/65/0 T/0/0/8/0/50/0/58", "C1/0/5", "C1 0.00/5.00 2101", "", 2},
        {"0444: the money ends in the interest, the last item reopened", "0444", 1, "", 150, [this] { interest = Decimal(200); },
         "5.00/0.00/145.00/0.00/0.00/0.00", "0.00", "A/0/0/0/0/0/65/0 P/0/0/0/0/100/23/100", "C1/0/5", "C1 0.00/5.00 2101", "", 2},
        {"arrears: the base answer leaves them out", "", 1, "", 1000, [this, arrears] { execAll(arrears); },
         "5.00/3.00/18.00/0.00/100.00/2.00", "877.00", "A/0/0/0/0/0/68/0 A/0/0/0/0/0/58/0", "C1/0/5", "C1 0.00/5.00 2101", "", 2},
        {"0220: arrears taken, the uncovered loan's transit kept", "0220", 1, "", 1000,
         [this, arrears] {
             // The same 3 of arrears as in the case before: there the answer is 877, here it is
             // 874 because the arrears come off the money too.
             execAll(arrears);
             ctx.properties.prp_credidescubierto = true;
         },
         "5.00/3.00/18.00/0.00/100.00/2.00", "874.00", "A/0/0/0/0/0/68/0 T/0/0/8/0/50/0/58", "C1/0/5", "C1 0.00/5.00 2101", "", 2},
        {"0090 with amortisation above the balance: the difference at the ending", "0090", 1, "", 100,
         [this] {
             // The loan's interest is put 12 above the 18 that the two items carry, which is the
             // difference the answer shows.
             ctx.properties.prp_amormaysald = true;
             interest = Decimal(30);
         },
         "5.00/0.00/30.00/0.00/77.00/1.00", "-12.00", "A/0/0/0/0/0/65/0 P/0/0/0/0/23/35/23", "C1/0/5", "C1 0.00/5.00 2101",
         "10 A 65.00/0.00, 11 P 35.00/23.00", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = testdb::snapshot(conn());
        for (const int projection : {1, 0}) {
            SCOPED_TRACE(projection ? "projection" : "firm run");
            // A fresh context for each run, since the settlement adds to the cursors in it. The
            // loan row that SetUp appended goes as well; these cases settle by loan number without
            // it.
            ctx = LiquidationContext();
            ctx.values.vpbc_cidasociad = QStringLiteral("100");
            ctx.values.vpbc_cconsectut = QStringLiteral("7");
            ctx.values.vpbn_proyeccion = projection;
            // Set back before the case's setUp, because some cases put their own interest there.
            interest = Decimal(18);
            ASSERT_TRUE(conn().begin());
            if (c.setUp) c.setUp();
            // Taken after setUp, whose updates are already in the tables; a projection is compared
            // with this state and not with `before`.
            const QString start = testdb::snapshot(conn());
            // Writers are allowed in the firm run only.
            PostingGuard guard(!projection);
            PayrollItemsSettlement p = settlement(guard, c.client);
            const Decimal left = p.settleLoan(QStringLiteral("OP1"), c.pendingFlag, QString::fromLatin1(c.choice), Decimal(c.amount));
            ASSERT_EQ(p.problem(), QString());
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
            EXPECT_EQ(left.toString(2), QLatin1String(c.answer));
            EXPECT_EQ(montos(), QLatin1String(c.montos));
            EXPECT_EQ(keptCharges(), QLatin1String(c.keptCharges));
            EXPECT_EQ(keptItems(), QLatin1String(c.keptItems));
            EXPECT_EQ(int(p.settledItems().size()), c.settled);
            // A projection must not even call a writer: the guard would refuse it and keep its
            // name, though the tables stayed unchanged.
            EXPECT_TRUE(guard.refused().isEmpty());
            if (projection) {
                EXPECT_EQ(testdb::snapshot(conn()), start);
            } else {
                EXPECT_EQ(items(), QLatin1String(c.itemsAfter));
                EXPECT_EQ(charges(), QLatin1String(c.chargesAfter));
                EXPECT_CASH_INVARIANTS(conn());
            }
            // The rollback also undoes the case's own setUp. Equality with `before` shows that the
            // settlement committed nothing by itself and that the next run starts from the same
            // rows.
            ASSERT_TRUE(conn().rollback());
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
}

// Calls the 0220 method directly, once with no croperades row for the loan and once with a row of
// another liquidation already there.
TEST_P(PayrollItemsSettlementTest, TheTwinOf0220RegistersTheLoanOnce) {
    ctx.properties.prp_credidescubierto = true;
    ctx.values.vpbc_cconsectut = QStringLiteral("7");
    for (const char* existing : {"", "3"}) {
        SCOPED_TRACE(existing);
        ASSERT_TRUE(conn().begin());
        // Consecutive 3 differs from the liquidation's 7, so the row read back tells whether the
        // existing one was kept or replaced.
        if (*existing) insert(QStringLiteral("croperades"), {{"cconsecliq", existing}, {"cnumoperac", "OP1"}});
        PostingGuard guard(true);
        PayrollItemsSettlement p = settlement(guard, "0220");
        // 1000 less 5 of charges, 18 of interest and 100 of amortisation.
        EXPECT_EQ(p.met_cancelaplanillas_pomeli(QStringLiteral("OP1"), 1, QString(), Decimal(1000)), Decimal(877));
        EXPECT_EQ(montos(), QStringLiteral("5.00/0.00/18.00/0.00/100.00/2.00"));
        // One row however many items, an existing one kept as it is.
        EXPECT_EQ(rows(QStringLiteral("croperades"), QStringLiteral("cconsecliq, cnumoperac")),
                  QStringLiteral("%1/OP1").arg(*existing ? QString::fromLatin1(existing) : QStringLiteral("7")));
        EXPECT_FALSE(ctx.properties.prp_tiene_planilla_tran);
        ASSERT_TRUE(conn().rollback());
    }
}

TEST_P(PayrollItemsSettlementTest, EachItemTakesOnlyItsOwnChargesLoanByLoan) {
    // The loan's charges are read once for all its items: November's item takes its own
    // charge and not October's; a charge of another employer on October's cut-off, and
    // another loan's, are no item's; the same settlement object then settling that other
    // loan reads that loan's own charges.
    execAll("UPDATE plenvitran SET nmtocargos = 2, ncuotareal = 60, nsaldoactu = 60 WHERE cstatuspla = 'T'");
    // C2 has no row in crcodcargo, so its kept charge ends with an empty account. Its 2 matches
    // the nmtocargos just given to November's item: 2 + 8 + 50 = 60.
    charge(november, "C2", 2);
    // Same cut-off, loan and code as October's own charge; only the employer E2 sets it apart.
    insert(QStringLiteral("plcargospc"), {{"cidasociad", "100"}, {"cinstuasoc", "E2"}, {"ctipoplani", "01"},
                                          {"dfechacort", october.date()}, {"ccodigocar", "C1"}, {"corigdeduc", "CR"},
                                          {"nmtocargos", 4}, {"nsaldocarg", 4}, {"cnumoperac", "OP1"}, {"ccodigener", "OP1"}});
    // OP2's charge shares employer, cut-off and code with OP1's October charge, so only the loan
    // number can keep them apart.
    secondLoansPendingItem(october);
    const char* chargesOrder = "cnumoperac, cinstuasoc, dfechacort";
    const QString before = testdb::snapshot(conn());
    for (const int projection : {1, 0}) {
        SCOPED_TRACE(projection ? "projection" : "firm run");
        ctx = LiquidationContext();
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ctx.values.vpbn_proyeccion = projection;
        // With no interest on the loan the posted interest is zero although the items carry 10 and
        // 8: a full settlement posts the loan's interest, not the items'.
        interest = Decimal(0);
        ASSERT_TRUE(conn().begin());
        PostingGuard guard(!projection);
        PayrollItemsSettlement p = settlement(guard);
        p.settleLoan(QStringLiteral("OP1"), 1, QString(), Decimal(1000));
        ASSERT_EQ(p.problem(), QString());
        // Charges of 7 are October's 5 and November's 2; the 4 of employer E2 would make them 11.
        EXPECT_EQ(montos(), QLatin1String("7.00/0.00/0.00/0.00/100.00/2.00"));
        EXPECT_EQ(keptCharges(), QLatin1String("C1 0.00/5.00 2101, C2 0.00/2.00 "));
        p.settleLoan(QStringLiteral("OP2"), 1, QString(), Decimal(1000));
        ASSERT_EQ(p.problem(), QString());
        // The amounts start again with each loan: 3 of charges, 20 of amortisation, one item.
        EXPECT_EQ(montos(), QLatin1String("3.00/0.00/0.00/0.00/20.00/1.00"));
        // The kept charges, unlike the amounts, pile up over the loans settled with the same
        // context.
        EXPECT_EQ(keptCharges(), QLatin1String("C1 0.00/5.00 2101, C2 0.00/2.00 , C1 0.00/3.00 2101"));
        if (!projection) {
            // The row of E2 still has its balance of 4, while the charges of both settled loans
            // are down to 0.
            EXPECT_EQ(rows(QStringLiteral("plcargospc"), QStringLiteral("cnumoperac, cinstuasoc, ccodigocar, nsaldocarg"),
                           QString::fromLatin1(chargesOrder)),
                      QLatin1String("OP1/E1/C1/0 OP1/E1/C2/0 OP1/E2/C1/4 OP2/E1/C1/0"));
            EXPECT_CASH_INVARIANTS(conn());
        }
        ASSERT_TRUE(conn().rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// Items that carry charges with no charge row behind them: the settlement closes them and marks
// the liquidation through prp_incocargos, except for client 0220.
TEST_P(PayrollItemsSettlementTest, ChargesWithoutRowsMarkTheLiquidation) {
    // Deleted before any transaction begins, so the rollback at the end of a case does not bring
    // the rows back.
    execAll("DELETE FROM plcargospc");
    struct Case {
        const char* name;
        const char* client;
        int amount;
        const char* incocargos;
        const char* october;   // October's row after the firm run
    };
    // With 70 the charge of 5 takes no money, as no row backs it. October uses 10 + 50 = 60, and
    // the remaining 10 pays November's interest of 8 and 2 of its amortisation, which leaves 48.
    // October's row still shows 65 paid.
    const Case cases[] = {
        {"full settlement", "", 1000, "S", "A/0/0/0/0/0/65 A/0/0/0/0/0/58"},
        {"partial settlement: closed only with the mark set", "", 70, "S", "A/0/0/0/0/0/65 P/0/0/0/0/48/10"},
        {"the 0220 twin goes on without the mark", "0220", 1000, "N", "A/0/0/0/0/0/65 A/0/0/0/0/0/58"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put back by hand because the cases share one context; an S left by the case before would
        // hide a missing mark or spoil the 0220 case.
        ctx.properties.prp_incocargos = QStringLiteral("N");
        ctx.values.vpbc_cconsectut = QStringLiteral("7");
        PostingGuard guard(true);
        ASSERT_TRUE(conn().begin());
        PayrollItemsSettlement p = settlement(guard, c.client);
        p.settleLoan(QStringLiteral("OP1"), 1, QString(), Decimal(c.amount));
        EXPECT_EQ(p.problem(), QString());
        EXPECT_EQ(ctx.properties.prp_incocargos, QLatin1String(c.incocargos));
        // Both items in cut-off order, October's first.
        EXPECT_EQ(rows(QStringLiteral("plenvitran"),
                       QStringLiteral("cstatuspla, nmtocargos, nmtomorato, nmtointere, nmtopoliza, nmtoamorti, ncuotapaga"),
                       QStringLiteral("dfechacort")),
                  QLatin1String(c.october));
        ASSERT_TRUE(conn().rollback());
    }
}

// Calls the two writers directly. Each takes the balance that was read along with the new values
// and returns 1 when it updated the row, or -1 when the stored balance is another one.
TEST_P(PayrollItemsSettlementTest, ARowChangedMeanwhileFailsTheSettlement) {
    // A desk payment between the read and the write: the item's balance is no longer the one read.
    PostingGuard guard(true);
    ASSERT_TRUE(conn().begin());
    PayrollItemsSettlement p = settlement(guard);
    // A payment of 40 on October's item, leaving 25 of amortisation and balance. The last value,
    // 58, is the balance supposedly read, while the row holds 65.
    ItemWrite w{QStringLiteral("E1"), QStringLiteral("01"), QStringLiteral("L1"), QStringLiteral("OP1"), october,
                {}, {}, {}, Decimal(25), Decimal(40), Decimal(25), {}, QStringLiteral("P"), QStringLiteral("P"), Decimal(58)};
    EXPECT_EQ(p.met_actualizaplenvitran(w), -1);
    EXPECT_TRUE(p.problem().startsWith(QStringLiteral("La cuota de planilla del crédito OP1 con corte 31/10/2026 cambió")));
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    // With the balance the row really has, the same write goes through, so the balance alone
    // caused the failure.
    w.readBalance = Decimal(65);
    EXPECT_EQ(p.met_actualizaplenvitran(w), 1);
    // Closes the charge with 5 paid and 0 left; the 4 is a wrong balance read, as the row holds 5.
    ChargeWrite cw{QStringLiteral("E1"), QStringLiteral("01"), QStringLiteral("OP1"), QStringLiteral("OP1"), october.date(),
                   QStringLiteral("C1"), Decimal(0), Decimal(5), Decimal(4), Decimal(5)};
    EXPECT_EQ(p.met_actualizaplcargospc(cw), -1);
    cw.readBalance = Decimal(5);
    EXPECT_EQ(p.met_actualizaplcargospc(cw), 1);
    EXPECT_EQ(charges(), QStringLiteral("C1/0/5"));
    ASSERT_TRUE(conn().rollback());

    // A projection never writes: the guard refuses and records the writer.
    PostingGuard projection(false);
    // After the rollback the row has its 65 again and `w` carries that balance, so the -1 can only
    // come from the guard.
    PayrollItemsSettlement q = settlement(projection);
    EXPECT_EQ(q.met_actualizaplenvitran(w), -1);
    EXPECT_EQ(projection.refused(), QStringList{QStringLiteral("met_actualizaplenvitran")});
}

TEST_P(PayrollItemsSettlementTest, ARowChangedBeforeTheLoansWritesIsNamedByItsCutOff) {
    // A full settlement writes the loan's items and their charges at the loan's end, one
    // statement each. A row changed after it was read (here while the settlement reads the
    // charges) fails it with the message of the first write of the item loop (October's
    // item, its charge, November's item, its charge) that finds its row changed. A charge
    // paid off meanwhile with another last payment is not one the close wrote, though it
    // has no balance left either.
    execAll("UPDATE plenvitran SET nmtocargos = 2, ncuotareal = 60, nsaldoactu = 60 WHERE cstatuspla = 'T'");
    // Gives November a charge too, so that all four writes of the loop have a row that can change.
    charge(november, "C2", 2);
    struct Case {
        const char* name;
        const char* change;
        const char* cutOff;
    };
    // Each change hits one or more rows, and the cut-off is that of the first one in loop order.
    // Where both charges go to 4, or October's charge and November's item both change, October is
    // named. In the last case the close would have written 2 as the last payment of C2, and the
    // row has 1.
    const Case cases[] = {
        {"November's item", "UPDATE plenvitran SET nsaldoactu = 57 WHERE cstatuspla = 'T'", "30/11/2026"},
        {"October's item", "UPDATE plenvitran SET cstatuspla = 'A' WHERE cstatuspla = 'P'", "31/10/2026"},
        {"October's charge", "UPDATE plcargospc SET nsaldocarg = 4", "31/10/2026"},
        {"October's charge before November's item",
         "UPDATE plcargospc SET nsaldocarg = 4; UPDATE plenvitran SET nsaldoactu = 57 WHERE cstatuspla = 'T'", "31/10/2026"},
        // Alike October's in all but its cut-off, it is still not the row October's close names.
        {"November's item turned into October's status and balance",
         "UPDATE plenvitran SET cstatuspla = 'P', nsaldoactu = 65 WHERE cstatuspla = 'T'", "30/11/2026"},
        {"November's charge paid off meanwhile", "UPDATE plcargospc SET nsaldocarg = 0, nultimpago = 1 WHERE ccodigocar = 'C2'",
         "30/11/2026"},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as the context is shared and the check below needs an error
        // raised by this very run.
        ctx.values.vpbn_sqlerror = 0;
        // Passes the statements on to conn(), which lets the test act between the settlement's
        // read and its writes.
        ForwardingConnection fc(conn());
        bool changed = false;
        // Fires once, after the first statement that reads the charges; by then the settlement has
        // read the rows it will write. The change goes through conn() and so belongs to the same
        // transaction, which the rollback undoes.
        fc.afterStatement = [&](const QString& sql) {
            if (changed || !sql.contains(QStringLiteral("FROM plcargospc p"))) return;
            changed = true;
            execAll(c.change);
        };
        ASSERT_TRUE(fc.begin());
        PostingGuard guard(true);
        // Built here and not with settlement(), which would bind it to conn() and bypass the hook.
        PayrollItemsSettlement p(fc, ctx, {}, Installation::fixed(QString()), today, guard);
        p.loanInterest = [](const QString&, const std::optional<Decimal>&) { return Decimal(18); };
        p.settleLoan(QStringLiteral("OP1"), 1, QString(), Decimal(1000));
        // Without this check a reworded charge query would leave the hook silent, and it would not
        // be clear why the message is missing.
        EXPECT_TRUE(changed);
        EXPECT_TRUE(p.problem().startsWith(QStringLiteral("La cuota de planilla del crédito OP1 con corte %1 cambió mientras se liquidaba")
                                               .arg(QLatin1String(c.cutOff))))
            << p.problem().toStdString();
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
        ASSERT_TRUE(fc.rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// Guards the set-based writes: a return to one statement for each item or charge would make the
// two counts differ.
TEST_P(PayrollItemsSettlementTest, AFullSettlementsStatementsFollowTheLoanNotItsItems) {
    // The firm run's full settlement sends as many statements for a loan of two items as
    // for one of eight, each with its charge row, and closes them all.
    const auto settled = [this](qint64* statements) {
        // Emptied because the kept charges add up from one settlement to the next, and both
        // measured runs should start alike.
        ctx.curplcargospc01.clear();
        PostingGuard guard(true);
        PayrollItemsSettlement p = settlement(guard);
        // Counted only after the settlement object exists, so the difference covers settleLoan
        // alone.
        const qint64 before = conn().statementCount();
        // Far more than even the eight items need (65 + 58 + 6 x 62 = 495), so both runs are full
        // settlements.
        p.settleLoan(QStringLiteral("OP1"), 1, QString(), Decimal(100000));
        *statements = conn().statementCount() - before;
        EXPECT_EQ(p.problem(), QString());
    };
    qint64 few = 0, many = 0;
    ASSERT_TRUE(conn().begin());
    settled(&few);
    // Reopens the first two items, so that the second run has all eight to close.
    ASSERT_TRUE(conn().rollback());
    // April to September all have a day 30, which makes six valid cut-offs besides October's and
    // November's. Each item is 2 + 10 + 50 = 62 with a charge row of 2 to match.
    for (int month = 4; month <= 9; ++month) {
        const QDateTime cut(QDate(2026, month, 30), QTime(0, 0));
        item(cut, "P", 2, 10, 50);
        charge(cut, "C1", 2);
    }
    ASSERT_TRUE(conn().begin());
    settled(&many);
    EXPECT_EQ(many, few);
    // DISTINCT folds equal rows, so the single A/0 proves that every item is closed with no
    // balance.
    EXPECT_EQ(rows(QStringLiteral("plenvitran"), QStringLiteral("DISTINCT cstatuspla, nsaldoactu"), QStringLiteral("cstatuspla")),
              QStringLiteral("A/0"));
    EXPECT_EQ(rows(QStringLiteral("plcargospc"), QStringLiteral("DISTINCT nsaldocarg"), QStringLiteral("nsaldocarg")), QStringLiteral("0"));
    EXPECT_CASH_INVARIANTS(conn());
    ASSERT_TRUE(conn().rollback());
}

// Two settlements by client 0020 with a recorded procedure: first with charges on the items, then
// with charges known only to the loan and to the list of those outside the payroll.
TEST_P(PayrollItemsSettlementTest, Client0020RegistersItsCharges) {
    QStringList calls;
    provideRecording(QStringLiteral("Usp_Ins_RegistroCargosAplicados_Filter"), &calls);
    // The procedure is also named to the installation that the settlement is built with.
    const QStringList procedures{QStringLiteral("Usp_Ins_RegistroCargosAplicados_Filter")};
    PostingGuard guard(true);
    ASSERT_TRUE(conn().begin());
    {
        PayrollItemsSettlement p = settlement(guard, "0020", procedures);
        EXPECT_EQ(p.met_cancelaplanillas(QStringLiteral("OP1"), 1, QString(), Decimal(1000)), Decimal(877));
    }
    // One call, for October's charge; November's item has none. The name Seguro comes from the C1
    // row in crcodcargo.
    EXPECT_EQ(calls, QStringList{QStringLiteral("100|E1|01|31/10/2026|C1|04|Seguro|5|5.00|OP1")});
    ASSERT_TRUE(conn().rollback());

    // No charges on the items: the loan's charges in transit, and those outside the payroll registered.
    calls.clear();
    // Takes the charges out of quota and balance as well, so October's item is now 10 + 50 = 60.
    // The C1 charge row stays in its table, and the single call expected below shows that it is
    // not registered.
    execAll("UPDATE plenvitran SET nsaldoactu = nsaldoactu - nmtocargos, ncuotareal = ncuotareal - nmtocargos, nmtocargos = 0");
    // The 7 in transit on the loan takes the place of the items' charges in the amounts.
    ctx.curcrprestamo01.edit(0, [](LiquidationLoan& l) { l.ncargotran = Decimal(7); });
    ctx.curcrprestamo01.leaveRow();
    ctx.cur_cargosnoplani.emplace(unplannedChargeColumns());
    // Cut-off and name differ from anything in the tables, so the recorded call shows that they
    // were taken from this record.
    UnplannedCharge u{QStringLiteral("100"), QStringLiteral("E1"), QStringLiteral("01"), QStringLiteral("31/12/2026"),
                      QStringLiteral("C2"), QStringLiteral("Timbre"), Decimal(7), QStringLiteral("OP1")};
    ctx.cur_cargosnoplani->append(u);
    ASSERT_TRUE(conn().begin());
    PayrollItemsSettlement p = settlement(guard, "0020", procedures);
    // 875: the loan's 7 in transit, its interest of 18 and the amortisation of both items, 50
    // each.
    EXPECT_EQ(p.met_cancelaplanillas(QStringLiteral("OP1"), 1, QString(), Decimal(1000)), Decimal(1000 - 7 - 18 - 100));
    EXPECT_EQ(calls, QStringList{QStringLiteral("100|E1|01|31/12/2026|C2|04|Timbre|7|7.00|OP1")});
    ASSERT_TRUE(conn().rollback());
}

// When the charges cannot be read, the method returns zero and not the 40 it was given, sets the
// error flag and shows one message.
TEST_P(PayrollItemsSettlementTest, AFailedChargeReadShowsItsMessage) {
    PostingGuard guard(true);
    ASSERT_TRUE(conn().begin());
    // Renaming the table makes the charge query fail while the items can still be read. It is done
    // inside the transaction that the test rolls back.
    execAll("ALTER TABLE plcargospc RENAME TO plcargospc_x");
    PayrollItemsSettlement p = settlement(guard);
    EXPECT_EQ(p.met_cancelaplanillas(QStringLiteral("OP1"), 1, QString(), Decimal(40)), Decimal());
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    ASSERT_EQ(refusals.size(), 1);
    // Only the title and the last line are compared; the text between them is left open.
    EXPECT_TRUE(refusals[0].startsWith(QStringLiteral("Mensaje del sistema|")));
    EXPECT_TRUE(refusals[0].endsWith(QStringLiteral("\nSe produjo una inconsistencia en sentencia para revisión de cargos")));
    ASSERT_TRUE(conn().rollback());
}

VELNOR_DB_TEST_SUITE(PayrollItemsSettlementTest);
