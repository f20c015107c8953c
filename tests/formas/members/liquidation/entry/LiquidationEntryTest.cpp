// The liquidation's accounting on both engines, one firm run per pay-out kind inside a
// test transaction: the request or the entry, their lines in order with their texts, the
// request counter, the transit link, the pay-out reference and the destination note;
// every document balanced and the rollback leaving the database as it was.
#include "EntryFixture.h"

#include "TestDb.h"

#include "formas/accounting/entries/JournalEntryWriter.h"
#include "schema/ServerCatalog.h"

#include <functional>
#include <thread>

using namespace members::liquidation;

// Runs the entry step against a database and compares what it wrote, flattened to text, with a
// table of expected documents. Each table case changes the posting inputs and the context through
// its setup function, and its checks run before the rollback, because the rows are gone
// afterwards. The second test does the opposite: two threads commit on connections of their own,
// so that the request counter is contended for real.
class LiquidationEntryTest : public EntryTest {};

namespace {
// The debits come to 510.00 and the credits to 332.00 (300 + 20 + 5 + 7), so 178.00 is left over.
// That is the surplus the cases pass in, and each pay-out kind has to place it on one more credit
// line.
const char* const kRows =
    "20001 DB 500.00 Liquidación transac: 0001-001 | 50001 DB 10.00 Liquidación transac: 0001-001 | 1300 CR 300.00 Liquidación"
    " transac: OP-1 | 4300 CR 20.00 Liquidación transac: OP-1 | 4400 CR 5.00 Interés moroso. | 4500 CR 7.00 Cargos de"
    " proyección.";
}  // namespace

TEST_P(LiquidationEntryTest, EveryPayoutKindWritesItsDocuments) {
    // The member's bank B1 belongs to the institution 01 of the bank account 100-2.
    insert(QStringLiteral("asinstbanc"), {{"ccodbanca", "B1"}, {"cnombinstb", "Banco Uno"}, {"ccodinstit", "01"}});
    // A default account with an IBAN: the transfer case expects its note to end in CR0001.
    insert(QStringLiteral("asctasbanc"), {{"cidasociad", "100"}, {"cctabancas", "555-1"}, {"ctipoctaba", "01"},
                                          {"ccodbanca", "B1"}, {"ccuentadef", "S"}, {"ccuentiban", "CR0001"}});
    const QString rowLines = QString::fromUtf8(kRows);
    const QString surplusLine = QStringLiteral("1010 CR 178.00 Linea del sobrante de saldos de liquidación.");
    // One row of the table. An empty request or entry means that no such document may exist after
    // the run, and an empty link means no transit link. The flag that claims an entry number is
    // derived from the entry text.
    struct Case {
        const char* name;
        int kind;
        int surplus;
        std::function<void(PostingInputs&, LiquidationContext&)> setup;
        QString request, requestLines, entry, entryLines;
        // The account's request counter after the run: 16 when the run took number 15 for a
        // request, still 15 when it wrote only an entry.
        qint64 counter;
        QString link, reference, note;
    };
    // The placeholder is the kind of request, C for a cheque and T for a transfer; the other
    // columns are the same in each case that writes a request.
    const QString request15 = QStringLiteral("100-2/ORD/15/O/S/N/%1/P/L-41/BAN/100/178/0");
    for (const Case& c : {
             Case{"kind 1 by cheque", 1, 178,
                  [](PostingInputs& in, LiquidationContext&) { in.chkcheque = true; },
                  request15.arg(QStringLiteral("C")), rowLines + QStringLiteral(" | ") + surplusLine, {}, {}, 16, {}, "ORD/15/100-2",
                  "Tipo: BAN, Asiento: No genero, Doc: ORD:0. Banco: Banco Central, Cuenta: 100-2 Solicitud de Cheque # 15"},
             Case{"kind 1 by transfer", 1, 178,
                  [](PostingInputs& in, LiquidationContext&) {
                      in.chkcheque = true;
                      // The cheque box stays on for a transfer; this option alone turns the
                      // expected C into T.
                      in.opgtipsolic = 2;
                  },
                  request15.arg(QStringLiteral("T")), rowLines + QStringLiteral(" | ") + surplusLine, {}, {}, 16, {}, "ORD/15/100-2",
                  "Tipo: BAN, Asiento: No genero, Doc: ORD:0. Banco: Banco Central, Cuenta: 100-2 Solicitud de Transferencia"
                  " # 15 -Cuenta del asociado: CR0001"},
             // Nothing left: the loan took it all, the entry carries the rows.
             Case{"kind 1 without surplus", 1, 0,
                  [](PostingInputs&, LiquidationContext& ctx) {
                      // Raises the loan's principal from 300 to 478, that is by the 178 of
                      // surplus, so the rows balance at 510.00 with no further line.
                      ctx.curliquidacion.edit(1, [](SettlementLine& l) { l.nmtoprinci = Decimal(478); });
                  },
                  {}, {}, "LIQ/0000000005/N/N/S",
                  QString::fromUtf8(kRows).replace(QStringLiteral("1300 CR 300.00"), QStringLiteral("1300 CR 478.00")), 15, {},
                  "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005."},
             Case{"kind 3", 3, 178,
                  [](PostingInputs& in, LiquidationContext& ctx) {
                      in.chkproducto = true;
                      // The product that receives the surplus has to be in the line list; its code
                      // 0009-001 appears in the text of the expected 20009 line.
                      ctx.curliquidacion.append(productRow("0009-001", 178, 0, "S"));
                  },
                  {}, {}, "LIQ/0000000005/N/S/S",
                  rowLines + QStringLiteral(" | 20009 CR 178.00 Sobrante de los ahorros al producto: 0009-001"), 15, {},
                  "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: PRO."},
             Case{"kind 4", 4, 178, [](PostingInputs& in, LiquidationContext&) { in.txtccuenconta = QStringLiteral("2200"); },
                  {}, {}, "LIQ/0000000005/N/N/S", rowLines + QStringLiteral(" | 2200 CR 178.00 Sobrante de los ahorros"), 15, {},
                  "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: Cta Conta:2200."},
             Case{"kind 5", 5, 178,
                  [](PostingInputs& in, LiquidationContext&) {
                      // Kind 5 writes both documents. The request debits 2300 against the bank and
                      // the entry credits 2300, so the transit account nets to zero across the
                      // two, and the link names the request.
                      in.chktransitoria = true;
                      in.txtccuentacont0 = QStringLiteral("2300");
                  },
                  request15.arg(QStringLiteral("C")),
                  surplusLine + QStringLiteral(" | 2300 DB 178.00 Linea del sobrante de saldos de liquidación."),
                  "LIQ/0000000005/N/N/S", rowLines + QStringLiteral(" | 2300 CR 178.00 Sobrante de los ahorros"), 16,
                  "100/41/100-2/15/ORD", "LIQ/0000000005/ ", "Tipo: LIQ, Asiento: 0000000005, Doc: Cta Conta:2300."},
         }) {
        SCOPED_TRACE(c.name);
        // A case may edit the loan row while the next one expects 300.00 again, so the table
        // relies on this helper to restore the context and the inputs as well as the database.
        rolledBack(c.setup, [&](Transaction& tx) {
            // The posting claims the entry's number first, except for a request of kind 1.
            LiquidationEntry e = entry(tx);
            const LoanStepAnswer a = e.met_generasiento(claimedArguments(c.kind, c.surplus, !c.entry.isEmpty()));
            // A fatal failure returns from this lambda only, so the remaining cases still run.
            ASSERT_TRUE(a.ok) << a.message.toStdString();
            EXPECT_EQ(ctx.values.vpbn_sqlerror, 0);
            EXPECT_EQ(requestHeaders(), c.request);
            EXPECT_EQ(text(e.requestLines()), c.requestLines);
            EXPECT_EQ(entryHeaders(), c.entry);
            EXPECT_EQ(text(e.entryLines()), c.entryLines);
            expectWritten(e, c.counter, c.link, c.reference, c.note);
            if (c.kind >= 3) {
                const QDateTime dated = conn().scalar(QStringLiteral("SELECT dfechaasie FROM coasientos")).toDateTime();
                EXPECT_EQ(dated, QDateTime(today, QTime(0, 0))) << "kinds 3 to 5 date their entry without a time of day";
            }
            EXPECT_CASH_INVARIANTS(conn());
        });
    }
}

// Two workstations liquidating two members on the same bank account at once: each
// request takes its own number from the counter inside its transaction, past the number
// a request typed earlier by hand holds.
TEST_P(LiquidationEntryTest, TwoRunsOnOneAccountDrawDistinctRequestNumbers) {
    if (!isPg()) GTEST_SKIP() << "two writers at once need PostgreSQL";
    // The row is inserted directly and the account's counter is not moved. The counter therefore
    // still offers 15, and the runs have to notice that the number is taken.
    insert(QStringLiteral("baencadocu"), {{"cctabancar", "100-2"}, {"ctipodocum", "ORD"}, {"nnumdocume", 15}, {"cstatusmov", "O"},
                                          {"nmontomovi", Decimal(10)}, {"dfechacrea", QDateTime(today, QTime(9, 0))}});
    inputs.chkcheque = true;
    // Each thread works on its own copy of the context, since a run writes its results there.
    std::array<LiquidationContext, 2> contexts{ctx, ctx};
    contexts[1].values.vpbc_cidasociad = QStringLiteral("200");
    std::array<std::unique_ptr<Connection>, 2> desks{scratch().openAnother(), scratch().openAnother()};
    ASSERT_TRUE(desks[0] && desks[1]);
    // Each thread writes only its own slot, and the slots are read after the joins, so no lock is
    // needed.
    std::array<qint64, 2> numbers{};
    std::array<QString, 2> problems;
    std::vector<std::thread> runs;
    // The index is captured by value: the loop changes it while the threads are running.
    for (size_t k = 0; k < 2; ++k)
        runs.emplace_back([&, k] {
            Transaction tx(*desks[k]);
            LiquidationEntry e(*desks[k], contexts[k], Installation::fixed(QString()), today, inputs, &tx);
            EntryArguments args = arguments(1, Decimal(178));
            // The arguments and the context must name the same member, or the second run would mix
            // 100 and 200.
            args.member = contexts[k].values.vpbc_cidasociad;
            const LoanStepAnswer a = e.met_generasiento(args);
            // The commit is tried only when the run succeeded. Problems are kept as text and
            // checked on the main thread.
            if (!a.ok || !tx.commit()) problems[k] = a.message + desks[k]->lastError();
            numbers[k] = e.requestNumber();
        });
    for (std::thread& t : runs) t.join();
    EXPECT_EQ(problems[0] + problems[1], QString());
    // Either thread may win, so the smaller and the larger number are compared, not the number of
    // a given thread.
    EXPECT_EQ(std::min(numbers[0], numbers[1]), 16) << "15 is held by the request typed by hand";
    EXPECT_EQ(std::max(numbers[0], numbers[1]), 17);
    EXPECT_EQ(counter("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '100-2'"), 18);
    // The hand-typed request has no member, hence the empty part after 15/. The other two rows are
    // matched to whichever thread drew 16.
    EXPECT_EQ(rows(QStringLiteral("baencadocu"), QStringLiteral("nnumdocume, cidasociad"), QStringLiteral("nnumdocume")),
              QStringLiteral("15/ 16/%1 17/%2").arg(numbers[0] == 16 ? "100" : "200", numbers[0] == 16 ? "200" : "100"));
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(LiquidationEntryTest);
