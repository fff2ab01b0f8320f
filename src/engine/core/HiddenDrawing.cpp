#include "engine/core/HiddenDrawing.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/VertexData.h"
#include "engine/utils/equalNames.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::core {

namespace {

using display::DisplayObject;
using Extent = DisplayObject::DrawnExtent;
using platform::geom::Matrix;

// An edge this close to a pixel's border is taken as on it: no sample of the pixel lies that near.
constexpr double kSnap = 1e-3;
// The most children of one container the walk looks into.
constexpr std::size_t kMostChildren = 512;

double snapped(double v) {
    const double r = std::round(v);
    return std::abs(v - r) < kSnap ? r : v;
}

// A pixel coordinate as an int, kept a little outside the buffer so that nothing overflows.
int toInt(double v, int limit) { return int(std::clamp(v, -2.0, double(limit) + 2.0)); }

// The bounding box, in pixels, of points transformed by the matrix; false when any is not finite.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

bool boxOf(const Matrix& m, const double* xs, const double* ys, int count, Box& box) {
    for (int i = 0; i < count; ++i) {
        const double x = m.a * xs[i] + m.c * ys[i] + m.tx;
        const double y = m.b * xs[i] + m.d * ys[i] + m.ty;
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        if (i == 0) {
            box = {x, y, x, y};
        } else {
            box.x0 = std::min(box.x0, x);
            box.y0 = std::min(box.y0, y);
            box.x1 = std::max(box.x1, x);
            box.y1 = std::max(box.y1, y);
        }
    }
    return count > 0;
}

bool rectBox(const Matrix& m, const platform::geom::Rectangle& r, Box& box) {
    const double xs[4] = {r.x, r.x + r.width, r.x, r.x + r.width};
    const double ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height};
    return boxOf(m, xs, ys, 4, box);
}

// Every sample the image takes for the pixels [px0, px1) x [py0, py1), bilinear or nearest, falls
// on texels known to be opaque: all within the opaque texels of its last upload, or all within one
// picture of the page known opaque. The image's corners xs, ys (its own space: top left, top right,
// bottom left, bottom right) are an axis-aligned rectangle that toPixels maps without turning. When
// its texels fall on pixels one for one (`exact`), each sample reads the one texel whose centre it
// is on, so a sample may lie on the centre of an area's edge texels.
bool samplesOpaque(display::Image& image, const utils::VertexData& vertices, const Matrix& toPixels,
                   const double* xs, const double* ys, int px0, int py0, int px1, int py1, bool exact) {
    const textures::Texture& texture = *image.texture();
    const textures::ConcreteTexture* root = texture.root();
    if (!root || root->isDisposed() || texture.isDisposed() || root->mipMapping()) return false;
    // A page about to be drawn for the first time takes its pixels now, so that this frame knows
    // which of its pictures are opaque.
    if (root->pixelsPending()) const_cast<textures::ConcreteTexture*>(root)->preparePixels();
    const bool uploadOpaque = root->opaqueWidth() > 0 && root->opaqueHeight() > 0;
    if (!uploadOpaque && root->opaqueAreas().empty()) return false;
    if (root->opaque() && !texture.repeat()) return true;
    const double width = root->nativeWidth(), height = root->nativeHeight();
    const double spanX = xs[1] - xs[0], spanY = ys[2] - ys[0];
    if (!(width > 0 && height > 0) || spanX == 0 || spanY == 0 || toPixels.a == 0 || toPixels.d == 0) return false;
    platform::geom::Point t[4];
    for (int v = 0; v < 4; ++v) {
        vertices.getTexCoords(v, t[v]);
        t[v].x *= width;
        t[v].y *= height;
    }
    // The two triangles share one affine map only when t0 + t3 = t1 + t2 (corners 0 and 3 opposite).
    constexpr double kTexel = 1.0 / 1024;
    if (std::abs(t[0].x + t[3].x - t[1].x - t[2].x) > kTexel || std::abs(t[0].y + t[3].y - t[1].y - t[2].y) > kTexel)
        return false;
    // The samples are the pixels' centres; the map is affine, so the texture coordinates' extremes
    // are at the corner pixels' centres.
    double maxU = -1e300, maxV = -1e300, minU = 1e300, minV = 1e300;
    for (const double x : {px0 + 0.5, px1 - 0.5})
        for (const double y : {py0 + 0.5, py1 - 0.5}) {
            const double fx = ((x - toPixels.tx) / toPixels.a - xs[0]) / spanX;
            const double fy = ((y - toPixels.ty) / toPixels.d - ys[0]) / spanY;
            const double u = t[0].x + (t[1].x - t[0].x) * fx + (t[2].x - t[0].x) * fy;
            const double v = t[0].y + (t[1].y - t[0].y) * fx + (t[2].y - t[0].y) * fy;
            maxU = std::max(maxU, u), maxV = std::max(maxV, v), minU = std::min(minU, u), minV = std::min(minV, v);
        }
    if (!std::isfinite(maxU) || !std::isfinite(maxV) || !std::isfinite(minU) || !std::isfinite(minV)) return false;
    // A bilinear sample at u reads the texels at u - 0.5 and u + 0.5, clamped to the texture's own
    // edges: an area's edge on the texture's edge bounds nothing (repeating, every edge bounds).
    // (Without the pictures' covers, as before them: only the upload's texels, every sample a 256th
    // of a texel inside their far edges.)
    const bool pictures = HiddenDrawing::coveringByPictures();
    const double margin = exact && pictures ? 0.0 : 1.0 / 256;
    const bool repeat = texture.repeat();
    const auto within = [&](const textures::ConcreteTexture::TexelArea& area) {
        if ((repeat || area.x0 > 0) && minU < area.x0 + 0.5 + margin) return false;
        if ((repeat || area.y0 > 0) && minV < area.y0 + 0.5 + margin) return false;
        if ((repeat || !pictures || area.x1 < width) && maxU > area.x1 - 0.5 - margin) return false;
        if ((repeat || !pictures || area.y1 < height) && maxV > area.y1 - 0.5 - margin) return false;
        return true;
    };
    if (uploadOpaque && within({0, 0, root->opaqueWidth(), root->opaqueHeight()})) return true;
    if (!pictures) return false;
    for (const auto& area : root->opaqueAreas())
        if (within(area)) return true;
    return false;
}

}  // namespace

bool HiddenDrawing::texelsOnPixels(const textures::Texture& texture, const utils::VertexData& vertices, int first,
                                   const Matrix& toPixels) {
    const textures::ConcreteTexture* root = texture.root();
    if (!root || root->isDisposed() || texture.isDisposed() || root->mipMapping() || texture.repeat()) return false;
    const int width = int(root->nativeWidth()), height = int(root->nativeHeight());
    const auto powerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    if (!powerOfTwo(width) || !powerOfTwo(height) || toPixels.b != 0.0 || toPixels.c != 0.0) return false;
    platform::geom::Point p[4], t[4];
    for (int v = 0; v < 4; ++v) {
        vertices.getPosition(first + v, p[v]);
        p[v] = {toPixels.a * p[v].x + toPixels.tx, toPixels.d * p[v].y + toPixels.ty};
        vertices.getTexCoords(first + v, t[v]);
        t[v] = {t[v].x * width, t[v].y * height};
        if (!std::isfinite(p[v].x) || !std::isfinite(p[v].y) || !std::isfinite(t[v].x) || !std::isfinite(t[v].y))
            return false;
    }
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[2].x || p[1].x != p[3].x) return false;
    const double across = p[1].x - p[0].x, down = p[2].y - p[0].y;
    if (std::abs(across) < 1 || std::abs(down) < 1) return false;
    // A texel a pixel across and down, (+-1, 0) and (0, +-1), the same for both triangles.
    constexpr double kExact = 1e-9;
    const double ux = (t[1].x - t[0].x) / across, vx = (t[1].y - t[0].y) / across;
    const double uy = (t[2].x - t[0].x) / down, vy = (t[2].y - t[0].y) / down;
    if (std::abs(std::abs(ux) - 1) > kExact || std::abs(vx) > kExact || std::abs(uy) > kExact ||
        std::abs(std::abs(vy) - 1) > kExact)
        return false;
    if (std::abs(t[0].x + t[3].x - t[1].x - t[2].x) > kExact || std::abs(t[0].y + t[3].y - t[1].y - t[2].y) > kExact)
        return false;
    // The texel coordinates at a pixel's centre: halfway between whole numbers.
    const double cx = std::floor(p[0].x) + 0.5, cy = std::floor(p[0].y) + 0.5;
    const double u = t[0].x + (cx - p[0].x) * ux, v = t[0].y + (cy - p[0].y) * vy;
    constexpr double kCentre = 1e-6;
    return std::abs(u - std::floor(u) - 0.5) < kCentre && std::abs(v - std::floor(v) - 0.5) < kCentre;
}

std::optional<std::uint32_t> HiddenDrawing::beginPass(display::DisplayObjectContainer& root, RenderSupport& support,
                                                     int width, int height, bool clearsFirst) {
    if (!sEnabled) return std::nullopt;
    static HiddenDrawing hidden;
    const std::uint64_t pass = nextPass();
    hidden.mark(root, support.projectionMatrix(), width, height, pass, clearsFirst);
    support.setPassAreas(hidden.areas());
    support.setStagePass(pass);
    return hidden.clearColour();
}

void HiddenDrawing::endPass(RenderSupport& support) {
    support.setStagePass(display::DisplayObjectContainer::kNoPass);
    support.setPassAreas({});
}

HiddenDrawing::PixelRect HiddenDrawing::PixelRect::intersection(const PixelRect& other) const noexcept {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

void HiddenDrawing::PixelRect::unite(const PixelRect& other) noexcept {
    if (other.empty()) return;
    if (empty()) {
        *this = other;
        return;
    }
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
}

int HiddenDrawing::mark(display::DisplayObjectContainer& root, const Matrix& projection, int width, int height,
                        std::uint64_t pass, bool takesClear) {
    mEntries.clear();
    mCovers.clear();
    mAreas.clear();
    mAreaRects.clear();
    mClearQuads.clear();
    mClearColour.reset();
    mTakesClear = takesClear;
    mPass = pass;
    if (width <= 0 || height <= 0) return 0;
    mBuffer = {0, 0, width, height};
    // Clip space to pixels, rows from the top, as the scissor rectangle is worked out.
    Matrix toPixels = projection;
    toPixels.concat(Matrix(width * 0.5, 0.0, 0.0, -height * 0.5, width * 0.5, height * 0.5));
    // The drawing starts in the normal blend mode and draws the root's children with its alpha.
    const Frame frame{&toPixels, root.alpha(), Blend::Normal, mBuffer, mBuffer, false};
    const auto& children = root.children();
    for (std::size_t i = 0; i < children.size(); ++i) visit(*children[i], frame);
    int marked = 0;
    // The first thing drawn (what nothing hides) may be a quad that the clear stands for.
    bool beforeFirstDrawn = !mClearQuads.empty();
    for (std::size_t i = 0; i < mEntries.size();) {
        const Entry& entry = mEntries[i];
        bool hidden = false;
        PixelRect within = entry.shows;
        if (entry.markable && entry.draws) {
            hidden = entry.shows.empty();
            for (std::size_t c = 0; !hidden && c < mCovers.size(); ++c)
                hidden = mCovers[c].index > entry.end && mCovers[c].rect.contains(entry.shows);
            if (!hidden && sJoinsCovers) {
                within = uncovered(entry);
                hidden = within.empty();
            }
        }
        if (beforeFirstDrawn && !hidden && entry.draws && (entry.leaf || entry.end == int(i))) {
            beforeFirstDrawn = false;
            const auto quad = std::find_if(mClearQuads.begin(), mClearQuads.end(),
                                           [&](const auto& q) { return q.first == int(i); });
            if (quad != mClearQuads.end()) {
                mClearColour = quad->second;
                hidden = true;
            }
        }
        if (hidden) {
            entry.object->setLeftOutInPass(pass);
            ++marked;
            i = std::size_t(entry.end) + 1;
            continue;
        }
        // Drawn within what the covers leave of it, when that spares enough pixels to pay for the
        // batch it ends (a scissor rectangle of its own). What lies inside it is looked at too.
        constexpr long long kLeastSpared = 16384;
        // A quad of its own may be drawn within a few rectangles apart, once within each, when they
        // spare enough more than their bounding rectangle: each more is a batch more.
        // Pieces are grouped when they are few, or, for what reaches a large part of the buffer
        // (a screen's background, a dim layer over it), up to as many as the cut keeps.
        constexpr std::size_t kMostAreas = 4, kMostGrouped = 16, kMostGroupedLarge = 64;
        constexpr long long kLarge = 65536;
        long long grouped = within.area();
        const auto pays = [&] {
            return mGroups.size() > 1 && mGroups.size() <= kMostAreas &&
                   within.area() - grouped >= kLeastSpared * (long long)(mGroups.size() - 1) &&
                   entry.reach.area() - grouped >= kLeastSpared;
        };
        if (entry.leaf && entry.markable && entry.draws && sJoinsCovers && !within.empty() && mPieces.size() > 1 &&
            (mPieces.size() <= kMostGrouped || (mPieces.size() <= kMostGroupedLarge && within.area() >= kLarge))) {
            groupPieces();
            // Fewer rectangles, each a batch less, until they pay for themselves (or two are left).
            for (std::size_t most = kMostAreas;; --most) {
                joinGroups(most);
                grouped = 0;
                for (const PixelRect& g : mGroups) grouped += g.area();
                if (mGroups.size() <= 2 || pays()) break;
            }
        }
        if (pays()) {
            const int first = int(mAreas.size());
            mAreas.insert(mAreas.end(), mGroups.begin(), mGroups.end());
            entry.object->setDrawnWithinInPass(pass, first, int(mGroups.size()));
        } else if (entry.reach.area() - within.area() >= kLeastSpared) {
            entry.object->setDrawnWithinInPass(pass, areaFor(within));
        }
        mGroups.clear();
        ++i;
    }
    for (const PixelRect& a : mAreas) mAreaRects.emplace_back(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0);
    return marked;
}

HiddenDrawing::PixelRect HiddenDrawing::uncovered(const Entry& entry) {
    // The reach as rectangles, each cover drawn after the entry cut out of them in turn.
    mPieces.assign(1, entry.shows);
    constexpr std::size_t kMostPieces = 64;
    for (const Cover& cover : mCovers) {
        if (cover.index <= entry.end) continue;
        mNextPieces.clear();
        for (const PixelRect& piece : mPieces) {
            const PixelRect cut = piece.intersection(cover.rect);
            if (cut.empty()) {
                mNextPieces.push_back(piece);
                continue;
            }
            // Above and below the cut across the piece, left and right of it beside the cut.
            const PixelRect parts[4] = {{piece.x0, piece.y0, piece.x1, cut.y0},
                                        {piece.x0, cut.y1, piece.x1, piece.y1},
                                        {piece.x0, cut.y0, cut.x0, cut.y1},
                                        {cut.x1, cut.y0, piece.x1, cut.y1}};
            for (const PixelRect& part : parts)
                if (!part.empty()) mNextPieces.push_back(part);
        }
        mPieces.swap(mNextPieces);
        if (mPieces.empty()) return {};
        // Beyond this many pieces the rest of the covers are not cut out: what is left then holds
        // more than the covers leave, never less.
        if (mPieces.size() > kMostPieces) break;
    }
    PixelRect bounds;
    for (const PixelRect& piece : mPieces) bounds.unite(piece);
    return bounds;
}

void HiddenDrawing::groupPieces() {
    mGroups.assign(mPieces.begin(), mPieces.end());
    mergeOverlappingGroups();
}

void HiddenDrawing::mergeOverlappingGroups() {
    // Rectangles that share a pixel become their bounding rectangle, until none do.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t a = 0; a < mGroups.size() && !merged; ++a)
            for (std::size_t b = a + 1; b < mGroups.size(); ++b) {
                if (mGroups[a].intersection(mGroups[b]).empty()) continue;
                mGroups[a].unite(mGroups[b]);
                mGroups.erase(mGroups.begin() + std::ptrdiff_t(b));
                merged = true;
                break;
            }
    }
}

void HiddenDrawing::joinGroups(std::size_t most) {
    // The two whose bounding rectangle adds the fewest pixels to theirs become it (and whatever it
    // then shares a pixel with), until no more are left than `most`.
    while (mGroups.size() > most) {
        std::size_t bestA = 0, bestB = 1;
        long long bestAdded = -1;
        for (std::size_t a = 0; a < mGroups.size(); ++a)
            for (std::size_t b = a + 1; b < mGroups.size(); ++b) {
                PixelRect joined = mGroups[a];
                joined.unite(mGroups[b]);
                const long long added = joined.area() - mGroups[a].area() - mGroups[b].area();
                if (bestAdded < 0 || added < bestAdded) bestAdded = added, bestA = a, bestB = b;
            }
        mGroups[bestA].unite(mGroups[bestB]);
        mGroups.erase(mGroups.begin() + std::ptrdiff_t(bestB));
        mergeOverlappingGroups();
    }
}

int HiddenDrawing::areaFor(const PixelRect& rect) {
    for (std::size_t a = 0; a < mAreas.size(); ++a)
        if (mAreas[a].x0 == rect.x0 && mAreas[a].y0 == rect.y0 && mAreas[a].x1 == rect.x1 && mAreas[a].y1 == rect.y1)
            return int(a);
    mAreas.push_back(rect);
    return int(mAreas.size()) - 1;
}

void HiddenDrawing::addCover(const PixelRect& rect, int index) {
    if (rect.empty()) return;
    // The largest few: each object is tried against every cover.
    constexpr std::size_t kMaxCovers = 8;
    if (mCovers.size() < kMaxCovers) {
        mCovers.push_back({rect, index});
        return;
    }
    auto smallest = std::min_element(mCovers.begin(), mCovers.end(),
                                     [](const Cover& a, const Cover& b) { return a.rect.area() < b.rect.area(); });
    if (smallest->rect.area() < rect.area()) *smallest = {rect, index};
}

bool HiddenDrawing::inkShows(const display::Image& image, const utils::VertexData& vertices, const Matrix& toPixels,
                             PixelRect& shows) const {
    const textures::Texture* texture = image.texture().get();
    const textures::ConcreteTexture* root = texture ? texture->root() : nullptr;
    if (!root || root->isDisposed() || texture->isDisposed() || root->mipMapping() || texture->repeat()) return false;
    const textures::ConcreteTexture::TexelArea* ink = root->inkArea();
    if (!ink || toPixels.b != 0.0 || toPixels.c != 0.0) return false;
    if (ink->x1 <= ink->x0 || ink->y1 <= ink->y0) {
        shows = {};   // nothing but clear texels
        return true;
    }
    const double width = root->nativeWidth(), height = root->nativeHeight();
    platform::geom::Point p[4], t[4];
    for (int v = 0; v < 4; ++v) {
        vertices.getPosition(v, p[v]);
        p[v] = {toPixels.a * p[v].x + toPixels.tx, toPixels.d * p[v].y + toPixels.ty};
        vertices.getTexCoords(v, t[v]);
        t[v] = {t[v].x * width, t[v].y * height};
        if (!std::isfinite(p[v].x) || !std::isfinite(p[v].y) || !std::isfinite(t[v].x) || !std::isfinite(t[v].y))
            return false;
    }
    // Upright, and the texels upright on it: x follows u, y follows v alone.
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[2].x || p[1].x != p[3].x) return false;
    if (t[0].y != t[1].y || t[2].y != t[3].y || t[0].x != t[2].x || t[1].x != t[3].x) return false;
    if (t[1].x == t[0].x || t[2].y == t[0].y || p[1].x == p[0].x || p[2].y == p[0].y) return false;
    // A pixel's bilinear sample at texel coordinate s reads texels floor(s - 0.5) and the next: it
    // meets the ink only for s in [x0 - 0.5, x1 + 0.5). A texel more each way, and a pixel more
    // each way around what those reach.
    const auto pixelX = [&](double s) { return p[0].x + (s - t[0].x) * (p[1].x - p[0].x) / (t[1].x - t[0].x); };
    const auto pixelY = [&](double s) { return p[0].y + (s - t[0].y) * (p[2].y - p[0].y) / (t[2].y - t[0].y); };
    const double xa = pixelX(ink->x0 - 1.0), xb = pixelX(ink->x1 + 1.0);
    const double ya = pixelY(ink->y0 - 1.0), yb = pixelY(ink->y1 + 1.0);
    if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(ya) || !std::isfinite(yb)) return false;
    shows = {toInt(std::floor(std::min(xa, xb)) - 1, mBuffer.x1), toInt(std::floor(std::min(ya, yb)) - 1, mBuffer.y1),
             toInt(std::ceil(std::max(xa, xb)) + 1, mBuffer.x1), toInt(std::ceil(std::max(ya, yb)) + 1, mBuffer.y1)};
    return true;
}

HiddenDrawing::Result HiddenDrawing::visit(DisplayObject& object, const Frame& parent) {
    // Containers draw no child without a visible area, and nothing of it.
    if (!object.hasVisibleArea()) return {{}, true, false};
    const int index = int(mEntries.size());
    mEntries.push_back({&object, mBuffer, mBuffer, index, false, true, false});

    Matrix toPixels = object.transformationMatrix();
    toPixels.concat(*parent.toPixels);
    const double alpha = parent.alpha * object.alpha();
    const std::string& mode = object.blendMode();
    const Blend blend = utils::equalNames(mode, display::BlendMode::AUTO)     ? parent.blend
                        : utils::equalNames(mode, display::BlendMode::NORMAL) ? Blend::Normal
                        : utils::equalNames(mode, display::BlendMode::NONE)   ? Blend::Replace
                                                                              : Blend::Other;
    Extent extent = object.filter() ? Extent::Unknown : object.drawnExtent();
    // What it would bring up to date first as it draws (a text field's marked contents) is brought
    // up to date now, in the same frame: its extent may then be known, and it may be left out.
    if (extent == Extent::Unknown && !object.filter()) {
        object.prepareToDraw();
        extent = object.drawnExtent();
    }

    Result result{mBuffer, false, true};
    switch (extent) {
    case Extent::Unknown:
        break;
    case Extent::OwnCorners: {
        auto& quad = static_cast<display::Quad&>(object);
        const utils::VertexData& vertices = quad.drawnVertexData();
        double xs[4], ys[4];
        platform::geom::Point point;
        for (int v = 0; v < 4; ++v) {
            vertices.getPosition(v, point);
            xs[v] = point.x;
            ys[v] = point.y;
        }
        Box box;
        if (!boxOf(toPixels, xs, ys, 4, box)) break;
        const double x0 = snapped(box.x0), y0 = snapped(box.y0), x1 = snapped(box.x1), y1 = snapped(box.y1);
        const PixelRect reach{toInt(std::floor(x0), mBuffer.x1), toInt(std::floor(y0), mBuffer.y1),
                              toInt(std::ceil(x1), mBuffer.x1), toInt(std::ceil(y1), mBuffer.y1)};
        result = {reach.intersection(parent.outerClip).intersection(mBuffer), true, true};
        auto* image = dynamic_cast<display::Image*>(&quad);
        // An image with clear margins (a label's field around its words) changes only the pixels
        // that sample its ink, in the normal mode (a clear texel there leaves the pixel as it is).
        if (image && !parent.loose && blend == Blend::Normal && !result.reach.empty()) {
            PixelRect shows;
            if (inkShows(*image, vertices, toPixels, shows)) result.shows = shows;
        }
        // An image whose texels fall on pixels one for one may take its nearest texels.
        if (image && sMarksTexels && !parent.loose && !result.reach.empty() &&
            texelsOnPixels(*image->texture(), vertices, 0, toPixels))
            quad.setTexelsOnPixelsInPass(mPass);
        // A rectangle that hides what is under it: its corners (top left, top right, bottom left,
        // bottom right) on an axis-aligned rectangle, drawn in the mode that replaces the pixels, or
        // opaque (every vertex of alpha 1, its texels sampled opaque) with alpha 1 in the normal mode.
        if (parent.loose || toPixels.b != 0.0 || toPixels.c != 0.0) break;
        if (ys[0] != ys[1] || ys[2] != ys[3] || xs[0] != xs[2] || xs[1] != xs[3]) break;
        if (blend == Blend::Replace) {
            addCover(PixelRect{toInt(std::ceil(x0), mBuffer.x1), toInt(std::ceil(y0), mBuffer.y1),
                               toInt(std::floor(x1), mBuffer.x1), toInt(std::floor(y1), mBuffer.y1)}
                         .intersection(parent.innerClip)
                         .intersection(mBuffer),
                     index);
            break;
        }
        if (alpha != 1.0 || blend != Blend::Normal) break;
        if (quad.tinted()) {
            bool opaqueVertices = true;
            for (int v = 0; v < 4; ++v) opaqueVertices = opaqueVertices && vertices.getAlpha(v) == 1.0;
            if (!opaqueVertices) break;
        }
        PixelRect covered = PixelRect{toInt(std::ceil(x0), mBuffer.x1), toInt(std::ceil(y0), mBuffer.y1),
                                      toInt(std::floor(x1), mBuffer.x1), toInt(std::floor(y1), mBuffer.y1)}
                                .intersection(parent.innerClip)
                                .intersection(mBuffer);
        if (covered.empty()) break;
        if (image) {
            const bool exact = texelsOnPixels(*image->texture(), vertices, 0, toPixels);
            const auto opaque = [&](const PixelRect& r) {
                return samplesOpaque(*image, vertices, toPixels, xs, ys, r.x0, r.y0, r.x1, r.y1, exact);
            };
            if (!opaque(covered)) {
                // An edge pixel's sample may reach past the opaque texels where the next pixel's
                // does not (an edge on a picture's edge at a place a sample does not meet whole):
                // without those edge pixels the image may still cover. The sides are tried left
                // out in every combination, the largest rectangle that stays opaque kept.
                if (!sJoinsCovers) break;
                PixelRect best;
                for (int sides = 1; sides < 16; ++sides) {
                    const PixelRect inner{covered.x0 + (sides & 1), covered.y0 + ((sides >> 1) & 1),
                                          covered.x1 - ((sides >> 2) & 1), covered.y1 - ((sides >> 3) & 1)};
                    if (!inner.empty() && inner.area() > best.area() && opaque(inner)) best = inner;
                }
                if (best.empty()) break;
                covered = best;
            }
        }
        addCover(covered, index);
        // An untextured quad of one opaque colour over the whole buffer draws what a clear to that
        // colour gives.
        if (mTakesClear && !parent.loose && covered.x0 == 0 && covered.y0 == 0 && covered.x1 == mBuffer.x1 &&
            covered.y1 == mBuffer.y1 && typeid(quad) == typeid(display::Quad)) {
            bool oneColour = true;
            for (int v = 0; v < 4; ++v)
                oneColour = oneColour && vertices.getAlpha(v) == 1.0 && vertices.getColor(v) == vertices.getColor(0);
            if (oneColour) mClearQuads.emplace_back(index, vertices.getColor(0) & 0xFFFFFFu);
        }
        break;
    }
    case Extent::OwnBounds: {
        Box box;
        if (!rectBox(toPixels, object.drawnBounds(), box)) break;
        const PixelRect reach{toInt(std::floor(snapped(box.x0)), mBuffer.x1),
                              toInt(std::floor(snapped(box.y0)), mBuffer.y1),
                              toInt(std::ceil(snapped(box.x1)), mBuffer.x1),
                              toInt(std::ceil(snapped(box.y1)), mBuffer.y1)};
        result = {reach.intersection(parent.outerClip).intersection(mBuffer), true, true};
        break;
    }
    case Extent::Children:
    case Extent::NearChildren: {
        auto& container = static_cast<display::DisplayObjectContainer&>(object);
        Frame frame{&toPixels, alpha, blend, parent.outerClip, parent.innerClip,
                    parent.loose || extent == Extent::NearChildren};
        if (auto* sprite = dynamic_cast<display::Sprite*>(&container); sprite && sprite->clipRect()) {
            const platform::geom::Rectangle& clip = *sprite->clipRect();
            Box box;
            if (!rectBox(toPixels, clip, box)) break;
            if (!(clip.width > 0 && clip.height > 0)) {
                // An empty clip draws nothing.
                result = {{}, true, false};
                break;
            }
            const double x0 = std::max(box.x0, 0.0), y0 = std::max(box.y0, 0.0);
            const double x1 = std::min(box.x1, double(mBuffer.x1)), y1 = std::min(box.y1, double(mBuffer.y1));
            if (x1 - x0 < 1 || y1 - y0 < 1) {
                // A clip narrower than a pixel becomes the buffer's first pixel as a scissor
                // rectangle: nothing is known of what it lets through.
                frame.outerClip = mBuffer;
                frame.innerClip = {};
            } else {
                // The scissor's edges round to pixel borders, each on its own.
                const PixelRect outer{toInt(std::floor(x0), mBuffer.x1), toInt(std::floor(y0), mBuffer.y1),
                                      toInt(std::ceil(x1), mBuffer.x1), toInt(std::ceil(y1), mBuffer.y1)};
                const PixelRect inner{toInt(std::ceil(x0), mBuffer.x1), toInt(std::ceil(y0), mBuffer.y1),
                                      toInt(std::floor(x1), mBuffer.x1), toInt(std::floor(y1), mBuffer.y1)};
                frame.outerClip = outer.intersection(parent.outerClip);
                frame.innerClip = inner.intersection(parent.innerClip);
            }
        }
        const auto& children = container.children();
        // A crowd of children is not looked into, so that the walk's own cost stays small beside
        // the drawing's: it is drawn as it is.
        if (children.size() > kMostChildren) break;
        PixelRect reach;
        bool known = true, draws = false;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Result child = visit(*children[i], frame);
            reach.unite(child.reach);
            known = known && child.known;
            draws = draws || child.draws;
        }
        if (extent == Extent::NearChildren && !reach.empty()) {
            // The children may move by up to a point of this object's space as it draws.
            const double scale = std::max(std::hypot(toPixels.a, toPixels.b), std::hypot(toPixels.c, toPixels.d));
            if (!std::isfinite(scale)) {
                known = false;
            } else {
                const int margin = toInt(std::ceil(scale * 1.5), mBuffer.x1 + mBuffer.y1) + 1;
                reach = {reach.x0 - margin, reach.y0 - margin, reach.x1 + margin, reach.y1 + margin};
                reach = reach.intersection(frame.outerClip).intersection(mBuffer);
            }
        }
        result = {known ? reach : mBuffer, known, draws};
        break;
    }
    }
    Entry& entry = mEntries[std::size_t(index)];
    entry.reach = result.reach;
    entry.shows = result.shows ? result.shows->intersection(result.reach) : result.reach;
    entry.end = int(mEntries.size()) - 1;
    entry.markable = result.known && !parent.loose;
    entry.leaf = extent == Extent::OwnCorners || extent == Extent::OwnBounds;
    entry.draws = result.draws;
    return result;
}

}  // namespace engine::core
