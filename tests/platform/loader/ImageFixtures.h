#pragma once
// Small image files written in code for the decoder and loader tests: JPEG through libjpeg, GIF
// through giflib, PNG through the project's own encoder.

#include <cstdint>
#include <cstdio>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"

namespace zavtest {

// A w x h PNG of one colour (0xAARRGGBB).
inline std::vector<std::uint8_t> pngFile(int w, int h, std::uint32_t argb) {
    platform::display::BitmapData bitmap(w, h, true, argb);
    return platform::display::PngCodec::encode(bitmap);
}

// A w x h JPEG of one colour (0xRRGGBB), best quality.
inline std::vector<std::uint8_t> jpegFile(int w, int h, std::uint32_t rgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3);
    for (int x = 0; x < w; ++x) {
        row[x * 3] = (rgb >> 16) & 0xFF;
        row[x * 3 + 1] = (rgb >> 8) & 0xFF;
        row[x * 3 + 2] = rgb & 0xFF;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    std::free(out);
    return bytes;
}

// A GIF of a w x h screen with two frames: the first fills the screen with colour index 1 except its
// top-left pixel (index 0, transparent); the second is all index 2. Palette: 0 black, 1 red, 2 green,
// 3 blue.
inline std::vector<std::uint8_t> gifFile(int w, int h) {
    std::vector<std::uint8_t> bytes;
    auto write = [](GifFileType* gif, const GifByteType* data, int n) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
        out->insert(out->end(), data, data + n);
        return n;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    GifColorType colors[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colors);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, 2, 0, map);
    for (int frame = 0; frame < 2; ++frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.DelayTime = 10;
        control.TransparentColor = frame == 0 ? 0 : NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const std::size_t n = EGifGCBToExtension(&control, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
        std::vector<GifPixelType> line(std::size_t(w), GifPixelType(frame == 0 ? 1 : 2));
        for (int y = 0; y < h; ++y) {
            std::vector<GifPixelType> l = line;
            if (frame == 0 && y == 0) l[0] = 0;
            EGifPutLine(gif, l.data(), w);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

}  // namespace zavtest
