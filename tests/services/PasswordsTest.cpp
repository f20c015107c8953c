// The password service: Argon2id hashes through libsodium, hashes of the earlier PBKDF2
// scheme still verified and marked for rehashing, the decoy of the sign-in, and the user
// rows. The suite runs at libsodium's minimum cost (test_main).
#include "support/TestDb.h"
#include "services/Passwords.h"

#include <sodium.h>

using namespace passwords;

namespace {

// A hash of the earlier scheme as such rows hold it: PBKDF2-HMAC-SHA256, hex salt and hash.
QString pbkdf2Encoding(const QString& password, const QByteArray& salt, int iterations) {
    return userEncoding(QString::fromLatin1(pbkdf2Sha256(password.toUtf8(), salt, iterations).toHex()),
                        QString::fromLatin1(salt.toHex()), iterations);
}

// An Argon2id hash at a cost other than the current one.
QString hashAtOtherCost(const QString& password) {
    char out[crypto_pwhash_STRBYTES];
    const QByteArray p = password.toUtf8();
    EXPECT_EQ(crypto_pwhash_str(out, p.constData(), (unsigned long long)p.size(), crypto_pwhash_OPSLIMIT_MIN + 1,
                                crypto_pwhash_MEMLIMIT_MIN * 2),
              0);
    return QString::fromLatin1(out);
}

}  // namespace

// Published PBKDF2-HMAC-SHA256 test vectors (password "password", salt "salt", and the
// long pair): the earlier hashes must keep verifying until they are replaced.
TEST(Passwords, Pbkdf2MatchesPublishedVectors) {
    struct Case { const char* password; const char* salt; int iterations; int length; const char* hex; };
    const Case cases[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(pbkdf2Sha256(k.password, k.salt, k.iterations, k.length).toHex(), QByteArray(k.hex))
            << k.password << " / " << k.iterations;
}

// Which texts verify against which encodings, and which encodings ask to be replaced.
TEST(Passwords, VerifyAndRehashAcrossSchemes) {
    const QString pw = QString::fromUtf8("Clave-Segura ñ 2026 \xF0\x9F\x94\x91");
    const QString argon = hash(pw);
    ASSERT_TRUE(argon.startsWith(QStringLiteral("$argon2id$v=19$"))) << argon.toStdString();
    const QString legacy = pbkdf2Encoding(pw, QByteArray::fromHex("000102030405060708090a0b0c0d0e0f"), 1000);
    ASSERT_TRUE(legacy.startsWith(QStringLiteral("$pbkdf2-sha256$i=1000$")));
    struct Case { const char* name; QString text, encoded; bool verifies, rehash; };
    const Case cases[] = {
        {"argon2id, right", pw, argon, true, false},
        {"argon2id, wrong", pw + u'x', argon, false, false},
        {"argon2id, trailing blank", pw + u' ', argon, false, false},
        {"argon2id, empty text", QString(), argon, false, false},
        {"argon2id, other cost", pw, hashAtOtherCost(pw), true, true},
        {"pbkdf2, right", pw, legacy, true, true},
        {"pbkdf2, wrong", QStringLiteral("Clave-Segura ñ 2027"), legacy, false, true},
        {"pbkdf2, other count", pw, QString(legacy).replace(QStringLiteral("i=1000$"), QStringLiteral("i=1001$")), false, true},
        {"pbkdf2, count out of range", pw, QString(legacy).replace(QStringLiteral("i=1000$"), QStringLiteral("i=-5$")), false, true},
        {"no hash", pw, QString(), false, true},
        {"cut short", pw, argon.left(40), false, true},
        {"plain text", pw, pw, false, true},
        {"longer than any hash", pw, argon + QString(200, u'A'), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(verify(c.text, c.encoded), c.verifies) << c.name;
        EXPECT_EQ(needsRehash(c.encoded), c.rehash) << c.name;
    }
    // A fresh salt each time; even the empty password has a real hash.
    EXPECT_NE(hash(pw), argon);
    EXPECT_TRUE(verify(QString(), hash(QString())));
    EXPECT_FALSE(verify(QStringLiteral(" "), hash(QString())));
    // The hash fits the user row's column.
    EXPECT_LE(argon.size(), 128);
}

// The decoy is a well-formed hash of the current cost (libsodium reads its parameters as
// the current ones) that nothing verifies against.
TEST(Passwords, DecoyVerifiesNothingAtTheCurrentCost) {
    const QString d = decoy();
    ASSERT_TRUE(d.startsWith(QStringLiteral("$argon2id$v=19$")));
    EXPECT_EQ(decoy(), d);
    EXPECT_FALSE(needsRehash(d));
    for (const QString& text : {QString(), QStringLiteral("velnor"), QStringLiteral("ADMIN"), d})
        EXPECT_FALSE(verify(text, d)) << text.toStdString();
    // Its parameters are those of a real hash.
    const QString real = hash(QStringLiteral("x"));
    EXPECT_EQ(d.section(u'$', 1, 3), real.section(u'$', 1, 3));
}

class PasswordsTest : public DbTest {
protected:
    void addUser(const QString& code) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES (?, ?)"), {code, code}));
    }
    Cursor row(const QString& code) {
        Cursor r;
        EXPECT_TRUE(conn().exec(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                                {code}, &r));
        return r;
    }
};
VELNOR_DB_TEST_SUITE(PasswordsTest);

TEST_P(PasswordsTest, UsersVerifyAgainstTheirRowWithDistinctSalts) {
    const QString same = QStringLiteral("mismaclave");
    addUser(QStringLiteral("ANA"));
    addUser(QStringLiteral("LUIS"));
    addUser(QStringLiteral("SINCLAVE"));
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("ANA"), same));
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("LUIS"), same));
    EXPECT_FALSE(setUserPassword(conn(), QStringLiteral("NADIE"), same)) << "no row, nothing set";

    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), same));
    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("LUIS"), same));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("otra")));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("NADIE"), same));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("SINCLAVE"), QString())) << "a user without a hash never signs in";

    const Cursor ana = row(QStringLiteral("ANA")), luis = row(QStringLiteral("LUIS"));
    EXPECT_NE(ana.value(0, 0).toString(), luis.value(0, 0).toString()) << "salts differ per user";
    EXPECT_FALSE(ana.value(0, 0).toString().contains(same));
    // A changed password replaces the old one.
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("nueva")));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("ANA"), same));
    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("nueva")));
}

// A row of the earlier scheme is replaced by an Argon2id hash of the same password, unless
// the row changed since it was verified (another workstation set a new password).
TEST_P(PasswordsTest, RehashReplacesOnlyTheRowThatWasVerified) {
    const QByteArray salt = QByteArray::fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
    const QString pw = QStringLiteral("vieja-clave-1");
    addUser(QStringLiteral("ANA"));
    ASSERT_TRUE(conn().exec(QStringLiteral("UPDATE geadminusu SET cclavehash = ?, cclavesalt = ?, nclaveiter = ?"),
                            {QString::fromLatin1(pbkdf2Sha256(pw.toUtf8(), salt, 1000).toHex()),
                             QString::fromLatin1(salt.toHex()), 1000}));
    const Cursor old = row(QStringLiteral("ANA"));
    const QString encoded = userEncoding(old.value(0, 0).toString(), old.value(0, 1).toString(), int(old.value(0, 2).toInt()));
    ASSERT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), pw));

    EXPECT_FALSE(rehashUserPassword(conn(), QStringLiteral("ANA"), pw, encoded + u'0')) << "not the row that was verified";
    ASSERT_TRUE(rehashUserPassword(conn(), QStringLiteral("ANA"), pw, encoded));
    const Cursor now = row(QStringLiteral("ANA"));
    EXPECT_TRUE(now.value(0, 0).toString().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_EQ(now.value(0, 1).toString(), QString());
    EXPECT_EQ(now.value(0, 2).toInt(), 0);
    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), pw));
    EXPECT_FALSE(rehashUserPassword(conn(), QStringLiteral("ANA"), pw, encoded)) << "already replaced";
}
