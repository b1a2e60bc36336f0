#pragma once
// The demo feed's server, in a module of its own (libtinct_demo_feed.so, on cpp-httplib) that the
// game loads only for --demo-feed: cpp-httplib and the OpenSSL under it never load into a
// player's start. The module and the game share nothing but these three C functions.

#include <cstddef>

namespace platform::demo_feed_module {

constexpr const char* fileName = "libtinct_demo_feed.so";

// Serves the .plist and .png files of `folder` on 127.0.0.1 and a free port, from threads of its
// own, with `placeholder` in the documents replaced by the server's address. Null when it cannot,
// with the reason in `error` (at most `errorSize` bytes, ended by a NUL).
constexpr const char* startName = "tinct_demo_feed_start";
using Start = void* (*)(const char* folder, const char* placeholder, char* error, std::size_t errorSize);
// The port it serves on.
constexpr const char* portName = "tinct_demo_feed_port";
using Port = int (*)(void* server);
// Stops serving and joins its threads; the server is gone after it.
constexpr const char* stopName = "tinct_demo_feed_stop";
using Stop = void (*)(void* server);

} // namespace platform::demo_feed_module
