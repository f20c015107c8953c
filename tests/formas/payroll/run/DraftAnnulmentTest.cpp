// The annulment of an employer's drafts in transit before its payroll: what each draft
// and its member's bank transfer become, as a table of cases on both engines; the
// failed drafts left as they were with their two messages; a rollback of the employer
// giving everything back; and no installation but client 0020 touching any draft.
#include "formas/payroll/run/DraftAnnulment.h"

#include "formas/payroll/RowsText.h"
#include "support/PayrollBuilders.h"
#include "support/TestDb.h"
#include "services/ErrorLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <thread>

namespace {

const QString kEmployer = QStringLiteral("0000000001");
const Installation kClient = Installation::fixed(QStringLiteral("002001"));

Decimal d(const char* text) { return Decimal::fromString(QString::fromLatin1(text)); }

class DraftAnnulmentTest : public DbTest {
public:
    QTemporaryDir folder;

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        errorlog::setPath(folder.filePath(QStringLiteral("errores.log")));
        payrollbuild::Builder b(conn());
        ASSERT_TRUE(b.payrollType("01", "Mensual", 30) && b.employer(kEmployer, "Ministerio", {{"01", QDate(2026, 1, 31)}}) &&
                    b.employer("0000000002", "Banco", {{"01", QDate(2026, 1, 31)}}) && b.member("A1", kEmployer, "01") &&
                    b.member("A2", kEmployer, "01") && b.member("B1", "0000000002", "01"))
            << b.error().toStdString();
    }
    void TearDown() override {
        errorlog::setPath({});
        DbTest::TearDown();
    }
    void draft(qint64 number, const char* member, const char* amount, const char* transfer = "", const char* bank = "",
               const char* annulled = "N", const char* status = "P") {
        ASSERT_TRUE(conn().exec("INSERT INTO cagirotran (nconstrans, cidasociad, corigdeduc, nmontotran, cnumtransf, ccodibanca,"
                                " cmovianula, cstatustra) VALUES (?, ?, 'CR', ?, ?, ?, ?, ?)",
                                {number, QString::fromLatin1(member), d(amount), QString::fromLatin1(transfer),
                                 QString::fromLatin1(bank), QString::fromLatin1(annulled), QString::fromLatin1(status)}))
            << conn().lastError().toStdString();
    }
    void transfer(const char* member, const char* number, const char* bank, const char* amount, const char* applied,
                  const char* status = "A") {
        ASSERT_TRUE(conn().exec("INSERT INTO catransfer (cnumtransf, cidasociad, ccodibanca, cctabancar, nmontotran, nmontoapli,"
                                " dfechatran, ccodigousu, cstatustra, ccodmoneda) VALUES (?, ?, ?, '100-1', ?, ?, ?, 'ANA', ?, '1')",
                                {QString::fromLatin1(number), QString::fromLatin1(member), QString::fromLatin1(bank), d(amount),
                                 d(applied), QDate(2026, 1, 5), QString::fromLatin1(status)}))
            << conn().lastError().toStdString();
    }
    QString drafts() { return rows("SELECT nconstrans, cmovianula, cstatustra FROM cagirotran ORDER BY nconstrans"); }
    QString transfers() {
        return rows("SELECT cidasociad, cnumtransf, ccodibanca, nmontoapli, cstatustra FROM catransfer ORDER BY 1, 2, 3");
    }
    QString rows(const char* sql) { return rowsText(conn(), QString::fromLatin1(sql)); }
    payroll::DraftAnnulmentResult annulInATransaction(Connection& c, const Installation& in = kClient, bool commit = true) {
        Transaction tx(c);
        EXPECT_TRUE(tx.ok());
        payroll::DraftAnnulmentResult r = payroll::annulPendingDrafts(c, kEmployer, in);
        if (commit) EXPECT_TRUE(tx.commit()) << c.lastError().toStdString();
        return r;
    }
    static QStringList texts(const payroll::DraftAnnulmentResult& r) {
        QStringList out;
        for (const auto& m : r.messages) out << m.title + QStringLiteral(": ") + m.text;
        return out;
    }
};
VELNOR_DB_TEST_SUITE(DraftAnnulmentTest);

// One draft at a time: what the draft and its transfer become, and whether the draft is
// reported as left alone.
TEST_P(DraftAnnulmentTest, EachDraftAndItsTransfer) {
    const struct Case {
        const char* what;
        std::function<void(DraftAnnulmentTest*)> rows;
        const char* drafts;
        const char* transfers;
        int annulled, failed;
        const char* reason;   // the first message's text, when reported
    } cases[] = {
        {"no pending draft of the employer: another employer's, an annulled one, an applied one",
         [](DraftAnnulmentTest* t) {
             t->draft(1, "B1", "50.00");
             t->draft(2, "A1", "50.00", "", "", "S", "P");
             t->draft(3, "A1", "50.00", "", "", "N", "A");
         },
         "1/N/P 2/S/P 3/N/A", "", 0, 0, nullptr},
        {"paid from a transfer of 500.00 applied: 300.00 given back, the transfer pending again",
         [](DraftAnnulmentTest* t) {
             t->transfer("A1", "TR-1", "0001", "800.00", "500.00");
             t->transfer("A1", "TR-1", "0002", "800.00", "500.00");   // the same number at another bank
             t->draft(1, "A1", "300.00", "TR-1", "0001");
         },
         "1/S/P", "A1/TR-1/0001/200.00/P A1/TR-1/0002/500.00/A", 1, 0, nullptr},
        {"without a transfer number only the draft is annulled",
         [](DraftAnnulmentTest* t) {
             t->transfer("A1", "TR-1", "0001", "800.00", "500.00");
             t->draft(1, "A1", "300.00");
         },
         "1/S/P", "A1/TR-1/0001/500.00/A", 1, 0, nullptr},
        {"a transfer applied below the draft keeps its amount and the draft stays live",
         [](DraftAnnulmentTest* t) {
             t->transfer("A1", "TR-1", "0001", "800.00", "100.00");
             t->draft(1, "A1", "300.00", "TR-1", "0001");
         },
         "1/N/P", "A1/TR-1/0001/100.00/A", 0, 1,
         "La transferencia TR-1 del banco 0001 no tiene aplicado el monto del giro en tránsito 1 (300.00)."},
        {"a transfer named by the draft that does not exist",
         [](DraftAnnulmentTest* t) { t->draft(1, "A1", "300.00", "TR-9", "0001"); }, "1/N/P", "", 0, 1,
         "La transferencia TR-9 del banco 0001 no tiene aplicado el monto del giro en tránsito 1 (300.00)."},
        {"the whole applied amount given back reaches zero",
         [](DraftAnnulmentTest* t) {
             t->transfer("A2", "TR-2", "0001", "300.00", "300.00");
             t->draft(7, "A2", "300.00", "TR-2", "0001");
         },
         "7/S/P", "A2/TR-2/0001/0.00/P", 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(conn().exec("DELETE FROM cagirotran") && conn().exec("DELETE FROM catransfer"));
        c.rows(this);
        const QString before = testdb::snapshot(conn());
        const payroll::DraftAnnulmentResult r = annulInATransaction(conn());
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(drafts().toStdString(), c.drafts);
        EXPECT_EQ(transfers().toStdString(), c.transfers);
        EXPECT_EQ(r.annulled, c.annulled);
        EXPECT_EQ(r.failed, c.failed);
        if (!c.reason) {
            EXPECT_TRUE(r.messages.empty()) << texts(r).join('|').toStdString();
            continue;
        }
        EXPECT_EQ(testdb::snapshot(conn()), before);
        ASSERT_EQ(r.messages.size(), 2u);
        EXPECT_EQ(r.messages[0].text, QString::fromUtf8(c.reason));
        EXPECT_EQ(r.messages[0].title, "Se produjo una inconsistencia anulando el giro en tránsito");
        EXPECT_EQ(r.messages[1].text, "No pudo anular el giro en tránsito");
        EXPECT_EQ(r.messages[1].title, "Inconsistencia ejecutando instrucción SQL");
        EXPECT_EQ(r.messages[1].icon, Dialogs::Icon::Exclamation);
    }
}

// A failing draft is left as it was, the next one is still annulled, and the failure is
// in the error log with the statement; a draft whose transfer update the engine refuses
// keeps the employer's transaction usable on both engines.
TEST_P(DraftAnnulmentTest, AFailingDraftDoesNotStopTheOthers) {
    transfer("A1", "TR-1", "0001", "800.00", "100.00");
    transfer("A2", "TR-2", "0001", "800.00", "500.00");
    draft(1, "A1", "300.00", "TR-1", "0001");
    draft(2, "A2", "200.00", "TR-2", "0001");
    draft(3, "A2", "50.00");
    // The engine refuses the second transfer's change: a status it must not take.
    ASSERT_TRUE(conn().exec(isPg() ? "ALTER TABLE catransfer ADD CONSTRAINT sin_tr2 CHECK (cnumtransf <> 'TR-2' OR cstatustra <> 'P')"
                                   : "CREATE TRIGGER sin_tr2 BEFORE UPDATE ON catransfer WHEN NEW.cnumtransf = 'TR-2'"
                                     " BEGIN SELECT RAISE(ABORT, 'sin_tr2'); END"))
        << conn().lastError().toStdString();
    const payroll::DraftAnnulmentResult r = annulInATransaction(conn());
    EXPECT_EQ(r.annulled, 1);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(drafts(), "1/N/P 2/N/P 3/S/P");
    EXPECT_EQ(transfers(), "A1/TR-1/0001/100.00/A A2/TR-2/0001/500.00/A");
    ASSERT_EQ(r.messages.size(), 4u);
    EXPECT_TRUE(r.messages[2].text.contains(QStringLiteral("sin_tr2"))) << r.messages[2].text.toStdString();
    QFile log(errorlog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count(QStringLiteral("UPDATE catransfer SET nmontoapli")), 2) << logged.toStdString();
    EXPECT_TRUE(logged.contains(QStringLiteral("plcalcinte")));
}

// A failed employer rolls its transaction back: every draft live and every transfer's
// applied amount as before. Outside a transaction nothing is done.
TEST_P(DraftAnnulmentTest, AFailedEmployerGivesEverythingBack) {
    transfer("A1", "TR-1", "0001", "800.00", "500.00");
    draft(1, "A1", "300.00", "TR-1", "0001");
    draft(2, "A2", "20.00");
    const QString before = testdb::snapshot(conn());
    {
        Transaction employer(conn());
        const payroll::DraftAnnulmentResult r = payroll::annulPendingDrafts(conn(), kEmployer, kClient);
        EXPECT_EQ(r.annulled, 2);
        EXPECT_EQ(drafts(), "1/S/P 2/S/P");
        // ... a later step of the employer fails and the run rolls the employer back.
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
    const payroll::DraftAnnulmentResult outside = payroll::annulPendingDrafts(conn(), kEmployer, kClient);
    EXPECT_FALSE(outside.ok);
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Only client 0020 (and the codes that begin with it) annul drafts.
TEST_P(DraftAnnulmentTest, OtherClientsTouchNoDraft) {
    transfer("A1", "TR-1", "0001", "800.00", "500.00");
    draft(1, "A1", "300.00", "TR-1", "0001");
    const QString before = testdb::snapshot(conn());
    for (const char* client : {"", "0021", "002", "0200", "1002"}) {
        SCOPED_TRACE(client);
        const payroll::DraftAnnulmentResult r = annulInATransaction(conn(), Installation::fixed(QString::fromLatin1(client)));
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.annulled, 0);
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
    EXPECT_EQ(annulInATransaction(conn(), Installation::fixed(QStringLiteral("0020"))).annulled, 1);
}

// A cashier applies a draft on another workstation while the run annuls it: the run waits
// for the cashier's commit, finds the draft no longer pending, reports it and gives
// nothing back to its transfer.
TEST_P(DraftAnnulmentTest, ADraftAppliedMeanwhileByACashier) {
    if (!isPg()) GTEST_SKIP() << "two workstations at once need the server";
    transfer("A1", "TR-1", "0001", "800.00", "500.00");
    draft(1, "A1", "300.00", "TR-1", "0001");
    draft(2, "A2", "20.00");
    auto cashier = scratch().openAnother();
    auto run = scratch().openAnother();
    ASSERT_TRUE(cashier && run);
    ASSERT_TRUE(cashier->begin());
    ASSERT_TRUE(cashier->exec("UPDATE cagirotran SET cstatustra = 'A' WHERE nconstrans = 1"));
    payroll::DraftAnnulmentResult r;
    std::thread worker([&] { r = annulInATransaction(*run); });
    // The cashier commits once the run waits for the draft's row.
    auto waiting = [&] { return cashier->scalar("SELECT COUNT(*) FROM pg_locks WHERE NOT granted").toInt() > 0; };
    for (int i = 0; i < 200 && !waiting(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(waiting());
    ASSERT_TRUE(cashier->commit());
    worker.join();
    EXPECT_EQ(r.annulled, 1);
    EXPECT_EQ(r.failed, 1);
    ASSERT_FALSE(r.messages.empty());
    EXPECT_EQ(r.messages[0].text, "El giro en tránsito 1 ya no está pendiente: fue aplicado o anulado por otro usuario.");
    EXPECT_EQ(drafts(), "1/N/A 2/S/P");
    EXPECT_EQ(transfers(), "A1/TR-1/0001/500.00/A");
}

}  // namespace
