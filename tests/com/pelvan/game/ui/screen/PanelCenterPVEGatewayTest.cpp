// The PVE hub's claim of a chapter's star award against the local test gateway: the request names
// the chapter and the mode's difficulty (-1 outside the normal and hard modes), a successful reply
// raises the coins by the difference of the totals, takes the star record, spends the button and
// shows the gain, and a reply with an error code changes nothing so that the player can try again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PveHubFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/support/FakeLabel.h"
#include "lattice/core/LatticeControl.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::AwardHooks;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelCenterPVE;
using com::pelvan::sound::SoundManager;
using platform::Value;

// One call of the popAward hook as the tests check it; the hook's flag and its last value are not
// kept.
struct Award {
    std::string type, msg;
    Value item;
};

// Runs the real hub against the test gateway with chapter "M_1" chosen, all its stars earned and
// its award unclaimed, so each test can start from an enabled claim button. Output that would
// reach the player (award popup, sound) is caught in `awards` and `sounds`.
class PassAwardGatewayTest : public testing_net::GatewayTest {
protected:
    zavtest::RecordingEngine rec;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<PanelCenterPVE> hub;
    std::vector<Award> awards;
    // Shared with the recording sound made in SetUp, which writes its plays into this list.
    std::shared_ptr<std::vector<std::string>> sounds = std::make_shared<std::vector<std::string>>();
    // Read when the fixture is constructed, before SetUp puts its own factory in place, so
    // TearDown can give back the one that was there.
    lattice::core::LatticeControl::TextRendererFactory previousFactory =
        lattice::core::LatticeControl::defaultTextRendererFactory;

    void SetUp() override {
        GatewayTest::SetUp();
        rec.engine->start();
        // Has to be set before the hub is made below, so that the controls it builds get these
        // labels.
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<paneltest::FormatLabel>(); };
        bar.install();
        // Tests that set no scenario of their own get this stock reply: a coin total of 1500 and
        // the gift flag of "M_1" at 1.
        serveDefaultReplies({"user.get_pass_battle_gift"});

        // The deleter does nothing because `rec` owns the engine; the global pointer is only a
        // view of it and must not be used after the fixture is gone.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_assetManager = assets;
        GlobalData::s_mStageWidth = 640;
        pvehub::addHubPictures(*assets);
        // "@0" is where the gained amount goes, so a gain of 500 has to appear in the text after
        // "You got ".
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20377", "Claimed"}, {"90239", "Claim"}, {"90033", "You got @0"}})
            GlobalLanguageStr::setText(id, text);
        GlobalData::s_mConfig_battle_main = Value::newObject(
            {{"M_1", Value::newObject({{"name", "Forest"}, {"ulv", 1}, {"indexID_s", 1}, {"combat", 3}})},
             {"M_2", Value::newObject({{"name", "Cave"}, {"ulv", 1}, {"indexID_s", 2}, {"combat", 3}})}});
        GlobalData::s_mConfig_combat_main = Value::newObject({{"M_1_1", Value::newObject()},
                                                              {"M_1_2", Value::newObject()},
                                                              {"M_1_3", Value::newObject()}});
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({1, 1, 1})}});
        // A chapter's score is a gift flag (0 unclaimed, 1 claimed) followed by the stars of each
        // stage. "M_1" has 3 + 3 + 3 = 9 stars of 9 and flag 0, which enables the claim; the
        // current stage "M_3_1" lies beyond it, so the chapter counts as passed.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001},
             {"lv", 20},
             {"cid", "M_3_1"},
             {"coin", 1000},
             {"combat_score",
              Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 3, 3})})}})},
                                {"hard", Value::newObject()},
                                {"ploy", Value::newObject()}})}});
        // The remembered chapter of the normal tab; the hub chooses it on opening, which makes
        // "M_1" the chapter a claim names.
        GlobalData::s_tempPVE_battleID_normal = "M_1";
        // The lambda holds `this`, so TearDown resets the hooks before the fixture is destroyed.
        AwardHooks::get().popAward = [this](const std::string& type, const std::string& msg, const Value& item, bool,
                                            const Value&) { awards.push_back({type, msg, item}); };
        SoundManager::getOnlyExample();
        SoundManager::soundLib["sound03"] = std::make_shared<platform::media::RecordingSound>("sound03", 100, sounds);

        // Made last, once the tables, texts, hooks and label factory it depends on are in place.
        hub = std::make_shared<PanelCenterPVE>();
        rec.stage->addChild(hub);
        rec.engine->advanceTime(0.016);   // the tab bar comes up and fills the hub
    }
    // The hub leaves the stage first, while the global state it may still use exists; the resets
    // follow, and the base class comes last. `hub` is null here when a test has already released
    // it.
    void TearDown() override {
        if (hub) hub->removeFromParent();
        hub.reset();
        AwardHooks::resetForTests();
        SoundManager::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        lattice::core::LatticeControl::defaultTextRendererFactory = previousFactory;
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    // Refusals and broadcast errors end the wait too, so true means only that some answer came; a
    // test that cares which kind must check the events or the record itself. It marks the first
    // answer, not a later one.
    bool waitForAnswer() {
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_service") + countEvents("error_broadcast") >= 1;
        });
    }
    // Fetches the gateway's request log anew at each call; entries stand in order of arrival, so
    // entry 0 is the first request.
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    const Value& user() { return GlobalData::s_userData(); }

    testing_buy::StatusBarRecorder bar;
};

TEST_F(PassAwardGatewayTest, AClaimRaisesTheCoinsByTheDifferenceAndSpendsTheButton) {
    ASSERT_EQ(GlobalData::s_tempPVE_battleID, "M_1");
    ASSERT_TRUE(hub->_getAward);
    EXPECT_EQ(hub->_getAward->text(), "Claim");
    ASSERT_TRUE(hub->_getAward->enabled());

    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(waitForAnswer());
    // log() returns a temporary, so the envelope is kept by value.
    const Value request = log()[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.get_pass_battle_gift");
    EXPECT_EQ(request["params"]["bid"].toString(), "M_1");
    EXPECT_EQ(request["params"]["diff"].toNumber(), 0);

    EXPECT_EQ(user()["coin"].toNumber(), 1500);
    // The gift flag went from 0 to 1.
    EXPECT_EQ(user()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    // The reply changes the button in place; the strip itself goes only with the refresh at the
    // end of the test.
    EXPECT_EQ(hub->_getAward->text(), "Claimed");
    EXPECT_FALSE(hub->_getAward->enabled());
    EXPECT_EQ(*sounds, (std::vector<std::string>{"play sound03 0 0 1"}));
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0].type, "coin");
    // The gain is the new total less the old one, 1500 - 1000 = 500, not the total in the reply.
    EXPECT_EQ(awards[0].item.toNumber(), 500);
    // rfind from position 0 tests for a prefix; only the opening and the amount are fixed, so the
    // text around the number may vary.
    EXPECT_EQ(awards[0].msg.rfind("You got ", 0), 0u) << awards[0].msg;
    EXPECT_NE(awards[0].msg.find("500"), std::string::npos) << awards[0].msg;

    // Passed and claimed now: the next refresh shows no strip.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelCenterPVE::UPDATE_PVE_COMBAT_LIST);
    EXPECT_FALSE(hub->_awardSprite);
}

// The hub was opened on the normal tab and no event chapter is configured, so the mode and chapter
// are set directly and the send method is called without the button. It reads both globals at the
// time of the call.
TEST_F(PassAwardGatewayTest, TheEventModeSendsDifficultyMinusOne) {
    GlobalData::s_tempPVE_type = "status_pve_activities";
    GlobalData::s_tempPVE_battleID = "E_1";
    hub->send_pass_battle_gift();
    ASSERT_TRUE(waitForAnswer());
    const Value request = log()[0]["envelope"];
    EXPECT_EQ(request["params"]["bid"].toString(), "E_1");
    EXPECT_EQ(request["params"]["diff"].toNumber(), -1);
}

TEST_F(PassAwardGatewayTest, AnErrorCodeKeepsTheButtonEnabled) {
    gateway.scenario("user.get_pass_battle_gift", R"({"return_code": 7, "data": {}})");
    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(waitForAnswer());
    // The wait above ended on an error event, so no success event may have been raised: the reply
    // never counted as data to merge.
    EXPECT_EQ(countEvents(SendAndSelect::EVENT_RE), 0);
    EXPECT_EQ(user()["coin"].toNumber(), 1000);
    EXPECT_TRUE(hub->_getAward->enabled());
    EXPECT_EQ(hub->_getAward->text(), "Claim");
    EXPECT_TRUE(awards.empty());
}

// Here the last references are dropped, so the hub object may be gone when the reply comes;
// writing the record must not depend on it.
TEST_F(PassAwardGatewayTest, AReplyAfterTheHubWentAwayStillUpdatesTheRecord) {
    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    hub->removeFromParent();
    hub.reset();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(user()["coin"].toNumber(), 1500);
    EXPECT_EQ(user()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
}

// The parameter chooses how the hub is closed: true disposes it first, false only takes it off the
// stage. The fixture's `hub` keeps the object alive in both cases, unlike the test above.
class ClosedHubGatewayTest : public PassAwardGatewayTest, public testing::WithParamInterface<bool> {};

// A hub closed while its claim is under way (taken off the stage but kept, or disposed while
// shown) still gets the record written, and shows nothing: no button text, no sound, no award.
TEST_P(ClosedHubGatewayTest, AReplyAfterTheHubClosedUpdatesTheRecordAndShowsNothing) {
    ASSERT_TRUE(hub->_getAward);
    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    // Disposal must come before the removal, or the hub would no longer be on the stage when
    // disposed.
    if (GetParam()) hub->dispose();
    hub->removeFromParent();
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(user()["coin"].toNumber(), 1500);
    EXPECT_EQ(user()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    EXPECT_TRUE(sounds->empty());
    EXPECT_TRUE(awards.empty());
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosedHubGatewayTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Test name suffixes may hold only letters, digits and underscores,
                             // hence the joined words.
                             return info.param ? "DisposedWhileShown" : "TakenOffTheStage";
                         });

// A reply without a coin total writes no coins (the record keeps its total) and gains nothing.
TEST_F(PassAwardGatewayTest, AReplyWithoutACoinTotalLeavesTheCoins) {
    // The coin field is present but is text, not a number, while the score beside it is valid: the
    // two are handled separately, so the flag still becomes 1.
    gateway.scenario("user.get_pass_battle_gift",
                     R"({"data": {"coin": "lots", "combat_score": {"normal": {"M_1": [1, [3, 3, 3]]}, "hard": {}, "ploy": {}}}})");
    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(waitForAnswer());
    EXPECT_EQ(user()["coin"].toNumber(), 1000);
    EXPECT_EQ(user()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    ASSERT_EQ(awards.size(), 1u);
    // The award is still shown, once, with a gain of 0.
    EXPECT_EQ(awards[0].item.toNumber(), 0);
}

// The claim's answer is cut after the server opened the chest, and the retry is refused (the chest
// is taken): the hub is no refusal to tell, and shows what the server holds, asked for again (the
// sign-in's record): the coins of the claim and no chest left to claim.
TEST_F(PassAwardGatewayTest, ARetryRefusedAfterALostAnswerShowsTheRecordTheServerHolds) {
    com::pelvan::game::global::ShownRefresh::install();   // as the game does when it starts
    // The record is asked for again through the sign-in request, so a user id and kept sign-in
    // data are set up first.
    SendAndSelect::s_uid = "10001";
    com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::newObject({{"zone", "1"}});
    // "$requests": 1 limits the cut connection to the first request; the retry then gets return
    // code 5.
    gateway.scenario("user.get_pass_battle_gift", R"({"$mode": "reset", "$requests": 1, "return_code": 5, "data": {}})");
    // What the server holds after the lost claim: 1000 + 500 coins and the gift flag at 1.
    gateway.scenario("user.login", R"({"data": {"uid": 10001, "lv": 20, "cid": "M_3_1", "coin": 1500,
        "combat_score": {"normal": {"M_1": [1, [3, 3, 3]]}, "hard": {}, "ploy": {}}}})");
    hub->_getAward->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_TRUE(zavtest::pumpUntil([] { return SendAndSelect::hasFailed(); })) << "the answer is lost";
    SendAndSelect::reSend();   // the retry dialog's Retry
    // The queue has to empty first: the refused retry is then settled and no longer waits for a
    // resend.
    ASSERT_TRUE(zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); }));
    // A refused claim raises no success event, so this one belongs to the sign-in's reply.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= 1; })) << "the record comes";
    // Static data would carry over into later tests, so it is cleared once the record has come.
    com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::null();

    EXPECT_EQ(countEvents("error_broadcast"), 0) << "no refusal told";
    const Value entries = log();
    // The claim that was cut, its refused retry and the sign-in, in that order; a fourth entry
    // would mean a needless request.
    ASSERT_EQ(entries.length(), 3u);
    EXPECT_EQ(entries[2]["envelope"]["method"].toString(), "user.login");
    EXPECT_EQ(user()["coin"].toNumber(), 1500);
    EXPECT_EQ(user()["combat_score"]["normal"]["M_1"][std::size_t{0}].toNumber(), 1);
    EXPECT_FALSE(hub->_awardSprite) << "no chest offered: passed and claimed";
    EXPECT_TRUE(awards.empty()) << "the gain was never seen: none is shown";
}

}  // namespace
