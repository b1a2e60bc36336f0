#pragma once
// One start of the game, step by step, on a data folder whose lock and log are already taken:
// the stores, the progress trace, the content's check, the window, the feed's address, the
// devices and the service table, the engine and the first scene, the frame loop; then the run
// itself (a driver's, the window's or the plain headless loop) and its end. Each step that can
// fail logs why and ends the start with status 1. The members are declared in the order the steps
// make them, so they go in the reverse: the engine before the services, the devices before the
// feed's server they may be reading from.

#include "app/play/AudioLog.h"
#include "app/play/GameLoop.h"
#include "app/program/ContentFolders.h"
#include "app/program/FeedSource.h"
#include "app/program/RunDevices.h"
#include "app/program/ScenesAhead.h"
#include "app/program/ServicesInstalled.h"
#include "app/program/StopSignals.h"
#include "engine/Engine.h"
#include "platform/assets/FolderAssetSource.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <cstdint>
#include <memory>
#include <optional>

class MonkeyPlay;
struct Options;
namespace platform {
class DataFolder;
class DataFolderLock;
} // namespace platform

class Run {
public:
    // `lock` is null without a usable data folder; `monkey` is random play's, which restarts the
    // game with a Run of its own each time.
    Run(const Options& options, const platform::DataFolder& data, const platform::DataFolderLock* lock,
        MonkeyPlay* monkey);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Every step in order. Returns the process's exit status.
    int play();

private:
    // The progress, and the player's settings in a file of their own beside it, under one lock;
    // in memory without a usable data folder.
    void openStores();
    bool openProgressTrace();
    // Before the window for a run without one; a player's window checks after its first frame.
    bool checkContentFirst();
    bool openWindow();
    void makeDevices();
    bool startEngine();
    bool loadFirstScene();
    void makeLoop();
    // The run until its loop ends; sets status_.
    void playToTheEnd();
    void playDriven();
    void playInTheWindow();
    void end();
    void takeScreenshot();

    const Options& options_;
    const platform::DataFolder& data_;
    const platform::DataFolderLock* lock_;
    MonkeyPlay* monkey_;
    const bool windowed_;
    int status_ = 0;

    std::unique_ptr<platform::SqlitePreferenceStore> prefs_, settings_;
    // Closes the progress trace however the run ends.
    struct TraceClosed {
        ~TraceClosed();
    } traceClosed_;
    ContentFolders content_;
    std::optional<platform::FolderAssetSource> assets_;
    // Opened before anything that starts a thread: its opening is the longest part of the start,
    // and it goes faster while the process has no other thread (no other processor to keep in
    // step with its memory map). The devices take it over.
    std::unique_ptr<platform::SdlDevices> window_;
    std::optional<FeedSource> feed_;
    std::optional<RunDevices> devices_;
    std::optional<ServicesInstalled> services_;
    std::optional<StopSignals> signals_;
    std::optional<engine::Engine> engine_;
    std::uint64_t seed_ = 0;
    std::optional<GameLoop> loop_;
    AudioLog audioLog_;
    std::optional<ScenesAhead> scenesAhead_;
};
