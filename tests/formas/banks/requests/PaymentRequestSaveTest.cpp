// The save of a payment request on both engines: new requests in local and foreign
// currency with their budget commitments and distributions of both kinds, a
// modification, the stored row's check, the two ways of numbering, a failure at each step
// leaving every table as it was, the save checks as a table, and many workstations
// saving on one account at once, none refusing another.
#include "RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "TestDb.h"
#include "formas/banks/requests/PaymentRequestSave.h"

#include <set>
#include <thread>

namespace {

using bankdocs::DocumentLine;
using requests::PaymentRequestInput;
using requests::PaymentRequestResult;
using requests::PaymentRequestSave;
using Step = bankdocs::SaveResult::Step;

// A fixed working day for the inputs. Stored header dates are still compared with the server's
// clock, because the save keeps the distance in days from the working date and applies it to the
// server's time.
const QDate kToday(2026, 3, 10);

// Builds a line as the screen hands it over: the account without its mask, and the amount on one
// side with "0" on the other. The detail is read as UTF-8 so that it may hold accents. The rate
// defaults to 1, for local currency.
DocumentLine line(const char* account, const char* debit, const char* credit, const char* detail = "Detalle",
                  const char* rate = "1") {
    DocumentLine l;
    l.ccuentacon = QString::fromLatin1(account);
    l.nmontodebe = Decimal::fromString(QString::fromLatin1(debit));
    l.nmontohabe = Decimal::fromString(QString::fromLatin1(credit));
    l.cdocurefer = QStringLiteral("FAC-9");
    l.cdetalleli = QString::fromUtf8(detail);
    l.ntipocambi = Decimal::fromString(QString::fromLatin1(rate));
    return l;
}

// Kind 1 reads the shares as percentages of the line and kind 2 as amounts. The accounts are given
// with their mask, unlike those passed to line().
std::vector<DistributionShare> shares(int kind, std::initializer_list<std::pair<const char*, const char*>> parts) {
    std::vector<DistributionShare> out;
    for (const auto& [account, share] : parts)
        out.push_back({QString::fromLatin1(account), QStringLiteral("Centro"), Decimal::fromString(QString::fromLatin1(share)), kind});
    return out;
}

// Tests start from input(), a request that is valid as it stands, change what they are about and
// hand it to save(). The database behind conn() is then read back, mostly through number() and
// request().
class PaymentRequestSaveTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // The base SetUp may have skipped the test or failed, and this function would still go on.
        // Returning here keeps the statement below from running without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        // Budget control is set on 5-501-01 and 5-501-03 but not on 5-501-02. The commitment
        // counts below rest on this difference.
        exec("UPDATE cocatalogo SET cpresupue = 'S' WHERE ccuentacon IN ('5-501-01', '5-501-03')");
    }

    // A request of 100.00 on account 1: the bank line and two debits, one on a budget account.
    static PaymentRequestInput input() {
        // The credit of 100 equals the debits of 60 and 40, and 25 is the number the account's
        // counter stands at. The working date is kToday, so the movement lies two days ahead and
        // the liquidation five. The kind of payment is left at its default, stored as "C".
        PaymentRequestInput in;
        in.header.cctabancar = QStringLiteral("1");
        in.header.nnumdocume = 25;
        in.header.cbenefbanc = QStringLiteral("JUAN PEREZ");
        in.header.nmontomovi = Decimal(100);
        in.header.description = QStringLiteral("Pago de servicios");
        in.header.user = QStringLiteral("ANA");
        in.header.cautorizar = QStringLiteral("S");
        in.movementDate = kToday.addDays(2);
        in.liquidationDate = kToday.addDays(5);
        in.workingDate = kToday;
        in.lines = {line("110101", "0", "100"), line("550101", "60", "0", "Compra de papel"), line("550102", "40", "0")};
        return in;
    }
    Installation installation(const QString& client = {}) {
        // The column cocompromi.ccodcentro is declared as present, so the commitments are written
        // with it. An empty client code means that no client's special case applies.
        return Installation::fixed(client, {QStringLiteral("cocompromi.ccodcentro")});
    }
    PaymentRequestResult save(const PaymentRequestInput& in, const QString& client = {}) {
        return PaymentRequestSave(conn(), installation(client)).save(in);
    }
    // Joins the messages for a failure's output, so that a failed ASSERT_TRUE(r.ok) says what the
    // save refused.
    static std::string said(const PaymentRequestResult& r) {
        std::string s;
        for (const auto& m : r.messages) s += m.text.toStdString() + " | ";
        return s;
    }
    // Both balances come back as one string, so a single comparison before and after the save
    // covers the two.
    QString balances() { return conn().scalar("SELECT nsaldactu || '/' || nsaldtran FROM bactasbanc WHERE cctabancar = '1'").toString(); }
};

TEST_P(PaymentRequestSaveTest, NewRequestWithCommitments) {
    const QString before = balances();
    const PaymentRequestResult r = save(input());
    ASSERT_TRUE(r.ok) << said(r);
    EXPECT_EQ(r.nnumdocume, 25);
    // The counter holds the next number to give out: it stood at 25, the request took that number,
    // and 26 is left for the next.
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 26);
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "O");
    EXPECT_EQ(request("ctiposaldo", "1", "ORD", 25), "P");
    EXPECT_EQ(request("cdescripc1", "1", "ORD", 25), "Pago de servicios");
    EXPECT_EQ(request("cdescripc2", "1", "ORD", 25), "Beneficiario JUAN PEREZ");   // leading blank trimmed by request()
    // Read without request(), which trims: the stored text starts with a blank, and that blank
    // separates it from cdescripc1 when the two parts are joined.
    EXPECT_EQ(conn().scalar("SELECT cdescripc2 FROM baencadocu WHERE nnumdocume = 25").toString(), " Beneficiario JUAN PEREZ");
    EXPECT_EQ(request("cautorizar", "1", "ORD", 25), "S");
    EXPECT_EQ(request("cmovextern", "1", "ORD", 25), "N");
    EXPECT_EQ(request("ctiposolic", "1", "ORD", 25), "C");
    // The dates carry the day chosen with the time of the save.
    const QDateTime created = conn().scalar("SELECT dfechacrea FROM baencadocu WHERE nnumdocume = 25").toDateTime();
    const QDateTime now = conn().serverNow();
    EXPECT_EQ(created.date(), now.date().addDays(2));
    // The server's time is read after the save, so the two cannot be equal to the second; a
    // difference of up to 120 seconds is accepted.
    EXPECT_LE(std::abs(created.time().secsTo(now.time())), 120);
    EXPECT_EQ(conn().scalar("SELECT dfechaliqu FROM baencadocu WHERE nnumdocume = 25").toDateTime().date(), now.date().addDays(5));
    // The lines under the mask, no cost centre.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'ORD' AND nnumdocume = 25 AND TRIM(ccodcentro) = ''"), 3);
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE nnumdocume = 25 AND ccuentacon = '1-101-01' AND ctipomovim = 'CR'"
                     " AND nmontomovi = 100"),
              1);
    // One commitment: the budget line's, dated without time, the number as text.
    Cursor c;
    // The column order of this SELECT is the index order used by the checks below.
    ASSERT_TRUE(conn().exec("SELECT dfechamovi, nmontocomp, cdetalleco, cnumdocume, ccuentacon, ccodcentro FROM cocompromi", {}, &c));
    ASSERT_EQ(c.rowCount(), 1);
    EXPECT_EQ(c.value(0, 0).toDate(), kToday.addDays(2));
    // Just the debit of 60 is committed. The other debit, 40 on 5-501-02, is not on a budget
    // account.
    EXPECT_EQ(c.value(0, 1).toDecimal(), Decimal(60));
    EXPECT_EQ(c.value(0, 2).toString(), "Compra de papel");
    EXPECT_EQ(c.value(0, 3).toString(), "25");
    EXPECT_EQ(c.value(0, 4).toString(), "5-501-01");
    EXPECT_EQ(c.value(0, 5).toString(), "");
    // No balance moves and no entry is written.
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
    EXPECT_CASH_INVARIANTS(conn());
}

// A foreign-currency account, lines at the day's rates, distributions by percentage and by
// amount: the commitments come from the lines as entered, the lines stored are the shares.
TEST_P(PaymentRequestSaveTest, ForeignCurrencyWithDistributions) {
    exec("UPDATE bactasbanc SET ccodmoneda = '002' WHERE cctabancar = '2'");
    PaymentRequestInput in = input();
    in.header.cctabancar = QStringLiteral("2");
    in.header.nmontomovi = Decimal::fromString(u"300.01");
    in.header.ctiposolic = QStringLiteral("T");
    // The two sides match in the account's currency, 100.01 and 200 against 300.01, although the
    // lines carry different rates. The bank line's rate has three decimals to show its rounding to
    // 520.46.
    in.lines = {line("110102", "0", "300.01", "Banco", "520.456"), line("550101", "100.01", "0", "Por porcentaje", "519.5"),
                line("550103", "200", "0", "Por montos", "519.5")};
    // 60 percent of 100.01 is 60.006 and is stored as 60.01, and 40 percent is 40.004, stored as
    // 40.00; together they give the line's 100.01 again. The second distribution gives amounts,
    // 150 and 50, that add up to its 200.
    in.lines[1].distribution = shares(1, {{"5-501-02", "60"}, {"5-501-03", "40"}});
    in.lines[2].distribution = shares(2, {{"5-501-01", "150"}, {"5-501-02", "50"}});
    const PaymentRequestResult r = save(in);
    ASSERT_TRUE(r.ok) << said(r);
    EXPECT_EQ(request("ctiposolic", "2", "ORD", 25), "T");
    EXPECT_EQ(request("ctiposaldo", "2", "ORD", 25), "P");
    Cursor l;
    ASSERT_TRUE(conn().exec("SELECT ccuentacon, ctipomovim, nmontomovi, ntipocambi, cdetalleli FROM badetadocu WHERE cctabancar = '2'"
                            " AND nnumdocume = 25 ORDER BY ctipomovim, ccuentacon, nmontomovi",
                            {}, &l));
    // In the order of the query: CR before DB, then by account, then by amount. That is why the 50
    // from the second distribution stands before the 60.01 from the first, both on 5-501-02.
    const struct { const char* account; const char* side; const char* amount; const char* rate; } expected[] = {
        {"1-101-02", "CR", "300.01", "520.46"}, {"5-501-01", "DB", "150", "519.5"}, {"5-501-02", "DB", "50", "519.5"},
        {"5-501-02", "DB", "60.01", "519.5"},   {"5-501-03", "DB", "40", "519.5"},
    };
    // One bank line plus two shares for each of the two distributed lines; the distributed lines
    // themselves are not stored.
    ASSERT_EQ(l.rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.value(i, 0).toString(), expected[i].account);
        EXPECT_EQ(l.value(i, 1).toString(), expected[i].side);
        EXPECT_EQ(l.value(i, 2).toDecimal(), Decimal::fromString(QString::fromLatin1(expected[i].amount)));
        EXPECT_EQ(l.value(i, 3).toDecimal(), Decimal::fromString(QString::fromLatin1(expected[i].rate)));
    }
    // Commitments: the two distributed lines stand on budget accounts, as entered.
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi"), 2);
    // The commitment keeps the whole 100.01 on the account entered, although that line's shares
    // went to 5-501-02 and 5-501-03.
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi WHERE ccuentacon = '5-501-01' AND nmontocomp = 100.01"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi WHERE ccuentacon = '5-501-03' AND nmontocomp = 200"), 1);
    EXPECT_CASH_INVARIANTS(conn());
}

// The funding class is decided on the balances read inside the save.
TEST_P(PaymentRequestSaveTest, FundingClassFromTheAccountAtSave) {
    const struct { const char* set; const char* amount; const char* cls; } cases[] = {
        {"nsaldactu = 100", "100", "P"},
        {"nsaldactu = 50, nmontotran = 100, cincinvtem = 'S'", "100", "T"},
        {"nsaldactu = -10, nmontosobr = 50, csobregira = 'S'", "100", "N"},
        {"nsaldactu = 50, nmontotran = 0, cincinvtem = 'N'", "100", ""},
    };
    // The number each save is expected to take. input() carries 25 in every round while the
    // requests are stored under 25 to 28, so the number comes from the account's counter and not
    // from the input.
    qint64 number = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // Puts back the four columns that a case may have set, so one case's investments or
        // overdraft do not reach the next. The balance needs no reset, because each case sets it.
        exec("UPDATE bactasbanc SET nmontotran = 0, nmontosobr = 0, cincinvtem = 'N', csobregira = 'N' WHERE cctabancar = '1'");
        exec(QStringLiteral("UPDATE bactasbanc SET %1 WHERE cctabancar = '1'").arg(QLatin1String(c.set)));
        PaymentRequestInput in = input();
        in.header.nmontomovi = Decimal::fromString(QString::fromLatin1(c.amount));
        // The lines follow the amount so that the request still balances. The debit stands on
        // 5-501-02, which has no budget control, so commitments play no part here.
        in.lines = {line("110101", "0", c.amount), line("550102", c.amount, "0")};
        const PaymentRequestResult r = save(in);
        ASSERT_TRUE(r.ok) << said(r);
        EXPECT_EQ(r.ctiposaldo, c.cls);
        EXPECT_EQ(request("ctiposaldo", "1", "ORD", number++), c.cls);
    }
}

// A modification: the stored request changed in its eleven columns, its lines replaced,
// the counter and the commitments untouched, cdescripc2 rebuilt from the name now typed.
TEST_P(PaymentRequestSaveTest, Modification) {
    addRequest(QStringLiteral("1"), 30, "100.00");
    const QString creator = request("cusuariosi", "1", "ORD", 30);
    PaymentRequestInput in = input();
    // With this flag the number in the header names the stored request. The counter is not asked,
    // which is why request 30 can be saved while the counter stays at 25.
    in.modification = true;
    in.header.nnumdocume = 30;
    in.header.nmontomovi = Decimal(120);
    in.header.cbenefbanc = QStringLiteral("MARIA SOTO");
    in.header.user = QStringLiteral("LUIS");
    in.header.ctiposolic = QStringLiteral("T");
    // The new debit is on a budget account, where a new request would write a commitment. The
    // count of zero below shows that a modification writes none.
    in.lines = {line("110101", "0", "120"), line("550101", "120", "0")};
    const PaymentRequestResult r = save(in);
    ASSERT_TRUE(r.ok) << said(r);
    EXPECT_EQ(r.nnumdocume, 30);
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 25);
    EXPECT_EQ(number("SELECT COUNT(*) FROM cocompromi"), 0);
    EXPECT_EQ(request("nmontomovi", "1", "ORD", 30).toDouble(), 120.0);
    EXPECT_EQ(request("cdescripc2", "1", "ORD", 30), "Beneficiario MARIA SOTO");
    EXPECT_EQ(request("cbenefbanc", "1", "ORD", 30), "MARIA SOTO");
    EXPECT_EQ(request("cusumodifi", "1", "ORD", 30), "LUIS");
    EXPECT_EQ(request("cusuariosi", "1", "ORD", 30), creator);
    EXPECT_EQ(request("ctiposolic", "1", "ORD", 30), "T");
    EXPECT_FALSE(conn().scalar("SELECT dfechamodi FROM baencadocu WHERE nnumdocume = 30").isNull());
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE nnumdocume = 30"), 2);
    EXPECT_EQ(number("SELECT SUM(nmontomovi) FROM badetadocu WHERE nnumdocume = 30 AND ctipomovim = 'DB'"), 120);

    // A request applied, annulled or of an order meanwhile is not overwritten.
    for (const char* meanwhile : {"cstatusmov = 'A'", "cstatusmov = 'U', nnumdocanu = 3", "nnumeorden = 4"}) {
        SCOPED_TRACE(meanwhile);
        // Each round first returns the row to its modifiable state, so that the one change applied
        // next is the sole reason for the refusal.
        exec("UPDATE baencadocu SET cstatusmov = 'O', nnumdocanu = 0, nnumeorden = 0 WHERE nnumdocume = 30");
        exec(QStringLiteral("UPDATE baencadocu SET %1 WHERE nnumdocume = 30").arg(QLatin1String(meanwhile)));
        const QString before = testdb::snapshot(conn());
        const PaymentRequestResult refused = save(in);
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.step, Step::Header);
        ASSERT_EQ(refused.messages.size(), 1u);
        EXPECT_TRUE(refused.messages[0].text.contains("ya no puede modificarse")) << said(refused);
        // Taken after the change was made, the snapshot shows that the refused save altered
        // nothing: the stored lines are still there and not half replaced.
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The screen's number is the counter's unchanged and refused when in use; the other way
// (the processes that pay out through a request) passes over used numbers.
TEST_P(PaymentRequestSaveTest, NumberingBothWays) {
    // Both the counter's number 25 and the one after it are taken, so skipping has to pass over
    // more than one number.
    addRequest(QStringLiteral("1"), 25);
    addRequest(QStringLiteral("1"), 26);
    // The screen's save: refused, the counter kept.
    const QString before = testdb::snapshot(conn());
    const PaymentRequestResult refused = save(input());
    EXPECT_FALSE(refused.ok);
    ASSERT_EQ(refused.messages.size(), 1u) << said(refused);
    EXPECT_EQ(refused.messages[0].text, "Movimiento bancario ya está ingresado");
    EXPECT_EQ(refused.messages[0].title, "Mensaje");
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Inside the transaction, whatever the checks saw: the same refusal.
    bankdocs::RequestDocument d;
    // This document goes straight to BankDocumentSave and so bypasses the checks of
    // PaymentRequestSave. The refusal has to come from the step that takes the number.
    d.header = input().header;
    d.lines = input().lines;
    d.movementDate = d.workingDate = kToday;
    d.numbering = bankdocs::RequestDocument::Numbering::RefuseUsed;
    {
        // The transaction ends with the block and without a commit, so what saveRequest may have
        // done to the counter is undone. The snapshot below confirms it.
        Transaction t(conn());
        const bankdocs::SaveResult r = bankdocs::BankDocumentSave(conn(), installation()).saveRequest(d);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, Step::Number);
        EXPECT_EQ(r.message.text, "Movimiento bancario ya está ingresado");
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Skipping used numbers: 27, the counter left at 28.
    d.numbering = bankdocs::RequestDocument::Numbering::SkipUsed;
    Transaction t(conn());
    const bankdocs::SaveResult r = bankdocs::BankDocumentSave(conn(), installation()).saveRequest(d);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    // The search starts at the counter's 25, passes over 25 and 26 and takes 27.
    EXPECT_EQ(r.nnumdocume, 27);
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), 28);
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 27), "O");

    // Outside a transaction it writes nothing.
    const bankdocs::SaveResult outside = bankdocs::BankDocumentSave(conn(), installation()).saveRequest(d);
    EXPECT_FALSE(outside.ok);
    EXPECT_EQ(outside.step, Step::Begin);
}

// A failure at the number, the header, a commitment, the expansion, a line or the commit
// leaves every table as it was.
TEST_P(PaymentRequestSaveTest, FailureAtEachStepLeavesNothing) {
    // The second column is a pattern for the SQL statement that has to fail, from the number up to
    // the commit. The expansion runs no statement of its own to break, so its pattern is empty and
    // the failure comes from the input.
    const struct { const char* what; const char* failing; Step step; const char* message; } cases[] = {
        {"the number", "RETURNING nconseorde", Step::Number, "No fue posible leer el consecutivo de solicitudes"},
        {"the header", "^INSERT INTO baencadocu", Step::Header, "No fue posible guardar la solicitud de pago."},
        {"a commitment", "^INSERT INTO cocompromi", Step::Commitments, "No fue posible registrar el compromiso presupuestario."},
        {"the expansion", "", Step::Expansion, "Los porcentajes"},
        {"a line", "^INSERT INTO badetadocu", Step::Lines, "No fue posible guardar las líneas de la solicitud de pago."},
        {"the commit", "^COMMIT", Step::Commit, "No fue posible confirmar la solicitud de pago."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        PaymentRequestInput in = input();
        // The percentages add up to 66.66 and not to 100, so the line cannot be distributed.
        if (c.step == Step::Expansion) in.lines[2].distribution = shares(1, {{"5-501-02", "33.33"}, {"5-501-03", "33.33"}});
        const QString before = testdb::snapshot(conn());
        const PaymentRequestResult r = PaymentRequestSave(fake, installation()).save(in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, c.step) << said(r);
        ASSERT_EQ(r.messages.size(), 1u);
        // For the expansion only the step is compared, and its message is left unchecked. The
        // others are compared by their start, since the engine's own text may follow.
        if (c.step != Step::Expansion) EXPECT_TRUE(r.messages[0].text.startsWith(QString::fromUtf8(c.message))) << said(r);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // Asked of the real connection, not the forwarding one: a transaction left open would also
        // swallow the next case's work.
        EXPECT_FALSE(conn().inTransaction());
    }
    // The caller's audit line refuses.
    const QString before = testdb::snapshot(conn());
    // The callback runs inside the save, before the commit. When it returns false the whole
    // request is undone and the step reported is Commit, so a request is not kept without its
    // audit line.
    const PaymentRequestResult audit = PaymentRequestSave(conn(), installation()).save(input(), [](qint64, QString* e) {
        *e = QStringLiteral("sin bitácora");
        return false;
    });
    EXPECT_EQ(audit.step, Step::Commit);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The same input saves at the end, which shows that the failures above used up no number and
    // left nothing in the way.
    EXPECT_TRUE(save(input()).ok);
}

// The save checks in their order: a stop ends them, a refusal lets the later ones run.
TEST_P(PaymentRequestSaveTest, SaveChecks) {
    // Request 25 exists and the counter is moved past it, so the number is free in the cases that
    // are not about it.
    addRequest(QStringLiteral("1"), 25);
    exec("UPDATE bactasbanc SET nconseorde = 26 WHERE cctabancar = '1'");
    using Edit = std::function<void(PaymentRequestInput&)>;
    const QString used = QStringLiteral("UPDATE bactasbanc SET nconseorde = 25 WHERE cctabancar = '1'");
    // Each edit adds one or two faults, and the last column lists what must be told, in order.
    // Where two faults give one message, the first check was a stop: "no description, no amount"
    // tells just the description. The title account gives two messages, because a refusal lets the
    // date check after it run.
    const struct { const char* what; QString sql; Edit edit; std::vector<std::pair<const char*, const char*>> told; } cases[] = {
        {"no description, no amount", {}, [](auto& in) { in.header.description = "  "; in.header.nmontomovi = Decimal(); },
         {{"Debe ingresar la Descripción del Movimiento", "Mensaje de inconsistencia"}}},
        {"no amount, no name", {}, [](auto& in) { in.header.nmontomovi = Decimal(-5); in.header.cbenefbanc.clear(); },
         {{"El monto del movimiento bancario debe ser mayor a cero", "Mensaje de inconsistencia"}}},
        {"no name, unbalanced", {}, [](auto& in) { in.header.cbenefbanc = " "; in.lines[2].nmontodebe = Decimal(1); },
         {{"Debe ingresar el nombre del beneficiario", "Mensaje de Error"}}},
        // A new request's number is the save's to take and check, inside its transaction.
        {"number in use is the save's to refuse", used, [](auto& in) { in.lines[2].nmontodebe = Decimal(1); },
         {{"Diferencia en saldos de los movimientos", "Mensaje de Validación"}}},
        {"unbalanced stops before the line check", {}, [](auto& in) { in.lines[2].ccuentacon = "5"; in.lines[2].nmontodebe = Decimal(1); },
         {{"Diferencia en saldos de los movimientos", "Mensaje de Validación"}}},
        {"a title account refuses, a future date stops", {}, [](auto& in) { in.lines[2].ccuentacon = "5"; in.noFutureDates = true; },
         {{"Error al ingresar Detalles en el Movimiento", "Mensaje de Validación"},
          {"La fecha del movimiento no puede ser mayor a la fecha del sistema.", "Mensaje del sistema"}}},
        {"a line without amount", {}, [](auto& in) { in.lines.push_back(line("550102", "0", "0")); },
         {{"Error al ingresar Detalles en el Movimiento", "Mensaje de Validación"}}},
        {"the liquidation date", {}, [](auto& in) { in.movementDate = kToday; in.noFutureDates = true; },
         {{"La fecha de liquidación no puede ser mayor a la fecha del sistema.", "Mensaje del sistema"}}},
        {"future dates allowed without the switch", {}, [](auto&) {}, {}},
        {"a modification finds itself", used, [](auto& in) { in.modification = true; in.header.nnumdocume = 25; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again on each round, because the cases that use the statement in used put the
        // counter back to 25.
        exec("UPDATE bactasbanc SET nconseorde = 26 WHERE cctabancar = '1'");
        if (!c.sql.isEmpty()) exec(c.sql);
        PaymentRequestInput in = input();
        c.edit(in);
        // check() is called alone and nothing is saved, so the cases cannot influence each other
        // through stored requests.
        const std::vector<bankdocs::Message> told = PaymentRequestSave(conn(), installation()).check(in);
        // The sizes are asserted first because the loop reads both lists by the same index.
        ASSERT_EQ(told.size(), c.told.size());
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i].text, QString::fromUtf8(c.told[i].first));
            EXPECT_EQ(told[i].title, QString::fromUtf8(c.told[i].second));
        }
    }
}

// Client 0044's master link and client 0379's origin reach the header.
TEST_P(PaymentRequestSaveTest, MasterLinkAndOrigin) {
    // The kind decides where the code goes: A to cidasociad as it is, R to cnumoperac with "R-"
    // before it, C to ccodprovee, and D to both ccodprovee and cnumoperac, the latter with
    // "DESC-P" before it, so E7 becomes "DESC-PE7". The columns a kind does not use stay empty.
    const struct { const char* kind; const char* member; const char* operation; const char* supplier; } cases[] = {
        {"A", "1-111", "", ""}, {"R", "", "R-E7", ""}, {"C", "", "", "E7"}, {"D", "", "DESC-PE7", "E7"},
    };
    qint64 n = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        PaymentRequestInput in = input();
        // c.kind is a char pointer; making one side a std::string compares the text and not the
        // addresses.
        in.header.cidasociad = c.kind == std::string("A") ? QStringLiteral("1-111") : QStringLiteral("E7");
        in.masterLinkActive = true;
        in.masterKind = QString::fromLatin1(c.kind);
        in.masterCode = in.header.cidasociad;
        ASSERT_TRUE(save(in, QStringLiteral("004400")).ok);
        EXPECT_EQ(request("cidasociad", "1", "ORD", n), c.member);
        EXPECT_EQ(request("cnumoperac", "1", "ORD", n), c.operation);
        EXPECT_EQ(request("ccodprovee", "1", "ORD", n), c.supplier);
        ++n;
    }
    // The fifth save on the same account: n has moved on to 29, and the plain input has no master
    // link.
    PaymentRequestInput in = input();
    in.switches.coridocume = true;
    ASSERT_TRUE(save(in, QStringLiteral("037900")).ok);
    EXPECT_EQ(request("coridocume", "1", "ORD", n), "BAN");
}

// Many workstations saving requests on one account at once: no duplicate and no gap from
// the counter's start; a number held beforehand refuses with its text and moves nothing.
TEST_P(PaymentRequestSaveTest, ManyWorkstationsOnOneAccount) {
    // Four stations with 15 saves each make 60 attempts, more than the 40 numbers free before the
    // one held, so 40 have to be saved and 20 refused.
    constexpr int kStations = 4, kSaves = 15;
    constexpr int kFree = 40;
    addRequest(QStringLiteral("1"), 25 + kFree);   // held beforehand: the stations reach it after 40 saves
    std::vector<std::unique_ptr<Connection>> links;
    // Each thread gets a connection of its own, opened here before the threads start, so that a
    // failure to connect stops the test in the main thread.
    for (int i = 0; i < kStations; ++i) {
        links.push_back(scratch().openAnother());
        ASSERT_TRUE(links.back());
    }
    // One list for each station, created before the threads start. A thread writes to its own list
    // alone, so no lock is needed, and the lists are read after the joins.
    std::vector<std::vector<qint64>> numbers(kStations);
    std::vector<std::vector<QString>> refusals(kStations);
    auto run = [&](int station) {
        // A refused save does not end the loop. The refusal leaves the counter at the held number
        // 65, so each later attempt meets the same number and is refused as well.
        for (int i = 0; i < kSaves; ++i) {
            const PaymentRequestResult r = PaymentRequestSave(*links[size_t(station)], installation()).save(input());
            if (r.ok) numbers[size_t(station)].push_back(r.nnumdocume);
            else refusals[size_t(station)].push_back(r.messages.empty() ? QString() : r.messages[0].text);
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kStations; ++i) threads.emplace_back(run, i);
    for (auto& t : threads) t.join();
    std::set<qint64> all;
    size_t saved = 0;
    for (const auto& n : numbers) {
        all.insert(n.begin(), n.end());
        saved += n.size();
    }
    EXPECT_EQ(all.size(), saved) << "no duplicate";
    // Every refusal names the number held beforehand, which the stations reach at the end.
    size_t refused = 0;
    for (const auto& list : refusals)
        for (const QString& text : list) {
            EXPECT_EQ(text, "Movimiento bancario ya está ingresado");
            ++refused;
        }
    EXPECT_EQ(saved, size_t(kFree));
    EXPECT_EQ(saved + refused, size_t(kStations * kSaves));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(*all.begin(), 25);
    // With 40 saved the last number is 25 + 40 - 1 = 64. Since there are as many different numbers
    // as saves, a first of 25 and a last of 64 leave no room for a gap. The counter then stands at
    // 65, and the table holds 41 requests with the one stored beforehand.
    EXPECT_EQ(*all.rbegin(), qint64(25 + saved - 1)) << "no gap";
    EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), qint64(25 + saved));
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'ORD'"), qint64(saved + 1));
    EXPECT_CASH_INVARIANTS(conn());
}

// Two workstations saving new requests on one account never refuse each other. First
// forced: the other workstation saves and commits after every statement this one runs
// outside its transaction (between its checks, and between the checks and the save);
// then both save 500 requests at once. Every save lands, the numbers run on from the
// counter without a gap or a repeat, and the counter stands past the last.
TEST_P(PaymentRequestSaveTest, TwoWorkstationsNeverRefuseEachOther) {
    std::unique_ptr<Connection> first = scratch().openAnother(), second = scratch().openAnother();
    ASSERT_TRUE(first && second);
    std::vector<qint64> numbers;
    std::vector<std::string> refusals;
    // Adds to the shared lists without a lock, so it serves the forced part, where both
    // workstations take turns on one thread. The simultaneous part collects into separate lists.
    auto saveOn = [&](Connection& c) {
        const PaymentRequestResult r = PaymentRequestSave(c, installation()).save(input());
        if (r.ok) numbers.push_back(r.nnumdocume);
        else refusals.push_back(said(r));
    };
    // Checks that the numbers run from 25 without gap or repeat and that the table and the counter
    // agree. An ASSERT in a lambda leaves just the lambda, so the test itself goes on after a
    // failure here.
    auto expectContiguous = [&](size_t saves) {
        EXPECT_EQ(refusals, std::vector<std::string>{});
        ASSERT_EQ(numbers.size(), saves);
        const std::set<qint64> all(numbers.begin(), numbers.end());
        EXPECT_EQ(all.size(), saves) << "no number twice";
        EXPECT_EQ(*all.begin(), 25);
        EXPECT_EQ(*all.rbegin(), qint64(25 + saves - 1)) << "no gap";
        EXPECT_EQ(number("SELECT nconseorde FROM bactasbanc WHERE cctabancar = '1'"), qint64(25 + saves));
        EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'ORD'"), qint64(saves));
    };

    ForwardingConnection interleaved(*first);
    int between = 0;
    interleaved.afterStatement = [&](const QString& sql) {
        // Inside the first connection's transaction the second save could wait for its locks, and
        // as both run on one thread that wait would not end. COMMIT is named as well, because once
        // it has run the connection no longer counts as being in a transaction.
        if (first->inTransaction() || sql == u"COMMIT") return;
        ++between;
        // Saves through the second connection itself and not through the forwarding one, so this
        // hook is not called again from within.
        saveOn(*second);
    };
    constexpr int kForced = 5;
    for (int i = 0; i < kForced; ++i) saveOn(interleaved);
    interleaved.afterStatement = {};
    EXPECT_GE(between, kForced) << "the other workstation saved between this one's statements";
    // The total is the five forced saves plus one for each time the hook ran.
    expectContiguous(size_t(kForced + between));

    // Clears what the forced part stored and puts the counter back to 25, the start that
    // expectContiguous counts from. The lines go before their headers.
    exec("DELETE FROM badetadocu");
    exec("DELETE FROM cocompromi");
    exec("DELETE FROM baencadocu");
    exec("UPDATE bactasbanc SET nconseorde = 25 WHERE cctabancar = '1'");
    numbers.clear();
    refusals.clear();
    constexpr int kEach = 500;
    // Each thread writes to its own element, so the threads share no list; the merge into numbers
    // and refusals waits for both joins.
    std::vector<qint64> taken[2];
    std::vector<std::string> refused[2];
    auto run = [&](int station, Connection* c) {
        for (int i = 0; i < kEach; ++i) {
            // The result is just collected here and judged on the main thread, where a refusal's
            // text appears in the comparison with the empty list.
            const PaymentRequestResult r = PaymentRequestSave(*c, installation()).save(input());
            if (r.ok) taken[station].push_back(r.nnumdocume);
            else refused[station].push_back(said(r));
        }
    };
    std::thread one(run, 0, first.get()), other(run, 1, second.get());
    one.join();
    other.join();
    for (int i = 0; i < 2; ++i) {
        numbers.insert(numbers.end(), taken[i].begin(), taken[i].end());
        refusals.insert(refusals.end(), refused[i].begin(), refused[i].end());
    }
    // Two times 500 saves have to take the numbers 25 to 1024 and leave the counter at 1025.
    expectContiguous(size_t(2 * kEach));
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(PaymentRequestSaveTest);

}  // namespace
