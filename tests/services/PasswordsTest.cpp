// Password hashing: PBKDF2-HMAC-SHA256 against published vectors, per-user salts, and
// verification against the user row.
#include "support/TestDb.h"
#include "services/Passwords.h"

using namespace passwords;

// Published PBKDF2-HMAC-SHA256 test vectors (password "password", salt "salt", and the
// long pair): a wrong block index or XOR shows here.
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

TEST(Passwords, VerifyRightAndWrong) {
    const QString pw = QStringLiteral("Clave-Segura ñ 2026");
    const Hashed h = hashPassword(pw, 1000);
    EXPECT_EQ(h.iterations, 1000);
    EXPECT_EQ(h.hash.size(), 2 * kHashBytes);
    EXPECT_EQ(h.salt.size(), 2 * kSaltBytes);
    EXPECT_TRUE(verifyPassword(pw, h.hash, h.salt, h.iterations));
    EXPECT_FALSE(verifyPassword(QStringLiteral("Clave-Segura ñ 2027"), h.hash, h.salt, h.iterations));
    EXPECT_FALSE(verifyPassword(QString(), h.hash, h.salt, h.iterations));
    EXPECT_FALSE(verifyPassword(pw, h.hash, h.salt, h.iterations + 1)) << "the count is part of the hash";
    EXPECT_FALSE(verifyPassword(pw, QString(), QString(), 0)) << "no stored hash never verifies";
    EXPECT_FALSE(verifyPassword(pw, h.hash.left(10), h.salt, h.iterations));
    EXPECT_FALSE(verifyPassword(pw, h.hash, h.salt, -5));
    // The same password twice: a fresh salt each time, so different hashes.
    const Hashed again = hashPassword(pw, 1000);
    EXPECT_NE(again.salt, h.salt);
    EXPECT_NE(again.hash, h.hash);
    EXPECT_TRUE(verifyPassword(pw, again.hash, again.salt, again.iterations));
    // Even the empty password has a real hash.
    const Hashed empty = hashPassword(QString(), 1000);
    EXPECT_TRUE(verifyPassword(QString(), empty.hash, empty.salt, empty.iterations));
    EXPECT_FALSE(verifyPassword(QStringLiteral(" "), empty.hash, empty.salt, empty.iterations));
}

class PasswordsTest : public DbTest {
protected:
    void addUser(const QString& code) {
        ASSERT_TRUE(conn().exec(QStringLiteral("INSERT INTO geadminusu (ccodigousu, cnomusuari) VALUES (?, ?)"), {code, code}));
    }
};
VELNOR_DB_TEST_SUITE(PasswordsTest);

TEST_P(PasswordsTest, UsersVerifyAgainstTheirRowWithDistinctSalts) {
    const QString same = QStringLiteral("mismaclave");
    addUser(QStringLiteral("ANA"));
    addUser(QStringLiteral("LUIS"));
    addUser(QStringLiteral("SINCLAVE"));
    // The count is kept per user: a row hashed with fewer rounds still verifies.
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("ANA"), same, 1000));
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("LUIS"), same));
    EXPECT_FALSE(setUserPassword(conn(), QStringLiteral("NADIE"), same, 1000)) << "no row, nothing set";

    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), same));
    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("LUIS"), same));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("otra")));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("NADIE"), same));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("SINCLAVE"), QString())) << "a user without a hash never signs in";

    Cursor rows;
    ASSERT_TRUE(conn().exec(QStringLiteral("SELECT ccodigousu, cclavehash, cclavesalt, nclaveiter FROM geadminusu"
                                           " WHERE ccodigousu IN (?, ?) ORDER BY ccodigousu"),
                            {QStringLiteral("ANA"), QStringLiteral("LUIS")}, &rows));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_NE(rows.value(0, 2).toString(), rows.value(1, 2).toString()) << "salts differ per user";
    EXPECT_EQ(rows.value(0, 3).toInt(), 1000);
    EXPECT_EQ(rows.value(1, 3).toInt(), kDefaultIterations);
    for (int r = 0; r < 2; ++r) {
        EXPECT_NE(rows.value(r, 1).toString(), same);
        EXPECT_FALSE(rows.value(r, 1).toString().contains(same));
        EXPECT_FALSE(rows.value(r, 2).toString().contains(same));
    }
    // A changed password replaces the old one.
    ASSERT_TRUE(setUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("nueva"), 1000));
    EXPECT_FALSE(verifyUserPassword(conn(), QStringLiteral("ANA"), same));
    EXPECT_TRUE(verifyUserPassword(conn(), QStringLiteral("ANA"), QStringLiteral("nueva")));
}
