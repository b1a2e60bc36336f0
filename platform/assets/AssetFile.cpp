/*
 * Finds the file behind an asset name by trying the kind's extensions in turn inside the folder,
 * once one search shared by all kinds has refused a name that would leave it.
 */
#include "platform/assets/AssetFile.h"

#include "engine/ContentFile.h"

#include <initializer_list>
#include <system_error>

namespace platform {
namespace {

// The error_code overload does not throw, so a path that cannot be examined simply counts as no
// file.
bool isFile(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

AssetFile firstOf(const std::filesystem::path& folder, const std::string& name,
                  std::initializer_list<const char*> extensions) {
    if (std::string bad = engine::nameLeavesFolder(name); !bad.empty())
        return {{}, "'" + name + "' is not a file of the assets folder: " + bad};
    // The list order is the preference: with both dip.wav and dip.ogg present, the sound is
    // dip.wav.
    for (const char* extension : extensions)
        if (auto file = folder / (name + extension); isFile(file)) return {file, {}};
    std::string tried;
    for (const char* extension : extensions)
        tried += (tried.empty() ? "" : " or ") + (folder / (name + extension)).string();
    return {{}, "no file " + tried};
}

} // namespace

AssetFile AssetFile::picture(const std::filesystem::path& folder, const std::string& name) {
    return firstOf(folder, name, {".png"});
}

AssetFile AssetFile::sound(const std::filesystem::path& folder, const std::string& name) {
    return firstOf(folder, name, {".wav", ".ogg"});
}

AssetFile AssetFile::animation(const std::filesystem::path& folder, const std::string& name) {
    return firstOf(folder, name, {".json"});
}

} // namespace platform
