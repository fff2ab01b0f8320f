#pragma once
// The display object of a label: one text in a fixed box (the hit area), drawn either by the
// platform's native text field into a texture shown by one image (a system font), or from a
// registered bitmap font into one quad batch (composed text). Property changes only mark the field;
// the content is rebuilt before it is rendered, measured or flattened. Sizes are points.
//
// The class keeps the registry of bitmap fonts of the current GPU context under lower-cased names;
// fields and the registry hold fonts by shared ownership.
//
// A composed field whose font is no longer registered logs "Bitmap font not registered: <name>" once
// for that name and then shows its text as rendered text in a system font of that name; a layout of
// more than 8192 glyphs is logged once and leaves the batch empty. Neither raises from a rebuild. A
// rendered bitmap larger than the GPU's largest texture side is clipped to it (with one warning).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace platform::filters { class BitmapFilter; }
namespace platform::display { class BitmapData; }
namespace platform::text {
class TextField;
class TextFormat;
}
namespace engine::display {
class Image;
class QuadBatch;
class Sprite;
}
namespace engine::events { class Event; }

namespace engine::text {

class BitmapFont;

class TextField : public display::DisplayObjectContainer {
public:
    static constexpr const char* BITMAP_FONT_DATA_NAME = "engine.display.TextField.BitmapFonts";
    using BitmapFontMap = std::map<std::string, std::shared_ptr<BitmapFont>>;
    using NativeFilters = std::vector<std::shared_ptr<platform::filters::BitmapFilter>>;

    TextField(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
              double fontSize = 12, std::uint32_t color = 0, bool bold = false);
    ~TextField() override;

    void dispose() override;
    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    // Its children are new after a redraw, which comes as it draws.
    DrawnExtent drawnExtent() const override { return mRequiresRedraw ? DrawnExtent::Unknown : DrawnExtent::Children; }
    // The redraw its render would begin with.
    void prepareToDraw() override { redraw(); }
    void setWidth(double value) override;
    void setHeight(double value) override;

    // Rebuilds the content when the field is marked.
    void redraw();
    Rectangle textBounds();
    bool requiresRedraw() const noexcept { return mRequiresRedraw; }
    bool isRenderedText() const noexcept { return mIsRenderedText; }

    const std::string& text() const noexcept { return mText; }
    void setText(const std::string& value);
    const std::string& fontName() const noexcept { return mFontName; }
    void setFontName(const std::string& value);
    double fontSize() const noexcept { return mFontSize; }
    void setFontSize(double value);
    std::uint32_t color() const noexcept { return mColor; }
    void setColor(std::uint32_t value);
    const std::string& hAlign() const noexcept { return mHAlign; }
    void setHAlign(const std::string& value);
    const std::string& vAlign() const noexcept { return mVAlign; }
    void setVAlign(const std::string& value);
    bool border() const noexcept { return mBorder != nullptr; }
    void setBorder(bool value);
    bool bold() const noexcept { return mBold; }
    void setBold(bool value);
    bool italic() const noexcept { return mItalic; }
    void setItalic(bool value);
    bool underline() const noexcept { return mUnderline; }
    void setUnderline(bool value);
    bool kerning() const noexcept { return mKerning; }
    void setKerning(bool value);
    bool autoScale() const noexcept { return mAutoScale; }
    void setAutoScale(bool value);
    const std::string& autoSize() const noexcept { return mAutoSize; }
    void setAutoSize(const std::string& value);
    bool batchable() const noexcept { return mBatchable; }
    void setBatchable(bool value);
    const NativeFilters& nativeFilters() const noexcept { return mNativeFilters; }
    void setNativeFilters(const NativeFilters& value);
    bool isHorizontalAutoSize() const;
    bool isVerticalAutoSize() const;

    // The content, for tests and tools: the rendered image or the quad batch (null when absent).
    const std::shared_ptr<display::Image>& image() const noexcept { return mImage; }
    const std::shared_ptr<display::QuadBatch>& quadBatch() const noexcept { return mQuadBatch; }

    static const std::string& defaultTextureFormat();
    static void setDefaultTextureFormat(const std::string& value);
    static std::string registerBitmapFont(const std::shared_ptr<BitmapFont>& bitmapFont, const std::string& name = "");
    static void unregisterBitmapFont(const std::string& name, bool dispose = true);
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);
    static BitmapFontMap& bitmapFonts();
    // The shared native field that renders every system-font label.
    static platform::text::TextField& nativeTextField();
    // A label drawn again at the pixel size it had goes into the texture it had (on by default);
    // off, every drawing makes a new texture and lets the old one go.
    static void setKeepingTextures(bool on);
    // A label asked for its bounds before it is drawn is drawn only when its box depends on the
    // words (auto-size) or does not fall on whole pixels (on by default); off, asking for the bounds
    // draws it.
    static void setBoundingWithoutDrawing(bool on);

protected:
    // Called with the prepared native field and its format just before auto-scaling.
    virtual void formatText(platform::text::TextField& textField, const platform::text::TextFormat& textFormat);

private:
    void onFlatten();
    void createRenderedContents();
    // Whether the bounds wait for the next drawing: the box is what a drawing would leave it.
    bool boundsWithoutDrawing() const;
    std::shared_ptr<platform::display::BitmapData> renderText(double scale, Rectangle& resultTextBounds);
    void autoScaleNativeTextField(platform::text::TextField& textField);
    // The measuring behind it: shrinks the text until it fits; the size last applied, if any.
    static std::optional<double> fitNativeTextField(platform::text::TextField& textField);
    Point calculateFilterOffset(platform::text::TextField& textField, const std::string& hAlign,
                                const std::string& vAlign);
    void createComposedContents();
    void updateBorder();
    void disposeImage();

    double mFontSize;
    std::uint32_t mColor;
    std::string mText;
    std::string mFontName;
    std::string mHAlign = "center";
    std::string mVAlign = "center";
    bool mBold;
    bool mItalic = false;
    bool mUnderline = false;
    bool mAutoScale = false;
    std::string mAutoSize = "none";
    bool mKerning = true;
    NativeFilters mNativeFilters;
    bool mRequiresRedraw = false;
    bool mIsRenderedText = true;
    std::unique_ptr<Rectangle> mTextBounds;
    bool mBatchable = false;
    Rectangle mHitArea;
    std::shared_ptr<display::Sprite> mBorder;
    std::shared_ptr<display::Image> mImage;
    std::shared_ptr<display::QuadBatch> mQuadBatch;
    bool mTooManyGlyphsLogged = false;
    std::shared_ptr<BitmapFont> mFont;
    void assignFontName(const std::string& value);
};

}  // namespace engine::text
