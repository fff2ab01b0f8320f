/*
 * Reads bitmap-font XML into a glyph table and lays text out with it. The layout in arrangeChars
 * works in unscaled font units, breaks lines, may repeat itself at smaller sizes, and at the end
 * aligns the records and scales them to the box. fillQuadBatch and createSprite consume that
 * result at once, because records, lines and result are members that the next layout overwrites. A
 * single helper image is pointed at one glyph after another to fill a batch, and it also keeps the
 * font's smoothing.
 */
#include "engine/text/BitmapFont.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/text/BitmapChar.h"
#include "engine/text/MiniBitmapFont.h"
#include "engine/textures/Texture.h"
#include "engine/utils/LenientNumber.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"
#include "platform/utils/Utf8.h"

namespace engine::text {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double readDecimal(const std::string& text) { return utils::readLeadingNumber(text); }

int readWhole(const std::string& text) { return utils::readLeadingInteger(text); }

// The font size of the next auto-scale pass after one at fontSize (above 3) that did not finish:
// one less, or, when that pass laid out nothing because one line is higher than the box (laidOut
// false), the first of the sizes fontSize - 1, fontSize - 2, ... at which a line fits (fitting: the
// largest size at which it does), since the passes in between would lay out nothing either.
// Answers fontSize itself when no further pass can lay out anything: no line fits at any size the
// steps reach (they end at the first size of 3 or below), or subtracting 1 no longer changes it.
double nextAutoScaleSize(double fontSize, bool laidOut, double fitting) {
    const double oneLess = fontSize - 1;
    if (laidOut) return oneLess;
    if (!(fitting >= 0)) return fontSize;  // NaN too: a size, line height or box height that never fits
    // The steps keep the fractional part of the size (none for sizes of 2^52 and more, or infinity).
    const double fraction = std::isfinite(fontSize) ? fontSize - std::floor(fontSize) : 0.0;
    // With a size of 20.5 the steps run 19.5, 18.5 and so on and end at 2.5; with a whole size
    // they end at 3.
    const double last = std::floor(3 - fraction) + fraction;  // the last size the steps reach
    double target = std::floor(fitting - fraction) + fraction;
    if (target < last) return fontSize;
    // One step above it, in case rounding put the fitting size just below the true one.
    if (target + 1 < oneLess) target += 1;
    // Size 20.5 with a fitting size of 12.3 gives target 11.5, raised to 12.5 as the rounding
    // margin. If no line fits at 12.5, the next call answers 11.5.
    return std::min(oneLess, target);
}

}  // namespace

BitmapFont::BitmapFont() : BitmapFont(MiniBitmapFont::texture(), &MiniBitmapFont::xml()) {}

BitmapFont::BitmapFont(std::shared_ptr<textures::Texture> texture, const platform::XmlNode* fontXml)
    : mTexture(std::move(texture)) {
    // Has to exist before the XML is parsed, since parsing may switch its smoothing to "none".
    mHelperImage = std::make_shared<display::Image>(mTexture);
    if (fontXml && !fontXml->empty()) parseFontXml(*fontXml);
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::dispose() {
    // The glyph textures are regions of this one, so they lose their pixels with it; the glyph
    // table itself stays.
    if (mTexture) mTexture->dispose();
    mDisposed = true;
}

const std::string& BitmapFont::smoothing() const { return mHelperImage->smoothing(); }
void BitmapFont::setSmoothing(const std::string& value) { mHelperImage->setSmoothing(value); }

void BitmapFont::parseFontXml(const platform::XmlNode& fontXml) {
    // Dividing by the texture scale turns pixels into points: at scale 2 an xadvance of 18 is
    // stored as 9.
    const double scale = mTexture->scale();
    const platform::geom::Rectangle* frame = mTexture->frame();
    const double frameX = frame ? frame->x : 0.0;
    const double frameY = frame ? frame->y : 0.0;

    const platform::XmlNode info = fontXml.child("info");
    const platform::XmlNode common = fontXml.child("common");
    mName = info.attribute("face");
    mSize = readDecimal(info.attribute("size")) / scale;
    mLineHeight = readDecimal(common.attribute("lineHeight")) / scale;
    mBaseline = readDecimal(common.attribute("base")) / scale;
    if (info.hasAttribute("smooth") && info.attribute("smooth") == "0") mHelperImage->setSmoothing("none");
    // A size of 0 becomes 16 and a negative one loses its sign, so -24 at scale 2 ends as 12. The
    // layout divides by mSize, so 0 must not remain.
    if (mSize <= 0) {
        platform::utils::trace("[Engine] Warning: invalid font size in '" + mName + "' font.");
        mSize = mSize == 0.0 ? 16.0 : -mSize;
    }
    for (const platform::XmlNode& chars : fontXml.children("chars")) {
        for (const platform::XmlNode& c : chars.children("char")) {
            const int id = readWhole(c.attribute("id"));
            const double xOffset = readDecimal(c.attribute("xoffset")) / scale;
            const double yOffset = readDecimal(c.attribute("yoffset")) / scale;
            const double xAdvance = readDecimal(c.attribute("xadvance")) / scale;
            const platform::geom::Rectangle region(
                readDecimal(c.attribute("x")) / scale + frameX, readDecimal(c.attribute("y")) / scale + frameY,
                readDecimal(c.attribute("width")) / scale, readDecimal(c.attribute("height")) / scale);
            auto texture = textures::Texture::fromTexture(mTexture, &region, nullptr, false);
            addChar(id, std::make_shared<BitmapChar>(id, std::move(texture), xOffset, yOffset, xAdvance));
        }
    }
    // Runs after all glyphs are in the table, because a pair is stored in its second glyph and is
    // dropped when that glyph is missing. For "A" followed by "V" the amount goes into V's glyph
    // under A's code, which is how arrangeChars asks for it.
    for (const platform::XmlNode& kernings : fontXml.children("kernings")) {
        for (const platform::XmlNode& k : kernings.children("kerning")) {
            const int first = readWhole(k.attribute("first"));
            const int second = readWhole(k.attribute("second"));
            const double amount = readDecimal(k.attribute("amount")) / scale;
            if (BitmapChar* c = getChar(second)) c->addKerning(first, amount);
        }
    }
}

// The pointer is borrowed from mChars, and layout records keep such pointers, so a glyph has to
// stay in the font while a layout is in use.
BitmapChar* BitmapFont::getChar(int charID) const {
    const auto it = mChars.find(charID);
    return it == mChars.end() ? nullptr : it->second.get();
}

void BitmapFont::addChar(int charID, std::shared_ptr<BitmapChar> bitmapChar) { mChars[charID] = std::move(bitmapChar); }

CharLocation* BitmapFont::takeLocation(const BitmapChar* character) {
    // Records are allocated one by one, so growing the pool does not move them and the pointers
    // already in mLines stay valid.
    if (mNextLocation == mCharLocations.size()) mCharLocations.push_back(std::make_unique<CharLocation>());
    CharLocation* location = mCharLocations[mNextLocation++].get();
    location->char_ = character;
    // A reused record still has the numbers of an earlier layout; NaN marks them as not set yet.
    location->scale = location->x = location->y = kNaN;
    return location;
}

const std::vector<CharLocation*>& BitmapFont::arrangeChars(double width, double height, const std::string& text,
                                                           double fontSize, const std::string& hAlign,
                                                           const std::string& vAlign, bool autoScale, bool kerning) {
    mResult.clear();
    mNextLocation = 0;
    if (text.empty()) return mResult;
    // Glyphs are looked up by 16-bit unit, so a character beyond U+FFFF is looked up as two
    // surrogates.
    platform::utils::toUtf16(text, mCodes);
    const int numChars = int(mCodes.size());

    // A negative size is a multiple of the font's own: with mSize 8, -1 gives 8 and -2 gives 16.
    if (fontSize < 0) fontSize *= -mSize;

    std::size_t numLines = 0;
    // Hands out the next line, emptied but with its capacity kept. Adding to mLines may move the
    // line vectors, so callers must go on with the returned reference and drop the earlier one.
    auto newLine = [&]() -> std::vector<CharLocation*>& {
        if (numLines == mLines.size()) mLines.emplace_back();
        std::vector<CharLocation*>& line = mLines[numLines++];
        line.clear();
        return line;
    };

    bool finished = false;
    int passes = 0;
    double scale = 1;
    double containerWidth = 0;
    double containerHeight = 0;
    double currentY = 0;

    while (!finished) {
        // Each pass starts from nothing and takes the same pool records again.
        numLines = 0;
        mNextLocation = 0;
        // The box is converted to font units instead of scaling every glyph: for size 28 with
        // mSize 14 the scale is 2, and a box 200 wide counts as 100.
        scale = fontSize / mSize;
        containerWidth = width / scale;
        containerHeight = height / scale;
        currentY = 0;

        // When not even one line fits, the pass lays out nothing and numLines stays 0.
        if (mLineHeight <= containerHeight) {
            int lastWhiteSpace = -1;
            // The index in the current line of the record of that white space.
            int lastWhiteSpaceRecord = -1;
            int lastCharID = -1;
            double currentX = 0;
            std::vector<CharLocation*>* currentLine = &newLine();

            for (int i = 0; i < numChars; ++i) {
                bool lineFull = false;
                const int charID = mCodes[std::size_t(i)];
                const BitmapChar* bitmapChar = getChar(charID);

                // CR and LF each end a line, so a CR LF pair leaves an empty line in between.
                if (charID == CHAR_NEWLINE || charID == CHAR_CARRIAGE_RETURN) {
                    lineFull = true;
                } else if (!bitmapChar) {
                    // A missing character takes no room and leaves lastCharID alone, so its
                    // neighbours are kerned against each other.
                    platform::utils::trace("[Engine] Missing character: " + std::to_string(charID));
                } else {
                    // Reached only with a glyph present: a space or tab that the font lacks is no
                    // place to break.
                    if (charID == CHAR_SPACE || charID == CHAR_TAB) {
                        lastWhiteSpace = i;
                        lastWhiteSpaceRecord = int(currentLine->size());
                    }
                    if (kerning) currentX += bitmapChar->getKerning(lastCharID);

                    CharLocation* location = takeLocation(bitmapChar);
                    location->x = currentX + bitmapChar->xOffset();
                    location->y = currentY + bitmapChar->yOffset();
                    currentLine->push_back(location);

                    currentX += bitmapChar->xAdvance();
                    lastCharID = charID;

                    if (location->x + bitmapChar->width() > containerWidth) {
                        // With auto-scaling, a word that fills a line alone ends the pass
                        // unfinished, so that a smaller size is tried before the word is cut.
                        if (autoScale && lastWhiteSpace == -1) {
                            --numLines;  // the unfinished line is not kept
                            break;
                        }
                        // Take back the records placed after the white space (all of them are
                        // glyphs: a missing character leaves none), or the one that passed the box.
                        const std::size_t numCharsToRemove =
                            lastWhiteSpace == -1 ? 1 : currentLine->size() - 1 - std::size_t(lastWhiteSpaceRecord);
                        // For "ab cd" overflowing at d, the space is record 2 of 5, so 5 - 1 - 2 =
                        // 2 records go (c and d). The index returns to the space and the next line
                        // starts with c.
                        currentLine->resize(currentLine->size() - numCharsToRemove);
                        // Not even one glyph fits the width. Going on would put the same glyph at
                        // the head of line after line.
                        if (currentLine->empty()) {
                            --numLines;
                            break;
                        }
                        // One step back makes the loop place the overflowing glyph again, on the
                        // next line.
                        if (lastWhiteSpace == -1) i -= 1;
                        else i = lastWhiteSpace;
                        lineFull = true;
                    }
                }

                // Tested after the index may have been moved back, so text that still has to be
                // wrapped does not count as finished. A newline as the last character adds no
                // line.
                if (i == numChars - 1) {
                    finished = true;  // the current line is already in the list
                } else if (lineFull) {
                    // The white space at which the line broke is removed, so that it does not
                    // count in right or centre alignment.
                    if (lastWhiteSpace == i && !currentLine->empty()) currentLine->pop_back();
                    // The next line would end at currentY + 2 * mLineHeight. With a line height of
                    // 10 and a box of 25, the second line ends at 20 and fits, while a third would
                    // end at 30; the rest of the text is then left out of this pass.
                    if (currentY + 2 * mLineHeight <= containerHeight) {
                        currentLine = &newLine();
                        currentX = 0;
                        currentY += mLineHeight;
                        lastWhiteSpace = -1;
                        lastWhiteSpaceRecord = -1;
                        // The first glyph of a line has no neighbour to be kerned against.
                        lastCharID = -1;
                    } else {
                        break;
                    }
                }
            }
        }

        // Leaving here keeps the pass just made, even an incomplete one. The negated comparison
        // also stops on a NaN size.
        if (!autoScale || finished || !(fontSize > 3) || ++passes >= MAX_AUTO_SCALE_PASSES) break;
        const bool laidOut = mLineHeight <= containerHeight;
        // The last argument is the size at which one line exactly fills the height: 20 * 14 / 28 =
        // 10 for a box of 20, mSize 14 and a line height of 28.
        const double next = nextAutoScaleSize(fontSize, laidOut, height * mSize / mLineHeight);
        if (!(next < fontSize)) break;  // nothing smaller can fit, or no smaller size exists
        fontSize = next;
    }

    const double bottom = currentY + mLineHeight;
    double yOffset = 0;
    // Offsets are cut to whole font units, not whole screen pixels, as the scale is applied later.
    if (vAlign == "bottom") yOffset = std::trunc(containerHeight - bottom);
    else if (vAlign == "center") yOffset = std::trunc((containerHeight - bottom) / 2);

    for (std::size_t l = 0; l < numLines; ++l) {
        const std::vector<CharLocation*>& line = mLines[l];
        if (line.empty()) continue;
        const CharLocation* last = line.back();
        // Recovers the pen position after the last glyph: x 52 with an xOffset of 2 and an
        // xAdvance of 10 ends at 60. Alignment thus counts the advance, not the glyph's drawn
        // edge.
        const double right = last->x - last->char_->xOffset() + last->char_->xAdvance();
        double xOffset = 0;
        if (hAlign == "right") xOffset = std::trunc(containerWidth - right);
        else if (hAlign == "center") xOffset = std::trunc((containerWidth - right) / 2);
        for (CharLocation* location : line) {
            // From here on the record is in box units; mOffsetX and mOffsetY are added before
            // scaling and so grow with the text.
            location->x = scale * (location->x + xOffset + mOffsetX);
            location->y = scale * (location->y + yOffset + mOffsetY);
            location->scale = scale;
            // Glyphs without area, as spaces often are, have done their part in the spacing and
            // need no quad.
            if (location->char_->width() > 0 && location->char_->height() > 0) mResult.push_back(location);
        }
    }
    return mResult;
}

void BitmapFont::fillQuadBatch(display::QuadBatch& quadBatch, double width, double height, const std::string& text,
                               double fontSize, std::uint32_t color, const std::string& hAlign,
                               const std::string& vAlign, bool autoScale, bool kerning) {
    const std::vector<CharLocation*>& charLocations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    mHelperImage->setColor(color);
    // Checked before the first quad is added; exactly 8192 glyphs still pass.
    if (charLocations.size() > std::size_t(MAX_GLYPHS_PER_BATCH))
        throw platform::errors::ArgumentError("Bitmap Font text is limited to 8192 characters.");
    for (const CharLocation* location : charLocations) {
        mHelperImage->setTexture(location->char_->texture());
        // Must follow the texture change, or the quad would keep the previous glyph's size.
        mHelperImage->readjustSize();
        mHelperImage->setX(location->x);
        mHelperImage->setY(location->y);
        mHelperImage->setScaleY(location->scale);
        mHelperImage->setScaleX(location->scale);
        quadBatch.addImage(*mHelperImage);
    }
}

std::shared_ptr<display::Sprite> BitmapFont::createSprite(double width, double height, const std::string& text,
                                                          double fontSize, std::uint32_t color,
                                                          const std::string& hAlign, const std::string& vAlign,
                                                          bool autoScale, bool kerning) {
    const std::vector<CharLocation*>& charLocations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    // Positions are copied into separate images, so the sprite outlives the next layout. The
    // batch's glyph limit does not apply here.
    auto sprite = std::make_shared<display::Sprite>();
    for (const CharLocation* location : charLocations) {
        auto image = location->char_->createImage();
        image->setX(location->x);
        image->setY(location->y);
        image->setScaleY(location->scale);
        image->setScaleX(location->scale);
        image->setColor(color);
        sprite->addChild(image);
    }
    return sprite;
}

}  // namespace engine::text
