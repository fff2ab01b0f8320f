// The level-reward offer (its end, the tiers' looks, the claim and its answer) and the spending
// ranking's pop-ups (the window of places around the player, the reward table's order and shapes,
// the place line), over the default scenario's tables and replies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemActivityRankLevel.h"
#include "com/pelvan/game/ui/element/ItemSpendRankRows.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankLevel.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRankInfo.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/panel/EventScreenFixture.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/support/DeviceZone.h"
#include "engine/display/DisplayObjectContainer.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::element::ItemActivityRankLevel;
using com::pelvan::game::ui::element::ItemSpendRankInfo;
using com::pelvan::game::ui::element::ItemSpendRankList;
using com::pelvan::game::ui::panel::PanelActivityRankLevel;
using com::pelvan::game::ui::panel::PanelActivitySpendRank;
using com::pelvan::game::ui::panel::PanelActivitySpendRankInfo;
using com::pelvan::game::ui::panel::PanelActivitySpendRankList;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;
using screentest::GlobalData;

constexpr double kDay = 86'400'000;
constexpr double kHour = 3'600'000;

using zavtest::DeviceZone;

// The end is the creation time plus the days plus one hour. Created on 2026-02-20 at 10:00 UTC
// with 7 days, the offer ends on 2026-02-27 at 11:00 UTC. The hour of creation counts here, unlike
// the contests, which begin at midnight.
TEST(LevelRewards, TheOfferEndsAnHourAfterItsDaysWhateverTheDeviceZone) {
    const double d = static_cast<double>(GameCalendar::instant(2026, 1, 20));
    for (const char* zone : {"UTC", "Asia/Taipei", "America/New_York"}) {
        DeviceZone device(zone);
        EXPECT_EQ(PanelActivityRankLevel::offerEndMs(d + 10 * kHour, 7), d + 7 * kDay + 11 * kHour) << zone;
    }
    // A missing creation date stays NaN instead of turning into some real instant that could look
    // like an open or a finished offer.
    EXPECT_TRUE(std::isnan(PanelActivityRankLevel::offerEndMs(std::nan(""), 7))) << "no creation date";
}

TEST(LevelRewards, TheTiersLooks) {
    using L = ItemActivityRankLevel::Look;
    // Claimed levels may be numbers or texts, so both forms stand in one list and have to match a
    // numeric need.
    const Value claimed = Value::newArray({10, "30"});
    struct Case {
        const char* name;
        double need, lv;
        Value claimed;
        L look;
    } const cases[] = {
        {"level equal to the need", 20, 20, claimed, L::Claimable},
        {"level above", 20, 25, claimed, L::Claimable},
        {"level below", 20, 19, claimed, L::TooLow},
        {"claimed", 10, 40, claimed, L::Claimed},
        {"claimed as a text", 30, 40, claimed, L::Claimed},
        {"no claimed list", 10, 40, Value::undefined(), L::Claimable},
    };
    // A need equal to the level is enough: 20 of 20 can be claimed and 19 of 20 cannot. A missing
    // claimed list counts as nothing claimed.
    for (const Case& c : cases) EXPECT_EQ(ItemActivityRankLevel::lookOf(c.need, c.lv, c.claimed), c.look) << c.name;

    const Value rankLv = platform::Json::parse(R"({"info": 20398, "content": [{"need": 10}, {"need": 30}]})");
    const Value rows = PanelActivityRankLevel::tierRows(rankLv);
    ASSERT_EQ(rows.length(), 2u);
    // The offer's shared "info" is put on each tier, because a row gets only its own record.
    EXPECT_EQ(platform::Json::stringify(rows[std::size_t{1}]), R"({"need":30,"info":20398})");
    // No copies are made, so the "info" is written into the records of the table passed in, and
    // that table keeps it afterwards.
    EXPECT_TRUE(rows[std::size_t{0}].identical(rankLv["content"][std::size_t{0}])) << "the rows are the tier records";
}

// The user data is static, so it is reset before the first write and again at the end, leaving
// nothing for the tests that follow.
TEST(LevelRewards, TheAnswerWritesOnlyWhatItHolds) {
    GlobalData::resetForTests();
    GlobalData::s_userData(platform::Json::parse(R"({"coin": 100, "attrs": {"rank_lv": [], "pvp_rank": 120}})"));
    ItemActivityRankLevel::applyRankLv(platform::Json::parse(R"({"coin": 150})"));
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]), R"({"rank_lv":[],"pvp_rank":120})")
        << "no attrs in the answer: the attrs stay";
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 150);
    // Each field is judged by itself: the unusable coin total is skipped while the attrs of the
    // same answer still apply. They are merged key by key, so rank_lv is replaced and pvp_rank,
    // absent from the answer, stays.
    ItemActivityRankLevel::applyRankLv(platform::Json::parse(R"({"coin": "lots", "attrs": {"rank_lv": [10]}})"));
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]), R"({"rank_lv":[10],"pvp_rank":120})");
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 150) << "a coin total that is no number changes nothing";
    GlobalData::resetForTests();
}

// `mine` counts from 0 and the places from 1. The tenth of 20 has index 9, so 3 above and 2 below
// give indexes 6 to 11, places 7 to 12. The window is cut at both ends of the list: the first sees
// nothing above and the last nothing below. For an absent player (-1) the last `above` entries are
// shown, places 18 to 20, and `below` plays no part.
TEST(SpendingRanking, TheWindowAroundThePlayer) {
    struct Case {
        const char* name;
        std::int32_t mine, above, below;
        std::vector<std::size_t> places;   // 1-based
    } const cases[] = {
        {"first", 0, 3, 2, {1, 2, 3}},
        {"tenth", 9, 3, 2, {7, 8, 9, 10, 11, 12}},
        {"last", 19, 3, 2, {17, 18, 19, 20}},
        {"absent", -1, 3, 2, {18, 19, 20}},
        {"absent, nothing above", -1, 0, 2, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> places;
        for (std::size_t i : PanelActivitySpendRankList::shownIndices(20, c.mine, c.above, c.below)) places.push_back(i + 1);
        EXPECT_EQ(places, c.places) << c.name;
    }
    EXPECT_TRUE(PanelActivitySpendRankList::shownIndices(0, -1, 3, 2).empty()) << "never fetched";
    // Two entries with three wanted above: the window begins at 0 instead of running below the
    // list's start.
    EXPECT_EQ(PanelActivitySpendRankList::shownIndices(2, -1, 3, 2), (std::vector<std::size_t>{0, 1}));

    GlobalData::resetForTests();
    GlobalData::s_userData(Value::newObject({{"uid", 10001}}));
    GlobalData::s_mServiceID = "1-01";
    // The uid is compared as text, and the zone has to match too, since the ranking can hold the
    // same uid from another zone.
    EXPECT_TRUE(ItemSpendRankList::isOwn(Value::newObject({{"uid", "10001"}, {"zone", "1-01"}})));
    EXPECT_FALSE(ItemSpendRankList::isOwn(Value::newObject({{"uid", "10001"}, {"zone", "1-02"}}))) << "another zone";
    GlobalData::resetForTests();
}

TEST(SpendingRanking, RewardTiersInNumericOrder) {
    // The keys are texts in neither order. Sorted as texts they would run 1, 10, 2; the rows must
    // follow their numbers, 1, 2, 10.
    const Value gift = platform::Json::parse(R"({"10": {"gold": 1}, "2": {"gold": 2}, "1": {"gold": 3}})");
    const Value rows = PanelActivitySpendRankInfo::tierRows(gift);
    ASSERT_EQ(rows.length(), 3u);
    EXPECT_EQ(rows[std::size_t{0}]["indexID_s"].toNumber(), 1);
    EXPECT_EQ(rows[std::size_t{1}]["indexID_s"].toNumber(), 2);
    EXPECT_EQ(rows[std::size_t{2}]["indexID_s"].toNumber(), 10);
    EXPECT_EQ(PanelActivitySpendRankInfo::tierRows(Value::newObject()).length(), 0u) << "an empty table";
}


// Pop-ups of gained awards are recorded as "type item" texts instead of being shown. The spending
// ranking lives in statics of PanelActivitySpendRank, so it is reset on both sides of a test. The
// award hook captures `this` and is therefore removed in the destructor.
struct RewardScreens : activitytest::EventScreenFixture {
    std::vector<std::string> awards;

    RewardScreens() : EventScreenFixture("1-01") {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        com::pelvan::game::global::AwardHooks::get().popAward = [this](const std::string& type, const std::string&,
                                                                      const Value& item, bool, const Value&) {
            awards.push_back(type + " " + item.toString());
        };
        GlobalData::s_userData(platform::Json::parse(
            R"({"uid": "10001", "name": "Aldren", "lv": 30, "coin": 100, "gold": 5000,
                "attrs": {"avatar_len": 50, "rank_lv": [], "pvp_rank": 120}})"));
        PanelActivitySpendRank::resetState();
    }
    ~RewardScreens() override {
        PanelActivitySpendRank::resetState();
        com::pelvan::game::global::AwardHooks::resetForTests();
    }
};

TEST_F(RewardScreens, TheLevelPageClaimsATierAndTheHubRebuildsIt) {
    const double now = 1'772'366'400'000;   // 2026-03-01 12:00 UTC
    Value user = GlobalData::s_userData();
    // Two of the offer's seven days have gone, which leaves five days and the extra hour: 432,000
    // + 3,600 = 435,600 seconds on the countdown below.
    user.set("add_time", Value::date(now - 2 * kDay));
    GlobalData::s_userData(user);
    SendAndSelect::s_systemTimer_nowSecond = now / 1000;
    PanelCenterActivity::s_activityFunObj = Value::newObject({{"id", "rank_lv"}});
    showScreen("center_activity");
    settle(40);
    auto* page = find<PanelActivityRankLevel>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->timeStatus());
    EXPECT_EQ(page->timeStatus()->time(), static_cast<int>((5 * kDay + kHour) / 1000));
    auto tiers = rows<ItemActivityRankLevel>(page->mList.get());
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_EQ(tiers[0]->look(), ItemActivityRankLevel::Look::Claimable);
    EXPECT_EQ(tiers[1]->look(), ItemActivityRankLevel::Look::Claimable) << "level 30 of 30";
    EXPECT_EQ(tiers[1]->awardType(), "coin") << "a gift of two keys shows its last";
    EXPECT_EQ(tiers[2]->look(), ItemActivityRankLevel::Look::TooLow);
    compareFrame("com/ranking-level-rewards.png");

    tiers[2]->onTRIGGERED_claim(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("too low"), std::string::npos) << alerts[0];
    // The refusal happens in the client: the alert is shown and no claim goes out. The empty check
    // comes first because back() needs at least one element.
    EXPECT_TRUE(sent().empty() || sent().back() != "user.rank_lv");

    tiers[0]->onTRIGGERED_claim(nullptr);
    ASSERT_EQ(sent().back(), "user.rank_lv");
    // The request names the tier by its needed level, not by its place in the list.
    EXPECT_EQ(transport->calls.back().envelope["params"]["lv"].toNumber(), 10);
    // Another reply raises the coins while the claim is on its way: the pop-up shows the claim's own
    // gain, the reply's total less the total it finds.
    user = GlobalData::s_userData();
    // Raised from 100 to 120 after the claim was sent. The reply's total is 150, so the gain shown
    // has to be 150 - 120 = 30; reckoned from the total at the tap it would be 50.
    user.set("coin", 120);
    GlobalData::s_userData(user);
    awards.clear();
    answer("user.rank_lv");
    settle(40);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 150);
    EXPECT_EQ(awards, (std::vector<std::string>{"coin 30"}));
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["pvp_rank"].toNumber(), 120) << "the other attrs stay";
    // The rows are fetched again because the hub replaced them; the page itself is still the one
    // found at the start.
    tiers = rows<ItemActivityRankLevel>(page->mList.get());
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_EQ(tiers[0]->look(), ItemActivityRankLevel::Look::Claimed) << "rebuilt by the hub";
    // Emptied so that the count below covers only the alert of this second tap, which must name a
    // different reason from the first.
    alerts.clear();
    tiers[0]->onTRIGGERED_claim(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("claimed already"), std::string::npos) << alerts[0];

    // An offer already over: the end text at once, the tiers still listed.
    user = GlobalData::s_userData();
    // Thirty days back, well past the seven days and one hour of the offer.
    user.set("add_time", Value::date(now - 30 * kDay));
    GlobalData::s_userData(user);
    // Leaving for another screen with another activity set makes the hub build the level page
    // afresh, with the new joining date. The page is then looked up again instead of using the
    // pointer from before.
    PanelCenterActivity::s_activityFunObj = Value::newObject({{"id", "task"}});
    showScreen("center_main");
    settle(20);
    PanelCenterActivity::s_activityFunObj = Value::newObject({{"id", "rank_lv"}});
    showScreen("center_activity");
    settle(40);
    page = find<PanelActivityRankLevel>();
    ASSERT_TRUE(page);
    // The remaining time stops at 0 and does not go negative.
    EXPECT_EQ(page->timeStatus()->time(), 0);
    EXPECT_EQ(rows<ItemActivityRankLevel>(page->mList.get()).size(), 3u);
}

TEST_F(RewardScreens, TheRewardTableAndTheRankingAroundThePlayer) {
    // The reply is applied directly, without a request. It has to come before the pop-ups are
    // opened, as they draw from the static data it fills.
    PanelActivitySpendRank::applyConsumeRanks(EventScreenFixture::defaultReplyOf("user.get_consume_ranks")["data"]);
    auto& table = openPop<PanelActivitySpendRankInfo>(PanelActivitySpendRankInfo::PANEL_ID);
    const auto tiers = rows<ItemSpendRankInfo>(table.mList.get());
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_EQ(tiers[0]->number()->text(), "1");
    ASSERT_EQ(tiers[0]->icons().size(), 2u);
    // Icons are placed from the right edge: the last at 100 from it and the one before 90 further
    // left, so the last rewards line up from row to row.
    EXPECT_EQ(tiers[0]->icons()[1].x, tiers[0]->rowWidth() - 100) << "the last reward 100 from the right";
    EXPECT_EQ(tiers[0]->icons()[0].x, tiers[0]->rowWidth() - 190);
    ASSERT_TRUE(table.mImg9_baseBg);
    EXPECT_LE(table.mList->y() + table.mList->height(), table.mImg9_baseBg->y() + table.mImg9_baseBg->height())
        << "the table ends at its frame's bottom, above the navigation bar";
    compareFrame("com/spending-reward-table.png");
    // A weak pointer, so that the check does not keep the pop-up alive. After the close event it
    // may be destroyed or merely off the stage; either counts as closed.
    const std::weak_ptr<engine::display::DisplayObject> shown = table.shared_from_this();
    table.dispatchEventWith("close_panel_self");
    settle(30);
    EXPECT_TRUE(shown.expired() || !shown.lock()->stage()) << "the table closes on its own close event";

    auto& ranking = openPop<PanelActivitySpendRankList>(PanelActivitySpendRankList::PANEL_ID);
    const auto players = rows<ItemSpendRankList>(ranking.mList.get());
    // The player has index 2 of four, so the cut window covers the whole list and player rows can
    // be read by their place.
    ASSERT_EQ(players.size(), 4u) << "third of four: two above, one below";
    EXPECT_EQ(players[0]->number()->text(), "1");
    EXPECT_TRUE(players[2]->ownMark());
    EXPECT_FALSE(players[1]->ownMark());
    // The expected text is made from the language entry by putting the place where "@0" stands. If
    // the entry had no "@0", replace() would throw for a position past the end.
    EXPECT_EQ(ranking.placeWords(), text(20471).replace(text(20471).find("@0"), 2, "3"));
    // indexID_s counts from 1 in this ranking, whereas the contest standings number their rows
    // from 0 under the same key.
    for (std::size_t i = 0; i < PanelActivitySpendRank::s_rank_list.length(); ++i)
        EXPECT_EQ(PanelActivitySpendRank::s_rank_list[i]["indexID_s"].toNumber(), static_cast<double>(i + 1))
            << "every kept entry takes its place, shown or not";
    compareFrame("com/spending-ranking-list.png");
    ranking.onCLOSE_PANEL_SELF();
    settle(30);

    // Clearing the statics brings back the state before a first fetch: no rows, and the text for a
    // player without a place.
    PanelActivitySpendRank::resetState();
    auto& never = openPop<PanelActivitySpendRankList>(PanelActivitySpendRankList::PANEL_ID);
    EXPECT_EQ(never.rows().length(), 0u) << "a ranking never fetched";
    EXPECT_EQ(never.placeWords(), text(20472));
}

TEST_F(RewardScreens, BothShapesOfATierDrawTheSameRow) {
    // Writes each icon's type, whole x and scale into one text, so two rows can be compared at
    // once. The row is built off the stage by init() alone. An icon without a display object
    // counts as scale 0, which keeps a missing picture visible in the comparison.
    auto draw = [](const Value& dataBase) {
        auto row = std::make_shared<ItemSpendRankInfo>();
        row->init(Value::newObject({{"indexID_s", 1}, {"data_base", dataBase}}));
        std::string out;
        for (const auto& icon : row->icons())
            out += icon.cls.awardType + "@" + std::to_string(static_cast<int>(icon.x)) + "x" +
                   std::to_string(icon.ui ? icon.ui->scaleX() : 0) + " ";
        return out;
    };
    // The object form names the type "avatar" above the item, while the pair form gives only the
    // item's id and count, so there the type has to be found from the id. Order matters too, since
    // it decides each icon's x.
    const std::string object = draw(platform::Json::parse(R"({"avatar": {"A_3001_4": 1}, "gold": 20000})"));
    const std::string pairs = draw(platform::Json::parse(R"([["A_3001_4", 1], ["gold", 20000]])"));
    EXPECT_EQ(object, pairs);
    // Two empty rows would also be equal; this makes sure that something was drawn and that the
    // avatar was recognised.
    EXPECT_NE(object.find("avatar"), std::string::npos) << object;
}

}  // namespace
