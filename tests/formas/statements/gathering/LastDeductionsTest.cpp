// The last payroll deduction of a product instance: the date and amount each installation
// shows, and the block's reads of the instances and their movements.
#include "../StatementsTestSupport.h"

#include "formas/statements/gathering/LastDeductions.h"
#include "formas/statements/gathering/LineAdjustments.h"
#include "formas/statements/selection/StatementRates.h"

using namespace statements;

namespace {

// The tests hold accented literals, "sin deducción" among them, which have to be decoded as UTF-8
// to compare equal.
QString s(const char* t) { return QString::fromUtf8(t); }
Decimal d(const char* t) { return Decimal::fromString(QString::fromLatin1(t)); }

TEST(LastDeductionRule, DateAndAmountByInstallation) {
    const QDate updated(2026, 1, 31);
    // Newest first: a cash movement, a payroll one of this month without a cut-off date, an
    // older payroll one with one.
    const std::vector<DeductionMovement> moves{
        {QDate(2026, 3, 8), QDate(2026, 3, 7), s("01"), d("99")},
        {QDate(2026, 3, 5), std::nullopt, s("12"), d("40")},
        {QDate(2026, 2, 15), QDate(2026, 2, 14), s("12"), d("30")},
    };
    // Drops the two March movements and keeps the payroll one of 15 February, cut off on the 14th,
    // so no movement falls in the working date's month.
    const std::vector<DeductionMovement> lastMonthOnly(moves.begin() + 2, moves.end());
    // A cash movement alone, without a cut-off: it shows where a rule falls back on the movement's
    // own date, 8 March, and not on the update date.
    const std::vector<DeductionMovement> noCutOff{{QDate(2026, 3, 8), std::nullopt, s("01"), d("99")}};
    struct Case {
        const char* what;
        const char* client;
        int format;
        std::vector<DeductionMovement> movements;
        // The instance's update date, which may be absent, and the day expected from it and the
        // movements.
        std::optional<QDate> updated, day;
        // The amount does not follow the day. In the first case the day falls back to the update
        // date, 31 January, because the payroll movement of 5 March has no cut-off, yet its 40 is
        // still the amount. The 99 of origin 01 is passed over there and taken for 0067.
        const char* amount;
    };
    const Case cases[] = {
        {"others: the latest payroll movement's cut-off, null here: the update date", "", 1, moves, updated, updated, "40"},
        {"others: its cut-off", "", 1, lastMonthOnly, updated, QDate(2026, 2, 14), "30"},
        {"others without movements", "", 1, {}, updated, updated, "0"},
        {"0044 format 6: the update date first", "004401", 6, lastMonthOnly, updated, updated, "30"},
        {"0044 format 6 without one: the cut-off", "004401", 6, lastMonthOnly, std::nullopt, QDate(2026, 2, 14), "30"},
        {"0044 in another format: as the others", "004401", 1, lastMonthOnly, updated, QDate(2026, 2, 14), "30"},
        {"0135: this month's payroll movement, without a cut-off", "013501", 1, moves, updated, updated, "40"},
        {"0135: none this month, the update date; the amount of any date", "013501", 1, lastMonthOnly, updated, updated, "30"},
        {"0067: the latest movement of any origin", "006701", 1, moves, updated, QDate(2026, 3, 7), "99"},
        {"0027: its date without a cut-off", "002701", 1, noCutOff, updated, QDate(2026, 3, 8), "99"},
        {"0082 without movements", "008201", 1, {}, updated, updated, "0"},
    };
    for (const Case& c : cases) {
        RunOptions o;
        o.installation = Installation::fixed(s(c.client));
        o.format = c.format;
        // The month that counts for 0135 is the one of this date, March 2026, so the payroll
        // movement of 5 March is inside it and the one of 15 February is not.
        o.workingDate = QDate(2026, 3, 10);
        const LastDeduction got = lastDeductionOf(o, c.updated, c.movements);
        EXPECT_EQ(got.day, c.day) << c.what;
        EXPECT_EQ(got.amount, d(c.amount)) << c.what;
    }
    // 0135 with a history: the window is the closing's month.
    RunOptions history;
    history.installation = Installation::fixed(s("013501"));
    history.sections.history = true;
    history.sections.closing = QDate(2026, 2, 28);
    history.workingDate = QDate(2026, 3, 10);
    // The window is now February, so the movement of 15 February gives its cut-off, the 14th, and
    // the one of 5 March falls outside. With the working date's month the day would have been the
    // update date, 31 January.
    EXPECT_EQ(lastDeductionOf(history, updated, moves).day, QDate(2026, 2, 14));
}

class LastDeductionsTest : public StatementsTest {
protected:
    // The movement and its cut-off share one day, at 08:00 and at midnight, so these tests do not
    // tell which of the two dates was shown. The cases at the top of the file, which need no
    // database, do that. The consecutive number decides between movements of one day.
    void movement(const char* member, const char* product, const char* instance, QDate on, const char* origin,
                  const char* amount, const char* interest, int consecutive) {
        insert(s("dehistosoc"), {{s("cidasociad"), s(member)}, {s("ccoddeducc"), s(product)}, {s("cnumdeducc"), s(instance)},
                                 {s("dfechamovi"), QDateTime(on, QTime(8, 0))}, {s("dfechacort"), QDateTime(on, QTime(0, 0))},
                                 {s("corigmovim"), s(origin)}, {s("ctipomovim"), s("01")}, {s("nmontomovi"), d(amount)},
                                 {s("nintermovi"), d(interest)}, {s("nnumconsec"), consecutive}});
    }
};

TEST_P(LastDeductionsTest, EachInstanceWithItsOwnMovementsOnItsLines) {
    for (const char* instance : {"1", "2"})
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(QDate(2026, 1, 31), QTime(0, 0))}});
    // The newer day has the lower sequence, 1 against 2, so taking the highest sequence before the
    // day would show 20 of 1 February instead of 25 + 1.5 of 1 March.
    movement("A1", "01", "1", QDate(2026, 3, 1), "12", "25", "1.5", 1);
    movement("A1", "01", "1", QDate(2026, 2, 1), "12", "20", "0", 2);
    movement("A1", "01", "2", QDate(2026, 3, 2), "12", "70", "0", 3);
    RunOptions o;
    o.format = 38;
    o.workingDate = QDate(2026, 3, 10);
    StatementRates rates(conn(), RateColumn::Buying);
    LineAdjustments a(conn(), o, rates, [](const QString&, const QString&) {});
    // An interest of zero keeps the adjustment from adding anything to the amounts checked below.
    a.setInterest([](const QString&, const QDate&) { return Decimal(); });
    const auto product = [](const char* instance, const char* rate) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s("D");
        l.asociado = s("A1");
        l.deducc = s("01");
        l.operacion = s(instance);
        l.tasa = d(rate);
        return l;
    };
    StatementLine loan;
    loan.tipo_a = loan.tipo_b = s("P");
    loan.asociado = s("A1");
    // The loan has the same member and the same number, "1", as the first product instance, and
    // differs in its blank deduction code. A match on member and number alone would overwrite its
    // date.
    loan.deducc = s("  ");
    loan.operacion = s("1");
    loan.fecha_mov = s("05/03/2026");
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    m.lines = {product("1", "5"), product("2", "0"), loan};
    // startBlock reads the instances and movements of the block's members, and adjust then fills
    // the lines from them, so the block has to be started first.
    ASSERT_TRUE(a.startBlock({s("A1")}));
    ASSERT_TRUE(a.adjust(m));
    EXPECT_EQ(m.lines[0].fecha_mov, "01/03/2026");
    // The amount is the principal and the interest of the movement together: 25 + 1.5 = 26.50.
    EXPECT_EQ(m.lines[0].amortiza, d("26.50"));
    // The instalment repeats the deduction on the line with a rate of 5. The next line, with a
    // rate of 0, gets its 70 as amortiza but no instalment.
    EXPECT_EQ(m.lines[0].cuota, d("26.50")) << "format 38, a D line with a rate";
    EXPECT_EQ(m.lines[1].amortiza, d("70"));
    EXPECT_EQ(m.lines[1].cuota, Decimal()) << "no rate";
    EXPECT_EQ(m.lines[2].fecha_mov, "05/03/2026") << "a loan finds no instance";

    // A failed read ends the run.
    // The movements' view goes with the table on PostgreSQL, which refuses to drop it alone.
    ASSERT_TRUE(dropTable(QStringLiteral("dehistosoc")));
    // This comes last because the table is gone from here on. The failure has to reach the caller
    // as false and leave the table's name in the log; an empty result would pass for members
    // without deductions.
    EXPECT_FALSE(a.startBlock({s("A1")}));
    EXPECT_TRUE(logText().contains(s("dehistosoc")));
}

// Lines of one member's instances in any order (the summarised formats order them by day
// across the products): each line shows its own instance's deduction, an instance coming
// back after many others and one named with a trailing blank too.
TEST_P(LastDeductionsTest, EachLineItsOwnInstancesDeductionInAnyOrder) {
    for (int n = 1; n <= 11; ++n) {
        const QByteArray instance = QByteArray::number(n);
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(QDate(2026, 1, 31), QTime(0, 0))}});
        // Instance n has its single movement on day n of March for 10 times n, so a line that took
        // another instance's deduction shows it in both the date and the amount.
        movement("A1", "01", instance, QDate(2026, 3, n), "12", QByteArray::number(n * 10), "0", n);
    }
    RunOptions o;
    o.workingDate = QDate(2026, 3, 10);
    StatementRates rates(conn(), RateColumn::Buying);
    LineAdjustments a(conn(), o, rates, [](const QString&, const QString&) {});
    a.setInterest([](const QString&, const QDate&) { return Decimal(); });
    // Instance 1 returns at once after 2 and again after ten others, so a lookup that only moves
    // forward or remembers just the last few instances would fail. "2 " has to find instance 2,
    // and "12" has none.
    const char* const order[] = {"1", "2", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1", "11", "2 ", "2", "12"};
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    for (const char* instance : order) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s("D");
        l.asociado = s("A1");
        l.deducc = s("01");
        l.operacion = s(instance);
        // A text no date can equal: still there after adjust, it shows that the line was left
        // alone, which is what instance 12 expects.
        l.fecha_mov = s("sin deducción");
        m.lines.push_back(l);
    }
    ASSERT_TRUE(a.startBlock({s("A1")}));
    ASSERT_TRUE(a.adjust(m));
    for (size_t i = 0; i < std::size(order); ++i) {
        const StatementLine& l = m.lines[i];
        // Trimmed so that the line named "2 " is checked against the figures of instance 2.
        const int n = l.operacion.trimmed().toInt();
        SCOPED_TRACE(i);
        if (n == 12) {
            EXPECT_EQ(l.fecha_mov, "sin deducción") << "no such instance";
            continue;
        }
        EXPECT_EQ(l.amortiza, Decimal(n * 10)) << order[i];
        EXPECT_EQ(l.fecha_mov, QDate(2026, 3, n).toString(s("dd/MM/yyyy"))) << order[i];
    }
}

// A statement's lines naming another member of the block, or their own member with blanks
// around it, each take the instance of the member they name; the members' rows read in any
// order, a member's instances out of their order.
TEST_P(LastDeductionsTest, EachLineTheInstanceOfTheMemberItNames) {
    const struct {
        const char *member, *instance;
        int day;
    } held[] = {{"B2", "2", 4}, {"A1", "2", 2}, {"B2", "1", 3}, {"A1", "1", 1}};
    // The rows go in with members and instances mixed. The four days differ across both members,
    // so the same instance number under the wrong member shows: instance 1 is day 1 for A1 and day
    // 3 for B2.
    for (const auto& h : held) {
        insert(s("dededucaso"), {{s("cidasociad"), s(h.member)}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(h.instance)},
                                 {s("dfecactman"), QDateTime(QDate(2026, 1, 31), QTime(0, 0))}});
        movement(h.member, "01", h.instance, QDate(2026, 3, h.day), "12", QByteArray::number(h.day * 10), "0", h.day);
    }
    RunOptions o;
    o.workingDate = QDate(2026, 3, 10);
    StatementRates rates(conn(), RateColumn::Buying);
    LineAdjustments a(conn(), o, rates, [](const QString&, const QString&) {});
    a.setInterest([](const QString&, const QDate&) { return Decimal(); });
    // Each line's member and instance, and the day (and tenfold amount) of its deduction.
    const struct {
        const char *member, *instance;
        int day;
    } lines[] = {{"A1", "1", 1}, {"A1", "1", 1}, {"B2", "1", 3}, {"B2", "2", 4}, {" A1 ", "2", 2}, {"A1", "2", 2},
                 {"C3", "1", 0}, {"A1", " 1", 1}};
    MemberStatement m;
    m.vpbc_codigo = s("A1");
    for (const auto& line : lines) {
        StatementLine l;
        l.tipo_a = l.tipo_b = s("D");
        l.asociado = s(line.member);
        l.deducc = s("01");
        l.operacion = s(line.instance);
        m.lines.push_back(l);
    }
    // Both members are read although the statement is A1's, because two of its lines name B2. The
    // line decides the member, not the statement's own code.
    ASSERT_TRUE(a.startBlock({s("A1"), s("B2")}));
    ASSERT_TRUE(a.adjust(m));
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(i);
        const int day = lines[i].day;
        EXPECT_EQ(m.lines[i].fecha_mov, day ? QDate(2026, 3, day).toString(s("dd/MM/yyyy")) : QString());
        EXPECT_EQ(m.lines[i].amortiza, Decimal(day * 10));
    }
}

// Several movements on the instance's latest day: the highest sequence is the last one; a
// later movement of another origin is no payroll deduction; 0135 also looks at the month.
TEST_P(LastDeductionsTest, TheLatestDayDecidedByTheSequence) {
    for (const char* instance : {"1", "2"})
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(QDate(2026, 1, 31), QTime(0, 0))}});
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "10", "0", 7);
    // The winning row, sequence 9, is inserted between 7 and 8, so neither the first nor the last
    // row stored gives the right answer by chance.
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "30", "0", 9);
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "20", "0", 8);
    movement("A1", "01", "1", QDate(2026, 3, 5), "01", "99", "0", 10);
    movement("A1", "01", "2", QDate(2026, 2, 27), "12", "40", "0", 11);
    // Here the lower sequence is stored last, with 45, so taking the later row would show it
    // instead of the 40 of sequence 11.
    movement("A1", "01", "2", QDate(2026, 2, 27), "12", "45", "0", 4);
    for (const char* client : {"", "0135"}) {
        RunOptions o;
        o.installation = Installation::fixed(s(client));
        o.workingDate = QDate(2026, 3, 10);
        LastDeductions read(conn(), o);
        ASSERT_TRUE(read.read({s("A1")}));
        const auto first = read.of(s("A1"), s("01"), s("1")), second = read.of(s("A1"), s("01"), s("2"));
        ASSERT_TRUE(first && second) << client;
        EXPECT_EQ(first->amount, d("30")) << client;
        EXPECT_EQ(first->day, QDate(2026, 3, 2)) << client;
        // Only the amount is checked for the second instance, because the day depends on the
        // client: its movements are of February, so 0135 shows the update date, 31 January, and
        // the general rule the movement's 27 February.
        EXPECT_EQ(second->amount, d("40")) << client << ": the higher sequence, not the later row";
    }
    RunOptions anyOrigin;
    anyOrigin.installation = Installation::fixed(s("0067"));
    anyOrigin.workingDate = QDate(2026, 3, 10);
    LastDeductions read(conn(), anyOrigin);
    ASSERT_TRUE(read.read({s("A1")}));
    const auto first = read.of(s("A1"), s("01"), s("1"));
    ASSERT_TRUE(first);
    // The movement of 5 March wins by its day, and its origin 01, passed over by the two clients
    // above, does not matter here.
    EXPECT_EQ(first->amount, d("99")) << "0067 takes the latest movement of any origin";
    EXPECT_EQ(first->day, QDate(2026, 3, 5));
}

// A movement without a day is never an instance's newest, whatever its sequence: instance 1
// has one beside a dated payroll movement, instance 2 only one without a day. Under each
// client's rule (the latest payroll movement; 0067's of any origin).
TEST_P(LastDeductionsTest, AMovementWithoutADayIsNotTheNewest) {
    const QDate updated(2026, 1, 31);
    for (const char* instance : {"1", "2"})
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(updated, QTime(0, 0))}});
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "30", "0", 1);
    for (const char* instance : {"1", "2"})
        insert(s("dehistosoc"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("corigmovim"), s("12")}, {s("ctipomovim"), s("01")}, {s("nmontomovi"), d("77")},
                                 {s("nintermovi"), d("0")}, {s("nnumconsec"), 9}});
    struct Case {
        const char* client;
        const char* instance;
        std::optional<QDate> day;
        const char* amount;
    };
    // Instance 1 keeps its dated 30 and never shows the 77. Instance 2, with only the undated
    // movement, behaves as if it had none: the update date and an amount of 0.
    for (const Case& c : {Case{"", "1", QDate(2026, 3, 2), "30"}, Case{"", "2", updated, "0"},
                          Case{"0067", "1", QDate(2026, 3, 2), "30"}, Case{"0067", "2", updated, "0"}}) {
        RunOptions o;
        o.installation = Installation::fixed(s(c.client));
        o.workingDate = QDate(2026, 3, 10);
        LastDeductions read(conn(), o);
        ASSERT_TRUE(read.read({s("A1")}));
        const auto last = read.of(s("A1"), s("01"), s(c.instance));
        ASSERT_TRUE(last) << c.client << " " << c.instance;
        EXPECT_EQ(last->day, c.day) << c.client << " " << c.instance;
        EXPECT_EQ(last->amount, d(c.amount)) << c.client << " " << c.instance;
    }
}

// An instance without a movement the rule can take is still the block's: its day is its
// update date and its amount none, beside an instance that has one, under each client's rule.
TEST_P(LastDeductionsTest, AnInstanceWithoutItsMovementKeepsItsUpdateDate) {
    const QDate updated(2026, 1, 31);
    for (const char* instance : {"1", "2", "3"})
        insert(s("dededucaso"), {{s("cidasociad"), s("A1")}, {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(updated, QTime(0, 0))}});
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "30", "0", 1);
    // Origin 01 separates the rules: the general one and 0135 find nothing to take for instance 2
    // and give the update date with 0, while 0067 gives 3 March and 50.
    movement("A1", "01", "2", QDate(2026, 3, 3), "01", "50", "0", 2);   // no payroll movement
    struct Case {
        const char* client;
        const char* instance;
        std::optional<QDate> day;
        const char* amount;
    };
    for (const Case& c : {Case{"", "1", QDate(2026, 3, 2), "30"}, Case{"", "2", updated, "0"}, Case{"", "3", updated, "0"},
                          Case{"0135", "1", QDate(2026, 3, 2), "30"}, Case{"0135", "2", updated, "0"},
                          Case{"0135", "3", updated, "0"}, Case{"0067", "2", QDate(2026, 3, 3), "50"},
                          Case{"0067", "3", updated, "0"}}) {
        RunOptions o;
        o.installation = Installation::fixed(s(c.client));
        o.workingDate = QDate(2026, 3, 10);
        LastDeductions read(conn(), o);
        // B2 is asked for although it has no instances. The read still succeeds, and the lack
        // shows only when of() is called for it.
        ASSERT_TRUE(read.read({s("A1"), s("B2")}));
        const auto last = read.of(s("A1"), s("01"), s(c.instance));
        ASSERT_TRUE(last) << c.client << " " << c.instance;
        EXPECT_EQ(last->day, c.day) << c.client << " " << c.instance;
        EXPECT_EQ(last->amount, d(c.amount)) << c.client << " " << c.instance;
        // An empty result means there is no such instance, which differs from an instance without
        // a deduction: that one has a value, with its update date and an amount of 0. Callers can
        // leave the line alone only in the first case.
        EXPECT_FALSE(read.of(s("B2"), s("01"), s("1"))) << "a member without instances has none";
    }
}

// A history reads its closing's snapshots of the instances: an instance only another
// closing holds is not the block's; 0135's month is the closing's.
TEST_P(LastDeductionsTest, AHistoryTakesItsClosingsInstances) {
    // The snapshot's closing is stored as the last second of its day while the run names it by
    // date alone, so the two have to match by day and not by equal timestamps.
    const auto snapshot = [&](const QDate& closing, const char* instance) {
        insert(s("dehdeducas"), {{s("dpercierre"), QDateTime(closing, QTime(23, 59, 59))}, {s("cidasociad"), s("A1")},
                                 {s("ccoddeducc"), s("01")}, {s("cnumdeducc"), s(instance)},
                                 {s("dfecactman"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))}});
    };
    snapshot(QDate(2026, 2, 28), "1");
    // Instance 1 is in both closings and has to come from the chosen one. Instance 2 is only in
    // January's, so it must not appear in February's run even though the member is the same.
    snapshot(QDate(2026, 1, 31), "1");
    snapshot(QDate(2026, 1, 31), "2");
    movement("A1", "01", "1", QDate(2026, 2, 14), "12", "30", "0", 1);
    movement("A1", "01", "1", QDate(2026, 3, 2), "12", "45", "0", 2);   // after the closing's month
    struct Case {
        const char* client;
        QDate day;
    };
    // The general rule sets no limit at the closing, so it shows 2 March. For 0135 the day comes
    // from the closing's month, 14 February.
    for (const Case& c : {Case{"", QDate(2026, 3, 2)}, Case{"0135", QDate(2026, 2, 14)}}) {
        RunOptions o;
        o.installation = Installation::fixed(s(c.client));
        o.workingDate = QDate(2026, 3, 10);
        o.sections.history = true;
        o.sections.closing = QDate(2026, 2, 28);
        LastDeductions read(conn(), o);
        ASSERT_TRUE(read.read({s("A1")})) << c.client;
        const auto last = read.of(s("A1"), s("01"), s("1"));
        ASSERT_TRUE(last) << c.client;
        // The amount is 45 for both clients: for 0135 it is taken from the latest payroll movement
        // of any date, here 2 March, even though the day shown comes from the movement of 14
        // February with its 30.
        EXPECT_EQ(last->amount, d("45")) << c.client;
        EXPECT_EQ(last->day, c.day) << c.client;
        EXPECT_FALSE(read.of(s("A1"), s("01"), s("2"))) << c.client << ": another closing's instance";
    }
}

// GoogleTest runs TEST_P cases only for a suite that is instantiated with parameters, so the
// fixture has to be named here for its cases to run.
VELNOR_DB_TEST_SUITE(LastDeductionsTest);

}  // namespace
