// The invisible touch area under injected touches: it acts on a touch that ends on it, hands over
// its name, and goes quiet when its owner's subscriptions end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/ZAV_ButtonTestKit.h"
#include "com/pelvan/game/ui/element/TouchArea.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"

namespace {

using com::pelvan::game::ui::element::TouchArea;

// A 255 x 55 area at (40, 100) named after a skill.
class TouchAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        kit.gpu.root().addChild(card);
        area->setX(40);
        area->setY(100);
        card->addChild(area);
        TouchArea::onEnded(area, owner, [this](const std::string& name) { names.push_back(name); });
    }

    zavtest::ZAV_ButtonTestKit kit;
    std::shared_ptr<engine::display::Sprite> card = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<engine::display::Quad> area = TouchArea::make(255, 55, "90454");
    engine::events::Subscriptions owner;
    std::vector<std::string> names;
};

TEST_F(TouchAreaTest, AnInvisibleWhiteQuadThatActsOnAnEndedTouchWithItsName) {
    EXPECT_DOUBLE_EQ(area->alpha(), 0.01);
    EXPECT_EQ(area->color(), 0xFFFFFFu);
    EXPECT_EQ(area->width(), 255);
    EXPECT_EQ(area->height(), 55);

    kit.press(100, 120);
    EXPECT_TRUE(names.empty());   // a touch that began only
    kit.release(100, 120);
    EXPECT_EQ(names, (std::vector<std::string>{"90454"}));

    kit.tap(10, 10);   // beside the area
    EXPECT_EQ(names.size(), 1u);

    area->setName("");
    kit.tap(290, 150);
    EXPECT_EQ(names, (std::vector<std::string>{"90454", ""}));
}

TEST_F(TouchAreaTest, NoHandlerRunsOnceTheOwnersSubscriptionsEnd) {
    EXPECT_TRUE(area->hasEventListener(engine::events::TouchEvent::TOUCH));
    EXPECT_EQ(owner.size(), 1u);
    owner.clear();
    EXPECT_FALSE(area->hasEventListener(engine::events::TouchEvent::TOUCH));
    kit.tap(100, 120);
    EXPECT_TRUE(names.empty());
}

}  // namespace
