/*
 * Settles on one data folder, creates it, and returns it together with an error text that stays
 * empty on success, which is what ok() tests.
 */
#include "platform/store/DataFolder.h"

#include "base/Log.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

// An unset variable and an empty one both come back as an empty path, so callers have one case to
// test.
std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

// The folder the environment asks for, or empty when it names none.
std::filesystem::path fromXdgOrHome() {
    if (const auto xdg = fromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "tinct";
    if (const auto home = fromEnvironment("HOME"); !home.empty()) return home / ".local" / "share" / "tinct";
    return {};
}

} // namespace

DataFolder DataFolder::prepare(const std::filesystem::path& overrideDir) {
    std::error_code failure;
    std::string error;
    // The error_code overload reports through failure instead of throwing; the environment branch
    // leaves failure clear.
    std::filesystem::path folder =
        overrideDir.empty() ? fromXdgOrHome() : std::filesystem::absolute(overrideDir, failure);
    if (failure) {
        error = "cannot make " + overrideDir.string() + " absolute: " + failure.message();
        folder = overrideDir;
    } else if (folder.empty()) {
        error = "no --data-dir given and neither XDG_DATA_HOME (absolute) nor HOME is set";
    } else {
        // Also fails when the path is there but is no folder.
        std::filesystem::create_directories(folder, failure);
        // Tests failure, not the call's result, which is also false when the folder already
        // exists.
        if (failure) error = "cannot create " + folder.string() + ": " + failure.message();
    }
    // Logged before the return, which moves the text away.
    if (!error.empty()) engine::log::info("data folder: ", error);
    return DataFolder(std::move(folder), std::move(error));
}

} // namespace platform
