#pragma once
// A bitmap font: a texture of pre-drawn glyphs and the description (bitmap-font XML) that says
// where each glyph lies, how it sits on the pen and how far the pen moves on, plus kerning pairs.
// Lays text out in a box (line breaks at white space, optional shrinking until it fits, alignment,
// kerning) and turns the layout into quads of a batch or images of a sprite. Lengths are points
// (the description's pixels over the texture's scale).
//
// Layout records come from a per-font pool: once the pool has grown, laying out and filling a
// batch allocate nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/CharLocation.h"
#include "platform/Xml.h"

namespace engine::display {
class Image;
class QuadBatch;
class Sprite;
}
namespace engine::textures { class Texture; }

namespace engine::text {

class BitmapChar;

class BitmapFont {
public:
    static constexpr int NATIVE_SIZE = -1;
    static constexpr const char* MINI = "mini";
    static constexpr int CHAR_SPACE = 32;
    static constexpr int CHAR_TAB = 9;
    static constexpr int CHAR_NEWLINE = 10;
    static constexpr int CHAR_CARRIAGE_RETURN = 13;
    static constexpr int MAX_GLYPHS_PER_BATCH = 8192;
    // Auto-scaling gives up after this many layout passes and keeps the last one, complete or not
    // (sizes at which no line fits the box are skipped, not counted).
    static constexpr int MAX_AUTO_SCALE_PASSES = 4096;

    // With neither texture nor description: the built-in mini font. A description without a texture
    // raises ArgumentError "Texture cannot be null".
    BitmapFont();
    BitmapFont(std::shared_ptr<textures::Texture> texture, const platform::XmlNode* fontXml);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    void dispose();
    bool disposed() const noexcept { return mDisposed; }

    void parseFontXml(const platform::XmlNode& fontXml);
    BitmapChar* getChar(int charID) const;
    void addChar(int charID, std::shared_ptr<BitmapChar> bitmapChar);

    std::shared_ptr<display::Sprite> createSprite(double width, double height, const std::string& text,
                                                  double fontSize = -1, std::uint32_t color = 0xFFFFFF,
                                                  const std::string& hAlign = "center",
                                                  const std::string& vAlign = "center", bool autoScale = true,
                                                  bool kerning = true);
    // Appends one quad per visible glyph. More than 8192 raises ArgumentError and adds nothing.
    void fillQuadBatch(display::QuadBatch& quadBatch, double width, double height, const std::string& text,
                       double fontSize = -1, std::uint32_t color = 0xFFFFFF, const std::string& hAlign = "center",
                       const std::string& vAlign = "center", bool autoScale = true, bool kerning = true);
    // The layout; the records stay valid until the next layout on this font.
    const std::vector<CharLocation*>& arrangeChars(double width, double height, const std::string& text,
                                                   double fontSize = -1, const std::string& hAlign = "center",
                                                   const std::string& vAlign = "center", bool autoScale = true,
                                                   bool kerning = true);

    const std::string& name() const noexcept { return mName; }
    double size() const noexcept { return mSize; }
    double lineHeight() const noexcept { return mLineHeight; }
    void setLineHeight(double value) { mLineHeight = value; }
    const std::string& smoothing() const;
    void setSmoothing(const std::string& value);
    double baseline() const noexcept { return mBaseline; }
    void setBaseline(double value) { mBaseline = value; }
    double offsetX() const noexcept { return mOffsetX; }
    void setOffsetX(double value) { mOffsetX = value; }
    double offsetY() const noexcept { return mOffsetY; }
    void setOffsetY(double value) { mOffsetY = value; }
    const std::shared_ptr<textures::Texture>& texture() const noexcept { return mTexture; }
    // Layout records made so far (the pool's size).
    std::size_t poolSize() const noexcept { return mCharLocations.size(); }

private:
    CharLocation* takeLocation(const BitmapChar* character);

    std::shared_ptr<textures::Texture> mTexture;
    std::unordered_map<int, std::shared_ptr<BitmapChar>> mChars;
    std::string mName = "unknown";
    double mSize = 14;
    double mLineHeight = 14;
    double mBaseline = 14;
    double mOffsetX = 0;
    double mOffsetY = 0;
    std::shared_ptr<display::Image> mHelperImage;
    bool mDisposed = false;

    // Every record made; the first mNextLocation are in use by the current layout.
    std::vector<std::unique_ptr<CharLocation>> mCharLocations;
    std::size_t mNextLocation = 0;
    std::vector<std::vector<CharLocation*>> mLines;
    std::vector<CharLocation*> mResult;
    std::u16string mCodes;
};

}  // namespace engine::text
