// The ranking events of a new zone: which contests are listed and on which days, whatever the
// device's time zone; a contest row's status; and the standings pop-up of a contest over the
// default scenario's reply, with its status line after the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemActivityList.h"
#include "com/pelvan/game/ui/element/ItemActivityRank.h"
#include "support/TouchReaches.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelActivityRank.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/panel/EventScreenFixture.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/support/DeviceZone.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::element::ItemActivityList;
using com::pelvan::game::ui::element::ItemActivityRank;
using com::pelvan::game::ui::panel::PanelActivityRank;
using com::pelvan::game::ui::panel::PanelActivityRankList;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;
using screentest::GlobalData;

// Milliseconds, as double, because the times here are script-style numbers: sums with a fraction
// or a NaN go through the same arithmetic as in the code under test.
constexpr double kDay = 86'400'000;
constexpr double kHour = 3'600'000;
// Midnight (UTC) of 2026-02-20, the zone's opening day D.
const double kD = static_cast<double>(GameCalendar::instant(2026, 1, 20));

using zavtest::DeviceZone;

// One zone on UTC, one ahead of it and one behind. Midnight UTC of D is 08:00 of the same date in
// Taipei but 19:00 of the day before in New York, so a day cut from local time would give a
// different start in at least one of them.
const char* const kZones[] = {"UTC", "Asia/Taipei", "America/New_York"};

// Joins the entries into one comparable text, keeping their order. A start of D + 2 days gives
// 172,800,000 / 3,600,000 = 48, so "hero@48h"; the separator is left out only while the text is
// still empty. The cast drops part hours, so a start off by less than an hour after the expected
// one would not show here.
std::string describe(const Value& entries) {
    std::string out;
    for (std::size_t i = 0; i < entries.length(); ++i) {
        const Value& e = entries[i];
        out += (out.empty() ? "" : " ") + e["id"].toString() + "@" +
               std::to_string(static_cast<long long>((platform::ToNumber(e["start_time"]) - kD) / kHour)) + "h";
    }
    return out;
}

// Contest i of the sort list starts at midnight of D + 1 + i and lasts one day: "lv" on D + 1,
// "hero" on D + 2, "power" on D + 3. The hour at which the zone opened within D does not move
// them.
TEST(RankingContests, ListedDaysAreGameDaysFromTheOpeningWhateverTheDeviceZone) {
    const Value sort = Value::newArray({"lv", "hero", "power"});
    struct Case {
        const char* name;
        double opened, joined, now;
        const char* expected;   // id@start in hours after D's midnight, latest first
    };
    // Two limits decide a listing. The start must be less than a day away: at D + 1 exactly "hero"
    // is 24 hours off and missing, one millisecond later it is there. The player must also have
    // joined before the contest's end: "lv" ends at D + 2, so joining at that instant drops it and
    // joining one millisecond earlier keeps it.
    const Case cases[] = {
        {"opening day: the first contest starts the next day", kD + 10 * kHour, kD + 11 * kHour, kD + 12 * kHour,
         "lv@24h"},
        {"an opening at 20:00 is on its day", kD + 20 * kHour, kD + 21 * kHour, kD + 22 * kHour, "lv@24h"},
        {"on D + 1 the second starts within a day", kD + 20 * kHour, kD + 21 * kHour, kD + kDay + 1, "hero@48h lv@24h"},
        {"exactly a day before the start: not yet", kD, kD, kD + kDay, "lv@24h"},
        {"all three started: third, second, first", kD, kD, kD + 5 * kDay, "power@72h hero@48h lv@24h"},
        {"joined after the first ended", kD, kD + 2 * kDay + 1, kD + 5 * kDay, "power@72h hero@48h"},
        {"joined as the first ended", kD, kD + 2 * kDay, kD + 5 * kDay, "power@72h hero@48h"},
        {"joined just before the first ended", kD, kD + 2 * kDay - 1, kD + 5 * kDay, "power@72h hero@48h lv@24h"},
    };
    // The expected texts are the same for each zone, so a dependence on the device's zone shows as
    // a difference between passes; the zone object is made before the cases run.
    for (const char* zone : kZones) {
        DeviceZone device(zone);
        for (const Case& c : cases)
            EXPECT_EQ(describe(PanelActivityRank::contestEntries(sort, c.opened, c.joined, c.now, "A$B$C")), c.expected)
                << zone << ": " << c.name;
    }
    // The entry's fields: the name is the day's part of the names, the end a day after the start.
    const Value one = PanelActivityRank::contestEntries(sort, kD, kD, kD + 5 * kDay, "A$B$C")[std::size_t{0}];
    // numberIndex is the place in the configured sort list, not in the result: "power" comes first
    // among the entries yet has 2, and that index also picks "C" out of "A$B$C". Comparing the
    // whole text means that an extra field fails as well.
    EXPECT_EQ(platform::Json::stringify(one),
              platform::Json::stringify(Value::newObject({{"id", "power"},
                                                          {"numberIndex", 2},
                                                          {"name", "C"},
                                                          {"start_time", kD + 3 * kDay},
                                                          {"end_time", kD + 4 * kDay}})));
    // Missing configuration and a missing opening date both give an empty array rather than null,
    // so callers can take its length without a check.
    EXPECT_EQ(PanelActivityRank::contestEntries(Value::null(), kD, kD, kD, "").length(), 0u) << "no contests configured";
    EXPECT_EQ(PanelActivityRank::contestEntries(sort, std::nan(""), kD, kD, "").length(), 0u) << "no opening date";
}

TEST(RankingContests, StatusAtTheContestsInstants) {
    using S = ItemActivityRank::Status;
    // The limits are taken to the millisecond. The start itself already counts as running, while
    // the end instant has a status of its own: Closing holds at exactly `end`, and Ended begins
    // one millisecond later.
    const double start = kD + kDay, end = start + kDay;
    struct Case {
        const char* name;
        double now;
        S status;
        int text;
    } const cases[] = {
        {"at the start: running", start, S::Running, 20396},
        {"inside", start + kHour, S::Running, 20396},
        {"at the end: closing", end, S::Closing, 20387},
        {"after the end: ended", end + 1, S::Ended, 20395},
        {"before the start: not started", start - 1, S::NotStarted, 20392},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemActivityRank::statusAt(start, end, c.now), c.status) << c.name;
        EXPECT_EQ(ItemActivityRank::statusText(c.status), c.text) << c.name;
    }
    // Ordered comparisons with NaN are false, so a contest without times is neither before its
    // start nor after its end; the status expected then is Closing.
    EXPECT_EQ(ItemActivityRank::statusAt(std::nan(""), std::nan(""), start), S::Closing) << "no times";
}

// ---- The screens over the default scenario ----


struct RankingScreens : activitytest::EventScreenFixture {
    // The data of each UPDATE_ACTIVITY_RANK_ID event in the order of dispatch, so that a test can
    // tell a button that did nothing from one that asked for the standings.
    std::vector<Value> heard;

    // The zone id given to the base must be the one that zoneDay() reads, since the contests' days
    // are counted from that zone's opening. The user has no add_time yet; joinedAndNow() supplies
    // it.
    RankingScreens() : EventScreenFixture("1-02") {
        GlobalData::s_userData(platform::Json::parse(
            R"({"uid": "10001", "name": "Aldren", "lv": 30, "coin": 100, "gold": 5000, "attrs": {"avatar_len": 50}})"));
        GlobalData::s_mEventDispatcher->addEventListener(
            ItemActivityRank::UPDATE_ACTIVITY_RANK_ID,
            engine::events::listen([this](engine::events::Event* e) { heard.push_back(e->data()); }));
    }
    ~RankingScreens() override { PanelActivityRankList::resetForTests(); }
    // Both values feed the listing, so call it before the page is shown. The joining time is
    // stored as a date in milliseconds, whereas the game clock counts seconds, hence the division.
    void joinedAndNow(double joinedMs, double nowMs) {
        Value user = GlobalData::s_userData();
        user.set("add_time", Value::date(joinedMs));
        GlobalData::s_userData(user);
        SendAndSelect::s_systemTimer_nowSecond = nowMs / 1000;
    }
    // The hub chooses its page by s_activityFunObj, which therefore has to be set before the
    // screen is shown. The result can be null when the page was not made, so callers assert it
    // first.
    PanelActivityRank* showRankPage() {
        PanelCenterActivity::s_activityFunObj = Value::newObject({{"id", "rank"}});
        showScreen("center_activity");
        settle(40);
        return find<PanelActivityRank>();
    }
    // The pop-up is opened by its id alone, and the contest reaches it through the static
    // s_rankDataInfo. It must be set anew for each opening, because closing the pop-up clears it.
    PanelActivityRankList& openStandings(const Value& contest) {
        PanelActivityRankList::s_rankDataInfo = contest;
        return openPop<PanelActivityRankList>(PanelActivityRankList::PANEL_ID);
    }
};

// Zone 1-02 of the default scenario opened on 2025-12-12 (UTC).
double zoneDay() {
    const Value& opened = GlobalData::s_mConfig_zones["1-02"][std::size_t{1}];
    return static_cast<double>(GameCalendar::startOfDay(static_cast<std::int64_t>(opened.dateMs())));
}

TEST_F(RankingScreens, TheHubsContestPageListsThreeContestsLatestFirst) {
    const double day = zoneDay();
    // Noon of D + 2. "lv" ran from D + 1 to D + 2 and is over, "hero" runs until D + 3, and
    // "power" starts in 12 hours, which is within a day and so already listed: one contest in each
    // of three states.
    joinedAndNow(day + kHour, day + 2 * kDay + 12 * kHour);   // the second contest runs
    PanelActivityRank* page = showRankPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->entries().length(), 3u);
    const auto shown = rows<ItemActivityRank>(page->mList.get());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->data()["id"].toString(), "power");
    EXPECT_EQ(shown[2]->data()["id"].toString(), "lv");
    EXPECT_EQ(shown[0]->button()->label()->text(), text(20392)) << "the third starts tomorrow";
    EXPECT_FALSE(shown[0]->button()->enabled());
    EXPECT_EQ(shown[1]->button()->label()->text(), text(20396));
    EXPECT_EQ(shown[2]->button()->label()->text(), text(20395));
    EXPECT_NE(shown[1]->dateText()->text().find(" 24"), std::string::npos) << shown[1]->dateText()->text();
    compareFrame("com/ranking-contests.png");
    // The whole button takes its taps; the rules link takes those on its words.
    for (const double fx : {0.05, 0.3, 0.5, 0.95})
        EXPECT_TRUE(zavtest::touchReaches(gpu.root(), *shown[1]->button(), fx, 0.5)) << fx;
    EXPECT_TRUE(zavtest::touchReaches(gpu.root(), *shown[1]->ruleLink(), 0.1, 0.5));

    // A not started contest's button sends nothing; an ended one opens its standings.
    shown[0]->onTRIGGERED_btn(nullptr);
    // The handler was called directly, past the disabled button, so it is the handler's own look
    // at the status that keeps the event back.
    EXPECT_TRUE(heard.empty());
    shown[2]->onTRIGGERED_btn(nullptr);
    ASSERT_EQ(heard.size(), 1u);
    // The event carries the contest entry under "info", with the id by which the standings are
    // chosen.
    EXPECT_EQ(heard[0]["info"]["id"].toString(), "lv");
}

TEST_F(RankingScreens, TheStandingsInTheServersOrderAndTheEndTexts) {
    const double day = zoneDay();
    const Value contest = PanelActivityRank::contestEntries(
        GlobalData::s_mConfig_ploy_system_simple["rank"]["gift"]["rank_sort"], day, day, day + 5 * kDay, text(20385));
    // The indexes below rely on all three being listed. With the player joined on D and the clock
    // at D + 5 none is filtered out, and latest first puts "lv" at 2 and "power" at 0.
    ASSERT_EQ(contest.length(), 3u);
    const Value lv = contest[std::size_t{2}], power = contest[std::size_t{0}];
    // By D + 5 both contests are over ("lv" at D + 2, "power" at D + 4), so the status line
    // depends only on whether the player is ranked.
    joinedAndNow(day, day + 5 * kDay);

    PanelActivityRankList& listed = openStandings(lv);
    // Opening the pop-up sends the request by itself; the rows stay empty until the answer below
    // is handed over.
    EXPECT_EQ(sent().back(), "user.get_newzone_ranks");
    EXPECT_TRUE(listed.rows().length() == 0) << "nothing before the answer";
    answer("user.get_newzone_ranks");
    settle(30);
    const auto shown = rows<ItemActivityList>(listed.mList.get());
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0]->number()->text(), "1");
    EXPECT_TRUE(shown[0]->isFlattened()) << "a standing does not change once built";
    EXPECT_EQ(shown[0]->data()["name"].toString(), "Korvath");
    EXPECT_EQ(shown[2]->detail()->text(), "Lv 30");
    EXPECT_EQ(listed.status(), text(90453)) << "ended, and the player is ranked";
    compareFrame("com/ranking-standings.png");
    listed.onCLOSE_PANEL_SELF();
    settle(30);
    // The contest is static and would otherwise outlive its pop-up, so a later opening could start
    // from the one before.
    EXPECT_TRUE(PanelActivityRankList::s_rankDataInfo.isNull()) << "forgotten when the pop-up goes";

    PanelActivityRankList& absent = openStandings(power);
    answer("user.get_newzone_ranks");
    // The same default reply is given as before; the pop-up takes the list under its own contest's
    // id, and the player is missing from that of "power".
    EXPECT_EQ(absent.status(), text(90135)) << "ended, the player is not among them";
    absent.onCLOSE_PANEL_SELF();
    settle(30);

    // A reply without the contest's list: the empty text; a reply after the close changes nothing.
    PanelActivityRankList& empty = openStandings(lv);
    // The entry for "lv" is there but is an object instead of an array. It has to be treated as an
    // empty list, which also leaves the player unranked.
    answer("user.get_newzone_ranks", platform::Json::parse(R"({"data": {"lv": {"not": "a list"}}})"));
    EXPECT_EQ(empty.rows().length(), 0u);
    EXPECT_EQ(empty.status(), text(90135));
    empty.onCLOSE_PANEL_SELF();
    settle(30);
    PanelActivityRankList& late = openStandings(lv);
    late.onCLOSE_PANEL_SELF();
    settle(30);
    // The request is still unanswered when the pop-up closes. Only the arrival of the answer is
    // checked, and `late` is not used again after its close.
    EXPECT_NO_THROW(answer("user.get_newzone_ranks"));
}

TEST_F(RankingScreens, StandingsRowsAndTheStatusLineAfterTheEnd) {
    // The uid is a number here and a text in the entries, so the match has to be made on the text
    // form.
    GlobalData::s_userData(Value::newObject({{"uid", 10001}}));
    const Value entries = platform::Json::parse(R"([["20417", "Korvath", 6, 58], ["10001", "Aldren", null, 30]])");
    const PanelActivityRankList::Standings s = PanelActivityRankList::standings(entries, "lv");
    EXPECT_TRUE(s.listed) << "a numeric uid matches its text";
    ASSERT_EQ(s.rows.length(), 2u);
    // An entry is an array read by position: 0 becomes id, 1 name, 2 `_$vip$_` and 3 numberIndex,
    // with the contest's kind added as status. indexID_s counts from 0, while the row drawn from
    // it shows "1" for the first place.
    EXPECT_EQ(platform::Json::stringify(s.rows[std::size_t{0}]),
              R"({"indexID_s":0,"id":"20417","name":"Korvath","_$vip$_":6,"numberIndex":58,"status":"lv"})");
    EXPECT_FALSE(PanelActivityRankList::standings(entries, "lv").rows.isNullish());
    EXPECT_EQ(PanelActivityRankList::standings(Value::newObject(), "lv").rows.length(), 0u) << "no list: no rows";

    const Value contest = Value::newObject({{"name", "Top level"}, {"end_time", kD + 2 * kDay}});
    // One millisecond past the end is enough for the final texts. The end instant itself still
    // belongs to the countdown, whose text holds the contest's name, as checked below.
    EXPECT_EQ(PanelActivityRankList::statusText(contest, true, kD + 2 * kDay + 1), text(90453));
    EXPECT_EQ(PanelActivityRankList::statusText(contest, false, kD + 2 * kDay + 1), text(90135));
    const std::string atEnd = PanelActivityRankList::statusText(contest, true, kD + 2 * kDay);
    EXPECT_NE(atEnd, text(90453)) << "at the end itself the time left shows";
    EXPECT_NE(atEnd.find("Top level"), std::string::npos) << atEnd;
}

// "lv" and "power" have their own wording. Another kind is not refused: its value goes through the
// language lookup with id 0, so the expected text is computed by the same call instead of being
// written out.
TEST_F(RankingScreens, DetailLineByKind) {
    EXPECT_EQ(ItemActivityList::detailText("lv", Value(30)), "Lv 30");
    EXPECT_EQ(ItemActivityList::detailText("power", Value(15230)), "Power: 15230");
    EXPECT_EQ(ItemActivityList::detailText("other", Value(3)),
              com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(0), Value(3)));
}

}  // namespace
