// The clerk's edits on the liquidation screen on both engines: ticks, select all, client
// 0233's interest exception, amounts to cancel and charge totals as tables of (state,
// edit) -> (marks, totals, remainder, messages); the pay-out account check; a line's
// special term; the firm run's backup of the next payment dates.
#include "MemberLoadFixture.h"

#include "formas/members/liquidation/edits/LiquidationEdits.h"

using namespace members::liquidation;

// Holds one liquidation context, ctx, with three products and two credits, and runs the edits of
// LiquidationEdits over it. A test changes ctx, calls an edit through edits() or tick(), then
// checks three things: the rows and totals left in ctx, the EditOutcome returned for the screen,
// and the messages gathered in shown and icons. As ctx, shown and icons live through a whole test,
// tables of cases have to put back what an earlier case changed.
class EditsTest : public MemberLoadTest {
protected:
    void SetUp() override {
        MemberLoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ctx.values.vpbc_cperdesliq = QStringLiteral("CNPT");
        ctx.values.vpbn_proyeccion = 1;
        condition("01", "A");
        // 0001: 5,000 + 120; 0002: 1,000; 0009 (custody origin when a case says so): 700.
        addProduct("0001", 5000, 120);
        addProduct("0002", 1000, 0);
        addProduct("0009", 700, 0);
        addCredit("OP-1", 1, 3000, 0);
        addCredit("OP-2", 0, 900, 0);   // a line of priority 0: never part of the cancellation
    }
    // Builds the cursor anew instead of editing it, so a second call replaces the member's labour
    // condition and status and leaves one row.
    void condition(const char* labour, const char* status) {
        ctx.curasmaestras = Cursor(QStringList{"ccondlabor", "cestasocio", "ccuenconta", "cpermmodif"});
        ctx.curasmaestras.append({QString::fromLatin1(labour), QString::fromLatin1(status), QStringLiteral("2300"), QStringLiteral("N")});
    }
    // The order of the calls in SetUp fixes the row numbers used by the tests: 0 is 0001, 1 is
    // 0002 and 2 is 0009.
    void addProduct(const char* code, int principal, int interest) {
        LiquidationProduct p;
        p.cidasociad = QStringLiteral("100");
        p.ccoddeducc = QString::fromLatin1(code);
        p.cnumdeducc = QStringLiteral("001");
        p.nmtoprinci = Decimal(principal);
        p.nmtointere = Decimal(interest);
        ctx.curdededucaso01.append(p);
    }
    void addCredit(const char* operation, int priority, int balance, int interest) {
        LiquidationLoan l;
        l.cnumoperac = QString::fromLatin1(operation);
        l.nprioridad = priority;
        l.nsaldocred = Decimal(balance);
        l.ninteres = Decimal(interest);
        ctx.curcrprestamo01.append(l);
    }
    // Each call makes a new object over the same ctx, so results carry over from one edit to the
    // next through ctx and not through the object. By default no client, optional column or
    // procedure is given.
    LiquidationEdits edits(const char* client = "", const QStringList& procedures = {}) {
        return LiquidationEdits(conn(), ctx, questions(), Installation::fixed(QString::fromLatin1(client), {}, procedures), today,
                                QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    }
    // The mark is written to the row before tickProduct runs, which then works from the marked
    // row; a refusal shows as the mark being taken off again.
    EditOutcome tick(LiquidationEdits e, int row, bool on) {
        ctx.curdededucaso01.edit(row, [on](LiquidationProduct& p) { p.naplica = on ? 1 : 0; });
        return e.tickProduct(row);
    }
    // One digit per product in row order, so "010" means that just the second is ticked. It walks
    // allRows(), which lets a test see the mark of a row hidden by a filter.
    QString marks() const {
        QString out;
        for (const LiquidationProduct& p : ctx.curdededucaso01.allRows()) out += QString::number(p.naplica);
        return out;
    }
};

// Each case ticks one row from a clean state and compares marks, product total and messages. A
// refused product must end unticked with a total of zero, not merely raise a message.
TEST_P(EditsTest, TickingAProduct) {
    const QString origin = QStringLiteral("Mensaje del sistema|Este producto es Custodia Origen, por lo que no se puede tomar en cuenta");
    const QString destination =
        QStringLiteral("Mensaje del sistema|Este producto es Custodia Destino, por lo que no se puede tomar en cuenta");
    struct Case {
        const char* name;
        const char* client;
        std::function<void()> arrange;
        int row;
        QString marks;
        Decimal total;
        QStringList shown;
    };
    // The origin is given as "9" while the row holds "0009", so the refusal also covers codes that
    // differ in leading zeros.
    const std::vector<Case> cases = {
        {"5,000 + 120 ticked", "", {}, 0, "100", Decimal(5120), {}},
        {"custody origin refused", "", [this] { ctx.values.vpbc_ccustofirme = "C"; ctx.values.vpbc_cprocusori = "9"; },
         2, "000", Decimal(), {origin}},
        {"custody destination refused while not liquidated", "",
         [this] { ctx.values.vpbc_ccustofirme = "C"; ctx.values.vpbc_cprocusdes = "0002"; }, 1, "000", Decimal(),
         {destination}},
        {"custody destination of a liquidated member taken", "",
         [this] {
             ctx.values.vpbc_ccustofirme = "C";
             ctx.values.vpbc_cprocusdes = "0002";
             // Status L is the one difference from the case before: the same product 0002 is now
             // taken, for 1,000, and no message appears.
             condition("01", "L");
         },
         1, "010", Decimal(1000), {}},
        {"0100 with condition 03: product 0003 is an origin", "0100",
         [this] {
             // No origin code is set here; the refusal comes from client 0100, labour condition 03
             // and product 3 together.
             ctx.values.vpbc_ccustofirme = "C";
             condition("03", "A");
             ctx.curdededucaso01.edit(2, [](LiquidationProduct& p) { p.ccoddeducc = "3"; });
         },
         2, "000", Decimal(), {origin}},
        {"0001 unticked silently when the contribution goes to the ledger", "",
         [this] { ctx.values.vpbc_ccambliqut = "S"; }, 0, "000", Decimal(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the custody and ledger settings of the previous case, which would otherwise
        // refuse products in this one. The condition goes back to A for the same reason, after the
        // case that sets L.
        ctx.values = {};
        ctx.values.vpbc_cidasociad = QStringLiteral("100");
        ctx.values.vpbc_cperdesliq = QStringLiteral("CNPT");
        condition("01", "A");
        for (int i = 0; i < ctx.curdededucaso01.size(); ++i)
            ctx.curdededucaso01.edit(i, [](LiquidationProduct& p) { p.naplica = 0; });
        // The 0100 case renames this row to "3"; the later cases need 0009 again.
        ctx.curdededucaso01.edit(2, [](LiquidationProduct& p) { p.ccoddeducc = "0009"; });
        shown.clear();
        // The first case has an empty function, and calling an empty std::function throws.
        if (c.arrange) c.arrange();
        const EditOutcome out = tick(edits(c.client), c.row, true);
        EXPECT_EQ(marks(), c.marks);
        EXPECT_EQ(ctx.values.vpbn_totalproducto, c.total);
        EXPECT_EQ(shown, c.shown);
        // Passes trivially when no message was shown; the comparison of shown above covers that
        // side.
        for (const Dialogs::Icon icon : icons) EXPECT_EQ(icon, Dialogs::Icon::Stop);
        icons.clear();
        // Stops the test here if no remainder came back, since the next check dereferences it.
        ASSERT_TRUE(out.remainder);
        // OP-1 owes 3,000: what the products bring beyond it is the remainder.
        EXPECT_EQ(*out.remainder, c.total > Decimal(3000) ? c.total - Decimal(3000) : Decimal());
        // The enabling rule compares with the credits total as it stood before the cancellation.
        EXPECT_EQ(out.enabling->chkcheque.enabled, c.total > Decimal());
    }
    // Unticking takes the product out again: nothing left, every option disabled.
    ctx.values.vpbc_ccambliqut.clear();
    // The last case left the ledger setting at "S", which would untick 0001 again, so it is
    // cleared first. Then 5,120 less the 3,000 of OP-1 leaves 2,120.
    ASSERT_EQ(tick(edits(), 0, true).remainder, std::optional<Decimal>(Decimal(2120)));
    EXPECT_EQ(ctx.curcrprestamo01.at(0).nmtocancel, Decimal(3000));
    const EditOutcome off = tick(edits(), 0, false);
    EXPECT_TRUE(ctx.values.vpbn_totalproducto.isZero());
    EXPECT_TRUE(off.remainder->isZero());
    EXPECT_FALSE(off.enabling->chkcheque.enabled);
    // With no product left to pay from, the 3,000 assigned to OP-1 must go back to zero as well.
    EXPECT_TRUE(ctx.curcrprestamo01.at(0).nmtocancel.isZero());
}

// A custody origin refused by the tick collects no charge: the charges are reloaded after
// the refusal, with the row unticked again.
TEST_P(EditsTest, ARefusedProductCollectsNoCharge) {
    // The charge is worked out from database rows, so the product gets an instance there with the
    // same 700 as row 2 of the cursor, which is renamed to 0020 below.
    instance("100", "0020", "001", 700);
    insert(QStringLiteral("decargosdec"), {{"ccodcargos", "C9"}, {"cdescripci", "Comision"}, {"cutilporce", "S"},
                                           {"nmtoporcen", 10}, {"caplisaldo", "S"}, {"ccalculiqu", "S"}, {"ccuentacon", "4100"}});
    // Links charge C9 to product 0020; the 10% applies through this row.
    insert(QStringLiteral("dederecarg"), {{"ccodcargos", "C9"}, {"ccoddeducc", "0020"}});
    ctx.curdededucaso01.edit(2, [](LiquidationProduct& p) { p.ccoddeducc = "0020"; });
    ctx.values.vpbc_ccustofirme = QStringLiteral("C");
    ctx.values.vpbc_cprocusori = QStringLiteral("0020");
    tick(edits(), 2, true);
    EXPECT_EQ(marks(), QStringLiteral("000"));
    EXPECT_TRUE(ctx.values.vpbn_cargototal.isZero()) << ctx.values.vpbn_cargototal.toString().toStdString();
    // Ticked where nothing refuses it, the same product collects its 10%.
    ctx.values.vpbc_ccustofirme.clear();
    // The origin code is still 0020; clearing vpbc_ccustofirme alone is enough for the tick to be
    // accepted.
    tick(edits(), 2, true);
    // 10% of the 700 held in product 0020.
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal(70));
}

// A remainder of zero after a tick: the transit option unticked for 0220, 0032 and a
// transit liquidation; 0032 also unticks the ledger account and hides the account controls.
TEST_P(EditsTest, AZeroRemainderAfterATick) {
    struct Case {
        const char* client;
        bool transitLiquidation, untickTransit, untickLedger;
    };
    // The first case is the plain one: a zero remainder by itself unticks nothing. The other three
    // each add one reason, either the transit switch or the client.
    for (const Case& c : {Case{"", false, false, false}, Case{"", true, true, false}, Case{"0220", false, true, false},
                          Case{"0032", false, true, true}}) {
        SCOPED_TRACE(std::string(c.client) + (c.transitLiquidation ? " transit" : ""));
        ctx.switches.prp_liquidcuentrans = c.transitLiquidation;
        const EditOutcome out = tick(edits(c.client), 1, true);   // 1,000 against a credit of 3,000
        EXPECT_TRUE(out.remainder->isZero());
        EXPECT_EQ(out.untickTransit, c.untickTransit);
        EXPECT_EQ(out.untickLedger, c.untickLedger);
        EXPECT_EQ(out.hideAccountControls, c.untickLedger);
        // Takes the mark off so that the next case starts with no product ticked.
        tick(edits(c.client), 1, false);
    }
}

// Goes through the select-all variants by client on one context, so the blocks build on each
// other: the filter and the origin set at the start still hold for 0414 and 0032.
TEST_P(EditsTest, SelectAllAndTheInterestException) {
    // Custody rows hidden from the grid are never ticked; the origin is left out.
    ctx.values.vpbc_cprocusori = QStringLiteral("0002");
    ctx.curdededucaso01.setFilter([](const LiquidationProduct& p) { return p.ccoddeducc != u"0009"; });
    // The expected marks "100" come from three different rules: 0001 is ticked, 0002 is left out
    // as the origin, and 0009 is hidden by the filter. Unlike the single tick, this leaves the
    // origin out although the test sets no vpbc_ccustofirme, and it does so without needing a
    // refusal.
    EditOutcome out = edits("0233").selectAll(true);
    EXPECT_EQ(marks(), QStringLiteral("100"));
    EXPECT_EQ(ctx.values.vpbn_totalproducto, Decimal(5120));
    EXPECT_EQ(out.remainder, std::optional<Decimal>(Decimal(2120)));
    EXPECT_EQ(out.exceptionEnabled, std::optional<bool>(false)) << "0233: locked while ticked";
    EXPECT_FALSE(out.hideBankList);
    out = edits("0233").selectAll(false);
    EXPECT_EQ(marks(), QStringLiteral("000"));
    EXPECT_TRUE(out.remainder->isZero());
    EXPECT_EQ(out.exceptionEnabled, std::optional<bool>(true));

    // 0414: the resignation charges of the copy join the credits total while marked.
    LiquidationLoan copy;
    // The charge sits in cur_credits, apart from the credits in curcrprestamo01, and is counted
    // while prp_marca is set: 3,000 + 75 = 3,075.
    copy.ncargotran = Decimal(75);
    ctx.cur_credits.append(copy);
    ctx.properties.prp_marca = true;
    out = edits("0414").selectAll(true);
    EXPECT_EQ(ctx.values.vlcn_montocred, Decimal(3075));
    // 5,120 from product 0001 less the 3,075 of credits and charges.
    EXPECT_EQ(ctx.values.vlcn_montoso, Decimal(2045));
    EXPECT_EQ(out.remainder, std::optional<Decimal>(Decimal(2045)));
    out = edits("0414").selectAll(false);
    // Unticking everything also drops the mark, so the 75 no longer counts and both amounts return
    // to zero.
    EXPECT_FALSE(ctx.properties.prp_marca);
    EXPECT_TRUE(ctx.values.vlcn_montocred.isZero() && ctx.values.vlcn_montoso.isZero());

    // 0032: select all always hides the account controls.
    EXPECT_TRUE(edits("0032").selectAll(true).hideAccountControls);

    // The exception with no product loaded refuses and unticks itself.
    ctx.curdededucaso01.clear();
    // The product cursor has just been emptied, which is the condition under test; earlier
    // messages are dropped so that shown holds this refusal alone.
    shown.clear();
    out = edits("0233").interestException(true);
    EXPECT_TRUE(out.exceptionUnticked);
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "Mensaje del sistema|No existen productos para aplicar la excepción de los pagos de intereses.")});
    EXPECT_EQ(icons.back(), Dialogs::Icon::Information);
}

// The row in the cursor carries a code, a number and a tick but no amounts, so the totals of 5,000
// and 5,120 can come only from the reload out of the database.
TEST_P(EditsTest, TheInterestExceptionReloadsTheProductsWithTheirInterest) {
    instance("100", "0001", "001", 5000, 120);
    // Marks deduction 0001 with cpagainliq, the column that the installation built below lists as
    // present.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE decdeducci SET cpagainliq = 'S' WHERE ccoddeducc = '0001'")));
    ctx.curdededucaso01.clear();
    ctx.curdededucaso01.append({});
    ctx.curdededucaso01.edit(0, [](LiquidationProduct& p) {
        p.ccoddeducc = "0001";
        p.cnumdeducc = "001";
        // The tick has to survive the reload: the total counts ticked products, and a lost mark
        // would give zero.
        p.naplica = 1;
    });
    ctx.markedMember = QStringLiteral("100");
    // Built by hand because edits() passes an empty column list, and this test needs
    // decdeducci.cpagainliq in it.
    LiquidationEdits e(conn(), ctx, questions(), Installation::fixed(QStringLiteral("0233"), {"decdeducci.cpagainliq"}), today,
                       QStringLiteral(" Asociado "), QStringLiteral("ANA"));
    e.interestException(false);
    // The switch is the inverse of the argument: exception off means that interest is not
    // liquidated, and the 120 drops out of the total.
    EXPECT_TRUE(ctx.switches.prp_noliquidainter);
    EXPECT_EQ(ctx.values.vpbn_totalproducto, Decimal(5000)) << "the ticked product without its interest";
    e.interestException(true);
    EXPECT_FALSE(ctx.switches.prp_noliquidainter);
    EXPECT_EQ(ctx.values.vpbn_totalproducto, Decimal(5120));
    // SetUp sets vpbn_proyeccion to 1, which is the projecting case meant here.
    EXPECT_FALSE(ctx.curdededucaso01.isFiltered()) << "projecting: the custody rows shown too";
}

// Covers the amounts typed by the clerk, first those to cancel on a credit and then those of a
// charge, with one running context: the amounts left by the loop are the starting point of the
// charge checks.
TEST_P(EditsTest, AmountsToCancelAndCharges) {
    // With a balance of 8,000 and interest of 200, the most that can be typed for OP-1 is 8,200.
    ctx.curcrprestamo01.edit(0, [](LiquidationLoan& l) {
        l.nsaldocred = Decimal(8000);
        l.ninteres = Decimal(200);
    });
    ctx.curcrprestamo01.leaveRow();
    // Set directly and not through ticks, so the remainders below start from 20,000 whatever the
    // product rows hold.
    ctx.values.vpbn_totalproducto = Decimal(20000);
    const QString above = QStringLiteral("Mensaje del sistema|Lo que se va a cancelar no puede ser mayor al saldo del crédito");
    const QString negative = QStringLiteral("Mensaje del sistema|Lo que se va a cancelar no puede ser menor que cero");
    struct Case {
        const char* name;
        Decimal typed, kept;
        QStringList shown;
    };
    // Worked through, the remainders are 20,000 - 8,200 - 100 = 11,700, then 11,900 with 8,000
    // kept, then 19,600 with 300 kept.
    for (const Case& c : {Case{"within the balance and interest", Decimal(8200), Decimal(8200), {}},
                          Case{"above: the balance, not balance + interest", Decimal(10000), Decimal(8000), {above}},
                          Case{"below zero: the previous amount", Decimal(-50), Decimal(300), {negative}}}) {
        SCOPED_TRACE(c.name);
        shown.clear();
        ctx.curcrprestamo01.edit(0, [](LiquidationLoan& l) { l.nmtocancel = Decimal(300); });
        ctx.curcrprestamo01.edit(0, [&](LiquidationLoan& l) { l.nmtocancel = c.typed; });
        ctx.curcrprestamo01.edit(1, [](LiquidationLoan& l) { l.nmtocancel = Decimal(100); });   // priority 0 counts here
        // Typed again because the edit of row 1 came in between; row 0 is thus the last row edited
        // when amountToCancel runs.
        ctx.curcrprestamo01.edit(0, [&](LiquidationLoan& l) { l.nmtocancel = c.typed; });
        // The second argument is the amount before typing, which a negative entry falls back to.
        // An entry that is too high falls back to the balance instead.
        const EditOutcome out = edits().amountToCancel(0, Decimal(300));
        EXPECT_EQ(ctx.curcrprestamo01.shown(0).nmtocancel, c.kept);
        EXPECT_EQ(ctx.values.vpbn_totalcreditos, c.kept + Decimal(100));
        EXPECT_EQ(out.remainder, std::optional<Decimal>(Decimal(20000) - c.kept - Decimal(100)));
        EXPECT_EQ(shown, c.shown);
    }
    // A typed amount stands until the cancellation runs again (priority 0 keeps its own).
    ctx.curcrprestamo01.leaveRow();
    // A charge of 500 takes its share of the 20,000 before the credits do.
    ProductCharge charge;
    charge.nmontocargo = Decimal(500);
    ctx.curdecodcargo01.append(charge);
    EditOutcome out = edits().chargesCellMoved();
    EXPECT_EQ(ctx.values.vpbn_cargototal, Decimal(500));
    // The last case left 300 here; the new run of the cancellation replaces it with the full 8,000
    // + 200.
    EXPECT_EQ(ctx.curcrprestamo01.at(0).nmtocancel, Decimal(8200));
    EXPECT_EQ(ctx.curcrprestamo01.at(1).nmtocancel, Decimal(100));
    // 20,000 - 500 - 8,200 = 11,300. The 100 kept on the priority 0 line is not taken off here,
    // while amountToCancel did count it.
    EXPECT_EQ(out.remainder, std::optional<Decimal>(Decimal(11300)));

    // A charge below zero is refused; a charge of 0.00 lowers the total and raises the remainder.
    shown.clear();
    ctx.curdecodcargo01.edit(0, [](ProductCharge& c) { c.nmontocargo = Decimal(-5); });
    // A refusal puts the previous amount, the second argument, back into the row, so the 500 must
    // be there again.
    EXPECT_TRUE(edits().chargeTyped(0, Decimal(500)).refused);
    EXPECT_EQ(ctx.curdecodcargo01.at(0).nmontocargo, Decimal(500));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|El monto del cargo no puede ser menor que cero")});
    // Zero is the lowest amount accepted; the refusal starts below it.
    ctx.curdecodcargo01.edit(0, [](ProductCharge& c) { c.nmontocargo = Decimal(); });
    EXPECT_FALSE(edits().chargeTyped(0, Decimal(500)).refused);
    out = edits().chargesCellMoved();
    EXPECT_TRUE(ctx.values.vpbn_cargototal.isZero());
    // Without the charge, 20,000 - 8,200 leaves 11,800, which is 500 more than before.
    EXPECT_EQ(out.remainder, std::optional<Decimal>(Decimal(11800)));
}

// Account 1101 has cauxiliarc "S" and is accepted; 1100 has "N" and is refused although it exists.
TEST_P(EditsTest, ThePayoutAccountCheck) {
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1100"}, {"cdescripci", "Bancos"}, {"cauxiliarc", "N"}});
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1101"}, {"cdescripci", "Banco Central"}, {"cauxiliarc", "S"}});
    struct Case {
        const char* account;
        bool accepted;
        const char* description;
        QString shown;
    };
    // The description follows whether the account is found, not whether it is accepted: 1100 is
    // refused and still returns Bancos. An empty account is accepted without a message and with an
    // empty description. The title here has a capital S in Sistema, unlike the other messages, and
    // the comparison is exact.
    for (const Case& c : {Case{"1101", true, "Banco Central", {}},
                          Case{"1100", false, "Bancos", QStringLiteral("Mensaje del Sistema|Solamente se aceptan cuentas de auxiliar")},
                          Case{"9999", false, "",
                               QStringLiteral("Mensaje del Sistema|La cuenta 9999 no existe en el catálogo de cuentas")},
                          Case{"", true, "", {}}}) {
        SCOPED_TRACE(c.account);
        shown.clear();
        icons.clear();
        // A starting text that no case expects shows that the description is overwritten even when
        // the result is empty.
        QString description = QStringLiteral("before");
        EXPECT_EQ(met_buscadetcta(conn(), questions(), QString::fromLatin1(c.account), &description), c.accepted);
        EXPECT_EQ(description, QString::fromLatin1(c.description));
        EXPECT_EQ(shown.join(u'\n'), c.shown);
        // The icon is checked just where a message is expected, as back() on an empty list is not
        // allowed.
        if (!c.shown.isEmpty()) EXPECT_EQ(icons.back(), Dialogs::Icon::Exclamation);
    }
}

TEST_P(EditsTest, TheSpecialTermOfALine) {
    EXPECT_EQ(edits().met_getnplazorenu(QStringLiteral("L1")), 0) << "no procedure: 0";
    provide(QStringLiteral("Usp_Sel_Creditos_GetParaAdiLinea_Filter"), {{"cplazorenu", "S"}, {"nplazorenu", 18}});
    EXPECT_EQ(edits().met_getnplazorenu(QStringLiteral("L1")), 18);
    // The term is still 18 and the flag alone changes to "N": the term counts when cplazorenu is
    // "S" and is 0 otherwise.
    provide(QStringLiteral("Usp_Sel_Creditos_GetParaAdiLinea_Filter"), {{"cplazorenu", "N"}, {"nplazorenu", 18}});
    EXPECT_EQ(edits().met_getnplazorenu(QStringLiteral("L1")), 0);
}

// The backup of the next payment dates fails inside the firm run's transaction: its
// warning is shown and the transaction stays usable (the commit keeps what was written).
TEST_P(EditsTest, AFailedBackupOfThePaymentDatesLeavesTheTransactionUsable) {
    const QString backup = QStringLiteral("Usp_Ins_Asociados_RespFechasCredi_Filter");
    int calls = 0;
    // The catalogue is shared and the lambda refers to the local counter, so the procedure must
    // not be called once this test has ended.
    ServerCatalog::instance().addProcedure(backup, [&calls](const ServerCall& call) {
        ++calls;
        // A statement the engine refuses: on PostgreSQL it would abort the transaction.
        return call.conn.exec(QStringLiteral("INSERT INTO tabla_que_no_existe (x) VALUES (1)"));
    });
    registered << backup;
    // The context already holds OP-1 with a balance of 3,000, yet no call is made: the credits in
    // the crprestamo table decide, not those in the cursor.
    edits("", {backup}).met_respfechas();
    EXPECT_EQ(calls, 0) << "a member without credits with a balance: not called";

    // One stored credit with a balance of 10 is enough for the second run to call the procedure.
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-9"}, {"cidasociad", "100"}, {"nsaldocred", 10}});
    ASSERT_TRUE(conn().begin());
    // Written before the failure, to prove at the end that recovering from the failed statement
    // does not undo earlier work in the transaction.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET nintermora = 7 WHERE cnumoperac = 'OP-9'")));
    edits("", {backup}).met_respfechas();
    EXPECT_EQ(calls, 1);
    // This is the real check of the transaction: PostgreSQL refuses further statements after an
    // error until there is a rollback, to a savepoint or of the whole.
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE crprestamo SET ncargotran = 3 WHERE cnumoperac = 'OP-9'")))
        << conn().lastError().toStdString();
    ASSERT_TRUE(conn().commit());
    EXPECT_EQ(rows(QStringLiteral("crprestamo"), QStringLiteral("nintermora")), QStringLiteral("7"));
    // Exactly one message, from the second run; the first, which called nothing, must stay silent.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Mensaje del sistema|Se produjo una inconsistencia respaldando la fecha de próximo "
                                                "abono de los créditos con saldo. \nPor favor verifique el proceso.")});
    EXPECT_EQ(icons.back(), Dialogs::Icon::Exclamation);

    // The update after the commit has no probe of its own: a missing procedure warns too.
    shown.clear();
    edits().met_updfechdes();
    // Stops before shown[0] is read if no warning came.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("al descubierto")));
}

VELNOR_DB_TEST_SUITE(EditsTest);
