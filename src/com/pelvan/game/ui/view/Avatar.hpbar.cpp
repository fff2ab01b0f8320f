// The health bar of the battle figure: on every change of health the bar jumps to the new level,
// a band lights the part lost (yellow) or gained (green) and fades within 1 s, and the figure
// reacts (a hop when hit, a pulse otherwise while a fight runs, a rescale for the acting hero).
// Display only: the battle's state never depends on it. Everything timed runs on the battle clock.
//
// Layouts: with iconStyle not 0 the bar fills horizontally from the left; with 0 vertically, from
// the bottom for team 1 and from the top for team 2. The fill shown is the clip rectangle of the
// mask, so each call measures the old fill from the previous one.

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::module::avatar {

using engine::animation::Tween;
using engine::display::DisplayObject;
using engine::display::Sprite;
using ui::map::GameMapLayer;

namespace {

// Red and green of the picture kept, blue off: a yellow band.
const std::vector<double> LOSS_MATRIX{1, 0, 0, 0, 255, 0, 1, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
// Green from the picture's red, red and blue off: a green band.
const std::vector<double> GAIN_MATRIX{0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};

// int(floor(v + 0.5)) with the 32-bit wrap (a non-finite value gives 0).
std::int32_t rounded(double v) { return platform::ToInt32(std::floor(v + 0.5)); }

platform::Value target(const std::shared_ptr<DisplayObject>& object) { return platform::Value(object); }

void tween(const std::shared_ptr<DisplayObject>& object, double time, const char* transition, double delay,
           const char* property, double value) {
    const auto t = GameMapLayer::clock().juggler()->pooledTween(target(object), time, transition);
    t->animate(property, value);
    if (delay > 0) t->setDelay(delay);
}

void scaleTween(const std::shared_ptr<DisplayObject>& object, double time, double delay, double scale) {
    const auto t = GameMapLayer::clock().juggler()->pooledTween(target(object), time, "easeInOut");
    t->scaleTo(scale);
    if (delay > 0) t->setDelay(delay);
}

void setBandColour(engine::display::Image& band, const std::vector<double>& matrix) {
    auto filter = std::dynamic_pointer_cast<engine::filters::ColorMatrixFilter>(band.filter());
    if (filter) {
        filter->setMatrix(&matrix);
    } else {
        if (band.filter()) band.filter()->dispose();
        filter = engine::filters::ColorMatrixFilter::create(&matrix);
        band.setFilter(filter);
    }
    filter->cache();
}

}  // namespace

void Avatar::refreshHp(std::int32_t _hp, bool _isInit) const {
    // The bar's pieces come with the figure; a hero whose figure was never built shows nothing.
    if (!m_fightRes || !m_hpSlotMask || !m_hpSlot || !m_hpSlotGlow || !m_hpSlotGlowImg) return;
    const double f = double(_hp) / double(hpMax);
    const double slotHeight = m_hpSlot->height();
    // The band's rows are measured against the whole band picture, not against the part the
    // previous band left clipped.
    const double bandHeight = m_hpSlotGlowImg->height();
    std::int32_t J = rounded((m_hpSlotMask->height() / slotHeight - f) * bandHeight);
    const std::int32_t W = platform::ToInt32(m_hpSlot->width());
    const bool horizontal = iconStyle != 0;

    // The figure's reaction.
    const std::shared_ptr<DisplayObject> figure = m_fightRes;
    const double scale = getScale();
    if (map::GameMap::currentAvatar.get() == this) {
        scaleTween(figure, 0.2, 0, scale);
        scaleTween(figure, 0.2, 0.2, ACTION_SCALE * scale);
    } else if (!_isInit && J > 0) {
        tween(figure, 0.1, "easeOutBack", 0, "pivotY", team == 1 ? -20 : 20);
        tween(figure, 0.2, "easeIn", 0.1, "pivotY", 0);
    } else if (map::GameMap::currentMap && map::GameMap::currentMap->isFight) {
        scaleTween(figure, 0.2, 0, ACTION_SCALE * scale);
        scaleTween(figure, 0.2, 0.2, scale);
    }

    // The band.
    const std::shared_ptr<DisplayObject> glow = m_hpSlotGlow;
    if (GameMapLayer::isFastest_()) {
        m_hpSlotGlow->setVisible(false);
    } else {
        m_hpSlotGlow->setClipRect(nullptr);
        GameMapLayer::clock().juggler()->removeTweensOf(glow.get());
        platform::geom::Rectangle band;
        const double glowWidth = m_hpSlotGlow->width();
        if (horizontal) {
            std::int32_t P = rounded((m_hpSlotMask->width() / W - f) * glowWidth);
            const bool loss = P >= 0;
            if (loss) P = std::max(1, P);
            setBandColour(*m_hpSlotGlowImg, loss ? LOSS_MATRIX : GAIN_MATRIX);
            const double end = m_hpSlotMask->width();
            band = platform::geom::Rectangle(std::min(end, end - P), 0, std::abs(double(P)), m_hpSlotGlow->height());
        } else {
            const bool loss = J >= 0;
            if (loss) J = std::max(1, J);
            setBandColour(*m_hpSlotGlowImg, loss ? LOSS_MATRIX : GAIN_MATRIX);
            const double shown = m_hpSlotMask->height();
            const double rows = std::abs(double(J));
            double y;
            if (team == 1) {
                const double level = slotHeight - shown;  // top of the old fill, from the bottom
                y = loss ? level : level - rows;
            } else {
                y = loss ? shown - rows : shown;  // bottom of the old fill, from the top
            }
            band = platform::geom::Rectangle(0, y, glowWidth, rows);
        }
        m_hpSlotGlow->setClipRect(&band);
        m_hpSlotGlow->setVisible(true);
        m_hpSlotGlow->setAlpha(1);
        m_hpSlotGlow->flatten();
    }

    // The fade.
    const auto fade = GameMapLayer::clock().juggler()->pooledTween(target(glow), 1.0, "easeInOut");
    fade->animate("alpha", 0);
    std::weak_ptr<DisplayObject> faded = glow;
    fade->setOnComplete([faded] {
        if (const auto g = faded.lock()) g->setVisible(false);
    });

    // The new fill.
    platform::geom::Rectangle fill;
    if (horizontal) {
        fill = platform::geom::Rectangle(0, 0, rounded(W * f), slotHeight);
    } else {
        const std::int32_t h = rounded(f * slotHeight);
        fill = platform::geom::Rectangle(0, team == 1 ? slotHeight - h : 0, W, h);
    }
    m_hpSlotMask->setClipRect(&fill);
    m_hpSlotMask->flatten();
}

void Avatar::hideActionNum() const {
    if (!m_actionNum) return;
    m_actionNum->removeFromParent(true);
    m_actionNum.reset();
    if (m_tf) {
        m_tf->removeFromParent(true);
        m_tf.reset();
    }
}

}  // namespace com::pelvan::game::module::avatar
