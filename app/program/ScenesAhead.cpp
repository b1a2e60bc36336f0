#include "app/program/ScenesAhead.h"

#include "base/Log.h"
#include "engine/Engine.h"

void ScenesAhead::afterFrame() {
    // The first frame is the first scene's own: it shows before anything else is parsed.
    if (!firstFrameSeen_) {
        firstFrameSeen_ = true;
        return;
    }
    const auto& list = engine_.buildList();
    if (next_ >= list.size()) return;
    const std::string& name = list[next_++];
    if (std::string error = engine_.prepareAhead(name); !error.empty())
        engine::log::info("scene: cannot prepare ", name, " ahead: ", error);
}
