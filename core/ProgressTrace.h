#pragma once
// --progress-trace FILE: a line for every change of the stored progress and for every level and
// balance a label is given to show, appended as it happens, so that a run killed at any moment can
// be checked against what its store kept (tests/crash). It is a record for that check only, never
// read by the game: the store alone holds the progress. A change is written twice: "begin" with
// each key's value before and after, just before its commit, and "end" once the store has it. A
// label's value is written as the label takes it, so before any frame draws it.
//
//   run 4711
//   begin grant Diamonds 120 170
//   end
//   shown panel Diamonds 121
//   begin skip Diamonds 200 0 Level 3 4
//
// Each line goes to the system with one write() and no buffer of our own: a killed process loses
// none of them. Nothing waits for the disk, since only a power loss could take one back. Without
// --progress-trace every call here does nothing.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

class ProgressTrace {
public:
    struct Change {
        const char* key;
        std::int32_t before, after;
    };

    // Appends to the file (made if missing) and writes the "run" line; false with the reason when
    // it cannot be opened.
    static bool open(const std::filesystem::path& file, std::string& error);
    static void close();

    static void begin(std::string_view what, std::initializer_list<Change> changes);
    static void end();
    // `where` names the label: "play" (the game-play screen), "panel" (level complete), "menu".
    static void shown(std::string_view where, const char* key, std::int32_t value);

private:
    static void write(const std::string& line);
    static int fd_;
};
