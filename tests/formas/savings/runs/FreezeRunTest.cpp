// The freezing of products without its screen: the list's conditions, the run's freezes
// and releases in one transaction with the audit line after the commit, and the rows of
// the report of each run kind.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/runs/FreezeList.h"
#include "formas/savings/runs/FreezeReport.h"
#include "formas/savings/runs/FreezeRun.h"
#include "services/UserProducts.h"

using namespace savings::freezing;

namespace {

Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

class FreezeRunTest : public MemberProductsTest {
protected:
    const QDate today{2024, 6, 3};
    const QDateTime now{QDate(2024, 6, 3), QTime(9, 30)};

    void SetUp() override {
        MemberProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addProduct("0005", "AHORRO NAVIDEÑO", "cutilplazo", {QStringLiteral("N")});
        addProduct("0007", "AHORRO A PLAZO", "cutilplazo", {QStringLiteral("S")});
        addProduct("0009", "INACTIVO", "cactivoaso", {QStringLiteral("N")});
        // A name that fills all three pieces: "ANA MARIA   " + "MORA SOLIS  " + "VARGAS".
        addMember("1-100", "ANA MARIA   MORA SOLIS  VARGAS");
        addMember("1-200", "LUIS");
        addMember("1-300", "EVA");
        exec("UPDATE asmaestras SET cinstuasoc = 'E1', cidivision = 'C1' WHERE cidasociad = '1-100'");
        exec("UPDATE asmaestras SET cinstuasoc = 'E2', cidivision = 'C1' WHERE cidasociad = '1-200'");
        exec("UPDATE asmaestras SET cinstuasoc = 'E1', cidivision = 'C2' WHERE cidasociad = '1-300'");
        instance("1-100", "0005", "001", "1500.25");
        instance("1-200", "0005", "001", "80.00");
        instance("1-300", "0005", "001", "10.00");
    }
    void instance(const QString& member, const QString& product, const QString& number, const char* principal,
                  const Value& start = {}, const Value& end = {}, int months = 0) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, nmtoprinci, dfechainic, dfechafina, nplazodedu)"
             " VALUES (?, ?, ?, ?, ?, ?, ?)",
             {member, product, number, d(principal), start, end, months});
    }
    void activeFreeze(const QString& member, const QString& product, const QString& number, const QDate& on) {
        exec("INSERT INTO deprodcong (cidasociad, ccoddeducc, cnumdeducc, ctipconged, cproconged, dfecconged, ccodigousu)"
             " VALUES (?, ?, ?, 'N', 'S', ?, 'OTRO')",
             {member, product, number, QDateTime(on, QTime(0, 0))});
    }
    QStringList listed(ListFilter f) {
        if (f.now.isNull()) f.now = now;
        Cursor rows;
        QString error;
        EXPECT_TRUE(load(conn(), f, &rows, &error)) << error.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, "cidasociad").toString() + "/" + rows.value(r, "cnumdeducc").toString();
        return out;
    }
    FreezeRun::Input input(Mode mode, std::vector<InstanceKey> marked) {
        FreezeRun::Input in;
        in.mode = mode;
        in.marked = std::move(marked);
        in.user = QStringLiteral("ANA");
        in.workingDate = today;
        return in;
    }
    qint64 auditNines() { return number("SELECT COUNT(*) FROM gebitacora WHERE caccioneje = '9' AND cformasist = 'defpconpro'"); }
};
VELNOR_DB_TEST_SUITE(FreezeRunTest);

const InstanceKey kAna{"1-100", "0005", "001"};
const InstanceKey kLuis{"1-200", "0005", "001"};

// The term rule, worked out in C++: products without term always pass; with term, the
// end date (or the start plus the term in 30-day months) must not lie before now.
TEST(FreezeTermRule, Cases) {
    const QDateTime now(QDate(2024, 6, 3), QTime(9, 30));
    const QDateTime none;
    const struct {
        const char* what;
        const char* term;
        QDateTime start, end;
        int months;
        bool client0444;
        bool passes;
    } cases[] = {
        {"no term", "N", none, none, 0, false, true},
        {"neither S nor N", "", none, none, 0, false, false},
        {"end date later", "S", none, QDateTime(QDate(2024, 6, 4), QTime(0, 0)), 0, false, true},
        {"end date today at midnight, the day begun", "S", none, QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 0, false, false},
        {"end date passed, client 0444", "S", none, QDateTime(QDate(2023, 1, 1), QTime(0, 0)), 0, true, true},
        {"no end, start + 2 × 30 days still ahead", "S", QDateTime(QDate(2024, 4, 10), QTime(12, 0)), none, 2, false, true},
        {"no end, term run out", "S", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), none, 2, false, false},
        {"no end and no start", "S", none, none, 12, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(termAllows(QString::fromLatin1(c.term), c.start, c.end, c.months, now, c.client0444), c.passes);
    }
}

// The list under each condition: the mode against active freezes of either kind, the
// filters, the term rule on stored rows and the user's product restriction.
TEST_P(FreezeRunTest, ListConditions) {
    activeFreeze("1-200", "0005", "001", QDate(2024, 5, 1));
    exec("UPDATE deprodcong SET ctipconged = 'T', dfeclimitd = ?", {QDateTime(QDate(2024, 5, 2), QTime(0, 0))});
    instance("1-100", "0007", "001", "5", {}, QDateTime(QDate(2024, 7, 1), QTime(0, 0)));   // term ahead
    instance("1-100", "0007", "002", "5", {}, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));   // term over
    instance("1-200", "0007", "001", "5", QDateTime(QDate(2024, 5, 1), QTime(0, 0)), {}, 2); // start + 60 days ahead
    instance("1-300", "0007", "001", "5", QDateTime(QDate(2024, 5, 1), QTime(0, 0)), {}, 1); // start + 30 days over
    instance("1-100", "0009", "001", "5");

    ListFilter f;
    f.product = "0005";
    EXPECT_EQ(listed(f), (QStringList{"1-100/001", "1-300/001"})) << "the frozen instance is not offered to freeze";
    f.mode = Mode::Release;
    EXPECT_EQ(listed(f), QStringList{"1-200/001"}) << "only instances with an active freeze, kind T too";
    f.mode = Mode::Freeze;
    f.employer = "E1";
    f.workCentre = "C2";
    EXPECT_EQ(listed(f), QStringList{"1-300/001"}) << "employer and work centre together";
    f.employer.clear();
    f.workCentre.clear();
    f.memberFilter = true;
    EXPECT_TRUE(listed(f).isEmpty()) << "member filter without an id";
    f.memberId = "1-300";
    EXPECT_EQ(listed(f), QStringList{"1-300/001"});

    ListFilter term;
    term.product = "0007";
    EXPECT_EQ(listed(term), (QStringList{"1-100/001", "1-200/001"}));
    term.anyEndDatePasses = true;   // client 0444
    EXPECT_EQ(listed(term), (QStringList{"1-100/001", "1-100/002", "1-200/001"}));

    ListFilter inactive;
    inactive.product = "0009";
    EXPECT_TRUE(listed(inactive).isEmpty());

    // The restriction: with the switch on, only the user's products.
    exec("DELETE FROM deparamgen");
    exec("INSERT INTO deparamgen (cvalidausu) VALUES ('S')");
    ListFilter restricted;
    restricted.product = "0005";
    restricted.restriction = userproducts::restriction(conn(), "ANA", "p").filter;
    EXPECT_TRUE(listed(restricted).isEmpty());
    exec("INSERT INTO deprodusua (ccodigousu, ccoddeducc) VALUES ('ANA', '0005')");
    restricted.restriction = userproducts::restriction(conn(), "ANA", "p").filter;
    EXPECT_EQ(listed(restricted).size(), 2);

    // The name in its three pieces.
    Cursor rows;
    f.memberId = "1-100";
    ASSERT_TRUE(load(conn(), f, &rows, nullptr));
    EXPECT_EQ(rows.value(0, "cnombreaso").toString(), "ANA MARIA MORA SOLIS VARGAS");
    EXPECT_EQ(rows.value(0, "lmarcadoas").toInt(), 0);
}

// Freezes as a table: kind N writes no limit date whatever the box holds, kind T writes
// its date and requires one; every row holds the principal at the run as frozen amount.
TEST_P(FreezeRunTest, FreezesWriteOneActiveRowPerInstance) {
    const struct {
        const char* what;
        bool untilDate;
        QDate limit;
        bool ok;
        QString kind;
        QDateTime storedLimit;
    } cases[] = {
        {"until released, a date in the box", false, QDate(2024, 9, 1), true, "N", {}},
        {"until a date", true, QDate(2024, 9, 1), true, "T", QDateTime(QDate(2024, 9, 1), QTime(0, 0))},
        {"until a date, none given", true, {}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM deprodcong");
        exec("DELETE FROM gebitacora");
        auto in = input(Mode::Freeze, {kAna, kLuis});
        in.untilDate = c.untilDate;
        in.limitDate = c.limit;
        std::vector<int> progress;
        const auto r = FreezeRun(conn()).run(in, [&](int position, int count) { progress.push_back(position * 10 + count); });
        EXPECT_EQ(r.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(r.message, FreezeRun::limitDateMessage());
            EXPECT_EQ(number("SELECT COUNT(*) FROM deprodcong"), 0);
            EXPECT_EQ(auditNines(), 0);
            continue;
        }
        EXPECT_EQ(r.message, "Proceso realizado satisfactoriamente");
        EXPECT_EQ(r.rowsWritten, 2);
        EXPECT_EQ(progress, (std::vector<int>{12, 22}));
        Cursor rows;
        ASSERT_TRUE(conn().exec("SELECT cidasociad, ctipconged, cproconged, dfecconged, dfeclimitd, dfecdescod, ccodigousu,"
                                " nmontocong FROM deprodcong ORDER BY cidasociad",
                                {}, &rows));
        ASSERT_EQ(rows.rowCount(), 2);
        EXPECT_EQ(rows.value(0, "ctipconged").toString(), c.kind);
        EXPECT_EQ(rows.value(0, "cproconged").toString(), "S");
        EXPECT_EQ(rows.value(0, "dfecconged").toDate(), today);
        EXPECT_EQ(rows.value(0, "dfeclimitd").toDateTime(), c.storedLimit);
        EXPECT_TRUE(rows.value(0, "dfecdescod").isNull());
        EXPECT_EQ(rows.value(0, "ccodigousu").toString(), "ANA");
        EXPECT_EQ(rows.value(0, "nmontocong").toDecimal(), d("1500.25"));
        EXPECT_EQ(rows.value(1, "nmontocong").toDecimal(), d("80.00"));
        EXPECT_EQ(auditNines(), 1);
    }
}

// A release sets every active row of the instance to released with one date, and leaves
// other instances' freezes alone.
TEST_P(FreezeRunTest, ReleaseSetsEveryActiveRow) {
    activeFreeze("1-100", "0005", "001", QDate(2024, 5, 1));
    activeFreeze("1-100", "0005", "001", QDate(2024, 5, 2));
    activeFreeze("1-200", "0005", "001", QDate(2024, 5, 2));
    const auto r = FreezeRun(conn()).run(input(Mode::Release, {kAna}));
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(r.rowsWritten, 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM deprodcong WHERE cidasociad = '1-100' AND cproconged = 'N' AND dfecdescod = ?",
                     {QDateTime(today, QTime(0, 0))}),
              2);
    EXPECT_EQ(text("SELECT cproconged FROM deprodcong WHERE cidasociad = '1-200'"), "S");
    EXPECT_EQ(auditNines(), 1);
}

// A statement that fails halfway (an instance deleted since the list was built) leaves
// the freezes as they were and writes no audit line.
TEST_P(FreezeRunTest, FailureLeavesNothing) {
    activeFreeze("1-300", "0005", "001", QDate(2024, 5, 1));
    const QString before = testdb::snapshot(conn());
    const auto r = FreezeRun(conn()).run(input(Mode::Freeze, {kAna, {"1-999", "0005", "001"}}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Proceso no realizado");
    EXPECT_EQ(r.rowsWritten, 0);
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(auditNines(), 0);
}

// The report after each run kind lists the instances that run touched: a release run's
// report holds instances frozen on earlier days and released today; the kinds filter it.
TEST_P(FreezeRunTest, ReportRowsOfEachRun) {
    activeFreeze("1-300", "0005", "001", QDate(2024, 4, 1));   // frozen long ago, released below
    ASSERT_TRUE(FreezeRun(conn()).run(input(Mode::Freeze, {kAna})).ok);
    auto ids = [&](Mode mode, ReportKind kind) {
        Cursor rows;
        QString error;
        EXPECT_TRUE(reportRows(conn(), "0005", mode, today, kind, &rows, &error)) << error.toStdString();
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, "cidasociad").toString() + ":" + rows.value(r, "cproconged").toString() +
                       rows.value(r, "cprodconge").toString();
        return out;
    };
    EXPECT_EQ(ids(Mode::Freeze, ReportKind::LastRun), QStringList{"1-100:SS"});
    ASSERT_TRUE(FreezeRun(conn()).run(input(Mode::Release, {{"1-300", "0005", "001"}})).ok);
    EXPECT_EQ(ids(Mode::Release, ReportKind::LastRun), QStringList{"1-300:NN"});
    EXPECT_EQ(ids(Mode::Release, ReportKind::Released), QStringList{"1-300:NN"});
    EXPECT_TRUE(ids(Mode::Release, ReportKind::Frozen).isEmpty());
    EXPECT_EQ(ids(Mode::Freeze, ReportKind::All), QStringList{"1-100:SS"});
}

TEST(FreezeProgress, TwoDecimals) {
    EXPECT_EQ(FreezeRun::progressText(1, 8), "Progreso de la Congelación de Productos 12.50%");
    EXPECT_EQ(FreezeRun::progressText(2, 3), "Progreso de la Congelación de Productos 66.67%");
    EXPECT_EQ(FreezeRun::progressText(0, 0), "Progreso de la Congelación de Productos 0.00%");
}

}  // namespace
