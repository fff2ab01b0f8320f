// The DN slot detail pop-up with the default scenario's tables, against the local test gateway:
// its level lines and buttons by level (the cost L x L x factor shown and required, the highest
// level), an empty slot, the level-up ("user.dn_lvup") that raises the shown level by one, a
// reply without slots or stones, and the hero change that hands a slot row on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/DNSlotHandOver.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Subscription.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
namespace lang = com::pelvan::game::global;
using com::pelvan::game::ui::panel::PanelDetailDN;
using com::pelvan::game::ui::shape::DNSlotCtx;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// One recorded alert. The button group is absent for a plain message; where there is one, its ok
// function is what a player's confirmation would run, and a test calls it to go on.
struct Alert {
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

// Fixture that joins the panel to a gateway of its own. The usual path is show, a press on a
// button, an entry in alerts, the call of its ok function, the request to the gateway, and then
// the events that the reply sets off.
struct DNDetail : screentest::ScreenFixture {
    testing_net::TestGateway gateway;
    std::vector<Alert> alerts;
    std::shared_ptr<PanelDetailDN> panel;
    engine::events::Subscriptions bus;
    std::vector<std::string> events;

    DNDetail() {
        // The old connection and the request state are reset before connecting, so nothing left by
        // an earlier test is sent to this gateway.
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        gateway.scenario("user.dn_lvup", testing_net::defaultReply("user.dn_lvup"));
        useScenarioConfiguration();
        GlobalData::s_userData(platform::Json::parse(testing_net::defaultReply("user.login"))["data"]);
        // Records the alert and returns an empty sprite, so no window opens and nothing is
        // confirmed until the test does so.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        // Both event types go into one list, so their order can be checked as well as their
        // number.
        for (const char* type : {"update_dn_team_ui", "update_team_power"})
            bus.listen(GlobalData::s_mEventDispatcher, type,
                       engine::events::listen([this, type](engine::events::Event*) { events.push_back(type); }));
    }
    ~DNDetail() override {
        // Stopped first, so events sent while the panel is taken down are not recorded. The alert
        // factory stays until the panel is gone.
        bus.clear();
        if (panel) panel->removeFromParent(true);
        panel.reset();
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Slot 1 (factor 2, "all" from 0.02 by 0.005) at the level, with the hero or empty.
    PanelDetailDN& show(int level, const std::string& hero, double stones = 60) {
        Value attrs = GlobalData::s_userData()["attrs"];
        attrs.set("dn", Value::newObject({{"1", Value::newArray({level, hero.empty() ? Value::null() : Value(hero)})}}));
        attrs.set("dn_stone", stones);
        com::pelvan::game::ui::shape::handOver(DNSlotCtx{DNSlotCtx::rowOf("1", attrs["dn"]["1"])});
        panel = std::make_shared<PanelDetailDN>();
        gpu.root().addChild(panel);
        settle(3);
        return *panel;
    }
    // Reads the gateway's log and keeps the parameters of the level-up calls. The log also lists
    // other requests, so its bare length would say nothing about them.
    std::vector<Value> sent() {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<Value> out;
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == "user.dn_lvup") out.push_back(log[i]["envelope"]["params"]);
        return out;
    }
    static std::string pct(double f) { return com::pelvan::game::module::map::Position::toPercentage(f); }
};

TEST_F(DNDetail, TheLevelLinesAndButtonsFollowTheLevel) {
    struct Case {
        int level;
        std::string line1, line2, line3;
        bool upEnabled;
    };
    const std::string all = " " + lang::text(90448);   // the bonus, a space, the attribute
    const std::vector<Case> cases = {
        {1, lang::text(25038, pct(0.02) + all), lang::text(25039, pct(0.025) + all), lang::text(25040, 2), true},
        {3, lang::text(25038, pct(0.03) + all), lang::text(25039, pct(0.035) + all), lang::text(25040, 18), true},
        {30, lang::text(25038, pct(0.02 + 29 * 0.005) + all), "", lang::text(90513, 30), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto& p = show(c.level, "A_1001_3|1");
        EXPECT_EQ(p.levelLine(0), c.line1);
        EXPECT_EQ(p.levelLine(1), c.line2);
        EXPECT_EQ(p.levelLine(2), c.line3);
        // Once drawn, the lines stand 20 inside the emblem's right edge, centred in the panel.
        ASSERT_TRUE(p.mTxt_dnLv && p.mIcon_dn);
        EXPECT_EQ(p.mTxt_dnLv->x(), p.mIcon_dn->x() + p.mIcon_dn->width() - 20);
        EXPECT_EQ(p.mTxt_dnLv->mLayoutFun, nullptr) << "the layout callback has run";
        EXPECT_EQ(p._up->enabled(), c.upEnabled);
        EXPECT_TRUE(p._rise->enabled());
        // Taken off before the next round, since show puts a new panel on the root without
        // removing the old one.
        panel->removeFromParent(true);
        panel.reset();
    }
}

TEST_F(DNDetail, AnEmptySlotShowsThePlaceholderAndCanStillBeRaised) {
    auto& p = show(2, "");
    ASSERT_TRUE(p.mEmptyButton);
    ASSERT_TRUE(p.mEmptyText);
    EXPECT_EQ(p.mEmptyText->text(), lang::text(10127));
    // The two buttons follow different rules: this one needs a hero in the slot, while the
    // level-up depends on the slot's level, here 2 of 30.
    EXPECT_FALSE(p._rise->enabled());
    EXPECT_TRUE(p._up->enabled());
}

TEST_F(DNDetail, TheLevelUpChecksTheCostAsksSendsAndRaisesTheShownLevelByOne) {
    // 17 stones against a cost of 3 x 3 x 2 = 18, one short.
    auto& p = show(3, "A_1001_3|1", 17);
    p._up->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("18"), std::string::npos) << alerts[0].info;
    EXPECT_FALSE(alerts[0].group && alerts[0].group->ok) << "no confirmation when stones are short";

    // Exactly the cost, so the check must accept equality. The panel stays open and the second
    // press already sees the new amount, which means the stones are read at the press.
    Value(GlobalData::s_userData()["attrs"]).set("dn_stone", 18);
    p._up->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 2u);
    ASSERT_TRUE(alerts[1].group && alerts[1].group->ok);
    // Nothing may be sent before the player confirms.
    EXPECT_TRUE(sent().empty());
    alerts[1].group->ok();
    // The reply arrives over a connection, so the loop is run until both events are in. Only then
    // are the panel and the player's data compared.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return events.size() == 2; }));
    const auto params = sent();
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0]["key"].toString(), "1");
    // The level sent is the one before the raise, not the one aimed at.
    EXPECT_EQ(params[0]["lv"].toNumber(), 3);
    // The reply's slots say level 2; the shown level is the old one plus one.
    EXPECT_EQ(p.mData_noChange["dnlv"].toNumber(), 4);
    // The cost line has moved on with the level: 4 x 4 x 2 = 32.
    EXPECT_EQ(p.levelLine(2), lang::text(25040, 32));
    // The stones are those of the reply; taking the cost off here would have left 18 - 18 = 0. The
    // stored slot likewise takes the reply's level 2, while the panel shows 4.
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 58);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn"]["1"][0].toNumber(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"update_dn_team_ui", "update_team_power"}));
}

TEST_F(DNDetail, ARepliesMissingOrWronglyTypedSlotsAndStonesChangeNothing) {
    const Value dn = Value::newObject({{"1", Value::newArray({3, Value::null()})}});
    // The three replies lack both fields, carry strings for both, or carry an array for the slots
    // and null for the stones. Slots must be an object and stones a number to be taken over, so
    // "5" is not converted.
    for (const char* data : {R"({})", R"({"dn": "x", "dn_stone": "5"})", R"({"dn": [1], "dn_stone": null})"}) {
        SCOPED_TRACE(data);
        Value attrs = GlobalData::s_userData()["attrs"];
        // Slots and stones are set again in each round, so a change made by one reply cannot hide
        // behind the next.
        attrs.set("dn", dn);
        attrs.set("dn_stone", 40);
        PanelDetailDN::applyDnLvup(Value::newObject({{"data", platform::Json::parse(data)}}));
        EXPECT_EQ(GlobalData::s_userData()["attrs"]["dn_stone"].toNumber(), 40);
        EXPECT_TRUE(GlobalData::s_userData()["attrs"]["dn"]["1"].isArray());
    }
}

TEST_F(DNDetail, AHeroChangeHandsOnASlotRowAndCloses) {
    show(3, "");
    // The hero is put into the stored slot before the event, which itself carries no data. The
    // panel therefore has to look the slot up again, and the level 3 in the row comes from the
    // same entry.
    Value(GlobalData::s_userData()["attrs"]["dn"]).set("1", Value::newArray({3, "A_2001_3|2"}));
    GlobalData::s_mEventDispatcher->dispatchEventWith("change_team_member");
    const Value& row = GlobalData::s_tempTeamSelect;
    ASSERT_TRUE(row.isObject()) << "a slot row, not the bare entry";
    EXPECT_EQ(row["indexID_s"].toString(), "1");
    EXPECT_EQ(row["id"].toString(), "A_2001_3|2");
    EXPECT_EQ(row["dnlv"].toNumber(), 3);
    EXPECT_TRUE(row["data_base"].isArray());
    // Only the team display is told to refresh; the power event seen after a level-up is not sent
    // here.
    EXPECT_EQ(events, (std::vector<std::string>{"update_dn_team_ui"}));
}

}  // namespace
