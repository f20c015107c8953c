// The annulment of a bank document: a document saved through the save and annulled leaves
// the balances as before, the document "U", its counter and its benefit payments moved and
// (when it had one) a reversing entry that cancels the first account by account; the
// options, the installations with their own rules, the refusals, a failure at each step
// and two workstations annulling one document.
#include "../documents/BankDocumentFixture.h"

#include "formas/accounting/entries/ExchangeDifference.h"
#include "formas/banks/annulment/BankDocumentAnnulment.h"
#include "formas/banks/documents/BankDocumentRules.h"
#include "services/GlobalState.h"

#include <thread>

namespace {

using bankdocs::AnnulmentInput;
using bankdocs::AnnulmentResult;
using bankdocs::DocumentRef;
using Step = AnnulmentResult::Step;

// Saves bank documents, annuls them and compares balances, counters, document lines and ledger
// entries with what stood before. Most tests go through saved(), input() and annul(), which share
// the fixture's connection and one account whose settings each case rewrites. Refusals and
// failures are proved by taking a snapshot of the database just before the annulment and requiring
// the same one after it. The exchange-difference routine is process-wide, so tests that replace it
// put the empty one back at the end.
Decimal dec(const char* s) { return Decimal::fromString(QString::fromLatin1(s)); }

class BankDocumentAnnulmentTest : public BankDocumentTest {
protected:
    // Gives each kind of annulment its own counter value, 5 to 9, so a number taken from the wrong
    // counter shows up in the checks. The working date set here is the same one that input() puts
    // in every request.
    void SetUp() override {
        BankDocumentTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        setAccount(QStringLiteral("nconsancks = 5, nconsandep = 6, nconsanncd = 7, nconsanndb = 8, nconsanord = 9,"
                                  " ccuentarev = '4-401-01', cformconti = 'N'"));
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmonelocal = '001'"));
        globalsForUpdate().vpbdfechahoy = QDate(2026, 3, 12);
    }

    // The reason and user are fixed because later checks read them back from the annulment's
    // header. The document need not exist: the refusal tests pass numbers they insert by hand.
    AnnulmentInput input(const QString& type, qint64 number, bool againstRevenue = false) {
        AnnulmentInput a;
        a.document = {QString::fromLatin1(kAccount), type, number};
        a.againstRevenue = againstRevenue;
        a.reason = QStringLiteral("Emitido por error");
        a.user = QStringLiteral("LUIS");
        a.workingDate = QDate(2026, 3, 12);
        return a;
    }
    // Builds a new annulment object per call and passes no callback. Tests that need a callback or
    // another connection construct the object themselves.
    AnnulmentResult annul(const AnnulmentInput& a, const Installation& in = Installation::fixed({})) {
        return bankdocs::BankDocumentAnnulment(conn(), in).annul(a);
    }
    // A saved document of `type`; its number.
    qint64 saved(const QString& type, const char* amount = "100.00", const Installation& in = Installation::fixed({})) {
        // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns
        // a value; a failed save is reported and the test goes on with whatever number came back.
        const bankdocs::SaveResult r = save(document(type, amount), in);
        EXPECT_TRUE(r.ok) << r.message.text.toStdString();
        return r.nnumdocume;
    }
    // Every account's debits less credits over the entry lines: all zero when the
    // reversing entries cancel the entries they reverse account by account.
    qint64 accountsNotCancelled() {
        // Counts the accounts that do not net to zero. A line of DB 100 and its reversal CR 100
        // sum to 0 and drop out; a reversal posted to another account leaves 100 and -100, which
        // counts 2. The sum runs over the whole table, so entries of earlier cases must be gone
        // before it is used.
        return count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ccuentacon FROM codesgnoapli GROUP BY ccuentacon"
                                    " HAVING SUM(CASE WHEN ctipomovim = 'DB' THEN nmontomovi ELSE -nmontomovi END) <> 0) x"));
    }
};

// A saved document annulled, over type and circumstances: the balances as before the save,
// the document "U" with the annulment's number, the counter, the lines on opposite sides
// and whether a reversing entry is written.
TEST_P(BankDocumentAnnulmentTest, SaveThenAnnulLeavesTheAccountAsBefore) {
    // The settings text is a piece of a SET list applied over the common account state, and
    // reprinted is stored only when it is not empty. The number is the counter's value before the
    // annulment. The entry flag speaks of the reversing entry alone, not of the one written by the
    // save.
    struct Case {
        const char* what; const char* type; const char* settings; const char* reprinted;
        const char* annulType; const char* counter; qint64 number; bool entry; const char* status;
    };
    const Case cases[] = {
        {"cheque applied, not continuous", "CKS", "cformconti = 'N'", "", "CKA", "nconsancks", 5, true, "A"},
        {"cheque on continuous forms, not applied", "CKS", "cformconti = 'S'", "", "CKA", "nconsancks", 5, false, "I"},
        {"cheque not applied, reprinted, without entry", "CKS", "cformconti = 'S'", "R", "CKA", "nconsancks", 5, false, "I"},
        {"deposit applied", "DEP", "cemicomdep = 'N'", "", "DPA", "nconsandep", 6, true, "A"},
        {"deposit with voucher pending", "DEP", "cemicomdep = 'S'", "", "DPA", "nconsandep", 6, false, "I"},
        {"credit note applied", "NCR", "cemicomncr = 'N'", "", "NCA", "nconsanncd", 7, true, "A"},
        {"debit note applied", "NDB", "cemicomndb = 'N'", "", "NDA", "nconsanndb", 8, true, "A"},
        {"entries left to the closing", "NDB", "cemicomndb = 'N', caplasiban = 'S'", "", "NDA", "nconsanndb", 8, false, "I"},
        {"account writes no entries", "DEP", "cgenasicon = 'N'", "", "DPA", "nconsandep", 6, false, "I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows of the previous case would spoil the counts of entries and lines below, which look
        // at whole tables.
        for (const char* t : {"baencadocu", "badetadocu", "coasientos", "codesgnoapli"})
            ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
        // With the entry counter back at 7, the save's entry takes 7 and the reversing one takes
        // 8, which is why 0000000008 is expected further down.
        ASSERT_TRUE(conn().exec("UPDATE cotipasien SET nconsecuti = 7"));
        // The common state goes in first and the case's own settings over it. Without this reset a
        // setting would leak into the next case: caplasiban = 'S' would still hold when the
        // account that writes no entries is tested.
        setAccount(QStringLiteral("nsaldactu = 1000, nsaldtran = 0, cformconti = 'N', cgenasicon = 'S', caplasiban = 'N',"
                                  " cemicomdep = 'N', cemicomncr = 'N', cemicomndb = 'N', nconsancks = 5, nconsandep = 6,"
                                  " nconsanncd = 7, nconsanndb = 8"));
        setAccount(QString::fromLatin1(c.settings));
        const QString type = QString::fromLatin1(c.type);
        // Both balances are read before the save, so the later comparison covers the save and the
        // annulment together: what one moved the other must move back.
        const Decimal actual = balance(), transit = balance("nsaldtran");
        const qint64 number = saved(type);
        if (*c.reprinted)
            ASSERT_TRUE(conn().exec("UPDATE baencadocu SET creimprime = ? WHERE ctipodocum = ?", {c.reprinted, type}));
        // Whether the save wrote an entry is read from the stored header, since the case table
        // does not tell. It has to be known for the entry count below.
        const bool savedWithEntry = !header("cnumasient", type, number).isEmpty();

        const AnnulmentResult r = annul(input(type, number));
        ASSERT_TRUE(r.ok) << r.message.text.toStdString();
        EXPECT_EQ(r.ctipodocum, c.annulType);
        EXPECT_EQ(r.nnumdocume, c.number);
        // The annulment takes the counter's value and leaves it one higher: a cheque's annulment
        // is number 5 and the counter then reads 6.
        EXPECT_EQ(counter(c.counter), c.number + 1);
        EXPECT_EQ(balance(), actual);
        EXPECT_EQ(balance("nsaldtran"), transit);
        EXPECT_EQ(header("cstatusmov", type, number), "U");
        EXPECT_EQ(header("nnumdocanu", type, number).toLongLong(), c.number);
        const QString annulType = QString::fromLatin1(c.annulType);
        EXPECT_EQ(header("cstatusmov", annulType, c.number), c.status);
        EXPECT_EQ(header("nmontomovi", annulType, c.number).toDouble(), 100.0);
        EXPECT_EQ(header("cdescripc1", annulType, c.number), "Emitido por error");
        EXPECT_EQ(header("cusuariosi", annulType, c.number), "LUIS");
        // The lines: the document's, each on the other side.
        EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = ?", {annulType}), 2);
        // Pairs each annulment line with a document line of the same account and amount on the
        // other side. Two pairs for two lines mean that none was left on its original side or
        // changed in amount.
        EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu a JOIN badetadocu d ON d.ccuentacon = a.ccuentacon"
                        " AND d.nmontomovi = a.nmontomovi AND d.ctipomovim <> a.ctipomovim"
                        " WHERE a.ctipodocum = ? AND d.ctipodocum = ?", {annulType, type}),
                  2);
        // A case with both entries counts 2; one where neither step writes an entry counts 0.
        EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), (savedWithEntry ? 1 : 0) + (c.entry ? 1 : 0));
        if (c.entry) {
            EXPECT_EQ(r.cnumasient, "0000000008");
            EXPECT_EQ(header("cnumasient", annulType, c.number), "0000000008");
            EXPECT_EQ(header("cusuaplica", annulType, c.number), "LUIS");
            EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = '0000000008' AND cdetalleli LIKE 'ANU: Institución: %'"), 2);
            EXPECT_EQ(accountsNotCancelled(), 0);
        }
        expectLedgerSound();
    }
}

// The cheque's transit balance: undelivered it falls back; on continuous forms only when
// the cheque was applied. A delivered cheque, an annulment, an investment note, a request
// turned into a cheque and a reconciled document are refused, writing nothing.
TEST_P(BankDocumentAnnulmentTest, TransitBalanceAndRefusedDocuments) {
    // The balance equals the cheque saved next, so the save must take it from 1000 to 0 and raise
    // the transit balance from 0 to 1000. The annulment has to undo both amounts.
    setAccount(QStringLiteral("nsaldactu = 1000, nsaldtran = 0, cformconti = 'N'"));
    const qint64 cheque = saved(QStringLiteral("CKS"), "1000.00");
    EXPECT_EQ(balance(), dec("0.00"));
    EXPECT_EQ(balance("nsaldtran"), dec("1000.00"));
    ASSERT_TRUE(annul(input(QStringLiteral("CKS"), cheque)).ok);
    EXPECT_EQ(balance(), dec("1000.00"));
    EXPECT_EQ(balance("nsaldtran"), dec("0.00"));

    // An annulled document is not annulled twice.
    const QString before = testdb::snapshot(conn());
    // The snapshot was taken after the first annulment, so the refused second one may not move a
    // counter or a balance either.
    AnnulmentResult again = annul(input(QStringLiteral("CKS"), cheque));
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);

    struct Case { const char* what; const char* type; const char* status; const char* assignments; };
    // The status goes into the insert and the assignments are applied on top of it. The last two
    // cases differ in one rule: an external document that may not annul itself is refused, and one
    // that may is still refused once it carries an operation number.
    const Case refused[] = {
        {"delivered cheque", "CKS", "A", "ctransitom = 'S'"},
        {"request already a cheque", "ORD", "A", "ctransitom = ''"},
        {"reconciled deposit", "DEP", "C", "ctransitom = ''"},
        {"an annulment", "CKA", "I", "ctransitom = ''"},
        {"investment note", "NCI", "I", "ctransitom = ''"},
        {"external without own annulment", "DEP", "I", "cmovextern = 'S', cautoanula = 'N'"},
        {"external with an operation", "DEP", "I", "cmovextern = 'S', cautoanula = 'S', cnumoperac = 'OP-1'"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // All cases reuse number 77, so the previous row is removed before the next is inserted.
        ASSERT_TRUE(conn().exec("DELETE FROM baencadocu WHERE nnumdocume = 77"));
        // The header is written straight to the table, which allows states such as delivered or
        // reconciled without going through a save. The defaults 'N' and 'S' describe a document of
        // the bank's own, and the assignments override them where a case needs it.
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, cstatusmov,"
                                               " cmovextern, cautoanula) VALUES ('CTA-01', ?, 77, 5, ?, 'N', 'S')"),
                                {c.type, c.status}));
        ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE baencadocu SET %1 WHERE nnumdocume = 77").arg(QLatin1String(c.assignments))));
        // Taken after the row is set up, so that only the annulment's own writes could make a
        // difference.
        const QString snap = testdb::snapshot(conn());
        const AnnulmentResult r = annul(input(QString::fromLatin1(c.type), 77));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(testdb::snapshot(conn()), snap);
    }
}

// A payment request: an ORA, no balance moved, no entry, the request and its benefit
// payments "U"; payments of other documents keep their status.
TEST_P(BankDocumentAnnulmentTest, RequestWithBenefitPayments) {
    // The request is inserted by hand in status 'O' with two lines of 250 that balance, and two
    // benefit payments of 125 that add up to it. The third payment belongs to request 4 and is
    // there to show that the update is limited to the annulled document.
    ASSERT_TRUE(conn().exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, cstatusmov, cmovextern,"
                            " cautoanula, cbenefbanc, cidasociad) VALUES ('CTA-01', 'ORD', 3, 250, 'O', 'N', 'N', 'ANA SOTO', '1-111')"));
    ASSERT_TRUE(conn().exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, ntipocambi)"
                            " VALUES ('CTA-01', 'ORD', 3, '1-101-01', 'CR', 250, 1), ('CTA-01', 'ORD', 3, '5-501-01', 'DB', 250, 1)"));
    ASSERT_TRUE(conn().exec("INSERT INTO asbenehist (ccodibenef, nconsecpag, cidasociad, mmontoapli, cstatusben, cctabancar,"
                            " ctipodocum, nnumdocume) VALUES ('B1', 1, '1-111', 125, 'A', 'CTA-01', 'ORD', 3),"
                            " ('B1', 2, '1-111', 125, 'A', 'CTA-01', 'ORD', 3), ('B2', 1, '1-111', 90, 'A', 'CTA-01', 'ORD', 4)"));
    const Decimal actual = balance();
    const AnnulmentResult r = annul(input(QStringLiteral("ORD"), 3));
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.ctipodocum, "ORA");
    // Number 9 is the starting value of nconsanord, the counter of annulled requests.
    EXPECT_EQ(r.nnumdocume, 9);
    EXPECT_EQ(r.cstatusmov, "I");
    EXPECT_EQ(balance(), actual);
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 0);
    EXPECT_EQ(header("cstatusmov", QStringLiteral("ORD"), 3), "U");
    EXPECT_EQ(header("cidasociad", QStringLiteral("ORA"), 9), "1-111");
    EXPECT_EQ(header("cbenefbanc", QStringLiteral("ORA"), 9), "ANA SOTO");
    // The count has no filter by document, so exactly 2 also rules out that the payment of request
    // 4 was changed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM asbenehist WHERE cstatusben = 'U'"), 2);
    EXPECT_EQ(text("SELECT cstatusben FROM asbenehist WHERE ccodibenef = 'B2'"), "A");
}

// Option 1: the bank's ledger account against the reversal account, on the document and
// in the entry; refused before anything is written without a reversal account, on a
// document that is not an applied cheque or debit note, and in a foreign currency
// without the day's rate.
TEST_P(BankDocumentAnnulmentTest, ReversalAgainstTheRevenueAccount) {
    const qint64 cheque = saved(QStringLiteral("CKS"), "300.00");
    // The last argument asks for the reversal against the revenue account. The lines are then not
    // the document's own with the sides swapped: the bank's ledger account is debited and the
    // account in ccuentarev is credited.
    const AnnulmentResult r = annul(input(QStringLiteral("CKS"), cheque, true));
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(text("SELECT ccuentacon || ' ' || ctipomovim || ' ' || cdetalleli FROM badetadocu WHERE ctipodocum = 'CKA'"
                   " AND ctipomovim = 'DB'"),
              "1-101-01 DB Reversión Contra Cuenta Contable");
    EXPECT_EQ(text("SELECT ccuentacon || ' ' || cdocurefer FROM badetadocu WHERE ctipodocum = 'CKA' AND ctipomovim = 'CR'"),
              "4-401-01 5");
    // Two lines in total show that the new pair replaces the document's lines and is not added to
    // them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'CKA'"), 2);
    // The entry is checked apart from the document because the two are stored in different tables
    // and must name the same accounts on the same sides.
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE cnumasient = ? AND ctipomovim = 'CR'", {r.cnumasient}), "4-401-01");
    EXPECT_EQ(text("SELECT ccuentacon FROM codesgnoapli WHERE cnumasient = ? AND ctipomovim = 'DB'", {r.cnumasient}), "1-101-01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = ?", {r.cnumasient}), 2);
    expectLedgerSound();

    struct Case { const char* what; const char* type; const char* settings; bool rateOfDay; const char* message; };
    const Case refused[] = {
        {"no reversal account", "NDB", "ccuentarev = ''", true, "no tiene cuenta contable de reversión"},
        {"a deposit", "DEP", "ccuentarev = '4-401-01'", true, "Solo un cheque o una nota de débito aplicados"},
        {"foreign currency without the day's rate", "NDB", "ccuentarev = '4-401-01', ccodmoneda = '002'", false,
         "Existe un problema para consultar el Tipo de Cambio ó el mismo no estadefinido para el día de hoy, por favor revisar."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Returns the account to the local currency before the save, whatever the previous case
        // left.
        setAccount(QStringLiteral("ccodmoneda = '001'"));
        const qint64 number = saved(QString::fromLatin1(c.type));
        // The settings change after the save, so the document itself is stored normally and only
        // the annulment meets the missing account or the foreign currency. The deposit keeps a
        // valid reversal account, which leaves its type as the ground for refusal.
        setAccount(QString::fromLatin1(c.settings));
        const QString before = testdb::snapshot(conn());
        const AnnulmentResult no = annul(input(QString::fromLatin1(c.type), number, true));
        EXPECT_FALSE(no.ok);
        EXPECT_TRUE(no.message.text.contains(QString::fromUtf8(c.message))) << no.message.text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// The installations with rules of their own: 0220 takes the day's rate on the lines and,
// like 0021, reverses the entry without its exchange adjustments, "ANU.:" before each
// detail, then runs the exchange-difference routine; without other lines it fails.
TEST_P(BankDocumentAnnulmentTest, InstallationsWithExchangeAdjustments) {
    // The selling rate 512.34 and the buying rate 505 differ so that the check on the lines can
    // tell which was taken: 0220 must use the selling one.
    ASSERT_TRUE(conn().exec("INSERT INTO cotipocambio (ccodmoneda, dfechatipo, ntipocamve, ntipocamco) VALUES ('002', ?, 512.34, 505)",
                            {QDate(2026, 3, 12)}));
    ASSERT_TRUE(conn().exec("UPDATE coparametr SET cmonelocal = '001'"));
    QStringList routineCalls;
    exchangedifference::setRoutine([&](Connection&, const exchangedifference::Call& call, QString*) {
        routineCalls << call.currency + u'/' + call.cnumasient;
        return true;
    });
    for (const char* client : {"0021", "0220"}) {
        SCOPED_TRACE(client);
        const Installation in = Installation::fixed(QString::fromLatin1(client));
        setAccount(QStringLiteral("ccodmoneda = '002'"));
        const qint64 number = saved(QStringLiteral("NDB"), "100.00", in);
        const QString entry = header("cnumasient", QStringLiteral("NDB"), number);
        // Adds a third line, an exchange adjustment, to the entry just saved. The reversing entry
        // must come out with two lines, which proves that this one was skipped by its detail text.
        ASSERT_TRUE(conn().exec("INSERT INTO codesgnoapli (cnumasient, ctipasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer,"
                                " cdetalleli, ntipocambi, cidasociad, ccodcentro) VALUES (?, 'BAN', '5-501-02', 'DB', 3, 'X',"
                                " 'AJUSTE POR DIFERENCIAL CAMBIARIO', 1, '', '')",
                                {entry}));
        // Forgets calls made before the annulment, so the comparison below demands exactly one
        // call, with the annulment's own entry number.
        routineCalls.clear();
        const AnnulmentResult r = annul(input(QStringLiteral("NDB"), number), in);
        ASSERT_TRUE(r.ok) << r.message.text.toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = ?", {r.cnumasient}), 2);
        EXPECT_EQ(count("SELECT COUNT(*) FROM codesgnoapli WHERE cnumasient = ? AND cdetalleli LIKE 'ANU.:%'", {r.cnumasient}), 2);
        EXPECT_EQ(routineCalls, QStringList{QStringLiteral("002/") + r.cnumasient});
        const Decimal rate = conn().scalar("SELECT MAX(ntipocambi) FROM badetadocu WHERE ctipodocum = 'NDA' AND nnumdocume = ?",
                                           {r.nnumdocume}).toDecimal();
        // Client 0220 replaces the rate on the annulment's lines with the day's; under 0021 they
        // stay at 1.00.
        EXPECT_EQ(rate, QString::fromLatin1(client) == u"0220" ? dec("512.34") : dec("1.00"));
        // Takes out the added line so that it is not carried into the next client's round.
        ASSERT_TRUE(conn().exec("DELETE FROM codesgnoapli WHERE ccuentacon = '5-501-02'"));
    }

    // 0021 with only the exchange adjustment left to reverse: the annulment rolls back.
    const Installation in = Installation::fixed(QStringLiteral("0021"));
    const qint64 number = saved(QStringLiteral("NDB"), "40.00", in);
    const QString entry = header("cnumasient", QStringLiteral("NDB"), number);
    // Every line of the entry now reads as an exchange adjustment. Since 0021 leaves such lines
    // out, nothing remains to reverse and the entry step has to fail.
    ASSERT_TRUE(conn().exec("UPDATE codesgnoapli SET cdetalleli = 'AJUSTE POR DIFERENCIAL CAMBIARIO' WHERE cnumasient = ?", {entry}));
    const QString before = testdb::snapshot(conn());
    const AnnulmentResult failed = annul(input(QStringLiteral("NDB"), number), in);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.step, Step::Entry);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    // Removes the recording routine, whose captured list is about to go out of scope.
    exchangedifference::setRoutine({});
}

// The texts: a reason of 300 characters in two parts of the header, the entry's
// description over its two columns, a reversal detail cut to 120, the key's parts.
TEST_P(BankDocumentAnnulmentTest, DescriptionsAndKey) {
    const qint64 number = saved(QStringLiteral("NDB"));
    AnnulmentInput a = input(QStringLiteral("NDB"), number);
    // The letter changes exactly where the text must be split: 250 letters a fill cdescripc1 and
    // the 50 letters b go to cdescripc2. A split one character off would leave a mixed part.
    a.reason = QString(250, u'a') + QString(50, u'b');
    const AnnulmentResult r = annul(a);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(header("cdescripc1", QStringLiteral("NDA"), r.nnumdocume), QString(250, u'a'));
    EXPECT_EQ(header("cdescripc2", QStringLiteral("NDA"), r.nnumdocume), QString(50, u'b'));
    // The description names the annulment, NDA with counter value 8, and not the document being
    // annulled.
    EXPECT_TRUE(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = ?", {r.cnumasient})
                    .startsWith(QStringLiteral("Institución: Banco Nacional, Cuenta #. CTA-01, NDA(8), Benef.: JUAN PEREZ, Moneda: ")));
    // The entry's header keeps the note 'Pago de servicios', while the detail lines checked next
    // carry the reason of the annulment.
    EXPECT_TRUE(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = ?", {r.cnumasient}).contains(QStringLiteral("Nota: Pago de servicios")));
    const QString detail = text("SELECT cdetalleli FROM codesgnoapli WHERE cnumasient = ? AND ctipomovim = 'DB'", {r.cnumasient});
    // The prefix, the account text and the 300-character reason run well past 120, so the detail
    // must be cut to exactly that length.
    EXPECT_EQ(detail.size(), 120);
    EXPECT_TRUE(detail.startsWith(QStringLiteral("ANU: Institución: Banco Nacional, Cuenta #. CTA-01, NDA(8),Nota: aaa")));

    AnnulmentInput tooLong = input(QStringLiteral("DEP"), 1);
    tooLong.reason = QString(501, u'x');
    EXPECT_FALSE(annul(tooLong).ok);
    AnnulmentInput empty = input(QStringLiteral("DEP"), 1);
    // A reason made of blanks counts as no reason and gets the same message.
    empty.reason = QStringLiteral("   ");
    EXPECT_EQ(annul(empty).message.text, "Debe digitar algún concepto al anular un documento");

    // Building a key and reading it back must return the three parts unchanged; a key too short to
    // hold the account yields a reference that is not valid.
    const DocumentRef k = DocumentRef::fromKey(bankdocs::documentKey(QStringLiteral("CTA-01"), QStringLiteral("CKS"), 1234));
    EXPECT_EQ(k.cctabancar, "CTA-01");
    EXPECT_EQ(k.ctipodocum, "CKS");
    EXPECT_EQ(k.nnumdocume, 1234);
    EXPECT_FALSE(DocumentRef::fromKey(QStringLiteral("CKS  12")).isValid());
}

// A failure at each step leaves every table as it was, with that step's message.
TEST_P(BankDocumentAnnulmentTest, FailureAtEachStepLeavesNothing) {
    struct Case { const char* what; const char* when; const char* table; Step step; const char* message; };
    // Each case names the table and operation that will refuse the write, and the step that must
    // be reported for it. The three writes of the reversing entry (lines, header and counter)
    // share one step and one message.
    const Case cases[] = {
        {"header", "INSERT", "baencadocu", Step::Header, "Ha ocurrido un problema al momento de guardar el ENCABEZADO"},
        {"lines", "INSERT", "badetadocu", Step::Lines, "Ha ocurrido una inconsistencia al momento de ingresar eldetalle"},
        {"benefits", "UPDATE", "asbenehist", Step::Benefits, "No fue posible anular los pagos de beneficios"},
        {"entry lines", "INSERT", "codesgnoapli", Step::Entry, "No fue posible registrar el asiento de reversión."},
        {"entry header", "INSERT", "coasientos", Step::Entry, "No fue posible registrar el asiento de reversión."},
        {"entry counter", "UPDATE", "cotipasien", Step::Entry, "No fue posible registrar el asiento de reversión."},
    };
    // One cheque serves all the cases. That works only while every failed annulment leaves it
    // untouched, and the successful annulment at the end confirms it.
    const qint64 number = saved(QStringLiteral("CKS"));
    // The cheque needs a benefit payment of its own, or the annulment would have no row to update
    // and the refusal on asbenehist would not be triggered.
    ASSERT_TRUE(conn().exec("INSERT INTO asbenehist (ccodibenef, nconsecpag, cstatusben, cctabancar, ctipodocum, nnumdocume)"
                            " VALUES ('B1', 1, 'A', 'CTA-01', 'CKS', ?)", {number}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        refuseOn(QStringLiteral("f_refuse"), QString::fromLatin1(c.when), QString::fromLatin1(c.table));
        // Taken with the refusal already in place, so it reflects the state in which the annulment
        // starts.
        const QString before = testdb::snapshot(conn());
        const AnnulmentResult r = annul(input(QStringLiteral("CKS"), number));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.step, c.step);
        EXPECT_TRUE(r.message.text.startsWith(QString::fromUtf8(c.message))) << r.message.text.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // The rollback must also close the transaction, or the next case would start inside it.
        EXPECT_FALSE(conn().inTransaction());
        dropTrigger(QStringLiteral("f_refuse"), QString::fromLatin1(c.table));
        // On PostgreSQL dropping the trigger leaves its function behind. It is removed here so
        // that the next case can set up the same name again.
        if (isPg()) {
            ASSERT_TRUE(conn().exec("DROP FUNCTION f_refuse()"));
        }
    }
    // The exchange-difference routine and the caller's audit line refuse.
    exchangedifference::setRoutine([](Connection&, const exchangedifference::Call&, QString* error) {
        *error = QStringLiteral("Sin diferencial");
        return false;
    });
    const QString before = testdb::snapshot(conn());
    // Installation 0021 is used because it runs the exchange-difference routine. The refusal comes
    // after the other writes, so the unchanged snapshot shows they were rolled back too.
    const AnnulmentResult routine = annul(input(QStringLiteral("CKS"), number), Installation::fixed(QStringLiteral("0021")));
    EXPECT_EQ(routine.step, Step::ExchangeDifference);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    exchangedifference::setRoutine({});
    // The callback runs within the annulment's transaction before the commit. When it returns
    // false nothing is kept, and the result reports the commit step.
    const AnnulmentResult audit = bankdocs::BankDocumentAnnulment(conn(), Installation::fixed({}))
                                      .annul(input(QStringLiteral("CKS"), number), [](const AnnulmentResult&, QString* e) {
                                          *e = QStringLiteral("sin bitácora");
                                          return false;
                                      });
    EXPECT_EQ(audit.step, Step::Commit);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(annul(input(QStringLiteral("CKS"), number)).ok);
}

// Two workstations annulling one document at once: one annuls it, the other is refused
// and nothing is doubled (one annulment, one reversing entry, the balance moved once).
TEST_P(BankDocumentAnnulmentTest, TwoWorkstationsAnnulOneDocument) {
    if (!isPg()) GTEST_SKIP() << "two writers need the server";
    const qint64 number = saved(QStringLiteral("NDB"), "100.00");
    // Read after the save, so the final check expects this value plus 100.00 once; a doubled
    // annulment would add 200.00.
    const Decimal afterSave = balance();
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    AnnulmentResult second;
    std::thread secondWriter;
    const AnnulmentResult first =
        bankdocs::BankDocumentAnnulment(conn(), Installation::fixed({}))
            .annul(input(QStringLiteral("NDB"), number), [&](const AnnulmentResult&, QString*) {
                // The second annulment starts here, while the first still holds its transaction
                // open. It needs its own connection, because on the same one it would be part of
                // that transaction.
                secondWriter = std::thread([&] {
                    second = bankdocs::BankDocumentAnnulment(*other, Installation::fixed({})).annul(input(QStringLiteral("NDB"), number));
                });
                // The pause gives the second thread time to reach the document before the first
                // commits. A shorter one could let the two run one after the other, and the
                // overlap would not be tested.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return true;
            });
    // The second result is written by the other thread and may be read only after the join.
    secondWriter.join();
    ASSERT_TRUE(first.ok) << first.message.text.toStdString();
    EXPECT_FALSE(second.ok);
    // The refusal comes at the document step, before anything is written: by then the document is
    // already annulled.
    EXPECT_EQ(second.step, Step::Document);
    EXPECT_EQ(count("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NDA'"), 1);
    // One entry from the save and one reversing entry; a third would mean that both workstations
    // reversed it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM coasientos"), 2);
    EXPECT_EQ(balance(), afterSave + dec("100.00"));
    // The counter goes from 8 to 9, so the refused workstation used up no number.
    EXPECT_EQ(counter("nconsanndb"), 9);
    expectLedgerSound();
}

VELNOR_DB_TEST_SUITE(BankDocumentAnnulmentTest);

}  // namespace
