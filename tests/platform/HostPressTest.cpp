// A press on the native layer: the object under it hears "mouseDown", then its parents; a sprite's
// own drawing takes the press below its children, hidden and mouse-disabled objects take none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/NativeStageRenderer.h"
#include "platform/display/Sprite.h"
#include "support/EventQueueHost.h"

using namespace platform;

namespace {

// The rectangle is drawn in the sprite's own coordinates, so a later setX or setY moves the area
// that takes the press.
std::shared_ptr<display::Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<display::Sprite>();
    s->name = name;
    s->graphics().beginFill(0xFFFFFF, 1);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

struct HostPress : testing::Test {
    zavtest::EventQueueHost host;
    std::vector<std::string> heard;
    std::shared_ptr<display::Sprite> sheet = box("sheet", 0, 0, 640, 960);
    std::shared_ptr<display::Sprite> button = box("button", 0, 0, 44, 44);

    // The button covers x 50 to 94 and y 3 to 47 of the 640 x 960 sheet: (60, 20) lies on both,
    // (300, 500) on the sheet alone, (700, 500) on neither.
    HostPress() {
        button->setX(50);
        button->setY(3);
        sheet->addChild(button);
        host.stageRoot().addChild(sheet);
        for (const auto& object : {std::static_pointer_cast<display::DisplayObject>(sheet),
                                   std::static_pointer_cast<display::DisplayObject>(button)}) {
            // The object keeps its listeners, so a shared_ptr captured here would make it keep
            // itself alive.
            std::weak_ptr<display::DisplayObject> weak = object;
            object->addEventListener("mouseDown", [this, weak](events::Event&) {
                if (auto o = weak.lock()) heard.push_back(o->name);
            });
        }
    }
    // Injecting just queues the event; the dispatch delivers it, so heard is complete on return.
    void press(double x, double y) {
        host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, x, y));
        host.dispatchEvents();
    }
};

TEST_F(HostPress, ThePressReachesTheObjectUnderItAndThenItsParents) {
    press(60, 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "sheet"}));
    heard.clear();
    press(300, 500);   // the sheet's own drawing, below its button
    EXPECT_EQ(heard, std::vector<std::string>{"sheet"});
    heard.clear();
    press(700, 500);   // outside everything drawn
    EXPECT_TRUE(heard.empty());
}

TEST_F(HostPress, HiddenOrMouseDisabledObjectsTakeNoPress) {
    button->visible = false;
    press(60, 20);
    EXPECT_EQ(heard, std::vector<std::string>{"sheet"});
    heard.clear();
    button->visible = true;
    // The sheet does not hear this press either, though its own drawing lies under the point; a
    // hidden button, by contrast, let the press through to it.
    sheet->mouseChildren = false;
    press(60, 20);
    EXPECT_TRUE(heard.empty());
    sheet->mouseChildren = true;
    // Both must be off for a null hit, because with mouseChildren on again either one could take
    // the point.
    sheet->mouseEnabled = false;
    button->mouseEnabled = false;
    EXPECT_EQ(display::NativeStageRenderer::hitTest(host.stageRoot(), 60, 20), nullptr);
}

TEST_F(HostPress, AListenerThatRemovesTheObjectsDoesNotStopThePressOfTheOthers) {
    // This runs after the listener that logs the button, so the sheet has left the stage before
    // its own turn comes and must still hear the press.
    button->addEventListener("mouseDown", [this](events::Event&) { host.stageRoot().removeChild(sheet); });
    press(60, 20);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "sheet"}));
}

}  // namespace
