// The stage list and the assisting-friend choice drawn headless in the stand-in art with the
// embedded language table: a chapter's three stages with the current one open, and the friend
// choice built from the default scenario's replies (answered on the device, at the scenario's
// server time). ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"
#include "com/pelvan/game/global/FakeCalculators.h"

namespace {

using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// The scenario's fixed server time, 2026-03-01T12:00:00Z.
constexpr double kServerNowMs = 1772366400000;

// Answers each request with the default scenario's reply for its method, when asked to.
class CannedTransport : public com::pelvan::net::RpcTransport {
public:
    // Only stores the call, so nothing is answered until the test says so and the frames before
    // that are always the same. The second handler is dropped because every canned reply is a
    // success.
    void callService(const Value& rpcData, Handler reFun, Handler) override { calls.push_back({rpcData, std::move(reFun)}); }
    // Works through the queue from the oldest call until it is empty. A reply handler may send a
    // new request, which lands in the same queue and is answered in the same run.
    void answerAll() {
        while (!calls.empty()) {
            // The call is copied and removed before its handler runs, because a request sent by
            // the handler grows the vector and would leave a reference into it dangling.
            auto call = calls.front();
            calls.erase(calls.begin());
            const std::string method = call.envelope["method"].toString();
            Value data = platform::Json::parse(testing_net::defaultReply(method))["data"];
            if (method == "user.get_friends") {
                // Dates as the gateway sends them: one friend 20 minutes ago, one days ago.
                Value recent = data["friends_list"][std::size_t{0}];
                // Nothing is written back to data, so this counts on recent being the very object
                // in the list. The same goes for old, which lies 9 x 86400000 ms, nine days,
                // before the server time.
                recent.set("login_time", Value::date(kServerNowMs - 20 * 60000.0));
                Value old = data["friends_list"][std::size_t{1}];
                old.set("login_time", Value::date(kServerNowMs - 9 * 86400000.0));
            }
            // The reply gets a new object with the request's parameters, so a handler that changes
            // them does not touch the stored envelope.
            Value params = Value::newObject();
            for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
            call.reply(Value::newObject({{"method", call.envelope["method"]},
                                         {"params", params},
                                         {"return_code", 0},
                                         {"data", data},
                                         {"server_now", Value::date(kServerNowMs)}}));
        }
    }
    struct Call {
        Value envelope;
        Handler reply;
    };
    std::vector<Call> calls;
};

struct PveStagePixels : screentest::ScreenFixture {
    std::shared_ptr<CannedTransport> transport = std::make_shared<CannedTransport>();
    // Stands in for the layer of pop-up panels. It is not on the screen until a test adds it.
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();

    PveStagePixels() {
        // Loads the scenario's tables first, as the lines below read some of them and replace or
        // extend others.
        useScenarioConfiguration();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        // The scenario's chapter "M_1" of three stages.
        const Value scenario = GlobalData::s_mConfig_combat_main;
        // A new table with three stages takes the place of the full one, so the list holds the
        // same rows even if the scenario gains stages.
        Value stages = Value::newObject();
        for (const char* id : {"M_1_1", "M_1_2", "M_1_3"}) stages.set(id, scenario[id]);
        for (const char* id : {"M_1_1", "M_1_2", "M_1_3"}) {
            // The row is changed in place and not set again, so this needs row and the entry in
            // stages to be one object.
            Value row = stages[id];
            row.set("limit", Value::newArray({5, 5}));
            row.set("ulv", 4800);
            row.set("info", "The gate road, watched from the walls by archers of the old guard.");
        }
        GlobalData::s_mConfig_combat_main = stages;
        GlobalData::s_mConfig_battle_main =
            Value::newObject({{"M_1", Value::newObject({{"name", "Gate of Dawn"}, {"ulv", 1}, {"indexID_s", 1}, {"combat", 3}})}});
        GameMapManager::clear();
        GameMapManager::getOnlyExample()->loadData(stages);
        Value simple = GlobalData::s_mConfig_simple;
        simple.set("combat_diff", Value::newArray({Value::newArray({1, 1, 1, 1, 1}), Value::newArray({1, 1, 1, 1, 1})}));
        GlobalData::s_mConfig_simple = simple;
        const Value login = platform::Json::parse(testing_net::defaultReply("user.login"))["data"];
        Value player = login;
        // The record below has stars for two stages, 3 and 2, so the third is the current one and
        // has no score yet.
        player.set("cid", "M_1_3");
        player.set("combat_score", Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 2})})}})},
                                                     {"hard", Value::newObject()},
                                                     {"ploy", Value::newObject()}}));
        // The team's power the stage rows weigh against: the leader's, as the rules give it.
        const Value team = player["team"][std::size_t{0}];
        // The length is checked before the first member is read, so a login reply without a team
        // does not break the setup.
        const std::string leader = team.isArray() && team.length() > 0 ? team[std::size_t{0}].toString() : "";
        // The power is stored under whichever leader the login reply names, so another leader in
        // the scenario leaves the picture as it is.
        testing_rules::FakeCalculators::install()->heroes[leader].leaderPower = 5210;
        GlobalData::s_userData(player);
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_battleID = "M_1";
        GlobalData::s_tempPVE_combatID = "M_1_3";
        SendAndSelect::setTransport(transport);
        // This clock counts seconds while the replies carry milliseconds, hence the division. Both
        // come from one constant, so the time does not jump when the first reply arrives.
        SendAndSelect::s_systemTimer_nowSecond = kServerNowMs / 1000;
        platform::utils::setRandomSourceForTests([] { return 0.0; });   // the random moves keep the order
        // Panels opened as pop-ups go into pops, where the test can place and scale them. The
        // returned 1 is a fixed result for the caller.
        com::pelvan::game::ui::screen::PanelPopHost::get().openPopForPanel =
            [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
                pops->addChild(panel);
                return 1;
            };
    }
    ~PveStagePixels() override {
        com::pelvan::game::global::RuleCalculators::resetForTests();
        // The panels are taken out before the network, map and avatar state they were built on is
        // cleared.
        pops->removeChildren(0, -1, true);
        SendAndSelect::resetForTests();
        GameMapManager::clear();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        platform::utils::setRandomSourceForTests(nullptr);
    }
};

TEST_F(PveStagePixels, TheStageListWithTheCurrentStageOpen) {
    showScreen("center_pve_combat_main");
    // Sent after the screen is up, so that a listener the screen adds is there to hear it.
    GlobalData::s_mEventDispatcher->dispatchEventWith(com::pelvan::game::ui::panel::PanelPVEcombat::UPDATE_PVE_COMBAT);
    settle();
    compareFrame("com/pve-stage-list.png");
}

TEST_F(PveStagePixels, TheFriendChoiceFromTheScenariosReplies) {
    showScreen("center_pve");
    settle(2);
    pops->setScaleX(0.5);
    pops->setScaleY(0.5);
    pops->setY(55);
    // Added after the hub is on the root, so the choice is drawn over it.
    gpu.root().addChild(pops);
    screens->showPanel("center_pve_friend", false, true);
    // Gives the panel time to open and send its request; answering earlier would find the queue
    // empty.
    settle(2);
    transport->answerAll();
    // The first run already answers the friends request that the online reply sets off. On an
    // empty queue the call returns at once.
    transport->answerAll();
    settle();
    compareFrame("com/pve-friend-choice.png");
}

}  // namespace
