#pragma once
// The liquidation priority a new product is proposed (PrioMayor): the greatest priority
// of the catalogue plus one, the stored texts compared as numbers (the same on every
// engine: "9" stays below "12"); 0 for an empty catalogue. The list offers 0 to 998, so
// a catalogue already at 998 is proposed 998, its last entry. Nothing when the
// catalogue cannot be read: the screen keeps what it showed.
#include <optional>

namespace product_priority {

inline constexpr int kLastEntry = 998;

std::optional<int> proposed();

}  // namespace product_priority
