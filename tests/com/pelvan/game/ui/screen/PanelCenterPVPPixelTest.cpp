// The PVP hub as the player sees it, in the stand-in art with the embedded table's texts: the
// arena's ranking from the test gateway's reply (two title rows, rivals with their heroes, the
// own row) and its report list from the gateway's mail reply; the marks line of a player whose
// sign-in record holds no marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemPVP.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "engine/display/Quad.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::screen::PanelCenterPVP;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

struct PvpHubPixels : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    PvpHubPixels() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = 1'772'400'000;
        PanelCenterPVP::resetForTests();
    }
    ~PvpHubPixels() override {
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        SendAndSelect::resetForTests();
        PanelCenterPVP::resetForTests();
    }
    // Answers the request sent last with the default scenario's reply to it.
    void answerWithScenario() {
        ASSERT_FALSE(transport->calls.empty());
        auto& call = transport->calls.back();
        const std::string method = call.envelope["method"].toString();
        platform::JsonOptions options;
        options.datesAsObjects = true;
        Value reply = platform::Json::parse(testing_net::defaultReply(method), options);
        reply.set("method", method);
        reply.set("params", call.envelope["params"]);
        reply.set("return_code", 0);
        call.onResult(reply);
        settle();
    }
    // The player of the arena's tests, the arena's title and robot tables made from the scenario's
    // configuration as start-up makes them.
    void arenaPlayer() {
        useScenarioConfiguration();
        GlobalData::s_mConfig_pvp_robot = GlobalData::s_mConfig["pvp_robot"];
        com::pelvan::game::global::GlobalFunction::formatePVProbotCfg(GlobalData::s_mConfig_pvp_robot);
        player();
    }
    void player() {
        GlobalData::s_userData(Value::newObject({{"uid", "10001"},
                                                 {"name", "Tamsin"},
                                                 {"lv", 30},
                                                 {"mark", 1250},
                                                 {"avatars", Value::newObject()},
                                                 {"attrs", Value::newObject({{"pvp_count", 6}, {"avatar_len", 50}})},
                                                 {"records", Value::newObject()}}));
    }
};

TEST_F(PvpHubPixels, TheArenaRankingAndTheReports) {
    arenaPlayer();
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    showScreen("center_pvp");
    settle();
    ASSERT_EQ(transport->calls.back().envelope["method"].toString(), "user.get_rank_list");
    answerWithScenario();
    settle(60);
    compareFrame("com/pvp-hub-ranking.png");

    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    ASSERT_TRUE(router);
    auto hub = std::dynamic_pointer_cast<PanelCenterPVP>(router->slot("mPanelCenterPVP"));
    ASSERT_TRUE(hub);
    hub->onTRIGGERED_btns(nullptr);
    ASSERT_EQ(transport->calls.back().envelope["method"].toString(), "user.get_msg");
    answerWithScenario();
    settle(60);
    compareFrame("com/pvp-hub-reports.png");
}


// The ranking's top once the player has risen into it: the first three ranks' medals stand above
// their Team buttons, each in its own row, clear of the button's word and of the row above.
TEST_F(PvpHubPixels, TheArenaRankingsTopThreeWithThePlayerRisenToTheFourth) {
    arenaPlayer();
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    showScreen("center_pvp");
    settle();
    auto& call = transport->calls.back();
    ASSERT_EQ(call.envelope["method"].toString(), "user.get_rank_list");
    const Value team = platform::Json::parse(R"([["A_2001_3", 45, 4, 2100, 300, 110, 100, 2, 0, 0, [], 0]])");
    Value top = Value::newArray({Value::newArray({1, "20001", "Ostrel", team, 46}),
                                 Value::newArray({2, "20002", "Mirava", team, 45}),
                                 Value::newArray({3, "20003", "Vael", team, 45})});
    Value reply = Value::newObject({{"method", "user.get_rank_list"},
                                    {"params", call.envelope["params"]},
                                    {"return_code", 0},
                                    {"data", Value::newArray({4, top, Value::newArray(), top, Value::newArray()})}});
    call.onResult(reply);
    settle(60);
    compareFrame("com/pvp-hub-ranking-top.png");
}

// A player who has reached the arena's level and never fought there (a new account, at the arena's
// last place): the ranking shows the first fight's robot one place above him, and the tutorial
// arrow points at the robot's Fight button, not at his own row.
TEST_F(PvpHubPixels, TheFirstFightsArrowPointsAtTheRobotsFightButton) {
    arenaPlayer();
    Value(GlobalData::s_userData()["attrs"]).set("pvp_count", 0);
    std::optional<platform::geom::Point> arrow;
    com::pelvan::game::global::RuleHooks::get().addArrowhead = [&arrow](int x, int y, int yOffset) {
        arrow = platform::geom::Point(x, y + yOffset);
    };
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    showScreen("center_pvp");
    settle();
    ASSERT_TRUE(arrow) << "the first fight's arrow";
    auto& call = transport->calls.back();
    ASSERT_EQ(call.envelope["method"].toString(), "user.get_rank_list");
    // The ranking as the gateway answers a new account: the world's lists, his own place the last.
    const Value& titles = GlobalData::s_config_pvp_title;
    platform::JsonOptions options;
    options.datesAsObjects = true;
    Value data = platform::Json::parse(testing_net::defaultReply("user.get_rank_list"), options)["data"];
    data.setAt(0, titles[titles.length() - 1]["max"]);
    call.onResult(Value::newObject({{"method", "user.get_rank_list"},
                                    {"params", call.envelope["params"]},
                                    {"return_code", 0},
                                    {"data", data}}));
    settle(60);

    using com::pelvan::game::ui::element::ItemPVP;
    std::vector<std::shared_ptr<ItemPVP>> rows;
    std::function<void(const std::shared_ptr<engine::display::DisplayObject>&)> walk =
        [&](const std::shared_ptr<engine::display::DisplayObject>& object) {
            if (auto row = std::dynamic_pointer_cast<ItemPVP>(object)) rows.push_back(row);
            if (auto box = std::dynamic_pointer_cast<engine::display::DisplayObjectContainer>(object))
                for (int i = 0; i < box->numChildren(); ++i) walk(box->getChildAt(i));
        };
    walk(gpu.root().shared_from_this());
    std::shared_ptr<ItemPVP> robot;
    for (const auto& row : rows)
        if (row->stage() && row->data()["id"].toString() == PanelCenterPVP::ROBOT_ID) robot = row;
    ASSERT_TRUE(robot && robot->button()) << "the robot's row with its button";
    // The arrow's point is the stage's, which the picture draws at the screens' scale (the screens'
    // layer stands below the top bar at that scale too).
    const double scale = screens->scaleX();
    const platform::geom::Point point(arrow->x * scale, arrow->y * scale);
    const auto button = robot->button()->getBounds(&gpu.root());
    EXPECT_TRUE(button.contains(point.x, point.y))
        << "the arrow at " << arrow->x << "," << arrow->y << " is off the robot's Fight button at " << button.x / scale
        << "," << button.y / scale << " " << button.width / scale << "x" << button.height / scale;
    // The arrow's point marked in the picture.
    auto mark = std::make_shared<engine::display::Quad>(4, 4, 0xFF00FF);
    mark->setX(point.x - 2);
    mark->setY(point.y - 2);
    gpu.root().addChild(mark);
    compareFrame("com/pvp-hub-first-fight.png");
    mark->removeFromParent(true);
    com::pelvan::game::global::RuleHooks::resetForTests();
}
}  // namespace

namespace {

// The tournament tab in the grant phase, with the last tournament's champion from the player's
// own zone: the zone banner, the podium of four, the blessing windows between their two windows.
TEST_F(PvpHubPixels, TheTournamentTabInTheGrantPhaseWithAChampionOfTheOwnZone) {
    useScenarioConfiguration();
    // The timetable's start as the program reads it: a date.
    Value extreme = GlobalData::s_mConfig_simple["extreme"];
    Value time = extreme["time"];
    time.set("start_time", Value::date(1772040600000.0));
    extreme.set("time", time);
    GlobalData::s_mConfig_simple.set("extreme", extreme);
    player();
    Value user = GlobalData::s_userData();
    user.set("zone", "1-01");
    user.set("records", Value::newObject({{"extreme_grant", Value::newArray()}}));
    GlobalData::s_userData(user);
    // 16:00 UTC on 4 March 2026: the default timetable's grant phase.
    SendAndSelect::s_systemTimer_nowSecond = 1'772'640'000;
    PanelCenterPVP::s_tabBarSelectedIndex = 2;
    showScreen("center_pvp");
    settle();
    // The tab's background comes from the art library, which the stand-in atlases do not hold
    // (the tab drops it whenever it is torn down, so it is given just before the tab is built).
    assets->addTexture("pic_extreme_bg_0", engine::textures::Texture::fromColor(640, 805, 0xFF3A2A4A));
    ASSERT_EQ(transport->calls.back().envelope["method"].toString(), "user.my_extreme");
    auto& call = transport->calls.back();
    platform::JsonOptions options;
    options.datesAsObjects = true;
    Value reply = platform::Json::parse(testing_net::defaultReply("user.my_extreme"), options);
    Value data = reply["data"];
    data.set("phase", "grant");
    data.set("phase_data", Value::null());
    reply.set("data", data);
    reply.set("method", "user.my_extreme");
    reply.set("params", call.envelope["params"]);
    reply.set("return_code", 0);
    call.onResult(reply);
    settle(60);
    compareFrame("com/pvp-hub-tournament-grant.png", zavtest::PixelTolerance{24, 500, 2.0});
}

// A sign-in record without marks (a new player's) reads "Marks: 0" on the arena tab, the number
// drawn after its words and its icon, as it is read from the fields on the stage.
TEST_F(PvpHubPixels, TheMarksLineOfARecordWithoutMarks) {
    arenaPlayer();
    Value record = GlobalData::s_userData();
    record.remove("mark");
    PanelCenterPVP::s_tabBarSelectedIndex = 1;
    showScreen("center_pvp");
    settle();
    ASSERT_EQ(transport->calls.back().envelope["method"].toString(), "user.get_rank_list");
    answerWithScenario();
    settle(60);
    const std::vector<std::string> texts =
        com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host);
    const std::string marks = text(90443);
    std::string words;
    for (const std::string& t : texts) words += " | " + t;
    auto at = std::find(texts.begin(), texts.end(), marks);
    ASSERT_NE(at, texts.end()) << words;
    ASSERT_NE(at + 1, texts.end()) << words;
    EXPECT_EQ(*(at + 1), "0") << "the words after \"" << marks << "\":" << words;
    compareFrame("com/pvp-hub-marks-none.png");
}

}  // namespace
