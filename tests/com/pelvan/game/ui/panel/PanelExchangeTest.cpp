// The medal exchange: the hero cycle state, the merge of festival, cycle and permanent offers into
// rows, their order, the VIP limits of equipment, offers of the wrong shape and missing tables, in
// three time zones (the offers depend on the server instant only); and the pop-up's tabs and medal
// count.
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelExchange.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::panel::PanelExchange;
using platform::Value;
using screentest::GlobalData;
using socialshoptest::kDay;

constexpr double T = 1772323200;   // 2026-03-01 00:00 UTC: the first cycle's start
const char* const kZones[] = {"UTC", "Asia/Taipei", "America/New_York"};

Value date(double seconds) { return Value::date(seconds * 1000); }

// Four hero cycle sets of three days from T; permanent heroes and equipment; two overlapping
// festival periods per kind.
void tables(const Value& cycleDays = Value(3)) {
    Value exchange = platform::Json::parse(R"({
        "avatar": {
            "exchange": {"A_1001_2": 100, "A_1002_3": 200, "A_1009_3": 50, "info": "permanent heroes"},
            "cycle_exchange": [{"A_1001_2": 80, "info": "set 0"}, {"A_1003_4": 300}, {"A_1001_2": 60, "A_1004_5": 120},
                               {"A_1005_3": 70}]
        },
        "equip": {
            "exchange": {"E_1_1": [10, 0], "E_2_1": [20, 3], "E_3_1": [30, 4], "E_5_1": [40, 1], "info": "equipment"}
        }
    })");
    Value avatar = exchange["avatar"];
    avatar.set("start_time", date(T));
    avatar.set("cycle_days", cycleDays);
    GlobalData::s_mConfig_exchange = exchange;
    Value festival = platform::Json::parse(R"({
        "avatar": [{"exchange": {"A_1002_3": 150, "A_1001_2": 40}}, {"exchange": {"A_1009_3": 10}}],
        "equip": [{"exchange": {"E_4_1": [5, 9], "E_1_1": [8, 0]}}]
    })");
    for (const char* kind : {"avatar", "equip"}) {
        Value first = festival[kind][std::size_t{0}];
        first.set("start_time", date(T + 6 * kDay));
        first.set("end_time", date(T + 8 * kDay));
    }
    Value second = festival["avatar"][std::size_t{1}];
    second.set("start_time", date(T + 5 * kDay));
    second.set("end_time", date(T + 9 * kDay));
    GlobalData::s_mConfig_festival = festival;
}

// "id sort_3 medal medal_old end_time" of each row, in order.
std::string rowsOf(const Value& rows, bool withEnd = true) {
    std::string out;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const Value& r = rows[i];
        out += (i ? " | " : "") + r["id"].toString() + " " + r["sort_3"].toString() + " " + r["medal"].toString() +
               " " + r["medal_old"].toString();
        if (withEnd) out += " " + r["end_time"].toString();
    }
    return out;
}

std::string idsOf(const Value& rows) {
    std::string out;
    for (std::size_t i = 0; i < rows.length(); ++i) out += (i ? " " : "") + rows[i]["id"].toString();
    return out;
}

struct MedalExchange : socialshoptest::SocialShopFixture {
    MedalExchange() { tables(); }
};

TEST_F(MedalExchange, TheCycleStateIsTheSameInEveryTimeZone) {
    struct Case {
        double at;
        bool start;
        int id;   // -1: no set
        double endDate;
    };
    const Case cases[] = {
        {T + 7 * kDay, true, 2, 2 * kDay},
        {T + 12 * kDay, true, 0, 3 * kDay},
        {T, true, 0, 3 * kDay},
        {T + 3 * kDay - 1, true, 0, 1},
        {T + 3 * kDay, true, 1, 3 * kDay},
        {T - 1, false, -1, 3 * kDay + 1},
    };
    for (const char* zone : kZones) {
        socialshoptest::TimeZone tz(zone);
        for (const Case& c : cases) {
            const auto state = PanelExchange::checkAvatarExchange(c.at);
            const std::string where = std::string(zone) + " at T + " + std::to_string((c.at - T) / kDay) + " days";
            EXPECT_EQ(state.start, c.start) << where;
            EXPECT_EQ(state.id ? int(*state.id) : -1, c.id) << where;
            EXPECT_DOUBLE_EQ(state.endDate, c.endDate) << where;
        }
    }
}

TEST_F(MedalExchange, FestivalCycleAndPermanentOffersMergeIntoOneRowPerKey) {
    for (const char* zone : kZones) {
        socialshoptest::TimeZone tz(zone);
        // T + 7 days: cycle set 2, the first festival period (the second overlaps and does not count).
        EXPECT_EQ(rowsOf(PanelExchange::exchangeEntries(0, T + 7 * kDay)),
                  "A_1002_3 -2 150 200 " + std::to_string(int(T + 8 * kDay)) +
                      " | A_1001_2 -2 40 100 " + std::to_string(int(T + 8 * kDay)) +
                      " | A_1004_5 -1 120 240 172800 | A_1009_3 0 50 0 0")
            << zone;
        // T + 4 days: set 1, no festival: a cycle-only hero, the permanent ones at their prices.
        EXPECT_EQ(rowsOf(PanelExchange::exchangeEntries(0, T + 4 * kDay)),
                  "A_1003_4 -1 300 600 172800 | A_1009_3 0 50 0 0 | A_1002_3 0 200 0 0 | A_1001_2 0 100 0 0")
            << zone;
        // T + 1 day: set 0 replaces a permanent price; the cycle row keeps it as the former price.
        EXPECT_EQ(rowsOf(PanelExchange::exchangeEntries(0, T + kDay)),
                  "A_1001_2 -1 80 100 172800 | A_1009_3 0 50 0 0 | A_1002_3 0 200 0 0")
            << zone;
        // One second before the start: permanent offers only.
        EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(0, T - 1)), "A_1009_3 A_1002_3 A_1001_2") << zone;
    }
    const Value festival = PanelExchange::exchangeEntries(0, T + 7 * kDay)[std::size_t{1}];
    EXPECT_EQ(festival["start_time"].toNumber(), T + 6 * kDay) << "a festival row's times are absolute";
    EXPECT_EQ(festival["indexID_s"].toString(), "avatar");
    EXPECT_TRUE(festival["status"].toBoolean());
    EXPECT_EQ(festival["sort_1"].toString(), "2");
    EXPECT_EQ(festival["sort_2"].toString(), "1001");
    EXPECT_TRUE(festival["status_vip"].isUndefined());
}

TEST_F(MedalExchange, EquipmentRowsFollowTheVipLevelAndTheVipFeature) {
    struct Case {
        int vipLv;
        int isVip;
        const char* ids;
    };
    // Festival equipment (E_4_1 asks for VIP 9) is listed whatever its level and stands for E_1_1.
    const Case cases[] = {
        {1, 1, "E_4_1 E_1_1 E_2_1 E_5_1"},   // E_3_1 asks for more than 1 + 2
        {2, 1, "E_4_1 E_1_1 E_3_1 E_2_1 E_5_1"},
        {5, 0, "E_4_1 E_1_1"},                // VIP off: no permanent offer above level 0
    };
    for (const Case& c : cases) {
        Value record = GlobalData::s_userData();
        record.set("vip_lv", c.vipLv);
        Value client = GlobalData::s_mConfig_client;
        client.set("is_vip", c.isVip);
        EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(1, T + 7 * kDay)), c.ids) << "VIP " << c.vipLv << ", is_vip " << c.isVip;
    }
    const Value rows = PanelExchange::exchangeEntries(1, T + 7 * kDay);
    EXPECT_EQ(rows[std::size_t{1}]["medal"].toNumber(), 8);
    EXPECT_EQ(rows[std::size_t{1}]["medal_old"].toNumber(), 10) << "the permanent price's element 0";
    EXPECT_EQ(rows[std::size_t{0}]["medal_old"].toNumber(), 10) << "no permanent price: twice the festival's";
    EXPECT_EQ(rows[std::size_t{0}]["status_vip"].toNumber(), 9);
    EXPECT_FALSE(rows[std::size_t{0}]["status"].toBoolean());
}

TEST_F(MedalExchange, TheSortTablesCompareHeroKeysAsTextsAndTheEquipmentKindAsANumber) {
    GlobalData::s_mConfig_festival = Value::null();
    GlobalData::s_mConfig_exchange = platform::Json::parse(R"({
        "avatar": {"exchange": {"A_10_3": 100, "A_9_3": 100, "A_1_10": 100, "A_1_9": 100, "A_2_9": 300}},
        "equip": {"exchange": {"E_10_3": [5, 0], "E_9_3": [5, 0], "E_1_4": [5, 0], "E_7_3": [5, 1]}}
    })");
    // Heroes: former price (0 for all), then the star and kind fields of the key as text, both descending ("9" before "10").
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(0, T)), "A_2_9 A_1_9 A_9_3 A_10_3 A_1_10");
    // Equipment: VIP level descending, the star field as text descending, the kind field as a number ascending.
    Value client = GlobalData::s_mConfig_client;
    client.set("is_vip", 1);
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(1, T)), "E_7_3 E_1_4 E_9_3 E_10_3");
}

TEST_F(MedalExchange, AZeroCycleLengthAnEmptyCycleListMissingTablesAndOffersOfTheWrongShapeListNoRowsOfThem) {
    tables(Value(0));
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(0, T + kDay)), "A_1009_3 A_1002_3 A_1001_2") << "cycle_days 0";
    EXPECT_FALSE(PanelExchange::checkAvatarExchange(T + kDay).id);

    tables();
    Value avatar = GlobalData::s_mConfig_exchange["avatar"];
    avatar.set("cycle_exchange", Value::newArray());
    const auto state = PanelExchange::checkAvatarExchange(T + kDay);
    EXPECT_TRUE(state.start);
    EXPECT_FALSE(state.id) << "no set to use";
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(0, T + kDay)), "A_1009_3 A_1002_3 A_1001_2");

    // A hero offer that is no number and an equipment offer that is no list are skipped.
    tables();
    Value heroes = GlobalData::s_mConfig_exchange["avatar"]["exchange"];
    heroes.set("A_1002_3", "two hundred");
    Value equipment = GlobalData::s_mConfig_exchange["equip"]["exchange"];
    equipment.set("E_1_1", 10);
    Value client = GlobalData::s_mConfig_client;
    client.set("is_vip", 1);
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(0, T - 1)), "A_1009_3 A_1001_2");
    EXPECT_EQ(idsOf(PanelExchange::exchangeEntries(1, T - 1)), "E_2_1 E_5_1");

    GlobalData::s_mConfig_exchange = Value::null();
    GlobalData::s_mConfig_festival = Value::null();
    EXPECT_EQ(PanelExchange::exchangeEntries(0, T).length(), 0u);
    EXPECT_EQ(PanelExchange::exchangeEntries(1, T).length(), 0u);
    EXPECT_FALSE(PanelExchange::checkAvatarExchange(T).start);
}

TEST_F(MedalExchange, ThePopUpOpensOnTheMedalTabShowsTheMedalsAndRebuildsOnATabChange) {
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = T + 7 * kDay;
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("medal_fun", 1);
    showPops();
    showScreen("center_exchange");
    settle();
    auto popup = pop<PanelExchange>();
    ASSERT_TRUE(popup && popup->mTabBar && popup->mList);
    EXPECT_EQ(popup->mTabBar->selectedIndex(), 1);
    EXPECT_EQ(popup->mTabBar->y(), 90);
    EXPECT_EQ(popup->mTabBar->x(), 40);
    // The tabs are the hero word and the equipment word the wash and magic pop-ups' titles begin with.
    ASSERT_EQ(popup->mTabBar->dataProvider()->length(), 2);
    EXPECT_EQ(popup->mTabBar->dataProvider()->getItemAt(0)["label"].toString(), text(20165));
    EXPECT_EQ(popup->mTabBar->dataProvider()->getItemAt(1)["label"].toString(), text(20006));
    EXPECT_EQ(idsOf(popup->rows()), "E_4_1 E_1_1 E_2_1 E_5_1");
    EXPECT_EQ(popup->mList->dataProvider()->length(), 4);
    EXPECT_EQ(popup->mList->y(), 160);
    EXPECT_EQ(popup->mList->height(), GlobalData::s_center_height_curr - 346.0);
    ASSERT_TRUE(popup->_txt_coin && popup->_txt_coin->textField2());
    EXPECT_EQ(popup->_txt_coin->textField2()->text(), "1250");

    Value record = GlobalData::s_userData();
    record.set("medal", 30);
    popup->mTabBar->setSelectedIndex(0);
    settle(2);
    EXPECT_EQ(idsOf(popup->rows()), "A_1002_3 A_1001_2 A_1004_5 A_1009_3");
    EXPECT_EQ(popup->mList->dataProvider()->length(), 4);
    EXPECT_EQ(popup->_txt_coin->textField2()->text(), "30") << "the count is rewritten with the rows";
}

}  // namespace
