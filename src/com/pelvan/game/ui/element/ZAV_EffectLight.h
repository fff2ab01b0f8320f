#pragma once
// A glow of two images centred on the widget's origin ("combatGlow1" and "combatGlow2") that,
// while started, turn one degree per frame in opposite directions. Built hidden; `start` shows it
// and `stop` hides it, any number of times. Leaving the stage ends it for good: the images are let
// go and the widget is emptied, after which `start` and `stop` do nothing.

#include <memory>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }

namespace com::pelvan::game::ui::element {

class ZAV_EffectLight : public engine::display::Sprite {
public:
    explicit ZAV_EffectLight(double scale);
    ~ZAV_EffectLight() override;

    void start();
    void stop();
    // Sets both images' scale to the widget's scale.
    void position();

    void ENTER_FRAME(engine::events::Event* event);
    void REMOVED_FROM_STAGE(engine::events::Event* event);

    const std::shared_ptr<engine::display::Image>& img1() const noexcept { return _img1; }
    const std::shared_ptr<engine::display::Image>& img2() const noexcept { return _img2; }

private:
    void show(bool value);

    std::shared_ptr<engine::display::Image> _img1;
    std::shared_ptr<engine::display::Image> _img2;
    double _scale = 1;
};

}  // namespace com::pelvan::game::ui::element
