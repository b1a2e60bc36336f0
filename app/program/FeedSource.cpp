/*
 * Sets the feed address that FetchAdsData holds in static state, and clears it on destruction. The
 * demo feed comes before a given URL, and that before the headless case.
 */
#include "app/program/FeedSource.h"

#include "ads/FetchAdsData.h"
#include "app/program/ContentFolders.h"
#include "app/program/Options.h"
#include "base/Log.h"
#include "platform/demo/DemoFeedServer.h"

#include <string>

FeedSource::FeedSource(const Options& options, const ContentFolders& content) {
    auto& given = FetchAdsData::addressGivenByProgram;
    if (options.demoFeed) {
        std::string error;
        demo_ = platform::DemoFeedServer::start(content.assets / "feed", error);
        // A demo server that fails to start is logged and the run goes on; feedUrl is not tried
        // instead.
        if (!demo_) engine::log::info("demo feed: ", error, "; no cross-promotion in this run");
        given = demo_ ? demo_->mainDocument() : std::string();
    } else if (options.feedUrl) {
        given = *options.feedUrl;
    } else if (options.headless) {
        given = std::string();
    } else {
        given.reset();
    }
}

FeedSource::~FeedSource() {
    FetchAdsData::addressGivenByProgram.reset();
}
