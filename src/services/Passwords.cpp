#include "Passwords.h"

#include "db/Connection.h"

#include <sodium.h>

#include <QMessageAuthenticationCode>

#include <cstring>
#include <mutex>

namespace passwords {

namespace {

const QString kPbkdf2Prefix = QStringLiteral("$pbkdf2-sha256$i=");
// Beyond this a stored count is taken as damaged rather than spent on for minutes.
constexpr int kMaxIterations = 10000000;
constexpr int kPbkdf2Bytes = 32;

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

struct Limits {
    unsigned long long ops;
    size_t mem;
};

Limits limits() {
    if (qEnvironmentVariable("VELNOR_PASSWORD_COST") == QLatin1String("minimal"))
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// The encoded text in the NUL-terminated buffer libsodium reads; false when it cannot fit.
bool toBuffer(const QString& encoded, char (&out)[crypto_pwhash_STRBYTES]) {
    const QByteArray b = encoded.trimmed().toLatin1();
    std::memset(out, 0, sizeof out);
    if (b.isEmpty() || b.size() >= qsizetype(sizeof out) || b.contains('\0')) return false;
    std::memcpy(out, b.constData(), size_t(b.size()));
    return true;
}

bool isArgon2(const QString& encoded) { return encoded.startsWith(QLatin1String("$argon2")); }

// "$pbkdf2-sha256$i=N$<salt hex>$<hash hex>".
bool verifyPbkdf2(const QString& text, const QString& encoded) {
    const QStringList parts = encoded.mid(kPbkdf2Prefix.size()).split(u'$');
    if (parts.size() != 3) return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations) return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    if (expected.size() != kPbkdf2Bytes || salt.isEmpty()) return false;
    QByteArray utf8 = text.toUtf8();
    const QByteArray got = pbkdf2Sha256(utf8, salt, iterations, kPbkdf2Bytes);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return sodiumReady() && sodium_memcmp(got.constData(), expected.constData(), size_t(kPbkdf2Bytes)) == 0;
}

QByteArray base64(const unsigned char* bytes, size_t n) {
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
    const int rc = crypto_pwhash_str(out, utf8.constData(), (unsigned long long)utf8.size(), l.ops, l.mem);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return rc == 0 ? QString::fromLatin1(out) : QString();
}

bool verify(const QString& text, const QString& encoded) {
    if (!sodiumReady()) return false;
    const QString e = encoded.trimmed();
    if (e.startsWith(kPbkdf2Prefix)) return verifyPbkdf2(text, e);
    char buf[crypto_pwhash_STRBYTES];
    if (!isArgon2(e) || !toBuffer(e, buf)) return false;
    QByteArray utf8 = text.toUtf8();
    const bool ok = crypto_pwhash_str_verify(buf, utf8.constData(), (unsigned long long)utf8.size()) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return ok;
}

bool needsRehash(const QString& encoded) {
    char buf[crypto_pwhash_STRBYTES];
    if (!sodiumReady() || !isArgon2(encoded.trimmed()) || !toBuffer(encoded, buf)) return true;
    const Limits l = limits();
    return crypto_pwhash_str_needs_rehash(buf, l.ops, l.mem) != 0;
}

QString decoy() {
    // Formatted once per cost, from random salt and hash bytes, as crypto_pwhash_str
    // writes its texts: nothing is hashed, and no text gives the random hash.
    static std::mutex lock;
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
    if (h.startsWith(u'$') || nclaveiter <= 0) return h;
    return kPbkdf2Prefix + QString::number(nclaveiter) + u'$' + cclavesalt.trimmed() + u'$' + h;
}

bool setUserPassword(Connection& conn, const QString& user, const QString& password) {
    const QString h = hash(password);
    if (h.isEmpty()) return false;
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
    const QString h = hash(password);
    if (h.isEmpty()) return false;
    Cursor r;
    if (!conn.execTolerant(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                           {user.trimmed()}, &r)
        || r.isEmpty())
        return false;
    const QString hashCol = r.value(0, 0).toString(), saltCol = r.value(0, 1).toString();
    const qint64 iterCol = r.value(0, 2).toInt();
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
    if (!h.isEmpty())
        conn.execTolerant(QStringLiteral("UPDATE asmaestras SET cclaveloca = ? WHERE cidasociad = ? AND cclaveloca = ?"),
                          {h, memberId.trimmed(), stored});
    return true;
}

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    if (iterations < 1 || length < 1) return {};
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    out.reserve(length);
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    out.truncate(length);
    return out;
}

}  // namespace passwords
