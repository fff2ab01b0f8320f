// The shop menu's rows: the energy refill's price and limit and the order of its refusals, the
// room purchases' coin test before their room test, the sale tag exactly while an entry is on sale,
// the coin entry's yellow title, and an unknown entry that only plays the tap sound.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemShop.h"
#include "com/pelvan/game/ui/element/ItemShopHelp.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemShop;
using com::pelvan::game::ui::element::ItemShopHelp;
using platform::Value;

// The frozen clock in seconds. The user's energy stamp is in milliseconds, hence the factor 1000
// in player().
constexpr double kNow = 1'000'000;

struct ShopEntryRowsTest : paneltest::PanelFixture {
    // What a row asked the alert factory to show. An ok button marks an offer; a refusal comes
    // without one.
    struct Alert {
        std::string title, info;
        bool hasOk = false;
    };
    std::vector<Alert> alerts;
    std::shared_ptr<ItemShop> row;
    std::shared_ptr<ItemShopHelp> help;

    ShopEntryRowsTest() {
        for (const char* name : {"UI_bg_0_2_0000", "UI_btn_over_26_0000", "UI_btn_normalFun_0000"}) addPicture(name, 560, 128);
        addPicture(ItemShop::SALE_TAG, 60, 26);
        // The words carry their placeholders in order, so a dialog's text shows which values were
        // filled in: "E 20 3 3" is price, limit and refills left. Two ids share the coin text, so
        // a coin refusal reads the same whichever of them a row uses.
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"20094", "Coins"}, {"20095", "Energy"}, {"20096", "Bag"}, {"20097", "Friends"},
                 {"90002", "E @0 @1 @2"}, {"90003", "FULL"}, {"90032", "VIPLIMIT @0"}, {"90068", "LIMIT @0"},
                 {"90004", "B @0 @1 @2 @3"}, {"90005", "BAGMAX"}, {"90006", "F @0 @1 @2 @3"}, {"90007", "FRIENDMAX"},
                 {"90051", "COIN @0"}, {"90059", "COIN @0"}})
            GlobalLanguageStr::setText(id, words);
        // Notes the alert and returns a null object, so no pop-up is made. It captures this
        // fixture and is static, so the destructor has to clear it.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group) {
            alerts.push_back({title, info, group && static_cast<bool>(group->ok)});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNow;
        // Energy: 10 at most, 10 minutes a point; a refill costs 20 + 10 per refill bought, 3 a day.
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"energy_config", Value::newArray({10, 0, 10, 100, 20, 3, 0, 10, -1})},
             {"avatar_len", Value::newArray({0, 5, 50, 100, 0})},
             {"friend_len", Value::newArray({0, 5, 30, 40, -1})}});
        // Indexed by VIP level; the value is added to the 3 refills a day, so VIP 2 has 3 + 4 = 7.
        GlobalData::s_mConfig_vip = Value::newArray({Value::newObject({{"buy_energy", 0}}),
                                                     Value::newObject({{"buy_energy", 2}}),
                                                     Value::newObject({{"buy_energy", 4}})});
        player(100, 0, 5, 0);
    }
    ~ShopEntryRowsTest() override {
        // The rows leave the stage and are disposed here, before the base fixture takes the stage
        // down.
        if (row) row->removeFromParent(true);
        if (help) help->removeFromParent(true);
        GlobalFunction::s_alertFactory = nullptr;
    }
    void player(int coin, int bought, double energy, int vip, int bag = 60, int friends = 20) {
        // Energy is stored as a moment, not as a number: 5 points at 600 seconds each give a stamp
        // 3000 seconds before now, from which the row works the 5 out again. The whole record is
        // replaced, so nothing carries over between cases.
        GlobalData::s_userData(Value::newObject(
            {{"uid", "10001"}, {"lv", 10}, {"coin", coin}, {"vip_lv", vip}, {"energy", (kNow - energy * 600) * 1000},
             {"attrs", Value::newObject({{"avatar_len", bag}, {"friend_len", friends}, {"energy_extra", 0}})},
             {"records", Value::newObject({{"energy_times", bought}})}}));
    }
    ItemShop& build(const char* name, int title) {
        // The former row goes first, so one menu row at a time is on the stage. The new one is
        // shown, gets its data and then a frame, after which its title and tag can be read.
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemShop>();
        show(row);
        row->setData(Value::newObject({{"name", name}, {"title", title}}));
        frame();
        return *row;
    }
    // The only alert a tap on the entry shows.
    Alert tap(const char* name, int title) {
        // Old alerts are dropped so that the count below speaks of this tap alone.
        alerts.clear();
        build(name, title).onTRIGGERED(nullptr);
        // EXPECT rather than ASSERT, as ASSERT needs a function returning void; the empty Alert
        // below keeps back() from being called on an empty vector.
        EXPECT_EQ(alerts.size(), 1u) << name;
        return alerts.empty() ? Alert{} : alerts.back();
    }
};

// The price is 20 + 10 per refill bought, so 2 bought cost 40 and 3 cost 50. With VIP 2 and 3
// bought the text is "E 50 7 4": limit 7, 4 left. Full energy is tested first: the last case has 9
// bought and no coins, and still reads FULL.
TEST_F(ShopEntryRowsTest, TheEnergyRefillsPriceLimitAndRefusals) {
    struct Case {
        const char* what;
        int coin, bought;
        double energy;
        int vip;
        bool iosVip;
        std::string info;   // what the dialog says
        bool offered;
    } cases[] = {
        {"none bought yet: the base price", 100, 0, 5, 0, false, "E 20 3 3", true},
        {"two bought: two steps more", 100, 2, 5, 0, false, "E 40 3 1", true},
        {"VIP 2 adds its refills", 100, 3, 5, 2, false, "E 50 7 4", true},
        {"none left without the VIP switch", 100, 3, 5, 0, false, "LIMIT 3", false},
        {"none left with the VIP switch", 100, 3, 5, 0, true, "VIPLIMIT 3", false},
        {"coins equal to the price pass", 20, 0, 5, 0, false, "E 20 3 3", true},
        {"one coin short", 19, 0, 5, 0, false, "COIN 20", false},
        {"full energy wins over no refills and no coins", 0, 9, 10, 0, false, "FULL", false},
    };
    for (const auto& c : cases) {
        player(c.coin, c.bought, c.energy, c.vip);
        // The switch picks between the two limit texts; it is set anew for each case so that none
        // inherits it.
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", c.iosVip ? 1 : 0}});
        const Alert a = tap("center_shop_energy", 20095);
        EXPECT_NE(a.info.find(c.info), std::string::npos) << c.what << ": " << a.info;
        // An offer needs both the entry's title and an ok button; a refusal must lack at least one
        // of them.
        EXPECT_EQ(a.title == "Energy" && a.hasOk, c.offered) << c.what;
    }
}

// The texts list step, price, present size and largest size. With 49 coins and a full bag the coin
// refusal comes up, which shows the order of the tests; coins equal to the price pass, a size
// equal to the largest does not.
TEST_F(ShopEntryRowsTest, RoomPurchasesTestCoinsBeforeRoom) {
    struct Case {
        const char* what;
        const char* name;
        int coin, bag, friends;
        std::string info;
        bool offered;
    } cases[] = {
        {"bag: room and coins", "center_shop_avatar", 50, 60, 20, "B 5 50 60 100", true},
        {"bag: short of coins with a full bag", "center_shop_avatar", 49, 100, 20, "COIN 50", false},
        {"bag: equal to the largest size", "center_shop_avatar", 50, 100, 20, "BAGMAX", false},
        {"friends: room and coins", "center_shop_friend", 30, 60, 35, "F 5 30 35 40", true},
        {"friends: at the largest size", "center_shop_friend", 30, 60, 40, "FRIENDMAX", false},
    };
    for (const auto& c : cases) {
        player(c.coin, 0, 5, 0, c.bag, c.friends);
        // The friend cases get the bag's title too: the dialog takes its title from the record and
        // its behaviour from the name.
        const Alert a = tap(c.name, 20096);
        EXPECT_NE(a.info.find(c.info), std::string::npos) << c.what << ": " << a.info;
        // Refusals and the coin dialog are untitled; the confirmation carries the entry's title.
        EXPECT_EQ(a.title == "Bag" && a.hasOk, c.offered) << c.what;
    }
}

TEST_F(ShopEntryRowsTest, TheSaleTagAndTheTitleColourOfEachEntry) {
    struct Case {
        const char* name;
        bool sale;
        std::uint32_t colour;
    } cases[] = {
        {"center_shop_coin", false, 0xFFFF00},    // never on sale
        {"center_shop_energy", false, 0xFFFFFF},  // sale value -1
        {"center_shop_avatar", true, 0xFFFFFF},   // sale value 0
        {"center_shop_friend", false, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        ItemShop& r = build(c.name, 20095);
        EXPECT_EQ(static_cast<bool>(r.mSale), c.sale) << c.name;
        ASSERT_TRUE(r.mTxt_title) << c.name;
        EXPECT_EQ(r.mTxt_title->color(), c.colour) << c.name;
        ASSERT_TRUE(r.mTxt_title_show) << c.name;
        // The second title text must lie below the first, and a lower index is drawn earlier.
        EXPECT_LT(r.getChildIndex(r.mTxt_title_show.get()), r.getChildIndex(r.mTxt_title.get())) << c.name;
        EXPECT_EQ(r.width(), 560) << c.name;

        // The shop tab's row gets the same record and must decide on the sale tag as the menu row
        // does.
        if (help) help->removeFromParent(true);
        help = std::make_shared<ItemShopHelp>();
        show(help);
        help->setData(Value::newObject({{"name", c.name}, {"title", 20095}}));
        frame();
        EXPECT_EQ(static_cast<bool>(help->mSale), c.sale) << c.name;
        EXPECT_EQ(help->height(), ItemShopHelp::HEIGHT) << c.name;
        ASSERT_TRUE(help->mButton) << c.name;
        EXPECT_EQ(help->mButton->text(), "Energy") << c.name;
    }
}

TEST_F(ShopEntryRowsTest, TheShopTabsRowActsAsTheMenuRowAndAnUnknownEntryDoesNothing) {
    // 10 points are the maximum, so the refill is refused before price or limit matter.
    player(100, 0, 10, 0);
    help = std::make_shared<ItemShopHelp>();
    show(help);
    help->setData(Value::newObject({{"name", "center_shop_energy"}, {"title", 20095}}));
    frame();
    help->onTRIGGERED(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("FULL"), std::string::npos);

    alerts.clear();
    // The handler is called directly, so no touch or event is needed; a name with no branch of its
    // own leaves the alert list empty.
    build("center_unknown", 20095).onTRIGGERED(nullptr);
    EXPECT_TRUE(alerts.empty());
}

}  // namespace
