// The stage list's gift claim and the assisting-friend choice against the local test gateway with
// the default scenario's replies: the claim writes the coins and the star record, refreshes the
// status bar and shows the award (a reply without a coin total keeps the coins); the friend
// choice asks for the players online and, once, for the friends, and lists the offered ones at the
// scenario's server time, strongest first during a tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>


#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/screen/PveHubFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/core/LatticeControl.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPVEcombat;
using com::pelvan::game::ui::panel::PanelPVEfriend;
using platform::Value;

// Runs the real panels against the gateway and checks three things: the requests in the gateway's
// log, the global player and lists, and what the recorders for awards and the status bar caught.
class PveStageGatewayTest : public testing_net::GatewayTest {
protected:
    // The server's clock is fixed because the friend choice picks friends by how long ago they
    // logged in; with a running clock the expected lists would change from day to day.
    PveStageGatewayTest() : GatewayTest({"--server-now", "2026-03-01T12:00:00Z"}) {}
    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::vector<std::string> awards;
    // Read when the fixture is constructed, which is before SetUp puts its own factory in place,
    // so TearDown can give back the one that was there.
    lattice::core::LatticeControl::TextRendererFactory previousFactory =
        lattice::core::LatticeControl::defaultTextRendererFactory;
    testing_buy::StatusBarRecorder bar;

    void SetUp() override {
        GatewayTest::SetUp();
        rec.engine->start();
        // Controls take their text renderer from this global factory, so it is replaced before any
        // test builds a panel.
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<paneltest::FormatLabel>(); };
        bar.install();
        serveDefaultReplies({"user.get_pass_battle_gift", "user.online_user", "user.get_friends"});

        // The recording engine keeps ownership. The empty deleter lets the global pointer be
        // dropped without deleting the engine a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;
        pvehub::addHubPictures(*assets);
        // The tests read data, texts and button states, never pixels, so one flat grey texture
        // size does for all these names.
        for (const char* name : {"UI_bg_9slice_1_0000", "UI_bg_9slice_0_0000", "UI_bg_9slice_2_0000", "UI_bg_9slice_3_0000",
                                 "UI_btn_9slice_0000", "UI_roulette_btn_1_0000", "UI_bg_bar_1_1_0000", "UI_bg_bar_1_1_0001",
                                 "UI_tag_leader_0_0001", "UI_bg_card_2_0004", "guideClick0000"})
            assets->addTexture(name, engine::textures::Texture::fromColor(300, 300, 0xFF808080));
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20377", "Claimed"}, {"90239", "Claim"}, {"90033", "You got @0"}})
            GlobalLanguageStr::setText(id, text);
        // The chapter's "combat" count of 3, the three stages below and the three scores in the
        // player's record belong together; change one and the others must follow.
        GlobalData::s_mConfig_battle_main =
            Value::newObject({{"M_1", Value::newObject({{"name", "Forest"}, {"ulv", 1}, {"indexID_s", 1}, {"combat", 3}})}});
        GlobalData::s_mConfig_combat_main = Value::newObject(
            {{"M_1_1", Value::newObject()}, {"M_1_2", Value::newObject()}, {"M_1_3", Value::newObject()}});
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 1, 1})},
                                                         {"friend_cd", Value::newArray({60, 5, 30})},
                                                         {"score_config", Value::newArray({10, 5})}});
        // The record of "M_1" is a pair: first the claim mark, 0 here and 1 after the claim, then
        // the stars of each stage. With 3, 3 and 3 the chapter is complete, and the claim button
        // is enabled when the screen opens. The 1000 coins are the base for the totals the claim
        // tests expect.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001},
             {"lv", 20},
             {"cid", "M_3_1"},
             {"coin", 1000},
             {"records", Value::newObject()},
             {"combat_score",
              Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 3, 3})})}})},
                                {"hard", Value::newObject()},
                                {"ploy", Value::newObject()}})}});
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_battleID = "M_1";
        // The friends are asked for once and then kept in this global. A list left by an earlier
        // test could stand in for the request, so each test starts with none.
        GlobalData::s_tempFriend = Value::null();
        // Records each award as its type, a space and the item, so 500 coins read "coin 500". The
        // hook holds a pointer to this fixture, which is why TearDown resets it.
        AwardHooks::get().popAward = [this](const std::string& type, const std::string&, const Value& item, bool,
                                            const Value&) { awards.push_back(type + " " + item.toString()); };
        com::pelvan::sound::SoundManager::getOnlyExample();
    }
    void TearDown() override {
        // The screens leave the stage first, while the managers, hooks and texts they may still
        // use are in place. The gateway's own TearDown comes last, as its SetUp came first.
        rec.stage->removeChildren(0, -1, true);
        platform::utils::setRandomSourceForTests(nullptr);
        AwardHooks::resetForTests();
        com::pelvan::sound::SoundManager::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        lattice::core::LatticeControl::defaultTextRendererFactory = previousFactory;
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    // Waits until n answers have come in since the test began, not n further ones: after waiting
    // for 2, one more request means waiting for 3. Both kinds of error count too, so a failed call
    // ends the wait and shows up in the checks that follow.
    bool waitForAnswers(int n) {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= n;
        });
    }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    // The method names in the order the gateway logged them. Each call fetches the log anew, so
    // the result also covers requests sent since the last look.
    std::vector<std::string> methods() {
        std::vector<std::string> out;
        const Value entries = log();
        for (std::size_t i = 0; i < entries.length(); ++i) out.push_back(entries[i]["envelope"]["method"].toString());
        return out;
    }
    // Every uid is followed by a space, the last one included, so expected strings end in a space.
    // A missing list gives "no list", which keeps it apart from a list with no records, an empty
    // string.
    static std::string listed(const std::shared_ptr<lattice::controls::List>& list) {
        std::string out;
        if (!list || !list->dataProvider()) return "no list";
        for (int i = 0; i < list->dataProvider()->length(); ++i)
            out += list->dataProvider()->getItemAt(i)["uid"].toString() + " ";
        return out;
    }
};

TEST_F(PveStageGatewayTest, TheClaimWritesTheRecordRefreshesTheBarAndShowsTheAward) {
    auto screen = std::make_shared<PanelPVEcombat>();
    rec.stage->addChild(screen);
    ASSERT_TRUE(screen->_getAward && screen->_getAward->enabled());
    // The event is dispatched on the button directly, so the test does not depend on layout or
    // touch positions.
    screen->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(waitForAnswers(1));
    const Value request = log()[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.get_pass_battle_gift");
    EXPECT_EQ(request["params"]["bid"].toString(), "M_1");
    EXPECT_EQ(request["params"]["diff"].toNumber(), 0);
    // The coins go from 1000 to 1500, which agrees with the award of 500 checked below.
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 1500);
    EXPECT_EQ(GlobalData::s_userData()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    EXPECT_EQ(bar.calls(), (std::vector<std::string>{"coin 0"}));
    EXPECT_EQ(awards, (std::vector<std::string>{"coin 500"}));
    EXPECT_EQ(screen->_getAward->text(), "Claimed");
    // The button is disabled along with its new text, so the same gift cannot be claimed again
    // from this screen.
    EXPECT_FALSE(screen->_getAward->enabled());
}

TEST_F(PveStageGatewayTest, AReplyWithoutACoinTotalKeepsTheCoins) {
    // The reply is replaced before the screen sends anything. It carries the new record but no
    // "coin", so the mark still becomes 1 while the player stays at 1000 and the award reads 0.
    gateway.scenario("user.get_pass_battle_gift", R"({"data": {"combat_score": {"normal": {"M_1": [1, [3, 3, 3]]}}}})");
    auto screen = std::make_shared<PanelPVEcombat>();
    rec.stage->addChild(screen);
    screen->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(waitForAnswers(1));
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 1000);
    EXPECT_EQ(GlobalData::s_userData()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    EXPECT_EQ(awards, (std::vector<std::string>{"coin 0"}));
}

TEST_F(PveStageGatewayTest, TheFriendChoiceListsTheOfferedPlayers) {
    GlobalData::s_currentGuide = "M1_2";   // a tutorial: no random moves
    auto choice = std::make_shared<PanelPVEfriend>();
    rec.stage->addChild(choice);
    ASSERT_TRUE(waitForAnswers(2));
    // Runs one 16 ms frame, so that anything the replies left for the next frame is done before
    // the list is read.
    rec.engine->advanceTime(0.016);
    // The order is fixed because the friends are asked for only once the list of players online
    // has arrived; the tests with an unusable reply and with a closed choice see no second
    // request.
    EXPECT_EQ(methods(), (std::vector<std::string>{"user.online_user", "user.get_friends"}));
    // The three strangers online and the friend who logged in 20 minutes ago; the other friend's
    // last login is days old. The powers are equal here (no hero table): the reply's order stays.
    EXPECT_EQ(listed(choice->mList), "20002 20003 bot_7 20010 ");
    ASSERT_TRUE(GlobalData::s_tempFriend.isArray());
    // Both friends are kept although only one is offered above: the login time decides who is
    // listed, not who is stored.
    EXPECT_EQ(GlobalData::s_tempFriend.length(), 2u);
    EXPECT_EQ(GlobalData::s_tempFriendRequest.length(), 1u);

    // A second refresh asks only for the players online; the friends are kept.
    choice->update();
    ASSERT_TRUE(waitForAnswers(3));
    EXPECT_EQ(methods().back(), "user.online_user");
    EXPECT_EQ(methods().size(), 3u);
}

TEST_F(PveStageGatewayTest, OutsideATutorialTwoRandomMovesTakeRecordsToTheTop) {
    // Draws 0.99 then 0.5 of four: the last record to the top, then the third.
    std::vector<double> draws{0.99, 0.5};
    // The lambda holds its own copy of the draws and a counter that wraps round, so a third draw
    // would give 0.99 again.
    platform::utils::setRandomSourceForTests([draws, i = std::size_t{0}]() mutable { return draws[i++ % draws.size()]; });
    auto choice = std::make_shared<PanelPVEfriend>();
    rec.stage->addChild(choice);
    ASSERT_TRUE(waitForAnswers(2));
    rec.engine->advanceTime(0.016);
    // From 20002 20003 bot_7 20010, the draw 0.99 x 4 = 3.96 picks index 3 and gives 20010 20002
    // 20003 bot_7. Then 0.5 x 4 = 2 picks 20003, which moves to the top.
    EXPECT_EQ(listed(choice->mList), "20003 20010 20002 bot_7 ");
}

TEST_F(PveStageGatewayTest, AnOnlineReplyThatIsNoListChangesNothing) {
    // The marker record shows whether the global was written: it must still be there after the
    // reply.
    GlobalData::s_tempOnline = Value::newArray({Value::newObject({{"uid", "kept"}})});
    // "data" is an object here and not the array the choice expects. Only one answer is awaited
    // below, since no request for the friends follows.
    gateway.scenario("user.online_user", R"({"data": {"players": []}})");
    auto choice = std::make_shared<PanelPVEfriend>();
    rec.stage->addChild(choice);
    ASSERT_TRUE(waitForAnswers(1));
    rec.engine->advanceTime(0.016);
    EXPECT_EQ(GlobalData::s_tempOnline[std::size_t{0}]["uid"].toString(), "kept");
    EXPECT_EQ(methods(), (std::vector<std::string>{"user.online_user"}));
}

}  // namespace

namespace {

TEST_F(PveStageGatewayTest, RepliesAfterTheChoiceClosedKeepTheListsAndBuildNothing) {
    auto choice = std::make_shared<PanelPVEfriend>();
    rec.stage->addChild(choice);
    // The choice is closed after its request went out but before any answer is pumped, so the
    // reply meets a panel that is off the stage. The local pointer keeps the object itself alive
    // meanwhile.
    choice->removeFromParent();
    ASSERT_TRUE(waitForAnswers(1));
    rec.engine->advanceTime(0.016);
    // The players online are kept; the friends are not asked for by a closed choice.
    ASSERT_TRUE(GlobalData::s_tempOnline.isArray());
    EXPECT_EQ(GlobalData::s_tempOnline.length(), 3u);
    EXPECT_EQ(methods(), (std::vector<std::string>{"user.online_user"}));
    choice.reset();
}

}  // namespace
