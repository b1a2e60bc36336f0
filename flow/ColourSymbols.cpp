/*
 * Draws a symbol for each known colour on top of coloured things: the colour buttons, the bucket's
 * paint and the layers of two ball shapes. Start takes the setting, the palette and the shape
 * holders from the game's registry, and Update then brings the marks up to date each frame. A
 * colour becomes a symbol through its index, and marksOf supplies the child objects that carry the
 * pictures, reusing those already there. Buttons and bucket are redone every frame, while a shape
 * is laid out again only when its look changes. shownOn and nameOf read the result back from an
 * object.
 */
#include "flow/ColourSymbols.h"

#include "core/Controller.h"
#include "core/GamePlayRegistry.h"
#include "core/LevelGenerator.h"
#include "core/SelectColorController.h"
#include "engine/Engine.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "flow/PlayerSettings.h"

#include <algorithm>

namespace {

// Marks are recognised by name alone, so any other child given this name would be reused or hidden
// as one.
bool isMark(const engine::GameObject* obj) {
    return obj && !obj->isDestroyed() && obj->name() == ColourSymbols::markName;
}

// The object's marks, made up to `count` (made inactive past what is used).
template <class Drawer> std::vector<Drawer*> marksOf(engine::GameObject& on, std::size_t count) {
    std::vector<Drawer*> out;
    for (std::size_t k = 0; k < on.childCount(); ++k)
        if (engine::GameObject* child = on.child(k); isMark(child))
            if (auto* d = child->GetComponent<Drawer>()) out.push_back(d);
    while (out.size() < count) {
        engine::GameObject* mark = engine::engine().CreateObject(ColourSymbols::markName, &on);
        mark->setLocalPosition({0, 0, 0});
        out.push_back(mark->AddComponent<Drawer>());
    }
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k]->gameObject()->SetActive(k < count);
    return out;
}

// The live layers under a holder, bottom first (by drawing order, then by place).
std::vector<engine::SpriteRenderer*> layersOf(const engine::GameObject& holder) {
    std::vector<engine::SpriteRenderer*> out;
    for (std::size_t k = 0; k < holder.childCount(); ++k) {
        engine::GameObject* layer = holder.child(k);
        // A layer switched off itself is left out, so toggling one changes the list and makes
        // markShape lay the shape out again.
        if (!layer || layer->isDestroyed() || !layer->activeSelf()) continue;
        if (auto* sprite = layer->GetComponent<engine::SpriteRenderer>(); sprite && sprite->sprite)
            out.push_back(sprite);
    }
    // The sort is stable, so layers with equal orders keep their child order.
    std::stable_sort(out.begin(), out.end(),
                     [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    return out;
}

} // namespace

void ColourSymbols::Describe(engine::ClassBuilder<ColourSymbols>& c) {
    c.field("symbols", &ColourSymbols::symbols)
        .field("buttonSymbolSize", &ColourSymbols::buttonSymbolSize)
        .field("bucketSymbolAt", &ColourSymbols::bucketSymbolAt)
        .field("bucketSymbolSize", &ColourSymbols::bucketSymbolSize)
        .field("smallestSymbol", &ColourSymbols::smallestSymbol)
        .field("largestSymbol", &ColourSymbols::largestSymbol)
        .field("symbolsPerLayer", &ColourSymbols::symbolsPerLayer);
}

// The setting is read here and Update goes by the stored on_, not by the setting itself. Without a
// registry, palette_ and the holders are left as they were.
void ColourSymbols::Start() {
    on_ = PlayerSettings::colorBlindMode();
    GamePlayRegistry* registry = GamePlayRegistry::current.get();
    if (!registry) return;
    if (LevelGenerator* generator = registry->levelGenerator_Script.get())
        palette_ = generator->ballLayersColorList;
    if (Controller* controller = registry->controller_Script.get()) {
        reference_.holder = controller->RefBallHolder;
        player_.holder = controller->MainBallHolder;
        // Before the level is painted (half a second after the scene starts): every layer of it
        // then carries its colour's pattern wherever it is seen.
        controller->patternedLayers = on_;
    }
}

void ColourSymbols::Update() {
    if (!on_) return;
    markButtons();
    markBucket();
    markShape(reference_);
    markShape(player_);
}

// The tint must equal a palette entry, and that entry's index picks the symbol: a tint found at
// index 2 gives symbols[2], or null when only two symbols are set. Among duplicate colours the
// first index wins.
std::shared_ptr<engine::Sprite> ColourSymbols::symbolOf(engine::Color tint) const {
    const auto it = std::find(palette_.begin(), palette_.end(), tint);
    if (it == palette_.end()) return nullptr;
    const auto id = static_cast<std::size_t>(it - palette_.begin());
    return id < symbols.size() ? symbols[id] : nullptr;
}

void ColourSymbols::markButtons() {
    GamePlayRegistry* registry = GamePlayRegistry::current.get();
    LevelGenerator* generator = registry ? registry->levelGenerator_Script.get() : nullptr;
    if (!generator) return;
    for (const auto& slot : generator->SelectColorBtnArry) {
        engine::GameObject* swatch = slot.live() ? slot->child(0) : nullptr;
        auto* button = swatch ? swatch->GetComponent<SelectColorController>() : nullptr;
        if (!button) continue;
        // A negative id wraps to a huge value here, so the sign test below has to come before the
        // size test.
        const auto id = static_cast<std::size_t>(button->selectColorId);
        std::shared_ptr<engine::Sprite> symbol =
            button->selectColorId >= 0 && id < symbols.size() ? symbols[id] : nullptr;
        // Asked for even without a symbol, because a count of 0 hides a mark left from an earlier
        // colour.
        auto marks = marksOf<engine::Image>(*swatch, symbol ? 1 : 0);
        if (!symbol) continue;
        marks[0]->sprite = symbol;
        marks[0]->preserveAspect = true;
        marks[0]->size = {buttonSymbolSize, buttonSymbolSize};
    }
}

void ColourSymbols::markBucket() {
    GamePlayRegistry* registry = GamePlayRegistry::current.get();
    LevelGenerator* generator = registry ? registry->levelGenerator_Script.get() : nullptr;
    engine::GameObject* paint =
        generator && generator->BucketObj.live() ? generator->BucketObj.get() : nullptr;
    auto* renderer = paint ? paint->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return;
    // Taken from the paint's present tint, so the mark follows a recolouring on the next Update.
    std::shared_ptr<engine::Sprite> symbol = symbolOf(renderer->color);
    auto marks = marksOf<engine::SpriteRenderer>(*paint, symbol ? 1 : 0);
    if (!symbol) return;
    engine::SpriteRenderer* mark = marks[0];
    mark->sprite = symbol;
    mark->sortingOrder = renderer->sortingOrder;
    // The longer side is fitted to bucketSymbolSize, keeping proportions: a symbol 2 by 1 units
    // with a target of 0.5 gets scale 0.25. A picture without extent keeps scale 1, which avoids
    // dividing by zero.
    const float side = std::max(symbol->worldSize().x, symbol->worldSize().y);
    const float scale = side > 0 ? bucketSymbolSize / side : 1;
    mark->gameObject()->setLocalPosition(bucketSymbolAt);
    mark->gameObject()->setLocalScale({scale, scale, 1});
}

// The look of each layer (its renderer, picture and symbol) is compared with the one last laid
// out. Only a difference runs the placement, but the drawing orders are copied on every call.
void ColourSymbols::markShape(Shape& shape) {
    if (!shape.holder.live()) return;
    const std::vector<engine::SpriteRenderer*> layers = layersOf(*shape.holder);

    // Laid out again only when a layer comes, goes, or changes its picture or its colour.
    std::vector<Look> shown;
    for (engine::SpriteRenderer* layer : layers)
        shown.push_back({layer, layer->sprite, symbolOf(layer->color)});
    if (shown != shape.shown) {
        shape.shown = std::move(shown);
        std::vector<const engine::Sprite*> pictures;
        for (engine::SpriteRenderer* layer : layers)
            pictures.push_back(layer->sprite.get());
        // Pictures go in bottom first, and spots[k] is read as the places for layers[k], so both
        // lists must keep the same order.
        const auto spots = SymbolLayout::place(pictures, {smallestSymbol, largestSymbol, symbolsPerLayer});
        for (std::size_t k = 0; k < layers.size(); ++k) {
            // Read from shape.shown because the local list was moved into it above.
            const std::shared_ptr<engine::Sprite>& symbol = shape.shown[k].symbol;
            // A layer whose colour has no symbol gets a count of 0, which hides its old marks.
            const std::size_t count = symbol ? spots[k].size() : 0;
            auto marks = marksOf<engine::SpriteRenderer>(*layers[k]->gameObject(), count);
            for (std::size_t m = 0; m < count; ++m) {
                const SymbolSpot& spot = spots[k][m];
                const float side = std::max(symbol->worldSize().x, symbol->worldSize().y);
                // The symbol's longer side is made to span the spot's diameter: radius 0.3 and
                // side 1.2 give 0.6 / 1.2 = 0.5.
                const float scale = side > 0 ? 2 * spot.radius / side : 1;
                marks[m]->sprite = symbol;
                marks[m]->gameObject()->setLocalPosition({spot.x, spot.y, 0});
                marks[m]->gameObject()->setLocalScale({scale, scale, 1});
            }
        }
    }
    // Every frame: a mark draws right over its own layer, wherever that layer's order goes.
    for (engine::SpriteRenderer* layer : layers)
        for (std::size_t k = 0; k < layer->gameObject()->childCount(); ++k)
            if (engine::GameObject* child = layer->gameObject()->child(k); isMark(child))
                if (auto* mark = child->GetComponent<engine::SpriteRenderer>())
                    mark->sortingOrder = layer->sortingOrder;
}

// Counts the active marks that have a picture and returns the picture of the last one, or null if
// there are none. `marks` may be null when the count is not wanted. The returned pointer does not
// own the sprite.
const engine::Sprite* ColourSymbols::shownOn(const engine::GameObject& obj, int* marks) {
    const engine::Sprite* symbol = nullptr;
    int count = 0;
    for (std::size_t k = 0; k < obj.childCount(); ++k) {
        const engine::GameObject* child = obj.child(k);
        if (!isMark(child) || !child->activeSelf()) continue;
        const engine::Sprite* picture = nullptr;
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) picture = sprite->sprite.get();
        if (auto* image = child->GetComponent<engine::Image>()) picture = image->sprite.get();
        if (!picture) continue;
        symbol = picture;
        ++count;
    }
    if (marks) *marks = count;
    return symbol;
}

// Keeps what follows the last slash: "a/b/star" gives "star", a name without a slash comes back
// whole, and a null symbol gives an empty string.
std::string ColourSymbols::nameOf(const engine::Sprite* symbol) {
    if (!symbol) return {};
    const std::string& name = symbol->name;
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
