/*
 * Builds fault locations by copying: each at... method returns a changed copy, so one location can
 * serve many siblings, and fail turns the final one into a SceneError.
 */
#include "engine/SceneLocation.h"

namespace engine {

// Replaces the field path, while atIndex and atMember extend it.
SceneLocation SceneLocation::atField(const std::string& name) const {
    SceneLocation l = *this;
    l.field = name;
    return l;
}

SceneLocation SceneLocation::atIndex(std::size_t i) const {
    SceneLocation l = *this;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + to_string(i).
    l.field += '[';
    l.field += std::to_string(i);
    l.field += ']';
    return l;
}

SceneLocation SceneLocation::atMember(const std::string& key) const {
    SceneLocation l = *this;
    l.field += field.empty() ? key : "." + key;
    return l;
}

std::string SceneLocation::describe() const {
    std::string out = file;
    // Only the first part present follows ": "; later ones follow ", ".
    std::string sep = ": ";
    if (!object.empty()) {
        out += sep + object;
        sep = ", ";
    }
    if (!component.empty()) {
        out += sep + "component '" + component + "'";
        sep = ", ";
    }
    if (!field.empty()) out += sep + "field '" + field + "'";
    return out;
}

void SceneLocation::fail(const std::string& problem) const {
    throw SceneError(describe() + ": " + problem);
}

} // namespace engine
