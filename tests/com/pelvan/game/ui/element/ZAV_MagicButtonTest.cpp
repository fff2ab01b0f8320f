// The magic attribute column: its texts, colours and parts for two indexes, the hop of a raised
// value frame by frame until it rests on the 109th frame, the callback of its button, and the
// clean-up when it leaves the stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/ZAV_ButtonTestKit.h"
#include "com/pelvan/game/ui/element/ZAV_MagicButton.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "platform/errors/RangeError.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ZAV_MagicButton;
using platform::Value;

class MagicColumn : public ::testing::Test {
protected:
    // Fills the process-wide language table and configuration first, because the columns built by
    // the tests take their names, maxima and costs from them.
    MagicColumn() {
        for (const auto& [id, text] : std::vector<std::pair<std::string, std::string>>{
                 {"20283", "Attack"}, {"20284", "Guard"}, {"90193", "Raise A"}, {"90194", "Raise B"},
                 {"90195", "Raise C"}, {"90196", "Raise D"}, {"90493", "Dust"}})
            GlobalLanguageStr::setText(id, text);
        // Both lists run by column index: index 3 reads 20 from "max" and 40 from the single row
        // of "add_magic", which gives "(MAX20)" and " 40" in the table below.
        GlobalData::s_mConfig_simple =
            platform::Json::parse(R"({"dust": {"max": [50, 40, 30, 20], "add_magic": [[5, 10, 20, 40]]}})");
    }
    // The columns go before the globals they were built from are reset. Without the reset, the
    // static strings and configuration would carry over into later tests.
    ~MagicColumn() override {
        kit.gpu.root().removeChildren(0, -1, true);
        GlobalLanguageStr::resetForTests();
        GlobalData::s_mConfig_simple = Value::null();
    }
    // A column hops only if update is true and updateID equals its index. The root holds the
    // column once it is added, so a test may drop the returned pointer.
    std::shared_ptr<ZAV_MagicButton> place(int index, std::function<void(int)> fun = nullptr, bool update = false,
                                           int updateID = 0) {
        auto column = std::make_shared<ZAV_MagicButton>(index, magic, std::move(fun), update, updateID);
        // The spacing fixes where taps must land: index 1 sits at x 250 and index 2 at x 400.
        column->setX(100 + index * 150);
        column->setY(40);
        kit.gpu.root().addChild(column);
        return column;
    }

    zavtest::ZAV_ButtonTestKit kit{800, 300};
    // One value per index, so index 0 shows "Attack+12" and index 3 shows "Guard+3".
    Value magic = platform::Json::parse("[12, 7, 0, 3]");
};

TEST_F(MagicColumn, ShowsNameValueMaximumButtonAndDustOfItsIndex) {
    struct Case {
        int index;
        const char* attr;
        std::uint32_t color;
        const char* max;
        const char* button;
        const char* dust;
        const char* icon;
    };
    // The first and last index take different names and colours, so a column that ignored its
    // index would fail one of the two rows.
    for (const Case& c : {Case{0, "Attack+12", 0x00CC66, "(MAX50)", "Raise A", " 5", "UI_magic_money_0000"},
                          Case{3, "Guard+3", 0xFFCC33, "(MAX20)", "Raise D", " 40", "UI_magic_money_0003"}}) {
        auto column = place(c.index);
        EXPECT_EQ(column->mTxt_attr->text(), c.attr);
        EXPECT_EQ(column->mTxt_attr->color(), c.color);
        // Minus half the width of 140, which centres the text on the column's own x. The button
        // follows the same rule: 135 wide gives -67.5.
        EXPECT_EQ(column->mTxt_attr->x(), -70);
        EXPECT_EQ(column->mTxt_attr->y(), 0);
        EXPECT_EQ(column->mTxt_attr->width(), 140);
        EXPECT_EQ(column->mTxt_attr->hAlign(), "center");
        EXPECT_EQ(column->mTxt_max->text(), c.max);
        EXPECT_EQ(column->mTxt_max->color(), 0xFFCC33u);
        EXPECT_EQ(column->mTxt_max->y(), 30);
        EXPECT_EQ(column->mBtn->text(), c.button);
        EXPECT_EQ(column->mBtn->width(), 135);
        EXPECT_EQ(column->mBtn->x(), -67.5);
        EXPECT_EQ(column->mBtn->y(), 55);
        EXPECT_TRUE(column->mBtn->overShow());
        ASSERT_TRUE(column->mDust);
        EXPECT_EQ(column->mDust->textField1()->text(), "Dust");
        EXPECT_EQ(column->mDust->textField2()->text(), c.dust);
        EXPECT_EQ(column->mDust->textField1()->textfield()->color(), c.color);
        EXPECT_EQ(column->mDust->textField2()->textfield()->color(), c.color);
        EXPECT_EQ(column->mDust->iconScale(), 0.6);
        ASSERT_TRUE(column->mDust->iconImage());
        EXPECT_TRUE(zavtest::ZAV_ButtonTestKit::samePicture(
            column->mDust->iconImage()->texture(),
            com::pelvan::game::global::GlobalFunction::getTexture(c.icon)));
        // The offset uses the scaled icon width: 30 * 0.6 is 18, so x is -48.
        EXPECT_EQ(column->mDust->x(), -30 - 30 * 0.6);   // the 30-wide dust icon at scale 0.6
        EXPECT_EQ(column->mDust->y(), 65 + 57);
    }
}

TEST_F(MagicColumn, AnIndexOutsideTheFourAttributesIsRefused) {
    // The values are the valid four-entry list, so the exception can only come from the index; 4
    // and -1 are the nearest values outside 0 to 3.
    EXPECT_THROW(ZAV_MagicButton(4, magic), platform::errors::RangeError);
    EXPECT_THROW(ZAV_MagicButton(-1, magic), platform::errors::RangeError);
}

TEST_F(MagicColumn, OnlyTheRaisedColumnHopsAndRestsOnFrame109) {
    std::vector<std::shared_ptr<ZAV_MagicButton>> columns;
    // All four columns are told that index 2 was raised, and each has to decide for itself whether
    // it is the one to move.
    for (int i = 0; i < 4; ++i) columns.push_back(place(i, nullptr, true, 2));
    for (int i : {0, 1, 3}) EXPECT_FALSE(columns[i]->hasEventListener(engine::events::Event::ENTER_FRAME)) << i;
    auto& hop = *columns[2];
    ASSERT_TRUE(hop.hasEventListener(engine::events::Event::ENTER_FRAME));

    std::vector<double> ys;
    // Entry n - 1 holds the position after frame n, so frame 9 is ys[8].
    for (int frame = 1; frame <= 109; ++frame) {
        kit.step();
        ys.push_back(hop.mTxt_attr->y());
    }
    // 90 degrees after 9 frames means 10 degrees a frame, so one hop takes 18 frames. The tops
    // fall on frames 9, 27, 45 and so on up to 99, and the sixth hop lands on frame 108.
    EXPECT_NEAR(ys[8], -10, 1e-9);    // frame 9: 90 degrees, the top of the first hop
    EXPECT_NEAR(ys[17], 0, 1e-9);     // frame 18: back down
    EXPECT_NEAR(ys[26], -10, 1e-9);   // frame 27: the second hop's top
    EXPECT_NEAR(ys[98], -10, 1e-9);   // frame 99: the sixth hop's top
    // Negative y is upwards, so the text may rise above its resting line but not dip below it, not
    // even by a rounding error.
    for (double y : ys) EXPECT_LE(y, 0);
    // Compared exactly, unlike the tops: the last frame has to put the text on 0 itself. A seventh
    // hop would already stand at about -1.74 here, which is 10 times the sine of 10 degrees.
    EXPECT_EQ(ys[108], 0);
    EXPECT_FALSE(hop.hasEventListener(engine::events::Event::ENTER_FRAME));
    kit.step();
    EXPECT_EQ(hop.mTxt_attr->y(), 0);
}

TEST_F(MagicColumn, TheButtonCallsBackWithTheIndexAndAColumnWithoutCallbackIgnoresIt) {
    std::vector<int> calls;
    place(1, [&calls](int index) { calls.push_back(index); });
    place(2);
    // The x is the column's centre, and 80 below the column's y of 40 lies 25 under the button's
    // top edge at 55.
    kit.tap(250, 40 + 80);   // column 1's button
    kit.tap(400, 40 + 80);   // column 2's button
    EXPECT_EQ(calls, std::vector<int>{1});
}

TEST_F(MagicColumn, LeavingTheStageEmptiesTheColumn) {
    std::vector<int> calls;
    // Index and updateID are both 0, so the column is taken away in the middle of its hop, with
    // its frame listener still attached.
    auto column = place(0, [&calls](int index) { calls.push_back(index); }, true, 0);
    auto button = column->mBtn;
    column->removeFromParent();
    EXPECT_EQ(column->numChildren(), 0);
    EXPECT_FALSE(column->mTxt_attr);
    EXPECT_FALSE(column->mBtn);
    // The stored callback is dropped as well, so the column no longer holds on to what the caller
    // captured.
    EXPECT_FALSE(column->mFun);
    // Added again while it was hopping: nothing to move, no crash.
    kit.gpu.root().addChild(column);
    // The text is gone by now, so a frame step must cope with a null mTxt_attr and leave no
    // listener behind.
    kit.step();
    EXPECT_FALSE(column->hasEventListener(engine::events::Event::ENTER_FRAME));
}

}  // namespace
