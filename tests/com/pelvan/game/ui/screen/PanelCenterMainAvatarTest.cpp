// The standard list screen as the hero roster: its header with and without the back button, the
// back button in both states (through the router to the home screen, or out of the in-screen
// overlay), the roster's order from view entries that leave the player record as it was, the
// list's heights, and the screen's tear-down when it leaves the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemPlaceholder.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/stage/ScreenRouterFixture.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/net/BinaryObject.h"

namespace {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::element::ItemRowRegistry;
using com::pelvan::game::ui::screen::PanelCenterMainAvatar;
using platform::Value;
using routertest::GlobalData;
using routertest::PanelRegistry;

// Runs the roster screen inside a real router with a small configuration of two hero kinds. The
// constructor fills the globals the screen reads and registers the screen's factory, a test then
// sets the player record and shows the screen, and roster() fetches the live panel from the
// router's slot. The player record must be set before the screen is shown or updated, because the
// rows are built from it. The globals are shared by the whole process, so the destructor clears
// what the constructor and the screen left in them.
struct HeroRosterTest : routertest::ScreenRouterFixture {
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();

    HeroRosterTest() {
        GlobalData::s_mStageWidth = 400;
        GlobalData::s_center_height_curr = 900;
        GlobalData::s_assetManager = assets;
        // Plain 100 by 40 pictures are enough, since the tests look at sizes and positions only.
        // The back button takes its width of 100 from here.
        for (const char* name : {"UI_bg_title_0_0000", "UI_selectService_bg_back_0000", "UI_tag_warn_0_0000",
                                 "UI_bg_time_bar_0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(100, 40, 0xFF808080));
        GlobalLanguageStr::setText("20006", "Heroes");
        GlobalLanguageStr::setText("90407", "Back");
        // A hero's configuration entry in which only the star, the third number of "tl", differs
        // between the two kinds.
        auto entry = [](int star) {
            return Value::newObject({{"tl", Value::newArray({1, 2, star, 5, 40, 1, 300, 500, Value::newArray(), 1, 1.5})},
                                     {"pl", Value::newArray({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
        };
        GlobalData::s_mConfig_simple = Value::newObject({{"avatar_exp", Value::newArray({2, 3, 5})}});
        GlobalData::s_mConfig_avatar = Value::newObject({{"A_1002_2", entry(2)}, {"A_3001_1", entry(1)}});
        // The router builds the screen through this factory, so it must be registered before a
        // test calls showPanel.
        PanelRegistry::register_("PanelCenterMainAvatar", [](const Value&) {
            return std::make_shared<PanelCenterMainAvatar>();
        });
    }
    ~HeroRosterTest() override {
        ItemRowRegistry::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
    }
    static Value hero(int lv) { return Value::newObject({{"lv", lv}, {"exp", 0}}); }
    // Null when the slot is empty or holds another type, so a test checks the result before using
    // it.
    std::shared_ptr<PanelCenterMainAvatar> roster() {
        return std::dynamic_pointer_cast<PanelCenterMainAvatar>(router()->slot("mPanelCenterMainAvatar"));
    }
};

// The four heroes are chosen so that each sorting key decides at least one pair: star 2 comes
// before star 1, level 9 before level 5, and equal star and level fall back to the id.
TEST_F(HeroRosterTest, TheRosterIsSortedByStarLevelThenIdAndShowsThePlayersOwnHeroRecords) {
    GlobalData::s_userData(Value::newObject(
        {{"avatars", Value::newObject({{"A_3001_1|99", hero(5)}, {"A_1002_2|3", hero(5)}, {"A_3001_1|100", hero(5)},
                                       {"A_1002_2|7", hero(9)}})},
         {"attrs", Value::newObject({{"avatar_len", 60}})}}));

    showPanel("center_main_avatar");
    auto panel = roster();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->mHeader);
    EXPECT_EQ(panel->mHeader->text(), "Heroes");
    EXPECT_FALSE(panel->mBtn_back);
    EXPECT_EQ(panel->mStatus_back, "status_normal");

    // The rows are read only after an update, which fills the list from the player's record.
    panel->update();
    ASSERT_TRUE(panel->mList);
    const auto& records = panel->mList->dataProvider();
    ASSERT_EQ(records->length(), 4);
    std::vector<std::string> ids;
    for (int i = 0; i < records->length(); ++i) ids.push_back(records->getItemAt(i)["id"].toString());
    // The ids are compared as text, so "|100" comes before "|99" because '1' sorts before '9'.
    // Comparing them as numbers would swap the last two rows.
    EXPECT_EQ(ids, (std::vector<std::string>{"A_1002_2|7", "A_1002_2|3", "A_3001_1|100", "A_3001_1|99"}));
    EXPECT_EQ(records->getItemAt(0)["star"].toNumber(), 2);
    EXPECT_EQ(records->getItemAt(0)["lv"].toNumber(), 9);
    // The rows are the player's own records, which now carry their id, star and level.
    const Value own = GlobalData::s_userData()["avatars"]["A_1002_2|7"];
    EXPECT_EQ(own["id"].toString(), "A_1002_2|7");
    EXPECT_EQ(own["star"].toNumber(), 2);
    EXPECT_EQ(own["lv"].toNumber(), 9);
    // Checks identity and not just equal contents: a change to the hero's record is seen by the
    // row without copying.
    EXPECT_TRUE(records->getItemAt(0).identical(own));
    EXPECT_EQ(countLog("guide A"), 1);

    // The list: 900 - 121 - 160 high at y 160; setListHeight without an argument: 900 - 121.
    EXPECT_EQ(panel->mList->height(), 619);
    EXPECT_EQ(panel->mList->y(), 160);
    EXPECT_EQ(panel->mList->x(), 10);
    // Without an argument the 160 above the list is not taken off, so the list grows from 619 to
    // 779.
    panel->setListHeight();
    EXPECT_EQ(panel->mList->height(), 779);
}

TEST_F(HeroRosterTest, NoHeroesGiveAnEmptyList) {
    GlobalData::s_userData(Value::newObject({{"avatars", Value::newObject()}}));
    // Asks the row builder directly, with no screen shown and a record that has no "attrs", and
    // expects an empty array.
    EXPECT_EQ(PanelCenterMainAvatar::rosterEntries().length(), 0u);
}

TEST_F(HeroRosterTest, TheBackButtonLeadsHomeOrOutOfTheOverlay) {
    GlobalData::s_userData(Value::newObject({{"avatars", Value::newObject()}}));
    showPanel("center_main_avatar");
    auto panel = roster();
    // With the last argument true the header is made again with a back button. The first show had
    // none.
    panel->setHeaderFun("Title", "", true);
    ASSERT_TRUE(panel->mBtn_back);
    EXPECT_EQ(panel->mBtn_back->name(), PanelCenterMainAvatar::BTN_NAME_BACK);
    EXPECT_EQ(panel->mBtn_back->x(), 400 - 100 + 10);   // the 100-wide picture overhangs by 10
    EXPECT_EQ(panel->mBtn_back->y(), 4);

    const auto back = panel->mBtn_back;   // the screen lets go of it when it leaves
    // The button looks at this status when it is pressed. In the hero-info state the press only
    // puts the status back to normal.
    panel->mStatus_back = PanelCenterMainAvatar::STATUS_AVATAR_INFO;
    back->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(panel->mStatus_back, "status_normal");
    EXPECT_EQ(panel->parent(), layer.get());   // still shown

    // The home screen is asked for through the root's screens layer.
    auto root = std::make_shared<com::pelvan::game::Game>();
    // The root is given the fixture's own layer, so the request for the home screen arrives where
    // the test can see it.
    root->mLayoutUICenter = layer;
    GlobalData::s_mGameClassObject = root;
    // The same button is pressed a second time. The status is normal by now, so this press leaves
    // the screen.
    back->dispatchEventWith(engine::events::Event::TRIGGERED);
    // Cleared at once, because the root made here lives only as long as this test.
    GlobalData::s_mGameClassObject = nullptr;
    EXPECT_EQ(layer->mCurrPanel, "center_main");
    EXPECT_NE(panel->parent(), layer.get());
}

TEST_F(HeroRosterTest, LeavingTheStageTearsTheScreenDownAndDisposesIt) {
    GlobalData::s_userData(Value::newObject({{"avatars", Value::newObject({{"A_1002_2|3", hero(5)}})}}));
    showPanel("center_main_avatar");
    auto panel = roster();
    panel->setHeaderFun("Title", "", true);
    panel->update();
    ASSERT_TRUE(panel->mList);
    // This second owner keeps the list alive after the panel lets go of it, so its parent can
    // still be asked for below.
    auto list = panel->mList;
    // Removal alone must do the whole tear-down. The test calls no dispose itself.
    panel->removeFromParent();
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_FALSE(panel->mList);
    EXPECT_FALSE(panel->mHeader);
    EXPECT_FALSE(panel->mBtn_back);
    EXPECT_FALSE(panel->mPageNum);
    EXPECT_TRUE(panel->isDisposed());
    EXPECT_EQ(list->parent(), nullptr);
}

}  // namespace
