#pragma once
// The test controls that debug test builds lay over a local test battle. This column holds the
// switch of the battle icon style ("切換圖標"): it flips the style, keeps it on the device and
// rebuilds the test battle so the figures show in the other style.

#include <memory>

#include "engine/display/Sprite.h"

namespace engine::events { class Event; }
namespace com::pelvan::game::module::map { class GameMap; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::test {

class TestButton : public engine::display::Sprite {
public:
    TestButton();
    ~TestButton() override;

    // The button made last.
    std::shared_ptr<ui::element::ZAV_Button> button;

    // Removes the button made last and makes the column's buttons.
    void create();
    // Flips Avatar::iconStyle between 0 and 1, stores it on the device and, with a battle on, clears
    // that battle and starts the test battle "M_000_0" anew; the pressed button fades out on the
    // main juggler.
    void button_isBox(engine::events::Event* _e);

    // The battle the switch started (kept alive here).
    static std::shared_ptr<module::map::GameMap> s_map;
    static void resetForTests();
};

}  // namespace com::pelvan::game::test
