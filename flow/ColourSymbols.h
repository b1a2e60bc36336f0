#pragma once
// Colour-blind mode in the game-play scene: while the player has it on (PlayerSettings), every
// colour shows its own cues. Every layer of both shapes is drawn with the colour's pattern
// (LayerPattern, laid into the layer's pictures by the controller), so no part of a shape that the
// player sees is without its cue, however thin; and the colour's symbol, the symbol at the
// colour's id in `symbols`, stands on its colour button, on the bucket's paint, and on each part of
// a layer roomy enough for one (SymbolLayout). A layer's colour is its tint, looked up in the
// level's palette. Marks are child objects named "Symbol", drawn in the order of what they sit on,
// so a layer painted later covers them as it covers the layer. Only looks: no selection, record or
// draw of the level changes.

#include "base/Math.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/components/SpriteRenderer.h"
#include "flow/SymbolLayout.h"

#include <memory>
#include <string>
#include <vector>

class ColourSymbols : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<ColourSymbols>& c);
    static constexpr const char* markName = "Symbol";

    std::vector<std::shared_ptr<engine::Sprite>> symbols; // by colour id
    float buttonSymbolSize = 84;                          // canvas pixels, on a colour button
    engine::Vec3 bucketSymbolAt{0, 0.9f, 0};              // on the bucket's paint, in its own units
    float bucketSymbolSize = 0.8f;                        // in the paint's own units
    float smallestSymbol = 0.3f;                          // free radius, in a layer's own units
    float largestSymbol = 0.7f;
    int symbolsPerLayer = 3;

    void Start() override;
    void Update() override;

    bool on() const { return on_; }
    // The symbol that an object shows (its active marks'), null when it shows none; `marks` gets
    // how many it shows.
    static const engine::Sprite* shownOn(const engine::GameObject& obj, int* marks = nullptr);
    // The name of a symbol as the dump gives it: its picture's name without the folder.
    static std::string nameOf(const engine::Sprite* symbol);

private:
    // What one shape's marks were laid out for: each layer, its picture and its symbol. Held as
    // references and shared pictures, so a new layer or picture never passes for a gone one that
    // stood at the same address.
    struct Look {
        engine::Ref<engine::SpriteRenderer> layer;
        std::shared_ptr<engine::Sprite> picture, symbol;
        bool operator==(const Look& o) const {
            return layer.get() && layer == o.layer && picture == o.picture && symbol == o.symbol;
        }
    };
    struct Shape {
        engine::Ref<engine::GameObject> holder;
        std::vector<Look> shown;
    };

    void markButtons();
    void markBucket();
    void markShape(Shape& shape);
    std::shared_ptr<engine::Sprite> symbolOf(engine::Color tint) const;

    bool on_ = false;
    std::vector<engine::Color> palette_;
    Shape reference_, player_;
};
