// VIP rules of GlobalFunction: coin payments with their VIP points and level-ups, the point rate
// and its new-server window, the period left, the badges and their widths, and the pay switches.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

constexpr double kNow = 1'800'000'000;   // seconds on the server clock

// Each test starts from a level 1 player with 10 points, 500 coins and an hour of VIP left. Tests
// then replace single parts of the global configuration or the whole record, and TearDown clears
// the globals for the next one.
class VipTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.install();
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        // Short stand-alone words make the returned text easy to match. "x" is the sign between
        // amount and rate, as in "points 3x1.5".
        GlobalData::s_mConfig_msg = Value::newObject({{"20193", "x"},
                                                      {"20194", "points @0"},
                                                      {"20195", "become a VIP"},
                                                      {"20196", "VIP ended"},
                                                      {"20197", "no time"},
                                                      {"90027", "spent"}});
        // need_exp of a row is what it takes to leave that level: 100 points lead from level 1 to
        // 2, 200 more from 2 to 3. Level 3 is the top, so its 300 is not used up.
        GlobalData::s_mConfig_vip = Value::newObject({{"1", Value::newObject({{"need_exp", 100}})},
                                                      {"2", Value::newObject({{"need_exp", 200}})},
                                                      {"3", Value::newObject({{"need_exp", 300}})}});
        // Entry 1 is the normal point rate. The rate tests add entry 4, the rate for a new server,
        // and entry 5, the length of its window in minutes.
        GlobalData::s_mConfig_simple = Value::newObject({{"vip_config", Value::newArray({0, 1, 3, 4})}});
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
        GlobalData::s_userData(player(1, 10, 3600));
    }
    void TearDown() override {
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalData::resetForTests();
        // PaySwitches changes the channel, and being static it would otherwise stay changed for
        // later tests.
        GlobalLocalStore::s_pf_type_curr = "local";
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    // secondsLeft is counted from kNow, so 0 ends the period right now and a negative value puts
    // the end in the past. The date itself is in milliseconds.
    static Value player(int lv, int exp, double secondsLeft) {
        return Value::newObject({{"uid", 10001},
                                 {"coin", 500},
                                 {"vip_lv", lv},
                                 {"vip_exp", exp},
                                 {"vip_time", Value::date((kNow + secondsLeft) * 1000)}});
    }
    // Fetches the current record on each call, so checks after a payment or a replaced record see
    // the new values.
    const Value& user() { return GlobalData::s_userData(); }

    testing_buy::StatusBarRecorder bar;
};

// One payment with the record before it and the values expected after it.
struct PayCase {
    std::string name;
    int lv, exp;
    double secondsLeft;
    double rate;            // "vip_config"[1]
    bool switchOn;
    int coin;
    // When set, noRateCoin is booked as the points and neither the rate nor the period counts: 40
    // coins with 7 fixed points turn 10 into 17, even with a rate of 2 and an ended period.
    bool noRate;
    int noRateCoin;
    // Empty when nothing was paid, when a level was gained, and when a player without VIP pays
    // with the switch off.
    std::string result;
    int lvAfter, expAfter;
    double coinAfter;
    // Status bar calls in the order expected: the coins first, then the VIP part if the level
    // rose.
    std::vector<std::string> refreshes;
};

// VipTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PayCoinVip : public VipTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayCoinVip, BooksCoinsPointsAndLevels) {
    const PayCase& c = GetParam();
    GlobalData::s_userData(player(c.lv, c.exp, c.secondsLeft));
    Value config = GlobalData::s_mConfig_simple["vip_config"];
    // The array is not written back to the configuration, so this relies on copies of a Value
    // sharing one array.
    config.setAt(1, c.rate);
    GlobalData::s_mConfig_client.set("is_vip", c.switchOn ? 1 : 0);
    EXPECT_EQ(GlobalFunction::payCoinVip(c.coin, c.noRate, c.noRateCoin), c.result);
    EXPECT_EQ(user()["vip_lv"].toInt32(), c.lvAfter);
    // Points stay whole: 3 coins at 1.5 add 4.5 to 10, and 14 is expected. Comparing as numbers
    // would reveal a fraction left in the record.
    EXPECT_EQ(user()["vip_exp"].toNumber(), c.expAfter);
    EXPECT_EQ(user()["coin"].toNumber(), c.coinAfter);
    EXPECT_EQ(bar.calls(), c.refreshes);
    // A level-up shows one award pop-up, for the level reached, while the VIP switch is on.
    EXPECT_EQ(bar.dialogs->opened, c.lvAfter != c.lv && c.switchOn ? 1 : 0);
}

const std::vector<std::string> kCoin{"coin 0"};
const std::vector<std::string> kCoinVip{"coin 0", "vip"};

// TwoLevelsAtOnce adds 300 to 10, pays 100 for level 2 and 200 for level 3 and keeps 10.
// ExactlyTheNeed shows that reaching the need is enough, with 0 points left over. The coins go
// even when no points are booked, as in NoVip and PeriodEnded, but an amount of 0 or less changes
// nothing and refreshes nothing. With the switch off a VIP still earns points; only the text
// differs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PayCoinVip,
    ::testing::Values(
        PayCase{"NothingPaid", 1, 10, 3600, 1, true, 0, false, 0, "", 1, 10, 500, {}},
        PayCase{"NegativePaymentPaysNothing", 1, 10, 3600, 1, true, -20, false, 0, "", 1, 10, 500, {}},
        PayCase{"NegativePaymentAtAFixedRate", 1, 10, 3600, 1, true, -20, true, 7, "", 1, 10, 500, {}},
        PayCase{"NoVip", 0, 10, 3600, 1, true, 20, false, 0, "become a VIP", 0, 10, 480, kCoin},
        PayCase{"NoVipSwitchOff", 0, 10, 3600, 1, false, 20, false, 0, "", 0, 10, 480, kCoin},
        PayCase{"PeriodEnded", 1, 10, -1, 1, true, 20, false, 0, "VIP ended", 1, 10, 480, kCoin},
        PayCase{"PeriodEndsNow", 1, 10, 0, 1, true, 20, false, 0, "VIP ended", 1, 10, 480, kCoin},
        PayCase{"RateOneAndAHalf", 1, 10, 3600, 1.5, true, 3, false, 0, "points 3x1.5", 1, 14, 497, kCoin},
        PayCase{"SwitchOffGivesTheSpentText", 1, 10, 3600, 1, false, 20, false, 0, "spent", 1, 30, 480, kCoin},
        PayCase{"TwoLevelsAtOnce", 1, 10, 3600, 1, true, 300, false, 0, "", 3, 10, 200, kCoinVip},
        PayCase{"ExactlyTheNeed", 1, 0, 3600, 1, true, 100, false, 0, "", 2, 0, 400, kCoinVip},
        PayCase{"TopLevelKeepsGrowing", 3, 50, 3600, 1, true, 400, false, 0, "points 400", 3, 450, 100, kCoin},
        PayCase{"FixedPointsEvenAfterThePeriod", 1, 10, -1, 2, true, 40, true, 7, "points 7", 1, 17, 460, kCoin}),
    [](const auto& info) { return info.param.name; });

TEST_F(VipTest, ALevelWithoutARowEndsTheClimb) {
    // 10 + 1000 points less the 100 for level 1 leave 910 at level 2. With no row to tell the next
    // need the climb stops there and the rest is kept, although 910 would have covered the 200.
    GlobalData::s_mConfig_vip.remove("2");
    EXPECT_EQ(GlobalFunction::payCoinVip(1000), "");
    EXPECT_EQ(user()["vip_lv"].toInt32(), 2);
    EXPECT_EQ(user()["vip_exp"].toInt32(), 910);
}

TEST_F(VipTest, NoRecordStillAnswers) {
    // A null record counts as level 0 with no time left, so the payment answers like one made
    // without VIP.
    GlobalData::s_userData(Value::null());
    EXPECT_EQ(GlobalFunction::payCoinVip(20), "become a VIP");
    EXPECT_EQ(GlobalFunction::getVipLv(), 0);
    EXPECT_EQ(GlobalFunction::getVIPTimeS(), 0);
}

struct RateCase {
    std::string name;
    Value config;          // "vip_config"
    // Positive when the server has already opened; -1 means it opens one second from now.
    double openBeforeNow;  // seconds
    double rate;
};

class VipRate : public VipTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(VipRate, NewServerWindow) {
    const RateCase& c = GetParam();
    GlobalData::s_mConfig_simple.set("vip_config", c.config);
    // The service id selects the zone row below, whose entry 1 is the opening date.
    GlobalData::s_mServiceID = "7";
    GlobalData::s_mConfig_zones =
        Value::newObject({{"7", Value::newArray({"zone", Value::date((kNow - c.openBeforeNow) * 1000), "", "1"})}});
    EXPECT_EQ(GlobalFunction::getVipRate(), c.rate);
}

// The 60 minute window includes the opening and excludes its end: 3599 s is inside, 3600 s is not.
// Within it the new server rate applies only if it is higher, so 1.2 leaves the normal 1.5 in
// force. The text "1.5" compares as a number, and an absent or null rate falls back to the normal
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VipRate,
    ::testing::Values(RateCase{"AtTheOpening", Value::newArray({0, 1, 3, 4, 2, 60}), 0, 2},
                      RateCase{"LastSecond", Value::newArray({0, 1, 3, 4, 2, 60}), 3599, 2},
                      RateCase{"WindowOver", Value::newArray({0, 1, 3, 4, 2, 60}), 3600, 1},
                      RateCase{"BeforeTheOpening", Value::newArray({0, 1, 3, 4, 2, 60}), -1, 1},
                      RateCase{"LowerThanNormal", Value::newArray({0, 1.5, 3, 4, 1.2, 60}), 0, 1.5},
                      RateCase{"EqualToNormal", Value::newArray({0, 1.5, 3, 4, "1.5", 60}), 0, 1.5},
                      RateCase{"NoNewServerRate", Value::newArray({0, 1, 3, 4}), 0, 1},
                      RateCase{"NullNewServerRate", Value::newArray({0, 1, 3, 4, nullptr, 60}), 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(VipTest, PeriodLeft) {
    EXPECT_EQ(GlobalFunction::getVIPTimeS(), 3600);
    EXPECT_TRUE(GlobalFunction::isInVipTime());
    GlobalData::s_userData(player(1, 0, -5));
    // A period that ended 5 seconds ago gives 0, not -5.
    EXPECT_EQ(GlobalFunction::getVIPTimeS(), 0);
    EXPECT_EQ(GlobalFunction::getVIPTimeTxt(), "no time");
    GlobalData::s_userData(player(0, 0, 3600));
    EXPECT_EQ(GlobalFunction::getVIPTimeS(), 0) << "no VIP, no period";
    // A period whose end is no date leaves no time, so no points are booked against it.
    Value noEnd = player(2, 0, 0);
    noEnd.remove("vip_time");
    GlobalData::s_userData(noEnd);
    EXPECT_EQ(GlobalFunction::getVIPTimeS(), 0);
    EXPECT_FALSE(GlobalFunction::isInVipTime());
    EXPECT_EQ(GlobalFunction::payCoinVip(10), "VIP ended");
    // Still the 0 the record was made with, so the refused payment added nothing.
    EXPECT_EQ(user()["vip_exp"].toInt32(), 0);
}

TEST_F(VipTest, PointsOfTheLevels) {
    GlobalData::s_userData(player(3, 10, 3600));
    // Levels 1 and 2 already cost 100 + 200, and the 10 points on the current level come on top.
    EXPECT_EQ(GlobalFunction::getAllVipExp(), 310);
    // This is the sum of the rows below level 3, 100 + 200, and only happens to equal the need_exp
    // of row 3. Dropping row 1 further down brings it to 200, which tells the two apart.
    EXPECT_EQ(GlobalFunction::getVipEXP(3), 300);
    EXPECT_EQ(GlobalFunction::getVipEXP(1), 0);
    GlobalData::s_mConfig_vip.remove("1");
    EXPECT_EQ(GlobalFunction::getVipEXP(3), 200) << "an absent row is skipped";
    GlobalData::s_userData(player(0, 10, 3600));
    // At level 0 the 10 points in the record are not counted.
    EXPECT_EQ(GlobalFunction::getAllVipExp(), 0);
    // Only rows 2 and 3 are left at this point, so neither 3 nor 4 is a count of the rows.
    EXPECT_EQ(GlobalFunction::geVipMaxLv(), 3);
    EXPECT_EQ(GlobalFunction::geVipAllLv(), 4);
}

TEST_F(VipTest, BadgeWidths) {
    struct W {
        int lv;
        double scale;
        int width;
    };
    // At scale 1 levels 2 and 10 share the width 110, and level 11 takes 140. The expected widths
    // are whole pixels.
    for (const W& w : {W{0, 1, 80}, W{1, 1, 95}, W{2, 1, 110}, W{10, 1, 110}, W{11, 1, 140}, W{0, 0, 50},
                       W{1, 0, 57}, W{5, 0.5, 65}, W{12, 2, 80}}) {
        EXPECT_EQ(GlobalFunction::getVipLvWidth(w.lv, w.scale), w.width) << w.lv << " at " << w.scale;
    }
    // Same width as the entry for level 1 with scale 0.
    EXPECT_EQ(GlobalFunction::getVipLvWidth(), 57) << "the player's level 1 at the default scale";
}

// The privileges text as lines: paragraphs without markup, trailing blanks cut.
std::vector<std::string> privilegeLines(const std::string& html) {
    // The closing paragraph tags become line breaks before the other tags are removed; the other
    // way round they would vanish too and the paragraphs would run together.
    const std::string text = std::regex_replace(std::regex_replace(html, std::regex("</P>"), "\n"), std::regex("<[^>]*>"), "");
    std::vector<std::string> lines;
    std::istringstream in(text);
    // For a blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so an empty string
    // is kept and the line still counts.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines;
}

TEST_F(VipTest, PrivilegesTextNumbersTheLinesItKeeps) {
    // msg shares its object with the configuration, so the words set through it are the ones the
    // function reads.
    Value msg = GlobalData::s_mConfig_msg;
    for (const auto& [id, words] : {std::pair{"30001", "energy @0"}, {"30002", "gold @0"}, {"30003", "sweep @0"},
                                    {"30004", "swallow @0"}, {"30005", "speed @0"}, {"30006", "explore @0"},
                                    {"20198", "gift"}, {"70002", "present"}, {"20149", "coin"}}) {
        msg.set(id, words);
    }
    // Each entry holds a message id, the key to look up in the level's row, and a kind that
    // decides how a value of 0 is treated.
    GlobalData::s_mConfig_simple.set(
        "vip_tips", Value::newArray({Value::newArray({30001, "buy_energy", 0}), Value::newArray({30002, "gold_add", 0}),
                                     Value::newArray({30003, "sweep", -1}), Value::newArray({30004, "swallow_rp", 1}),
                                     Value::newArray({30005, "battle_speed", -1}),
                                     Value::newArray({30006, "explore_count", -1})}));
    // The row is changed in place; getVIPgiftInfo(2) later reads the same object.
    Value row = GlobalFunction::getVipObj(2);
    row.set("buy_energy", 4);                        // shown
    row.set("gold_add", 0);                          // kind 0 and 0: left out, the next lines move up
    row.set("sweep", 0);                             // negative kind and 0: kept without a value
    row.set("swallow_rp", Value::newArray({5, 0}));  // its second value is 0: left out
    row.set("battle_speed", 2);                      // never a value
    row.set("explore_count", 0);                     // one of the four, below 1: left out
    // A null gift shows no line but still uses up its number, so the gifts are numbered 4 and 6. A
    // left-out privilege, by contrast, uses none.
    row.set("gift", Value::newArray({Value::newObject({{"coin", 100}}), nullptr, Value::newObject({{"coin", 5}})}));
    // Five filled lines are followed by five blank paragraphs, so a change in that padding fails
    // here as well.
    EXPECT_EQ(privilegeLines(GlobalFunction::getVIPgiftInfo(2)),
              (std::vector<std::string>{"1.energy 4", "2.sweep", "3.speed", "4.gift coin 100", "6.gift coin 5", "", "",
                                        "", ""}));
    GlobalData::s_mConfig_client.set("is_vip", 0);
    // Index 3 is the first gift line. With the VIP switch off its word comes from message 70002
    // instead of 20198, while the numbering stays.
    EXPECT_EQ(privilegeLines(GlobalFunction::getVIPgiftInfo(2))[3], "4.present coin 100");
    EXPECT_EQ(GlobalFunction::getVIPgiftInfo(0), "");
}

TEST_F(VipTest, EnhancementChanceSortsTheWeightsAsText) {
    // Keys in text order "10", "2", "3": a = 10, b = 20, c = 70.
    GlobalData::s_mConfig_simple.set("exp_multiple", Value::newObject({{"2", 20}, {"3", 70}, {"10", 10}}));
    // Numeric order and insertion order are both 2, 3, 10 and would make a = 20, b = 70, c = 10,
    // so a sort by number would feed other weights into the result.
    EXPECT_EQ(GlobalFunction::getVIP_avatarBetterPer(30), "7%");
    EXPECT_EQ(GlobalFunction::getVIP_avatarBetterPer(0), "0%");
}

TEST_F(VipTest, SwitchesOfTheConfiguration) {
    EXPECT_TRUE(GlobalFunction::checkIOSvip());
    // Number zero, the text "0", null and a default-made Value each turn the switch off. The text
    // case matters because a non-empty string could easily pass as true.
    for (const Value& off : {Value(0), Value("0"), Value(nullptr), Value()}) {
        GlobalData::s_mConfig_client.set("is_vip", off);
        EXPECT_FALSE(GlobalFunction::checkIOSvip()) << off.toString();
    }
    // The switch does not have to be 1; another non-zero value given as text also turns it on.
    GlobalData::s_mConfig_client.set("is_vip", "2");
    EXPECT_TRUE(GlobalFunction::checkIOSvip());
}

TEST_F(VipTest, PaySwitches) {
    GlobalData::s_mServiceID = "7";
    // Entry 3 of the zone row is the pay-only status, here as text, while the player's pay_first
    // below is a number.
    GlobalData::s_mConfig_zones = Value::newObject({{"7", Value::newArray({"zone", 0, "", "1"})}});
    GlobalData::s_mConfig_simple.set("mon_card", Value::newArray({30}));
    GlobalData::s_mConfig_client.set("pay_fun_30", 1);
    Value user = GlobalData::s_userData();
    user.set("attrs", Value::newObject({{"pay_first", 1}}));
    EXPECT_EQ(GlobalFunction::getPayOnlyStatus(), "1");
    EXPECT_FALSE(GlobalFunction::checkIsPayOnly()) << "\"1\" and 1 are equal";
    // The id is passed as text and still matches the number 30 in "mon_card".
    EXPECT_TRUE(GlobalFunction::checkIsPayMon30("30"));
    EXPECT_FALSE(GlobalFunction::checkIsPayMon30("31"));
    GlobalData::s_mConfig_client.set("pay_fun_30", "0");
    EXPECT_FALSE(GlobalFunction::checkIsPayMon30("30"));
    // Switched on again so that the later refusal for "30" can come only from pay_first.
    GlobalData::s_mConfig_client.set("pay_fun_30", 1);
    Value attrs = user["attrs"];
    // attrs is shared with the record, so this reaches the player. pay_first no longer equals the
    // status "1", which makes checkIsPayOnly true and closes the monthly payment.
    attrs.set("pay_first", 0);
    EXPECT_TRUE(GlobalFunction::checkIsPayOnly());
    EXPECT_FALSE(GlobalFunction::checkIsPayMon30("30"));
    // The row is too short to have an entry 3, and the status becomes an empty text.
    GlobalData::s_mConfig_zones = Value::newObject({{"7", Value::newArray({"zone", 0})}});
    EXPECT_EQ(GlobalFunction::getPayOnlyStatus(), "");

    struct Channel {
        const char* pf;
        bool applePay, noPayList, token;
    };
    // The names are matched as a whole and by case: "hobios" is no Apple Pay channel although it
    // ends in "ios", and "TVIOS" is not taken for "tvios".
    for (const Channel& c : {Channel{"wexios", true, false, true}, Channel{"tvios", true, false, true},
                             Channel{"tvjs", true, false, true}, Channel{"ios1006", true, false, true},
                             Channel{"hobios", false, true, true}, Channel{"hobad", false, true, false},
                             Channel{"local", false, false, false}, Channel{"TVIOS", false, false, false}}) {
        GlobalLocalStore::s_pf_type_curr = c.pf;
        EXPECT_EQ(GlobalFunction::check_isApplePay(), c.applePay) << c.pf;
        EXPECT_EQ(GlobalFunction::check_noPayList(), c.noPayList) << c.pf;
        EXPECT_EQ(GlobalFunction::check_isHadTOKEN(), c.token) << c.pf;
    }
}

class VipBadges : public VipTest {
protected:
    void SetUp() override {
        // The base goes first, since it fills the globals that this fixture then extends.
        VipTest::SetUp();
        GlobalData::s_assetManager = assets;
        star = add("UI_star_icon_vip_0000", 40, 30);
        // The level is padded to four digits in the texture name, so level 3 looks up "0003". The
        // odd height of 41 makes the rounding of the pivot visible.
        tag3 = add("UI_tag_vip_0003", 60, 41);
        tag1 = add("UI_tag_vip_0001", 60, 41);
        text3 = add("UI_tag_vip_1_0003", 90, 30);
    }
    void TearDown() override {
        // The global would otherwise keep the manager and its textures alive after the fixture's
        // engine is gone.
        GlobalData::s_assetManager.reset();
        VipTest::TearDown();
    }
    std::shared_ptr<engine::textures::Texture> add(const std::string& name, double w, double h) {
        auto texture = engine::textures::Texture::fromColor(w, h, 0xFF808080);
        assets->addTexture(name, texture);
        return texture;
    }
    // Declared before the manager and the textures, so it is built first and destroyed last; the
    // textures are released while it still exists.
    zavtest::RecordingEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<engine::textures::Texture> star, tag3, tag1, text3;
};

TEST_F(VipBadges, StarBadgeByTextIdElseTheLevelBadge) {
    // The entry is text, whereas the player's uid is the number 10001.
    GlobalData::s_mConfig_client.set("star_id", Value::newArray({"10001"}));
    auto own = GlobalFunction::getVipImg();
    EXPECT_EQ(own->texture(), star) << "the record's numeric uid matches as text";
    EXPECT_EQ(own->pivotX(), 0);
    // The star is anchored at the middle of its left edge: x is 0 and y is half of 30.
    EXPECT_EQ(own->pivotY(), 15);
    EXPECT_FALSE(own->touchable());

    auto other = GlobalFunction::getVipImg(3, "20002");
    EXPECT_EQ(other->texture(), tag3);
    EXPECT_EQ(other->pivotX(), 30);
    // Half of 41 is 20.5, and the pivot drops the fraction. Unlike the star, this badge is centred
    // in both directions.
    EXPECT_EQ(other->pivotY(), 20);
    EXPECT_FALSE(other->touchable());

    GlobalData::s_mConfig_client.set("star_id", Value::newArray({10001}));
    // Without a match the badge falls back to the player's own level, which is 1.
    EXPECT_EQ(GlobalFunction::getVipImg()->texture(), tag1) << "a numeric entry does not match";
    GlobalData::s_mConfig_client.set("star_id", Value::newArray());
    EXPECT_EQ(GlobalFunction::getVipImg(3)->texture(), tag3);

    auto withText = GlobalFunction::getVipImgTxt(3);
    EXPECT_EQ(withText->texture(), text3);
    // The badge with text is anchored at its left edge like the star, not at its centre like the
    // plain level badge.
    EXPECT_EQ(withText->pivotX(), 0);
    EXPECT_FALSE(withText->touchable());
}

}  // namespace
