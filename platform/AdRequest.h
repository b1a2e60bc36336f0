#pragma once
// What an ad load asks for, and where a banner goes. A default-built request is the plain one:
// no keywords, no test devices, no extras.

#include <map>
#include <string>
#include <vector>

namespace platform {

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;

    bool isPlain() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

struct AdSize {
    int width = 0, height = 0; // density-independent pixels
    friend bool operator==(AdSize, AdSize) = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Centre };

} // namespace platform
