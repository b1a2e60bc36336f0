#pragma once
// A server for one test on 127.0.0.1 that answers each request with whatever bytes the test
// writes, for the answers an HTTP server library will not send: trailer lines without end, no
// status line at all, a Location with a control character in it. One connection at a time, on a
// thread of its own; each answer ends the connection. Everything is bounded: a send waits at most
// a few seconds for the client, and the server's end cuts an answer still being written.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace test {

class RawReplyServer {
public:
    // Writes `bytes` to the client; false once it hung up, or the server is stopping.
    using Send = std::function<bool(std::string_view bytes)>;
    // Answers the request for `path` (its request line's second word).
    using Answer = std::function<void(const std::string& path, const Send& send)>;

    explicit RawReplyServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listener_, 16) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~RawReplyServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // Waits up to a tenth of a second for the socket; false when it is not ready.
    static bool ready(int fd, short events) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, 100) == 1;
    }

    void serve() {
        while (!stopping_) {
            if (!ready(listener_, POLLIN)) continue;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string path;
            if (readRequest(client, path))
                answer_(path, [&](std::string_view bytes) { return send(client, bytes); });
            ::close(client);
        }
    }

    // Up to the blank line that ends the request's headers, within 5 s and 64 KiB.
    bool readRequest(int client, std::string& path) {
        std::string request;
        for (int waits = 0; waits < 50 && !stopping_ && request.find("\r\n\r\n") == std::string::npos;) {
            if (!ready(client, POLLIN)) {
                ++waits;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0 || request.size() > (64u << 10)) return false;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t from = request.find(' ');
        if (from == std::string::npos) return false;
        path = request.substr(from + 1, request.find(' ', from + 1) - from - 1);
        return true;
    }

    bool send(int client, std::string_view bytes) {
        for (int waits = 0; !bytes.empty();) {
            if (stopping_ || waits >= 30) return false;
            if (!ready(client, POLLOUT)) {
                ++waits;
                continue;
            }
            const ssize_t n = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace test
