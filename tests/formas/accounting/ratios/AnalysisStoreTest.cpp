// The ratios' process and the settings row on both engines: a refused term stops the
// run with the earlier ratios stored and the later ones untouched, a ratio stores its
// own columns only, failed reads and writes stop it with the engine's message, two
// workstations creating the row at once leave one row, and a failure on the last page
// of the indicators' save leaves the row as it was.
#include "formas/accounting/ratios/AnalysisSettings.h"
#include "formas/accounting/ratios/RatioRun.h"

#include "support/ForwardingConnection.h"
#include "support/TestDb.h"
#include "db/Cursor.h"

#include <chrono>
#include <thread>

using namespace finanalysis;

namespace {

class AnalysisStoreTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        const struct { const char *code, *range, *figures[4]; } chart[] = {
            {"1-100", "A1", {"1200", "0", "400", "100"}},   // current assets 1,500
            {"1-200", "A1", {"300", "0", "0", "0"}},        // inventories 300
            {"2-100", "P1", {"0", "600", "0", "0"}},        // current liabilities 600
            {"3-100", "C1", {"0", "1000", "0", "0"}},       // equity 1,000
            {"3-900", "U1", {"0", "40", "0", "10"}},        // net profit 50
        };
        for (const auto& a : chart)
            ASSERT_TRUE(conn().exec("INSERT INTO cocatalogo (ccuentacon, cdescripci, crangocont, ndebmesant, ncremesant,"
                                    " nmtodebito, nmtocredit) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {a.code, QStringLiteral("Cuenta ") + a.code, a.range, Decimal::fromString(QString::fromLatin1(a.figures[0])),
                                     Decimal::fromString(QString::fromLatin1(a.figures[1])), Decimal::fromString(QString::fromLatin1(a.figures[2])),
                                     Decimal::fromString(QString::fromLatin1(a.figures[3]))}))
                << conn().lastError().toStdString();
        ASSERT_TRUE(ensureSettingsRow(conn()));
        // Earlier choices in every ratio column, to see which ones a run replaces.
        for (int n = 1; n <= 27; ++n)
            ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE corazonfin SET crazones%1 = ?").arg(n, 2, 10, QLatin1Char('0')),
                                    {QStringLiteral("OLD%1").arg(n)}));
    }

    // The boxes: term number to code.
    std::map<int, QString> boxes{{1, "1-100"}, {2, "2-100"}, {3, "1-100"}, {4, "1-200"}, {5, "2-100"},
                                 {6, "3-900"}, {7, "3-100"}, {8, "3-900"}, {9, "1-100"}};

    RatioRun::Outcome run(Connection& c, std::initializer_list<int> tickedRatios, HeldValues* held) {
        RatioRun::Input in;
        for (int r : tickedRatios) in.ticked[size_t(r)] = true;
        in.code = [this](const RatioTerm& t) { return boxes[t.number]; };
        in.check = [this, &c](const RatioTerm& t) { return termCheckRefusal(c, t, boxes[t.number]).isEmpty(); };
        return RatioRun(c, *held).run(in);
    }
    QString stored(int column) {
        return conn().scalar(QStringLiteral("SELECT crazones%1 FROM corazonfin").arg(column, 2, 10, QLatin1Char('0'))).toString();
    }
};
VELNOR_DB_TEST_SUITE(AnalysisStoreTest);

// Ratios 1 to 4 ticked, the second term of ratio 4 a capital account: 1 to 3 computed and
// stored, ratio 4 and the rest not touched.
TEST_P(AnalysisStoreTest, RefusedTermStopsWithEarlierRatiosStored) {
    boxes[9] = QStringLiteral("3-100");
    HeldValues held;
    const auto out = run(conn(), {1, 2, 3, 4, 5}, &held);
    EXPECT_EQ(out.kind, RatioRun::Outcome::Kind::Refused);
    EXPECT_EQ(out.ratio, 4);
    EXPECT_EQ(out.term, 9);
    EXPECT_EQ(held.total[1], Decimal::fromString(u"2.5"));
    EXPECT_EQ(held.total[2], Decimal(2));
    EXPECT_EQ(held.total[3], Decimal(5));
    EXPECT_FALSE(held.computed[4] || held.computed[5]);
    EXPECT_EQ(*held.balance[8], Decimal(50)) << "the refused ratio's first term was read";
    EXPECT_FALSE(held.balance[9]);
    const struct { int column; const char* code; } expected[] = {
        {23, "1-100"}, {24, "2-100"}, {25, "1-100"}, {26, "1-200"}, {27, "2-100"}, {17, "3-900"}, {18, "3-100"},
        {19, "OLD19"}, {20, "OLD20"}, {21, "OLD21"}, {22, "OLD22"}, {1, "OLD1"},
    };
    for (const auto& e : expected) EXPECT_EQ(stored(e.column), e.code) << e.column;
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);
}

// Only the two leverage ratios "Financiero" and "Total": crazones03 to 06 and no other
// column; an empty box stops the run with the message that names the term.
TEST_P(AnalysisStoreTest, RatioStoresItsOwnColumnsOnly) {
    boxes[24] = QStringLiteral("2-100");
    boxes[25] = QStringLiteral("3-100");
    boxes[26] = QStringLiteral("2-100 ");
    boxes[27] = QStringLiteral("3-100");
    HeldValues held;
    ASSERT_EQ(run(conn(), {12, 13}, &held).kind, RatioRun::Outcome::Kind::Done);
    for (int n = 1; n <= 27; ++n) {
        const QString want = n == 3 || n == 5 ? "2-100" : n == 4 || n == 6 ? "3-100" : QStringLiteral("OLD%1").arg(n);
        EXPECT_EQ(stored(n), want) << n;
    }
    EXPECT_EQ(held.total[12], Decimal(60));

    EXPECT_EQ(termCheckRefusal(conn(), term(22), QString()), "La cuenta Total Pasivo Corriente no existe, favor verificar");
    EXPECT_EQ(run(conn(), {11}, &held).kind, RatioRun::Outcome::Kind::Refused);
    EXPECT_EQ(stored(1), "OLD1");
}

// A zero divisor is a value of its own: the run goes on and the codes are stored.
TEST_P(AnalysisStoreTest, ZeroDivisorIsNoFailure) {
    ASSERT_TRUE(conn().exec("UPDATE cocatalogo SET ncremesant = 0 WHERE ccuentacon = '2-100'"));
    HeldValues held;
    ASSERT_EQ(run(conn(), {1, 2, 3}, &held).kind, RatioRun::Outcome::Kind::Done);
    EXPECT_TRUE(held.computed[1] && held.computed[2]);
    EXPECT_FALSE(held.total[1] || held.total[2]);
    EXPECT_EQ(ratiocalc::shown(held.total[2]), "Div. / 0");
    EXPECT_EQ(held.total[3], Decimal(5));
    EXPECT_EQ(stored(24), "2-100");
}

// A failed read of an account or write of the row stops the run with our line and the
// engine's text; the ratios before it stay stored.
TEST_P(AnalysisStoreTest, FailedStatementsStopTheRun) {
    ForwardingConnection fwd(conn());
    fwd.failing.setPattern("^UPDATE corazonfin");
    fwd.passFirst = 1;
    HeldValues held;
    auto out = run(fwd, {1, 3, 9}, &held);
    EXPECT_EQ(out.kind, RatioRun::Outcome::Kind::Failed);
    EXPECT_EQ(out.ratio, 3);
    EXPECT_TRUE(out.message.startsWith("No se pudieron guardar las cuentas de la razón financiera.")) << out.message.toStdString();
    EXPECT_TRUE(out.message.contains("simulated")) << out.message.toStdString();
    EXPECT_EQ(stored(23), "1-100");
    EXPECT_EQ(stored(17), "OLD17");
    EXPECT_FALSE(fwd.inTransaction());

    ForwardingConnection reads(conn());
    reads.failing.setPattern("FROM cocatalogo");
    reads.passFirst = 1;   // the term check reads, the process's own read fails
    out = run(reads, {3}, &held);
    EXPECT_EQ(out.kind, RatioRun::Outcome::Kind::Failed);
    EXPECT_TRUE(out.message.startsWith("No se pudo leer la cuenta de la razón financiera.")) << out.message.toStdString();
    EXPECT_EQ(stored(17), "OLD17");
}

// Two workstations open on an empty table at the same moment: each finds no row, each
// creates it, and one row remains.
TEST_P(AnalysisStoreTest, TwoFirstOpeningsLeaveOneRow) {
    ASSERT_TRUE(conn().exec("DELETE FROM corazonfin"));
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(readSettings(*a, nullptr), SettingsRead::Empty);
    EXPECT_EQ(readSettings(*b, nullptr), SettingsRead::Empty);
    ASSERT_TRUE(a->begin());
    ASSERT_TRUE(ensureSettingsRow(*a));
    bool second = false;
    std::thread other([&] { second = ensureSettingsRow(*b); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(a->commit());
    other.join();
    EXPECT_TRUE(second) << b->lastError().toStdString();
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);
    EXPECT_EQ(readSettings(*b, nullptr), SettingsRead::Row);
    // The key admits no second row, whatever writes it.
    EXPECT_FALSE(conn().exec("INSERT INTO corazonfin (nid) VALUES (2)"));
}

// The indicators' three page statements run in one transaction: a failure on the third
// leaves the row as it was; a failed read is told from an empty table.
TEST_P(AnalysisStoreTest, FailedThirdPageLeavesTheRowAsItWas) {
    std::vector<SettingsPart> parts(3);
    for (int n = 1; n <= 42; ++n) {
        parts[size_t(n <= 13 ? 0 : n <= 27 ? 1 : 2)].columns << indicatorColumn(n);
        parts[size_t(n <= 13 ? 0 : n <= 27 ? 1 : 2)].codes << QStringLiteral("4-%1").arg(n);
    }
    const QString before = testdb::snapshot(conn());
    ForwardingConnection fwd(conn());
    fwd.failing.setPattern("cindicad28 = ");
    EXPECT_FALSE(storeSettings(fwd, parts));
    EXPECT_FALSE(fwd.inTransaction());
    EXPECT_EQ(testdb::snapshot(conn()), before);

    ASSERT_TRUE(conn().exec("DELETE FROM corazonfin"));
    ASSERT_TRUE(storeSettings(conn(), parts));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM corazonfin").toInt(), 1);
    EXPECT_EQ(conn().scalar("SELECT cindicad42 FROM corazonfin").toString(), "4-42");
    EXPECT_EQ(conn().scalar("SELECT crazones01 FROM corazonfin").toString(), "");

    ForwardingConnection broken(conn());
    broken.failing.setPattern("FROM corazonfin");
    Cursor row;
    EXPECT_EQ(readSettings(broken, &row), SettingsRead::Failed);
}

}  // namespace
