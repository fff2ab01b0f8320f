// The social frame: the first tab built without a tap, the opener's tab, one panel at a time, the
// request badge and the clean-up; the shop entry list: its rows by the PVP unlock and the VIP
// feature, and where its list stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/ui/panel/PanelCenterShop.h"
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/UnregisteredPanels.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale3Image.h"

namespace {

using com::pelvan::game::ui::panel::PanelCenterShop;
using com::pelvan::game::ui::panel::PanelCenterSocial;
using com::pelvan::game::ui::screen::PanelBase;
using platform::Value;
using screentest::GlobalData;

// Opens the social frame on the real router and reads its children directly. The tests steer it
// through the tab bar and the shared event dispatcher, and the fixture's `made` and `disposed`
// counts, keyed by class name, show when a panel is built and when it goes.
struct SocialFrame : socialshoptest::SocialShopFixture {
    std::shared_ptr<PanelCenterSocial> open() {
        showScreen("center_social");
        settle();
        return centre<PanelCenterSocial>();
    }
    // The panels among the frame's children.
    static std::vector<std::shared_ptr<PanelBase>> panels(const PanelCenterSocial& frame) {
        // The cast picks out the children that are panels, so the tab bar, the images and the
        // badge do not count towards the one panel a tab may show.
        std::vector<std::shared_ptr<PanelBase>> out;
        for (int i = 0; i < frame.numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<PanelBase>(frame.getChildAt(i))) out.push_back(p);
        return out;
    }
    static int badges(const PanelCenterSocial& frame) {
        // Compares children with the frame's present `_friend_Tag`, so a null tag gives 0 whatever
        // else the frame holds.
        int n = 0;
        for (int i = 0; i < frame.numChildren(); ++i)
            if (frame._friend_Tag && frame.getChildAt(i) == frame._friend_Tag) ++n;
        return n;
    }
    static void friendTag(int count) {
        // The count travels over the shared dispatcher rather than by a call on the frame, so a
        // badge that appears also proves that the frame is listening.
        GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterSocial::UPDATE_FRIEND_TAG_EVENT, false,
                                                          Value::newObject({{"count", count}}));
    }
};

TEST_F(SocialFrame, OpeningBuildsTheRequestTabWithoutATapAndItsBadgeFollowsTheCount) {
    // The panel classes have to be registered before the frame opens, because the first tab builds
    // its panel during the opening.
    registerSocialPanels();
    auto frame = open();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(frame->mTabBar);
    // No index has been set by the test, so 0 here and one built request panel come from the
    // opening itself.
    EXPECT_EQ(frame->mTabBar->selectedIndex(), 0);
    EXPECT_EQ(made["PanelSocialRequest"], 1);
    ASSERT_TRUE(frame->mPanelSocialRequest);
    EXPECT_EQ(frame->mPanelSocialRequest->y(), 115);
    EXPECT_EQ(frame->mTabBar->y(), 18);
    EXPECT_EQ(frame->mImg3_info->y(), 73);
    EXPECT_FALSE(frame->_friend_Tag);

    friendTag(3);
    friendTag(3);
    ASSERT_TRUE(frame->_friend_Tag);
    EXPECT_EQ(badges(*frame), 1) << "a second count above 0 makes no second badge";
    EXPECT_EQ(frame->_friend_Tag->x(), 135);
    EXPECT_EQ(frame->_friend_Tag->y(), 18);
    // Children are drawn in index order, so the last index is the topmost one.
    EXPECT_EQ(frame->getChildIndex(frame->_friend_Tag.get()), frame->numChildren() - 1) << "on top";

    // The friend panel joins the children after the badge did, so the frame has to raise the badge
    // again or the new panel would cover it.
    frame->mTabBar->setSelectedIndex(2);
    settle(2);
    ASSERT_TRUE(frame->mPanelSocialFriend);
    EXPECT_TRUE(frame->_friend_Tag) << "the badge stays on the other tabs";
    EXPECT_EQ(frame->getChildIndex(frame->_friend_Tag.get()), frame->numChildren() - 1) << "above the new panel";

    friendTag(0);
    EXPECT_FALSE(frame->_friend_Tag);
    EXPECT_EQ(badges(*frame), 0);
    friendTag(0);   // nothing to remove
    EXPECT_FALSE(frame->_friend_Tag);
}

TEST_F(SocialFrame, EachTabChangeLeavesExactlyOnePanelAndDisposesTheOneBefore) {
    registerSocialPanels();
    auto frame = open();
    ASSERT_TRUE(frame && frame->mTabBar);
    struct Step {
        int tab;
        const char* shown;
    };
    // The first step names the tab that the opening has already selected, so it checks the
    // starting state without a change. The last step returns to tab 0 to show that a second
    // request panel is built.
    const Step steps[] = {{0, "PanelSocialRequest"}, {1, "PanelSocialSearch"}, {2, "PanelSocialFriend"},
                          {0, "PanelSocialRequest"}};
    int changes = 0;
    for (const Step& step : steps) {
        if (frame->mTabBar->selectedIndex() != step.tab) {
            frame->mTabBar->setSelectedIndex(step.tab);   // taken at the bar's next validation
            settle(2);
            ++changes;
        }
        const auto shown = panels(*frame);
        ASSERT_EQ(shown.size(), 1u) << "tab " << step.tab;
        EXPECT_EQ(shown[0]->y(), 115);
        // The three members are checked together: the one of the selected tab is set and the other
        // two are null, so a disposed panel is not kept through its old pointer.
        EXPECT_EQ(bool(frame->mPanelSocialRequest), step.tab == 0) << step.tab;
        EXPECT_EQ(bool(frame->mPanelSocialSearch), step.tab == 1) << step.tab;
        EXPECT_EQ(bool(frame->mPanelSocialFriend), step.tab == 2) << step.tab;
    }
    // Four steps make three changes: 0 is already selected, then 0 to 1, 1 to 2 and 2 to 0.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(made["PanelSocialRequest"], 2) << "a panel is never reused";
    // Two request panels were built but the second is still on show, so one disposal is right
    // here. It becomes 2 when the frame leaves the stage below.
    EXPECT_EQ(disposed["PanelSocialRequest"], 1);
    EXPECT_EQ(disposed["PanelSocialSearch"], 1);
    EXPECT_EQ(disposed["PanelSocialFriend"], 1);

    // Leaving the stage disposes the shown panel and stops listening for the badge.
    showScreen("center_main_avatar");
    settle();
    EXPECT_EQ(disposed["PanelSocialRequest"], 2);
    // The local `frame` still keeps the object alive, so a listener left behind would give it a
    // badge that the next line would see.
    friendTag(4);
    EXPECT_FALSE(frame->_friend_Tag);
}

TEST_F(SocialFrame, TheOpenersTabOpensOnceAndIsThenForgotten) {
    registerSocialPanels();
    // The opener leaves its tab in a static before the frame exists. The frame takes it over while
    // opening and sets it back to 0, so it holds for one opening.
    PanelCenterSocial::s_tabIndex = 1;
    auto frame = open();
    ASSERT_TRUE(frame && frame->mTabBar);
    EXPECT_EQ(frame->mTabBar->selectedIndex(), 1);
    EXPECT_EQ(made["PanelSocialSearch"], 1);
    EXPECT_TRUE(frame->mPanelSocialSearch);
    EXPECT_EQ(panels(*frame).size(), 1u);
    EXPECT_EQ(PanelCenterSocial::s_tabIndex, 0);

    // Another screen has to take the centre first, so that the second `open()` builds a new frame
    // instead of finding the old one.
    showScreen("center_main_avatar");
    settle();
    auto again = open();
    ASSERT_TRUE(again && again->mTabBar);
    EXPECT_EQ(again->mTabBar->selectedIndex(), 0) << "the next opening starts on the requests";
    // Still 1: the second opening built no search panel, not even one that was replaced at once.
    EXPECT_EQ(made["PanelSocialSearch"], 1);
}

TEST_F(SocialFrame, TheBadgeEventReachesNoFrameThatIsDisposedOrGone) {
    registerSocialPanels();
    auto frame = open();
    ASSERT_TRUE(frame);
    // The frame is still on the stage here, so `dispose()` itself has to end the listening and
    // cannot count on the removal from the stage.
    frame->dispose();   // while shown
    friendTag(3);
    EXPECT_FALSE(frame->_friend_Tag);

    // The weak pointer lets the test drop its own reference and still ask afterwards what became
    // of the frame.
    std::weak_ptr<PanelCenterSocial> gone = frame;
    frame.reset();
    showScreen("center_main_avatar");
    settle();
    friendTag(3);   // reaches nothing
    // Two outcomes pass: the frame is destroyed, or something still holds it and it has no badge.
    // The test does not demand that the last reference is gone.
    EXPECT_TRUE(gone.expired() || !gone.lock()->_friend_Tag);
}

TEST_F(SocialFrame, AnUnregisteredTabPanelIsReportedAndTheTabStaysEmpty) {
    auto frame = open();
    ASSERT_TRUE(frame);
    // The request panel is registered by the friends feature; the tab shows it in its place.
    ASSERT_TRUE(frame->mPanelSocialRequest);
    EXPECT_EQ(frame->mPanelSocialRequest->y(), 115);
    // A class nobody registered is reported, and the tab shows no panel.
    com::pelvan::game::ui::screen::PanelRegistry::register_(PanelCenterSocial::SEARCH_CLASS, nullptr);
    // The recorder has to exist before the tab change, since the request for the missing class is
    // made while the change is handled.
    zavtest::UnregisteredPanels faults;
    frame->mTabBar->setSelectedIndex(1);
    settle(2);
    EXPECT_EQ(faults.asked, (std::vector<std::string>{"social_search PanelSocialSearch"}));
    EXPECT_FALSE(frame->mPanelSocialSearch);
    EXPECT_FALSE(frame->mPanelSocialRequest) << "the request panel went with the tab change";
    EXPECT_TRUE(panels(*frame).empty());
}

TEST_F(SocialFrame, ATabChangeBeforeTheTabBarExistsDoesNothing) {
    // The frame is made directly and not put on a stage, so its handlers run with no tab bar, no
    // panel and no badge, and have to leave the child list empty.
    auto frame = std::make_shared<PanelCenterSocial>();
    frame->tabBar_changeHandler(nullptr);
    frame->tabBar_CREATION_COMPLETE(Value::null());
    EXPECT_FALSE(frame->mPanelSocialRequest || frame->mPanelSocialSearch || frame->mPanelSocialFriend);
    EXPECT_EQ(frame->numChildren(), 0);
    frame->delPanelAll();   // nothing to remove
    frame->showTag_Friend(false);
}

struct ShopList : socialshoptest::SocialShopFixture {
    // Writes the entries as "name:title" parted by single spaces, so one string comparison covers
    // the number of rows, their order and their captions.
    static std::string rows(const Value& entries) {
        std::string out;
        for (std::size_t i = 0; i < entries.length(); ++i)
            out += (i ? " " : "") + entries[i]["name"].toString() + ":" + entries[i]["title"].toString();
        return out;
    }
};

TEST_F(ShopList, FiveOrSixRowsByThePvpUnlockAndTheCurrencyCaptionByTheVipFeature) {
    // The scenario unlocks the PVP hub at level 8.
    struct Case {
        int lv;
        int isVip;
        const char* rows;
    };
    // Level 7 is the last without the PVP row and level 8, the unlock level itself, has it. The
    // third case turns VIP off, which changes the first caption from 20094 to 20224 and leaves the
    // other rows alone.
    const Case cases[] = {
        {7, 1,
         "center_shop_coin:20094 center_casino:20058 center_shop_energy:20095 center_shop_avatar:20096 "
         "center_shop_friend:20097"},
        {8, 1,
         "center_shop_coin:20094 center_casino:20058 center_shop_energy:20095 center_shop_avatar:20096 "
         "center_shop_friend:20097 center_shop_pvp:20098"},
        {30, 0,
         "center_shop_coin:20224 center_casino:20058 center_shop_energy:20095 center_shop_avatar:20096 "
         "center_shop_friend:20097 center_shop_pvp:20098"},
    };
    for (const Case& c : cases) {
        // `record` and `client` are handles on the shared data: what is set through them is what
        // `shopEntries()` reads in the same pass.
        Value record = GlobalData::s_userData();
        record.set("lv", c.lv);
        Value client = GlobalData::s_mConfig_client;
        client.set("is_vip", c.isVip);
        EXPECT_EQ(rows(PanelCenterShop::shopEntries()), c.rows) << "level " << c.lv << ", is_vip " << c.isVip;
    }
    // A missing key is a case apart from the 0 tested above, and has to give the same caption.
    Value client = GlobalData::s_mConfig_client;
    client.remove("is_vip");
    EXPECT_EQ(PanelCenterShop::shopEntries()[std::size_t{0}]["title"].toNumber(), 20224) << "no is_vip: VIP off";
}

TEST_F(ShopList, TheScreenInstallsItsRowsInAListMovedUpAndShortened) {
    Value record = GlobalData::s_userData();
    // Level 3 lies below the unlock at 8, so the list is built with five rows.
    record.set("lv", 3);
    showScreen("center_shop");
    settle();
    auto shop = centre<PanelCenterShop>();
    ASSERT_TRUE(shop && shop->mList);
    EXPECT_FALSE(shop->mTabBar) << "no tabs";
    EXPECT_EQ(shop->mList->y(), shop->mListY - 50);
    // The list moves up by 50 and also loses 50 in height: with a centre height of 800 it would be
    // 800 - 121 - 50 = 629.
    EXPECT_EQ(shop->mList->height(), GlobalData::s_center_height_curr - 121 - 50);
    ASSERT_TRUE(shop->mList->dataProvider());
    EXPECT_EQ(shop->mList->dataProvider()->length(), 5);
    EXPECT_EQ(shop->mList->dataProvider()->getItemAt(0)["name"].toString(), "center_shop_coin");
    // No event rebuilds it.
    record.set("lv", 30);
    // At level 30 a fresh list would have six rows. The count stays 5 after the event, so the rows
    // are those taken when the screen was built.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_friend_tag", false, Value::newObject({{"count", 2}}));
    EXPECT_EQ(shop->mList->dataProvider()->length(), 5);
    EXPECT_FALSE(shop->_friend_Tag);
}

}  // namespace
