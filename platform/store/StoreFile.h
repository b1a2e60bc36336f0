#pragma once
// The preference store's file as files: a first look at its bytes before SQLite opens it, and
// moving a file that is no usable store out of the way with its side files.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class StoreFile {
public:
    // An empty file is a valid empty database; anything else must start with SQLite's 16 magic
    // bytes. What is no regular file (or not there) is left for SQLite to judge.
    static bool looksLikeDatabase(const std::filesystem::path& file);

    // Moves the file and its side files to "<file>.corrupt-<UTC time>" (and "...-wal" and so on, so
    // the copy still opens with its own log). Every one must move: a stale log left beside the
    // fresh store would be replayed into it. Returns the new name, or empty with the error.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                          std::string& error);
};

} // namespace platform
