// The rows of the overdue quotas, the maturities and the rate tiers: the date windows at
// their 00:00 and 23:59:59 bounds, instances without the date, the member, product and
// condition filters, and the refusals of each print.
#include "formas/savings/MemberProductsFixture.h"

#include "formas/savings/listings/DueReports.h"

#include <QDateTime>

namespace {

using namespace duereports;

// Calls the report queries and their refusal checks directly, without screens, and compares the
// rows with instances placed one second either side of each limit. The plain TEST cases need no
// database; the others fill one through addInstance and reduce the result to short keys, so both
// the rows chosen and their order are compared. Dates are counted from the fixed day 3 June 2024,
// not from the clock. Requests are built by position, so a change in the order of their fields
// silently changes what these cases mean.
class DueReportsTest : public MemberProductsTest {
protected:
    const QDate today{2024, 6, 3};

    void addInstance(const QString& member, const QString& product, const QString& number, const QDateTime& manual,
                     const QDateTime& payroll = {}) {
        exec("INSERT INTO dededucaso (cidasociad, ccoddeducc, cnumdeducc, dfecactman, dfecactpla, nmtoprinci, nmtocuotas,"
             " cnumepagos) VALUES (?, ?, ?, ?, ?, 100, 10, '3')",
             {member, product, number, manual, payroll});
    }
    static QDateTime at(int month, int day, int h = 0, int m = 0, int s = 0) {
        return QDateTime(QDate(2024, month, day), QTime(h, m, s));
    }
    // "member product-number" of each row.
    static QStringList keys(const Cursor& rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.value(r, "cidasociad").toString().trimmed() + " " + rows.value(r, "ccoddeducc").toString().trimmed()
                       + "-" + rows.value(r, "cnumdeducc").toString().trimmed();
        return out;
    }
};
VELNOR_DB_TEST_SUITE(DueReportsTest);

// Surname, second surname and given names lose their padding and are joined by single spaces, and
// "ANA MARIA" stays whole as the last part. Both separators are kept when parts are missing, so
// "MORA" gives two trailing spaces and an empty name gives two spaces.
TEST(DueReports, MemberNameInThreeParts) {
    EXPECT_EQ(memberName("MORA        SOLIS       ANA MARIA         "), "MORA SOLIS ANA MARIA");
    EXPECT_EQ(memberName("MORA"), "MORA  ");
    EXPECT_EQ(memberName(""), "  ");
}

TEST(DueReports, Refusals) {
    // The accepted request from which the rows below depart in one respect. In the first number of
    // each pair 1 means all and 2 means one, and the id or code after it is required just for 2; a
    // blank such as " " counts as none.
    OverdueRequest ok{QDate(2024, 6, 3), 1, {}, 1, {}, UpdateDate::Manual, 0, 1};
    const struct { const char* what; OverdueRequest r; bool refused; } overdue[] = {
        {"all members, all products", ok, false},
        {"one member without an id", {ok.today, 2, " ", 1, {}, UpdateDate::Manual, 0, 1}, true},
        {"one member with an id", {ok.today, 2, "A1", 1, {}, UpdateDate::Manual, 0, 1}, false},
        {"one product without a code", {ok.today, 1, {}, 2, {}, UpdateDate::Manual, 0, 1}, true},
        {"no date column", {ok.today, 1, {}, 1, {}, UpdateDate::None, 0, 1}, true},
        {"days below 0", {ok.today, 1, {}, 1, {}, UpdateDate::Payroll, -1, 1}, true},
        {"no order", {ok.today, 1, {}, 1, {}, UpdateDate::Payroll, 0, 0}, true},
    };
    for (const auto& c : overdue) EXPECT_EQ(refusal(c.r), c.refused ? kMissing : QString()) << c.what;

    // The fourth field is the kind: 1 is by term and needs days above 0, 2 is by cut-off and
    // accepts 0. The condition is required, even when it is "99".
    const struct { const char* what; MaturityRequest r; bool refused; } due[] = {
        {"by cut-off, days ignored", {QDate(2024, 6, 3), 1, {}, 2, 0, "99"}, false},
        {"by term with 0 days", {QDate(2024, 6, 3), 1, {}, 1, 0, "99"}, true},
        {"by term with 5 days", {QDate(2024, 6, 3), 1, {}, 1, 5, "99"}, false},
        {"one product without a code", {QDate(2024, 6, 3), 2, {}, 2, 0, "99"}, true},
        {"no condition", {QDate(2024, 6, 3), 1, {}, 2, 0, ""}, true},
    };
    for (const auto& c : due) EXPECT_EQ(refusal(c.r), c.refused ? kMissing : QString()) << c.what;
}

// The bound is the working date less the days, to its 23:59:59; the days overdue are
// whole days from the date's day; an instance without the date is never listed.
TEST_P(DueReportsTest, OverdueBoundsAndDays) {
    addProduct("0010", "Ahorro");
    addProduct("0020", "Aporte");
    addMember("A1", "MORA        SOLIS       ANA");
    addMember("B2", "ARAYA       VEGA        LUIS");
    addInstance("A1", "0010", "001", at(4, 24, 10));          // 40 days
    addInstance("A1", "0020", "001", at(5, 4, 23, 59, 59));   // 30 days
    addInstance("B2", "0010", "001", at(5, 5));               // 29 days
    addInstance("B2", "0020", "001", at(6, 3, 23, 59, 59));   // today
    addInstance("B2", "0010", "002", at(6, 4));               // tomorrow
    addInstance("B2", "0020", "002", {}, at(1, 1));           // no manual date

    // With 30 days the limit is 4 May 23:59:59, which takes in the instance dated that very second
    // and leaves out the one at 5 May 00:00; 29 days lets that one in. With 0 days the limit is
    // the end of 3 June, so today's is listed with 0 and tomorrow's is not. The expected order
    // differs by case: 1 goes product by product, while 3 goes from the fewest days overdue to the
    // most.
    const struct { int days; int members; const char* member; int products; const char* product; int order;
                   QStringList listed; QList<qint64> overdue; } cases[] = {
        {30, 1, "", 1, "", 1, {"A1 0010-001", "A1 0020-001"}, {40, 30}},
        {45, 1, "", 1, "", 1, {}, {}},
        {29, 1, "", 1, "", 3, {"B2 0010-001", "A1 0020-001", "A1 0010-001"}, {29, 30, 40}},
        {0, 1, "", 1, "", 1, {"A1 0010-001", "B2 0010-001", "A1 0020-001", "B2 0020-001"}, {40, 29, 30, 0}},
        {0, 2, "B2", 1, "", 1, {"B2 0010-001", "B2 0020-001"}, {29, 0}},
        {0, 1, "", 2, "0020", 2, {"B2 0020-001", "A1 0020-001"}, {0, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days, order " << c.order);
        const OverdueRequest r{today, c.members, c.member, c.products, c.product, UpdateDate::Manual, c.days, c.order};
        Cursor rows;
        ASSERT_TRUE(overdueQuotas(conn(), r, &rows)) << conn().lastError().toStdString();
        EXPECT_EQ(keys(rows), c.listed);
        QList<qint64> days;
        for (int i = 0; i < rows.rowCount(); ++i) days << rows.value(i, "nnumcantdi").toInt();
        // Days are counted between calendar dates, not as elapsed time: 4 May 23:59:59 gives 30,
        // although barely 29 full days separate it from the start of 3 June.
        EXPECT_EQ(days, c.overdue);
    }
    Cursor rows;
    // The same rows by the other date: one instance alone has a payroll date, and it is the one
    // that the manual cases above never list.
    ASSERT_TRUE(overdueQuotas(conn(), {today, 1, {}, 1, {}, UpdateDate::Payroll, 0, 1}, &rows));
    EXPECT_EQ(keys(rows), QStringList({"B2 0020-002"})) << "by the payroll date";
    EXPECT_TRUE(rows.hasColumn("dfecactpla"));
    EXPECT_EQ(rows.value(0, "cnombreaso").toString(), "ARAYA VEGA LUIS");
}

// By term: either date inside [today 00:00, today + days 23:59:59]; by cut-off: either on
// or after today 00:00; the condition "99" lists every member.
TEST_P(DueReportsTest, MaturityWindows) {
    addProduct("0010", "Ahorro");
    addMember("A1", "MORA ANA", "01");
    addMember("B2", "VEGA LUIS", "02");
    addInstance("A1", "0010", "001", at(6, 2, 23, 59, 59), at(6, 8, 23, 59, 59));   // payroll date inside
    addInstance("A1", "0010", "002", at(6, 9));                                    // after the window
    addInstance("B2", "0010", "003", at(6, 3));                                    // first instant
    addInstance("B2", "0010", "004", {}, {});                                      // no dates
    addInstance("B2", "0010", "005", at(6, 2, 23, 59, 59), at(5, 1));              // past

    // With 5 days the window ends on 8 June 23:59:59. Instance 001 enters by its payroll date at
    // that last second although its manual date is one second too early, and 002, at 9 June 00:00,
    // needs 6 days. Kind 2 has no upper limit, so 002 is listed with 0 days. Condition "02" then
    // drops both of A1's rows and leaves 003.
    const struct { int kind; int days; const char* condition; QStringList listed; } cases[] = {
        {1, 5, "99", {"A1 0010-001", "B2 0010-003"}},
        {1, 6, "99", {"A1 0010-001", "A1 0010-002", "B2 0010-003"}},
        {2, 0, "99", {"A1 0010-001", "A1 0010-002", "B2 0010-003"}},
        {2, 0, "02", {"B2 0010-003"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.days << " days, condition " << c.condition);
        Cursor rows;
        ASSERT_TRUE(maturities(conn(), {today, 1, {}, c.kind, c.days, c.condition}, &rows)) << conn().lastError().toStdString();
        EXPECT_EQ(keys(rows), c.listed);
    }
}

// An empty code asks for every product. Tier 002 is inserted before 001, so finding 001 first
// proves that the query sorts.
TEST_P(DueReportsTest, RateTiersOfOneOrEveryProduct) {
    addProduct("0010", "Ahorro");
    addProduct("0020", "Sin tasas");
    exec("INSERT INTO detipotasa (ccoddeducc, ccoditasas, cdestiptas, nrangoinic, nrangofina, nporcetasa) VALUES"
         " ('0010', '002', 'Alta', 1000, 99999, 6.5), ('0010', '001', 'Baja', 0, 999.99, 4)");
    Cursor rows;
    ASSERT_TRUE(rateTiers(conn(), {}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.value(0, "ccoditasas").toString(), "001");
    EXPECT_EQ(rows.value(1, "nporcetasa").toDecimal().toString(2), "6.50");
    EXPECT_EQ(rows.value(0, "cdesdeducc").toString(), "Ahorro");
    // The cursor still holds the two rows of the first call, so an empty result also shows that a
    // new query replaces them.
    ASSERT_TRUE(rateTiers(conn(), "0020", &rows));
    EXPECT_TRUE(rows.isEmpty()) << "a product without tiers is not listed";
}

}  // namespace
