// A draft claimed by a receipt and moved to history: the copies in the live shapes, the
// applied stamp and status, the checked deletes, and two desks applying one draft.
#include "support/TestDb.h"

#include "formas/cashdesk/apply/loans/DraftHistory.h"

#include <QDateTime>
#include <chrono>
#include <thread>

namespace {

using namespace cashdesk::apply::loans;

const QDateTime kStamp(QDate(2024, 3, 20), QTime(10, 15, 30));

class DraftHistoryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addDraft(7, "AS-7");
        addDraft(8, "AS-8");   // another draft, which nothing here may touch
    }
    void exec(const QString& sql, const Params& p = {}) { ASSERT_TRUE(conn().exec(sql, p)) << conn().lastError().toStdString(); }
    qint64 count(const QString& sql) { return conn().scalar(sql).toInt(); }
    void addDraft(qint64 number, const char* entry) {
        const QString e = QString::fromLatin1(entry);
        exec("INSERT INTO cagirotran (nconstrans, cidasociad, cnumoperac, corigdeduc, nmontotran, namorprinc, ninteresco,"
             " cstatustra, cmovianula, dfechacrea, cnumasient, cobservaci)"
             " VALUES (?, '100', 'OP1', 'CR', 150, 120, 30, 'P', 'N', ?, ?, 'Giro de prueba')",
             {number, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), e});
        exec("INSERT INTO cagirocarg (nconstrans, ccodigocar, nmontocarg) VALUES (?, 'C1', 5), (?, 'C2', 2.50)", {number, number});
        exec("INSERT INTO caasientos (cnumasient, nconstrans) VALUES (?, ?)", {e, number});
        exec("INSERT INTO cadetasien (cnumasient, ccuentacon, ctipomovim, nmontomovi, cdocurefer, cdetalleli, ntipocambi,"
             " cidasociad) VALUES (?, '1-01', 'DB', 150, 'G', 'Giro', 1, '100'), (?, '2-01', 'CR', 150, 'G', 'Giro', 1, '100')",
             {e, e});
    }
    QString live(qint64 number) {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM cagirotran WHERE nconstrans = %1").arg(number)))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM cagirocarg WHERE nconstrans = %1").arg(number)))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM caasientos WHERE nconstrans = %1").arg(number)))
            .arg(count(QStringLiteral("SELECT COUNT(*) FROM cadetasien d JOIN caasientos a ON a.cnumasient = d.cnumasient"
                                      " WHERE a.nconstrans = %1")
                           .arg(number)));
    }
};

TEST_P(DraftHistoryTest, MovesTheDraftItsChargesAndItsEntryToHistory) {
    Transaction tx(conn());
    QString mensaje;
    ASSERT_TRUE(claimDraft(conn(), 7, &mensaje)) << mensaje.toStdString();
    ASSERT_TRUE(actualizar_giroshistorico(conn(), 7, kStamp, &mensaje)) << mensaje.toStdString();
    ASSERT_TRUE(tx.commit());

    Cursor h;
    ASSERT_TRUE(conn().exec("SELECT nconstrans, cstatustra, dfechaapli, dfechacrea, nmontotran, namorprinc, cnumasient,"
                            " cobservaci FROM cahgirotra",
                            {}, &h));
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.value("nconstrans").toInt(), 7);
    EXPECT_EQ(h.value("cstatustra").toString(), "A");
    EXPECT_EQ(h.value("dfechaapli").toDateTime(), kStamp);
    EXPECT_EQ(h.value("dfechacrea").toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    EXPECT_EQ(h.value("nmontotran").toDecimal(), Decimal(150));
    EXPECT_EQ(h.value("namorprinc").toDecimal(), Decimal(120));
    EXPECT_EQ(h.value("cnumasient").toString(), "AS-7");
    EXPECT_EQ(h.value("cobservaci").toString(), "Giro de prueba");
    EXPECT_EQ(count("SELECT COUNT(*) FROM cahgirocar WHERE nconstrans = 7"), 2);
    EXPECT_EQ(count("SELECT SUM(nmontocarg) * 100 FROM cahgirocar"), 750);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cahasiento WHERE nconstrans = 7 AND cnumasient = 'AS-7'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cahdetasie WHERE cnumasient = 'AS-7'"), 2);
    EXPECT_EQ(live(7), "0/0/0/0");
    EXPECT_EQ(live(8), "1/2/1/2");
}

// A draft no longer waiting (applied, annulled, or not there) is refused with the
// desk's message, and nothing is moved.
TEST_P(DraftHistoryTest, ClaimRefusesADraftThatIsNotWaiting) {
    exec("UPDATE cagirotran SET cmovianula = 'S' WHERE nconstrans = 8");
    const QString before = testdb::snapshot(conn());
    for (qint64 number : {qint64(8), qint64(99)}) {
        QString mensaje;
        EXPECT_FALSE(claimDraft(conn(), number, &mensaje)) << number;
        EXPECT_EQ(mensaje, draftAlreadyAppliedMessage());
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// A draft already gone from the live table fails the move (it must not pass as moved),
// and a charge row that disappears under the copy fails the checked delete.
TEST_P(DraftHistoryTest, MoveFailsWhenTheLiveRowsAreNotWhatWasCopied) {
    {
        Transaction tx(conn());
        QString mensaje;
        EXPECT_FALSE(actualizar_giroshistorico(conn(), 99, kStamp, &mensaje));
        EXPECT_EQ(mensaje, draftAlreadyAppliedMessage());
    }
    // A trigger stands in for another workstation removing a charge between copy and
    // delete: the delete then removes fewer rows than were copied.
    exec(isPg() ? "CREATE FUNCTION gone_charge() RETURNS trigger AS $$ BEGIN DELETE FROM cagirocarg WHERE nconstrans ="
                  " NEW.nconstrans AND ccodigocar = 'C2'; RETURN NEW; END $$ LANGUAGE plpgsql"
                : "CREATE TRIGGER gone_charge AFTER INSERT ON cahgirocar WHEN NEW.ccodigocar = 'C2' BEGIN"
                  " DELETE FROM cagirocarg WHERE nconstrans = NEW.nconstrans AND ccodigocar = 'C2'; END");
    if (isPg())
        exec("CREATE TRIGGER gone_charge AFTER INSERT ON cahgirocar FOR EACH ROW WHEN (NEW.ccodigocar = 'C2')"
             " EXECUTE FUNCTION gone_charge()");
    const QString before = testdb::snapshot(conn());
    {
        Transaction tx(conn());
        QString mensaje;
        EXPECT_FALSE(actualizar_giroshistorico(conn(), 7, kStamp, &mensaje));
        EXPECT_TRUE(mensaje.contains("cambió mientras se aplicaba")) << mensaje.toStdString();
    }
    EXPECT_EQ(testdb::snapshot(conn()), before);
}

// Two desks apply one draft: the second waits for the first's claim, then finds the
// draft in history and is refused, leaving nothing of its own.
TEST_P(DraftHistoryTest, TwoDesksApplyingOneDraftOneIsRefused) {
    auto a = scratch().openAnother();
    auto b = scratch().openAnother();
    ASSERT_TRUE(a && b);
    Transaction first(*a);
    QString mensajeA, mensajeB;
    ASSERT_TRUE(claimDraft(*a, 7, &mensajeA)) << mensajeA.toStdString();
    ASSERT_TRUE(actualizar_giroshistorico(*a, 7, kStamp, &mensajeA)) << mensajeA.toStdString();

    bool claimedB = true;
    std::thread second([&] {
        Transaction tx(*b);
        if (!tx.ok()) {
            mensajeB = b->lastError();
            return;
        }
        claimedB = claimDraft(*b, 7, &mensajeB) && actualizar_giroshistorico(*b, 7, kStamp, &mensajeB) && tx.commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(first.commit());
    second.join();

    EXPECT_FALSE(claimedB);
    EXPECT_EQ(mensajeB, draftAlreadyAppliedMessage());
    EXPECT_EQ(count("SELECT COUNT(*) FROM cahgirotra WHERE nconstrans = 7"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM cahgirocar WHERE nconstrans = 7"), 2);
    EXPECT_EQ(live(7), "0/0/0/0");
}

VELNOR_DB_TEST_SUITE(DraftHistoryTest);

}  // namespace
