/*
 * Keeps an image as 32-bit ARGB words and copies, fills, draws and converts them. Transparent
 * bitmaps hold premultiplied colour, the form cairo draws on directly; opaque ones hold plain
 * colour with alpha 255. Colours coming in pass through stored() and colours going out through
 * unmultiply(), whereas the storage constructor and takePixels move raw words. Code that changes
 * the size of the pixel store also adjusts a process-wide byte total, which has to happen while
 * the old size can still be read.
 */
#include "platform/display/BitmapData.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/utils/ByteArray.h"

namespace platform::display {

namespace {

// Raised by the two sized constructors only; copies and moves leave it alone.
std::atomic<std::uint64_t> sInstances{0};
std::atomic<std::int64_t> sLiveBytes{0};   // bitmaps may be made on the loader's worker threads

// Counts words in use, not reserved capacity: a 100 by 50 bitmap is 20000 bytes.
std::int64_t bytesOf(const PixelWords& pixels) { return std::int64_t(pixels.size() * 4); }

// The whole-pixel span [from, to) of a rectangle edge pair inside 0..limit.
struct Span {
    int from;
    int to;
};
Span clampSpan(double start, double length, int limit) {
    auto clampInt = [limit](double v) {
        if (!(v > 0.0)) return 0;  // also NaN
        // Comparing before the cast matters, as converting a double beyond the range of int is
        // undefined.
        return v >= limit ? limit : int(v);
    };
    const double s = std::trunc(start);
    return {clampInt(s), clampInt(s + std::trunc(length))};
}
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    // Checked before the sizes are cast to size_t, where a negative one would become a huge
    // allocation. A throw here leaves the totals untouched, and the destructor doesn't run.
    if (width < 1 || height < 1) throw std::invalid_argument("BitmapData: width and height must be at least 1");
    pixels_.assign(std::size_t(width) * std::size_t(height), stored(fillColor));
    sLiveBytes += bytesOf(pixels_);
    ++sInstances;
}

// Takes over words that must already be in stored form, as nothing is converted here. The resize
// makes the word count match the dimensions, so the indexing elsewhere stays in bounds.
BitmapData::BitmapData(int width, int height, bool transparent, PixelWords&& storage)
    : width_(width), height_(height), transparent_(transparent), pixels_(std::move(storage)) {
    if (width < 1 || height < 1) throw std::invalid_argument("BitmapData: width and height must be at least 1");
    pixels_.resize(std::size_t(width) * std::size_t(height));
    sLiveBytes += bytesOf(pixels_);
    ++sInstances;
}

BitmapData::BitmapData(const BitmapData& other)
    : width_(other.width_), height_(other.height_), transparent_(other.transparent_), disposed_(other.disposed_),
      pixels_(other.pixels_) {
    // A copy owns a second buffer, so its bytes are added; copying a disposed bitmap adds 0.
    sLiveBytes += bytesOf(pixels_);
}

BitmapData::BitmapData(BitmapData&& other) noexcept
    : width_(other.width_), height_(other.height_), transparent_(other.transparent_), disposed_(other.disposed_),
      pixels_(std::move(other.pixels_)) {
    other.pixels_.clear();   // moved, not made: the total stays
}

BitmapData& BitmapData::operator=(const BitmapData& other) {
    if (this == &other) return *this;
    // The old buffer's bytes come off before the assignment replaces it, as its size can't be read
    // afterwards.
    sLiveBytes -= bytesOf(pixels_);
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    disposed_ = other.disposed_;
    pixels_ = other.pixels_;
    sLiveBytes += bytesOf(pixels_);
    return *this;
}

BitmapData& BitmapData::operator=(BitmapData&& other) noexcept {
    if (this == &other) return *this;
    // Only the buffer being replaced is taken off. The incoming one was counted when it was made,
    // and clearing the source keeps its destructor from subtracting those bytes again.
    sLiveBytes -= bytesOf(pixels_);
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    disposed_ = other.disposed_;
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    return *this;
}

BitmapData::~BitmapData() { sLiveBytes -= bytesOf(pixels_); }

std::uint64_t BitmapData::liveBytes() noexcept {
    const std::int64_t n = sLiveBytes.load();
    // A negative total reads as 0 instead of wrapping to a huge unsigned number.
    return n > 0 ? std::uint64_t(n) : 0;
}

std::uint64_t BitmapData::instancesCreated() noexcept { return sInstances.load(); }

// Replaces target pixels without blending. The source area is clipped to the source first, and
// each pixel is then tested against the target, so either rectangle may hang over an edge.
void BitmapData::copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint) {
    const Span sx = clampSpan(sourceRect.x, sourceRect.width, source.width_);
    const Span sy = clampSpan(sourceRect.y, sourceRect.height, source.height_);
    // NaN would pass both range tests below, since its comparisons are false, and then be used as
    // an index.
    if (!std::isfinite(destPoint.x) || !std::isfinite(destPoint.y)) return;
    // The destination corner of the clipped source area.
    const double dx0 = std::trunc(destPoint.x) + (sx.from - std::trunc(sourceRect.x));
    // Clipping the source's left or top edge moves the destination by the same amount: a
    // sourceRect.y of -2 with destPoint.y 10 starts at row 12. Staying in double lets far-off
    // positions fail the range tests without integer overflow.
    const double dy0 = std::trunc(destPoint.y) + (sy.from - std::trunc(sourceRect.y));
    for (int y = sy.from; y < sy.to; ++y) {
        const double ty = dy0 + (y - sy.from);
        if (ty < 0 || ty >= height_) continue;
        for (int x = sx.from; x < sx.to; ++x) {
            const double tx = dx0 + (x - sx.from);
            if (tx < 0 || tx >= width_) continue;
            std::uint32_t p = source.pixels_[std::size_t(y) * std::size_t(source.width_) + std::size_t(x)];
            // An opaque target takes the full-strength colour: the stored word 0x80400000 becomes
            // 0xFF800000, and a fully transparent pixel becomes black. A transparent target takes
            // the word as it is.
            if (!transparent_) p = unmultiply(p) | 0xFF000000u;
            pixels_[std::size_t(ty) * std::size_t(width_) + std::size_t(tx)] = p;
        }
    }
}

void BitmapData::draw(const BitmapData& source, const geom::Matrix* matrix, bool smoothing) {
    drawThrough(source, matrix, smoothing, nullptr);
}

void BitmapData::drawClippedToCircle(const BitmapData& source, const geom::Matrix* matrix, double centerX,
                                     double centerY, double radius) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0)) return;
    const double circle[3] = {centerX, centerY, radius};
    drawThrough(source, matrix, false, circle);
}

// Shared by both draw methods; a null matrix means no transform and a null circle no clip. Cairo
// works straight on the two pixel buffers without owning them, so both surfaces must be gone
// before either buffer is resized or freed.
void BitmapData::drawThrough(const BitmapData& source, const geom::Matrix* matrix, bool smoothing,
                             const double* circle) {
    if (disposed_ || source.disposed_ || width_ == 0 || height_ == 0) return;
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels_.data()),
                                                                  CAIRO_FORMAT_ARGB32, width_, height_, stride());
    // Cairo only reads the source surface.
    cairo_surface_t* from = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(source.pixels_.data())), CAIRO_FORMAT_ARGB32,
        source.width_, source.height_, source.stride());
    cairo_t* cr = cairo_create(target);
    // The clip is set before the transform, so the circle is measured in target pixels and the
    // matrix doesn't move or stretch it.
    if (circle) {
        cairo_arc(cr, circle[0], circle[1], circle[2], 0, 2 * 3.14159265358979323846);
        cairo_clip(cr);
    }
    if (matrix) {
        cairo_matrix_t m;
        // The values map x to a*x + c*y + tx and y to b*x + d*y + ty.
        cairo_matrix_init(&m, matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty);
        cairo_transform(cr, &m);
    }
    // Cairo ties a source to the transform in force when it is set, so this must follow
    // cairo_transform. The filter belongs to the source pattern and must in turn be set after it.
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Beyond its edges the source counts as transparent, so painting the whole clip changes only
    // what the image covers.
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(from);
    cairo_surface_destroy(target);
    // Keeps alpha at 255 in an opaque bitmap, which lets unmultiply return its words unchanged.
    if (!transparent_)
        for (auto& p : pixels_) p |= 0xFF000000u;
}

// Writes one unmultiplied ARGB word per pixel, row by row, for the clipped area only, so the
// result can be shorter than rect suggests. The position goes back to 0 so the caller can read at
// once.
utils::ByteArray BitmapData::getPixels(const geom::Rectangle& rect) const {
    const Span sx = clampSpan(rect.x, rect.width, width_);
    const Span sy = clampSpan(rect.y, rect.height, height_);
    utils::ByteArray out;
    for (int y = sy.from; y < sy.to; ++y)
        for (int x = sx.from; x < sx.to; ++x)
            out.writeUnsignedInt(unmultiply(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]));
    out.setPosition(0);
    return out;
}

// Reads one word per pixel of the clipped area, in the order getPixels writes them. Nothing is
// skipped in input for pixels outside the bitmap.
void BitmapData::setPixels(const geom::Rectangle& rect, utils::ByteArray& input) {
    const Span sx = clampSpan(rect.x, rect.width, width_);
    const Span sy = clampSpan(rect.y, rect.height, height_);
    for (int y = sy.from; y < sy.to; ++y)
        for (int x = sx.from; x < sx.to; ++x)
            pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = stored(input.readUnsignedInt());
}

// Zero dimensions make later pixel reads, writes and fills find nothing in range. Swapping with a
// temporary frees the memory, where clear() would keep the capacity. A second call does nothing.
void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    width_ = 0;
    height_ = 0;
    sLiveBytes -= bytesOf(pixels_);
    PixelWords().swap(pixels_);
}

// Ends the bitmap as dispose does but hands its words to the caller, still in stored form and no
// longer part of the live total. A disposed bitmap gives an empty buffer.
PixelWords BitmapData::takePixels() {
    if (disposed_) return {};
    disposed_ = true;
    width_ = 0;
    height_ = 0;
    sLiveBytes -= bytesOf(pixels_);
    PixelWords words;
    words.swap(pixels_);
    return words;
}

// Divides each channel by alpha, adding a / 2 to round: alpha 128 and channel 64 give 16384 / 128
// = 128. Alpha 0 returns early to avoid dividing by zero. The cap at 255 handles a channel larger
// than its alpha, such as 20 with alpha 10. Little colour survives low alpha: at alpha 1 a channel
// comes back as 0 or 255.
std::uint32_t BitmapData::unmultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

// An opaque bitmap overrides the given alpha without darkening the colour: 0x80FF0000 is kept as
// 0xFFFF0000.
std::uint32_t BitmapData::stored(std::uint32_t argb) const {
    return transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
}

// Outside the bitmap this gives 0, which can't be told from a black pixel.
std::uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unmultiply(pixels_[std::size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = stored(argb);
}

// Overwrites the area without blending, even with a translucent colour. The edges are clamped by
// the same rules as clampSpan.
void BitmapData::fillRect(const geom::Rectangle& rect, std::uint32_t argb) {
    auto clampInt = [](double v, int hi) {
        if (!(v > 0.0)) return 0;  // also NaN
        return v >= hi ? hi : int(v);
    };
    const int x0 = clampInt(std::trunc(rect.x), width_);
    const int y0 = clampInt(std::trunc(rect.y), height_);
    const int x1 = clampInt(std::trunc(rect.x) + std::trunc(rect.width), width_);
    const int y1 = clampInt(std::trunc(rect.y) + std::trunc(rect.height), height_);
    // Besides saving work, this keeps std::fill from getting a range whose end lies before its
    // start.
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint32_t v = stored(argb);
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + std::size_t(y) * width_ + x0, pixels_.begin() + std::size_t(y) * width_ + x1, v);
}

}  // namespace platform::display
