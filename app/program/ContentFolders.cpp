#include "app/program/ContentFolders.h"

#include <system_error>

namespace {

std::filesystem::path binaryFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

} // namespace

ContentFolders ContentFolders::find(const std::optional<std::filesystem::path>& scenesOverride) {
    std::filesystem::path scenes;
    std::error_code ec;
    if (scenesOverride) {
        scenes = *scenesOverride;
    } else if (auto beside = binaryFolder() / "scenes";
               std::filesystem::is_regular_file(beside / "build.json", ec)) {
        scenes = beside;
    } else {
        scenes = std::filesystem::path(TINCT_SOURCE_DIR) / "scenes";
    }
    scenes = std::filesystem::absolute(scenes, ec).lexically_normal();
    // "scenes/" and "scenes" must give the same parent.
    auto base = scenes.has_filename() ? scenes.parent_path() : scenes.parent_path().parent_path();
    return {scenes, base / "assets"};
}
