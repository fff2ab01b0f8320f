// The hero growth pop-ups drawn with the program's own pictures and words: the star-up pop-up with
// the hero before and after and five material slots (four filled, one required and missing), and
// the fostering pop-up opened on a waiting result, and the hero handbook.
#include <gtest/gtest.h>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ItemStarUpElement.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/game/ui/panel/PanelStarUpStart.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace {

using platform::Value;
using screentest::GlobalData;

// The tests share one layer, pops, that stands in for the program's pop-up layer. Panels reach it
// through the hook set in the constructor, and a test finds the pop-up it has just opened as the
// last child. The order in a test is fixed: templates and player record first, then showPop, then
// the comparison or the checks.
struct HeroGrowthPixels : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();

    HeroGrowthPixels() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        useScenarioConfiguration();
        // The hook captures this fixture and puts the panel on pops, where the test can reach it.
        // It answers 1 for whichever panel it gets, so the returned number can't tell two pop-ups
        // apart here.
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
    }
    ~HeroGrowthPixels() override {
        // The panels go first, while the player's data and the hero objects they were built from
        // are still in place; the shared values are reset after that.
        pops->removeChildren(0, -1, true);
        GlobalData::s_tempAvatarStarUp = Value::null();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
    }
    // The base screen is shown and settled before pops is added, so the pop-up lies over a
    // finished background. Data goes straight to the panel. The star-up pop-up gets none and takes
    // its hero from s_tempAvatarStarUp, which must therefore be set before this call.
    void showPop(const std::string& id, const Value& data = Value::null()) {
        showScreen("center_main_avatar");
        settle(2);
        // Half scale and the offset of 55 place panels in the frame: a point at (200, 300) on the
        // layer lands at (100, 205) on the root, since 200 / 2 = 100 and 55 + 300 / 2 = 205. The
        // reference pictures depend on these numbers.
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
        gpu.root().addChild(pops);
        screens->showPanel(id, false, true, data);
        settle();
    }
    // A hero's record with ap fixed at 1. Only the level and, where it matters, hp differ between
    // the heroes of these tests.
    static Value hero(int lv, int hp = 0) { return Value::newObject({{"lv", lv}, {"hp", hp}, {"ap", 1}}); }
};

TEST_F(HeroGrowthPixels, TheStarUpPopUpShowsBothBoxesAndFiveSlots) {
    // The scenario's first hero asks for five materials and has a next star.
    Value tables = GlobalData::s_mConfig_avatar;
    Value knight = tables["A_1001_3"];
    Value list = knight["tl"];
    // Entry 8 of "tl" lists the materials. An id with a star ("A_1001_3") asks for that very
    // template, while one without ("A_2001") takes the kind at any star. The list is a handle into
    // the table, so the change counts without being stored back.
    list.setAt(8, Value::newArray({"A_1001_3", "A_2001", "A_1001", "A_3001_4", "A_2001_3"}));
    // The next star is a separate copy. Its own material list is emptied below, and on a shared
    // object that would also empty the five materials just given to the knight.
    Value next = com::pelvan::utils::Tools::clone(knight);
    next.set("id", "A_1001_4");
    Value nextList = next["tl"];
    nextList.setAt(8, Value::newArray());
    tables.set("A_1001_4", next);
    // Cleared after the templates are edited and before the pop-up opens, so that its heroes are
    // built from the edited tables.
    com::pelvan::game::command::avatar::AvatarManager::clear();
    // Hero 1 is the one being raised, which leaves four heroes to give for five slots. Heroes 4
    // and 7 serve the two "A_1001" entries and hero 6 serves "A_3001_4". Hero 5 is the only
    // "A_2001", though two entries ask for one, so one slot stays unfilled.
    GlobalData::s_userData(Value::newObject(
        {{"lv", 30},
         {"coin", 100},
         {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
         {"avatars", Value::newObject({{"A_1001_3|1", hero(40)},
                                       {"A_1001_3|4", hero(3, 2)},
                                       {"A_2001_3|5", hero(5)},
                                       {"A_3001_4|6", hero(2)},
                                       {"A_1001_3|7", hero(6)}})},
         {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1001_3|1"}, {"lv", 40}, {"hp", 2}});
    showPop("center_starup_start");
    compareFrame("com/star-up-pop-up.png");
    // Refreshes from the bus and through the router build the same five slots again.
    auto pop = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelStarUpStart>(pops->getChildAt(pops->numChildren() - 1));
    ASSERT_TRUE(pop && pop->mList_avatars);
    // Six refreshes in all. A rebuild that added slots without removing the old ones would already
    // show ten after the first, so the count of five below proves that the list is replaced.
    for (int i = 0; i < 3; ++i) {
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_better_start");
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_starup_start");
    }
    settle(2);
    EXPECT_EQ(pop->mList_avatars->numChildren(), 5);
    // This array holds the materials found, not the slots: four of the five.
    EXPECT_EQ(pop->mStarUpArr.length(), 4u);
    EXPECT_TRUE(pop->mOK_b) << "at its level cap";
    EXPECT_FALSE(pop->mOK_a) << "one material missing";
}

TEST_F(HeroGrowthPixels, TheStarUpBoxesSkillRowsShadowTheirLabelsAndNameAMissingSkillByItsText) {
    // The server's message table words the texts before the embedded table does.
    const Value kept = GlobalData::s_mConfig_msg;
    GlobalData::s_mConfig_msg = Value::newObject({{"90021", "No skill yet"}});
    Value tables = GlobalData::s_mConfig_avatar;
    // Both the hero and its next star need a template without skills, because the pop-up has one
    // box for each. Each id gets its own clone, which leaves the knight's skills as they were.
    for (const char* id : {"A_1005_3", "A_1005_4"}) {
        Value plain = com::pelvan::utils::Tools::clone(tables["A_1001_3"]);
        plain.set("id", id);
        Value skills = plain["pl"];
        // Entries 10 and 11 of "pl" hold the two skill ids. An empty id makes the box fall back to
        // message "90021", which this test has reworded to a text it can search for.
        skills.setAt(10, "");
        skills.setAt(11, "");
        tables.set(id, plain);
    }
    com::pelvan::game::command::avatar::AvatarManager::clear();
    GlobalData::s_userData(Value::newObject({{"lv", 30},
                                             {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
                                             {"avatars", Value::newObject({{"A_1005_3|9", hero(40)}})},
                                             {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1005_3|9"}, {"lv", 40}});
    showPop("center_starup_start");
    auto pop = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelStarUpStart>(pops->getChildAt(pops->numChildren() - 1));
    ASSERT_TRUE(pop);
    // The counters start again for each box, so four matches in one box and none in the other
    // would not pass. Only the box's direct children are looked at.
    for (const auto& box : {pop->mBox_a, pop->mBox_b}) {
        ASSERT_TRUE(box);
        int named = 0, shadowed = 0;
        for (int i = 0; i < box->numChildren(); ++i) {
            const auto child = box->getChildAt(i);
            if (auto field = std::dynamic_pointer_cast<engine::text::TextField>(child); field && field->text() == "No skill yet")
                ++named;
            if (auto button = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_Scale9Button>(child))
                if (button->label() && button->label()->shadowText()) ++shadowed;
        }
        EXPECT_EQ(named, 2) << "the skill and the leader skill";
        EXPECT_EQ(shadowed, 2) << "the two label buttons";
    }
    GlobalData::s_mConfig_msg = kept;
}

TEST_F(HeroGrowthPixels, AMissingMaterialOfAnyStarShowsItsHeroInItsSlot) {
    // The second material is any Tide Caller ("A_2001"), and the player has none to give: its slot
    // shows a Tide Caller under the mask, not an empty card; the first, a Knight, is there.
    Value tables = GlobalData::s_mConfig_avatar;
    Value knight = tables["A_1001_3"];
    Value list = knight["tl"];
    // Hero 4 can fill the first entry. The record below holds no "A_2001" of any star, so the
    // second entry has to stay missing.
    list.setAt(8, Value::newArray({"A_1001_3", "A_2001"}));
    Value next = com::pelvan::utils::Tools::clone(knight);
    next.set("id", "A_1001_4");
    Value nextList = next["tl"];
    nextList.setAt(8, Value::newArray());
    tables.set("A_1001_4", next);
    com::pelvan::game::command::avatar::AvatarManager::clear();
    GlobalData::s_userData(Value::newObject(
        {{"lv", 30},
         {"coin", 100},
         {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
         {"avatars", Value::newObject({{"A_1001_3|1", hero(40)}, {"A_1001_3|4", hero(3, 2)}})},
         {"attrs", Value::newObject({{"avatar_len", 50}})}}));
    GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1001_3|1"}, {"lv", 40}, {"hp", 2}});
    showPop("center_starup_start");
    auto pop = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelStarUpStart>(pops->getChildAt(pops->numChildren() - 1));
    // The list keeps its five slots although this hero asks for only two materials. Child 1 is
    // therefore the second material.
    ASSERT_TRUE(pop && pop->mList_avatars && pop->mList_avatars->numChildren() == 5);
    auto slot = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ItemStarUpElement>(pop->mList_avatars->getChildAt(1));
    ASSERT_TRUE(slot && slot->mAvatarData);
    // rfind with position 0 tests only the start of the id. The trailing underscore matters:
    // "A_2001_3" passes but a bare "A_2001" does not, so the slot must have settled on a real
    // template of that kind.
    EXPECT_EQ(slot->mAvatarData->id.rfind("A_2001_", 0), 0u) << slot->mAvatarData->id;
    EXPECT_FALSE(pop->mOK_a) << "the material is missing";
    compareFrame("com/star-up-missing-family.png");
}

TEST_F(HeroGrowthPixels, TheFosteringPopUpOpensOnAWaitingResult) {
    // The result waits under "avatar_culture", and its "aid" names the same hero that showPop
    // passes below. The values cover a gain (ap, hp), a loss (de_ph), a stat with no change in the
    // result (de_ma) and a change for a stat the hero's record lacks (de_ph).
    GlobalData::s_userData(Value::newObject(
        {{"lv", 30},
         {"coin", 100},
         {"vip_lv", 0},
         {"team", Value::newArray({Value::newArray({"A_1001_3|1"})})},
         {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 12}, {"hp", 3}, {"ap", 2}, {"de_ma", 1}})}})},
         {"attrs", Value::newObject({{"culture_book", 20},
                                     {"avatar_culture",
                                      Value::newObject({{"aid", "A_1001_3|1"},
                                                        {"type", "culture_book"},
                                                        {"num", 10},
                                                        {"save_status", Value::newObject({{"ap", 1.5}, {"hp", 0.5}, {"de_ph", -0.5}})}})}})}}));
    showPop("center_avatar_foster", Value::newObject({{"id", "A_1001_3|1"}, {"index", 0}}));
    compareFrame("com/fostering-waiting-result.png");
}

TEST_F(HeroGrowthPixels, TheHandbookShowsObtainedDarkAndMissingKinds) {
    // The player owns no heroes, so the kinds drawn as obtained come from the store's object below
    // and not from this record.
    GlobalData::s_userData(Value::newObject({{"lv", 30}, {"avatars", Value::newObject()}, {"attrs", Value::newObject()}}));
    // In place before the handbook opens, and set back to null at the end of the test.
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject(
        {{"rank", Value::newObject({{"pic_coin", Value::newArray({Value::newArray({10, 20, 30, 40, 50, 60}),
                                                                   Value::newArray({5, 10, 15, 20, 25, 30}), 2})}})}});
    showPop("center_help_avatar");
    auto book = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelHelpAvatar>(pops->getChildAt(pops->numChildren() - 1));
    ASSERT_TRUE(book);
    // The store's reply, as the gateway's default scenario answers it.
    GlobalData::s_avatarStoreObj = Value::newObject({{"A_1001_3", 3}, {"A_1301_3", 0}});
    // Called by hand in place of a real answer. The argument is null, so the panel has to read
    // s_avatarStoreObj, which must be filled first.
    book->reFun(Value::null());
    settle();
    compareFrame("com/hero-handbook.png");
    GlobalData::s_mConfig_ploy_system_simple = Value::null();
}

}  // namespace
