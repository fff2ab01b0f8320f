// The VIP level row: the own-level texts, the top-level text without a button, the points a level
// takes, the grey background of a player without a VIP level, and the info button handing its level
// to the privileges pop-up.
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemVIP.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemVIP;
using com::pelvan::game::ui::panel::PanelInfoVIP;
using platform::Value;

// Builds one level row at a time for a chosen player level and looks at which parts exist, since a
// text or button that does not apply is left null. The constructor supplies the pictures, texts
// and level tables the row reads, and build sets the player before the row gets its data, so each
// call gives a fresh row.
struct ItemVIPTest : paneltest::PanelFixture {
    std::shared_ptr<ItemVIP> row;

    ItemVIPTest() {
        addPicture(ItemVIP::BG, 540, 90);
        addPicture("UI_btn_enterGame_0_0000", 180, 60);
        for (int i = 0; i < 10; ++i) addPicture("UI_tag_vip_000" + std::to_string(i), 60, 28);
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"20192", "Info"}, {"20506", "NEED @0"}, {"90420", "MINE"}, {"90458", "TOTAL @0"}, {"90046", "TOP"}})
            GlobalLanguageStr::setText(id, words);
        // Level 1 takes 100 points, level 2 300 more, level 3 600 more; 3 is the highest.
        GlobalData::s_mConfig_simple = Value::newObject({{"vip_config", Value::newArray({0, 1, 3, 3})}});
        // The index is the level. The table runs to level 4 although 3 is the highest, so a row
        // above the top can be built with data of its own.
        Value vip = Value::newArray();
        for (int exp : {0, 100, 300, 600, 1000}) vip.push(Value::newObject({{"exp", exp}, {"buy_energy", 0}}));
        GlobalData::s_mConfig_vip = vip;
        PanelInfoVIP::resetForTests();
    }
    // A test may end without a row, hence the check. The level handed to the pop-up is static and
    // would otherwise reach the next test.
    ~ItemVIPTest() override {
        if (row) row->removeFromParent(true);
        PanelInfoVIP::resetForTests();
    }
    // The former row is taken off and replaced, so a reference from an earlier call must not be
    // used any more. The new row is on the stage before it gets its data, and one frame is run
    // before it is handed out.
    ItemVIP& build(int level, int playerVip) {
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"vip_lv", playerVip}, {"vip_exp", 50}}));
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemVIP>();
        show(row);
        row->setData(Value::newObject({{"id", std::to_string(level)}, {"indexID_s", level}}));
        frame();
        return *row;
    }
};

// The own level is decided first: at level 3 its owner sees MINE and not the top text. For others
// the top text starts above the highest level, so 4 shows TOP without a button while 3 still shows
// NEED.
TEST_F(ItemVIPTest, EachLevelShowsItsOwnText) {
    struct Case {
        const char* what;
        int level, player;
        bool own, button;
        std::string text;        // the points or top-level text ("" on the own row)
        std::uint32_t colour;
    } cases[] = {
        {"the own level", 1, 1, true, true, "", 0},
        {"the own level at the top", 3, 3, true, true, "", 0},
        {"a level above the top", 4, 1, false, false, "TOP", 0x111111},
        {"the top level itself", 3, 1, false, true, "NEED", 0x990000},
        {"a level between", 2, 1, false, true, "NEED", 0x990000},
    };
    for (const auto& c : cases) {
        ItemVIP& r = build(c.level, c.player);
        EXPECT_EQ(static_cast<bool>(r.mBg_txt), c.own) << c.what;
        EXPECT_EQ(static_cast<bool>(r.myshelfTxt_vip), c.own) << c.what;
        if (c.own) {
            EXPECT_EQ(r.mBg_txt->text(), "MINE") << c.what;
            EXPECT_EQ(r.myshelfTxt_vip->text().rfind("TOTAL ", 0), 0u) << c.what;
            EXPECT_FALSE(r.mTxt_vip) << c.what;
        } else {
            ASSERT_TRUE(r.mTxt_vip) << c.what;
            // Only the start of the text is compared, which leaves the number of points open.
            EXPECT_EQ(r.mTxt_vip->text().rfind(c.text, 0), 0u) << c.what << ": " << r.mTxt_vip->text();
            EXPECT_EQ(r.mTxt_vip->color(), c.colour) << c.what;
        }
        EXPECT_EQ(static_cast<bool>(r.mBtn_info), c.button) << c.what;
        EXPECT_EQ(r.height(), ItemVIP::HEIGHT) << c.what;
    }
}

// The grey depends on the player and not on the row: at player level 0 even the row of level 0 is
// grey, while at level 1 the unreached level 2 is not.
TEST_F(ItemVIPTest, APlayerWithoutVipSeesEveryBackgroundGrey) {
    for (int level : {0, 1, 2}) {
        ASSERT_TRUE(build(level, 0).mBg) << level;
        EXPECT_TRUE(row->mBg->filter()) << level;
    }
    EXPECT_FALSE(build(2, 1).mBg->filter());
}

TEST_F(ItemVIPTest, TheInfoButtonHandsItsLevelToThePrivilegesPopUp) {
    ItemVIP& r = build(3, 1);
    ASSERT_TRUE(r.mBtn_info);
    r.onTRIGGERED_btn(nullptr);
    // The constructor has emptied this value, so it can only come from the press. It is the
    // record's id, a string, and not the numeric level.
    ASSERT_TRUE(PanelInfoVIP::s_data.has_value());
    EXPECT_EQ(*PanelInfoVIP::s_data, "3");
}

}  // namespace
