// The shop's exchange rows against the local test gateway: the VIP gift packs (which packs a player
// sees, which are dimmed and what pressing them says, the bag and score checks, the purchase and its
// answer also without gold and after the row left its list), the medal exchange (its checks in
// order, the confirmation, the answer and a refusal), the mystery shop (bought state, balances,
// price without a currency, the answer) and the soul exchange rows of both kinds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/ui/element/ItemExchange.h"
#include "com/pelvan/game/ui/element/ItemSoulExchange.h"
#include "com/pelvan/game/ui/element/ItemSoulShop.h"
#include "com/pelvan/game/ui/element/ItemVIPGift.h"
#include "com/pelvan/game/ui/element/ItemVIPShopping.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/panel/PanelVIPGifts.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "engine/display/Stage.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"
#include "support/PumpUntil.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::element::ItemExchange;
using com::pelvan::game::ui::element::ItemSoulExchange;
using com::pelvan::game::ui::element::ItemSoulShop;
using com::pelvan::game::ui::element::ItemVIPShopping;
using com::pelvan::game::ui::panel::PanelVIPGifts;
namespace vip = com::pelvan::game::ui::shape::vip;

constexpr double kNow = 1'765'990'000;   // seconds

// The number of keys of an object.
int utils_count(const Value& v) { return v.isObject() ? static_cast<int>(v.object()->members().size()) : 0; }

// Tests build a row from a record, call its press handler directly and then compare three traces:
// the dialogs the world recorded, the requests the gateway logged and the user data the answer
// changed. Answers arrive asynchronously, so a test must wait for them before it reads the user
// data.
class ShopExchangeRowsGatewayTest : public testing_net::GatewayTest {
protected:
    // The gateway takes milliseconds; the value is kNow x 1000, so server and client agree on the
    // time. Change the two together.
    ShopExchangeRowsGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    void SetUp() override {
        GatewayTest::SetUp();
        // Made after the base has set up and dropped before the base tears down, since the world
        // replaces global state that the rows use.
        world.emplace();
        // Standard answers for the five commands sent by these rows; a test that needs another
        // answer sets a scenario for that command.
        serveDefaultReplies({ItemVIPShopping::BUY, ItemExchange::EXCHANGE, ItemSoulShop::BUY,
                             ItemSoulExchange::AVATAR.command, ItemSoulExchange::EQUIP.command});
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        // Short words with placeholders, so a dialog's text shows which values went in and where:
        // "Take [@1] for @0 medals?" has the name second in the arguments but first in the
        // sentence.
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"20146", "Buy"}, {"20322", "Was @0"}, {"90120", "Needs VIP @0"}, {"90121", "Become a VIP?"},
                 {"90488", "Pack"}, {"90378", "Once"}, {"90379", "Once only"}, {"20459", "Take"},
                 {"20302", "@0 medals"}, {"20301", "Ends in @0"}, {"90106", "Too few medals"},
                 {"90125", "Take [@1] for @0 medals?"}, {"90281", "Item needs VIP @0"}, {"90388", "VIP"},
                 {"90583", "Price"}, {"90646", "Bought"}, {"90592", "Souls @0 @1 @2 @3 @4 @5"},
                 {"90653", "Other @0 @1 @2 @3"}, {"90654", "Card @0 @1 @2 @3"}, {"97515", "Bought @0"},
                 {"90051", "Spend @0 coins?"}, {"97508", "@0/@1"}, {"97509", "Too few"},
                 {"97511", "@0 souls for @1"}, {"97516", "@0 souls for @1"}, {"97514", "Made @0"},
                 {"90600", "@1 needs @0 more"}, {"90604", "Enough for @0"}})
            GlobalLanguageStr::setText(id, words);
        using engine::textures::Texture;
        // Flat pictures that stand in for the atlas. Their sizes count where places are checked:
        // the 47 in the soul button's expected y is the height of the enterGame picture here.
        for (const auto& [name, w, h] : std::vector<std::tuple<const char*, double, double>>{
                 {"UI_bg_vip_buy_0_0000", 120, 90}, {"UI_bg_9slice_0_0000", 300, 130}, {"UI_bg_gift_0_0000", 90, 90},
                 {"UI_btn_enterGame_0_0000", 126, 47}, {"UI_btn_normalFun_0000", 120, 60},
                 {"UI_sale_bg_2_0002", 110, 70}, {"UI_sale_bg_2_0003", 70, 40}, {"UI_bg_vip_buy_3_0000", 40, 3},
                 {"UI_exchange_icon_0_0000", 40, 40}, {"UI_tag_vip_0005", 60, 28}, {"UI_tag_vip_0003", 60, 28},
                 {"EQ_1101_30000", 90, 90}, {"UI_money_gold_0_0000", 40, 40}, {"UI_money_coin_0_0000", 40, 40},
                 {"UI_select_0_0000", 30, 30}, {"button_glow0000", 130, 50}, {"button_glow0001", 130, 50}})
            world->assets->addTexture(name, Texture::fromColor(w, h, 0xFF806040));
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1101_3", Value::newObject({{"id", "E_1101_3"}, {"name", "Steel Sword"}, {"res", "EQ_1101_3"}, {"pl", Value::newArray()}})}});
        // The manager's state is static, so it is cleared both here, after the equipment table was
        // replaced, and in TearDown.
        com::pelvan::game::command::equip::EquipManager::clear();
        // Recording sounds take the place of the real ones, so a played sound becomes a line of
        // text such as "play skill2 0 0 1".
        for (const char* name : {"skill2", "sound05", "combatWin", "compound"})
            com::pelvan::sound::SoundManager::soundLib[name] =
                std::make_shared<platform::media::RecordingSound>(name, 100, world->sounds);
        for (const char* event : {ItemVIPShopping::UPDATE_VIP_GIFT, ItemSoulShop::UPDATE_SOULSHOP_LIST,
                                  ItemSoulExchange::AVATAR.event, ItemSoulExchange::EQUIP.event})
            GlobalData::s_mEventDispatcher->addEventListener(
                event, engine::events::Listener([this, event](engine::events::Event* e) {
                    // Data is added to the line only when it is an object, so a bare "event
                    // update_vip_gift" means that the event brought no object along.
                    const Value& data = e->data();
                    world->log.push_back(std::string("event ") + event +
                                         (data.isObject() ? " " + platform::Json::stringify(data) : ""));
                }));
        world->heroes->heroes["A_1301_3"] = {.star = 3, .name = "Eve"};
        player(3, 3, 50, 2);
    }
    void TearDown() override {
        // The rows go first, while the world they were built in still exists.
        rows.clear();
        world.reset();
        com::pelvan::global::MainConfig::s_canPay = true;
        com::pelvan::game::command::equip::EquipManager::clear();
        GatewayTest::TearDown();
    }

    // VIP level `vipLv`; `heroes` of `heroBag`; `items` of `itemBag`; 500 medals, 5000 gold, 100 coins.
    void player(int vipLv, int heroes, int heroBag, int items, int itemBag = 3, const char* bought = "[]") {
        // The tables the checks read: the item store's size, the score bound 3000 as the third
        // score value, and the souls an exchange needs, indexed by stars, so 3 stars need 30.
        GlobalData::s_mConfig_simple = Value::newObject({{"equip_config", Value::newArray({itemBag})},
                                                         {"score_config", Value::newArray({10, 5, 3000})},
                                                         {"vip_config", Value::newArray({0, 1, 10, 5})},
                                                         {"soul_exchange", platform::Json::parse(
                                                              R"({"avatar": [null, 10, 20, 30, 40, 60], "equip": [null, 10, 20, 30, 40, 60]})")}});
        Value avatars = Value::newObject();
        // The key is the hero's id with a running suffix, so one hero can be held several times;
        // the count is the number of keys.
        for (int i = 0; i < heroes; ++i) avatars.set("A_1001_5|" + std::to_string(i), Value::newObject({{"id", "A_1001_5"}}));
        Value equips = Value::newObject();
        for (int i = 0; i < items; ++i) equips.set(std::to_string(7 + i), Value::newObject({{"eid", "E_1101_3"}}));
        // Replaces the whole user, so balances and bought packs from an earlier case are gone.
        // Single fields must therefore be set after this call, not before it.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001}, {"lv", 20}, {"vip_lv", vipLv}, {"coin", 100}, {"gold", 5000}, {"medal", 500},
             {"score", 2000}, {"mark", 7}, {"avatars", avatars}, {"my_equips", equips},
             {"avatar_soul", Value::newObject({{"A_1002_3", 12}})},
             {"attrs", Value::newObject({{"avatar_len", heroBag}, {"energy_extra", 4}, {"vip_gift_buy", platform::Json::parse(bought)}})}});
        // The number of heroes is kept apart from the collection, so it has to be counted again
        // once the collection was replaced; the bag checks compare against it.
        GlobalData::s_recountAvatars();
    }
    template <class Row>
    Row& build(const Value& record, std::shared_ptr<Row> made = std::make_shared<Row>()) {
        // The row gets its data but is not put on a stage. The vector keeps it alive, so the
        // returned reference holds until rows is cleared. Rows whose constructor needs an argument
        // are passed in ready made.
        made->setData(record);
        rows.push_back(made);
        return *made;
    }
    static Value pack(int level, const char* contents = R"({"gold": 1000})") {
        // The id is text and is sent as text, whereas the bought list holds numbers; the purchase
        // has to convert it.
        return Value::newObject({{"id", std::to_string(level)},
                                 {"data_base", Value::newObject({{"pay", Value::newArray({level * 100})},
                                                                 {"data", platform::Json::parse(contents)}})}});
    }
    int sends() const { return countEvents(SendAndSelect::EVENT_SEND); }
    // Counts the replies since the test began, not since the last call: the second purchase of a
    // test has to wait for 2. Calling it again with 1 would return at once, before the new answer
    // is in.
    bool waitForReplies(int n = 1) { return zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= n; }); }
    std::vector<std::string> requests() {
        // Reads the gateway's own log, so this shows what arrived and not merely what the client
        // meant to send. The actionID is left out, so that whole lines can be compared.
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            Value params = Value::newObject();
            for (const auto& [k, v] : log[i]["envelope"]["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(log[i]["envelope"]["method"].toString() + " " + platform::Json::stringify(params));
        }
        return out;
    }
    // The award pop-ups shown and waiting, oldest first: "award type | message | item[ | no append]".
    Log awards() const {
        Log out;
        const auto& game = GlobalData::s_mGameClassObject;
        // Before any pop-up there may be no game object, which counts as no awards.
        if (!game) return out;
        auto describe = [&out](const std::shared_ptr<engine::display::DisplayObject>& shown) {
            auto tips = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelAwardTips>(shown);
            if (!tips) return;
            out.push_back("award " + tips->mType + " | " + tips->mMsg + " | " +
                          testing_awards::ScreenLog::describe(tips->mAwardItem) + (tips->mAddMsg ? "" : " | no append"));
        };
        // The pop-up on screen comes before those waiting in the list. Pop-ups of another kind are
        // passed over by the cast.
        if (game->mPopUpContentManager) describe(game->mPopUpContentManager->getContent());
        for (const auto& [content, modal] : game->mlist) describe(content);
        return out;
    }
    const Value& user() const { return GlobalData::s_userData(); }

    // Declared before the world and the rows, so the engine is destroyed after them.
    zavtest::RecordingEngine gpu;
    std::optional<TaskRowWorld> world;
    std::vector<std::shared_ptr<com::pelvan::game::ui::element::ItemBase>> rows;
};

// ---- VIP gift packs ----

std::vector<std::string> ids(const Value& entries) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.length(); ++i) out.push_back(entries[i]["id"].toString());
    return out;
}

// The list runs from two levels above the player's down to 1, highest first, without the packs
// already bought. VIP 3 sees 5 to 1 with 5 and 4 dimmed; VIP 9 would reach past the table's end at
// 10, and as 10 is bought, the list starts at 9.
TEST_F(ShopExchangeRowsGatewayTest, EachPlayerSeesThePacksUpToTwoLevelsAboveTheirsAndTheHigherOnesDimmed) {
    Value table = Value::newArray();
    // Index and level agree, and the table has a level 0 which must not turn up in the list.
    for (int i = 0; i <= 10; ++i) table.push(Value::newObject({{"gift_buy", pack(i)["data_base"]}}));
    struct Case {
        const char* what;
        int vipLv;
        const char* bought;
        std::vector<std::string> listed;
        std::vector<std::string> dimmed;
    } cases[] = {
        {"VIP 3", 3, "[]", {"5", "4", "3", "2", "1"}, {"5", "4"}},
        {"no VIP", 0, "[]", {"2", "1"}, {"2", "1"}},
        {"VIP 3, pack 2 bought", 3, "[2]", {"5", "4", "3", "1"}, {"5", "4"}},
        {"VIP 9", 9, "[1, 10]", {"9", "8", "7", "6", "5", "4", "3", "2"}, {}},
    };
    for (const auto& c : cases) {
        // The level is needed twice: giftEntries takes it as an argument, while the row reads it
        // from the user data to decide whether its button is dimmed. Both have to come from the
        // same case.
        player(c.vipLv, 3, 50, 2);
        const Value entries = vip::giftEntries(table, platform::Json::parse(c.bought), c.vipLv, 10);
        EXPECT_EQ(ids(entries), c.listed) << c.what;
        std::vector<std::string> dimmed;
        for (std::size_t i = 0; i < entries.length(); ++i) {
            auto& row = build<ItemVIPShopping>(entries[i]);
            ASSERT_TRUE(row.mBtn_buy) << c.what;
            if (!row.mBtn_buy->enabled()) dimmed.push_back(entries[i]["id"].toString());
        }
        EXPECT_EQ(dimmed, c.dimmed) << c.what;
    }
}

// A player without VIP is asked to become one, while a player whose level is too low is told the
// level needed. The hero check applies only if the pack really holds heroes: an avatar value of 0
// passes with a full bag.
TEST_F(ShopExchangeRowsGatewayTest, ADimmedPackExplainsItselfAndAnOpenOneChecksBagsAndScoreFirst) {
    struct Case {
        const char* what;
        int vipLv, heroes, heroBag, items, level;
        const char* contents;
        std::string dialog;   // the dialog's text, "" when the purchase is sent
        int score = 2000;     // of the bound 3000
    } cases[] = {
        {"pack 5 at VIP 3", 3, 3, 50, 2, 5, R"({"gold": 1})", "Needs VIP 5"},
        {"pack 2 without VIP", 0, 3, 50, 2, 2, R"({"gold": 1})", "Become a VIP?"},
        {"heroes into a full bag", 3, 5, 5, 2, 3, R"({"avatar": {"A_1002_3": 1}})", "Hero bag full"},
        {"heroes with one place left", 3, 4, 5, 2, 3, R"({"avatar": {"A_1002_3": 1}})", ""},
        {"items into a full store", 3, 3, 50, 3, 3, R"({"equip": {"E_1101_3": 1}})", "Item bag full"},
        {"no heroes in the pack: a full hero bag does not matter", 3, 5, 5, 2, 3, R"({"avatar": 0, "gold": 5})", ""},
        {"score at the bound", 3, 3, 50, 2, 3, R"({"score": 100})", "Score is capped", 3000},
        {"score one below the bound", 3, 3, 50, 2, 3, R"({"score": 100})", "", 2999},
    };
    int sent = 0;
    for (const auto& c : cases) {
        player(c.vipLv, c.heroes, c.heroBag, c.items);
        world->dialogs.clear();
        const int before = sends();
        // Set after player(), which would put 2000 back. The held score is compared with the
        // bound, not the sum: 2999 passes although the pack adds 100, and 3000 is refused.
        GlobalData::s_mUserData.set("score", c.score);
        build<ItemVIPShopping>(pack(c.level, c.contents)).onTRIGGERED_btn(nullptr);
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.heroes) << "recounted on every press: " << c.what;
        if (c.dialog.empty()) {
            EXPECT_TRUE(world->dialogs.empty()) << c.what;
            EXPECT_EQ(sends(), before + 1) << c.what;
            // Waits within the loop, or the answer could arrive during the next case and write
            // into that case's user.
            ASSERT_TRUE(waitForReplies(++sent)) << c.what;
        } else {
            ASSERT_EQ(world->dialogs.size(), 1u) << c.what;
            const auto& d = world->dialogs[0];
            // Title and text are joined, since the words looked for may stand in either.
            EXPECT_NE((d.title + "|" + d.plain()).find(c.dialog), std::string::npos) << c.what << ": " << d.title << "|" << d.plain();
            EXPECT_EQ(sends(), before) << c.what;
        }
    }
    // The become-VIP prompt's "no" sends nothing either.
    player(0, 3, 50, 2);
    world->dialogs.clear();
    build<ItemVIPShopping>(pack(1)).onTRIGGERED_btn(nullptr);
    ASSERT_EQ(world->dialogs.size(), 1u);
    world->dialogs[0].press("no");
    EXPECT_EQ(sends(), sent);
    // The gateway must have seen the same number of purchases as the client sent; refusals and the
    // "no" leave no trace there.
    EXPECT_EQ(requests().size(), static_cast<std::size_t>(sent));
}

TEST_F(ShopExchangeRowsGatewayTest, ABoughtPackWithoutGoldInTheAnswerKeepsTheGoldAndShowsOneAwardPerHero) {
    // The answer has no gold, brings one old hero and two new ones, and gives the medals as a
    // word. It checks that a balance is written only if the answer holds it as a number.
    gateway.scenario(ItemVIPShopping::BUY,
                     R"({"data": {"avatars": {"A_1001_5|0": {"id": "A_1001_5"}, "n1": {"id": "A_1002_3"}, "n2": {"id": "A_1003_4"}},
                                  "medal": "lots"}})");
    auto& row = build<ItemVIPShopping>(pack(3, R"({"avatar": {"A_1002_3": 1, "A_1003_4": 2}, "mark": 5})"));
    row.onTRIGGERED_btn(nullptr);
    ASSERT_EQ(sends(), 1);
    // Takes away the row and the reference held here while the request is still under way, so the
    // answer has to be handled without relying on the row being in its list. The row variable must
    // not be used from here on.
    row.removeFromParent(true);   // the shop rebuilt meanwhile: the pack is still told
    rows.clear();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(requests(), std::vector<std::string>{R"(user.vip_gift_buy {"vip_lv":"3"})"});
    EXPECT_EQ(user()["gold"].toNumber(), 5000) << "no gold in the answer: the gold stays";
    EXPECT_EQ(user()["medal"].toNumber(), 500) << "a balance of the wrong kind stays";
    EXPECT_EQ(user()["score"].toNumber(), 2000);
    // The pack holds 5 marks, yet the balance stays at 7: balances come from the answer, while the
    // pack's contents serve just for the award pop-ups.
    EXPECT_EQ(user()["mark"].toNumber(), 7);
    EXPECT_EQ(user()["attrs"]["energy_extra"].toNumber(), 4);
    EXPECT_EQ(utils_count(user()["my_equips"]), 2) << "the items stay";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3) << "recounted from the answer's heroes";
    EXPECT_EQ(platform::Json::stringify(user()["attrs"]["vip_gift_buy"]), "[3]") << "the level as a number";
    const Log got = awards();
    // One pop-up per hero id, not per copy, so two of A_1003_4 make one award with the count 2;
    // the marks are the third.
    ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(world->log);
    EXPECT_NE(got[0].find("award avatar | "), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("| A_1002_3=1 | no append"), std::string::npos) << got[0];
    EXPECT_NE(got[1].find("| A_1003_4=2 | no append"), std::string::npos) << got[1];
    EXPECT_EQ(got[2].rfind("award mark | ", 0), 0u) << got[2];
    EXPECT_EQ(world->log.back(), "event update_vip_gift");
    EXPECT_EQ(*world->sounds, Log{"play skill2 0 0 1"});
}

TEST_F(ShopExchangeRowsGatewayTest, TheDefaultPackAnswerWritesTheGoldAndARefusalChangesNothing) {
    build<ItemVIPShopping>(pack(3, R"({"gold": 30000})")).onTRIGGERED_btn(nullptr);
    ASSERT_TRUE(waitForReplies());
    // 5000 held and 30000 from the pack. The default answer also brings heroes, so the count goes
    // from 3 to 5.
    EXPECT_EQ(user()["gold"].toNumber(), 35000);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 5);

    // An answer without data: the pack is still marked bought and told.
    player(3, 3, 50, 2);
    world->log.clear();
    gateway.scenario(ItemVIPShopping::BUY, R"({})");
    build<ItemVIPShopping>(pack(2, R"({"mark": 5})")).onTRIGGERED_btn(nullptr);
    // The second reply of this test, hence 2.
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(user()["gold"].toNumber(), 5000);
    EXPECT_EQ(platform::Json::stringify(user()["attrs"]["vip_gift_buy"]), "[2]");
    EXPECT_EQ(world->log.back(), "event update_vip_gift");

    world->log.clear();
    player(3, 3, 50, 2);
    // The refusal carries a gold value on purpose: a return code other than success must keep the
    // data from being applied. The wait is for the error event, as that is how a refusal is
    // announced.
    gateway.scenario(ItemVIPShopping::BUY, R"({"return_code": 9, "data": {"gold": 1}})");
    build<ItemVIPShopping>(pack(3)).onTRIGGERED_btn(nullptr);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") >= 1; }));
    EXPECT_EQ(user()["gold"].toNumber(), 5000);
    EXPECT_EQ(platform::Json::stringify(user()["attrs"]["vip_gift_buy"]), "[]");
    EXPECT_TRUE(world->log.empty()) << ::testing::PrintToString(world->log);
}

TEST_F(ShopExchangeRowsGatewayTest, TheGiftBoxHandsThePackToTheContentsPopUp) {
    const Value record = pack(4, R"({"gold": 1000, "avatar": {"A_1002_3": 1, "A_1003_4": 1}})");
    // The box stores the whole record globally and then asks for the screen; the pop-up reads its
    // contents from there.
    build<ItemVIPShopping>(record).onTRIGGERED_show(nullptr);
    EXPECT_EQ(world->log, Log{"screen center_shop_vip_gift 010 null"});
    EXPECT_EQ(GlobalData::s_vipGiftData["id"].toString(), "4");
    struct Case {
        const char* contents;
        std::vector<std::string> items;
    } cases[] = {
        {R"({"gold": 1000, "avatar": {"K1": 1, "K2": 2}})", {"gold 1000", "avatar {\"K1\":1}", "avatar {\"K2\":2}"}},
        {R"({"equip": {"E_1": 1}, "score": 5})", {"equip {\"E_1\":1}", "score 5"}},
        {"{}", {}},
        {"null", {}},
    };
    // Heroes are split into one entry per id, so that each gets its own line in the list, while a
    // plain number such as gold stays one entry. The order of the keys is kept, and an empty
    // object or null gives an empty list.
    for (const auto& c : cases) {
        const Value items = PanelVIPGifts::giftItems(platform::Json::parse(c.contents));
        std::vector<std::string> got;
        for (std::size_t i = 0; i < items.length(); ++i)
            got.push_back(items[i]["id"].toString() + " " + platform::Json::stringify(items[i]["data_base"]));
        EXPECT_EQ(got, c.items) << c.contents;
    }
}

// ---- Medal exchange ----

Value offer(const char* kind, const char* id, int medal, int vipNeed = 0, int oldMedal = 0) {
    // A hero offer has status true, an equipment offer false. With sort_3 at -1 the end time is a
    // duration in seconds, and an old price of 0 means no discount.
    return Value::newObject({{"id", id}, {"indexID_s", kind}, {"status", std::string(kind) == "avatar"},
                             {"medal", medal}, {"medal_old", oldMedal}, {"status_vip", vipNeed},
                             {"end_time", 3600}, {"sort_3", -1}});
}

// The limits are tested on both sides: medals equal to the price are enough, but as many heroes as
// the bag holds is already full. The VIP level counts for equipment alone; the hero offer asking
// for VIP 9 still gets its confirmation at level 0.
TEST_F(ShopExchangeRowsGatewayTest, AnExchangeChecksMedalsBagAndVipInOrderAndAsksFirst) {
    struct Case {
        const char* what;
        int vipLv, heroes, heroBag, items, medal;
        Value record;
        std::string dialog;   // the refusal's text, or "?" for the confirmation
    } cases[] = {
        {"medals equal to the price", 0, 3, 50, 2, 500, offer("avatar", "A_1002_3", 500), "?"},
        {"one medal short", 0, 3, 50, 2, 499, offer("avatar", "A_1002_3", 500), "Too few medals"},
        {"heroes as many as the bag", 0, 5, 5, 2, 500, offer("avatar", "A_1002_3", 100), "Hero bag full"},
        {"one hero fewer", 0, 4, 5, 2, 500, offer("avatar", "A_1002_3", 100), "?"},
        {"a hero offer is never refused for VIP", 0, 3, 50, 2, 500, offer("avatar", "A_1002_3", 100, 9), "?"},
        {"equipment asking VIP 3 at VIP 2", 2, 3, 50, 2, 500, offer("equip", "E_1101_3", 100, 3), "Item needs VIP 3"},
        {"equipment at its VIP level, store full", 3, 3, 50, 3, 500, offer("equip", "E_1101_3", 100, 3), "Item bag full"},
        {"equipment without a VIP level", 0, 3, 50, 2, 500, offer("equip", "E_1101_3", 100), "?"},
    };
    for (const auto& c : cases) {
        player(c.vipLv, c.heroes, c.heroBag, c.items);
        // Has to follow player(), which sets 500 medals.
        GlobalData::s_mUserData.set("medal", c.medal);
        world->dialogs.clear();
        build<ItemExchange>(c.record).onTRIGGERED_to(nullptr);
        ASSERT_EQ(world->dialogs.size(), 1u) << c.what;
        const auto& d = world->dialogs[0];
        if (c.dialog == "?") {
            EXPECT_NE(d.plain().find("for " + c.record["medal"].toString() + " medals?"), std::string::npos) << c.what << d.plain();
            // The confirmation is turned down, so the request counter at the end stays at 0 for
            // offers as well as refusals.
            d.press("no");
        } else {
            EXPECT_NE((d.title + "|" + d.plain()).find(c.dialog), std::string::npos) << c.what << ": " << d.plain();
        }
    }
    EXPECT_EQ(sends(), 0) << "refusals and every \"no\" send nothing";
    EXPECT_TRUE(requests().empty());
}

TEST_F(ShopExchangeRowsGatewayTest, AnExchangeReplacesMedalsAndHeroesAndARefusalChangesNothing) {
    auto& row = build<ItemExchange>(offer("avatar", "A_1301_3", 300));
    row.onTRIGGERED_to(nullptr);
    ASSERT_EQ(world->dialogs.size(), 1u);
    world->dialogs[0].press("ok");
    ASSERT_TRUE(waitForReplies());
    // The request names the balance before the exchange, 500, beside the price of 300.
    EXPECT_EQ(requests(), std::vector<std::string>{
                              R"(user.medal_exchange {"exch_type":"avatar","exch_id":"A_1301_3","medal":500,"need_medal":300})"});
    // 500 - 300, as written in the answer.
    EXPECT_EQ(user()["medal"].toNumber(), 200);
    EXPECT_EQ(utils_count(user()["avatars"]), 4) << "the collection is the answer's";
    EXPECT_TRUE(user()["avatars"].has("A_1301_3|4"));
    // The collection is replaced and not merged, so a hero who is not in the answer is gone
    // afterwards. The count has to follow, which is checked below.
    EXPECT_FALSE(user()["avatars"].has("A_1001_5|0"));
    EXPECT_EQ(utils_count(user()["my_equips"]), 2) << "a hero exchange leaves the items";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 4);
    ASSERT_EQ(awards().size(), 1u);
    EXPECT_EQ(awards()[0].rfind("award avatar | ", 0), 0u) << awards()[0];
    EXPECT_EQ(*world->sounds, Log{"play sound05 0 0 1"});

    player(3, 3, 50, 2);
    world->dialogs.clear();
    world->log.clear();
    // The award of the first exchange is still up, so the refusal is checked by an unchanged
    // number and not by an empty list.
    const auto shownBefore = awards().size();
    // A refusal that would empty medals and heroes if its data were applied.
    gateway.scenario(ItemExchange::EXCHANGE, R"({"return_code": 11, "data": {"medal": 0, "avatars": {}}})");
    build<ItemExchange>(offer("avatar", "A_1301_3", 300)).onTRIGGERED_to(nullptr);
    world->dialogs[0].press("ok");
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") >= 1; }));
    EXPECT_EQ(user()["medal"].toNumber(), 500);
    EXPECT_EQ(utils_count(user()["avatars"]), 3);
    EXPECT_EQ(awards().size(), shownBefore) << "no award for a refusal";
}

TEST_F(ShopExchangeRowsGatewayTest, ADiscountedOfferShowsItsTimeLeftByItsKindOfEnd) {
    struct Case {
        int sort3;
        double end;
        double left;
    } cases[] = {{-1, 3600, 3600}, {0, kNow + 90, 90}, {2, kNow - 10, -10}};
    // With sort_3 at -1 the end time already is the time left; with 0 and 2 it is a moment, and
    // the clock is subtracted. A moment 10 seconds ago gives -10, so callers get a negative value
    // and not 0.
    for (const auto& c : cases) {
        Value o = offer("avatar", "A_1002_3", 100, 0, 200);
        o.set("sort_3", c.sort3);
        o.set("end_time", c.end);
        EXPECT_DOUBLE_EQ(ItemExchange::secondsLeft(o, kNow), c.left) << c.sort3;
    }
    auto& plain = build<ItemExchange>(offer("equip", "E_1101_3", 100));
    // An old price of 0 leaves out the sale tag; the same offer with 200 in the old price has it,
    // together with the text for the time left.
    EXPECT_FALSE(plain.mSale);
    EXPECT_FALSE(plain.mVip) << "no VIP level, no badge";
    auto& discounted = build<ItemExchange>(offer("avatar", "A_1002_3", 100, 0, 200));
    EXPECT_TRUE(discounted.mSale);
    ASSERT_TRUE(discounted.mTxt_time);
    EXPECT_DOUBLE_EQ(discounted.width(), 580);
    EXPECT_DOUBLE_EQ(discounted.height(), 110);
}

// ---- Mystery shop ----

Value goods(const char* data, const char* pay, int isBuy = -1) {
    // An isBuy of -1 means still for sale. Any index from 0 up means bought, so a test for a
    // non-zero value would miss the first one.
    return Value::newObject({{"data", platform::Json::parse(data)}, {"pay", platform::Json::parse(pay)}, {"isBuy", isBuy},
                             {"s_type", "normal"}, {"index", 0}, {"time", 1772359200000.0}});
}

// A balance equal to the price is enough, one unit less is not: 5000 gold buy at 5000 and fail at
// 5001. Without a currency the price is 0 and the confirmation still comes up.
TEST_F(ShopExchangeRowsGatewayTest, AMysteryItemIsBoughtOnlyWhileForSaleAndWithTheBalanceItCosts) {
    struct Case {
        const char* what;
        Value record;
        bool bought;
        int price;
        std::string dialog;   // a refusal's text, or "?" for the confirmation
    } cases[] = {
        {"the first bought index", goods(R"({"gold": 10})", R"({"coin": 5})", 0), true, 5, ""},
        {"gold equal to the balance", goods(R"({"avatar_soul": {"A_1002_3": 5}})", R"({"gold": 5000})"), false, 5000, "?"},
        {"gold one above", goods(R"({"avatar_soul": {"A_1002_3": 5}})", R"({"gold": 5001})"), false, 5001, "Not enough gold"},
        {"coins equal", goods(R"({"gold": 10})", R"({"coin": 100})"), false, 100, "?"},
        {"coins one above", goods(R"({"gold": 10})", R"({"coin": 101})"), false, 101, "Spend 101 coins?"},
        {"no price at all", goods(R"({"gold": 10})", "{}"), false, 0, "?"},
    };
    GlobalLanguageStr::setText("10023", "Not enough gold");
    for (const auto& c : cases) {
        world->dialogs.clear();
        auto& row = build<ItemSoulShop>(c.record);
        EXPECT_EQ(row.isBought(), c.bought) << c.what;
        EXPECT_EQ(row.price(), c.price) << c.what;
        EXPECT_EQ(row._btn->visible(), !c.bought) << c.what;
        // The handler is called even for a bought item whose button is hidden, so the handler
        // itself has to refuse, and it does so without a dialog.
        row.btn_Triggered(nullptr);
        if (c.dialog.empty()) {
            EXPECT_TRUE(world->dialogs.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(world->dialogs.size(), 1u) << c.what;
        const auto& d = world->dialogs[0];
        if (c.dialog == "?") {
            // A confirmation has both buttons, which sets it apart from a plain notice.
            EXPECT_TRUE(d.group && d.group->ok && d.group->no) << c.what;
            d.press("no");
        } else {
            EXPECT_NE((d.title + "|" + d.plain()).find(c.dialog), std::string::npos) << c.what << ": " << d.plain();
        }
    }
    EXPECT_EQ(sends(), 0) << "refusals and \"no\" send nothing";
    // A soul offer's summary holds the souls held and those one exchange needs, from the kind's
    // column of the exchange table (an item of 3 stars: 30; the hero column says 20 there).
    GlobalData::s_mUserData.set("equip_soul", Value::newObject({{"E_1101_3", 7}}));
    // The columns differ on purpose: at index 3 the items need 30 and the heroes 20, so a look
    // into the wrong column would show in the text.
    GlobalData::s_mConfig_simple.set("soul_exchange", platform::Json::parse(R"({"avatar": [0, 5, 10, 20], "equip": [0, 10, 20, 30]})"));
    world->dialogs.clear();
    build<ItemSoulShop>(goods(R"({"equip_soul": {"E_1101_3": 5}})", R"({"gold": 10})")).btn_Triggered(nullptr);
    ASSERT_EQ(world->dialogs.size(), 1u);
    EXPECT_NE(world->dialogs[0].plain().find(" 7 30"), std::string::npos) << world->dialogs[0].plain();
}

TEST_F(ShopExchangeRowsGatewayTest, AMysteryPurchaseMergesTheAnswerAndTellsTheShopItsBoughtList) {
    auto& row = build<ItemSoulShop>(goods(R"({"avatar_soul": {"A_1301_3": 5}})", R"({"gold": 2000})"));
    row.btn_Triggered(nullptr);
    ASSERT_EQ(world->dialogs.size(), 1u);
    world->dialogs[0].press("ok");
    ASSERT_TRUE(waitForReplies());
    // Kind, index and time go back as they stood in the record, so the server can tell which offer
    // of which stock is meant.
    EXPECT_EQ(requests(), std::vector<std::string>{
                              R"(user.mystery_shop_buy {"s_type":"normal","index":0,"time":1772359200000})"});
    // 5000 - 2000.
    EXPECT_EQ(user()["gold"].toNumber(), 3000);
    // The souls are merged key by key: the new hero's 5 are added and the 12 of the other hero
    // stay. The soul exchange below differs, as its answer replaces the souls whole.
    EXPECT_EQ(user()["avatar_soul"]["A_1301_3"].toNumber(), 5);
    EXPECT_EQ(user()["avatar_soul"]["A_1002_3"].toNumber(), 12) << "souls of other heroes stay";
    ASSERT_EQ(awards().size(), 1u);
    EXPECT_EQ(awards()[0].rfind("award avatar_soul | Bought ", 0), 0u) << awards()[0];
    // The event carries the bought list, so the shop can redraw its entries from it.
    EXPECT_EQ(world->log.back(), R"(event update_soulshop_list {"b":[1,0]})");
}

// ---- Soul exchange ----

Value souls(const char* id, int current, int need) {
    // The status is worked out here by the rule the rows are tested for: reached means current >=
    // need.
    return Value::newObject({{"id", id}, {"name", "Bo"}, {"current", current}, {"need", need}, {"star", 3}, {"status", current >= need}});
}

// The row holds either the button or the text, never both: at 30 of 30 the button, at 29 the text.
// More souls than needed still show the true number, "31/30".
TEST_F(ShopExchangeRowsGatewayTest, ASoulRowOffersTheExchangeExactlyWhenTheSoulsReachTheNeed) {
    struct Case {
        int current;
        bool full;
    } cases[] = {{30, true}, {29, false}, {31, true}, {0, false}};
    for (const auto& c : cases) {
        // This constructor takes the kind of row, so the row is made here instead of by build()'s
        // default.
        auto& row = build<ItemSoulExchange>(souls("A_1002_3", c.current, 30), std::make_shared<ItemSoulExchange>(ItemSoulExchange::AVATAR));
        EXPECT_EQ(row.mStatus_full, c.full) << c.current;
        EXPECT_EQ(static_cast<bool>(row.mBtn), c.full) << c.current;
        EXPECT_EQ(static_cast<bool>(row.mTxt), !c.full) << c.current;
        ASSERT_TRUE(row.mPlan_txt);
        EXPECT_EQ(row.mPlan_txt->text(), std::to_string(c.current) + "/30");
        if (c.full) {
            EXPECT_DOUBLE_EQ(row.mBtn->y(), 29) << "(105 - 47 + 1) / 2 truncated";
        }
        EXPECT_DOUBLE_EQ(row.width(), 488);
    }
}

TEST_F(ShopExchangeRowsGatewayTest, ASoulExchangeChecksItsBagAndTheAnswerReplacesCollectionAndSouls) {
    struct Case {
        const char* what;
        // Points to the static description of the hero or the item kind, which holds the command
        // and the event; one row class serves both.
        const ItemSoulExchange::Twin* twin;
        int heroes, heroBag, items;
        bool sent;
    } cases[] = {
        {"heroes as many as the bag", &ItemSoulExchange::AVATAR, 5, 5, 0, false},
        {"one hero fewer", &ItemSoulExchange::AVATAR, 4, 5, 3, true},
        {"items as many as the store", &ItemSoulExchange::EQUIP, 5, 5, 3, false},
        {"one item fewer", &ItemSoulExchange::EQUIP, 5, 5, 2, true},
    };
    // Runs on over the cases, since waitForReplies counts from the start of the test.
    int sent = 0;
    // Each kind checks its own bag only: the hero exchange goes through with a full item store (3
    // of 3), the item exchange with a full hero bag (5 of 5). As many as the bag holds is full,
    // one fewer is not.
    for (const auto& c : cases) {
        player(0, c.heroes, c.heroBag, c.items);
        world->dialogs.clear();
        const char* id = c.twin == &ItemSoulExchange::AVATAR ? "A_1301_3" : "E_1101_3";
        build<ItemSoulExchange>(souls(id, 30, 30), std::make_shared<ItemSoulExchange>(*c.twin)).mBtn_Triggerd(nullptr);
        // A full bag is the one case with a dialog; otherwise the request goes out without a
        // confirmation, unlike the medal exchange.
        EXPECT_EQ(world->dialogs.empty(), c.sent) << c.what;
        if (c.sent) {
            ++sent;
            ASSERT_TRUE(waitForReplies(sent)) << c.what;
        }
        EXPECT_EQ(sends(), sent) << c.what;
    }
    EXPECT_EQ(requests(), (std::vector<std::string>{R"(user.soul_exchange_avatar {"aid":"A_1301_3"})",
                                                    R"(user.soul_exchange_equip {"eid":"E_1101_3"})"}));
    // The last answer replaced the items and the item souls whole.
    EXPECT_EQ(platform::Json::stringify(user()["equip_soul"]), R"({"E_1101_3":0,"E_1103_4":6})");
    // The player had two items before; the answer's collection has one, and it took the place of
    // both.
    EXPECT_EQ(utils_count(user()["my_equips"]), 1);
    const Log got = awards();
    // Both purchases' awards are still listed, the hero's first, since the user is replaced
    // between cases but the pop-ups are not.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].rfind("award avatar | Made ", 0), 0u) << got[0];
    EXPECT_NE(got[1].find("| E_1101_3=1 | no append"), std::string::npos) << got[1];
    EXPECT_EQ(world->log.back(), "event update_equipsoul_list");
}


// ---- The gift contents pop-up ----

namespace gifts {

using com::pelvan::game::ui::element::ItemVIPGift;

// A hero's picture sits 5 higher than the others, and heroes and items are scaled to 0.8, while
// the gold picture keeps its size. The text starts at 110 for the three kinds, so the lines of a
// list align.
TEST_F(ShopExchangeRowsGatewayTest, AGiftItemPlacesItsPictureByKind) {
    // 520 wide, the width expected of the finished item below.
    world->assets->addTexture(ItemVIPGift::BG, engine::textures::Texture::fromColor(520, 100, 0xFFE8D8B0));
    struct Case {
        const char* type;
        const char* value;
        double x, y, scale;
    } cases[] = {
        {"avatar", R"({"A_1002_3": 1})", 10, 5, 0.8},
        {"equip", R"({"E_1101_3": 1})", 10, 10, 0.8},
        {"gold", "1000", 10, 10, 1},
    };
    for (const auto& c : cases) {
        auto& item = build<ItemVIPGift>(Value::newObject({{"id", c.type}, {"data_base", platform::Json::parse(c.value)}}));
        ASSERT_TRUE(item.mPicture) << c.type;
        EXPECT_DOUBLE_EQ(item.mPicture->x(), c.x) << c.type;
        EXPECT_DOUBLE_EQ(item.mPicture->y(), c.y) << c.type;
        EXPECT_DOUBLE_EQ(item.mPicture->scaleX(), c.scale) << c.type;
        EXPECT_DOUBLE_EQ(item.mPicture->scaleY(), c.scale) << c.type;
        ASSERT_TRUE(item.mTxt_msg);
        EXPECT_DOUBLE_EQ(item.mTxt_msg->x(), 110) << c.type;
        EXPECT_DOUBLE_EQ(item.width(), 520) << c.type;
    }
}

TEST_F(ShopExchangeRowsGatewayTest, TheContentsListStandsAtTheSamePlaceInThePopUpWhateverTheStageWidth) {
    world->assets->addTexture(PanelVIPGifts::BG, engine::textures::Texture::fromColor(640, 560, 0xFFE8D8B0));
    // Has to be set before the pop-up is made, which takes its contents from here. Gold and two
    // heroes make the three entries expected below.
    GlobalData::s_vipGiftData = pack(3, R"({"gold": 1000, "avatar": {"A_1002_3": 1, "A_1003_4": 1}})");
    // One stage as wide as the background and one wider. The expected places are relative to the
    // pop-up, so they must come out the same for both.
    for (double stage : {640.0, 760.0}) {
        GlobalData::s_mStageWidth = stage;
        auto popUp = std::make_shared<PanelVIPGifts>();
        gpu.stage->addChild(popUp);
        // Frames are run so that the pop-up can build itself and lay out its list before they are
        // read.
        for (int i = 0; i < 3; ++i) gpu.engine->advanceTime(0.016);
        ASSERT_TRUE(popUp->mList) << stage;
        EXPECT_DOUBLE_EQ(popUp->mList->x(), 52) << stage;
        EXPECT_DOUBLE_EQ(popUp->mList->y(), 120) << stage;
        EXPECT_DOUBLE_EQ(popUp->mList->height(), 340) << stage;
        EXPECT_DOUBLE_EQ(popUp->mList->width(), 600) << stage;
        ASSERT_TRUE(popUp->mList->dataProvider()) << stage;
        EXPECT_EQ(popUp->mList->dataProvider()->length(), 3u) << stage;
        ASSERT_TRUE(popUp->_close);
        // 245 + 30 = 275, reckoned from the background's width of 640 and not from the stage's, so
        // it stays at 275 on the 760 wide stage.
        EXPECT_DOUBLE_EQ(popUp->_close->x(), (640 - 150) / 2 + 30) << stage;
        EXPECT_DOUBLE_EQ(popUp->_close->y(), 560 - 105) << stage;
        popUp->removeFromParent(true);
    }
    // The width is static and would otherwise carry into the tests that follow.
    GlobalData::s_mStageWidth = TaskRowWorld::kStageWidth;
}

}  // namespace gifts

}  // namespace
