#include "base/Log.h"

#include "base/OutsideText.h"

#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {
std::mutex sinkMutex;
Sink& currentSink() {
    static Sink sink;
    return sink;
}
} // namespace

void setSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    currentSink() = std::move(sink);
}

// The simulated ad network and the demo feed's server log from threads of their own, so lines are
// serialised here.
void line(std::string_view text) {
    std::lock_guard lock(sinkMutex);
    if (currentSink()) {
        currentSink()(text);
        return;
    }
    // Whatever the line holds, it stays one line and sends the terminal no escape.
    const std::string shown = printableText(text);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(shown.size()), shown.data());
}

} // namespace engine::log
