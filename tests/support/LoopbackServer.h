#pragma once
// A real HTTP server for one test, on 127.0.0.1 (or another loopback address: 127.0.0.2, ::1) and
// a free port the system picks, serving on a thread of its own from the routes the test gives it;
// stopped and joined when the test ends.

#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <stdlib.h>

namespace test {

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes,
                            std::string host = "127.0.0.1")
        : host_(std::move(host)) {
        // A proxy the machine names would answer instead of this server.
        setenv("no_proxy", "127.0.0.1,127.0.0.2,::1", 1);
        setenv("NO_PROXY", "127.0.0.1,127.0.0.2,::1", 1);
        routes(server_);
        // One request a connection: no worker waits out a keep-alive when the server stops.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port(host_);
        if (port_ <= 0) std::abort();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is listening.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" (or "http://[::1]:PORT") followed by `path`.
    std::string url(const std::string& path) const {
        const std::string host = host_.find(':') == std::string::npos ? host_ : "[" + host_ + "]";
        return "http://" + host + ":" + std::to_string(port_) + path;
    }

private:
    std::string host_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace test
