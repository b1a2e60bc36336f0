/*
 * Zips four parallel lists into one Layer for each index, keeping their order. A null list gives
 * no layers at all; lists of 3, 3, 2 and 3 entries give two.
 */
#include "app/play/Layer.h"

#include <algorithm>

std::vector<Layer> layersOf(const IntList& colours, const IntList& first, const IntList& second,
                            const IntList& third) {
    std::vector<Layer> out;
    if (!colours || !first || !second || !third) return out;
    const std::size_t n = std::min({colours->size(), first->size(), second->size(), third->size()});
    for (std::size_t k = 0; k < n; ++k)
        out.push_back({(*colours)[k], (*first)[k], (*second)[k], (*third)[k]});
    return out;
}
