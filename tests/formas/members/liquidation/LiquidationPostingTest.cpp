// The liquidation posting through its first steps: projections that leave the database
// as it was (one pair, four pairs, change at liquidation, charges), the labels and totals,
// the client variants, a firm pass with its one claimed entry number rolled back, the
// entry number's cases, the stop at the first failure, and two members posted at once.
#include "PostingFixture.h"

#include "ForwardingConnection.h"

#include "formas/members/liquidation/posting/EntryNumber.h"
#include "formas/members/liquidation/posting/SettlementLines.h"
#include "schema/ServerCatalog.h"

#include <thread>

using namespace members::liquidation;

// Seeds a member's products, loads and ticks them, runs LiquidationPosting and compares its lines,
// labels and messages, and the database rows, with worked figures. The fixture's ctx carries the
// state from one step to the next: load fills it, tick and charge add the clerk's choices, and the
// posting reads it and writes its results back. vpbn_proyeccion chooses the pass, 1 for a
// projection and 0 for a firm one, and a firm pass also needs an open Transaction handed to the
// posting. Where a test does both, the projection goes first, because the firm pass keeps the
// lines it left in ctx. Firm rows are mostly checked inside the transaction, which then ends
// uncommitted so that the next case starts from the same balances.
class LiquidationPostingTest : public PostingTest {
protected:
    // Adds the charge to the list and to vpbn_cargototal together, since the posting is given both
    // and they have to agree. Charges of 3 and 2 make a total of 5, the "5.00" expected in the
    // 0379 case. The tests call it after load.
    void charge(const char* code, int amount) {
        ProductCharge c;
        c.ccodcargos = QString::fromLatin1(code);
        c.cdescripci = QStringLiteral("Comision");
        c.nmontocargo = Decimal(amount);
        c.ccoddeducc = QStringLiteral("0001");
        c.cnumdeducc = QStringLiteral("001");
        c.ccuentacon = QStringLiteral("4100");
        ctx.curdecodcargo01.append(c);
        ctx.values.vpbn_cargototal += Decimal(amount);
    }
    // Runs a projection and copies its results into the last... fields, because the posting object
    // dies on return. ctx keeps what the projection wrote, and vpbn_proyeccion stays 1, so a test
    // that goes on to a firm pass has to set it to 0 itself.
    bool project(const char* client = "") {
        ctx.values.vpbn_proyeccion = 1;
        ctx.values.vpbn_sqlerror = 0;
        LiquidationPosting p = posting(conn(), client);
        const bool ok = p.post();
        lastHeader = p.header();
        lastEntry = p.entryNumber();
        lastRunning = p.runningAvailable();
        lastRefused = p.guard().refused();
        lastPending = p.pendingFlag();
        lastInTransit = p.inTransitChoice();
        return ok;
    }
    ProjectionHeader lastHeader;
    QString lastEntry, lastInTransit;
    Decimal lastRunning;
    QStringList lastRefused;
    // Starts at -1, a value no test expects from a posting, so a check made without a projection
    // cannot pass by chance.
    int lastPending = -1;
};

TEST_P(LiquidationPostingTest, ProjectionsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* client;
        QStringList lines;
        const char* running;
        QStringList labels;   // SI/NO, origin, destination, products, charges, available, credits
    };
    // In these lines the last figure is the available amount reached so far. Custody lines leave
    // it alone, and so do the charges: in the first case it stays 105.00 (100 and 5 of interest)
    // down to the CRG line, and the charge of 3 shows in the running figure of 102.00. The origin
    // 0002 shows 400.00 while its destination 0020 receives 430.00, the interest of 30 included.
    const std::vector<Case> cases = {
        {"one custody pair and a charge",
         [&] {
             onePair();
             ASSERT_TRUE(load("100").loaded);
             tick("0001");
             charge("C01", 3);
         },
         "",
         {"PRO 0001-001 100.00/5.00/0.00/105.00", "PRO 0002-001 400.00/0.00/0.00/105.00 O",
          "PRO 0020-001 430.00/0.00/430.00/105.00 D", "CRG C01 3.00/0.00/0.00/105.00"},
         "102.00",
         {"SI", "Aporte", "Custodia", "102.00", "3.00", "102.00", "0.00"}},
        {"four custody pairs",
         [&] {
             fourPairs();
             ASSERT_TRUE(load("100").loaded);
             tick("0001");
         },
         "",
         {"PRO 0001-001 100.00/0.00/0.00/100.00", "PRO 0031-001 300.00/0.00/0.00/100.00 O",
          "PRO 0032-001 50.00/0.00/0.00/100.00 O", "PRO 0041-001 320.00/0.00/320.00/100.00 D",
          "PRO 0042-001 50.00/0.00/50.00/100.00 D"},
         "100.00",
         {"SI", "Origen 1,Origen 2,", "Destino 1,Destino 2,", "100.00", "0.00", "100.00", "0.00"}},
        {"change at liquidation",
         [&] {
             // With this switch on, the product left unticked is not paid out: 0001 leaves as
             // origin with 100.00 and returns under the same code and number as destination with
             // 105.00, its interest of 5 added. The ticked 0002 alone makes the available 50.00.
             execAll("UPDATE asparamete SET ccambliqut = 'S'");
             reloadParameters();
             instance("100", "0001", "001", 100, 5);
             instance("100", "0002", "001", 50);
             ASSERT_TRUE(load("100").loaded);
             tick("0002");
         },
         "",
         {"PRO 0001-001 100.00/0.00/0.00/0.00 O", "PRO 0001-001 105.00/0.00/105.00/0.00 D", "PRO 0002-001 50.00/0.00/0.00/50.00"},
         "50.00",
         {"NO", "", "", "50.00", "0.00", "50.00", "0.00"}},
        {"charges switch of 0379: the lines by kind descending",
         [&] {
             instance("100", "0001", "001", 100, 5);
             ASSERT_TRUE(load("100").loaded);
             tick("0001");
             charge("C01", 3);
             charge("C02", 2);
         },
         "0379",
         {"PRO 0001-001 100.00/5.00/0.00/105.00", "CRG C01 3.00/0.00/0.00/105.00", "CRG C02 2.00/0.00/0.00/105.00"},
         "100.00",
         {"NO", "", "", "100.00", "5.00", "100.00", "0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noCustody();
        c.arrange();
        // A failed ASSERT inside arrange returns from the lambda and not from the test, so without
        // this check the loop would go on to project a member that was not loaded.
        if (HasFatalFailure()) return;
        // Taken after arrange, so that the seeded rows and the parameter change are not counted as
        // writes of the projection.
        const QString before = testdb::snapshot(conn());
        ASSERT_TRUE(project(c.client)) << shown.join(u'\n').toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_TRUE(lastRefused.isEmpty());
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(lastRunning.toString(), QString::fromLatin1(c.running));
        EXPECT_EQ((QStringList{lastHeader.lbtcustodiasi, lastHeader.lbtcustodiaor, lastHeader.lbtcustodiade,
                               lastHeader.lbttotalprodutos, lastHeader.lbttotalcargos, lastHeader.lbttotaldisponible,
                               lastHeader.lbttotalcreditos}),
                  c.labels);
        // A projection's number does not come from the counter, which stands at 5 in this fixture
        // (see TheEntryNumber); it shows 1 and leaves the counter where it was.
        EXPECT_EQ(lastEntry, QStringLiteral("0000000001"));
        EXPECT_EQ(ctx.properties.prp_numliquidacion, QStringLiteral("L-41"));
        // The member parameters tick "Considera proyección de movimientos en transito".
        EXPECT_EQ(ctx.values.vpbc_capliplani, QStringLiteral("-Se toman en cuenta los movimientos en transito para el calculo"));
        EXPECT_FALSE(ctx.curdededucaso01.isFiltered()) << "a projection scans every row";
    }
}

TEST_P(LiquidationPostingTest, ThePairsNamesEachOnce) {
    product("0031", "Origen 1", "N");
    product("0041", "Destino 1", "N");
    // The repeated code, the blank and the unknown 0099 add nothing, and a name found carries its
    // own trailing comma, which the labels keep.
    EXPECT_EQ(met_traedetall2(conn(), DetailLookup::ProductDescription, {"0031", "0031", "", "0099"}), QStringLiteral("Origen 1,"));
    // The answer does not follow the order of the arguments: 0041 is passed first, yet the name of
    // 0031 comes first.
    EXPECT_EQ(met_traedetall2(conn(), DetailLookup::ProductDescription, {"0041", "", "", "0031"}),
              QStringLiteral("Origen 1,Destino 1,"));
    EXPECT_EQ(met_traedetall2(conn(), DetailLookup::ProductDescription, {"0099", "", "", ""}), QString());
    // The single lookup returns the bare name, without the comma of the four-code one, and an
    // empty string for an unknown code.
    EXPECT_EQ(met_traedetalle(conn(), DetailLookup::ProductDescription, QStringLiteral("0041")), QStringLiteral("Destino 1"));
    EXPECT_EQ(met_traedetalle(conn(), DetailLookup::ProductDescription, QStringLiteral("0099")), QString());

    // A member without custody: "NO", and the names of the earlier posting stay.
    ctx.switches.prp_cusamaspcu = QStringLiteral("S");
    instance("100", "0001", "001", 100);
    ASSERT_TRUE(load("100").loaded);
    // Set after the load and before the projection, so that finding it unchanged shows the posting
    // did not touch the custody names.
    ctx.values.vpbc_nomcusor[0] = QStringLiteral("Anterior,");
    ASSERT_TRUE(project());
    EXPECT_EQ(lastHeader.lbtcustodiasi, QStringLiteral("NO"));
    EXPECT_EQ(ctx.values.vpbc_nomcusor[0], QStringLiteral("Anterior,"));
}

TEST_P(LiquidationPostingTest, ClientVariants) {
    instance("100", "0001", "001", 100, 5);
    // One pending instalment row serves all five cases. The flag comes out 1 for three clients and
    // 0 for 0147 and 0032, so the difference lies in the client's rule and not in the data.
    insert(QStringLiteral("plenvitran"), {{"cidasociad", "100"}, {"cinstuasoc", "I1"}, {"ctipoplani", "01"},
                                          {"ccodigener", "L01"}, {"cnumoperac", "9"}, {"dfechacort", QDateTime(today.startOfDay())},
                                          {"corigdeduc", "CR"}, {"cstatuspla", "P"}});
    struct Case {
        const char* client;
        bool inTransitTicked;
        int pending;
        const char* choice;
        const char* note;
        const char* credits;
        const char* available;
    };
    const char* considered = "-Se toman en cuenta los movimientos en transito para el calculo";
    const char* notConsidered = "-No se toman en cuenta los movimientos en transito para el calculo";
    // For 0147 and 0032 the tick box decides the choice and the note. Client 0220 has the box
    // ticked and still gets an empty choice and an untouched note, which shows that the tick has
    // no effect there.
    const std::vector<Case> cases = {
        {"", false, 1, "", " ", "0.00", "105"},
        {"0220", true, 1, "", " ", "0.00", "105"},
        {"0147", false, 0, "N", notConsidered, "0.00", "105"},
        {"0032", true, 0, "S", considered, "0.00", "105"},
        {"0414", false, 1, "", " ", "40.00", "65"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.client);
        ASSERT_TRUE(load("100", c.client).loaded) << shown.join(u'\n').toStdString();
        tick("0001");
        ctx.chkccaplatran = c.inTransitTicked;
        // The blank is a marker: clients whose posting does not write the note must still show it
        // afterwards.
        ctx.values.vpbc_capliplani = QStringLiteral(" ");
        // The amounts of the main form, which 0414 alone takes: credits of 40.00 and 65 available.
        // The others ignore them and arrive at 100 + 5 = 105 with credits of 0.00.
        ctx.values.vlcn_montocred = Decimal(40);
        ctx.values.vlcn_montoso = Decimal(65);
        ASSERT_TRUE(project(c.client));
        EXPECT_EQ(lastPending, c.pending);
        EXPECT_EQ(lastInTransit, QString::fromLatin1(c.choice));
        EXPECT_EQ(ctx.values.vpbc_capliplani, QString::fromLatin1(c.note));
        EXPECT_EQ(lastHeader.lbttotalcreditos, QString::fromLatin1(c.credits));
        // toPlainString gives "105" where toString gives two decimals, hence the different form of
        // the expected text here.
        EXPECT_EQ(ctx.values.vpbn_montodisponible.toPlainString(), QString::fromLatin1(c.available));
    }
}

// A projection, then the firm pass of the same member inside the run's transaction: the
// movements, balances, residue, quota reset, freeze, consecutives and one claimed entry
// number, the projection's lines kept (re-sorted under the charges switch); the rollback
// leaves every counter and row as before.
TEST_P(LiquidationPostingTest, AFirmPassAndItsRollback) {
    onePair();
    instance("100", "0001", "002", 30);
    // The interest of 5.004 is paid as 5, which leaves the 0.004 that the clean-up has to remove;
    // the quota of 25 is there to be seen going to 0.
    execAll("UPDATE dededucaso SET nmtointere = 5.004, nmtocuotas = 25 WHERE ccoddeducc = '0001' AND cnumdeducc = '001';"
            "UPDATE decdeducci SET cponcerren = 'S' WHERE ccoddeducc = '0001'");
    // Marks the product and not one of its instances, so the firm pass freezes both 0001-001 and
    // 0001-002, though just the first is ticked, and leaves 0002 and 0020 at "N".
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "L"}});
    // The counter stands at 5 and this row already holds that number, so the claim must move on to
    // 6 and leave the counter at 7.
    insert(QStringLiteral("coasientos"), {{"ctipasient", "LIQ"}, {"cnumasient", "0000000005"},
                                          {"dfechaasie", QDateTime(today.startOfDay())}});
    productAccounts();
    ASSERT_TRUE(load("100").loaded) << shown.join(u'\n').toStdString();
    ctx.switches.prp_cexuspcarg = QStringLiteral("S");   // the charges switch, and the residue clean-up
    // Ticks one of the two instances of 0001; the other must keep its balance of 30 to the end.
    tick("0001", "001");
    charge("C01", 3);
    // The surplus to the ledger account: the run ends with its journal entry.
    ctx.values.vpbn_genera = 4;
    inputs.txtccuenconta = QStringLiteral("2200");
    ASSERT_TRUE(project()) << shown.join(u'\n').toStdString();
    // Copied before the loan line is added, so it holds the three PRO lines and the CRG line.
    const QStringList projected = lines();
    // A loan line written by the projection's loans, to see the re-sort of the firm pass.
    SettlementLine loan;
    loan.ctipo = QStringLiteral("CRE");
    loan.cnumoperac = QStringLiteral("9");
    ctx.curliquidacion.append(loan);
    // Taken before the transaction opens; it is what the rollback must bring back.
    const QString before = testdb::snapshot(conn());

    Transaction tx(conn());
    ctx.values.vpbn_proyeccion = 0;
    LiquidationPosting p = posting(conn(), "", &tx);
    ASSERT_TRUE(p.met_generaliquidacion()) << p.problem().toStdString();
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
    EXPECT_EQ(p.entryNumber(), QStringLiteral("0000000006")) << "the number an entry holds is skipped";
    EXPECT_EQ(counter("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'LIQ'"), 7);
    // The movement of 0002 carries its interest of 30, which its projected line did not show. The
    // last R001 consecutive drawn is 12 and the last D001 is 20, so the counters read further down
    // stand one past them, at 13 and 21.
    EXPECT_EQ(movements(), QStringLiteral("0001/001/R001/10/100/5/0/0/0000000006/LIQ 0002/001/R001/12/400/30/0/0/0000000006/LIQ"
                                          " 0020/001/D001/20/430/0/430/0/0000000006/LIQ"));
    // The whole charge of 3 is booked on the movement of 0001, the product the charge names, and
    // the custody movements carry none.
    EXPECT_EQ(rows(QStringLiteral("dehistosoc"), QStringLiteral("ccoddeducc, nmtocargos"), QStringLiteral("nnumconsec")),
              QStringLiteral("0001/3 0002/0 0020/0"));
    EXPECT_EQ(balances(), QStringLiteral("100/0001/001/0/0 100/0001/002/30/0 100/0002/001/0/0 100/0020/001/430/0"))
        << "the residue of 0.004 is cleared";
    EXPECT_EQ(rows(QStringLiteral("dededucaso"), QStringLiteral("ccoddeducc, cnumdeducc, nmtocuotas, cprodconge"),
                   QStringLiteral("ccoddeducc, cnumdeducc")),
              QStringLiteral("0001/001/0/S 0001/002/0/S 0002/001/0/N 0020/001/0/N"));
    EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'R001'"), 13);
    EXPECT_EQ(counter("SELECT nnumconsec FROM detipmovim WHERE ccodmovimi = 'D001'"), 21);
    QStringList kept = projected;
    // The insert puts CRE at index 3, ahead of CRG, and the swap then brings CRG forward, giving
    // PRO, PRO, PRO, CRG, CRE. That is the kinds in descending text order, where "CRG" comes
    // before "CRE".
    kept.insert(3, QStringLiteral("CRE 9 0.00/0.00/0.00/0.00"));
    std::swap(kept[3], kept[4]);   // "PRO", "CRG", then "CRE"
    EXPECT_EQ(lines(), kept);
    // 100 + 5 of product 0001 less the charge of 3; the custody pair moves 430 without changing
    // what is available.
    EXPECT_EQ(p.runningAvailable(), Decimal(102));
    EXPECT_EQ(p.cutfeliqin(), QStringLiteral("N"));
    // Debits are 100 + 400 + 5 + 30 = 535 and credits 430 + 102 + 3 = 535. The 102 on account 2200
    // is the surplus and the 3 on 4100 is the charge.
    EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("ccuentacon, ctipomovim, nmontomovi"),
                   QStringLiteral("ccuentacon, ctipomovim")),
              QStringLiteral("20001/DB/100 20002/DB/400 20020/CR/430 2200/CR/102 4100/CR/3 50001/DB/5 50002/DB/30"))
        << "balanced: the custody origin's interest debited from what the destination received";
    // Has to run before the rollback, while the firm rows can still be seen.
    EXPECT_CASH_INVARIANTS(conn());
    tx.rollback();
    EXPECT_EQ(testdb::snapshot(conn()), before) << "every counter and balance as before";
}

TEST_P(LiquidationPostingTest, TheEntryNumber) {
    // Numbers 5 and 6 are taken while the counter stands at 5, so a claim has to step over two
    // used numbers, give 7 and leave 8.
    insert(QStringLiteral("coasientos"), {{"ctipasient", "LIQ"}, {"cnumasient", "0000000005"}, {"dfechaasie", QDateTime(today.startOfDay())}});
    insert(QStringLiteral("coasientos"), {{"ctipasient", "LIQ"}, {"cnumasient", "0000000006"}, {"dfechaasie", QDateTime(today.startOfDay())}});
    struct Case {
        const char* name;
        const char* type;
        int kind;
        int available;
        qint64 number;
        bool claimed;
        qint64 counterAfter;
        const char* shown;
    };
    // Kind 1 with money to pay is the payment request: it reports the counter's 5 and takes
    // nothing. With 0 available the same kind claims a number like the others. An unknown type
    // answers 0 with its message whatever the kind.
    const std::vector<Case> cases = {
        {"used numbers skipped", "LIQ", 3, 50, 7, true, 8, ""},
        {"a payment request claims nothing", "LIQ", 1, 50, 5, false, 5, ""},
        {"kind 1 with nothing to pay", "LIQ", 1, 0, 7, true, 8, ""},
        {"unknown type", "XXX", 3, 50, 0, false, 5, "Mensaje del sistema|No se encontro el tipo de asiento"},
        {"a payment request of an unknown type", "XXX", 1, 50, 0, false, 5, "Mensaje del sistema|No se encontro el tipo de asiento"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        // Opened per case and left uncommitted, so a claim is undone at the end of the iteration.
        // The second case relies on this: it finds the counter at 5 again after the first has
        // moved it to 8.
        Transaction tx(conn());
        const EntryNumberAnswer a = met_creanumasiento(conn(), questions(), QString::fromLatin1(c.type), c.kind, Decimal(c.available));
        EXPECT_EQ(a.number, c.number);
        EXPECT_EQ(a.claimed, c.claimed);
        // Reads the LIQ counter for the unknown type as well, to show that a failed lookup moves
        // no other type's counter.
        EXPECT_EQ(counter("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'LIQ'"), c.counterAfter);
        EXPECT_EQ(shown.join(u'\n'), QString::fromLatin1(c.shown));
    }
    // In the posting, the unknown type stops the run before any product is written.
    instance("100", "0001", "001", 100);
    ASSERT_TRUE(load("100").loaded);
    tick("0001");
    ctx.values.vpbc_ctipasient = QStringLiteral("XXX");
    Transaction tx(conn());
    ctx.values.vpbn_proyeccion = 0;
    LiquidationPosting p = posting(conn(), "", &tx);
    EXPECT_FALSE(p.met_generaliquidacion());
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    EXPECT_EQ(movements(), QString());
    // Without the run's transaction a firm posting refuses to start.
    tx.rollback();
    // Cleared so that the 1 expected below can come from the second posting alone. vpbn_proyeccion
    // is still 0, so that posting is firm too.
    ctx.values.vpbn_sqlerror = 0;
    LiquidationPosting outside = posting(conn());
    EXPECT_FALSE(outside.met_generaliquidacion());
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
}

// The movement insert fails in the engine (on PostgreSQL the transaction is then
// aborted): the posting stops there and sends nothing more.
TEST_P(LiquidationPostingTest, TheFirstFailureStopsTheRun) {
    onePair();
    // Gives the freeze a product to act on; without this row, finding no freeze statement would
    // prove little.
    insert(QStringLiteral("deproblock"), {{"cinstuasoc", "I1"}, {"ccoddeducc", "0001"}, {"cblocreoli", "L"}});
    ASSERT_TRUE(load("100").loaded);
    tick("0001");
    // The movements' view goes with the table on PostgreSQL, which refuses to drop it alone.
    ASSERT_TRUE(dropTable(QStringLiteral("dehistosoc")));
    // Passes statements on to the real connection and records their text. The transaction and the
    // posting must both be given this object, or part of the run would go unrecorded.
    ForwardingConnection fc(conn());
    QStringList sent;
    fc.afterStatement = [&](const QString& sql) { sent << sql; };
    Transaction tx(fc);
    ctx.values.vpbn_proyeccion = 0;
    LiquidationPosting p = posting(fc, "", &tx);
    EXPECT_FALSE(p.met_generaliquidacion());
    EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
    EXPECT_FALSE(p.problem().isEmpty());
    // After a failed statement PostgreSQL refuses later ones with an "aborted" message. Finding
    // that word here would mean that the run went on and lost the first error.
    EXPECT_FALSE(p.problem().contains(QStringLiteral("aborted"))) << p.problem().toStdString();
    // The empty filters below would also pass on an empty list, so the recording itself is checked
    // first.
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.filter(QStringLiteral("deproblock")).isEmpty()) << "the freeze never ran";
    EXPECT_TRUE(sent.filter(QStringLiteral("cutfeliqin")).isEmpty()) << "nor the steps after the products";
    // One balance update is sent before the movement insert fails; a second would mean that the
    // run had gone on to the next product.
    EXPECT_TRUE(sent.filter(QStringLiteral("UPDATE dededucaso")).size() == 1) << sent.join(u'\n').toStdString();
}

// The charges registered for electronic invoicing: each charge of a firm run once, a
// refusal stopping the run with its message; never in a projection nor in the
// multi-custody posting.
TEST_P(LiquidationPostingTest, ChargesForElectronicInvoicing) {
    productAccounts();
    instance("100", "0001", "001", 100);
    QList<Params> calls;
    bool refuse = false;
    ServerCatalog::instance().addProcedure(QStringLiteral("USP_PROD_INS_RegistrarCargosCobradosFactur"), [&](const ServerCall& call) {
        calls << call.args;
        return !refuse;
    });
    registered << QStringLiteral("USP_PROD_INS_RegistrarCargosCobradosFactur");
    struct Case {
        const char* name;
        bool firm, multi, refused;
        int calls;
        bool ok;
    };
    // Two charges give two calls in the plain firm run. The refusal gives one, because the first
    // refused charge ends the run before the second is sent.
    for (const Case& c : {Case{"projection", false, false, false, 0, true}, Case{"firm run", true, false, false, 2, true},
                          Case{"multi-custody firm run", true, true, false, 0, true},
                          Case{"a refusal", true, false, true, 1, false}}) {
        SCOPED_TRACE(c.name);
        calls.clear();
        shown.clear();
        refuse = c.refused;
        // The member is loaded again for each case, because the projection and the posting of the
        // case before have changed ctx; the switches are set after it for the same reason.
        ASSERT_TRUE(load("100").loaded);
        tick("0001");
        charge("C01", 3);
        charge("C02", 2);
        ctx.switches.prp_registrarcargos = true;
        ctx.switches.prp_cusamaspcu = c.multi ? QStringLiteral("S") : QStringLiteral("N");
        // A firm run follows its projection; its surplus goes to the ledger account.
        if (c.firm) ASSERT_TRUE(project()) << shown.join(u'\n').toStdString();
        ctx.values.vpbn_genera = 4;
        inputs.txtccuenconta = QStringLiteral("2200");
        ctx.values.vpbn_proyeccion = c.firm ? 0 : 1;
        ctx.values.vpbn_sqlerror = 0;
        // Handed over in the projection case too: the pass depends on vpbn_proyeccion, not on
        // having a transaction. Ending uncommitted, it gives product 0001 its balance back for the
        // next case.
        Transaction tx(conn());
        LiquidationPosting p = posting(conn(), "", &tx);
        EXPECT_EQ(p.post(), c.ok) << p.problem().toStdString();
        // calls was cleared before the projection that precedes a firm run, so a count of 2 also
        // shows that this projection registered nothing.
        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls > 0) {
            QStringList args;
            for (const Value& v : calls[0]) args << v.toString();
            // The first call is for the first charge added, C01, and its amount of 3 travels as
            // the text "3.00".
            EXPECT_EQ(args, (QStringList{"100", "0001", "001", "C01", "3.00", "ANA", "LQ", "", ""}));
        }
        if (c.refused) {
            EXPECT_EQ(shown, QStringList{"Mensaje del Sistema|Se produjo una inconsistecia al registrar los cargos en la bitacora"
                                         " de facturación electrónica."});
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
            EXPECT_EQ(movements(), QString()) << "no product is paid out after the refusal";
        }
    }
}

// cutfeliqin as the member's load read it, not read again (a change after the load is not
// seen); the value kept for another member is never taken, and the posting reads its own.
TEST_P(LiquidationPostingTest, CutfeliqinComesFromTheMembersOwnLoad) {
    instance("100", "0001", "001", 100);
    struct Case {
        const char* name;
        const char* keptFor;   // the member the load's value is kept for
        const char* expected;
        int reads;
    };
    for (const Case& c : {Case{"his load", "100", "S", 0}, Case{"another member's load", "200", "N", 1}}) {
        SCOPED_TRACE(c.name);
        // The column is "S" during the load and "N" afterwards, so the answer tells its source:
        // "S" is the value kept by the load, "N" a fresh read.
        execAll("UPDATE asparamete SET cutfeliqin = 'S'");
        ASSERT_TRUE(load("100").loaded);
        ASSERT_EQ(ctx.cutfeliqin(), std::optional<QString>(QStringLiteral("S")));
        execAll("UPDATE asparamete SET cutfeliqin = 'N'");
        // Changes the member the value is kept for and leaves the value "S" in place. A posting
        // that did not compare members would answer "S" in the second case as well.
        ctx.loadedCutfeliqin.member = QString::fromLatin1(c.keptFor);
        tick("0001");
        ctx.values.vpbn_proyeccion = 1;
        ctx.values.vpbn_sqlerror = 0;
        ForwardingConnection fc(conn());
        QStringList sent;
        fc.afterStatement = [&](const QString& sql) { sent << sql; };
        LiquidationPosting p = posting(fc, "");
        ASSERT_TRUE(p.post()) << p.problem().toStdString();
        EXPECT_EQ(p.cutfeliqin(), QString::fromLatin1(c.expected));
        // The recording connection is created after the two updates, which go through conn(), so
        // the count covers the posting's own statements.
        EXPECT_EQ(sent.filter(QStringLiteral("cutfeliqin")).size(), c.reads);
    }
}

// The reads of the pending instalments and of the member parameters, failing: each
// message, and nothing after them.
TEST_P(LiquidationPostingTest, FailedReadsStopTheRunWithTheirMessage) {
    instance("100", "0001", "001", 100);
    struct Case {
        const char* failing;
        const char* message;
        Dialogs::Icon icon;
        // Tells on which side of the products the failing read lies: the pending instalments are
        // read before the entry number and the movements, cutfeliqin after them.
        bool productsPaid;
    };
    for (const Case& c : {Case{"FROM plenvitran", "Mensaje del sistema|La base de datos no aceptó la operación.\n\nno such table: simulated\n"
                                                  "No se pudo obtener información de las planillas en tránsito.",
                               Dialogs::Icon::Information, false},
                          Case{"SELECT cutfeliqin", "Mensaje del Sistema|Se produjo una inconsistecia al consultar la tabla de"
                                                    " parámetros", Dialogs::Icon::Stop, true}}) {
        SCOPED_TRACE(c.failing);
        ASSERT_TRUE(load("100").loaded);
        // A context loaded another way: the posting reads cutfeliqin itself.
        ctx.loadedCutfeliqin = {};
        tick("0001");
        shown.clear();
        icons.clear();
        ctx.values.vpbn_sqlerror = 0;
        ctx.values.vpbn_proyeccion = 0;
        ForwardingConnection fc(conn());
        // The statement is picked by a pattern on its SQL text, so a change in how these two
        // queries are written has to be followed here.
        fc.failing = QRegularExpression(QString::fromLatin1(c.failing));
        Transaction tx(fc);
        LiquidationPosting p = posting(fc, "", &tx);
        EXPECT_FALSE(p.met_generaliquidacion());
        EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(icons, QList<Dialogs::Icon>{c.icon});
        // The posting does not undo its own work on failure: in the second case the movements are
        // still there when it returns, and they go when the caller's transaction ends.
        EXPECT_EQ(movements().isEmpty(), !c.productsPaid);
        EXPECT_EQ(!p.entryNumber().isEmpty(), c.productsPaid) << "the entry number comes between the two reads";
    }
}

// Client 0414 with labour condition "03": each loan gets its resignation charge, and the
// loans total is the main form's.
TEST_P(LiquidationPostingTest, TheResignationChargesOf0414) {
    insert(QStringLiteral("ascondlabo"), {{"ccondlabor", "03"}, {"cnombcondl", "Despido"}, {"ccustofirme", "N"}, {"cperdesliq", "CNPT"}});
    execAll("UPDATE asmaestras SET ccondlabor = '03'");
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "R1"}, {"cdetacargo", "Renuncia"}, {"caplisobre", "M"}, {"capliqrenu", "S"},
                                          {"nvalorporc", Decimal(10)}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "0000000001"}, {"ccodigocar", "R1"}});
    insert(QStringLiteral("crcodlinea"), {{"ccodigolin", "0000000001"}, {"ccrerevolu", "N"}});
    instance("100", "0001", "001", 100);
    ASSERT_TRUE(load("100", "0414").loaded) << shown.join(u'\n').toStdString();
    tick("0001");
    LiquidationLoan loan;
    loan.cnumoperac = QStringLiteral("9");
    loan.ccodigolin = QStringLiteral("0000000001");
    loan.nsaldocred = Decimal(500);
    loan.nnumcuotas = Decimal(24);
    loan.npagosefec = Decimal(3);
    loan.nmtocancel = Decimal(60);
    ctx.curcrprestamo01.append(loan);
    // Set by hand to what the main form would hold: 60 to cancel plus the charge of 50 make 110,
    // and the 100 of product 0001 less 110 leaves -10.
    ctx.values.vlcn_montocred = Decimal(110);
    ctx.values.vlcn_montoso = Decimal(-10);
    ASSERT_TRUE(project("0414"));
    EXPECT_EQ(ctx.curcrprestamo01.at(0).ncargotran, Decimal(50));
    EXPECT_EQ(ctx.values.vpbn_totalcreditos, Decimal(110));
    // The negative amount is passed on as it is, not cut to zero.
    EXPECT_EQ(ctx.values.vpbn_montodisponible, Decimal(-10));
    EXPECT_EQ(lastHeader.lbttotalcreditos, QStringLiteral("110.00"));
}

// Two workstations posting two members at once: the second waits for the first's counter
// rows, and both end with their own entry number and movement consecutives.
TEST_P(LiquidationPostingTest, TwoMembersPostedAtOnceDrawDistinctNumbers) {
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    member("200", "R", "Otro");
    instance("100", "0001", "001", 100);
    instance("200", "0001", "001", 200);
    // The fixture has a single ctx, while each thread needs a context of its own to write in, so
    // the two members are prepared one after the other and copied here.
    std::array<LiquidationContext, 2> contexts;
    productAccounts();
    inputs.txtccuenconta = QStringLiteral("2200");
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(load(k == 0 ? "100" : "200").loaded);
        tick("0001");
        ctx.values.vpbn_genera = 4;
        ASSERT_TRUE(project());
        // Changed after the projection and before the copy, so that both contexts reach their
        // threads ready for the firm pass.
        ctx.values.vpbn_proyeccion = 0;
        contexts[size_t(k)] = ctx;
    }
    // One connection for each thread, since the two transactions must be open side by side; both
    // are checked before the threads use them.
    std::array<std::unique_ptr<Connection>, 2> desks{scratch().openAnother(), scratch().openAnother()};
    ASSERT_TRUE(desks[0] && desks[1]);
    std::array<QString, 2> numbers, problems;
    // The fixture's questions write to the shared shown list, which two threads must not do at
    // once, so these callbacks discard what they get and failures travel through problems.
    LiquidationQuestions silent;
    silent.refuse = [](const QString&, const QString&, Dialogs::Icon) {};
    silent.notice = [](const QString&) {};
    std::vector<std::thread> runs;
    // k is captured by value because the loop changes it while the first thread may already be
    // running; each thread then writes its own array slots and needs no lock.
    for (size_t k = 0; k < 2; ++k)
        runs.emplace_back([&, k] {
            Transaction tx(*desks[k]);
            LiquidationPosting p(*desks[k], contexts[k], silent, Installation::fixed(QString()), today, inputs, &tx);
            // The commit is tried only when the posting succeeded. It is also what lets the other
            // desk go on, as it frees the counter rows this one holds.
            if (!p.met_generaliquidacion() || !tx.commit()) problems[k] = p.problem() + desks[k]->lastError();
            numbers[k] = p.entryNumber();
        });
    // Both threads must have ended before numbers and problems are read, and the checks stay on
    // the main thread.
    for (std::thread& t : runs) t.join();
    EXPECT_EQ(problems[0] + problems[1], QString());
    EXPECT_NE(numbers[0], numbers[1]);
    // Ten characters, a blank and ten more make 21, which catches a number left empty; two
    // different values alone would not.
    EXPECT_EQ(QStringList({numbers[0], numbers[1]}).join(u' ').length(), 21);
    // From 5, the two claims take 5 and 6 and leave 7, with no number lost between the desks.
    EXPECT_EQ(counter("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'LIQ'"), 7);
    EXPECT_EQ(rows(QStringLiteral("dehistosoc"), QStringLiteral("nnumconsec"), QStringLiteral("nnumconsec")), QStringLiteral("10 11"));
    EXPECT_EQ(rows(QStringLiteral("dehistosoc"), QStringLiteral("DISTINCT cnumasient"), QStringLiteral("cnumasient")),
              QStringLiteral("0000000005 0000000006"));
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(LiquidationPostingTest);
