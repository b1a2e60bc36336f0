/*
 * Walks the object trees of a scene prototype, roots before templates, reading component settings
 * through their class's field table. Textures are sorted by whether they sit in a single setting
 * or in a list. Filtering waits for the whole walk, since a list met last can still rule out a
 * texture met first.
 */
#include "engine/ScenePictures.h"

#include "engine/Assets.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct Found {
    std::vector<std::shared_ptr<Texture>> single; // in file order, may repeat
    // Compared by address only, never dereferenced.
    std::set<const Texture*> listed;
};

void visitValue(const FieldType& type, void* value, bool inList, Found& found) {
    if (type.kind == FieldKind::Sprite) {
        const auto& sprite = *static_cast<const std::shared_ptr<Sprite>*>(value);
        if (!sprite || !sprite->texture) return;
        if (inList)
            found.listed.insert(sprite->texture.get());
        else
            found.single.push_back(sprite->texture);
    } else if (type.kind == FieldKind::List && type.element) {
        // Passing true down keeps the elements of a list within a list counted as listed.
        for (std::size_t i = 0, n = type.listSize(value); i < n; ++i)
            visitValue(*type.element, type.listAt(value, i), true, found);
    }
}

void visitObject(const GameObject& obj, Found& found) {
    for (const auto& c : obj.components()) {
        if (!c->klass()) continue;
        for (const auto& f : c->klass()->fields)
            visitValue(*f.type, f.address(*c), false, found);
    }
    for (std::size_t i = 0; i < obj.childCount(); ++i)
        visitObject(*obj.child(i), found);
}

} // namespace

std::vector<std::shared_ptr<Texture>> ScenePictures::shownAtLoad(const ScenePrototype& scene) {
    Found found;
    for (const auto& r : scene.roots)
        visitObject(*r, found);
    for (const auto& t : scene.templates)
        visitObject(*t, found);
    std::vector<std::shared_ptr<Texture>> out;
    std::set<const Texture*> seen;
    // Matching is by texture, not sprite: singles A, B, A with B listed give just A, as B fails
    // the first test and the second A the insert.
    for (auto& t : found.single)
        if (!found.listed.count(t.get()) && seen.insert(t.get()).second) out.push_back(std::move(t));
    return out;
}

} // namespace engine
