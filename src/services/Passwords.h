#pragma once
// The one service every password and member key of the system goes through. A text is
// kept only as its encoded hash: libsodium's crypto_pwhash_str (Argon2id), which carries
// its own random salt and cost parameters in the text ("$argon2id$v=19$m=...,t=...,p=1$
// salt$hash"). Hashes of the earlier scheme, PBKDF2-HMAC-SHA256 with the salt and
// iteration count kept beside the hash, are still verified ("$pbkdf2-sha256$i=N$salt$hash",
// see userEncoding) and report needsRehash, so each is replaced by Argon2id at its user's
// next successful sign-in. At start-up every such hash is wrapped: the PBKDF2 value is
// kept only inside an Argon2id hash of it (wrapOlderHashes), so a stolen table gives an
// attacker Argon2id to break for every user. A password is never stored, logged or shown.
//
// A refused sign-in costs the same whatever the user's row holds (verifyEvenly): every
// check spends the PBKDF2 rounds of the largest count the table still holds and one
// Argon2id verification, so the time of a refusal tells neither whether the user exists
// nor whether the user has signed in since the upgrade.
//
// The cost is libsodium's interactive limits. The environment variable
// VELNOR_PASSWORD_COST=minimal lowers it to libsodium's minimum for the test suite (its
// hashes then verify in well under a millisecond); a hash made so is rehashed at the next
// sign-in of a workstation without it.
#include <QByteArray>
#include <QString>

class Connection;

namespace passwords {

// The encoded Argon2id hash of `text` at the current cost; empty when libsodium could not
// make it (out of memory).
QString hash(const QString& text);
// True when `text` gives `encoded` (any scheme); compared in constant time. An empty or
// malformed encoding never verifies.
bool verify(const QString& text, const QString& encoded);
// verify() spending exactly `rounds` PBKDF2 rounds (at least the stored hash's own) and one
// Argon2id verification (the decoy's when the encoding has none), whatever the encoding.
bool verifyEvenly(const QString& text, const QString& encoded, int rounds);
// The largest PBKDF2 count a user row still holds (0 when none): the rounds every
// sign-in's check spends.
int olderRounds(Connection& conn);
// Wraps every PBKDF2 hash of geadminusu that is still bare: cclavehash becomes the
// Argon2id hash of the PBKDF2 value, its salt and count stay beside it, and the rows are
// written in one transaction, each only while it holds what was read. Such a row verifies
// as PBKDF2 then Argon2id and is replaced by a plain Argon2id hash at its user's next
// successful sign-in. False with the reason when the table cannot be read or written.
bool wrapOlderHashes(Connection& conn, QString* error);
// True when `encoded` should be replaced by hash() of the same text: the earlier scheme,
// another algorithm or cost than the current one, or a malformed text.
bool needsRehash(const QString& encoded);

// A hash of the current cost that no text verifies against. Verifying against it costs
// what verifying a real password costs, from the first time on (it is formatted, not
// computed), so a refusal of an unknown user takes as long as a wrong password.
QString decoy();

// The encoding of a user row: geadminusu.cclavehash, and for a hash of the earlier scheme
// (bare or wrapped) its hex salt (cclavesalt) and iteration count (nclaveiter) as well.
QString userEncoding(const QString& cclavehash, const QString& cclavesalt, int nclaveiter);

// Stores a new hash for the user in geadminusu; false when the user has no row or the
// write fails.
bool setUserPassword(Connection& conn, const QString& user, const QString& password);
// True when the user exists and the password verifies against the stored hash.
bool verifyUserPassword(Connection& conn, const QString& user, const QString& password);
// Replaces the user's stored hash by a new one of `password` (just verified) unless the
// row changed meanwhile (`encoded` is what was verified). True when replaced.
bool rehashUserPassword(Connection& conn, const QString& user, const QString& password, const QString& encoded);

// Members' self-service keys (asmaestras.cclaveloca) are kept the same way: the column
// holds the encoded hash of the key, never the key. Databases of the older kind may still
// hold keys in the clear; the key process of the member parameters replaces them, and a
// sign-in that matches one replaces it too.
QString hashMemberKey(const QString& key);
// True when the stored value is an encoded hash of either scheme (not a key in the clear).
bool isHashedKey(const QString& stored);
// True when `key` gives the stored hash; compared in constant time. A stored value that is
// not a hash, and an empty key, never verify.
bool verifyMemberKey(const QString& key, const QString& stored);
// Stores the hash of a new key for the member; false when the key is empty, the member has
// no row or the write fails. Every writer of a member's key goes through it.
bool setMemberKey(Connection& conn, const QString& memberId, const QString& key);
// The self-service sign-in of a member: the member is read by id alone and the key verified
// against the stored hash (an unknown member, or one without a key, against the decoy, so
// every refusal costs one verification). A key still kept in the clear is compared in
// constant time and, when it matches, replaced by its hash unless the row changed
// meanwhile. True when the member exists and the key is theirs.
bool checkMemberKey(Connection& conn, const QString& memberId, const QString& key);

// PBKDF2 (RFC 8018) with HMAC-SHA256, kept to verify hashes of the earlier scheme.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length = 32);

}  // namespace passwords
