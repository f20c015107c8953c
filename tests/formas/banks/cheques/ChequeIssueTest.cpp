// The issue of pending cheques on both engines: entry numbers with the counter below, at
// and above the highest stored entry, "A" or "I" by the account, a reprint without a
// second entry, the transit balance, the operation behind a cheque given the entry, a
// declined default layout leaving the cheques pending, text files, a failure at each step
// leaving every table as it was with nothing printed, and the prints after the commit.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "CuttingProxy.h"
#include "ForwardingConnection.h"
#include "PdfRecorder.h"
#include "SessionEnd.h"
#include "SpoolerStandIn.h"
#include "TestDb.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/cheques/ChequeIssue.h"
#include "formas/banks/cheques/ChequeReport.h"
#include "clases/print/Printers.h"
#include "schema/ServerCatalog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace cheques;

class Answer final : public IssueQuestions {
public:
    explicit Answer(bool yes) : m_yes(yes) {}
    bool useDefaultLayout() override {
        ++asked;
        return m_yes;
    }
    bool anotherCopy() override { return ++copiesAsked <= copies; }
    int asked = 0, copies = 0, copiesAsked = 0;

private:
    bool m_yes;
};

class ChequeIssueTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cformconti = 'S', cgenasicon = 'S', caplasiban = 'N', nsaldtran = 0,"
             " nsaldactu = 1000 WHERE cctabancar = '1'");
        exec("INSERT INTO baencachek (ccodibanca, cctabancar, cconsforma, ntotalines, ndetalines, nleftmargi, ncararelle)"
             " VALUES ('01', '1', '0001', 12, 4, 2, 3)");
        for (const char* f : {"('0001', '01', 1, 50)", "('0001', '12', 3, 5)", "('0001', '04', 3, 50)", "('0001', '06', 5, 0)",
                              "('0001', '07', 8, 0)", "('0001', '08', 8, 16)", "('0001', '09', 8, 40)", "('0001', '10', 8, 56)"})
            exec(QStringLiteral("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES %1").arg(QLatin1String(f)));
        addCheque(501, "100.00");
        addCheque(502, "250.50");
        addCheque(503, "49.50");
    }
    void addCheque(qint64 n, const char* amount, const char* operation = "") {
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cdescripc1, cdescripc2,"
             " cstatusmov, cusuariosi, nnumdocanu, nnumeorden, cnumoperac, ctipasient) VALUES ('1', 'CKS', ?, 'JUAN PEREZ', ?, ?, 'Pago de',"
             " 'servicios', 'N', 'ANA', 0, 0, ?, 'CHQ')",
             {n, QDateTime(QDate(2026, 3, 10), QTime(9, 30)), Decimal::fromString(QString::fromLatin1(amount)), QString::fromLatin1(operation)});
        for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
            exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                 " ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, ?, 'REF', '', 1, '')",
                 {n, QString::fromLatin1(ledger), QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount))});
    }
    static IssueInput input(std::vector<qint64> cheques = {501, 502, 503}) {
        IssueInput in;
        in.bank = QStringLiteral("01");
        in.bankName = QStringLiteral("Banco Nacional");
        in.account = QStringLiteral("1");
        in.cheques = std::move(cheques);
        in.printer = QStringLiteral("cheques");
        in.user = QStringLiteral("ANA");
        in.workingDate = QDate::currentDate();
        return in;
    }
    IssueResult issue(const IssueInput& in, bool yes = true, Connection* through = nullptr, const QString& client = {}) {
        Answer answer(yes);
        return ChequeIssue(through ? *through : conn(), Installation::fixed(client)).run(in, answer);
    }
    QString cheque(const char* column, qint64 n) { return request(column, "1", "CKS", n); }
};

// After the server ended the workstation's session, the run works on a new one. When the
// answer to its commit is lost, the run says the outcome is unknown and where to look; the
// cheques did land, and running it again issues none a second time.
TEST_P(ChequeIssueTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    SpoolerStandIn spooler;
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    IssueResult r = issue(input({501}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(cheque("cstatusmov", 501), "A");

    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    r = issue(input({502, 503}), true, far.get());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("No se sabe si la base de datos guardó la emisión de los cheques")))
        << r.message.toStdString();
    EXPECT_EQ(proxy.cuts(), 1);
    QElapsedTimer landed;
    landed.start();
    while (cheque("cstatusmov", 503) != "A" && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(cheque("cstatusmov", 502), "A");
    EXPECT_EQ(cheque("cstatusmov", 503), "A");
    const qint64 entries = number("SELECT COUNT(*) FROM coasientos");
    proxy.cutAfter({});
    r = issue(input({502, 503}), true, far.get());
    EXPECT_TRUE(r.issued.empty());
    EXPECT_EQ(r.skipped, (std::vector<qint64>{502, 503}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), entries);
    EXPECT_CASH_INVARIANTS(conn());
}

// get_asiento: the counter, or the highest stored entry + 1 when the counter lags; the
// counter left one past the number.
TEST_P(ChequeIssueTest, EntryNumberAgainstTheHighestStored) {
    const struct { int counter; int highest; const char* number; int after; } cases[] = {
        {125, 124, "0000000125", 126}, {120, 124, "0000000125", 126}, {124, 124, "0000000125", 126}, {130, 124, "0000000130", 131},
        {5, 0, "0000000005", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        Transaction keep(conn());
        exec("UPDATE cotipasien SET nconsecuti = ?", {c.counter});
        if (c.highest > 0)
            exec("INSERT INTO coasientos (ctipasient, cnumasient, cdescrip01, cstatusasi, dfechaasie, dfechacrea)"
                 " VALUES ('CHQ', ?, 'x', 'N', ?, ?)",
                 {JournalEntryWriter::padNumber(c.highest), QDateTime(QDate(2026, 1, 5), QTime(8, 0)), QDateTime(QDate(2026, 1, 5), QTime(8, 0))});
        QString drawn, error;
        ASSERT_TRUE(ChequeIssue::claimEntryNumber(conn(), QStringLiteral("CHQ"), &drawn, &error)) << error.toStdString();
        EXPECT_EQ(drawn, c.number);
        EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), c.after);
        keep.rollback();
    }
    QString drawn, error;
    EXPECT_FALSE(ChequeIssue::claimEntryNumber(conn(), QStringLiteral(" "), &drawn, &error));
    EXPECT_EQ(error, "No está definido el tipo de asiento de que utilizará la cuenta bancaria");
}

// Every listed cheque issued with its entry, status and transit, then printed in list
// order after the commit; a reprint gets no second entry and loses its mark.
TEST_P(ChequeIssueTest, IssuesWithEntriesAndPrintsAfterTheCommit) {
    exec("UPDATE baencadocu SET creimprime = 'R', cnumasient = '0000000007', dfechaapli = ? WHERE nnumdocume = 503",
         {QDateTime(QDate(2026, 3, 1), QTime(8, 0))});
    SpoolerStandIn spooler;
    const IssueResult r = issue(input());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.issued, (std::vector<qint64>{501, 502, 503}));
    for (qint64 n : {501, 502, 503}) EXPECT_EQ(cheque("cstatusmov", n), "A") << n;
    EXPECT_EQ(cheque("cnumasient", 501), "0000000040");
    EXPECT_EQ(cheque("cnumasient", 502), "0000000041");
    EXPECT_EQ(cheque("cnumasient", 503), "0000000007") << "a reprint keeps its entry";
    EXPECT_EQ(cheque("creimprime", 503), "");
    EXPECT_EQ(conn().scalar("SELECT dfechaapli FROM baencadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 503").toDateTime().date(),
              QDate(2026, 3, 1));
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), 2);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien"), 42);
    EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 400.0) << "continuous forms: the transit, the reprint's too";
    EXPECT_TRUE(conn().scalar("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000041'").toString().startsWith(
        "Pago deservicios.Institución 01-1, CKS(502), Moneda: "));
    EXPECT_EQ(conn().scalar("SELECT cdetalleli FROM codesgnoapli WHERE cnumasient = '0000000040' AND ctipomovim = 'DB'").toString(),
              conn().scalar("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000040'").toString().left(120));
    // The last cheque's page reached the printer's queue by name.
    EXPECT_TRUE(spooler.arguments().contains("cheques")) << spooler.arguments().join(' ').toStdString();
    EXPECT_TRUE(spooler.job().contains("49.50")) << "the last cheque printed";
    EXPECT_CASH_INVARIANTS(conn());
}

// The account decides the entry and the status: no entry without continuous forms or
// entries per transaction, "I" when the entries are made at the closing.
TEST_P(ChequeIssueTest, AccountFlagsDecideEntryAndStatus) {
    const struct { const char* flags; bool entry; const char* status; double transit; } cases[] = {
        {"cformconti = 'N'", false, "A", 0}, {"cgenasicon = 'N'", false, "A", 100}, {"caplasiban = 'S'", true, "I", 0},
    };
    SpoolerStandIn spooler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Transaction keep(conn());
        exec(QStringLiteral("UPDATE bactasbanc SET %1 WHERE cctabancar = '1'").arg(QLatin1String(c.flags)));
        exec("UPDATE baencadocu SET cnumasient = '0000000003' WHERE nnumdocume = 501");
        const IssueResult r = issue(input({501}));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(cheque("cstatusmov", 501), c.status);
        EXPECT_EQ(cheque("cnumasient", 501) != "0000000003", c.entry);
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), c.transit);
        keep.rollback();
    }
}

// The operation behind a cheque takes the entry: a credit, a supplier's payment and an
// employee's concept movements.
TEST_P(ChequeIssueTest, OperationBehindTheChequeTakesTheEntry) {
    addCheque(504, "10.00", "C-77");
    addCheque(505, "10.00", "R-9");
    exec("UPDATE baencadocu SET ccodprovee = 'PROV1' WHERE nnumdocume = 501");
    exec("INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES ('77', 'ORD', 3)");
    exec("INSERT INTO cppagosapl (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES ('1', 'CKS', 501, '', '')");
    exec("INSERT INTO rhmovconce (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'CKS', 505)");
    SpoolerStandIn spooler;
    const IssueResult r = issue(input({501, 504, 505}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(conn().scalar("SELECT cnumasient FROM cppagosapl").toString(), "0000000040");
    EXPECT_EQ(conn().scalar("SELECT ctipodocum || '-' || CAST(nnumdocume AS VARCHAR(20)) || '-' || cnumasient FROM cccreditos").toString(),
              "CKS-504-0000000041");
    EXPECT_EQ(conn().scalar("SELECT cnumasient FROM rhmovconce").toString(), "0000000042");
    EXPECT_CASH_INVARIANTS(conn());
}

// A failure at each step, and a layout error of the third cheque, leave every table as
// it was and print nothing.
TEST_P(ChequeIssueTest, FailureAtEachStepLeavesNothingAndPrintsNothing) {
    const struct { const char* failing; int pass; const char* message; } cases[] = {
        {"SET cstatusmov = cstatusmov", 1, "Se produjo una inconsistencia al seleccionar el cheque"},
        {"FROM badetadocu d", 0, "Se produjo una inconsistencia al seleccionar el detalle del cheque"},
        {"^UPDATE cotipasien SET nconsecuti = \\?", 0, "Se produjo una inconsistencia al actualizar consecutivo"},
        {"INSERT INTO coasientos", 0, "Se produjo una inconsistencia al ingresar el asiento contable"},
        {"nsaldtran = nsaldtran", 0, "No se pudieron actualizar los saldos"},
        {"SET cstatusmov = \\?", 1, "Se produjo una inconsistencia al actualizar el estatus del cheque"},
        {"^COMMIT", 0, "No fue posible confirmar la emisión"},
    };
    SpoolerStandIn spooler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        fake.passFirst = c.pass;
        const QString before = testdb::snapshot(conn());
        const IssueResult r = issue(input(), true, &fake);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        EXPECT_FALSE(conn().inTransaction());
        EXPECT_TRUE(spooler.job().isEmpty());
    }
    // The third cheque's description runs past the rows left: "Formato de cheque erroneo".
    exec("UPDATE baformacks SET nrowparame = 6 WHERE cparametro = '07' OR cparametro = '08' OR cparametro = '09' OR cparametro = '10'");
    exec("UPDATE baencadocu SET cdescripc1 = ? WHERE nnumdocume = 503", {QString(100, u'x')});
    const QString before = testdb::snapshot(conn());
    const IssueResult r = issue(input());
    EXPECT_EQ(r.message, "Formato de cheque erroneo");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_TRUE(spooler.job().isEmpty());
}

// A write sent ahead that the server itself refuses (the third cheque's entry line): on
// PostgreSQL it comes back with a later statement; the run fails with nothing left and
// nothing printed.
TEST_P(ChequeIssueTest, RefusedWriteSentAheadLeavesNothing) {
    if (conn().isPostgres())
        exec("ALTER TABLE codesgnoapli ADD CONSTRAINT codesgnoapli_prueba CHECK (nmontomovi <> 49.50)");
    else
        exec("CREATE TRIGGER codesgnoapli_prueba BEFORE INSERT ON codesgnoapli WHEN NEW.nmontomovi = 49.50"
             " BEGIN SELECT RAISE(ABORT, 'monto no permitido'); END");
    SpoolerStandIn spooler;
    const QString before = testdb::snapshot(conn());
    const IssueResult r = issue(input());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_FALSE(conn().inTransaction());
    EXPECT_TRUE(spooler.job().isEmpty());
}

// An account without a layout: declined, no cheque is issued (no entry, still "N");
// accepted, the default layout prints; none to be had is refused.
TEST_P(ChequeIssueTest, DefaultLayoutQuestion) {
    exec("UPDATE baencachek SET cctabancar = 'OTRA', cpredeterm = 'S'");
    SpoolerStandIn spooler;
    const QString before = testdb::snapshot(conn());
    IssueResult r = issue(input(), false);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.issued.empty());
    EXPECT_EQ(r.skipped.size(), 3u);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    r = issue(input({501}), true);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(cheque("cstatusmov", 501), "A");
    EXPECT_FALSE(spooler.job().isEmpty());
    exec("UPDATE baencachek SET cpredeterm = 'N'");
    r = issue(input({502}), true);
    EXPECT_EQ(r.message, "No está definido el formato de cheque predeterminado ");
    EXPECT_EQ(cheque("cstatusmov", 502), "N");
    EXPECT_CASH_INVARIANTS(conn());
}

// Text files: one per cheque inside the folder, written after the commit.
TEST_P(ChequeIssueTest, TextFilesIntoTheFolder) {
    QTemporaryDir dir;
    IssueInput in = input({501, 502});
    in.toFiles = true;
    in.folder = dir.path();
    const IssueResult r = issue(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    for (qint64 n : {501, 502}) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("%1.TXT").arg(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\x1b" "C!")) << n;
        EXPECT_TRUE(bytes.contains(QByteArray("Cheque: ") + QByteArray::number(n))) << n;
    }
    // A print that fails after the commit leaves the cheque issued, for the reprint.
    addCheque(510, "1.00");
    in.cheques = {510};
    in.folder = dir.path() + QStringLiteral("/falta");
    const IssueResult late = issue(in);
    ASSERT_TRUE(late.ok) << late.message.toStdString();
    EXPECT_EQ(cheque("cstatusmov", 510), "A");
    EXPECT_TRUE(late.notices.join(' ').contains("510")) << late.notices.join('|').toStdString();
    EXPECT_CASH_INVARIANTS(conn());
}

// The loan link failing (here its table is gone) is told and the run goes on: on
// PostgreSQL the failed statement stays inside its savepoint, so the rest still commits.
TEST_P(ChequeIssueTest, LoanLinkFailureIsToldAndTheRunGoesOn) {
    exec("UPDATE baencadocu SET cnumoperac = 'PR-2026-15' WHERE nnumdocume = 501");
    exec(conn().isPostgres() ? "DROP TABLE crprestamo CASCADE" : "DROP TABLE crprestamo");
    SpoolerStandIn spooler;
    const IssueResult r = issue(input({501, 502}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(cheque("cstatusmov", 501), "A");
    EXPECT_EQ(cheque("cstatusmov", 502), "A");
    EXPECT_TRUE(r.notices.join(' ').contains("PR-2026-15")) << r.notices.join('|').toStdString();
}

// A cheque linked to a member prints the member's complete name in field 30 when the
// negotiable-cheque columns are there (Fun_NombreAsoc from the server catalogue).
TEST_P(ChequeIssueTest, MemberNameOfALinkedCheque) {
    exec("INSERT INTO asmaestras (cidasociad, cnombreaso, cnombrecom) VALUES ('A-17', 'CARMEN', 'MARIA  DEL CARMEN ROJAS')");
    exec("UPDATE baencadocu SET cidasociad = 'A-17' WHERE nnumdocume = 501");
    exec("INSERT INTO baformacks (cconsforma, cparametro, nrowparame, ncolparame) VALUES ('0001', '30', 2, 1)");
    Cursor name;
    QString why;
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), QStringLiteral("Fun_NombreAsoc"), {QStringLiteral("A-17"), 2, QStringLiteral("A")},
                                               &name, &why))
        << why.toStdString();
    EXPECT_EQ(name.value(0, 0).toString(), "MARIA  DEL CARMEN ROJAS");
    ASSERT_TRUE(ServerCatalog::instance().call(conn(), QStringLiteral("Fun_NombreAsoc"), {QStringLiteral("NADIE"), 2, QStringLiteral("A")},
                                               &name, &why));
    EXPECT_EQ(name.value(0, 0).toString(), "");
    SpoolerStandIn spooler;
    Answer yes(true);
    const IssueResult r = ChequeIssue(conn(), Installation::fixed({}, {QStringLiteral("baencadocu.cesnegocia")})).run(input({501}), yes);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(spooler.job().contains("MARIA DEL CARMEN ROJAS")) << spooler.job().toStdString();
}

// The second prints: client 0046's copy marked " Copia" always; client 0010's as long as
// the user asks for one more, after each cheque that printed.
TEST_P(ChequeIssueTest, CopiesOfClients0046And0010) {
    SpoolerStandIn spooler;
    Answer answer(true);
    IssueResult r = ChequeIssue(conn(), Installation::fixed(QStringLiteral("004600"))).run(input({501}), answer);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(spooler.job().contains(" Copia"));
    EXPECT_EQ(answer.copiesAsked, 0);
    answer.copies = 2;
    r = ChequeIssue(conn(), Installation::fixed(QStringLiteral("001000"))).run(input({502, 503}), answer);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(answer.copiesAsked, 4) << "two copies of the first, then no; no for the second";
    EXPECT_FALSE(spooler.job().contains(" Copia"));
}


// A cheque layout printed through a report layout: the graphic copy by bareforcks with
// the signatures only for the cheque inside the account's range, BARECKBN02 with the
// entry read back for client 0135; each after the commit on the chosen printer. A report
// layout that cannot print these rows fails the run before anything is written.
TEST_P(ChequeIssueTest, ReportLayoutsPrintAfterTheCommit) {
    QTemporaryDir signatures;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    ASSERT_TRUE(picture.save(signatures.filePath("uno.png")));
    exec("UPDATE baencachek SET caplforgra = 'S', nlineafirm = 3, cubicfirm1 = 'uno.png', cubicfirm2 = 'uno.png'");
    exec("INSERT INTO barangfirm (cctabancar, ccodrangom, nmontoinic, nmontofina, caplfiraut) VALUES ('1', '01', 0, 200, 'S'),"
         " ('1', '02', 0, 1000, 'N')");
    PdfRecorder reports;
    reports.recordPrints = true;
    IssueInput in = input({502, 501});
    in.signatureFolder = signatures.path();
    const IssueResult r = issue(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(reports.layouts, (QStringList{"bareforcks", "bareforcks"})) << reports.error.toStdString();
    EXPECT_TRUE(reports.texts.value(0).contains("250.50")) << reports.texts.value(0).toStdString();
    EXPECT_TRUE(reports.texts.value(1).contains("100.00"));
    EXPECT_EQ(reports.rows.value(2, QStringLiteral("columna3")).toString(), "uno.png") << "501 lies inside the range";
    EXPECT_EQ(reports.variables.value(kSignatureFolderVariable).toString(), signatures.path());
    EXPECT_EQ(cheque("cstatusmov", 502), "A");

    exec("UPDATE baencadocu SET cstatusmov = 'N', creimprime = 'R' WHERE nnumdocume IN (501, 502)");
    exec("UPDATE baencachek SET caplforgra = 'N', cutigrafic = 'S', cformgrafi = 'BARECKNADA'");
    const QString before = testdb::snapshot(conn());
    const IssueResult missing = issue(input({501}));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(reports.layouts.size(), 2);

    exec("UPDATE baencachek SET cformgrafi = 'BARECKBN02'");
    const IssueResult bn02 = issue(input({501}), true, nullptr, QStringLiteral("0135"));
    ASSERT_TRUE(bn02.ok) << bn02.message.toStdString();
    EXPECT_EQ(reports.lastLayout(), "bareckbn02");
    EXPECT_EQ(reports.rows.value(0, QStringLiteral("cnumasient")).toString(), cheque("cnumasient", 501));
    EXPECT_EQ(reports.rows.rowCount(), 13) << "client 0135: five lines, the closing one and seven blank";
    EXPECT_TRUE(reports.lastText().contains("JUAN PEREZ"));
}

// A workstation without a print queue issues to "Archivo PDF": each cheque's page is a PDF
// file "Cheque N" in the print folder, an earlier file of that name kept; a report layout
// goes there alike. Nothing reaches a queue.
TEST_P(ChequeIssueTest, ChequesToThePdfFileDestination) {
    QTemporaryDir folder;
    exec("UPDATE geparamgen SET crutaimpre = ?", {folder.path()});
    QFile earlier(QDir(folder.path()).filePath("Cheque 501.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    SpoolerStandIn spooler;
    IssueInput in = input({501, 502});
    in.printer = printers::pdfFile();
    const IssueResult r = issue(in);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.notices.isEmpty()) << r.notices.join(u'|').toStdString();
    EXPECT_TRUE(spooler.arguments().isEmpty());
    const QDir dir(folder.path());
    EXPECT_EQ(dir.entryList({"*.pdf"}, QDir::Files, QDir::Name), (QStringList{"Cheque 501 (2).pdf", "Cheque 501.pdf", "Cheque 502.pdf"}));
    EXPECT_EQ(earlier.size(), 7) << "the earlier file is not replaced";
    const QString first = reporttest::pdfText(dir.filePath("Cheque 501 (2).pdf"));
    EXPECT_TRUE(first.contains("***100.00***")) << first.toStdString();
    EXPECT_TRUE(first.contains("JUAN PEREZ"));
    EXPECT_FALSE(first.contains("$BON$") || first.contains("$COFF$")) << "the marks are the printer's, not the page's";
    EXPECT_TRUE(reporttest::pdfText(dir.filePath("Cheque 502.pdf")).contains("250.50"));
    EXPECT_EQ(cheque("cstatusmov", 502), "A");

    exec("UPDATE baencadocu SET cstatusmov = 'N', creimprime = 'R' WHERE nnumdocume = 501");
    exec("UPDATE baencachek SET caplforgra = 'S'");
    in.cheques = {501};
    const IssueResult graphic = issue(in);
    ASSERT_TRUE(graphic.ok) << graphic.message.toStdString();
    EXPECT_TRUE(reporttest::pdfText(dir.filePath("Cheque 501 (3).pdf")).contains("100.00"));
}

VELNOR_DB_TEST_SUITE(ChequeIssueTest);

}  // namespace
