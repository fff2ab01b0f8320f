// The exploration's rules without display: the node numbering and places, how each node looks for
// the campaign's state, where the view goes and how it is kept in bounds, what a node button and
// the refresh button do, the prices, the modifier's arrow, the army pick's limits, the
// confirmation's frame, the battle team's slots and what the replies write into the record.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/ExplorationRules.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::ExplorationRecord;
using com::pelvan::game::ui::panel::ExplorationRules;
using com::pelvan::game::ui::panel::ExplorationTeam;
using platform::Value;
using R = ExplorationRules;

// Takes a C string, so a test that builds its reply from a std::string passes c_str(); that
// temporary lives until the whole expression has ended, long enough for the parse.
Value json(const char* text) { return platform::Json::parse(text); }

// Odd nodes are battles and even ones gifts, two to a stage and fourteen to a page. Node 16 is
// stage (16 + 1) / 2 = 8, page 15 / 14 + 1 = 2 and place 15 % 14 + 1 = 2, in whole-number
// division. The rows sit on both sides of the page edges, 14 to 15 and 28 to 29, where an
// off-by-one would show.
TEST(ExplorationNodes, NumberingPagesAndPlaces) {
    struct Case {
        int n;
        int stage;
        R::Kind kind;
        int page;
        int place;
    } cases[] = {
        {1, 1, R::Kind::Battle, 1, 1},  {2, 1, R::Kind::Gift, 1, 2},   {13, 7, R::Kind::Battle, 1, 13},
        {14, 7, R::Kind::Gift, 1, 14},  {15, 8, R::Kind::Battle, 2, 1}, {16, 8, R::Kind::Gift, 2, 2},
        {28, 14, R::Kind::Gift, 2, 14}, {29, 15, R::Kind::Battle, 3, 1},
    };
    for (const auto& c : cases) {
        const auto at = R::node(c.n);
        EXPECT_EQ(at.stage, c.stage) << c.n;
        EXPECT_EQ(at.kind, c.kind) << c.n;
        EXPECT_EQ(at.page, c.page) << c.n;
        EXPECT_EQ(at.place, c.place) << c.n;
    }
    // Seven stages fill one page; eight make two, the first page at the bottom.
    EXPECT_EQ(R::nodeCount(7), 14);
    // The page count takes stages, not nodes; handing it the 14 nodes of seven stages would give a
    // wrong result.
    EXPECT_EQ(R::pageCount(7), 1);
    EXPECT_EQ(R::pageCount(8), 2);
    // Pages are stacked from the top down with the highest page first, so a node's height is
    // (pages - its page) * H plus its height within the page. Node 1 of two pages lands at (2 - 1)
    // * 1130 + 1040 = 2170.
    const double H = 1130;
    EXPECT_EQ(R::centreY(14, 1, H, 65), 65);
    EXPECT_EQ(R::centreY(15, 2, H, 1040), 1040) << "the top page";
    EXPECT_EQ(R::centreY(16, 2, H, 965), 965);
    EXPECT_EQ(R::centreY(1, 2, H, 1040), H + 1040) << "one page height lower";
    EXPECT_EQ(R::centreY(14, 2, H, 65), H + 65);
}

// Both settings follow from one number, the due node 2 * S - 1 + F. Nodes before it carry the
// marker, the gifts among them are opened, and nodes after it are tinted. With S = 3 and F = 1 the
// due node is 6, so 1 to 5 are marked, 7 and up are tinted, and 6 itself is neither.
TEST(ExplorationNodes, TheLookOfTheCampaign) {
    // S = 1, F = 0: no marker; every node tinted but the first battle; the guide on node 1.
    for (int n = 1; n <= 40; ++n) {
        const auto look = R::look(n, 1, 0);
        EXPECT_FALSE(look.marker) << n;
        EXPECT_EQ(look.tinted, n != 1) << n;
        EXPECT_FALSE(look.opened) << n;
    }
    EXPECT_EQ(R::dueNode(1, 0), 1);
    // S = 3, F = 1: markers on 1 to 5, the gifts 2 and 4 opened, gift 6 closed and untinted.
    for (int n = 1; n <= 40; ++n) {
        const auto look = R::look(n, 3, 1);
        EXPECT_EQ(look.marker, n <= 5) << n;
        EXPECT_EQ(look.opened, n == 2 || n == 4) << n;
        EXPECT_EQ(look.tinted, n >= 7) << n;
    }
    EXPECT_EQ(R::dueNode(3, 1), 6);
    // Each kind has a closed picture followed by its opened one: 0000 and 0001 for kind 0, 0002
    // and 0003 for the second pair. Kind 2 falls into that second pair too and does not ask for a
    // later picture.
    EXPECT_EQ(R::giftPicture(true, 0), "UI_explor_gift_0001");
    EXPECT_EQ(R::giftPicture(true, 2), "UI_explor_gift_0003");
    EXPECT_EQ(R::giftPicture(false, 0), "UI_explor_gift_0000");
    EXPECT_EQ(R::giftPicture(false, 1), "UI_explor_gift_0002");
    const Value cfg = json(R"({"box_kind": {"0": 0, "1": 1, "2": "1"}})");
    // Stages count from 1 but the table's keys from 0, so stage 1 reads key "0" and stage 3 reads
    // key "2".
    EXPECT_EQ(R::boxKind(cfg, 1), 0);
    EXPECT_EQ(R::boxKind(cfg, 2), 1);
    EXPECT_EQ(R::boxKind(cfg, 3), 1) << "a decimal string counts";
    EXPECT_EQ(R::boxKind(cfg, 9), 0) << "a stage without an entry has the first kind";
}

TEST(ExplorationView, WhereTheViewGoesAndTheFog) {
    const double H = 1130, view = 760;
    // M = 20: 40 nodes on 3 pages.
    const int pages = R::pageCount(20);
    // The greatest scroll position: 3 * 1130 - 760 = 2630, at which the view's lower edge meets
    // the end of the last page.
    const double bottom = pages * H - view;
    auto start = R::scrollTo(1, 40, pages, H, view, 3 * H - 90);
    // Centring node 1 would ask for 3300 - 380 = 2920, past the end, so the position is held at
    // 2630.
    EXPECT_EQ(start.position, bottom) << "S = 1, F = 0: the bottom";
    ASSERT_TRUE(start.fogY);
    EXPECT_EQ(*start.fogY, bottom) << "the fog's top at the view's top";
    auto third = R::scrollTo(3, 40, pages, H, view, 3 * H - 240);
    ASSERT_TRUE(third.fogY);
    // The fog's top need not equal the bottom position: here it is 2630 - 150 = 2480, and the
    // player can scroll up to there.
    EXPECT_EQ(*third.fogY, bottom - 150) << "node 3 lays open 150 more";
    const double node6 = 2 * H + 600;
    auto centred = R::scrollTo(6, 40, pages, H, view, node6);
    // Node 6 is at 2860, so centring gives 2860 - 380 = 2480, within 0 to 2630 and therefore not
    // clamped.
    EXPECT_EQ(centred.position, node6 - view / 2);
    EXPECT_EQ(*centred.fogY, centred.position);
    // M = 6: node 6 lies within the last 7 nodes; the top.
    auto top = R::scrollTo(6, 12, 1, H, view, 600);
    // Centring would give 600 - 380 = 220, which the single page's range of 0 to 370 allows. The 0
    // therefore comes from the rule for the last nodes, not from clamping.
    EXPECT_EQ(top.position, 0);
    EXPECT_EQ(*top.fogY, 0);
    // Past the last stage: no guide, the top, the fog where it was.
    auto done = R::scrollTo(41, 40, pages, H, view, 0);
    EXPECT_FALSE(done.guide);
    EXPECT_EQ(done.position, 0);
    // An empty fogY means "leave the fog alone", not "fog at 0", so it must be tested before it is
    // read.
    EXPECT_FALSE(done.fogY);

    struct Fog {
        int S, count;
        bool fog;
    } fogs[] = {{1, 40, true}, {17, 40, true}, {18, 40, false}, {3, 12, true}, {4, 12, false}, {1, 6, false}};
    // The fog stays while at least three stages lie beyond S. With 40 nodes, or 20 stages, S = 17
    // leaves three and has fog, S = 18 leaves two and has none; six nodes are too few from the
    // start.
    for (const auto& f : fogs) EXPECT_EQ(R::hasFog(f.S, f.count), f.fog) << f.S << " of " << f.count;

    struct Clamp {
        double position;
        std::optional<double> fog;
        double kept;
    } clamps[] = {{500, 900, 900}, {900, 900, 900}, {1200, 900, 1200}, {3000, 900, bottom},
                  {-40, std::nullopt, 0}, {300, std::nullopt, 300}, {5000, std::nullopt, bottom}};
    // The fog's top is the lower limit of the position, or 0 without fog, and the bottom is the
    // upper one. With fog at 900, 500 is raised to 900 and 3000 is cut to 2630.
    for (const auto& c : clamps) EXPECT_EQ(R::clampScroll(c.position, c.fog, bottom), c.kept) << c.position;
}

// The node number is read from the button's name and compared with the due node. S = 2 and F = 0
// make node 3 due, so battle 3 opens the opponent, later nodes show a banner and earlier ones do
// nothing. Winning the battle sets F = 1 and moves the due node to gift 4.
TEST(ExplorationMapActions, WhatANodeButtonDoes) {
    using A = R::Action;
    struct Case {
        const char* name;
        int S, F;
        A::What what;
        // Both are 0 where the action does not carry them. The gift action leaves the stage at 0
        // as well, so its stage cannot be taken from here.
        int stage, text;
    } cases[] = {
        {"battlename_3", 2, 0, A::Opponent, 2, 0},  {"battlename_5", 2, 0, A::Banner, 0, 10030},
        {"battlename_1", 2, 0, A::Nothing, 0, 0},   {"battlename_3", 2, 1, A::Nothing, 0, 0},
        {"battlename_5", 2, 1, A::Banner, 0, 10030}, {"giftname_4", 2, 1, A::Gift, 0, 0},
        {"giftname_4", 2, 0, A::Banner, 0, 90595},  {"giftname_2", 2, 0, A::Nothing, 0, 0},
        {"giftname_6", 2, 1, A::Banner, 0, 90595},  {"fresh_btn_name", 2, 0, A::Nothing, 0, 0},
        {"battlename_x", 2, 0, A::Nothing, 0, 0},
    };
    for (const auto& c : cases) {
        // A name with another prefix or without a number after it must give Nothing, since the row
        // "battlename_x" has no node to act on.
        const auto a = R::nodeAction(c.name, c.S, c.F);
        EXPECT_EQ(a.what, c.what) << c.name << " S=" << c.S << " F=" << c.F;
        EXPECT_EQ(a.stage, c.stage) << c.name;
        EXPECT_EQ(a.text, c.text) << c.name;
    }
}

// The order of the checks decides. No refreshes left wins over a free refresh and 999 coins; the
// untouched first stage comes before any price; then a refresh is free while buy is below num;
// only after that do the coins count, and exactly the price is enough.
TEST(ExplorationMapActions, TheRefreshPaths) {
    using P = R::RefreshPath;
    struct Case {
        const char* what;
        int freshNum, S, F, buy, num;
        double coin;
        P path;
    } cases[] = {
        {"none left", 0, 2, 0, 0, 1, 999, P::NoneLeft},
        {"at the very start, neither the free count nor the coins count", 1, 1, 0, 5, 1, 0, P::FirstStage},
        {"a refresh without price left", 2, 2, 0, 0, 1, 0, P::Free},
        {"stage 1 with its battle won is no start", 2, 1, 1, 0, 1, 0, P::Free},
        {"paid, coins enough", 2, 2, 0, 1, 1, 100, P::Paid},
        {"paid, one coin short", 2, 2, 0, 1, 1, 99, P::TooFewCoins},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::refreshPath(c.freshNum, c.S, c.F, c.buy, c.num, c.coin, 100), c.path) << c.what;
}

// Both prices are linear in the purchases made: the rule's first number times the count, plus its
// second. One purchase costs 10 * 1 + 20 = 30 and three cost 50, but a re-roll is free while the
// count is below the free number. Fractions are dropped at the end: 2.5 * 2 + 0.9 = 5.9 gives 5.
TEST(ExplorationPrices, ReRollAndRevive) {
    const Value rule = json("[10, 20]");
    EXPECT_EQ(R::rerollPrice(0, 1, rule), 0) << "free";
    EXPECT_EQ(R::rerollPrice(1, 1, rule), 30);
    EXPECT_EQ(R::rerollPrice(3, 1, rule), 50);
    EXPECT_EQ(R::rerollPrice(1, 2, rule), 0);
    EXPECT_EQ(R::rerollPrice(2, 0, json("[2.5, 0.9]")), 5) << "the whole-number part";
    EXPECT_EQ(R::revivePrice(2, json("[50, 100]")), 200);
    EXPECT_EQ(R::revivePrice(0, json("[50, 100]")), 100);
    EXPECT_EQ(R::revivePrice(3, Value()), 0) << "no rule: nothing to pay";
}

// The modifier's second entry picks one position of the hero's list and the value it must have.
// "2" asks for 2 in the first, "5" for 5 - 3 = 2 and 7 for 7 - 3 = 4 in the second, "9" for 9 - 7
// = 2 and "10" for 3 in the third. It may be a string or a number. "all" matches even without a
// list, where a numbered entry matches nothing.
TEST(ExplorationModifier, TheArrowRule) {
    struct Case {
        const char* mode;
        const char* tl;
        bool touches;
    } cases[] = {
        {R"(["ap", "5", 1.1, 1])", "[1, 2, 1]", true},   {R"(["ap", "5", 1.1, 1])", "[1, 3, 1]", false},
        {R"(["hp", "9", 1.1, 1])", "[1, 1, 2]", true},   {R"(["hp", "9", 1.1, 1])", "[1, 1, 1]", false},
        {R"(["hp", "2", 0.9, 1])", "[2, 1, 1]", true},   {R"(["hp", "2", 0.9, 1])", "[1, 2, 2]", false},
        {R"(["hp", 7, 0.9, 1])", "[1, 4, 1]", true},     {R"(["hp", "10", 0.9, 1])", "[1, 1, 3]", true},
        {R"(["ap", "all", 1.1, 1])", "[9, 9, 9]", true}, {R"(["ap", "all", 1.1, 1])", "null", true},
        {R"(["ap", "4", 1.1, 1])", "null", false},
    };
    for (const auto& c : cases) EXPECT_EQ(R::modifierTouches(json(c.mode), json(c.tl)), c.touches) << c.mode << " " << c.tl;
    EXPECT_EQ(R::arrowPicture(true), "UI_equip_tag_0_0000");
    EXPECT_EQ(R::arrowPicture(false), "UI_equip_tag_0_0001");
    EXPECT_LT(R::arrowRotation(true), 0) << "a bonus points up";
    EXPECT_GT(R::arrowRotation(false), 0);
}

TEST(ExplorationPick, TheLimits) {
    // The level-like input is scaled and then raised: 100 * 1.5 + 10 = 160, the limit the picks
    // below are measured against.
    EXPECT_EQ(R::leadershipLimit(100, json("[1.5, 10]")), 160);
    const Value five(5);
    struct Case {
        const char* what;
        bool chosen;
        Value teamMax;
        int selectNum, powerAll, cost;
        int refusal;
    } cases[] = {
        {"a sixth hero that fits the leadership", false, five, 5, 50, 10, 90551},
        {"the leadership reached", false, five, 2, 150, 20, 10015},
        {"both limits: the team's is named", false, five, 5, 150, 20, 90551},
        {"a cost that makes the sum equal to the limit", false, five, 2, 140, 20, 0},
        {"dropping is always allowed", true, five, 5, 300, 20, 0},
        {"no team maximum: no hero fits", false, Value(), 0, 0, 1, 90551},
    };
    // Dropping a chosen hero is tested first, so an overfull team can still shrink. Then comes the
    // team's size, then the sum: 150 + 20 = 170 exceeds 160 and is refused, 140 + 20 = 160 is not.
    // A null maximum behaves as 0, so even the first hero is refused.
    for (const auto& c : cases)
        EXPECT_EQ(R::pickRefusal(c.chosen, c.teamMax, c.selectNum, 160, c.powerAll, c.cost), c.refusal) << c.what;
    struct Frame {
        int num, rows, height;
    } frames[] = {{3, 1, 415}, {5, 1, 415}, {6, 2, 555}, {10, 2, 555}, {11, 3, 695}};
    for (const auto& f : frames) {
        // Five heroes fill a row and a started row counts whole, so 6 need two. The height is 275
        // plus 140 a row: 275 + 2 * 140 = 555.
        EXPECT_EQ(R::confirmationRows(f.num), f.rows) << f.num;
        EXPECT_EQ(R::confirmationHeight(R::confirmationRows(f.num)), f.height) << f.num;
    }
}

// The team is static state shared by the whole test program, so it is reset before and after each
// test; otherwise one test's placed heroes would take slots in the next.
struct ExplorationSlots : testing::Test {
    ExplorationSlots() { ExplorationTeam::resetForTests(); }
    ~ExplorationSlots() override { ExplorationTeam::resetForTests(); }
    // Asks for a slot first, as the team expects the caller to pass one. ASSERT_TRUE keeps an
    // empty slot from being dereferenced, but it leaves just this helper, and the calling test
    // goes on.
    static void place(const std::string& id, int power = 100) {
        const auto slot = ExplorationTeam::slotFor(id);
        ASSERT_TRUE(slot) << id;
        ExplorationTeam::place(*slot, id, power);
    }
    // Shows a gap as "-", so that the list's order and its empty slots can be compared in one go.
    static std::vector<std::string> ids() {
        std::vector<std::string> out;
        const Value& list = GlobalData::s_exploration_team_avtId_arr;
        for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i].isNullish() ? "-" : list[i].toString());
        return out;
    }
};

// The old line-up only reserves slots; a hero counts once place is called. A returning hero gets
// the old slot back, and a new one takes a slot that is neither filled nor reserved.
TEST_F(ExplorationSlots, TheLastFightsLineUpComesBackAndGoesAsPlaced) {
    ExplorationTeam::startFrom(json(R"(["a", null, "c"])"));
    EXPECT_EQ(ExplorationTeam::slotFor("a"), 0);
    place("a", 120);
    EXPECT_EQ(ExplorationTeam::slotFor("c"), 2);
    place("c", 80);
    EXPECT_EQ(ExplorationTeam::slotFor("b"), 1) << "the next tapped hero fills the gap";
    EXPECT_EQ(ExplorationTeam::power(), 200);
    ASSERT_TRUE(ExplorationTeam::writeIds());
    // The gap is written as null and not closed up, which lets the next fight give "c" slot 2
    // again.
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "-", "c"}));
    // The middle hero out, another one in the middle.
    place("b");
    EXPECT_EQ(ExplorationTeam::takeOut("b"), 1);
    EXPECT_FALSE(ExplorationTeam::takeOut("b")) << "taken out once";
    EXPECT_EQ(ExplorationTeam::slotFor("d"), 1);
    // Only "a" and "c" count. Asking for a slot for "d" places nobody, so slotFor can be called
    // freely before deciding.
    EXPECT_EQ(ExplorationTeam::placedCount(), 2);
}

TEST_F(ExplorationSlots, NoFourthFigureAndNoSlotPastTheCards) {
    // Three ids from the last fight while only two of their heroes are placed.
    ExplorationTeam::startFrom(json(R"(["a", "b", "c"])"));
    place("a");
    place("b");
    // Slot 2 looks free, but it is held for "c", who has not been placed yet.
    EXPECT_FALSE(ExplorationTeam::slotFor("d")) << "no slot: no figure";
    EXPECT_EQ(ExplorationTeam::slotFor("c"), 2);
    // A line-up longer than the three cards places nobody past them.
    ExplorationTeam::resetForTests();
    ExplorationTeam::startFrom(json(R"(["x", "y", "z", "w"])"));
    // "w" stands at index 3, past the last slot, 2. "v" is refused for the other reason: "x", "y"
    // and "z" hold all three slots though none is placed.
    EXPECT_FALSE(ExplorationTeam::slotFor("w"));
    EXPECT_FALSE(ExplorationTeam::slotFor("v"));
}

TEST_F(ExplorationSlots, AMissingOrEmptyLineUpStartsTheTeamEmpty) {
    const char* lineUps[] = {"null", R"({"a": 1})", "7", "[null, null, null]", "[]"};
    // None of these names a hero, so nothing is reserved and slots are handed out from 0. The
    // reset inside the loop is needed, as "a" placed in one round would still be there in the
    // next.
    for (const char* lineUp : lineUps) {
        ExplorationTeam::resetForTests();
        ExplorationTeam::startFrom(json(lineUp));
        EXPECT_EQ(ExplorationTeam::slotFor("a"), 0) << lineUp;
        place("a");
        EXPECT_EQ(ExplorationTeam::slotFor("b"), 1) << lineUp;
    }
    ExplorationTeam::resetForTests();
    // False tells the caller that there is no team to fight with.
    EXPECT_FALSE(ExplorationTeam::writeIds()) << "go with nobody placed";
}

// The replies write into global data, so each test starts from the same record and leaves nulls
// behind. The record starts with a stage, an army, a last line-up and a count, so that a test can
// tell a field that was overwritten from one left alone.
struct ExplorationReplies : testing::Test {
    ExplorationReplies() {
        GlobalData::s_userData(json(R"({"coin": 100, "exploration": {"stage": 2, "army": {"A_1001_3|1": {"lv": 3}},
                                        "combat_army": ["A_1001_3|1"]},
                                        "records": {"exploration_times": {"refresh_count": 3}}})"));
        GlobalData::s_exploration_select_avatar = Value::null();
        GlobalData::s_exploration_data = Value::null();
    }
    ~ExplorationReplies() override {
        GlobalData::s_userData(Value::null());
        GlobalData::s_exploration_select_avatar = Value::null();
        GlobalData::s_exploration_data = Value::null();
    }
    // Looks the record up anew at each call, so a check after a reply does not read through a
    // reference taken before it.
    static const Value& ex() { return GlobalData::s_userData()["exploration"]; }
};

TEST_F(ExplorationReplies, TheStartReplyKeepsTheArmyWithItsKeys) {
    struct Case {
        const char* army;
        bool hasArmy;
    } cases[] = {{"null", false}, {"{}", false}, {R"({"A_1001_3|1": {"id": "other", "current_hp": 5}})", true}};
    // The rounds share one record and the order matters: the reply with an army comes last, and
    // the checks after the loop read what it left.
    for (const auto& c : cases) {
        const Value data = json((std::string(R"({"stage": 4, "stage_mode": ["ap", "all", 1.1, 1], "refresh_count": 2,
                                   "mode_buy": 1, "relive_buy": 2, "vip_relive": 3, "army": )") + c.army + "}").c_str());
        // The result says whether the reply brought an army with entries. The other fields are
        // stored either way: the stage goes into the exploration and relive_buy into the records'
        // counters.
        EXPECT_EQ(ExplorationRecord::applyStart(data), c.hasArmy) << c.army;
        EXPECT_TRUE(GlobalData::s_exploration_data.identical(data)) << "kept whole";
        EXPECT_EQ(ex()["stage"].toNumber(), 4);
        EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["relive_buy"].toNumber(), 2);
    }
    EXPECT_EQ(GlobalData::s_exploration_select_avatar["A_1001_3|1"]["id"].toString(), "A_1001_3|1")
        << "the id is the key, whatever the server's entry said";
    EXPECT_EQ(GlobalData::s_exploration_select_avatar["A_1001_3|1"]["current_hp"].toNumber(), 5);
    // A reply without data changes nothing; a wrongly typed field leaves its value.
    EXPECT_FALSE(ExplorationRecord::applyStart(Value::null()));
    EXPECT_EQ(ex()["stage"].toNumber(), 4);
    ExplorationRecord::applyStart(json(R"({"stage": "five", "army": {}})"));
    EXPECT_EQ(ex()["stage"].toNumber(), 4);
}

TEST_F(ExplorationReplies, RefreshGiftArmyAndRevive) {
    // The stage goes down from 2 to 1 and the count from 3 to 1, so the reply's values replace the
    // old ones and are not added or kept as a maximum.
    ExplorationRecord::applyRefresh(json(R"({"refresh_count": 1, "refresh_buy": 2, "relive_buy": 0, "stage": 1,
                                             "current_stage_finish": 0, "stage_mode": ["hp", "3", 0.9, 1]})"));
    EXPECT_EQ(ex()["combat_army"].length(), 0u) << "a refresh empties the last line-up";
    EXPECT_EQ(ex()["stage"].toNumber(), 1);
    EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["refresh_count"].toNumber(), 1);

    ExplorationRecord::applyGift(json(R"({"stage": 3, "current_stage_finish": 0, "stage_mode": ["ap", "1", 1.2, 1]})"));
    EXPECT_EQ(ex()["stage"].toNumber(), 3);
    // The "1" is from the gift's reply; the refresh before it had left "3".
    EXPECT_EQ(ex()["stage_mode"][std::size_t{1}].toString(), "1");

    EXPECT_FALSE(ExplorationRecord::applyArmy(json(R"({"other": 1})"))) << "no army: nothing stored";
    EXPECT_TRUE(ex()["army"].has("A_1001_3|1"));
    EXPECT_TRUE(ExplorationRecord::applyArmy(json(R"({"army": {"A_1002_3|4": {"lv": 9}}})")));
    EXPECT_EQ(ex()["army"]["A_1002_3|4"]["id"].toString(), "A_1002_3|4");
    EXPECT_FALSE(ex()["army"].has("A_1001_3|1")) << "the earlier army is replaced";

    // The picked hero has no id and no health here, so both values checked below must come from
    // the revive.
    GlobalData::s_exploration_select_avatar = json(R"({"A_1002_3|4": {"current_hp": 0}})");
    // The revive updates the picked hero and the army's entry alike, or the two would disagree
    // about the health. It returns the new health, or nothing when the reply has no info, so 0
    // health and "not revived" stay distinct.
    const auto hp = ExplorationRecord::applyRelive(
        json(R"({"aid": "A_1002_3|4", "info": {"lv": 9, "current_hp": 640}, "vip_relive": 1, "relive_buy": 3})"));
    ASSERT_TRUE(hp);
    EXPECT_EQ(*hp, 640);
    EXPECT_EQ(GlobalData::s_exploration_select_avatar["A_1002_3|4"]["id"].toString(), "A_1002_3|4");
    EXPECT_EQ(ex()["army"]["A_1002_3|4"]["current_hp"].toNumber(), 640);
    EXPECT_EQ(GlobalData::s_userData()["records"]["exploration_times"]["relive_buy"].toNumber(), 3);
    EXPECT_FALSE(ExplorationRecord::applyRelive(json(R"({"aid": "A_1002_3|4"})"))) << "no entry: nobody revived";
}

}  // namespace
