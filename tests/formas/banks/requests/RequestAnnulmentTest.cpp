// The annulment of a payment request on both engines: an "ORA" in status "I" with the
// stored lines reversed, the request "U" with its number, its benefit payments "U", the
// counter moved and no balance or entry touched; the refusals on the stored row (applied
// meanwhile, annulled already, made elsewhere, with an operation and client 0044's
// waiver); client 0087's permission; and a failure injected at each step leaving every
// table as it was.
#include "RequestsFixture.h"

#include "CashInvariants.h"
#include "TestDb.h"
#include "formas/banks/requests/RequestAnnulment.h"

namespace {

using requests::RequestAnnulment;
using requests::RequestAnnulmentInput;
using requests::RequestAnnulmentResult;
using Step = RequestAnnulmentResult::Step;

// Every test starts from one payment request, document 25 for 250.00 on account '1', with benefit
// rows tied to it. A test calls annul with the shared input, then reads the tables back directly
// or compares testdb::snapshot taken before and after. The refusal helpers install and remove a
// trigger so a chosen statement fails inside the real annulment.
class RequestAnnulmentTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would still run against a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        addRequest(QStringLiteral("1"), 25, "250.00");
        // B1's two payments of 125 add up to the request's 250 and carry its number 25. B2 hangs
        // from document 26, so it shows whether the annulment strays beyond its own request.
        exec("INSERT INTO asbenehist (ccodibenef, nconsecpag, cidasociad, mmontoapli, cstatusben, cctabancar, ctipodocum, nnumdocume)"
             " VALUES ('B1', 1, '1-111', 125, 'A', '1', 'ORD', 25), ('B1', 2, '1-111', 125, 'A', '1', 'ORD', 25),"
             " ('B2', 1, '1-111', 90, 'A', '1', 'ORD', 26)");
    }
    // The defaults describe an annulment that is accepted on the request SetUp stores, so each
    // test changes only the field or the row it is about.
    static RequestAnnulmentInput input(qint64 number = 25, const QString& reason = QStringLiteral("Emitida por error")) {
        RequestAnnulmentInput a;
        a.cctabancar = QStringLiteral("1");
        a.nnumdocume = number;
        a.reason = reason;
        a.user = QStringLiteral("LUIS");
        return a;
    }
    // Builds a new RequestAnnulment for each call, with the installation fixed to the given
    // client. The default is an empty client code, which the cases without a client rule use.
    RequestAnnulmentResult annul(const RequestAnnulmentInput& a, const QString& client = {}) {
        return RequestAnnulment(conn(), Installation::fixed(client)).annul(a);
    }
    // A trigger refusing `when` on `table` (e.g. "UPDATE OF nconsanord"), as a failing
    // statement would.
    void refuseOn(const QString& when, const QString& table) {
        // PostgreSQL triggers can only call a function, so it is created first; the other branch
        // puts the RAISE in the trigger body. Both are row triggers, so the refusal fires only if
        // the statement touches at least one row. The name f_refuse is fixed, so one refusal must
        // be dropped before the next is installed.
        if (isPg()) {
            exec("CREATE FUNCTION f_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
            exec(QStringLiteral("CREATE TRIGGER f_refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION f_refuse()").arg(when, table));
        } else {
            exec(QStringLiteral("CREATE TRIGGER f_refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(when, table));
        }
    }
    void dropRefusal(const QString& table) {
        // PostgreSQL names a trigger per table and needs the ON clause. The function goes last,
        // because it cannot be dropped while the trigger still depends on it.
        exec(isPg() ? QStringLiteral("DROP TRIGGER f_refuse ON %1").arg(table) : QStringLiteral("DROP TRIGGER f_refuse"));
        if (isPg()) exec("DROP FUNCTION f_refuse()");
    }
};

TEST_P(RequestAnnulmentTest, WritesTheAnnulmentAndMarksTheRequest) {
    const QString longReason = QString(250, u'a') + QStringLiteral("  segunda parte ");
    // Both balances are joined into one string before the annulment, so a single comparison at the
    // end covers the two columns.
    const QString balances = conn().scalar("SELECT nsaldactu || '/' || nsaldtran FROM bactasbanc WHERE cctabancar = '1'").toString();
    const RequestAnnulmentResult r = annul(input(25, longReason));
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    // The annulment takes the number the account's counter held, 7, and leaves the counter at 8
    // for the next one. The same 7 must appear in the request's nnumdocanu.
    EXPECT_EQ(r.nnumdocume, 7);
    EXPECT_EQ(request("cstatusmov", "1", "ORD", 25), "U");
    EXPECT_EQ(request("nnumdocanu", "1", "ORD", 25), "7");
    EXPECT_EQ(number("SELECT nconsanord FROM bactasbanc WHERE cctabancar = '1'"), 8);
    EXPECT_EQ(request("cstatusmov", "1", "ORA", 7), "I");
    EXPECT_EQ(request("cbenefbanc", "1", "ORA", 7), "JUAN PEREZ");
    // Compared as a number, so the way an engine writes out the decimals does not matter.
    EXPECT_EQ(request("nmontomovi", "1", "ORA", 7).toDouble(), 250.0);
    EXPECT_EQ(request("cusuariosi", "1", "ORA", 7), "LUIS");
    // The reason is split over two columns: the first 250 characters fill cdescripc1, and the
    // remaining "  segunda parte " is stored in cdescripc2 without its outer spaces.
    EXPECT_EQ(request("cdescripc1", "1", "ORA", 7), QString(250, u'a'));
    EXPECT_EQ(request("cdescripc2", "1", "ORA", 7), "segunda parte");
    EXPECT_EQ(request("cmovextern", "1", "ORA", 7), "N");
    // The stored lines, each on the other side.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'ORA' AND nnumdocume = 7"), 2);
    // Pairs each ORA line with a line of request 25 that has the same account and amount but the
    // opposite side. With two lines stored, a count of 2 means both were reversed; a line copied
    // without switching sides would find no partner.
    EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu a JOIN badetadocu d ON d.ccuentacon = a.ccuentacon AND d.nmontomovi ="
                     " a.nmontomovi AND d.ctipomovim <> a.ctipomovim AND d.ctipodocum = 'ORD' AND d.nnumdocume = 25"
                     " WHERE a.ctipodocum = 'ORA' AND a.nnumdocume = 7"),
              2);
    // Only B1's two rows change; B2, on document 26, stays 'A'.
    EXPECT_EQ(number("SELECT COUNT(*) FROM asbenehist WHERE cstatusben = 'U'"), 2);
    EXPECT_EQ(conn().scalar("SELECT cstatusben FROM asbenehist WHERE ccodibenef = 'B2'").toString(), "A");
    // No balance and no entry.
    EXPECT_EQ(conn().scalar("SELECT nsaldactu || '/' || nsaldtran FROM bactasbanc WHERE cctabancar = '1'").toString(), balances);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 0);
    // Counts annulments whose debits less the other side do not come to zero, so 0 means each one
    // balances.
    EXPECT_EQ(number("SELECT COUNT(*) FROM (SELECT nnumdocume FROM badetadocu WHERE ctipodocum = 'ORA' GROUP BY nnumdocume"
                     " HAVING SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END) <> 0) x"),
              0)
        << "the annulment's lines balance";
    EXPECT_CASH_INVARIANTS(conn());

    // A second annulment is refused and changes nothing.
    const QString before = testdb::snapshot(conn());
    // The snapshot before this call already holds the first annulment, so equality means no second
    // ORA, no further counter move and no change to the marks.
    const RequestAnnulmentResult again = annul(input());
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.step, Step::Request);
    EXPECT_EQ(again.message.text, "La solicitud de pago 25 ya fue anulada; no se anula de nuevo.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// What the stored row says now decides: a request applied, printed or made elsewhere
// meanwhile, or with an operation behind it, is refused and nothing changes; client
// 0044 waives the operation for employees and discount clients.
TEST_P(RequestAnnulmentTest, RefusedOnTheStoredRow) {
    // The assignments are SQL put into the UPDATE below, and the message is a fragment to find in
    // the refusal. The last two rows share operation 'R-12' and client 004400, so only the kind,
    // "R" or "C", decides between acceptance and refusal.
    const struct { const char* what; const char* assignments; const char* client; const char* kind; bool ok; const char* message; } cases[] = {
        {"applied meanwhile", "cstatusmov = 'A'", "", "", false, "ya no puede anularse"},
        {"printed", "cstatusmov = 'I'", "", "", false, "ya no puede anularse"},
        {"voided elsewhere without an annulment", "cstatusmov = 'U'", "", "", false, "ya fue anulada"},
        {"made elsewhere", "cmovextern = 'S'", "", "", false, "El documento no fue generado en el módulo de bancos."},
        {"with an operation", "cnumoperac = 'L-12'", "", "", false, "ya no puede anularse"},
        {"an employee's, client 0044", "cnumoperac = 'R-12'", "004400", "R", true, ""},
        {"a supplier's, client 0044", "cnumoperac = 'R-12'", "004400", "C", false, "ya no puede anularse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The accepted case leaves an ORA document and a request marked 'U'. Without this reset
        // the supplier's case after it would be refused as already annulled and not for its
        // operation.
        exec("DELETE FROM baencadocu WHERE ctipodocum = 'ORA'");
        exec("DELETE FROM badetadocu WHERE ctipodocum = 'ORA'");
        exec("UPDATE baencadocu SET cstatusmov = 'O', cmovextern = 'N', cnumoperac = '', nnumdocanu = 0 WHERE nnumdocume = 25");
        exec(QStringLiteral("UPDATE baencadocu SET %1 WHERE ctipodocum = 'ORD' AND nnumdocume = 25").arg(QLatin1String(c.assignments)));
        // Taken after the row is altered, so the comparison covers only what the annulment itself
        // does.
        const QString before = testdb::snapshot(conn());
        RequestAnnulmentInput in = input();
        // The kind comes from the caller's input, not from the stored request.
        in.chosenMasterKind = QString::fromLatin1(c.kind);
        const RequestAnnulmentResult r = annul(in, QString::fromLatin1(c.client));
        EXPECT_EQ(r.ok, c.ok) << r.message.text.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(r.message.text.contains(QString::fromUtf8(c.message))) << r.message.text.toStdString();
            EXPECT_EQ(testdb::snapshot(conn()), before);
        }
    }
}

// Client 0087 with accounts per user: the user must hold the account in baautctaus.
TEST_P(RequestAnnulmentTest, Client0087AnnulmentPermission) {
    assign(QStringLiteral("1"), QStringLiteral("LUIS"));
    const QString before = testdb::snapshot(conn());
    const RequestAnnulmentResult refused = annul(input(), QStringLiteral("008700"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.step, Step::Permission);
    EXPECT_EQ(refused.message.text, "Estimado usuario, no cuenta con permisos para realizar una anulación en esta cuenta.");
    EXPECT_EQ(refused.message.title, "Mensaje del sistema");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The same user, still without a baautctaus row, gets no refusal under another client, so this
    // must run before the insert below.
    EXPECT_FALSE(RequestAnnulment::permissionRefusal(conn(), Installation::fixed(QStringLiteral("010000")), "1", "LUIS"));
    exec("INSERT INTO baautctaus (cctabancar, ccodigousu) VALUES ('1', 'LUIS')");
    // The call refused above now succeeds, and the baautctaus row is the only thing that changed.
    EXPECT_TRUE(annul(input(), QStringLiteral("008700")).ok);
}

// A failure at each step leaves every table as it was, with that step's message.
TEST_P(RequestAnnulmentTest, FailureAtEachStepLeavesNothing) {
    // The trigger event separates steps that share a table: on baencadocu, UPDATE hits the marking
    // of the request and INSERT the new header. "UPDATE OF nconsanord" narrows the first case to
    // the counter column.
    const struct { const char* what; const char* when; const char* table; Step step; const char* message; } cases[] = {
        {"the counter", "UPDATE OF nconsanord", "bactasbanc", Step::Number, "No fue posible leer el consecutivo de anulación"},
        {"the request", "UPDATE", "baencadocu", Step::Mark, "Error al actualizar el movimiento bancario"},
        {"the header", "INSERT", "baencadocu", Step::Header, "Se produjo una inconsistencia al ingresar la anulación de la orden"},
        {"the lines", "INSERT", "badetadocu", Step::Lines, "Error al ingresar el detalle de la anulación"},
        {"the benefits", "UPDATE", "asbenehist", Step::Benefits, "Error al actualizar el estado del beneficio del asociado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        refuseOn(QString::fromLatin1(c.when), QString::fromLatin1(c.table));
        const QString before = testdb::snapshot(conn());
        const RequestAnnulmentResult r = annul(input());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, c.step);
        // Only the start is compared, so any detail after it is not pinned down.
        EXPECT_TRUE(r.message.text.startsWith(QString::fromUtf8(c.message))) << r.message.text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // A transaction left open would carry into the next case, and PostgreSQL rejects further
        // statements in a failed one, beginning with the DROP below.
        EXPECT_FALSE(conn().inTransaction());
        dropRefusal(QString::fromLatin1(c.table));
    }
    // The caller's audit line refuses.
    const QString before = testdb::snapshot(conn());
    // Calls the class directly because the annul helper passes no callback. The callback returning
    // false must fail the annulment at Step::Commit and undo the writes made before it.
    const RequestAnnulmentResult audit = RequestAnnulment(conn(), Installation::fixed({})).annul(input(), [](const auto&, QString* e) {
        *e = QStringLiteral("sin bitácora");
        return false;
    });
    EXPECT_EQ(audit.step, Step::Commit);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // The same input succeeds after all the failures. Had any of them left the request marked,
    // this would be refused as already annulled.
    EXPECT_TRUE(annul(input()).ok);
    EXPECT_CASH_INVARIANTS(conn());
}

VELNOR_DB_TEST_SUITE(RequestAnnulmentTest);

}  // namespace
