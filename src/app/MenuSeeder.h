#pragma once
// Keeps the menu options of the database in step with the screens this version has:
// every option of the registry that geopciones lacks is added (a new version brings new
// screens), and the administrator receives each new option with all six right levels.
// Options already present are left as they are, so rights taken away stay taken away.
#include "db/Connection.h"

#include <QString>
#include <QStringList>

class ScreenRegistry;

class MenuSeeder {
public:
    // The user created on the first run, who holds every option.
    static QString administrator() { return QStringLiteral("ADMIN"); }

    // Adds the missing options in one transaction; false with the reason. On success
    // `added` (when given) holds the codes added.
    static bool seed(Connection& c, const ScreenRegistry& registry, QString* error,
                     QStringList* added = nullptr);
    // Gives `user` the option and its six right levels (rows already there are kept).
    // Runs inside the caller's transaction.
    static bool grant(Connection& c, const QString& user, const QString& optionCode, QString* error);
};
