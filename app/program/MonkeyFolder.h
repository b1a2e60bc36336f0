#pragma once
// Random play without --data-dir plays on a folder of its own, never on the player's progress:
// made for the run, and removed after it unless a rule broke.

#include <filesystem>

struct Options;

class MonkeyFolder {
public:
    explicit MonkeyFolder(const Options& options);
    ~MonkeyFolder();
    MonkeyFolder(const MonkeyFolder&) = delete;
    MonkeyFolder& operator=(const MonkeyFolder&) = delete;

    std::filesystem::path dataDir(const Options& options) const;
    // After a broken rule the folder stays, with the log that tells what happened.
    void keepAfterFailure(int status);

private:
    std::filesystem::path path_, keep_;
};
