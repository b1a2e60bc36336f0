/*
 * Looks for a broken rule in the running game and returns the first one found as text, empty when
 * there is none. check() walks the scene graph from its roots, testing the Controllers it meets,
 * then the stored level and diamonds, and ends with the ledger. highestLevel_ carries over between
 * calls, so the level is judged against earlier checks.
 */
#include "app/play/GameInvariants.h"

#include "app/play/PlayLedger.h"
#include "core/Controller.h"
#include "core/Progress.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

std::string sizes(const IntList& a, const IntList& b, const IntList& c, const IntList& d) {
    auto n = [](const IntList& l) { return l ? std::to_string(l->size()) : std::string("none"); };
    return n(a) + ", " + n(b) + ", " + n(c) + ", " + n(d);
}

// A missing list counts as a difference, even if all four are missing. Past this test
// controllerFault() can therefore dereference the recipe's lists.
bool sameLength(const IntList& a, const IntList& b, const IntList& c, const IntList& d) {
    if (!a || !b || !c || !d) return false;
    return a->size() == b->size() && a->size() == c->size() && a->size() == d->size();
}

std::string controllerFault(const Controller& c, const std::string& where) {
    if (!sameLength(c.Dip_ColorList, c.Dip_MaskList_One, c.Dip_MaskList_Two, c.Dip_MaskList_Three))
        return "the record's lists of " + where + " differ in length: " +
               sizes(c.Dip_ColorList, c.Dip_MaskList_One, c.Dip_MaskList_Two, c.Dip_MaskList_Three);
    if (!sameLength(c.Ref_ColorList, c.Ref_MaskList_One, c.Ref_MaskList_Two, c.Ref_MaskList_Three))
        return "the recipe's lists of " + where + " differ in length: " +
               sizes(c.Ref_ColorList, c.Ref_MaskList_One, c.Ref_MaskList_Two, c.Ref_MaskList_Three);
    const auto layers = static_cast<long long>(c.Ref_ColorList->size());
    // i may equal the number of layers, which means all are matched: a recipe of 3 allows 0 to 3.
    if (c.i < 0 || c.i > layers)
        return "i of " + where + " is " + std::to_string(c.i) + ", outside a recipe of " +
               std::to_string(layers) + " layers";
    return {};
}

// Depth first through the object and its children: the first fault found.
std::string graphFault(const engine::GameObject& obj) {
    // Tested before the components and children, so a destroyed object is reported itself rather
    // than something inside it.
    if (obj.isDestroyed()) return "the destroyed object " + obj.path() + " is still in the scene graph";
    for (const auto& component : obj.components()) {
        if (component->isDestroyed())
            return "a destroyed component of " + obj.path() + " is still in the scene graph";
        if (const auto* controller = dynamic_cast<const Controller*>(component.get()))
            if (std::string fault = controllerFault(*controller, obj.path()); !fault.empty()) return fault;
    }
    for (std::size_t k = 0; k < obj.childCount(); ++k)
        if (std::string fault = graphFault(*obj.child(k)); !fault.empty()) return fault;
    return {};
}

} // namespace

std::string GameInvariants::check(const engine::Engine& engine, const PlayLedger& ledger) {
    for (const auto& root : engine.roots())
        if (std::string fault = graphFault(*root); !fault.empty()) return fault;

    const std::int32_t level = Progress::Level();
    if (level < highestLevel_)
        return "\"Level\" fell from " + std::to_string(highestLevel_) + " to " + std::to_string(level);
    // Reached only when the level has not fallen. After a fall the old mark stays, so later checks
    // report it again until the level is back up.
    highestLevel_ = level;

    const std::int32_t balance = Progress::Diamonds();
    if (balance < 0) return "\"Diamonds\" is below 0: " + std::to_string(balance);
    return ledger.disagreement(balance);
}
