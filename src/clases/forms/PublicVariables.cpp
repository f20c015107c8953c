/*
 * Keeps one process-wide table of named values, matching names without regard to case or outer
 * spaces. Declarations are not counted: a second one overwrites the value, and one release removes
 * it.
 */
#include "PublicVariables.h"

#include <QHash>

namespace {
QHash<QString, QVariant>& store() {
    static QHash<QString, QVariant> s;
    return s;
}
QString key(const QString& name) { return name.trimmed().toLower(); }
}  // namespace

namespace PublicVariables {

void declare(const QString& name, const QVariant& initial) { store().insert(key(name), initial); }
bool isDeclared(const QString& name) { return store().contains(key(name)); }
QVariant value(const QString& name) { return store().value(key(name)); }
void set(const QString& name, const QVariant& v) { store().insert(key(name), v); }
void release(const QString& name) { store().remove(key(name)); }

}  // namespace PublicVariables
