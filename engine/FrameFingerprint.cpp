/*
 * Reduces what a frame shows to one 64-bit number. FrameFingerprint::of feeds a Hasher the view,
 * the item count and then the fields of each item in list order, and value() does the final
 * mixing. Each add multiplies the running state, so the order of the calls counts as well as the
 * values. A newly drawn field has to be added here too, or a change in it goes unnoticed.
 */
#include "engine/FrameFingerprint.h"

#include "engine/DrawList.h"

#include "base/BitCast.h"
#include <string>

namespace engine {

namespace {

// FNV-1a over 64-bit words, stirred at the end (splitmix64's finaliser) so that close inputs
// land far apart.
class Hasher {
public:
    void add(std::uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ull; }
    // Hashes the bit pattern, not the number, so 0.0f and -0.0f count as different although they
    // compare equal.
    void add(float v) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void add(Vec2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    void add(const Quad& q) {
        for (const Vec2 corner : q.corners)
            add(corner);
    }
    void add(const Rect& r) {
        add(r.x);
        add(r.y);
        add(r.w);
        add(r.h);
    }
    // The length goes first to mark where the text ends; without it, its last characters could
    // pass for the values that follow.
    void add(const std::string& text) {
        add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text)
            add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    std::uint64_t value() const {
        std::uint64_t z = h_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t FrameFingerprint::of(const DrawList& frame) {
    Hasher h;
    const DrawView& view = frame.view();
    h.add(view.centre);
    h.add(view.orthographicSize);
    h.add(view.background);
    h.add(static_cast<std::uint64_t>(frame.items().size()));
    for (const DrawItem& item : frame.items()) {
        h.add(static_cast<std::uint64_t>(item.kind));
        h.add(static_cast<std::uint64_t>(item.look));
        h.add(item.quad);
        h.add(item.area);
        h.add(item.tint);
        h.add(item.textHeight);
        // Goes through 32 bits so that a negative value is not sign-extended: -1 is added as
        // 0xffffffff.
        h.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item.fontSize)));
        h.add(item.text);
        // A sprite with no texture draws nothing, which is not the plain rectangle of no sprite.
        h.add(std::uint64_t{item.sprite ? 1u : 0u});
        if (item.sprite && item.sprite->texture) {
            const Texture& texture = *item.sprite->texture;
            h.add(texture.id());
            h.add(texture.version());
            h.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(texture.width())));
            h.add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(texture.height())));
            h.add(item.sprite->rect);
        }
    }
    return h.value();
}

} // namespace engine
