// Notes between a bank account and its temporary investments: both directions at the
// bounds of the balances, the counters (a new account's 0, an empty entry counter), a
// foreign-currency account, the receipt's rows, a failure at each step and a withdrawal
// saved meanwhile on another workstation.
#include "../documents/BankDocumentFixture.h"

#include "formas/banks/investments/InvestmentTransfer.h"
#include "services/GlobalState.h"

#include <thread>

namespace {

using bankdocs::TransferInput;
using bankdocs::TransferResult;
using Step = TransferResult::Step;

// Amounts are written as text so that a cent such as 12000.01 reaches Decimal exactly, without
// passing through a double.
Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Each test starts from one account with 12000 in the bank and 3000 invested. The tests shift a
// column or two of that row with setAccount, run transfer() and compare what the tables hold
// afterwards.
class InvestmentTransferTest : public BankDocumentTest {
protected:
    void SetUp() override {
        BankDocumentTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip or fatal failure there
        // has to be checked before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // This is the account that ccuentatra names below; the investment side of each note and
        // entry is looked up under it.
        ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, cauxiliarc) VALUES ('1-102-01', 'Inversiones temporales', 'S')"));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmonelocal = '001'"));
        // The two balances are the limits the tests push against: 12000 for a note into
        // investments, 3000 for one back. The counters differ per direction, so the first NCI
        // takes number 4 and the first NDI takes 0.
        setAccount(QStringLiteral("cincinvtem = 'S', ccuentatra = '1-102-01', nsaldactu = 12000, nmontotran = 3000, nconsncinv = 4,"
                                  " nconsndinv = 0, cbenefbanc = 'Asociación Solidaria'"));
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
    }
    // A complete, valid input. With toInvestments true the result is an NCI note that lowers the
    // bank balance; with false it is an NDI note that raises it. Tests that need a bad or unusual
    // value overwrite a single field.
    static TransferInput input(bool toInvestments, const char* amount) {
        TransferInput in;
        in.cctabancar = QString::fromLatin1(kAccount);
        in.toInvestments = toInvestments;
        in.amount = dec(amount);
        in.por = QStringLiteral("Tesorería");
        in.description = QStringLiteral("Certificado a plazo");
        in.user = QStringLiteral("ANA");
        in.workingDate = QDate(2026, 3, 12);
        return in;
    }
    // A new InvestmentTransfer is built per call, so successive notes in a test are linked only
    // through what the database holds.
    TransferResult transfer(const TransferInput& in) { return bankdocs::InvestmentTransfer(conn()).transfer(in); }
};

// Both directions at the bounds: the balances, the note and its entry on the right sides,
// the counters, and a receipt whose first line is the debit.
TEST_P(InvestmentTransferTest, BothDirectionsAtTheirBounds) {
    // The balance, side and receipt fields stay empty for a refused case, since the loop leaves
    // before reading them; refusal is empty for an accepted one.
    struct Case {
        const char* what; bool credit; const char* amount; bool done; const char* actual; const char* invested;
        const char* bankSide; const char* firstReceiptAccount; const char* refusal;
    };
    // Both limits are inclusive. 5000 moves 12000/3000 to 7000/8000, and exactly 12000 leaves
    // 0/15000, while 12000.01 is refused. In the other direction 3000.00 empties the investments
    // and 3000.01 is refused.
    const Case cases[] = {
        {"into investments", true, "5000.00", true, "7000.00", "8000.00", "CR", "1-102-01", ""},
        {"the whole balance", true, "12000.00", true, "0.00", "15000.00", "CR", "1-102-01", ""},
        {"a cent above the balance", true, "12000.01", false, "", "", "", "", "Saldo sobrepasa saldo de bancos"},
        {"back from investments", false, "3000.00", true, "15000.00", "0.00", "DB", "1-101-01", ""},
        {"a cent above the investments", false, "3000.01", false, "", "", "", "", "Saldo sobrepasa saldo de inversiones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the balances go back to their start. Notes and counters from earlier cases remain,
        // which is why the counter is read again on each turn: the second NCI takes 5, not 4.
        setAccount(QStringLiteral("nsaldactu = 12000, nmontotran = 3000"));
        const QString before = testdb::snapshot(conn());
        const qint64 counterBefore = counter(c.credit ? "nconsncinv" : "nconsndinv");
        const TransferResult r = transfer(input(c.credit, c.amount));
        ASSERT_EQ(r.ok, c.done) << r.message.text.toStdString();
        if (!c.done) {
            EXPECT_EQ(r.message.text, c.refusal);
            EXPECT_EQ(testdb::snapshot(conn()), before);
            continue;
        }
        const QString type = c.credit ? QStringLiteral("NCI") : QStringLiteral("NDI");
        EXPECT_EQ(r.ctipodocum, type);
        // The note takes the counter's value as it stood, and the counter then moves on by one: 4
        // is used and 5 is left.
        EXPECT_EQ(r.nnumdocume, counterBefore);
        EXPECT_EQ(counter(c.credit ? "nconsncinv" : "nconsndinv"), counterBefore + 1);
        EXPECT_EQ(balance(), dec(c.actual));
        EXPECT_EQ(balance("nmontotran"), dec(c.invested));
        EXPECT_EQ(header("cstatusmov", type, r.nnumdocume), "I");
        EXPECT_EQ(header("cnumasient", type, r.nnumdocume), r.cnumasient);
        EXPECT_EQ(header("cbenefbanc", type, r.nnumdocume), "Tesorería");
        // The investment line is the mirror of the bank line: money going into investments credits
        // 1-101-01 and debits 1-102-01.
        const QString investSide = QString::fromLatin1(c.bankSide) == u"CR" ? QStringLiteral("DB") : QStringLiteral("CR");
        // The filter is the note type, not its number, so a second NCI matches rows of the first
        // as well. The side depends on direction alone, so those rows agree.
        EXPECT_EQ(text("SELECT ctipomovim FROM badetadocu WHERE ctipodocum = ? AND ccuentacon = '1-101-01'", {type}), c.bankSide);
        EXPECT_EQ(text("SELECT ctipomovim FROM badetadocu WHERE ctipodocum = ? AND ccuentacon = '1-102-01'", {type}), investSide);
        EXPECT_EQ(text("SELECT ctipomovim FROM codesgnoapli WHERE cnumasient = ? AND ccuentacon = '1-101-01'", {r.cnumasient}), c.bankSide);
        EXPECT_EQ(text("SELECT ctipomovim FROM codesgnoapli WHERE cnumasient = ? AND ccuentacon = '1-102-01'", {r.cnumasient}), investSide);
        EXPECT_EQ(text("SELECT cidasociad FROM codesgnoapli WHERE cnumasient = ? AND ccuentacon = '1-101-01'", {r.cnumasient}), "");
        EXPECT_EQ(text("SELECT cdocurefer FROM codesgnoapli WHERE cnumasient = ? AND ccuentacon = '1-101-01'", {r.cnumasient}),
                  QString::number(r.nnumdocume));
        ASSERT_EQ(r.receipt.rowCount(), 2);
        EXPECT_EQ(r.receipt.value(0, QStringLiteral("tipomovimi")).toString(), "DB");
        // The debit row comes first whichever way the money goes, so the account in row 0 changes:
        // 1-102-01 for an NCI, 1-101-01 for an NDI.
        EXPECT_EQ(r.receipt.value(0, QStringLiteral("ccuentacon")).toString(), c.firstReceiptAccount);
        EXPECT_EQ(r.receipt.value(0, QStringLiteral("cquenotaes")).toString(), c.credit ? "H" : "D");
        // The receipt shows the account's own cbenefbanc from SetUp, whereas the note header's
        // column of the same name, checked above, holds the typed por.
        EXPECT_EQ(r.receipt.value(0, QStringLiteral("cdetalleba")).toString(), "Asociación Solidaria");
        EXPECT_FALSE(r.receipt.value(0, QStringLiteral("montoenlet")).toString().isEmpty());
        EXPECT_FALSE(r.receipt.value(0, QStringLiteral("detallecue")).toString().isEmpty());
        expectLedgerSound();
    }
}

// A new account's counter 0 numbers the note 0 and leaves 1; an empty entry counter
// numbers the entry 1 and leaves 2; the description fills both parts on note and entry.
TEST_P(InvestmentTransferTest, CountersAndDescription) {
    ASSERT_TRUE(conn().exec("UPDATE cotipasien SET nconsecuti = 0"));
    TransferInput in = input(false, "100.00");
    // 250 letters a followed by 250 letters b: a split at any other position would leave a wrong
    // letter in one of the two columns.
    in.description = QString(250, u'a') + QString(250, u'b');
    const TransferResult r = transfer(in);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.nnumdocume, 0);
    EXPECT_EQ(counter("nconsndinv"), 1);
    // The entry number is text padded with zeros to ten digits. Unlike the note counter, whose 0
    // is used as it is, a 0 here yields 1.
    EXPECT_EQ(r.cnumasient, "0000000001");
    EXPECT_EQ(count("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'BAN'"), 2);
    EXPECT_EQ(header("cdescripc1", QStringLiteral("NDI"), 0), QString(250, u'a'));
    EXPECT_EQ(header("cdescripc2", QStringLiteral("NDI"), 0), QString(250, u'b'));
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000001'"), QString(250, u'a'));
    EXPECT_EQ(text("SELECT cdescrip02 FROM coasientos WHERE cnumasient = '0000000001'"), QString(250, u'b'));
}

// The typed values refused before anything is read.
TEST_P(InvestmentTransferTest, TypedValuesChecked) {
    struct Case { const char* what; const char* por; const char* description; const char* amount; const char* message; };
    // The amount 1 fits the balance, so the first two cases can only fail on their text. A por of
    // two blanks counts as empty.
    const Case cases[] = {
        {"no por", "  ", "x", "1", "Debe ingresar el motivo del Movimiento"},
        {"no description", "x", "", "1", "Debe ingresar la descripción del movimiento"},
        {"zero", "x", "x", "0", "Monto inválido - movimiento debe ser mayor a 0"},
        {"negative", "x", "x", "-5", "Monto inválido - movimiento debe ser mayor a 0"},
    };
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransferInput in = input(true, c.amount);
        in.por = QString::fromUtf8(c.por);
        in.description = QString::fromUtf8(c.description);
        const TransferResult r = transfer(in);
        EXPECT_EQ(r.step, Step::Check);
        EXPECT_EQ(r.message.text, QString::fromUtf8(c.message));
    }
    // One comparison after the loop covers the four refusals together, as none of them may write.
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A foreign-currency account: the note's lines carry the day's rate and the entry the
// amount in the local currency; without the day's rate nothing is written.
TEST_P(InvestmentTransferTest, ForeignCurrencyAccount) {
    setAccount(QStringLiteral("ccodmoneda = '002'"));
    const QString before = testdb::snapshot(conn());
    // No rate is stored for the working date yet, so the transfer stops at the Rate step.
    const TransferResult none = transfer(input(true, "10.00"));
    EXPECT_EQ(none.step, Step::Rate);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // The two rates differ so that the result tells which is used: the 500 of ntipocamve, not the
    // 495 of ntipocamco.
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 500, 495)",
                            {QDate(2026, 3, 12)}));
    const TransferResult r = transfer(input(true, "10.00"));
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.rate, dec("500"));
    EXPECT_EQ(conn().scalar("SELECT MIN(ntipocambi) FROM badetadocu WHERE ctipodocum = 'NCI'").toDecimal(), dec("500"));
    EXPECT_EQ(conn().scalar("SELECT MIN(nmontomovi) FROM badetadocu WHERE ctipodocum = 'NCI'").toDecimal(), dec("10"));
    // The note keeps 10 in the account's currency, while the entry holds 10 × 500 = 5000 in the
    // local one. The account's balance falls by 10, not by 5000.
    EXPECT_EQ(conn().scalar("SELECT MIN(nmontomovi) FROM codesgnoapli WHERE cnumasient = ?", {r.cnumasient}).toDecimal(), dec("5000"));
    EXPECT_EQ(balance(), dec("11990.00"));
}

// A failure at each step leaves every table as it was.
TEST_P(InvestmentTransferTest, FailureAtEachStepLeavesNothing) {
    struct Case { const char* what; const char* when; const char* table; Step step; const char* message; };
    // Each row names the statement that is made to fail and the step reported for it. Header and
    // lines of the entry share Step::Entry. Messages are compared by their beginning, so a row may
    // give just a prefix.
    const Case cases[] = {
        {"header", "INSERT", "baencadocu", Step::Header, "Error al ingresar el movimiento bancario"},
        {"lines", "INSERT", "badetadocu", Step::Lines, "Error al ingresar el detalle bancario"},
        {"entry header", "INSERT", "coasientos", Step::Entry, "Error al ingresar el detalle contable"},
        {"entry lines", "INSERT", "codesgnoapli", Step::Entry, "Error al ingresar el detalle contable"},
        {"entry counter", "UPDATE", "cotipasien", Step::EntryNumber, "Error al"},
        {"account", "UPDATE", "bactasbanc", Step::Number, "Error al seleccionar los consecutivos de inversiones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refuseOn(QStringLiteral("f_refuse"), QString::fromLatin1(c.when), QString::fromLatin1(c.table));
        // Taken once the trigger is in place, and compared before it is dropped, so only the
        // transfer itself could make a difference.
        const QString before = testdb::snapshot(conn());
        const TransferResult r = transfer(input(true, "100.00"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, c.step);
        EXPECT_TRUE(r.message.text.startsWith(QString::fromUtf8(c.message))) << r.message.text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open would carry over into the next case on this same connection.
        EXPECT_FALSE(conn().inTransaction());
        // The refusal must go before the next turn, or a later case could stop at this table
        // instead of its own. On PostgreSQL the trigger's function is a separate object that
        // outlives it, and its name is used again.
        dropTrigger(QStringLiteral("f_refuse"), QString::fromLatin1(c.table));
        if (isPg()) ASSERT_TRUE(conn().exec("DROP FUNCTION f_refuse()"));
    }
}

// A withdrawal saved on another workstation while a note is written: the second note is
// refused on the balance it finds under the account's lock, and nothing is overdrawn.
TEST_P(InvestmentTransferTest, ConcurrentWithdrawalTripsTheGuard) {
    if (!isPg()) GTEST_SKIP() << "two writers need the server";
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    TransferResult second;
    std::thread secondWriter;
    // The callback runs within the first transfer, and its true lets that transfer go on. Either
    // 8000 fits in 12000 alone, but both do not: after the first, 4000 is left and the second is
    // refused. Had the second relied on the 12000 from before, it would have passed too.
    const TransferResult first = bankdocs::InvestmentTransfer(conn()).transfer(input(true, "8000.00"), [&](const TransferResult&, QString*) {
        secondWriter = std::thread([&] { second = bankdocs::InvestmentTransfer(*other).transfer(input(true, "8000.00")); });
        // Holds the first transfer open long enough for the second to reach the account. If the
        // thread starts late, it meets the reduced balance anyway and the outcome is the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return true;
    });
    // Joined ahead of the assertions: second may be read only once its thread has ended, and an
    // ASSERT that returned with the thread still joinable would terminate the program.
    secondWriter.join();
    ASSERT_TRUE(first.ok) << first.message.text.toStdString();
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message.text, "Saldo sobrepasa saldo de bancos");
    EXPECT_EQ(balance(), dec("4000.00"));
    EXPECT_EQ(balance("nmontotran"), dec("11000.00"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NCI'"), 1);
}

VELNOR_DB_TEST_SUITE(InvestmentTransferTest);

}  // namespace
