#include "platform/http/JpegPictureDecoder.h"

#include "platform/http/ByteCount.h"
#include "platform/http/DecodeWatch.h"
#include "platform/http/RowScaler.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio> // before jpeglib.h, which uses FILE and size_t

#include <jerror.h>
#include <jpeglib.h>

namespace platform {
namespace {

enum class JpegStop { Library, Interrupted, Scans, Damaged, CutShort, OverBudget, OutOfMemory };

// Everything libjpeg's callbacks reach. An error or a refusal in a callback jumps (longjmp) back
// to jpegGuarded, past the frames of the steps and the library's, which hold nothing with a
// destructor; the session itself lives in the frame above and ends there.
struct JpegSession {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    std::span<const unsigned char> bytes;
    KeptSize kept;
    const DecodeWatch* watch = nullptr;
    RowScaler* rows = nullptr;
    long memory = 0;
    int maxScans = 0;
    int warnings = 0;
    JpegStop stop = JpegStop::Library;
    const char* interruption = nullptr;
    char message[JMSG_LENGTH_MAX] = {};

    JpegSession() = default;
    JpegSession(const JpegSession&) = delete;
    JpegSession& operator=(const JpegSession&) = delete;
    // Safe whether or not the decompressor was ever made.
    ~JpegSession() { jpeg_destroy_decompress(&info); }
};

JpegSession& jpegSessionOf(j_common_ptr info) {
    return *static_cast<JpegSession*>(info->client_data);
}

[[noreturn]] void jpegStopWith(JpegSession& s, JpegStop why) {
    s.stop = why;
    std::longjmp(s.jump, 1);
}

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    JpegSession& s = jpegSessionOf(info);
    // The library asks for backing store when its buffers would pass max_memory_to_use.
    if (info->err->msg_code == JERR_NO_BACKING_STORE) jpegStopWith(s, JpegStop::OverBudget);
    if (info->err->msg_code == JERR_OUT_OF_MEMORY) jpegStopWith(s, JpegStop::OutOfMemory);
    (*info->err->format_message)(info, s.message);
    jpegStopWith(s, JpegStop::Library);
}

// Warnings (level -1) are damaged data the library works around: a few are forgiven.
void jpegEmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return; // trace messages
    JpegSession& s = jpegSessionOf(info);
    if (info->err->msg_code == JWRN_JPEG_EOF) jpegStopWith(s, JpegStop::CutShort);
    if (++s.warnings > JpegPictureDecoder::maxWarnings) jpegStopWith(s, JpegStop::Damaged);
}

// Nothing goes to stderr.
void jpegOutputMessage(j_common_ptr) {}

// Called as each scan starts and at every row of every scan, and at every output row.
void jpegProgress(j_common_ptr info) {
    JpegSession& s = jpegSessionOf(info);
    if ((s.interruption = s.watch->interruption())) jpegStopWith(s, JpegStop::Interrupted);
    if (s.info.input_scan_number > s.maxScans) jpegStopWith(s, JpegStop::Scans);
}

// The frame, as the library's own header reader finds it.
bool jpegReadHeader(JpegSession& s) {
    jpeg_create_decompress(&s.info);
    s.info.mem->max_memory_to_use = s.memory;
    s.info.progress = &s.progress;
    jpeg_mem_src(&s.info, s.bytes.data(), static_cast<unsigned long>(s.bytes.size()));
    jpeg_read_header(&s.info, TRUE);
    return true;
}

// RGBA8, at the smallest of the library's scales (N/8) that is no smaller than the kept size.
bool jpegChooseScale(JpegSession& s) {
    s.info.out_color_space = JCS_EXT_RGBA;
    s.info.scale_denom = 8;
    for (unsigned int n = 1; n <= 8; ++n) {
        s.info.scale_num = n;
        jpeg_calc_output_dimensions(&s.info);
        if (s.info.output_width >= static_cast<JDIMENSION>(s.kept.width) &&
            s.info.output_height >= static_cast<JDIMENSION>(s.kept.height))
            break;
    }
    return true;
}

// A progressive picture's scans are all read here, into the library's coefficient buffers.
bool jpegStart(JpegSession& s) {
    jpeg_start_decompress(&s.info);
    return true;
}

bool jpegReadRows(JpegSession& s) {
    while (s.info.output_scanline < s.info.output_height) {
        if ((s.interruption = s.watch->interruption())) {
            s.stop = JpegStop::Interrupted;
            return false;
        }
        JSAMPROW row = s.rows->nextRow();
        if (jpeg_read_scanlines(&s.info, &row, 1) != 1) {
            std::snprintf(s.message, sizeof s.message, "a row did not come");
            return false;
        }
        s.rows->rowDone();
    }
    return true;
}

// Runs a step where libjpeg's errors and the callbacks' refusals land: false when it stopped.
bool jpegGuarded(JpegSession& s, bool (*step)(JpegSession&)) {
    if (setjmp(s.jump)) return false;
    return step(s);
}

std::shared_ptr<engine::Texture> jpegRefuse(std::string& fault, std::string why) {
    fault = std::move(why);
    return nullptr;
}

std::shared_ptr<engine::Texture> jpegStopped(const JpegSession& s, const DecodeLimits& limits,
                                             std::string& fault) {
    switch (s.stop) {
    case JpegStop::Interrupted:
        return jpegRefuse(fault, s.interruption);
    case JpegStop::Scans:
        return jpegRefuse(fault, "a JPEG picture of more than " + std::to_string(limits.maxScans) + " scans");
    case JpegStop::Damaged:
        return jpegRefuse(fault, "a JPEG picture whose data is damaged");
    case JpegStop::CutShort:
        return jpegRefuse(fault, "a JPEG picture cut short");
    case JpegStop::OverBudget:
        return jpegRefuse(fault, "a JPEG picture that needs more than " + byteCount(limits.maxDecoderMemory) +
                                     " to decode");
    case JpegStop::OutOfMemory:
        return jpegRefuse(fault, "not enough memory to decode the picture");
    case JpegStop::Library:
        break;
    }
    return jpegRefuse(fault, std::string("cannot decode the picture (") + s.message + ")");
}

std::string jpegSize(unsigned long w, unsigned long h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

} // namespace

std::shared_ptr<engine::Texture> JpegPictureDecoder::decode(std::span<const unsigned char> bytes,
                                                            const PictureCheck& header, KeptSize kept,
                                                            const DecodeLimits& limits, std::string& fault) {
    const DecodeWatch watch(limits);
    JpegSession s;
    s.info.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = jpegErrorExit;
    s.errors.emit_message = jpegEmitMessage;
    s.errors.output_message = jpegOutputMessage;
    s.progress.progress_monitor = jpegProgress;
    s.info.client_data = &s;
    s.bytes = bytes;
    s.kept = kept;
    s.watch = &watch;
    s.memory = static_cast<long>(std::min<std::size_t>(limits.maxDecoderMemory, LONG_MAX));
    s.maxScans = limits.maxScans;
    if (!jpegGuarded(s, jpegReadHeader)) return jpegStopped(s, limits, fault);

    // A frame other than the one the check read (one hidden where the check did not look, say)
    // is refused before a pixel is made.
    if (s.info.image_width != static_cast<JDIMENSION>(header.width) ||
        s.info.image_height != static_cast<JDIMENSION>(header.height))
        return jpegRefuse(fault, "the JPEG picture's frame is " +
                                     jpegSize(s.info.image_width, s.info.image_height) + " pixels, not the " +
                                     jpegSize(static_cast<unsigned long>(header.width),
                                              static_cast<unsigned long>(header.height)) +
                                     " of its header");
    if (s.info.jpeg_color_space == JCS_CMYK || s.info.jpeg_color_space == JCS_YCCK)
        return jpegRefuse(fault, "a CMYK JPEG picture, which is not taken (only RGB and grey ones are)");
    if (!jpegGuarded(s, jpegChooseScale) || !jpegGuarded(s, jpegStart)) return jpegStopped(s, limits, fault);
    if (s.info.output_components != 4) return jpegRefuse(fault, "cannot decode the picture (not RGBA8)");

    auto texture = engine::Texture::forOverwrite(kept.width, kept.height);
    RowScaler rows(static_cast<int>(s.info.output_width), static_cast<int>(s.info.output_height), *texture);
    s.rows = &rows;
    if (!jpegGuarded(s, jpegReadRows)) return jpegStopped(s, limits, fault);
    return texture;
}

} // namespace platform
