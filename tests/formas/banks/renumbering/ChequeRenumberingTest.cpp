// Renumbering cheques on both engines: the list by status and window; statuses, entries
// and transit by cformconti, old status, delivery and reprint mark as a table; counters in
// list order past numbers already held; the applied cheque's entries (descriptions, sides,
// references) with the ledger's balances; the 250-character description; the line rates
// by client and currency; the re-pointed records; a changed cheque skipped or failing the
// run; the loan link failing under its savepoint; a failure at each step leaving every
// table as it was.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "LedgerJournal.h"
#include "TestDb.h"
#include "formas/banks/cheques/OperationRepointing.h"
#include "formas/banks/renumbering/ChequeRenumbering.h"

#include <QTemporaryDir>

namespace {

using namespace renumbering;

// The fixed working date of the runs. Cheque dates and the list's window are counted from it, so
// results don't depend on the day the tests run.
const QDate kToday(2026, 5, 20);

// Starts each test with two applied cheques, 105 and 103, on account "1", and known counters and
// balances. Tests change these rows, call renumber and read the tables back through doc, text and
// entryLines. Expected numbers follow from the seed: new cheques from 200, annulments from 40,
// entries from 0000000040.
class ChequeRenumberingTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one, so it is checked
        // before the inserts.
        if (IsSkipped() || HasFatalFailure()) return;
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        // The list's window in days back from the working date: with 2, a cheque of 18 May is
        // still listed on 20 May and one of 17 May is not.
        exec("UPDATE gesegurban SET nnumdiaren = 2");
        // The balances are round numbers so that a test can state the movement alone: 1000 plus
        // the expected transit, and 5000 when the account's balance must not move.
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', ccodmoneda = '001', nconseccks = 200, nconsancks = 40, cformconti = 'N',"
             " nsaldtran = 1000, nsaldactu = 5000 WHERE cctabancar = '1'");
        addCheque(105, "A");
        addCheque(103, "A");
    }
    // A cheque of account "1" with its bank line on the credit side and one debit line,
    // and the entry CHQ 0000000007 it was applied with.
    void addCheque(qint64 n, const char* status, int daysAgo = 0, const char* amount = "100.00") {
        // The first description carries blanks at both ends on purpose: the new cheque and the
        // annulment are expected to hold it trimmed. Member 'M1' is there to show that the new
        // cheque inherits it and the annulment does not.
        exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, cbenefbanc, dfechacrea, nmontomovi, cdescripc1, cdescripc2,"
             " cstatusmov, ctransitom, cusuariosi, nnumdocanu, nnumeorden, ctipasient, cnumasient, cnumoperac, cidasociad, creimprime)"
             " VALUES ('1', 'CKS', ?, 'JUAN PEREZ', ?, ?, ' Pago de servicios ', 'Segunda', ?, 'N', 'ANA', 0, 0, 'CHQ', '0000000007', '',"
             " 'M1', '')",
             {n, QDateTime(kToday.addDays(-daysAgo), QTime(10, 0)), Decimal::fromString(QString::fromLatin1(amount)),
              QString::fromLatin1(status)});
        // Both lines have the same amount and rate 1, so an entry made from them balances. Their
        // reference FAC-1 tells copied lines from rewritten ones: the annulment's bank lines keep
        // it, the new cheque's get CKS-200.
        for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
            exec("INSERT INTO badetadocu (cctabancar, ctipodocum, nnumdocume, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli,"
                 " ntipocambi, ccodcentro) VALUES ('1', 'CKS', ?, ?, ?, ?, 'FAC-1', 'Detalle', 1, '')",
                 {n, QString::fromLatin1(ledger), QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount))});
    }
    // The applied cheques' own entry, so that the annulment's reverses something stored.
    void addOldEntry(const char* amount = "100.00") {
        // Only tests that need the old entry in the ledger call this. Others count the rows of
        // coasientos and rely on the table being empty before the run, although the cheques
        // already name entry 0000000007.
        exec("INSERT INTO coasientos (ctipasient, cnumasient, cdescrip01, cdescrip02, dfechaasie, dfechacrea, cstatusasi, cmarcadoas,"
             " cusuariosi, cusumodifi, cusuaplica, ccodsucurs, casieforan) VALUES ('CHQ', '0000000007', 'Cheque', ' ', ?, ?, 'N', 'S',"
             " 'ANA', ' ', ' ', ' ', 'S')",
             {QDateTime(kToday, QTime(9, 0)), QDateTime(kToday, QTime(9, 0))});
        // Same sides as the cheque's own lines, so the annulment's entry, with the sides
        // exchanged, cancels this one account by account.
        for (const auto& [ledger, side] : {std::pair{"1-101-01", "CR"}, std::pair{"5-501-01", "DB"}})
            exec("INSERT INTO codesgnoapli (ctipasient, cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
                 " cidasociad, ccodcentro) VALUES ('CHQ', '0000000007', ?, ?, ?, 'CKS-105', 'Detalle', 1, '', '')",
                 {QString::fromLatin1(ledger), QString::fromLatin1(side), Decimal::fromString(QString::fromLatin1(amount))});
    }
    // Runs the renumbering for account "1" as user ANA on kToday, with the cheques in the order
    // given, which is also the order in which they take their numbers. A client code selects the
    // installation's variant. Passing another connection lets a test put a ForwardingConnection
    // between the run and the database, while the checks still read through conn().
    RenumberResult renumber(const std::vector<qint64>& cheques, const QString& client = {}, Connection* on = nullptr) {
        RenumberInput in;
        in.account = QStringLiteral("1");
        in.cheques = cheques;
        in.user = QStringLiteral("ANA");
        in.workingDate = kToday;
        // Cleared here so that the values belong to this run even when a test calls renumber
        // several times.
        progress.clear();
        return ChequeRenumbering(on ? *on : conn(), Installation::fixed(client)).run(in, [this](double p) { progress.push_back(p); });
    }
    std::vector<double> progress;   // the bar's values of the last run
    // A column of one of account "1"'s documents as text; type is CKS for a cheque and CKA for an
    // annulment.
    QString doc(const char* column, const char* type, qint64 n) { return request(column, QStringLiteral("1"), QString::fromLatin1(type), n); }
    // The first value of a query, trimmed so that blank padding does not disturb the comparisons.
    QString text(const QString& sql, const Params& p = {}) { return conn().scalar(sql, p).toString().trimmed(); }
    // "side amount reference" of each line of an entry, in line order of the account.
    QString entryLines(const QString& number) {
        // Ordered by ledger account so that the joined text does not depend on the order in which
        // the lines were stored.
        Cursor c;
        conn().exec(QStringLiteral("SELECT ccuentacon, ctipomovim, nmontomovi, cdocurefer FROM codesgnoapli WHERE ctipasient = 'CHQ'"
                                   " AND cnumasient = ? ORDER BY ccuentacon"),
                    {number}, &c);
        QStringList out;
        // Each line starts with its ledger account, as in "1-101-01 CR 100.00 CKS-200"; amounts go
        // through Decimal with two places, so both engines give the same text.
        for (int r = 0; r < c.rowCount(); ++r)
            out << c.value(r, 0).toString().trimmed() + u' ' + c.value(r, 1).toString().trimmed() + u' ' +
                       c.value(r, 2).toDecimal().toString(2) + u' ' + c.value(r, 3).toString().trimmed();
        return out.join(QStringLiteral(", "));
    }
};

TEST_P(ChequeRenumberingTest, ListsRecentChequesByStatusAndWindow) {
    // Two days old, the last day inside the window of 2; cheque 102, three days old, is just
    // outside it.
    addCheque(101, "I", 2);
    addCheque(102, "N", 3);
    // 104 and 106 carry today's date, so only their statuses, 'U' and 'C', can keep them off the
    // list. The three left are 105, 103 and 101.
    addCheque(104, "U");
    addCheque(106, "C");
    Cursor c;
    QString error;
    ASSERT_TRUE(ChequeRenumbering(conn(), Installation::fixed({})).list(QStringLiteral("1"), kToday, &c, &error)) << error.toStdString();
    ASSERT_EQ(c.rowCount(), 3);
    EXPECT_EQ(c.value(0, 0).toInt(), 105) << "highest first";
    EXPECT_EQ(c.value(2, 0).toInt(), 101) << "the window's last day included";
    EXPECT_EQ(c.value(0, QStringLiteral("ccodmoneda")).toString().trimmed(), "001");
    exec("UPDATE gesegurban SET nnumdiaren = 0");
    // The cursor is used again, and the count shows that the second list replaces the first
    // instead of adding to it. Cheque 101 drops out now, leaving 105 and 103.
    ASSERT_TRUE(ChequeRenumbering(conn(), Installation::fixed({})).list(QStringLiteral("1"), kToday, &c, &error));
    EXPECT_EQ(c.rowCount(), 2) << "0: the working date alone";
}

// By the account's printing mode and the old cheque's status, delivery and reprint mark:
// the new cheque's status and entry, the annulment's status and entry, the transit.
TEST_P(ChequeRenumberingTest, StatusesEntriesAndTransitAsATable) {
    // How the transit column follows from the others: an undelivered applied cheque counts in
    // transit. On a plain account the new cheque always enters it, so replacing an undelivered one
    // changes nothing, and replacing a delivered one adds 100. With continuous forms the new
    // cheque is 'N' and does not enter, so an undelivered applied cheque takes its 100 out, and a
    // delivered one had nothing left to take.
    const struct {
        const char* form; const char* status; bool delivered; bool reprinted;
        const char* fresh; bool freshEntry; const char* annul; bool annulEntry; double transit;
    } cases[] = {
        {"N", "A", false, false, "A", true, "A", true, 0},
        {"N", "I", false, false, "A", true, "I", false, 0},
        {"N", "N", false, false, "A", true, "A", false, 0},
        {"N", "N", false, true, "A", true, "A", true, 0},
        {"N", "A", true, false, "A", true, "A", true, +100},   // the new cheque is not delivered
        {"S", "A", false, false, "N", false, "A", true, -100},
        {"S", "A", true, false, "N", false, "A", true, 0},     // it left the transit on delivery
        {"S", "I", false, false, "N", false, "I", false, 0},
        {"S", "N", false, true, "N", false, "N", true, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.form) + k.status + (k.delivered ? " delivered" : "") + (k.reprinted ? " R" : ""));
        // The case runs inside a transaction that is rolled back at the end, so the next one finds
        // cheque 105 unchanged and the numbers 200, 40 and 0000000040 free again.
        Transaction keep(conn());
        exec("UPDATE bactasbanc SET cformconti = ? WHERE cctabancar = '1'", {QString::fromLatin1(k.form)});
        // Only cheque 105 takes the case's values; 103 stays as seeded and is not part of the run.
        exec("UPDATE baencadocu SET cstatusmov = ?, ctransitom = ?, creimprime = ? WHERE nnumdocume = 105",
             {QString::fromLatin1(k.status), k.delivered ? "S" : "N", k.reprinted ? "R" : ""});
        const RenumberResult r = renumber({105});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Pairs of old and new number.
        ASSERT_EQ(r.renumbered, (std::vector<std::pair<qint64, qint64>>{{105, 200}}));
        EXPECT_EQ(doc("cstatusmov", "CKS", 105), "U");
        // The old cheque points to its annulment: 40 is the CKA number, not an entry.
        EXPECT_EQ(doc("nnumdocanu", "CKS", 105), "40");
        EXPECT_EQ(doc("cnumasient", "CKS", 105), "0000000007") << "the old cheque keeps its entry";
        EXPECT_EQ(doc("cstatusmov", "CKS", 200), k.fresh);
        EXPECT_EQ(doc("cstatusmov", "CKA", 40), k.annul);
        // An empty number means that no entry was made. With continuous forms the new cheque has
        // none, since it is still unapplied.
        EXPECT_EQ(!doc("cnumasient", "CKS", 200).isEmpty(), k.freshEntry);
        EXPECT_EQ(!doc("cnumasient", "CKA", 40).isEmpty(), k.annulEntry);
        // No old entry is stored in this test, so the count is the run's own: 2 for a plain
        // applied cheque, 0 for an inactive one on continuous forms.
        EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos"), int(k.freshEntry) + int(k.annulEntry));
        // The counter moves only by the entries written: 42 after both, 41 after one, 40 after
        // none. A number taken without an entry would leave a gap and show here.
        EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"), 40 + int(k.freshEntry) + int(k.annulEntry));
        // For example, a plain account with a delivered cheque ends at 1100, and continuous forms
        // with an undelivered applied one at 900.
        EXPECT_EQ(accountColumn("nsaldtran", "1").toDouble(), 1000 + k.transit);
        // The account's own balance never moves, since one cheque replaces another of the same
        // amount.
        EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 5000.0);
        // The new cheque starts undelivered even when the old one had been delivered.
        EXPECT_EQ(doc("ctransitom", "CKS", 200), "N");
        EXPECT_EQ(number("SELECT COUNT(*) FROM badetadocu WHERE ctipodocum = 'CKS' AND nnumdocume = 105"), 2) << "old lines kept";
        EXPECT_CASH_INVARIANTS(conn());
        // Undone explicitly, after the checks have read the run's rows.
        keep.rollback();
    }
}

// Cheques 105 and 103 take 200 and 201 with annulments 40 and 41; numbers already held
// are passed over and the counters end one past the last.
TEST_P(ChequeRenumberingTest, CountersInListOrderPastHeldNumbers) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        Transaction keep(conn());
        if (held) {
            // The held cheque is annulled, which makes no difference: its number still can't be
            // given again. It sits at the second position, so 105 gets 200 as usual and 103 has to
            // jump from 201 to 202.
            addCheque(201, "U");
            // For annulments the held number is the very first, 40, so both cheques shift by one,
            // to 41 and 42.
            exec("INSERT INTO baencadocu (cctabancar, ctipodocum, nnumdocume, nmontomovi, cstatusmov, nnumdocanu, nnumeorden)"
                 " VALUES ('1', 'CKA', 40, 5, 'A', 0, 0)");
        }
        const RenumberResult r = renumber({105, 103});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const std::vector<std::pair<qint64, qint64>> expected =
            held ? std::vector<std::pair<qint64, qint64>>{{105, 200}, {103, 202}} : std::vector<std::pair<qint64, qint64>>{{105, 200}, {103, 201}};
        EXPECT_EQ(r.renumbered, expected);
        // One value after each cheque, as a percentage of those requested: 1 of 2 is 50, 2 of 2 is
        // 100.
        EXPECT_EQ(progress, (std::vector<double>{50.0, 100.0}));
        EXPECT_EQ(doc("nnumdocanu", "CKS", 105), held ? "41" : "40");
        EXPECT_EQ(doc("nnumdocanu", "CKS", 103), held ? "42" : "41");
        // The counters hold the next number to try: after 200 and 202 it is 203, after 41 and 42
        // it is 43.
        EXPECT_EQ(accountColumn("nconseccks", "1"), held ? "203" : "202");
        EXPECT_EQ(accountColumn("nconsancks", "1"), held ? "43" : "42");
        // The second cheque's data must land under its own new number, also when a number was
        // skipped between the two.
        EXPECT_EQ(doc("cbenefbanc", "CKS", expected[1].second), "JUAN PEREZ");
        keep.rollback();
    }
}

// An applied cheque on an account without continuous forms: the new cheque's entry as the
// old one's, the annulment's reversing it, the references, and the ledger's balances of
// the old entry and the two new ones: one cheque's worth.
TEST_P(ChequeRenumberingTest, AppliedChequeEntriesAndLedger) {
    // Needed for the ledger sums at the end: without the old entry stored, the annulment would
    // reverse something the journal does not contain.
    addOldEntry();
    const RenumberResult r = renumber({105});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The new cheque's entry takes its number before the annulment's, so the annulment holds the
    // last one, and that is what the result reports.
    EXPECT_EQ(doc("cnumasient", "CKS", 200), "0000000040");
    EXPECT_EQ(doc("ctipasient", "CKS", 200), "CHQ");
    EXPECT_EQ(doc("cusuaplica", "CKS", 200), "ANA");
    EXPECT_EQ(doc("cnumasient", "CKA", 40), "0000000041");
    EXPECT_EQ(r.lastEntryNumber, "0000000041");
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000040'"), "Asiento Generado por renumeración del cheque: 200");
    EXPECT_EQ(text("SELECT cdescrip01 FROM coasientos WHERE cnumasient = '0000000041'"), "Asiento de anulación del cheque 105 de la Cuenta 1");
    // The new entry keeps the old cheque's sides and the annulment's exchanges them; both carry
    // the reference of their own document in place of FAC-1.
    EXPECT_EQ(entryLines("0000000040"), "1-101-01 CR 100.00 CKS-200, 5-501-01 DB 100.00 CKS-200");
    EXPECT_EQ(entryLines("0000000041"), "1-101-01 DB 100.00 CKA-40, 5-501-01 CR 100.00 CKA-40");
    EXPECT_EQ(doc("cdescripc1", "CKS", 200), "Pago de servicios");
    // The annulment's description names the new cheque first and then repeats the old text,
    // trimmed.
    EXPECT_EQ(doc("cdescripc1", "CKA", 40), "RENUMERADO CON CKS No. 200.  Pago de servicios");
    EXPECT_EQ(doc("cidasociad", "CKS", 200), "M1");
    EXPECT_EQ(text("SELECT cidasociad FROM baencadocu WHERE ctipodocum = 'CKA'"), "");
    // With two lines, the smallest and the largest text show both: "CR" sorts before "DB". One
    // query thus covers side and reference without depending on row order.
    EXPECT_EQ(text("SELECT MIN(ctipomovim || ' ' || cdocurefer) || ', ' || MAX(ctipomovim || ' ' || cdocurefer) FROM badetadocu"
                   " WHERE ctipodocum = 'CKS' AND nnumdocume = 200"),
              "CR CKS-200, DB CKS-200");
    // The annulment's bank lines keep the old reference FAC-1, while its ledger lines above refer
    // to CKA-40.
    EXPECT_EQ(text("SELECT MIN(ctipomovim || ' ' || cdocurefer) || ', ' || MAX(ctipomovim || ' ' || cdocurefer) FROM badetadocu"
                   " WHERE ctipodocum = 'CKA'"),
              "CR FAC-1, DB FAC-1");
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 5000.0);
    EXPECT_CASH_INVARIANTS(conn());
    // The checks on the tables have already run by now; only the comparison through the external
    // ledger tool is left out when it is missing.
    if (ledgerjournal::tool().isEmpty()) GTEST_SKIP() << "the ledger tool is not installed";
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("j.ledger"));
    QString error;
    ASSERT_TRUE(ledgerjournal::write(conn(), journal, &error)) << error.toStdString();
    const auto totals = ledgerjournal::balances(journal, {}, 5, &error);
    ASSERT_TRUE(totals) << error.toStdString();
    // The debit account gets 100 from the old entry, 100 from the new one and -100 from the
    // annulment, so 100 remains. The bank's account mirrors it at -100.
    EXPECT_EQ(totals->at(ledgerjournal::accountName(QStringLiteral("5-501-01"))).toString(2), "100.00");
    EXPECT_EQ(totals->at(ledgerjournal::accountName(QStringLiteral("1-101-01"))).toString(2), "-100.00");
}

// The new cheque's and the annulment's headers column by column, each written by its
// batch from the old cheque as read (a value in the wrong column shows here).
TEST_P(ChequeRenumberingTest, NewChequeAndAnnulmentHeadersColumnByColumn) {
    addOldEntry();
    // Seeds a provider and a padded second description, so that copied, trimmed and blanked
    // columns can be told apart in the table below.
    exec("UPDATE baencadocu SET ccodprovee = 'PRV1', cdescripc2 = ' Segunda parte ' WHERE nnumdocume = 105");
    const RenumberResult r = renumber({105});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The annulment differs from the new cheque where its column is blank: it takes over neither
    // provider nor member, and has no delivery mark. The dates of application, change and
    // reconciliation stay empty in both, although both are applied.
    const struct { const char* column; const char* fresh; const char* annulment; } cases[] = {
        {"cbenefbanc", "JUAN PEREZ", "JUAN PEREZ"},
        {"cdescripc1", "Pago de servicios", "RENUMERADO CON CKS No. 200.  Pago de servicios"},
        {"cdescripc2", "Segunda parte", "Segunda parte"},
        {"cstatusmov", "A", "A"},
        {"ctransitom", "N", ""},
        {"cusuariosi", "ANA", "ANA"},
        {"cusumodifi", "", ""},
        {"cusuaconci", "", ""},
        {"cusuaplica", "ANA", "ANA"},
        {"ctipasient", "CHQ", "CHQ"},
        {"cnumasient", "0000000040", "0000000041"},
        {"nnumdocanu", "0", "0"},
        {"nnumeorden", "0", "0"},
        {"ntipocamco", "0", "0"},
        {"ntipocamve", "0", "0"},
        {"cmovextern", "N", "N"},
        {"ccodprovee", "PRV1", ""},
        {"cidasociad", "M1", ""},
        {"cnumoperac", "", ""},
        {"dfechaapli", "", ""},
        {"dfechamodi", "", ""},
        {"dfechaconc", "", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.column);
        EXPECT_EQ(doc(k.column, "CKS", 200), QString::fromLatin1(k.fresh));
        EXPECT_EQ(doc(k.column, "CKA", 40), QString::fromLatin1(k.annulment));
    }
    // Amount and creation date are checked apart from the text table: the amount as a decimal with
    // two places, the date only for being present.
    for (const char* type : {"CKS", "CKA"}) {
        SCOPED_TRACE(type);
        const qint64 n = QLatin1String(type) == QLatin1String("CKS") ? 200 : 40;
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmontomovi FROM baencadocu WHERE ctipodocum = ? AND nnumdocume = ?"),
                                {QString::fromLatin1(type), n}).toDecimal().toString(2),
                  "100.00");
        EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = ? AND nnumdocume = ? AND dfechacrea IS NOT NULL",
                         {QString::fromLatin1(type), n}),
                  1);
    }
    EXPECT_CASH_INVARIANTS(conn());
}

TEST_P(ChequeRenumberingTest, AnnulmentTextFitsTwoHundredFifty) {
    // An old description that already fills the column, so that anything put in front of it would
    // overflow unless the result is cut.
    const QString old = QString(250, u'x');
    // An applied cheque gives an applied annulment, an inactive one stays 'I', and an unapplied
    // one follows as 'N' when the new cheque is 'N' too.
    const struct { const char* status; const char* freshStatus; const char* annul; int length; } cases[] = {
        {"A", "A", "A", 250}, {"I", "A", "I", 250}, {"N", "N", "N", 250},
    };
    for (const auto& k : cases) {
        // The function is called directly here, without a run, so its rule is tested apart from
        // what the database accepts.
        const auto [status, text] = annulmentStatusAndText(QString::fromLatin1(k.status), QString::fromLatin1(k.freshStatus), 200, old);
        EXPECT_EQ(status, k.annul);
        EXPECT_EQ(text.size(), k.length);
    }
    // The prefix is exactly 29 characters with its two closing blanks, which leaves room for 221
    // of the old text.
    EXPECT_EQ(annulmentStatusAndText("A", "A", 200, old).second.left(29), "RENUMERADO CON CKS No. 200.  ");
    // A longer cheque number lengthens the prefix to 33 characters, and the old text gives way by
    // as much: the total stays 250.
    EXPECT_EQ(annulmentStatusAndText("A", "A", 1234567, old).second.size(), 250);
    // The same limit through a whole run: the text must also be accepted by the insert and read
    // back at full length.
    exec("UPDATE baencadocu SET cdescripc1 = ? WHERE nnumdocume = 105", {old});
    const RenumberResult r = renumber({105});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(doc("cdescripc1", "CKA", 40).size(), 250);
    // The name comes with its parts padded by blanks and given names first; the result puts the
    // surnames first and leaves single blanks between words.
    EXPECT_EQ(memberBeneficiary(QStringLiteral("MARIA       JOSE        ROJAS MORA        ")), "ROJAS MORA MARIA JOSE");
}

// A line's amount in the entry by client, the ledger accounts' currency and the rate.
TEST_P(ChequeRenumberingTest, LineRatesByClientAndCurrency) {
    // For client 0020 the ledger account's currency decides: 001 takes rate 1 whatever the line
    // says, 002 takes the line's rate, so 100 × 540 = 54000. For the others the bank account's
    // currency matters: in 001 a rate of 0, 1 or 0.50 leaves the amount as it is and 540
    // multiplies, while in 002 a rate of 0.50 does apply and gives 50.
    const struct { const char* client; const char* account; const char* ledger; const char* rate; const char* amount; } cases[] = {
        {"0020", "001", "001", "540", "100.00"},     // local ledger accounts: rate 1
        {"0020", "001", "002", "540", "54000.00"},
        {"", "001", "002", "0", "100.00"},
        {"", "001", "002", "1", "100.00"},
        {"", "001", "002", "540", "54000.00"},
        {"", "002", "001", "0.50", "50.00"},         // a foreign account, a rate below 1
        {"", "001", "002", "0.50", "100.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.client) + " " + k.account + " " + k.ledger + " " + k.rate);
        Transaction keep(conn());
        exec("UPDATE bactasbanc SET ccodmoneda = ? WHERE cctabancar = '1'", {QString::fromLatin1(k.account)});
        // Both ledger accounts get the same currency, so the two lines convert alike and the entry
        // stays balanced; the mixed case comes after the loop.
        exec("UPDATE cocatalogo SET ccodmoneda = ? WHERE ccuentacon IN ('1-101-01', '5-501-01')", {QString::fromLatin1(k.ledger)});
        exec("UPDATE badetadocu SET ntipocambi = ? WHERE nnumdocume = 105", {Decimal::fromString(QString::fromLatin1(k.rate))});
        const RenumberResult r = renumber({105}, QString::fromLatin1(k.client));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        // Both sides are checked, since converting only one would unbalance the entry.
        for (const char* side : {"DB", "CR"})
            EXPECT_EQ(conn().scalar(QStringLiteral("SELECT nmontomovi FROM codesgnoapli WHERE cnumasient = '0000000040' AND ctipomovim = ?"),
                                    {side}).toDecimal().toString(2), k.amount);
        keep.rollback();
    }
    // Client 0020, one line in local currency and one foreign: converted apart, they no
    // longer balance, and the run fails.
    exec("UPDATE cocatalogo SET ccodmoneda = '002' WHERE ccuentacon = '5-501-01'");
    exec("UPDATE cocatalogo SET ccodmoneda = '001' WHERE ccuentacon = '1-101-01'");
    exec("UPDATE badetadocu SET ntipocambi = 540 WHERE nnumdocume = 105");
    // Taken after the setup changes, so that a difference can come only from the run.
    const QString before = testdb::snapshot(conn());
    const RenumberResult r = renumber({105}, QStringLiteral("0020"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("no queda balanceado")) << r.message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The records of the operation behind the cheque, by its number, with the entry (no
// continuous forms) and without (continuous forms).
TEST_P(ChequeRenumberingTest, RepointedRecordsAsATable) {
    // Pins the list of updates and its order, so a row added, removed or moved in it has to be
    // reflected here, and a case for it considered below.
    std::vector<std::string> order;
    for (const cheques::RenumberRow& row : cheques::renumberRows()) order.push_back(row.what);
    EXPECT_EQ(order, (std::vector<std::string>{"crprestamo", "fun_actasicred", "dehistosoc", "cppagosapl", "cccreditos", "rhmovconce",
                                               "ifinvetemp, ifdesembol", "ifdesembol", "sesesiones, sepagosefe, seliquiret", "crencanota",
                                               "crregitran"}));
    // A NULL is shown as '~' to tell it from a blank: an expected "200||" means that the run wrote
    // empty text into both entry columns, while untouched NULLs would read "200|~|~".
    const char* const entry = "'|' || COALESCE(ctipasient, '~') || '|' || COALESCE(cnumasient, '~')";
    // The operation's prefix leads to the table, and what follows it is the key: C-123 finds
    // credit '123', DESC-FSES1 session 'SES1', CERT-LLQ1 liquidation 'LQ1'. IT-5 moves records in
    // two tables. Of the two crencanota rows only the one of account 1 changes. With continuous
    // forms the entry is blanked, except in rhmovconce, which keeps the old 0000000007 while its
    // document number does change.
    const struct {
        const char* operation;
        std::vector<const char*> setup;
        const char* read;   // "%E" stands for the entry columns
        const char* plain;
        const char* continuous;
    } cases[] = {
        {"C-123", {"INSERT INTO cccreditos (nidcredito, ctipodocum, nnumdocume) VALUES ('123', 'CKS', 105)"},
         "SELECT ctipodocum || '|' || nnumdocume || %E FROM cccreditos", "CKS|200|CHQ|0000000040", "CKS|200||"},
        {"P-1", {"INSERT INTO dehistosoc (cidasociad, ccoddeducc, cnumdeducc, nnumconsec, ctipomovim, cctabancar, ctipodocum, nnumdocume)"
                 " VALUES ('M1', 'AH', '1', 1, 'DP', '1', 'CKS', 105)"},
         "SELECT nnumdocume || %E FROM dehistosoc", "200|CHQ|0000000040", "200||"},
        {"", {"UPDATE baencadocu SET ccodprovee = 'PRV1' WHERE nnumdocume = 105",
              "INSERT INTO cppagosapl (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES ('1', 'CKS', 105, 'CHQ', '0000000007')"},
         "SELECT nnumdocume || %E FROM cppagosapl", "200|CHQ|0000000040", "200||"},
        {"R-EMP1", {"INSERT INTO rhmovconce (cctabancar, ctipodocum, nnumdocume, ctipasient, cnumasient) VALUES ('1', 'CKS', 105, 'CHQ', '0000000007')"},
         "SELECT nnumdocume || %E FROM rhmovconce", "200|CHQ|0000000040", "200|CHQ|0000000007"},
        {"IT-5", {"INSERT INTO ifinvetemp (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'CKS', 105)",
                  "INSERT INTO ifdesembol (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'CKS', 105)"},
         "SELECT (SELECT nnumdocume || %E FROM ifinvetemp) || '/' || (SELECT nnumdocume FROM ifdesembol)",
         "200|CHQ|0000000040/200", "200||/200"},
        {"IF-6", {"INSERT INTO ifdesembol (cctabancar, ctipodocum, nnumdocume) VALUES ('1', 'CKS', 105)"},
         "SELECT nnumdocume || %E FROM ifdesembol", "200|CHQ|0000000040", "200||"},
        {"DESC-FSES1", {"INSERT INTO sepagosefe (ccodsesion, ctipodocum, nnumdocume) VALUES ('SES1', 'CKS', 105)"},
         "SELECT ctipodocum || nnumdocume FROM sepagosefe", "CKS200", "CKS200"},
        {"N-1", {"INSERT INTO crencanota (cctabancar, ctipotrans, cnumdocume, cnumoperac) VALUES ('1', 'CKS', '105', 'OP9')",
                 "INSERT INTO crencanota (cctabancar, ctipotrans, cnumdocume, cnumoperac) VALUES ('2', 'CKS', '105', 'OP8')"},
         "SELECT MIN(cctabancar || ':' || cnumdocume) || '/' || MAX(cctabancar || ':' || cnumdocume) FROM crencanota", "1:200/2:105",
         "1:200/2:105"},
        {"CERT-LLQ1", {"INSERT INTO ivliqmovba (cctabancar, ctipodocum, nnumdocume, cnumliquid) VALUES ('1', 'CKS', 105, 'LQ1')"},
         "SELECT ctipodocum || nnumdocume FROM ivliqmovba", "CKS200", "CKS200"},
        {"OP-100", {"INSERT INTO crprestamo (cnumoperac, cidasociad, ctipasient, cnumasient) VALUES ('OP-100', 'M1', 'CHQ', '0000000007')"},
         "SELECT ctipotrans || '|' || cnumdocume || %E FROM crprestamo", "CKS|200|CHQ|0000000040", "CKS|200||"},
        // A credit's number names no loan: the loan update matches none.
        {"C-123", {"INSERT INTO crprestamo (cnumoperac, cidasociad, ctipasient, cnumasient) VALUES ('OP-100', 'M1', 'CHQ', '0000000007')"},
         "SELECT COALESCE(ctipotrans, '') || '|' || cnumasient FROM crprestamo", "|0000000007", "|0000000007"},
    };
    for (const auto& c : cases) {
        for (const bool continuous : {false, true}) {
            SCOPED_TRACE(std::string(c.operation) + (continuous ? " continuous" : " plain"));
            // Undone after each run, so the rows a case inserts are not there for the next one;
            // several cases use the same table.
            Transaction keep(conn());
            exec("UPDATE bactasbanc SET cformconti = ? WHERE cctabancar = '1'", {continuous ? "S" : "N"});
            exec("UPDATE baencadocu SET cnumoperac = ? WHERE nnumdocume = 105", {QString::fromLatin1(c.operation)});
            // A case's setup may change the cheque as well as insert records, so it comes before
            // the run reads them.
            for (const char* sql : c.setup) exec(sql);
            const RenumberResult r = renumber({105});
            ASSERT_TRUE(r.ok) << r.message.toStdString();
            // The new cheque keeps the operation number, so the link back to the operation
            // survives the change of number.
            EXPECT_EQ(doc("cnumoperac", "CKS", 200), c.operation);
            // The placeholder is replaced only here, which lets one query serve both printing
            // modes with a different expected text.
            EXPECT_EQ(text(QString::fromUtf8(c.read).replace("%E", entry)), continuous ? c.continuous : c.plain);
            keep.rollback();
        }
    }
}

// Removed or annulled since the list: skipped and named. Annulled by another workstation
// between the run's read and its annulment: the run fails and leaves nothing.
TEST_P(ChequeRenumberingTest, ChangedChequesSkippedOrRefused) {
    exec("UPDATE baencadocu SET cstatusmov = 'U' WHERE nnumdocume = 103");
    // 103 has been annulled and 999 does not exist: both end in the same list of skipped cheques,
    // in the order requested, and the run still succeeds for 105.
    RenumberResult r = renumber({105, 103, 999});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.skipped, (std::vector<qint64>{103, 999}));
    EXPECT_TRUE(r.notices.join(' ').contains("103, 999")) << r.notices.join('|').toStdString();
    // Skipped cheques use up no number: only 105 took one, so the counter stands at 201 and not
    // 203.
    EXPECT_EQ(accountColumn("nconseccks", "1"), "201");
    if (!conn().isPostgres()) return;   // another writer waits for SQLite's lock
    // Applied again, so that the next run accepts the cheque when it reads it.
    exec("UPDATE baencadocu SET cstatusmov = 'A' WHERE nnumdocume = 103");
    // A second connection to the same database plays the other workstation.
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    // Cheque 105 was renumbered by the first run and is part of this picture; only what the second
    // run leaves behind would differ.
    const QString before = testdb::snapshot(conn());
    ForwardingConnection fake(conn());
    // The hook waits for the statement that reads the cheque and changes the row right after it.
    // The run therefore holds 'A' in memory while the table already says 'U', and has to notice
    // when it annuls.
    fake.afterStatement = [&](const QString& sql) {
        if (sql.contains("creimprime, ctransitom FROM baencadocu"))
            other->exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'U' WHERE ctipodocum = 'CKS' AND nnumdocume = 103"));
    };
    r = renumber({103}, {}, &fake);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains("El cheque 103 cambió en otra estación")) << r.message.toStdString();
    // The other workstation's change is its own and survives the run's rollback, so it is taken
    // back by hand before comparing.
    other->exec(QStringLiteral("UPDATE baencadocu SET cstatusmov = 'A' WHERE ctipodocum = 'CKS' AND nnumdocume = 103"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// The loan not taking the entry is told; on PostgreSQL its savepoint keeps the run alive.
TEST_P(ChequeRenumberingTest, LoanLinkFailureIsToldAndTheRunGoesOn) {
    exec("UPDATE baencadocu SET cnumoperac = 'OP-100' WHERE nnumdocume = 105");
    exec("INSERT INTO crprestamo (cnumoperac, cidasociad, ctipasient, cnumasient) VALUES ('OP-100', 'M1', 'CHQ', '0000000007')");
    // Both branches refuse the entry number 0000000040, the one the new cheque of 105 will get,
    // and accept the existing 0000000007. PostgreSQL gives up the whole transaction after a failed
    // statement unless it returns to a savepoint; SQLite's RAISE(ABORT) undoes just the statement.
    if (conn().isPostgres())
        exec("ALTER TABLE crprestamo ADD CONSTRAINT crprestamo_prueba CHECK (cnumasient <> '0000000040')");
    else
        exec("CREATE TRIGGER crprestamo_prueba BEFORE UPDATE ON crprestamo WHEN NEW.cnumasient = '0000000040'"
             " BEGIN SELECT RAISE(ABORT, 'asiento no permitido'); END");
    // The cheque with the loan goes first, so that 103 shows whether the run can still work after
    // the refusal.
    const RenumberResult r = renumber({105, 103});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.notices.join(' ').contains("OP-100")) << r.notices.join('|').toStdString();
    // The loan already points to the new cheque while its entry is still the old one: the
    // document's reference is kept even though the entry was refused.
    EXPECT_EQ(text("SELECT ctipotrans || '|' || cnumdocume || '|' || cnumasient FROM crprestamo"), "CKS|200|0000000007");
    EXPECT_EQ(doc("cstatusmov", "CKS", 103), "U");
}

TEST_P(ChequeRenumberingTest, FailureAtEachStepLeavesEverything) {
    // These operation numbers make the run reach the updates of ivliqmovba and cccreditos; without
    // them those two cases would have no statement to fail.
    exec("UPDATE baencadocu SET cnumoperac = 'CERT-LLQ1' WHERE nnumdocume = 103");
    exec("UPDATE baencadocu SET cnumoperac = 'C-9' WHERE nnumdocume = 105");
    // Each pattern is a regular expression over the SQL text, hence the escaped parenthesis and
    // question mark. The pass count lets that many matching statements through first, so the
    // annulment fails only at its second match. Client 0311 is set where the failing read of
    // asmaestras needs it.
    const struct { const char* failing; int pass; const char* client; const char* message; } cases[] = {
        {"nconseccks = nconseccks", 0, "", "Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria"},
        {"creimprime, ctransitom FROM baencadocu", 0, "", "Se produjo una inconsistencia al seleccionar la información del cheque"},
        {"FROM badetadocu", 0, "", "Se produjo una inconsistencia al seleccionar el detalle del cheque"},
        {"COALESCE\\(nconsancks", 0, "", "Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria"},
        {"UPDATE ivliqmovba", 0, "", "Se produjo una inconsistencia al actualizar el tipo y número de documento bancario del detalle de la"
                                     " liquidación de certificados."},
        {"FROM asmaestras", 0, "0311", "Se produjo una inconsistencia al seleccionar la información del cheque"},
        {"FROM coasientos", 0, "", "Se produjo una inconsistencia al seleccionar los parámetros de la cuenta bancaria"},
        {"UPDATE cccreditos", 0, "", "Se produjo una inconsistencia al actualizar auxiliares."},
        {"cstatusmov = 'U'", 1, "", "Se produjo una inconsistencia al anular el cheque"},
        {"nconseccks = CASE", 0, "", "Se produjo una inconsistencia al actualizar el consecutivo de cheque y de anulación"},
        {"nconsancks = CASE", 0, "", "Se produjo una inconsistencia al actualizar el consecutivo de cheque y de anulación"},
        {"SET nconsecuti = \\?", 0, "", "Se produjo una inconsistencia al actualizar el consecutivo del tipo de asiento"},
        {"nsaldtran", 0, "", "Se produjo una inconsistencia al ingresar reversar el saldo de cheques en transito"},
        {"^COMMIT", 0, "", "No fue posible confirmar la renumeración de los cheques."},
    };
    exec("UPDATE baencadocu SET ctransitom = 'S' WHERE nnumdocume = 103");   // delivered: the transit moves
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // A new wrapper for each case, so that the count of passed statements starts again.
        ForwardingConnection fake(conn());
        fake.failing = QRegularExpression(QString::fromLatin1(c.failing));
        fake.passFirst = c.pass;
        // Taken through the real connection, which the failure pattern does not touch.
        const QString before = testdb::snapshot(conn());
        const RenumberResult r = renumber({105, 103}, QString::fromLatin1(c.client), &fake);
        EXPECT_FALSE(r.ok);
        // Only the beginning is compared, since more text may follow the message.
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
        // The snapshot is read on the same connection and would also see uncommitted work, so the
        // transaction must be proved closed as well; the next case starts on this connection.
        EXPECT_FALSE(conn().inTransaction());
    }
    // Rows inserted in batches are made to fail by table name instead of SQL text. The entry's
    // header and its lines share one message.
    const char* batches[][2] = {{"baencadocu", "Se produjo una inconsistencia al ingresar el cheque nuevo"},
                                {"badetadocu", "Se produjo una inconsistencia al ingresar el detalle del cheque nuevo"},
                                {"coasientos", "Se produjo una inconsistencia al ingresar el asiento contable"},
                                {"codesgnoapli", "Se produjo una inconsistencia al ingresar el asiento contable"}};
    for (const auto& b : batches) {
        SCOPED_TRACE(b[0]);
        ForwardingConnection fake(conn());
        // Anchored at both ends so that the pattern matches this table's name alone.
        fake.failingBatch = QRegularExpression(QStringLiteral("^") + QString::fromLatin1(b[0]) + u'$');
        const QString before = testdb::snapshot(conn());
        const RenumberResult r = renumber({105, 103}, {}, &fake);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(b[1]))) << r.message.toStdString();
        EXPECT_EQ(testdb::snapshot(conn()), before);
    }
}

// A TEST_P case has no parameter of its own and runs only once its suite is instantiated, which is
// done here for the database engines.
VELNOR_DB_TEST_SUITE(ChequeRenumberingTest);

}  // namespace
