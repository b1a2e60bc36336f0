#pragma once
// Where the game's content is read from: the scene files and the pictures and sounds they name.
//
// Scenes: the --scenes folder if given; else a "scenes" folder next to the binary that holds a
// build list (a copied game); else the install's PREFIX/share/tinct/scenes for PREFIX/bin/tinct,
// if it holds one (an installed game, wherever its prefix was moved); else the source tree's
// scenes/, which is what a binary in a build tree uses. Assets: the "assets" folder beside the
// scenes folder.

#include <filesystem>
#include <optional>

struct ContentFolders {
    std::filesystem::path scenes;
    std::filesystem::path assets;

    static ContentFolders find(const std::optional<std::filesystem::path>& scenesOverride);
};
