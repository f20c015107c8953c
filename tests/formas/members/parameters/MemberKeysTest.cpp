// The members' self-service keys, kept one-way: the process of the member parameters that
// replaces the keys still in the clear by their hashes with the flag in the same commit,
// and the sign-in check that reads a member by id and verifies the key against the hash.
#include "TestDb.h"

#include "formas/members/parameters/MemberKeys.h"
#include "services/GlobalState.h"
#include "services/Passwords.h"

#include <gtest/gtest.h>

namespace {

class MemberKeysTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        signIn("ANA");
        for (const auto& [id, key] : std::vector<std::pair<const char*, const char*>>{
                 {"A1", "1234"}, {"A2", "abcd"}, {"A3", ""}, {"A4", "9999"}})
            ASSERT_TRUE(conn().exec("INSERT INTO asmaestras (cidasociad, cclaveloca) VALUES (?, ?)", {id, key}));
    }
    QString key(const char* id) { return conn().scalar("SELECT cclaveloca FROM asmaestras WHERE cidasociad = ?", {id}).toString(); }
    QString flag() { return conn().scalar("SELECT cencripcla FROM asparamete").toString(); }
    QStringList auditLines() {
        Cursor r;
        EXPECT_TRUE(conn().exec("SELECT caccioneje, cdetallesi, cvaloranter FROM gebitacora ORDER BY nidbitaco", {}, &r));
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.value(i, 0).toString() + u'|' + r.value(i, 1).toString() + u'|' + r.value(i, 2).toString();
        return out;
    }
};

// Every key in the clear becomes a hash that the key verifies and another key does not;
// an empty key stays empty; the flag and an audit line with the count, never a key.
TEST_P(MemberKeysTest, ProtectHashesTheKeysAndSetsTheFlagTogether) {
    const MemberKeyResult r = MemberKeyProcess(conn()).run(MemberKeyProcess::Protect, "asfpparame");
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.protectedKeys, 3);
    EXPECT_EQ(r.message, "Proceso realizado satisfactoriamente.");
    EXPECT_EQ(flag(), "S");
    for (const auto& [id, clear] : std::vector<std::pair<const char*, const char*>>{{"A1", "1234"}, {"A2", "abcd"}, {"A4", "9999"}}) {
        SCOPED_TRACE(id);
        const QString stored = key(id);
        EXPECT_TRUE(stored.startsWith("$argon2id$"));
        EXPECT_FALSE(stored.contains(QString::fromLatin1(clear)));
        EXPECT_TRUE(passwords::verifyMemberKey(QString::fromLatin1(clear), stored));
        EXPECT_FALSE(passwords::verifyMemberKey("0000", stored));
    }
    EXPECT_NE(key("A1"), key("A4")) << "each hash has its own salt";
    EXPECT_EQ(key("A3"), "");
    const QStringList lines = auditLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("17|Claves de asociados encriptadas: 3")) << lines[0].toStdString();
    for (const char* clear : {"1234", "abcd", "9999"}) EXPECT_FALSE(lines[0].contains(QString::fromLatin1(clear)));
}

// A second run finds nothing in the clear and changes no hash.
TEST_P(MemberKeysTest, ARerunChangesNothing) {
    ASSERT_TRUE(MemberKeyProcess(conn()).run(MemberKeyProcess::Protect, "asfpparame").ok);
    const QString first = key("A1"), second = key("A2");
    const MemberKeyResult again = MemberKeyProcess(conn()).run(MemberKeyProcess::Protect, "asfpparame");
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.protectedKeys, 0);
    EXPECT_EQ(key("A1"), first);
    EXPECT_EQ(key("A2"), second);
}

// A failure half-way leaves every key and the flag as they were.
TEST_P(MemberKeysTest, AFailureHalfWayLeavesKeysAndFlag) {
    const QString before = testdb::snapshot(conn());
    MemberKeyProcess process(conn());
    int calls = 0;
    process.setHasher([&calls](const QString& k) { return ++calls == 2 ? QString() : passwords::hashMemberKey(k); });
    const MemberKeyResult r = process.run(MemberKeyProcess::Protect, "asfpparame");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "No se pudo encriptar la clave del asociado A2; no se cambió ninguna clave.");
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(flag(), "N");
}

// The reverse cannot be done: nothing changes and the process says why.
TEST_P(MemberKeysTest, RevealIsRefused) {
    ASSERT_TRUE(MemberKeyProcess(conn()).run(MemberKeyProcess::Protect, "asfpparame").ok);
    const QString before = testdb::snapshot(conn());
    const MemberKeyResult r = MemberKeyProcess(conn()).run(MemberKeyProcess::Reveal, "asfpparame");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("Las claves de los asociados se guardan protegidas de forma irreversible"));
    EXPECT_EQ(testdb::snapshot(conn()), before);
    EXPECT_EQ(flag(), "S");
}

// The sign-in reads the member by id and verifies the key against the hash; a key of the
// older kind still in the clear is accepted once and replaced by its hash.
TEST_P(MemberKeysTest, SignInVerifiesAgainstTheHash) {
    ASSERT_TRUE(passwords::setMemberKey(conn(), "A1", "nueva"));
    EXPECT_TRUE(key("A1").startsWith("$argon2id$"));
    const struct Case {
        const char* id;
        const char* key;
        bool accepted;
    } cases[] = {
        {"A1", "nueva", true}, {"A1", "1234", false}, {"A1", "", false}, {"ZZ", "nueva", false},
        {"A3", "", false},   // a member without a key never signs in
        {"A2", "abcX", false}, {"A2", "abcd", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(passwords::checkMemberKey(conn(), c.id, c.key), c.accepted) << c.id << " " << c.key;
    EXPECT_TRUE(key("A2").startsWith("$argon2id$")) << "the clear key was replaced at its sign-in";
    EXPECT_TRUE(passwords::checkMemberKey(conn(), "A2", "abcd"));
    EXPECT_FALSE(passwords::setMemberKey(conn(), "ZZ", "x")) << "no such member";
    EXPECT_FALSE(passwords::setMemberKey(conn(), "A1", "")) << "no empty key";
}

VELNOR_DB_TEST_SUITE(MemberKeysTest);

}  // namespace
