// The authorisation of payment requests on both engines: the list of one state (status,
// kind, the annulment mark, the range, the two orders), the run in each state with its
// progress and audit lines, a request changed by another workstation meanwhile left alone
// and named, and a failed update leaving every table as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "ForwardingConnection.h"
#include "TestDb.h"
#include "formas/banks/runs/RequestAuthorisation.h"

namespace {

using runs::AuthorisationFilter;
using runs::AuthorisationState;
using runs::RequestAuthorisation;

// Eight seeded requests cover the ways a request can be in or out of a list; list() is checked
// against them and run() then changes their authorisation mark. A run names the state the requests
// were listed in: pending and denied ones become "S", authorised ones "D". It compares that state
// with the row as it stands now and reports the ones that no longer fit as skipped. The failure
// test sends the run through a connection that breaks at a chosen step and compares snapshots.
class RequestAuthorisationTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE bactasbanc SET cautorizar = 'S' WHERE cctabancar = '1'");
        // 120, 121 and 127 are pending, 122 is authorised and 123 denied. The other three carry
        // the pending mark but each fails one condition: 124 has status A, 125 is of kind T and
        // 126 is marked for annulment.
        const struct { qint64 n; const char* mark; const char* status; const char* kind; const char* annul; const char* name; } rows[] = {
            {120, "N", "O", "C", "N", "CARLOS"}, {121, "", "O", "C", "N", "ANA"},   {122, "S", "O", "C", "N", "BETO"},
            {123, "D", "O", "C", "N", "DORA"},   {124, "N", "A", "C", "N", "ELSA"}, {125, "N", "O", "T", "N", "FELIX"},
            {126, "N", "O", "C", "S", "GINA"},   {127, "N", "O", "C", "N", "HUGO"},
        };
        for (const auto& r : rows) {
            addRequest(QStringLiteral("1"), r.n, "100.00", r.status);
            exec("UPDATE baencadocu SET cautorizar = ?, ctiposolic = ?, cautoanula = ?, cbenefbanc = ? WHERE nnumdocume = ?",
                 {QString::fromLatin1(r.mark), QString::fromLatin1(r.kind), QString::fromLatin1(r.annul), QString::fromLatin1(r.name), r.n});
        }
    }
    std::vector<qint64> listed(const AuthorisationFilter& f) {
        Cursor c;
        // A function that returns a value cannot use ASSERT, so a failed query is recorded as a
        // failure and the rows of the cursor are still read.
        EXPECT_TRUE(RequestAuthorisation(conn()).list(f, &c)) << conn().lastError().toStdString();
        std::vector<qint64> out;
        for (int r = 0; r < c.rowCount(); ++r) out.push_back(c.value(r, 0).toInt());
        return out;
    }
    // Kind, range and order keep their defaults, which the tests below rely on: kind C, all
    // numbers, highest number first.
    static AuthorisationFilter filter(AuthorisationState s) {
        AuthorisationFilter f;
        f.cctabancar = QStringLiteral("1");
        f.state = s;
        return f;
    }
};

TEST_P(RequestAuthorisationTest, ListsTheOpenRequestsOfAState) {
    EXPECT_EQ(listed(filter(AuthorisationState::Pending)), (std::vector<qint64>{127, 121, 120})) << "N or blank, highest first";
    EXPECT_EQ(listed(filter(AuthorisationState::Authorised)), std::vector<qint64>{122});
    EXPECT_EQ(listed(filter(AuthorisationState::Denied)), std::vector<qint64>{123});
    AuthorisationFilter f = filter(AuthorisationState::Pending);
    f.byBeneficiary = true;
    // The order is now by name: ANA (121), CARLOS (120), HUGO (127).
    EXPECT_EQ(listed(f), (std::vector<qint64>{121, 120, 127}));
    // The bounds take effect with allNumbers off. Both ends belong to the range: 120 stays, 127
    // falls outside, and the order by name still holds.
    f.allNumbers = false;
    f.firstNumber = 120;
    f.lastNumber = 125;
    EXPECT_EQ(listed(f), (std::vector<qint64>{121, 120}));
    // A new filter drops the order and range set above. Kind T replaces the default kind instead
    // of adding to it, so 125 is the whole list.
    f = filter(AuthorisationState::Pending);
    f.ctiposolic = QStringLiteral("T");
    EXPECT_EQ(listed(f), std::vector<qint64>{125});
}

TEST_P(RequestAuthorisationTest, RunChangesTheMarkedRequestsWithAnAuditLineEach) {
    // Counted beforehand so that the check below measures the lines this run adds, whatever the
    // table already held.
    const qint64 audits = number("SELECT COUNT(*) FROM gebitacora");
    QStringList captions;
    const auto r = RequestAuthorisation(conn()).run("1", AuthorisationState::Pending, {127, 121, 120}, "bafporden",
                                                    [&](double p) { captions << RequestAuthorisation::progressCaption(p); });
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.changed, (std::vector<qint64>{127, 121, 120}));
    // The callback comes once per request, so the second of three gives 2/3, shown as 66.67%.
    // value() returns an empty string for a missing index, which fails the comparison instead of
    // stopping the program.
    EXPECT_EQ(captions.value(1), "Progreso de la Actualización de Movimientos 66.67%");
    EXPECT_EQ(captions.value(2), "Progreso de la Actualización de Movimientos 100.00%");
    for (qint64 n : {127, 121, 120}) EXPECT_EQ(request("cautorizar", "1", "ORD", n), "S") << n;
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora") - audits, 3);
    // Request 121 was seeded with a blank mark, yet its old value is logged as N: blank and N
    // count as the same state.
    EXPECT_EQ(number("SELECT COUNT(*) FROM gebitacora WHERE cvaloranter = '1 ORD 121 cautorizar N' AND cdetallesi ="
                     " '1 ORD 121 cautorizar S'"),
              1);
    // Authorised ones denied, denied ones authorised.
    ASSERT_TRUE(RequestAuthorisation(conn()).run("1", AuthorisationState::Authorised, {122, 127}, "bafporden").ok);
    EXPECT_EQ(request("cautorizar", "1", "ORD", 122), "D");
    // 127 was authorised by the first run of this test, so this step depends on that one having
    // been committed.
    EXPECT_EQ(request("cautorizar", "1", "ORD", 127), "D");
    ASSERT_TRUE(RequestAuthorisation(conn()).run("1", AuthorisationState::Denied, {123}, "bafporden").ok);
    EXPECT_EQ(request("cautorizar", "1", "ORD", 123), "S");
}

// A request applied, annulled, marked for annulment or authorised elsewhere since the list
// was read is not flipped; the others are changed and the skipped ones named.
TEST_P(RequestAuthorisationTest, RequestsChangedMeanwhileAreLeftAloneAndNamed) {
    exec("UPDATE baencadocu SET cstatusmov = 'A' WHERE nnumdocume = 127");
    exec("UPDATE baencadocu SET cautorizar = 'S' WHERE nnumdocume = 121");
    exec("UPDATE baencadocu SET cautoanula = 'S' WHERE nnumdocume = 120");
    // 122 was authorised at first and is pending now, so it is the one request of the list that
    // the run may change.
    exec("UPDATE baencadocu SET cautorizar = 'N' WHERE nnumdocume = 122");
    const auto r = RequestAuthorisation(conn()).run("1", AuthorisationState::Pending, {127, 121, 120, 122, 126}, "bafporden");
    // Skipped requests do not make the run fail; they are reported beside the changed ones, in the
    // order they were passed in.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.changed, std::vector<qint64>{122});
    EXPECT_EQ(r.skipped, (std::vector<qint64>{127, 121, 120, 126}));
    EXPECT_TRUE(r.skippedNotice.startsWith("Las solicitudes 127, 121, 120, 126 cambiaron en otra estación")) << r.skippedNotice.toStdString();
    EXPECT_EQ(request("cautorizar", "1", "ORD", 127), "N");
    EXPECT_EQ(request("cautorizar", "1", "ORD", 126), "N");
}

TEST_P(RequestAuthorisationTest, FailedUpdateLeavesNothing) {
    // The second update, the batch of audit lines, the commit.
    const struct { const char* failing; bool batch; int pass; } cases[] = {
        {"^UPDATE baencadocu", false, 1}, {"^gebitacora$", true, 0}, {"^COMMIT", false, 0}};
    // A batch is matched by its table name, a statement by its text, so each case sets one of the
    // two patterns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        ForwardingConnection fake(conn());
        (c.batch ? fake.failingBatch : fake.failing) = QRegularExpression(QString::fromLatin1(c.failing));
        // With one match let through, 127 is already updated when the update of 121 fails, so the
        // rollback has a real change to undo.
        fake.passFirst = c.pass;
        const QString before = testdb::snapshot(conn());
        const auto r = RequestAuthorisation(fake).run("1", AuthorisationState::Pending, {127, 121}, "bafporden");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith("Error al actualizar la solicitud")) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open would carry over into the next case, which uses the same
        // connection.
        EXPECT_FALSE(conn().inTransaction());
    }
}

VELNOR_DB_TEST_SUITE(RequestAuthorisationTest);

}  // namespace
