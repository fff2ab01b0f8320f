#include "platform/display/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/display/BitmapData.h"

namespace platform::display {

namespace {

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
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, png_uint_32(write.width), png_uint_32(write.height), 8, write.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    png_write_image(png, write.rows->data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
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

std::shared_ptr<BitmapData> PngCodec::decode(const std::uint8_t* bytes, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!bytes || size == 0 || !png_image_begin_read_from_memory(&image, bytes, size))
        throw PngError(std::string("not a readable PNG image: ") + (image.message[0] ? image.message : "no data"));
    if (image.width == 0 || image.height == 0 || image.width > 32768 || image.height > 32768)
        throw PngError("PNG image size out of range");
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, raw.data(), 0, nullptr))
        throw PngError(std::string("PNG decoding failed: ") + image.message);

    auto bitmap = std::make_shared<BitmapData>(int(image.width), int(image.height), alpha, 0);
    std::uint32_t* dst = bitmap->data();
    const std::uint8_t* in = raw.data();
    for (std::size_t i = 0, n = std::size_t(image.width) * image.height; i < n; ++i, in += 4) {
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
