// The dialogs' hand-overs to screens: the hero detail pop-up for the hero selected in each kind
// of list, the tournament's pop-ups, the fight result, the help page's title and the award views'
// default hero detail and rating prompt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/NativeAlert.h"
#include "engine/events/EventDispatcher.h"

namespace {

using namespace testing_awards;
using com::pelvan::game::GameHooks;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::ui::stage::LayoutUICenter;
using com::pelvan::global::MainConfig;
using testing_awards::AwardTest;

struct Request {
    std::string id;
    bool isF, noSave, closeAll;
    Value data;
};

class Requests : public LayoutUICenter::Router {
public:
    explicit Requests(std::vector<Request>& out) : mOut(out) {}
    void init(LayoutUICenter&) override {}
    void showPanel(LayoutUICenter&, const std::string& id, bool isF, bool noSave, const Value& data,
                   bool closeAll) override {
        mOut.push_back({id, isF, noSave, closeAll, data});
    }
    void clearListener(LayoutUICenter&) override {}

private:
    std::vector<Request>& mOut;
};

class DialogsMoreTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        LayoutUICenter::setRouterFactory([this] { return std::make_unique<Requests>(requests); });
        game->mLayoutUICenter = std::make_shared<LayoutUICenter>();
        GameHooks::get().makePopUpContentManager = [this] { return manager; };
        GameHooks::get().setAuto = [](bool) {};
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
    }
    void TearDown() override {
        GameHooks::resetForTests();
        MainConfig::resetForTests();
        AwardTest::TearDown();
    }
    std::vector<Request> requests;
    std::shared_ptr<testing_game::FakePopUpManager> manager = std::make_shared<testing_game::FakePopUpManager>();
};

TEST_F(DialogsMoreTest, TheHeroDetailShowsTheHeroSelectedInTheList) {
    // Player heroes are "template|number"; the hero keeps that id.
    GlobalData::s_tempTeamSelect_member = Value::newObject({{"id", "A_1002_3|1"}});
    GlobalData::s_tempLockItem = Value::newObject({{"id", "A_1003_4|2"}});
    GlobalData::s_tempHelpAvatar = Value::newObject({{"avatar", Value::newObject({{"aid", "A_1001_5|3"}})}});
    GlobalData::s_tempSocial_friend = Value::newObject();   // no "avatar": the hero has no id
    GlobalData::s_tempAvatarBetter = Value::newObject({{"id", "A_1004_2|4"}});
    GlobalData::s_tempAvatarStarUp = Value::newObject({{"id", "A_1002_3|5"}});
    GlobalData::s_tempMorphItem = Value::null();
    struct Case {
        const char* type;
        const char* id;   // "" for a hero without id
    };
    const Case cases[] = {{"type_team_formation", "A_1002_3|1"}, {"type_avatars_manage", "A_1003_4|2"},
                          {"type_pve_friend", "A_1001_5|3"},     {"type_avatars_friend", ""},
                          {"type_avatars_better", "A_1004_2|4"}, {"type_avatars_starup", "A_1002_3|5"},
                          {"type_avatars_morph", ""}};
    for (const Case& c : cases) {
        requests.clear();
        GlobalFunction::popAvatarInfo(c.type);
        ASSERT_EQ(requests.size(), 1u) << c.type;
        const Request& r = requests[0];
        EXPECT_EQ(r.id, "panel_detail_avatar");
        EXPECT_FALSE(r.isF);
        EXPECT_TRUE(r.noSave) << "not recorded in the screen history";
        EXPECT_FALSE(r.data["isLock"].toBoolean());
        auto hero = r.data["data"].refAs<Avatar>();
        ASSERT_TRUE(hero) << c.type;
        if (*c.id) {
            EXPECT_EQ(hero->id, c.id) << c.type;
        }
    }

    requests.clear();
    GlobalFunction::popAvatarInfo("type_unknown");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, "panel_detail_avatar");
    EXPECT_TRUE(requests[0].data["data"].isNull());
}

TEST_F(DialogsMoreTest, TournamentPopUpsAndTheFightResult) {
    std::vector<std::string> events;
    GlobalData::s_mEventDispatcher->addEventListener(
        "update_game_end_award", engine::events::Listener([&](engine::events::Event* e) { events.push_back(e->type()); }));
    game->mLayoutUIBottom = std::make_shared<com::pelvan::game::ui::stage::LayoutUIBottom>();
    GlobalFunction::popPanelBet();
    GlobalFunction::popPanelFlower();
    GlobalFunction::openGameEndAward();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].id, "center_popbet");
    EXPECT_EQ(requests[1].id, "center_flower");
    EXPECT_EQ(requests[2].id, "center_GameEndAward");
    EXPECT_TRUE(requests[0].noSave && requests[1].noSave);
    EXPECT_FALSE(requests[2].noSave) << "the result screen is recorded";
    for (const Request& r : requests) EXPECT_FALSE(r.isF || r.closeAll || !r.data.isNull()) << r.id;
    EXPECT_EQ(events, std::vector<std::string>{"update_game_end_award"});
    EXPECT_FALSE(game->mLayoutUIBottom->visible());

    GlobalData::s_mGameClassObject.reset();
    GlobalFunction::openGameEndAward();
    EXPECT_EQ(requests.size(), 3u) << "nothing without a root";
}

TEST_F(DialogsMoreTest, TheHelpPageIsTitledByThePageItIs) {
    MainConfig::SERVER_ADDRESS_NOTICE = "/notice/";
    MainConfig::SERVER_ADDRESS_HELP_DN = "/help/dn";
    GlobalLanguageStr::setText("20100", "Notice");
    GlobalLanguageStr::setText("25032", "DN help");
    GlobalLanguageStr::setText("0", "Page");
    for (const auto& [address, shown] : {std::pair<std::string, std::string>{"", "/notice/|Notice"},
                                         {"/help/dn", "/help/dn|DN help"},
                                         {"/elsewhere", "/elsewhere|Page"}}) {
        game->mlist.clear();
        manager->content.reset();
        GlobalFunction::popPanelHelp(address);
        auto page = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelHelpNotice>(manager->content);
        ASSERT_TRUE(page) << address;
        EXPECT_EQ(page->address + "|" + page->title, shown);
        EXPECT_TRUE(manager->opened.back().second) << "modal";
    }
}

TEST_F(DialogsMoreTest, AwardViewsOpenTheHeroDetailAndTheRatingPromptByDefault) {
    AwardHooks::get().heroDetail = nullptr;
    AwardHooks::get().ratingPrompt = nullptr;
    AwardHooks::showHeroDetail(Value::newObject({{"id", "A_1001_5"}, {"isSoul", true}}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].id, "panel_detail_avatar");
    EXPECT_EQ(requests[0].data["data"]["id"].toString(), "A_1001_5");
    EXPECT_FALSE(requests[0].data["isLock"].toBoolean());

    std::vector<std::string> titles;
    GlobalFunction::s_alertFactory = [&](const std::string& title, const std::string&,
                                         std::optional<GlobalFunction::AlertButtonGroup>) {
        titles.push_back(title);
        return std::make_shared<engine::display::Sprite>();
    };
    GlobalLanguageStr::setText("90010", "Hint");
    GlobalData::s_mConfig_client = Value::newObject({{"pf_comment_url", Value::newObject({{"local", "https://x.test/"}})}});
    AwardHooks::showRatingPrompt();
    EXPECT_EQ(titles, std::vector<std::string>{"Hint"});
    GlobalFunction::s_alertFactory = nullptr;
}

TEST_F(DialogsMoreTest, OnPhonesAndTabletsTheQuestionIsTheDevicesAlert) {
    using com::pelvan::global::GlobalStaticConst;
    std::vector<platform::NativeAlert::Request> native;
    platform::NativeAlert::setShower([&](const platform::NativeAlert::Request& r) {
        native.push_back(r);
        return 1;
    });
    int first = 0, second = 0, closed = 0;
    for (bool ios : {true, false}) {
        GlobalStaticConst::s_isIOS = ios;
        GlobalStaticConst::s_isAndroid = !ios;
        GlobalFunction::tipsOS_ios("T", "M", "Yes", [&] { ++first; }, "No", [&] { ++second; }, [&] { ++closed; });
        GlobalFunction::tipsOS_ios("T", "M", "Ok", [&] { ++first; });
    }
    ASSERT_EQ(native.size(), 4u);
    EXPECT_EQ(native[0].button2, std::optional<std::string>("No"));
    EXPECT_EQ(native[1].button2, std::nullopt) << "one button";
    EXPECT_EQ(second, 2) << "the second button pressed twice";
    EXPECT_EQ(first, 0);
    EXPECT_EQ(closed, 0) << "the close function is not used there";
    EXPECT_FALSE(manager->content) << "no common dialog";
    platform::NativeAlert::resetForTests();
    GlobalStaticConst::resetForTests();
}

}  // namespace
