#include "com/pelvan/game/test/TestButton.h"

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

TestButton::TestButton() { create(); }

TestButton::~TestButton() = default;

void TestButton::resetForTests() { s_map.reset(); }

void TestButton::create() {
    if (button) {
        button->removeFromParent(true);
        button.reset();
    }
    button = global::GlobalFunction::createButton_5("切換圖標");
    button->setWidth(95);
    button->setHeight(70);
    button->setX(0);
    button->setY(600);
    button->setAlpha(0.4);
    button->addEventListener(engine::events::Event::TRIGGERED, engine::events::listen(this, &TestButton::button_isBox));
    addChild(button);
}

void TestButton::button_isBox(engine::events::Event* _e) {
    using module::avatar::Avatar;
    Avatar::iconStyle = 1 - Avatar::iconStyle;
    global::GlobalLocalStore::setIconStyle(platform::Value(Avatar::iconStyle));
    if (GameMap* map = GameMap::currentMap) {
        map->clear(true);
        s_map = std::make_shared<GameMap>("M_000_0", 0, false);
    }
    auto* pressed = _e ? dynamic_cast<ui::element::ZAV_Button*>(_e->currentTarget()) : nullptr;
    if (!pressed) return;
    pressed->setAlpha(1);
    if (auto* main = engine::core::Engine::juggler()) {
        auto fade = std::make_shared<engine::animation::Tween>(platform::Value(pressed->shared_from_this()), 1.0, "linear");
        fade->animate("alpha", 0);
        main->add(std::move(fade));
    }
}

}  // namespace com::pelvan::game::test
