#pragma once
// The first run of a new database: while geadminusu holds no user, the administrator's
// password is asked twice and the user "ADMIN" is created with a salted slow hash of it,
// every menu option of the registry and all six right levels on each.
#include "db/Connection.h"

#include <QString>

class CredentialsPrompt;
class ScreenRegistry;

class FirstRun {
public:
    static constexpr int kMinimumLength = 8;

    // True when the database has no user yet; false also when it cannot be read (with the
    // reason in *error).
    static bool needed(Connection& c, QString* error);
    // An empty text when the two entries make an acceptable password, else the message.
    static QString checkPassword(const QString& password, const QString& repeated);
    // Creates ADMIN in one transaction. False with the reason; nothing is written then.
    static bool createAdministrator(Connection& c, const ScreenRegistry& registry, const QString& password,
                                    QString* error);

    // Asks until the two entries are acceptable, then creates the administrator. Messages
    // go through Dialogs. False when the user gave up or the creation failed (shown).
    static bool run(Connection& c, const ScreenRegistry& registry, CredentialsPrompt& prompt);
};
