/*
 * Hands out cursors by lower-cased name, creating missing ones empty.
 */
#include "DataSession.h"

Cursor& DataSession::cursor(const QString& name) {
    const QString key = name.toLower();
    auto it = m_cursors.find(key);
    if (it == m_cursors.end()) it = m_cursors.insert(key, std::make_shared<Cursor>());
    // The hash holds pointers, so this reference outlives a rehash, but not close().
    return *it.value();
}

DataSession& DataSession::shared() {
    static DataSession s;
    return s;
}
