#pragma once
// The categories the maker sorts its games into. The feed names a game's category by the member's
// name, exactly and case-sensitively; the scene names this game's own the same way.

#include "engine/FieldType.h"

#include <array>
#include <cstdint>
#include <string_view>

enum class gameCategories : std::int32_t {
    kids = 0,
    board = 1,
    puzzle = 2,
    hypercasual = 3,
    racing = 4,
    simulator = 5,
    doctor = 6,
    dressUp = 7,
    coloring = 8,
    maker = 9,
    shooting = 10,
    card = 11,
};

template <> struct engine::EnumMembers<gameCategories> {
    static constexpr std::array<EnumMember, 12> list = {{{"kids", 0},
                                                         {"board", 1},
                                                         {"puzzle", 2},
                                                         {"hypercasual", 3},
                                                         {"racing", 4},
                                                         {"simulator", 5},
                                                         {"doctor", 6},
                                                         {"dressUp", 7},
                                                         {"coloring", 8},
                                                         {"maker", 9},
                                                         {"shooting", 10},
                                                         {"card", 11}}};
};

// The member's name as the feed writes it; empty for a value that is no member.
inline std::string_view categoryName(gameCategories category) {
    for (const engine::EnumMember& m : engine::EnumMembers<gameCategories>::list)
        if (m.value == static_cast<int>(category)) return m.name;
    return {};
}
