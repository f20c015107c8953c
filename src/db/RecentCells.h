#pragma once
// The last few distinct cells of each column of an answer being read, each with the value
// made of it: a cell equal to one of them takes that value, an implicitly shared copy,
// instead of another allocation and conversion. Four and not one: a member's instances
// alternate their codes and descriptions row by row, and so do the movement types of a
// history.
#include "Value.h"

#include <array>
#include <cstddef>
#include <vector>

template <typename Cell, std::size_t N = 4>
class RecentCells {
public:
    explicit RecentCells(std::size_t columns) : m_columns(columns) {}

    // The value of a recent cell of `column` for which `same(cell)` holds; null when none.
    template <typename Same>
    const Value* find(std::size_t column, Same&& same) const {
        const Column& c = m_columns[column];
        for (std::size_t k = 0; k < c.count; ++k)
            if (same(c.kept[k].cell)) return &c.kept[k].value;
        return nullptr;
    }
    // `value` kept for `column` in place of its oldest, with the cell it was made of, which
    // the caller sets in the slot answered (its storage reused).
    Cell& keep(std::size_t column, const Value& value) {
        Column& c = m_columns[column];
        Kept& slot = c.kept[c.next];
        slot.value = value;
        c.next = static_cast<unsigned char>((c.next + 1) % N);
        if (c.count < N) ++c.count;
        return slot.cell;
    }

private:
    struct Kept {
        Cell cell{};
        Value value;
    };
    struct Column {
        std::array<Kept, N> kept;
        unsigned char count = 0, next = 0;
    };
    std::vector<Column> m_columns;
};
