// The interest-paid date moved by an interest payment: the date rules as a table, and the
// write that happens only inside the caller's transaction and never for a loan without a
// payment frequency.
#include "formas/cashdesk/window/WindowFixture.h"

#include "formas/cashdesk/capture/extraordinary/InterestPaidDate.h"

using namespace cashdesk::capture::extraordinary;

namespace {

// Checks the date arithmetic as a pure function, with one row per rule; the fixture further down
// then checks that met_fepaginte stores such a date under the caller's transaction.
TEST(InterestPaidDate, DateRules) {
    struct Case {
        const char* name;
        int frequency;
        QDate base;
        int instalment, period;
        const char* paid;
        QDate expected;
    };
    const QDate cut(2026, 4, 15);
    // The period's interest over the frequency gives the interest per day, 300 / 30 = 10, and the
    // payment is turned into days: 105 is 10.5, rounded to 11, so 1 March becomes 12 March. A
    // partial payment stops at frequency less one: 299 rounds to 30 days, is held at 29 and lands
    // on 30 March, which then counts as the 31st.
    const Case cases[] = {
        {"instalment paid whole: the cut-off date", 30, {2026, 3, 15}, 300, 300, "300", cut},
        {"10 a day, 100 paid: 10 days", 30, {2026, 3, 15}, 300, 300, "100", {2026, 3, 25}},
        {"30 January is 31 January: end of February", 30, {2026, 1, 30}, 300, 300, "295", {2026, 2, 28}},
        {"31 January in a leap year", 30, {2028, 1, 31}, 300, 300, "295", {2028, 2, 29}},
        {"31 January, 28 days only: plain days", 30, {2026, 1, 31}, 300, 300, "280", {2026, 2, 28}},
        {"a new 30 May becomes 31 May", 30, {2026, 5, 20}, 300, 300, "100", {2026, 5, 31}},
        {"a new 30 April stays", 30, {2026, 4, 20}, 300, 300, "100", {2026, 4, 30}},
        {"a base 30 March counts from the 31st", 30, {2026, 3, 30}, 300, 300, "50", {2026, 4, 5}},
        {"days rounded half away from zero: 10.5 is 11", 30, {2026, 3, 1}, 300, 300, "105", {2026, 3, 12}},
        {"more than the full days: frequency less one", 30, {2026, 3, 1}, 300, 300, "299", {2026, 3, 31}},
        {"no period interest: frequency less one", 30, {2026, 6, 1}, 10, 0, "5", {2026, 6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = newInterestPaidDate(c.frequency, c.base, {Decimal(c.instalment), Decimal(c.period), cut},
                                           Decimal::fromString(QString::fromLatin1(c.paid)));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(*d, c.expected);
    }
    // A partial payment cannot be turned into days with frequency 0, so there is no date. Paying
    // the whole 300 is decided earlier and returns the cut-off date.
    EXPECT_FALSE(newInterestPaidDate(0, {2026, 3, 15}, {Decimal(300), Decimal(300), cut}, Decimal(100)).has_value());
    EXPECT_EQ(newInterestPaidDate(0, {2026, 3, 15}, {Decimal(300), Decimal(300), cut}, Decimal(300)), cut)
        << "a whole instalment needs no frequency";
}

class InterestPaidDateWrite : public WindowTest {
protected:
    // Every loan starts from 15 March 2026, so an unchanged date is easy to recognise.
    void addLoan(const char* operation, int frequency) {
        exec("INSERT INTO crprestamo (cnumoperac, nfrecupago, dfepaginte) VALUES (?, ?, ?)",
             {QString::fromLatin1(operation), frequency, QDateTime(QDate(2026, 3, 15), QTime(0, 0))});
    }
    // Reads the stored column back and drops its time part; a failing query is reported by the
    // EXPECT.
    QDate paidUpTo(const char* operation) {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT dfepaginte FROM crprestamo WHERE cnumoperac = ?", {QString::fromLatin1(operation)}, &r));
        return r.value(0, "dfepaginte").toDate();
    }
};

TEST_P(InterestPaidDateWrite, WritesOnlyInsideTheCallersTransaction) {
    addLoan("OP-1", 30);
    addLoan("OP-0", 0);
    const InstalmentInterest instalment{Decimal(300), Decimal(300), QDate(2026, 4, 15)};
    QString error;
    // No transaction is open yet: the call must refuse and leave the row as it was.
    EXPECT_FALSE(met_fepaginte(conn(), QStringLiteral("OP-1"), instalment, Decimal(100), &error));
    EXPECT_EQ(error, outsideTransactionMessage());
    EXPECT_EQ(paidUpTo("OP-1"), QDate(2026, 3, 15));

    ASSERT_TRUE(conn().begin());
    EXPECT_TRUE(met_fepaginte(conn(), QStringLiteral("OP-1"), instalment, Decimal(100), &error));
    // Frequency 0 with 100 of 300 paid has no date to write. The refusal returns false and leaves
    // the transaction usable, as the commit below shows.
    EXPECT_FALSE(met_fepaginte(conn(), QStringLiteral("OP-0"), instalment, Decimal(100), &error));
    EXPECT_EQ(error, noFrequencyMessage(QStringLiteral("OP-0")));
    // No loan OP-9 was added, so the call fails for want of a row.
    EXPECT_FALSE(met_fepaginte(conn(), QStringLiteral("OP-9"), instalment, Decimal(100), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(conn().commit());
    // 100 paid at 10 a day is 10 days, from 15 to 25 March.
    EXPECT_EQ(paidUpTo("OP-1"), QDate(2026, 3, 25));
    EXPECT_EQ(paidUpTo("OP-0"), QDate(2026, 3, 15)) << "nothing written without a frequency";
}

VELNOR_DB_TEST_SUITE(InterestPaidDateWrite);

}  // namespace
