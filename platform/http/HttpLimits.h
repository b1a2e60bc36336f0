#pragma once
// How long and how much one download may take before the client gives up on it. A game asks for
// a feed and a few pictures: anything slower or larger than this is a server to stop listening to.

#include <chrono>
#include <cstddef>

namespace platform {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{10'000}; // to reach the server
    std::chrono::milliseconds totalTimeout{30'000};   // the whole download, redirects included
    long lowSpeedBytes = 100;                         // slower than this many bytes per second...
    long lowSpeedSeconds = 10;                        // ...for this long is given up
    std::size_t maxTextBytes = 1 << 20;               // a document's body
    std::size_t maxPictureBytes = 8 << 20;            // a picture's file, before decoding
    int maxPictureSide = 4096;                        // pixels, read from the file's header
    long maxRedirects = 5;
    long maxConnections = 6; // at once; more downloads wait their turn (their time runs meanwhile)
};

} // namespace platform
