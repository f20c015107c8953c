// The application of cheque requests to cheques on both engines: cheques numbered in list
// order past a cheque typed earlier, the balances, the entry by the account's flags
// (continuous forms, the three clients that write it anyway, client 0409's reprint mark,
// 0054's description), the rates of a foreign currency, the overdraft stop that commits
// the earlier requests and names the rest, a request changed meanwhile skipped, a failure
// at each step leaving every table as it was, and workstations applying overlapping lists.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "CuttingProxy.h"
#include "ForwardingConnection.h"
#include "SessionEnd.h"
#include "TestDb.h"
#include "formas/banks/reconciliation/ReconciliationCalculation.h"
#include "formas/banks/requests/RequestAnnulment.h"
#include "formas/banks/runs/RequestAuthorisation.h"
#include "formas/banks/runs/RequestsToCheques.h"

#include <functional>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <set>
#include <thread>

namespace {

using runs::ChequeRun;
using runs::ChequeRunInput;
using runs::RequestsToCheques;

Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class RequestsToChequesTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', nconseccks = 500, cformconti = 'N', cgenasicon = 'S', caplasiban = 'N',"
             " ccontorden = 'S', csobregira = 'N', nmontosobr = 0, nsaldactu = 1000, nsaldtran = 0 WHERE cctabancar = '1'");
        addRequest(QStringLiteral("1"), 25, "100.00");
        addRequest(QStringLiteral("1"), 26, "250.50");
        addRequest(QStringLiteral("1"), 27, "49.50");
    }
    static ChequeRunInput input(std::initializer_list<qint64> requests = {27, 26, 25}) {
        ChequeRunInput in;
        in.cctabancar = QStringLiteral("1");
        in.cnombbanca = QStringLiteral("Banco Nacional");
        for (qint64 n : requests) in.requests.push_back({n, Decimal()});
        in.user = QStringLiteral("ANA");
        in.workingDate = QDate::currentDate();
        return in;
    }
    ChequeRun apply(const ChequeRunInput& in, const QString& client = {}, Connection* through = nullptr) {
        return RequestsToCheques(through ? *through : conn(), Installation::fixed(client)).run(in);
    }
    QString cheque(const char* column, qint64 n) { return request(column, "1", "CKS", n); }
};

TEST_P(RequestsToChequesTest, ChequesInListOrderWithTheirEntries) {
    addRequest(QStringLiteral("1"), 90);
    exec("UPDATE baencadocu SET ctipodocum = 'CKS', nnumdocume = 501 WHERE ctipodocum = 'ORD' AND nnumdocume = 90");   // typed earlier
    exec("UPDATE badetadocu SET ctipodocum = 'CKS', nnumdocume = 501 WHERE ctipodocum = 'ORD' AND nnumdocume = 90");
    const ChequeRun r = apply(input());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, (std::vector<std::pair<qint64, qint64>>{{27, 500}, {26, 502}, {25, 503}}));
    EXPECT_EQ(number("SELECT nconseccks FROM bactasbanc WHERE cctabancar = '1'"), 504);
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 600.0);
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 400.0);
    for (qint64 n : {25, 26, 27}) EXPECT_EQ(request("cstatusmov", "1", "ORD", n), "A") << n;
    EXPECT_EQ(cheque("nnumeorden", 502), "26");
    EXPECT_EQ(cheque("cstatusmov", 502), "A");
    EXPECT_EQ(cheque("cbenefbanc", 502), "JUAN PEREZ");
    EXPECT_EQ(cheque("cnumasient", 500), "0000000040");
    EXPECT_EQ(cheque("cnumasient", 503), "0000000042");
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"), 43);
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 502 AND cdocurefer = 'CKS-502'"), 2);
    EXPECT_EQ(conn().scalar("SELECT cdocurefer FROM codesgnoapli WHERE cnumasient = '0000000041' AND ctipomovim = 'DB'").toString(),
              "FAC-1 CKS-502");
    EXPECT_TRUE(conn().scalar("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000041'").toString().startsWith(
        "Institucion: Banco Nacional, Cuenta #. 1, CKS(502), Benef.: JUAN PEREZ, Nota: Pago de servicios"));
    EXPECT_CASH_INVARIANTS(conn());
}

// After the server ended the workstation's session, the run works on a new one. When the
// answer to its commit is lost, it says the outcome is unknown and where to look; the
// requests were applied, and running it again applies none of them twice.
TEST_P(RequestsToChequesTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    ChequeRun r = apply(input({25}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "A");

    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    r = apply(input({26, 27}), {}, far.get());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("No se sabe si la base de datos guardó la aplicación de las solicitudes")))
        << r.message.toStdString();
    QElapsedTimer landed;
    landed.start();
    while (request("cstatusmov", "1", "ORD", 27) != "A" && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 26), "A");
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 27), "A");
    proxy.cutAfter({});
    const QString applied = testdb::snapshot(conn());
    r = apply(input({26, 27}), {}, far.get());
    EXPECT_TRUE(r.applied.empty());
    EXPECT_EQ(testdb::snapshot(conn()), applied);
    EXPECT_CASH_INVARIANTS(conn());
}

// The account's flags decide the entry; three clients write it on continuous forms too;
// client 0409's cheque keeps "N" with the reprint mark.
TEST_P(RequestsToChequesTest, EntryByTheAccountsFlags) {
    const struct { const char* flags; const char* client; bool entry; const char* status; const char* transit; } cases[] = {
        {"cformconti = 'N'", "", true, "A", "100"},
        {"cformconti = 'S'", "", false, "N", "0"},
        {"cformconti = 'S'", "010300", true, "A", "0"},
        {"cgenasicon = 'N'", "", false, "N", "100"},
        {"caplasiban = 'S'", "", false, "N", "100"},
        {"cformconti = 'N'", "040900", true, "N", "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " " + c.client);
        exec("UPDATE baencadocu SET cstatusmov = 'O' WHERE ctipodocum = 'ORD'");
        exec("DELETE FROM baencadocu WHERE ctipodocum = 'CKS'");
        exec("DELETE FROM badetadocu WHERE ctipodocum = 'CKS'");
        exec("UPDATE bactasbanc SET cformconti = 'N', cgenasicon = 'S', caplasiban = 'N', nsaldtran = 0, nsaldactu = 1000,"
             " nconseccks = 500 WHERE cctabancar = '1'");
        exec(QStringLiteral("UPDATE bactasbanc SET %1 WHERE cctabancar = '1'").arg(QLatin1String(c.flags)));
        const qint64 entries = number("SELECT COUNT(*) FROM coasientos");
        const ChequeRun r = apply(input({25}), QString::fromLatin1(c.client));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos") - entries, c.entry ? 1 : 0);
        EXPECT_EQ(cheque("cstatusmov", 500), c.status);
        EXPECT_EQ(cheque("cnumasient", 500).isEmpty(), !c.entry);
        EXPECT_EQ(cheque("creimprime", 500), QString::fromLatin1(c.client) == u"040900" ? "R" : "");
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), QString::fromLatin1(c.transit).toDouble());
        EXPECT_CASH_INVARIANTS(conn());
    }
    // An entry type whose counter is empty stops the run, and nothing stays.
    exec("UPDATE baencadocu SET cstatusmov = 'O' WHERE ctipodocum = 'ORD'");
    exec("UPDATE bactasbanc SET cformconti = 'N', cgenasicon = 'S', caplasiban = 'N' WHERE cctabancar = '1'");
    exec("UPDATE cotipasien SET nconsecuti = 0");
    const QString before = testdb::snapshot(conn());
    const ChequeRun r = apply(input({25}));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(", no se seleccionó correctamente el No. de asiento")) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A foreign currency's lines go into the entry at the day's rate, below 1 too; client
// 0054's description leaves the beneficiary out.
// An investment bought before the working date dates the cheque and its entry on the
// purchase day, unless the server refuses that day; a failing look-up fails the run.
TEST_P(RequestsToChequesTest, InvestmentPurchaseDateBackDatesTheCheque) {
    const QDate today = QDate::currentDate();
    const QDate bought = today.addDays(-10);
    const struct { QDate purchase; const char* answer; bool validator; QDate expected; } cases[] = {
        {bought, "N", true, bought},
        {bought, "S", true, today},
        {bought, "", false, bought},
        {today.addDays(1), "N", true, today},
        {QDate(), "N", true, today},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purchase.toString().toStdString() + " " + c.answer);
        Transaction keep(conn());   // each case undone after it
        runs::BackDating back;
        back.purchaseDate = [&](const QString&, qint64 request, QDateTime* p) {
            if (request == 25) *p = c.purchase.isValid() ? QDateTime(c.purchase, QTime(0, 0)) : QDateTime();
            return true;
        };
        if (c.validator)
            back.refusesEntry = [&](const QDate&, QString* answer) {
                *answer = QString::fromLatin1(c.answer);
                return true;
            };
        RequestsToCheques run(conn(), Installation::fixed({}));
        run.setBackDating(back);
        ASSERT_TRUE(run.run(input({25})).ok);
        EXPECT_EQ(conn().scalar("SELECT dfechacrea FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 500").toDateTime().date(),
                  c.expected);
        EXPECT_EQ(conn().scalar("SELECT dfechaasie FROM coasientos WHERE cnumasient = '0000000040'").toDateTime().date(), c.expected);
        EXPECT_CASH_INVARIANTS(conn());
        keep.rollback();
    }
    const QString before = testdb::snapshot(conn());
    for (const bool lookUpFails : {true, false}) {
        runs::BackDating back;
        back.purchaseDate = [&](const QString&, qint64, QDateTime* p) {
            *p = QDateTime(bought, QTime(0, 0));
            return !lookUpFails;
        };
        back.refusesEntry = [](const QDate&, QString*) { return false; };
        RequestsToCheques run(conn(), Installation::fixed({}));
        run.setBackDating(back);
        const ChequeRun r = run.run(input({25}));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(lookUpFails ? "Se produjo una inconsistencia al consultar la base de datos."
                                                     : "Se produjo una inconsistencia al validar la fecha de compra."))
            << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A month is closed days after its end: a cheque made while the clock is already in the
// next month, for the last working day of the month before, is dated on that working day
// (the clock's time of day kept), as its entry is, so that month's reconciliation counts
// it among its book movements and the next month's does not.
TEST_P(RequestsToChequesTest, ChequeMadeAfterTheMonthsEndFallsInTheMonthOfItsEntry) {
    const QDateTime now = conn().serverNow();
    ASSERT_TRUE(now.isValid());
    QDate working = QDate(now.date().year(), now.date().month(), 1).addDays(-1);
    while (working.dayOfWeek() > 5) working = working.addDays(-1);
    exec("UPDATE bactasbanc SET nsaldlibro = 1000, nsaldante = 1000, nmesconcil = ?, nanoconcil = ? WHERE cctabancar = '1'",
         {working.month(), working.year()});
    ChequeRunInput in = input({25});
    in.workingDate = working;
    const ChequeRun r = apply(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QDateTime created = conn().scalar("SELECT dfechacrea FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 500").toDateTime();
    EXPECT_EQ(created.date(), working) << "the cheque's date";
    EXPECT_EQ(conn().scalar("SELECT dfechaasie FROM coasientos WHERE cnumasient = '0000000040'").toDateTime().date(), working)
        << "its entry's date";

    const auto books = [&](const reconciliation::Month& m) {
        reconciliation::CalculationInput c;
        c.bank = QStringLiteral("01");
        c.account = QStringLiteral("1");
        c.month = m;
        c.workingDate = now.date();
        return reconciliation::ReconciliationCalculation(conn()).calculate(c);
    };
    const reconciliation::ReconciliationResult month = books({working.month(), working.year()});
    ASSERT_TRUE(month.complete()) << month.message.text.toStdString();
    EXPECT_EQ(month.vars.vpbc_libros, dec("900.00")) << "the book balance at the end of the cheque's month";
    EXPECT_EQ(month.vars.cks_no_bancos, dec("100.00")) << "the cheque outstanding at the end of its month";
    const reconciliation::ReconciliationResult after = books({now.date().month(), now.date().year()});
    ASSERT_TRUE(after.complete()) << after.message.text.toStdString();
    EXPECT_EQ(after.vars.vpbc_libros, dec("1000.00")) << "the next month's book movements hold no cheque";
}

TEST_P(RequestsToChequesTest, ForeignCurrencyRatesAndClient0054) {
    exec("UPDATE bactasbanc SET ccodmoneda = '002' WHERE cctabancar = '1'");
    for (const auto& [rate, amount] : {std::pair{"540.25", "54025.00"}, std::pair{"0.50", "50.00"}}) {
        SCOPED_TRACE(rate);
        exec("DELETE FROM cotipocambio");
        exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, ?, ?)",
             {QDateTime(globals().vpbdfechahoy, QTime(0, 0)), dec(rate), dec(rate)});
        exec("UPDATE baencadocu SET cstatusmov = 'O' WHERE ctipodocum = 'ORD'");
        const ChequeRun r = apply(input({25}), QStringLiteral("005400"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const QString entry = cheque("cnumasient", r.applied.front().second);
        Cursor l;
        ASSERT_TRUE(conn().exec("SELECT nmontomovi, ntipocambi FROM codesgnoapli WHERE cnumasient = ? AND ctipomovim = 'DB'", {entry}, &l));
        ASSERT_EQ(l.rowCount(), 1);
        EXPECT_EQ(l.value(0, 0).toDecimal(), dec(amount));
        EXPECT_EQ(l.value(0, 1).toDecimal(), dec(rate));
        EXPECT_TRUE(conn().scalar("SELECT cdescrip01 FROM coasientos WHERE cnumasient = ?", {entry}).toString().contains("), Benef.: Pago de"));
    }
}

// An uncovered request stops the run: the earlier ones are applied and committed, the
// rest named as pending. A request applied meanwhile is skipped and named.
TEST_P(RequestsToChequesTest, OverdraftStopAndChangedRequests) {
    exec("UPDATE bactasbanc SET nsaldactu = 300, csobregira = 'S', nmontosobr = 50 WHERE cctabancar = '1'");
    exec("UPDATE baencadocu SET nmontomovi = 150 WHERE ctipodocum = 'ORD' AND nnumdocume = 25");
    exec("UPDATE badetadocu SET nmontomovi = 150 WHERE ctipodocum = 'ORD' AND nnumdocume = 25");
    exec("UPDATE baencadocu SET cstatusmov = 'A' WHERE ctipodocum = 'ORD' AND nnumdocume = 27");   // applied elsewhere
    // 27 skipped; 26 (250.50) leaves 49.50; 25 (150) is 100.50 past it, beyond the 50 allowed.
    const ChequeRun r = apply(input());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.applied, (std::vector<std::pair<qint64, qint64>>{{26, 500}}));
    EXPECT_EQ(r.skipped, std::vector<qint64>{27});
    EXPECT_EQ(r.pending, std::vector<qint64>{25});
    EXPECT_EQ(r.notices.value(0), "Las solicitudes 25 quedaron pendientes: el saldo de la cuenta no cubre la solicitud 25.");
    EXPECT_TRUE(r.notices.value(1).startsWith("Las solicitudes 27 cambiaron en otra estación")) << r.notices.join('|').toStdString();
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "O");
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'CKS'"), 1);
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 49.5);
    // Within the overdraft: 150 against 49.50 is 100.50 past; with 101 allowed it is applied.
    exec("UPDATE bactasbanc SET nmontosobr = 101 WHERE cctabancar = '1'");
    ASSERT_TRUE(apply(input({25})).ok);
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "A");
    EXPECT_CASH_INVARIANTS(conn());
}

// A request listed on this workstation and changed by another one before the run (applied
// there, annulled or marked for annulment, its authorisation withdrawn on an account that
// asks for one) is skipped and named, and the run writes nothing for it: no cheque, no
// entry, no counter or balance moved. Left as listed, it becomes its cheque.
TEST_P(RequestsToChequesTest, RequestChangedByAnotherWorkstationSinceItWasListed) {
    const struct {
        const char* what;
        std::function<void(Connection&)> change;
    } cases[] = {
        {"left as listed", [](Connection&) {}},
        {"applied there", [](Connection& other) {
             const ChequeRun there = RequestsToCheques(other, Installation::fixed({})).run(input({25}));
             ASSERT_TRUE(there.ok) << there.message.toStdString();
             ASSERT_EQ(there.applied.size(), 1u);
         }},
        {"annulled there", [](Connection& other) {
             requests::RequestAnnulmentInput a;
             a.cctabancar = QStringLiteral("1");
             a.nnumdocume = 25;
             a.reason = QStringLiteral("Emitida por error");
             a.user = QStringLiteral("LUIS");
             const auto there = requests::RequestAnnulment(other, Installation::fixed({})).annul(a);
             ASSERT_TRUE(there.ok) << there.message.text.toStdString();
         }},
        {"marked for annulment", [](Connection& other) {
             ASSERT_TRUE(other.exec("UPDATE baencadocu SET cautoanula = 'S' WHERE cctabancar = '1' AND ctipodocum = 'ORD'"
                                    " AND nnumdocume = 25"));
         }},
        {"authorisation withdrawn", [](Connection& other) {
             const auto there = runs::RequestAuthorisation(other).run(QStringLiteral("1"), runs::AuthorisationState::Authorised, {25},
                                                                      QStringLiteral("bafporden"));
             ASSERT_TRUE(there.ok) << there.message.toStdString();
             ASSERT_EQ(there.changed, std::vector<qint64>{25});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        exec("UPDATE bactasbanc SET cautorizar = 'S' WHERE cctabancar = '1'");
        exec("UPDATE baencadocu SET cautorizar = 'S' WHERE ctipodocum = 'ORD'");
        const ChequeRunInput listed = input({25});
        {
            const std::unique_ptr<Connection> other = scratch().openAnother();
            ASSERT_NO_FATAL_FAILURE(c.change(*other));
        }
        const bool unchanged = std::string(c.what) == "left as listed";
        const QString before = testdb::snapshot(conn());
        const ChequeRun r = apply(listed);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        if (unchanged) {
            EXPECT_EQ(r.applied, (std::vector<std::pair<qint64, qint64>>{{25, 500}}));
            EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "A");
            EXPECT_EQ(cheque("nnumeorden", 500), "25");
            continue;
        }
        EXPECT_TRUE(r.applied.empty());
        EXPECT_EQ(r.skipped, std::vector<qint64>{25});
        EXPECT_TRUE(r.notices.value(0).startsWith("Las solicitudes 25 cambiaron en otra estación")) << r.notices.join('|').toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before) << "nothing written";
    }
}

// A failure at each step leaves every table as it was, with its message.
TEST_P(RequestsToChequesTest, FailureAtEachStepLeavesNothing) {
    // `batch`: the pattern names the table of a batch of rows (the cheque's lines).
    const struct { const char* failing; int pass; const char* message; bool batch = false; } cases[] = {
        {"SET cstatusmov = 'A' WHERE", 0, "Se produjo una inconsistencia al actualizar la solicitud del estado: Orden a Aplicada"},
        {"^UPDATE bactasbanc SET nsaldactu = nsaldactu \\+|nsaldactu = COALESCE", 0, "Se produjo una inconsistencia al actualizar el saldo"},
        {"SET nconseccks = CASE", 0, "Se produjo una inconsistencia al actualizar el consecutivo de cheques"},
        {"UPDATE cotipasien SET nconsecuti = \\?", 0, "Se produjo una inconsistencia al actualizar consecutivo de tipos de asiento"},
        {"^baencadocu$", 0, "Se produjo una inconsistencia al ingresar el encabezado del cheque", true},
        {"^badetadocu$", 0, "Se produjo una inconsistencia al ingresar el detalle del cheque", true},
        {"^coasientos$", 0, "Se produjo una inconsistencia al ingresar el encabezado del asiento contable", true},
        {"^COMMIT", 0, "No fue posible confirmar la aplicación"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        ForwardingConnection fake(conn());
        (c.batch ? fake.failingBatch : fake.failing) = QRegularExpression(QString::fromLatin1(c.failing));
        fake.passFirst = c.pass;
        const QString before = testdb::snapshot(conn());
        const ChequeRun r = RequestsToCheques(fake, Installation::fixed({})).run(input());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_FALSE(conn().inTransaction());
    }
    // The re-pointing and the exchange difference refuse.
    runs::Repointing refuse;
    refuse.atRequestEnd = [](const cheques::RepointRequest&, const cheques::EntryRef&, QString* e) {
        *e = QStringLiteral("sin operación");
        return false;
    };
    const QString before = testdb::snapshot(conn());
    RequestsToCheques run(conn(), Installation::fixed({}));
    run.setRepointing(refuse);
    const ChequeRun r = run.run(input());
    EXPECT_EQ(r.message, "sin operación");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A write sent ahead (the cheque's lines) that the server itself refuses: on PostgreSQL its
// failure comes back with a later statement; either way the run fails with that step's
// message and leaves nothing.
TEST_P(RequestsToChequesTest, RefusedWriteSentAheadLeavesNothing) {
    if (conn().isPostgres())
        exec("ALTER TABLE badetadocu ADD CONSTRAINT badetadocu_prueba CHECK (ctipodocum <> 'CKS' OR nmontomovi < 200)");
    else
        exec("CREATE TRIGGER badetadocu_prueba BEFORE INSERT ON badetadocu WHEN NEW.ctipodocum = 'CKS' AND NEW.nmontomovi >= 200"
             " BEGIN SELECT RAISE(ABORT, 'monto no permitido'); END");
    const QString before = testdb::snapshot(conn());
    const ChequeRun r = apply(input());   // 27 (49.50) passes, 26 (250.50) is refused
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Se produjo una inconsistencia al ingresar el detalle del cheque")) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(conn().inTransaction());
}

// Client 0044's switch names ctipomaest in the cheque's header only when the screen's
// probes set it: a write naming the column is refused here, so only that case fails.
TEST_P(RequestsToChequesTest, MasterKindColumnOnlyWhenSwitchedOn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QStringLiteral("ctipomaest"));
        fake.failingBatchColumn = QStringLiteral("ctipomaest");
        ChequeRunInput in = input({25});
        in.masterKind = on;
        Transaction keep(conn());   // each case undone after it
        const ChequeRun r = RequestsToCheques(fake, Installation::fixed(QStringLiteral("004400"))).run(in);
        EXPECT_EQ(r.ok, !on) << r.message.toStdString();
    }
}

// Workstations applying overlapping lists of one account at once: each request applied
// once, the cheque numbers unique and without gaps, the balance lowered once per cheque.
TEST_P(RequestsToChequesTest, WorkstationsApplyingOverlappingLists) {
    constexpr int kRequests = 30, kStations = 3;
    exec("UPDATE bactasbanc SET nsaldactu = 100000 WHERE cctabancar = '1'");
    for (int n = 100; n < 100 + kRequests; ++n) addRequest(QStringLiteral("1"), n, "10.00");
    std::vector<std::unique_ptr<Connection>> links;
    for (int i = 0; i < kStations; ++i) links.push_back(scratch().openAnother());
    std::vector<ChequeRun> results(kStations);
    auto work = [&](int station) {
        ChequeRunInput in = input({});
        // Each station lists every request, starting at its own place.
        for (int k = 0; k < kRequests; ++k) in.requests.push_back({100 + (k + station * 10) % kRequests, Decimal()});
        results[size_t(station)] = RequestsToCheques(*links[size_t(station)], Installation::fixed({})).run(in);
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < kStations; ++i) threads.emplace_back(work, i);
    for (auto& t : threads) t.join();
    std::set<qint64> requests, cheques;
    size_t applied = 0;
    for (const ChequeRun& r : results) {
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        for (const auto& [request, cheque] : r.applied) {
            requests.insert(request);
            cheques.insert(cheque);
            ++applied;
        }
    }
    EXPECT_EQ(applied, size_t(kRequests)) << "each request once";
    EXPECT_EQ(requests.size(), size_t(kRequests));
    EXPECT_EQ(*cheques.begin(), 500);
    EXPECT_EQ(*cheques.rbegin(), 500 + kRequests - 1) << "no gap";
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 100000.0 - 10.0 * kRequests);
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(RequestsToChequesTest);

}  // namespace
