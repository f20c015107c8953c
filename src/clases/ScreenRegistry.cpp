/*
 * Keeps three lists: menu options keyed by code, unlisted screens keyed by name, and aliases.
 * Registering a key again replaces its entry in place, so the order of first registration holds.
 * The lookups return pointers into these lists, good only until the next registration changes
 * them.
 */
#include "ScreenRegistry.h"

ScreenRegistry& ScreenRegistry::instance() {
    static ScreenRegistry r;
    return r;
}

void ScreenRegistry::add(const ScreenInfo& info) {
    for (auto& i : m_items)
        if (i.optionCode == info.optionCode) { i = info; return; }
    m_items.append(info);
}

void ScreenRegistry::addMenu(const QString& code, const QString& parentCode, const QString& caption) {
    add(ScreenInfo{QString(), code, parentCode, caption, nullptr});
}

void ScreenRegistry::addAlias(const QString& alias, const QString& screen) {
    for (auto& a : m_aliases)
        if (a.first.compare(alias, Qt::CaseInsensitive) == 0) { a.second = screen; return; }
    m_aliases.append({alias, screen});
}

void ScreenRegistry::addUnlisted(const ScreenInfo& info) {
    for (auto& i : m_unlisted)
        if (i.name.compare(info.name, Qt::CaseInsensitive) == 0) { i = info; return; }
    m_unlisted.append(info);
}

// Menus are stored with an empty name, so empty names are skipped; otherwise looking up "" would
// return the first menu.
static const ScreenInfo* byName(const QList<ScreenInfo>& items, const QString& name) {
    for (const auto& i : items)
        if (!i.name.isEmpty() && i.name.compare(name, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

const ScreenInfo* ScreenRegistry::find(const QString& name) const {
    if (const ScreenInfo* i = byName(m_items, name)) return i;
    if (const ScreenInfo* i = byName(m_unlisted, name)) return i;
    // An alias is followed one step and only into m_items: one that names an unlisted screen or
    // another alias finds nothing.
    for (const auto& a : m_aliases)
        if (a.first.compare(name, Qt::CaseInsensitive) == 0) return byName(m_items, a.second);
    return nullptr;
}

const ScreenInfo* ScreenRegistry::findOption(const QString& optionCode) const {
    const QString code = optionCode.trimmed();
    for (const auto& i : m_items)
        if (i.optionCode == code) return &i;
    return nullptr;
}
