#pragma once
// Where the cross-promotion feed's main document comes from, decided before the first scene
// creates the feed: --feed-url; the sample feed served here for --demo-feed; nowhere for any other
// headless run, so tests and scripts never reach the maker's server; else the scene's own address.

#include <memory>

struct ContentFolders;
struct Options;
namespace platform {
class DemoFeedServer;
}

class FeedSource {
public:
    FeedSource(const Options& options, const ContentFolders& content);
    ~FeedSource();
    FeedSource(const FeedSource&) = delete;
    FeedSource& operator=(const FeedSource&) = delete;

private:
    std::unique_ptr<platform::DemoFeedServer> demo_;
};
