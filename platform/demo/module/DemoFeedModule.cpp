/*
 * Serves one folder's .plist and .png files over HTTP on the loopback address, behind three C
 * functions. Starting builds a Serving, binds a port, runs the listener on a thread and hands the
 * Serving out as a bare pointer; the other two functions take that pointer to read the port or to
 * shut down. The folder, placeholder and port are set before the thread starts and only read
 * afterwards, so request handlers share them without a lock.
 */
#include "platform/demo/module/DemoFeedModule.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <stdlib.h>

namespace {

// Far above the sample's files; a file this large in the folder is not one of them.
constexpr std::uintmax_t largestFile = 4 << 20;

// Gives nothing for a file that is absent, not regular, unreadable or over 4,194,304 bytes; one of
// exactly that size still passes. The request handler turns nothing into a 404.
std::optional<std::string> readWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > largestFile) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The loopback address never goes through a proxy the machine names, whatever else it lists.
void bypassProxiesForLoopback() {
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        const char* old = std::getenv(name);
        const std::string list = old && *old ? std::string(old) + ",127.0.0.1" : std::string("127.0.0.1");
        setenv(name, list.c_str(), 1);
    }
}

struct Serving {
    std::filesystem::path folder;
    std::string placeholder;
    httplib::Server server;
    int port = 0;
    std::atomic<bool> ended{false}; // listening is over, or never began
    std::thread thread;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
};

void tell(const std::string& what, char* error, std::size_t errorSize) {
    // With size 0 there is no room even for the NUL, and errorSize - 1 would wrap round to a huge
    // number.
    if (errorSize == 0) return;
    const std::size_t n = std::min(what.size(), errorSize - 1);
    std::memcpy(error, what.data(), n);
    error[n] = '\0';
}

Serving* startServing(const char* folder, const char* placeholder, char* error, std::size_t errorSize) {
    auto r = std::make_unique<Serving>();
    r->folder = folder;
    r->placeholder = placeholder;
    Serving* s = r.get();
    // Plain names only: no folder, no dot file, nothing but the feed's documents and pictures.
    s->server.Get(R"(/([A-Za-z0-9_-]+\.(plist|png)))", [s](const httplib::Request& q, httplib::Response& a) {
        // For "/main.plist" group 1 is "main.plist" and group 2 is "plist".
        const std::string name = q.matches[1];
        const bool document = q.matches[2] == "plist";
        const auto body = readWhole(s->folder / name);
        if (!body) {
            a.status = 404;
            return;
        }
        if (document) {
            a.set_content(replaced(*body, s->placeholder, s->address()), "application/x-plist");
        } else {
            a.set_content(*body, "image/png");
        }
    });
    // One request a connection: stopping never waits out a keep-alive.
    s->server.set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port is already known when the first request needs
    // address().
    s->port = s->server.bind_to_any_port("127.0.0.1");
    if (s->port <= 0) {
        tell("no free port on 127.0.0.1", error, errorSize);
        return nullptr;
    }
    bypassProxiesForLoopback();
    s->thread = std::thread([s] {
        s->server.listen_after_bind();
        s->ended = true;
    });
    // stop() only reaches a server that is listening.
    while (!s->server.is_running() && !s->ended)
        std::this_thread::yield();
    if (!s->server.is_running()) {
        // Destroying a std::thread that is still joinable ends the program, so it is joined before
        // `r` frees the Serving.
        s->thread.join();
        tell("cannot listen on 127.0.0.1:" + std::to_string(s->port), error, errorSize);
        return nullptr;
    }
    return r.release();
}

} // namespace

extern "C" {

// The caller owns the returned handle and gives it back through tinct_demo_feed_stop exactly once.
__attribute__((visibility("default"))) void*
tinct_demo_feed_start(const char* folder, const char* placeholder, char* error, std::size_t errorSize) {
    // Nothing thrown crosses into the game.
    try {
        return startServing(folder, placeholder, error, errorSize);
    } catch (const std::exception& e) {
        tell(std::string("cannot serve: ") + e.what(), error, errorSize);
    } catch (...) {
        tell("cannot serve", error, errorSize);
    }
    return nullptr;
}

__attribute__((visibility("default"))) int tinct_demo_feed_port(void* server) {
    return static_cast<Serving*>(server)->port;
}

__attribute__((visibility("default"))) void tinct_demo_feed_stop(void* server) {
    const std::unique_ptr<Serving> s(static_cast<Serving*>(server));
    // The order matters: stop() makes listen_after_bind() return, join() waits for the thread to
    // finish, and only then does `s` free the server the thread was using.
    s->server.stop();
    s->thread.join();
}

} // extern "C"
