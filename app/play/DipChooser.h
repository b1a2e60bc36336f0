#pragma once
// Which layer the built-in player dips next.
//
// The match check compares the record's entry at i with the recipe's layer i, whatever was
// dipped last; a right check moves i up, a wrong one steps the record and i back, and a right
// check whose record starts with the layer just matched starts the record over from the
// recipe's bottom layer. So:
//   - while the record holds exactly i entries, the next dip is the one compared: dip recipe
//     layer i, which is right;
//   - once wrong dips have left more entries than i, the entries ahead are compared first and
//     the check walks i down to 0, dropping entries from the front; every dip of the recipe's
//     bottom layer queued behind them is right when it gets there and starts the record over,
//     in step again. So dip the bottom layer until the record is back in step.
// Both dips are recipe layers: the player never dips a wrong layer unless asked to.

#include "app/play/Layer.h"
#include "base/Random.h"

#include <optional>
#include <vector>

class DipChooser {
public:
    // Null when there is nothing to dip: no recipe yet, or every layer matched.
    static std::optional<Layer> rightDip(const std::vector<Layer>& recipe, const std::vector<Layer>& record,
                                         int i);
    // A layer the player can make with the level's buttons (an offered colour, no mask or one
    // offered mask) other than `right`; `right` itself when there is no other.
    static Layer wrongDip(const Layer& right, const std::vector<int>& colors, const std::vector<int>& masks,
                          engine::Random& random);
};
