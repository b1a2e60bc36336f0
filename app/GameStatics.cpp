#include "app/GameStatics.h"

#include "ads/AdsStatics.h"
#include "core/CoreStatics.h"
#include "engine/components/UiSelection.h"
#include "flow/FlowStatics.h"
#include "shell/ShellStatics.h"

void GameStatics::resetCrossPromotion() {
    AdsStatics::resetCrossPromotion();
}

void GameStatics::reset() {
    FlowStatics::reset();
    CoreStatics::reset();
    ShellStatics::reset();
    engine::UiSelection::clear();
    AdsStatics::reset();
}
