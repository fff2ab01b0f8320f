// The expedition and the morph against the local test gateway, with the default scenario's replies
// to "user.expedition" and "user.morph": what the record holds afterwards, the reward pop-up and
// the game's touches around the flight, the panel leaving during the flight, the morph's reveal
// and a refused morph.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/HeroOfferingFixture.h"
#include "com/pelvan/game/ui/panel/PanelActivityExpedition.h"
#include "com/pelvan/game/ui/panel/PanelActivityMorph.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::ui::panel::PanelActivityExpedition;
using com::pelvan::game::ui::panel::PanelActivityExpeditionAward;
using com::pelvan::game::ui::panel::PanelActivityMorphUp;
using com::pelvan::game::ui::shape::TouchLock;
using com::pelvan::net::SendAndSelect;
using offeringtest::all;
using offeringtest::GlobalFunction;
using platform::Value;
using screentest::GlobalData;

// Runs the panels through real requests. A test sends, pumps until replies or refusals has gone
// up, and only then looks at the record. The reply is handled by then, but animations still need
// settle().
struct HeroOfferingGateway : offeringtest::OfferingFixture {
    // The clock is fixed, so that times compared with the server's give the same result on each
    // run.
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    engine::events::Subscriptions bus;
    int replies = 0, refusals = 0;

    HeroOfferingGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        // These replies are the starting point. A test that needs another one calls
        // gateway.scenario before it sends.
        testing_net::serveDefaultReplies(gateway, {"user.expedition", "user.morph"});
        bus.listen(SendAndSelect::s_SendServiceRPCDispatcher, SendAndSelect::EVENT_RE,
                   engine::events::listen([this](engine::events::Event*) { ++replies; }));
        bus.listen(SendAndSelect::s_SendServiceRPCDispatcher, "error_broadcast",
                   engine::events::listen([this](engine::events::Event*) { ++refusals; }));
    }
    ~HeroOfferingGateway() override {
        // The listeners count into this object, so they go before the connection is reset.
        bus.clear();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    bool rootTouchable() const { return root.game->touchable(); }
    // Counts in the gateway's own log, so it tells what arrived there and not what a panel meant
    // to send.
    int sent(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == method;
        return n;
    }
    // Later matches overwrite earlier ones, which leaves the newest request's parameters, or null
    // if the method was never called.
    Value lastParams(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        Value out = Value::null();
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == method) out = log[i]["envelope"]["params"];
        return out;
    }
    static void choose(const std::vector<std::string>& ids) {
        for (const auto& id : ids)
            GlobalFunction::changeExpeditionArray(id, false, Value::null(), Value::newObject({{"id", id}, {"status", -1}}));
    }
    // An expedition panel on the stage, the heroes chosen, the send confirmed.
    std::shared_ptr<PanelActivityExpedition> send(const std::vector<std::string>& ids) {
        // The panel is on the stage before the heroes are chosen, and setItemUIs then makes it
        // show the choice. The null event stands for a press of the send button.
        auto panel = std::make_shared<PanelActivityExpedition>();
        gpu.root().addChild(panel);
        choose(ids);
        panel->setItemUIs();
        panel->onTRIGGERED_send(nullptr);
        // Expects the confirmation to be the first alert of the test, so this helper suits one
        // send per test.
        EXPECT_EQ(alerts.size(), 1u);
        // Confirming is what starts the request. The helper returns without waiting for the reply,
        // and the caller has to pump for it.
        if (!alerts.empty() && alerts.back().group && alerts.back().group->ok) alerts.back().group->ok();
        return panel;
    }
};

TEST_F(HeroOfferingGateway, AnExpeditionTakesTheSentHeroesGivesTheRewardAndFreesTheGameOnceThePopUpIsBuilt) {
    player({{"A_1002_4|1", 5}, {"A_1003_5|2", 5}, {"A_1004_6|3", 5}, {"A_1005_4|4", 5}}, {"A_1005_4|4"});
    auto panel = send({"A_1002_4|1", "A_1003_5|2", "A_1004_6|3"});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies >= 1; }));
    // The ids must go out in the order in which they were chosen.
    EXPECT_EQ(platform::Json::stringify(lastParams("user.expedition")["aids"]), R"(["A_1002_4|1","A_1003_5|2","A_1004_6|3"])");

    const Value& heroes = GlobalData::s_userData()["avatars"];
    for (const char* gone : {"A_1002_4|1", "A_1003_5|2", "A_1004_6|3"}) EXPECT_FALSE(heroes.has(gone)) << gone;
    EXPECT_TRUE(heroes["A_1301_3|20"].isObject()) << "the hero brought back";
    EXPECT_TRUE(heroes["A_1005_4|4"].isObject());
    // 60 from the starting record and 40 gained. The reward pop-up is checked for the 40 further
    // down.
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 100);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["expedition"]["times"].toNumber(), 1);
    EXPECT_EQ(GlobalData::s_tempExpeditionArr.length(), 0u);
    // Four heroes, less the three sent, plus the one brought back.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);

    // The flight: nothing reacts until the reward pop-up has built.
    EXPECT_FALSE(rootTouchable());
    EXPECT_EQ(panel->mBoxShow->numChildren(), 3) << "the three pictures fly";
    // At 60 frames a second the 0.6 s flight takes 36 frames. After 20 the pictures are still on
    // their way; the 25 below make 45, past the end, with some frames for the pop-up to build.
    settle(20);
    EXPECT_EQ(popup<PanelActivityExpeditionAward>(), nullptr);
    EXPECT_FALSE(rootTouchable());
    settle(25);
    auto* award = popup<PanelActivityExpeditionAward>();
    ASSERT_NE(award, nullptr);
    EXPECT_TRUE(rootTouchable());
    // The root being touchable is not enough: a lock still held would show only in this count.
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    EXPECT_EQ(award->mBox_result->numChildren(), 1);
    ASSERT_TRUE(award->mStoneLine);
    EXPECT_EQ(PanelActivityExpeditionAward::mDnStone, 40);
    EXPECT_EQ(panel->mBoxShow->numChildren(), 0) << "the strip is empty again";
    // The panel was put straight on the root and is not in popups, so the fixture's destructor
    // would not remove it.
    panel->removeFromParent(true);
}

TEST_F(HeroOfferingGateway, ThePanelLeavingDuringTheFlightLeavesTheGameTouchable) {
    player({{"A_1002_4|1", 5}, {"A_1003_5|2", 5}}, {});
    auto panel = send({"A_1002_4|1"});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies >= 1; }));
    EXPECT_FALSE(rootTouchable());
    settle(18);   // 0.3 s of the 0.6 s flight
    panel->removeFromParent(true);
    // 18 + 40 = 58 frames, well past the 36 of the flight. An end-of-flight callback that outlived
    // the panel would have opened the reward by now.
    settle(40);
    EXPECT_TRUE(rootTouchable());
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    EXPECT_EQ(popup<PanelActivityExpeditionAward>(), nullptr);
    EXPECT_FALSE(GlobalData::s_userData()["avatars"].has("A_1002_4|1")) << "the record took the reply all the same";
}

TEST_F(HeroOfferingGateway, AReplyWithoutStonesGainsNoneAndShowsNoStoneLine) {
    // The reply brings no heroes and says nothing of stones, so both parts of the reward pop-up
    // have nothing to show.
    gateway.scenario("user.expedition", R"({"data": {"get_avatars": {}, "attr_expedition": {"times": 2}}})");
    player({{"A_1002_4|1", 5}}, {});
    auto panel = send({"A_1002_4|1"});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies >= 1; }));
    settle(45);
    auto* award = popup<PanelActivityExpeditionAward>();
    ASSERT_NE(award, nullptr);
    EXPECT_FALSE(award->mStoneLine);
    EXPECT_EQ(award->mBox_result->numChildren(), 0);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 60) << "no total: the stones stay";
    EXPECT_TRUE(rootTouchable());
    panel->removeFromParent(true);
}

struct MorphGateway : HeroOfferingGateway {
    // A chosen hero at its maximum level 60 and the confirmation open.
    PanelActivityMorphUp& open() {
        // Level 60 is the cap that the fixture's template gives "A_1003_5". The second hero, at
        // level 10, is a bystander.
        player({{"A_1003_5|1", 60}, {"A_1002_4|2", 10}}, {});
        Value attrs = GlobalData::s_userData()["attrs"];
        // Ten minutes before the gateway's fixed time, which is 1772366400000 in the same
        // milliseconds. Attrs is a handle into the record, so nothing has to be stored back.
        attrs.set("morph", Value::newObject({{"chance", Value::date(1772365800000)}}));
        Value hero = GlobalData::s_userData()["avatars"]["A_1003_5|1"];
        // Any value but 0 will do: it makes the reset of exp after the morph visible.
        hero.set("exp", 1234);
        // The pop-up takes its hero from here, so this comes before showScreen.
        GlobalData::s_tempMorphItem = Value::newObject({{"id", "A_1003_5|1"}, {"lv", 60}});
        showScreen("morph_up");
        auto* up = popup<PanelActivityMorphUp>();
        EXPECT_NE(up, nullptr);
        return *up;
    }
    // Answers the newest alert, because an earlier one that was declined stays in the list. The
    // function returns void as the ASSERT macros require, and a failed one leaves only this
    // function, not the test that called it.
    void confirm(PanelActivityMorphUp& up) {
        up.mBtn_morph->dispatchEventWith(engine::events::Event::TRIGGERED, true);
        ASSERT_FALSE(alerts.empty());
        ASSERT_TRUE(alerts.back().group && alerts.back().group->ok);
        alerts.back().group->ok();
    }
};

TEST_F(MorphGateway, AMorphRaisesTheHeroPastItsOldMaximumClosesThePopUpAndPlaysTheReveal) {
    auto& up = open();
    up.mBtn_morph->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    alerts.back().group->no();   // "no" sends nothing
    EXPECT_EQ(sent("user.morph"), 0);
    confirm(up);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies >= 1; }));
    // Exactly one request, although the button was pressed twice: only the confirmed press sends.
    EXPECT_EQ(sent("user.morph"), 1);
    EXPECT_EQ(lastParams("user.morph")["aid"].toString(), "A_1003_5|1");
    const Value& hero = GlobalData::s_userData()["avatars"]["A_1003_5|1"];
    // One level above the cap of 60.
    EXPECT_EQ(hero["lv"].toNumber(), 61);
    EXPECT_EQ(hero["exp"].toNumber(), 0);
    EXPECT_EQ(hero["morph"].toNumber(), 1);
    EXPECT_TRUE(GlobalData::s_tempMorphItem.isNullish());
    EXPECT_TRUE(GlobalData::s_userData()["attrs"]["morph"]["chance"].isNullish()) << "the event's state is the reply's";
    // The pop-up has been closed and its entry emptied, so the reference up must not be used from
    // here on.
    EXPECT_EQ(popup<PanelActivityMorphUp>(), nullptr);
    // The order counts: the animation layer is cleared before the reveal is played on it.
    EXPECT_EQ(overlay, (std::vector<std::string>{"clear", "casino 1 5 m006"}));
}

TEST_F(MorphGateway, ARefusedMorphChangesNothingAndThePopUpStaysOpen) {
    gateway.scenario("user.morph", R"({"return_code": 3, "data": {}})");
    auto& up = open();
    // Taken after open(), which itself edits the record. Comparing the whole text catches a change
    // in any field, not only in the hero.
    const std::string before = platform::Json::stringify(GlobalData::s_userData());
    confirm(up);
    // A refusal comes through "error_broadcast", so this waits on refusals where the other tests
    // wait on replies.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return refusals >= 1; }));
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()), before);
    EXPECT_EQ(GlobalData::s_tempMorphItem["id"].toString(), "A_1003_5|1");
    EXPECT_NE(popup<PanelActivityMorphUp>(), nullptr);
    // Not even the "clear" that comes before a reveal.
    EXPECT_TRUE(overlay.empty());
}

}  // namespace
