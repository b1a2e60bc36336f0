#pragma once
// The game's own content files (scene files, the build list, animation files), read whole. What
// is not a plain file, or is larger than any real one would be, is refused with a message rather
// than read into memory; names that other files give for them must stay inside their folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Real scene files are tens of kilobytes; a file this large is a mistake (or worse).
constexpr std::uintmax_t maxContentFileBytes = 16u * 1024u * 1024u;

// The whole text of the file. Empty on success; else "<file>: <what is wrong>".
std::string readContentFile(const std::filesystem::path& file, std::string& out);

// A name that stands for a file inside a folder ("GamePlay", "ui/play"): relative, its segments
// neither empty nor "." nor "..", no backslash and no NUL. Empty when it is such a name; else
// what is wrong with it.
std::string nameLeavesFolder(std::string_view name);

} // namespace engine
