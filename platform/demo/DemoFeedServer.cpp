#include "platform/demo/DemoFeedServer.h"

#include "base/Log.h"

#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <stdlib.h>

namespace platform {
namespace {

// Far above the sample's files; a file this large in the folder is not one of them.
constexpr std::uintmax_t largestFile = 4 << 20;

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

} // namespace

struct DemoFeedServer::Running {
    std::filesystem::path folder;
    httplib::Server server;
    int port = 0;
    std::atomic<bool> ended{false}; // listening is over, or never began
    std::thread thread;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
};

std::unique_ptr<DemoFeedServer> DemoFeedServer::start(const std::filesystem::path& folder,
                                                      std::string& error) {
    if (!std::filesystem::is_regular_file(folder / mainDocumentName)) {
        error = "no " + std::string(mainDocumentName) + " in " + folder.string();
        return nullptr;
    }
    auto running = std::make_unique<Running>();
    running->folder = folder;
    Running* r = running.get();
    // Plain names only: no folder, no dot file, nothing but the feed's documents and pictures.
    r->server.Get(R"(/([A-Za-z0-9_-]+\.(plist|png)))", [r](const httplib::Request& q, httplib::Response& s) {
        const std::string name = q.matches[1];
        const bool document = q.matches[2] == "plist";
        const auto body = readWhole(r->folder / name);
        if (!body) {
            s.status = 404;
            return;
        }
        if (document) {
            s.set_content(replaced(*body, placeholder, r->address()), "application/x-plist");
        } else {
            s.set_content(*body, "image/png");
        }
    });
    // One request a connection: stopping never waits out a keep-alive.
    r->server.set_keep_alive_max_count(1);
    r->port = r->server.bind_to_any_port("127.0.0.1");
    if (r->port <= 0) {
        error = "no free port on 127.0.0.1";
        return nullptr;
    }
    bypassProxiesForLoopback();
    r->thread = std::thread([r] {
        r->server.listen_after_bind();
        r->ended = true;
    });
    // stop() only reaches a server that is listening.
    while (!r->server.is_running() && !r->ended)
        std::this_thread::yield();
    if (!r->server.is_running()) {
        r->thread.join();
        error = "cannot listen on 127.0.0.1:" + std::to_string(r->port);
        return nullptr;
    }
    engine::log::info("demo feed: serving ", folder.string(), " at ", r->address());
    return std::unique_ptr<DemoFeedServer>(new DemoFeedServer(std::move(running)));
}

DemoFeedServer::DemoFeedServer(std::unique_ptr<Running> running) : running_(std::move(running)) {}

DemoFeedServer::~DemoFeedServer() {
    running_->server.stop();
    running_->thread.join();
}

std::string DemoFeedServer::address() const {
    return running_->address();
}

std::string DemoFeedServer::mainDocument() const {
    return address() + "/" + mainDocumentName;
}

} // namespace platform
