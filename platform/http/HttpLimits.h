#pragma once
// How long and how much one download may take before the client gives up on it, and where it may
// connect. A game asks for a feed and a few pictures: anything slower or larger than this is a
// server to stop listening to.

#include "platform/http/NetworkClass.h"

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
    // Every header and trailer line of a download, its redirects' included. libcurl bounds the
    // headers of one answer but keeps every trailer line of a chunked body, without end.
    std::size_t maxHeaderBytes = 64 << 10;
    int maxPictureSide = 4096;                   // pixels, read from the file's header
    std::chrono::milliseconds decodeTime{2'000}; // to decode one picture
    long maxRedirects = 5;
    long maxConnections = 6; // at once; more downloads wait their turn (their time runs meanwhile)
    // Where downloads may connect (NetworkClass) until the feed's main document has: then its own
    // network is the one. The internet only, so that nothing reaches this machine or its network
    // before a main document there allows it; a test's client on loopback allows loopback.
    Network home = Network::Internet;
};

} // namespace platform
