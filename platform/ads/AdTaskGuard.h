#pragma once
// Runs one task of the ad network's queue: a handler that throws is logged and goes no further,
// so the queue (the desktop's thread, the page's timer) goes on with the next.

#include <functional>

namespace platform {

void runAdTaskGuarded(const std::function<void()>& task);

} // namespace platform
