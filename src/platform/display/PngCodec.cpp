#include "platform/display/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelPool.h"
#include "platform/display/PngPlainReader.h"

namespace platform::display {

namespace {

std::atomic<bool> sQuickReader{true};

struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};

// Unmultiplied RGB or RGBA rows of the bitmap, top first.
std::vector<std::uint8_t> rawRows(const BitmapData& bitmap) {
    const bool alpha = bitmap.transparent();
    std::vector<std::uint8_t> raw(std::size_t(bitmap.width()) * bitmap.height() * (alpha ? 4 : 3));
    const std::uint32_t* src = bitmap.data();
    std::uint8_t* out = raw.data();
    for (std::size_t i = 0, n = std::size_t(bitmap.width()) * bitmap.height(); i < n; ++i) {
        const std::uint32_t argb = alpha ? BitmapData::unmultiply(src[i]) : src[i];
        *out++ = std::uint8_t(argb >> 16);
        *out++ = std::uint8_t(argb >> 8);
        *out++ = std::uint8_t(argb);
        if (alpha) *out++ = std::uint8_t(argb >> 24);
    }
    return raw;
}

struct FastWrite {
    std::vector<std::uint8_t>* bytes;
    std::vector<png_bytep>* rows;
    int width, height, colorType;
    char message[256];
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

void flushNothing(png_structp) {}

void recordError(png_structp png, png_const_charp message) {
    auto* write = static_cast<FastWrite*>(png_get_error_ptr(png));
    std::snprintf(write->message, sizeof write->message, "%s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The full writing interface, which the simplified one does not open up: filter and deflate
// strategy. Only plain data lives across the jump.
bool writeFast(FastWrite& write) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, recordError, ignoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, write.bytes, appendBytes, flushNothing);
    // Rows unfiltered and the quickest deflate: on the stand-in art's pages as quick to write as the
    // sub filter with run-length matches, smaller, and about three times quicker to read (bench
    // picture_decode), which is what the start-up waits for.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(write.width), png_uint_32(write.height), 8, write.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, write.rows->data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- reading the plain kind straight into a bitmap ----
struct MemoryRead {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t pos;
    std::shared_ptr<BitmapData> bitmap;
    std::vector<png_bytep> rows;
};

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* read = static_cast<MemoryRead*>(png_get_io_ptr(png));
    if (length > read->size - read->pos) png_error(png, "truncated");
    std::memcpy(out, read->bytes + read->pos, length);
    read->pos += length;
}

void jumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// An 8-bit RGB or RGBA file, not interlaced and without transparent colour or colour-space
// chunks, holds the very samples the bitmap gets: its rows are unfiltered straight into the
// bitmap's words (B, G, R, A in memory on a little-endian machine). The deflate stream's own
// checksum is not computed: every chunk's CRC already covers the same bytes. Null for any other
// kind of file and for any failure; the general reader then decodes it and reports the error.
std::shared_ptr<BitmapData> readPlain(const std::uint8_t* bytes, std::size_t size) {
    if constexpr (std::endian::native != std::endian::little) return nullptr;
    // What the reading makes lives behind a pointer set before setjmp and never changed after it.
    const auto read = std::make_unique<MemoryRead>(MemoryRead{bytes, size, 0, nullptr, {}});
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read.get(), jumpBack, ignoreWarning);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, read.get(), readBytes);
#if defined(PNG_IGNORE_ADLER32) && defined(PNG_SET_OPTION_SUPPORTED)
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool plain = png_get_bit_depth(png, info) == 8 &&
                       (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       !png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP |
                                                     PNG_INFO_cHRM | PNG_INFO_sBIT) &&
                       width > 0 && height > 0 && width <= 32768 && height <= 32768;
    if (!plain) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    const bool alpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    // Every row is written below, so the bitmap is made in words let go before (PixelPool).
    read->bitmap = std::make_shared<BitmapData>(int(width), int(height), alpha,
                                                PixelPool::take(std::size_t(width) * height));
    read->rows.resize(height);
    std::uint32_t* pixels = read->bitmap->data();
    for (png_uint_32 y = 0; y < height; ++y) read->rows[y] = reinterpret_cast<png_bytep>(pixels + std::size_t(y) * width);
    png_read_image(png, read->rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (alpha) {
        for (std::size_t i = 0, n = std::size_t(width) * height; i < n; ++i) {
            const std::uint32_t argb = pixels[i];
            if (argb < 0xFF000000u) pixels[i] = argb < 0x01000000u ? 0 : BitmapData::premultiply(argb);
        }
    }
    return std::move(read->bitmap);
}

}  // namespace

std::vector<std::uint8_t> PngCodec::encode(const BitmapData& bitmap, PngCompression compression) {
    if (compression == PngCompression::Default) return encode(bitmap);
    std::vector<std::uint8_t> raw = rawRows(bitmap);
    const std::size_t rowBytes = std::size_t(bitmap.width()) * (bitmap.transparent() ? 4 : 3);
    std::vector<png_bytep> rows(std::size_t(bitmap.height()));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = raw.data() + y * rowBytes;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(raw.size() / 16 + 1024);
    FastWrite write{&bytes, &rows, bitmap.width(), bitmap.height(),
                    bitmap.transparent() ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, {}};
    if (!writeFast(write))
        throw PngError(std::string("PNG encoding failed: ") + (write.message[0] ? write.message : "out of memory"));
    return bytes;
}

std::vector<std::uint8_t> PngCodec::encode(const BitmapData& bitmap) {
    const int w = bitmap.width();
    const int h = bitmap.height();
    const bool alpha = bitmap.transparent();
    const std::vector<std::uint8_t> raw = rawRows(bitmap);

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    ImageGuard guard{&image};

    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, raw.data(), 0, nullptr))
        throw PngError(std::string("PNG encoding failed: ") + image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, raw.data(), 0, nullptr))
        throw PngError(std::string("PNG encoding failed: ") + image.message);
    bytes.resize(size);
    return bytes;
}

void PngCodec::writeFile(const BitmapData& bitmap, const std::string& path) {
    const std::vector<std::uint8_t> bytes = encode(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw PngError("cannot open " + path + " for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw PngError("cannot write " + path);
}

void PngCodec::setQuickReader(bool on) { sQuickReader.store(on, std::memory_order_relaxed); }

std::shared_ptr<BitmapData> PngCodec::decode(const std::uint8_t* bytes, std::size_t size) {
    if (sQuickReader.load(std::memory_order_relaxed))
        if (auto plain = readPlainPng(bytes, size)) return plain;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!bytes || size == 0 || !png_image_begin_read_from_memory(&image, bytes, size))
        throw PngError(std::string("not a readable PNG image: ") + (image.message[0] ? image.message : "no data"));
    if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768)
        throw PngError("PNG image size out of range");
    if (auto plain = readPlain(bytes, size)) return plain;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Every pixel is written below (or the decoding fails and the bitmap is dropped).
    auto bitmap = std::make_shared<BitmapData>(int(image.width), int(image.height), alpha,
                                               PixelPool::take(std::size_t(image.width) * image.height));
    std::uint32_t* dst = bitmap->data();
    const std::size_t n = std::size_t(image.width) * image.height;
    if constexpr (std::endian::native == std::endian::little) {
        // The bitmap's 0xAARRGGBB words are the bytes B, G, R, A in memory: the rows are read
        // straight into it and premultiplied in place, one pass and no second buffer.
        image.format = PNG_FORMAT_BGRA;
        if (!png_image_finish_read(&image, nullptr, dst, 0, nullptr))
            throw PngError(std::string("PNG decoding failed: ") + image.message);
        if (alpha) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t argb = dst[i];
                if (argb < 0xFF000000u) dst[i] = BitmapData::premultiply(argb);
            }
        }
        return bitmap;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr))
        throw PngError(std::string("PNG decoding failed: ") + image.message);
    const std::uint8_t* in = raw.data();
    for (std::size_t i = 0; i < n; ++i, in += 4) {
        const std::uint32_t argb =
            (std::uint32_t(alpha ? in[3] : 255) << 24) | (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
        dst[i] = BitmapData::premultiply(argb);
    }
    return bitmap;
}

std::shared_ptr<BitmapData> PngCodec::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PngError("cannot open " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes.data(), bytes.size());
}

}  // namespace platform::display
