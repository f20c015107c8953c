// The bulk runs' entry checks answer as the journal writer does: an entry of a shape
// checked already is refused for the values that vary between a run's entries (a
// negative amount, a reference or a member too wide, an amount beyond its column), and
// an entry whose texts differ is checked in full again.
#include "formas/savings/runs/EntryChecks.h"

#include "TestDb.h"

namespace {

using savings::bulk::EntryChecks;

class EntryChecksTest : public DbTest {};
VELNOR_DB_TEST_SUITE(EntryChecksTest);

NewEntry entry(const QString& member, const char* amount, const QString& reference) {
    NewEntry e;
    e.ctipasient = QStringLiteral("010");
    e.description = QStringLiteral("Traspaso del Asociado ") + member;
    e.secondDescription = QStringLiteral("CAMBIO GLOBAL");
    e.dfechaasie = e.dfechacrea = QDateTime(QDate(2024, 6, 3), QTime(9, 0));
    e.cusuariosi = QStringLiteral("ANA");
    const Decimal value = Decimal::fromString(QString::fromLatin1(amount));
    EntryLine db{QStringLiteral("1-101"), QStringLiteral("DB"), value, reference, QStringLiteral("Retiro de principal")};
    EntryLine cr{QStringLiteral("2-201"), QStringLiteral("CR"), value, reference, QStringLiteral("Ingreso de principal")};
    db.cidasociad = cr.cidasociad = member;
    e.lines = {db, cr};
    return e;
}

TEST_P(EntryChecksTest, AnswersAsTheWriterForEveryEntryOfARun) {
    Transaction tx(conn());
    ASSERT_TRUE(tx.ok());
    JournalEntryWriter writer(conn());
    EntryChecks checks(conn(), writer);
    const NewEntry first = entry(QStringLiteral("1-100"), "1000.00", QStringLiteral("40"));
    ASSERT_TRUE(checks.check(first).ok);

    NewEntry otherAccount = entry(QStringLiteral("1-200"), "5.00", QStringLiteral("42"));
    otherAccount.lines[1].ccuentacon.clear();
    NewEntry otherUser = entry(QStringLiteral("1-200"), "5.00", QStringLiteral("42"));
    otherUser.cusuariosi = QString(60, u'U');
    const struct {
        const char* what;
        NewEntry entry;
    } cases[] = {
        {"the same shape, other values", entry(QStringLiteral("1-200"), "5.00", QStringLiteral("42"))},
        {"a negative amount", entry(QStringLiteral("1-200"), "-5.00", QStringLiteral("42"))},
        {"an amount beyond its column", entry(QStringLiteral("1-200"), "99999999999999999.00", QStringLiteral("42"))},
        {"a reference too wide", entry(QStringLiteral("1-200"), "5.00", QString(26, u'9'))},
        {"a member too wide", entry(QString(21, u'M'), "5.00", QStringLiteral("42"))},
        {"a line without its account", otherAccount},
        {"a user too wide", otherUser},
        {"the first entry again", first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto expected = writer.check(c.entry);
        const auto got = checks.check(c.entry);
        EXPECT_EQ(got.ok, expected.ok);
        EXPECT_EQ(got.step, expected.step);
        EXPECT_EQ(got.message, expected.message);
    }
    // The refusals are the writer's: only the first and the same-shape entries pass.
    EXPECT_TRUE(checks.check(cases[0].entry).ok);
    for (size_t i = 1; i + 1 < std::size(cases); ++i) EXPECT_FALSE(checks.check(cases[i].entry).ok) << cases[i].what;
}

}  // namespace
