/*
 * Pairs a sprite, which draws the border, with a stage text that holds the text and takes the
 * input. Setters either forward to the stage text or store a value and call render, which measures
 * the font, derives the height, moves the view port and redraws the border. Nothing is laid out
 * off the stage: values set there are kept and take effect when addedToStage triggers a render.
 * Freezing draws field and border into a bitmap child and hides the live field until unfreeze.
 */
#include "native/text/NativeText.h"

#include <cmath>

#include "platform/Host.h"
#include "platform/Value.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Matrix.h"
#include "platform/text/StageText.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace native::text {

using platform::geom::Rectangle;

namespace {

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
double nearest(double v) { return std::floor(v + 0.5); }

}  // namespace

// The sprite's own stage events drive the attaching and detaching of the stage text. Whether it is
// multiline is settled here from the line count, as an option of its construction.
NativeText::NativeText(unsigned lines) : numberOfLines(lines) {
    Sprite::addEventListener("addedToStage", [this](platform::events::Event&) { onAddedToStage(); });
    Sprite::addEventListener("removedFromStage", [this](platform::events::Event&) { onRemoveFromStage(); });
    platform::Value options = platform::Value::newObject();
    options.set("multiline", numberOfLines > 1);
    st = std::make_shared<platform::text::StageText>(options);
}

NativeText::~NativeText() { st->dispose(); }

// The types listed here never reach the sprite's dispatcher through addEventListener, so a focusIn
// listener hears the text field, not the sprite.
bool NativeText::isEventTypeStageTextSpecific(std::string_view type) {
    return type == "change" || type == "focusIn" || type == "focusOut" || type == "keyDown" || type == "keyUp" ||
           type == "softKeyboardActivate" || type == "softKeyboardActivating" || type == "softKeyboardDeactivate";
}

NativeText::ListenerId NativeText::addEventListener(std::string_view type, Listener listener, bool useCapture,
                                                    int priority, bool useWeakReference) {
    if (isEventTypeStageTextSpecific(type))
        return st->addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
    return Sprite::addEventListener(type, std::move(listener), useCapture, priority, useWeakReference);
}

// Ids belong to one dispatcher, so the type must be the one given when adding; it alone decides
// where the id is looked up.
void NativeText::removeEventListener(std::string_view type, ListenerId id, bool useCapture) {
    if (isEventTypeStageTextSpecific(type)) st->removeEventListener(type, id, useCapture);
    else Sprite::removeEventListener(type, id, useCapture);
}

void NativeText::setAutoCapitalize(const std::string& value) { st->setAutoCapitalize(value); }
void NativeText::setAutoCorrect(bool value) { st->setAutoCorrect(value); }
void NativeText::setColor(std::uint32_t value) { st->setColor(value); }
void NativeText::setDisplayAsPassword(bool value) { st->setDisplayAsPassword(value); }
void NativeText::setEditable(bool value) { st->setEditable(value); }
// Family, posture and weight also enter the line measurement, but only font size renders at once;
// the others show in height and view port from the next render on.
void NativeText::setFontFamily(const std::string& value) { st->setFontFamily(value); }
void NativeText::setFontPosture(const std::string& value) { st->setFontPosture(value); }
void NativeText::setFontWeight(const std::string& value) { st->setFontWeight(value); }
void NativeText::setLocale(const std::string& value) { st->setLocale(value); }
void NativeText::setMaxChars(int value) { st->setMaxChars(value); }
void NativeText::setRestrict(const std::string& value) { st->setRestrict(value); }
void NativeText::setReturnKeyLabel(const std::string& value) { st->setReturnKeyLabel(value); }
void NativeText::setSoftKeyboardType(const std::string& value) { st->setSoftKeyboardType(value); }
std::string NativeText::text() const { return st->text(); }
void NativeText::setText(const std::string& value) { st->setText(value); }
void NativeText::setTextAlign(const std::string& value) { st->setTextAlign(value); }
int NativeText::selectionActiveIndex() const { return st->selectionActiveIndex(); }
int NativeText::selectionAnchorIndex() const { return st->selectionAnchorIndex(); }
bool NativeText::multiline() const { return st->multiline(); }
void NativeText::setVisible(bool value) { st->setVisible(value); }

void NativeText::setBorderThickness(unsigned value) {
    _borderThickness = value;
    render();
}

void NativeText::setBorderColor(unsigned value) {
    _borderColor = value;
    render();
}

void NativeText::setBorderCornerSize(unsigned value) {
    _borderCornerSize = value;
    render();
}

// The render drops the cached line metrics, so the new size is measured before the height is
// computed.
void NativeText::setFontSize(unsigned value) {
    st->setFontSize(int(value));
    render();
}

void NativeText::setWidth(double value) {
    // The field is unsigned: NaN and negative widths are 0, others whole pixels toward zero.
    _width = std::isfinite(value) && value > 0 ? unsigned(std::min(std::trunc(value), 4294967295.0))
                                               : (value == INFINITY ? 4294967295u : 0u);
    render();
}

void NativeText::setHeight(double) {}

// The sprite moves first, because render reads x() to place the view port.
void NativeText::setX(double value) {
    Sprite::setX(value);
    render();
}

void NativeText::setY(double value) {
    Sprite::setY(value);
    render();
}

void NativeText::assignFocus() { st->assignFocus(); }

void NativeText::selectRange(int anchorIndex, int activeIndex) { st->selectRange(anchorIndex, activeIndex); }

void NativeText::onAddedToStage() {
    // Back on the stage (also after a removal): the field shows again in place.
    st->setStage(stage());
    render();
}

void NativeText::onRemoveFromStage() {
    // The field goes with the sprite but is kept, with its text and settings, for its return.
    st->setStage(nullptr);
}

// Measures a throwaway text field with the stage text's font settings and keeps the result until
// render resets it, so the calls within one render share one measurement.
double NativeText::getTotalFontHeight() {
    if (!lineMetric) {
        platform::text::TextField field;
        platform::text::TextFormat format(st->fontFamily(), st->fontSize());
        format.bold = st->fontWeight() == "bold";
        format.italic = st->fontPosture() == "italic";
        field.setDefaultTextFormat(format);
        field.setText("QQQ");
        lineMetric = field.getLineMetrics(0);
    }
    return lineMetric->ascent + lineMetric->descent;
}

// Line heights, the border on both sides and 4 pixels more, with the fraction cut off: 2 lines of
// 20 with a border of 3 give 40 + 6 + 4 = 50.
void NativeText::calculateHeight() {
    const double h = numberOfLines * getTotalFontHeight() + 2.0 * _borderThickness + 4;
    _height = h > 0 && std::isfinite(h) ? unsigned(h) : 0u;
}

// The area inside the border, in the coordinates of the sprite's parent. Each line gets its font
// height plus the excess of that height over the font size: 2 lines of height 20 at size 16 give 2
// x (20 + 4) = 48. A width of 200 with a border of 2 gives 195. The width can come out negative
// here; render limits it.
Rectangle NativeText::getViewPortRectangle() {
    const double H = getTotalFontHeight();
    const double bt = _borderThickness;
    const double w = nearest(_width - 2.5 * bt);
    const double h = nearest(numberOfLines * (H + (H - st->fontSize())));
    return Rectangle(x() + bt, y() + bt, w, h);
}

// Takes the target as a parameter, so render can draw on this sprite and freeze on a temporary
// one.
void NativeText::drawBorder(platform::display::Sprite& s) {
    if (_borderThickness == 0) {
        // No border: an earlier one goes.
        s.graphics().clear();
        return;
    }
    auto& g = s.graphics();
    g.clear();
    g.lineStyle(_borderThickness, _borderColor, 1, false, "normal", {}, {}, 3);
    g.drawRoundRect(0, 0, double(_width) - _borderThickness, _height, _borderCornerSize, _borderCornerSize);
    g.endFill();
}

// The reset must come before the height and the view port, which both use the line metrics;
// otherwise they would keep an earlier font's size.
void NativeText::render() {
    if (!stage()) return;
    lineMetric.reset();
    calculateHeight();
    Rectangle viewPort = getViewPortRectangle();
    // A field narrower than its border has no room: an empty view port.
    if (viewPort.width < 0) viewPort.width = 0;
    if (viewPort.height < 0) viewPort.height = 0;
    st->setViewPort(viewPort);
    drawBorder(*this);
}

// The picture takes its size from the view port of the last render. One under a pixel wide or high
// throws before anything changes, so an earlier picture and the live field stay as they were.
void NativeText::freeze() {
    const Rectangle r = getViewPortRectangle();
    auto border = std::make_shared<platform::display::Sprite>();
    drawBorder(*border);
    const Rectangle vp = st->viewPort();
    if (vp.width < 1 || vp.height < 1) throw platform::errors::ArgumentError("Invalid BitmapData.", 2015);
    auto data = std::make_shared<platform::display::BitmapData>(int(vp.width), int(vp.height));
    st->drawViewPortToBitmapData(data.get());
    // The picture's origin is the view port's corner, not the sprite's, so the border is moved
    // back by its thickness: with a border of 2 the shift is (-2, -2), and the bitmap is then
    // placed at (2, 2) in the sprite. The border is drawn after the text and lies over it.
    const platform::geom::Matrix shift(1, 0, 0, 1, x() - r.x, y() - r.y);
    platform::display::NativeStageRenderer::drawInto(*border, *data, &shift);
    // A picture shown already is replaced, never stacked under the new one.
    if (mSnapshot) removeChild(mSnapshot);
    mSnapshot = std::make_shared<platform::display::Bitmap>(data);
    mSnapshot->setX(r.x - x());
    mSnapshot->setY(r.y - y());
    addChild(mSnapshot);
    st->setVisible(false);
}

// Without a picture among the children this does nothing, so it does not show a field that was
// hidden through setVisible.
void NativeText::unfreeze() {
    if (!mSnapshot || !contains(mSnapshot.get())) return;
    removeChild(mSnapshot);
    mSnapshot.reset();
    st->setVisible(true);
}

}  // namespace native::text
