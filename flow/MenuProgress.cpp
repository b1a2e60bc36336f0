#include "flow/MenuProgress.h"

#include "core/Progress.h"
#include "engine/components/Text.h"

#include <algorithm>
#include <string>

void MenuProgress::Describe(engine::ClassBuilder<MenuProgress>& c) {
    c.field("levelText", &MenuProgress::levelText).field("diamondText", &MenuProgress::diamondText);
}

void MenuProgress::Start() {
    Refresh();
}

void MenuProgress::Refresh() {
    // A fresh install has no stored level yet; its first game is level 1.
    if (levelText) levelText->text = "Level " + std::to_string(std::max(1, Progress::Level()));
    if (diamondText) diamondText->text = std::to_string(Progress::Diamonds());
}
