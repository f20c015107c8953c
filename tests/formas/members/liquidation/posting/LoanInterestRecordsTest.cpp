// The interest steps of a liquidation on both engines: the reversal of the ticked
// products' accrued interest (each with its own entry and movement), the loans'
// interest-paid date and their collection action.
#include "LoanRecordsFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/posting/LoanPaymentRecord.h"

using namespace members::liquidation;

namespace {
Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }
}  // namespace

class LoanInterestRecordsTest : public LoanRecordsTest {
protected:
    // A new record for each call, under an empty client code. The user ANA given here is the one
    // expected later in the entries and in the movements.
    LoanPaymentRecord record() {
        return LoanPaymentRecord(conn(), ctx, Installation::fixed(QString()), today, QStringLiteral("ANA"));
    }
    // Puts one product in three places that must agree: its definition, member 100's balance with
    // a principal of 500, and the in-memory list that the reversal walks. A noInterest of "S"
    // means the product pays no interest at liquidation, so its accrued interest has to be
    // reversed. The accounts are built from the code, as 51-0001 and 61-0001, so that an expected
    // line shows which product it came from. The list row is left without its loaded switch.
    void product(const char* code, const char* noInterest, const char* type, const char* interest, bool ticked) {
        insert(QStringLiteral("decdeducci"), {{"ccoddeducc", code}, {"cdesdeducc", code}, {"cnoliqinte", noInterest},
                                              {"ccuentacoi", QStringLiteral("51-%1").arg(QString::fromLatin1(code))},
                                              {"ccuengasto", QStringLiteral("61-%1").arg(QString::fromLatin1(code))},
                                              {"ctipasient", type}});
        insert(QStringLiteral("dededucaso"), {{"cidasociad", "100"}, {"ccoddeducc", code}, {"cnumdeducc", "001"},
                                              {"nmtoprinci", Decimal(500)}, {"nmtointere", d(interest)}});
        LiquidationProduct p;
        p.ccoddeducc = QString::fromLatin1(code);
        p.cnumdeducc = QStringLiteral("001");
        p.naplica = ticked ? 1 : 0;
        ctx.curdededucaso01.append(p);
    }
    void SetUp() override {
        LoanRecordsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.values.vpbc_cmoviliqui = QStringLiteral("LQ01");
        ctx.properties.prp_numliquidacion = QStringLiteral("L-7");
        // The movement type named in vpbc_cmoviliqui carries its own consecutive: the first
        // movement takes 70 and the next 71.
        insert(QStringLiteral("detipmovim"), {{"ccodmovimi", "LQ01"}, {"cnombretip", "Liquidacion"}, {"coperadora", "-"},
                                              {"cutilconse", "S"}, {"nnumconsec", 70}});
        // The counter holds the next number to give: PR1's first entry is 0000000005 and leaves
        // the counter at 6.
        insert(QStringLiteral("cotipasien"), {{"ctipasient", "PR1"}, {"cdesasien", "Ahorro 1"}, {"nconsecuti", 5}});
        insert(QStringLiteral("cotipasien"), {{"ctipasient", "PR2"}, {"cdesasien", "Ahorro 2"}, {"nconsecuti", 9}});
        // An entry typed by hand already holds PR2's next number.
        insert(QStringLiteral("coasientos"), {{"ctipasient", "PR2"}, {"cnumasient", "0000000009"}, {"cstatusasi", "N"},
                                              {"cdescrip01", "A mano"}, {"dfechaasie", QDateTime(QDate(2026, 12, 1), QTime(0, 0))}});
    }
};

// Two of the five products qualify: ticked, with the switch at "S" and interest above zero. Each
// of the other three fails one of these conditions and must keep its balance as it was.
TEST_P(LoanInterestRecordsTest, EachReversalHasItsOwnEntryAndMovement) {
    product("0001", "S", "PR1", "12.34567", true);
    product("0002", "S", "PR2", "8", true);
    product("0003", "N", "PR1", "5", true);       // pays its interest at liquidation
    product("0004", "S", "PR1", "0", true);       // nothing accrued
    product("0005", "S", "PR1", "3", false);      // not settled
    ASSERT_TRUE(conn().begin());
    const LoanStepAnswer a = record().met_revertir_interes();
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    ASSERT_TRUE(conn().commit());

    // The interest of 0001 and 0002 drops to 0 while the principal of 500 stays; 0003 keeps its 5
    // and 0005 its 3.
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, nmtoprinci, nmtointere"), QStringLiteral("ccoddeducc")),
              QStringLiteral("0001/500/0 0002/500/0 0003/500/5 0004/500/0 0005/500/3"));
    const QString text1 = LoanPaymentRecord::reversalText(QStringLiteral("0001"), QStringLiteral("100"));
    EXPECT_EQ(text1, QStringLiteral("Reversión de interes del producto: 0001 , del asociado : 100, por concepto de liquidación adelantada."));
    EXPECT_EQ(rows(QStringLiteral("coasientos WHERE cdescrip01 <> 'A mano'"),
                   QStringLiteral("ctipasient, cnumasient, cstatusasi, cmarcadoas, cusuariosi, casieforan"), QStringLiteral("ctipasient")),
              QStringLiteral("PR1/0000000005/N/S/ANA/S PR2/0000000010/N/S/ANA/S"))
        << "PR2's number held by an entry is skipped";
    // PR2 moves by two, from 9 to 11, because 9 was already held by the entry typed by hand and 10
    // went to the reversal. PR1 moves by one.
    EXPECT_EQ(rows(QStringLiteral("cotipasien WHERE ctipasient LIKE 'PR%'"), QStringLiteral("ctipasient, nconsecuti"),
                   QStringLiteral("ctipasient")),
              QStringLiteral("PR1/6 PR2/11"));
    // Each entry balances: the debit goes to the product's 51 account and the credit to its 61
    // account for the same amount. The accrued 12.34567 is posted at cents as 12.35, on both sides
    // alike. The liquidation number L-7 is the document reference. CR sorts before DB, hence the
    // order of the lines.
    EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("ctipasient, cnumasient, ctipomovim, ccuentacon, nmontomovi, cdocurefer, cidasociad"),
                   QStringLiteral("ctipasient, ctipomovim")),
              QStringLiteral("PR1/0000000005/CR/61-0001/12.35/L-7/100 PR1/0000000005/DB/51-0001/12.35/L-7/100 "
                             "PR2/0000000010/CR/61-0002/8/L-7/100 PR2/0000000010/DB/51-0002/8/L-7/100"));
    // Each movement carries the number of its own accounting entry, which links the member's
    // history to the ledger. The consecutives 70 and 71 come from the movement type's counter and
    // are independent of the entry numbers.
    EXPECT_EQ(rows(QStringLiteral("dehistosoc"),
                   QStringLiteral("ccoddeducc, nnumconsec, ctipomovim, nsaldprinc, nsaldinter, corigmovim, ctipasient, cnumasient, cusuarmovi"),
                   QStringLiteral("ccoddeducc")),
              QStringLiteral("0001/70/LQ01/500/0/03/PR1/0000000005/ANA 0002/71/LQ01/500/0/03/PR2/0000000010/ANA"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM dehistosoc WHERE nmontomovi IS NULL AND cstatusmov IS NULL")).toInt(), 2)
        << "no principal amount and no status";
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(LoanInterestRecordsTest, AProductListedTwiceIsReversedOnce) {
    // The accrued interest is read once for all the ticked products: a product the list
    // holds twice is reversed by its first row only, as a second read would find nothing.
    product("0001", "S", "PR1", "4", true);
    // Copied into a local first, so that append is not handed a reference into the list it is
    // about to grow.
    const LiquidationProduct twice = ctx.curdededucaso01.at(0);
    ctx.curdededucaso01.append(twice);
    ASSERT_TRUE(conn().begin());
    const LoanStepAnswer a = record().met_revertir_interes();
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, nmtointere")), QStringLiteral("0001/0"));
    // One movement for the 4 that was accrued, leaving 0. A second movement for the repeated row
    // would show here as another group.
    EXPECT_EQ(rows(QStringLiteral("dehistosoc"), QStringLiteral("ccoddeducc, nintermovi, nsaldinter")), QStringLiteral("0001/4/0"));
    EXPECT_EQ(rows(QStringLiteral("coasientos WHERE cdescrip01 <> 'A mano'"), QStringLiteral("ctipasient, cnumasient")),
              QStringLiteral("PR1/0000000005"));
    // The checks above read inside the open transaction, so nothing needs to be committed.
    ASSERT_TRUE(conn().rollback());
}

// The accrued interest is read only where a ticked product may pay none at liquidation:
// one whose switch the products' load read as "S", or a row made without it.
TEST_P(LoanInterestRecordsTest, TheReversalReadsOnlyWhereATickedProductMayPayNoInterest) {
    // The table holds "S" for both products in every row; what varies is the switch carried by the
    // in-memory list. In the first row the list says "N" for the ticked product, so there is no
    // read and its 4 stays, although the table says "S". The "S" of the product that is not ticked
    // does not cause a read either.
    struct Case {
        const char* name;
        std::optional<QString> first, second;   // the switches as loaded for 0001 (ticked) and 0002 (not ticked)
        int reads;
        QString interest;                        // after the reversal
    };
    const Case cases[] = {
        {"loaded: the ticked one pays its interest", QStringLiteral("N"), QStringLiteral("S"), 0, "0001/4 0002/3"},
        {"loaded: the ticked one pays none", QStringLiteral("S"), QStringLiteral("S"), 1, "0001/0 0002/3"},
        {"not loaded", std::nullopt, std::nullopt, 1, "0001/0 0002/3"},
    };
    product("0001", "S", "PR1", "4", true);
    product("0002", "S", "PR1", "3", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Positions follow the order of the product() calls above: 0 is 0001 and 1 is 0002.
        ctx.curdededucaso01.edit(0, [&](LiquidationProduct& p) { p.noInterestAtLiquidation = c.first; });
        ctx.curdededucaso01.edit(1, [&](LiquidationProduct& p) { p.noInterestAtLiquidation = c.second; });
        ForwardingConnection watched(conn());
        int reads = 0;
        // Recognises the read of the accrued interest by its join with the product definitions. If
        // that statement is reworded without this text, the count stays 0 and the rows that expect
        // 1 fail.
        watched.afterStatement = [&](const QString& sql) { reads += sql.contains(QStringLiteral("INNER JOIN decdeducci")) ? 1 : 0; };
        ASSERT_TRUE(watched.begin());
        // Built by hand because record() works on conn() directly, and its statements would then
        // go past the counter.
        const LoanStepAnswer a = LoanPaymentRecord(watched, ctx, Installation::fixed(QString()), today, QStringLiteral("ANA"))
                                     .met_revertir_interes();
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, nmtointere"), QStringLiteral("ccoddeducc")), c.interest);
        // Gives 0001 its interest of 4 back, so that each row starts from the same balances.
        ASSERT_TRUE(watched.rollback());
    }
}

// Both failures come from data the reversal needs: a movement type with no row to draw a
// consecutive from, and an entry type whose counter has been deleted. Each has its own message, so
// the user can tell them apart.
TEST_P(LoanInterestRecordsTest, AFailureLeavesNothingAndSaysWhy) {
    product("0001", "S", "PR1", "4", true);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"a negative consecutive", [this] { ctx.values.vpbc_cmoviliqui = QStringLiteral("NOPE"); },
         LoanPaymentRecord::negativeConsecutiveMessage()},
        {"the product's entry type has no counter",
         [this] { ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM cotipasien WHERE ctipasient = 'PR1'"))); },
         LoanPaymentRecord::reversalFailedMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the transaction begins, so the final comparison also covers what arrange()
        // changes: the deleted counter must be back after the rollback.
        const QString before = testdb::snapshot(conn());
        ASSERT_TRUE(conn().begin());
        c.arrange();
        const LoanStepAnswer a = record().met_revertir_interes();
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, c.message);
        ASSERT_TRUE(conn().rollback());
        EXPECT_EQ(testdb::snapshot(conn()), before) << "the interest, the entry and the counter as they were";
        // The rollback restores tables, not the context in memory; without this the next row would
        // fail on the consecutive instead of on its own cause.
        ctx.values.vpbc_cmoviliqui = QStringLiteral("LQ01");
    }
}

// With a whole interest of 30 and 30 days between instalments, a day costs 1, so the amount paid
// reads directly as days: 10.4 pays 10 whole days, from 10 March to 20 March.
TEST_P(LoanInterestRecordsTest, TheInterestPaidDate) {
    struct Case {
        const char* name;
        int frequency;
        QDate paidUpTo;
        const char* instalmentInterest;   // nmtointere of the instalment
        // The amount that decides between full and part payment. In the second row the 10 paid
        // covers the instalment's 10 but not the period's 30, so the date moves 10 days and does
        // not jump to the cut-off.
        const char* wholeInterest;        // nmtointeto
        const char* paid;
        bool moved;
        QDate expected;
    };
    const QDate cut(2026, 4, 15);
    // The month-end rows traced: 30 March counts as the 31st, and 10 days later is 10 April, not
    // the 9th. 31 January plus 29 days would be 1 March 2026, so the date is held at 28 February;
    // in 2028 the same sum lands on 29 February. 20 May plus 10 days is the 30th, which becomes
    // the 31st. 29.5 paid from 10 March gives 29 days, 8 April.
    const Case cases[] = {
        {"fully paid: the cut-off date", 30, QDate(2026, 3, 10), "30", "30", "30", true, cut},
        {"the whole period's interest is compared, not the instalment's", 30, QDate(2026, 3, 10), "10", "30", "10", true, QDate(2026, 3, 20)},
        {"part: whole days of daily interest", 30, QDate(2026, 3, 10), "30", "30", "10.4", true, QDate(2026, 3, 20)},
        {"part: at most the days between instalments less one", 30, QDate(2026, 3, 10), "30", "30", "29.5", true, QDate(2026, 4, 8)},
        {"a 30th of a month of 31 days starts from the 31st", 30, QDate(2026, 3, 30), "30", "30", "10", true, QDate(2026, 4, 10)},
        {"31 January and 29 days: the end of February", 30, QDate(2026, 1, 31), "30", "30", "29.5", true, QDate(2026, 2, 28)},
        {"a leap year", 30, QDate(2028, 1, 31), "30", "30", "29.5", true, QDate(2028, 2, 29)},
        {"landing on a 30th of a month of 31 days: the 31st", 30, QDate(2026, 5, 20), "30", "30", "10", true, QDate(2026, 5, 31)},
        {"frequency 0: the date stays", 0, QDate(2026, 3, 10), "30", "30", "10", false, QDate(2026, 3, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets both the frequency and the date again for each row, because the row before has
        // committed its own result to the same loan.
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nfrecupago = ?, dfepaginte = ? WHERE cnumoperac = 'OP1'"),
                                {c.frequency, QDateTime(c.paidUpTo, QTime(0, 0))}));
        AccruedInstalmentInterest instalment;
        instalment.cnumoperac = QStringLiteral("OP1");
        instalment.nmtointere = d(c.instalmentInterest);
        instalment.nmtointeto = d(c.wholeInterest);
        instalment.dfechacort = QDateTime(cut, QTime(0, 0));
        ASSERT_TRUE(conn().begin());
        EXPECT_EQ(record().met_fepaginte(QStringLiteral("OP1"), d(c.paid), instalment), c.moved);
        ASSERT_TRUE(conn().commit());
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT dfepaginte FROM crprestamo WHERE cnumoperac = 'OP1'")).toDate(), c.expected);
    }
}

TEST_P(LoanInterestRecordsTest, TheCollectionActionFromThePendingItems) {
    // G2B goes in before G2A, both with trigger 2, so the expected G2A shows that the lower code
    // wins and not the first one inserted.
    for (const auto& [code, trigger] : std::vector<std::pair<const char*, int>>{{"G0", 0}, {"G2B", 2}, {"G2A", 2}, {"G1", 1}})
        insert(QStringLiteral("crcodgesti"), {{"ccodigoges", code}, {"nnumcuoatr", trigger}});
    loan("OP2", "L1", Decimal(300));   // 2 pending credit items
    loan("OP3", "L1", Decimal(300));   // 3 pending: no action has that trigger
    loan("OP4", "L1", Decimal(0));     // paid off, nothing pending
    loan("OP5", "L1", Decimal(300), "200");   // another member's
    loan("OP6", "L1", Decimal(0));     // paid off, one item still pending: its count's action
    // A marker on all the loans: whichever still reads OLD at the end was left alone by the
    // update.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ccodigoges = 'OLD'")));
    // The defaults describe an item that belongs to member 100. Status P together with origin CR
    // is what counts as pending for a loan; the day tells the items of one loan apart.
    auto item = [this](const char* op, const char* status, const char* origin, int day, const char* member = "100") {
        insert(QStringLiteral("plenvitran"), {{"cidasociad", member}, {"cinstuasoc", "01"}, {"ctipoplani", "01"},
                                              {"ccodigener", "L1"}, {"cnumoperac", op}, {"cstatuspla", status},
                                              {"corigdeduc", origin}, {"dfechacort", QDateTime(QDate(2026, 10, day), QTime(0, 0))}});
    };
    item("OP2", "P", "CR", 1);
    item("OP2", "P", "CR", 2);
    item("OP2", "T", "CR", 3);    // in transit: not counted
    item("OP2", "P", "PR", 4);    // a product's item: not counted
    for (int day : {1, 2, 3}) item("OP3", "P", "CR", day);
    item("OP5", "P", "CR", 1, "200");
    item("OP6", "P", "CR", 1);
    ASSERT_TRUE(conn().begin());
    record().met_actualiza_gestion();
    ASSERT_TRUE(conn().commit());
    // OP2 has four items but only two are both pending and of credit origin, hence trigger 2.
    // OP3's three items match no trigger and OP4 has neither balance nor items, so both keep their
    // action. OP6 also has no balance, yet its one pending item brings it to G1.
    EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("cnumoperac, ccodigoges"), QStringLiteral("cnumoperac")),
              QStringLiteral("OP1/G0 OP2/G2A OP3/OLD OP4/OLD OP5/OLD OP6/G1"));
}

// The interest date and the collection action never stop the run: a statement the engine
// refuses leaves the run's transaction usable on PostgreSQL as on SQLite.
TEST_P(LoanInterestRecordsTest, FailuresOfTheDateAndTheActionLetTheRunGoOn) {
    ASSERT_TRUE(conn().begin());
    // Both engines can roll back a change of schema, so the dropped table and the rename below are
    // undone at the end of the test.
    ASSERT_TRUE(conn().exec(QStringLiteral("DROP TABLE crcodgesti")));
    record().met_actualiza_gestion();
    // PostgreSQL refuses further statements in a transaction after an error until it goes back to
    // a savepoint; this update succeeds only if the failed step cleaned up behind itself.
    EXPECT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nsaldocred = 1 WHERE cnumoperac = 'OP1'")));
    ASSERT_TRUE(conn().exec(QStringLiteral("ALTER TABLE crprestamo RENAME TO crprestamo_fuera")));
    AccruedInstalmentInterest instalment;
    // Paid in full, 30 against 30, which would otherwise move the date to the cut-off: the false
    // below therefore comes from the refused statement and not from the amounts.
    instalment.nmtointeto = Decimal(30);
    instalment.dfechacort = QDateTime(QDate(2026, 4, 15), QTime(0, 0));
    EXPECT_FALSE(record().met_fepaginte(QStringLiteral("OP1"), Decimal(30), instalment));
    // The balance written between the two failures is still there, so neither of them undid the
    // run's earlier work.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nsaldocred FROM crprestamo_fuera WHERE cnumoperac = 'OP1'")).toDecimal(),
              Decimal(1));
    ASSERT_TRUE(conn().rollback());
}

VELNOR_DB_TEST_SUITE(LoanInterestRecordsTest);
