#pragma once
// A block's section reads filled into the room made for them beforehand: each member's
// lines must not move while they are filled (every line a read can give was counted),
// after any lines the member had already.
#include "formas/statements/sections/StatementSections.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace statements {

using MemberLines = std::map<QString, std::vector<StatementLine>>;

// Fills `out` from `reads` by `fill` after makeRoom; the lines each member was given.
inline std::map<QString, size_t> expectFilledInTheRoomMade(const std::vector<SectionRead>& reads, MemberLines& out,
                                                           const std::function<void(MemberLines&)>& fill) {
    std::map<QString, size_t> before;
    for (const auto& [id, lines] : out) before[id] = lines.size();
    makeRoom({&reads}, out);
    std::map<QString, const StatementLine*> room;
    for (const auto& [id, lines] : out) room[id] = lines.data();
    fill(out);
    std::map<QString, size_t> given;
    for (const auto& [id, lines] : out) {
        EXPECT_TRUE(room.count(id)) << "room made for " << id.toStdString();
        EXPECT_EQ(lines.data(), room[id]) << "the lines of " << id.toStdString() << " moved while filled";
        given[id] = lines.size() - before[id];
    }
    return given;
}

}  // namespace statements
