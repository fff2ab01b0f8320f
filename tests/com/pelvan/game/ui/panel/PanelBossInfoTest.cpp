// The zone boss's entry page under the wild-area hub: the closed layout of a boss ended inside
// its window, the countdown on the page's own tick, the opening at the end of the countdown with
// or without asking the server, a reply that comes after the page left, and the enter button's
// refusal before the player's own opening.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/panel/PanelBossInfo.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::RuleHooks;
using com::pelvan::game::ui::panel::PanelBossInfo;
using com::pelvan::game::ui::panel::PanelMaze;
using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr double kDay = 1'772'323'200'000;   // 2026-03-01 00:00 on the game calendar
double at(int h, int m, int s = 0) { return kDay + (h * 60 + m) * 60'000.0 + s * 1000; }

// Keeps the requests; the test answers them with the record it chooses.
class BossTransport : public com::pelvan::net::RpcTransport {
public:
    void callService(const Value& rpcData, Handler reFun, Handler) override { calls.push_back({rpcData, std::move(reFun)}); }
    // The zone boss's requests, in order (the router's own requests left out).
    std::vector<std::size_t> bossCalls() const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].envelope["method"].toString().find("zoneboss") != std::string::npos) out.push_back(i);
        return out;
    }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (std::size_t i : bossCalls()) out.push_back(calls[i].envelope["method"].toString());
        return out;
    }
    // Answers the i-th zone boss request.
    void answer(std::size_t i, const Value& data) {
        auto call = calls.at(bossCalls().at(i));
        Value params = Value::newObject();
        for (const auto& [key, value] : call.envelope["params"].object()->members()) params.set(key, value);
        call.reply(Value::newObject({{"method", call.envelope["method"]}, {"params", params}, {"return_code", 0},
                                     {"data", data},
                                     {"server_now", Value::date(SendAndSelect::s_systemTimer_nowSecond * 1000)}}));
    }
    struct Call {
        Value envelope;
        Handler reply;
    };
    std::vector<Call> calls;
};

Value bossRecord(Value endTime) {
    return Value::newObject({{"boss", Value::newObject({{"max_hp", 1000}, {"current_hp", endTime.isNull() ? 600 : 0},
                                                        {"is_end", !endTime.isNull()}, {"end_time", endTime}})},
                             {"attack_log", Value::newObject({{"attack_num", 1}})},
                             {"is_end", !endTime.isNull()}});
}

struct BossEntry : screentest::ScreenFixture {
    std::shared_ptr<BossTransport> transport = std::make_shared<BossTransport>();
    std::vector<std::string> errors;

    BossEntry() {
        // The page's backdrop is a symbol of the full-screen backgrounds' library.
        const std::string manifest = standinart::assetsDir() + "/libs/1x/screen_bg.xml";
        std::ifstream in(manifest);
        art::SymbolRegistry::registerLibrary("libs/1x/screen_bg.xml", manifest,
                                             std::string(std::istreambuf_iterator<char>(in), {}));
        useScenarioConfiguration();
        Value boss = Value::newObject({{"open_status", 1},
                                       {"open_times", Value::newArray({Value::newArray({11, 30}), Value::newArray({20, 0})})},
                                       {"max_alive_time", 60}, {"delay_times", Value::newArray({60, 300})},
                                       {"relive_coin", Value::newArray({20, 50, -1})}});
        GlobalData::s_mConfig_simple.set("zone_boss", boss);
        GlobalData::s_mConfig_simple.set("wild_area", Value::newArray({"zone_boss", "sign"}));
        // uid 10003 on a Sunday: a personal delay of (10003 + 0) mod 7 = 0 steps; 10005: 2 steps.
        GlobalData::s_userData(Value::newObject({{"uid", "10003"}, {"lv", 30}, {"vip_lv", 0}}));
        GlobalData::s_tempMazeSelect = Value("zone_boss");
        SendAndSelect::setTransport(transport);
        RuleHooks::get().popError = [this](const std::string& m, const std::string& picture) {
            errors.push_back(m + "|" + picture);
        };
    }
    ~BossEntry() override {
        art::SymbolRegistry::resetForTests();
        RuleHooks::resetForTests();
        PanelMaze::resetForTests();
    }
    void setNow(double ms) { SendAndSelect::s_systemTimer_nowSecond = ms / 1000; }
    PanelMaze& hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return *dynamic_cast<PanelMaze*>(router->slot("mPanelMaze").get());
    }
    PanelBossInfo* page() { return dynamic_cast<PanelBossInfo*>(hub().hostedPanel().get()); }
    PanelBossInfo& openWith(const Value& record) {
        showScreen("panel_maze");
        settle(2);
        EXPECT_EQ(transport->methods(), std::vector<std::string>{"user.enter_zoneboss"});
        transport->answer(0, record);
        settle(1);
        return *page();
    }
};

TEST_F(BossEntry, ABossEndedInsideItsWindowShowsTheClosedLayoutCountingToTheNextWindow) {
    setNow(at(12, 0));
    auto& p = openWith(bossRecord(Value::date(at(11, 50))));
    EXPECT_EQ(p.layout(), 2) << "closed, though the window is still open";
    ASSERT_EQ(p.mTxt_times.size(), 2u);
    EXPECT_EQ(p.mTxt_times[0]->text(), "11:30");
    EXPECT_EQ(p.mTxt_times[1]->text(), "20:00");
    EXPECT_EQ(p.mTxt_marks.size(), 1u) << "the window the boss ended in";
    EXPECT_TRUE(p.secondTickRunning());
    p.tickSecond();
    EXPECT_NE(p.mTxt_last->text().find("08:00:00"), std::string::npos) << p.mTxt_last->text();
    EXPECT_EQ(transport->bossCalls().size(), 1u);
    settle(2);
    compareFrame("com/zoneboss-entry-closed.png", {.channel = 24, .outliersOneIn = 200, .meanBelow = 2.0});
}

TEST_F(BossEntry, TheCountdownOpensWithoutAskingWithin100SecondsAndAsksTheServerFrom101) {
    // The boss ended in today's last window: no countdown target until the next day's opening nears.
    setNow(at(20, 30));
    auto& p = openWith(bossRecord(Value::date(at(20, 20))));
    ASSERT_EQ(p.layout(), 2);
    setNow(at(11, 30) + 86'400'000 - 1'200'000);   // 20 minutes before the next day's opening
    p.tickSecond();
    EXPECT_EQ(transport->methods(), (std::vector<std::string>{"user.enter_zoneboss", "user.enter_zoneboss"}));
    EXPECT_FALSE(p.secondTickRunning()) << "the tick stops while the server is asked";
    // The boss ended at or after the last window's start: the page stays closed and idle.
    transport->answer(1, bossRecord(Value::date(at(20, 20))));
    EXPECT_EQ(p.layout(), 2);
    EXPECT_FALSE(p.secondTickRunning());
}

TEST_F(BossEntry, TheCountdownAtZeroJustBeforeTheOpeningOpensAtOnce) {
    setNow(at(20, 30));
    auto& p = openWith(bossRecord(Value::date(at(20, 20))));
    setNow(at(11, 30) + 86'400'000 - 50'000);
    p.tickSecond();
    EXPECT_EQ(p.layout(), 1) << "open without a request";
    EXPECT_EQ(transport->bossCalls().size(), 1u);
    EXPECT_FALSE(p.secondTickRunning());
    ASSERT_NE(p.mBtn_inter, nullptr);
}

TEST_F(BossEntry, ALateEntryReplyAfterThePageLeftStartsNothing) {
    setNow(at(12, 0));
    showScreen("panel_maze");
    settle(2);
    auto page = std::dynamic_pointer_cast<PanelBossInfo>(hub().hostedPanel());
    ASSERT_NE(page, nullptr);
    hub().setFunUIs("sign");
    transport->answer(0, bossRecord(Value::date(at(11, 50))));
    EXPECT_EQ(page->layout(), 0);
    EXPECT_FALSE(page->secondTickRunning());
}

TEST_F(BossEntry, TheEnterButtonsRefusalsShowTheHeroPicture) {
    GlobalData::s_userData(Value::newObject({{"uid", "10005"}, {"lv", 30}, {"vip_lv", 0}}));
    setNow(at(11, 30, 10));   // the personal opening is two steps (120 s) after the window's start
    auto& p = openWith(Value::newObject());
    ASSERT_EQ(p.layout(), 1);
    p.onTRIGGERED_inter(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("110"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("|A_4015_6"), std::string::npos) << errors[0];
    // After the alive time: text 10087, with the same picture.
    setNow(at(12, 40));
    p.onTRIGGERED_inter(nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("|A_4015_6"), std::string::npos) << errors[1];
}

}  // namespace
