#pragma once
// Shows exactly one of the two skip-level buttons, following the balance every frame: skip by
// diamonds from 200 on, skip by rewarded video below, from the scene's first frame on; once the
// level is won or skipped, the one shown stays (the skip taken looks used, even where its price
// left the balance below 200) and looks not pressable. The video button is the first child of this
// object, the diamonds button the second.

#include "engine/Component.h"
#include "engine/GameObject.h"

class GameManager;

class SkipButtonScript : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<SkipButtonScript>& c);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void showFor(int balance);

    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::GameObject> skipButton_Video;
    engine::Ref<engine::GameObject> skipButton_SpendDiamonds;
};
