#pragma once
// The games the cross-promotion feed accepted, as the display shows them: one record a game, in
// one list per kind of own ad (CP_AdsManager::interstitialGames, bannerGames), and the lists the
// display reads by name (interstitialPackages, bgColorsList, interstitalLinks; bannerPackages,
// bannerLinks) as views of one field each.

#include "ads/FieldView.h"
#include "ads/GameList.h"
#include "engine/Assets.h"

#include <memory>
#include <string>

struct InterstitialGame {
    std::string package;
    std::string colour;                      // the panel's background, as the feed writes it
    std::shared_ptr<engine::Sprite> picture; // downloaded; none while it is on its way

    bool operator==(const InterstitialGame&) const = default;
};

struct BannerGame {
    std::string package;
    std::string link; // the address of its picture, downloaded as its turn comes

    bool operator==(const BannerGame&) const = default;
};

using InterstitialGames = GameList<InterstitialGame>;
using BannerGames = GameList<BannerGame>;
