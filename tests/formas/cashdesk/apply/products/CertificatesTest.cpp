// Certificate lines applied on both engines: a certificate of movement type "0001" and
// its coupons applied, another movement type leaving them, the prepared lines and the
// exchange-difference routine given the entry as built, the certificate consecutive, and
// a failure rolling everything back.
#include "ProductApplyFixture.h"

#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/cashdesk/apply/products/CertificatePosting.h"

namespace {

// Two certificates start out alike except for their nnumergiro, and draft 30 pays the first, so
// INV-2 works as a control: a step that touches it has picked rows too widely. The tests set a
// global exchange-difference routine to watch or break the posting, then compare rows or a whole
// database snapshot.
class Certificates : public ProductApplyTest {
protected:
    void SetUp() override {
        ProductApplyTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it must be
        // checked here before rows are inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        // The value 30 in nnumergiro ties INV-1 to draft 30; INV-2 below carries 31, a number no
        // draft of this fixture has.
        exec("INSERT INTO ivcerdeppl (ccuepuesto, ccodmoneda, cnuminvers, cidasociad, cestinvers, dfechinver, nmontoinve,"
             " nnumergiro) VALUES ('P1', '001', 'INV-1', ?, 'I', ?, 500, 30)",
             {kMemberId, QDateTime(today, QTime(0, 0))});
        exec("INSERT INTO ivcerdeppl (ccuepuesto, ccodmoneda, cnuminvers, cidasociad, cestinvers, dfechinver, nmontoinve,"
             " nnumergiro) VALUES ('P1', '001', 'INV-2', ?, 'I', ?, 500, 31)",
             {kMemberId, QDateTime(today, QTime(0, 0))});
        // Six coupons in all: numbers 1 to 3 for each certificate, due one, two and three months
        // from today, every one starting in status 'I'.
        for (int k = 1; k <= 3; ++k)
            for (const char* inv : {"INV-1", "INV-2"})
                exec("INSERT INTO ivcupcerdp (ccuepuesto, ccodmoneda, cnuminvers, nnumcupon, dfechavenc, cnumecupon, cconseccup,"
                     " nmontinter, cestacupon) VALUES ('P1', '001', ?, ?, ?, ?, ?, 10, 'I')",
                     {QString::fromLatin1(inv), k, QDateTime(today.addMonths(k), QTime(0, 0)), QStringLiteral("C%1").arg(k),
                      QString::number(k)});
        addCertificateDraft();
    }
    // Draft 30 (kind "CD") that pays certificate INV-1, with its prepared line.
    void addCertificateDraft() {
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, ccodconcep, nmontotran, cstatustra, cmovianula,"
             " dfechacrea) VALUES (30, ?, 'CD', '0001', 500, 'P', 'N', ?)",
             {kMemberId, QDateTime(today, QTime(8, 0))});
        // The entry hangs from the draft through nconstrans. Its detail text, "Certificado INV-1",
        // is what the test filters on to find this line in the receipt's entry.
        exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES ('G-30', 30)");
        exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
             " cidasociad) VALUES ('G-30', '2-10', 'CR', 500, 'INV-1', 'Certificado INV-1', 1, ?)",
             {kMemberId});
    }
    void TearDown() override {
        // The routine is global and the tests' lambdas capture locals by reference, so it is
        // cleared before it can be called after its test has ended.
        exchangedifference::setRoutine({});
        ProductApplyTest::TearDown();
    }
    window::TransactionLine certificateLine(const char* type) {
        window::TransactionLine l = window::ReceiptCapture::deskLine(QDateTime(today, QTime(10, 0)));
        l.ctipotrans = QStringLiteral("Certificados");
        l.ccodconcep = QString::fromLatin1(type);
        l.nmontotran = Decimal(500);
        l.nconstrans = 30;
        return l;
    }
    QStringList statuses() {
        // One text per certificate: number, status and count of coupons in 'P'. "INV-1/P/3" means
        // the certificate and its three coupons are applied, "INV-2/I/0" that nothing was touched.
        return rows("SELECT c.cnuminvers, c.cestinvers, (SELECT COUNT(*) FROM ivcupcerdp u WHERE u.cnuminvers = c.cnuminvers"
                    " AND u.cestacupon = 'P') FROM ivcerdeppl c ORDER BY c.cnuminvers");
    }
};

TEST_P(Certificates, MovementTypesAndTheirEffects) {
    struct Case {
        const char* type;
        QStringList statuses;
    } cases[] = {
        {"0001", {"INV-1/P/3", "INV-2/I/0"}},
        {"0002", {"INV-1/I/0", "INV-2/I/0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        exchangedifference::Call seen;
        size_t linesSoFar = 0;
        // The pending lines are counted during the call because call.pending is only pointed to;
        // the copy kept in seen would not preserve the size at that moment.
        exchangedifference::setRoutine([&](Connection&, const exchangedifference::Call& call, QString*) {
            seen = call;
            linesSoFar = call.pending ? call.pending->size() : 0;
            return true;
        });
        // The draft was inserted with '0001'; this gives it the same movement type as the line
        // that pays it.
        exec("UPDATE cagirotran SET ccodconcep = ?", {QString::fromLatin1(c.type)});
        deposit({certificateLine(c.type)}, {form("01", "500", "500")});
        const auto r = run(desk());
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(statuses(), c.statuses);
        // Both types expect this line and the routine's call below; only the statuses above differ
        // between them.
        EXPECT_EQ(entryLines(r.asiento).filter(QStringLiteral("Certificado")),
                  QStringList{"CR/2-10/500/1/Certificado INV-1"});
        EXPECT_EQ(seen.currency, "001");
        EXPECT_EQ(seen.reference, "INV-1");
        EXPECT_EQ(seen.cnumasient, r.asiento);
        EXPECT_EQ(linesSoFar, 2u) << "the cash line and the prepared line";
        // The consecutive is 1 in both passes because geconsecut is emptied at the end of each.
        EXPECT_EQ(rows("SELECT ctipotrans, nnumconsec, nconstrans FROM catransacc"), QStringList{"CE/1/30"});
        // The draft leaves cagirotran and appears once in cahgirotra with status 'A'; checking
        // both sides catches a copy without a delete, or a delete without a copy.
        EXPECT_EQ(number("SELECT COUNT(*) FROM cagirotran"), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM cahgirotra WHERE nconstrans = 30 AND cstatustra = 'A'"), 1);
        EXPECT_CASH_INVARIANTS(conn());
        // The next case starts from the same rows.
        exec("DELETE FROM cahgirotra");
        exec("DELETE FROM cahasiento");
        exec("DELETE FROM cahdetasie");
        exec("UPDATE ivcerdeppl SET cestinvers = 'I'");
        exec("UPDATE ivcupcerdp SET cestacupon = 'I'");
        // Applying the line consumed the draft, so it is inserted again, after the history tables
        // that received it have been emptied.
        addCertificateDraft();
        clearReceipts();
        exec("DELETE FROM geconsecut");
    }
}

// Any failure of the step rolls the receipt back: the draft, the certificate and its
// coupons stay as they were.
TEST_P(Certificates, FailuresRollEverythingBack) {
    struct Case {
        const char* name;
        const char* type;
        const char* setup;
        QString message;
    } cases[] = {
        {"no consecutive", "00011", "", QStringLiteral("No fue posible obtener el consecutivo de certificados")},
        {"certificate not printed", "0001", "UPDATE ivcerdeppl SET cestinvers = 'N' WHERE nnumergiro = 30",
         apply::products::certificateNotPrintedMessage(30)},
        {"coupon not printed", "0001", "UPDATE ivcupcerdp SET cestacupon = 'N' WHERE cnuminvers = 'INV-1' AND nnumcupon = 2",
         apply::products::certificateNotPrintedMessage(30)},
    };
    // Failed runs leave the draft in place, so unlike the test above this loop never inserts it
    // again; only the statuses changed by a setup are put back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.setup) exec(QString::fromLatin1(c.setup));
        deposit({certificateLine(c.type)}, {form("01", "500", "500")});
        // Taken after the setup, so the snapshot includes the status the case changed and the
        // comparison covers the run alone. With coupon 2 in 'N', for instance, that coupon must
        // still be 'N' afterwards.
        const QString before = testdb::snapshot(conn());
        const auto r = run(desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(testdb::snapshot(conn()), before);
        exec("UPDATE ivcerdeppl SET cestinvers = 'I'");
        exec("UPDATE ivcupcerdp SET cestacupon = 'I'");
    }
    // With all statuses back to 'I', the routine's refusal is the one obstacle left. Its own text
    // comes first in the message, followed on a new line by the posting's general one.
    exchangedifference::setRoutine([](Connection&, const exchangedifference::Call&, QString* error) {
        *error = QStringLiteral("Sin tipo de cambio");
        return false;
    });
    deposit({certificateLine("0001")}, {form("01", "500", "500")});
    const QString before = testdb::snapshot(conn());
    const auto r = run(desk());
    EXPECT_EQ(r.message, "Sin tipo de cambio\nNo fue posible incluir el detalle contable del diferencial cambiario.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

VELNOR_DB_TEST_SUITE(Certificates);

}  // namespace
