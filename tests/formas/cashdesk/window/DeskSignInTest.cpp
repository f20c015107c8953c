// Signing in to a desk: the desks offered, the password of the signed-in user checked
// with one verification on every path, the failures counted in the database across
// windows with the lock after the third, the audit lines without the typed text, and the
// claim of a desk that only one workstation wins.
#include "WindowFixture.h"

#include "formas/cashdesk/desk/DeskOccupation.h"
#include "formas/cashdesk/window/DeskSignIn.h"

#include <thread>

namespace {

using namespace cashdesk::window;
using Outcome = DeskSignIn::Outcome;

class DeskSignInTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE cadefcajas SET cocupacion = 'D', ccodigousu = ''");
    }
    // A sign-in that counts its verifications and the encodings it was given.
    int verifications = 0;
    QStringList encodings;
    DeskSignIn counted() {
        return DeskSignIn(conn(), [this](const QString& typed, const QString& encoded) {
            ++verifications;
            encodings << encoded;
            return passwords::verify(typed, encoded);
        });
    }
    QStringList auditTexts() { return rows("SELECT caccioneje, cdetallesi FROM gebitacora WHERE cformasist = 'cafpentrar' ORDER BY dfechaapli"); }
};
VELNOR_DB_TEST_SUITE(DeskSignInTest);

TEST_P(DeskSignInTest, OffersOnlyTheFreeDesksAssignedToTheUser) {
    exec("INSERT INTO cadefcajas (ccodigocaj, cdetalleca) VALUES ('002', 'Caja Dos'), ('003', 'Caja Tres')");
    exec("INSERT INTO causrxcaja (ccodusuaca, ccodigocaj) VALUES ('CAJ01', '002'), ('OTRO', '003')");
    std::vector<OfferedDesk> desks;
    ASSERT_TRUE(offeredDesks(conn(), QStringLiteral("CAJ01"), &desks));
    ASSERT_EQ(desks.size(), 2u);
    EXPECT_EQ(desks[0].code, QStringLiteral("001"));
    EXPECT_EQ(desks[1].name, QStringLiteral("Caja Dos"));
    exec("UPDATE cadefcajas SET cocupacion = 'O'");
    ASSERT_TRUE(offeredDesks(conn(), QStringLiteral("CAJ01"), &desks));
    EXPECT_TRUE(desks.empty());
}

// Every attempt costs one verification, whatever the user's row holds: the stored hash
// for a known user, the decoy for an unknown one and for a locked-out one.
TEST_P(DeskSignInTest, EveryAttemptVerifiesOnceAndEvenly) {
    exec("INSERT INTO causuarios (ccodusuaca, cclaveusua, ctipousuar) VALUES ('SUP01', ?, 'S'), ('VACIO', '', 'C')",
         {passwords::hash(QStringLiteral("jefe-2"))});
    struct Case {
        const char* user;
        const char* typed;
        Outcome outcome;
        bool decoy;
    } cases[] = {
        {"CAJ01", "clave-1", Outcome::Accepted, false},  {"CAJ01", "otra", Outcome::Refused, false},
        {"NADIE", "clave-1", Outcome::Refused, true},     {"VACIO", "", Outcome::Refused, true},
        {"SUP01", "jefe-2", Outcome::NotCashier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        verifications = 0;
        encodings.clear();
        DeskSignIn signIn = counted();
        const DeskSignIn::Result r = signIn.check(QString::fromLatin1(c.user), QString::fromLatin1(c.typed), QStringLiteral("001"));
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(verifications, 1);
        ASSERT_EQ(encodings.size(), 1);
        EXPECT_EQ(encodings[0] == passwords::decoy(), c.decoy);
    }
    // Locked out: still one verification, against the decoy, even with the right text.
    exec("UPDATE causuarios SET nintentos = 3, dultintent = ? WHERE ccodusuaca = 'CAJ01'", {conn().serverNow()});
    verifications = 0;
    encodings.clear();
    EXPECT_EQ(counted().check(QStringLiteral("CAJ01"), QStringLiteral("clave-1"), QStringLiteral("001")).outcome,
              Outcome::LockedOut);
    EXPECT_EQ(verifications, 1);
    EXPECT_EQ(encodings.value(0), passwords::decoy());
}

// Two wrong tries in one window and one in the next lock the user out; a lock older than
// five minutes lets the right password in again, which resets the count. Each attempt is
// audited with the desk, and no line holds what was typed.
TEST_P(DeskSignInTest, FailuresCountAcrossWindowsAndLockForFiveMinutes) {
    {
        DeskSignIn window(conn());
        EXPECT_EQ(window.check(QStringLiteral("CAJ01"), QStringLiteral("errada-A"), QStringLiteral("001")).outcome, Outcome::Refused);
        const auto second = window.check(QStringLiteral("CAJ01"), QStringLiteral("errada-B"), QStringLiteral("001"));
        EXPECT_EQ(second.outcome, Outcome::Refused);
        EXPECT_EQ(second.failures, 2);
    }
    DeskSignIn reopened(conn());
    const auto third = reopened.check(QStringLiteral("CAJ01"), QStringLiteral("errada-C"), QStringLiteral("001"));
    EXPECT_EQ(third.outcome, Outcome::LockedOut);
    EXPECT_EQ(third.failures, 3);
    EXPECT_EQ(DeskSignIn(conn()).check(QStringLiteral("CAJ01"), QStringLiteral("clave-1"), QStringLiteral("001")).outcome,
              Outcome::LockedOut);

    exec("UPDATE causuarios SET dultintent = ? WHERE ccodusuaca = 'CAJ01'", {conn().serverNow().addSecs(-6 * 60)});
    EXPECT_EQ(DeskSignIn(conn()).check(QStringLiteral("CAJ01"), QStringLiteral("clave-1"), QStringLiteral("001")).outcome,
              Outcome::Accepted);
    EXPECT_EQ(number("SELECT nintentos FROM causuarios WHERE ccodusuaca = 'CAJ01'"), 0);
    // After the success a failure counts from one again.
    EXPECT_EQ(DeskSignIn(conn()).check(QStringLiteral("CAJ01"), QStringLiteral("errada-D"), QStringLiteral("001")).failures, 1);

    const QStringList audit = auditTexts();
    ASSERT_EQ(audit.size(), 6);
    EXPECT_EQ(audit.filter(QStringLiteral("30/")).size(), 1);
    EXPECT_EQ(audit.filter(QStringLiteral("31/")).size(), 5);
    for (const QString& line : audit) {
        EXPECT_TRUE(line.contains(QStringLiteral("caja 001"))) << line.toStdString();
        for (const char* typed : {"errada", "clave-1"}) EXPECT_FALSE(line.contains(QString::fromLatin1(typed)));
    }
    const QString everything = testdb::snapshot(conn());
    for (const char* typed : {"errada-A", "errada-B", "errada-C", "errada-D", "clave-1"})
        EXPECT_FALSE(everything.contains(QString::fromLatin1(typed))) << typed;
}

// A hash of an older cost is replaced at a successful sign-in.
TEST_P(DeskSignInTest, RehashesAnOlderHash) {
    const QString older = QStringLiteral("$pbkdf2-sha256$i=1000$00112233$") +
                          QString::fromLatin1(passwords::pbkdf2Sha256("clave-1", QByteArray::fromHex("00112233"), 1000).toHex());
    exec("UPDATE causuarios SET cclaveusua = ? WHERE ccodusuaca = 'CAJ01'", {older});
    ASSERT_TRUE(passwords::verify(QStringLiteral("clave-1"), older)) << "the older encoding";
    EXPECT_EQ(DeskSignIn(conn()).check(QStringLiteral("CAJ01"), QStringLiteral("clave-1"), QStringLiteral("001")).outcome,
              Outcome::Accepted);
    const QString now = text("SELECT cclaveusua FROM causuarios WHERE ccodusuaca = 'CAJ01'");
    EXPECT_NE(now, older);
    EXPECT_TRUE(passwords::verify(QStringLiteral("clave-1"), now));
}

// The claim takes a free desk once; the loser is told it was taken; freeing empties the user.
TEST_P(DeskSignInTest, OnlyOneWorkstationClaimsADesk) {
    auto other = scratch().openAnother();
    ASSERT_TRUE(other);
    EXPECT_EQ(claimDesk(conn(), QStringLiteral("001"), QStringLiteral("CAJ01")), Claim::Taken);
    EXPECT_EQ(claimDesk(*other, QStringLiteral("001"), QStringLiteral("OTRO")), Claim::Occupied);
    EXPECT_EQ(occupation(), QStringLiteral("O/CAJ01"));
    desocupar_caja(conn(), QStringLiteral("001"));
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
    desocupar_caja(conn(), QStringLiteral("001"));   // freeing a free desk changes nothing
    EXPECT_EQ(occupation(), QStringLiteral("D/"));
    // Two workstations claiming the free desk at the same moment: exactly one gets it.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Claim first = Claim::Failed, second = Claim::Failed;
        std::thread a([&] { first = claimDesk(conn(), QStringLiteral("001"), QStringLiteral("CAJ01")); });
        std::thread b([&] { second = claimDesk(*other, QStringLiteral("001"), QStringLiteral("OTRO")); });
        a.join();
        b.join();
        EXPECT_EQ(int(first == Claim::Taken) + int(second == Claim::Taken), 1);
        EXPECT_EQ(int(first == Claim::Occupied) + int(second == Claim::Occupied), 1);
        desocupar_caja(conn(), QStringLiteral("001"));
    }
}

}  // namespace
