// Downloads from a real HTTP server on loopback: documents and pictures arrive whole and decoded;
// a bad address fails at once; hostile servers (redirects off the web, to http from https, to an
// address with a user name, or round in a loop; bodies over the cap, trickles, endless trailers,
// giant header lines, answers without a status line; pictures that are not or are too large) end
// in a plain-words error; a download reaches loopback only from a main document there; the
// client's end cancels what is unfinished without waiting for a server or a decode, and a dropped
// request is still finished and freed. A client told to wait downloads nothing until it starts,
// and then what was asked meanwhile.

#include "support/LoopbackServer.h"
#include "support/PictureBytes.h"
#include "support/RawReplyServer.h"

#include "platform/http/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Rgba8;
using platform::CurlHttpClient;
using platform::HttpLimits;
using platform::Network;
using test::LoopbackServer;

// Every server here is on loopback, which a client reaches only when told it may.
HttpLimits onLoopback(HttpLimits limits = {}) {
    limits.home = Network::Loopback;
    return limits;
}

// Polls as the frame loop does. The bound only keeps a broken client from hanging the suite.
bool finishes(const engine::AsyncOperation& request) {
    // At least 60,000 sleeps of 1 ms, so the bound is a minute or more. The return reads the state
    // again, so a request that ends during the last sleep still counts as done.
    for (int i = 0; i < 60'000 && !request.isDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}

// One text serves /feed.json, /hops/0 and HeldServer, and the tests compare bodies with it byte
// for byte.
const std::string feed = R"({"games": [{"name": "Tinct"}]})";
// Top row first: red, green, blue over white, half-transparent black, clear.
const std::vector<Rgba8> sixPixels = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                      {255, 255, 255, 255}, {0, 0, 0, 128},   {0, 0, 0, 0}};

// Sends `chunk` every `pause` up to `total` bytes, or until the client hangs up.
httplib::ContentProviderWithoutLength stream(std::string chunk, std::chrono::milliseconds pause,
                                             std::size_t total) {
    // The captures are copies because the server calls the provider after stream() and the route's
    // handler have returned; references to the parameters would dangle by then.
    return [chunk, pause, total](std::size_t offset, httplib::DataSink& sink) {
        // The total is checked before a write, not within it, so a total that is no multiple of
        // the chunk would be overshot by part of a chunk. The totals used here divide evenly:
        // 100,000 bytes in chunks of 200 are exactly 500 writes.
        if (offset >= total) {
            sink.done();
            return true;
        }
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
        // The result is handed back as it is, so a write that fails because the client has gone
        // ends the stream.
        return sink.write(chunk.data(), chunk.size());
    };
}

void routes(httplib::Server& s) {
    using httplib::Request, httplib::Response;
    s.Get("/feed.json", [](const Request&, Response& r) { r.set_content(feed, "application/json"); });
    s.Get("/moved", [](const Request&, Response& r) { r.set_redirect("/feed.json"); });
    s.Get("/picture.png", [](const Request&, Response& r) {
        r.set_content(test::pictureBytes(test::PictureFile::Png, 3, 2, sixPixels), "image/png");
    });
    s.Get("/picture.jpg", [](const Request&, Response& r) {
        const std::vector<Rgba8> orange(16 * 8, {250, 120, 10, 255});
        r.set_content(test::pictureBytes(test::PictureFile::Jpeg, 16, 8, orange), "image/jpeg");
    });
    s.Get("/broken", [](const Request&, Response& r) { r.status = 500; });
    s.Get("/to-file", [](const Request&, Response& r) { r.set_redirect("file:///etc/passwd"); });
    s.Get("/to-ftp", [](const Request&, Response& r) { r.set_redirect("ftp://127.0.0.1/feed.json"); });
    s.Get("/loop", [](const Request&, Response& r) { r.set_redirect("/loop"); });
    s.Get("/huge-declared",
          [](const Request&, Response& r) { r.set_content(std::string(3 << 20, 'x'), "text/plain"); });
    s.Get("/huge-undeclared", [](const Request&, Response& r) {
        r.set_chunked_content_provider("text/plain", stream(std::string(64 << 10, 'x'), {}, 16 << 20));
    });
    s.Get("/huge-picture", [](const Request&, Response& r) {
        r.set_chunked_content_provider("image/png", stream(std::string(64 << 10, 'x'), {}, 32 << 20));
    });
    // 10 bytes a second, for at most 10 s.
    s.Get("/trickle", [](const Request&, Response& r) {
        r.set_chunked_content_provider("text/plain", stream("x", std::chrono::milliseconds(100), 100));
    });
    // Fast enough for the low-speed limit, for at most 10 s.
    s.Get("/endless", [](const Request&, Response& r) {
        r.set_chunked_content_provider("text/plain",
                                       stream(std::string(200, 'x'), std::chrono::milliseconds(20), 100'000));
    });
    s.Get("/page.png", [](const Request&, Response& r) { r.set_content("<html>hello</html>", "image/png"); });
    s.Get("/vast.png",
          [](const Request&, Response& r) { r.set_content(test::pngHeaderOnly(5000, 5000), "image/png"); });
    s.Get("/vast.jpg",
          [](const Request&, Response& r) { r.set_content(test::jpegHeaderOnly(5000, 5000), "image/jpeg"); });
    s.Get("/torn.png", [](const Request&, Response& r) {
        r.set_content(test::pngHeaderOnly(4, 4) + std::string(64, '\x5a'), "image/png");
    });
    s.Get("/hidden-frame.jpg",
          [](const Request&, Response& r) { r.set_content(test::jpegWithHiddenFrame(), "image/jpeg"); });
    // 316 scans of a 16 x 16 grey picture: sound, but more passes than a picture needs.
    s.Get("/many-scans.jpg", [](const Request&, Response& r) {
        test::JpegShape shape;
        shape.width = shape.height = 16;
        shape.components = 1;
        shape.scans = test::manyScanScript(4);
        shape.row = [](int, std::vector<std::uint8_t>& row) { std::fill(row.begin(), row.end(), 128); };
        r.set_content(test::jpegBytes(shape), "image/jpeg");
    });
    s.Get("/giant-header", [](const Request&, Response& r) {
        r.set_header("X-Giant", std::string(200'000, 'x'));
        r.set_content(feed, "application/json");
    });
    s.Get("/to-user",
          [](const Request&, Response& r) { r.set_redirect("http://user:secret@127.0.0.1:9/feed.json"); });
    // Refused before its socket opens; and no TCP connection is ever made to a multicast address.
    s.Get("/to-multicast",
          [](const Request&, Response& r) { r.set_redirect("http://224.0.0.1:9/feed.json"); });
}

// The answers no HTTP server library sends, each ended by the client or by its bound.
void rawAnswers(const std::string& path, const test::RawReplyServer::Send& send) {
    if (path == "/endless-trailers") {
        // A chunked body of one chunk, then trailer lines, each short, up to 64 MiB or 10 s.
        if (!send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTrailer: "
                  "X-More\r\n\r\n5\r\nhello\r\n0\r\n"))
            return;
        std::string lines;
        for (int i = 0; i < 1000; ++i)
            lines += "X-More: again\r\n";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (std::size_t sent = 0; sent < (64u << 20) && std::chrono::steady_clock::now() < until;
             sent += lines.size())
            if (!send(lines)) return;
    } else if (path == "/http09") {
        send("<html>an answer without a status line</html>\n");
    } else if (path == "/to-control") {
        send("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:9/a\x01"
             "b\r\nContent-Length: 0\r\n\r\n");
    }
}

// N bytes of body, with their length declared or sent in chunks of 250 without it; N redirects
// before the feed.
void boundaryRoutes(httplib::Server& s) {
    using httplib::Request, httplib::Response;
    s.Get(R"(/hops/(\d+))", [](const Request& q, Response& r) {
        const int left = std::stoi(q.matches[1]);
        // Zero ends the chain: /hops/2 leads to /hops/1, then to /hops/0, which is two redirects
        // and then the feed.
        if (left == 0) return r.set_content(feed, "application/json");
        r.set_redirect("/hops/" + std::to_string(left - 1));
    });
    s.Get(R"(/declared/(\d+))", [](const Request& q, Response& r) {
        r.set_content(std::string(std::stoul(q.matches[1]), 'x'), "text/plain");
    });
    s.Get(R"(/chunked/(\d+))", [](const Request& q, Response& r) {
        const std::size_t total = std::stoul(q.matches[1]);
        r.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
            // For 1001 bytes there are four writes of 250, one of 1, and then a call at offset
            // 1001 that ends the body. For 0 the first call ends it without a write.
            if (offset >= total) {
                sink.done();
                return true;
            }
            // The last write is cut to what is left, so the body is exact to the byte. The
            // temporary string lives until write() returns, which is as long as its data is
            // needed.
            return sink.write(std::string(std::min<std::size_t>(250, total - offset), 'x').data(),
                              std::min<std::size_t>(250, total - offset));
        });
    });
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    LoopbackServer server{routes};
    test::RawReplyServer raw{rawAnswers};
};

TEST_F(CurlHttpClientTest, DocumentsArriveWhole) {
    CurlHttpClient client{onLoopback()};
    for (const char* path : {"/feed.json", "/moved"}) {
        const auto request = client.getText(server.url(path));
        ASSERT_TRUE(finishes(*request)) << path;
        EXPECT_EQ(request->error(), "") << path;
        EXPECT_EQ(request->body(), feed) << path;
        EXPECT_EQ(request->url(), server.url(path));
    }
}

TEST_F(CurlHttpClientTest, APngArrivesDecodedBottomRowFirst) {
    CurlHttpClient client{onLoopback()};
    const auto request = client.getPicture(server.url("/picture.png"), {});
    ASSERT_TRUE(finishes(*request));
    ASSERT_EQ(request->error(), "");
    const auto& t = *request->texture();
    ASSERT_EQ(t.width(), 3);
    ASSERT_EQ(t.height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(t.getPixel(x, y), sixPixels[static_cast<std::size_t>((1 - y) * 3 + x)])
                << "pixel " << x << ", " << y;
    EXPECT_EQ(request->body(), "") << "the picture is its texture";
}

TEST_F(CurlHttpClientTest, AJpegArrivesDecoded) {
    CurlHttpClient client{onLoopback()};
    const auto request = client.getPicture(server.url("/picture.jpg"), {});
    ASSERT_TRUE(finishes(*request));
    ASSERT_EQ(request->error(), "");
    const auto& t = *request->texture();
    ASSERT_EQ(t.width(), 16);
    ASSERT_EQ(t.height(), 8);
    for (const auto& [x, y] : {std::pair{0, 0}, {15, 7}, {8, 3}}) {
        const Rgba8 p = t.getPixel(x, y); // lossy, so near the colour
        EXPECT_NEAR(p.r, 250, 8);
        EXPECT_NEAR(p.g, 120, 8);
        EXPECT_NEAR(p.b, 10, 8);
        EXPECT_EQ(p.a, 255);
    }
}

TEST_F(CurlHttpClientTest, AnAddressOffTheWebFailsAtOnce) {
    CurlHttpClient client;
    struct Case {
        std::string url, error;
    };
    const Case cases[] = {
        {"", "an empty address"},
        {"file:///etc/passwd", "file:///etc/passwd: not an http:// or https:// address"},
        {"ftp://127.0.0.1/feed.json", "ftp://127.0.0.1/feed.json: not an http:// or https:// address"},
        {"127.0.0.1/feed.json", "127.0.0.1/feed.json: not an http:// or https:// address"},
        {"http://127.0.0.1:9/a\nb", "http://127.0.0.1:9/a\\x0ab: an address with a control character in it"},
        {"http://127.0.0.1:9/a\x7f", "http://127.0.0.1:9/a\\x7f: an address with a control character in it"},
        // libcurl would fetch what comes before the NUL.
        {std::string("http://127.0.0.1:9/feed.json\0/../secret", 39),
         "http://127.0.0.1:9/feed.json\\x00/../secret: an address with a control character in it"},
        {"http://user:secret@127.0.0.1:9/feed.json",
         "http://user:secret@127.0.0.1:9/feed.json: an address with a user name or password in it"},
        {"HTTP://example.com@127.0.0.1:9/",
         "HTTP://example.com@127.0.0.1:9/: an address with a user name or password in it"},
    };
    for (const Case& c : cases) {
        const auto text = client.getText(c.url);
        const auto picture = client.getPicture(c.url, {});
        const auto main = client.getMainDocument(c.url);
        ASSERT_TRUE(text->isDone()) << "'" << c.url << "'";
        ASSERT_TRUE(picture->isDone()) << "'" << c.url << "'";
        ASSERT_TRUE(main->isDone()) << "'" << c.url << "'";
        EXPECT_EQ(main->error(), c.error);
        EXPECT_EQ(text->error(), c.error);
        EXPECT_EQ(picture->error(), c.error);
        EXPECT_EQ(picture->texture()->width(), 1);
    }
}

// Each case on a client of its own limits, one after another: all at once, they would crowd the
// server's listening queue, and a dropped connection attempt is retried only a second later.
TEST_F(CurlHttpClientTest, HostileServersEndInAnErrorThatSaysWhatHappened) {
    HttpLimits slowOneSecond;
    slowOneSecond.lowSpeedSeconds = 1;
    HttpLimits doneInOneSecond;
    doneInOneSecond.totalTimeout = std::chrono::milliseconds(1000);
    struct Case {
        const char* path;
        bool picture;
        HttpLimits limits;
        std::string error; // after "URL: "
        bool exact = true; // else the error starts with it
        bool raw = false;  // from the server of raw answers
        Network home = Network::Loopback;
    };
    const Case cases[] = {
        {"/missing", false, {}, "the server answered 404"},
        {"/broken", false, {}, "the server answered 500"},
        {"/to-file",
         false,
         {},
         "redirected to file:///etc/passwd, which is refused: only http and https are followed"},
        {"/to-ftp",
         true,
         {},
         "redirected to ftp://127.0.0.1/feed.json, which is refused: only http and https are followed"},
        {"/to-user",
         false,
         {},
         "redirected to http://user:secret@127.0.0.1:9/feed.json, which is refused: it holds a user name or "
         "password"},
        {"/to-control",
         false,
         {},
         "redirected to http://127.0.0.1:9/a\\x01b, which is refused: it has a control character in it",
         true,
         true},
        {"/to-multicast",
         false,
         {},
         "refused to connect to 224.0.0.1: a multicast, broadcast or reserved address"},
        {"/loop", false, {}, "more than 5 redirects"},
        {"/huge-declared", false, {}, "more than 1048576 bytes"},
        {"/huge-undeclared", false, {}, "more than 1048576 bytes"},
        {"/huge-picture", true, {}, "more than 8388608 bytes"},
        {"/endless-trailers", false, {}, "headers and trailers over 65536 bytes", true, true},
        {"/giant-header", false, {}, "a header line over 102400 bytes"},
        {"/http09", false, {}, "not an HTTP/1.x reply", true, true},
        {"/trickle", false, slowOneSecond, "too slow (less than 100 bytes/s for 1 s)"},
        {"/endless", false, doneInOneSecond, "not done within 1 s"},
        {"/page.png", true, {}, "not a PNG or JPEG picture"},
        {"/vast.png", true, {}, "a picture of 5000 x 5000 pixels, more than 4096 a side"},
        {"/vast.jpg", true, {}, "a picture of 5000 x 5000 pixels, more than 4096 a side"},
        {"/torn.png", true, {}, "a PNG picture cut short"},
        {"/hidden-frame.jpg", true, {}, "a JPEG picture whose segments are damaged"},
        {"/many-scans.jpg", true, {}, "a JPEG picture of more than 300 scans"},
        {"/feed.json",
         false,
         {},
         "refused to connect to 127.0.0.1: a loopback address, and no feed's main document came from such an "
         "address",
         true,
         false,
         Network::Internet},
    };
    for (const Case& c : cases) {
        HttpLimits limits = c.limits;
        limits.home = c.home;
        CurlHttpClient client(limits);
        const std::string url = c.raw ? raw.url(c.path) : server.url(c.path);
        const auto picture = c.picture ? client.getPicture(url, {}) : nullptr;
        const auto request = c.picture ? picture : client.getText(url);
        ASSERT_TRUE(finishes(*request)) << c.path;
        const std::string expected = url + ": " + c.error;
        if (c.exact)
            EXPECT_EQ(request->error(), expected) << c.path;
        else
            EXPECT_EQ(request->error().substr(0, expected.size()), expected) << request->error();
        EXPECT_EQ(request->body(), "") << c.path;
        if (picture) {
            EXPECT_EQ(picture->texture()->width(), 1) << c.path << ": a failed picture keeps its 1 x 1";
            EXPECT_EQ(picture->texture()->height(), 1) << c.path;
        }
    }
}

TEST(CurlHttpClientCap, ABodyOfTheCapArrivesAndOneByteMoreDoesNot) {
    LoopbackServer server(boundaryRoutes);
    HttpLimits limits = onLoopback();
    limits.maxTextBytes = 1000;
    CurlHttpClient client(limits);
    for (const char* how : {"declared", "chunked"})
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{999}, std::size_t{1000}, std::size_t{1001}}) {
            const std::string url = server.url("/" + std::string(how) + "/" + std::to_string(size));
            const auto request = client.getText(url);
            ASSERT_TRUE(finishes(*request)) << url;
            if (size <= 1000) {
                EXPECT_EQ(request->error(), "") << url;
                EXPECT_EQ(request->body(), std::string(size, 'x')) << url;
            } else {
                EXPECT_EQ(request->error(), url + ": more than 1000 bytes");
                EXPECT_EQ(request->body(), "") << url;
            }
        }
}

TEST(CurlHttpClientRedirects, FiveAreFollowedAndASixthIsNot) {
    LoopbackServer server(boundaryRoutes);
    CurlHttpClient client{onLoopback()};
    for (const int hops : {1, 5, 6}) {
        const std::string url = server.url("/hops/" + std::to_string(hops));
        const auto request = client.getText(url);
        ASSERT_TRUE(finishes(*request)) << url;
        EXPECT_EQ(request->error(), hops <= 5 ? "" : url + ": more than 5 redirects");
        EXPECT_EQ(request->body(), hops <= 5 ? feed : "") << url;
    }
}

TEST_F(CurlHttpClientTest, ManyRequestsAtOnceAllComplete) {
    CurlHttpClient client{onLoopback()}; // 6 connections: the rest wait their turn
    std::vector<std::shared_ptr<platform::HttpRequest>> texts;
    std::vector<std::shared_ptr<platform::PictureRequest>> pictures;
    for (int i = 0; i < 30; ++i) {
        texts.push_back(client.getText(server.url(i % 2 ? "/feed.json" : "/moved")));
        pictures.push_back(client.getPicture(server.url("/picture.png"), {}));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_TRUE(finishes(*texts[i])) << i;
        EXPECT_EQ(texts[i]->error(), "") << i;
        EXPECT_EQ(texts[i]->body(), feed) << i;
        ASSERT_TRUE(finishes(*pictures[i])) << i;
        EXPECT_EQ(pictures[i]->error(), "") << i;
        EXPECT_EQ(pictures[i]->texture()->getPixel(0, 1), sixPixels[0]) << i;
    }
}

TEST_F(CurlHttpClientTest, ADroppedRequestIsStillFinishedAndThenFreed) {
    CurlHttpClient client{onLoopback()};
    std::weak_ptr<platform::HttpRequest> text = client.getText(server.url("/feed.json"));
    std::weak_ptr<platform::PictureRequest> picture = client.getPicture(server.url("/picture.png"), {});
    for (int i = 0; i < 60'000 && !(text.expired() && picture.expired()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(text.expired());
    EXPECT_TRUE(picture.expired());
}

// A server that answers only when the test lets it, and says when a request has reached it.
class HeldServer {
public:
    HeldServer()
        : server([this](httplib::Server& s) {
              s.Get("/held", [this](const httplib::Request&, httplib::Response& r) {
                  std::unique_lock lock(mutex);
                  // Counted and announced under the mutex, so waitForArrivals() cannot miss an
                  // arrival between its check and its wait.
                  ++arrived;
                  changed.notify_all();
                  // Waiting gives the mutex up, which lets other requests arrive and release()
                  // run. The condition is looked at first, so a request that comes after the
                  // release is answered at once.
                  changed.wait(lock, [this] { return released; });
                  r.set_content(feed, "application/json");
              });
          }) {}
    // Runs before the members are destroyed, so a handler still waiting is let go while the
    // server, the mutex and the condition all exist.
    ~HeldServer() { release(); }

    void waitForArrivals(int n) {
        std::unique_lock lock(mutex);
        // The count runs from the start of the server, so n is a total and not a number of new
        // arrivals.
        changed.wait(lock, [&] { return arrived >= n; });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    bool released = false;
    // Declared last so that it is built after the members its handlers use and destroyed before
    // them.
    LoopbackServer server;
};

TEST(CurlHttpClientEnd, DestroyingTheClientCancelsWhatIsUnfinished) {
    HeldServer held;
    std::shared_ptr<platform::HttpRequest> inFlight, waiting;
    std::shared_ptr<platform::PictureRequest> picture;
    {
        HttpLimits oneAtATime = onLoopback();
        oneAtATime.maxConnections = 1;
        CurlHttpClient client(oneAtATime);
        inFlight = client.getText(held.server.url("/held"));
        held.waitForArrivals(1);
        waiting = client.getText(held.server.url("/held"));
        picture = client.getPicture(held.server.url("/held"), {});
        EXPECT_FALSE(inFlight->isDone());
    }
    ASSERT_TRUE(inFlight->isDone());
    ASSERT_TRUE(waiting->isDone());
    ASSERT_TRUE(picture->isDone());
    EXPECT_EQ(inFlight->error(), held.server.url("/held") + ": cancelled");
    EXPECT_EQ(waiting->error(), held.server.url("/held") + ": cancelled");
    EXPECT_EQ(picture->error(), held.server.url("/held") + ": cancelled");
    EXPECT_EQ(picture->texture()->width(), 1);
    EXPECT_EQ(inFlight->body(), "");
}

// Only the client's end is timed, against a server that would hold it for seconds more.
std::chrono::milliseconds timeOf(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

TEST(CurlHttpClientStop, DoesNotWaitForAServerThatHoldsADownload) {
    HeldServer held;
    CurlHttpClient client{onLoopback()};
    const std::string url = held.server.url("/held");
    const auto request = client.getText(url);
    held.waitForArrivals(1);
    EXPECT_LT(timeOf([&] { client.stop(); }), std::chrono::seconds(1));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), url + ": cancelled");
    const auto later = client.getText(url);
    ASSERT_TRUE(later->isDone()) << "a stopped client starts nothing";
    EXPECT_EQ(later->error(), url + ": cancelled");
}

// A PNG of w x h 16-bit pixels, all alike, every row filtered: a file of a few hundred kilobytes
// that a decoder works on for seconds.
std::string slowPng(std::uint32_t w, std::uint32_t h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto chunk = [&](const std::string& type, const std::string& data) {
        test::putBe(png, static_cast<std::uint32_t>(data.size()), 4);
        png += type + data;
        test::putBe(png, test::pngCrc(type + data), 4);
    };
    std::string header;
    test::putBe(header, w, 4);
    test::putBe(header, h, 4);
    chunk("IHDR", header + std::string("\x10\x06\x00\x00\x00", 5)); // 16-bit RGBA
    std::string row(1 + std::size_t{w} * 8, '\x01');
    row[0] = 4; // Paeth
    std::string pixels;
    std::vector<unsigned char> out(1 << 16);
    z_stream z{};
    deflateInit(&z, 1);
    for (std::uint32_t y = 0; y <= h; ++y) {
        z.next_in = y < h ? reinterpret_cast<Bytef*>(row.data()) : nullptr;
        z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH);
            pixels.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    chunk("IDAT", pixels);
    chunk("IEND", "");
    return png;
}

// The picture takes the decoder seconds whole (its time limit raised far beyond): only the stop
// can end it sooner.
TEST(CurlHttpClientStop, DoesNotWaitForAPictureBeingDecoded) {
    const std::string bytes = slowPng(8192, 8192);
    std::atomic<bool> sent{false};
    LoopbackServer server([&](httplib::Server& s) {
        s.Get("/slow.png", [&](const httplib::Request&, httplib::Response& r) {
            r.set_content_provider(bytes.size(), "image/png",
                                   [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                       sink.write(bytes.data() + offset, length);
                                       if (offset + length == bytes.size()) sent = true;
                                       return true;
                                   });
        });
    });
    HttpLimits limits = onLoopback();
    limits.maxPictureSide = 8192;
    limits.decodeTime = std::chrono::minutes(1);
    auto client = std::make_unique<CurlHttpClient>(limits);
    const auto picture = client->getPicture(server.url("/slow.png"), {});
    for (int i = 0; i < 10'000 && !sent; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(sent);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // into the decode
    ASSERT_FALSE(picture->isDone()) << picture->error();
    EXPECT_LT(timeOf([&] { client.reset(); }), std::chrono::seconds(1));
    ASSERT_TRUE(picture->isDone());
    EXPECT_EQ(picture->error(), server.url("/slow.png") + ": cancelled");
    EXPECT_EQ(picture->texture()->width(), 1);
}

// Every server of this machine is on loopback: the internet's side of the rule is shown by the
// classifier's own test.
bool ipv6LoopbackWorks() {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

TEST(CurlHttpClientNetworks, LoopbackIsReachedOnlyOnceTheMainDocumentIsThere) {
    LoopbackServer first{routes};
    LoopbackServer second{routes, "127.0.0.2"};
    std::optional<LoopbackServer> sixth;
    if (ipv6LoopbackWorks()) sixth.emplace(routes, "::1");
    struct Target {
        std::string url, address;
    };
    std::vector<Target> targets = {{first.url("/feed.json"), "127.0.0.1"},
                                   {second.url("/moved"), "127.0.0.2"}};
    if (sixth) targets.push_back({sixth->url("/moved"), "::1"});

    CurlHttpClient client; // the game's: the internet only, until a main document says otherwise
    for (const Target& t : targets) {
        const auto request = client.getText(t.url);
        ASSERT_TRUE(finishes(*request)) << t.url;
        EXPECT_EQ(request->error(),
                  t.url + ": refused to connect to " + t.address +
                      ": a loopback address, and no feed's main document came from such an address");
    }
    // The main document's own address is the game's to choose; it redirects on loopback too.
    const auto main = client.getMainDocument(first.url("/moved"));
    ASSERT_TRUE(finishes(*main));
    EXPECT_EQ(main->error(), "");
    EXPECT_EQ(main->body(), feed);
    for (const Target& t : targets) {
        const auto request = client.getText(t.url);
        ASSERT_TRUE(finishes(*request)) << t.url;
        EXPECT_EQ(request->error(), "") << t.url;
        EXPECT_EQ(request->body(), feed) << t.url;
    }
    const auto picture = client.getPicture(second.url("/picture.png"), {});
    ASSERT_TRUE(finishes(*picture));
    EXPECT_EQ(picture->error(), "");
    EXPECT_EQ(picture->texture()->width(), 3);
    // A redirect is checked as its own socket opens, whatever the main document allows.
    const auto away = client.getText(first.url("/to-multicast"));
    ASSERT_TRUE(finishes(*away));
    EXPECT_EQ(away->error(),
              first.url("/to-multicast") +
                  ": refused to connect to 224.0.0.1: a multicast, broadcast or reserved address");
    if (!sixth) GTEST_SKIP() << "no IPv6 loopback here: [::1] was not tried";
}

TEST(CurlHttpClientStart, AWaitingClientDownloadsWhatWasAskedOnceItStarts) {
    LoopbackServer server{routes};
    CurlHttpClient client(onLoopback(), CurlHttpClient::Start::WhenToldTo);
    const auto text = client.getText(server.url("/feed.json"));
    const auto picture = client.getPicture(server.url("/picture.png"), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(text->isDone());
    EXPECT_FALSE(picture->isDone());

    client.start();
    client.start(); // a second call changes nothing
    ASSERT_TRUE(finishes(*text));
    ASSERT_TRUE(finishes(*picture));
    EXPECT_EQ(text->error(), "");
    EXPECT_EQ(text->body(), feed);
    EXPECT_EQ(picture->error(), "");
    EXPECT_EQ(picture->texture()->width(), 3);
    // Addresses off the web still fail at once, started or not.
    CurlHttpClient waiting(HttpLimits{}, CurlHttpClient::Start::WhenToldTo);
    EXPECT_TRUE(waiting.getText("file:///etc/passwd")->isDone());
}

TEST(CurlHttpClientEnd, DestroyingAClientThatNeverStartedCancelsWhatWasAsked) {
    std::shared_ptr<platform::HttpRequest> text;
    std::shared_ptr<platform::PictureRequest> picture;
    {
        CurlHttpClient client(HttpLimits{}, CurlHttpClient::Start::WhenToldTo);
        text = client.getText("http://127.0.0.1:9/feed.json");
        picture = client.getPicture("http://127.0.0.1:9/picture.png", {});
    }
    ASSERT_TRUE(text->isDone());
    ASSERT_TRUE(picture->isDone());
    EXPECT_EQ(text->error(), "http://127.0.0.1:9/feed.json: cancelled");
    EXPECT_EQ(picture->error(), "http://127.0.0.1:9/picture.png: cancelled");
    EXPECT_EQ(picture->texture()->width(), 1);
}

} // namespace
