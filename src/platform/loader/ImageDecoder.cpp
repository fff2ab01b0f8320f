#include "platform/loader/ImageDecoder.h"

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

bool startsWith(const std::uint8_t* bytes, std::size_t size, const char* signature, std::size_t n) {
    return size >= n && std::memcmp(bytes, signature, n) == 0;
}

void checkSize(long width, long height) {
    if (width <= 0 || height <= 0 || width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide)
        throw ImageDecodeError("image size " + std::to_string(width) + " x " + std::to_string(height) +
                               " is not supported");
}

// ---- JPEG ----
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

// ---- GIF ----
struct GifSource {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t pos = 0;
};

int gifRead(GifFileType* gif, GifByteType* out, int wanted) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(std::size_t(std::max(wanted, 0)), src->size - src->pos);
    std::memcpy(out, src->bytes + src->pos, n);
    src->pos += n;
    return int(n);
}

}  // namespace

std::shared_ptr<BitmapData> ImageDecoder::decode(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes) size = 0;
    if (startsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) {
        try {
            return display::PngCodec::decode(bytes, size);
        } catch (const display::PngError& e) {
            throw ImageDecodeError(std::string("PNG: ") + e.what());
        }
    }
    if (startsWith(bytes, size, "\xff\xd8\xff", 3)) return decodeJpeg(bytes, size);
    if (startsWith(bytes, size, "GIF87a", 6) || startsWith(bytes, size, "GIF89a", 6)) return decodeGif(bytes, size);
    throw ImageDecodeError("not a PNG, JPEG or GIF image");
}

std::shared_ptr<BitmapData> ImageDecoder::decodeJpeg(const std::uint8_t* bytes, std::size_t size) {
    jpeg_decompress_struct info;
    JpegError err;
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
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        throw ImageDecodeError(std::string("JPEG: ") + err.message);
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (long(info.image_width) > kMaxSide || long(info.image_height) > kMaxSide || info.image_width == 0 ||
        info.image_height == 0) {
        jpeg_destroy_decompress(&info);
        checkSize(long(info.image_width), long(info.image_height));
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    work->result = std::make_shared<BitmapData>(width, height, false, 0xFF000000);
    work->row.resize(std::size_t(width) * 3);
    std::vector<std::uint8_t>& row = work->row;
    std::uint32_t* pixels = work->result->data();
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint32_t* out = pixels + std::size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row.data() + std::size_t(x) * 3;
            out[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::move(work->result);
}

std::shared_ptr<BitmapData> ImageDecoder::decodeGif(const std::uint8_t* bytes, std::size_t size) {
    GifSource source{bytes, size};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, &gifRead, &error);
    if (!gif) throw ImageDecodeError(std::string("GIF: ") + GifErrorString(error));
    struct Closer {
        GifFileType* g;
        ~Closer() {
            int e = 0;
            DGifCloseFile(g, &e);
        }
    } closer{gif};
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        throw ImageDecodeError(std::string("GIF: ") + (GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "no image"));
    checkSize(gif->SWidth, gif->SHeight);
    const SavedImage& frame = gif->SavedImages[0];
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (!map) throw ImageDecodeError("GIF: no colour table");
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, 0, &control);
    const bool transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;
    auto result = std::make_shared<BitmapData>(gif->SWidth, gif->SHeight, true, 0);
    std::uint32_t* pixels = result->data();
    const GifImageDesc& d = frame.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
        const int ty = d.Top + y;
        if (ty < 0 || ty >= gif->SHeight) continue;
        for (int x = 0; x < d.Width; ++x) {
            const int tx = d.Left + x;
            if (tx < 0 || tx >= gif->SWidth) continue;
            const int index = frame.RasterBits[std::size_t(y) * d.Width + x];
            if (transparent && index == control.TransparentColor) continue;
            if (index >= map->ColorCount) continue;
            const GifColorType c = map->Colors[index];
            pixels[std::size_t(ty) * gif->SWidth + tx] =
                0xFF000000u | (std::uint32_t(c.Red) << 16) | (std::uint32_t(c.Green) << 8) | c.Blue;
        }
    }
    return result;
}

}  // namespace platform::loader
