#pragma once
// The interface control that is currently selected: the one pressed last. Operations called by a
// control's binding ask it which control called them (a colour button reads its own colour id).

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine {

class UiSelection {
public:
    // Null when nothing is selected or the selected object is gone.
    static GameObject* current();
    static void select(GameObject* control);
    static void clear() { select(nullptr); }

    // None selected as a run starts.
    struct RunState {
        Ref<GameObject> selected;

        bool operator==(const RunState&) const = default;
    };

private:
    static Ref<GameObject>& selected_;
};

} // namespace engine
