#pragma once
// A set of named cursors: the default data session that screens share, or a screen's
// private one. Cursors are created on first use and closed (dropped) with the session
// or by name.
#include "Cursor.h"

#include <QHash>
#include <QString>
#include <memory>

class DataSession {
public:
    Cursor& cursor(const QString& name);
    bool has(const QString& name) const { return m_cursors.contains(name.toLower()); }
    void close(const QString& name) { m_cursors.remove(name.toLower()); }
    void closeAll() { m_cursors.clear(); }
    QStringList names() const { return m_cursors.keys(); }
    // The cursor last loaded by a runner, as "the current cursor".
    QString currentName() const { return m_current; }
    void setCurrent(const QString& name) { m_current = name.toLower(); }

    // The session every screen without a private one shares.
    static DataSession& shared();

private:
    QHash<QString, std::shared_ptr<Cursor>> m_cursors;
    QString m_current;
};
