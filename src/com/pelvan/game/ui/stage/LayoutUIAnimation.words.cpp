// The overlay's word banners: the message banner (popWords) and the big letter banner
// (popSuperWord) with its three letter choreographies.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/AnimationSprite.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.effects.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Transitions.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::display::DisplayObject;
using engine::display::Sprite;
using global::GlobalData;
using module::map::Position;
using platform::ToInt32;
using namespace effects;

namespace {

// The text cut into its characters (code points of the UTF-8 text).
std::vector<std::string> lettersOf(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE4 >> 4 is 0xE, so three bytes are taken. A byte that
        // starts no sequence, such as 0x80, counts as one, which keeps the loop moving on
        // malformed text.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text keeps just the bytes that are there.
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

void play(const std::string& sound, double volume = -1) { sound::SoundManager::getOnlyExample().playSound(sound, volume); }

}  // namespace

// Builds a transparent banner and leaves the rest to delayed tweens. With _delay 0.5 and _time 2
// it comes in from 0.5 to 0.8 and goes out from 2.5 to 2.8, so _time counts from the start of the
// entrance. The result is null when show() returns false.
std::shared_ptr<Sprite> LayoutUIAnimation::popWords(const std::string& _str, double _time, double _yPer,
                                                    double _delay) {
    if (!show()) return nullptr;
    auto& juggler = *m_jugglerA;
    const int SW = Position::SCREEN_WIDTH;
    const double Y = heightOf(_yPer, Position::SCREEN_HEIGHT);
    auto banner = std::make_shared<Sprite>();
    banner->setX(SW / 2.0);
    banner->setY(Y);
    banner->setAlpha(0);
    banner->setScaleX(0.5);
    banner->setScaleY(0.5);

    // Short messages count as 15, which sets the bar's least size: it starts at 1650 by 20 and
    // settles at 660 by 40, narrowing while it gains height.
    const int n = ToInt32(std::max(15.0, double(utils::Tools::getCharLength(_str, utils::Tools::BAN_LIST2))));
    auto bar = map::EffectLayer::newImg("UI_roulette_t_bg_", 0, 0);
    bar->setHeight(20);
    bar->setWidth(n * 110.0);
    banner->addChild(bar);

    // The bar's width is read here, before the tween below narrows it.
    const std::string html = utils::Tools::formatLineX(_str, global::GlobalTextStyle::COLOR_B_G_G_R,
                                                       ToInt32(bar->width()), 20, false, "center");
    auto text = std::make_shared<element::HtmlTextField>(ToInt32(SW * 0.9), 30, html, true, "Verdana", 12, 0, false);
    text->setTouchable(false);
    text->setPivotX(text->width() / 2);
    text->setPivotY(text->height() / 2);
    text->setHAlign("center");
    text->setVAlign("center");
    banner->addChild(text);

    auto grow = tweenOn(juggler, bar, 0.3, Transitions::EASE_OUT, _delay);
    grow->animate("width", n * 44.0);
    grow->animate("height", 40);
    auto in = tweenOn(juggler, banner, 0.3, Transitions::EASE_OUT, _delay);
    in->fadeTo(1);
    in->scaleTo(1);
    auto out = tweenOn(juggler, banner, 0.3, Transitions::EASE_IN, _time + _delay);
    out->fadeTo(0);
    out->animate("y", Y - 30);
    removeAtEnd(*this, *out, banner);

    m_animationLayer->addChild(banner);
    return banner;
}

// The choreographies share one running start time, b, which each letter pushes on; the exit is
// timed from where b ends. A _type other than 1, 2 or 3 adds no letters and leaves b at _delay.
std::shared_ptr<Sprite> LayoutUIAnimation::popSuperWord(const std::string& _name, int _type, double _yPer,
                                                        double _delay, double _wait) {
    // Comes before the show() test, so both calls are made even when no banner can be shown, and
    // before the banner is built, so the clearing is over by then.
    if (_name == "50006") {
        clear(false);
        global::GlobalFunction::levelup();
    }
    if (!show()) return nullptr;
    auto& juggler = *m_jugglerA;
    const double pi = std::numbers::pi;
    auto banner = std::make_shared<Sprite>();
    banner->setX(Position::SCREEN_WIDTH / 2.0);
    banner->setY(heightOf(_yPer, Position::SCREEN_HEIGHT));

    const std::string text = global::GlobalLanguageStr::getStr(platform::Value(_name), "");
    const std::vector<std::string> letters = lettersOf(text);
    const int n = static_cast<int>(letters.size());
    // Letter size. Type 3 takes 96 below eight letters and 76.8 from eight on. The other types
    // share out the stage width: on a width of 640, ten letters get 64 each and five get the cap,
    // 96. The test for n == 0 avoids a division by zero.
    const double e = _type == 3 ? (n < 8 ? 96 : 76.8)
                                : std::min(n == 0 ? 96.0 : GlobalData::s_mStageWidth / n, 96.0);
    const double s = e * (::com::pelvan::global::MainConfig::s_isEnglish ? 0.5 : 0.95);
    // Spreads the letters evenly about the banner's centre: with n = 5 and s = 48 the slots are
    // -96, -48, 0, 48 and 96.
    auto slot = [n, s](int m) { return ToInt32((m - (n - 1) / 2.0) * s); };
    auto letter = [e](const std::string& ch, int x, int y) {
        return map::EffectLayer::newTextField(ch, "Font_numAndtag_3", ToInt32(e), 0xFFFFFF, x, y, -1, -1);
    };

    auto clip = map::EffectLayer::newMc("skillLeaderBg", 0, 0, 15, false);
    if (clip) {
        clip->setScaleX(3);
        // Weak pointers keep the waiting call from holding the clip or the banner alive; if either
        // has gone when it runs, nothing is added. Index 0 puts the clip behind the letters.
        std::weak_ptr<engine::display::MovieClip> weakClip = clip;
        std::weak_ptr<Sprite> weakBanner = banner;
        juggler.delayCall(call([this, weakClip, weakBanner] {
                              auto c = weakClip.lock();
                              auto b = weakBanner.lock();
                              if (!c || !b) return;
                              m_jugglerA->add(c);
                              b->addChildAt(c, 0);
                          }),
                          _delay);
    }

    double b = _delay;
    if (_type == 1) {
        juggler.delayCall(call([] { play("skill0"); }), _delay + 0.25);
        if (clip) tweenOn(juggler, clip, 0.25, Transitions::EASE_OUT, _delay)->animate("scaleY", 2);
        for (int m = 0; m < n; ++m) {
            auto l = letter(letters[m], 0, -30);
            l->setAlpha(0);
            l->setScaleX(0);
            l->setScaleY(0);
            banner->addChild(l);
            // The letter moves from the centre to its slot while y rises to -65 and drops back to
            // 0. The drop is delayed by 0.125, the length of the rise, so the two tweens don't
            // drive y together.
            tweenOn(juggler, l, 0.25, Transitions::LINEAR, b)->animate("x", slot(m));
            auto up = tweenOn(juggler, l, 0.125, Transitions::EASE_OUT, b);
            up->animate("y", -65);
            up->scaleTo(1);
            up->fadeTo(1);
            tweenOn(juggler, l, 0.125, Transitions::EASE_IN, b + 0.125)->animate("y", 0);
            b += 0.05;
        }
    } else if (_type == 2) {
        juggler.delayCall(call([] { play("skill1"); }), _delay + 0.375);
        if (clip) tweenOn(juggler, clip, 0.375, Transitions::EASE_OUT_BACK, _delay)->animate("scaleY", 3);
        for (int m = 0; m < n; ++m) {
            // Letters come from four times their final distance, even ones from 150 above and odd
            // ones from 150 below, in black and at double size.
            const int x = slot(m);
            auto l = letter(letters[m], 4 * x, m % 2 == 0 ? -150 : 150);
            l->setAlpha(0);
            l->setColor(0);
            l->setScaleX(2);
            l->setScaleY(2);
            // The first half is stacked upwards and the rest slipped in at index 1. Five letters
            // end up as 0, 4, 3, 1, 2 from back to front, with the middle one on top.
            if (m < n / 2.0) banner->addChild(l);
            else banner->addChildAt(l, std::min(1, banner->numChildren()));
            tweenOn(juggler, l, 0.25, Transitions::EASE_OUT, b)->fadeTo(1);
            auto land = tweenOn(juggler, l, 0.5, Transitions::EASE_IN_OUT, b);
            land->scaleTo(1);
            land->animate("x", x);
            land->animate("y", 0);
            engine::text::TextField* raw = l.get();
            tweenColour(*land, [raw] { return raw->color(); }, [raw](std::uint32_t c) { raw->setColor(c); }, 0xFFFFFF);
            // Makes the middle letters end larger: of five, the middle one gets 3^0.2 - 0.1, about
            // 1.15, and the outer ones 1 - 0.1 = 0.9. Slots are truncated towards zero, so the
            // base of the power doesn't fall below 1.
            const double size = std::pow((n - 1) / 2.0 + 1 - std::fabs(x / s), 0.2) - 0.1;
            // Waits until the landing is over, since both tweens set the scale.
            tweenOn(juggler, l, 0.25, Transitions::EASE_IN_BACK, b + 0.5)->scaleTo(size);
            b += 0.125;
        }
    } else if (_type == 3) {
        juggler.delayCall(call([] { play("skill1"); }), _delay);
        if (clip) {
            auto open = tweenOn(juggler, clip, 0.375, Transitions::EASE_OUT_BACK, _delay);
            open->animate("scaleY", 3);
            open->animate("y", clip->y() + 20);
        }
        // Widens the final fan with the letter count: 0.5 for three letters, 0.9 from seven on.
        const double w = std::min(0.9, 0.1 * n + 0.2);
        for (int i = 0; i < n; ++i) {
            auto ring = std::make_shared<element::AnimationSprite>(letter(letters[i], 0, 0));
            ring->scale = 0.8;
            ring->setAlpha(0);
            const double radian = 2 * pi * i / n;
            ring->setRadian(radian);
            if (i < (n - 1) / 2.0) banner->addChild(ring);
            else banner->addChildAt(ring, 0);
            tweenOn(juggler, ring, 0.375, Transitions::EASE_IN, b)->fadeTo(1);
            // Finds the letter's place in the fan, as an angle no greater than its start, then
            // takes off one more turn, so each letter spins backwards by at least a full turn.
            // With n = 5 and w = 0.7, letter 0 goes from 0 to -2.28 pi, letter 2 from 0.8 pi to -2
            // pi and letter 4 from 1.6 pi to -1.72 pi.
            const double k = std::ceil(radian / (2 * pi));
            double u = 2 * pi * k + ((i - n / 2.0 + 0.5) / n) * pi * w;
            if (u > radian) u -= 2 * pi;
            const double target = (u + 2 * pi <= radian ? u + 2 * pi : u) - 2 * pi;
            tweenOn(juggler, ring, 1.0, Transitions::EASE_OUT, b)->animate("radian", target);
            b += 0.25;
        }
    }

    // The exit waits for the last letter. In type 3 that letter starts at b - 0.25 and turns for
    // 1.0, so it rests at b + 0.75, which leaves 0.375 plus _wait before the clip fades.
    const double d = b + _wait + 1.125;
    if (clip) {
        auto fade = tweenOn(juggler, clip, 0.125, Transitions::LINEAR, d);
        fade->fadeTo(0);
        removeAtEnd(*this, *fade, clip);
    }
    // The banner swells, holds for 0.125 and then shrinks away; the gap keeps the two scale tweens
    // apart.
    tweenOn(juggler, banner, 0.125, Transitions::EASE_OUT_IN_BACK, d + 0.125)->scaleTo(1.1);
    auto out = tweenOn(juggler, banner, 0.125, Transitions::EASE_IN, d + 0.375);
    out->scaleTo(0.5);
    out->fadeTo(0);
    removeAtEnd(*this, *out, banner);

    m_animationLayer->addChild(banner);
    return banner;
}

}  // namespace com::pelvan::game::ui::stage
