// The hero information overlay: by type, where the hero comes from, the status button's label
// (hidden for an assisting friend, with the info button centred), what the status button does
// (then the overlay closes and the list screen is back to normal), and the level and stats text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PanelInfoAvatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/Boxed.h"

namespace {

using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::panel::PanelInfoAvatar;
using platform::Value;
using screentest::GlobalData;
namespace text = com::pelvan::game::global;

// Opens the overlay over a bare PanelBase that stands for the list screen, so that the tests can
// read what the overlay leaves in the opener: its pop-up (mPop) and its state (mStatus_back).
struct InfoOverlay : screentest::ScreenFixture {
    std::shared_ptr<com::pelvan::game::ui::screen::PanelBase> list = std::make_shared<com::pelvan::game::ui::screen::PanelBase>();
    std::vector<std::string> events;
    // Kept as a member because the destructor has to pass the same listener to take it off again.
    engine::events::Listener onFriend = engine::events::listen([this] { events.push_back("update_social_friend_del"); });

    InfoOverlay() {
        Avatar::installDisplay();
        useScenarioConfiguration();
        // The player owns one hero, level 12, under the key "A_1001_3|1": the kind's id, a bar,
        // and the number of the owned hero.
        GlobalData::s_userData(Value::newObject(
            {{"lv", 30},
             {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 12}})}})},
             {"attrs", Value::newObject()}}));
        GlobalData::s_mEventDispatcher->addEventListener("update_social_friend_del", onFriend);
        showScreen("center_main_avatar");
        settle(2);
        gpu.root().addChild(list);
    }
    // The dispatcher is global and the listener captures this fixture, so it has to come off
    // before the fixture is gone. The selected heroes are globals too and would otherwise carry
    // over into the next test.
    ~InfoOverlay() override {
        GlobalData::s_mEventDispatcher->removeEventListener("update_social_friend_del", onFriend);
        list->removeFromParent(true);
        GlobalData::s_mGameClassObject.reset();
        GlobalData::s_tempLockItem = Value::null();
        GlobalData::s_tempHelpAvatar = Value::null();
        GlobalData::s_tempSocial_friend = Value::null();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        com::pelvan::game::command::avatar::AvatarManager::clear();
    }
    // Opens the overlay the way a screen does and lets two frames pass, so its fields are filled
    // when the caller reads them. The overlay gets a plain pointer to the list, which the fixture
    // keeps alive.
    std::shared_ptr<PanelInfoAvatar> show(const char* type) {
        auto overlay = std::make_shared<PanelInfoAvatar>(list.get(), type);
        list->openPop(overlay, true);
        settle(2);
        return overlay;
    }
};

TEST_F(InfoOverlay, EachTypeTakesItsHeroAndLabelsItsStatusButton) {
    // All three sources are filled at once with different heroes, so a type that read the wrong
    // one would show a wrong id.
    GlobalData::s_tempLockItem = Value::newObject({{"id", "A_1001_3|1"}});
    GlobalData::s_tempHelpAvatar = Value::newObject({{"avatar", Value::newObject({{"aid", "A_2001_3"}, {"lv", 5}})}});
    GlobalData::s_tempSocial_friend = Value::newObject({{"avatar", Value::newObject({{"aid", "A_3001_4"}, {"lv", 5}})}});
    struct Case {
        const char* type;
        const char* id;
        int label;
    };
    // A label of -1 means that the status button is hidden, as for the assisting friend. An
    // unknown type yields an empty id and label 0, which is a different case: its button stays and
    // only closes.
    for (const Case& c : {Case{"type_avatars_manage", "A_1001_3|1", 20078}, Case{"type_pve_friend", "A_2001_3", -1},
                          Case{"type_avatars_friend", "A_3001_4", 20056}, Case{"type_something_else", "", 0}}) {
        const auto s = PanelInfoAvatar::selectionOf(c.type);
        EXPECT_EQ(s.id, c.id) << c.type;
        EXPECT_EQ(s.label, c.label) << c.type;
    }
    // The lock is looked up by the number after the bar: "1" locks "A_1001_3|1", and the label
    // changes from 20078 to 20023.
    GlobalData::s_tempAvatarLock = Value::newObject({{"1", 1}});
    EXPECT_EQ(PanelInfoAvatar::selectionOf("type_avatars_manage").label, 20023) << "a locked hero";
    // Put back here because the fixture's destructor does not clear the lock table. The checks
    // above are EXPECTs, so this line runs even when one of them fails.
    GlobalData::s_tempAvatarLock = Value::null();
}

TEST_F(InfoOverlay, AnAssistingFriendHasOneCentredInfoButton) {
    GlobalData::s_tempHelpAvatar = Value::newObject({{"avatar", Value::newObject({{"aid", "A_2001_3"}, {"lv", 5}})}});
    auto overlay = show("type_pve_friend");
    ASSERT_TRUE(overlay->mBtn_status && overlay->mBtn_info);
    EXPECT_FALSE(overlay->mBtn_status->visible());
    // With the status button hidden, the info button is centred on the whole stage, and the result
    // is cut to a whole number so that it stands on a full unit.
    EXPECT_EQ(overlay->mBtn_info->x(), std::trunc((GlobalData::s_mStageWidth - overlay->mBtn_info->width()) / 2));
    // While the overlay is open its opener is in this state; closing sets it back to
    // "status_normal".
    EXPECT_EQ(list->mStatus_back, "status_avatar_info");
    ASSERT_TRUE(overlay->mAvatar);
    EXPECT_EQ(overlay->mTxt_info->text(), PanelInfoAvatar::formatAvatarDataToStr(*overlay->mAvatar));
}

TEST_F(InfoOverlay, AnUnknownTypeShowsNoHeroAndItsStatusButtonOnlyCloses) {
    auto overlay = show("type_something_else");
    EXPECT_FALSE(overlay->mAvatar);
    EXPECT_EQ(overlay->mTxt_name->text(), "");
    // Without a hero there is no star count, so the star row is empty and stays at 0 instead of
    // being centred.
    EXPECT_EQ(overlay->mDis_star->numChildren(), 0);
    EXPECT_EQ(overlay->mDis_star->x(), 0);
    overlay->mBtn_status->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(list->mPop);
    EXPECT_EQ(list->mStatus_back, "status_normal");
}

TEST_F(InfoOverlay, TheStatusButtonDoesItsTypesActionThenCloses) {
    int refreshed = 0;
    Value row = Value::newObject({{"id", "A_1001_3|1"}});
    // A Value cannot hold a C++ function directly, so the callback travels in a Boxed object
    // inside the row, as the opener would pass it.
    row.set("fun", Value(std::make_shared<platform::Boxed<std::function<void()>>>([&] { ++refreshed; })));
    GlobalData::s_tempLockItem = row;
    auto manage = show("type_avatars_manage");
    manage->mBtn_status->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(refreshed, 1);
    // The global and the local row are one object, so the removal shows here. The callback is
    // taken out of the row once it is used, and a later opening with this row does not find it.
    EXPECT_FALSE(row.has("fun"));
    EXPECT_FALSE(list->mPop);
    GlobalData::s_tempSocial_friend = Value::newObject({{"avatar", Value::newObject({{"aid", "A_3001_4"}, {"lv", 5}})}});
    auto friends = show("type_avatars_friend");
    friends->mBtn_status->dispatchEventWith(engine::events::Event::TRIGGERED);
    // Comparing the whole list also shows that the manage type's button, pressed earlier in this
    // test, did not send the friend event.
    EXPECT_EQ(events, std::vector<std::string>{"update_social_friend_del"});
    EXPECT_FALSE(list->mPop);
}

TEST_F(InfoOverlay, TheInfoButtonOpensTheHeroDetailAndTheOverlayStays) {
    GlobalData::s_tempLockItem = Value::newObject({{"id", "A_1001_3|1"}});
    GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
    // The hero detail is opened through the game's centre layer, so the game object gets the
    // fixture's screens for it; the request can then be read from the router.
    GlobalData::s_mGameClassObject->mLayoutUICenter = screens;
    auto overlay = show("type_avatars_manage");
    overlay->mBtn_info->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(com::pelvan::game::ui::stage::ScreenRouter::lastRequest().id, "panel_detail_avatar");
    // Unlike the status button, the info button leaves the overlay open over the list.
    EXPECT_TRUE(list->mPop);
}

}  // namespace
