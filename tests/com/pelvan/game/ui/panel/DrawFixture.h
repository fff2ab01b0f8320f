/*
 * Lets a test play a draw through to its reveal with no server: a send lands in the fake
 * transport, sentParams and lastParams show what was asked, and answerLast hands a reply to the
 * waiting callback. Effects outside the screens pass through hooks that write into one list, so a
 * test can check the order of pop-ups, events and reveal. The hooks are global and hold a pointer
 * to the fixture, which is why the destructor puts them back. Between two draws in one test, call
 * resetSends.
 */
#pragma once
// The hero draw's screens on the screen fixture: the scenario's tables, a player with points,
// coins and three heroes, pop-ups on a layer of their own, the sends on a fake transport and the
// overlay's reveal, the tutorial's wait and the dialogs recorded.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelCasinoA.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/Json.h"

namespace drawtest {

using platform::Value;
using screentest::GlobalData;
namespace casino = com::pelvan::game::ui::panel::casino;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC
constexpr double kDay = 86400;

struct DrawFixture : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::vector<std::string> alerts;
    std::vector<std::string> steps;      // hand-over steps and raised events, in order
    // Undefined and -1 stand until popCasino is called, so a test can tell that no reveal took
    // place.
    Value revealed = Value::undefined();
    int revealType = -1;

    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();

    DrawFixture() {
        useScenarioConfiguration();
        game->mLayoutUICenter = screens;   // the screens' own way to the router
        GlobalData::s_mGameClassObject = game;
        // The reset goes before the transport and the clock, so that it cannot wipe what is set
        // here.
        com::pelvan::net::SendAndSelect::resetForTests();
        com::pelvan::net::SendAndSelect::setTransport(transport);
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNowS;
        gpu.root().addChild(pops);
        using com::pelvan::game::ui::screen::PanelPopHost;
        // The number returned is the count of pop-ups now open, 1 for the first.
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            steps.push_back("pop " + panel->name());
            return int(pops->numChildren());
        };
        // Whatever number is passed, the last opened pop-up goes. The completion callback is not
        // called, so code waiting for it does not run here.
        PanelPopHost::get().closePopForPanel = [this](int, PanelPopHost::Done) {
            steps.push_back("close pop");
            if (pops->numChildren() > 0) pops->removeChildAt(pops->numChildren() - 1, true);
        };
        com::pelvan::game::global::GlobalFunction::s_alertFactory =
            [this](const std::string&, const std::string& info, std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>)
            -> std::shared_ptr<engine::display::DisplayObject> {
            // Only the message is kept, not the title or the buttons; the empty sprite gives the
            // caller an object to hold.
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
        using com::pelvan::game::ui::stage::OverlayHooks;
        // Keeps the heroes and the type for the test and answers with a fixed 3.0, whatever was
        // drawn.
        OverlayHooks::get().popCasino = [this](const Value& heroes, int type, double, const std::string& bg) {
            revealed = heroes;
            revealType = type;
            steps.push_back("reveal " + std::to_string(type) + " " + bg);
            return 3.0;
        };
        OverlayHooks::get().clearAnimationLayer = [this] { steps.push_back("clear effects"); };
        com::pelvan::game::global::GlobalFunction::s_guidePromptHooks.guideWait = [this] { steps.push_back("guide wait"); };
        com::pelvan::game::global::RuleHooks::get().clearAnimation = [this](bool all) {
            steps.push_back(std::string("clear overlay ") + (all ? "true" : "false"));
        };
        // The listener copies the pointer `type`, which is enough because it points to a string
        // literal that lives as long as the program.
        for (const char* type : {"update_casino_A", "update_casino_B", "update_casino_free_A", "update_casino_free_B"})
            GlobalData::s_mEventDispatcher->addEventListener(type, engine::events::listen([this, type] {
                steps.push_back(std::string("event ") + type);
            }));
        player();
    }
    // This body runs before the members and the base are destroyed, so the hooks that captured
    // `this` are replaced while the fixture still exists. The panels go first, with the game and
    // the hooks still in place.
    ~DrawFixture() override {
        pops->removeChildren(0, -1, true);
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::global::GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::global::GlobalFunction::s_guidePromptHooks = {};
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        com::pelvan::game::global::RuleHooks::resetForTests();
        com::pelvan::game::manager::TimeManager::resetForTests();
    }

    // 1000 points, 500 coins, three heroes in a bag of 50; the last free point draw `scoreAgo`
    // seconds ago (a day's wait), the last free coin draw `coinAgo` ago (two days' wait).
    void player(double scoreAgo = kDay - 5, double coinAgo = 2 * kDay - 5, int used = 0, int coins = 500,
                int score = 1000) {
        GlobalData::s_userData(platform::Json::parse(R"({
            "uid": "10001", "lv": 30, "gold": 5000, "medal": 7,
            "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12}, "A_2001_3|2": {"id": "A_2001_3|2", "lv": 12},
                        "A_3001_4|3": {"id": "A_3001_4|3", "lv": 12}},
            "attrs": {"avatar_len": 50, "wager_coin_1_count": 13},
            "records": {"current_rank": 120}
        })"));
        // `record`, `attrs` and `records` share the stored object, so each set changes the player
        // in place.
        Value record = GlobalData::s_userData();
        record.set("coin", coins);
        record.set("score", score);
        Value attrs = record["attrs"];
        // By default the last draw was 86395 seconds ago, which leaves five seconds of the day's
        // wait; the coin draw likewise has five seconds left of its two days.
        attrs.set("wager_free_score", Value::date((kNowS - scoreAgo) * 1000));
        attrs.set("wager_free_coin", Value::date((kNowS - coinAgo) * 1000));
        Value records = record["records"];
        records.set("free_wager_count", used);
        GlobalData::s_recountAvatars();
    }
    // Changes the limit only, the heroes stay: with the default three, bagSize(3) makes the bag
    // exactly full.
    void bagSize(int size) {
        Value attrs = GlobalData::s_userData()["attrs"];
        attrs.set("avatar_len", size);
    }
    // Sends of other methods are passed over, so an index here need not match one in
    // transport->calls.
    std::vector<Value> sentParams() const {
        std::vector<Value> out;
        for (const auto& c : transport->calls)
            if (c.envelope["method"].toString() == "user.wager_avatar") out.push_back(c.envelope["params"]);
        return out;
    }
    std::string lastParams() const {
        const auto all = sentParams();
        if (all.empty()) return std::string();
        // The round trip through JSON makes a separate copy; removing actionID from the shared
        // Value would change the recorded call.
        Value copy = platform::Json::parse(platform::Json::stringify(all.back()));
        copy.remove("actionID");
        return platform::Json::stringify(copy);
    }
    // Answers the newest send, whatever its method, and needs at least one to be there. The call
    // stays in the list afterwards.
    void answerLast(const Value& data) {
        auto& call = transport->calls.back();
        call.onResult(Value::newObject({{"method", call.envelope["method"]},
                                        {"params", call.envelope["params"]},
                                        {"return_code", 0},
                                        {"data", data}}));
    }
    template <class T>
    std::shared_ptr<T> pop(std::size_t index = 0) const {
        // Index 0 is the oldest open pop-up. Null means that none stands at that index or that it
        // is of another type.
        if (static_cast<int>(index) >= pops->numChildren()) return nullptr;
        return std::dynamic_pointer_cast<T>(pops->getChildAt(static_cast<int>(index)));
    }
    template <class T>
    std::shared_ptr<T> centre() const {
        for (int i = 0; i < screens->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<T>(screens->getChildAt(i))) return s;
        return nullptr;
    }
    // Forgets the sends (a pending draw would drop the next one as a repeat).
    void resetSends() {
        // The transport object stays the same one, so only its record is emptied; steps, alerts
        // and the player are left as they are.
        transport->calls.clear();
        com::pelvan::net::SendAndSelect::resetForTests();
        com::pelvan::net::SendAndSelect::setTransport(transport);
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNowS;
    }
    // Fires one timer tick per second asked for, at once and without waiting in real time.
    static void tick(int seconds) {
        for (int i = 0; i < seconds; ++i) com::pelvan::game::manager::TimeManager::instance().timer_Tick();
    }
};

}  // namespace drawtest
