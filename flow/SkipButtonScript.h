#pragma once
// Shows exactly one of the two skip-level buttons, following the balance every frame: skip by
// diamonds from 200 on, skip by rewarded video below; both look not pressable once the level is
// won or skipped. The video button is the first child of this object, the diamonds button the second.

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameManager;

class SkipButtonScript : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SkipButtonScript>& c);

    void Start() override;
    void Update() override;

private:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::GameObject> skipButton_Video;
    engine::Ref<engine::GameObject> skipButton_SpendDiamonds;
};
