#pragma once
// One glyph of a bitmap font: its sub-texture of the font texture, where it is drawn relative to the
// pen (font units) and how far the pen moves on, with kerning amounts keyed by the code of the
// character that comes before it.

#include <memory>
#include <unordered_map>

namespace engine::display { class Image; }
namespace engine::textures { class Texture; }

namespace engine::text {

class BitmapChar {
public:
    BitmapChar(int id, std::shared_ptr<textures::Texture> texture, double xOffset, double yOffset, double xAdvance);

    void addKerning(int charID, double amount);
    // 0 when no amount is stored for charID.
    double getKerning(int charID) const;
    std::shared_ptr<display::Image> createImage() const;

    int charID() const noexcept { return mCharID; }
    double xOffset() const noexcept { return mXOffset; }
    double yOffset() const noexcept { return mYOffset; }
    double xAdvance() const noexcept { return mXAdvance; }
    const std::shared_ptr<textures::Texture>& texture() const noexcept { return mTexture; }
    double width() const;
    double height() const;

private:
    int mCharID;
    std::shared_ptr<textures::Texture> mTexture;
    double mXOffset;
    double mYOffset;
    double mXAdvance;
    std::unique_ptr<std::unordered_map<int, double>> mKernings;
};

}  // namespace engine::text
