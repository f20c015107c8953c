// The accounting of a liquidation with several custody pairs on both engines: every
// pay-out kind with and without a surplus (headers, lines, counter, link row, pay-out
// reference, summary), each document balanced and rolled back clean; the custody pairs
// (four pairs, a later match overwriting, a destination no pair reaches, the transfer to
// the liquidation account); a missing rate in the kinds that write no surplus line; the
// request number drawn beside a request saved at the same moment.
#include "EntryFixture.h"

#include "ForwardingConnection.h"
#include "TestDb.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "formas/members/liquidation/entry/MultiCustodyEntry.h"
#include "schema/ServerCatalog.h"

#include <QRegularExpression>

#include <functional>
#include <thread>

using namespace members::liquidation;

// Checks the multi-custody entry at two levels: whole runs of met_generasient2 inside transactions
// that are rolled back, and the custody lines alone, taken straight from the line builder. SetUp
// puts two custody pairs into the context, but the product rows they refer to are added by the
// tests that need them. Tests that need a statement to fail or the clock reads counted build the
// entry on a forwarding connection instead of the fixture's own. The last test commits, because it
// lets two connections compete for request numbers.
class MultiCustodyEntryTest : public EntryTest {
protected:
    // The base set-up comes first because the values below are laid over the context it prepares.
    // A skip or a fatal failure there returns only from the base method, so it has to be asked for
    // here before going on.
    void SetUp() override {
        EntryTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ctx.switches.prp_cusamaspcu = QStringLiteral("S");
        LiquidationValues& v = ctx.values;
        v.vpbc_cmonelocal = QStringLiteral("CRC");
        // With C the custody products move pair by pair. TheCustodyPairs later sets N to reach the
        // transfer to the liquidation account instead.
        v.vpbc_ccustofirme = QStringLiteral("C");
        // Origins and destinations are matched by position: 0002 goes to 0020 and 0003 to 0030.
        // The two empty places are unused pairs.
        v.vpbc_cprocusor = {QStringLiteral("0002"), QStringLiteral("0003"), QString(), QString()};
        v.vpbc_cprocusde = {QStringLiteral("0020"), QStringLiteral("0030"), QString(), QString()};
        // The sum of the two origins that twoPairs adds, 100 + 250.
        v.vpbn_nmtocusdesp = Decimal(350);
    }
    // Two origins of 100 and 250 and their two destinations, empty before the pairs fill them.
    void twoPairs() {
        // The last argument gives the row's role: O for an origin, D for a destination. The codes
        // start with the pair codes set in SetUp, which is how a row finds its pair.
        ctx.curliquidacion.append(productRow("0002-001", 100, 0, "O"));
        ctx.curliquidacion.append(productRow("0003-001", 250, 0, "O"));
        ctx.curliquidacion.append(productRow("0020-001", 0, 0, "D"));
        ctx.curliquidacion.append(productRow("0030-001", 0, 0, "D"));
    }
    // OP-1's accrued interest of 60.00 (account 1350) on its 30 November instalment, which the
    // liquidation cancels, with the accrual switch on.
    void accrueSixty() {
        // Needs the loan row's interest raised to 100 by the caller, as both tests using it do: 60
        // of it then goes to account 1350 and the remaining 40 to 4300.
        ctx.values.vpbc_devengo = QStringLiteral("S");
        AccruedInstalmentInterest accrued;
        accrued.cnumoperac = QStringLiteral("OP-1");
        accrued.dfechacort = QDateTime(QDate(2026, 11, 30), QTime(0, 0));
        accrued.nintdeveng = Decimal(60);
        accrued.nmtointere = Decimal(60);
        accrued.cinterxcob = QStringLiteral("1350");
        accrued.ntipocambi = Decimal(1);
        accrued.cnumrecibo = QStringLiteral("R77");
        ctx.cur_planideveng.append(accrued);
        CancelledInstalment cut;
        cut.cnumoperac = QStringLiteral("OP-1");
        // The cancelled instalment carries the same operation and the same cut-off date as the
        // accrued one, so that the two rows describe one instalment.
        cut.dfechacort = accrued.dfechacort;
        ctx.cur_aplicdeven.append(cut);
    }
    // Always runs on the fixture's connection, so the transaction passed in has to be open on that
    // same connection. Tests with a forwarding connection construct the entry themselves.
    MultiCustodyEntry multiEntry(Transaction& tx, const char* client = "") {
        return MultiCustodyEntry(conn(), ctx, Installation::fixed(QString::fromLatin1(client)), today, inputs, &tx);
    }
    // The custody lines the builder of the given rules makes, as text.
    QString custodyText(const RowRules& rules) {
        EntryLineBuilder b(ctx, Installation::fixed(QString()), rules, [](const QString&, const QString&) { return Decimal(1); });
        std::vector<DocLine> lines;
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded here and the lines made so far are still returned.
        EXPECT_TRUE(b.pairedCustodyLines(&lines)) << b.failure().toStdString();
        return text(lines);
    }
};

namespace {
// Debits of 510.00 against credits of 332.00: the difference is the 178.00 of surplus used by the
// cases below.
const char* const kRows =
    "20001 DB 500.00 Liquidación transac: 0001-001 | 50001 DB 10.00 Liquidación transac: 0001-001 | 1300 CR 300.00 Liquidación"
    " transac: OP-1 | 4300 CR 20.00 Liquidación transac: OP-1 | 4400 CR 5.00 Interés moroso. | 4500 CR 7.00 Cargos de"
    " proyección.";
// Balanced in itself, 350.00 on each side, so it can follow the rows of any document without
// changing the surplus.
const char* const kCustody =
    "20002 DB 100.00 Liquidación del producto custodia origen: 0002-001 | 20003 DB 250.00 Liquidación del producto custodia"
    " origen: 0003-001 | 20020 CR 100.00 Traspaso al producto custodia destino: 0020-001 | 20030 CR 250.00 Traspaso al"
    " producto custodia destino: 0030-001";
}  // namespace

// Runs each pay-out kind against one table of expected texts. In every case the custody lines
// close the document that carries the liquidation's rows: the request for kind 1 with a surplus,
// otherwise the entry.
TEST_P(MultiCustodyEntryTest, EveryPayoutKindWithAndWithoutSurplus) {
    // The member's bank B1 belongs to the institution 01 of the bank account 100-2.
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B1"}, {"cnombinstb", "Banco Uno"}, {"ccodinstit", "01"}});
    // The account is at the right institution but is not the default one, so the transfer case has
    // to report that there is no default account.
    insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"cctabancas", "555-1"}, {"ctipoctaba", "01"},
                                          {"ccodbanca", "B1"}, {"ccuentadef", "N"}});
    // Added once for all cases; the setups below only change the loan row or append to the list.
    twoPairs();
    const QString rowLines = QString::fromUtf8(kRows), custody = QString::fromUtf8(kCustody);
    const QString kSep = QStringLiteral(" | ");
    // Without a surplus the loan takes what the product leaves.
    const QString rowsWithout = QString(rowLines).replace(QStringLiteral("1300 CR 300.00"), QStringLiteral("1300 CR 478.00"));
    const QString surplusLine = QStringLiteral("1010 CR 178.00 Linea del sobrante de saldos de liquidación.");
    // Kinds 1 and 3 expect this description and kinds 4 and 5 the next one. They differ only in a
    // comma and in the spaces after the commas, and the comparison is exact, so the two must not
    // be merged.
    const QString plain = QStringLiteral("Liquidación  Asociado :100,Ana Mora Solis,30/12/2026,Empresa Uno,Renunciado,Renuncia");
    const QString ledger = QStringLiteral("Liquidación,  Asociado :100,Ana Mora Solis, 30/12/2026, Empresa Uno, Renunciado, Renuncia");
    // As the last member with a default, midnight can be left out of a case. Only the entry of
    // kind 1 passes false.
    struct Case {
        const char* name;
        int kind;
        int surplus;
        std::function<void(PostingInputs&, LiquidationContext&)> setup;
        QString request, requestLines, entry, entryLines;
        qint64 counter;
        QString link, reference, note;
        bool midnight = true;
    };
    auto cheque = [](PostingInputs& in, LiquidationContext&) { in.chkcheque = true; };
    // 478 is the loan's 300 plus the 178 of surplus: 478 + 20 + 5 + 7 gives 510.00, the total of
    // the debits.
    auto noSurplus = [](LiquidationContext& ctx) {
        ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.nmtoprinci = Decimal(478); });
    };
    // The values follow the column list read further down: account, type, number and so on to the
    // empty cstatusnde, which leaves the closing slash.
    const QString request15 = QStringLiteral("100-2/ORD/15/O/S/N/%1/P/L-41/BAN/100/178/0/N/");
    for (const Case& c : {
             Case{"kind 1 by cheque", 1, 178, cheque, request15.arg(QStringLiteral("C")),
                  rowLines + kSep + surplusLine + kSep + custody, {}, {}, 16, {}, "ORD/15/100-2",
                  "Tipo: BAN, Asiento: No genero, Doc: ORD:0. Banco: Banco Central, Cuenta: 100-2 Solicitud de Cheque # 15"},
             Case{"kind 1 by transfer, no default account", 1, 178,
                  [](PostingInputs& in, LiquidationContext&) {
                      in.chkcheque = true;
                      in.opgtipsolic = 2;
                  },
                  request15.arg(QStringLiteral("T")), rowLines + kSep + surplusLine + kSep + custody, {}, {}, 16, {},
                  "ORD/15/100-2",
                  "Tipo: BAN, Asiento: No genero, Doc: ORD:0. Banco: Banco Central, Cuenta: 100-2 Solicitud de Transferencia"
                  " # 15 -Cuenta del asociado: No tiene cuenta predeterminada."},
             Case{"kind 1 without surplus", 1, 0, [&](PostingInputs&, LiquidationContext& ctx) { noSurplus(ctx); }, {}, {},
                  "LIQ/0000000005/N/N/S/" + plain, rowsWithout + kSep + custody, 15, {}, "LIQ/0000000005/ ",
                  "Tipo: LIQ, Asiento: 0000000005.", false},
             Case{"kind 3", 3, 178,
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      // The surplus goes to a product of the member, so a row for it with the role
                      // S and the full 178 has to be in the list.
                      in.chkproducto = true;
                      ctx.curliquidacion.append(productRow("0009-001", 178, 0, "S"));
                  },
                  {}, {}, "LIQ/0000000005/N/S/S/" + plain,
                  rowLines + QStringLiteral(" | 20009 CR 178.00 Sobrante de los ahorros al producto: 0009-001 | ") + custody, 15,
                  {}, "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: PRO."},
             Case{"kind 3 without surplus", 3, 0, [&](PostingInputs&, LiquidationContext& ctx) { noSurplus(ctx); }, {}, {},
                  "LIQ/0000000005/N/S/S/" + plain, rowsWithout + kSep + custody, 15, {}, "LIQ/0000000005/ ",
                  "Tipo: LIQ, Asiento: 0000000005."},
             Case{"kind 4", 4, 178, [](PostingInputs& in, LiquidationContext&) { in.txtccuenconta = QStringLiteral("2200"); }, {},
                  {}, "LIQ/0000000005/N/N/S/" + ledger,
                  rowLines + QStringLiteral(" | 2200 CR 178.00 Sobrante de los ahorros | ") + custody, 15, {},
                  "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: Cta Conta:2200."},
             Case{"kind 4 without surplus", 4, 0,
                  [&](PostingInputs& in, LiquidationContext& ctx) {
                      // The account is still filled in, yet no 2200 line is expected: the surplus
                      // decides whether the line is written, not the account.
                      in.txtccuenconta = QStringLiteral("2200");
                      noSurplus(ctx);
                  },
                  {}, {}, "LIQ/0000000005/N/N/S/" + ledger, rowsWithout + kSep + custody, 15, {}, "LIQ/0000000005/ ",
                  "Tipo: LIQ, Asiento: 0000000005."},
             Case{"kind 5", 5, 178,
                  [](PostingInputs& in, LiquidationContext&) {
                      // The surplus passes through 2300. The request debits it there, the entry
                      // credits it, and the link row holds the request's account, number and type.
                      // The custody lines belong to the entry only.
                      in.chktransitoria = true;
                      in.txtccuentacont0 = QStringLiteral("2300");
                  },
                  request15.arg(QStringLiteral("C")),
                  surplusLine + QStringLiteral(" | 2300 DB 178.00 Linea del sobrante de saldos de liquidación."),
                  "LIQ/0000000005/N/N/S/" + ledger, rowLines + QStringLiteral(" | 2300 CR 178.00 Sobrante de los ahorros | ") + custody,
                  16, "100/41/100-2/15/ORD", "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: Cta Conta:2300."},
             // Left open by the screen: no request and no link row, the entry of the rows.
             Case{"kind 5 without surplus", 5, 0,
                  [&](PostingInputs& in, LiquidationContext& ctx) {
                      in.chktransitoria = true;
                      in.txtccuentacont0 = QStringLiteral("2300");
                      noSurplus(ctx);
                  },
                  {}, {}, "LIQ/0000000005/N/N/S/" + ledger, rowsWithout + kSep + custody, 15, {}, "LIQ/0000000005/ ",
                  "Tipo: LIQ, Asiento: 0000000005."},
         }) {
        SCOPED_TRACE(c.name);
        // Kept before the run, because a run that writes a request is expected to replace this
        // property with L-41, while one that writes only an entry must leave it alone.
        const QString numberBefore = ctx.properties.prp_numliquidacion;
        rolledBack(c.setup, [&](Transaction& tx) {
            MultiCustodyEntry e = multiEntry(tx);
            // A number is claimed whenever an entry is expected, so kind 1 claims one too when
            // there is no surplus.
            const LoanStepAnswer a = e.met_generasient2(claimedArguments(c.kind, c.surplus, !c.entry.isEmpty()));
            ASSERT_TRUE(a.ok) << a.message.toStdString();
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
            // Read before the rollback. With no request the text is empty, which is what the cases
            // without one compare with.
            EXPECT_EQ(rows(QStringLiteral("baencadocu"),
                           QStringLiteral("cctabancar, ctipodocum, nnumdocume, cstatusmov, cmovextern, ctransitom, ctiposolic,"
                                          " ctiposaldo, cnumoperac, ctipasient, cidasociad, nmontomovi, nnumeorden, cautoanula,"
                                          " cstatusnde")),
                      c.request);
            EXPECT_EQ(text(e.requestLines()), c.requestLines);
            // The fourth column is S for kind 3 with and without a surplus, and N for the other
            // kinds.
            EXPECT_EQ(rows(QStringLiteral("coasientos"),
                           QStringLiteral("ctipasient, cnumasient, cstatusasi, cmarcadoas, casieforan, cdescrip01")),
                      c.entry);
            EXPECT_EQ(text(e.entryLines()), c.entryLines);
            expectWritten(e, c.counter, c.link, c.reference, c.note);
            const LiquidationValues& v = ctx.values;
            EXPECT_EQ(v.vpbn_nmtocusdesp, Decimal(350)) << "the custody total is read, never changed";
            EXPECT_EQ(ctx.properties.prp_numliquidacion, c.request.isEmpty() ? numberBefore : QStringLiteral("L-41"));
            // Stays empty for the transfer as well, since the member has no default account to put
            // there.
            EXPECT_TRUE(ctx.properties.prp_ctasociado.isEmpty());
            if (!c.entry.isEmpty()) {
                const QDateTime dated = conn().scalar(QStringLiteral("SELECT dfechaasie FROM coasientos")).toDateTime();
                // Tested in both directions: kinds 3 to 5 must be dated at midnight, and the entry
                // of kind 1 must carry a time of day.
                EXPECT_EQ(dated.time() == QTime(0, 0), c.midnight) << dated.toString(Qt::ISODate).toStdString();
            }
            EXPECT_CASH_INVARIANTS(conn());
        });
    }
}

// The custody lines of the pairs as the builder makes them (the documents they go into
// must still balance, which the kinds above show).
TEST_P(MultiCustodyEntryTest, TheCustodyPairs) {
    // A reference into the context. It stays valid when the whole context is assigned back at the
    // end of each case, because the assignment changes the object in place.
    LiquidationValues& v = ctx.values;
    struct Case {
        const char* name;
        std::function<void()> setup;
        QString destinations;   // the custody lines on the credit side
    };
    // Keeps the credit lines and cuts each one to its first three words, so that "20020 CR 100.00
    // Traspaso al producto..." becomes "20020 CR 100.00".
    auto destinationsOf = [](const QString& lines) {
        QStringList out;
        for (const QString& l : lines.split(QStringLiteral(" | ")))
            if (l.contains(QStringLiteral(" CR "))) out << l.section(u' ', 0, 2);
        return out.join(QStringLiteral(" | "));
    };
    for (const Case& c : {
             Case{"four pairs",
                  [&] {
                      // Fills all four places, so the pair in the last one is reached too.
                      v.vpbc_cprocusor = {QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004"), QStringLiteral("0005")};
                      v.vpbc_cprocusde = {QStringLiteral("0020"), QStringLiteral("0030"), QStringLiteral("0040"), QStringLiteral("0050")};
                      // Each origin gets its own amount, 100 to 400, so a destination matched to
                      // the wrong pair shows up as a wrong figure.
                      int principal = 100;
                      for (const char* code : {"0002-001", "0003-001", "0004-001", "0005-001"}) {
                          ctx.curliquidacion.append(productRow(code, principal, 0, "O"));
                          principal += 100;
                      }
                      // The destinations are listed in another order than the pairs. The expected
                      // lines keep the order of the rows, and 0050 still takes the 400 of 0005.
                      for (const char* code : {"0050-001", "0020-001", "0040-001", "0030-001"})
                          ctx.curliquidacion.append(productRow(code, 0, 0, "D"));
                  },
                  "20050 CR 400.00 | 20020 CR 100.00 | 20040 CR 300.00 | 20030 CR 200.00"},
             // Pairs 1 and 2 send to one destination: the later pair's origin is what it takes.
             Case{"a later match overwrites",
                  [&] {
                      // The result is the 250 of the second origin, neither the sum of 350 nor the
                      // row's own principal of 7.
                      v.vpbc_cprocusde = {QStringLiteral("0020"), QStringLiteral("0020"), QString(), QString()};
                      ctx.curliquidacion.append(productRow("0002-001", 100, 0, "O"));
                      ctx.curliquidacion.append(productRow("0003-001", 250, 0, "O"));
                      ctx.curliquidacion.append(productRow("0020-001", 7, 0, "D"));
                  },
                  "20020 CR 250.00"},
             Case{"a destination no pair reaches keeps its own principal and interest",
                  [&] {
                      twoPairs();
                      // No pair names 0060, so its line is its own 40 + 5 = 45.
                      ctx.curliquidacion.append(productRow("0060-001", 40, 5, "D"));
                  },
                  "20020 CR 100.00 | 20030 CR 250.00 | 20060 CR 45.00"},
             Case{"a destination's own interest is added",
                  [&] {
                      ctx.curliquidacion.append(productRow("0002-001", 100, 0, "O"));
                      // The 100 of the origin takes the place of the principal, and the 12 of
                      // interest in the row is added to it.
                      ctx.curliquidacion.append(productRow("0020-001", 0, 12, "D"));
                  },
                  "20020 CR 112.00"},
         }) {
        SCOPED_TRACE(c.name);
        // Each setup appends rows and some change the pairs, so the context is put back after the
        // case; otherwise the next one would start with these rows.
        const LiquidationContext kept = ctx;
        c.setup();
        // Copied after the setup and before the builder runs. The amounts matched to the
        // destinations must appear in the lines only and not be written back into the rows.
        const std::vector<SettlementLine> before = ctx.curliquidacion.allRows();
        EXPECT_EQ(destinationsOf(custodyText(RowRules())), c.destinations);
        EXPECT_EQ(ctx.curliquidacion.allRows().size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(ctx.curliquidacion.allRows()[i].nmtoprinci, before[i].nmtoprinci) << "the line list is not changed";
        ctx = kept;
    }

    // The origin's interest once on its interest account; the transfer to the liquidation
    // account when the custody products do not move, with each kind's texts.
    ctx.curliquidacion.append(productRow("0002-001", 100, 20, "O"));
    ctx.curliquidacion.append(productRow("0020-001", 0, 0, "D"));
    EXPECT_EQ(custodyText(RowRules()),
              QStringLiteral("20002 DB 100.00 Liquidación del producto custodia origen: 0002-001 | 50002 DB 20.00 Liquidación del"
                             " producto custodia origen: 0002-001 | 20020 CR 100.00 Traspaso al producto custodia destino: 0020-001"));
    // These two switches together select the transfer: the origins are still debited, but one
    // credit to the liquidation account replaces the destination lines.
    v.vpbc_ccustofirme = QStringLiteral("N");
    v.vpbc_ccambliqut = QStringLiteral("S");
    v.vpbc_ccuentaliq = QStringLiteral("2210");
    v.vpbc_monedaliq = QStringLiteral("CRC");
    // The 100 of principal and the 20 of interest. The transfer takes its amount from this total,
    // so it has to agree with the two debits.
    v.vpbn_nmtocusdesp = Decimal(120);
    // One set of rules for each document that can carry the transfer; the one for the entry of
    // kind 1 keeps the defaults.
    RowRules request, entryOfKindOne, ledgerKinds;
    request.transferDetailCapital = true;
    // The second rule leaves the text alone: the expected line is the same as the request's. Only
    // the first one decides between "Cuenta Contable" and "cuenta contable".
    ledgerKinds.transferDetailCapital = ledgerKinds.transferReferenceIsAccount = true;
    const QString origin = QStringLiteral("20002 DB 100.00 Liquidación del producto custodia origen: 0002-001 | 50002 DB 20.00"
                                          " Liquidación del producto custodia origen: 0002-001 | ");
    EXPECT_EQ(custodyText(request), origin + QStringLiteral("2210 CR 120.00 Traspaso a Cuenta Contable: 2210"));
    EXPECT_EQ(custodyText(entryOfKindOne), origin + QStringLiteral("2210 CR 120.00 Traspaso a cuenta contable: 2210"));
    EXPECT_EQ(custodyText(ledgerKinds), origin + QStringLiteral("2210 CR 120.00 Traspaso a Cuenta Contable: 2210"));
    EXPECT_EQ(v.vpbn_nmtocusdesp, Decimal(120));
    // With both switches at N the debits of the origins disappear as well, not just the credit.
    v.vpbc_ccambliqut = QStringLiteral("N");
    EXPECT_EQ(custodyText(RowRules()), QString()) << "neither block: no custody line";
}

// A foreign-currency row without a rate for the day (the rate table holds none) fails
// the run, also where no surplus line is written; nothing is left written.
TEST_P(MultiCustodyEntryTest, AMissingRateFailsEveryKind) {
    // The loan takes everything, so no surplus line is written and the failure has to come from
    // the loan row itself.
    ctx.curliquidacion.edit(1, [](SettlementLine& l) {
        l.ccodmoneda = QStringLiteral("USD");
        l.nmtoprinci = Decimal(478);
    });
    inputs.txtccuenconta = QStringLiteral("2200");
    for (const int kind : {1, 3, 4, 5}) {
        SCOPED_TRACE(kind);
        // The failed run before this one left 1 here; without the reset the later check could pass
        // on the old value.
        ctx.values.vpbn_sqlerror = 0;
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(conn());
            EntryArguments args = arguments(kind, Decimal());
            // Claimed inside the transaction, so the rollback has to give the number back too, or
            // the snapshots would differ. Kind 1 needs one as well, as it writes an entry when
            // there is no surplus.
            args.entryNumber = JournalEntryWriter(conn()).claimNumber(QStringLiteral("LIQ")).number;
            MultiCustodyEntry e = multiEntry(tx);
            const LoanStepAnswer a = e.met_generasient2(args);
            EXPECT_FALSE(a.ok);
            EXPECT_EQ(a.message, QStringLiteral("No existe tipo de cambio para la cuenta: 1300"));
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 1);
            // Counted before the rollback: the run must fail before it stores any entry line, not
            // merely have its lines undone.
            EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("COUNT(*)")), QStringLiteral("0"));
            tx.rollback();
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The accrued interest's records failing (the payroll item, the accrual record) do not
// stop the liquidation, and leave its transaction usable on either engine.
TEST_P(MultiCustodyEntryTest, FailedAccrualRecordsAreTolerated) {
    // Raising the interest from 20 to 100 takes 80 from the surplus, which is why the runs below
    // are given 98 instead of 178.
    ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.nmtointere = Decimal(100); });
    accrueSixty();
    inputs.txtccuenconta = QStringLiteral("2200");
    ForwardingConnection failing(conn());
    // Matches just the two accrual statements, so the rest of the posting goes through as usual.
    failing.failing = QRegularExpression(QStringLiteral("UPDATE plenvitran|INSERT INTO crtransdvg"));
    Transaction tx(failing);
    // The entry and its transaction both have to use the forwarding connection, or the chosen
    // statements would not fail.
    MultiCustodyEntry e(failing, ctx, Installation::fixed(QString()), today, inputs, &tx);
    const LoanStepAnswer a = e.met_generasient2(claimedArguments(4, 98, true));
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The fourth and fifth lines, after the two debits and the loan's principal: the 100 of
    // interest split into 60 accrued and 40 of income.
    EXPECT_EQ(text({e.entryLines()[3], e.entryLines()[4]}),
              QStringLiteral("1350 CR 60.00 Liquidación transac: OP-1 | 4300 CR 40.00 Liquidación transac: OP-1"));
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back, at least to a savepoint. Reading the full count of lines here shows that the failures
    // were contained.
    EXPECT_EQ(rows(QStringLiteral("codesgnoapli"), QStringLiteral("COUNT(*)")), QString::number(e.entryLines().size()))
        << "the transaction is still usable";
    EXPECT_EQ(rows(QStringLiteral("crtransdvg"), QStringLiteral("COUNT(*)")), QStringLiteral("0"));
    EXPECT_CASH_INVARIANTS(conn());
    tx.rollback();
}

// The server's time is asked only for the accrued interest's record, which carries it:
// an entry without accrued interest asks for none.
TEST_P(MultiCustodyEntryTest, TheServerClockOnlyForAccruedInterest) {
    inputs.txtccuenconta = QStringLiteral("2200");
    for (const bool withAccrued : {false, true}) {
        SCOPED_TRACE(withAccrued ? "accrued interest" : "none accrued");
        const LiquidationContext kept = ctx;
        // Done in both rounds, so that the surplus is 98 each time and the accrued interest is the
        // only difference.
        ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.nmtointere = Decimal(100); });
        if (withAccrued) accrueSixty();
        ForwardingConnection watched(conn());
        Transaction tx(watched);
        MultiCustodyEntry e(watched, ctx, Installation::fixed(QString()), today, inputs, &tx);
        const LoanStepAnswer a = e.met_generasient2(claimedArguments(4, 98, true));
        ASSERT_TRUE(a.ok) << a.message.toStdString();
        // Exactly one read with accrued interest. A second read, or one made before knowing
        // whether there is any, breaks this check.
        EXPECT_EQ(watched.clockReads, withAccrued ? 1 : 0);
        EXPECT_EQ(rows(QStringLiteral("crtransdvg"), QStringLiteral("cidasociad, cnumoperac, nmtodeveng, cnumrecibo, cdetalle")),
                  withAccrued ? QStringLiteral("100/OP-1/60/R77/LIQUIDACIONES") : QString());
        tx.rollback();
        // Takes back the raised interest and the accrual rows before the next round.
        ctx = kept;
    }
}

// A transfer request names the member's account at the bank's institution: the default
// one (its IBAN, else its number), or why there is none; a failed read adds nothing.
TEST_P(MultiCustodyEntryTest, TheMemberAccountOfATransfer) {
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B1"}, {"cnombinstb", "Banco Uno"}, {"ccodinstit", "01"}});
    // A second institution, so that an account can exist and still not belong to the one the
    // paying account 100-2 is at.
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B2"}, {"cnombinstb", "Banco Dos"}, {"ccodinstit", "02"}});
    // An empty iban makes the run fall back on the number; isDefault is S or N as stored.
    struct Account {
        const char* bank;
        const char* number;
        const char* iban;
        const char* isDefault;
    };
    // The ending is what follows the request number in the destination note. The last member is
    // the text left in prp_ctasociado, which is filled only when a default account was found.
    struct Case {
        const char* name;
        std::vector<Account> accounts;
        bool readFails;
        QString ending, ctasociado;
    };
    const QString start = QStringLiteral("Tipo: BAN, Asiento: No genero, Doc: ORD:0. Banco: Banco Central, Cuenta: 100-2 Solicitud de"
                                         " Transferencia # 15");
    for (const Case& c : {
             Case{"the default account's IBAN", {{"B1", "555-1", "", "N"}, {"B1", "555-2", "CR02", "S"}}, false,
                  " -Cuenta del asociado: CR02", QString::fromUtf8(" nº CR02")},
             Case{"the default account's number", {{"B1", "555-1", "", "S"}}, false, " -Cuenta del asociado: 555-1",
                  QString::fromUtf8(" nº 555-1")},
             Case{"no default account", {{"B1", "555-1", "", "N"}}, false, " -Cuenta del asociado: No tiene cuenta predeterminada.", ""},
             Case{"accounts at another institution only", {{"B2", "777-1", "", "S"}}, false,
                  " -Cuenta del asociado: No tiene cuenta asignada para el banco elegido.", ""},
             Case{"the read fails", {{"B1", "555-1", "", "S"}}, true, "", ""},
         }) {
        SCOPED_TRACE(c.name);
        ForwardingConnection failing(conn());
        // Only the query that looks up the member's account fails. The run must still succeed,
        // with a note that stops after the request number.
        if (c.readFails) failing.failing = QRegularExpression(QStringLiteral("FROM asctasbanc a JOIN asinstbanc"));
        const QString before = testdb::snapshot(conn());
        {
            Transaction tx(failing);
            // Inserted inside the transaction, so the rollback removes them and each case sees
            // only its own accounts.
            for (const Account& a : c.accounts)
                insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"cctabancas", a.number}, {"ctipoctaba", "01"},
                                                      {"ccodbanca", a.bank}, {"ccuentadef", a.isDefault}, {"ccuentiban", a.iban}});
            PostingInputs in = inputs;
            in.chkcheque = true;
            in.opgtipsolic = 2;
            MultiCustodyEntry e(failing, ctx, Installation::fixed(QString()), today, in, &tx);
            // No entry number is claimed: kind 1 with a surplus writes a request only.
            const LoanStepAnswer a = e.met_generasient2(arguments(1, Decimal(178)));
            ASSERT_TRUE(a.ok) << a.message.toStdString();
            EXPECT_EQ(ctx.values.vpbc_destinoplata, start + c.ending);
            EXPECT_EQ(ctx.properties.prp_ctasociado, c.ctasociado);
            tx.rollback();
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A name with an apostrophe is stored as passed, in the request and its description.
TEST_P(MultiCustodyEntryTest, TextsAreStoredAsPassed) {
    inputs.chkcheque = true;
    Transaction tx(conn());
    EntryArguments args = arguments(1, Decimal(178));
    // The apostrophe would end a quoted SQL text if it were pasted into the statement. The double
    // space shows that the name is not tidied up either.
    args.memberName = QStringLiteral("Ana O'Neil  Solis");
    MultiCustodyEntry e = multiEntry(tx);
    const LoanStepAnswer a = e.met_generasient2(args);
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The same name is expected as the beneficiary and within the description. The second
    // description is empty, hence the closing slash.
    EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("cbenefbanc, cdescripc1, cdescripc2")),
              QStringLiteral("Ana O'Neil  Solis/Liquidación  Asociado :100,Ana O'Neil  Solis,30/12/2026,Empresa Uno,Renunciado,"
                             "Renuncia/"));
    EXPECT_CASH_INVARIANTS(conn());
    tx.rollback();
}

// A multi-custody liquidation and a request of another process saved on the same account
// at the same moment: distinct numbers from the counter, past the one typed by hand, no gap.
TEST_P(MultiCustodyEntryTest, RequestNumbersBesideAnotherSave) {
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    // The counter itself stays at 15, so both writers have to step over this number.
    insert(QStringLiteral("baencadocu"), {{"cctabancar", "100-2"}, {"ctipodocum", "ORD"}, {"nnumdocume", 15}, {"cstatusmov", "O"},
                                          {"nmontomovi", Decimal(10)}, {"dfechacrea", QDateTime(today, QTime(9, 0))}});
    inputs.chkcheque = true;
    std::array<std::unique_ptr<Connection>, 2> desks{scratch().openAnother(), scratch().openAnother()};
    ASSERT_TRUE(desks[0] && desks[1]);
    std::array<qint64, 2> numbers{};
    std::array<QString, 2> problems;
    // Only this thread uses the context, so no copy is needed here.
    std::thread liquidation([&] {
        Transaction tx(*desks[0]);
        MultiCustodyEntry e(*desks[0], ctx, Installation::fixed(QString()), today, inputs, &tx);
        const LoanStepAnswer a = e.met_generasient2(arguments(1, Decimal(178)));
        if (!a.ok || !tx.commit()) problems[0] = a.message + desks[0]->lastError();
        numbers[0] = e.requestNumber();
    });
    std::thread other([&] {
        Transaction tx(*desks[1]);
        // A balanced request of 25.00, credited to the bank account and debited to 2200, saved
        // through the ordinary request path and not through the liquidation.
        bankdocs::RequestDocument d;
        d.header.cctabancar = QStringLiteral("100-2");
        d.header.cbenefbanc = QStringLiteral("Proveedor");
        d.header.nmontomovi = Decimal(25);
        d.header.description = QStringLiteral("Pago");
        d.header.user = QStringLiteral("ANA");
        d.movementDate = d.workingDate = today;
        bankdocs::DocumentLine bank, expense;
        bank.ccuentacon = QStringLiteral("1010");
        bank.nmontohabe = Decimal(25);
        expense.ccuentacon = QStringLiteral("2200");
        expense.nmontodebe = Decimal(25);
        d.lines = {bank, expense};
        // The save is not handed the transaction; it shares it through the connection on which it
        // was opened, and the commit below makes it final.
        const bankdocs::SaveResult saved = bankdocs::BankDocumentSave(*desks[1], Installation::fixed(QString())).saveRequest(d);
        if (!saved.ok || !tx.commit()) problems[1] = saved.message.text + desks[1]->lastError();
        numbers[1] = saved.nnumdocume;
    });
    // Both threads must have ended before the numbers and the problem texts are read.
    liquidation.join();
    other.join();
    EXPECT_EQ(problems[0] + problems[1], QString());
    EXPECT_EQ(std::min(numbers[0], numbers[1]), 16) << "15 is held by the request typed by hand";
    EXPECT_EQ(std::max(numbers[0], numbers[1]), 17);
    // The numbers 16 and 17 are used, so the counter stands at the next free one. A higher value
    // would mean that a number was drawn and lost.
    EXPECT_EQ(counter("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '100-2'"), 18);
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(MultiCustodyEntryTest);
