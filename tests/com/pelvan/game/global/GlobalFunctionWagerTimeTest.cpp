// The free-draw countdown: a widget replaced through setWagerTime (disposed while still on the
// stage) stops ticking and gives its tick name to the replacement, which ticks; a due free draw
// gives a hidden widget that counts nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/ZAV_TimeStatusFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr double kNow = 1700000000;   // server clock, seconds

struct WagerTimeTest : zavtest::TimeStatusFixture {
    int over = 0;
    WagerTimeTest() {
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        GlobalData::s_mConfig_simple = Value::newObject({{"wager_free", Value::newArray({10, 60})}});
        GlobalLanguageStr::setText("90442", " to go");
    }
    ~WagerTimeTest() override {
        GlobalData::resetForTests();
        SendAndSelect::resetForTests();
    }
    // The last free score draw `ago` seconds before now (a free draw every 10 minutes).
    void lastFreeDraw(double ago) {
        GlobalData::s_userData(
            Value::newObject({{"attrs", Value::newObject({{"wager_free_score", (kNow - ago) * 1000}})}}));
    }
    std::shared_ptr<ZAV_TimeStatus> replace(const std::shared_ptr<ZAV_TimeStatus>& old) {
        return GlobalFunction::setWagerTime("wager", old, 0, [this] { ++over; });
    }
};

TEST_F(WagerTimeTest, AReplacedCountdownStopsTickingAndItsReplacementTicks) {
    lastFreeDraw(540);
    auto old = replace(nullptr);
    gpu.root().addChild(old);
    EXPECT_TRUE(old->visible());
    EXPECT_FALSE(old->touchable());
    EXPECT_EQ(old->time(), 60);
    EXPECT_NE(old->textRenderer()->text().find("00:01:00 to go"), std::string::npos) << old->textRenderer()->text();
    second();
    EXPECT_EQ(old->time(), 59);

    // The screen refreshes its countdown; the old widget is still on the stage.
    auto next = replace(old);
    gpu.root().addChild(next);
    EXPECT_TRUE(old->released());
    EXPECT_EQ(old->numChildren(), 0);
    second();
    second();
    EXPECT_EQ(old->time(), 59);
    EXPECT_EQ(next->time(), 58);
    EXPECT_TRUE(registered("wager"));

    gpu.root().removeChild(old);   // its later removal changes nothing for the replacement
    second();
    EXPECT_EQ(next->time(), 57);
    EXPECT_EQ(over, 0);
}

TEST_F(WagerTimeTest, ADueFreeDrawGivesAHiddenWidgetThatCountsNothing) {
    for (const double ago : {600.0, 900.0}) {
        SCOPED_TRACE(ago);
        over = 0;
        lastFreeDraw(ago);
        auto box = replace(nullptr);
        EXPECT_FALSE(box->visible());
        EXPECT_FALSE(registered("wager"));
        EXPECT_EQ(over, 1);   // the end callback runs at once
        box->dispose();
    }
}

}  // namespace
