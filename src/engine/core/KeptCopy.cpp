/*
 * Disposes the copy's batch, image and texture together and drops both flags, so a state must be
 * drawn twice again before it is kept.
 */
#include "engine/core/KeptCopy.h"

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/textures/Texture.h"

namespace engine::core {

KeptCopy::KeptCopy() = default;

KeptCopy::~KeptCopy() { dispose(); }

void KeptCopy::dispose() {
    if (mCopyBatch) mCopyBatch->dispose();
    mCopyBatch.reset();
    mImage.reset();
    if (mTexture) mTexture->dispose();
    mTexture.reset();
    mHolds = false;
    mSeenValid = false;
}

}  // namespace engine::core
