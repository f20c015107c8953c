// The posting run of the posting screen: the marked, balanced entries of the period (of
// the chosen type) posted firm or into the preliminary chart; unbalanced entries left
// unposted and unmarked; a run with nothing correct to post rolled back whole, marks
// included; the foreign-currency side inside the same transaction; dfechpreli after
// every run that reached the posting.
#include "FullDisk.h"
#include "PostingFixture.h"

#include "CuttingProxy.h"
#include "SessionEnd.h"

#include "formas/accounting/posting/AstoMonExt.h"
#include "formas/accounting/posting/PostingRun.h"
#include "services/AccountingPeriod.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

using namespace postingtest;

namespace {

class PostingRunTest : public PostingFixture {
protected:
    PostingRun::Input input(PostingRun::Mode mode, const QString& type = {}) {
        AccountingPeriod p;
        EXPECT_EQ(p.load(conn()), AccountingPeriod::Load::Ok);
        PostingRun::Input in;
        in.mode = mode;
        in.period = PostingRun::currentMonth(p);
        in.ctipasient = type;
        in.user = QStringLiteral("CONTA");
        in.postingDate = PostingRun::postingDate(p);
        return in;
    }
    PostingRun::Result run(const PostingRun::Input& in, Connection* through = nullptr) {
        PostingRun r(through ? *through : conn());
        r.onProgress([this](int percent) { m_progress.push_back(percent); });
        return r.run(in);
    }
    std::vector<int> m_progress;
};

// A foreign-currency side that leaves a trace in the database and answers as told.
class TracingForeignSide : public AstoMonExt {
public:
    explicit TracingForeignSide(bool answer) : m_answer(answer) {}
    bool mayorizacion_preliminar() override { return trace(QStringLiteral("P")); }
    bool mayorizacion_firme() override { return trace(QStringLiteral("F")); }
private:
    bool trace(const QString& mode) {
        dbOrNull()->exec(QStringLiteral("UPDATE coparametr SET cmonerefer = ?"), {mode});
        if (!m_answer) cmensaje = QStringLiteral("Sin tipo de cambio para la moneda extranjera");
        return m_answer;
    }
    bool m_answer;
};
struct ForeignSideInstalled {
    explicit ForeignSideInstalled(bool answer) {
        AstoMonExt::setFactory([answer] { return std::make_unique<TracingForeignSide>(answer); });
    }
    ~ForeignSideInstalled() { AstoMonExt::setFactory({}); }
};

}  // namespace

// The marked entries of the period are posted, of every type; an unbalanced marked entry
// stays "N" and loses its mark; an unmarked entry and one of the next month stay as
// they were. Each amount reaches its account and every account above it.
TEST_P(PostingRunTest, FirmPostsTheMarkedBalancedEntriesOfThePeriod) {
    const EntryKey a = balanced("100.00");
    const EntryKey b = balanced("20.50", "002");
    const EntryKey off = unbalanced();
    const EntryKey unmarked = balanced("7.00", "001", kInMarch, "N");
    const EntryKey april = balanced("9.00", "001", kInApril);

    const auto r = run(input(PostingRun::Mode::Firm));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.posted, 2);
    EXPECT_EQ(r.unmarked, 1);

    for (const EntryKey& k : {a, b}) {
        EXPECT_EQ(header(k, "cstatusasi"), "A");
        EXPECT_EQ(header(k, "cusuaplica"), "CONTA");
        EXPECT_EQ(lines("codesgnoapli", k), 0);
        EXPECT_EQ(lines("codesgaplic", k), 2);
    }
    EXPECT_EQ(header(off, "cstatusasi"), "N");
    EXPECT_EQ(header(off, "cmarcadoas"), "N");
    EXPECT_EQ(lines("codesgnoapli", off), 2);
    EXPECT_EQ(header(unmarked, "cstatusasi"), "N");
    EXPECT_EQ(header(unmarked, "cmarcadoas"), "N");
    EXPECT_EQ(header(april, "cstatusasi"), "N");
    EXPECT_EQ(header(april, "cmarcadoas"), "S");

    const auto f = figures();
    const Figures debit{Decimal::fromString(u"120.50"), Decimal()};
    const Figures credit{Decimal(), Decimal::fromString(u"120.50")};
    for (const char* code : {"1-101-05-11", "1-101-05-", "1-101-  -", "1-   -  -"}) EXPECT_EQ(f.at(code), debit) << code;
    for (const char* code : {"2-201-01-01", "2-201-01-", "2-201-  -", "2-   -  -"}) EXPECT_EQ(f.at(code), credit) << code;
    EXPECT_EQ(f.at("1-101-05-12"), Figures{});
    EXPECT_EQ(dfechpreli().toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    ASSERT_FALSE(m_progress.empty());
    EXPECT_EQ(m_progress.back(), 100);
}

// After the server ended the workstation's session, the posting works on a new one. When
// the answer to its commit is lost, it says the outcome is unknown and where to look; the
// entries were posted, and a second run posts nothing twice.
TEST_P(PostingRunTest, ASessionEndedAndACommitWhoseAnswerWasLost) {
    if (!isPg()) GTEST_SKIP() << "SQLite has no server session to lose";
    const EntryKey a = balanced("100.00");
    ASSERT_TRUE(endSessionOf(conn(), scratch()));
    auto r = run(input(PostingRun::Mode::Firm));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(header(a, "cstatusasi"), "A");

    const EntryKey b = balanced("20.50", "002");
    CuttingProxy proxy(QUrl(scratch().spec).port());
    QString error;
    std::unique_ptr<Connection> far = Connection::open(proxy.through(scratch().spec), &error);
    ASSERT_TRUE(far) << error.toStdString();
    proxy.cutAfter("COMMIT");
    r = run(input(PostingRun::Mode::Firm), far.get());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(proxy.cuts(), 1);
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("No se sabe si la base de datos guardó la mayorización de los asientos")))
        << r.message.toStdString();
    QElapsedTimer landed;
    landed.start();
    while (header(b, "cstatusasi") != "A" && landed.elapsed() < 3000) QThread::msleep(20);
    EXPECT_EQ(header(b, "cstatusasi"), "A");
    const auto posted = figures();
    proxy.cutAfter({});
    r = run(input(PostingRun::Mode::Firm), far.get());
    EXPECT_EQ(r.posted, 0) << r.message.toStdString();
    EXPECT_EQ(figures(), posted);
    EXPECT_EQ(posted.at("1-101-05-11"), (Figures{Decimal::fromString(u"120.50"), Decimal()}));
}

// Under "Por tipo de asiento" the marked entries of other types are neither summed nor
// posted, in either mode, and keep their mark.
TEST_P(PostingRunTest, TypeFilterLeavesOtherTypesUntouched) {
    for (PostingRun::Mode mode : {PostingRun::Mode::Preliminary, PostingRun::Mode::Firm}) {
        const EntryKey mine = balanced("10.00", "001");
        const EntryKey other = balanced("33.00", "002");
        const auto r = run(input(mode, "001"));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(header(mine, "cstatusasi"), mode == PostingRun::Mode::Firm ? "A" : "N");
        EXPECT_EQ(header(other, "cstatusasi"), "N");
        EXPECT_EQ(header(other, "cmarcadoas"), "S");
        EXPECT_EQ(lines("codesgnoapli", other), 2);
        const auto f = figures(mode == PostingRun::Mode::Firm ? "cocatalogo" : "copreliminar");
        EXPECT_EQ(f.at("1-   -  -"), (Figures{Decimal(10), Decimal()}));
        ASSERT_TRUE(conn().exec("DELETE FROM codesgnoapli"));
        ASSERT_TRUE(conn().exec("DELETE FROM codesgaplic"));
        ASSERT_TRUE(conn().exec("DELETE FROM coasientos"));
        ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET nmtodebito = 0, nmtocredit = 0"));
    }
}

// When every marked entry is unbalanced the run stops with the system's message and
// leaves the database as it was but for the date of the last run, which is stored
// whatever the outcome: the unmarking is rolled back with the rest. So is a run whose
// foreign-currency side fails, and a run that found nothing after a foreign-currency side
// that wrote.
TEST_P(PostingRunTest, RefusedRunsLeaveTheDatabaseAsItWas) {
    const EntryKey off = unbalanced();
    balanced("5.00", "001", kInMarch, "N");
    struct Case {
        const char* name;
        PostingRun::Mode mode;
        int foreign;  // 0 none, 1 answers true, 2 answers false
        const char* message;
    };
    const Case cases[] = {
        {"firm, nothing correct", PostingRun::Mode::Firm, 0,
         "No existen asientos correctos para aplicar (los asientos seleccionados podrian estar descuadrados).Gracias"},
        {"preliminary, nothing correct", PostingRun::Mode::Preliminary, 0,
         "No existen asientos correctos para aplicar (los asientos seleccionados podrian estar descuadrados).Gracias"},
        {"firm, foreign side wrote", PostingRun::Mode::Firm, 1,
         "No existen asientos correctos para aplicar (los asientos seleccionados podrian estar descuadrados).Gracias"},
        {"firm, foreign side failed", PostingRun::Mode::Firm, 2, "Sin tipo de cambio para la moneda extranjera"},
        {"preliminary, foreign side failed", PostingRun::Mode::Preliminary, 2,
         "Sin tipo de cambio para la moneda extranjera"},
    };
    // The preliminary chart is refilled and committed before the posting: copy it first so
    // that the snapshot compares what the posting itself may touch.
    {
        PostingRun pr(conn());
        Transaction tx(conn());
        QString why;
        ASSERT_TRUE(pr.met_actcopreliminar(&why)) << why.toStdString();
        ASSERT_TRUE(tx.commit());
    }
    const QString before = testdb::snapshot(conn());
    for (const Case& c : cases) {
        std::unique_ptr<ForeignSideInstalled> side;
        if (c.foreign) side = std::make_unique<ForeignSideInstalled>(c.foreign == 1);
        auto in = input(c.mode);
        in.foreignCurrency = c.foreign != 0;
        const auto r = run(in);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_FALSE(conn().inTransaction()) << c.name;
        EXPECT_EQ(dfechpreli().toDateTime(), QDateTime(QDate(2024, 3, 31), QTime(0, 0))) << c.name;
        ASSERT_TRUE(conn().exec("UPDATE coparametr SET dfechpreli = NULL"));
        EXPECT_EQ(testdb::snapshot(conn()), before) << c.name;
        EXPECT_EQ(header(off, "cmarcadoas"), "S") << c.name;
    }
}

// The foreign-currency side runs first, in the mode of the run, and its writes are
// committed with the posting.
TEST_P(PostingRunTest, ForeignCurrencySideRunsInThePostingTransaction) {
    ForeignSideInstalled side(true);
    for (PostingRun::Mode mode : {PostingRun::Mode::Preliminary, PostingRun::Mode::Firm}) {
        balanced("1.00");
        auto in = input(mode);
        in.foreignCurrency = true;
        const auto r = run(in);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(conn().scalar("SELECT cmonerefer FROM coparametr").toString(),
                  mode == PostingRun::Mode::Firm ? "F" : "P");
    }
}

// Two preliminary runs in a row give the same preliminary figures: the copy is refilled
// from the chart each time. The chart itself and the entries do not change, and the
// unbalanced entry is unmarked.
TEST_P(PostingRunTest, PreliminaryRunsRefillTheCopyAndPostNothing) {
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET nmtodebito = 1, ndebmesant = 4 WHERE ccuentacon = '1-101-05-11'"));
    const EntryKey a = balanced("100.00");
    const EntryKey off = unbalanced();
    const auto chart = figures();

    ASSERT_TRUE(run(input(PostingRun::Mode::Preliminary)).ok);
    const auto first = figures("copreliminar");
    const QString firstCopy = testdb::snapshot(conn());
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cmarcadoas = 'S'"));  // mark the unbalanced one again
    const auto r = run(input(PostingRun::Mode::Preliminary));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(figures("copreliminar"), first);
    EXPECT_EQ(testdb::snapshot(conn()), firstCopy);

    EXPECT_EQ(first.at("1-101-05-11"), (Figures{Decimal(101), Decimal()}));
    for (const char* code : {"1-101-05-", "1-101-  -", "1-   -  -"})
        EXPECT_EQ(first.at(code), (Figures{Decimal(100), Decimal()})) << code;
    EXPECT_EQ(first.at("1-101-05-12"), Figures{});
    EXPECT_EQ(first.at("2-   -  -"), (Figures{Decimal(), Decimal(100)}));
    EXPECT_EQ(figures(), chart);
    EXPECT_EQ(conn().scalar("SELECT ndebmesant FROM copreliminar WHERE ccuentacon = '1-101-05-11'").toDecimal(), Decimal(4));
    EXPECT_EQ(header(a, "cstatusasi"), "N");
    EXPECT_EQ(header(a, "cmarcadoas"), "S");
    EXPECT_EQ(header(off, "cmarcadoas"), "N");
    EXPECT_EQ(lines("codesgnoapli", a), 2);
}

// The firm run moves and deletes exactly the lines of its own entries: lines left in
// transit under an entry already in "A" (or of another period) are not touched.
TEST_P(PostingRunTest, FirmRunMovesOnlyTheLinesOfItsEntries) {
    const EntryKey stray = balanced("3.00", "002");
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET cstatusasi = 'A' WHERE ctipasient = ? AND cnumasient = ?",
                            {stray.ctipasient, stray.cnumasient}));
    const EntryKey april = balanced("4.00", "002", kInApril);
    const EntryKey a = balanced("5.00");
    ASSERT_TRUE(run(input(PostingRun::Mode::Firm)).ok);
    EXPECT_EQ(lines("codesgaplic", a), 2);
    EXPECT_EQ(lines("codesgnoapli", stray), 2);
    EXPECT_EQ(lines("codesgaplic", stray), 0);
    EXPECT_EQ(lines("codesgnoapli", april), 2);
}

// The checks before a run look at the entries the run takes, by their accounting date:
// a line on a header account of an entry dated in the period counts even when it was
// created earlier; one dated after the period does not.
TEST_P(PostingRunTest, HeaderAccountCheckSelectsByEntryDate) {
    const EntryKey inPeriod = write({line("1-101-05-", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")});
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET dfechacrea = ? WHERE cnumasient = ?",
                            {QDateTime(QDate(2024, 2, 20), QTime(8, 0)), inPeriod.cnumasient}));
    const EntryKey later = write({line("1-101-  -", "DB", "1.00"), line("2-201-01-01", "CR", "1.00")}, "001", kInApril);
    ASSERT_TRUE(conn().exec("UPDATE coasientos SET dfechacrea = ? WHERE cnumasient = ?", {kInMarch, later.cnumasient}));
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET cctaactiva = 'N' WHERE ccuentacon = '1-101-05-12'"));
    const EntryKey inactive = write({line("1-101-05-12", "DB", "2.00"), line("2-201-01-01", "CR", "2.00")}, "002");

    AccountingPeriod p;
    ASSERT_EQ(p.load(conn()), AccountingPeriod::Load::Ok);
    PostingRun pr(conn());
    Cursor found;
    ASSERT_TRUE(pr.headerOrInactiveLines(PostingRun::currentMonth(p), {}, &found));
    ASSERT_EQ(found.rowCount(), 2);
    EXPECT_EQ(found.value(0, "ccuentacon").toString(), "1-101-05-");
    EXPECT_EQ(found.value(1, "ccuentacon").toString(), "1-101-05-12");
    ASSERT_TRUE(pr.headerOrInactiveLines(PostingRun::currentMonth(p), "002", &found));
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.value(0, "cnumasient").toString(), inactive.cnumasient);
}

// The period and the date stored after a run, by accounting month; the fiscal-closing
// month "13" is month cmescierre of cfinperiod.
TEST(PostingRunPeriod, PeriodOfTheAccountingMonth) {
    struct Case { const char* month; const char* closing; const char* from; const char* to; QDate first, last; };
    const Case cases[] = {
        {"03", "12", "2024", "2024", QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {"11", "09", "2023", "2024", QDate(2023, 11, 1), QDate(2023, 11, 30)},
        {"02", "09", "2023", "2024", QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {"13", "12", "2024", "2024", QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {"13", "09", "2023", "2024", QDate(2024, 9, 1), QDate(2024, 9, 30)},
    };
    for (const Case& c : cases) {
        AccountingParameters p;
        p.cmesconact = c.month;
        p.cmescierre = c.closing;
        p.ciniperiod = c.from;
        p.cfinperiod = c.to;
        const AccountingPeriod period(p);
        const auto bounds = PostingRun::currentMonth(period);
        EXPECT_EQ(bounds.start, QDateTime(c.first, QTime(0, 0))) << c.month << "/" << c.closing;
        EXPECT_EQ(bounds.end, QDateTime(c.last, QTime(23, 59, 59, 999))) << c.month << "/" << c.closing;
        EXPECT_EQ(PostingRun::postingDate(period), c.last) << c.month << "/" << c.closing;
    }
}

VELNOR_DB_TEST_SUITE(PostingRunTest);

// A disk that takes no more stops the firm posting with our line for the disk before the
// engine's text (not the engine's text alone), and leaves nothing of the posting behind.
TEST_P(PostingRunTest, AFullDiskStopsTheFirmPostingWithItsCause) {
    balanced("100.00");
    balanced("20.50", "002");
    PostingRun::Input in = input(PostingRun::Mode::Firm);
    in.postingDate = QDate();   // no date stored after the run: the database must be as it was
    const QString before = testdb::snapshot(conn());
    QString problem;
    const QString message = fulldisk::underFullDisk(scratch(), conn(), {QStringLiteral("codesgaplic")}, [&](Connection& c) {
        const PostingRun::Result r = PostingRun(c).run(in);
        return r.ok ? QStringLiteral("posted") : r.message;
    }, &problem);
    if (isPg() && message.isEmpty()) GTEST_SKIP() << problem.toStdString();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_EQ(fulldisk::namesTheDisk(message), QString()) << message.toStdString();
    EXPECT_EQ(testdb::snapshot(conn()), before);
}
