#pragma once
// What one batch drew into the back buffer, kept in a texture of the back buffer's size and drawn
// from there texel on pixel (the nearest texels, no resampling) while the batch would draw the
// same pixels again: RenderSupport::renderKept. The copy is drawn the back buffer's way up (the same
// triangles, the same viewport, the same samples; GpuContext::setRenderToTextureAsBackBuffer), so
// its texels are the pixels the batch itself draws, to the bit.
//
// Only a batch whose pixels replace what is under them is kept: an opaque picture, not repeated,
// drawn at alpha 1 with opaque vertex colours in the blend mode "normal" or "none". The copy holds
// them within the clip in force (the whole back buffer without one) and clear texels elsewhere,
// which leave the back buffer as it is; so it may be drawn within any part of that clip (the
// hidden-drawing walk's areas).
//
// It is renewed when anything that the batch's pixels depend on changes: the batch's vertices
// (positions, colours, texture coordinates), its texture and that texture's pixels (an upload into
// the same texture), smoothing and tint, the matrix, the blend
// mode, the clip, the back buffer's size and place, the context, and the copy's own texture (a lost
// context takes it). A changed state is drawn straight the first time it is seen, and kept once it
// is drawn again unchanged: what moves every frame is drawn as before, never twice.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::display {
class Image;
class QuadBatch;
}
namespace engine::textures { class Texture; }

namespace engine::core {

class RenderSupport;

class KeptCopy {
public:
    KeptCopy();
    KeptCopy(const KeptCopy&) = delete;
    KeptCopy& operator=(const KeptCopy&) = delete;
    ~KeptCopy();

    // Releases the texture; the next draw starts afresh.
    void dispose();
    // The copy holds pixels (it was drawn, and nothing it depends on has changed since).
    bool holds() const noexcept { return mHolds; }
    // Times the copy was drawn anew (for tests and statistics).
    int renewals() const noexcept { return mRenewals; }
    // Times the batch was drawn from the copy.
    int drawsFromCopy() const noexcept { return mDrawsFromCopy; }

private:
    friend class RenderSupport;

    // Everything the batch's pixels depend on.
    struct State {
        const void* batch = nullptr;
        const void* texture = nullptr;
        const void* base = nullptr;
        std::uint64_t pixels = 0;   // the texture's pixels' version (ConcreteTexture::pixelsVersion)
        const void* context = nullptr;
        std::vector<double> vertices;
        int numQuads = 0;
        bool tinted = false;
        std::string smoothing;
        std::string blendMode;
        double matrix[6] = {};
        int width = 0, height = 0, originX = 0, originY = 0;
        bool clipped = false;
        double clip[4] = {};
        bool operator==(const State&) const = default;
    };

    State mKept;      // what the copy holds (while mHolds)
    State mSeen;      // the state last drawn straight
    State mScratch;   // the state of this draw
    const void* mCopyBase = nullptr;   // the copy's GPU texture when it was drawn (a restored one is new)
    bool mHolds = false;
    bool mSeenValid = false;
    int mRenewals = 0;
    int mDrawsFromCopy = 0;
    std::shared_ptr<textures::Texture> mTexture;
    std::shared_ptr<display::Image> mImage;
    std::shared_ptr<display::QuadBatch> mCopyBatch;
};

}  // namespace engine::core
