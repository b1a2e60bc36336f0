#pragma once
// Makes textures' pixels ahead of need on a thread of its own: a picture that a scene will show
// is decoded while an earlier scene runs, so no frame waits for it. Textures are taken in the
// order given; one that dies before its turn is skipped, one already made costs nothing. A frame
// that needs a texture still in the queue makes it itself (Texture::prepare), so nothing ever
// waits for the queue. The thread starts with the first texture given and ends with the preparer.

#include "base/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class TexturePreparer {
public:
    TexturePreparer() = default;
    ~TexturePreparer();
    TexturePreparer(const TexturePreparer&) = delete;
    TexturePreparer& operator=(const TexturePreparer&) = delete;

    // What a texture's user makes of its pixels, ahead too (a stencil's runs, say); it runs on the
    // preparer's thread right after the pixels are made, so it must be safe there.
    using Then = std::function<void(const std::shared_ptr<Texture>&)>;

    void prepare(const std::shared_ptr<Texture>& texture, Then then = {});
    // Waits until every texture given so far is made (for tests and benchmarks).
    void waitIdle();
    // Textures the preparer's thread found still to make and made, so far.
    std::size_t made() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    struct Job {
        std::weak_ptr<Texture> texture;
        Then then;
    };
    std::deque<Job> queue_;
    bool busy_ = false, stopping_ = false;
    std::size_t made_ = 0;
    std::thread thread_;
};

} // namespace engine
