#pragma once
// A block of text in a box of fixed size: plain text or the native text field's HTML subset, drawn
// by the one native text field the class shares into a texture shown as one image; or, when the
// font name is that of a bitmap font registered with this class, composed from its glyphs into a
// quad batch (HTML plays no part then).
//
// The box is an invisible quad (the hit area): the field's size, bounds and touch area. Changes
// mark the contents; they are drawn again at the next render, on "flatten", when textBounds is
// read, or at once by the html setter. Markup the native field does not understand shows as text
// (a lone "<" is a character, unknown tags are skipped).
//
// Links: every link of the HTML gets an invisible quad over its text, found in the laid-out plain
// text from the link's position on (two links with the same text get one each). A link whose
// text spans several formats (a coloured word inside the link) is not found and gets none. The
// quads lie in the native field's pixels, not moved by the vertical alignment. A tap ending on a
// link's quad hands the address to the desktop opener, which opens only http and https addresses
// and logs and ignores any other.
//
// The render scale is the engine's content scale factor divided by the ratio of the screen height
// in pixels to the stage height (GlobalData::s_mStage_Engine_h): this is a desktop build.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {
class Image;
class Quad;
class QuadBatch;
class Sprite;
}  // namespace engine::display
namespace engine::events { class TouchEvent; }
namespace engine::text { class BitmapFont; }
namespace platform::display { class BitmapData; }
namespace platform::text { class TextField; }

namespace com::pelvan::game::ui::element {

class HtmlTextField : public engine::display::DisplayObjectContainer {
public:
    using Rectangle = engine::display::DisplayObject::Rectangle;
    using LinkArea = std::pair<std::shared_ptr<engine::display::Quad>, std::string>;
    using BitmapFontMap = std::map<std::string, std::shared_ptr<engine::text::BitmapFont>>;
    static constexpr const char* BITMAP_FONT_DATA_NAME = "com.pelvan.game.ui.element.HtmlTextField.BitmapFonts";

    HtmlTextField(int width, int height, const std::string& text, bool html = false,
                  const std::string& fontName = "Verdana", double fontSize = 12, std::uint32_t color = 0,
                  bool bold = false);
    ~HtmlTextField() override;

    void dispose() override;
    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    void render(engine::core::RenderSupport& support, double parentAlpha) override;
    // Its children are new after a redraw, which comes as it draws.
    DrawnExtent drawnExtent() const override { return mRequiresRedraw ? DrawnExtent::Unknown : DrawnExtent::Children; }
    // The redraw its render would begin with.
    void prepareToDraw() override {
        if (mRequiresRedraw) redrawContents();
    }
    // Resize the box (the hit area), never scale the text; applied even when equal.
    void setWidth(double value) override;
    void setHeight(double value) override;

    // Draws the contents now (the native path or the glyph path) and clears the pending mark.
    void redrawContents();
    // The drawn text's bounds in the field's coordinates (drawn first when due); on the glyph path
    // the glyph batch's bounds.
    Rectangle textBounds();

    const std::string& text() const noexcept { return mText; }
    void setText(const std::string& value);
    // A null text is the empty text.
    void setText(std::nullptr_t) { setText(std::string()); }
    bool html() const noexcept { return mHtml; }
    // Draws at once when changed.
    void setHtml(bool value);
    const std::string& fontName() const noexcept { return mFontName; }
    // "mini" registers the engine's built-in bitmap font first when no font has that name.
    void setFontName(const std::string& value);
    double fontSize() const noexcept { return mFontSize; }
    void setFontSize(double value);
    std::uint32_t color() const noexcept { return mColor; }
    void setColor(std::uint32_t value);
    const std::string& hAlign() const noexcept { return mHAlign; }
    // "left", "center" or "right"; anything else raises ArgumentError and changes nothing.
    void setHAlign(const std::string& value);
    const std::string& vAlign() const noexcept { return mVAlign; }
    // "top", "center" or "bottom"; anything else raises ArgumentError and changes nothing.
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

    // For tests and tools.
    bool requiresRedraw() const noexcept { return mRequiresRedraw; }
    bool isRenderedText() const noexcept { return mIsRenderedText; }
    const std::shared_ptr<engine::display::Quad>& hitArea() const noexcept { return mHitArea; }
    const std::shared_ptr<engine::display::Image>& image() const noexcept { return mImage; }
    const std::shared_ptr<engine::display::QuadBatch>& quadBatch() const noexcept { return mQuadBatch; }
    // The link quads of the last drawing with their addresses, in the order of the links.
    const std::vector<LinkArea>& linkAreas() const noexcept { return mQuadDic; }

    // The class's own registry of bitmap fonts of the current GPU context, by the font's name.
    static void registerBitmapFont(const std::shared_ptr<engine::text::BitmapFont>& bitmapFont);
    static void unregisterBitmapFont(const std::string& name, bool dispose = true);
    static std::shared_ptr<engine::text::BitmapFont> getBitmapFont(const std::string& name);

protected:
    virtual void onFlatten();
    virtual void createRenderedContents();
    virtual void onLink(engine::events::TouchEvent* event);
    virtual void autoScaleNativeTextField(platform::text::TextField& textField);
    virtual void createComposedContents();
    virtual void updateBorder();

private:
    // Lays the text out in the shared native field and draws it into a new bitmap of the scaled
    // box; sets the text bounds and, for HTML, the link rectangles (native pixels).
    std::shared_ptr<platform::display::BitmapData> renderText(double scale, std::vector<Rectangle>* linkRects,
                                                              std::vector<std::string>* linkAddresses);
    void findLinks(platform::text::TextField& field, std::vector<Rectangle>& rects,
                   std::vector<std::string>& addresses);
    void clearLinkAreas();
    void markRedraw() noexcept { mRequiresRedraw = true; }
    static platform::text::TextField& nativeTextField();
    static BitmapFontMap& bitmapFonts();

    bool mHtml;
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
    bool mKerning = true;
    bool mRequiresRedraw = false;
    bool mIsRenderedText = true;
    std::unique_ptr<Rectangle> mTextBounds;
    std::vector<LinkArea> mQuadDic;
    std::shared_ptr<engine::display::Quad> mHitArea;
    std::shared_ptr<engine::display::Sprite> mBorder;
    std::shared_ptr<engine::display::Image> mImage;
    std::shared_ptr<engine::display::QuadBatch> mQuadBatch;
};

}  // namespace com::pelvan::game::ui::element
