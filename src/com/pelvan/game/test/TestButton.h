#pragma once
// The test controls that debug test builds lay over a local test battle: a column of seven
// buttons at the left edge. "重播" replays the running battle; "1路對戰" to "極限對戰" ("b1" to
// "b5") clear it and start the test battle "M_000_0" anew on freshly read stage tables; "切換圖標"
// flips the battle icon style, keeps it on the device and rebuilds the test battle so the figures
// show in the other style. A pressed button lights up and fades out over a second (it stays
// pressable).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "com/pelvan/game/test/ITest.h"
#include "engine/display/Sprite.h"

namespace engine::events { class Event; }
namespace com::pelvan::game::module::map { class GameMap; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::test {

class TestButton : public engine::display::Sprite, public ITest {
public:
    static constexpr double BUTTON_WIDTH = 95;
    static constexpr double BUTTON_HEIGHT = 70;
    static constexpr double BUTTON_ALPHA = 0.4;
    // The stage every button starts its battle on.
    static constexpr const char* TEST_STAGE = "M_000_0";

    TestButton();
    ~TestButton() override;

    // The button made last.
    std::shared_ptr<ui::element::ZAV_Button> button;

    // Removes and disposes the button made last (only that one), then makes the seven buttons.
    void create();
    // Makes the column again.
    void init() { create(); }
    // Replays the running battle.
    void button_triggeredHandler(engine::events::Event* _e);
    // With a battle on: clears it (music reset), reads the stage tables anew with the pressed
    // button's pair (laneAndCount) and starts the test battle.
    void button_new_map(engine::events::Event* _e);
    // Flips Avatar::iconStyle between 0 and 1, stores it on the device and, with a battle on, clears
    // that battle and starts the test battle anew (the stage tables stay as they are).
    void button_isBox(engine::events::Event* _e);

    // The pair a battle button hands to the stage tables: "b1" (1, 1), "b2" (2, 1), "b3" (3, 1),
    // "b4" (-1, 2), "b5" (-1, 10), any other name (-1, -1).
    static std::pair<std::int32_t, std::int32_t> laneAndCount(const std::string& _name);

    // The battle the column started last (kept alive here).
    static std::shared_ptr<module::map::GameMap> s_map;
    static void resetForTests();

private:
    // The pressed button lights up, then fades out on the engine's main juggler.
    static void feedback(engine::events::Event* _e);
    static void startTestBattle();
};

}  // namespace com::pelvan::game::test
