#include "base/ProgramFolder.h"

#include <system_error>

namespace engine {

namespace {

// From the program's folder to the others, as the install rules lay them out (CMake passes them).
std::filesystem::path besideOwn(const char* relative) {
    const auto folder = ProgramFolder::own();
    return folder.empty() ? folder : (folder / relative).lexically_normal();
}

} // namespace

std::filesystem::path ProgramFolder::own() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path ProgramFolder::installedData() {
    return besideOwn(TINCT_DATA_FROM_PROGRAM);
}

std::filesystem::path ProgramFolder::installedModules() {
    return besideOwn(TINCT_MODULES_FROM_PROGRAM);
}

} // namespace engine
