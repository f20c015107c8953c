/*
 * Compares the registry's screens with the rows of geopciones and inserts what is lacking. The
 * usual start costs one query and no transaction. When something is missing, the inserts and the
 * administrator's grants share one transaction, so an option is not stored without its rights when
 * a grant fails.
 */
#include "MenuSeeder.h"

#include "OptionCodes.h"
#include "clases/ScreenRegistry.h"
#include "services/Audit.h"

#include <QSet>

namespace {

// Takes the reason from the connection at the moment of the call, so call it directly after the
// statement that failed. It returns false so that callers can return its result.
bool fail(Connection& c, QString* error, const QString& what) {
    if (error) *error = what + QStringLiteral("\n") + c.lastError();
    return false;
}

}  // namespace

// A failure part way leaves the earlier rows for the caller's transaction to undo. Granting an
// option again would restore levels that were taken away, which is why seed() does it only for
// options it has just inserted.
bool MenuSeeder::grant(Connection& c, const QString& user, const QString& optionCode, QString* error) {
    if (!c.exec(QStringLiteral("INSERT INTO geopcusuar (ccodigousu, ccodopcion) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                {user, optionCode}))
        return fail(c, error, QStringLiteral("No se pudo asignar la opción %1 al usuario %2.").arg(optionCode, user));
    for (int level = rights::kInclude; level <= rights::kProcess; ++level) {
        if (!c.exec(QStringLiteral("INSERT INTO gederechos (ccodigousu, ccodopcion, nnivelder) VALUES (?, ?, ?)"
                                   " ON CONFLICT DO NOTHING"),
                    {user, optionCode, level}))
            return fail(c, error, QStringLiteral("No se pudieron asignar los derechos de la opción %1 al usuario %2.")
                                      .arg(optionCode, user));
    }
    return true;
}

bool MenuSeeder::seed(Connection& c, const ScreenRegistry& registry, QString* error, QStringList* added) {
    if (added) added->clear();
    // All codes are checked before the database is touched, so a single invalid one stops the
    // whole seeding with nothing written.
    for (const ScreenInfo& info : registry.all()) {
        if (!optioncodes::isValid(info.optionCode)) {
            if (error) *error = QStringLiteral("Código de opción no válido: \"%1\" (%2).").arg(info.optionCode, info.caption);
            return false;
        }
    }

    // Most starts find nothing to add: read what is there before opening a transaction.
    Cursor present;
    if (!c.exec(QStringLiteral("SELECT ccodopcion FROM geopciones"), {}, &present))
        return fail(c, error, QStringLiteral("No se pudieron leer las opciones del menú."));
    QSet<QString> known;
    for (int r = 0; r < present.rowCount(); ++r) known.insert(present.value(r, 0).toString());
    // Positions are kept rather than codes, because norden comes from the place in the registry: a
    // missing option at index 4 is stored with norden 5, however many others are missing.
    QList<int> missing;
    for (int i = 0; i < registry.all().size(); ++i)
        if (!known.contains(registry.all()[i].optionCode)) missing.append(i);
    if (missing.isEmpty()) return true;

    Transaction tx(c);
    if (!tx.ok()) return fail(c, error, QStringLiteral("No se pudo iniciar la transacción."));
    // False on a new database until the first run has inserted the user; the options are then
    // added without grants.
    const bool hasAdmin = !c.scalar(QStringLiteral("SELECT ccodigousu FROM geadminusu WHERE ccodigousu = ?"),
                                    {administrator()}).isNull();
    QStringList inserted;
    for (int i : missing) {
        const ScreenInfo& info = registry.all()[i];
        // Another workstation starting the same version at the same time may have added
        // the option a moment ago: only the one that inserted it grants it.
        if (!c.exec(QStringLiteral("INSERT INTO geopciones (ccodopcion, ccodpadre, cformasist, cdetallesi, norden)"
                                   " VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                    {info.optionCode, info.parentCode.trimmed(), info.name, info.caption, i + 1}))
            return fail(c, error, QStringLiteral("No se pudo agregar la opción %1.").arg(info.optionCode));
        if (c.rowsAffected() == 0) continue;
        inserted << info.optionCode;
        if (hasAdmin && !grant(c, administrator(), info.optionCode, error)) return false;
    }
    if (!tx.commit()) return fail(c, error, QStringLiteral("No se pudieron guardar las opciones del menú."));
    // Filled only after the commit, so a failed call leaves the list empty, as cleared at the
    // start.
    if (added) *added = inserted;
    return true;
}
