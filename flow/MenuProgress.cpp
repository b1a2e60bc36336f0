#include "flow/MenuProgress.h"

#include "core/Progress.h"
#include "core/ProgressTrace.h"
#include "engine/components/Text.h"

#include <algorithm>
#include <string>

void MenuProgress::Describe(engine::ClassBuilder<MenuProgress>& c) {
    c.field("levelText", &MenuProgress::levelText).field("diamondText", &MenuProgress::diamondText);
}

void MenuProgress::Awake() {
    Refresh();
}

void MenuProgress::Start() {
    Refresh();
}

void MenuProgress::Refresh() {
    if (levelText) {
        const int stored = Progress::Level();
        // A fresh install has no stored level yet; its first game is level 1, stored when that
        // level is first built, so it is shown but not traced as kept.
        if (stored > 0) ProgressTrace::shown("menu", "Level", stored);
        levelText->text = "Level " + std::to_string(std::max(1, stored));
    }
    if (diamondText) {
        const int balance = Progress::Diamonds();
        ProgressTrace::shown("menu", "Diamonds", balance);
        diamondText->text = std::to_string(balance);
    }
}
