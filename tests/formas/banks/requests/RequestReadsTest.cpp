// The request screen's reads and line rules on both engines: the currency and the rates
// of the movement date, the line check against the chart, the banks and accounts that
// take requests within the user's accounts, the stored lines of a request, and the
// cost-centre distributions expanded into lines by percentage and by amount.
#include "RequestsFixture.h"

#include "db/DataSession.h"
#include "formas/banks/lines/BankDocumentLines.h"
#include "formas/banks/requests/RequestLines.h"
#include "formas/banks/requests/RequestReads.h"

namespace {

using requests::RequestReads;

// Amounts are given as text, not as double literals, so 540.25 or 33.33 reach the comparisons
// exactly as written.
Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class RequestReadsTest : public RequestsTest {
protected:
    // The scope of user ANA is loaded anew at each call. A test that restricts the user with
    // assign() has to take a new reader afterwards, as the banks and accounts test does.
    RequestReads reads() { return RequestReads(conn(), *AccountScope::load(conn(), QStringLiteral("ANA"))); }
    // The columns come from BankDocumentLines itself, so the rules under test find each field by
    // the name they use.
    static Cursor emptyLines() {
        Cursor l;
        l.reset(banklines::BankDocumentLines::columns());
        return l;
    }
    // The line number is the row count before the append plus one: 1 for the first line, 2 for the
    // second. `set` names the session cursor that holds the line's distribution; left empty, the
    // line is not distributed.
    static void line(Cursor& l, const char* account, const char* debit, const char* credit, const QString& set = QString()) {
        l.appendNamed({{QStringLiteral("ccuentacon"), QString::fromLatin1(account)}, {QStringLiteral("nmontodebe"), dec(debit)},
                       {QStringLiteral("nmontohabe"), dec(credit)}, {QStringLiteral("cdetalleli"), QStringLiteral("Detalle")},
                       {QStringLiteral("cdocurefer"), QStringLiteral("FAC-9")}, {QStringLiteral("ntipocambi"), dec("1")},
                       {QStringLiteral("nnumelinea"), qint64(l.rowCount() + 1)}, {QStringLiteral("cnombrcurs"), set}});
    }
    // Fills the session cursor `name`, which must be the same name the distributed line carries.
    // The share goes into nporcentaj for both kinds: with kind 1 it is a percentage, with kind 2
    // an amount, and the kind is repeated on each row.
    static Cursor& distributionSet(DataSession& s, const QString& name, int kind, std::initializer_list<std::pair<const char*, const char*>> shares) {
        Cursor& c = s.cursor(name);
        c.reset({QStringLiteral("ccuentadis"), QStringLiteral("cdescripci"), QStringLiteral("nporcentaj"), QStringLiteral("ntipodistr")});
        for (const auto& [account, share] : shares)
            c.append({QString::fromLatin1(account), QStringLiteral("Centro ") + QString::fromLatin1(account), dec(share), kind});
        return c;
    }
};

// Local currency: both rates 1; a foreign currency on a day with its row, and without.
TEST_P(RequestReadsTest, CurrencyAndTheRatesOfTheDay) {
    // Account 1 stays in the local currency 001, so the two accounts cover both branches.
    exec("UPDATE bactasbanc SET ccodmoneda = '002' WHERE cctabancar = '2'");
    // The rate is stamped 08:00 while currency() receives only a date, so the match has to be on
    // the day and not on the exact time.
    exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 540.25, 530.10)",
         {QDateTime(QDate(2026, 3, 10), QTime(8, 0))});
    // The last case asks for the day after the stored rate: the rate of the 10th is not carried
    // over to the 11th, and both rates come back 0.
    const struct { const char* account; QDate day; bool local; const char* sell; const char* buy; bool missing; } cases[] = {
        {"1", QDate(2026, 3, 10), true, "1", "1", false},
        {"2", QDate(2026, 3, 10), false, "540.25", "530.10", false},
        {"2", QDate(2026, 3, 11), false, "0", "0", true},
    };
    RequestReads r = reads();
    for (const auto& c : cases) {
        requests::Currency cur;
        // A day without a rate is still a successful read; the caller learns of it from
        // ratesMissing(), not from the return value.
        ASSERT_TRUE(r.currency(QString::fromLatin1(c.account), c.day, &cur)) << conn().lastError().toStdString();
        EXPECT_EQ(cur.vpbl_monedlocal, c.local) << c.account;
        EXPECT_EQ(cur.vpbn_tipcambven, dec(c.sell)) << c.account;
        EXPECT_EQ(cur.vpbn_tipcambcom, dec(c.buy)) << c.account;
        EXPECT_EQ(cur.ratesMissing(), c.missing) << c.account;
        // The local currency's code is filled in for the foreign account too.
        EXPECT_EQ(cur.vpbc_monedlocal, "001");
    }
    requests::Currency foreign;
    // The description follows the account's own currency, 002, not the local one.
    ASSERT_TRUE(r.currency(QStringLiteral("2"), QDate(2026, 3, 10), &foreign));
    EXPECT_EQ(foreign.descri, "$ Dólar");
}

// The line check: a header account, an unknown account and a line without amounts fail
// with the one message; posting accounts with an amount pass.
TEST_P(RequestReadsTest, LineCheck) {
    // The second case puts 10.00 on the credit side twice and still passes: this check does not
    // look at the balance, which totalsOf() reports separately.
    const struct { const char* what; const char* account; const char* debit; const char* credit; bool ok; } cases[] = {
        {"posting account with a debit", "550101", "10.00", "0", true},
        {"posting account with a credit", "110101", "0", "10.00", true},
        {"both amounts zero", "550101", "0.00", "0.00", false},
        {"a header account", "5", "10.00", "0", false},
        {"an account not in the chart", "990101", "10.00", "0", false},
    };
    RequestReads r = reads();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Cursor l = emptyLines();
        // A valid line goes first, so a refusal can only come from the second one, and a check
        // that stopped at the first row would fail the test.
        line(l, "110101", "0", "10.00");
        line(l, c.account, c.debit, c.credit);
        bankdocs::Message refusal;
        // The mask is passed in because the lines hold bare digits, 550101, while the chart holds
        // 5-501-01.
        EXPECT_EQ(r.checkLines(l, QStringLiteral("9-999-99"), &refusal), c.ok);
        if (!c.ok) {
            EXPECT_EQ(refusal.text, "Error al ingresar Detalles en el Movimiento");
            EXPECT_EQ(refusal.title, "Mensaje de Validación");
            EXPECT_EQ(refusal.icon, Dialogs::Icon::Stop);
        }
    }
    // The difference is debit less credit, so 60.00 against 100.00 gives -40.00: a negative value
    // means that the credit side is larger.
    const requests::Totals t = requests::totalsOf([&] {
        Cursor l = emptyLines();
        line(l, "110101", "0", "100.00");
        line(l, "550101", "60.00", "0");
        return l;
    }());
    EXPECT_EQ(t.vpbn_montodebit, dec("60.00"));
    EXPECT_EQ(t.vpbn_montohaber, dec("100.00"));
    EXPECT_EQ(t.vpbn_diferencia, dec("-40.00"));
    EXPECT_EQ(t.vpbn_numelineas, 2);
    EXPECT_FALSE(t.balanced());
}

// Banks and accounts that take requests: the account without requests never counts; with
// accounts per user only the user's; the bank's default account first.
TEST_P(RequestReadsTest, BanksAndAccountsThatTakeRequests) {
    // Account 10 would come after account 1 in plain order, so making it the default lets the test
    // tell the two orders apart.
    exec("UPDATE bainstbanc SET cctabancar = '10' WHERE ccodibanca = '01'");
    Cursor banks, accounts;
    RequestReads all = reads();
    ASSERT_TRUE(all.banks(&banks));
    EXPECT_EQ(banks.rowCount(), 2);
    // defaultBankRow() gives a row position, and column 1 of that row is the bank's code; 01 is
    // the bank the fixture adds with "S".
    EXPECT_EQ(banks.value(RequestReads::defaultBankRow(banks), 1).toString().trimmed(), "01");
    ASSERT_TRUE(all.accountsOfBank(QStringLiteral("01"), &accounts));
    ASSERT_EQ(accounts.rowCount(), 2);
    EXPECT_EQ(accounts.value(0, 0).toString().trimmed(), "10") << "the bank's default account first";
    ASSERT_TRUE(all.accountsOfBank(QStringLiteral("02"), &accounts));
    ASSERT_EQ(accounts.rowCount(), 1) << "account 9 takes no requests";

    // One row in bactasusua is enough to restrict ANA: bank 01 then drops out of the list, because
    // none of its accounts is hers.
    assign(QStringLiteral("2"));
    RequestReads mine = reads();
    ASSERT_TRUE(mine.banks(&banks));
    ASSERT_EQ(banks.rowCount(), 1);
    EXPECT_EQ(banks.value(0, 1).toString().trimmed(), "02");
    // A bank outside the user's accounts is read without error and gives no rows.
    ASSERT_TRUE(mine.accountsOfBank(QStringLiteral("01"), &accounts));
    EXPECT_EQ(accounts.rowCount(), 0);
    qint64 next = 0;
    QString cincfecord;
    // 25 is the nconseorde the fixture sets on the accounts.
    ASSERT_TRUE(mine.nextNumber(QStringLiteral("2"), &next, &cincfecord));
    EXPECT_EQ(next, 25);
    EXPECT_EQ(cincfecord, "N");
}

// A stored request's lines, in the order stored, numbered, debit and credit apart.
TEST_P(RequestReadsTest, StoredLinesOfARequest) {
    // addRequest() stores two lines, the credit on the bank's account and one debit, so the line
    // added next is the third.
    addRequest(QStringLiteral("1"), 40, "80.00");
    addLine(QStringLiteral("1"), 40, QStringLiteral("5-501-02"), "DB", "0.50", QString());
    Cursor l = emptyLines();
    ASSERT_TRUE(reads().loadLines(QStringLiteral("1"), 40, l));
    ASSERT_EQ(l.rowCount(), 3);
    // Stored as 1-101-01 and loaded without the hyphens, the form the line rules work on.
    EXPECT_EQ(l.value(0, QStringLiteral("ccuentacon")).toString(), "110101");
    // The table keeps one amount and a side, CR or DB; loading puts the amount in the column of
    // its side and 0 in the other.
    EXPECT_EQ(l.value(0, QStringLiteral("nmontohabe")).toDecimal(), dec("80.00"));
    EXPECT_EQ(l.value(0, QStringLiteral("nmontodebe")).toDecimal(), dec("0"));
    // The description is the chart's name for 5-501-01; the stored line carries only its own
    // detail text.
    EXPECT_EQ(l.value(1, QStringLiteral("cdescripci")).toString(), "Gastos");
    EXPECT_EQ(l.value(2, QStringLiteral("nnumelinea")).toInt(), 3);
    EXPECT_EQ(l.value(2, QStringLiteral("nmontodebe")).toDecimal(), dec("0.50"));
}

// Both kinds of distribution balance: by percentage with the rounding remainder on the
// last share, by amount; the distributed line is removed and the others are kept.
TEST_P(RequestReadsTest, DistributionsExpandAndBalance) {
    // In the first case 60% of 100.01 is 60.006, rounded to 60.01, and the last share takes what
    // is left, 40.00. `amounts` lists only the lines expected to be written, so the share of 0 has
    // no entry there.
    const struct {
        const char* what; int kind; const char* debit; const char* credit;
        std::initializer_list<std::pair<const char*, const char*>> shares; QStringList amounts;
    } cases[] = {
        {"percentages on a credit", 1, "0", "100.01", {{"5-501-02", "60"}, {"5-501-03", "40"}}, {"60.01", "40.00"}},
        {"thirds: the remainder on the last", 1, "100.00", "0", {{"5-501-01", "33.33"}, {"5-501-02", "33.33"}, {"5-501-03", "33.34"}},
         {"33.33", "33.33", "33.34"}},
        {"a share of 0 writes no line", 1, "10.00", "0", {{"5-501-01", "0"}, {"5-501-02", "100"}}, {"10.00"}},
        {"amounts", 2, "500.00", "0", {{"5-501-02", "300.00"}, {"5-501-03", "200.00"}}, {"300.00", "200.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session for each case, so that no case sees the curdist1 of the one before.
        DataSession session;
        Cursor l = emptyLines();
        line(l, "110101", c.credit, c.debit);   // the other side, so the lines balance
        distributionSet(session, QStringLiteral("curdist1"), c.kind, c.shares);
        line(l, "550101", c.debit, c.credit, QStringLiteral("curdist1"));
        QString error;
        ASSERT_TRUE(requests::expandDistributions(session, l, &error)) << error.toStdString();
        // The undistributed line plus one per written share: the distributed line itself no longer
        // counts.
        ASSERT_EQ(l.rowCount(), 1 + c.amounts.size());
        EXPECT_EQ(l.value(0, QStringLiteral("ccuentacon")).toString(), "110101") << "the undistributed line stays";
        // The shares stay on the side of the line they replace, and the other side of each is
        // zero.
        const bool onDebit = dec(c.debit) > Decimal();
        for (int i = 0; i < c.amounts.size(); ++i) {
            // Row 0 is the undistributed line, so share i is found at row i + 1.
            const int r = i + 1;
            EXPECT_EQ(l.value(r, onDebit ? QStringLiteral("nmontodebe") : QStringLiteral("nmontohabe")).toDecimal(),
                      Decimal::fromString(c.amounts[i]));
            EXPECT_TRUE(l.value(r, onDebit ? QStringLiteral("nmontohabe") : QStringLiteral("nmontodebe")).toDecimal().isZero());
            EXPECT_EQ(l.value(r, QStringLiteral("cdetalleli")).toString(), "Detalle");
            EXPECT_EQ(l.value(r, QStringLiteral("nnumelinea")).toInt(), 2) << "the distributed line's number is copied";
            // With the cursor name cleared, an expanded line no longer points to a distribution.
            EXPECT_TRUE(l.value(r, QStringLiteral("cnombrcurs")).toString().isEmpty());
            // The shares name their accounts as 5-501-02; the lines written from them hold 550102.
            EXPECT_FALSE(l.value(r, QStringLiteral("ccuentacon")).toString().contains(u'-'));
        }
        // Balancing here shows that rounding neither lost nor added a cent across the shares.
        EXPECT_TRUE(requests::totalsOf(l).balanced());
    }
    // Percentages that do not make 100 leave every line as it was.
    DataSession session;
    Cursor l = emptyLines();
    line(l, "110101", "0", "100.00");
    // Three times 33.33 is 99.99, one hundredth short of 100.
    distributionSet(session, QStringLiteral("curdist2"), 1, {{"5-501-01", "33.33"}, {"5-501-02", "33.33"}, {"5-501-03", "33.33"}});
    line(l, "550101", "100.00", "0", QStringLiteral("curdist2"));
    QString error;
    EXPECT_FALSE(requests::expandDistributions(session, l, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("deben sumar 100.00"))) << error.toStdString();
    // The count and the cursor name together show that the refusal came before any line was
    // removed or rewritten.
    EXPECT_EQ(l.rowCount(), 2);
    EXPECT_EQ(l.value(1, QStringLiteral("cnombrcurs")).toString(), "curdist2");
}

VELNOR_DB_TEST_SUITE(RequestReadsTest);

}  // namespace
