// The sell picker's and the roster's sell bar on the stage: the clear button toggles between
// picking (the free heroes worth selling, most expendable first) and clearing; a fostering result
// waiting to be taken stops the picker's sale (10182) but not the roster's; heroes worth keeping
// raise a warning that stays open ("Pop") under the confirmation it leads to.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"
#include "com/pelvan/game/ui/screen/NewCharacter.h"
#include "com/pelvan/game/ui/screen/PanelSocialMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/display/Sprite.h"

namespace {

// A dialog's words as the player reads them: the formatting's tags out, its line breaks as spaces.
std::string plainWords(const std::string& html) {
    // The order of the three passes matters. Breaks become spaces before the other tags go,
    // because stripping `<br/>` like any tag would turn "one<br/>two" into "onetwo".
    std::string words = std::regex_replace(html, std::regex("<br */?>|\n"), " ");
    words = std::regex_replace(words, std::regex("<[^>]*>"), "");
    // The passes above can leave several spaces in a row, as in "a <br/> b". Runs of two or more
    // shrink to one, so the expected sentences can be written with plain single spacing.
    words = std::regex_replace(words, std::regex(" {2,}"), " ");
    return words;
}

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::screen::PanelAvatarSell;
using com::pelvan::game::ui::screen::PanelSocialMainAvatar;
using platform::Value;
using Ids = std::vector<std::string>;

// One call of the alert factory as the tests look at it. The group holds the dialog's handlers, so
// a test can press OK itself by calling group->ok. A plain notice may come without a group or
// without an ok handler, so both are checked before use.
struct Alert {
    std::string title, info;
    std::optional<AlertButtonGroup> group;
};

// Runs both sell bars on the scenario's screens and replaces the program's dialogs with a list.
// Since no dialog really opens, nothing is confirmed until a test calls a recorded handler. The
// sell selection lives in the static GlobalData::s_tempSell, which the tests write directly and
// both panels read.
struct SellBarTest : screentest::ScreenFixture {
    std::vector<Alert> alerts;
    SellBarTest() {
        useScenarioConfiguration();
        PanelSocialMainAvatar::resetRemembered();
        // The recorder runs inside the call that raises the dialog, so a test can read alerts
        // right after a press, without settling first. It returns an empty sprite because the
        // factory's caller expects a display object.
        GlobalFunction::s_alertFactory = [this](const std::string& title, std::string info, auto group) {
            std::replace(info.begin(), info.end(), '\n', ' ');   // the lines as one: they break at spaces
            alerts.push_back({title, info, group});
            return std::make_shared<engine::display::Sprite>();
        };
        screentest::useNewCharacter();   // the first team and three level-1 Tide Callers
    }
    // The remembered tab, the sell selection and the hero managers are static state that outlives
    // the fixture. Without this clean-up the next test could start on the roster's sell tab or
    // with heroes already picked.
    ~SellBarTest() override {
        PanelSocialMainAvatar::resetRemembered();
        GlobalData::s_tempSell = Value::newArray();
        GlobalData::s_tempSellItem = Value::newObject();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::module::avatar::Avatar::resetForTests();
    }
    // Returns a sorted copy, so a comparison tells which heroes are picked and not in what order.
    // Expected lists therefore have to be written in sorted order, as kSpares is.
    static Ids selection() {
        Ids out;
        for (std::size_t i = 0; i < GlobalData::s_tempSell.length(); ++i) out.push_back(GlobalData::s_tempSell[i].toString());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Shows the sell screen, sends the event that refreshes it, and takes the panel from the
    // router's slot by name. The result is null when there is no router or the slot holds
    // something else, so callers assert it before use.
    std::shared_ptr<PanelAvatarSell> openPicker() {
        showScreen("center_sell");
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_sell");
        settle();
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return router ? std::dynamic_pointer_cast<PanelAvatarSell>(router->slot("mPanelAvatarSell")) : nullptr;
    }
    // Opens the roster on its sell tab and finds the panel among the direct children of the
    // screens. It returns null if none of them is a roster.
    std::shared_ptr<PanelSocialMainAvatar> openRosterSellTab() {
        // The static index is set before the screen is shown, because the roster picks its
        // starting tab from it while it opens.
        PanelSocialMainAvatar::s_tabBarSelectedIndex = 4;
        showScreen("center_social_main_avatar");
        settle();
        for (int i = 0; i < screens->numChildren(); ++i)
            if (auto roster = std::dynamic_pointer_cast<PanelSocialMainAvatar>(screens->getChildAt(i))) return roster;
        return nullptr;
    }
    // Compares just the first 10 bytes of the table's text, so values filled in later in the
    // sentence don't matter. An index past the end gives false and not a failure, so a missing
    // alert shows up as an ordinary failed expectation.
    bool has(std::size_t i, int textId) const {
        return i < alerts.size() && alerts[i].info.find(text(textId).substr(0, 10)) != std::string::npos;
    }
};

// The three spare heroes of the new character. They share the part before the bar and differ in
// the number after it, and they stand in sorted order to match selection().
const Ids kSpares{"A_2001_3|4", "A_2001_3|5", "A_2001_3|6"};

// The bar is centred, cut to a whole pixel and moved right by 2. With a stage of 640 and a bar of
// 601, (640 - 601) / 2 = 19.5 becomes 19, so the bar starts at 21, the clear button at 41, and the
// sell button ends at 602, which is 20 inside the bar's right end.
TEST_F(SellBarTest, TheBarIsItsPictureAtItsOwnSizeWithAButtonInsideEachEnd) {
    auto picker = openPicker();
    ASSERT_TRUE(picker && picker->mImgBg && picker->mBtn_clear && picker->mBtn_sell);
    auto& bar = *picker->mImgBg;
    EXPECT_EQ(bar.scaleX(), 1.0) << "drawn at the picture's own width";
    EXPECT_EQ(bar.x(), std::trunc((GlobalData::s_mStageWidth - bar.width()) / 2) + 2);
    EXPECT_EQ(picker->mBtn_clear->x(), bar.x() + 20);
    EXPECT_EQ(picker->mBtn_sell->x(), bar.x() + bar.width() - picker->mBtn_sell->width() - 20);
    EXPECT_LE(bar.x() + bar.width(), GlobalData::s_mStageWidth) << "inside the stage";
    EXPECT_GE(picker->mBtn_sell->x() - (picker->mBtn_clear->x() + picker->mBtn_clear->width()), 300)
        << "room for the info line between the buttons";
}

// The clear button's label tells what the next press does: text 20228 while nothing is picked,
// text 20071 once heroes are. The sell button follows the same state and is enabled just while the
// selection has something in it.
TEST_F(SellBarTest, TheClearButtonTogglesBetweenPickingAndClearing) {
    auto picker = openPicker();
    ASSERT_TRUE(picker && picker->mBtn_clear && picker->mBtn_sell);
    EXPECT_EQ(picker->mBtn_clear->text(), text(20228));
    EXPECT_FALSE(picker->mBtn_sell->enabled());

    picker->pressSellBarButton(PanelAvatarSell::BTN_NAME_CLEAR);
    settle(2);
    EXPECT_EQ(selection(), kSpares) << "the free heroes worth selling, never the first team";
    EXPECT_EQ(picker->mBtn_clear->text(), text(20071));
    EXPECT_TRUE(picker->mBtn_sell->enabled());
    EXPECT_TRUE(alerts.empty());

    picker->pressSellBarButton(PanelAvatarSell::BTN_NAME_CLEAR);
    settle(2);
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(picker->mBtn_clear->text(), text(20228));
    EXPECT_FALSE(picker->mBtn_sell->enabled());

    // The third press shows that clearing puts the button fully back into its picking state, so
    // the toggle isn't good for one round only.
    picker->pressSellBarButton(PanelAvatarSell::BTN_NAME_CLEAR);
    settle(2);
    EXPECT_EQ(selection(), kSpares) << "and picks again";
}

TEST_F(SellBarTest, APendingFosteringResultStopsThePickersSaleButNotTheRosters) {
    // The attributes are a handle on the player record's own object, so setting "avatar_culture"
    // here changes the record that both panels read. It stays pending for the roster half of the
    // test too.
    Value attrs = GlobalData::s_userData()["attrs"];
    attrs.set("avatar_culture", Value::newObject({{"aid", "A_1001_3|1"}}));
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|4"});

    auto picker = openPicker();
    ASSERT_TRUE(picker);
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|4"});   // the picker empties it when it opens
    picker->pressSellBarButton(PanelAvatarSell::BTN_NAME_SELL);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(has(0, 10182)) << alerts[0].info;
    // Either form counts as a plain notice: no button group at all, or a group without an ok
    // handler. In both cases the player has no way to carry on with the sale.
    EXPECT_FALSE(alerts[0].group && alerts[0].group->ok) << "nothing to confirm";
    EXPECT_EQ(selection(), Ids{"A_2001_3|4"}) << "the pick stays";

    // The list is emptied so that alerts[0] and the count of 1 below belong to the roster's press
    // and not to the picker's notice.
    alerts.clear();
    auto roster = openRosterSellTab();
    ASSERT_TRUE(roster);
    GlobalData::s_tempSell = Value::newArray({"A_2001_3|4"});
    // The selection was written straight to the shared list, past the roster, so its info is
    // worked out again before the button is pressed.
    roster->formatTxtInfo();
    roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_SELL);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, text(20069)) << "the roster asks to confirm the sale";
    EXPECT_TRUE(alerts[0].group && alerts[0].group->ok);
}

TEST_F(SellBarTest, HeroesWorthKeepingRaiseAWarningThatStaysOpenUnderTheConfirmation) {
    // Heroes with at least "star_swallow_tips" stars are worth keeping (all heroes here have 3).
    // The warning's number is the highest star count among them, whatever their number.
    struct Case {
        const char* what;
        bool roster;   // else the sell picker
        // The ids are put into the shared selection in this order. The check for the shown hero
        // further down relies on the kind-1 hero being the second pick.
        Ids picks;
        // The value for "star_swallow_tips". The heroes have 3 stars, so a threshold of 3 raises
        // the warning (3 is at least 3) and a threshold of 4 doesn't.
        int threshold;
        const char* words;   // nullptr: straight to the confirmation
    } cases[] = {
        {"the roster names a kind-1 hero", true, {"A_2001_3|4", "A_1001_3|1"}, 3,
         "You picked heroes of up to 3 stars, Ember Knight among them. Sell them anyway?"},
        {"the picker gives the general warning", false, {"A_2001_3|4", "A_1001_3|1"}, 3,
         "Some of the chosen heroes are worth keeping: they have many stars or trained potential. Go on anyway?"},
        {"other kinds give the star count, not how many", false, {"A_2001_3|4"}, 3,
         "You picked heroes of up to 3 stars. Sell them anyway?"},
        {"other kinds in the roster", true, {"A_2001_3|4", "A_2001_3|5"}, 3,
         "You picked heroes of up to 3 stars. Sell them anyway?"},
        {"below the threshold", false, {"A_2001_3|4", "A_2001_3|5"}, 4, nullptr},
    };
    // The picker is opened once, before the loop, because opening it empties the selection. Each
    // case then fills in its own picks.
    auto picker = openPicker();
    ASSERT_TRUE(picker);
    std::shared_ptr<PanelSocialMainAvatar> roster;
    for (const Case& c : cases) {
        // The roster is opened at the first case that needs it and kept for later ones. The picker
        // stays usable after this screen change because the test holds its own pointer to it.
        if (c.roster && !roster) {
            roster = openRosterSellTab();
            ASSERT_TRUE(roster);
        }
        alerts.clear();
        Value simple = GlobalData::s_mConfig_simple;   // shared: the table itself
        simple.set("star_swallow_tips", c.threshold);
        GlobalData::s_tempSell = Value::newArray();
        for (const std::string& id : c.picks) GlobalData::s_tempSell.push(Value(id));
        if (c.roster) {
            roster->formatTxtInfo();
            roster->pressSellBarButton(PanelSocialMainAvatar::BTN_NAME_SELL);
        } else {
            picker->formatTxtInfo();
            picker->pressSellBarButton(PanelAvatarSell::BTN_NAME_SELL);
        }
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        // With the threshold at 4 the first alert is already the sale's confirmation. The checks
        // below concern the warning, so they are skipped for this case.
        if (!c.words) {
            EXPECT_EQ(alerts[0].title, text(20069)) << c.what;
            continue;
        }
        EXPECT_EQ(plainWords(alerts[0].info), c.words) << c.what << ": " << alerts[0].info;
        ASSERT_TRUE(alerts[0].group && alerts[0].group->ok) << c.what;
        // The size is tested first so that the case with a single pick doesn't read a second one.
        // The group carries a hero id in the first two cases, where the second pick is A_1001_3|1,
        // and none in the other warnings.
        EXPECT_EQ(alerts[0].group->aid.has_value(), c.picks.size() == 2 && c.picks[1] == "A_1001_3|1") << c.what << ": the kind-1 hero is shown";
        const Value& okA = alerts[0].group->okA;
        ASSERT_TRUE(okA.isArray()) << c.what;
        // The first entry of okA is the status that keeps the warning open when OK is pressed.
        // Without it the confirmation would not stand over the warning.
        EXPECT_EQ(okA[std::size_t{0}].toString(), AlertButtonGroup::STATUS_NO_DEL_POP) << c.what;
        EXPECT_TRUE(alerts[0].group->no) << c.what << ": it can be refused";
        // Plays the player's OK. The confirmation is raised within this call, so the second alert
        // can be checked at once.
        alerts[0].group->ok();
        ASSERT_EQ(alerts.size(), 2u) << c.what << ": OK leads to the confirmation";
        EXPECT_EQ(alerts[1].title, text(20069)) << c.what;
    }
}

}  // namespace
