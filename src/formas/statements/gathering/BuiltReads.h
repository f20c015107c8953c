#pragma once
// The statements of a block's read as last built, kept with what they were built for: a
// block's reads are built once to be sent ahead and again by the step that takes them
// (the same text and values), and building one binds its members' list as one JSON text.
#include "db/Value.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace statements {

template <typename Key>
class BuiltReads {
public:
    using Reads = std::vector<std::pair<QString, Params>>;
    // The reads for `key` to be sent: those last built when they were built for the same
    // key, otherwise `build()`'s, kept for take().
    template <typename Build>
    Reads get(const Key& key, Build&& build) {
        if (!m_last || m_last->first != key) m_last.emplace(key, build());
        return m_last->second;
    }
    // The reads for `key` to be made: those get() kept for the same key (no longer kept),
    // otherwise `build()`'s.
    template <typename Build>
    Reads take(const Key& key, Build&& build) {
        std::optional<std::pair<Key, Reads>> last = std::exchange(m_last, std::nullopt);
        return last && last->first == key ? std::move(last->second) : build();
    }

private:
    std::optional<std::pair<Key, Reads>> m_last;
};

}  // namespace statements
