// GlobalFunction: the display factories and the small effects.

#include <cmath>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/BlurFilter.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale3Textures.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::global {

using engine::display::DisplayObject;
using engine::events::Event;
using engine::events::listen;
using platform::Value;

namespace {

// An empty name selects the default frame. A texture that cannot be found throws here, so the
// scale images below are never built around a null one.
std::shared_ptr<engine::textures::Texture> frameTexture(const std::string& ui) {
    auto texture = GlobalFunction::getTexture(ui.empty() ? std::string(GlobalFunction::FRAME_DEFAULT) : ui);
    if (!texture) throw platform::errors::ArgumentError("Texture cannot be null");
    return texture;
}

// Gives null when there is no event or its current target is not a display object, and the
// handlers then return at once. The shared pointer keeps the target alive for the length of the
// handler; the object must itself be owned by a shared pointer for this to work.
std::shared_ptr<DisplayObject> targetOf(Event* e) {
    auto* object = e ? dynamic_cast<DisplayObject*>(e->currentTarget()) : nullptr;
    return object ? object->shared_from_this() : nullptr;
}

}  // namespace

// ---- Frames

std::shared_ptr<lattice::display::Scale9Image> GlobalFunction::createScale9Image(const std::string& ui, int w, int h,
                                                                                 const platform::geom::Rectangle& rect) {
    auto image = std::make_shared<lattice::display::Scale9Image>(
        lattice::textures::Scale9Textures(frameTexture(ui), rect), 1);
    // The size is applied only when both values are positive. Passing 200 and 0 leaves width and
    // height as they come from the texture.
    if (w > 0 && h > 0) {
        image->setWidth(w);
        image->setHeight(h);
    }
    return image;
}

std::shared_ptr<lattice::display::Scale3Image> GlobalFunction::createScale3Image(const std::string& ui,
                                                                                 double firstRegionSize,
                                                                                 double secondRegionSize, int w) {
    auto image = std::make_shared<lattice::display::Scale3Image>(
        lattice::textures::Scale3Textures(frameTexture(ui), firstRegionSize, secondRegionSize,
                                          lattice::textures::Scale3Textures::DIRECTION_HORIZONTAL),
        1);
    // Only the width can be set, in line with the horizontal direction; zero or less keeps the
    // image's own width.
    if (w > 0) image->setWidth(w);
    return image;
}

std::shared_ptr<lattice::display::Scale9Image> GlobalFunction::getUI_BG_9SLICE_0() {
    // The zeros keep the texture's own size, leaving any resizing to the caller. The rectangle
    // marks the middle region, x from 110 to 180 and y from 55 to 75, so it must stay within the
    // texture.
    return createScale9Image(UI_BG_9SLICE_0, 0, 0, platform::geom::Rectangle(110, 55, 70, 20));
}

// The bounds of a mirrored object are positive: dividing by the scale's size keeps the pivot on
// the object rather than mirroring it outside.
void GlobalFunction::setPivot(DisplayObject& _do, double _pivotX, double _pivotY) {
    // The pivots are fractions of the object, and the pivot itself is in unscaled units. A width
    // of 200 at scale -2 with _pivotX 0.5 gives 200 * 0.5 / 2 = 50, the middle of the unscaled
    // 100. The scale must not be zero, since it is the divisor.
    _do.setPivotX(_do.width() * _pivotX / std::abs(_do.scaleX()));
    _do.setPivotY(_do.height() * _pivotY / std::abs(_do.scaleY()));
}

// ---- Text

std::shared_ptr<engine::text::TextField> GlobalFunction::createTextField(int width, int height, const std::string& text,
                                                                         const std::string& fontName, double fontSize,
                                                                         std::uint32_t color, bool bold) {
    return std::make_shared<engine::text::TextField>(
        width, height, text, fontName.empty() ? com::pelvan::global::GlobalConfig::FONT_0 : fontName, fontSize, color,
        bold);
}

// ---- Pictures

std::string GlobalFunction::giftIconName(const Value& _ui) {
    // Short ids are padded to four digits: 7 gives "UI_award_ui_type_0007" and 12 gives
    // "UI_award_ui_type_0012". Text of three or more units is taken as a complete picture name and
    // returned unchanged.
    const std::string text = platform::ToString(_ui);
    const std::size_t length = utils::Utf16View(text).length();
    if (length <= 1) return "UI_award_ui_type_000" + text;
    if (length == 2) return "UI_award_ui_type_00" + text;
    return text;
}

std::shared_ptr<engine::display::Sprite> GlobalFunction::createGiftSprite(const Value& _ui, const std::string& _uibg) {
    auto sprite = std::make_shared<engine::display::Sprite>();
    auto background = createImage(_uibg);
    sprite->addChild(background);
    auto icon = createImage(giftIconName(_ui));
    // Centres the icon on the background: widths of 100 and 60 put it 20 to the right of the
    // background's left edge. An icon larger than the background gets a negative offset and sticks
    // out evenly. It is added second so that it draws on top.
    icon->setX(background->x() + (background->width() - icon->width()) * 0.5);
    icon->setY(background->y() + (background->height() - icon->height()) * 0.5);
    sprite->addChild(icon);
    return sprite;
}

std::shared_ptr<engine::display::Image> GlobalFunction::getEquipUI(const std::string& _uiId) {
    return createImage(_uiId + "0000");
}

std::shared_ptr<engine::display::Image> GlobalFunction::getAvatarIcon(const std::string& _id) {
    auto image = std::make_shared<engine::display::Image>(getTexture(_id + "_icon0000"));
    image->setTouchable(false);
    // The fixed name lets a parent find the icon among its children.
    image->setName("icon");
    return image;
}

std::shared_ptr<engine::display::Image> GlobalFunction::getAvatarUI(const std::string& _id) {
    // Only the part before the first '|' names the picture: "a1|5" gives "a1". Without a '|' the
    // search returns npos, and substr then takes the whole id.
    return createImage(_id.substr(0, _id.find('|')));
}

std::shared_ptr<engine::display::Image> GlobalFunction::getSympUI(int _symp, bool _isMax) {
    auto image = createImage("UI_magic_icon_000" + std::to_string(_symp));
    // The pivot must be set before the scaling below, because width and height include the scale
    // and would give a pivot that is too small afterwards. A picture of 100 by 80 gets the pivot
    // 32, 52: left of and below its centre, so it appears shifted right and up from its position.
    image->setPivotX(platform::ToInt32(image->width() * 0.5 - 18));
    image->setPivotY(platform::ToInt32(image->height() * 0.5 + 12));
    image->setTouchable(false);
    if (!_isMax) {
        image->setScaleY(0.35);
        image->setScaleX(0.35);
    }
    return image;
}

std::shared_ptr<engine::display::Image> GlobalFunction::get_png_bg_avatar(double /*_scale*/) {
    auto image = createImage("png_bg_avatar", true);
    image->setTouchable(false);
    // Centres the picture in a 640 by 960 area. A wider picture gets a negative position, 700
    // giving -30, so both sides overhang equally. The scale parameter is ignored.
    image->setX(platform::ToInt32((640 - image->width()) * 0.5));
    image->setY(platform::ToInt32((960 - image->height()) * 0.5));
    return image;
}

// ---- The glowing hint label

std::shared_ptr<engine::text::TextField> GlobalFunction::getNextTextField(const std::string& _str) {
    // There is one hint label at a time. Asking for a new one takes the previous one off its
    // parent and disposes it, so callers must not go on using a label they got earlier.
    if (s_nextTextField) {
        s_nextTextField->removeFromParent();
        s_nextTextField->dispose();
    }
    const std::string text = _str.empty() ? GlobalLanguageStr::getLanguageStr(20212) : _str;
    s_nextTextField = ui::map::EffectLayer::newTextField(text, "", 25, 0xFFFFFF, 0, 0, 260, 50);
    // The glow starts when the label reaches the stage, so nothing is animated for a label that is
    // created but not shown.
    s_nextTextField->addEventListener(Event::ADDED_TO_STAGE, listen(&GlobalFunction::addGlow));
    return s_nextTextField;
}

void GlobalFunction::addGlow(Event* _e) {
    auto target = targetOf(_e);
    if (!target) return;
    // Starting from the lowest alpha makes the first fade go upwards, because glow picks its
    // direction from the current value.
    target->setAlpha(GLOW_MIN_ALPHA);
    glow(target, 1.5);
    if (s_nextTextField) {
        s_nextTextField->addEventListener(Event::REMOVED_FROM_STAGE, listen(&GlobalFunction::removeTween));
    }
}

// Fades back and forth without end: each run goes to the opposite limit, and its completion calls
// glow again with the same time. At or below the minimum alpha it fades up, from any other value
// it fades down. It goes on until the object's tweens are removed or the object is gone. Without
// an object or a juggler nothing starts.
void GlobalFunction::glow(const std::shared_ptr<DisplayObject>& _do, double _time) {
    auto* juggler = engine::core::Engine::juggler();
    if (!_do || !juggler) return;
    // Existing tweens go first, so that a second call on the same object does not leave two fades
    // working against each other.
    juggler->removeTweens(Value(_do));
    auto tween = std::make_shared<engine::animation::Tween>(Value(_do), _time, "easeInOut");
    tween->fadeTo(_do->alpha() <= GLOW_MIN_ALPHA ? GLOW_MAX_ALPHA : GLOW_MIN_ALPHA);
    // The object is held weakly: a label dropped by everyone else while it fades is not kept.
    std::weak_ptr<DisplayObject> weak = _do;
    tween->setOnComplete(engine::utils::Callback([weak, _time] {
        if (auto object = weak.lock()) glow(object, _time);
    }));
    juggler->add(tween);
}

void GlobalFunction::removeTween(Event* _e) {
    auto target = targetOf(_e);
    if (!target) return;
    if (auto* juggler = engine::core::Engine::juggler()) juggler->removeTweens(Value(target));
    // This drops every listener, including the one that starts the glow, so a label put back on
    // the stage stays still. getNextTextField supplies a fresh one.
    target->removeEventListeners();
}

// ---- Others

std::shared_ptr<engine::filters::FragmentFilter> GlobalFunction::getShadowFilters() {
    return engine::filters::BlurFilter::createDropShadow(2, 0.785, 0x000000, 1.0, 0, 1.0);
}

Value GlobalFunction::getBgImgXY(double _x, double _y) {
    // Shifts the point by a fixed offset: 0, 0 becomes 703, 455.
    return Value::newObject({{"x", _x + 703}, {"y", _y + 455}});
}

void GlobalFunction::resetDisplayForTests() {
    if (s_nextTextField) s_nextTextField->dispose();
    // Clearing the pointer after the dispose keeps the next getNextTextField from disposing the
    // same label again.
    s_nextTextField.reset();
}

}  // namespace com::pelvan::game::global
