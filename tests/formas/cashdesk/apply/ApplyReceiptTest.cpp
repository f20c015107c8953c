// Applying extraordinary receipts on both engines: the rows written, the numbers drawn,
// the refusals before the transaction, a failure at each step, once-only application and
// the balancing of rounded foreign amounts.
#include "ApplyFixture.h"
#include "CuttingProxy.h"
#include "SessionEnd.h"
#include "core/Text.h"
#include "db/ValueChecks.h"
#include "services/SqlErrors.h"

#include <QUrl>

#include <functional>
#include <thread>

namespace {

// Applies whole receipts through CashTransactionApply and reads back the header, lines, payments,
// balances and accounting entry they leave. A typical test fills the shared capture with deposit,
// calls run and compares rows; the tests of prepare build the apply themselves, because run skips
// it. Where nothing may be left behind, a snapshot from before the call is compared with one from
// after. Faults come from a connection that wraps the fixture's and fails chosen statements or
// loses an answer. The concurrency test at the end draws numbers on two PostgreSQL connections at
// once.
const QString kMember = QStringLiteral("1-0101-0101");

class ApplyReceipt : public ApplyTest {};

TEST_P(ApplyReceipt, DepositWithTaxAndCashChangeWritesEntryReceiptAndBalance) {
    // The receipt's column loses the quotes and gets blanks for the line break and the opening
    // brace, while the entry's detail below keeps the text as typed.
    header.observaciones = QStringLiteral("Pago \"urgente\"\n{ver}");
    // 120.00 received for 113.00 gives 7.00 of change. The entry records the cash in full and the
    // change on a line of its own.
    deposit({conceptLine("C013", "113.00", "F-9")}, {form("01", "120.00", "113.00")});
    const auto r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.numerorecibo, "0000000041");
    EXPECT_EQ(r.asiento, "0000000123");
    EXPECT_EQ(number("SELECT nnumrecibo FROM cadefcajas WHERE ccodigocaj = '001'"), 42);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CAJ'"), 124);
    // The tax is 13 % of the whole 113.00, 14.69, and the income account takes the remaining
    // 98.31. Credits of 7.00, 14.69 and 98.31 equal the debit of 120.00.
    EXPECT_EQ(entryLines(r.asiento),
              (QStringList{"DB/1-01/120/1/Efectivo recibido.  Asociado  1-0101-0101 Caja 001",
                           "CR/1-01/7/1/Caja 001 Vuelto  Asociado  1-0101-0101",
                           "CR/2-01/14.69/1/13.00% Ingreso Concepto Extr. C013",
                           "CR/4-01/98.31/1/Ingreso: Pago \"urgente\"\n{ver}. Doc. Referencia #:F-9"}));
    EXPECT_EQ(rows("SELECT cidasociad, cegreingre, nmontotota, cstatustra, cobserva01, cobserva02, ctipasient, cnumasient,"
                   " cnombrecli, ccedulaaut FROM caenctrans"),
              QStringList{"1-0101-0101/D/113/I/Pago urgente  ver/./CAJ/0000000123/Luis Mora/"});
    // The line's consecutive is 1, the value C013's counter was seeded with; C001 has a counter of
    // its own.
    EXPECT_EQ(rows("SELECT ccodconcep, ctipotrans, nmontotran, cdocuextra, ccodigolin, cnumoperac, nnumconsec, nconstrans,"
                   " cmovianula FROM catransacc"),
              QStringList{"C013/EX/113/F-9///1/0/N"});
    EXPECT_EQ(rows("SELECT ccodformpa, nmontoreci, nmontoapli, cstatusdoc, cidasociad FROM capagotran"),
              QStringList{"01/120/113/P/1-0101-0101"});
    // 1000 plus 120 received less 7 returned; the change leaves as cash and no document came in.
    EXPECT_EQ(rows("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"1113/0"});
    EXPECT_EQ(rows("SELECT nsaldoefec FROM casaldocaj WHERE ccodmoneda = '002'"), QStringList{"1000"});
    EXPECT_TRUE(capture.cur_catransacc.empty()) << "the capture is cleared right after the commit";
}

// Observations of 850 characters: the first 250 in the first column, the rest cleaned and
// cut to the second column's 250, the receipt applied alike on both engines. A character
// outside the BMP counts once, as PostgreSQL counts it.
TEST_P(ApplyReceipt, LongObservationsAreKeptToTheirColumns) {
    // One character that QString holds as two units, so a cut made by QString's length would stop
    // one character short of the column.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString first = emoji + QString(249, u'a');
    // 250 characters fill the first column; the quote that follows is removed before the rest is
    // cut, so the second column holds 250 of the 299 b's and not 249.
    header.observaciones = first + QStringLiteral("\"") + QString(299, u'b') + QString(300, u'c');
    ASSERT_EQ(text::characterCount(header.observaciones), 850);
    deposit({conceptLine("C001", "150.00")}, {form("01", "150.00", "150.00")});
    const auto r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cobserva01, cobserva02 FROM caenctrans"),
              QStringList{first + u'/' + QString(250, u'b')});
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 1);
}

TEST_P(ApplyReceipt, DocumentAboveTheReceiptMovesBothBalances) {
    // 170.00 received for 150.00 leaves 20.00 of change, paid from the cash although half of it
    // comes from the cheque: 1000 + 60 - 20 = 1040, and the documents take the cheque's full 110.
    deposit({conceptLine("C001", "150.00")}, {form("01", "60.00", "50.00"), form("02", "110.00", "100.00", "CH-5")});
    ASSERT_TRUE(run(desk()).ok);
    EXPECT_EQ(rows("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"1040/110"});
    EXPECT_EQ(rows("SELECT ccodformpa, ccodibanca, cdocumento FROM capagotran ORDER BY ccodformpa"),
              (QStringList{"01//", "02/BN/CH-5"}));
}

TEST_P(ApplyReceipt, WithdrawalUsesTheWithdrawalAccountAndTheAuthorisedPerson) {
    auto d = desk();
    // With this switch a withdrawal credits the desk's ccuentaret, 1-02, rather than 1-01.
    d.switches.cutictadif = true;
    capture.movement = window::MovementKind::Withdrawal;
    // A withdrawal carries no forms of payment; the cash goes down by the line, 1000 - 75.25 =
    // 924.75.
    capture.cur_catransacc = {conceptLine("C001", "75.25")};
    header.cnombre = QStringLiteral("Luis Mora");
    // The authorised person's number is stored in its own column and is not taken for the
    // member's: cidasociad stays empty, since the test sets none.
    header.ccedulaaut = QStringLiteral("2-0202-0202");
    header.cashShown = Decimal(1000);
    const auto r = run(d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(entryLines(r.asiento), (QStringList{"DB/4-01/75.25/1/Gasto:", "CR/1-02/75.25/1/Monto Retirado por Luis Mora."}));
    EXPECT_EQ(rows("SELECT cegreingre, ccedulaaut, cidasociad FROM caenctrans"), QStringList{"R/2-0202-0202/"});
    EXPECT_EQ(rows("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'"), QStringList{"924.75/0"});
}

TEST_P(ApplyReceipt, TwoPayablesOfOneSupplierKeepTheirOwnKeys) {
    // Both documents would get the same key, made of the receipt's number and the supplier, so the
    // second takes the suffix -2; the document number is still shared.
    deposit({conceptLine("CXP1", "40.00"), conceptLine("CXP1", "60.00")}, {form("01", "100.00", "100.00")});
    const auto r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT cllavedocu, ccodprovee, nmontotota, cnumdocume, dfechafina, cnumasient FROM cpdocument"
                   " ORDER BY nmontotota"),
              (QStringList{"FARE0010000000041PRV1/PRV1/40/RE0010000000041/09/04/2026/0000000123",
                           "FARE0010000000041PRV1-2/PRV1/60/RE0010000000041/09/04/2026/0000000123"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM cpprojpago"), 2);
    // The credits go to the supplier's account, 2-05, and not to the 4-01 the captured lines
    // carry.
    EXPECT_EQ(rows("SELECT ccuentacon, nmontomovi FROM codesgnoapli WHERE ctipomovim = 'CR' ORDER BY nmontomovi"),
              (QStringList{"2-05/40", "2-05/60"}));
}

TEST_P(ApplyReceipt, PendingChargeIsLoweredByWhatWasPaid) {
    // C001 owes 50 + 30 = 80, and 60.00 paid leaves 20. The sum is compared, not how it is spread
    // over the rows; C013 keeps its 25.
    exec("INSERT INTO caextraxso (cidasociad, ccodconcep, nmontocarg) VALUES (?, 'C001', 50), (?, 'C001', 30),"
         " (?, 'C013', 25)",
         {kMember, kMember, kMember});
    deposit({conceptLine("C001", "60.00")}, {form("01", "60.00", "60.00")});
    ASSERT_TRUE(run(desk()).ok);
    EXPECT_EQ(rows("SELECT ccodconcep, SUM(nmontocarg) FROM caextraxso GROUP BY ccodconcep ORDER BY ccodconcep"),
              (QStringList{"C001/20", "C013/25"}));
}

// What each concept paid lowers only the receipt's member's positive pending rows of it,
// never below 0; another member's rows, rows of 0 and concepts not paid stay as they were.
TEST_P(ApplyReceipt, PendingChargesOfEachConceptPaid) {
    // Where C001 is paid, the member's two positive rows are expected back as one beside the row
    // of 0: 70.00 and 5.00 paid of 80 leave a row of 5, and 100.00 leaves 0, with the extra 20.00
    // touching nothing else.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> paid;   // concept, amount
        QStringList after;   // member/concept/amount, in order
    } cases[] = {
        {"nothing owed of it", {{"CXP1", "10.00"}}, {"1-0101-0101/C001/0", "1-0101-0101/C001/30", "1-0101-0101/C001/50",
                                                     "1-0101-0101/C013/25", "2-0202-0202/C001/40"}},
        {"overpaid", {{"C001", "100.00"}}, {"1-0101-0101/C001/0", "1-0101-0101/C001/0", "1-0101-0101/C013/25",
                                            "2-0202-0202/C001/40"}},
        {"two concepts", {{"C001", "70.00"}, {"C013", "5.00"}, {"C001", "5.00"}},
         {"1-0101-0101/C001/0", "1-0101-0101/C001/5", "1-0101-0101/C013/20", "2-0202-0202/C001/40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM caextraxso");
        exec("INSERT INTO caextraxso (cidasociad, ccodconcep, nmontocarg) VALUES (?, 'C001', 50), (?, 'C001', 30),"
             " (?, 'C001', 0), (?, 'C013', 25), ('2-0202-0202', 'C001', 40)",
             {kMember, kMember, kMember, kMember});
        capture = {};
        std::vector<window::TransactionLine> lines;
        Decimal total;
        for (const auto& [code, amount] : c.paid) {
            lines.push_back(conceptLine(code, amount));
            total += Decimal::fromString(QString::fromLatin1(amount));
        }
        deposit(lines, {form("01", total.toString(2), total.toString(2))});
        applied = true;
        ASSERT_TRUE(run(desk()).ok);
        EXPECT_EQ(rows("SELECT cidasociad, ccodconcep, nmontocarg FROM caextraxso ORDER BY cidasociad, ccodconcep,"
                       " nmontocarg"),
                  c.after);
    }
}

// Receipt numbers: the desk's counter, the global one (null or 0 counts as 1) and a
// number typed at a desk that numbers by hand.
TEST_P(ApplyReceipt, ReceiptNumbersFromEachCounter) {
    // The number given is the counter's current value, and the counter then moves on by one; the
    // counter not in use must stay, and a typed number moves neither. Numbers are filled with
    // zeros to ten digits, so 77 becomes 0000000077.
    struct Case {
        const char* name;
        const char* global;   // cutilgloba
        qint64 globalCounter;
        bool manual;
        const char* typed;
        const char* receipt;
        qint64 deskAfter, globalAfter;
    };
    const Case cases[] = {
        {"desk", "N", 500, false, "", "0000000041", 42, 500},
        {"global", "S", 500, false, "", "0000000500", 41, 501},
        {"global zero", "S", 0, false, "", "0000000001", 41, 2},
        {"manual", "N", 500, true, "77", "0000000077", 41, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        // The choice between desk, global and manual numbering is stored on the desk's row; manual
        // numbering is also a flag of the ApplyDesk, set below.
        exec("UPDATE cadefcajas SET nnumrecibo = 41, cutilgloba = ?, cconsecman = ?", {QString::fromLatin1(c.global),
                                                                                     c.manual ? "S" : "N"});
        exec("UPDATE caparametr SET nnumrecibo = ?", {c.globalCounter});
        capture = {};
        deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
        // deposit leaves typedNumber alone, so it is set in each case, or a number typed in one
        // would reach the next.
        header.typedNumber = QString::fromLatin1(c.typed);
        auto d = desk();
        d.manualNumbers = c.manual;
        const auto r = run(d);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.numerorecibo, c.receipt);
        EXPECT_EQ(number("SELECT nnumrecibo FROM cadefcajas"), c.deskAfter);
        EXPECT_EQ(number("SELECT nnumrecibo FROM caparametr"), c.globalAfter);
        EXPECT_CASH_INVARIANTS(conn());
    }
}

TEST_P(ApplyReceipt, TypedNumberAlreadyUsedIsRefused) {
    exec("UPDATE cadefcajas SET cconsecman = 'S'");
    auto d = desk();
    d.manualNumbers = true;
    header.typedNumber = QStringLiteral("77");
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    ASSERT_TRUE(run(d).ok);
    // The first apply cleared the capture, so the lines are filled again; the 77 in the header is
    // still there and is what gets refused.
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const QString before = testdb::snapshot(conn());
    const auto r = run(d);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "El número ya existe.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(ApplyReceipt, BackDatedDeskDatesTheEntryAndTheReceipt) {
    auto d = desk();
    // With both switches on, the entry and the receipt take the header's date, three days back,
    // with the desk's time; the creation date stays today.
    d.switches.prp_usar_fecha_inferior = true;
    d.switches.prp_ldfechatran = true;
    header.transactionDate = today.addDays(-3);
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const auto r = run(d);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(conn().scalar("SELECT dfechaasie FROM coasientos").toDateTime(), QDateTime(today.addDays(-3), QTime(10, 15, 30)));
    EXPECT_EQ(conn().scalar("SELECT dfechatran FROM caenctrans").toDateTime(), QDateTime(today.addDays(-3), QTime(10, 15, 30)));
    EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM caenctrans").toDateTime(), QDateTime(today, QTime(10, 15, 30)));
}

// The header's transaction date follows the opening's probe of the column.
TEST_P(ApplyReceipt, TransactionDateOnlyWhereTheProbeFindsTheColumn) {
    for (const bool column : {false, true}) {
        SCOPED_TRACE(column ? "with the column" : "without the column");
        clearReceipts();
        capture = {};
        deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
        // The date is given in both rounds, so a null in the round without the column shows that
        // the switches, and not an empty header, keep it out.
        header.transactionDate = today.addDays(-3);
        auto d = desk();
        window::SwitchInputs inputs;
        inputs.ctipotrans = QStringLiteral("T");
        // The switches are derived from an installation that lists the column or does not, instead
        // of being set by hand, so the whole path from probe to row is covered.
        d.switches = window::deskSwitches(
            Installation::fixed(QString(), column ? QStringList{QStringLiteral("caenctrans.dfechatran")} : QStringList{}),
            inputs);
        ASSERT_TRUE(run(d).ok);
        const Value stored = conn().scalar("SELECT dfechatran FROM caenctrans");
        EXPECT_EQ(stored.isNull(), !column);
        if (column) EXPECT_EQ(stored.toDateTime(), QDateTime(today.addDays(-3), QTime(10, 15, 30)));
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// Rounded foreign amounts: the entry gets its balancing line inside the transaction, on
// the side that is short.
TEST_P(ApplyReceipt, ForeignRoundingIsBalancedOnEitherSide) {
    // At 3.33, 1.01 gives 3.3633, kept as 3.36, while 0.50 gives 1.665 and 0.51 gives 1.6983, kept
    // as 1.67 and 1.70. The parts make 3.37, so the split side is 0.01 above the whole, and the
    // balancing line goes to the other side: 4-09 on credit, 5-01 on debit.
    struct Case {
        const char* name;
        std::vector<const char*> lines;
        std::vector<const char*> cash;   // one form each: cash first, then cheques
        const char* balancing;           // the added line, "" for none
    };
    const Case cases[] = {
        {"balanced", {"1.00"}, {"1.00"}, ""},
        {"debits above", {"1.01"}, {"0.50", "0.51"}, "CR/4-09/0.01/1/Ajuste por diferencial cambiario"},
        {"credits above", {"0.50", "0.51"}, {"1.01"}, "DB/5-01/0.01/1/Ajuste por diferencial cambiario"},
        {"withdrawal, debits above", {"0.50", "0.51"}, {}, "CR/4-09/0.01/1/Ajuste por diferencial cambiario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture = {};
        std::vector<window::TransactionLine> lines;
        for (const char* a : c.lines) lines.push_back(conceptLine("C001", QString::fromLatin1(a)));
        std::vector<window::PaymentLine> forms;
        for (const char* a : c.cash)
            forms.push_back(form(forms.empty() ? "01" : "02", QString::fromLatin1(a), QString::fromLatin1(a), "CH"));
        deposit(lines, forms);
        // deposit has set the movement to Deposit, so it is changed after the call. The lines now
        // debit and the cash credits, which puts the missing 0.01 on the credit side.
        if (forms.empty()) capture.movement = window::MovementKind::Withdrawal;
        const auto r = run(desk("002"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Earlier cases' entries are still in the table, so the query is tied to this receipt's
        // entry.
        EXPECT_EQ(rows("SELECT ctipomovim, ccuentacon, nmontomovi, ntipocambi, cdetalleli FROM codesgnoapli"
                       " WHERE cnumasient = ? AND cdetalleli = 'Ajuste por diferencial cambiario'",
                       {r.asiento}),
                  *c.balancing ? QStringList{QString::fromLatin1(c.balancing)} : QStringList{});
        EXPECT_CASH_INVARIANTS(conn());
    }
}

TEST_P(ApplyReceipt, UnbalancedEntryWithoutDifferenceAccountIsRefused) {
    // The amounts below leave debits 0.01 above credits; with no account to post it to, the
    // receipt is refused and not left unbalanced.
    exec("DELETE FROM coparamdif");
    deposit({conceptLine("C001", "1.01")}, {form("01", "0.50", "0.50"), form("02", "0.51", "0.51", "CH")});
    const QString before = testdb::snapshot(conn());
    const auto r = run(desk("002"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "La cuenta correspondiente al diferencial cambiario no fué asignada.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(size_t(dialogs.count()), 1u);
}

// A failure at each step leaves every table and counter as it was, with its message.
TEST_P(ApplyReceipt, FailureAtEachStepLeavesNothing) {
    struct Case {
        const char* name;
        const char* statement;   // a statement that fails
        const char* batch;       // or a table whose batch fails (a few rows go by a statement)
        const char* message;     // what the message begins with or holds
    };
    // The three receipt tables name both a statement and a batch because their rows can go either
    // way. The concept counter, the desk balance and the commit answer with a message of their
    // own; the other steps pass on the connection's text, simulated.
    const Case cases[] = {
        {"entry counter", "UPDATE cotipasien", "", "simulated"},
        {"receipt counter", "UPDATE cadefcajas", "", "simulated"},
        {"concept counter", "UPDATE caconcextr", "", "No se pudo obtener el consecutivo del concepto extraordinario C001"},
        {"header", "^INSERT INTO caenctrans", "caenctrans", "simulated"},
        {"lines", "^INSERT INTO catransacc", "catransacc", "simulated"},
        {"forms of payment", "^INSERT INTO capagotran", "capagotran", "simulated"},
        {"desk balance", "UPDATE casaldocaj", "", "Se ha encontrado una inconsistencia al actualizar los saldos."},
        {"entry header", "INSERT INTO coasientos", "", "simulated"},
        {"entry lines", "INSERT INTO codesgnoapli", "", "simulated"},
        {"commit", "^COMMIT$", "", "No se pudo confirmar la transacción"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture = {};
        deposit({conceptLine("C001", "25.00")}, {form("01", "30.00", "25.00")});
        ForwardingConnection failing(conn());
        if (*c.statement) failing.failing = QRegularExpression(QString::fromLatin1(c.statement));
        if (*c.batch) failing.failingBatch = QRegularExpression(QStringLiteral("^") + QString::fromLatin1(c.batch) + u'$');
        dialogs.clear();
        // The snapshots use the fixture's connection, as the wrapper could fail a statement of
        // theirs.
        const QString before = testdb::snapshot(conn());
        const auto r = run(desk(), &failing);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(size_t(dialogs.count()), 1u) << "the message is shown once";
        EXPECT_FALSE(capture.cur_catransacc.empty()) << "a failed apply keeps the capture";
        // Depth 0 shows the transaction was ended, so the next case starts outside one.
        EXPECT_EQ(conn().transactionDepth(), 0);
    }
}

// Another writer's entry under the number the receipt drew, landing after the draw's check
// that no entry holds it (in the draw on SQLite, a read of its own on PostgreSQL) and before
// the entry's header: the entry writer's refusal, shown once, and nothing of the receipt.
TEST_P(ApplyReceipt, AnEntryTakingTheDrawnNumberMeanwhileRefusesTheReceipt) {
    deposit({conceptLine("C001", "25.00")}, {form("01", "30.00", "25.00")});
    ForwardingConnection racing(conn());
    bool taken = false;
    // The hook plays the other writer on the test's own connection, so its row sits in the
    // receipt's transaction and is rolled back with it; that is why the snapshots can still be
    // equal.
    racing.afterStatement = [this, &taken](const QString& sql) {
        if (taken || !sql.contains(QLatin1String("FROM coasientos"))) return;
        // Set before the insert, so that later reads of coasientos don't try to add the same entry
        // again.
        taken = true;
        exec("INSERT INTO coasientos (ctipasient, cnumasient, dfechaasie) VALUES ('CAJ', '0000000123', ?)", {at(today, 9)});
    };
    const QString before = testdb::snapshot(conn());
    const auto r = run(desk(), &racing);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "El asiento contable ya existe");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(size_t(dialogs.count()), 1u);
    EXPECT_EQ(conn().transactionDepth(), 0);
}

// An entry of more lines than one statement carries (80: through the batch, sixty-four and
// the rest, on SQLite; thirty-two at a time on PostgreSQL): every line written with its
// amount; and its lines refused, with the message and nothing left.
TEST_P(ApplyReceipt, AnEntryOfManyLinesWritesEveryLine) {
    const auto manyLines = [&] {
        capture = {};
        std::vector<window::TransactionLine> lines;
        std::vector<window::PaymentLine> forms;
        // Forty captured lines and forty forms make eighty lines in the entry. The amounts run
        // from 1 to 40 without repeating, so the count, the sum of 820 and the two extremes would
        // show one lost or doubled.
        for (int i = 0; i < 40; ++i) {
            const QString amount = QString::number(i + 1) + QStringLiteral(".00");
            lines.push_back(conceptLine("C001", amount));
            forms.push_back(form(i == 0 ? "01" : "02", amount, amount, "CH"));
        }
        deposit(lines, forms);
    };
    manyLines();
    ForwardingConnection failing(conn());
    failing.failing = QRegularExpression(QStringLiteral("INSERT INTO codesgnoapli"));
    // Both ways are made to fail, since the engines send these lines differently.
    failing.failingBatch = QRegularExpression(QStringLiteral("^codesgnoapli$"));
    const QString before = testdb::snapshot(conn());
    const auto refused = run(desk(), &failing);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains(QLatin1String("simulated"))) << refused.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    manyLines();
    const auto r = run(desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(rows("SELECT ctipomovim, COUNT(*), SUM(nmontomovi), MIN(nmontomovi), MAX(nmontomovi) FROM codesgnoapli"
                   " WHERE ctipasient = 'CAJ' AND cnumasient = ? GROUP BY ctipomovim ORDER BY ctipomovim",
                   {r.asiento}),
              (QStringList{"CR/40/820/1/40", "DB/40/820/1/40"}));
    EXPECT_CASH_INVARIANTS(conn());
}

// The receipt's header, lines and forms of payment, up to eight rows of a table by one
// INSERT and more by the layer's batch on SQLite: every row with its values in line
// order either way, at the boundary and past it.
TEST_P(ApplyReceipt, TheReceiptsRowsFewOrMany) {
    for (const int n : {1, 8, 9}) {
        SCOPED_TRACE(n);
        clearReceipts();
        capture = {};
        std::vector<window::TransactionLine> lines;
        std::vector<window::PaymentLine> forms;
        QStringList amounts, documents;
        for (int i = 1; i <= n; ++i) {
            const QString amount = QString::number(i) + QStringLiteral(".00");
            lines.push_back(conceptLine("C001", amount, QStringLiteral("F-%1").arg(i)));
            forms.push_back(form(i == 1 ? "01" : "02", amount, amount, QStringLiteral("CH%1").arg(i)));
            amounts << QStringLiteral("%1/F-%1").arg(i);
            documents << QStringLiteral("CH%1/%2").arg(i).arg(i);
        }
        deposit(lines, forms);
        const auto r = run(desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Ordering by the consecutive must give back the captured order, so the run of numbers has
        // to follow the lines.
        EXPECT_EQ(rows("SELECT nmontotran, cdocuextra FROM catransacc ORDER BY nnumconsec"), amounts);
        EXPECT_EQ(rows("SELECT cdocumento, nmontoreci FROM capagotran ORDER BY nmontoreci"), documents);
        // The header's total is the sum of 1 to n: 36 for eight rows, 45 for nine.
        EXPECT_EQ(rows("SELECT cnumrecibo, nmontotota, cnombrecli FROM caenctrans"),
                  QStringList{r.numerorecibo + QStringLiteral("/%1/Luis Mora").arg(n * (n + 1) / 2)});
        EXPECT_CASH_INVARIANTS(conn());
    }
}

// A row of the receipt's the layer refuses to send (a text holding NUL) is refused with the
// message it gave through the batch, alike on both engines, and nothing is left.
TEST_P(ApplyReceipt, ARowTheLayerRefusesReadsAsBefore) {
    const QString nul = QStringLiteral("x") + QChar(0);
    const struct {
        const char* where;
        std::function<void()> spoil;
        // The header's refusal is the plain text, while a line's or a form's comes wrapped by
        // sqlErrorMessage.
        QString message;
    } cases[] = {
        {"header", [&] { header.cnombre = nul; }, valuechecks::nulMessage()},
        {"line", [&] { capture.cur_catransacc.front().cconcgasto = nul; }, sqlErrorMessage(valuechecks::nulMessage())},
        {"form of payment", [&] { capture.cur_formapago.front().cdescripci = nul; },
         sqlErrorMessage(valuechecks::nulMessage())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        capture = {};
        deposit({conceptLine("C001", "25.00")}, {form("01", "30.00", "25.00")});
        // Spoiled after deposit, which writes the payer's name and would undo the header's case;
        // the next case's deposit restores it.
        c.spoil();
        dialogs.clear();
        const QString before = testdb::snapshot(conn());
        const auto r = run(desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_EQ(size_t(dialogs.count()), 1u);
    }
}

TEST_P(ApplyReceipt, MissingBalanceRowIsAFailure) {
    // An update that matches no row is no error in SQL, so the apply has to notice it itself, or
    // the receipt would stand without moving the cash.
    exec("DELETE FROM casaldocaj WHERE ccodmoneda = '001'");
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const QString before = testdb::snapshot(conn());
    const auto r = run(desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No existe el saldo de la caja 001 en la moneda 001.\nNo se aplicó la transacción.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// On PostgreSQL the receipt's last writes go out with its commit: one the server refuses
// there fails the receipt with its own text, shown once, and nothing of it lands.
TEST_P(ApplyReceipt, AWriteRefusedWithTheCommitLeavesNothing) {
    if (!isPg()) GTEST_SKIP() << "SQLite writes each row at once (the failures above)";
    // The constraint can be added because the table is still empty, and then no payment of 10.00
    // satisfies it.
    exec("ALTER TABLE capagotran ADD CONSTRAINT tdb_sin_pagos CHECK (nmontoreci < 0)");
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const QString before = testdb::snapshot(conn());
    dialogs.clear();
    const auto r = run(desk());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(sqlErrorLine(QStringLiteral("violates check constraint")))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("tdb_sin_pagos"))) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(size_t(dialogs.count()), 1u) << "the message is shown once";
    EXPECT_FALSE(capture.cur_catransacc.empty()) << "a failed apply keeps the capture";
    EXPECT_EQ(conn().transactionDepth(), 0);
    // The depth above is the connection's own count; this one asks about the server's side, where
    // a transaction could otherwise stay open.
    EXPECT_EQ(conn().serverOpenTransactions(), 0);
}

TEST_P(ApplyReceipt, UnknownEntryTypeIsRefusedUnderControl) {
    // SetUp defines the entry type CAJ and not ZZZ, so the entry number has no counter to be drawn
    // from.
    exec("UPDATE cadefcajas SET ctipasient = 'ZZZ'");
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    const auto r = run(desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "El tipo de asiento definido en cajas no es válido");
    EXPECT_EQ(r.title, "Control");
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 0);
}

// One capture, two presses: the second is refused and changes nothing.
TEST_P(ApplyReceipt, OneCaptureAppliedTwiceMakesOneReceipt) {
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    // The key is kept before the copy is made, so both presses carry the same one. The copy is
    // needed because the first apply clears the capture.
    const window::ReceiptCapture pressedTwice = [&] {
        capture.keepApplyKey();
        return capture;
    }();
    ASSERT_TRUE(run(desk()).ok);
    capture = pressedTwice;
    const QString before = testdb::snapshot(conn());
    const auto second = run(desk());
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(second.refusedAsApplied);
    EXPECT_EQ(second.message, apply::CashTransactionApply::alreadyAppliedMessage(QStringLiteral("0000000041")));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

TEST_P(ApplyReceipt, RetryAfterTheCommitAnswerWasLostIsRefused) {
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    ForwardingConnection dropping(conn());
    // The commit does land but is reported as failed, so the capture is kept; its key is what
    // tells the retry from a new receipt.
    dropping.loseCommitAnswer = true;
    const auto first = run(desk(), &dropping);
    EXPECT_FALSE(first.ok);
    EXPECT_TRUE(first.message.startsWith(apply::CashTransactionApply::commitFailedMessage()));
    ASSERT_FALSE(capture.cur_catransacc.empty());
    const auto retry = run(desk());
    EXPECT_TRUE(retry.refusedAsApplied);
    // One receipt and one entry: the commit whose answer was lost had written them, and the retry
    // added none.
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 1);
}

// On the server: a receipt after the server ended the cashier's session is applied on a
// new one; when the network loses the answer to its commit, the receipt did land and its
// key refuses a second one.
TEST_P(ApplyReceipt, ASessionEndedAndACommitWhoseAnswerTheNetworkLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    const auto after = run(desk());
    ASSERT_TRUE(after.ok) << after.message.toStdString();

    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    // This connection passes through the proxy; the counts below are read on the fixture's direct
    // one, which the cut doesn't touch.
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    deposit({conceptLine("C001", "12.00")}, {form("01", "12.00", "12.00")});
    proxy.cutAfter("COMMIT");
    const auto lost = run(desk(), far.get());
    EXPECT_FALSE(lost.ok);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(lost.message.startsWith(apply::CashTransactionApply::commitFailedMessage())) << lost.message.toStdString();
    ASSERT_FALSE(capture.cur_catransacc.empty());
    // The proxy stops cutting, so the retry can reach the server and find that the key was used.
    proxy.cutAfter({});
    const auto retry = run(desk(), far.get());
    EXPECT_TRUE(retry.refusedAsApplied) << retry.message.toStdString();
    // One receipt from the renewed session and one from the commit whose answer was lost; the
    // retry adds none.
    EXPECT_EQ(number("SELECT COUNT(*) FROM caenctrans"), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 2);
}

TEST_P(ApplyReceipt, StatementsPerReceiptDoNotGrowWithItsLines) {
    const auto statements = [&](int lines) {
        capture = {};
        std::vector<window::TransactionLine> l;
        std::vector<window::PaymentLine> f;
        for (int i = 0; i < lines; ++i) {
            l.push_back(conceptLine("C001", "10.00"));
            f.push_back(form(i == 0 ? "01" : "02", "10.00", "10.00", "CH"));
        }
        deposit(l, f);
        // Every statement the engine is sent, a batch's INSERTs among them: an entry of
        // many lines goes by a batch on SQLite.
        const qint64 before = conn().statementCount();
        EXPECT_TRUE(run(desk()).ok);
        return conn().statementCount() - before;
    };
    statements(6);   // the tables' shapes read before the counting
    // The single line is applied before the six, which fixes the receipt numbers: 41 for the
    // warm-up, then 42 and 43.
    const qint64 one = statements(1), six = statements(6);
    // One consecutive run per concept and one batch per table for the whole receipt.
    EXPECT_EQ(six, one);
    EXPECT_EQ(rows("SELECT MIN(nnumconsec), MAX(nnumconsec), COUNT(*) FROM catransacc WHERE cnumrecibo = '0000000043'"),
              QStringList{"14/19/6"});
}

// The checks before the transaction: each refusal shows its message and writes nothing.
TEST_P(ApplyReceipt, RefusalsBeforeTheTransaction) {
    struct Case {
        const char* name;
        std::function<void(apply::ApplyDesk&)> arrange;
        const char* message;
    };
    // The cases start from the same deposit, 10.00 paid with 15.00 in cash, and arrange bends the
    // desk, capture, header or database towards one refusal. For client 0362 the 5.00 received
    // above the total is itself the reason.
    const std::vector<Case> cases = {
        {"closed today", [&](apply::ApplyDesk&) {
             exec("INSERT INTO cahsaldoca (ccodigocaj, ccodmoneda, dfeccierre) VALUES ('001', '001', ?)", {at(today, 9)});
         }, "La caja está cerrada por lo que no puede realizar este proceso"},
        {"deposit on a withdrawals desk", [](apply::ApplyDesk& d) { d.switches.prp_tipotrans = QStringLiteral("R"); },
         "No esta autorizado a realizar depósitos."},
        {"withdrawal on a deposits desk", [&](apply::ApplyDesk& d) {
             d.switches.prp_tipotrans = QStringLiteral("D");
             capture.movement = window::MovementKind::Withdrawal;
             capture.cur_formapago.clear();
         }, "No esta autorizado a realizar retiros."},
        {"exchange", [&](apply::ApplyDesk&) { capture.movement = window::MovementKind::Exchange; },
         "Los canjes todavía no se pueden aplicar desde la caja."},
        {"discount concept", [&](apply::ApplyDesk&) { capture.cur_catransacc.front().cfactoreos = QStringLiteral("D"); },
         "se cancela por descuento de facturas"},
        {"client 0362, received above the total",
         [](apply::ApplyDesk& d) { d.installation = Installation::fixed(QStringLiteral("036201")); },
         "El monto total de la transacción no es congruente contra el monto recibido."},
        {"manual number empty", [](apply::ApplyDesk& d) { d.manualNumbers = true; }, "Se debe agregar el número del recibo"},
        {"received below the total", [&](apply::ApplyDesk&) { capture.cur_formapago.front().nmontoreci = Decimal(5); },
         "El monto recibido es menor al monto de la transacción"},
        {"change above the cash", [&](apply::ApplyDesk&) {
             // The cheque gives 5.00 of change and brings no cash, so the 4.99 in the desk falls
             // short by a cent.
             capture.cur_formapago = {form("02", "15.00", "10.00", "CH-5")};
             header.cashShown = Decimal::fromString(u"4.99");
         },
         "No se puede aplicar la transacción debido a que el vuelto excede el saldo en efectivo"},
        {"two cash forms", [&](apply::ApplyDesk&) { capture.cur_formapago.push_back(form("01", "1.00", "0.00")); },
         "Solo se puede incluir un pago en efectivo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture = {};
        deposit({conceptLine("C001", "10.00")}, {form("01", "15.00", "10.00")});
        auto d = desk();
        c.arrange(d);
        dialogs.clear();
        // A confirmation, should one appear, is answered yes, so false from prepare comes from the
        // check and not from a declined question.
        dialogs.answer(Dialogs::Yes);
        const QString before = testdb::snapshot(conn());
        apply::CashTransactionApply a(conn(), d);
        EXPECT_FALSE(a.prepare(capture, header));
        ASSERT_FALSE(dialogs.empty());
        EXPECT_TRUE(dialogs.last().text.contains(QString::fromUtf8(c.message)))
            << dialogs.last().text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // The closing written by the first case would close the desk for the cases after it.
        exec("DELETE FROM cahsaldoca");
    }
}

// The change is given from the desk's cash together with the cash the receipt takes in: a
// desk opened at 0.00 gives 5 000 back from the 40 000 it is handed; change a document pays
// beyond that cash is still refused, and the balance holds exactly up to it.
TEST_P(ApplyReceipt, ChangeIsGivenFromTheCashBeforeAndTheCashReceived) {
    struct Case {
        const char* name;
        const char* opening;
        std::vector<window::PaymentLine> forms;
        bool applies;
        const char* after;   // cash/documents of the desk
    };
    // The change is 5000.00 throughout. Cash before plus cash received is 40000 in the first case,
    // 0 in the second, 4999.99 in the third and exactly 5000.00 in the fourth, where the desk ends
    // at 0 with 38000 in documents.
    const std::vector<Case> cases = {
        {"first receipt at 0.00, paid in cash", "0", {form("01", "40000.00", "35000.00")}, true, "35000/0"},
        {"at 0.00, a cheque above the total", "0", {form("02", "40000.00", "35000.00", "CH-1")}, false, "0/0"},
        {"cash received below the change", "2999.99",
         {form("01", "2000.00", "2000.00"), form("02", "38000.00", "33000.00", "CH-2")}, false, "2999.99/0"},
        {"cash before and received exactly the change", "3000",
         {form("01", "2000.00", "2000.00"), form("02", "38000.00", "33000.00", "CH-3")}, true, "0/38000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearReceipts();
        // Opening and current cash are set alike, as if no receipt had moved them; clearReceipts
        // restores the second from the first.
        exec("UPDATE casaldocaj SET nsaldoinic = ?, nsaldoefec = ? WHERE ccodmoneda = '001'",
             {Decimal::fromString(QString::fromLatin1(c.opening)), Decimal::fromString(QString::fromLatin1(c.opening))});
        capture = {};
        deposit({conceptLine("C001", "35000.00")}, c.forms);
        // deposit has just written 1000 here, so the figure shown at the desk is set after it to
        // match the stored balance.
        header.cashShown = Decimal::fromString(QString::fromLatin1(c.opening));
        dialogs.clear();
        dialogs.answer(Dialogs::Yes);
        apply::CashTransactionApply a(conn(), desk());
        EXPECT_EQ(a.prepare(capture, header), c.applies);
        if (c.applies) {
            applied = true;
            const auto r = a.run(capture, header);
            EXPECT_TRUE(r.ok) << r.message.toStdString();
        } else {
            ASSERT_FALSE(dialogs.empty());
            EXPECT_TRUE(dialogs.last().text.contains(u"el vuelto excede el saldo en efectivo"))
                << dialogs.last().text.toStdString();
        }
        // A refused case must still show its opening figure, as prepare writes nothing.
        EXPECT_EQ(rows("SELECT nsaldoefec, nsaldodocu FROM casaldocaj WHERE ccodmoneda = '001'"),
                  QStringList{QString::fromLatin1(c.after)});
    }
}

TEST_P(ApplyReceipt, PrepareAsksOnceAndAfterCommitShowsTheNextNumber) {
    deposit({conceptLine("C001", "10.00")}, {form("01", "10.00", "10.00")});
    QString printed;
    apply::ApplyQuestions q;
    int asked = 0;
    q.confirm = [&](const QString& text) {
        ++asked;
        EXPECT_EQ(text, "¿Realmente desea aplicar la transacción?");
        return true;
    };
    q.printReceipt = [&](const QString& n, const QString& payer, bool reprint, const QString&) {
        printed = n + u'/' + payer + (reprint ? QStringLiteral("/R") : QString());
    };
    apply::CashTransactionApply a(conn(), desk(), q);
    ASSERT_TRUE(a.prepare(capture, header));
    // Compared right after prepare, so the single question is known to come before the receipt is
    // written.
    EXPECT_EQ(asked, 1);
    applied = true;
    auto r = a.run(capture, header);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // 42 is the desk's next receipt number, filled with blanks on the left and not with zeros as
    // the stored ones are.
    EXPECT_EQ(a.afterCommit(r), "         42");
    // The text ends at the member, without the /R the lambda adds for a reprint.
    EXPECT_EQ(printed, "0000000041/1-0101-0101");
    EXPECT_EQ(dialogs.last().text, "Transacción aplicada correctamente");
}

VELNOR_DB_TEST_SUITE(ApplyReceipt);

// Two workstations drawing from the global receipt counter and one entry type at the same
// moment: the second waits for the first's row and draws the next numbers.
class ApplyConcurrency : public ApplyTest {};

TEST_P(ApplyConcurrency, TwoConnectionsDrawDistinctNumbers) {
    if (!isPg()) GTEST_SKIP() << "row locks between workstations: PostgreSQL";
    exec("UPDATE cadefcajas SET cutilgloba = 'S'");
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // This transaction draws both numbers and stays open, holding the two counter rows, so the
    // other connection has to wait for the commit below.
    ASSERT_TRUE(conn().begin());
    const auto firstEntry = apply::get_numeroasiento(conn(), QStringLiteral("001"));
    const auto firstReceipt = apply::get_numerorecibo(conn(), QStringLiteral("001"));
    apply::DrawnNumber secondEntry, secondReceipt;
    // The thread draws in the same order, entry then receipt; drawing in opposite orders could
    // leave each side waiting for the other.
    std::thread t([&] {
        other->begin();
        secondEntry = apply::get_numeroasiento(*other, QStringLiteral("001"));
        secondReceipt = apply::get_numerorecibo(*other, QStringLiteral("001"));
        other->commit();
    });
    // Gives the thread time to reach the locked row. If it starts later than that, it draws after
    // the commit and gets the same numbers, so the pause decides whether the wait is exercised and
    // not the result.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(conn().commit());
    // The thread writes secondEntry and secondReceipt, so they can be read only once it has ended.
    t.join();
    EXPECT_EQ(firstEntry.number, "0000000123");
    EXPECT_EQ(secondEntry.number, "0000000124");
    EXPECT_EQ(firstReceipt.number, "0000000500");
    EXPECT_EQ(secondReceipt.number, "0000000501");
}

VELNOR_DB_TEST_SUITE(ApplyConcurrency);

}  // namespace
