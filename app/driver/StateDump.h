#pragma once
// The state of a run as one JSON object, for the script's `dump` and `expect`:
//   scene, sceneIndex, frame, time, quit      the engine's clock and scene; quit: the game asked to end
//   prefs      every stored key with its value (numbers and texts)
//   level      null outside game play, else {number, colors, masks, bucket, selectedColor,
//              selectedMasks, recipe, record, i, playerLayers, referenceLayers}; a layer is
//              [colour, mask1, mask2, mask3] (see LevelState)
//   flags      {isGameOver, isFromLevelComplete, giveReward, diamondSpawned, watchVideoFromSkipBttn,
//              GiveReward_SkipWatchVideo, isSound, isAdMobBannerShowing, isAdmobIntLoading}
//   cp         the cross-promotion display: its lists {interstitialPackages, bgColorsList,
//              bannerPackages, bannerLinks} and pictures (how many interstitial pictures), the counts
//              and positions {totalInterstitialLinks, totalBannerLinks, linkNumber, bannerlinkNumber,
//              bannerShownID, BannerFirstTime}, interstitialReady and bannerReady (a picture waits),
//              InterstitialShowed, BannerShowed, and whether interstitialPanel, bannerPanel and the
//              rate-us dialog (rateUsShown) are shown (null without the display)
//   ui         null outside game play, else {levelText, gameDiamondText, levelCompleteDiamondText,
//              levelCompleteShown, skipVisible ("video", "diamonds", "both" or null),
//              resetPulsing, noVideoShown, colorRing (the colour button slot with the ring, or
//              null), masksLit (each shown mask button, lit or not), dots {shown, filled} (the
//              progress dots under the player's shape), notQuiteShown, outlineCue ("wrong",
//              "right" or null: the verdict the shape's outline flashes), skipWords (what each
//              shown skip button says)}
//   shapes     null outside game play, else {reference, player}: each shape's rectangle
//              [x, y, w, h] on the screen in logical pixels, y down from the top, as in a
//              screenshot (ShapeRects)
//   menu       null outside the main menu, else {soundTint: [r, g, b, a], soundIcon (the sound
//              button's glyph), levelText, diamondText}
//   audio      the music player's source {clip, looping, playing, volume, mute} (null fields when
//              there is no music player), musicStarts (clips it started, in order) and oneShots
//              (every one-shot clip of the run, in order)
//   ads        null in a run without the simulated ad network, else {banner, interstitial,
//              rewarded: each {loaded, showing}, consent: the mediation consent flag as the game
//              set it, null until it is set, asked: every call the game made of the network, in
//              order, the last 1000 (SimulatedAdNetwork::asked)}
//   analytics  every event reported so far, in order
//   uris       every URI the game opened, in order
//   downloads  every address the game asked to download, in order: {url, outcome}, the outcome
//              "pending", "ok" or the error text (DownloadLog)
//   settings   every key of the settings store with its value (null without one)
//   hints      null outside game play, else {hand, maskCard}: what the first-time hand points at
//              ("color0".."color3", "dipper", or null while it is hidden), and whether the mask
//              card shows
//   colorBlind null outside game play, else {mode, buttons, bucket, reference, player}: whether
//              colour-blind mode is on, the symbol shown on each shown colour button and on the
//              bucket's paint (null: none), and for each live layer of each shape, bottom first,
//              {color, symbol, marks}: its colour id (-1: none of the palette), the symbol it
//              shows and how many times
// Keys keep this order, so a dump reads the same from run to run.

#include <nlohmann/json.hpp>

struct Session;

class StateDump {
public:
    static nlohmann::ordered_json of(const Session& session);
};
