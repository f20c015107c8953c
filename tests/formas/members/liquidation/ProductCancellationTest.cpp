// The cancellation of products: the projection's lines for cancelled and custody rows
// (one pair, re-entry, change at liquidation, client 0100's "0003", four pairs), the firm
// pass's consecutives, balances, movements, references and freeze, an origin with nothing
// to move, and the refusals (negative consecutive, each exchange rate).
#include "PostingFixture.h"

#include "ForwardingConnection.h"

#include "services/GlobalState.h"

using namespace members::liquidation;

namespace {
// The working date set for a test and put back after it.
struct WorkingDate {
    // The default initialiser runs before the constructor body, so kept holds the date from before
    // the change. The destructor puts it back even when a failed ASSERT leaves the test early.
    QDate kept = globals().vpbdfechahoy;
    explicit WorkingDate(QDate d) { globalsForUpdate().vpbdfechahoy = d; }
    ~WorkingDate() { globalsForUpdate().vpbdfechahoy = kept; }
};
}  // namespace

// Runs the cancellation either as a projection, which adds lines to curliquidacion, or as a firm
// pass, which writes balances, movements and counters. Tests arrange instances, load the member,
// tick rows and then set vpbn_proyeccion before they ask for a cancellation object. Firm passes
// stay inside a transaction that is rolled back.
class CancellationTest : public PostingTest {
protected:
    // The dollar's buying (500) and selling (510) rates of the test's day.
    void insertDollarRateToday() {
        // The row is dated at midnight of the test's day. Buying and selling rates differ so that
        // a result shows which one was used: 10 dollars give 5100 at 510, but would give 5000 at
        // 500.
        insert(QStringLiteral("cotipocambio"), {{"ccodmoneda", "USD"}, {"dfechatipo", QDateTime(today, QTime(0, 0))},
                                                {"ntipocamco", Decimal(500)}, {"ntipocamve", Decimal(510)}});
    }
    // True stands for a firm pass. A test that builds its own writers without calling
    // cancellation() gets this value, so it must either run firm or replace the guard first.
    // Members are destroyed in reverse order: pc, then w, then guard.
    PostingGuard guard{true};
    std::optional<LiquidationWriters> w;
    std::optional<ProductCancellation> pc;

    // vpbn_proyeccion is read here, when the guard is built, so it must be set before the call;
    // changing it afterwards leaves the guard in the old mode. Each call rebuilds w and pc in
    // place, which ends the life of the object an earlier call returned. The writers come first
    // because the cancellation is built over them.
    ProductCancellation& cancellation(const char* client = "") {
        guard = PostingGuard(ctx.values.vpbn_proyeccion == 0);
        const Installation in = Installation::fixed(QString::fromLatin1(client));
        w.emplace(conn(), ctx, questions(), in, today, guard, inputs);
        pc.emplace(conn(), ctx, questions(), in, today, *w, inputs);
        return *pc;
    }
    // Expects a loaded and ticked context, and returns the amount available to the member after
    // the projection.
    Decimal project(const char* client = "") {
        ctx.values.vpbn_proyeccion = 1;
        ctx.curdededucaso01.clearFilter();
        return cancellation(client).met_cancelaproductos(QStringLiteral("0000000001"), QStringLiteral("LIQ"));
    }
};

TEST_P(CancellationTest, TheProjectionsLinesForEveryKindOfRow) {
    // twin picks the method under test: true runs met_cancelaproducto2, the one for the four
    // pairs, and false runs met_cancelaproductos.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* ticked;
        const char* client;
        bool twin;
        Decimal available;
        QStringList lines;
    };
    // In the first case 0001 is paid out as 100 + 5 = 105. The origin 0002 shows only its
    // principal, 400, while its destination receives 400 + 30 = 430. Custody lines, marked O and
    // D, repeat the running available amount without adding to it.
    const std::vector<Case> cases = {
        {"one custody pair", [&] { onePair(); }, "0001", "", false, Decimal(105),
         {"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0002-001 400.00/0.00/0.00/105.00 O",
          "PRO 0020-001 430.00/0.00/430.00/105.00 D"}},
        {"custody re-entry",
         [&] {
             // The destination already holds 60. With re-entry on, its line shows that 60 as
             // principal and 60 + 430 = 490 as the balance, where the plain pair shows 430 in both
             // places.
             onePair();
             execAll("UPDATE dededucaso SET nmtoprinci = 60 WHERE ccoddeducc = '0020' AND cnumdeducc = '001'");
             ctx.switches.prp_creingcust = QStringLiteral("S");
         },
         "0001", "", false, Decimal(105),
         {"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0002-001 400.00/0.00/0.00/105.00 O",
          "PRO 0020-001 60.00/0.00/490.00/105.00 D"}},
        {"change at liquidation",
         [&] {
             // Here 0001 is left unticked: it goes out as O and returns to the same instance as D
             // with its interest added, 100 + 5 = 105. Both lines come before any payment, so
             // their available amount is 0; only the ticked 0002 brings it to 50.
             execAll("UPDATE asparamete SET ccambliqut = 'S'");
             reloadParameters();
             instance("100", "0001", "001", 100, 5);
             instance("100", "0002", "001", 50);
         },
         "0002", "", false, Decimal(50),
         {"PRO 0001-001 100.00/0.00/0.00/0.00 O", "PRO 0001-001 105.00/0.00/105.00/0.00 D", "PRO 0002-001 50.00/0.00/0.00/50.00"}},
        {"0100 with labour condition 03",
         [&] {
             // For this client and labour condition 0003 becomes a second origin, so 0020 receives
             // 430 + 70 = 500.
             onePair();
             insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "03"}, {"cnombcondl", "Despido"}, {"ccustofirme", "C"},
                                                   {"cperdesliq", "CNPT"}});
             execAll("UPDATE asmaestras SET ccondlabor = '03'");
             product("0003", "Ahorro navideño", "N");
             instance("100", "0003", "001", 70);
         },
         "0001", "0100", false, Decimal(105),
         {"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0002-001 400.00/0.00/0.00/105.00 O",
          "PRO 0003-001 70.00/0.00/0.00/105.00 O", "PRO 0020-001 500.00/0.00/500.00/105.00 D"}},
        {"four pairs", [&] { fourPairs(); }, "0001", "", true, Decimal(100),
         {"PRO 0001-001 100.00/0.00/0.00/100.00", "PRO 0031-001 300.00/0.00/0.00/100.00 O",
          "PRO 0032-001 50.00/0.00/0.00/100.00 O", "PRO 0041-001 320.00/0.00/320.00/100.00 D",
          "PRO 0042-001 50.00/0.00/50.00/100.00 D"}},
    };
    // noCustody() replaces the whole context and deletes the instances, so it has to come before
    // arrange(), which sets switches in that context. Ticking has to follow the load, since it
    // edits the loaded rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noCustody();
        c.arrange();
        ASSERT_TRUE(load("100", c.client).loaded) << shown.join(u'\n').toStdString();
        tick(c.ticked);
        // Taken after the arrangement and the load, so the comparison below covers the projection
        // alone: it must leave the database exactly as it found it.
        const QString before = testdb::snapshot(conn());
        ctx.values.vpbn_proyeccion = 1;
        ctx.curdededucaso01.clearFilter();
        ProductCancellation& p = cancellation(c.client);
        const Decimal available = c.twin ? p.met_cancelaproducto2(QStringLiteral("0000000001"), QStringLiteral("LIQ"))
                                         : p.met_cancelaproductos(QStringLiteral("0000000001"), QStringLiteral("LIQ"));
        EXPECT_EQ(available, c.available);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
        // An unchanged database could also mean that the guard had turned a write away. An empty
        // refusal list asks for more: the projection got no write refused.
        EXPECT_TRUE(guard.refused().isEmpty());
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A cancelled row shows nothing left; a change-at-liquidation account line carries the account.
        for (const auto& l : ctx.curliquidacion.allRows())
            if (l.ccustodia == u"D" && c.name == std::string("change at liquidation")) EXPECT_EQ(l.ccuentacon, QStringLiteral("2200"));
    }
}

TEST_P(CancellationTest, AFirmPassEmptiesTheOriginIntoTheFirstDestination) {
    onePair();
    // A second instance of the ticked product that stays unticked. It must keep its 30, yet it
    // still uses up a consecutive and is frozen along with its sibling.
    instance("100", "0001", "002", 30);
    // This block on 0001 is what turns cprodconge to S for both of its instances, paid out or not;
    // 0002 and 0020 stay at N.
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "L"}});
    struct Case {
        bool cheque;
        const char* reference;
    };
    // Without a cheque the movements carry the entry number and type passed to the method. With
    // one they carry prp_numliquidacion and an empty type, hence the bare slash at the end.
    for (const Case& c : {Case{false, "0000000005/LIQ"}, Case{true, "L-41/"}}) {
        SCOPED_TRACE(c.reference);
        ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
        tick("0001", "001");
        inputs.chkcheque = c.cheque;
        ctx.properties.prp_numliquidacion = QStringLiteral("L-41");
        // Read before the transaction opens, so it can be compared with the state after the
        // rollback. The second case depends on that rollback too, as it expects the counters to
        // start from 10 and 20 again.
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(conn());
            // A second destination instance (the loader refuses to make one): only the
            // first is credited, both show the amount.
            instance("100", "0020", "002", 0, 0);
            // The new instance was inserted after the load, so its row has to be added to the
            // context by hand. The break is essential: the appended copy also has code 0020 and
            // size() grows with it, so the loop would otherwise go on finding and copying rows
            // without end.
            for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
                if (ctx.curdededucaso01.at(i).ccoddeducc == u"0020") {
                    // A copy by value, so that changing its number leaves the loaded row alone.
                    LiquidationProduct second = ctx.curdededucaso01.at(i);
                    second.cnumdeducc = QStringLiteral("002");
                    ctx.curdededucaso01.append(second);
                    break;
                }
            // Set ahead of cancellation(), which derives the guard from it.
            ctx.values.vpbn_proyeccion = 0;
            EXPECT_EQ(cancellation().met_cancelaproductos(QStringLiteral("0000000005"), QStringLiteral("LIQ")), Decimal(105));
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 0) << pc->problem().toStdString();
            const QString ref = QString::fromLatin1(c.reference);
            // Two visited rows take 10 and 11 (the unmarked one's stays unused); the origin 12.
            EXPECT_EQ(movements(), QStringLiteral("0001/001/R001/10/100/5/0/0/%1 0002/001/R001/12/400/30/0/0/%1"
                                                  " 0020/001/D001/20/430/0/430/0/%1").arg(ref));
            // The 430 of principal and interest lands entirely in the principal of 0020/001.
            // Instance 002 stays at zero in the table, although its row on the screen shows 430 as
            // well.
            EXPECT_EQ(balances(), QStringLiteral("100/0001/001/0/0 100/0001/002/30/0 100/0002/001/0/0 100/0020/001/430/0"
                                                 " 100/0020/002/0/0"));
            // The counter holds the next free number: 10, 11 and 12 were taken, which leaves 13.
            // The single credit took 20 from D001 and leaves 21.
            EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'R001'"), 13);
            EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'D001'"), 21);
            EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, cprodconge"), QStringLiteral("ccoddeducc, cnumdeducc")),
                      QStringLiteral("0001/S 0001/S 0002/N 0020/N 0020/N"));
            QStringList shownRows;
            for (const auto& p : ctx.curdededucaso01.allRows())
                shownRows << p.ccoddeducc + u'-' + p.cnumdeducc + u':' + p.nmtoprinci.toString() + u'/' + p.nmtointere.toString();
            EXPECT_EQ(shownRows, (QStringList{"0001-001:0.00/0.00", "0001-002:30.00/0.00", "0002-001:0.00/0.00",
                                              "0020-001:430.00/0.00", "0020-002:430.00/0.00"}));
            // A firm pass gives its result through the tables and the product rows; the
            // liquidation lines belong to the projection.
            EXPECT_TRUE(ctx.curliquidacion.isEmpty());
            EXPECT_CASH_INVARIANTS(conn());
        }
        EXPECT_EQ(testdb::snapshot(conn()), before) << "the rollback leaves every counter and balance as it was";
    }
}

TEST_P(CancellationTest, AFirmPassesStatementsFollowTheMemberNotHisProducts) {
    // The paid-out instances are subtracted by one statement and their movements handed
    // over as one batch: a pass of six ticked instances sends the same statements as a pass
    // of one, and leaves each of them at zero with its movement.
    onePair();
    // The ASSERT macros return from this lambda only, not from the test, and need it to return
    // void. A failed one therefore leaves a short statement list, which the final comparison would
    // then show as a difference.
    const auto pass = [&](int instances, QStringList* statements) {
        ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
        tick("0001");
        ctx.values.vpbn_proyeccion = 0;
        // The pass runs through this wrapper so that its statements can be recorded. The checks
        // below use conn() directly: they see the uncommitted changes but add nothing to the list.
        ForwardingConnection fc(conn());
        ASSERT_TRUE(fc.begin());
        // Only the first 60 characters are kept, so the comparison is about the number, order and
        // beginning of the statements; a difference further along the text goes unnoticed.
        fc.afterStatement = [&](const QString& sql) { *statements << sql.left(60); };
        const Installation in = Installation::fixed(QString());
        // Built by hand because cancellation() always works over conn(), where the statements
        // would not be recorded.
        LiquidationWriters writers(fc, ctx, questions(), in, today, guard, inputs);
        ProductCancellation products(fc, ctx, questions(), in, today, writers, inputs);
        products.met_cancelaproductos(QStringLiteral("0000000005"), QStringLiteral("LIQ"));
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 0) << products.problem().toStdString();
        EXPECT_EQ(counter("SELECT COUNT(*) FROM dededucaso WHERE ccoddeducc = '0001' AND (nmtoprinci <> 0 OR nmtointere <> 0)"), 0);
        EXPECT_EQ(counter("SELECT COUNT(*) FROM dehistosoc WHERE ccoddeducc = '0001' AND ctipomovim = 'R001'"), instances);
        EXPECT_CASH_INVARIANTS(conn());
        // Puts the balances and counters back, so that the second pass finds 0001/001 at 100/5
        // again and differs from the first only in its five extra instances.
        ASSERT_TRUE(fc.rollback());
    };
    QStringList one, six;
    pass(1, &one);
    for (const char* n : {"002", "003", "004", "005", "006"}) instance("100", "0001", n, 10, 1);
    pass(6, &six);
    EXPECT_EQ(six, one);
}

TEST_P(CancellationTest, NothingMarkedAndAnOriginWithNothingToMove) {
    onePair();
    // With both amounts at zero the origin produces no movement, takes no consecutive and leaves
    // the destination's counter at 20.
    execAll("UPDATE dededucaso SET nmtoprinci = 0, nmtointere = 0 WHERE ccoddeducc = '0002'");
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "L"}});
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    ctx.values.vpbn_proyeccion = 0;
    Transaction tx(conn());
    EXPECT_TRUE(cancellation().met_cancelaproductos(QStringLiteral("0000000005"), QStringLiteral("LIQ")).isZero());
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
    EXPECT_EQ(movements(), QString());
    // Only 0001 is visited, so the counter goes from 10 to 11 although no movement uses the
    // number.
    EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'R001'"), 11) << "one number per visited row";
    EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'D001'"), 20);
    // The freeze follows the block on the product and does not depend on the row being ticked.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT cprodconge FROM dededucaso WHERE ccoddeducc = '0001'")).toString(),
              QStringLiteral("S"));
}

TEST_P(CancellationTest, FourPairsInAFirmPass) {
    fourPairs();
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    tick("0001");
    ctx.values.vpbn_proyeccion = 0;
    Transaction tx(conn());
    EXPECT_EQ(cancellation().met_cancelaproducto2(QStringLiteral("0000000005"), QStringLiteral("LIQ")), Decimal(100));
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 0) << pc->problem().toStdString();
    // The paid-out product and both origins share the R001 counter, 10 to 12, and the destinations
    // take 20 and 21 from D001. Each destination gets only its own origin's money: 300 + 20 = 320
    // for 0041 and 50 for 0042.
    EXPECT_EQ(movements(), QStringLiteral("0001/001/R001/10/100/0/0/0/0000000005/LIQ 0031/001/R001/11/300/20/0/0/0000000005/LIQ"
                                          " 0032/001/R001/12/50/0/0/0/0000000005/LIQ 0041/001/D001/20/320/0/320/0/0000000005/LIQ"
                                          " 0042/001/D001/21/50/0/50/0/0000000005/LIQ"));
    EXPECT_EQ(balances(), QStringLiteral("100/0001/001/0/0 100/0031/001/0/0 100/0032/001/0/0 100/0041/001/320/0 100/0042/001/50/0"));
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(CancellationTest, RefusalsStopThePass) {
    instance("100", "0001", "001", 100, 5);
    struct Case {
        const char* name;
        bool firm;
        int failingCall;   // which rate answers -2 (0: none)
        const char* movementType;
        const char* message;
    };
    // The rate is asked for the principal first and then for the interest, so failing call 1 or 2
    // selects the message. X999 is not one of the types this fixture numbers, and the firm pass
    // ends with the negative consecutive.
    const std::vector<Case> cases = {
        {"negative consecutive", true, 0, "X999",
         "Estimado usuario, se generó un consecutivo negativo de cancelación de productos, por lo tanto el proceso de"
         " liquidación será revertido, por favor contactar a Tarvix Tecnología"},
        {"principal rate", false, 1, "R001", "Existe problema con el tipo de cambio del producto: 0001-001"},
        {"interest rate", false, 2, "R001", "Existe problema con el tipo de cambio para el interes del producto: 0001-001"},
        {"principal rate in a firm run", true, 1, "R001", "Existe problema con el tipo de cambio del producto: 0001-001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load("100").loaded);
        tick("0001");
        // Messages and the error flag are cleared after the load, so what is checked below comes
        // from this pass and not from the previous case, which left the flag at 1.
        shown.clear();
        ctx.values.vpbn_sqlerror = 0;
        ctx.values.vpbc_cmoviliqui = QString::fromLatin1(c.movementType);
        ctx.values.vpbn_proyeccion = c.firm ? 0 : 1;
        // Only the firm cases open a transaction. It ends with the iteration, so each case starts
        // from the same 100/5.
        std::optional<Transaction> tx;
        if (c.firm) tx.emplace(conn());
        ProductCancellation& p = cancellation();
        int calls = 0;
        // Replaces the rate lookup with a count of calls: the chosen one answers -2, which the
        // pass treats as a failed rate, and the others answer 1. The lambda refers to locals of
        // this iteration, so p must not be run after it.
        p.exchangeRate = [&](const QString&, const QString&) { return ++calls == c.failingCall ? Decimal(-2) : Decimal(1); };
        EXPECT_TRUE(p.met_cancelaproductos(QStringLiteral("0000000005"), QStringLiteral("LIQ")).isZero());
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
        EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|") + QString::fromUtf8(c.message)});
        EXPECT_EQ(icons.last(), Dialogs::Icon::Stop);
        // Read while the firm case's transaction is still open, so an empty result means the
        // movement was not written at all, rather than undone later.
        EXPECT_EQ(movements(), QString());
        EXPECT_TRUE(ctx.curliquidacion.isEmpty());
    }
}

TEST_P(CancellationTest, EachCurrencyAtItsOwnRate) {
    // The pass keeps each currency's rate once read: a row in dollars between two in the
    // local currency takes the day's selling rate, the local ones 1; a row in euros, with
    // no rate that day, is refused. (The load lists local products only: the rows'
    // currencies are set after it.)
    const WorkingDate day(today);
    insertDollarRateToday();
    // The only euro rate is from the day before, so the refusal below also shows that an earlier
    // day's rate is not used instead.
    insert(QStringLiteral("cotipocambio"), {{"ccodmoneda", "EUR"}, {"dfechatipo", QDateTime(today.addDays(-1), QTime(0, 0))},
                                            {"ntipocamco", Decimal(600)}, {"ntipocamve", Decimal(610)}});
    instance("100", "0001", "001", 100, 5);
    instance("100", "0001", "002", 10, 1);
    instance("100", "0001", "003", 20);
    for (const char* currency : {"USD", "EUR"}) {
        SCOPED_TRACE(currency);
        ASSERT_TRUE(load("100").loaded);
        tick("0001");
        // Changes the loaded row only; the table keeps its currency, and the next load brings the
        // row back for the second round.
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
            if (ctx.curdededucaso01.at(i).cnumdeducc == u"002")
                ctx.curdededucaso01.edit(i, [&](LiquidationProduct& r) { r.ccodmoneda = QString::fromLatin1(currency); });
        shown.clear();
        ctx.values.vpbn_sqlerror = 0;
        const Decimal available = project();
        if (QLatin1String(currency) == u"USD") {
            // 105 for the first row, (10 + 1) × 510 = 5610 for the dollars and 20 for the last:
            // 105 + 5610 = 5715, and 5715 + 20 = 5735.
            EXPECT_EQ(available, Decimal(5735));
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
            EXPECT_EQ(lines(), (QStringList{"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0001-002 5100.00/510.00/0.00/5715.00",
                                            "PRO 0001-003 20.00/0.00/0.00/5735.00"}));
        } else {
            // The first row converts without trouble, yet a refusal on the second makes the whole
            // result zero, not the 105 reached so far.
            EXPECT_TRUE(available.isZero());
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
            EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|Existe problema con el tipo de cambio del producto: 0001-002")});
        }
    }
}

TEST_P(CancellationTest, TheLocalCurrencyOfTheOpeningTakesNoRead) {
    // The local rows take 1 from the local currency the screen's opening read; only a
    // row in another currency reads the parameters and its rate. A screen without it
    // (empty) reads the parameters for the local rows too. The lines are the same.
    const WorkingDate day(today);
    insertDollarRateToday();
    instance("100", "0001", "001", 100, 5);
    instance("100", "0001", "002", 10, 1);
    instance("100", "0001", "003", 20);
    struct Case {
        const char* local;
        int parameterReads;
    };
    // Without the local currency the parameters are read twice for three rows: once for 001 and
    // once for the dollar row. Row 003 reuses the local rate already kept.
    for (const Case& c : {Case{"CRC", 1}, Case{"", 2}}) {
        SCOPED_TRACE(*c.local ? c.local : "no local currency");
        ASSERT_TRUE(load("100").loaded);
        tick("0001");
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
            if (ctx.curdededucaso01.at(i).cnumdeducc == u"002")
                ctx.curdededucaso01.edit(i, [&](LiquidationProduct& r) { r.ccodmoneda = QStringLiteral("USD"); });
        // Set after the load, so that both cases load alike and differ only in what the pass
        // finds.
        ctx.values.vpbc_cmonelocal = QString::fromLatin1(c.local);
        ctx.curliquidacion.clear();
        ctx.values.vpbn_proyeccion = 1;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curdededucaso01.clearFilter();
        // Wrapped after the load and the inserts, so the recorded statements are those of the pass
        // itself. They are kept whole here because the counts below search them for table names.
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) { sent << sql; };
        guard = PostingGuard(false);
        w.emplace(fc, ctx, questions(), Installation::fixed(QString()), today, guard, inputs);
        ProductCancellation p(fc, ctx, questions(), Installation::fixed(QString()), today, *w, inputs);
        EXPECT_EQ(p.met_cancelaproductos(QStringLiteral("0000000001"), QStringLiteral("LIQ")), Decimal(5735));
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
        EXPECT_EQ(lines(), (QStringList{"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0001-002 5100.00/510.00/0.00/5715.00",
                                        "PRO 0001-003 20.00/0.00/0.00/5735.00"}));
        EXPECT_EQ(sent.filter(QStringLiteral("FROM coparametr")).size(), c.parameterReads);
        // One read serves both the principal and the interest of the dollar row, in either case.
        EXPECT_EQ(sent.filter(QStringLiteral("FROM cotipocambio")).size(), 1);
    }
}

VELNOR_DB_TEST_SUITE(CancellationTest);
