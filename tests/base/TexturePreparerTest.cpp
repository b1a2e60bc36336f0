// Pictures made ahead of need on the preparer's thread: each once, in the order given; one that
// died before its turn or was made already costs nothing.

#include "base/TexturePreparer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using engine::Rgba8;
using engine::Texture;
using engine::TexturePreparer;

// The fill holds the counter by reference and the thread id by pointer, so both must outlive every
// run of it. The tests declare them before the preparer, which therefore ends first.
std::shared_ptr<Texture> counted(std::atomic<int>& runs, std::thread::id* madeOn = nullptr) {
    return std::make_shared<Texture>(8, 8, [&runs, madeOn](Rgba8* px) {
        ++runs;
        if (madeOn) *madeOn = std::this_thread::get_id();
        for (int i = 0; i < 64; ++i)
            px[i] = {1, 2, 3, 255};
        return true;
    });
}

TEST(TexturePreparer, MakesTexturesOnItsOwnThreadOnce) {
    std::atomic<int> runs{0};
    std::thread::id madeOn;
    auto t = counted(runs, &madeOn);
    TexturePreparer preparer;
    preparer.prepare(t);
    preparer.prepare(t);
    // The wait comes before the checks because madeOn is a plain variable written on the other
    // thread.
    preparer.waitIdle();
    EXPECT_TRUE(t->prepared());
    EXPECT_EQ(runs, 1);
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(t->getPixel(7, 7), (Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(preparer.made(), 1u);
}

TEST(TexturePreparer, SkipsTexturesThatDiedOrWereMadeAlready) {
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    TexturePreparer preparer;
    // Keeps the thread busy while the others are queued and one of them dies.
    auto blocker = std::make_shared<Texture>(1, 1, [&release](Rgba8*) {
        while (!release)
            std::this_thread::yield();
        return true;
    });
    preparer.prepare(blocker);
    auto made = counted(runs);
    // This fill runs here and brings the count to 1; the queued entry that follows must not raise
    // it.
    made->prepare();
    preparer.prepare(made);
    auto gone = counted(runs);
    preparer.prepare(gone);
    // This drops the test's only reference. The count staying at 1 shows that waiting in the queue
    // does not get a dead texture made.
    gone.reset();
    // Must come before the wait, since the blocker's fill spins until it is set.
    release = true;
    preparer.waitIdle();
    EXPECT_EQ(runs, 1) << "only the one made on this thread";
    EXPECT_EQ(preparer.made(), 1u) << "the blocker";
    preparer.prepare(nullptr);
    preparer.waitIdle();
}

TEST(TexturePreparer, EndsWithTexturesStillQueued) {
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<Texture>> queued;
    {
        // The inner scope ends the preparer while the vector still owns all the textures. How many
        // were made by then depends on timing, so only the total is checked: one fill for each of
        // 50, on whichever thread.
        TexturePreparer preparer;
        for (int k = 0; k < 50; ++k) {
            queued.push_back(counted(runs));
            preparer.prepare(queued.back());
        }
    }
    for (auto& t : queued)
        EXPECT_EQ(t->getPixel(0, 0), (Rgba8{1, 2, 3, 255}))
            << "a texture left in the queue is made when needed";
    EXPECT_EQ(runs, 50);
}

} // namespace
