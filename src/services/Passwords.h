#pragma once
// Passwords of the application's users: PBKDF2-HMAC-SHA256 with a random 16-byte salt per
// password and the iteration count kept beside the hash (geadminusu.cclavehash,
// cclavesalt, nclaveiter, hex texts), so the count can grow without invalidating old
// hashes. A password is never stored, logged or shown; only its hash leaves here.
#include <QByteArray>
#include <QString>

class Connection;

namespace passwords {

constexpr int kDefaultIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

struct Hashed {
    QString hash;        // hex, 64 characters
    QString salt;        // hex, 32 characters
    int iterations = 0;
};

// PBKDF2 (RFC 8018) with HMAC-SHA256: `length` bytes derived from the password and salt.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length = kHashBytes);

// A new hash of the password with a fresh random salt.
Hashed hashPassword(const QString& password, int iterations = kDefaultIterations);
// True when the password gives the stored hash (compared in constant time). An empty or
// malformed stored hash, or an iteration count out of range, never verifies.
bool verifyPassword(const QString& password, const QString& hash, const QString& salt, int iterations);

// Stores a new hash for the user in geadminusu; false when the user has no row or the
// write fails.
bool setUserPassword(Connection& conn, const QString& user, const QString& password,
                     int iterations = kDefaultIterations);
// True when the user exists and the password verifies against the stored hash.
bool verifyUserPassword(Connection& conn, const QString& user, const QString& password);

}  // namespace passwords
