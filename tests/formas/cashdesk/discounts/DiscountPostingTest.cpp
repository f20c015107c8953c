// An invoice-discount payment posted with the receipt: the retention lowered per session
// and supplier, the interest and commission lines by client and parameters, the prepared
// lines at their rates, the refund-expense account's check, the settlement, the payables
// under the receipt drawn, client 0044's stamps; a failure at any step leaves every table
// as it was and the payment ready for another try, and the payment is consumed only once
// the receipt committed.
#include "DiscountFixture.h"

#include "formas/accounting/entries/ExchangeDifference.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

using cashdesk::discounts::DiscountPosting;

class DiscountPostingTest : public DiscountTest {};
VELNOR_DB_TEST_SUITE(DiscountPostingTest);

// The entry expected here balances at 108.00. Debits are 100 cash, 6 on 2-10 (late interest 2 + 1
// plus commission 3) and 2 of refund. Credits are 100, 2, 3 and 3. A change to one amount of the
// fixture has to keep both sides equal.
TEST_P(DiscountPostingTest, Client0044PostsThePaymentWithTheReceipt) {
    discountReceipt();
    const apply::ApplyResult r = applyDiscount(deskOf("004400"), source());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Trimmed because the expected strings below are built from it, and padding would make them
    // differ from the stored values.
    const QString rec = r.numerorecibo.trimmed();
    // No line of the concept's own (4-01) and no payable of its own; the discount's lines,
    // the interest pair referenced by the receipt and the prepared ones by "REC.: ".
    EXPECT_EQ(entryLines(r.asiento),
              (QStringList{"DB/1-01/100/1/Efectivo recibido.  Asociado  1-0101-0101 Caja 001",
                           "DB/2-10/6/1/Registro de Cobro Total de los Intereses Moratorios",
                           "DB/5-10/2/1/Devolución de comisión", "CR/2-20/100/1/Cancelación de facturas",
                           "CR/2-21/2/1/Comisión por devolver", "CR/4-10/3/1/Registro de Cobro Total de los Intereses de Comisión",
                           "CR/4-20/3/1/Intereses moratorios"}));
    // DISTINCT folds the lines into one row, so a single expected value proves that both lines of
    // the pair carry the same reference.
    EXPECT_EQ(rows("SELECT DISTINCT cdocurefer FROM codesgnoapli WHERE ccuentacon IN ('2-10', '4-10')"), QStringList{rec});
    EXPECT_EQ(rows("SELECT DISTINCT cdocurefer FROM codesgnoapli WHERE ccuentacon IN ('2-20', '4-20', '5-10', '2-21')"),
              QStringList{QStringLiteral("REC.: ") + rec});
    EXPECT_EQ(number("SELECT COUNT(*) FROM cpdocument"), 0);
    EXPECT_EQ(rows("SELECT ccodconcep, ctipotrans, nmontotran FROM catransacc"), QStringList{"DSC1/EX/100"});
    // S1 loses its late interest and commission; S2 had none and is not touched.
    EXPECT_EQ(retained("S1"), Decimal(94));
    // The balances follow nmontomora and nmontocomi alone: 100 - (2 + 1) - 3 = 94 for S1. The 5 in
    // F1's nmontorete does not enter, and the null one of F3 does no harm to S2.
    EXPECT_EQ(retained("S2"), Decimal(50));
    // The payable under the receipt this apply drew, not the one the screen saw.
    EXPECT_EQ(rows("SELECT ccodprovee, ccodfuente, nmontocxp, nsaldocxp, cdetalleli, cnumrecibo, ccodigocaj, ndiasdevol,"
                   " ccodsesion, cnumfactur, ccodmoneda FROM seregiscxp"),
              QStringList{QStringLiteral("P1/FTE1/2/2/Registro de CXP por devolución de comisión./") + rec
                          + QStringLiteral("/001/30/S1/F1/001")});
    // The date depends on when the test runs, so its presence is checked and not its value. The
    // amount in the row above was prepared as 2.004 and is expected as 2, in the balance too.
    EXPECT_FALSE(conn().scalar(QStringLiteral("SELECT dfechacrea FROM seregiscxp")).isNull());
    // Only the documents and notes the screens listed carry the receipt.
    EXPECT_EQ(rows("SELECT ccodsesion, cnumdocume, cnumrecibo FROM gefadocume ORDER BY ccodsesion, cnumdocume"),
              (QStringList{QStringLiteral("S1/D1/") + rec, "S1/D2/", QStringLiteral("S2/D1/") + rec}));
    // Both sessions have a note N1, but cur_NumerNotas lists the one of S1. A stamp that matched
    // on the note number without the session would also mark S2's.
    EXPECT_EQ(rows("SELECT ccodsesion, cnumdevolu, cnumrecibo FROM fsnotasfac ORDER BY ccodsesion"),
              (QStringList{QStringLiteral("S1/N1/") + rec, "S2/N1/"}));
    // The settlement of client 0044 with the desk, the receipt and the discount client.
    ASSERT_EQ(settlement.calls.size(), 1u);
    // The size is asserted first because front() on an empty vector is undefined behaviour.
    const FakeSettlement::Call& call = settlement.calls.front();
    // The name reaches the record through the factory in source(), which passes it to
    // FakeSettlement, so this checks which class the apply asked for.
    EXPECT_EQ(call.className, "sesiones2");
    EXPECT_EQ(call.second, "");
    EXPECT_EQ(call.desk, "001");
    EXPECT_EQ(call.receipt, rec);
    EXPECT_EQ(call.client, "CLI1");
    EXPECT_EQ(call.lastInterest, QDate(2026, 3, 1));
    // The opening tag stands once for each paid invoice (F1, F2, F3), whatever its session: one
    // settlement call takes them all together.
    EXPECT_EQ(call.invoices.count(QStringLiteral("<cur_facdescuento>")), 3);
    // Consumed after the commit: the payment is no longer one to undo, and the window may
    // not change it.
    for (const char* name : {"cur_facdescuento", "cur_detcontdesc", "cur_datcandes", "_curcxps", "cur_numeasiento",
                             "cur_montosaldos", "cur_cuentabanco"})
        EXPECT_FALSE(cursors.has(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(capture.cur_NumerDescuentos.empty());
    EXPECT_TRUE(capture.cur_NumerNotas.empty());
    // The apply reaches this member through the pointer that source() puts in DiscountSource, so
    // the fixture has to outlive the apply.
    EXPECT_FALSE(prp_modificadescuento);
}

// Which installations write the interest pair and lower the retention.
TEST_P(DiscountPostingTest, InterestAndCommissionByClientAndParameters) {
    // client is the installation code for deskOf(), retainedS1 the balance expected in S1
    // afterwards, and pair tells whether the lines on 2-10 and 4-10 are expected.
    struct Case {
        const char* name;
        const char* client;
        const char* caplintret;
        bool usadescuento;
        bool noCommission;
        const char* retainedS1;
        bool pair;
    };
    // From 100, S1 goes to 94 when interest and commission (2 + 1 + 3) come off, to 97 when only
    // the interest does, and stays at 100 when the step is off. The pair has conditions of its
    // own: without commission, or for 0362 with the newer scheme, the retention still drops but no
    // pair is written.
    const Case cases[] = {
        {"the retention and the pair", "", "S", false, false, "94", true},
        {"caplintret N: neither, the prepared lines still posted", "", "N", false, false, "100", false},
        {"no commission: the late interest only off the retention", "", "S", false, true, "97", false},
        {"0362 with the newer scheme: no pair", "036200", "S", true, false, "94", false},
        {"0362 without it", "036200", "S", false, false, "94", true},
        {"the newer scheme elsewhere", "004400", "S", true, false, "94", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        // The expected balances are counted from 100, so what the previous case took off has to be
        // put back first.
        exec("UPDATE sesesiones SET nsaldreten = CASE ccodsesion WHEN 'S1' THEN 100 ELSE 50 END");
        exec("UPDATE separametr SET caplintret = ?", {QString::fromLatin1(c.caplintret)});
        // The order matters: prepareCursors() writes the document and note lists into capture, so
        // emptying capture after it would lose them. The cursors need refilling as well, since a
        // posted receipt closes them.
        capture = {};
        prepareCursors();
        // Row 0 is F1, the one invoice with commission. Its late interest of 2.00 stays, which
        // together with F2's 1.00 gives the 97.
        if (c.noCommission) cursors.cursor(QStringLiteral("cur_facdescuento")).replace(0, QStringLiteral("nmontocomi"), dec("0"));
        discountReceipt();
        apply::ApplyDesk d = deskOf(c.client);
        d.switches.prp_usadescuento = c.usadescuento;
        const apply::ApplyResult r = applyDiscount(d, source());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(retained("S1"), dec(c.retainedS1));
        // The pair is written whole or not at all; a single line of it would leave the entry
        // unbalanced.
        EXPECT_EQ(linesOn(r.asiento, {"2-10", "4-10"}).size(), c.pair ? 2 : 0);
        // The prepared lines come from cur_detcontdesc and depend on none of the settings varied
        // here, so all four are expected in every case.
        EXPECT_EQ(linesOn(r.asiento, {"2-20", "4-20", "5-10", "2-21"}).size(), 4);
    }
}

// The accounts ending in 1 for a foreign-currency receipt when discounts may run in a
// foreign currency; with that currency set every amount goes at the prepared rate.
TEST_P(DiscountPostingTest, ForeignCurrencyAccountsAndRates) {
    // cmonedextr is the foreign currency allowed for discounts and goes into source(); currency is
    // that of the receipt and goes to both the desk and the payment form.
    struct Case {
        const char* name;
        const char* cmonedextr;
        const char* currency;
        QStringList lines;
    };
    // With cmonedextr set, amounts are multiplied by 2.5: 6 becomes 15, 100 becomes 250, 2 becomes
    // 5 and 3 becomes 7.5. Without it they stay as prepared, though the lines still show the rate.
    // Accounts change to 2-11 and 4-11 only if the receipt is also in that currency. The refund
    // stays on 5-10 throughout, because a prepared line keeps the account its cursor row holds.
    const Case cases[] = {
        {"foreign receipt", "002", "002",
         {"DB/2-11/15/2.5/Registro de Cobro Total de los Intereses Moratorios", "DB/5-10/5/2.5/Devolución de comisión",
          "CR/2-20/250/2.5/Cancelación de facturas", "CR/2-21/5/2.5/Comisión por devolver",
          "CR/4-11/7.5/2.5/Registro de Cobro Total de los Intereses de Comisión", "CR/4-20/7.5/2.5/Intereses moratorios"}},
        {"local receipt, the rate still applies", "002", "001",
         {"DB/2-10/15/2.5/Registro de Cobro Total de los Intereses Moratorios", "DB/5-10/5/2.5/Devolución de comisión",
          "CR/2-20/250/2.5/Cancelación de facturas", "CR/2-21/5/2.5/Comisión por devolver",
          "CR/4-10/7.5/2.5/Registro de Cobro Total de los Intereses de Comisión", "CR/4-20/7.5/2.5/Intereses moratorios"}},
        {"no foreign currency: local accounts at 1", "", "002",
         {"DB/2-10/6/2.5/Registro de Cobro Total de los Intereses Moratorios", "DB/5-10/2/2.5/Devolución de comisión",
          "CR/2-20/100/2.5/Cancelación de facturas", "CR/2-21/2/2.5/Comisión por devolver",
          "CR/4-10/3/2.5/Registro de Cobro Total de los Intereses de Comisión", "CR/4-20/3/2.5/Intereses moratorios"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        capture = {};
        prepareCursors();
        Cursor& prepared = cursors.cursor(QStringLiteral("cur_detcontdesc"));
        // All the prepared rows get the same rate, so the test does not settle which of them gives
        // the interest pair its rate.
        for (int i = 0; i < prepared.rowCount(); ++i) prepared.replace(i, QStringLiteral("ntipocambi"), dec("2.5"));
        discountReceipt();
        // The payment form exists only once discountReceipt() has run, so the currency is set
        // after it.
        capture.cur_formapago.front().ccodmoneda = QString::fromLatin1(c.currency);
        const apply::ApplyResult r = applyDiscount(deskOf("", QString::fromLatin1(c.currency)), source(QString::fromLatin1(c.cmonedextr)));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Both the local and the foreign accounts of the pair are asked for, so a line posted to
        // the wrong set would show up as a difference.
        EXPECT_EQ(linesOn(r.asiento, {"2-10", "4-10", "2-11", "4-11", "2-20", "4-20", "5-10", "2-21"}), c.lines);
    }
}

// The refund-expense account is needed only when a prepared line refunds commission;
// missing, the apply stops with its own box titled "CXP" and writes nothing.
TEST_P(DiscountPostingTest, TheRefundExpenseAccount) {
    // The two accounts are arranged in different places: cctagasdev is a column of separametr,
    // while cctagasde1 travels in DiscountSource.
    struct Case {
        const char* name;
        const char* cctagasdev;
        const char* cctagasde1;
        const char* cmonedextr;
        const char* currency;
        bool refund;
        bool ok;
    };
    // The last two cases are mirror images: for a foreign receipt the local account neither helps
    // when present nor hurts when missing. Foreign here means that currency and cmonedextr are
    // both 002.
    const Case cases[] = {
        {"a refund and the account", "5-10", "5-11", "", "001", true, true},
        {"a refund without the account", "", "5-11", "", "001", true, false},
        {"no refund line: not required", "", "", "", "001", false, true},
        {"foreign receipt: the account ending in 1 is missing", "5-10", "", "002", "002", true, false},
        {"foreign receipt: the account ending in 1 serves", "", "5-11", "002", "002", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        // A case that posts leaves a payable and a lowered retention behind; both are undone so
        // that the cases do not depend on their order.
        exec("DELETE FROM seregiscxp");
        exec("UPDATE sesesiones SET nsaldreten = CASE ccodsesion WHEN 'S1' THEN 100 ELSE 50 END");
        exec("UPDATE separametr SET cctagasdev = ?", {QString::fromLatin1(c.cctagasdev)});
        capture = {};
        prepareCursors();
        // Row 2 is the refund on 5-10. Only its flag is cleared; the line itself stays among the
        // prepared ones, so it is the flag "C" that makes the account required.
        if (!c.refund) cursors.cursor(QStringLiteral("cur_detcontdesc")).replace(2, QStringLiteral("bandera"), QString());
        discountReceipt();
        capture.cur_formapago.front().ccodmoneda = QString::fromLatin1(c.currency);
        auto s = source(QString::fromLatin1(c.cmonedextr));
        s.cctagasde1 = QString::fromLatin1(c.cctagasde1);
        dialogs.clear();
        // Taken after the case's own changes to separametr, so that they count as part of the
        // state to be kept.
        const QString before = testdb::snapshot(conn());
        const apply::ApplyResult r = applyDiscount(deskOf("", QString::fromLatin1(c.currency)), s);
        EXPECT_EQ(r.ok, c.ok) << r.message.toStdString();
        if (c.ok) continue;
        EXPECT_EQ(testdb::snapshot(conn()), before);
        ASSERT_EQ(dialogs.count(), 1) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.last().text, DiscountPosting::refundAccountMissingMessage());
        EXPECT_EQ(dialogs.last().title, "CXP");
        EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    }
}

// A failure at each step: every table as before, the message shown once after the
// rollback, and the prepared payment still there, so the next apply posts it whole.
TEST_P(DiscountPostingTest, AFailureAtEachStepLeavesEverythingAsItWas) {
    // Declared before the installer that receives it, so it is destroyed after it. Besides the
    // boxes, it records whether a transaction was open when each was shown.
    WatchingDialogs watching;
    DialogsInstaller installed(watching);
    struct Case {
        const char* name;
        // A case may set up its failure in the connection, in the source, or through this in the
        // fixture's tables, cursors and settlement script.
        std::function<void(FailingConnection&, cashdesk::discounts::DiscountSource&)> arrange;
        QString message;   // what the shown text starts with
        const char* title;
    };
    const QString system = QStringLiteral("Mensaje del sistema");
    // The cases follow the steps of the posting. failing is matched against the SQL text and
    // failingBatch against a table name. Three of the patterns tell the reads of the parameters
    // apart by the first column selected, so reordering those columns in the posting would keep
    // the failure from happening.
    const std::vector<Case> cases = {
        {"the parameters' read",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^SELECT caplintret")); },
         DiscountPosting::parametersMessage(), "Mensaje del sistema"},
        {"no parameters row", [this](FailingConnection&, auto&) { exec("DELETE FROM separametr"); },
         DiscountPosting::parametersMessage(), "Mensaje del sistema"},
        {"the retention's update",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^UPDATE sesesiones")); },
         DiscountPosting::retentionMessage(), "Mensaje del sistema"},
        {"a session of another supplier",
         [this](FailingConnection&, auto&) { exec("UPDATE sesesiones SET ccodprovee = 'P9' WHERE ccodsesion = 'S1'"); },
         DiscountPosting::retentionMessage(), "Mensaje del sistema"},
        {"the accounts' read",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^SELECT cctaretenc")); },
         DiscountPosting::retentionAccountMessage(), "Mensaje del sistema"},
        {"a prepared line without an account",
         [this](FailingConnection&, auto&) {
             // Row 1 is the late interest on 4-20. A cursor is not covered by the rollback, so the
             // end of the loop puts the account back.
             cursors.cursor(QStringLiteral("cur_detcontdesc")).replace(1, QStringLiteral("ccuentacon"), QString());
         },
         DiscountPosting::entryLinesMessage(), "Mensaje del sistema"},
        {"the exchange difference",
         [](FailingConnection&, auto&) {
             // The routine's own error is expected first in the box, followed on a new line by the
             // posting's message.
             exchangedifference::setRoutine([](Connection&, const exchangedifference::Call&, QString* error) {
                 *error = QStringLiteral("Sin tipo de cambio");
                 return false;
             });
         },
         QStringLiteral("Sin tipo de cambio\n") + DiscountPosting::exchangeDifferenceMessage(), "Mensaje del sistema"},
        {"the refund account's read",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^SELECT cctagasdev")); },
         DiscountPosting::refundAccountReadMessage(), "Mensaje del sistema"},
        {"no settlement class",
         [](FailingConnection&, cashdesk::discounts::DiscountSource& s) {
             // The factory answers with a null pointer, which has to end in a message and a
             // rollback and not in a call.
             s.settlements = [](Connection&, const QString&) { return std::unique_ptr<cashdesk::discounts::InvoiceSettlement>(); };
         },
         DiscountPosting::settlementMessage(), "Mensaje del sistema"},
        {"the installed settlement refuses",
         [](FailingConnection&, cashdesk::discounts::DiscountSource& s) {
             s.settlements = cashdesk::discounts::refusingSettlements();
         },
         cashdesk::discounts::notAvailableMessage(), "Mensaje del sistema"},
        {"the settlement wrote, then refused",
         [this](FailingConnection&, auto&) {
             settlement.answer = false;
             settlement.writes = true;
             // FakeSettlement puts this text in prp_cmensaje, and the box has to begin with it
             // instead of settlementMessage().
             settlement.refusal = QStringLiteral("La factura F1 ya fue cancelada.");
         },
         QStringLiteral("La factura F1 ya fue cancelada."), "Mensaje del sistema"},
        {"the payables",
         [](FailingConnection& f, auto&) { f.failingBatch = QRegularExpression(QStringLiteral("^seregiscxp$")); },
         DiscountPosting::payableMessage(), "Devolver Comisión"},
        {"a discount document's stamp",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^UPDATE gefadocume")); },
         DiscountPosting::payableMessage(), "Devolver Comisión"},
        {"a refund note's stamp",
         [](FailingConnection& f, auto&) { f.failing = QRegularExpression(QStringLiteral("^UPDATE fsnotasfac")); },
         DiscountPosting::payableMessage(), "Devolver Comisión"},
    };
    // Built once, outside the loop: all the cases reuse the same capture and cursors, which works
    // only if a failed apply consumes nothing.
    discountReceipt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before arrange(), unlike in TheRefundExpenseAccount, so rows that a case changes
        // itself must be restored by hand before the comparison.
        const QString before = testdb::snapshot(conn());
        // A new wrapper for each case, so a pattern set by one does not carry over. The snapshots
        // go through conn() and are not affected by it.
        FailingConnection failing(conn());
        auto s = source();
        c.arrange(failing, s);
        watching.clear();
        watching.openTransaction.clear();
        const apply::ApplyResult r = applyDiscount(deskOf("004400"), s, &failing);
        // Reset before the first ASSERT, which would leave the test at once: the routine is not a
        // member of the fixture and would stay installed for later tests.
        exchangedifference::setRoutine({});
        // Back to a settlement that accepts, with no recorded calls, so the count at the end of
        // the test covers the last try alone.
        settlement = {};
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(watching.count(), 1) << watching.texts().join(u'|').toStdString();
        EXPECT_TRUE(watching.last().text.startsWith(c.message)) << watching.last().text.toStdString();
        EXPECT_EQ(watching.last().title, QString::fromUtf8(c.title));
        // One entry, false: a single box was shown, with no transaction open, so no lock is held
        // while the user reads it.
        EXPECT_EQ(watching.openTransaction, QList<bool>{false}) << "told after the rollback";
        // Taken back whole, the arranged change included: put the rows back and compare.
        exec("UPDATE sesesiones SET ccodprovee = CASE ccodsesion WHEN 'S1' THEN 'P1' ELSE 'P2' END");
        // The values must equal those of DiscountTest::SetUp(), nconliqret 7 included, or the
        // snapshot comparison fails for the case that deletes the row.
        if (number("SELECT COUNT(*) FROM separametr") == 0)
            exec("INSERT INTO separametr (cusadescue, caplintret, cctaretenc, cctacomisi, cctagasdev, cmonedextr, cctareten1,"
                 " cctacomis1, cctagasde1, nconliqret) VALUES ('N', 'S', '2-10', '4-10', '5-10', '', '2-11', '4-11', '5-11', 7)");
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Nothing of the payment was consumed.
        for (const char* name : {"cur_facdescuento", "cur_detcontdesc", "cur_datcandes", "_curcxps", "cur_numeasiento"})
            EXPECT_TRUE(cursors.has(QString::fromLatin1(name))) << name;
        EXPECT_EQ(capture.cur_NumerDescuentos.size(), 2u);
        EXPECT_TRUE(prp_modificadescuento);
        // Runs after every case and changes nothing where the account was still 4-20.
        cursors.cursor(QStringLiteral("cur_detcontdesc")).replace(1, QStringLiteral("ccuentacon"), QStringLiteral("4-20"));
    }
    // The next try posts the same payment whole.
    const apply::ApplyResult r = applyDiscount(deskOf("004400"), source());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // 94 also shows that no failed try left its mark: one that had kept its deduction of 6 would
    // bring this to 88.
    EXPECT_EQ(retained("S1"), Decimal(94));
    EXPECT_EQ(number("SELECT COUNT(*) FROM seregiscxp"), 1);
    EXPECT_EQ(settlement.calls.size(), 1u);
}

// Before the transaction: a discount line needs a prepared payment, and a receipt carries
// one; the refusal writes nothing.
TEST_P(DiscountPostingTest, RefusedBeforeTheTransaction) {
    // arrange() may change the source, the cursors or capture; message is a part of the text
    // expected in the box.
    struct Case {
        const char* name;
        std::function<void(cashdesk::discounts::DiscountSource&)> arrange;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"no cursors handed over", [](auto& s) { s.cursors = nullptr; }, "se cancela por descuento de facturas y no tiene"},
        {"no prepared lines", [this](auto&) { cursors.close(QStringLiteral("cur_detcontdesc")); },
         "no tiene un pago de facturas preparado"},
        {"two discount lines",
         [this](auto&) {
             capture.cur_catransacc.push_back(capture.cur_catransacc.front());
             // Two lines of 100.00 need 200.00 received; otherwise the receipt could be refused
             // because its amounts differ and not because of the second discount line.
             capture.cur_formapago.front().nmontoreci = Decimal(200);
         },
         "más de una línea de descuento de facturas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, since one closes a cursor and another adds a line to capture.
        capture = {};
        prepareCursors();
        discountReceipt();
        auto s = source();
        c.arrange(s);
        dialogs.clear();
        // With Yes as the scripted answer, a false from prepare() cannot be put down to the
        // cashier declining.
        dialogs.answer(Dialogs::Yes);
        const QString before = testdb::snapshot(conn());
        apply::CashTransactionApply a(conn(), deskOf(""));
        a.useDiscounts(s);
        // prepare() is called directly, not through applyDiscount(), because run() would go on to
        // post the receipt.
        EXPECT_FALSE(a.prepare(capture, header));
        EXPECT_TRUE(dialogs.last().text.contains(QString::fromUtf8(c.message))) << dialogs.last().text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    // With the payment prepared the receipt goes on to the cashier's question.
    capture = {};
    prepareCursors();
    discountReceipt();
    dialogs.clear();
    dialogs.answer(Dialogs::Yes);
    apply::CashTransactionApply a(conn(), deskOf(""));
    a.useDiscounts(source());
    // The counterpart of the refusals: the same steps without an arranged fault get through, so
    // each refusal above comes from its own change.
    EXPECT_TRUE(a.prepare(capture, header)) << dialogs.texts().join(u'|').toStdString();
}

// The invoices as the settlement reads them: the schema inline, one element per row and
// column, nulls left out, amounts and dates in plain and ISO form.
TEST(DiscountInvoicesXml, SchemaAndRows) {
    Cursor rows({QStringLiteral("ccodsesion"), QStringLiteral("nmontoapli"), QStringLiteral("dfecha"), QStringLiteral("ndias")});
    // The values show the conversions: "S1 " loses its trailing blank and 60.50 is written as
    // 60.5.
    rows.append({"S1 ", Decimal::fromString(u"60.50"), QDate(2026, 3, 1), qint64(30)});
    // A null amount and date next to a zero: the nulls give no element, while 0 is a value and is
    // written.
    rows.append({"S2", Value(), Value(), qint64(0)});
    const QString xml = cashdesk::discounts::invoicesXml(rows, QStringLiteral("cur_facdescuento"));
    QXmlStreamReader reader(xml);
    QStringList types, values;
    int rowsSeen = 0;
    bool inRow = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) {
            // The columns' end tags are consumed by readElementText() below, so the end tag that
            // matters here is the row's own.
            if (reader.isEndElement() && reader.name() == u"cur_facdescuento") inRow = false;
            continue;
        }
        // The schema also declares elements that hold others and have no type attribute; asking
        // for the attribute leaves just the columns.
        if (reader.namespaceUri() == u"http://www.w3.org/2001/XMLSchema" && reader.name() == u"element"
            && reader.attributes().hasAttribute(QStringLiteral("type")))
            types << reader.attributes().value(QStringLiteral("name")).toString() + u'='
                         + reader.attributes().value(QStringLiteral("type")).toString();
        else if (reader.name() == u"cur_facdescuento" && reader.namespaceUri().isEmpty()) {
            // The empty namespace sets a data row apart from the schema's elements.
            ++rowsSeen;
            inRow = true;
        } else if (inRow) {
            // readElementText() leaves the reader on the column's end tag, so the next pass goes
            // on to the following column with inRow still true.
            values << reader.name().toString() + u'=' + reader.readElementText();
        }
    }
    // atEnd() is also true once the reader has met an error, so malformed XML would end the loop
    // quietly without this check.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Types come in column order, and the nulls of the second row do not affect those of
    // nmontoapli and dfecha.
    EXPECT_EQ(types, (QStringList{"ccodsesion=xsd:string", "nmontoapli=xsd:decimal", "dfecha=xsd:date", "ndias=xsd:long"}));
    EXPECT_EQ(rowsSeen, 2);
    EXPECT_EQ(values, (QStringList{"ccodsesion=S1", "nmontoapli=60.5", "dfecha=2026-03-01", "ndias=30", "ccodsesion=S2",
                                   "ndias=0"}));
}

}  // namespace
