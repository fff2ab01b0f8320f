// Tools: display objects and bitmaps.

#include <algorithm>
#include <cmath>

#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/Host.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/MovieClip.h"
#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/TypeError.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::utils {

using platform::Value;
using platform::display::BitmapData;
using platform::display::DisplayObject;
using platform::geom::Matrix;
using platform::geom::Rectangle;

namespace {

// Largest bitmap side accepted here. evenSide, newBitmap and formatBitmapCircle all test against
// it, so their limits move together.
constexpr double kMaxSide = 16384;

// Shared failure for null records and null display objects, raised before anything is drawn or
// moved.
[[noreturn]] void throwNullReference() {
    throw platform::errors::TypeError("Cannot access a property or method of a null object reference.", 1009);
}

// A transparent bitmap filled with white at alpha 0.
std::shared_ptr<BitmapData> newBitmap(double width, double height) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // It also keeps the int conversions below in range.
    if (!(width >= 1 && width <= kMaxSide && height >= 1 && height <= kMaxSide))
        throw platform::errors::ArgumentError("Invalid BitmapData.", 2015);
    return std::make_shared<BitmapData>(int(width), int(height), true, 0x00FFFFFF);
}

// The integer part of a number as the runtime's int conversion takes it (0 when not finite).
double toWhole(double v) { return std::isfinite(v) ? std::trunc(v) : 0.0; }

// int(side + margin) with its lowest bit set, plus 1.
double evenSide(double side, std::uint32_t margin) {
    // The fraction is cut after the margin is added: 100.5 + 1 gives 101, then 101 | 1 = 101, plus
    // 1 = 102. An empty side with margin 0 gives 0 | 1 = 1, plus 1 = 2, so empty bounds still
    // yield a valid bitmap.
    const double n = toWhole(side + double(margin));
    // Keeps the 64-bit conversion below within range. A whole part of exactly 16384 also returns
    // here unchanged, and newBitmap accepts it; negative and larger values make it throw.
    if (!(n >= 0 && n < kMaxSide)) return n;  // refused by newBitmap
    return double(std::int64_t(n) | 1) + 1;
}

// The object's box in its parent's space: what its width and height measure.
Rectangle outerBox(const DisplayObject& o) {
    // Measuring through the object's own matrix makes its scale and rotation count, unlike
    // getBounds of the object in itself.
    return platform::display::NativeStageRenderer::contentBounds(o, o.transformationMatrix());
}

}  // namespace

std::shared_ptr<engine::display::Quad> Tools::newQuad(int _w, int _h, int _x, int _y, std::uint32_t _color) {
    auto quad = std::make_shared<engine::display::Quad>(1, 1, _color, true);
    quad->setWidth(_w);
    quad->setHeight(_h);
    quad->setX(_x);
    quad->setY(_y);
    return quad;
}

std::shared_ptr<engine::display::Image> Tools::getImage(DisplayObject& _mc, std::uint32_t /*_vhInt*/) {
    // The margin is fixed at 1, and each call draws a new bitmap.
    auto data = getBitmapData(_mc, 1);
    auto texture = engine::textures::Texture::fromBitmapData(data, true, false, 1.0, "bgra", false);
    return std::make_shared<engine::display::Image>(std::move(texture));
}

std::shared_ptr<BitmapData> Tools::getBitmapData(DisplayObject& _mc, std::uint32_t _vhInt, const Rectangle* _recs) {
    if (_recs) return formatBitmapData(_mc, *_recs, _vhInt);
    // Bounds taken in the object's own space, so its position, scale and rotation in its parent
    // don't change the size of the bitmap.
    return formatBitmapData(_mc, _mc.getBounds(&_mc), _vhInt);
}

std::shared_ptr<BitmapData> Tools::formatBitmapData(DisplayObject& _mc, const Rectangle& _rec, std::uint32_t _vhInt) {
    auto data = newBitmap(evenSide(_rec.width, _vhInt), evenSide(_rec.height, _vhInt));
    // Content may start at negative coordinates: a rectangle at x = -10 is shifted by +10 to land
    // on column 0. The extra pixels from evenSide therefore all fall on the right and bottom
    // edges.
    const Matrix at(1, 0, 0, 1, -_rec.x, -_rec.y);
    platform::display::NativeStageRenderer::drawInto(_mc, *data, &at);
    return data;
}

Tools::BitmapDataAndRec Tools::getBitmapDataAndRec(DisplayObject& _mc, std::uint32_t _vhInt) {
    const Rectangle rec = _mc.getBounds(&_mc);
    BitmapDataAndRec out;
    // The record keeps the exact bounds while the bitmap is larger: bounds of 100 x 50 with margin
    // 1 give a bitmap of 102 x 52. x and y tell where its top-left pixel lies in the object's
    // space.
    out.bitmapData = formatBitmapData(_mc, rec, _vhInt);
    out.x = rec.x, out.y = rec.y, out.width = rec.width, out.height = rec.height;
    return out;
}

std::shared_ptr<BitmapData> Tools::formatBitmapDataScale(DisplayObject& _mc, const Value& _rec,
                                                         std::uint32_t /*_vhInt*/) {
    if (_rec.isNullish()) throwNullReference();
    auto data = newBitmap(toWhole(_rec["width"].toNumber()), toWhole(_rec["height"].toNumber()));
    const double scale = _rec["scale"].toNumber();
    Matrix at;
    // Scaling must come before the move, so that x and y count in bitmap pixels. With scale 2 and
    // x 5, a point at 10 lands on 25; the other order would give 30.
    at.scale(scale, scale);
    at.translate(_rec["x"].toNumber(), _rec["y"].toNumber());
    platform::display::NativeStageRenderer::drawInto(_mc, *data, &at);
    return data;
}

std::shared_ptr<BitmapData> Tools::getBitmapDataNoRec(DisplayObject& _mc, const Value& _wh) {
    if (_wh.isNullish()) throwNullReference();
    auto data = newBitmap(toWhole(_wh["w"].toNumber()), toWhole(_wh["h"].toNumber()));
    platform::display::NativeStageRenderer::drawInto(_mc, *data, nullptr);
    return data;
}

std::shared_ptr<platform::display::Bitmap> Tools::getBitmap(DisplayObject& _mc, int _vhInt) {
    const Rectangle b = _mc.getBounds(&_mc);
    const double margin = double(_vhInt);
    // The margin counts twice, once per side, and the sum is then truncated: 10.5 wide with margin
    // 1 gives 12. Unlike evenSide nothing is rounded up, so empty bounds with margin 0 throw.
    auto data = newBitmap(toWhole(b.width + 2 * margin), toWhole(b.height + 2 * margin));
    const Matrix at(1, 0, 0, 1, margin - b.x, margin - b.y);
    platform::display::NativeStageRenderer::drawInto(_mc, *data, &at);
    return std::make_shared<platform::display::Bitmap>(std::move(data));
}

std::shared_ptr<BitmapData> Tools::formatBitmapCircle(const BitmapData& _bitmapData, int _w) {
    const double width = _bitmapData.width();
    // Only a negative size selects the source's width; 0 is refused by the check below.
    if (_w < 0) _w = int(width);
    if (_w < 1 || _w > kMaxSide) throw platform::errors::ArgumentError("Invalid BitmapData.", 2015);
    auto out = std::make_shared<BitmapData>(_w, _w, true, 0);
    // The circle of the source's centre, moved with the source to the centre of the result.
    const double shift = (double(_w) - width) / 2;
    const Matrix at(1, 0, 0, 1, shift, shift);
    // For a source 100 wide and _w 60, shift is -20, so the source's centre at 50 lands on 30, the
    // middle of the result, and the radius is 30.
    out->drawClippedToCircle(_bitmapData, &at, width / 2 + shift, width / 2 + shift, double(_w) / 2);
    return out;
}

void Tools::setBitmapDataToGray(BitmapData& _bit) {
    for (int x = 0; x < _bit.width(); ++x)
        for (int y = 0; y < _bit.height(); ++y) {
            const std::uint32_t argb = _bit.getPixel32(x, y);
            // Alpha is masked off before the call because setRGBtoGray would mix it into blue, and
            // the opaque alpha it returns is masked off afterwards. 0x80102030 becomes 0x80202020.
            const std::uint32_t grey = setRGBtoGray(argb & 0xFFFFFF) & 0xFFFFFF;
            _bit.setPixel32(x, y, (argb & 0xFF000000u) | grey);
        }
}

std::uint32_t Tools::setRGBtoGray(std::uint32_t _rgb) {
    const std::uint32_t g = (_rgb >> 8) & 0xFF;
    const std::uint32_t a = (_rgb >> 24) & 0xFF;
    // Each term fills its own byte, so the sums never carry. With alpha bits present, 0x80102030
    // gives 0xFF2020A0.
    return 0xFF000000u + g * 0x10000u + g * 0x100u + (g | a);
}

std::uint32_t Tools::setRGBtoGray2(std::uint32_t _rgb) {
    const std::uint32_t r = (_rgb >> 16) & 0xFF, g = (_rgb >> 8) & 0xFF, b = _rgb & 0xFF;
    // The weights add up to 128, so white stays 255 and the level always fits one byte. Pure red
    // gives 9690 / 128 = 75, the grey 0x4B4B4B.
    const std::uint32_t level = (38 * r + 75 * g + 15 * b) / 128;
    return level * 0x10101u;
}

std::shared_ptr<platform::display::Sprite> Tools::drawRect(double _line, double _pos, double _w, double _h,
                                                           std::uint32_t _color, double _alpha) {
    auto sprite = std::make_shared<platform::display::Sprite>();
    sprite->graphics().beginFill(_color, _alpha);
    // The offset is part of the drawing; the sprite's own position is not set.
    sprite->graphics().drawRect(_line, _pos, _w, _h);
    sprite->graphics().endFill();
    return sprite;
}

void Tools::align(DisplayObject* _target, DisplayObject* _src, const std::vector<double>* _typeList) {
    if (!_target || !_src) throwNullReference();
    static const std::vector<double> kCentre = {0.5, 0.5, 0, 0};
    const std::vector<double>& f = _typeList ? *_typeList : kCentre;
    // A list shorter than four entries reads as NaN, which carries into the coordinate that uses
    // the missing entry.
    auto at = [&f](std::size_t i) { return i < f.size() ? f[i] : std::nan(""); };
    // All measurements are taken before the target moves, since setting x or y would change them.
    const Rectangle bounds = _target->getBounds(_src);
    double w = 0, h = 0;
    const auto* srcSprite = dynamic_cast<platform::display::Sprite*>(_src);
    if (srcSprite && srcSprite->stageHost()) {
        w = srcSprite->stageHost()->stageWidth();
        h = srcSprite->stageHost()->stageHeight();
    } else {
        const Rectangle own = outerBox(*_src);
        w = toWhole(own.width), h = toWhole(own.height);
    }
    const Rectangle targetBox = outerBox(*_target);
    // Subtracting bounds.x cancels the target's present offset in the source. With x and bounds.x
    // both 10, a target 40 wide and a source 100 wide, centring gives 10 + 0.5 x 60 - 10 = 30.
    _target->setX(_target->x() + at(0) * (w - targetBox.width) - bounds.x + at(2));
    _target->setY(_target->y() + at(1) * (h - targetBox.height) - bounds.y + at(3));
}

void Tools::colorChangeToLight(DisplayObject* _mc) {
    if (!_mc) return;
    DisplayObject::ColorTransform light;
    light.redOffset = light.greenOffset = light.blueOffset = light.alphaOffset = -128;
    // Replaces the whole transform, so an earlier tint is lost and repeated calls don't add up.
    _mc->colorTransform = light;
}

void Tools::stopAllMc(DisplayObject* _con, bool _isPlay) {
    // The cast gives null for a null pointer as well as for a leaf, which ends the recursion.
    auto* container = dynamic_cast<platform::display::Sprite*>(_con);
    if (!container) return;
    const int n = container->numChildren();
    if (auto* clip = dynamic_cast<platform::display::MovieClip*>(container)) {
        if (_isPlay) clip->play();
        else clip->stop();
    }
    for (int i = n - 1; i >= 0; --i)
        if (i < container->numChildren()) stopAllMc(container->getChildAt(i).get(), _isPlay);
}

std::shared_ptr<lattice::display::Scale9Image> Tools::getScale9Image(const std::string& constUIName,
                                                                     const Rectangle& rect) {
    // Calling an empty std::function would throw, so an unset lookup gives a null texture, which
    // is passed on like a lookup that returned null.
    auto texture = s_pictureByName ? s_pictureByName(constUIName) : nullptr;
    return std::make_shared<lattice::display::Scale9Image>(lattice::textures::Scale9Textures(texture, rect), 1.0);
}

}  // namespace com::pelvan::utils
