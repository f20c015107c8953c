// The rules inside the liquidation's accounting on both engines: the accrued-interest
// split and its registration, the exchange rate of a line (met_traetipocambio) and its
// refusal, a document that does not balance, client 0233's fund split and the client
// variants of the entry; every refusal leaves nothing written.
#include "EntryFixture.h"

#include "TestDb.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/cashdesk/apply/loanupdate/FundParameters.h"
#include "formas/members/liquidation/entry/ExchangeRate.h"
#include "formas/members/liquidation/entry/MultiCustodyEntry.h"
#include "schema/ServerCatalog.h"

#include <functional>

using namespace members::liquidation;

// The helpers change ctx, inputs and tables that every case of a test shares. run() undoes only
// what is written to the database inside its own transaction, so a loop must copy ctx (and inputs
// where it changes them) before a case and put them back afterwards, and clear rows it inserted
// itself.
class EntryRulesTest : public EntryTest {
protected:
    // Kind 4 to the ledger account 2200 with the given surplus, in a transaction rolled
    // back afterwards; `check` looks at the database before the rollback. With `multi`
    // the builder of several custody pairs runs instead of the single one.
    LoanStepAnswer run(const Decimal& surplus, const char* client = "", std::function<void(LiquidationEntry&)> check = {},
                       int kind = 4) {
        // Set for every kind, not only kind 4, and left in inputs when run() returns.
        inputs.txtccuenconta = QStringLiteral("2200");
        // Opened before the entry number is claimed, so that the rollback takes back the claim
        // along with the entry.
        Transaction tx(conn());
        EntryArguments args = arguments(kind, surplus);
        args.entryNumber = JournalEntryWriter(conn()).claimNumber(QStringLiteral("LIQ")).number;
        const Installation in = Installation::fixed(QString::fromLatin1(client));
        LoanStepAnswer a;
        if (multi) {
            // `check` takes a LiquidationEntry&, and this builder can be passed to it too, so the
            // same expectations read the lines of either builder.
            MultiCustodyEntry e(conn(), ctx, in, today, inputs, &tx);
            a = e.met_generasient2(args);
            // Called whether or not the run went through, so a check must cope with a refused run,
            // whose lines may be empty. It has to happen here because the builder ends with this
            // block and its rows with the rollback.
            if (check) check(e);
        } else {
            LiquidationEntry e = entry(tx, client);
            a = e.met_generasiento(args);
            if (check) check(e);
        }
        tx.rollback();
        return a;
    }
    bool multi = false;
    // One instalment of OP-1 with interest accrued but not yet collected. Its account 1350 differs
    // from the loan's own interest account 4300, which lets a test tell the two parts of the split
    // apart, and R77 is the receipt looked for in the record.
    void accrued(const char* cutoff, int amount) {
        AccruedInstalmentInterest a;
        a.cnumoperac = QStringLiteral("OP-1");
        a.dfechacort = QDateTime(QDate::fromString(QString::fromLatin1(cutoff), Qt::ISODate), QTime(0, 0));
        a.nintdeveng = Decimal(amount);
        a.nmtointere = Decimal(50);
        a.cinterxcob = QStringLiteral("1350");
        a.ntipocambi = Decimal(1);
        a.cnumrecibo = QStringLiteral("R77");
        ctx.cur_planideveng.append(a);
    }
    // The instalment as cancelled by the liquidation, with its row in plenvitran at nintdeveng 0.
    // The run is expected to raise that field, so a test finds the rows it reached by asking for
    // nintdeveng > 0.
    void taken(const char* cutoff) {
        CancelledInstalment i;
        i.cnumoperac = QStringLiteral("OP-1");
        i.dfechacort = QDateTime(QDate::fromString(QString::fromLatin1(cutoff), Qt::ISODate), QTime(0, 0));
        ctx.cur_aplicdeven.append(i);
        // The same QDateTime goes into the list and the table, so the two agree on the cutoff
        // exactly. The insert happens before run() opens its transaction, so the rollback does not
        // remove this row.
        insert(QStringLiteral("plenvitran"), {{"cidasociad", "100"}, {"cinstuasoc", "I1"}, {"ctipoplani", "01"}, {"ccodigener", "L1"},
                                              {"dfechacort", i.dfechacort}, {"cnumoperac", "OP-1"}, {"ccodigolin", "L1"},
                                              {"corigdeduc", "CR"}, {"cstatuspla", "A"}, {"nintdeveng", 0}});
    }
    void interest(int amount) {
        // Row 1 is the loan OP-1; SetUp appends the product first, as row 0.
        ctx.curliquidacion.edit(1, [&](SettlementLine& l) { l.nmtointere = Decimal(amount); });
    }
};

TEST_P(EntryRulesTest, TheAccruedInterestIsSplitAndRegistered) {
    QList<Params> calls;
    // Stands in for the procedure: it keeps the arguments and reports success without writing a
    // row, so crtransdvg must stay empty when the run goes this way.
    ServerCatalog::instance().addProcedure(QStringLiteral("Usp_Gen_Credito_IngresaTransDvg_Filter"), [&](const ServerCall& call) {
        calls << call.args;
        return true;
    });
    registered << QStringLiteral("Usp_Gen_Credito_IngresaTransDvg_Filter");
    struct Case {
        const char* name;
        bool pending, procedure;
        QString interestLines, items, record;
        int calls;
        int interest = 100;
    };
    // Both builders are held to the same expected texts.
    for (const bool severalPairs : {false, true})
    for (const Case& c : {
             // Of 100 of interest, the 40 + 20 accrued go to 1350 and the other 40 to 4300. When
             // the interest is only 50, the earlier cutoff takes its full 40 and the later one the
             // 10 left, and 4300 gets no line at all.
             Case{"40 and 20 accrued of 100", true, false,
                  "1350 CR 60.00 Liquidación transac: OP-1 | 4300 CR 40.00 Liquidación transac: OP-1", "40 20",
                  "100/OP-1/60/R77/LIQUIDACIONES", 0},
             Case{"through the procedure", true, true,
                  "1350 CR 60.00 Liquidación transac: OP-1 | 4300 CR 40.00 Liquidación transac: OP-1", "40 20", "", 1},
             Case{"nothing accrued", false, false, "4300 CR 100.00 Liquidación transac: OP-1", "", "", 0},
             // Interest below what was accrued: all of it on the accrued-interest account.
             Case{"50 of 60 accrued", true, false, "1350 CR 50.00 Liquidación transac: OP-1", "40 10",
                  "100/OP-1/50/R77/LIQUIDACIONES", 0, 50},
             Case{"60 of 60 accrued", true, false, "1350 CR 60.00 Liquidación transac: OP-1", "40 20",
                  "100/OP-1/60/R77/LIQUIDACIONES", 0, 60},
         }) {
        SCOPED_TRACE(std::string(c.name) + (severalPairs ? ", several custody pairs" : ""));
        multi = severalPairs;
        const LiquidationContext kept = ctx;
        calls.clear();
        // The rows that taken() added for the case before are outside any rollback, so they are
        // deleted here; otherwise "nothing accrued" would still find instalments.
        execAll("DELETE FROM plenvitran");
        // On in every case, so "nothing accrued" shows that the split depends on pending
        // instalments and not on this value alone.
        ctx.values.vpbc_devengo = QStringLiteral("S");
        ctx.switches.prp_actudvgusp = c.procedure ? QStringLiteral("S") : QStringLiteral("N");
        interest(c.interest);
        if (c.pending) {
            accrued("2026-11-30", 40);
            accrued("2026-12-15", 20);
            taken("2026-11-30");
            taken("2026-12-15");
        }
        // Keeps the entry balanced as the interest changes. The product gives 510 and the loan
        // takes 300 + 5 + 7 besides its interest: 100 of interest leaves 98, and 50 leaves 148.
        const LoanStepAnswer a = run(Decimal(98 + 100 - c.interest), "", [&](LiquidationEntry& e) {
            QStringList interestLines;
            for (const DocLine& l : e.entryLines())
                if (l.account == u"1350" || l.account == u"4300")
                    interestLines << QStringLiteral("%1 %2 %3 %4").arg(l.account, l.side, l.amount.toString(2), l.detail);
            EXPECT_EQ(interestLines.join(QStringLiteral(" | ")), c.interestLines);
            // The table argument carries its own WHERE clause, and the order by cutoff makes "40
            // 10" mean 40 on the November instalment and 10 on the December one.
            EXPECT_EQ(rows(QStringLiteral("plenvitran WHERE nintdeveng > 0"), QStringLiteral("nintdeveng"),
                           QStringLiteral("dfechacort")),
                      c.items);
            EXPECT_EQ(rows(QStringLiteral("crtransdvg"), QStringLiteral("cidasociad, cnumoperac, nmtodeveng, cnumrecibo, cdetalle")),
                      c.record);
            EXPECT_CASH_INVARIANTS(conn());
        });
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        // An ASSERT and not an EXPECT, because calls[0] is read next and must exist.
        ASSERT_EQ(calls.size(), c.calls);
        if (c.calls > 0) {
            QStringList args;
            for (const Value& v : calls[0]) args << v.toString();
            args.removeFirst();   // the time of the run
            EXPECT_EQ(args, (QStringList{"100", "OP-1", "60.00", "R77", "LIQUIDACIONES"}));
        }
        ctx = kept;
    }
    multi = false;
}

TEST_P(EntryRulesTest, TheExchangeRateOfALine) {
    // The first three accounts differ only in crangocont, "A", a lower-case "d" and "I", and all
    // must give the buying rate of 500. Account 1304 must give the selling rate of 510.
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1301"}, {"cdescripci", "Compra"}, {"crangocont", "A"}});
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1302"}, {"cdescripci", "Compra"}, {"crangocont", "d"}});
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1303"}, {"cdescripci", "Compra"}, {"crangocont", "I"}});
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1304"}, {"cdescripci", "Venta"}, {"crangocont", "A1"}});
    insert(QStringLiteral("cotipocambio"), {{"ccodmoneda", "USD"}, {"dfechatipo", QDateTime(today, QTime(0, 0))},
                                            {"ntipocamco", Decimal(500)}, {"ntipocamve", Decimal(510)}});
    // Dated yesterday on purpose: the EUR case expects 0, so an earlier day's rate does not stand
    // in for today's.
    insert(QStringLiteral("cotipocambio"), {{"ccodmoneda", "EUR"}, {"dfechatipo", QDateTime(today.addDays(-1), QTime(0, 0))},
                                            {"ntipocamco", Decimal(600)}, {"ntipocamve", Decimal(610)}});
    struct Case {
        const char* currency;
        const char* account;
        int expected;
    };
    // Zero is the answer for "no rate", whatever the reason: account 9999 is not in the catalogue,
    // EUR has no row for today and JPY has no row at all. The caller has to treat it as a refusal,
    // not multiply by it.
    for (const Case& c : {Case{"USD", "1301", 500}, Case{"USD", "1302", 500}, Case{"USD", "1303", 500}, Case{"USD", "1304", 510},
                          Case{"USD", "9999", 0}, Case{"EUR", "1301", 0}, Case{"JPY", "1301", 0}}) {
        SCOPED_TRACE(std::string(c.currency) + " " + c.account);
        EXPECT_EQ(met_traetipocambio(conn(), QString::fromLatin1(c.currency), QString::fromLatin1(c.account), today),
                  Decimal(c.expected));
    }
}

// A loan in another currency: a missing rate (none in the rate table for the day, or
// 0.00 once rounded) fails the run before anything is written; a true rate below 1.00 is
// a rate.
TEST_P(EntryRulesTest, AMissingRateOrAnUnbalancedDocumentIsRefused) {
    // Only the loan row changes currency; the product stays in CRC.
    ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.ccodmoneda = QStringLiteral("USD"); });
    // The loan's account must be in the catalogue, since an account that is not there gets rate 0
    // and even the 0.99 case would be refused.
    insert(QStringLiteral("cocatalogo"), {{"ccuentacon", "1300"}, {"cdescripci", "Préstamos"}, {"crangocont", "A"}});
    struct Case {
        const char* name;
        Decimal rate;
        int loanPrincipal;
        QString message;
    };
    for (const Case& c : {
             // 0.004 rounds to 0.00 and so counts as no rate, while 0.99 is accepted. In the last
             // case the credits are 320 + 20 + 5 + 7 + 178 = 530 against 510 of debits, and the
             // message gives debits less credits, -20.00.
             Case{"no rate", Decimal(), 300, "No existe tipo de cambio para la cuenta: 1300"},
             Case{"a rate of 0.004", Decimal::fromString(QStringLiteral("0.004")), 300,
                  "No existe tipo de cambio para la cuenta: 1300"},
             Case{"a rate of 0.99", Decimal::fromString(QStringLiteral("0.99")), 300, ""},
             Case{"the lines do not balance", Decimal(1), 320,
                  "Los movimientos contables de la liquidación no cuadran: la diferencia entre débitos y créditos es de -20.00."
                  " La liquidación no se aplicó."},
         })
    for (const bool severalPairs : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (severalPairs ? ", several custody pairs" : ""));
        multi = severalPairs;
        const LiquidationContext kept = ctx;
        ctx.values.vpbn_sqlerror = 0;
        ctx.curliquidacion.edit(1, [&](SettlementLine& l) { l.nmtoprinci = Decimal(c.loanPrincipal); });
        // Rates are inserted outside run()'s transaction, so those of the case before are still
        // there and would hide a missing one.
        execAll("DELETE FROM cotipocambio");
        // A zero rate here means no row in the table at all, not a row holding zero.
        if (!c.rate.isZero())
            insert(QStringLiteral("cotipocambio"), {{"ccodmoneda", "USD"}, {"dfechatipo", QDateTime(today, QTime(0, 0))},
                                                    {"ntipocamco", c.rate}, {"ntipocamve", c.rate}});
        // Taken after the case's own rows are in place, so the comparison at the end measures only
        // what the run did.
        const QString before = testdb::snapshot(conn());
        QString during;
        const LoanStepAnswer a = run(Decimal(178), "", [&](LiquidationEntry& e) {
            // Counted while the transaction is still open. After the rollback both tables would
            // look untouched even if the run had written first and refused later.
            if (!c.message.isEmpty()) {
                EXPECT_TRUE(e.entryLines().empty());
                during = rows(QStringLiteral("coasientos"), QStringLiteral("COUNT(*)")) +
                         rows(QStringLiteral("codesgnoapli"), QStringLiteral("COUNT(*)"));
            }
        });
        EXPECT_EQ(a.ok, c.message.isEmpty()) << a.message.toStdString();
        EXPECT_EQ(a.message, c.message);
        EXPECT_EQ(a.title, QStringLiteral("Mensaje del sistema"));
        EXPECT_EQ(a.icon, Dialogs::Icon::Stop);
        // The refusal is also left in the context, as 1, for code that looks there and not at the
        // returned answer.
        EXPECT_EQ(ctx.values.vpbn_sqlerror, c.message.isEmpty() ? 0 : 1);
        // Two counts joined as text: "00" is no entry header and no entry line.
        if (!c.message.isEmpty()) EXPECT_EQ(during, QStringLiteral("00")) << "nothing written before the refusal";
        EXPECT_EQ(testdb::snapshot(conn()), before);
        ctx = kept;
    }
    multi = false;
}

TEST_P(EntryRulesTest, ClientVariants) {
    // Both definitions qualify as resignation charges and differ in their account, so a line on
    // 4610 proves that the first was used and 4620 would betray the second.
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "R1"}, {"cdetacargo", "Renuncia"}, {"ccuentacon", "4610"},
                                          {"caplisobre", "M"}, {"capliqrenu", "S"}});
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "R2"}, {"cdetacargo", "Renuncia 2"}, {"ccuentacon", "4620"},
                                          {"caplisobre", "M"}, {"capliqrenu", "S"}});
    struct Case {
        const char* client;
        int kind;
        QString description;   // the entry's, or the request's first part
        QString lastLine;
        QString origin;        // coridocume of a request
    };
    // The wording for kinds 1 and 3. Kind 4 has a comma after the first word and a space after
    // most of the others, so the two texts cannot be shared.
    const QString plain = QStringLiteral("Liquidación  Asociado :100,Ana Mora Solis,30/12/2026,Empresa Uno,Renunciado,Renuncia");
    for (const Case& c : {
             Case{"", 4,
                  "Liquidación,  Asociado :100,Ana Mora Solis, 30/12/2026, Empresa Uno, Renunciado, Renuncia",
                  "2200 CR 178.00 Sobrante de los ahorros", ""},
             // The resignation charges once, to the first definition, whatever their number.
             Case{"0414", 4, "Liquidación,  Asociado :100,Ana Mora Solis, 30/12/2026, Empresa Uno, Renunciado, Renuncia",
                  "4610 CR 12.00 Cargos cobrados en la liquidación.", ""},
             Case{"0055", 1, "Devolución de ahorros y cesantía, asoc. # :100,Ana Mora Solis,30/12/2026,Empresa Uno,Renunciado,Renuncia",
                  "1010 CR 178.00 Linea del sobrante de saldos de liquidación.", ""},
             // Kind 3 keeps its own text for 0055.
             Case{"0055", 3, plain, "20009 CR 178.00 Sobrante de los ahorros al producto: 0009-001", ""},
             Case{"0379", 1, plain, "1010 CR 178.00 Linea del sobrante de saldos de liquidación.", "ASO"},
             Case{"0272", 1, plain, "1010 CR 178.00 Linea del sobrante de saldos de liquidación.", "ASO"},
         })
    for (const bool severalPairs : {false, true}) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.kind) + (severalPairs ? ", several custody pairs" : ""));
        multi = severalPairs;
        const LiquidationContext kept = ctx;
        const PostingInputs keptInputs = inputs;
        inputs.chkcheque = c.kind == 1;
        // Kind 3 pays the surplus into another product, so the list needs one marked "S" for it.
        // productRow builds the account from the operation's first four characters: 0009-001 gives
        // 20009, the account of the expected last line.
        if (c.kind == 3) ctx.curliquidacion.append(productRow("0009-001", 178, 0, "S"));
        // Wrapped in a QByteArray so that the characters are compared and not the pointers.
        if (QByteArray(c.client) == "0414") {
            // 12 of resignation charges on the loan; the remainder the screen shows is the surplus.
            ctx.values.vlcn_montoso = Decimal(166);
            // The 12 comes out of the surplus, so the entry still balances: 300 + 20 + 5 + 7 + 12
            // + 166 = 510.
            LiquidationLoan loan;
            loan.cnumoperac = QStringLiteral("OP-1");
            loan.ncargotran = Decimal(12);
            ctx.curcrprestamo01.append(loan);
        }
        const LoanStepAnswer a = run(Decimal(c.kind == 4 && QByteArray(c.client) == "0414" ? 166 : 178), c.client,
                                     [&](LiquidationEntry& e) {
                                         // Kind 1 pays by a bank request, so its surplus line is
                                         // among the request's lines; for the other kinds it is in
                                         // the journal entry.
                                         const auto& lines = c.kind == 1 ? e.requestLines() : e.entryLines();
                                         // Guards lines.back(). In a lambda an ASSERT leaves only
                                         // the lambda, so the test itself goes on and still
                                         // reports the answer below.
                                         ASSERT_FALSE(lines.empty());
                                         EXPECT_EQ(text({lines.back()}), c.lastLine);
                                         if (c.kind == 1) {
                                             // The description is in a different table and column
                                             // by kind: cdescripc1 of the request here, cdescrip01
                                             // of the entry otherwise.
                                             EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("cdescripc1")), c.description);
                                             if (!c.origin.isEmpty())
                                                 EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("coridocume")), c.origin);
                                         } else {
                                             EXPECT_EQ(rows(QStringLiteral("coasientos"), QStringLiteral("cdescrip01")), c.description);
                                         }
                                         EXPECT_CASH_INVARIANTS(conn());
                                     },
                                     c.kind);
        EXPECT_TRUE(a.ok) << a.message.toStdString();
        ctx = kept;
        // Needed beside ctx, because chkcheque is set for kind 1 and must not reach a later case.
        inputs = keptInputs;
    }
    multi = false;
}

// Where the kinds' rows differ: the loan's own accrued-interest account (kinds 1, 3 and 4),
// the interest of a loan marked cval "S" (kind 4 leaves it out, so its entry cannot
// balance and is refused) and a charge row in another currency (kind 3 at rate 1).
TEST_P(EntryRulesTest, TheRowsByKind) {
    struct Case {
        const char* name;
        int kind;
        std::function<void(LiquidationContext&)> setup;
        QString interestLine, message;
    };
    // The switch and the cursor go together: one turns the loan's own account on, the other
    // supplies it. The trailing blank in "OP-1 " is deliberate, as the operation must still be
    // matched with the list's "OP-1" for 1360 to appear.
    const auto ownAccount = [](LiquidationContext& ctx) {
        ctx.switches.prp_ccuoperdev = QStringLiteral("S");
        ctx.curCrInDev = Cursor(QStringList{"cnumoperac", "cinterxcob"});
        ctx.curCrInDev.append({QStringLiteral("OP-1 "), QStringLiteral("1360")});
    };
    const auto markedS = [](LiquidationContext& ctx) {
        ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.cval = QStringLiteral("S"); });
    };
    // The row keeps the loan's amounts and accounts and becomes a charge in USD. No rate is
    // inserted, so kind 4 has to refuse it, while kind 3 goes through with 20.00 unchanged.
    const auto foreignCharge = [](LiquidationContext& ctx) {
        ctx.curliquidacion.edit(1, [](SettlementLine& l) {
            l.ctipo = QStringLiteral("CRG");
            l.ccodmoneda = QStringLiteral("USD");
        });
    };
    for (const Case& c : {
             Case{"own account, kind 4", 4, ownAccount, "1360 CR 20.00", ""},
             Case{"own account, kind 3", 3, ownAccount, "1360 CR 20.00", ""},
             Case{"own account, kind 5", 5, ownAccount, "4300 CR 20.00", ""},
             Case{"cval S, kind 5", 5, markedS, "4300 CR 20.00", ""},
             Case{"cval S, kind 4", 4, markedS, "",
                  "Los movimientos contables de la liquidación no cuadran: la diferencia entre débitos y créditos es de 20.00."
                  " La liquidación no se aplicó."},
             Case{"a foreign charge row, kind 3", 3, foreignCharge, "4300 CR 20.00", ""},
             Case{"a foreign charge row, kind 4", 4, foreignCharge, "", "No existe tipo de cambio para la cuenta: 1300"},
         }) {
        SCOPED_TRACE(c.name);
        const LiquidationContext kept = ctx;
        const PostingInputs keptInputs = inputs;
        ctx.values.vpbn_sqlerror = 0;
        c.setup(ctx);
        if (c.kind == 3) ctx.curliquidacion.append(productRow("0009-001", 178, 0, "S"));
        // The transit account is filled in for every kind, but only kind 5 ticks the box that goes
        // with it.
        inputs.txtccuentacont0 = QStringLiteral("2300");
        inputs.chktransitoria = c.kind == 5;
        const LoanStepAnswer a = run(Decimal(178), "", [&](LiquidationEntry& e) {
            QStringList interest;
            for (const DocLine& l : e.entryLines())
                if (l.account == u"1360" || l.account == u"4300") interest << l.account + u' ' + l.side + u' ' + l.amount.toString(2);
            // A refused run has no interest line here, which is why the refused cases expect an
            // empty text.
            EXPECT_EQ(interest.join(QStringLiteral(" | ")), c.interestLine);
        }, c.kind);
        EXPECT_EQ(a.message, c.message);
        ctx = kept;
        inputs = keptInputs;
    }
}

// The custody lines after the rows: the origin debited with what the destination receives
// (its principal, and the interest it held on its interest account), the destination or,
// with the change at liquidation, the liquidation account credited; each kind's texts.
TEST_P(EntryRulesTest, TheCustodyLines) {
    struct Case {
        const char* name;
        int kind;
        const char* custody;   // vpbc_ccustofirme
        const char* toAccount; // vpbc_ccambliqut
        QString lines;
    };
    // The origin's row holds 400 of principal and no interest, yet 430 is handed over. The 30 of
    // difference is the interest it held, debited to its interest account 50002.
    const QString origin = QStringLiteral("20002 DB 400.00 Liquidación del producto custodia origen: 0002-001 | 50002 DB 30.00"
                                          " Liquidación del producto custodia origen: 0002-001");
    for (const Case& c : {
             Case{"custody, kind 4", 4, "C", "N",
                  origin + QStringLiteral(" | 20020 CR 430.00 Traspaso al producto custodia destino: 0020-001")},
             Case{"change at liquidation, kind 4", 4, "N", "S",
                  origin + QStringLiteral(" | 2200 CR 430.00 Traspaso a Cuenta Contable: 2200")},
             Case{"change at liquidation, kind 1's entry", 1, "N", "S",
                  origin + QStringLiteral(" | 2200 CR 430.00 Traspaso a cuenta contable: 2200")},
             Case{"neither", 4, "N", "N", ""},
         }) {
        SCOPED_TRACE(c.name);
        const LiquidationContext kept = ctx;
        ctx.values.vpbc_ccustofirme = QString::fromLatin1(c.custody);
        ctx.values.vpbc_ccambliqut = QString::fromLatin1(c.toAccount);
        ctx.values.vpbc_ccuentaliq = QStringLiteral("2200");
        ctx.values.vpbc_monedaliq = QStringLiteral("CRC");
        ctx.values.vpbn_nmtocusdesp = Decimal(430);
        // Marks "O" and "D" make these the origin and the destination of the custody. They are
        // appended after the loan, which stays at row 1 for the edit below.
        ctx.curliquidacion.append(productRow("0002-001", 400, 0, "O"));
        ctx.curliquidacion.append(productRow("0020-001", 0, 0, "D"));
        // Kind 1 without a surplus: the loan takes what the product leaves.
        if (c.kind == 1) ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.nmtoprinci = Decimal(478); });
        // With neither option on, the two custody rows stay in the list but must give no line, so
        // the amount handed over is set to zero as well.
        const bool balancedWithout = QByteArray(c.custody) == "N" && QByteArray(c.toAccount) == "N";
        if (balancedWithout) ctx.values.vpbn_nmtocusdesp = Decimal();
        // With surplus 0 the loan's principal of 478 closes the sum: 478 + 20 + 5 + 7 = 510. There
        // is then nothing to pay out, and kind 1 is checked on its journal entry.
        const LoanStepAnswer a = run(Decimal(c.kind == 1 ? 0 : 178), "", [&](LiquidationEntry& e) {
            QStringList custody;
            for (const DocLine& l : e.entryLines())
                if (l.detail.contains(QStringLiteral("ustodia")) || l.detail.startsWith(QStringLiteral("Traspaso")))
                    custody << QStringLiteral("%1 %2 %3 %4").arg(l.account, l.side, l.amount.toString(2), l.detail);
            EXPECT_EQ(custody.join(QStringLiteral(" | ")), c.lines);
            // The blank after "Traspaso a" matters: it selects the transfers to a ledger account
            // and skips "Traspaso al producto", whose reference is not checked here.
            for (const DocLine& l : e.entryLines())
                if (l.detail.startsWith(QStringLiteral("Traspaso a ")))
                    EXPECT_EQ(l.reference, c.kind == 1 ? QStringLiteral("LIQUI") : QStringLiteral("2200"));
            EXPECT_CASH_INVARIANTS(conn());
        }, c.kind);
        EXPECT_TRUE(a.ok) << a.message.toStdString();
        ctx = kept;
    }
}

// Under the charges switch (client 0379) kind 1 takes the rows products first, then
// charges, then loans; the other kinds keep the list's order.
TEST_P(EntryRulesTest, TheChargesSwitchResortsKindOne) {
    // A charge of 3 appended after the loan, so list order and the resorted order differ. The
    // surplus passed to the runs falls from 178 to 175 to keep the balance.
    SettlementLine charge;
    charge.ctipo = QStringLiteral("CRG");
    charge.cnumoperac = QStringLiteral("C01");
    charge.nmtoprinci = Decimal(3);
    charge.ccuentacon = QStringLiteral("4100");
    charge.ctipomovim = QStringLiteral("CR");
    charge.ccodmoneda = QStringLiteral("CRC");
    ctx.curliquidacion.append(charge);
    struct Case {
        const char* client;
        int kind;
        QString order;   // the references of the rows' lines, in order
    };
    // The client and the kind are each changed alone: kind 1 without client 0379, and 0379 with
    // kind 4, both keep the loan before the charge.
    for (const Case& c : {Case{"0379", 1, "0001-001 C01 OP-1"}, Case{"", 1, "0001-001 OP-1 C01"},
                          Case{"0379", 4, "0001-001 OP-1 C01"}}) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.kind));
        const PostingInputs keptInputs = inputs;
        inputs.chkcheque = c.kind == 1;
        const LoanStepAnswer a = run(Decimal(175), c.client, [&](LiquidationEntry& e) {
            // A row can write several lines, such as principal and interest, so each reference is
            // kept once, where it first appears. The lines with reference "LIQUI" do not come from
            // a row and are left out.
            QStringList order;
            for (const DocLine& l : c.kind == 1 ? e.requestLines() : e.entryLines())
                if (l.reference != u"LIQUI" && !order.contains(l.reference)) order << l.reference;
            EXPECT_EQ(order.join(u' '), c.order);
        }, c.kind);
        EXPECT_TRUE(a.ok) << a.message.toStdString();
        inputs = keptInputs;
    }
}

// A loan's charges with no projected charge row: client 0020 posts the charges of the
// loan's period (fun_cargosperiodo); any other installation writes no charge line, so
// its entry cannot balance and is refused.
TEST_P(EntryRulesTest, ThePeriodChargesOf0020) {
    insert(QStringLiteral("crprestamo"), {{"cnumoperac", "OP-1"}, {"cidasociad", "100"}, {"ccodigolin", "L1"},
                                          {"nsaldocred", Decimal(300)}});
    // The charge reaches the loan through its credit line: P1 is linked to L1, the ccodigolin of
    // OP-1, and its amount of 7 equals the charges on the loan row.
    insert(QStringLiteral("crcodcargo"), {{"ccodigocar", "P1"}, {"cdetacargo", "Seguro"}, {"ccuentacon", "4700"},
                                          {"caplisobre", "P"}, {"caplicable", "M"}, {"nmontocarg", Decimal(7)}});
    insert(QStringLiteral("crcarapxli"), {{"ccodigolin", "L1"}, {"ccodigocar", "P1"}});
    // Removes the projected charge that SetUp adds, while the loan row keeps its 7 of charges.
    // Those 7 now need another source or the entry is short by exactly that much.
    ctx.curplcargospc01.clear();
    struct Case {
        const char* client;
        QString chargeLine, message;
    };
    for (const Case& c : {Case{"0020", "4700 CR 7.00 Cargos del periodo.", ""},
                          Case{"", "", "Los movimientos contables de la liquidación no cuadran: la diferencia entre débitos y"
                                       " créditos es de 7.00. La liquidación no se aplicó."}}) {
        SCOPED_TRACE(c.client);
        ctx.values.vpbn_sqlerror = 0;
        const LoanStepAnswer a = run(Decimal(178), c.client, [&](LiquidationEntry& e) {
            QStringList charges;
            for (const DocLine& l : e.entryLines())
                if (l.detail.startsWith(QStringLiteral("Cargos"))) charges << text({l});
            EXPECT_EQ(charges.join(QStringLiteral(" | ")), c.chargeLine);
            // The refused run has no entry lines, so the cash checks are made only where an entry
            // was built.
            if (!e.entryLines().empty()) EXPECT_CASH_INVARIANTS(conn());
        });
        EXPECT_EQ(a.message, c.message);
    }
}

// Client 0233: the loan's interest line split between the loan's interest account and
// the fund's, the fund settings read again for every interest line (kind 5 too).
TEST_P(EntryRulesTest, TheFundSplitOf0233) {
    using namespace cashdesk::apply::loanupdate;
    // The fakes below capture these by reference, so each case changes their answers without
    // registering them again.
    bool fundLine = true, answers = true, fails = false;
    QString fundAccount = QStringLiteral("2600");
    auto fake = [&](const QString& name, ServerRoutine routine) {
        registered << name;
        ServerCatalog::instance().addProcedure(name, std::move(routine));
    };
    fake(kFundParametersProcedure, [](const ServerCall& call) {
        return call.conn.exec(QStringLiteral("SELECT 'S' AS cusafonlin, NULL AS dfecinifon"), {}, call.out);
    });
    // Success with no row means that the credit line is not in the fund, which is different from a
    // failure.
    fake(kFundLineProcedure, [&](const ServerCall& call) {
        if (!fundLine) return true;
        return call.conn.exec(QStringLiteral("SELECT 2.5 AS ntasafonli, ? AS ccuentacon"), {fundAccount}, call.out);
    });
    QStringList asked;
    fake(kFundSplitProcedure, [&](const ServerCall& call) {
        QStringList args;
        // Numbers are written with two decimals so that the recorded call does not depend on how
        // an engine returns them.
        for (const Value& v : call.args) args << (v.isNumeric() ? v.toDecimal().toString(2) : v.toString());
        asked << args.join(u'|');
        if (fails) {
            if (call.message) *call.message = QStringLiteral("El fondo no responde");
            return false;
        }
        // Succeeds without an answer: the run must then post the interest whole, 20.00 on 4300.
        if (!answers) return true;
        // Seven tenths to the line's own account, the rest to the fund.
        const Decimal amount = call.args[3].toDecimal();
        // The fund's part is found by subtraction, so the two always add up to the amount: 20.00
        // gives 14.00 and 6.00, and 5.00 gives 3.50 and 1.50.
        const Decimal own = (amount * Decimal::fromString(QStringLiteral("0.7"))).rounded(2);
        return call.conn.exec(QStringLiteral("SELECT ? AS nmtointere, ? AS nmtointfon"), {own, amount - own}, call.out);
    });
    const Installation in = Installation::fixed(QStringLiteral("023300"), {}, {kFundParametersProcedure, kFundLineProcedure});
    struct Case {
        const char* name;
        int kind;
        bool fundLine, answers, fails;
        QString interestLines, message;
        QString fund = QStringLiteral("2600");
    };
    // Forty characters do not fit the account of an entry line, so the write itself fails after
    // the split has been answered.
    const QString tooLong(40, u'9');
    for (const Case& c : {
             Case{"the fund in use", 4, true, true, false, "4300 CR 14.00 | 2600 CR 6.00", ""},
             Case{"kind 5 refreshes the fund too", 5, true, true, false, "4300 CR 14.00 | 2600 CR 6.00", ""},
             Case{"a line outside the fund", 4, false, true, false, "4300 CR 20.00", ""},
             Case{"no split answered", 4, true, false, false, "4300 CR 20.00", ""},
             Case{"the split fails", 4, true, true, true, "", "El fondo no responde"},
             Case{"the fund's line cannot be written", 4, true, true, false, "",
                  "No se pudo guardar el asiento de la liquidación.", tooLong},
         }) {
        SCOPED_TRACE(c.name);
        fundLine = c.fundLine;
        answers = c.answers;
        fails = c.fails;
        fundAccount = c.fund;
        asked.clear();
        const PostingInputs keptInputs = inputs;
        // run() is not used here because the installation needs its list of procedures, so the
        // accounts and the entry number are prepared by hand.
        inputs.txtccuenconta = QStringLiteral("2200");
        inputs.txtccuentacont0 = QStringLiteral("2300");
        inputs.chktransitoria = c.kind == 5;
        ctx.values.vpbn_sqlerror = 0;
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(conn());
            EntryArguments args = arguments(c.kind, Decimal(178));
            args.entryNumber = JournalEntryWriter(conn()).claimNumber(QStringLiteral("LIQ")).number;
            LiquidationEntry e(conn(), ctx, in, today, inputs, &tx);
            const LoanStepAnswer a = e.met_generasiento(args);
            // Only the first line of the message is compared; what may follow it, such as a
            // database's own error text, can differ between engines.
            EXPECT_EQ(a.message.section(u'\n', 0, 0), c.message);
            QStringList interest;
            for (const DocLine& l : e.entryLines())
                if (l.account == u"4300" || l.account == u"2600") interest << l.account + u' ' + l.side + u' ' + l.amount.toString(2);
            EXPECT_EQ(interest.join(QStringLiteral(" | ")), c.interestLines);
            // The list must hold exactly one call: the split is asked for once, for the interest
            // of 20.00, and not for principal, arrears or charges.
            if (c.fundLine) EXPECT_EQ(asked, QStringList{QStringLiteral("100|OP-1|L1|20.00")});
            if (a.ok) EXPECT_CASH_INVARIANTS(conn());
            tx.rollback();
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
        inputs = keptInputs;
    }
    // The last case left the long account in place, which would make the request below fail too.
    fundAccount = QStringLiteral("2600");

    // A request is a bank document: once the loan's line has read the fund in force, every
    // line after it is split (the products before it are not), the surplus line too.
    fundLine = answers = true;
    fails = false;
    inputs.chkcheque = true;
    {
        Transaction tx(conn());
        LiquidationEntry e(conn(), ctx, in, today, inputs, &tx);
        const LoanStepAnswer a = e.met_generasiento(arguments(1, Decimal(178)));
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        QStringList accounts, fund;
        for (const DocLine& l : e.requestLines()) {
            accounts << l.account;
            if (l.account == u"2600") fund << l.amount.toString(2);
        }
        // The product's two lines stand alone; from 1300 on, each account is followed by the
        // fund's 2600.
        EXPECT_EQ(accounts.join(u' '), QStringLiteral("20001 50001 1300 2600 4300 2600 4400 2600 4500 2600 1010 2600"));
        // Three tenths of each line from the loan on: 300 gives 90.00, 20 gives 6.00, 5 gives
        // 1.50, 7 gives 2.10 and the surplus of 178 gives 53.40.
        EXPECT_EQ(fund.join(u' '), QStringLiteral("90.00 6.00 1.50 2.10 53.40"));
        // Two lines for the product and two for each of the five that are split make 12 rows, so
        // the fund's lines are stored and not only held in memory.
        EXPECT_EQ(rows(QStringLiteral("badetadocu"), QStringLiteral("COUNT(*)")), QStringLiteral("12"));
        EXPECT_CASH_INVARIANTS(conn());
        tx.rollback();
    }
}

VELNOR_DB_TEST_SUITE(EntryRulesTest);
