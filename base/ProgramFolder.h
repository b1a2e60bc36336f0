#pragma once
// Where the running program lies, read through /proc/self/exe, and the folders an install puts
// beside it: `cmake --install` (and the Debian package) lays out PREFIX/bin/tinct,
// PREFIX/share/tinct (scenes, assets, the sample feed) and PREFIX/lib/tinct (the demo feed's
// module). Each is found from the program's own folder, so a prefix moved as a whole still works.
// A program in a build tree has its module beside it and reads the source tree's content instead.

#include <filesystem>

namespace engine {

class ProgramFolder {
public:
    // The folder of the running program; empty when /proc is not mounted.
    static std::filesystem::path own();
    // PREFIX/share/tinct for PREFIX/bin/tinct; empty when own() is.
    static std::filesystem::path installedData();
    // PREFIX/lib/tinct for PREFIX/bin/tinct; empty when own() is.
    static std::filesystem::path installedModules();
};

} // namespace engine
