#pragma once
// A cross-promotion feed for one test, on a real HTTP server on loopback: documents and pictures
// by path, each a body, a status or a redirect, changeable while the server runs; every path
// asked for is recorded in order. A path may be held (hold) until the test lets it go (release),
// as a slow server would; a held answer still ends when the server stops.
//
// The documents are property lists as the maker writes them (plist): one flat dictionary, each
// key followed by a string, in the order given.

#include "support/LoopbackServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace test {

using PlistEntries = std::vector<std::pair<std::string, std::string>>;

inline std::string plist(const PlistEntries& entries) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : entries)
        out += "\t<key>" + key + "</key>\n\t<string>" + value + "</string>\n";
    return out + "</dict>\n</plist>\n";
}

// The entry's value set (appended when the key is new), or the entry taken out.
inline void setEntry(PlistEntries& entries, const std::string& key, const std::string& value) {
    for (auto& entry : entries)
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    entries.emplace_back(key, value);
}
inline void eraseEntry(PlistEntries& entries, const std::string& key) {
    std::erase_if(entries, [&](const auto& entry) { return entry.first == key; });
}

class FeedServer {
public:
    struct Reply {
        int status = 200;
        std::string body = {};
        std::string type = "application/x-plist";
        std::string redirect = {}; // a Location to send instead of a body
    };

    void put(const std::string& path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void putDocument(const std::string& path, const PlistEntries& entries) {
        put(path, {200, plist(entries)});
    }
    void putPicture(const std::string& path, std::string bytes) {
        put(path, {200, std::move(bytes), "image/png"});
    }
    bool has(const std::string& path) const {
        std::lock_guard lock(mutex_);
        return replies_.count(path) > 0;
    }
    void hold(const std::string& path) {
        std::lock_guard lock(mutex_);
        held_[path] = true;
    }
    void release(const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            held_[path] = false;
        }
        released_.notify_all();
    }

    std::string url(const std::string& path) const { return server_.url(path); }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return asked_;
    }

    ~FeedServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
    }

private:
    void answer(const httplib::Request& q, httplib::Response& r) {
        std::unique_lock lock(mutex_);
        asked_.push_back(q.path);
        // Bounded, so a test that forgets to let go cannot hang the server's end.
        released_.wait_for(lock, std::chrono::seconds(20), [&] { return stopping_ || !held_[q.path]; });
        const auto found = replies_.find(q.path);
        if (found == replies_.end()) {
            r.status = 404;
            return;
        }
        const Reply& reply = found->second;
        if (!reply.redirect.empty()) {
            r.set_redirect(reply.redirect);
            return;
        }
        r.status = reply.status;
        r.set_content(reply.body, reply.type);
    }

    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, bool> held_;
    std::vector<std::string> asked_;
    bool stopping_ = false;
    // Last: it serves from the members above, and stops before they go.
    LoopbackServer server_{[this](httplib::Server& s) {
        s.Get(R"(/.*)", [this](const httplib::Request& q, httplib::Response& r) { answer(q, r); });
    }};
};

} // namespace test
