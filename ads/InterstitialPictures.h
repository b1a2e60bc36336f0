#pragma once
// The own interstitials' pictures kept for the run, by address, within a memory budget. A
// picture stays decoded for as long as its game may be shown, and a feed may name many games:
// without a bound they would take all the memory the phone has. An address named by several
// games is downloaded once and its picture shared, counted once.

#include "engine/Assets.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

class InterstitialPictures {
public:
    // Room for sixteen pictures as large as the screen: 16 x 1080 x 1920 pixels of 4 bytes.
    static constexpr std::size_t budgetBytes = std::size_t{16} * 1080 * 1920 * 4;
    // What one pixel of a picture takes; less room than this holds no picture at all.
    static constexpr std::size_t bytesPerPixel = 4;

    // The picture kept for the address, or null when none is.
    std::shared_ptr<engine::Sprite> find(const std::string& address) const;
    // Keeps the downloaded texture as the address's picture (a sprite covering all of it, its pivot
    // at the centre) and returns it; null when it would take the kept pictures past the budget or
    // the memory for keeping it cannot be had, with why in `refused`. An address already kept
    // gives its picture back as it is.
    std::shared_ptr<engine::Sprite> keep(const std::string& address, std::shared_ptr<engine::Texture> texture,
                                         std::string& refused);

    // What the kept pictures' pixels take, and what is left of the budget for the next.
    std::size_t keptBytes() const { return keptBytes_; }
    std::size_t bytesLeft() const { return budgetBytes - keptBytes_; }

    // Lets every picture go (the feed starts its lists anew).
    void clear();

    static std::size_t bytesOf(const engine::Texture& texture);

    bool operator==(const InterstitialPictures&) const = default;

private:
    std::map<std::string, std::shared_ptr<engine::Sprite>> byAddress_;
    std::set<const engine::Texture*> counted_; // each texture's pixels count once
    std::size_t keptBytes_ = 0;
};
