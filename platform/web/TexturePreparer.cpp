// The page's TexturePreparer: without threads, the textures given are made on the main thread
// between frames, one for each turn of the browser's event loop (a timer of no delay), so a scene's
// pictures are ready ahead of need without holding up a frame for long. A frame that needs one
// still queued makes it itself, as on desktop.

#include "base/TexturePreparer.h"

#include <emscripten/eventloop.h>

#include <map>

namespace engine {

namespace {

// The timer each preparer has set, if any.
std::map<const TexturePreparer*, long>& timers() {
    static std::map<const TexturePreparer*, long> all;
    return all;
}

// Sets the preparer's timer unless it is set; when it fires, it is no longer set.
template <class Fire> void setTimer(TexturePreparer* preparer, Fire fire) {
    if (!timers().contains(preparer)) timers()[preparer] = emscripten_set_timeout(fire, 0, preparer);
}

} // namespace

TexturePreparer::~TexturePreparer() {
    stopping_ = true;
    queue_.clear();
    if (auto it = timers().find(this); it != timers().end()) {
        emscripten_clear_timeout(it->second);
        timers().erase(it);
    }
}

void TexturePreparer::prepare(const std::shared_ptr<Texture>& texture, Then then) {
    if (!texture || (texture->prepared() && !then)) return;
    queue_.push_back({texture, std::move(then)});
    setTimer(
        this, +[](void* self) {
            timers().erase(static_cast<TexturePreparer*>(self));
            static_cast<TexturePreparer*>(self)->run();
        });
}

void TexturePreparer::waitIdle() {
    while (!queue_.empty())
        run();
}

std::size_t TexturePreparer::made() const {
    return made_;
}

// One texture off the queue; the timer again while more are waiting.
void TexturePreparer::run() {
    if (stopping_ || queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    std::shared_ptr<Texture> next = job.texture.lock();
    const bool made = next && !next->prepared();
    if (made) next->prepare();
    if (next && job.then) job.then(next);
    busy_ = false;
    if (made) ++made_;
    if (!queue_.empty())
        setTimer(
            this, +[](void* self) {
                timers().erase(static_cast<TexturePreparer*>(self));
                static_cast<TexturePreparer*>(self)->run();
            });
}

} // namespace engine
