// What a writer meets when another workstation holds the row it needs, on PostgreSQL (a
// real second session): a deadlock broken by the server in the middle of a bank note's
// save makes the save again, which then stands once; a lock given up inside a caller's
// transaction (the entry type's counter, the account's balances) tells the layer's line,
// which says to try again.
#include "formas/banks/requests/RequestsFixture.h"

#include "CashInvariants.h"
#include "ForwardingConnection.h"
#include "TestDb.h"
#include "formas/accounting/entries/JournalEntryWriter.h"
#include "formas/banks/documents/BankDocumentSave.h"
#include "services/BankBalance.h"

#include <chrono>
#include <thread>

namespace {

const char* const kBusy = "La base de datos está ocupada por otra estación; intente de nuevo.";

class AnotherStationHoldsTheRowTest : public RequestsTest {
protected:
    void SetUp() override {
        RequestsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!isPg()) GTEST_SKIP() << "another session holding a row needs the server";
        exec("INSERT INTO cotipasien (ctipasient, cdesasien, cutilconta, cmanconsec, nconsecuti) VALUES ('CHQ', 'Cheques', 'S', 'S', 40)");
        exec("UPDATE bactasbanc SET ctipasient = 'CHQ', cformconti = 'N', cgenasicon = 'S', caplasiban = 'N', cemicomndb = 'N',"
             " nsaldactu = 1000, nconsecndb = 700 WHERE cctabancar = '1'");
    }
    static bankdocs::DocumentInput debitNote() {
        bankdocs::DocumentInput d;
        d.ccodibanca = QStringLiteral("01");
        d.cnombbanca = QStringLiteral("Banco Nacional");
        d.cctabancar = QStringLiteral("1");
        d.ctipodocum = QStringLiteral("NDB");
        d.nnumdocume = 1;
        d.movementDate = d.workingDate = QDate::currentDate();
        d.nmontomovi = Decimal(25);
        d.cbenefbanc = QStringLiteral("JUAN PEREZ");
        d.description = QStringLiteral("Comisión");
        d.user = QStringLiteral("ANA");
        for (const auto& [account, debit] : {std::pair{"110101", false}, std::pair{"550101", true}}) {
            bankdocs::DocumentLine l;
            l.ccuentacon = QString::fromLatin1(account);
            (debit ? l.nmontodebe : l.nmontohabe) = Decimal(25);
            l.cdetalleli = QStringLiteral("Detalle");
            l.ntipocambi = Decimal(1);
            d.lines.push_back(l);
        }
        return d;
    }
    // Waits until a session of this database waits for a row lock; false after 10 s.
    bool someoneWaits() {
        for (int i = 0; i < 1000; ++i) {
            if (number("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'") > 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

// The save holds the account's row and waits for the entry type's counter, which another
// workstation holds; that one then asks for the account's row. The server breaks the
// circle by refusing the save (it waited first); the save runs again once the other has
// committed, and the note stands once, with one entry and one move of the balance.
TEST_P(AnotherStationHoldsTheRowTest, ADeadlockedSaveIsMadeAgainAndStandsOnce) {
    auto station = scratch().openAnother();
    auto other = scratch().openAnother();
    ASSERT_TRUE(station && other);
    // The save's session looks for the circle first; the other one only much later.
    station->exec(QStringLiteral("SET deadlock_timeout = '200ms'"));
    other->exec(QStringLiteral("SET deadlock_timeout = '10s'"));
    ForwardingConnection watched(*station);
    int claims = 0;
    watched.afterStatement = [&claims](const QString& sql) {
        claims += sql.startsWith(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu WHERE")) ? 1 : 0;
    };
    ASSERT_TRUE(other->begin());
    ASSERT_TRUE(other->exec(QStringLiteral("UPDATE cotipasien SET nconsecuti = nconsecuti WHERE ctipasient = 'CHQ'")));
    bankdocs::SaveResult saved;
    std::thread save([&] { saved = bankdocs::BankDocumentSave(watched, Installation::fixed({})).save(debitNote()); });
    ASSERT_TRUE(someoneWaits());
    // Blocks until the server has refused the save; then commits, and the save's second
    // run goes on.
    const bool otherWrote = other->exec(QStringLiteral("UPDATE bactasbanc SET nsaldactu = nsaldactu WHERE cctabancar = '1'"));
    const bool otherCommitted = other->commit();
    save.join();
    EXPECT_TRUE(otherWrote) << other->lastError().toStdString();
    EXPECT_TRUE(otherCommitted);
    ASSERT_TRUE(saved.ok) << saved.message.text.toStdString();
    EXPECT_EQ(claims, 2) << "the save ran twice";
    EXPECT_EQ(saved.nnumdocume, 700);
    EXPECT_EQ(number("SELECT COUNT(*) FROM baencadocu WHERE ctipodocum = 'NDB'"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM coasientos WHERE ctipasient = 'CHQ'"), 1);
    EXPECT_EQ(number("SELECT nconsecuti FROM cotipasien WHERE ctipasient = 'CHQ'"), 41);
    EXPECT_EQ(number("SELECT nconsecndb FROM bactasbanc WHERE cctabancar = '1'"), 701);
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 975.0);
    EXPECT_CASH_INVARIANTS(conn());
}

// Inside a caller's transaction nothing can be made again: a row another workstation
// holds past the session's lock wait is told with the layer's line first, then the
// writer's own message, and the caller rolls back.
TEST_P(AnotherStationHoldsTheRowTest, ARowHeldPastTheWaitIsToldWithTheLayersLine) {
    struct Case {
        const char* name;
        const char* held;   // what the other workstation holds
        std::function<QString(Connection&)> write;   // the writer's message
        const char* ours;
    };
    const Case cases[] = {
        {"the entry type's counter", "UPDATE cotipasien SET nconsecuti = nconsecuti WHERE ctipasient = 'CHQ'",
         [](Connection& c) { return JournalEntryWriter(c).drawNumber(QStringLiteral("CHQ")).message; },
         "Error al seleccionar el consecutivo"},
        {"the account's balances", "UPDATE bactasbanc SET nsaldactu = nsaldactu WHERE cctabancar = '1'",
         [](Connection& c) {
             QString error;
             bankbalance::apply(c, QStringLiteral("1"), {Decimal(-5), Decimal(), Decimal()}, &error);
             return error;
         },
         "No se pudieron actualizar los saldos de la cuenta bancaria 1."},
    };
    auto station = scratch().openAnother();
    auto other = scratch().openAnother();
    ASSERT_TRUE(station && other);
    ASSERT_TRUE(station->exec(QStringLiteral("SET lock_timeout = '200ms'")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(other->begin());
        ASSERT_TRUE(other->exec(QString::fromLatin1(c.held)));
        ASSERT_TRUE(station->begin());
        const QString message = c.write(*station);
        station->rollback();
        other->rollback();
        EXPECT_TRUE(message.contains(QString::fromUtf8(kBusy))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.ours))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("lock timeout"))) << "the engine's text kept: " << message.toStdString();
    }
    EXPECT_EQ(accountColumn("nsaldactu", "1").toDouble(), 1000.0);
}

VELNOR_DB_TEST_SUITE(AnotherStationHoldsTheRowTest);

}  // namespace
