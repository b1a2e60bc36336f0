/*
 * Checks that the game's scenes and the assets they name can be loaded, stopping at the first
 * fault. The build list is read and searched for the required names first, then each listed scene
 * is parsed with one shared asset checker. The counts go into the same Result that receives the
 * fault text, and an empty fault means success.
 */
#include "app/program/ContentCheck.h"

#include "app/program/GameComponents.h"
#include "base/Log.h"
#include "engine/ClassInfo.h"
#include "engine/SceneFile.h"
#include "platform/assets/HeaderCheckedAssets.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

std::string check(const ContentFolders& content, ContentCheck::Result& result) {
    std::string error;
    const std::vector<std::string> buildList = engine::readBuildList(content.scenes, error);
    if (buildList.empty()) return error;
    const std::string listFile = (content.scenes / "build.json").string();
    // Done before the scene loop, so a missing name is reported without parsing anything.
    for (const char* wanted : ContentCheck::scenesLoadedByName)
        if (std::find(buildList.begin(), buildList.end(), wanted) == buildList.end())
            return listFile + ": field 'scenes': the build list must name \"" + wanted +
                   "\", a scene the game loads by name";

    registerGameComponents(engine::classes()); // scene files name the game's components
    platform::HeaderCheckedAssets assets(content.assets);
    for (const std::string& name : buildList) {
        const auto parsed = engine::loadSceneFile(content.scenes / (name + ".json"), assets);
        // Copied before the parse result is tested, so the count includes files looked at for a
        // scene that then fails; scenes counts only those that parsed.
        result.assets = assets.checked();
        if (!parsed.scene) return parsed.error;
        ++result.scenes;
    }
    return {};
}

} // namespace

ContentCheck::Result ContentCheck::run(const ContentFolders& content) {
    const auto start = std::chrono::steady_clock::now();
    Result result;
    result.fault = check(content, result);
    // Set on failure as well, since check returns its fault as text.
    result.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

bool ContentCheck::runAndLog(const ContentFolders& content) {
    const Result result = run(content);
    if (!result.fault.empty()) {
        engine::log::info(result.fault);
        return false;
    }
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", result.milliseconds);
    engine::log::info("content: ", result.scenes, " scenes and ", result.assets, " asset files checked in ",
                      took, " ms");
    return true;
}
