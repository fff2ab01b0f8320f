/*
 * Shows text inside a fixed box by one of two paths: a native text field drawn into a texture,
 * with touch areas over its links, or glyph quads from a registered bitmap font. The path is
 * chosen when the font name is set. Setters mark the contents stale, and render, flattening or
 * textBounds then rebuild them, while setHtml rebuilds at once. An invisible quad holds the box
 * size and answers bounds queries. Each path removes what the other left behind before it builds
 * its own contents.
 */
#include "com/pelvan/game/ui/element/HtmlTextField.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "engine/core/ContextObject.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextBorder.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "platform/DesktopOpener.h"
#include "platform/Xml.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/geom/Matrix.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::element {

using engine::display::Image;
using engine::display::Quad;
using engine::display::QuadBatch;
using engine::events::Event;
using engine::events::TouchEvent;
using engine::text::BitmapFont;
using platform::text::StyledText;
using platform::text::TextFormat;

namespace {

// One link element of the markup read back: its address, the string form of its content, and
// where its run lies (paragraph, run) so that the runs of one link split by formats rejoin.
struct LinkRun {
    std::string href;
    std::string text;
    int paragraph;
    int run;
};

// Walks down through formatting elements until it meets a link and doesn't look inside that link.
// Runs are appended in document order, which the forward text search in findLinks depends on.
void collectLinks(const platform::XmlNode& node, int paragraph, int run, std::vector<LinkRun>& out) {
    for (const platform::XmlNode& child : node.children()) {
        if (child.name() == "A") out.push_back({child.attribute("HREF"), child.toString(), paragraph, run});
        else collectLinks(child, paragraph, run, out);
    }
}

// The byte offset where the last character of the UTF-8 text begins.
std::size_t lastCharacterByte(const std::string& utf8) {
    // Steps back over continuation bytes (10xxxxxx). For "aé", bytes 61 C3 A9, it passes A9 and
    // stops at C3, giving 1. An empty text gives 0.
    std::size_t i = utf8.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

}  // namespace

HtmlTextField::HtmlTextField(int width, int height, const std::string& text, bool html, const std::string& fontName,
                             double fontSize, std::uint32_t color, bool bold)
    : mHtml(html), mFontSize(fontSize), mColor(color), mText(text), mBold(bold) {
    // Goes through the setter, not the initialiser list, because the setter also picks the drawing
    // path.
    setFontName(fontName);
    mHitArea = std::make_shared<Quad>(width, height, 0xFFFFFF, true);
    // Unseen, but its geometry still gives the field its size.
    mHitArea->setAlpha(0);
    addChild(mHitArea);
    addEventListener(Event::FLATTEN, engine::events::listen(this, &HtmlTextField::onFlatten));
}

HtmlTextField::~HtmlTextField() = default;

void HtmlTextField::dispose() {
    // Has to name the same object and method as the constructor did, so that the listener is
    // matched.
    removeEventListener(Event::FLATTEN, engine::events::listen(this, &HtmlTextField::onFlatten));
    // The texture was made by this field, so it is released here, while the image still refers to
    // it.
    if (mImage && mImage->texture()) mImage->texture()->dispose();
    if (mQuadBatch) mQuadBatch->dispose();
    DisplayObjectContainer::dispose();
}

HtmlTextField::Rectangle HtmlTextField::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    // Text or link areas that reach beyond the box don't enlarge the bounds.
    return mHitArea->getBounds(targetSpace, resultRect);
}

void HtmlTextField::render(engine::core::RenderSupport& support, double parentAlpha) {
    // Drawing is put off until here, so several setter calls before a frame cost one rebuild.
    if (mRequiresRedraw) redrawContents();
    DisplayObjectContainer::render(support, parentAlpha);
}

void HtmlTextField::onFlatten() {
    // Flattening captures the contents as they are, so a pending change must be drawn before that.
    if (mRequiresRedraw) redrawContents();
}

void HtmlTextField::redrawContents() {
    if (mIsRenderedText) createRenderedContents();
    else createComposedContents();
    // Cleared last: if building throws, the contents stay marked and the next render tries again.
    mRequiresRedraw = false;
}

// --- native path ---------------------------------------------------------------------------

platform::text::TextField& HtmlTextField::nativeTextField() {
    // One native field serves all instances, so renderText must set each property it relies on and
    // can't be run from two threads at once.
    static platform::text::TextField field;
    return field;
}

void HtmlTextField::clearLinkAreas() {
    // Disposes the quads as well; they are rebuilt from scratch because a new layout can move, add
    // or drop links.
    for (auto& [quad, address] : mQuadDic) quad->removeFromParent(true);
    mQuadDic.clear();
}

void HtmlTextField::createRenderedContents() {
    clearLinkAreas();
    if (mQuadBatch) {
        mQuadBatch->removeFromParent(true);
        mQuadBatch.reset();
    }

    // The text is drawn in device pixels and the texture gets the same scale, so it keeps its size
    // in field units but stays sharp. A content scale of 2 with a stage factor of 0.5 gives 4. A
    // stage factor that is zero, negative or not finite is ignored, and an unusable result falls
    // back to 1.
    double scale = engine::core::Engine::contentScaleFactor();
    const double screenToStage = global::GlobalData::s_mStage_Engine_h;
    if (std::isfinite(screenToStage) && screenToStage > 0) scale /= screenToStage;
    if (!std::isfinite(scale) || scale <= 0) scale = 1;

    std::vector<Rectangle> linkRects;
    std::vector<std::string> linkAddresses;
    auto bitmap = renderText(scale, &linkRects, &linkAddresses);
    auto texture = engine::textures::Texture::fromBitmapData(bitmap, true, false, scale, "bgra", false);
    if (engine::textures::ConcreteTexture* root = texture->root()) {
        std::weak_ptr<DisplayObject> weak = weak_from_this();
        // Draws the text again when the texture has to be restored, since the bitmap isn't kept.
        // The weak pointer stops the texture from keeping the field alive, and the null lists
        // leave the existing link areas alone.
        root->setOnRestore([weak, scale, root] {
            auto self = weak.lock();
            if (!self) return;
            auto redrawn = static_cast<HtmlTextField*>(self.get())->renderText(scale, nullptr, nullptr);
            root->uploadBitmapData(*redrawn);
            redrawn->dispose();
        });
    }
    bitmap->dispose();

    if (!mImage) {
        mImage = std::make_shared<Image>(texture);
        mImage->setTouchable(false);
        addChild(mImage);
    } else {
        // The old texture goes before the new one is set, and the image is resized because the box
        // or scale may have changed since.
        if (mImage->texture()) mImage->texture()->dispose();
        mImage->setTexture(texture);
        mImage->readjustSize();
    }

    // The two lists run in parallel, one address per rectangle. The quads are added after the
    // image and so lie above it; they are invisible and only take touches.
    for (std::size_t i = 0; i < linkRects.size(); ++i) {
        const Rectangle& r = linkRects[i];
        auto quad = std::make_shared<Quad>(r.width, r.height, 0xF0F0F0, true);
        quad->setAlpha(0);
        quad->setX(r.x);
        quad->setY(r.y);
        quad->addEventListener(TouchEvent::TOUCH, engine::events::listen(this, &HtmlTextField::onLink));
        mQuadDic.emplace_back(quad, linkAddresses[i]);
        addChild(quad);
    }
}

std::shared_ptr<platform::display::BitmapData> HtmlTextField::renderText(double scale,
                                                                         std::vector<Rectangle>* linkRects,
                                                                         std::vector<std::string>* linkAddresses) {
    // The alignment goes into the format, so the native field places the lines horizontally
    // itself. Only the vertical alignment is left to the draw matrix below.
    TextFormat format(mFontName, mFontSize * scale, mColor, mBold, mItalic, mUnderline, "", "", mHAlign);
    format.kerning = mKerning;

    platform::text::TextField& field = nativeTextField();
    const double width = mHitArea->width() * scale;
    const double height = mHitArea->height() * scale;
    // Set before the text, because a default format applies to text put in afterwards.
    field.setDefaultTextFormat(format);
    field.setWidth(width);
    field.setHeight(height);
    field.setAntiAliasType("advanced");
    field.setSelectable(false);
    field.setMultiline(true);
    field.setWordWrap(true);
    if (mHtml) field.setHtmlText(mText);
    else field.setText(mText);

    // Embedded fonts first; a text they cannot show at all goes to the system's fonts. The links
    // are measured after this choice and after shrinking, with the fonts and sizes that draw them.
    field.setEmbedFonts(true);
    if (field.textWidth() == 0.0 || field.textHeight() == 0.0) field.setEmbedFonts(false);
    if (mAutoScale) autoScaleNativeTextField(field);
    if (mHtml && linkRects && linkAddresses) findLinks(field, *linkRects, *linkAddresses);

    const double textWidth = field.textWidth();
    const double textHeight = field.textHeight();
    // The horizontal offset only feeds the text bounds, not the drawing. With a width of 200 and a
    // text width of 120, centring gives 40. The 2 is the native field's inner margin.
    double xOffset = 0;
    if (mHAlign == "left") xOffset = 2;
    else if (mHAlign == "center") xOffset = (width - textWidth) / 2;
    else if (mHAlign == "right") xOffset = width - textWidth - 2;
    double yOffset = 0;
    if (mVAlign == "top") yOffset = 2;
    else if (mVAlign == "center") yOffset = (height - textHeight) / 2;
    else if (mVAlign == "bottom") yOffset = height - textHeight - 2;

    // A bitmap needs at least one pixel each way, so a box 0.4 wide still gets a width of 1.
    auto bitmap = std::make_shared<platform::display::BitmapData>(std::max(1, int(width)), std::max(1, int(height)),
                                                                  true, 0x0);
    // The native field already draws 2 pixels down, so that margin is taken off: "top" gives 0,
    // and a text 40 high centred in 100 gives 30 - 2 = 28. Truncating keeps the text on whole
    // pixels.
    const double drawShift = std::trunc(yOffset) - 2;
    const platform::geom::Matrix drawMatrix(1, 0, 0, 1, 0, drawShift);
    field.drawInto(*bitmap, &drawMatrix);
    // The link areas were measured in the native field; they cover the text where it is drawn,
    // in this field's own units.
    if (linkRects) {
        // With scale 2 and a shift of 28, a link at y 10 ends up at 38 / 2 = 19.
        for (Rectangle& r : *linkRects) r.setTo(r.x / scale, (r.y + drawShift) / scale, r.width / scale, r.height / scale);
    }
    // The field is shared, so this text isn't left in it.
    field.setText("");

    if (!mTextBounds) mTextBounds = std::make_unique<Rectangle>();
    // Kept in field units, so callers needn't know the drawing scale.
    mTextBounds->setTo(xOffset / scale, yOffset / scale, textWidth / scale, textHeight / scale);
    return bitmap;
}

// Reads the links from the markup that the native field gives back, finds each link's text in the
// plain text and takes the rectangle from the first and last character. The field must already
// hold its final text, fonts and sizes. Both lists grow together, so equal indexes belong
// together.
void HtmlTextField::findLinks(platform::text::TextField& field, std::vector<Rectangle>& rects,
                              std::vector<std::string>& addresses) {
    std::vector<LinkRun> linkRuns;
    try {
        // The markup can hold several paragraphs, and the parser needs a single root.
        const platform::XmlNode root = platform::XmlNode::parse("<HTML>" + field.htmlText() + "</HTML>");
        int paragraph = 0;
        for (const platform::XmlNode& block : root.children()) {
            // A paragraph, or a leading element around one.
            std::vector<platform::XmlNode> paragraphs =
                block.name() == "TEXTFORMAT" ? block.children("P") : std::vector<platform::XmlNode>{block};
            for (const platform::XmlNode& p : paragraphs) {
                int run = 0;
                // The run number rises for each child, linked or not, so consecutive numbers mean
                // that two links touch in the text.
                for (const platform::XmlNode& font : p.children()) collectLinks(font, paragraph, run++, linkRuns);
                ++paragraph;
            }
        }
    } catch (const platform::XmlError& e) {
        // Broken markup costs the touch areas only; the text is still drawn.
        platform::utils::trace(std::string("[HtmlTextField] links not read: ") + e.what());
        return;
    }

    const std::string plain = field.text();
    // Moves past each link found, so equal texts get separate places: in "Go or Go", with both
    // words linked, the first is found at 0 and the second at 6.
    std::size_t searchFrom = 0;
    for (std::size_t i = 0; i < linkRuns.size();) {
        // The runs of one link that the markup split by format: its text is markup, not found.
        std::size_t next = i + 1;
        while (next < linkRuns.size() && linkRuns[next].href == linkRuns[i].href &&
               linkRuns[next].paragraph == linkRuns[next - 1].paragraph && linkRuns[next].run == linkRuns[next - 1].run + 1)
            ++next;
        const bool nested = next - i > 1;
        const LinkRun& link = linkRuns[i];
        // Moved on before the checks, so that a continue can't repeat the same run.
        i = next;
        if (nested || link.text.empty()) continue;
        const std::size_t found = plain.find(link.text, searchFrom);
        if (found == std::string::npos) continue;
        // The search gives byte offsets, but the field counts characters: in "é go" the link "go"
        // starts at byte 3 but at index 2, and its last letter is at index 3.
        const int first = StyledText::unitsOf(plain.substr(0, found));
        const int last = StyledText::unitsOf(plain.substr(0, found + lastCharacterByte(link.text)));
        const auto a = field.getCharBoundaries(first);
        const auto b = field.getCharBoundaries(last);
        if (!a || !b) continue;
        // From the first character's left side to the last one's right side: x 10 and x 50 with
        // width 8 give 48.
        const double w = b->x - a->x + b->width;
        searchFrom = found + link.text.size();
        if (w == 0 || a->height == 0) continue;
        rects.emplace_back(a->x, a->y, w, a->height);
        addresses.push_back(link.href);
    }
}

void HtmlTextField::autoScaleNativeTextField(platform::text::TextField& textField) {
    // Text is never drawn larger than the native field draws it, so shrinking starts there (a size of
    // infinity would never shrink).
    const double given = textField.defaultTextFormat().size;
    double size = std::isfinite(given) ? std::min(given, TextFormat::MAX_DRAWN_SIZE) : TextFormat::MAX_DRAWN_SIZE;
    // The 4 is the margin of 2 on both sides. A field 34 high leaves 30, so a size of 40.5 drops
    // by ceil(10.5) = 11 to 29.5 before the loop starts.
    const double maxWidth = std::trunc(textField.width() - 4);
    const double maxHeight = std::trunc(textField.height() - 4);
    // A line is taller than its size, so no size above the box's height fits: go there at once, on
    // the same steps of 1 that the loop takes.
    if (size > maxHeight && maxHeight > 4) size -= std::ceil(size - maxHeight);
    TextFormat format = textField.defaultTextFormat();
    // The whole default format but the link members: links keep their addresses.
    const unsigned members = TextFormat::ALL & ~(TextFormat::URL | TextFormat::TARGET);
    // Each pass applies the current size and then lowers it, so the starting size is tried as
    // well. From 6.5 it tries 6.5, 5.5 and 4.5, then stops at 3.5; the text may still overflow at
    // that point.
    while (textField.textWidth() > maxWidth || textField.textHeight() > maxHeight) {
        if (size <= 4) break;
        format.size = size;
        if (textField.length() > 0) textField.setTextFormat(format, 0, textField.length(), members);
        size -= 1;
    }
}

void HtmlTextField::onLink(TouchEvent* event) {
    // The listener sits on the link quads, so the current target is the quad that was touched.
    auto* target = dynamic_cast<DisplayObject*>(event->currentTarget());
    if (!target) return;
    const auto touch = event->getTouch(target);
    // Acts on release only, so one tap opens the address once.
    if (!touch || touch->phase() != engine::events::TouchPhase::ENDED) return;
    for (const auto& [quad, address] : mQuadDic) {
        if (quad.get() != target) continue;
        platform::DesktopOpener::openWebAddress(address);
        return;
    }
}

// --- glyph path ----------------------------------------------------------------------------

void HtmlTextField::createComposedContents() {
    // Link areas belong to the native path alone. Here the text goes to the font as it stands,
    // whether or not the html flag is set.
    if (mImage) {
        mImage->removeFromParent(true);
        mImage.reset();
    }
    clearLinkAreas();
    const std::shared_ptr<BitmapFont> font = getBitmapFont(mFontName);
    // Reached when the font was unregistered after its name had been set on this field.
    if (!font) throw platform::errors::Error("Bitmap font not registered: " + mFontName);
    if (!mQuadBatch) {
        mQuadBatch = std::make_shared<QuadBatch>();
        mQuadBatch->setTouchable(false);
        addChild(mQuadBatch);
    } else {
        // Empties the batch for reuse; otherwise the new glyphs would be added to the old ones.
        mQuadBatch->reset();
    }
    font->fillQuadBatch(*mQuadBatch, mHitArea->width(), mHitArea->height(), mText, mFontSize, mColor, mHAlign,
                        mVAlign, mAutoScale, mKerning);
    // Tells textBounds to measure the glyphs instead of returning the native path's values.
    mTextBounds.reset();
}

// --- border --------------------------------------------------------------------------------

void HtmlTextField::setBorder(bool value) {
    if (engine::text::TextBorder::set(*this, mBorder, value)) updateBorder();
}

void HtmlTextField::updateBorder() {
    // The border follows the box size and the text colour, so the setters of all three call this.
    if (mBorder) engine::text::TextBorder::layout(*mBorder, mHitArea->width(), mHitArea->height(), mColor);
}

// --- size and bounds -------------------------------------------------------------------------

void HtmlTextField::setWidth(double value) {
    // Resizes the box alone, so the text is laid out anew instead of being stretched.
    mHitArea->setWidth(value);
    markRedraw();
    updateBorder();
}

void HtmlTextField::setHeight(double value) {
    mHitArea->setHeight(value);
    markRedraw();
    updateBorder();
}

HtmlTextField::Rectangle HtmlTextField::textBounds() {
    // A pending change has to be drawn first, or the bounds would be those of the old text.
    if (mRequiresRedraw) redrawContents();
    if (!mTextBounds) {
        // Measured in the batch's own space on each call, as the glyph path stores no bounds.
        const Rectangle bounds = mQuadBatch ? mQuadBatch->getBounds(mQuadBatch.get()) : Rectangle();
        return bounds;
    }
    return *mTextBounds;
}

// --- properties ------------------------------------------------------------------------------

void HtmlTextField::setText(const std::string& value) {
    if (value == mText) return;
    mText = value;
    markRedraw();
}

void HtmlTextField::setHtml(bool value) {
    if (value == mHtml) return;
    mHtml = value;
    // Draws at once, so on the glyph path a missing font throws from this setter.
    redrawContents();
}

void HtmlTextField::setFontName(const std::string& value) {
    if (value == mFontName) return;
    // Registered on demand and before the path is chosen below, so that this name always leads to
    // the glyph path.
    if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI))
        registerBitmapFont(std::make_shared<BitmapFont>());
    mFontName = value;
    markRedraw();
    // Decided only when the name changes. A bitmap font registered later under the current name
    // isn't picked up, and setting the same name again returns early, so register fonts first.
    mIsRenderedText = !getBitmapFont(value);
}

void HtmlTextField::setFontSize(double value) {
    if (value == mFontSize) return;
    mFontSize = value;
    markRedraw();
}

void HtmlTextField::setColor(std::uint32_t value) {
    if (value == mColor) return;
    mColor = value;
    updateBorder();
    markRedraw();
}

void HtmlTextField::setHAlign(const std::string& value) {
    // Checked before anything is stored, so a bad value throws and leaves the field unchanged.
    if (!engine::utils::HAlign::isValid(value))
        throw platform::errors::ArgumentError("Invalid horizontal align: " + value);
    if (value == mHAlign) return;
    mHAlign = value;
    markRedraw();
}

void HtmlTextField::setVAlign(const std::string& value) {
    if (!engine::utils::VAlign::isValid(value))
        throw platform::errors::ArgumentError("Invalid vertical align: " + value);
    if (value == mVAlign) return;
    mVAlign = value;
    markRedraw();
}

// Setting the value already held does nothing, which spares a redraw.
#define ZAV_HTML_BOOL_SETTER(Name, member) \
    void HtmlTextField::Name(bool value) { \
        if (value == member) return;       \
        member = value;                    \
        markRedraw();                      \
    }
ZAV_HTML_BOOL_SETTER(setBold, mBold)
ZAV_HTML_BOOL_SETTER(setItalic, mItalic)
ZAV_HTML_BOOL_SETTER(setUnderline, mUnderline)
ZAV_HTML_BOOL_SETTER(setKerning, mKerning)
ZAV_HTML_BOOL_SETTER(setAutoScale, mAutoScale)
#undef ZAV_HTML_BOOL_SETTER

// --- registry --------------------------------------------------------------------------------

// Fonts hold textures of one GPU context, so the registry lives with the context (a registry of
// its own, apart from the engine text field's).
HtmlTextField::BitmapFontMap& HtmlTextField::bitmapFonts() {
    // Used while there is no context object; fonts registered here aren't found once the context
    // supplies its own map.
    static BitmapFontMap fallback;
    BitmapFontMap* fonts = engine::core::currentContextObject<BitmapFontMap>(BITMAP_FONT_DATA_NAME);
    return fonts ? *fonts : fallback;
}

void HtmlTextField::registerBitmapFont(const std::shared_ptr<BitmapFont>& bitmapFont) {
    // Null is ignored. A font of the same name is replaced without being disposed.
    if (bitmapFont) bitmapFonts()[bitmapFont->name()] = bitmapFont;
}

void HtmlTextField::unregisterBitmapFont(const std::string& name, bool dispose) {
    auto& fonts = bitmapFonts();
    const auto it = fonts.find(name);
    if (it == fonts.end()) return;
    // Disposed even if others still hold the pointer; pass false to keep the font usable
    // elsewhere.
    if (dispose && it->second) it->second->dispose();
    fonts.erase(it);
}

std::shared_ptr<BitmapFont> HtmlTextField::getBitmapFont(const std::string& name) {
    auto& fonts = bitmapFonts();
    // Looked up with find, since indexing would add an empty entry for an unknown name.
    const auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}


}  // namespace com::pelvan::game::ui::element
