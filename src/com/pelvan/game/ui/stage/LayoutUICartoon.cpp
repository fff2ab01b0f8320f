/*
 * Plays comic pages panel by panel on the overlay's clock. A step enters through show, which
 * places the picture, starts its entrance and decides how the step ends; nextStep then hands
 * control back to the overlay. A page ends through nextPage, whose two fades lead to clearCartoon
 * and then to clearAndNext. Step timers are tweens on the player itself, so removing its tweens
 * cancels them, while entrances belong to the pictures and have to be removed one by one. Texture
 * names gather in a static list until clearCartoon frees them.
 */
#include "com/pelvan/game/ui/stage/LayoutUICartoon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/utils/Callback.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

using engine::animation::Transitions;
using engine::animation::Tween;
using engine::display::DisplayObject;
using module::map::Position;
using platform::Value;

namespace {

// Holds the single player; exists() looks here without making one.
std::shared_ptr<LayoutUICartoon>& slot() {
    static std::shared_ptr<LayoutUICartoon> s;
    return s;
}

// Goes through the overlay's instance, which is why clear and clearCartoon ask
// LayoutUIAnimation::exists() first.
engine::animation::Juggler& clock() { return LayoutUIAnimation::getOnlyExample().jugglerG(); }

engine::utils::Callback call(std::function<void()> f) { return engine::utils::Callback(std::move(f)); }

// The tween is already on the clock when it is returned; callers add its targets afterwards.
std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& d, double time, std::string_view transition,
                             double delay = 0) {
    auto t = std::make_shared<Tween>(Value(d), time, transition);
    if (delay > 0) t->setDelay(delay);
    clock().add(t);
    return t;
}

// Missing, NaN and infinite values all become 0, so a panel without x, y or b still gets a place.
double num(const Value& v) {
    if (v.isNullish()) return 0;
    const double d = v.toNumber();
    return std::isfinite(d) ? d : 0;
}

}  // namespace

LayoutUICartoon::LayoutUICartoon() {
    cartoonSpr = std::make_shared<engine::display::Sprite>();
    addChild(cartoonSpr);
}

LayoutUICartoon::~LayoutUICartoon() = default;

LayoutUICartoon& LayoutUICartoon::getOnlyExample() { return *getOnlyExamplePtr(); }

std::shared_ptr<LayoutUICartoon> LayoutUICartoon::getOnlyExamplePtr() {
    auto& s = slot();
    // The constructor is private, so std::make_shared couldn't reach it.
    if (!s) s.reset(new LayoutUICartoon());
    return s;
}

bool LayoutUICartoon::exists() { return slot() != nullptr; }

void LayoutUICartoon::resetForTests() {
    if (auto& s = slot()) s->removeFromParent(false);
    slot().reset();
    // Just forgets the names; the textures themselves are freed in clearCartoon.
    textureLIST.clear();
}

void LayoutUICartoon::show(const Value& _obj, const std::string& _res, int _end) {
    const double SW = Position::SCREEN_WIDTH, SH = Position::SCREEN_HEIGHT;
    const Value& nv = _obj["n"];
    // A step without `n` waits for a tap.
    const double n = nv.isNullish() ? -1 : num(nv);
    // clear takes the page off the player, so it is put back here.
    addChild(cartoonSpr);
    // Listed before the picture is made, so the name is there even if createImage throws.
    textureLIST.push_back(_res);

    std::shared_ptr<engine::display::Image> img;
    try {
        img = global::GlobalFunction::createImage(_res, true);
    } catch (const std::exception& e) {
        platform::utils::trace("comic panel " + _res + ": " + e.what());
    }
    // Made even without a picture: the empty holder still counts in the page's order, and the step
    // still ends as its n says.
    auto holder = std::make_shared<engine::display::Sprite>();
    double w = 0, h = 0, x = 0, y = 0;
    if (img) {
        // Measured at full size, before the scale drops to 0.6 below.
        w = img->width();
        h = img->height();
        img->setPivotX(w / 2);
        img->setPivotY(h / 2);
        // Keeps the panel within the sides: with SW = 640 and w = 200 the centre stays between 100
        // and 540. The outer max lets the left edge win for a panel wider than the screen. y is
        // held at the top alone, since the page can scroll down to lower panels.
        x = std::max(std::min(num(_obj["x"]), SW - w / 2), w / 2);
        y = std::max(num(_obj["y"]), h / 2);
        img->setX(x);
        img->setY(y);
        img->setAlpha(0);
        img->setScaleX(0.6);
        img->setScaleY(0.6);
        holder->addChild(img);
    }
    const double b = num(_obj["b"]);
    const int count = cartoonSpr->numChildren();
    // b = 1 puts the panel at the back. A negative b counts down from the front: with four panels
    // there, -1 gives index 2, below the top two, and -5 is held at 0. Other values put it on top.
    if (b == 1) cartoonSpr->addChildAt(holder, 0);
    else if (b < 0) cartoonSpr->addChildAt(holder, std::max(0, static_cast<int>(count - 1 + b)));
    else cartoonSpr->addChild(holder);

    // F is the move that brings the panel's centre to mid-screen, and H stops it where _end meets
    // the foot of the screen. With SH = 960, y = 700, the page at -100 and _end = 1150, F is -120
    // and the limit -90, so the page rolls to -190. The default _end leaves F in charge. A
    // positive H is ignored, so the page doesn't roll back down.
    const int F = static_cast<int>(SH / 2 - y - cartoonSpr->y());
    const int H = static_cast<int>(std::max(SH - _end - cartoonSpr->y(), static_cast<double>(F)));
    if (H < 0 && !_obj["d"].toBoolean()) {
        auto roll = tween(cartoonSpr, ROLL_TIME, Transitions::EASE_IN_OUT);
        roll->animate("y", cartoonSpr->y() + H);
    }

    if (img) {
        const std::shared_ptr<DisplayObject> p = img;
        const int t = utils::intOf(_obj["t"]);
        auto scaleTo = [](const std::shared_ptr<Tween>& tw, double s) {
            tw->animate("scaleX", s);
            tw->animate("scaleY", s);
        };
        switch (t) {
            case 1: {
                auto a = tween(p, 0.5, Transitions::EASE_OUT_BACK);
                a->animate("alpha", 1);
                scaleTo(a, 1);
                break;
            }
            case 6: {
                img->setAlpha(0.8);
                img->setScaleX(0.8);
                img->setScaleY(0.8);
                auto a = tween(p, 0.25, Transitions::EASE_OUT_BACK);
                a->animate("alpha", 1);
                scaleTo(a, 1);
                break;
            }
            // Four turns in 4.8 while growing from 0.2 to 1.3; the fade-in takes just the first
            // 0.5.
            case 2: {
                img->setScaleX(0.2);
                img->setScaleY(0.2);
                tween(p, 0.5, Transitions::EASE_OUT)->animate("alpha", 1);
                auto spin = tween(p, 4.8, Transitions::LINEAR);
                spin->animate("rotation", 8 * std::numbers::pi);
                scaleTo(spin, 1.3);
                break;
            }
            case 3: {
                auto a = tween(p, 0.25, Transitions::EASE_IN_OUT);
                a->animate("alpha", 1);
                scaleTo(a, 1);
                // The delay equals the length of the entrance, so the two scale tweens follow each
                // other.
                auto spin = tween(p, 3.2, Transitions::EASE_IN_OUT, 0.25);
                spin->animate("rotation", -4 * std::numbers::pi);
                scaleTo(spin, 0.4);
                break;
            }
            case 4: {
                img->setAlpha(1);
                img->setScaleX(1);
                img->setScaleY(1);
                // The window is the panel's resting area plus a tenth of its height above. The
                // picture starts a full height lower, wholly below the window, and seems to rise
                // out of its lower edge. The extra tenth leaves room for the overshoot: with h =
                // 300 the top goes 12 too high, and 30 are free.
                const platform::geom::Rectangle clip(x - img->pivotX(), y - img->pivotY() - h / 10, w, h + h / 10);
                holder->setClipRect(&clip);
                auto a = tween(p, 0.3, Transitions::EASE_OUT);
                a->animate("y", y - h / 50);
                a->animate("scaleY", 1.04);
                auto b2 = tween(p, 0.2, Transitions::EASE_IN, 0.3);
                b2->animate("y", y);
                scaleTo(b2, 1);
                auto c = tween(p, 0.05, Transitions::EASE_OUT, 0.5);
                c->animate("y", y + h / 100);
                c->animate("scaleY", 0.98);
                auto d = tween(p, 0.1, Transitions::EASE_IN, 0.55);
                d->animate("y", y);
                scaleTo(d, 1);
                img->setY(y + h);
                break;
            }
            case 5: {
                img->setAlpha(1);
                img->setScaleX(1);
                img->setScaleY(1);
                // Position and pivot move by the same amount, so the picture stays put while the
                // point it wobbles about shifts. A picture of 200 by 300 gets dx = 20 and dy =
                // -72, which puts the pivot at (120, 78).
                const int dx = static_cast<int>(img->pivotX() * 0.2);
                const int dy = static_cast<int>(img->pivotY() * -0.48);
                img->setX(x + dx);
                img->setPivotX(img->pivotX() + dx);
                img->setY(y + dy);
                img->setPivotY(img->pivotY() + dy);
                const double ty = img->y();
                tween(p, 0.75, Transitions::EASE_OUT)->animate("y", ty);
                // Set after the tween is made: the climb relies on the tween taking its start
                // value when it first runs.
                img->setY(ty + CUT_DIS);
                for (int i = 0; i < 8; ++i) {
                    // Eight beats 0.2 apart, stretching and squeezing in turn as A falls from 8 to
                    // 1: scaleX peaks at 1.07 on the first beat and dips to about 0.94 on the
                    // second. scaleY trails by 0.08.
                    const double P = 0.2 * i, A = 8 - i, sign = i % 2 == 0 ? 1 : -1;
                    tween(p, 0.1, Transitions::EASE_OUT, P)->animate("scaleX", 1 + sign * A * 0.07 / 8);
                    tween(p, 0.1, Transitions::EASE_IN, P + 0.1)->animate("scaleX", 1);
                    tween(p, 0.1, Transitions::EASE_OUT, P + 0.08)->animate("scaleY", 1 + sign * A * 0.12 / 8);
                    tween(p, 0.1, Transitions::EASE_IN, P + 0.18)->animate("scaleY", 1);
                }
                break;
            }
            case 7: {
                img->setAlpha(1);
                img->setScaleX(1);
                img->setScaleY(1);
                tween(p, 0.75, Transitions::EASE_OUT)->animate("y", y);
                img->setY(y + CUT_DIS);
                break;
            }
            default:
                break;
        }
    }

    // Zero goes on at once, a negative or missing n puts up the prompt with -n, and a positive n
    // is a time to wait. An n that isn't a number becomes 0 in num.
    if (n == 0) {
        nextStep();
    } else if (n < 0) {
        LayoutUIAnimation::getOnlyExample().addShake(static_cast<int>(SW - 100), static_cast<int>(SH - 130), -n, true,
                                                     LayoutUIAnimation::GUIDE_MOUSE);
    } else {
        // Animates nothing and serves as a timer. Its target is the player, so nextStep, nextPage
        // and clear can cancel it with removeTweensOf(this).
        auto timer = tween(shared_from_this(), n, Transitions::LINEAR);
        timer->setOnComplete(call([] { LayoutUICartoon::getOnlyExample().nextStep(); }));
    }
}

void LayoutUICartoon::nextStep() {
    auto& overlay = LayoutUIAnimation::getOnlyExample();
    overlay.hideShake();
    // Cancels a timer still running, so a step ended early isn't ended again. This comes before
    // overlay.nextStep, so a timer set by the following step survives.
    overlay.jugglerG().removeTweensOf(this);
    overlay.nextStep();
}

void LayoutUICartoon::nextPage(int) {
    clock().removeTweensOf(this);
    auto quad = GuideTools::newAllMask(0);
    addChild(quad);
    const std::shared_ptr<DisplayObject> q = quad;
    auto in = tween(q, 0.4, Transitions::LINEAR);
    in->animate("alpha", 1);
    // Empties the page while the mask covers it. clear would be wrong here, as it takes every
    // child off the player, the mask included, before the second fade has run.
    in->setOnComplete(call([] { LayoutUICartoon::getOnlyExample().clearCartoon(); }));
    auto out = tween(q, 0.4, Transitions::LINEAR, 0.4);
    out->animate("alpha", 0);
    out->setOnComplete(call([] { LayoutUICartoon::getOnlyExample().clearAndNext(); }));
}

void LayoutUICartoon::clear() {
    if (LayoutUIAnimation::exists()) clock().removeTweensOf(this);
    clearCartoon();
    // Nothing is disposed, because the same cartoonSpr returns with the next show.
    removeChildren(0, -1, false);
}

void LayoutUICartoon::clearCartoon() {
    // Panels and their pictures go with the textures freed below.
    for (int i = cartoonSpr->numChildren() - 1; i >= 0; --i) {
        auto holder = cartoonSpr->getChildAt(i);
        if (LayoutUIAnimation::exists()) {
            // Entrance tweens target the pictures, which sit one level down in the holders.
            if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(holder.get()))
                for (int k = 0; k < box->numChildren(); ++k) clock().removeTweensOf(box->getChildAt(k).get());
        }
    }
    if (LayoutUIAnimation::exists()) clock().removeTweensOf(cartoonSpr.get());
    cartoonSpr->removeChildren(0, -1, false);
    // show works out its scroll from the page's y, so the next page has to start from 0.
    cartoonSpr->setY(0);
    cartoonSpr->setAlpha(1);
    while (!textureLIST.empty()) {
        // A copy, since pop_back destroys the entry before the name is used.
        const std::string name = textureLIST.back();
        textureLIST.pop_back();
        global::GlobalFunction::delTextureByBD(name);
    }
}

void LayoutUICartoon::clearAndNext() {
    // Clears first, so whatever the next guide puts on the player stays.
    clear();
    module::guide::GuideMaster::getOnlyExample().nextGuide(false);
}

}  // namespace com::pelvan::game::ui::stage
