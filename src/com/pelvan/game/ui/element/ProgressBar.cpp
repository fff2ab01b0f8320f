/*
 * Builds a health bar from layered sprites and redraws it by moving clip rectangles rather than by
 * scaling pictures. The constructor stacks frame, fill and flash, applies a starting fraction,
 * then adds the tick marks to the fill's holder, so the fill's clip cuts them as well. Each
 * refresh compares the new fraction with m_per to place the flash, starts its fade on the overlay
 * juggler and then clips the fill. The order matters: m_per must hold the old fraction until the
 * lost stretch is known.
 */
#include "com/pelvan/game/ui/element/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::display::Sprite;
using platform::geom::Rectangle;

namespace {

// Rounds half up.
double rnd(double x) { return std::floor(x + 0.5); }

// How one tick is drawn: heightLess is taken off the fill's height, and a width of 0 means no
// tick.
struct Mark {
    int width;
    int heightLess;
    std::uint32_t color;
    double alpha;
};

// The mark of tick k for the maximum, or nothing (width 0).
Mark markFor(int k, double maxHp) {
    // The order decides, as a multiple of 125 is also one of 25 and of 5. For a maximum of 60000,
    // tick 25 is 3 wide, while tick 5 fails both remaining limits and is left out.
    if (k % 125 == 0) return {1, 3, 0xFFFF99, 1};
    if (k % 25 == 0 && maxHp < ProgressBar::HP_HIDE_GOD) return {3, 3, 0x111111, 1};
    if (k % 5 == 0 && maxHp < ProgressBar::HP_HIDE_BIG) return {2, 7, 0x111111, 0.8};
    if (maxHp < ProgressBar::HP_HIDE_LINE) return {1, 11, 0x111111, 0.5};
    return {0, 0, 0, 0};
}

}  // namespace

ProgressBar::ProgressBar(int _type, double _per, double _maxHp) {
    setTouchable(false);
    m_allSpr = std::make_shared<Sprite>();
    addChild(m_allSpr);

    const std::string type = std::to_string(_type);
    m_bottom = map::EffectLayer::newImg("aFrame" + type, 0, 0);
    m_allSpr->addChild(m_bottom);

    m_middleSpr = std::make_shared<Sprite>();
    m_middle = map::EffectLayer::newImg("aHp" + type, 0, 0);
    m_middle->setY(-1);
    m_middleSpr->addChild(m_middle);
    m_allSpr->addChild(m_middleSpr);

    m_topSpr = std::make_shared<Sprite>();
    m_top = map::EffectLayer::newImg("aHp3", 0, 0);
    m_top->setX(2);
    m_top->setY(1);
    // Stays hidden until the first refresh, so a bar built full shows no flash.
    m_top->setVisible(false);
    m_topSpr->addChild(m_top);
    m_allSpr->addChild(m_topSpr);

    // The marks span the whole bar: measured before the forced refresh clips the fill.
    const double W = std::trunc(m_middleSpr->width());
    const double H = std::trunc(m_middleSpr->height());

    // Set before the forced refresh, so the starting fraction counts as no loss: lost comes out as
    // 0 and the flash is only 1 wide.
    m_per = _per;
    if (_per != 1) refresh(_per, true);

    // The factor keeps ticks away from the right end: a maximum of 20000 gives 19 ticks, not 20,
    // and 8000 gives int(7.6) = 7. A maximum of 1000 or less gives none, and m_marks stays null.
    const int n = static_cast<int>(std::trunc(_maxHp / HP_LINE * 0.95));
    if (n < 1) return;
    m_marks = std::make_shared<Sprite>();
    m_middleSpr->addChild(m_marks);
    for (int k = 1; k <= n; ++k) {
        const Mark mark = markFor(k, _maxHp);
        if (mark.width == 0) continue;
        auto quad = utils::Tools::newQuad(mark.width, static_cast<int>(H) - mark.heightLess, 0, 0, mark.color);
        quad->setAlpha(mark.alpha);
        // Moves from a left-based position to the centred one. With W = 100 and a maximum of 8000,
        // tick 4 stands at 100 x 4 / 8 - 50 = 0, the middle of the bar.
        quad->setX(W * k / (_maxHp / HP_LINE) - W / 2);
        quad->setY(-H / 2);
        m_marks->addChild(quad);
    }
    m_marks->flatten();
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::refresh(double _per, bool _isForce) {
    if (!_isForce && _per == m_per) return;
    const double w = m_bottom->width();
    // For a frame 100 wide, going from 0.8 to 0.5 gives lost = 30, newFill = 50 and left = -50, so
    // the flash covers 0 to 30, just right of the new fill.
    double lost = rnd(w * (m_per - _per));
    const double newFill = rnd(w * std::max(_per, 0.0));
    const double left = rnd(-w / 2);
    const double top = rnd(-m_topSpr->height() / 2);

    auto* juggler = WidgetHooks::overlayJuggler();
    const platform::Value flash(std::static_pointer_cast<engine::display::DisplayObject>(m_topSpr));
    if (WidgetHooks::battleIsFastest()) {
        m_topSpr->setVisible(false);
    } else {
        m_topSpr->setClipRect(nullptr);
        // An earlier fade would otherwise go on lowering the alpha of the new flash and hide it
        // when it ends.
        if (juggler) juggler->removeTweens(flash);
        if (lost == 0) lost = 1;
        const Rectangle clip(left + newFill, top, lost, m_topSpr->height());
        m_topSpr->setClipRect(&clip);
        // The flash picture is built hidden; showing it here is what makes the flash appear.
        m_top->setVisible(true);
        m_topSpr->setVisible(true);
        m_topSpr->setAlpha(1);
        m_topSpr->flatten();
    }
    if (juggler) {
        auto fade = std::make_shared<engine::animation::Tween>(flash, 1.0, engine::animation::Transitions::EASE_IN_OUT);
        fade->animate("alpha", 0);
        // The callback holds the flash weakly, so it does not itself keep the sprite alive.
        std::weak_ptr<Sprite> weak = m_topSpr;
        fade->setOnComplete([weak] {
            if (auto spr = weak.lock()) spr->setVisible(false);
        });
        juggler->add(fade);
    }

    // The clip has to go before the width is read: measured while clipped to half, a 100-wide fill
    // would count as 50 and the new fraction would be taken of that.
    m_middleSpr->setClipRect(nullptr);
    m_per = _per;
    double fill = _per > 0 ? rnd(m_per * m_middleSpr->width()) : 0;
    // For example, 0.01 of a 100-wide fill rounds to 1 and is drawn 2 wide.
    if (fill == 1) fill = 2;
    const Rectangle clip(left, top, fill, m_middleSpr->height());
    m_middleSpr->setClipRect(&clip);
    m_middleSpr->flatten();
}

}  // namespace com::pelvan::game::ui::element
