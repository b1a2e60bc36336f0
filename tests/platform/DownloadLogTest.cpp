// The record of downloads the driver reads: every address in order, with how it ended, and the
// count of those still under way and of those no frame has begun since; of the downloads that
// ended, only the latest are kept.

#include "support/FeedServer.h"

#include "platform/http/CurlHttpClient.h"
#include "platform/http/DownloadLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Entries = std::vector<platform::DownloadLog::Entry>;

bool downloadFinishes(const engine::AsyncOperation& request) {
    for (int i = 0; i < 20'000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}

// Keeps only the address and the outcome of each entry, in order, so they can be compared as plain
// pairs.
std::vector<std::pair<std::string, std::string>> plain(const Entries& entries) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : entries)
        out.emplace_back(e.url, e.outcome);
    return out;
}

// A loopback server with one document, and one that it holds back until released.
class DownloadLogTest : public ::testing::Test {
protected:
    DownloadLogTest() {
        server.putDocument("/main.plist", {{"A", "a"}});
        server.put("/held.plist", {200, "late"});
        server.hold("/held.plist");
    }
    test::FeedServer server;
    platform::CurlHttpClient client{platform::HttpLimits{.home = platform::Network::Loopback}};
};

TEST_F(DownloadLogTest, RecordsEveryAddressInOrderWithHowItEnded) {
    platform::DownloadLog log(client);

    const auto ok = log.getText(server.url("/main.plist"));
    const auto missing = log.getPicture(server.url("/missing.png"), {});
    const auto refused = log.getText("");
    const auto held = log.getText(server.url("/held.plist"));
    ASSERT_TRUE(downloadFinishes(*ok));
    ASSERT_TRUE(downloadFinishes(*missing));
    EXPECT_EQ(ok->body(), test::plist({{"A", "a"}})) << "the request is the client's, passed on whole";

    const auto entries = plain(log.entries());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0], std::pair(server.url("/main.plist"), std::string("ok")));
    EXPECT_EQ(entries[1], std::pair(server.url("/missing.png"),
                                    server.url("/missing.png") + ": the server answered 404"));
    EXPECT_EQ(entries[2], std::pair(std::string(), std::string("an empty address")));
    EXPECT_EQ(entries[3], std::pair(server.url("/held.plist"), std::string("pending")));
    EXPECT_EQ(log.unfinished(), 1u);
    EXPECT_EQ(log.finished(), 3u);
    EXPECT_EQ(log.finishedSinceFrameBegan(), 3u);

    log.frameBegins();
    EXPECT_EQ(log.finishedSinceFrameBegan(), 0u) << "a frame has begun since they finished";
    server.release("/held.plist");
    ASSERT_TRUE(downloadFinishes(*held));
    EXPECT_EQ(log.unfinished(), 0u);
    EXPECT_EQ(log.finishedSinceFrameBegan(), 1u);
    EXPECT_EQ(plain(log.entries())[3].second, "ok");
}

TEST_F(DownloadLogTest, KeepsEveryDownloadUnderWayAndTheLatestThatEnded) {
    platform::DownloadLog log(client, 1);

    const auto held = log.getText(server.url("/held.plist"));
    const auto a = log.getText(server.url("/main.plist"));
    ASSERT_TRUE(downloadFinishes(*a));
    const auto missing = log.getPicture(server.url("/missing.png"), {});
    ASSERT_TRUE(downloadFinishes(*missing));

    // The oldest is still under way, so it stays; of the two that ended, the newer one.
    EXPECT_EQ(plain(log.entries()),
              (std::vector<std::pair<std::string, std::string>>{
                  {server.url("/held.plist"), "pending"},
                  {server.url("/missing.png"), server.url("/missing.png") + ": the server answered 404"}}));
    EXPECT_EQ(log.unfinished(), 1u);
    EXPECT_EQ(log.finished(), 2u);
    EXPECT_EQ(log.finishedSinceFrameBegan(), 2u) << "the counts cover the records let go";

    log.frameBegins();
    server.release("/held.plist");
    ASSERT_TRUE(downloadFinishes(*held));
    EXPECT_EQ(log.unfinished(), 0u);
    EXPECT_EQ(log.finished(), 3u);
    EXPECT_EQ(log.finishedSinceFrameBegan(), 1u);
    EXPECT_EQ(plain(log.entries()).size(), 1u);
}

} // namespace
