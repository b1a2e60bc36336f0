#include "app/program/ContentFolders.h"

#include "base/ProgramFolder.h"

#include <system_error>

namespace {

// Whether `folder` has a scenes folder a game can start from: one that holds the build list.
bool holdsScenes(const std::filesystem::path& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_regular_file(folder / "scenes" / "build.json", ec);
}

} // namespace

ContentFolders ContentFolders::find(const std::optional<std::filesystem::path>& scenesOverride) {
    std::filesystem::path scenes;
    std::error_code ec;
    if (scenesOverride) {
        scenes = *scenesOverride;
    } else if (const auto program = engine::ProgramFolder::own(); holdsScenes(program)) {
        scenes = program / "scenes";
    } else if (const auto data = engine::ProgramFolder::installedData(); holdsScenes(data)) {
        scenes = data / "scenes";
    } else {
        scenes = std::filesystem::path(TINCT_SOURCE_DIR) / "scenes";
    }
    scenes = std::filesystem::absolute(scenes, ec).lexically_normal();
    // "scenes/" and "scenes" must give the same parent.
    auto base = scenes.has_filename() ? scenes.parent_path() : scenes.parent_path().parent_path();
    return {scenes, base / "assets"};
}
