// The fragment-hunt row against the local test gateway: what a set's row shows (distinct pieces
// held of the id's piece count, the action and its glow, the name's place per edition), the hunt's
// tests in their order (energy, hero bag, equipment bag) and the record it hands on, the compose
// request with its equipment-bag test, and the answer: the sets and items merged into the player
// record, the sound, the award pop-up and the list refresh, also for an answer without data and
// after the row left its list; an error code changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/ui/element/ItemFragment.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"
#include "platform/media/RecordingSound.h"
#include "support/PumpUntil.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::element::ItemFragment;

// The gateway is started with this same instant in milliseconds (1765990000000), so the client's
// clock and the server's agree. Change both together, or the energy that player() computes from
// kNow drifts from what the server sees.
constexpr double kNow = 1'765'990'000;   // seconds
constexpr const char* kListEvent = "update_fragment_list";

// Each test gets its own gateway log, world and row. The tests read results from three places: the
// world's logs and dialogs, the global player record, and the gateway's request log.
class ItemFragmentGatewayTest : public testing_net::GatewayTest {
protected:
    ItemFragmentGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    void SetUp() override {
        GatewayTest::SetUp();
        world.emplace();
        serveDefaultReplies({ItemFragment::COMPOSE});
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"20432", "Compose"}, {"20433", "Hunt"}, {"20098", "Hunt energy"}})
            GlobalLanguageStr::setText(id, words);
        using engine::textures::Texture;
        for (const char* name : {"UI_btn_normalFun_0000", "EQ_1101_30000", "UI_tag_6_0000", "button_glow0000", "button_glow0001"})
            world->assets->addTexture(name, Texture::fromColor(110, 110, 0xFF806040));
        // Only E_1101_3 has an entry here, and its name is the text the row must show. E_1103_4 is
        // in the player's pieces but not in this table, so the hunt test also builds a row for a
        // set without an entry.
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1101_3", Value::newObject({{"id", "E_1101_3"}, {"name", "Steel Sword"}, {"pl", Value::newArray()}})}});
        com::pelvan::game::command::equip::EquipManager::clear();
        // The sound is replaced by one that writes into world->sounds, which lets the compose test
        // compare the exact play call.
        com::pelvan::sound::SoundManager::soundLib["drop"] =
            std::make_shared<platform::media::RecordingSound>("drop", 100, world->sounds);
        // The refresh event goes into the same log as opened screens. Comparing the whole log
        // therefore proves both that the event came once and that no screen opened beside it.
        GlobalData::s_mEventDispatcher->addEventListener(
            kListEvent, engine::events::Listener([this] { world->log.push_back("event update_fragment_list"); }));
        // The default player has room everywhere: 5 energy, 3 of 50 heroes, 2 of 3 items. Tests
        // that need a full bag or less energy call player() again, which replaces the whole
        // record.
        player(5, 3, 50, 2);
    }
    // The row leaves the stage while the world still exists, then the world goes, and the gateway
    // comes last. The edition flag is static and the first test sets it, so it is put back here,
    // where it is reached even when an assertion ends that test early.
    void TearDown() override {
        if (row) row->removeFromParent(true);
        row.reset();
        world.reset();
        com::pelvan::global::MainConfig::s_isEnglish = false;
        com::pelvan::game::command::equip::EquipManager::clear();
        GatewayTest::TearDown();
    }

    // `energy` points refilled (ten minutes each) of ten; `heroes` of `heroBag`; `items` of `itemBag`.
    void player(double energy, int heroes, int heroBag, int items, int itemBag = 3) {
        // The first entry of equip_config is the size of the item bag, 3 unless the caller passes
        // another.
        GlobalData::s_mConfig_simple = Value::newObject({{"capacity_config", Value::newArray({10, 10, 0, 2, 5, 10, 50})},
                                                         {"equip_config", Value::newArray({itemBag})}});
        Value avatars = Value::newObject();
        for (int i = 0; i < heroes; ++i) avatars.set(std::to_string(100 + i), Value::newObject({{"aid", "A_1001_5"}}));
        // Item keys count up from "7", so "7" exists as soon as one item is held. The compose test
        // relies on that key to see that held items survive the merge.
        Value equips = Value::newObject();
        for (int i = 0; i < items; ++i) equips.set(std::to_string(7 + i), Value::newObject({{"eid", "E_1001_3"}}));
        // Energy is stored as a moment in milliseconds, not as a number of points: the further
        // back it lies, the more has refilled. For 5 points it is 5 * 600 = 3000 seconds before
        // kNow, that is 1765987000000; for 0 points it is kNow itself.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001},
             {"lv", 20},
             {"coin", 1000},
             {"records", Value::newObject({{"fragment_energy_times", 0}})},
             {"avatars", avatars},
             {"my_equips", equips},
             {"attrs", Value::newObject({{"avatar_len", heroBag}, {"fragment_energy", (kNow - energy * 600) * 1000}})},
             {"fragment", Value::newObject({{"equips", Value::newObject({{"E_1101_3", Value::newArray({1, 1, 1})},
                                                                         {"E_1103_4", Value::newArray({0, 3, 0, 1})}})}})}});
        GlobalData::s_recountAvatars();
    }
    // The record a row is given. Each position of data_base is one piece and its value the copies
    // held, so {0, 3, 0, 1} means three of the second piece and one of the fourth.
    static Value set(const char* id, std::vector<int> counts) {
        Value list = Value::newArray();
        for (int c : counts) list.push(c);
        return Value::newObject({{"id", id}, {"data_base", list}});
    }
    // The previous row is removed and disposed first, so the returned reference holds only until
    // the next build() or the end of the test.
    ItemFragment& build(const Value& record) {
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemFragment>();
        row->setData(record);
        return *row;
    }
    int sends() const { return countEvents(SendAndSelect::EVENT_SEND); }
    // The replies are counted from the start of the test, so this waits properly for the first one
    // only. After that it returns at once, and a second request needs another condition to wait
    // on.
    bool waitForReply() { return zavtest::pumpUntil([&] { return countEvents(SendAndSelect::EVENT_RE) >= 1; }); }
    std::vector<std::string> requests() {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            Value params = Value::newObject();
            // The actionID is left out, so the expected text names just the method and the
            // parameters that belong to the request.
            for (const auto& [k, v] : log[i]["envelope"]["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(log[i]["envelope"]["method"].toString() + " " + platform::Json::stringify(params));
        }
        return out;
    }
    // The award pop-up shown: "type | message | item", or "" for none.
    std::string award() {
        // Any missing link (no game object, no pop-up manager, or content of another type) gives
        // "", so a test that searches this text fails with a readable message instead of crashing.
        const auto& game = GlobalData::s_mGameClassObject;
        if (!game || !game->mPopUpContentManager) return {};
        auto tips = std::dynamic_pointer_cast<com::pelvan::game::ui::panel::PanelAwardTips>(game->mPopUpContentManager->getContent());
        if (!tips) return {};
        return tips->mType + " | " + tips->mMsg + " | " + testing_awards::ScreenLog::describe(tips->mAwardItem) +
               (tips->mAddMsg ? "" : " | no append");
    }
    // Reads the player's record, not the record given to the row. The two are built separately, so
    // a change seen here comes from the merge.
    std::string counts(const char* id) { return platform::Json::stringify(GlobalData::s_userData()["fragment"]["equips"][id]); }

    zavtest::RecordingEngine gpu;
    std::optional<TaskRowWorld> world;
    std::shared_ptr<ItemFragment> row;
};

// All the row's signs follow the number of non-zero entries. {1, 0, 2} has two, so "2/3", badge 2
// and "Hunt"; {1, 1, 2} has three, so "3/3", "Compose" and the glow.
TEST_F(ItemFragmentGatewayTest, TheRowShowsDistinctPiecesHeldAndTheActionTheyAllow) {
    struct Case {
        std::vector<int> pieces;
        std::string strip;
        int badge;
        bool complete;
        std::string label;
    } cases[] = {
        {{1, 0, 2}, "2/3", 2, false, "Hunt"},
        {{1, 1, 2}, "3/3", 3, true, "Compose"},
        {{5, 0, 0}, "1/3", 1, false, "Hunt"},   // copies of one piece count once
        {{0, 0, 0}, "0/3", 0, false, "Hunt"},
    };
    for (const auto& c : cases) {
        ItemFragment& r = build(set("E_1101_3", c.pieces));
        const std::string what = c.strip + (c.complete ? " complete" : "");
        ASSERT_TRUE(r.countText() && r.button()) << what;
        EXPECT_EQ(r.countText()->text(), c.strip) << what;
        EXPECT_EQ(r.badgeCount(), c.badge) << what;
        EXPECT_EQ(r.isComplete(), c.complete) << what;
        EXPECT_EQ(r.button()->text(), c.label) << what;
        EXPECT_EQ(static_cast<bool>(r.button()->glowMc()), c.complete) << "the glow only on a complete set: " << what;
        EXPECT_EQ(r.nameText()->text(), "Steel Sword");
        EXPECT_DOUBLE_EQ(r.width(), 155);
        EXPECT_DOUBLE_EQ(r.height(), 155);
    }
    // The row here is still the last one of the loop, built for the default edition. The English
    // flag is then set before the next build, because the comparison needs a row created under it.
    EXPECT_DOUBLE_EQ(row->nameText()->x(), -19);
    com::pelvan::global::MainConfig::s_isEnglish = true;
    EXPECT_DOUBLE_EQ(build(set("E_1101_3", {1, 0, 2})).nameText()->x(), -13) << "the English edition";
    EXPECT_FALSE(build(Value::newObject({{"id", "E_1101_3"}, {"data_base", Value::null()}})).isComplete())
        << "counts that are no list never compose";
}

// The first case breaks all three limits at once and still expects the energy dialog alone, which
// fixes the order. The second has exactly 2 energy and gets past that test, so 2 is enough and 1
// is not.
TEST_F(ItemFragmentGatewayTest, AHuntTestsEnergyThenTheHeroBagThenTheItemBagAndHandsOnTheRecord) {
    struct Case {
        const char* what;
        double energy;
        int heroes, heroBag, items;
        std::string dialog;   // the title of the one dialog, or "" when the list opens
    } cases[] = {
        {"too little energy, both bags full", 1, 5, 5, 3, "Hunt energy"},
        {"both bags full", 2, 5, 5, 3, "Hero bag full"},
        {"the item bag full", 5, 3, 50, 3, "Item bag full"},
        {"room everywhere", 5, 3, 50, 2, ""},
    };
    for (const auto& c : cases) {
        player(c.energy, c.heroes, c.heroBag, c.items);
        world->dialogs.clear();
        world->log.clear();
        // Both globals are reset for each case, so a value left by an earlier one can't pass for a
        // result. 99 is a hero count that no case uses, which makes a write by the row visible.
        GlobalData::s_fragment_data = Value::null();
        GlobalData::s_userData_avatarNum(99);
        Value record = set("E_1103_4", {0, 3, 0, 1});
        build(record).onTRIGGERED_btn(nullptr);
        if (c.dialog.empty()) {
            EXPECT_TRUE(world->dialogs.empty()) << c.what;
            EXPECT_EQ(world->log, Log{"screen center_pvp_fragment 010 null"}) << c.what;
            // The mark is set after the hand-over. It can show up in the global only if both refer
            // to the same object.
            record.set("marked", 1);
            EXPECT_EQ(GlobalData::s_fragment_data["marked"].toNumber(), 1) << "the row's own record, not a copy";
        } else {
            ASSERT_EQ(world->dialogs.size(), 1u) << c.what;
            EXPECT_EQ(world->dialogs[0].title, c.dialog) << c.what;
            EXPECT_TRUE(world->log.empty()) << c.what;
            EXPECT_TRUE(GlobalData::s_fragment_data.isNullish()) << c.what;
        }
        // Past the energy test the hero count is written, also when a bag then stops the hunt.
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), c.energy < 2 ? 99 : c.heroes) << c.what;
    }
    EXPECT_EQ(sends(), 0) << "a hunt sends nothing itself";
}

TEST_F(ItemFragmentGatewayTest, ComposingMergesTheAnswerAndIsRefusedWithAFullItemBag) {
    player(0, 5, 5, 2);   // no energy and a full hero bag do not matter to composing
    build(set("E_1101_3", {1, 1, 1})).onTRIGGERED_btn(nullptr);
    EXPECT_TRUE(world->dialogs.empty());
    EXPECT_EQ(sends(), 1);
    // The row is disposed between request and answer, so everything checked below must happen
    // without a row in the list.
    row->removeFromParent(true);   // the list rebuilt meanwhile: the item is still told
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(requests(), std::vector<std::string>{R"(user.compose_fragment {"eid":"E_1101_3"})"});
    EXPECT_EQ(counts("E_1101_3"), "[0,0,0]");
    EXPECT_EQ(counts("E_1103_4"), "[0,3,0,1]") << "sets the answer does not name stay";
    // This refers to the items of the present record, so it is read before player() puts a new
    // record in place further down.
    const Value& items = GlobalData::s_userData()["my_equips"];
    EXPECT_EQ(items["50231"]["eid"].toString(), "E_1101_3");
    EXPECT_EQ(items["7"]["eid"].toString(), "E_1001_3") << "the items held stay";
    // Only the start and the end of the pop-up's text are compared; the message between them is
    // left open.
    EXPECT_EQ(award().rfind("equip | ", 0), 0u) << award();
    EXPECT_NE(award().find("| E_1101_3=1 | no append"), std::string::npos) << award();
    EXPECT_EQ(world->log, Log{"event update_fragment_list"});
    EXPECT_EQ(*world->sounds, Log{"play drop 0 0 1"});

    // As many items as the bag holds: refused before sending.
    player(0, 5, 5, 3);
    build(set("E_1101_3", {1, 1, 1})).onTRIGGERED_btn(nullptr);
    ASSERT_EQ(world->dialogs.size(), 1u);
    EXPECT_EQ(world->dialogs[0].title, "Item bag full");
    // The count is still the 1 from the first compose, so the refused one sent nothing.
    EXPECT_EQ(sends(), 1);
}

TEST_F(ItemFragmentGatewayTest, AnAnswerWithoutDataStillTellsTheItemAndAnErrorChangesNothing) {
    gateway.scenario(ItemFragment::COMPOSE, R"({"data": {}})");
    build(set("E_1101_3", {1, 1, 1})).onTRIGGERED_btn(nullptr);
    ASSERT_TRUE(waitForReply());
    // With no sets in the answer the pieces keep their old counts, yet the pop-up and the refresh
    // still come. The item told is therefore taken from the request's set and not from the answer.
    EXPECT_EQ(counts("E_1101_3"), "[1,1,1]");
    EXPECT_NE(award().find("E_1101_3=1"), std::string::npos) << award();
    EXPECT_EQ(world->log, Log{"event update_fragment_list"});

    world->log.clear();
    // The refusal deliberately carries zero counts for the set. If the data were merged in spite
    // of the return code, the next check would read [0,0,0].
    gateway.scenario(ItemFragment::COMPOSE, R"({"return_code": 3, "data": {"fragment": {"E_1101_3": [0, 0, 0]}}})");
    build(set("E_1101_3", {1, 1, 1})).onTRIGGERED_btn(nullptr);
    // waitForReply() would be satisfied by the first answer already, so this waits for the error
    // event instead.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") >= 1; }));
    EXPECT_EQ(counts("E_1101_3"), "[1,1,1]") << "a refusal writes nothing";
    EXPECT_TRUE(world->log.empty()) << "no refresh";
}

TEST_F(ItemFragmentGatewayTest, ThePictureOpensTheSetsInfoWithTheRecord) {
    // The logged record includes the counts, so the info screen receives the whole record and not
    // just the id.
    build(set("E_1101_3", {1, 0, 2})).picture()->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(world->log, Log{"screen center_pvp_chip_info 010 id=E_1101_3,data_base=1,0,2"});
}

}  // namespace
