// The store of an employer's cut-off date: the first slot of the payroll type, client
// 0368's consecutive (same year, later year, none, padded), a null date, the refusal
// outside a transaction and a failed store that leaves the row as it was.
#include "support/TestDb.h"
#include "DbPrinters.h"
#include "ScriptedDialogs.h"
#include "services/PayrollCutOffStore.h"

namespace {

// Seeds one employer row per test, writes cut-off dates through cutoff::putfechacorte and reads
// the slot's columns back as text. store() opens and commits its own transaction, so the refusal
// outside one is tested by calling putfechacorte directly. slotValues() and several updates carry
// no WHERE clause and therefore rely on asinttrab holding just the seeded row. Steps within a test
// build on the row as the previous step left it.
class PayrollCutOffStoreTest : public DbTest {
protected:
    void SetUp() override {
        // The insert names neither dFecCorte2 nor a consecutive column, so slot 2 reads back
        // without a valid date and the consecutives read as null until a store writes one.
        DbTest::SetUp();
        // Slots 1 and 3 both hold type "01"; slot 2 holds "02".
        ASSERT_TRUE(conn().exec("INSERT INTO asinttrab (cinstasoc, cnombinsti, ccodplani1, dFecCorte1, ccodplani2, "
                                "ccodplani3, dFecCorte3) VALUES ('0000000001', 'Ministerio', '01', ?, '02', '01', ?)",
                                {QDate(2010, 1, 31), QDate(2009, 12, 31)}))
            << conn().lastError().toStdString();
    }
    // Commits only when the store succeeds; on a refusal the transaction goes out of scope
    // uncommitted, which the snapshot comparisons below depend on.
    cutoff::StoreResult store(const QString& client, const QDate& d, int slot = 1) {
        Transaction tx(conn());
        cutoff::StoreResult r = cutoff::putfechacorte(conn(), client, d, QStringLiteral("0000000001"), slot);
        if (r.ok) {
            EXPECT_TRUE(tx.commit());
        }
        return r;
    }
    // Both %1 markers take the same slot number, so the date and consecutive come from one slot,
    // joined as in "28/02/2010|8". A NULL consecutive is spelled "null" to tell it apart from an
    // empty string.
    QString slotValues(int slot) {
        Cursor c;
        conn().exec(QStringLiteral("SELECT dFecCorte%1, cconsplan%1 FROM asinttrab").arg(slot), {}, &c);
        return c.value(0, 0).toDate().toString(u"dd/MM/yyyy") + u'|' +
               (c.value(0, 1).isNull() ? QStringLiteral("null") : c.value(0, 1).toString());
    }
};
VELNOR_DB_TEST_SUITE(PayrollCutOffStoreTest);

TEST_P(PayrollCutOffStoreTest, TheFirstSlotOfTheType) {
    // Type "01" sits in slots 1 and 3; the date of January 2010, not December 2009, shows that the
    // lower slot was taken.
    const cutoff::Slot s = cutoff::slotOfType(conn(), QStringLiteral("0000000001"), QStringLiteral("01"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(s.stored, QDate(2010, 1, 31));
    const cutoff::Slot second = cutoff::slotOfType(conn(), QStringLiteral("0000000001"), QStringLiteral("02"));
    EXPECT_EQ(second.number, 2);
    EXPECT_FALSE(second.stored.isValid());
    // Number 0 means no slot, whether the type or the employer is unknown.
    EXPECT_EQ(cutoff::slotOfType(conn(), QStringLiteral("0000000001"), QStringLiteral("09")).number, 0);
    EXPECT_EQ(cutoff::slotOfType(conn(), QStringLiteral("0000000002"), QStringLiteral("01")).number, 0);

    // The number found by the lookup goes straight into the store, and slot 3, of the same type,
    // must keep its date.
    ASSERT_TRUE(store(QStringLiteral("0101"), QDate(2010, 2, 28), s.number).ok);
    EXPECT_EQ(slotValues(1), "28/02/2010|null") << "no consecutive outside client 0368";
    EXPECT_EQ(slotValues(3), "31/12/2009|null");
}

// The employer's change of cut-off day as the run loads it drives the variant rules.
TEST_P(PayrollCutOffStoreTest, TheEmployersChangeOfDay) {
    cutoff::Rules r{QStringLiteral("N"), 30, QStringLiteral("0190"), QStringLiteral("0000000001"), true};
    r.change = cutoff::cutOffChangeOf(conn(), QStringLiteral("0000000001"));
    EXPECT_FALSE(r.change->changes);
    // Without a change of day, the cut-off after 28/02/2011 is the month's end, 31/03/2011.
    EXPECT_EQ(cutoff::nextCutOff(r, QDate(2011, 2, 28)), QDate(2011, 3, 31));
    ASSERT_TRUE(conn().exec("UPDATE asinttrab SET ccambiofec = 'S', dfeincamfe = ?", {QDate(2011, 3, 15)}));
    // The change is loaded again after the update so that the rules see it: the day of 15/03/2011
    // gives 15, and the next cut-off moves from 31 to 15 March.
    r.change = cutoff::cutOffChangeOf(conn(), QStringLiteral("0000000001"));
    EXPECT_TRUE(r.change->changes);
    EXPECT_EQ(r.change->day, 15);
    EXPECT_EQ(cutoff::nextCutOff(r, QDate(2011, 2, 28)), QDate(2011, 3, 15));
}

TEST_P(PayrollCutOffStoreTest, ConsecutivesOfClient0368) {
    // The expected text has the form slotValues() returns. A null pointer in stored stands for a
    // NULL column, unlike "", and "0009" gives 10 because the consecutive is counted as a number
    // and loses its padding.
    const struct { const char* what; const char* stored; QDate storedDate; QDate newDate; const char* expected; } cases[] = {
        {"same year", "7", QDate(2010, 1, 31), QDate(2010, 2, 28), "28/02/2010|8"},
        {"a later year restarts", "7", QDate(2010, 12, 31), QDate(2011, 1, 15), "15/01/2011|1"},
        {"none stored", nullptr, QDate(2010, 1, 31), QDate(2010, 2, 28), "28/02/2010|1"},
        {"empty", "", QDate(2010, 1, 31), QDate(2010, 2, 28), "28/02/2010|1"},
        {"padded", "0009", QDate(2010, 1, 31), QDate(2010, 2, 28), "28/02/2010|10"},
        {"no stored date", "12", QDate(), QDate(2011, 2, 28), "28/02/2011|13"},
    };
    for (const auto& c : cases) {
        // Each case overwrites both the consecutive and the date, so no case depends on the one
        // before it. An invalid date is bound as NULL.
        ASSERT_TRUE(conn().exec("UPDATE asinttrab SET cconsplan1 = ?, dFecCorte1 = ?",
                                {c.stored ? Value(QString::fromLatin1(c.stored)) : Value(), c.storedDate.isValid() ? Value(c.storedDate) : Value()}));
        // The longer code "036801" still counts as client 0368, as does the bare "0368" used after
        // the loop.
        const cutoff::StoreResult r = store(QStringLiteral("036801"), c.newDate);
        EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_EQ(slotValues(1), c.expected) << c.what;
    }
    // Each store counts: a first cut-off and the end of the same run count twice.
    ASSERT_TRUE(store(QStringLiteral("0368"), QDate(2011, 3, 31)).ok);
    // The last case left 13 on a date in 2011, so another date of that year goes on to 14 rather
    // than restarting at 1.
    EXPECT_EQ(slotValues(1), "31/03/2011|14");
}

TEST_P(PayrollCutOffStoreTest, NullDateOutsideATransactionAndFailures) {
    ScriptedDialogs dialogs;
    DialogsInstaller installed(dialogs);
    const QString before = testdb::snapshot(conn());
    EXPECT_TRUE(store(QStringLiteral("0368"), QDate()).ok) << "a null date writes nothing";
    EXPECT_EQ(testdb::snapshot(conn()), before);

    // Called directly because store() would open a transaction.
    const cutoff::StoreResult outside =
        cutoff::putfechacorte(conn(), QStringLiteral("0101"), QDate(2010, 2, 28), QStringLiteral("0000000001"), 1);
    EXPECT_FALSE(outside.ok);
    EXPECT_EQ(outside.message, "La fecha de corte solo se puede grabar dentro de una transacción.");
    EXPECT_FALSE(store(QStringLiteral("0101"), QDate(2010, 2, 28), 5).ok);

    // The lambda ends the transaction, uncommitted, as soon as the result is returned, so none is
    // still open when the trigger is created below.
    const cutoff::StoreResult unknown = [&] {
        Transaction tx(conn());
        return cutoff::putfechacorte(conn(), QStringLiteral("0101"), QDate(2010, 2, 28), QStringLiteral("0000000009"), 1);
    }();
    EXPECT_FALSE(unknown.ok) << "nothing stored is no success";
    // No refusal so far has opened a dialog, so the count of 1 checked below belongs to the
    // consecutive alone.
    EXPECT_TRUE(dialogs.empty());

    // Every change of the employer row fails from here on (a trigger refuses it).
    if (isPg()) {
        // PostgreSQL needs a function behind the trigger, while SQLite raises inside the trigger
        // body. Both raise the text 'refused', which the serverError checks look for.
        ASSERT_TRUE(conn().exec("CREATE FUNCTION refuse_employer() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused';"
                                " END $$ LANGUAGE plpgsql"));
        ASSERT_TRUE(conn().exec("CREATE TRIGGER refuse_employer BEFORE UPDATE ON asinttrab FOR EACH ROW"
                                " EXECUTE FUNCTION refuse_employer()"));
    } else {
        ASSERT_TRUE(conn().exec("CREATE TRIGGER refuse_employer BEFORE UPDATE ON asinttrab"
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const QString refusing = testdb::snapshot(conn());
    // The consecutive cannot be read: the message, nothing written.
    const cutoff::StoreResult unread = store(QStringLiteral("0368"), QDate(2010, 2, 28));
    EXPECT_FALSE(unread.ok);
    // The trigger fires only on updates, so this error shows that the consecutive step itself
    // updates the row before the date is stored.
    EXPECT_TRUE(unread.serverError.contains("refused"));
    ASSERT_EQ(dialogs.count(), 1);
    EXPECT_EQ(dialogs.last().text, "Ocurrieron inconsistencias al consultar el consecutivo de la planilla");
    EXPECT_EQ(dialogs.last().title, "Mensaje del Sistema");
    EXPECT_EQ(dialogs.last().icon, Dialogs::Icon::Stop);
    EXPECT_EQ(testdb::snapshot(conn()), refusing);

    // The update itself fails: the engine's text, the row as it was.
    const cutoff::StoreResult failed = store(QStringLiteral("0101"), QDate(2010, 2, 28), 2);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.serverError.contains("refused"));
    EXPECT_EQ(dialogs.count(), 1) << "the engine's text goes to the caller";
    EXPECT_EQ(testdb::snapshot(conn()), refusing);
}

}  // namespace
