/*
 * Decodes a PNG through libpng's callbacks, with one session object on the stack tying them
 * together. Reading the header sets up the conversion to RGBA8; the result is compared with the
 * checked header, and then the rows are read, either through the scaler or, for an interlaced
 * picture, directly into the texture. Both steps run under pngGuarded, since a libpng error leaves
 * them by longjmp. Callbacks and steps record in the session why they stopped, and pngStopped
 * turns that into the fault text.
 */
#include "platform/http/PngPictureDecoder.h"

#include "platform/http/ByteCount.h"
#include "platform/http/DecodeWatch.h"
#include "platform/http/RowScaler.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Everything libpng's callbacks reach. An error in libpng jumps (longjmp) back to pngGuarded,
// past the frames of the steps, which hold nothing with a destructor; the session itself lives in
// the frame above and ends there.
struct PngSession {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
    // Falls with each allocation and rises again with each release, so it limits what is held at
    // one time, not the total ever requested.
    std::size_t memoryLeft = 0; // of the decoder's own allocations
    bool overBudget = false;
    bool cutShort = false;
    const char* interruption = nullptr;
    char message[256] = {};
    const PictureCheck* header = nullptr;
    const DecodeWatch* watch = nullptr;
    RowScaler* rows = nullptr;
    engine::Texture* texture = nullptr;
    int passes = 1;
    png_structp png = nullptr;
    png_infop info = nullptr;

    PngSession() = default;
    PngSession(const PngSession&) = delete;
    PngSession& operator=(const PngSession&) = delete;
    ~PngSession() {
        // Destroying the structures calls pngRelease, which still writes to memoryLeft; that works
        // because the members outlive the destructor's body.
        if (png) png_destroy_read_struct(&png, &info, nullptr);
    }
};

PngSession& pngSessionOf(png_const_structrp png, png_voidp pointer) {
    (void)png;
    return *static_cast<PngSession*>(pointer);
}

// libpng's allocations, counted against the decoder's budget; each block keeps its size in front.
constexpr std::size_t pngBlockHeader = alignof(std::max_align_t);

png_voidp pngAllocate(png_structp png, png_alloc_size_t size) {
    PngSession& s = pngSessionOf(png, png_get_mem_ptr(png));
    // The second test keeps the addition below from wrapping around. Returning null lets libpng
    // fail in its own way, while the flag preserves the real reason for pngStopped.
    if (size > s.memoryLeft || size > SIZE_MAX - pngBlockHeader) {
        s.overBudget = true;
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + pngBlockHeader));
    if (!block) return nullptr;
    std::memcpy(block, &size, sizeof size);
    s.memoryLeft -= size;
    // Stepping over a header of the strictest alignment keeps the pointer as well aligned as
    // malloc's. With a 16-byte header, a request for 100 bytes allocates 116 and lowers the budget
    // by 100.
    return block + pngBlockHeader;
}

void pngRelease(png_structp png, png_voidp pointer) {
    if (!pointer) return;
    PngSession& s = pngSessionOf(png, png_get_mem_ptr(png));
    unsigned char* block = static_cast<unsigned char*>(pointer) - pngBlockHeader;
    png_alloc_size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    s.memoryLeft += size;
    std::free(block);
}

void pngReadBytes(png_structp png, png_bytep out, std::size_t count) {
    PngSession& s = pngSessionOf(png, png_get_io_ptr(png));
    // The subtraction cannot wrap, because `at` grows only by counts that passed this test and so
    // stays within the size.
    if (count > s.bytes.size() - s.at) {
        s.cutShort = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, s.bytes.data() + s.at, count);
    s.at += count;
}

// libpng requires that its error handler not return. The text is copied into the session, cut to
// 255 characters if longer, so it is still there after the jump.
[[noreturn]] void pngFail(png_structp png, png_const_charp text) {
    PngSession& s = pngSessionOf(png, png_get_error_ptr(png));
    std::snprintf(s.message, sizeof s.message, "%s", text);
    png_longjmp(png, 1);
}

// Warnings say nothing the game acts on, and nothing goes to stderr.
void pngIgnoreWarning(png_structp, png_const_charp) {}

// The header, and the transforms that make every colour type and depth RGBA8.
bool pngReadHeader(PngSession& s) {
    png_set_read_fn(s.png, &s, pngReadBytes);
    // A picture larger than the checked size makes libpng fail while reading the header; a smaller
    // one gets through and is caught by the comparison in decode.
    png_set_user_limits(s.png, static_cast<png_uint_32>(s.header->width),
                        static_cast<png_uint_32>(s.header->height));
    png_set_chunk_cache_max(s.png, 64);
    png_set_chunk_malloc_max(s.png, s.memoryLeft);
    // Text, colour profiles and the rest go unread: the game draws the pixels as they are.
    png_set_keep_unknown_chunks(s.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(s.png, s.info);
    const int colour = png_get_color_type(s.png, s.info);
    const int depth = png_get_bit_depth(s.png, s.info);
    const bool transparency = png_get_valid(s.png, s.info, PNG_INFO_tRNS) != 0;
    // Together these transforms leave four bytes a pixel. A 2-bit gray sample of 2 without
    // transparency is expanded to 170, copied to red, green and blue, and given alpha 255.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (transparency) png_set_tRNS_to_alpha(s.png);
    if (depth == 16) png_set_scale_16(s.png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(s.png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !transparency)
        png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
    // Gives 7 for an interlaced picture and 1 otherwise. It has to come before
    // png_read_update_info, which settles the row layout that decode then checks.
    s.passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    return true;
}

// One row at a time, through the scaler.
bool pngReadRows(PngSession& s) {
    for (int y = 0; y < s.header->height; ++y) {
        // Looked at before each row, so a stop or a passed deadline is noticed within about one
        // row's work.
        if ((s.interruption = s.watch->interruption())) return false;
        png_read_row(s.png, s.rows->nextRow(), nullptr);
        s.rows->rowDone();
    }
    return true;
}

// Each pass adds its pixels to every row of the texture, the picture's top row last in it.
bool pngReadPasses(PngSession& s) {
    const int w = s.texture->width(), h = s.texture->height();
    for (int pass = 0; pass < s.passes; ++pass)
        for (int y = 0; y < h; ++y) {
            // libpng merges each pass into what the row already holds, so every pass must be given
            // the same address for the same y. With four rows, y = 0 is written to texture row 3.
            if ((s.interruption = s.watch->interruption())) return false;
            engine::Rgba8* row =
                s.texture->data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
            png_read_row(s.png, reinterpret_cast<png_bytep>(row), nullptr);
        }
    return true;
}

// Runs a step where libpng's errors land: false when it stopped.
bool pngGuarded(PngSession& s, bool (*step)(PngSession&)) {
    // The jump target is valid only while this frame is live, so each step needs its own call.
    // After an error, control comes back here with a nonzero value.
    if (setjmp(png_jmpbuf(s.png))) return false;
    return step(s);
}

std::shared_ptr<engine::Texture> pngRefuse(std::string& fault, std::string why) {
    fault = std::move(why);
    return nullptr;
}

std::shared_ptr<engine::Texture> pngStopped(const PngSession& s, const DecodeLimits& limits,
                                            std::string& fault) {
    // The specific reasons go before libpng's message, which for a refused allocation or a short
    // file would be less clear to the reader.
    if (s.interruption) return pngRefuse(fault, s.interruption);
    if (s.overBudget)
        return pngRefuse(fault, "a PNG picture that needs more than " + byteCount(limits.maxDecoderMemory) +
                                    " to decode");
    if (s.cutShort) return pngRefuse(fault, "a PNG picture cut short");
    return pngRefuse(fault, std::string("cannot decode the picture (") + s.message + ")");
}

std::string pngSize(png_uint_32 w, png_uint_32 h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

std::shared_ptr<engine::Texture> PngPictureDecoder::decode(std::span<const unsigned char> bytes,
                                                           const PictureCheck& header, KeptSize kept,
                                                           const DecodeLimits& limits, std::string& fault) {
    const DecodeWatch watch(limits);
    PngSession s;
    s.bytes = bytes;
    s.memoryLeft = limits.maxDecoderMemory;
    s.header = &header;
    s.watch = &watch;
    // The session is passed twice, as error pointer and as memory pointer, because libpng may
    // allocate or fail before this call returns.
    s.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &s, pngFail, pngIgnoreWarning, &s, pngAllocate,
                                     pngRelease);
    if (s.png) s.info = png_create_info_struct(s.png);
    if (!s.png || !s.info) return pngStopped(s, limits, fault);
    if (!pngGuarded(s, pngReadHeader)) return pngStopped(s, limits, fault);

    const png_uint_32 w = png_get_image_width(s.png, s.info), h = png_get_image_height(s.png, s.info);
    // Must hold before any row is read: the row loop and the scaler go by the checked header,
    // while libpng goes by its own size.
    if (w != static_cast<png_uint_32>(header.width) || h != static_cast<png_uint_32>(header.height))
        return pngRefuse(fault, "the PNG picture is " + pngSize(w, h) + " pixels, not the " +
                                    pngSize(static_cast<png_uint_32>(header.width),
                                            static_cast<png_uint_32>(header.height)) +
                                    " of its header");
    // libpng writes this many bytes for a row, so a picture 100 pixels wide must report exactly
    // 400 or it would not fit the RGBA8 rows it is read into.
    if (png_get_rowbytes(s.png, s.info) != static_cast<std::size_t>(w) * 4)
        return pngRefuse(fault, "cannot decode the picture (its rows are not RGBA8)");
    // Once the refusal below is passed, an interlaced picture's texture has exactly the picture's
    // size, which is what lets pngReadPasses write into its rows.
    const bool scaled = kept.width != header.width || kept.height != header.height;
    // Passes over the whole picture would need it whole at full size beside the kept one.
    if (s.passes > 1 && scaled)
        return pngRefuse(
            fault, "an interlaced PNG picture of " + pngSize(w, h) +
                       " pixels, which is taken only at its own size, not scaled to " +
                       pngSize(static_cast<png_uint_32>(kept.width), static_cast<png_uint_32>(kept.height)));

    // The texture and scaler are owned by this frame, not by the steps, so an error's jump skips
    // no destructor and a half-filled texture is dropped on return.
    auto texture = engine::Texture::forOverwrite(kept.width, kept.height);
    RowScaler rows(header.width, header.height, *texture);
    s.rows = &rows;
    s.texture = texture.get();
    // A picture in a single pass goes through the scaler even when it is kept at its own size.
    if (!pngGuarded(s, s.passes > 1 ? pngReadPasses : pngReadRows)) return pngStopped(s, limits, fault);
    return texture;
}

} // namespace platform
