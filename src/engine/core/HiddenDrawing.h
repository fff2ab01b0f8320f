#pragma once
// Finds, before the stage is drawn into the back buffer, what that drawing would put where nobody
// sees it, and marks it to be left out of the pass (DisplayObject::setLeftOutInPass; containers skip
// what is marked with the pass in progress):
//  - what reaches no pixel of the back buffer, or none inside the clip in force;
//  - what reaches only pixels that a rectangle drawn after it covers whole and hides: a quad or an
//    image whose corners are an axis-aligned rectangle in the back buffer, with no filter on it or
//    on anything above it, drawn in the blend mode "none" (which replaces the pixels), or opaque in
//    the normal mode: alpha 1, every vertex of alpha 1, and for an image every texel it samples
//    known to be opaque (ConcreteTexture::opaqueWidth, opaqueHeight: the opaque texels of the last
//    upload; ConcreteTexture::opaqueAreas: the pictures of an atlas page found opaque, and the
//    opaque middle of one that is not), each sample reading only texels of one such area.
// Covers join: what lies wholly under several covers together is left out as well, and an object
// that they leave partly uncovered is drawn only within the bounding rectangle of what they leave
// (DisplayObject::setDrawnWithinInPass, the rectangle a scissor rectangle of the pass,
// core::RenderSupport::usePassArea) when that spares enough pixels: inside it every pixel is drawn
// as before, outside it what it would draw is replaced by the covers anyway. A quad, an image or a
// batch whose uncovered pixels lie in a few rectangles apart (a thin strip beside a cover and a wide
// band elsewhere) is drawn once within each of them instead, when that spares enough more: they share
// no pixel, so each pixel is drawn by the same quads as before, once. An image whose edge
// pixels' samples reach past its opaque texels then covers without those edge pixels (only the
// sides whose samples reach past them), when the samples of the pixels within stay on them.
// Only objects whose drawn extent is known take part (DisplayObject::drawnExtent; a class whose own
// render draws otherwise than its base's says so there too; one whose extent is unknown until its
// render has brought it up to date, a text field to be redrawn, is brought up to date by the walk,
// DisplayObject::prepareToDraw): any other, and every container holding one, is drawn as before, and so is a container of more than 512 children (the walk does not look
// into it, so its cost stays small beside the drawing's). What would draw nothing (a container without a quad below it) is never
// left out: leaving it out saves nothing. Pixels are judged whole: a cover counts only the
// pixels it covers entirely, anything else every pixel it reaches into at all (an edge within a
// thousandth of a pixel of a pixel's border counts as on it). What reaches the back buffer is then,
// pixel for pixel, what the whole drawing gives.
// The same walk marks each image whose texels fall on the back buffer's pixels one for one, each
// pixel's centre on a texel's centre, in a texture whose sides are powers of two, not repeated and
// without mip maps (Quad::setTexelsOnPixelsInPass): a bilinear sample there reads one texel, so a
// batch of such images alone takes the nearest texel, the same pixels at less cost
// (core::RenderSupport::finishQuadBatch).

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Image;
}

namespace engine::textures {
class Texture;
}
namespace engine::utils {
class VertexData;
}

namespace engine::core {

class RenderSupport;

class HiddenDrawing {
public:
    using Matrix = platform::geom::Matrix;

    // Marks with `pass` what drawing the container's children into a width x height back buffer
    // through `projection` (the container's space to clip space) would hide, and returns how many
    // objects were marked (an object inside a marked one is not counted nor marked itself).
    int mark(display::DisplayObjectContainer& root, const Matrix& projection, int width, int height,
             std::uint64_t pass, bool takesClear = false);
    // After a mark with takesClear: the colour (0xRRGGBB) that the back buffer cleared opaque shows
    // where the drawing's first quad would draw, when that quad is an untextured quad of one opaque
    // colour that covers the whole buffer in the normal blend mode; the quad is then marked too
    // (nothing else of the drawing is under it, so clearing to its colour gives every pixel it gives).
    const std::optional<std::uint32_t>& clearColour() const noexcept { return mClearColour; }

    // Before the root is drawn into a width x height back buffer through the support (its projection
    // set): marks what that drawing would hide and has the support leave it out, when enabled.
    // A caller that clears the buffer right before the drawing passes clearsFirst and clears it to
    // the colour returned when there is one (see clearColour), opaque, instead of its own.
    static std::optional<std::uint32_t> beginPass(display::DisplayObjectContainer& root, RenderSupport& support,
                                                  int width, int height, bool clearsFirst = false);
    // The areas of the last mark (pixels of the back buffer, rows from the top), by their numbers
    // (DisplayObject::passArea). Kept from pass to pass: a steady frame makes no new list.
    const std::vector<platform::geom::Rectangle>& areas() const noexcept { return mAreaRects; }
    // After that drawing (its last batch drawn): nothing more is left out.
    static void endPass(RenderSupport& support);

    // The texels of the quad of vertices [first, first + 4) (top left, top right, bottom left,
    // bottom right) fall on the back buffer's pixels one for one through toPixels (its space to
    // pixels, rows from the top): its corners on an upright rectangle, a texel a pixel across and
    // down (either way round), each pixel's centre on a texel's centre. The texture's sides must be
    // powers of two, so that the texture coordinates, and what the driver works out from them, are
    // exact binary fractions; not repeated, without mip maps.
    static bool texelsOnPixels(const textures::Texture& texture, const utils::VertexData& vertices, int first,
                               const Matrix& toPixels);

    // A number for the next pass, never used before by any engine (marks of one engine's pass
    // never match another's).
    static std::uint64_t nextPass() noexcept { return ++sPasses; }

    // On by default. Off, the engine marks nothing and draws everything (for comparisons).
    static void setEnabled(bool value) noexcept { sEnabled = value; }
    static bool enabled() noexcept { return sEnabled; }
    // On by default. Off, no image is marked as having its texels on pixels, and every batch samples
    // as its smoothing says (for comparisons).
    static void setMarkingTexelsOnPixels(bool value) noexcept { sMarksTexels = value; }
    static bool markingTexelsOnPixels() noexcept { return sMarksTexels; }
    // On by default. Off, an image hides what is under it only through the opaque texels of its
    // texture's last upload (not a page's pictures found opaque), each sample a 256th of a texel
    // inside their edges also where its texels fall on pixels (for comparisons).
    static void setCoveringByPictures(bool value) noexcept { sPictureCovers = value; }
    static bool coveringByPictures() noexcept { return sPictureCovers; }
    // On by default. Off, an object is left out only when one cover hides it whole, and drawn whole
    // otherwise, and an image covers with all its pixels or not at all (for comparisons).
    static void setJoiningCovers(bool value) noexcept { sJoinsCovers = value; }
    static bool joiningCovers() noexcept { return sJoinsCovers; }

private:
    // Pixels [x0, x1) x [y0, y1) of the back buffer.
    struct PixelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const noexcept { return x0 >= x1 || y0 >= y1; }
        bool contains(const PixelRect& other) const noexcept {
            return other.empty() || (x0 <= other.x0 && y0 <= other.y0 && other.x1 <= x1 && other.y1 <= y1);
        }
        PixelRect intersection(const PixelRect& other) const noexcept;
        void unite(const PixelRect& other) noexcept;
        long long area() const noexcept { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    };
    struct Entry {
        display::DisplayObject* object;
        PixelRect reach;
        PixelRect shows;  // what of the reach it can change: an image with clear margins, less
                          // the pixels that sample only clear texels
        int end;          // the index of the last entry inside this one
        bool markable;    // its extent is known, and it may be left out by itself
        bool draws;       // it would draw something (what draws nothing needs no leaving out)
        bool leaf;        // it draws its own quads (no children of its own are looked at)
    };
    struct Cover {
        PixelRect rect;   // the pixels it covers whole
        int index;        // its entry: it hides what ends before it
    };
    // The pixels an image whose texture's texels outside its ink area are clear can change (those
    // whose samples may read an inked texel, and a pixel around them), through toPixels: false when
    // that is not known (no ink area, mip maps, repeat, a turned or skewed image).
    bool inkShows(const display::Image& image, const utils::VertexData& vertices, const Matrix& toPixels,
                  PixelRect& shows) const;
    struct Result {
        PixelRect reach;
        bool known;
        bool draws;
        std::optional<PixelRect> shows;   // less than the reach (see Entry::shows)
    };
    // The blend mode in force: "normal", "none" (the pixels replaced) or another.
    enum class Blend { Normal, Replace, Other };
    struct Frame {
        const Matrix* toPixels;
        double alpha;
        Blend blend;
        PixelRect outerClip;   // no pixel outside it is drawn
        PixelRect innerClip;   // every pixel inside it may be drawn
        bool loose;            // inside an object whose children move a little as it draws
    };

    Result visit(display::DisplayObject& object, const Frame& parent);
    void addCover(const PixelRect& rect, int index);
    // The bounding rectangle of what the covers drawn after the entry leave of its reach (empty:
    // they hide it whole).
    PixelRect uncovered(const Entry& entry);
    // The number of the pass area for the rectangle (one number for equal rectangles).
    int areaFor(const PixelRect& rect);
    // Groups the pieces uncovered() left into rectangles that share no pixel, each the bounding
    // rectangle of the pieces it holds (into mGroups).
    void groupPieces();
    void mergeOverlappingGroups();
    // Joins groups, those whose bounding rectangle adds the fewest pixels first, until at most `most`
    // are left (still sharing no pixel).
    void joinGroups(std::size_t most);

    std::vector<Entry> mEntries;
    std::vector<Cover> mCovers;
    std::vector<PixelRect> mPieces, mNextPieces, mGroups;
    std::vector<PixelRect> mAreas;
    std::vector<platform::geom::Rectangle> mAreaRects;   // mAreas as the support takes them
    PixelRect mBuffer;
    std::uint64_t mPass = 0;
    // Quads that may stand for the clear (entry index, 0xRRGGBB), found by this mark's walk.
    std::vector<std::pair<int, std::uint32_t>> mClearQuads;
    bool mTakesClear = false;
    std::optional<std::uint32_t> mClearColour;

    static inline bool sEnabled = true;
    static inline bool sMarksTexels = true;
    static inline bool sPictureCovers = true;
    static inline bool sJoinsCovers = true;
    static inline std::uint64_t sPasses = 0;
};

}  // namespace engine::core
