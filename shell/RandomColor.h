#pragma once
// Cycles a set of interface images through random colours of a list, all images the same colour,
// from a tenth of a second after creation and then every 0.11 s for as long as it exists.

#include "base/Math.h"
#include "engine/Component.h"

#include <vector>

namespace engine {
class Image;
}

class RandomColor : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<RandomColor>& c);

    std::vector<engine::Color> colorList;               // the colours to pick from; must not be empty
    std::vector<engine::Ref<engine::Image>> imagesList; // all take the picked colour
    int randomNum = 0;                                  // index of the colour picked last

    void Awake() override;

private:
    void ChangeColor();
};
