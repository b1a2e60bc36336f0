/*
 * Reads a content file whole into a string, and checks names that point to files inside a folder.
 * Both functions report through the returned text, where empty means success, so a caller tests
 * that before using the result. Reading settles the kind of file and its size before any memory is
 * reserved for the text.
 */
#include "engine/ContentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

std::string megabytes(std::uintmax_t bytes) {
    // Adding half the divisor rounds to the nearest tenth: 17000000 bytes give 170524288 / 1048576
    // = 162, shown as 16.2 MB.
    const std::uintmax_t tenths = (bytes * 10 + 512 * 1024) / (1024 * 1024);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

} // namespace

std::string readContentFile(const std::filesystem::path& file, std::string& out) {
    out.clear();
    const std::string label = file.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return label + ": no such file";
    if (std::filesystem::is_directory(status)) return label + ": is a folder, not a file";
    if (!std::filesystem::is_regular_file(status)) return label + ": is not a plain file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return label + ": cannot read the file (" + ec.message() + ")";
    if (size > maxContentFileBytes)
        return label + ": the file is " + megabytes(size) + ", more than the " +
               megabytes(maxContentFileBytes) + " a content file may hold";

    std::ifstream in(file, std::ios::binary);
    if (!in) return label + ": cannot read the file (" + std::strerror(errno) + ")";
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(size));
    // A file that shrank after its size was taken gives fewer bytes than asked for; the partial
    // text is dropped so that a failure leaves out empty.
    if (in.bad() || static_cast<std::uintmax_t>(in.gcount()) != size) {
        out.clear();
        return label + ": cannot read the file";
    }
    return {};
}

std::string nameLeavesFolder(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL character";
    if (name.find('\\') != std::string_view::npos)
        return "the name holds a backslash; use '/' between folders";
    if (name.front() == '/') return "the name is an absolute path; it must be relative to its folder";
    // The bound includes name.size() so that the empty part after a final slash is seen: for "ui/"
    // the second round starts at 3, the length, and is refused, while "ui/play" moves start to 8,
    // past its length of 7, and ends.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, slash - start);
        if (segment.empty()) return "the name has an empty part between '/'";
        if (segment == "." || segment == "..")
            return "the name has a '" + std::string(segment) + "' part; it must stay inside its folder";
        start = slash + 1;
    }
    return {};
}

} // namespace engine
