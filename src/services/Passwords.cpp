/*
 * Encodes passwords and member keys as Argon2id texts, checks typed ones against whichever kind is
 * stored, and replaces older values. A user row's three columns first become one tagged text in
 * userEncoding; verifyEvenly reads the tag, derives the bytes to check and hands them to the
 * PBKDF2 or Argon2id comparison. Writes that replace a value read earlier repeat that value in
 * their WHERE clause, so a concurrent change wins. The decoy text is cached between calls behind a
 * mutex. libsodium has to be initialised before its functions run, which is what the sodiumReady
 * tests are for.
 */
#include "Passwords.h"

#include "db/Connection.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace passwords {

namespace {

// Neither tag is the start of the other and neither begins with "$argon2", so the order in which
// verifyEvenly tests the kinds does not change the result.
const QString kPbkdf2Prefix = QStringLiteral("$pbkdf2-sha256$i=");
// An earlier PBKDF2 value kept only inside an Argon2id hash of it (see wrapOlderHashes).
const QString kWrappedPrefix = QStringLiteral("$pbkdf2-argon2id$i=");
// Beyond this a stored count is taken as damaged rather than spent on for minutes.
constexpr int kMaxIterations = 10000000;
// One HMAC-SHA256 output, so deriving a value takes a single PBKDF2 block; the stored hex of it
// has 64 digits.
constexpr int kPbkdf2Bytes = 32;

bool sodiumReady() {
    // sodium_init answers 0 the first time, 1 when it was already done and -1 on failure, so both
    // successes pass. The static runs it once even with several threads, and a failure is
    // remembered for the rest of the process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

struct Limits {
    unsigned long long ops;
    size_t mem;
};

// The environment is read at each call, so the cost can change while the process runs; decoy()
// therefore keeps the limits its cached text was made with.
Limits limits() {
    if (qEnvironmentVariable("VELNOR_PASSWORD_COST") == QLatin1String("minimal"))
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// The encoded text in the NUL-terminated buffer libsodium reads; false when it cannot fit.
bool toBuffer(const QString& encoded, char (&out)[crypto_pwhash_STRBYTES]) {
    const QByteArray b = encoded.trimmed().toLatin1();
    std::memset(out, 0, sizeof out);
    // One byte must stay free for the terminator left by memset, hence >=: with a 128-byte buffer,
    // 127 bytes fit and 128 do not. An inner NUL is refused because libsodium would take the text
    // as ending there.
    if (b.isEmpty() || b.size() >= qsizetype(sizeof out) || b.contains('\0')) return false;
    std::memcpy(out, b.constData(), size_t(b.size()));
    return true;
}

bool isArgon2(const QString& encoded) { return encoded.startsWith(QLatin1String("$argon2")); }

// The parts of "$pbkdf2-sha256$i=N$<salt hex>$<hash hex>" and of
// "$pbkdf2-argon2id$i=N$<salt hex>$<Argon2id text>" after their prefix.
struct OlderHash {
    int iterations = 0;
    QByteArray salt;
    QString rest;   // the hash's hex, or the Argon2id text
};

// Only the first two "$" are looked for, so an Argon2id text in the rest keeps its own.
// "1000$a1b2$ffee" has them at 4 and 9 and gives count 1000, a two-byte salt and rest "ffee". On
// false, *out may be partly filled and must not be used.
bool parseOlder(const QString& body, OlderHash* out) {
    const qsizetype first = body.indexOf(u'$');
    const qsizetype second = first < 0 ? -1 : body.indexOf(u'$', first + 1);
    if (second < 0) return false;
    bool ok = false;
    out->iterations = body.left(first).toInt(&ok);
    if (!ok || out->iterations < 1 || out->iterations > kMaxIterations) return false;
    out->salt = QByteArray::fromHex(body.mid(first + 1, second - first - 1).toLatin1());
    out->rest = body.mid(second + 1);
    return !out->salt.isEmpty();
}

// The PBKDF2 value of `text` under the older hash's salt and count.
QByteArray olderValue(const QString& text, const OlderHash& h) {
    QByteArray utf8 = text.toUtf8();
    const QByteArray got = pbkdf2Sha256(utf8, h.salt, h.iterations, kPbkdf2Bytes);
    // Wipes the UTF-8 copy made here; the caller's QString is not touched.
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return got;
}

// Spends what `rounds` PBKDF2 rounds cost, on nothing.
void spendRounds(int rounds) {
    // The difference passed in can be zero or negative: verify() asks for 0 rounds, so a stored
    // count of 1000 arrives as -1000 and nothing more is spent.
    if (rounds < 1) return;
    static const QByteArray salt(16, '\x5a');
    // Storing a byte of the result through a volatile keeps the otherwise unused derivation from
    // being optimised away.
    volatile char sink = pbkdf2Sha256(QByteArrayLiteral("relleno"), salt, rounds, kPbkdf2Bytes).at(0);
    (void)sink;
}

// The secret is bytes rather than text because it may be a password's UTF-8 or the raw PBKDF2
// value under a wrapped hash. Salt and cost are read from the encoded text, so hashes made at
// another cost still verify.
bool verifyArgon2(const QByteArray& secret, const QString& encoded) {
    char buf[crypto_pwhash_STRBYTES];
    if (!isArgon2(encoded) || !toBuffer(encoded, buf)) return false;
    return crypto_pwhash_str_verify(buf, secret.constData(), (unsigned long long)secret.size()) == 0;
}

bool verifyPbkdf2(const QString& text, const OlderHash& h) {
    const QByteArray expected = QByteArray::fromHex(h.rest.toLatin1());
    // The comparison below reads exactly 32 bytes from both sides, so a stored value of any other
    // length is refused before the rounds are spent.
    if (expected.size() != kPbkdf2Bytes) return false;
    const QByteArray got = olderValue(text, h);
    // sodiumReady() must come first: without libsodium olderValue returns an empty array, and
    // comparing 32 bytes would read past its end.
    return sodiumReady() && sodium_memcmp(got.constData(), expected.constData(), size_t(kPbkdf2Bytes)) == 0;
}

QByteArray base64(const unsigned char* bytes, size_t n) {
    // The macro's length includes the terminator, which the truncate below removes: 16 bytes need
    // 23 characters here and leave 22.
    QByteArray out(qsizetype(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)), '\0');
    sodium_bin2base64(out.data(), size_t(out.size()), bytes, n, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    out.truncate(qsizetype(std::strlen(out.constData())));
    return out;
}

}  // namespace

QString hash(const QString& text) {
    if (!sodiumReady()) return QString();
    const Limits l = limits();
    QByteArray utf8 = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A fresh random salt is drawn at each call, so hashing the same text twice gives different
    // results; stored hashes can be checked only through verify, not by comparing texts.
    const int rc = crypto_pwhash_str(out, utf8.constData(), (unsigned long long)utf8.size(), l.ops, l.mem);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool verify(const QString& text, const QString& encoded) { return verifyEvenly(text, encoded, 0); }

bool verifyEvenly(const QString& text, const QString& encoded, int rounds) {
    const QString e = encoded.trimmed();
    OlderHash older;
    int spent = 0;
    QByteArray secret;       // what the Argon2id hash is verified over
    QString argon;           // the Argon2id text; the decoy when the kind has none
    bool plainOlder = false;
    if (e.startsWith(kWrappedPrefix)) {
        // When the parse fails argon stays empty, and the check below falls to the decoy and
        // refuses.
        if (parseOlder(e.mid(kWrappedPrefix.size()), &older)) {
            secret = olderValue(text, older);
            spent = older.iterations;
            argon = older.rest;
        }
    } else if (e.startsWith(kPbkdf2Prefix)) {
        // The rounds are counted as spent here although verifyPbkdf2 runs them further down, so
        // the padding covers only the difference: with 10000 asked and 4000 stored, 6000 are
        // added.
        plainOlder = parseOlder(e.mid(kPbkdf2Prefix.size()), &older);
        spent = plainOlder ? older.iterations : 0;
    } else if (isArgon2(e)) {
        secret = text.toUtf8();
        argon = e;
    }
    // Every kind ends having spent the same: `rounds` of PBKDF2 and one Argon2id check.
    spendRounds(rounds - spent);
    bool ok = false;
    if (plainOlder) {
        ok = verifyPbkdf2(text, older);
        // The answer is dropped; ok already holds the PBKDF2 result and this call adds only the
        // Argon2id cost.
        verifyArgon2(QByteArrayLiteral("relleno"), decoy());
    } else if (!sodiumReady()) {
        ok = false;
    } else if (argon.isEmpty()) {
        // An empty, damaged or unknown encoding ends here, and ok stays false whatever the decoy
        // check answers.
        secret = text.toUtf8();
        verifyArgon2(secret, decoy());
    } else {
        ok = verifyArgon2(secret, argon);
    }
    sodium_memzero(secret.data(), size_t(secret.size()));
    return ok;
}

bool needsRehash(const QString& encoded) {
    char buf[crypto_pwhash_STRBYTES];
    // The "$pbkdf2-" texts of userEncoding, bare or wrapped, fail isArgon2 and so ask for a new
    // hash.
    if (!sodiumReady() || !isArgon2(encoded.trimmed()) || !toBuffer(encoded, buf)) return true;
    const Limits l = limits();
    // libsodium answers 0 for matching limits, 1 for different ones and -1 for a text it cannot
    // read; both non-zero answers mean a new hash.
    return crypto_pwhash_str_needs_rehash(buf, l.ops, l.mem) != 0;
}

QString decoy() {
    // Formatted once per cost, from random salt and hash bytes, as crypto_pwhash_str
    // writes its texts: nothing is hashed, and no text gives the random hash.
    static std::mutex lock;
    // The text and the two limits it was made with belong together and are read and written only
    // under the lock. A change of cost makes them differ from limits(), and the text is made
    // again.
    static QString made;
    static unsigned long long madeOps = 0;
    static size_t madeMem = 0;
    const Limits l = limits();
    std::lock_guard<std::mutex> guard(lock);
    if (!made.isEmpty() && madeOps == l.ops && madeMem == l.mem) return made;
    if (!sodiumReady()) return QString();
    unsigned char salt[crypto_pwhash_SALTBYTES], digest[32];
    randombytes_buf(salt, sizeof salt);
    randombytes_buf(digest, sizeof digest);
    // The m field counts KiB while libsodium's limit is in bytes, hence the division: 67108864
    // bytes are written as 65536. A wrong unit would make verifying the decoy cost something other
    // than verifying a real hash.
    made = QStringLiteral("$argon2id$v=19$m=%1,t=%2,p=1$%3$%4")
               .arg(qulonglong(l.mem / 1024))
               .arg(l.ops)
               .arg(QString::fromLatin1(base64(salt, sizeof salt)), QString::fromLatin1(base64(digest, sizeof digest)));
    madeOps = l.ops;
    madeMem = l.mem;
    return made;
}

QString userEncoding(const QString& cclavehash, const QString& cclavesalt, int nclaveiter) {
    const QString h = cclavehash.trimmed();
    // A count of 0 marks a row whose hash stands alone, as setUserPassword writes it with an empty
    // salt.
    if (nclaveiter <= 0) return h;
    // An Argon2id hash with a salt and count beside it wraps the earlier PBKDF2 value.
    if (isArgon2(h) && !cclavesalt.trimmed().isEmpty())
        return kWrappedPrefix + QString::number(nclaveiter) + u'$' + cclavesalt.trimmed() + u'$' + h;
    // A text that already carries a tag needs none added.
    if (h.startsWith(u'$')) return h;
    // What is left is an untagged hash: count 1000, salt a1b2 and hash ffee become
    // "$pbkdf2-sha256$i=1000$a1b2$ffee", which parseOlder takes apart again.
    return kPbkdf2Prefix + QString::number(nclaveiter) + u'$' + cclavesalt.trimmed() + u'$' + h;
}

int olderRounds(Connection& conn) {
    // Wrapped rows keep their salt and count, so they are included. MAX over no rows is NULL,
    // which becomes 0.
    const Value v = conn.scalar(QStringLiteral("SELECT MAX(nclaveiter) FROM geadminusu WHERE cclavesalt <> ''"));
    const qint64 n = v.isNull() ? 0 : v.toInt();
    // The upper bound is the one parseOlder enforces; a row with a larger count cannot verify, so
    // it must not set the cost of every check.
    return int(std::clamp<qint64>(n, 0, kMaxIterations));
}

bool wrapOlderHashes(Connection& conn, QString* error) {
    Cursor rows;
    if (!conn.exec(QStringLiteral("SELECT ccodigousu, cclavehash, cclavesalt, nclaveiter FROM geadminusu"
                                  " WHERE nclaveiter > 0 AND cclavesalt <> '' ORDER BY ccodigousu"),
                   {}, &rows)) {
        if (error) *error = conn.lastError();
        return false;
    }
    // The hashes are made before the transaction, so no write lock is held meanwhile.
    struct Wrapped {
        QString user, was, salt, now;
        qint64 iterations;
    };
    std::vector<Wrapped> wrapped;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString was = rows.value(r, 1).toString().trimmed();
        QByteArray value = QByteArray::fromHex(was.toLatin1());
        // Rows wrapped by an earlier run start with "$" and are passed over, so running this again
        // does not wrap a hash twice. A value that is not 32 bytes of hex is left alone too.
        if (was.startsWith(u'$') || value.size() != kPbkdf2Bytes) continue;
        const Limits l = limits();
        char out[crypto_pwhash_STRBYTES];
        // The raw 32 bytes are hashed, not their hex digits, because verifyEvenly checks a wrapped
        // hash over the raw value from olderValue. Changing one side alone would lock out every
        // wrapped user.
        const bool made = sodiumReady()
                          && crypto_pwhash_str(out, value.constData(), (unsigned long long)value.size(), l.ops, l.mem) == 0;
        sodium_memzero(value.data(), size_t(value.size()));
        if (!made) {
            if (error) *error = QStringLiteral("No se pudo proteger la clave del usuario %1.").arg(rows.value(r, 0).toString());
            // No transaction has begun yet, so one failed hash leaves the whole table as it was.
            return false;
        }
        wrapped.push_back({rows.value(r, 0).toString(), was, rows.value(r, 2).toString(), QString::fromLatin1(out),
                           rows.value(r, 3).toInt()});
    }
    if (wrapped.empty()) return true;
    Transaction t(conn);
    if (!t.ok()) {
        if (error) *error = conn.lastError();
        return false;
    }
    // Only cclavehash is written: the salt and count must survive, since the PBKDF2 value cannot
    // be derived again without them. An UPDATE that matches no row is not a failure.
    for (const Wrapped& w : wrapped) {
        // The row as read: a password changed meanwhile stays as it is.
        if (!conn.exec(QStringLiteral("UPDATE geadminusu SET cclavehash = ? WHERE ccodigousu = ? AND cclavehash = ?"
                                      " AND cclavesalt = ? AND nclaveiter = ?"),
                       {w.now, w.user, w.was, w.salt, w.iterations})) {
            if (error) *error = conn.lastError();
            return false;
        }
    }
    if (!t.commit()) {
        if (error) *error = conn.lastError();
        return false;
    }
    return true;
}

bool setUserPassword(Connection& conn, const QString& user, const QString& password) {
    const QString h = hash(password);
    if (h.isEmpty()) return false;
    // Emptying the salt and zeroing the count go with the new hash; if they stayed, userEncoding
    // would take it for a wrapped one and the password would not verify. An unknown user updates
    // no row, and the count test turns that into false.
    return conn.exec(QStringLiteral("UPDATE geadminusu SET cclavehash = ?, cclavesalt = ?, nclaveiter = ?"
                                    " WHERE ccodigousu = ?"),
                     {h, QString(), 0, user.trimmed()})
        && conn.rowsAffected() == 1;
}

bool verifyUserPassword(Connection& conn, const QString& user, const QString& password) {
    Cursor r;
    if (!conn.execTolerant(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                           {user.trimmed()}, &r)
        || r.isEmpty())
        return false;
    return verify(password, userEncoding(r.value(0, 0).toString(), r.value(0, 1).toString(), int(r.value(0, 2).toInt())));
}

bool rehashUserPassword(Connection& conn, const QString& user, const QString& password, const QString& encoded) {
    // The slow hashing comes before the read, which keeps the time between reading the row and
    // updating it short.
    const QString h = hash(password);
    if (h.isEmpty()) return false;
    Cursor r;
    if (!conn.execTolerant(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                           {user.trimmed()}, &r)
        || r.isEmpty())
        return false;
    const QString hashCol = r.value(0, 0).toString(), saltCol = r.value(0, 1).toString();
    const qint64 iterCol = r.value(0, 2).toInt();
    // The encoding rebuilt from the row must equal the one the caller verified. A difference means
    // the row changed since that check, and writing now would put the old password back over a
    // newer one.
    if (userEncoding(hashCol, saltCol, int(iterCol)) != encoded) return false;
    // The UPDATE names the row as it was read: a password changed meanwhile stays.
    return conn.execTolerant(QStringLiteral("UPDATE geadminusu SET cclavehash = ?, cclavesalt = ?, nclaveiter = ?"
                                            " WHERE ccodigousu = ? AND cclavehash = ? AND cclavesalt = ? AND nclaveiter = ?"),
                             {h, QString(), 0, user.trimmed(), hashCol, saltCol, iterCol})
        && conn.rowsAffected() == 1;
}

QString hashMemberKey(const QString& key) { return hash(key); }

bool isHashedKey(const QString& stored) {
    const QString e = stored.trimmed();
    // The wrapped tag is not accepted here: userEncoding builds it from a user row's three
    // columns, while a member key has a single column.
    return isArgon2(e) || e.startsWith(kPbkdf2Prefix);
}

bool verifyMemberKey(const QString& key, const QString& stored) {
    return !key.isEmpty() && isHashedKey(stored) && verify(key, stored);
}

bool setMemberKey(Connection& conn, const QString& memberId, const QString& key) {
    if (key.isEmpty()) return false;
    const QString h = hashMemberKey(key);
    if (h.isEmpty()) return false;
    return conn.exec(QStringLiteral("UPDATE asmaestras SET cclaveloca = ? WHERE cidasociad = ?"), {h, memberId.trimmed()})
        && conn.rowsAffected() == 1;
}

namespace {

// A key of the older kind against the typed one, in constant time: both texts are
// digested first, so neither their contents nor their lengths steer the comparison.
bool sameClearKey(const QString& key, const QString& stored) {
    if (!sodiumReady()) return false;
    QByteArray a = key.toUtf8(), b = stored.toUtf8();
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()), size_t(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()), size_t(b.size()), nullptr, 0);
    sodium_memzero(a.data(), size_t(a.size()));
    sodium_memzero(b.data(), size_t(b.size()));
    return sodium_memcmp(da, db, sizeof da) == 0;
}

}  // namespace

bool checkMemberKey(Connection& conn, const QString& memberId, const QString& key) {
    Cursor r;
    const bool found = conn.execTolerant(QStringLiteral("SELECT cclaveloca FROM asmaestras WHERE cidasociad = ?"),
                                         {memberId.trimmed()}, &r)
                       && !r.isEmpty();
    // A failed query, an unknown member and an empty column all become the empty text, so the one
    // branch below refuses them alike.
    const QString stored = found ? r.value(0, 0).toString().trimmed() : QString();
    if (stored.isEmpty() || key.isEmpty()) {
        verify(key, decoy());
        return false;
    }
    if (isHashedKey(stored)) return verify(key, stored);
    // A key kept in the clear: the same cost as a hash, then the comparison.
    verify(key, decoy());
    if (!sameClearKey(key, stored)) return false;
    const QString h = hashMemberKey(key);
    // The replacement does not affect the answer: if the hash cannot be made or the update fails,
    // the sign-in still succeeds and a later one tries again.
    if (!h.isEmpty())
        conn.execTolerant(QStringLiteral("UPDATE asmaestras SET cclaveloca = ? WHERE cidasociad = ? AND cclaveloca = ?"),
                          {h, memberId.trimmed(), stored});
    return true;
}

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    if (iterations < 1 || length < 1 || !sodiumReady()) return {};
    // The key's inner and outer pads are hashed once; each round copies that state.
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()));
    QByteArray out;
    out.reserve(length);
    unsigned char u[crypto_auth_hmacsha256_BYTES], t[crypto_auth_hmacsha256_BYTES];
    // Block numbers start at 1 and follow the salt as four bytes, highest first, so block 1 is 0,
    // 0, 0, 1. A length of 40 takes two blocks, 64 bytes, and the truncate at the end cuts them to
    // 40.
    for (quint32 block = 1; out.size() < length; ++block) {
        const unsigned char index[4] = {uchar(block >> 24), uchar(block >> 16), uchar(block >> 8), uchar(block)};
        crypto_auth_hmacsha256_state st = keyed;
        crypto_auth_hmacsha256_update(&st, reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()));
        crypto_auth_hmacsha256_update(&st, index, sizeof index);
        crypto_auth_hmacsha256_final(&st, u);
        std::memcpy(t, u, sizeof t);
        // The HMAC above was the first iteration, so the loop starts at 1: a count of 1 skips it,
        // and a count of 3 leaves the XOR of three outputs in t.
        for (int i = 1; i < iterations; ++i) {
            // Finishing an HMAC uses up its state, so each round needs a new copy and keyed itself
            // must stay untouched.
            st = keyed;
            crypto_auth_hmacsha256_update(&st, u, sizeof u);
            crypto_auth_hmacsha256_final(&st, u);
            for (size_t j = 0; j < sizeof t; ++j) t[j] ^= u[j];
        }
        out.append(reinterpret_cast<const char*>(t), qsizetype(sizeof t));
    }
    sodium_memzero(&keyed, sizeof keyed);
    sodium_memzero(u, sizeof u);
    sodium_memzero(t, sizeof t);
    out.truncate(length);
    return out;
}

}  // namespace passwords
