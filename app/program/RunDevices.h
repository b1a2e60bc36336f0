#pragma once
// The devices of a run: the headless ones always (the driver plays through them), and the
// window's, which take their place for a player, unless the run is headless.

#include "engine/ports/Ports.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/headless/HeadlessAndroidBridge.h"
#include "platform/headless/HeadlessApplication.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/DownloadLog.h"
#include "platform/sdl/SdlDevices.h"

#include <filesystem>
#include <memory>

struct RunDevices {
    RunDevices(std::filesystem::path analyticsFile, platform::SimulatedAdSettings adSettings)
        : analytics(std::move(analyticsFile)), ads(std::move(adSettings)) {}
    platform::HeadlessApplication app;
    platform::HeadlessAudio audio;
    platform::HeadlessRenderer renderer;
    platform::HeadlessInput input;
    platform::HeadlessAndroidBridge android;
    platform::JsonlAnalytics analytics;
    std::unique_ptr<platform::SdlDevices> window;
    // After the analytics: their threads stop (and call no handler again) before it closes.
    // Started by the run once the first frame is up, or at once without a window; stopped as the
    // run ends (Run::end), or at the latest here.
    platform::CurlHttpClient http{platform::HttpLimits{}, platform::CurlHttpClient::Start::WhenToldTo};
    platform::DownloadLog downloads{http}; // what the game asks of the client, for the driver
    platform::SimulatedAdNetwork ads;

    engine::Application& application();
    // What the engine drives: the window's devices for a player, else the headless ones.
    engine::Ports ports();
};
