#include "platform/headless/HeadlessAssets.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>

namespace platform {
namespace {

struct PictureSize {
    int width = 0, height = 0;
};

// A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width, height
// (big-endian 32-bit each).
std::optional<PictureSize> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A file shorter than 24 bytes fails here, so the fixed offsets below always read bytes that
    // came from the file.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    auto be32 = [&](std::size_t at) {
        // Each byte is widened to unsigned 32 bits before shifting, so a high first byte cannot
        // overflow an int. Bytes 0, 0, 4, 56 give 4 * 256 + 56 = 1080.
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t w = be32(16), h = be32(20);
    // Larger than any picture a phone game ships; a header claiming more is broken.
    constexpr std::uint32_t limit = 16384;
    // The upper limit also keeps both casts to int in range and bounds the pixel buffer that
    // sprite() allocates.
    if (w == 0 || h == 0 || w > limit || h > limit) return std::nullopt;
    return PictureSize{static_cast<int>(w), static_cast<int>(h)};
}

} // namespace

std::filesystem::path HeadlessAssets::fileFor(const std::string& name, const char* extension) const {
    // The extension is appended to the name, not swapped in: "ui/v1.2" becomes "ui/v1.2.png".
    std::filesystem::path file = folder_ / (name + extension);
    // With an error code, a failed look-up counts as "no file" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

std::shared_ptr<engine::Sprite> HeadlessAssets::sprite(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    const auto file = fileFor(name, ".png");
    if (file.empty()) return nullptr;
    const auto size = pngSize(file);
    if (!size) {
        engine::log::info("assets: ", file.string(), " is not a PNG picture");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(
        size->width, size->height,
        std::vector<engine::Rgba8>(static_cast<std::size_t>(size->width) *
                                       static_cast<std::size_t>(size->height),
                                   engine::Rgba8{255, 255, 255, 255}));
    texture->name = name;
    auto made =
        engine::Sprite::create(texture, {0, 0, float(size->width), float(size->height)}, {0.5f, 0.5f}, 100);
    made->name = name;
    return sprites_[name] = made;
}

std::shared_ptr<engine::AudioClip> HeadlessAssets::clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    if (fileFor(name, ".wav").empty() && fileFor(name, ".ogg").empty()) return nullptr;
    auto made = std::make_shared<engine::AudioClip>();
    made->name = name;
    return clips_[name] = made;
}

} // namespace platform
