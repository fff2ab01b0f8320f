// A task list of three rows drawn headless and compared with its reference picture (small
// differences between drivers are tolerated): a daily gold gift, an unfinished level task with its
// red progress and greyed button, and a finished timed recharge task with its time left and hot
// badge, one below the other with a small gap. With ZAV_WRITE_REFERENCE=1 in the environment the test writes the reference anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "lattice/controls/List.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/text/TextField.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::global::GlobalConfig;

struct TaskListPicture : testing::Test {
    zavtest::HeadlessEngine gpu{640, 380};
    std::optional<TaskRowWorld> world;

    TaskListPicture() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        GlobalData::resetForTests();
        world.emplace();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalLanguageStr::setText("20479", " h ");
        GlobalLanguageStr::setText("20487", " min");
        GlobalData::s_mUserData = Value::newObject({{"lv", 12}, {"attrs", Value::newObject({{"avatar_len", 50}})}});
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1'765'990'000;
    }
    ~TaskListPicture() override {
        gpu.root().removeChildren(0, -1, true);
        world.reset();
        GlobalConfig::resetForTests();
        GlobalData::resetForTests();
    }
    void frame() {
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    }
    // Lays the three rows out in a list on a dark backdrop, lets them settle and compares the
    // frame with the reference at `reference`.
    void drawThreeRowsAndCompare(const std::string& reference) {
        world->check->set("level_up", 15, 20, false);
        world->check->set("time_pay", 60, 60, true);
        const Value rows = Value::newArray({
            Value::newObject({{"id", "gift_$everyday$_1"}, {"gift", Value::newObject({{"gold", 200}})},
                              {"info", "Today's gift: (200) gold"}}),
            Value::newObject({{"id", "level_up"}, {"need", 20}, {"gift", Value::newObject({{"coin", 500}})},
                              {"info", "Reach level [@0]"}}),
            Value::newObject({{"id", "time_pay"}, {"need", 6}, {"gift", Value::newObject({{"energy", 10}})},
                              {"info", "Recharge @0 coins"},
                              {"data_base", Value::newObject({{"end_time", Value::date((1'765'990'000 + 7500) * 1000.0)}})}}),
        });
        gpu.root().addChild(std::make_shared<engine::display::Quad>(640, 380, 0x2A3440));
        auto list = std::make_shared<lattice::controls::List>();
        list->setItemRendererFactory(
            lattice::controls::renderers::makeItemRendererFactory([] { return std::make_shared<ItemTaskAward>(); }));
        auto layout = std::make_shared<lattice::layout::VerticalLayout>();
        layout->setGap(8);
        list->setLayout(layout);
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(rows));
        list->setSize(640, 380);
        list->setX(15);
        list->setY(10);
        gpu.root().addChild(list);
        for (int i = 0; i < 6; ++i) frame();
        EXPECT_EQ(rows[1]["taskResult"].toNumber(), 0);
        EXPECT_EQ(rows[2]["taskResult"].toNumber(), 1);

        const auto actual = gpu.frame();
        zavtest::compareWithReference(*actual, reference);
    }
};

TEST_F(TaskListPicture, ThreeRowsMatchTheReference) { drawThreeRowsAndCompare("com/task-list.png"); }

TEST_F(TaskListPicture, ThreeRowsWithTheStandinArt) {
    // The rows on the stand-in art's frames, award pictures, button and badge.
    zavtest::StandinArtAssets standin;
    drawThreeRowsAndCompare("com/standin/task-list.png");
}

}  // namespace
