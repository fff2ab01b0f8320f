/*
 * Turns the bytes of a PNG, JPEG or GIF into a BitmapData, choosing the decoder by the leading
 * signature and not by a file name. Sizes read from the headers pass through checkSize, which
 * throws before the picture's bitmap is made. The JPEG and GIF libraries report errors in C
 * fashion, by a jump or a return code, and the code here turns those into ImageDecodeError.
 * readImageSize stands apart as a header parser that decodes no pixels; decode uses it to check a
 * PNG ahead of the codec.
 */
#include "platform/loader/ImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace platform::loader {

using platform::display::BitmapData;

namespace {

// The length is tested first, so a short input, or a null one of size 0, is never read.
bool startsWith(const std::uint8_t* bytes, std::size_t size, const char* signature, std::size_t n) {
    return size >= n && std::memcmp(bytes, signature, n) == 0;
}

// A caller can tighten the built-in limits but not loosen them: a larger value falls back to the
// constant.
ImageDecoder::Limits effective(const ImageDecoder::Limits& given) {
    ImageDecoder::Limits l;
    l.maxWidth = std::min(given.maxWidth, ImageDecoder::kMaxSide);
    l.maxHeight = std::min(given.maxHeight, ImageDecoder::kMaxSide);
    l.maxPixels = std::min(given.maxPixels, ImageDecoder::kMaxPixels);
    return l;
}

// Refuses a size of no pixels or over the limits. `what` names the kind ("PNG", "GIF frame", ...).
void checkSize(const char* what, long width, long height, const ImageDecoder::Limits& limits) {
    const ImageDecoder::Limits l = effective(limits);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) throw ImageDecodeError(std::string(what) + ": image size " + size + " has no pixels");
    // The product is taken in 64 bits: 50,000 x 50,000 is 2,500,000,000, more than a 32-bit int
    // holds.
    if (width > l.maxWidth || height > l.maxHeight || std::int64_t(width) * std::int64_t(height) > l.maxPixels)
        throw ImageSizeError(std::string(what) + ": image size " + size + " is more than the " +
                                 std::to_string(l.maxWidth) + " x " + std::to_string(l.maxHeight) + " (" +
                                 std::to_string(l.maxPixels) + " pixels) taken",
                             int(std::min<long>(width, 0x7FFFFFFF)), int(std::min<long>(height, 0x7FFFFFFF)));
}

// Big-endian, as PNG and JPEG store numbers: the bytes 01 2C give 300.
std::uint32_t be16(const std::uint8_t* p) { return (std::uint32_t(p[0]) << 8) | p[1]; }
std::uint32_t be32(const std::uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }

// ---- JPEG ----
struct JpegError {
    // Must stay the first member: the library knows only this part, and jpegFail casts its address
    // back to the whole JpegError.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for the library's handler, which would end the process. It must not return, and the
// text is formatted before the jump because the catching side destroys the decompressor.
void jpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings and trace messages are dropped, so damage the library can work around does not stop the
// decoding.
void jpegQuiet(j_common_ptr, int) {}

// ---- GIF ----
struct GifSource {
    const std::uint8_t* bytes;
    std::size_t size;
    // Never passes `size`, so the subtraction in gifRead cannot wrap.
    std::size_t pos = 0;
};

// Gives fewer bytes than wanted at the end of the data, which the library takes as a failed read.
int gifRead(GifFileType* gif, GifByteType* out, int wanted) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(wanted, 0)), src->size - src->pos);
    std::memcpy(out, src->bytes + src->pos, n);
    src->pos += n;
    return int(n);
}

}  // namespace

// On false, width and height are left as they were. True says only that a size was found: it may
// be zero or over the limits, which checkSize judges.
bool ImageDecoder::readImageSize(const std::uint8_t* b, std::size_t n, int& width, int& height) {
    if (!b) return false;
    if (startsWith(b, n, "\x89PNG\r\n\x1a\n", 8)) {
        // The header chunk comes first.
        if (n < 24 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
        // After the 8-byte signature come the chunk's length (4) and type (4), so the width is at
        // 16 and the height at 20. Values over 0x7FFFFFFF are capped, since they would turn
        // negative as an int.
        width = int(std::min<std::uint32_t>(be32(b + 16), 0x7FFFFFFF));
        height = int(std::min<std::uint32_t>(be32(b + 20), 0x7FFFFFFF));
        return true;
    }
    if (startsWith(b, n, "GIF87a", 6) || startsWith(b, n, "GIF89a", 6)) {
        if (n < 10) return false;
        // Little-endian here: 40 01 is 320. This is the size of the whole screen, not of the first
        // frame, and decodeGif makes its bitmap that large.
        width = int(b[6] | (b[7] << 8));
        height = int(b[8] | (b[9] << 8));
        return true;
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // The markers up to the first start-of-frame. Bytes between segments that are no marker
        // are passed over, as the decoder itself does.
        std::size_t i = 2;
        while (i + 1 < n) {
            if (b[i] != 0xFF) {
                ++i;
                continue;
            }
            const std::uint8_t marker = b[i + 1];
            if (marker == 0xFF || marker == 0x00) {   // fill byte, or a stuffed zero
                // One byte only: in FF FF C0 the second FF is the one that starts the marker.
                ++i;
                continue;
            }
            // These markers stand alone with no length field, so reading one would take the
            // following bytes for a length.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
                i += 2;
                continue;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;   // end of image, or scan data before a frame
            if (i + 4 > n) return false;
            const std::size_t length = be16(b + i + 2);
            // C4, C8 and CC lie within the range but start no frame: they are the Huffman tables,
            // a reserved code and the arithmetic coding conditions.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (i + 9 > n) return false;
                // From i: marker (2), length (2), sample precision (1), height (2), width (2),
                // hence the nine bytes asked for above.
                height = int(be16(b + i + 5));
                width = int(be16(b + i + 7));
                return true;
            }
            if (length < 2) return false;
            // The length counts its own two bytes but not the marker: a segment at 2 with length
            // 16 puts the next marker at 20. A length under 2 is refused above as malformed.
            i += 2 + length;
        }
    }
    return false;
}

std::shared_ptr<BitmapData> ImageDecoder::decode(const std::uint8_t* bytes, std::size_t size, const Limits& limits) {
    // With a size of 0 each signature test fails, so null input ends at the last throw.
    if (!bytes) size = 0;
    if (startsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) {
        int width = 0, height = 0;
        // When the header cannot be read, the codec gets the bytes anyway and its result or error
        // stands.
        if (readImageSize(bytes, size, width, height)) checkSize("PNG", width, height, limits);
        try {
            return display::PngCodec::decode(bytes, size);
        } catch (const display::PngError& e) {
            throw ImageDecodeError(std::string("PNG: ") + e.what());
        }
    }
    if (startsWith(bytes, size, "\xff\xd8\xff", 3)) return decodeJpeg(bytes, size, limits);
    if (startsWith(bytes, size, "GIF87a", 6) || startsWith(bytes, size, "GIF89a", 6))
        return decodeGif(bytes, size, limits);
    throw ImageDecodeError("not a PNG, JPEG or GIF image");
}

std::shared_ptr<BitmapData> ImageDecoder::decodeJpeg(const std::uint8_t* bytes, std::size_t size,
                                                     const Limits& limits) {
    jpeg_decompress_struct info;
    JpegError err;
    // The handlers are set and setjmp is armed before the decompressor is created, because
    // creating it can already fail.
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = &jpegFail;
    err.base.emit_message = &jpegQuiet;
    // What the decoding makes lives behind a pointer that is set before setjmp and never changed
    // after it, so a jump back leaves nothing indeterminate.
    struct Work {
        std::shared_ptr<BitmapData> result;
        std::vector<std::uint8_t> row;
    };
    const auto work = std::make_unique<Work>();
    // Zero on the first pass; jpegFail comes back here with 1. The exception is thrown from this
    // frame, so it does not have to unwind through the C library.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        throw ImageDecodeError(std::string("JPEG: ") + err.message);
    }
    jpeg_create_decompress(&info);
    // The library reads `bytes` in place, so they must stay valid until decoding ends.
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    // The library finds the frame header wherever it stands; nothing of the picture's size is
    // taken before it is checked.
    jpeg_read_header(&info, TRUE);
    try {
        checkSize("JPEG", long(info.image_width), long(info.image_height), limits);
    } catch (...) {
        // `info` has no destructor, so it is released by hand before the exception goes on.
        jpeg_destroy_decompress(&info);
        throw;
    }
    // Must come after jpeg_read_header, which sets the defaults, and before the start. It makes
    // grey files come out as three bytes a pixel too, which the row size below counts on.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    work->result = std::make_shared<BitmapData>(width, height, false, 0xFF000000);
    work->row.resize(std::size_t(width) * 3);
    std::vector<std::uint8_t>& row = work->row;
    std::uint32_t* pixels = work->result->data();
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on.
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = pixels + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row.data() + std::size_t(x) * 3;
            // The bytes 10 20 30 (hex) become 0xFF102030.
            out[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(work->result);
}

// Draws the first frame at its place on a bitmap of the screen's size.
std::shared_ptr<BitmapData> ImageDecoder::decodeGif(const std::uint8_t* bytes, std::size_t size,
                                                    const Limits& limits) {
    GifSource source{bytes, size};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, &gifRead, &error);
    if (!gif) throw ImageDecodeError(std::string("GIF: ") + GifErrorString(error));
    // Closes the file on every way out, throws included. Declared after `source`, it runs while
    // the reader's data still exists.
    struct Closer {
        GifFileType* g;
        ~Closer() {
            int e = 0;
            DGifCloseFile(g, &e);
        }
    } closer{gif};
    auto failed = [gif](const char* what) {
        // The library gives null for a code it has no text for; `what` is used then.
        const char* reason = GifErrorString(gif->Error);
        return ImageDecodeError(std::string("GIF: ") + (reason ? reason : what));
    };
    checkSize("GIF", gif->SWidth, gif->SHeight, limits);

    // The records up to the first frame: its control extension (transparency), then its
    // descriptor, checked before any of its pixels are decoded. Later frames are never read.
    GraphicsControlBlock control{};
    // Zeroing alone would make colour 0 transparent in a file without a control extension.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) throw failed("damaged file");
        if (type == TERMINATE_RECORD_TYPE) throw ImageDecodeError("GIF: no image");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) throw failed("damaged extension");
            // block[0] is the number of data bytes that follow, and the control data takes four.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                DGifExtensionToGCB(block[0], block + 1, &control);
            // The remaining sub-blocks are read until the library gives null; otherwise the next
            // record would be looked for in the middle of this one.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) throw failed("damaged extension");
            }
            continue;
        }
        if (type == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (DGifGetImageDesc(gif) != GIF_OK) throw failed("damaged frame descriptor");
    const GifImageDesc d = gif->Image;
    checkSize("GIF frame", d.Width, d.Height, limits);
    // The frame's own colours go before the file's shared ones.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map) throw ImageDecodeError("GIF: no colour table");
    const bool transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;

    auto result = std::make_shared<BitmapData>(gif->SWidth, gif->SHeight, true, 0);
    std::uint32_t* pixels = result->data();
    std::vector<GifPixelType> line(std::size_t(d.Width));
    // Rows in the order they are stored: four passes when interlaced.
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    const int passes = d.Interlace ? 4 : 1;
    // For a height of 10, the interlaced passes fill rows 0 and 8, then 4, then 2 and 6, then 1,
    // 3, 5, 7 and 9.
    for (int pass = 0; pass < passes; ++pass) {
        const int first = d.Interlace ? kStart[pass] : 0;
        const int step = d.Interlace ? kStep[pass] : 1;
        for (int y = first; y < d.Height; y += step) {
            // Read even when the row falls outside the screen: lines come in sequence, and
            // skipping one would shift those after it.
            if (DGifGetLine(gif, line.data(), d.Width) != GIF_OK) throw failed("damaged image data");
            const int ty = d.Top + y;
            if (ty < 0 || ty >= gif->SHeight) continue;
            for (int x = 0; x < d.Width; ++x) {
                const int tx = d.Left + x;
                // Clips the frame to the screen: with Left 90, Width 20 and a screen 100 wide,
                // only x 0 to 9 are drawn.
                if (tx < 0 || tx >= gif->SWidth) continue;
                const int index = line[std::size_t(x)];
                if (transparent && index == control.TransparentColor) continue;
                // An index past the colour table has no colour to look up, so its pixel is left
                // undrawn, like a transparent one.
                if (index >= map->ColorCount) continue;
                const GifColorType c = map->Colors[index];
                pixels[std::size_t(ty) * std::size_t(gif->SWidth) + std::size_t(tx)] =
                    0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
            }
        }
    }
    return result;
}

}  // namespace platform::loader
