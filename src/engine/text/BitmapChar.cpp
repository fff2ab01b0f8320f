/*
 * Holds one glyph's metrics, texture and optional kerning table for a bitmap font, and makes
 * images of it on request.
 */
#include "engine/text/BitmapChar.h"

#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace engine::text {

BitmapChar::BitmapChar(int id, std::shared_ptr<textures::Texture> texture, double xOffset, double yOffset,
                       double xAdvance)
    : mCharID(id), mTexture(std::move(texture)), mXOffset(xOffset), mYOffset(yOffset), mXAdvance(xAdvance) {}

void BitmapChar::addKerning(int charID, double amount) {
    // Made with the first pair, so a glyph without kerning carries just a null pointer.
    if (!mKernings) mKernings = std::make_unique<std::unordered_map<int, double>>();
    (*mKernings)[charID] = amount;
}

double BitmapChar::getKerning(int charID) const {
    if (!mKernings) return 0.0;
    const auto it = mKernings->find(charID);
    return it == mKernings->end() ? 0.0 : it->second;
}

std::shared_ptr<display::Image> BitmapChar::createImage() const { return std::make_shared<display::Image>(mTexture); }

// Without a texture the glyph measures 0 by 0; arrangeChars then leaves it out of the result but
// still moves the pen.
double BitmapChar::width() const { return mTexture ? mTexture->width() : 0.0; }
double BitmapChar::height() const { return mTexture ? mTexture->height() : 0.0; }

}  // namespace engine::text
