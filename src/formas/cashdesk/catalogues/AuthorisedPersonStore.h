#pragma once
// The persons a member authorises to operate at the cash desks on the member's behalf
// (caretiross): the member check, the list, one person, the add and edit, and the
// delete with the rules that keep a person named by receipts or authorisations.
#include "db/Cursor.h"

#include <QDate>
#include <QString>

class Connection;

namespace cashdesk {

struct AuthorisedPerson {
    QString member;
    QString id;          // identity number
    QString name;
    QDate created;
    QString relationship;
    QString address;
    QString remarks;
    QString signature;   // full path of the signature image, at most 250 characters
};

// The longest signature path kept.
constexpr int kSignaturePathLength = 250;
// A path as stored: trimmed and cut to its length.
QString storedSignaturePath(const QString& path);

class AuthorisedPersonStore {
public:
    explicit AuthorisedPersonStore(Connection& c) : m_c(c) {}

    enum class Found { Yes, No, Failed };

    // The member with its payroll type (a member whose type has no row is not found); its
    // name, right-trimmed, in *name.
    Found member(const QString& id, QString* name);
    // The member's persons with the description of their relationship (a person whose
    // relationship has no row is not listed); false when the read failed.
    bool list(const QString& member, Cursor* out);
    // One person; Found::No when there is no such row.
    Found person(const QString& member, const QString& id, AuthorisedPerson* out);
    // A new person (insert) or an edited one (update of every column but the keys); with
    // a screen, its audit line ("1" or "2") goes in the same transaction.
    bool save(const AuthorisedPerson& p, bool adding, const QString& auditScreen = {});

    enum class DeleteCheck { Free, HasReceipts, HasAuthorisations, Failed };
    // Whether the person may be deleted: not while a receipt header, current or in
    // history, names the person for the member, nor while the person holds withdrawal
    // authorisations of the member.
    DeleteCheck canDelete(const QString& member, const QString& id);
    // The person deleted (with the audit line "3" of a screen, as above).
    bool remove(const QString& member, const QString& id, const QString& auditScreen = {});

    QString error() const { return m_error; }

private:
    bool fail();
    Connection& m_c;
    QString m_error;
};

}  // namespace cashdesk
