// The replies of the test gateway's default scenario that screens read for themselves (lists of
// friends, players on line, mail, rankings, the tournament's lists, reports and a match's teams,
// the zone boss and its poll, the tickers, the tasks, the shops and the event hub's boards), each
// read by its own screen against the gateway that serves the whole scenario: the screen, built
// headless as the player opens it, asks for its reply, its reader logs no member as missing or of
// another kind, the player is told of no reply as unreadable, and the screen shows what the reply
// holds. A reply of a wrong shape in the scenario shows the player an empty list or a blank value
// where the server meant one. And a reply of another shape than the screen reads is unreadable
// and told, never shown as rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/PanelActivityBoxKey.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteBet.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteGroupSelect.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "com/pelvan/game/ui/screen/PanelCenterMain.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/display/Sprite.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "engine/support/TraceCapture.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/utils/TimerQueue.h"
#include "support/PumpUntil.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::FriendLists;
using com::pelvan::game::ui::panel::PanelActivityBoxKey;
using com::pelvan::game::ui::panel::PanelActivityRankList;
using com::pelvan::game::ui::panel::PanelActivitySpendRank;
using com::pelvan::game::ui::panel::PanelActivityWelfare;
using com::pelvan::game::ui::panel::PanelPVPEliteBet;
using com::pelvan::game::ui::panel::PanelPVPEliteGroupSelect;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelCenterMain;
using com::pelvan::game::ui::screen::PanelCenterTaskAward;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::ReplyFields;
using platform::Value;
using screentest::GlobalData;

constexpr double kNow = 1'772'366'400'000;   // 2026-03-01 12:00 UTC, the scenario's day

const std::string kScenario = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";

struct Case {
    const char* name;
    const char* screen;                    // the screen the player opens
    std::vector<const char*> commands;     // the replies it reads (each must be asked for)
    int rows;                              // the rows it shows of them (those that fit)
    std::function<void()> prepare = {};    // what the player chose before opening it
    // A screen opened over the home screen by its own opener, not the router (the maze's rooms).
    std::function<std::shared_ptr<engine::display::DisplayObject>()> make = {};
    // What the screen shows of the reply where it is no list (the lines of a ticker, a total),
    // counted from the stage; the rows of its lists when not given.
    std::function<int(const engine::display::DisplayObject&)> shown = {};
    int seconds = 0;   // the time the player stays on it (a screen that polls)
    // What the player does on it then (a tap that asks for a reply the next screen reads).
    std::function<void(engine::display::DisplayObject&)> act = {};
};

// The first node of kind T under `node`.
template <class T>
const T* findUnder(const engine::display::DisplayObject& node) {
    if (const auto* found = dynamic_cast<const T*>(&node)) return found;
    const auto* container = dynamic_cast<const engine::display::DisplayObjectContainer*>(&node);
    for (int i = 0; container && i < container->numChildren(); ++i)
        if (const auto child = container->getChildAt(i))
            if (const T* found = findUnder<T>(*child)) return found;
    return nullptr;
}

// The lines of a ticker that hold a text.
int tickerLines(const com::pelvan::game::ui::element::ZAV_ScrollText* ticker) {
    if (!ticker) return 0;
    int lines = 0;
    for (const auto* list : {&ticker->texts(), &ticker->waiting()})
        for (const auto& line : *list) lines += line && !line->text().empty();
    return lines;
}

// The welfare board reads its times from the configuration's dates.
void useWelfareDates() {
    std::ifstream in(kScenario + "/sys.get_config.json");
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::JsonOptions dates;
    dates.datesAsObjects = true;
    GlobalData::s_mConfig.set("ploy_system_simple", platform::Json::parse(json, dates)["data"]["cfg"]["ploy_system_simple"]);
}

// The activity hub opened on one of its activities.
std::function<void()> activity(const char* id) {
    return [id] { PanelCenterActivity::s_activityFunObj = Value::newObject({{"data", Value::newObject({{"id", id}})}}); };
}

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The scenario's tournament record, as "user.my_extreme" gives it.
void signedUpToTournament() {
    GlobalData::s_useExtreme(platform::Json::parse(testing_net::defaultReply("user.my_extreme"))["data"]);
}

// The heroes the match page shows of both sides (none while it is not open).
int heroesOnMatchPage(const engine::display::DisplayObject& stage) {
    const auto* page = findUnder<PanelPVPEliteBet>(stage);
    return page ? static_cast<int>(page->heroes().size()) : 0;
}

// A tap on the bracket's match of the two players the scenario's match reply holds.
void tapMatch(engine::display::DisplayObject& stage) {
    auto* bracket = const_cast<PanelPVPEliteGroupSelect*>(findUnder<PanelPVPEliteGroupSelect>(stage));
    ASSERT_NE(bracket, nullptr);
    bracket->gotoBetScreen(Value::newArray({Value::newArray({"20001", "1-01", "Ostrel"}),
                                            Value::newArray({"20002", "1-02", "Mirava"})}),
                           3);
}

const Case kCases[] = {
    {"friends", "center_social_friend", {"user.get_friends"}, 2},
    {"friend_requests", "center_social_request", {"user.get_friends"}, 1},
    {"mail", "center_social_mail", {"user.get_msg"}, 3},
    // The players on line, and the one friend signed in lately.
    {"helpers", "center_pve_friend", {"user.get_friends", "user.online_user"}, 4},
    {"new_zone_ranking", PanelActivityRankList::PANEL_ID, {"user.get_newzone_ranks"}, 4,
     [] {
         PanelActivityRankList::s_rankDataInfo =
             Value::newObject({{"id", "lv"}, {"name", "Top level"}, {"end_time", Value::date(kNow + 86'400'000)}});
     }},
    {"zone_boss_ranking", "center_boss_list", {"user.enter_zoneboss"}, 4},
    {"zone_boss", "center_boss_battle", {"user.enter_zoneboss"}, 4},
    {"fragment_hunt", "center_pvp_fragment", {"user.get_fragment_users"}, 4},
    // The heroes to lend (the configuration's), each with the count the reply gives.
    {"lent_heroes", "center_help_avatar", {"user.get_avatar_store"}, 12},
    {"tournament_awards", "center_pvp_elite_award", {"user.extreme_gifts"}, 2},
    {"tournament_fans", "center_pvp_elite_fans", {"user.extreme_get_fans"}, 3},
    {"tournament_reports", "center_pvp_elite_select", {"user.extreme_reports"}, 6,
     // A player signed up for the tournament, as its record says.
     [] { GlobalData::s_useExtreme(Value::newObject({{"is_signup", true}})); }},
    // A match of the tournament's bracket tapped (the two players the scenario's match reply holds):
    // their teams, shown as the heroes of the match page.
    {"tournament_match", "center_pvp_elite_group_select", {"user.get_battle_users"}, 4, signedUpToTournament, {},
     heroesOnMatchPage, 0, tapMatch},
    // The boss screen's poll, after the configuration's report time, with the same shape.
    {"zone_boss_poll", "center_boss_battle", {"user.enter_zoneboss", "user.get_zoneboss"}, 4, {}, {}, {}, 11},
    // The spending ranking's rows, kept for its list pop-up.
    {"spend_ranking", "center_activity", {"user.get_consume_ranks"}, 4, activity("spend_rank"), {},
     [](const auto&) { return static_cast<int>(PanelActivitySpendRank::s_rank_list.length()); }},
    // The numbers the player holds a tag of on the welfare board.
    {"welfare", "center_activity", {"user.welfare_reward_info"}, 3,
     [] {
         useWelfareDates();
         activity("welfare")();
     },
     {},
     [](const engine::display::DisplayObject& stage) {
         const auto* board = findUnder<PanelActivityWelfare>(stage);
         int tags = 0;
         for (std::size_t row = 0; board && row < board->_tags.size(); ++row)
             for (const std::int32_t tag : board->_tags[row]) tags += tag != 0;
         return tags;
     }},
    // The gamble table's ticker of reports, a line each.
    {"gamble_reports", "center_activity", {"user.get_gamble_reports"}, 3, activity("gamble"), {},
     [](const auto&) { return static_cast<int>(GlobalData::s_gambleReportArr.length()); }},
    // The tasks, and the hero score the hero-score task reads.
    {"tasks", "center_activity", {"user.task_info"}, 1250, activity("task"), {},
     [](const auto&) { return static_cast<int>(PanelCenterTaskAward::mTaskData_need_hero_score); }},
    {"mystery_shop", "panel_gold_metallurgy", {"user.mystery_shop_info"}, 4},
    // The home screen's ticker (running since the sign-in) polls after its first line: the
    // player's notice, two broadcasts and the system's notice.
    {"radio", "center_main", {"user.get_radio"}, 4, [] { GlobalData::s_traceRollInfoB = true; }, {},
     [](const engine::display::DisplayObject& stage) {
         const auto* home = findUnder<PanelCenterMain>(stage);
         const auto& roll = home ? home->getRoll() : nullptr;
         return roll ? static_cast<int>(roll->mArr.length() - GlobalFunction::ROLL_LIST.length()) : 0;
     },
     7},
    // The treasure room's ticker of what others won, opened from the maze.
    {"box_gifts", "", {"user.box_gift_record"}, 3, {}, [] { return std::make_shared<PanelActivityBoxKey>(); },
     [](const engine::display::DisplayObject& stage) {
         const auto* room = findUnder<PanelActivityBoxKey>(stage);
         return tickerLines(room ? room->ticker().get() : nullptr);
     }},
};

// The rows the lists under `node` show.
int rowsShown(const engine::display::DisplayObject& node) {
    const auto* container = dynamic_cast<const engine::display::DisplayObjectContainer*>(&node);
    if (!container) return 0;
    if (const auto* list = dynamic_cast<const lattice::controls::List*>(container))
        return list->dataViewPort() ? list->dataViewPort()->numChildren() : 0;
    int rows = 0;
    for (int i = 0; i < container->numChildren(); ++i)
        if (const auto child = container->getChildAt(i)) rows += rowsShown(*child);
    return rows;
}

// The gateway serving the default scenario, and the scenario's player signed in.
// With `ownCopy`, the gateway serves a copy of it that a test may change.
struct ScenarioScreens : screentest::ScreenFixture {
    testing_net::TestGateway gateway;
    std::shared_ptr<LayoutUIPop> pops = std::make_shared<LayoutUIPop>();

    explicit ScenarioScreens(bool ownCopy = false)
        : gateway(ownCopy ? std::vector<std::string>{"--server-now", "2026-03-01T12:00:00Z"}
                          : std::vector<std::string>{"--scenario", kScenario, "--server-now", "2026-03-01T12:00:00Z"}) {
        if (ownCopy)
            std::filesystem::copy(kScenario, gateway.dir() / "scenario",
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        ReplyFields::resetForTests();
        testing_net::connectTo(gateway);
        SendAndSelect::s_systemTimer_nowSecond = kNow / 1000;
        useScenarioConfiguration();
        FriendLists::resetForTests();
        // What earlier replies left in the screens' own keeping.
        PanelActivitySpendRank::resetForTests();
        com::pelvan::game::ui::panel::PanelRollInfo::resetForTests();
        PanelCenterTaskAward::mTaskData_need_hero_score = 0;
        GlobalData::s_gambleReportArr = Value::newArray();
        GlobalData::s_gambleReportStr.clear();
        GlobalData::s_mServiceID = "1-01";
        // The scenario's own player, as his sign-in gave him.
        GlobalData::s_userData(gateway.call("user.login", Value::newObject())["data"]);
        GlobalFunction::s_alertFactory = [](const std::string&, const std::string&, auto)
            -> std::shared_ptr<engine::display::DisplayObject> { return std::make_shared<engine::display::Sprite>(); };
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) { pops->closePop(id, std::move(done)); };
    }
    ~ScenarioScreens() override {
        pops->clearListener();
        LayoutUIPop::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        PanelActivityRankList::resetForTests();
        PanelCenterActivity::s_activityFunObj = Value::null();
        if (mRouted) GlobalData::s_mGameClassObject.reset();
        FriendLists::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }

    // The home screen, then `screen` (or the one `make` builds) over it, played for `seconds`.
    void open(const std::string& screen, const std::function<std::shared_ptr<engine::display::DisplayObject>()>& make = {},
              int seconds = 0) {
        // The screens open from the home screen, the pop-ups over it.
        showScreen("center_main");
        gpu.root().addChild(pops);
        settle(5);
        if (make) screens->addChild(make());
        else showScreen(screen);
        play(seconds);
    }

    // The screens' layer as the game's own, so that a screen another one opens (through the
    // game's router, as after a tap) takes its place among them.
    void routeThroughScreens() {
        GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject->mLayoutUICenter = screens;
        mRouted = true;
    }
    bool mRouted = false;

    // The frames and replies of `seconds` more on the screens shown.
    void play(int seconds) {
        for (int round = 0; round < 4 + seconds; ++round) {
            if (round >= 4) {
                gpu.host.manualClock().advance(1000);
                platform::utils::runDueTimers();
            }
            settle(30);
            zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
        }
        settle(30);
    }

    // The errors the request layer tells the player of from now on, kept in `errors`.
    std::vector<Value> errors;
    void hearErrors() {
        SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
            "error_broadcast",
            engine::events::Listener([this](engine::events::Event*, const Value& error) { errors.push_back(error); }));
    }

    // A pop-up's rows, else those of the screen that took the home screen's place.
    int rows() const { return pops->numChildren() > 0 ? rowsShown(*pops) : rowsShown(*screens); }

    // The commands the gateway was asked, in order.
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        const Value log = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; log.isArray() && i < log.length(); ++i) out.push_back(log[i]["method"].toString());
        return out;
    }
};

struct ScenarioScreenRepliesRead : ScenarioScreens, ::testing::WithParamInterface<Case> {};

TEST_P(ScenarioScreenRepliesRead, TheScreenReadsEveryMemberOfItsReply) {
    const Case& c = GetParam();
    if (c.prepare) c.prepare();
    zavtest::TraceCapture trace;
    hearErrors();
    open(c.screen, c.make, c.seconds);
    if (c.act) {
        routeThroughScreens();
        c.act(gpu.root());
        play(0);
    }
    const std::vector<std::string> sent = asked();
    for (const char* command : c.commands)
        EXPECT_NE(std::find(sent.begin(), sent.end(), command), sent.end()) << command << " is not asked for";
    std::vector<std::string> faults;
    for (const std::string& line : trace.lines)
        if (line.rfind("[Reply]", 0) == 0) faults.push_back(line);
    EXPECT_EQ(faults, std::vector<std::string>{}) << "members left out or read as missing";
    std::vector<std::string> told;
    for (const Value& error : errors) told.push_back(error["method"].toString());
    EXPECT_EQ(told, std::vector<std::string>{}) << "replies the player is told of as unreadable";
    if (c.shown) EXPECT_EQ(c.shown(gpu.root()), c.rows) << "shown of the reply";
    else EXPECT_EQ(rows(), c.rows) << "rows shown";
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(DefaultScenario, ScenarioScreenRepliesRead, ::testing::ValuesIn(kCases), caseName);

// A reply of another shape than its screen reads, in place of the scenario's.
struct WrongShape {
    const char* name;
    const char* screen;
    const char* command;
    std::string reply;
    int seconds = 0;   // the time the player stays on it (a screen that polls)
    int rows = 0;      // the rows it shows still, of the replies before (or what `shown` counts)
    std::function<void()> prepare = {};                                  // as in Case
    std::function<void(engine::display::DisplayObject&)> act = {};         // as in Case
    std::function<int(const engine::display::DisplayObject&)> shown = {};  // as in Case
};

// The match's reply of the scenario with `team` as the first player's team.
std::string matchWithFirstTeam(const std::string& team) {
    return R"({"data": [{"uid": "20001", "zone": "1-01", "name": "Ostrel", "lv": 42, "score": 120, "data": )" + team +
           R"(}, {"uid": "20002", "zone": "1-02", "name": "Mirava", "lv": 40, "score": 80, "data": [["A_2001_3", 42, 3, 1450, 210, 80, 70, 1, 0, 0, [], 0], ["A_2001_3", 40, 3, 1300, 190, 75, 66, 1, 0, 0, [], 0]]}]})";
}

std::ostream& operator<<(std::ostream& os, const WrongShape& w) { return os << w.name; }

const WrongShape kWrongShapes[] = {
    {"awards_as_a_list", "center_pvp_elite_award", "user.extreme_gifts", R"({"data": [{"16": 0}, {"8": 0}]})"},
    {"awards_section_as_a_list", "center_pvp_elite_award", "user.extreme_gifts",
     R"({"data": {"battle": [0, 0], "fans": {"2": 0}}})"},
    {"online_hero_as_a_list", "center_pve_friend", "user.online_user",
     R"({"data": [{"uid": "20002", "name": "Maren", "lv": 28, "avatar": ["A_3001_4|41", 14, 2]}]})"},
    {"online_hero_id_as_a_number", "center_pve_friend", "user.online_user",
     R"({"data": [{"uid": "20002", "name": "Maren", "lv": 28, "avatar": {"aid": 3001, "lv": 14, "slv": 2}}]})"},
    {"online_name_as_a_number", "center_pve_friend", "user.online_user",
     R"({"data": [{"uid": "20002", "name": 20002, "lv": 28, "avatar": {"aid": "A_3001_4|41", "lv": 14, "slv": 2}}]})"},
    {"online_player_as_a_text", "center_pve_friend", "user.online_user", R"({"data": ["Maren"]})"},
    // The boss screen's poll after the entry's ranking of 4: the strip stays as the entry gave it.
    {"zone_boss_poll_ranking_as_an_object", "center_boss_battle", "user.get_zoneboss",
     R"({"data": {"rank_list": {"10234": {"uid": "10234", "name": "Moonfang", "lv": 42, "attack_hp": 612000}}}})", 11, 4},
    {"zone_boss_poll_ranked_player_as_a_text", "center_boss_battle", "user.get_zoneboss",
     R"({"data": {"rank_list": ["Moonfang", "Tidecaller"]}})", 11, 4},
    // A tap on a bracket's match: the match page does not open with a side garbled or left out.
    {"tournament_match_team_as_an_object", "center_pvp_elite_group_select", "user.get_battle_users",
     matchWithFirstTeam(R"({"0": ["A_1001_3", 42, 3, 1450, 210, 80, 70, 1, 0, 0, [], 0]})"), 0, 0, signedUpToTournament,
     tapMatch, heroesOnMatchPage},
    {"tournament_match_hero_as_a_text", "center_pvp_elite_group_select", "user.get_battle_users",
     matchWithFirstTeam(R"(["A_1001_3", ["A_2001_3", 40, 3, 1300, 190, 75, 66, 1, 0, 0, [], 0]])"), 0, 0,
     signedUpToTournament, tapMatch, heroesOnMatchPage},
    {"tournament_match_players_as_an_object", "center_pvp_elite_group_select", "user.get_battle_users",
     R"({"data": {"20001": {"uid": "20001", "zone": "1-01", "name": "Ostrel", "data": []}}})", 0, 0, signedUpToTournament,
     tapMatch, heroesOnMatchPage},
    {"tournament_match_player_as_a_text", "center_pvp_elite_group_select", "user.get_battle_users",
     R"({"data": ["Ostrel", "Mirava"]})", 0, 0, signedUpToTournament, tapMatch, heroesOnMatchPage},
};

struct ScenarioScreenWrongShape : ScenarioScreens, ::testing::WithParamInterface<WrongShape> {
    ScenarioScreenWrongShape() : ScenarioScreens(true) {}
};

TEST_P(ScenarioScreenWrongShape, IsUnreadableAndToldNeverShownAsRows) {
    const WrongShape& w = GetParam();
    gateway.scenario(w.command, w.reply);
    if (w.prepare) w.prepare();
    hearErrors();
    open(w.screen, {}, w.seconds);
    if (w.act) {
        routeThroughScreens();
        w.act(gpu.root());
        play(0);
    }
    ASSERT_EQ(errors.size(), 1u) << "the player is told once";
    EXPECT_EQ(errors[0]["return_code"].toNumber(), SendAndSelect::REPLY_UNREADABLE);
    EXPECT_EQ(errors[0]["method"].toString(), w.command);
    if (w.shown) EXPECT_EQ(w.shown(gpu.root()), w.rows) << "shown of the reply";
    else EXPECT_EQ(rows(), w.rows) << "rows shown";
}

std::string wrongShapeName(const ::testing::TestParamInfo<WrongShape>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(DefaultScenario, ScenarioScreenWrongShape, ::testing::ValuesIn(kWrongShapes), wrongShapeName);

}  // namespace
