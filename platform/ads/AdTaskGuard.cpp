/*
 * Catches whatever a task throws, since an exception leaving the event thread's function would end
 * the program through std::terminate.
 */
#include "platform/ads/AdTaskGuard.h"

#include "base/Log.h"

#include <exception>

namespace platform {

void runAdTaskGuarded(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& e) {
        engine::log::info("ads: an ad event handler threw: ", e.what());
    } catch (...) {
        engine::log::info("ads: an ad event handler threw");
    }
}

} // namespace platform
