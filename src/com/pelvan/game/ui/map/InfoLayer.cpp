/*
 * Builds small display trees for floating texts, banners and announcements, hands them to the
 * layer and leaves the rest to tweens and delayed calls on the battle clock. The hero variants
 * first turn an avatar into a point and then call the coordinate variants, and both banner entries
 * end in one builder that takes a mirror flag. A piece usually starts overlapping tweens whose
 * delays chain its phases, and the tween that ends last carries the removal callback. The methods
 * keep no record of what they started, so later calls neither wait for nor move earlier pieces.
 */
#include "com/pelvan/game/ui/map/InfoLayer.h"

#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::map {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using module::map::GameMap;
using module::map::Position;
using platform::Value;
using utils::NumberRules;

namespace {

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Asked for at each use instead of being stored, so tweens and delayed calls go to the clock
// GameMap hands out at that moment.
module::map::BattleClock& clock() { return GameMap::clock(); }

std::int32_t int32(double v) { return NumberRules::toInt32(v); }
// Length in UTF-16 units, not in bytes of the string, so a letter stored in several bytes does not
// lengthen the timings and widths derived from it.
double lengthOf(const std::string& text) { return double(utils::Utf16View(text).length()); }

// A pooled tween of the object, juggled by the battle clock at once; the reference serves only to
// configure it now (the tween goes back to the pool when it completes or is stopped).
// A floating text moved by several tweens makes its reference once (copies share it).
Tween& tweenOfRef(const Value& target, double time, const char* transition, double delay = 0) {
    const auto made = clock().juggler()->pooledTween(target, time, transition);
    if (delay != 0) made->setDelay(delay);
    return *made;
}
Tween& tween(const DisplayObjectPtr& target, double time, const char* transition, double delay = 0) {
    return tweenOfRef(Value(target), time, transition, delay);
}
// Belongs on the tween of the target that ends last, since removal cuts short whatever else is
// still moving it. The callback holds a shared pointer, so the object still exists when the tween
// completes.
void removeAtEnd(Tween& tween, const DisplayObjectPtr& target) {
    tween.setOnComplete(engine::utils::Callback([target] { BaseLayer::removeSelf(target); }));
}
void setScale(DisplayObject& object, double scale) {
    object.setScaleX(scale);
    object.setScaleY(scale);
}
// A label disposes itself when it leaves the stage with its holder.
void disposeOnLeaving(DisplayObject& label) {
    label.addEventListener(Event::REMOVED_FROM_STAGE, listen(&BaseLayer::removeSelfDispose));
}
// A clip of the art on the battle clock's juggler at 15 frames a second, removing itself when it
// has played; null without art.
std::shared_ptr<engine::display::MovieClip> battleClip(const std::string& art, double scale) {
    auto clip = EffectLayer::newMc(art, 0, 0, EffectLayer::EFFECT_FPS, true);
    if (!clip) return nullptr;
    setScale(*clip, scale);
    clock().juggler()->add(clip);
    return clip;
}

}  // namespace

InfoLayer::InfoLayer() = default;
InfoLayer::~InfoLayer() = default;

void InfoLayer::avatarPoint(const Avatar& _avatar, std::int32_t& _x, std::int32_t& _y) {
    EffectLayer::avatarPoint(_avatar, -1, _x, _y);
}

// ---- Floating texts

void InfoLayer::popText(const std::string& _str, std::int32_t _x, std::int32_t _y, std::uint32_t _color,
                        std::int32_t _size, double _time, bool _isDown, const std::string& _bgStr,
                        std::int32_t _popY) {
    const double length = lengthOf(_str);
    // The hold grows with the text so that long words can be read. "120" with the default time
    // stands 0.4 + 3 / 10 = 0.7 s and is gone after the 0.4 s fade, at 1.1 s.
    const double hold = (_time < 0 ? DURATION_TIME : _time) + length / 10;
    const double offY = _isDown ? OFFSET_Y : -OFFSET_Y;
    const double drift = _isDown ? _popY : -_popY;
    // "critBg" counts as no background here: it still gets its picture further down, but the text
    // keeps the number font. Other backgrounds leave the text in the font the factory gave it.
    const bool hasBg = !_bgStr.empty() && _bgStr != "critBg";

    auto field = EffectLayer::newTextField(_str, "", _size, 0xFFFFFF, 0, 0, -1, -1);
    field->setPivotX(field->width() / 2);
    if (!hasBg) field->setFontName("Font_numAndtag_1");
    disposeOnLeaving(*field);
    const std::int32_t textWidth = int32(field->width());
    // The text starts one drift away from its holder and springs back to 0, while the holder
    // itself moves by the same drift. The word therefore appears at the height where it finally
    // comes to rest.
    field->setY(drift);
    setScale(*field, 0.2);
    // Hidden until the spring starts after its 0.05 s delay; otherwise the small white text would
    // already show at its starting place.
    field->setVisible(false);
    auto inner = std::make_shared<Sprite>();
    inner->addChildAt(field, 0);
    const Value text(std::static_pointer_cast<DisplayObject>(field));

    // Longer texts spring faster, but never in less than 0.1 s. Three characters give 0.9 / 8 +
    // 0.1 = 0.2125 s, ten give 0.9 / 15 + 0.1 = 0.16 s.
    const double pop = POP_TIME / (length + 5) + POP_TIME_MIN;
    Tween& spring = tweenOfRef(text, pop, "easeOutBack", 0.05);
    spring.animate("y", 0);
    // The colour runs from white to _color as one number, with the spring's easing.
    std::weak_ptr<engine::text::TextField> weakField = field;
    // The pointer is read only inside this tween's own update callback, that is, while the tween
    // is running. It must not be kept for later use, because the tween returns to the pool.
    Tween* springPtr = &spring;
    spring.setOnStart(engine::utils::Callback([weakField] {
        if (auto f = weakField.lock()) f->setVisible(true);
    }));
    spring.setOnUpdate(engine::utils::Callback([weakField, springPtr, _color] {
        if (auto f = weakField.lock()) {
            // The channels are not blended one by one, so colours in between can carry a tint of
            // their own: halfway to 0xFF4040 the value is about 0xFFA01F. The "back" easing
            // overshoots its end, which can push the number out of range for dark colours; the
            // mask brings it back to 24 bits.
            const double c = 0xFFFFFF + (double(_color) - 0xFFFFFF) * springPtr->progress();
            f->setColor(std::uint32_t(platform::ToInt32(c)) & 0xFFFFFF);
        }
    }));
    // Includes the spring's delay, so the two scaling halves end together with it. For three
    // characters the text grows from 0.2 to 1.6 by 0.13 s and is back at 1 by 0.26 s.
    const double q = pop + 0.05;
    tweenOfRef(text, q / 2, "easeOut").scaleTo(1.6);
    tweenOfRef(text, q / 2, "easeIn", q / 2).scaleTo(1);

    // Position and fade are tweened on this outer sprite, spring and scale on the text inside.
    // Both move "y", so on a single object the tweens would overwrite each other.
    auto outer = std::make_shared<Sprite>();
    outer->addChild(inner);
    // This width sizes the picture and also keeps the word inside the fight area, even without a
    // picture. A text 100 px wide counts as 100 in the English edition and as 170 otherwise.
    const std::int32_t bgWidth = com::pelvan::global::MainConfig::s_isEnglish ? textWidth : int32(textWidth * 1.5 + 20);
    if (auto image = _bgStr.empty() ? nullptr : EffectLayer::newImgIfAny(_bgStr, 0, 0)) {
        image->setWidth(bgWidth);
        image->setHeight(_size * 1.4 + 20);
        if (_bgStr == "critBg") {
            Tween& swell = tween(image, 0.45, "easeOutBack");
            // The factors multiply the scale the picture has now, so the width and height set
            // above remain the base of the swelling.
            swell.animate("scaleX", image->scaleX() * 1.6);
            swell.animate("scaleY", image->scaleY() * 2.4);
        } else {
            image->setY(image->y() + 8);
        }
        outer->addChildAt(image, 0);
    }
    // The left bound is applied last and wins when a text is wider than the fight area. It lets
    // the background reach 20 px past the left edge.
    outer->setX(NumberRules::max(bgWidth / 2.0 - 20, NumberRules::min(Position::FIGHT_WIDTH - bgWidth / 2.0, _x)));
    // The drift is taken off the lower bound so that a word moving down ends inside the area: with
    // a drift of 30 it starts no lower than FIGHT_HEIGHT - 30.
    outer->setY(NumberRules::max(0, NumberRules::min(Position::FIGHT_HEIGHT - drift, _y + offY)));
    setScale(*outer, 1);
    outer->setAlpha(0.5);
    const DisplayObjectPtr holder = outer;
    const Value moved(holder);
    tweenOfRef(moved, 0.225, "easeInOut").fadeTo(1);
    Tween& drifting = tweenOfRef(moved, POP_TIME, "easeInOut");
    drifting.scaleTo(1);
    drifting.animate("y", outer->y() + drift);
    // Without the fade there is no removal callback either, so such a word stays until something
    // else takes it off the layer.
    if (_time != TIME_FOREVER) {
        Tween& fade = tweenOfRef(moved, ALPHA_TIME, "easeInOut", hold);
        fade.fadeTo(0);
        removeAtEnd(fade, holder);
    }
    addChild(outer);
}

void InfoLayer::popTextForAvatar(const std::string& _str, const Avatar& _avatar, std::uint32_t _startColor,
                                 std::int32_t _size, double _time, const std::string& _bgStr, std::int32_t _popY) {
    std::int32_t x, y;
    avatarPoint(_avatar, x, y);
    popText(_str, x, y, _startColor, _size, _time, _avatar.team == 1, _bgStr, _popY);
}

void InfoLayer::popInjured(const std::string& _str, std::int32_t _x1, std::int32_t _y1, std::int32_t _x2,
                           std::int32_t _y2, std::uint32_t _color, std::int32_t _size, double _time,
                           const std::string& _bgStr) {
    // The fractions of this span below set the phases of the flight. With the default time it is
    // 0.4 + 0.9 = 1.3 s.
    const double life = (_time < 0 ? DURATION_TIME : _time) + POP_TIME;
    auto field = EffectLayer::newTextField(_str, "", _size, _color, 0, 0, -1, -1);
    field->setFontName("Font_numAndtag_1");
    disposeOnLeaving(*field);
    auto sprite = std::make_shared<Sprite>();
    sprite->addChild(field);
    field->setPivotX(field->width() / 2);
    field->setPivotY(field->height() / 2);
    // Room reserved for the swelling number: a text 50 px wide takes 80 px, so its centre stays at
    // least 40 px from either side.
    const std::int32_t margin = int32(field->width() * 1.2 + 20);
    if (!_bgStr.empty()) {
        if (auto image = EffectLayer::newImgIfAny(_bgStr, 0, 0)) {
            // The picture is scaled by the font size, not by the text's width: size 20 starts it
            // at 0.4 and swells it to 0.8.
            setScale(*image, _size / 50.0);
            tween(image, 0.45, "easeOutBack").scaleTo(_size / 50.0 * 2);
            sprite->addChildAt(image, 0);
        }
    }
    auto clampX = [&](double x) {
        return int32(NumberRules::max(margin / 2.0, NumberRules::min(Position::FIGHT_WIDTH - margin / 2.0, x)));
    };
    auto clampY = [](double y) { return int32(NumberRules::max(0, NumberRules::min(Position::FIGHT_HEIGHT, y))); };
    // Both ends are clamped before the path is worked out, so a hero at the edge gets a shorter
    // flight instead of one that leaves the area.
    const std::int32_t x1 = clampX(_x1), y1 = clampY(_y1), x2 = clampX(_x2), y2 = clampY(_y2);
    sprite->setX(x1);
    sprite->setY(y1);
    setScale(*sprite, 1);
    const DisplayObjectPtr numberObject = sprite;
    const Value number(numberObject);
    // Over a life of 1.3 s the number grows to 1.7 by 0.325 s, settles at 1.2 by 0.65 s and then
    // shrinks to nothing while it fades.
    tweenOfRef(number, life / 4, "easeOutBack").scaleTo(1.7);
    tweenOfRef(number, life / 4, "linear", life / 4).scaleTo(1.2);
    Tween& vanish = tweenOfRef(number, life / 2, "easeIn", life / 2);
    vanish.scaleTo(0);
    vanish.fadeTo(0);
    removeAtEnd(vanish, numberObject);
    // Across, it covers two thirds of the way in the first two thirds of its life, rests briefly
    // and finishes in the last quarter. From 100 to 200 it pauses at about 167.
    tweenOfRef(number, 2 * life / 3, "easeOut").animate("x", (x1 + 2.0 * x2) / 3);
    tweenOfRef(number, life / 4, "easeIn", 3 * life / 4).animate("x", x2);
    // The arc comes from aiming 40 px above the midpoint of the two heights: from 300 to 300 the
    // number rises to 260 in the first third, stays there for a third and falls back in the last.
    tweenOfRef(number, life / 3, "easeOut").animate("y", (y1 + y2 - POP_DIS_Y) / 2.0);
    tweenOfRef(number, life / 3, "easeIn", 2 * life / 3).animate("y", y2);
    addChild(sprite);
}

void InfoLayer::popInjuredForAvatar(const std::string& _str, const Avatar& _avatar, std::uint32_t _color,
                                    std::int32_t _size, double _time, const std::string& _bgStr,
                                    const Avatar* _srcAvatar) {
    std::int32_t x, y, sx, sy;
    avatarPoint(_avatar, x, y);
    if (_srcAvatar) {
        avatarPoint(*_srcAvatar, sx, sy);
    } else {
        sx = x;
        // Without an attacker a point 100 px above or below the hero stands in for one. For team 1
        // at (200, 300) it is (200, 200), so the number flies down to (200, 400).
        sy = _avatar.team == 1 ? y - POP_DIS : y + POP_DIS;
    }
    const double a = Position::getRadians({double(x), double(y)}, {double(sx), double(sy)});
    const std::int32_t dx = int32(std::cos(a) * POP_DIS);
    const std::int32_t dy = int32(std::sin(a) * POP_DIS);
    popInjured(_str, x, y, x - dx, y - dy, _color, _size, _time, _bgStr);
}

double InfoLayer::addEffect(const std::string& _eId, std::int32_t _x, std::int32_t _y, double _rotation,
                            double _time) {
    (void)_rotation;
    auto clip = EffectLayer::newMc(_eId, _x, _y, 30, false);
    if (!clip) return 0;
    clip->setLoop(false);
    // A negative time plays the clip by its frames: 45 frames answer 1.5 s. In the timed branch
    // the clip never joins the juggler, which is why it stands still.
    if (_time < 0) {
        if (clip->numFrames() > 1) clip->addEventListener(Event::COMPLETE, listen(&BaseLayer::removeSelfMc));
        addChild(clip);
        clock().juggler()->add(clip);
        return clip->numFrames() / 30.0;
    }
    const DisplayObjectPtr object = clip;
    // For a time of 2 s the fade starts at 1.8 s and lasts 0.2 s, so the clip goes exactly when
    // the answered time is over.
    Tween& fade = tween(object, _time * 0.1, "easeInOut", _time * 0.9);
    fade.fadeTo(0);
    removeAtEnd(fade, object);
    addChildAt(clip, 0);
    return _time;
}

void InfoLayer::addEffectForAvatar(const std::string& _eId, const Avatar& _avatar, double _rotation, double _time) {
    std::int32_t x, y;
    avatarPoint(_avatar, x, y);
    addEffect(_eId, x, y, _rotation, _time);
}

// ---- Banners

void InfoLayer::showSkill(const std::string& _str, const Avatar& _avatar, const std::string& _bgRes) {
    showBanner(_str, _avatar, _bgRes, false);
}

void InfoLayer::randomIn(const std::string& _str, const Avatar& _avatar) { showBanner(_str, _avatar, "skill1Bg", true); }

void InfoLayer::showBanner(const std::string& _str, const Avatar& _avatar, const std::string& _bgRes,
                           bool _mirrored) {
    const double fightWidth = Position::FIGHT_WIDTH, fightHeight = Position::FIGHT_HEIGHT;
    // Children are placed relative to the layer, so its own horizontal offset is taken off to
    // centre the banner on the fight area. A layer at x 50 puts the banner 50 px further left.
    const std::int32_t cx = int32(fightWidth / 2 - x());
    const std::int32_t cy = int32(fightHeight / 2);
    auto banner = std::make_shared<Sprite>();
    const DisplayObjectPtr bannerObject = banner;

    auto band = utils::Tools::newQuad(int32(fightWidth), 1, 0, 0, 0);
    band->setAlpha(0.8);
    band->setPivotX(0.5);
    band->setPivotY(0.5);
    // The band opens from its middle to the area's height plus 32. Centred 16 px below the
    // banner's centre, it reaches from the top of the fight area to 32 px past its bottom.
    band->setY(16);
    banner->addChild(band);
    tween(band, 0.2, "easeInOut").animate("height", fightHeight + 32);

    if (auto back = battleClip("skillLeaderBg", 3)) {
        if (_mirrored) back->setScaleX(-back->scaleX());
        banner->addChild(back);
    }

    auto holder = std::make_shared<Sprite>();
    banner->addChild(holder);

    // One sign drives the portrait's path: it enters from -side and leaves towards +side, so the
    // mirrored banner runs from right to left.
    const double side = _mirrored ? -1 : 1;
    // Without the hero's portrait (nor the default picture) the banner shows none.
    std::shared_ptr<engine::display::Image> portrait;
    // The portrait factory can throw. Catching it here turns a missing picture into a trace line
    // and the rest of the banner still plays.
    try {
        portrait = EffectLayer::newAvatarImg(_avatar.resId(), 0, 0);
    } catch (const std::exception& e) {
        platform::utils::trace("battle display: no portrait \"" + _avatar.resId() + "\": " + e.what());
    }
    if (portrait) {
        holder->addChild(portrait);
        portrait->setX(-side * fightWidth / 2);
        portrait->setY(-20);
        portrait->setAlpha(0);
    }

    auto strip = EffectLayer::newImgIfAny(_bgRes, 0, 0);
    if (strip) {
        strip->setScaleY(1.2);
        strip->setScaleX(10);
        strip->setY(strip->height() / 2 + 110);
        if (_mirrored) strip->setAlpha(0);
        holder->addChild(strip);
    }
    Tween& narrow = tween(strip, 0.4, "easeInOut");
    if (_mirrored) narrow.fadeTo(1);
    narrow.animate("scaleX", 3);

    DisplayObjectPtr label;
    if (_mirrored) {
        auto field = EffectLayer::newTextField(_str, "", 44, 0xFFD0D0, 0, 0, -1, 56);
        disposeOnLeaving(*field);
        field->setY(field->height() / 2 + 110);
        label = field;
    } else {
        // The font's size for the edition, once per letter.
        const int width = int32(GlobalFunction::getPF_Size(44) * lengthOf(_str));
        const int height = GlobalFunction::getPF_Size(50);
        auto field = std::make_shared<element::ZAV_TextField>(_str, width, height, true);
        field->setHAlign("center");
        field->setVAlign("center");
        field->setFontColor(0xFFFFD0);
        field->setFontSize(44);
        field->setPivotX(width / 2.0);
        field->setPivotY(height / 2.0);
        field->setY(height / 2.0 + 113);
        // Its texts are drawn now, in the battle step that shows the banner, not in the frame in
        // which the label fades in.
        if (const auto& front = field->textfield()) front->redraw();
        if (const auto& shadow = field->shadowText()) shadow->redraw();
        label = field;
    }
    // Starts to the right of the area at three times its size and invisible, then lands in the
    // centre between 0.8 and 1.0 s, once the portrait has arrived.
    label->setX(GlobalData::s_mStageWidth);
    setScale(*label, 3);
    label->setAlpha(0);
    holder->addChild(label);
    Tween& flyIn = tween(label, 0.2, "easeInOut", 0.8);
    flyIn.scaleTo(1);
    flyIn.animate("x", 0);
    flyIn.fadeTo(1);

    if (portrait) {
        const DisplayObjectPtr portraitObject = portrait;
        // The portrait comes in from 0.4 to 0.8 s, rests, and leaves from 1.6 to 2.0 s. The two
        // tweens drive the same properties, so their spans must not overlap.
        Tween& slideIn = tween(portraitObject, 0.4, "easeOut", 0.4);
        slideIn.animate("x", 0);
        slideIn.fadeTo(1);
        Tween& slideOut = tween(portraitObject, 0.4, "easeIn", 1.6);
        slideOut.animate("x", side * fightWidth / 2);
        slideOut.fadeTo(0);
    }

    holder->setAlpha(0.2);
    tween(holder, 0.4, "easeInOut").fadeTo(1);

    // Starts at 2.0 s, just as the portrait is out, and ends at 2.4 s. Removing the banner takes
    // its children along, so they need no removal of their own.
    Tween& fade = tween(bannerObject, 0.4, "easeInOut", SKILL_TIME);
    fade.fadeTo(0);
    removeAtEnd(fade, bannerObject);

    // Added last so that this clip is drawn over the portrait, the strip and the label.
    if (auto front = battleClip("skillLeaderFg", 3)) {
        if (_mirrored) {
            front->setScaleX(-front->scaleX());
            front->setAlpha(0.6);
        }
        banner->addChild(front);
    }
    banner->setX(cx);
    banner->setY(cy);
    addChild(banner);
}

// ---- Announcements

void InfoLayer::addStartFight() {
    const double w = Position::SCREEN_WIDTH, h = Position::SCREEN_HEIGHT;
    // A piece whose picture is missing is left out (logged by the factory).
    auto front = EffectLayer::newImgIfAny("startFight1", int32(w / 2), int32(h / 2));
    auto stroke = EffectLayer::newImgIfAny("startFight2", -100, int32(h / 2 - 80));
    if (stroke) {
        setScale(*stroke, 1.3);
        stroke->setRotation(0.2);
        stroke->setAlpha(0);
        addChild(stroke);
        const DisplayObjectPtr strokeObject = stroke;
        // The stroke waits invisible beyond the left edge, shoots to the middle from 0.2 to 0.4 s,
        // and leaves together with the front picture from 1.0 to 1.2 s.
        Tween& strike = tween(strokeObject, 0.2, "easeOutBack", 0.2);
        strike.fadeTo(1);
        strike.moveTo(w / 2, h / 2 - 50);
        Tween& strokeOut = tween(strokeObject, 0.2, "easeInOut", 1.0);
        strokeOut.scaleTo(0.6);
        strokeOut.fadeTo(0);
        removeAtEnd(strokeOut, strokeObject);
    }
    if (front) {
        front->setAlpha(0.4);
        setScale(*front, 2);
        // Added after the stroke, so it is drawn on top although it was created first.
        addChild(front);
        const DisplayObjectPtr frontObject = front;
        Tween& grow = tween(frontObject, 0.25, "easeInOutBack");
        grow.scaleTo(1);
        grow.fadeTo(1);
        Tween& frontOut = tween(frontObject, 0.2, "easeInOut", 1.0);
        frontOut.scaleTo(0.6);
        frontOut.fadeTo(0);
        removeAtEnd(frontOut, frontObject);
    }
}

void InfoLayer::addDeadMode() {
    const double w = Position::SCREEN_WIDTH, h = Position::SCREEN_HEIGHT;
    const std::int32_t x0 = int32(w * 0.5);
    auto box = std::make_shared<Sprite>();
    box->setX(x0);
    box->setY(int32(h * 0.4));
    addChild(box);
    // The delayed call below holds the box weakly: if the box is gone by then, the clip is simply
    // not attached.
    std::weak_ptr<Sprite> weakBox = box;

    if (auto back = EffectLayer::newMc("skillLeaderBg", 0, 0, EffectLayer::EFFECT_FPS, false)) {
        back->setScaleX(4);
        std::shared_ptr<engine::display::MovieClip> clip = back;
        clock().delayCall(engine::utils::Callback([clip] { clock().juggler()->add(clip); }), 0);
        clock().delayCall(engine::utils::Callback([weakBox, clip] {
                              if (auto b = weakBox.lock()) b->addChildAt(clip, 0);
                          }),
                          0);
        tween(back, 0.5, "easeOut").animate("scaleY", 3);
    }
    clock().delayCall(engine::utils::Callback([] { sound::SoundManager::getOnlyExample().playSound("skill0"); }), 0);

    if (auto blood = EffectLayer::newImgIfAny("z_blood", 0, -20)) {
        setScale(*blood, 0);
        box->addChild(blood);
        tween(blood, 0.5, "easeOutBack", 0.25).scaleTo(1);
    }
    if (auto dead = EffectLayer::newImgIfAny("z_dead", 0, 0)) {
        const double deadWidth = dead->width();
        // Positions are relative to the box at mid-screen, so subtracting x0 puts this picture at
        // the left screen edge, half its width further out. A 200 px picture rushes to -280 by
        // 0.25 s and settles at -110 by 0.5 s; the other one mirrors this from the right.
        dead->setX(-deadWidth / 2 - x0);
        box->addChild(dead);
        tween(dead, 0.25, "linear").moveTo(-deadWidth / 2 - 180, 0);
        tween(dead, 0.25, "easeOutBack", 0.25).moveTo(-deadWidth / 2 - 10, 0);
    }
    if (auto round = EffectLayer::newImgIfAny("z_round", 0, 0)) {
        const double roundWidth = round->width();
        round->setX(x0 + roundWidth / 2);
        box->addChild(round);
        tween(round, 0.25, "linear").moveTo(roundWidth / 2 + 180, 0);
        tween(round, 0.25, "easeOutBack", 0.25).moveTo(roundWidth / 2 + 10, 0);
    }

    const DisplayObjectPtr boxObject = box;
    Tween& out = tween(boxObject, 0.3, "easeIn", 2.0);
    out.scaleTo(0.7);
    out.fadeTo(0);
    removeAtEnd(out, boxObject);

    // This call and the next share the same delay, so their order matters: the music setting is
    // queued before the new track.
    clock().delayCall(engine::utils::Callback([] { sound::SoundManager::getOnlyExample().setAllMusic(false, true); }),
                      0.1);
    clock().delayCall(engine::utils::Callback([] { sound::SoundManager::getOnlyExample().playMusic("combat5", 0.8); }),
                      0.1);

    for (int i = 0; i < 10; ++i) {
        const double t = 2.1 + 0.1 * i;
        // Picture and place are drawn now, not when the effect appears, so the display random
        // source is used up in a fixed order: three draws for each of the ten effects.
        const std::string id = platform::utils::randomNumber() > 0.5 ? "E_4023_9" : "E_4023_7";
        // Keeps the shower off the edges: for draws from 0 to 1 the effects fall between 10% and
        // 90% of the width and between 15% and 85% of the height.
        const std::int32_t x = int32(w * (platform::utils::randomNumber() * 0.8 + 0.1));
        const std::int32_t y = int32(h * (platform::utils::randomNumber() * 0.7 + 0.15));
        // The last of these calls fires 3.0 s from now, when the layer may be gone. The weak
        // pointer lets the effect lapse, while the sound plays regardless.
        std::weak_ptr<DisplayObject> self = weak_from_this();
        clock().delayCall(engine::utils::Callback([self, id, x, y] {
                              auto layer = std::static_pointer_cast<InfoLayer>(self.lock());
                              if (layer && layer->effectLayer) layer->effectLayer->addEffect(id, x, y);
                          }),
                          t);
        clock().delayCall(
            engine::utils::Callback([] { sound::SoundManager::getOnlyExample().playSound("E_9017", 0.5); }), t);
    }
}

void InfoLayer::addCombatSign(std::int32_t _team, std::int32_t _x, std::int32_t _y) {
    if (_team != 1) {
        auto sign = EffectLayer::newImgIfAny("combatSign0001", _x, _y);
        if (!sign) return;
        sign->setAlpha(0);
        setScale(*sign, 1.5);
        addChild(sign);
        const DisplayObjectPtr object = sign;
        // The sign drops from 1.5 to 0.9 in 0.24 s, then bounces through 1.1, 0.95 and 1.05 to
        // rest at 1 after 0.72 s. Each delay equals the end of the previous step, so a changed
        // duration shifts all later ones.
        tween(object, 0.24, "linear").fadeTo(1);
        tween(object, 0.24, "linear").scaleTo(0.9);
        tween(object, 0.12, "linear", 0.24).scaleTo(1.1);
        tween(object, 0.12, "linear", 0.36).scaleTo(0.95);
        tween(object, 0.12, "linear", 0.48).scaleTo(1.05);
        tween(object, 0.12, "linear", 0.6).scaleTo(1);
        return;
    }
    constexpr double pi = std::numbers::pi;
    // The two rays turn in opposite directions: a quarter turn while they open, then on to three
    // quarters by 4.56 s. The fade from 3.6 to 4.8 s overlaps that turn and ends last, so it
    // carries the removal.
    for (const auto& [art, turn] : {std::pair{"combatGlow1", 1.0}, std::pair{"combatGlow2", -1.0}}) {
        auto ray = EffectLayer::newImgIfAny(art, _x, _y);
        if (!ray) continue;
        addChild(ray);
        const DisplayObjectPtr object = ray;
        Tween& open = tween(object, 1.2, "linear");
        open.animate("rotation", turn * pi / 2);
        open.scaleTo(2);
        tween(object, 3.36, "linear", 1.2).animate("rotation", turn * 3 * pi / 2);
        Tween& out = tween(object, 1.2, "easeIn", 3.6);
        out.fadeTo(0);
        out.scaleTo(0.5);
        removeAtEnd(out, object);
    }
    for (const double side : {-1.0, 1.0}) {
        // The blades rise from 200 px below and 190 px to either side until they nearly meet. For
        // _x 400 they go from 210 and 590 to 385 and 415; the right one is flipped to mirror the
        // left.
        auto blade = EffectLayer::newImgIfAny("startFight2", int32(_x + side * 190), _y + 200);
        if (!blade) continue;
        if (side > 0) blade->setScaleY(-1);
        blade->setRotation(-pi / 2 + (side < 0 ? 0.8 : -0.8));
        addChild(blade);
        tween(blade, 0.2, "easeInOut").moveTo(_x + side * 15, _y);
    }
    auto emblem = EffectLayer::newImgIfAny("combatSign0000", _x, _y);
    if (!emblem) return;
    setScale(*emblem, 0.8);
    emblem->setAlpha(0);
    addChild(emblem);
    // Waits until the blades have met at 0.2 s and is drawn over them because it is added last. No
    // tween here removes it.
    Tween& show = tween(emblem, 0.3, "easeOutBack", 0.3);
    show.scaleTo(1);
    show.fadeTo(1);
}

}  // namespace com::pelvan::game::ui::map
