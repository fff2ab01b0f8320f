#pragma once
// Small pieces the overlay's effects share (banners, pop effects, the hero-draw reveal): tweens
// made for the effect clock, the self-removal at a tween's end and the height rule of banners.
// Internal to the overlay's .cpp files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"
#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::stage::effects {

inline engine::utils::Callback call(std::function<void()> f) { return engine::utils::Callback(std::move(f)); }

template <class T>
std::shared_ptr<engine::display::DisplayObject> asDisplay(const std::shared_ptr<T>& p) {
    return std::static_pointer_cast<engine::display::DisplayObject>(p);
}

// A tween of the object with its start delay, added to the effect clock.
template <class T>
std::shared_ptr<engine::animation::Tween> tweenOn(engine::animation::Juggler& juggler, const std::shared_ptr<T>& d,
                                                  double time, std::string_view transition, double delay = 0) {
    auto t = std::make_shared<engine::animation::Tween>(platform::Value(asDisplay(d)), time, transition);
    if (delay > 0) t->setDelay(delay);
    juggler.add(t);
    return t;
}

// The tween's completion removes and disposes the object (LayoutUIAnimation::removeSelf); an
// object already gone is left alone.
template <class T>
void removeAtEnd(LayoutUIAnimation& overlay, engine::animation::Tween& t, const std::shared_ptr<T>& d) {
    std::weak_ptr<engine::display::DisplayObject> weak = asDisplay(d);
    LayoutUIAnimation* self = &overlay;
    t.setOnComplete(call([self, weak] {
        if (auto o = weak.lock()) self->removeSelf(o);
    }));
}

// A colour of the tween's target tweened as a plain number: from the colour at the tween's start
// to `to`, by the tween's eased progress, written through `set`.
inline void tweenColour(engine::animation::Tween& t, std::function<std::uint32_t()> get,
                        std::function<void(std::uint32_t)> set, std::uint32_t to) {
    auto from = std::make_shared<double>(std::numeric_limits<double>::quiet_NaN());
    engine::animation::Tween* raw = &t;
    t.setOnUpdate(call([raw, from, get, set, to] {
        if (std::isnan(*from)) *from = double(get());
        const double v = *from + raw->progress() * (double(to) - *from);
        set(static_cast<std::uint32_t>(std::max(0.0, v)));
    }));
}

// A height of a banner: |h| < 2 is a share of the screen height, anything else layout pixels.
inline double heightOf(double h, int screenHeight) { return std::fabs(h) < 2 ? screenHeight * h : h; }

}  // namespace com::pelvan::game::ui::stage::effects
