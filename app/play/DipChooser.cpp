/*
 * Picks layers from the recipe, record and position passed in; it keeps no state, and only
 * wrongDip() draws a random number.
 */
#include "app/play/DipChooser.h"

std::optional<Layer> DipChooser::rightDip(const std::vector<Layer>& recipe, const std::vector<Layer>& record,
                                          int i) {
    if (recipe.empty() || i < 0 || static_cast<std::size_t>(i) >= recipe.size()) return std::nullopt;
    const auto at = static_cast<std::size_t>(i);
    // With i at 2, a record of 2 entries gives recipe[2], while one of 4 gives recipe[0].
    return record.size() <= at ? recipe[at] : recipe.front();
}

Layer DipChooser::wrongDip(const Layer& right, const std::vector<int>& colors, const std::vector<int>& masks,
                           engine::Random& random) {
    // Two colours and three masks, all different, make 8 layers, or 7 once `right` is left out.
    std::vector<Layer> choices;
    for (int c : colors) {
        if (Layer plain{c, -1, -1, -1}; plain != right) choices.push_back(plain);
        for (int m : masks)
            if (Layer masked{c, m, -1, -1}; masked != right) choices.push_back(masked);
    }
    if (choices.empty()) return right;
    return choices[static_cast<std::size_t>(random.range(0, static_cast<int>(choices.size())))];
}
