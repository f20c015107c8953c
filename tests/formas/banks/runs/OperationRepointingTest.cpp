// The records of the operation behind a cheque request follow it to the cheque, on both
// engines: per operation number, the record as it ends with the cheque's entry written at
// application and without one; the certificate movement moved only when it is the one
// movement of the request; certificates and discounts by the key their number names; a
// failing re-pointing statement leaving every table as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "TestDb.h"
#include "formas/banks/cheques/OperationKinds.h"
#include "formas/banks/runs/RequestsToCheques.h"

namespace {

using runs::ChequeRun;
using runs::ChequeRunInput;
using runs::RequestsToCheques;

// Each test seeds the rows an operation number points to, runs RequestsToCheques on request 25 of
// account "1" and reads the rows back. SetUp fixes the account's counters and flags so that cheque
// and entry numbers are known in advance. The two tests that expect a successful run hold a
// transaction around each case and roll it back, so every case starts from the same request. The
// failure test holds none: it compares snapshots and relies on the run undoing its own work. The
// OperationKinds test uses no database and checks how an operation number is classified and cut
// into its key.
class OperationRepointingTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so its
        // outcome is tested here before any statement uses the connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // The counter value 40 is the number the next entry takes, hence 0000000040 in the
        // expected values; the counter moves on once an entry is written.
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        // Cheque numbering starts at 500. With these three flags the entry is written, and the
        // balance of 1000 covers the request of 100.00, so the overdraft rule never stops a run in
        // these tests.
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', nconseccks = 500, cformconti = 'N', cgenasicon = 'S', caplasiban = 'N',"
             " ccontorden = 'S', csobregira = 'N', nmontosobr = 0, nsaldactu = 1000, nsaldtran = 0 WHERE cctabancar = '1'");
        addRequest(QStringLiteral("1"), 25, "100.00");
    }
    // Request 25 of account "1" (100.00) applied: cheque 500, entry CHQ 0000000040 when written.
    ChequeRun apply(const QString& client = {}) {
        // The run goes through the test's own connection, so a transaction the caller holds on
        // conn() also covers what the run writes and can undo it. A blank client means none of the
        // client-specific rules is asked for.
        ChequeRunInput in;
        in.cctabancar = QStringLiteral("1");
        in.cnombbanca = QStringLiteral("Banco Nacional");
        in.requests.push_back({25, Decimal()});
        in.user = QStringLiteral("ANA");
        in.workingDate = QDate::currentDate();
        return RequestsToCheques(conn(), Installation::fixed(client)).run(in);
    }
    // A NULL result reads as an empty string here, the same as a blank one. Queries that must tell
    // the two apart turn NULL into a visible mark in the SQL itself.
    QString text(const char* sql) { return conn().scalar(QString::fromUtf8(sql)).toString().trimmed(); }
};

// Each row: the operation number, the client, the records before, the record read after,
// and what it holds with the entry and without.
TEST_P(OperationRepointingTest, EachOperationsRecordsWithAndWithoutTheEntry) {
    // NULL shows as "~" and a blank as nothing, so "CKS|500|~|~" means the entry columns are NULL
    // and "CKS|500||" that they are blank. Without COALESCE a single NULL would make the whole
    // concatenated text NULL.
    const char* const entry = "'|' || COALESCE(ctipasient, '~') || '|' || COALESCE(cnumasient, '~')";
    // The two expected texts differ where the entry decides the outcome. Under IT-5 the ifdesembol
    // row becomes CKS|500 with an entry but stays ORD|25 without one, while under IF-6 it becomes
    // CKS|500 either way. A loan without an entry still takes the type CHQ, with a blank number.
    // Rows whose query has no "%E" expect the same text both times.
    const struct {
        const char* operation;
        const char* client;
        std::vector<const char*> setup;
        const char* read;   // "%E" stands for the entry columns
        const char* withEntry;
        const char* withoutEntry;
    } cases[] = {
        {"", "", {"UPDATE baencadocu SET ccodprovee = 'PRV1' WHERE nnumdocume = 25",
                  "INSERT INTO cppagosapl (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM cppagosapl", "CKS|500|CHQ|0000000040", "CKS|500||"},
        {"B-BEN1-3", "", {"INSERT INTO asbenehist (ccodibenef, nconsecpag, cctabancar, ctipodocum, nnumdocume) VALUES ('BEN1', 3, '1', 'ORD', 25)",
                          "INSERT INTO asbenehist (ccodibenef, nconsecpag, cctabancar, ctipodocum, nnumdocume) VALUES ('BEN1', 4, '1', 'ORD', 99)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM asbenehist WHERE nconsecpag = 3", "CKS|500|CHQ|0000000040", "CKS|500||"},
        {"B-BEN1-3", "", {"INSERT INTO asbenehist (ccodibenef, nconsecpag, cctabancar, ctipodocum, nnumdocume) VALUES ('BEN1', 4, '1', 'ORD', 99)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM asbenehist WHERE nconsecpag = 4", "ORD|99||", "ORD|99||"},
        {"C-77", "", {"INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES ('77', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM cccreditos", "CKS|500|CHQ|0000000040", "CKS|500|~|~"},
        {"R-EMP1", "", {"INSERT INTO rhmovconce (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM rhmovconce", "CKS|500|CHQ|0000000040", "CKS|500|~|~"},
        {"R-EMP1", "", {"INSERT INTO rhliquidac (ccodperson, ccodliquid, nconsecuti, cctabancar, ctipodocum, nnumdocume)"
                        " VALUES ('EMP1', 'LQ', 1, '1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume FROM rhliquidac", "CKS|500", "CKS|500"},
        {"IT-5", "", {"INSERT INTO ifinvetemp (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM ifinvetemp", "CKS|500|CHQ|0000000040", "CKS|500|~|~"},
        {"IT-5", "", {"INSERT INTO ifdesembol (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM ifdesembol", "CKS|500|CHQ|0000000040", "ORD|25|~|~"},
        {"IF-6", "", {"INSERT INTO ifdesembol (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM ifdesembol", "CKS|500|CHQ|0000000040", "CKS|500|~|~"},
        // A loan: the cheque and the account's entry type also without an entry.
        {"OP-100", "", {"INSERT INTO crprestamo (cnumoperac, cidasociad, ctipasient, cnumasient) VALUES ('OP-100', 'M1', '', '')"},
         "SELECT ctipotrans || '|' || cnumdocume || %E FROM crprestamo", "CKS|500|CHQ|0000000040", "CKS|500|CHQ|"},
        // A member's liquidation 7: that member's record, not another's of the same consecutive.
        {"L-7", "", {"UPDATE baencadocu SET cidasociad = 'M1' WHERE nnumdocume = 25",
                     "INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid) VALUES ('M1', 7, 'L')",
                     "INSERT INTO ascopaliqu (cidasociad, cconsectut, cstaliquid) VALUES ('M2', 7, 'L')"},
         "SELECT MAX(CASE WHEN cidasociad = 'M1' THEN ctipodocum || '|' || nnumdocume END) || '/' ||"
         " MAX(CASE WHEN cidasociad = 'M2' THEN ctipodocum || '|' || COALESCE(nnumdocume, 0) END) FROM ascopaliqu",
         "CKS|500/|0", "CKS|500/|0"},
        {"P-1", "", {"INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, cctabancar, ctipodocum, nnumdocume)"
                     " VALUES ('M1', 'AH', '1', 1, 'DP', '1', 'ORD', 25)"},
         "SELECT cctabancar || '|' || ctipodocum || '|' || nnumdocume || %E FROM dehistosoc", "1|CKS|500|CHQ|0000000040", "1|CKS|500|~|~"},
        // Client 0146: the movements of a liquidation carry its number in cnumasient.
        {"L-7", "0146", {"INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, cnumasient)"
                         " VALUES ('M1', 'AH', '1', 1, 'DP', 'L-7')"},
         "SELECT cctabancar || '|' || ctipodocum || '|' || nnumdocume || %E FROM dehistosoc", "1|CKS|500|CHQ|0000000040", "1|CKS|500||"},
        {"N-1", "", {"INSERT INTO crencanota (cctabancar, ctipotrans, cnumdocume, cnumoperac) VALUES ('1', 'ORD', '25', 'OP9')"},
         "SELECT ctipotrans || '|' || cnumdocume FROM crencanota", "CKS|500", "CKS|500"},
        {"CERT-L-LQ1", "", {"INSERT INTO ivliqmovba (cctabancar, ctipodocum, nnumdocume, cnumliquid) VALUES ('1', 'TRF', 7, 'LQ1')",
                            "INSERT INTO ivliqmovba (cctabancar, ctipodocum, nnumdocume, cnumliquid) VALUES ('1', 'TRF', 8, 'LQ2')"},
         "SELECT MAX(CASE WHEN cnumliquid = 'LQ1' THEN ctipodocum || nnumdocume END) || '/' ||"
         " MAX(CASE WHEN cnumliquid = 'LQ2' THEN ctipodocum || nnumdocume END) FROM ivliqmovba",
         "CKS500/TRF8", "CKS500/TRF8"},
        {"CERT-DDS1", "", {"INSERT INTO ivdesmovba (cnumdescue, ctipodocum, nnumdocume) VALUES ('DS1', 'TRF', 7)"},
         "SELECT ctipodocum || nnumdocume FROM ivdesmovba", "CKS500", "CKS500"},
        {"DESC-FSES1", "", {"INSERT INTO sepagosefe (ccodsesion, ctipodocum, nnumdocume) VALUES ('SES1', '', 0)"},
         "SELECT ctipodocum || nnumdocume FROM sepagosefe", "CKS500", "CKS500"},
        {"DESC-PSES2", "", {"INSERT INTO sesesiones (ccodsesion, ctipodocum, nnumdocume) VALUES ('SES2', '', '')"},
         "SELECT ctipodocum || nnumdocume FROM sesesiones", "CKS500", "CKS500"},
        {"DESC-LLQ3", "", {"INSERT INTO seliquiret (cnumliqret, ctipodocum, nnumdocume) VALUES ('LQ3', '', '')"},
         "SELECT ctipodocum || nnumdocume FROM seliquiret", "CKS500", "CKS500"},
        // A kind letter that names no record changes nothing.
        {"DESC-XSES1", "", {"INSERT INTO sepagosefe (ccodsesion, ctipodocum, nnumdocume) VALUES ('SES1', '', 0)"},
         "SELECT ctipodocum || nnumdocume FROM sepagosefe", "0", "0"},
        // Client 0020: the investment's payment plan takes the cheque and the entry.
        {"", "0020", {"INSERT INTO ifplanpago (cnumdocume) VALUES ('25')"},
         "SELECT cnumdocume || '|' || cdescasien || '|' || cdescdocum FROM ifplanpago",
         "500|Asiento: 0000000040 Tipo: CHQ|Documento: 500 Tipo: CKS", "25||"},
    };
    for (const auto& c : cases) {
        // Both passes use the same setup rows, so a difference in the result comes from the entry
        // alone.
        for (const bool withEntry : {true, false}) {
            SCOPED_TRACE(std::string(c.operation) + " client " + c.client + (withEntry ? " with entry" : " without entry"));
            // Without the undo, the second pass would find request 25 already applied and the
            // counters past 500 and 40, and the literal expected values would no longer hold.
            Transaction keep(conn());   // each case undone after it
            // cgenasicon alone switches the entry on or off here; the other flags keep the values
            // from SetUp.
            exec(withEntry ? "UPDATE bactasbanc SET cgenasicon = 'S'" : "UPDATE bactasbanc SET cgenasicon = 'N'");
            // The operation number on the request selects the records to re-point. It may be
            // blank: the cppagosapl row is then still reached for a request with a provider, and
            // the ifplanpago row for client 0020.
            conn().exec(QStringLiteral("UPDATE baencadocu SET cnumoperac = ? WHERE nnumdocume = 25"), {QString::fromLatin1(c.operation)});
            for (const char* sql : c.setup) exec(sql);
            const ChequeRun r = apply(QString::fromLatin1(c.client));
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            // A run can be ok and still have skipped its request. The case DESC-XSES1 expects an
            // unchanged record, so it would pass without testing anything if no cheque had been
            // made.
            ASSERT_EQ(r.applied.size(), 1u);
            // The entry columns are put into the query before it runs. The temporary byte array
            // lives until the end of the full expression, so the pointer handed to text() stays
            // valid during the call.
            EXPECT_EQ(text(QString::fromUtf8(c.read).replace("%E", entry).toUtf8().constData()),
                      withEntry ? c.withEntry : c.withoutEntry);
            // Checked before the rollback, while the cheque, the balances and the entry are still
            // there to compare.
            EXPECT_CASH_INVARIANTS(conn());
            keep.rollback();
        }
    }
}

// The certificate movement of the request moves with its amount and order only when it is
// the one movement of the request.
TEST_P(OperationRepointingTest, CertificateMovementOnlyWhenItIsTheOne) {
    // One row is the case that moves; two rows with the same values are the ambiguous case, where
    // neither may be taken for the movement of the request.
    for (const int rows : {1, 2}) {
        SCOPED_TRACE(rows);
        Transaction keep(conn());   // each case undone after it
        // The rows are tied to the request by account, ORD and number 25. No amount or order
        // number is given, so finding them later shows that the run wrote them.
        for (int i = 0; i < rows; ++i)
            exec("INSERT INTO ivliqmovba (cctabancar, ctipodocum, nnumdocume, cnumliquid) VALUES ('1', 'ORD', 25, 'LQ')");
        ASSERT_TRUE(apply().ok);
        // The row counts when document, order and amount all fit: CKS 500, order 25 and 100, the
        // request's amount. One seeded row gives 1; two give 0.
        EXPECT_EQ(number("SELECT COUNT(*) FROM ivliqmovba WHERE ctipodocum = 'CKS' AND nnumdocume = 500 AND nnumeorden = 25"
                         " AND nmontomovi = 100"),
                  rows == 1 ? 1 : 0);
        keep.rollback();
    }
}

// A re-pointing statement that fails rolls the whole run back, with its message or none.
TEST_P(OperationRepointingTest, FailingStatementLeavesNothing) {
    // The provider and the credit number are set together so that one request reaches all five
    // statements listed below, the loan update included, and each can be made to fail in turn.
    exec("UPDATE baencadocu SET ccodprovee = 'PRV1', cnumoperac = 'C-77' WHERE nnumdocume = 25");
    exec("INSERT INTO cppagosapl (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'ORD', 25)");
    exec("INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES ('77', 'ORD', 25)");
    // The patterns are regular expressions over the statement text, so a literal placeholder is
    // written as an escaped question mark. The two for cppagosapl differ in the first column set:
    // one stops the change of document, the other the later writing of the entry. An empty message
    // means that the run must fail without a text.
    const struct { const char* failing; const char* message; } cases[] = {
        {"FROM ivliqmovba i", "Se produjo una inconsistencia al consultar la base de datos"},
        {"UPDATE crprestamo SET ctipotrans = \\?, cnumdocume = \\?, ctipasient", "Se produjo una inconsistencia al actualizar el número de cheque en el préstamo"},
        {"UPDATE cppagosapl SET ctipodocum", "Se produjo una inconsistencia al actualizar el número de cheque en pagos aplicados"},
        {"UPDATE cppagosapl SET ctipasient", "Se produjo una inconsistencia al actualizar el tipo y número de asiento en pagos aplicados"},
        {"UPDATE cccreditos", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // The wrapper fails the matching statement for the run alone. The snapshots are read
        // through conn() directly and are not affected by it.
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        const QString before = testdb::snapshot(conn());
        // The input is built here because apply() is bound to conn(), while this run has to pass
        // through the wrapper.
        ChequeRunInput in;
        in.cctabancar = QStringLiteral("1");
        in.requests.push_back({25, Decimal()});
        in.workingDate = QDate::currentDate();
        const ChequeRun r = RequestsToCheques(fake, Installation::fixed({})).run(in);
        EXPECT_FALSE(r.ok);
        // Every string starts with an empty one, so a prefix check would accept any text for the
        // case without a message; that case asks for isEmpty() instead.
        if (*c.message) EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        else EXPECT_TRUE(r.message.isEmpty()) << r.message.toStdString();
        // Equal snapshots show that the request, the cheque, the counters and the balance went
        // back together. They also leave request 25 open for the next case, which has no
        // transaction of its own to undo.
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The kind comes from the text of the number alone, so these checks need no connection.
TEST(OperationKinds, PrefixesAndKeys) {
    using cheques::OperationKind;
    // A blank number, spaces included, is None, and a number without a known prefix is a Loan. The
    // dash belongs to the prefix: "CERT-L1" is a certificate liquidation, but "CERT1" is a Loan.
    const struct { const char* op; OperationKind kind; } kinds[] = {
        {"", OperationKind::None}, {"  ", OperationKind::None}, {"P-1", OperationKind::ProductMovements},
        {"T-1", OperationKind::ProductMovements}, {"L-7", OperationKind::MemberLiquidation}, {"R-1", OperationKind::EmployeeLiquidation},
        {"B-1-2", OperationKind::Benefit}, {"C-1", OperationKind::Credit}, {"N-1", OperationKind::LoanNotes},
        {"IT-1", OperationKind::TemporaryInvestment}, {"IF-1", OperationKind::InvestmentDisbursement},
        {"CERT-L1", OperationKind::CertificateLiquidation}, {"CERT-D1", OperationKind::CertificateDiscount},
        {"DESC-P1", OperationKind::Discount}, {"CERT1", OperationKind::Loan}, {"0000012345", OperationKind::Loan},
    };
    for (const auto& k : kinds) EXPECT_EQ(cheques::operationKind(QString::fromLatin1(k.op)), k.kind) << k.op;
    // The key is what follows the kind letter, without a dash in between and without trailing
    // blanks: "CERT-L-000123" and "CERT-D000123 " both give "000123", leading zeros kept. With
    // nothing after the letter the key is empty.
    EXPECT_EQ(cheques::certificateKey("CERT-L-000123"), "000123");
    EXPECT_EQ(cheques::certificateKey("CERT-D000123 "), "000123");
    EXPECT_EQ(cheques::certificateKey("CERT-L"), "");
    // The letter after "DESC-" is returned apart from the key, and the key is cut to ten
    // characters: of the fourteen digits 12345678901234 the first ten remain.
    EXPECT_EQ(cheques::discountKey("DESC-F12345678901234").kind, u'F');
    EXPECT_EQ(cheques::discountKey("DESC-F12345678901234").key, "1234567890");
}

// A TEST_P body runs only once its suite is instantiated with parameters. OperationKinds is a
// plain TEST and needs no such line.
VELNOR_DB_TEST_SUITE(OperationRepointingTest);

}  // namespace
