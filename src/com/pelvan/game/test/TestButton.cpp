/*
 * Builds a column of buttons that drive the current battle by hand: replay it, start a new one
 * with a chosen lane setup, or switch the icon style. A press reaches its handler through the
 * listener set from the button table, and new-battle presses are told apart by the button's name.
 * Starting a battle means clearing the current one, then making a new GameMap, which a static
 * pointer shared by all instances owns. Each handler ends by flashing the pressed button.
 */
#include "com/pelvan/game/test/TestButton.h"

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::test {

using module::map::GameMap;

std::shared_ptr<GameMap> TestButton::s_map;

namespace {

using Handler = void (TestButton::*)(engine::events::Event*);

struct Row {
    const char* label;
    const char* name;   // "" leaves the button unnamed
    double y;
    Handler handler;
};

// The names b1 to b5 are keys that laneAndCount looks up, so a renamed row needs the same change
// there.
const Row kRows[] = {
    {"重播", "", 120, &TestButton::button_triggeredHandler},
    {"1路對戰", "b1", 200, &TestButton::button_new_map},
    {"2路對戰", "b2", 280, &TestButton::button_new_map},
    {"3路對戰", "b3", 360, &TestButton::button_new_map},
    {"隨機對戰", "b4", 440, &TestButton::button_new_map},
    {"極限對戰", "b5", 520, &TestButton::button_new_map},
    {"切換圖標", "", 600, &TestButton::button_isBox},
};

}  // namespace

TestButton::TestButton() { create(); }

TestButton::~TestButton() = default;

void TestButton::resetForTests() { s_map.reset(); }

void TestButton::create() {
    if (button) {
        button->removeFromParent(true);
        button.reset();
    }
    for (const Row& row : kRows) {
        button = global::GlobalFunction::createButton_5(row.label);
        if (*row.name) button->setName(row.name);
        button->setWidth(BUTTON_WIDTH);
        button->setHeight(BUTTON_HEIGHT);
        button->setX(0);
        button->setY(row.y);
        button->setAlpha(BUTTON_ALPHA);
        button->addEventListener(engine::events::Event::TRIGGERED, engine::events::listen(this, row.handler));
        addChild(button);
    }
}

// An unknown or empty name gives {-1, -1}, which is also what a press without a ZAV_Button target
// leads to.
std::pair<std::int32_t, std::int32_t> TestButton::laneAndCount(const std::string& _name) {
    if (_name == "b1") return {1, 1};
    if (_name == "b2") return {2, 1};
    if (_name == "b3") return {3, 1};
    if (_name == "b4") return {-1, 2};
    if (_name == "b5") return {-1, 10};
    return {-1, -1};
}

void TestButton::startTestBattle() {
    // The old battle's object goes only once the new one is current.
    auto made = std::make_shared<GameMap>(TEST_STAGE, 0, false);
    s_map = std::move(made);
}

void TestButton::button_triggeredHandler(engine::events::Event* _e) {
    if (GameMap* map = GameMap::currentMap) map->replay();
    feedback(_e);
}

void TestButton::button_new_map(engine::events::Event* _e) {
    // Only replaces a battle: with none current, a press starts nothing.
    if (GameMap* map = GameMap::currentMap) {
        map->clear(true);
        auto* pressed = _e ? dynamic_cast<ui::element::ZAV_Button*>(_e->currentTarget()) : nullptr;
        const auto [line, num] = laneAndCount(pressed ? pressed->name() : std::string());
        // The manager gets the lane and count before the new GameMap is constructed; b2, for
        // example, passes 2 and 1.
        command::map::GameMapManager::getOnlyExample()->init(line, num);
        startTestBattle();
    }
    feedback(_e);
}

void TestButton::button_isBox(engine::events::Event* _e) {
    using module::avatar::Avatar;
    // Flips between 0 and 1, and is stored even when no battle is current. A running battle is
    // restarted without another init of the manager.
    Avatar::iconStyle = 1 - Avatar::iconStyle;
    global::GlobalLocalStore::setIconStyle(platform::Value(Avatar::iconStyle));
    if (GameMap* map = GameMap::currentMap) {
        map->clear(true);
        startTestBattle();
    }
    feedback(_e);
}

void TestButton::feedback(engine::events::Event* _e) {
    auto* pressed = _e ? dynamic_cast<ui::element::ZAV_Button*>(_e->currentTarget()) : nullptr;
    if (!pressed) return;
    // Full opacity comes first, then the fade to 0. Without a juggler no fade is made and the
    // button stays opaque.
    pressed->setAlpha(1);
    if (auto* main = engine::core::Engine::juggler()) {
        auto fade = std::make_shared<engine::animation::Tween>(platform::Value(pressed->shared_from_this()), 1.0, "linear");
        fade->animate("alpha", 0);
        main->add(std::move(fade));
    }
}

}  // namespace com::pelvan::game::test
