#include "Passwords.h"

#include "db/Connection.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace passwords {

namespace {

// Beyond this a stored count is taken as damaged rather than spent on for minutes.
constexpr int kMaxIterations = 10000000;

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Overwrites a buffer that held a password before it is released.
void wipe(QByteArray& b) { b.fill('\0'); }

}  // namespace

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

Hashed hashPassword(const QString& password, int iterations) {
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), kSaltBytes);
    QByteArray utf8 = password.toUtf8();
    Hashed h;
    h.iterations = iterations;
    h.salt = QString::fromLatin1(salt.toHex());
    h.hash = QString::fromLatin1(pbkdf2Sha256(utf8, salt, iterations).toHex());
    wipe(utf8);
    return h;
}

bool verifyPassword(const QString& password, const QString& hash, const QString& salt, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return false;
    const QByteArray expected = QByteArray::fromHex(hash.trimmed().toLatin1());
    const QByteArray saltBytes = QByteArray::fromHex(salt.trimmed().toLatin1());
    if (expected.size() != kHashBytes || saltBytes.isEmpty()) return false;
    QByteArray utf8 = password.toUtf8();
    const bool ok = constantTimeEqual(pbkdf2Sha256(utf8, saltBytes, iterations), expected);
    wipe(utf8);
    return ok;
}

bool setUserPassword(Connection& conn, const QString& user, const QString& password, int iterations) {
    if (iterations < 1 || iterations > kMaxIterations) return false;
    const Hashed h = hashPassword(password, iterations);
    return conn.exec(QStringLiteral("UPDATE geadminusu SET cclavehash = ?, cclavesalt = ?, nclaveiter = ?"
                                    " WHERE ccodigousu = ?"),
                     {h.hash, h.salt, h.iterations, user.trimmed()})
        && conn.rowsAffected() == 1;
}

bool verifyUserPassword(Connection& conn, const QString& user, const QString& password) {
    Cursor r;
    if (!conn.execTolerant(QStringLiteral("SELECT cclavehash, cclavesalt, nclaveiter FROM geadminusu WHERE ccodigousu = ?"),
                           {user.trimmed()}, &r)
        || r.isEmpty())
        return false;
    return verifyPassword(password, r.value(0, 0).toString(), r.value(0, 1).toString(), int(r.value(0, 2).toInt()));
}

}  // namespace passwords
