#pragma once
// Posters for the sample cross-promotion feed (assets/feed/): the made-up games of the maker, each
// as a full-screen interstitial (720 x 1280 portrait, 1280 x 720 landscape) and a banner
// (640 x 100 portrait, 1024 x 100 landscape), in flat bold colours with the title in block letters.

#include <filesystem>

class FeedArt {
public:
    static bool write(const std::filesystem::path& folder);
};
