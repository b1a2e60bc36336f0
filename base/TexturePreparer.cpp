/*
 * Runs queued jobs one at a time on a single thread, started by the first job. The mutex guards
 * the queue, the flags and the count, but is released while a job runs, so prepare() can queue
 * more meanwhile.
 */
#include "base/TexturePreparer.h"

namespace engine {

TexturePreparer::~TexturePreparer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TexturePreparer::prepare(const std::shared_ptr<Texture>& texture, Then then) {
    // A texture already made is still queued when it has a `then`, since that runs on the thread.
    if (!texture || (texture->prepared() && !then)) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({texture, std::move(then)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void TexturePreparer::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::size_t TexturePreparer::made() const {
    std::lock_guard lock(mutex_);
    return made_;
}

void TexturePreparer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        // Held while it is made, so the texture cannot die under its fill.
        std::shared_ptr<Texture> next = job.texture.lock();
        const bool made = next && !next->prepared();
        if (made) next->prepare();
        if (next && job.then) job.then(next);
        // Both are dropped with the mutex free, as their destructors may run here, and before
        // busy_ falls, so waitIdle() does not return while the job still holds them.
        next.reset();
        job.then = nullptr;
        lock.lock();
        busy_ = false;
        if (made) ++made_;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

} // namespace engine
