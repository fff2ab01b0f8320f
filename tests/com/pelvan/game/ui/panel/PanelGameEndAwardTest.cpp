// The fight result screen on the router: the story view applied to the player record (a table of
// fight replies, with a dump of the record), the reward texts, the drops and their reveal grid,
// the tap table and the taps that leave, the button row by level, the automatic repeat on the
// manual clock and the assisting player's page with its friend request.
#include <gtest/gtest.h>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"

#include <functional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ItemEquipAward.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/game/ui/panel/PveStageFixture.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/net/RpcTransport.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/media/RecordingSound.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace pvestage {
namespace {

using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::ui::map::GameMapLayer;
using com::pelvan::game::ui::panel::PanelGameEndAward;
using Mode = PanelGameEndAward::TapMode;
using Step = PanelGameEndAward::TapStep;

// Keeps every request the screen sends.
class KeepingTransport : public com::pelvan::net::RpcTransport {
public:
    // Keeps the request and drops both handlers, so no reply comes back. A test therefore sees the
    // screen as it stands right after sending, and nothing a reply would trigger can blur the
    // result.
    void callService(const Value& rpcData, Handler, Handler) override { calls.push_back(rpcData); }
    std::vector<Value> calls;
    // Gives the method names in sending order. Tests compare the whole list, so a second or an
    // unexpected request fails them as well as a missing one.
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const Value& c : calls) out.push_back(c["method"].toString());
        return out;
    }
};

// Turns a value into JSON text, so that a whole branch of the player record can be compared in one
// check: an extra, missing or changed key shows up in the text.
std::string dump(const Value& v) { return platform::Json::stringify(v); }

// Prepares the stage "M_1_3" of chapter "M_1" as just fought on the normal difficulty, without a
// helper, and opens the result screen through the router. The screen reads its input from statics,
// so a test sets those first, then calls `open`, then reads the record, the screen's fields or the
// recorded requests.
struct ResultScreenTest : PveStageTest {
    std::shared_ptr<KeepingTransport> transport = std::make_shared<KeepingTransport>();
    std::vector<std::string> sounds;
    std::vector<std::string> stageGame;

    // Sets short texts under the ids the page looks up, so that tests can search for words such as
    // "Gold: 200 ". A text with @0 takes a value: " (encounter@0)" filled with " +50" reads "
    // (encounter +50)".
    ResultScreenTest() {
        routertest::PanelRegistry::register_("PanelGameEndAward",
                                             [](const Value&) { return std::make_shared<PanelGameEndAward>(); });
        com::pelvan::game::ui::element::ItemAvatarAward::registerRow();
        com::pelvan::game::ui::element::ItemEquipAward::registerRow();
        com::pelvan::net::SendAndSelect::setTransport(transport);
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20111", "Gold: "}, {"20112", "Experience: "}, {"20113", "To next: "}, {"20229", " (first)"},
                 {"20207", " (encounter@0)"}, {"20281", " (Hard)"}, {"97011", "Rewards"}, {"20464", "Replay"},
                 {"20295", "Again"}, {"20465", "Continue"}, {"95020", "Share"}, {"90035", "Defeat"},
                 {"90451", " for @0"}, {"90449", "DN: "}, {"20116", "Gained @0"}, {"20117", "Held @0"}})
            pvehub::GlobalLanguageStr::setText(id, text);
        // The chapter "M_1" (Forest) and its keep with gold and experience.
        Value stages = GlobalData::s_mConfig_combat_main;
        // `keep` is changed without being put back into `stages`. This relies on a copied Value
        // still referring to the same object; with a deep copy the stage would keep its own gold
        // and experience and the page would not show 100.
        Value keep = stages["M_1_3"];
        keep.set("gold", 100);
        keep.set("exp", 40);
        Value simple = GlobalData::s_mConfig_simple;
        Value startLv = Value::newArray();
        // Entries 14 and 15 are set to level 20 and the others to 1. The button row test steps
        // over this border: level 19 leaves the continue button alone, level 20 brings replay and
        // fight again.
        for (int i = 0; i < 16; ++i) startLv.push(i == 14 || i == 15 ? 20 : 1);
        simple.set("start_lv", startLv);
        // Entry 3 is the level at which experience stops: the reward table expects 0 experience at
        // level 60.
        simple.set("exp_config", Value::newArray({0, 0, 0, 60}));
        // One row for each difficulty: entry 2 scales the experience and entry 3 the gold. Row 0
        // leaves both as they are; row 1 turns 40 experience into 60 and 100 gold into 666, the
        // fraction being cut off.
        simple.set("combat_diff", Value::newArray({Value::newArray({1, 1, 1, 1, 1}), Value::newArray({1, 1, 1.5, 6.6666666, 1})}));
        GlobalData::s_mConfig_simple = simple;
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_battleID = "M_1";
        GlobalData::s_tempPVE_battleID_normal = "M_1";
        GlobalData::s_tempPVE_combatID = "M_1_3";
        // Without a helper the result page has no second page after it. Tests of the helper's page
        // set this to false and fill `s_tempHelpAvatar` before they open the screen.
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_tempHelpAvatar = Value::null();
        GlobalData::s_combatType = 0;
        GameMap::isLoad = false;
        GameMap::lastRe = Value::null();
        GameMapLayer::isAuto_ = false;
        // Notes the "fun" of each "stage_game" event, which is how the replay button asks for its
        // fight. The replay test counts these entries instead of starting a battle.
        GlobalData::s_mEventDispatcher->addEventListener(
            "stage_game", engine::events::Listener([this](engine::events::Event*, const Value& data) {
                stageGame.push_back(data["fun"].toString());
            }));
    }
    // These statics outlive the fixture. A repeat or replay flag left on would change how the next
    // test's result screen behaves, even if that test doesn't mention it.
    ~ResultScreenTest() override {
        GameMapLayer::isAuto_ = false;
        GameMap::isLoad = false;
        GameMap::lastRe = Value::null();
        GlobalData::s_gameEndAwardObj = Value::null();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
    }

    // Reads the panel from the router's slot and gives null when the slot is empty or holds
    // another type, so callers check it before use.
    std::shared_ptr<PanelGameEndAward> screen() {
        return std::dynamic_pointer_cast<PanelGameEndAward>(router()->slot("mPanelGameEndAward"));
    }
    // The result screen for a fight result, as the battle's end opens it.
    std::shared_ptr<PanelGameEndAward> open(const Value& result) {
        // The event sent below carries no data of its own; the screen takes the fight result from
        // this static. It must therefore be filled before the event goes out.
        GlobalData::s_gameEndAwardObj = Value::newObject({{"data", result}, {"params", Value::newObject({{"cid", "M_1_3"}})}});
        // A result screen still on display is left first, through another panel, so that the next
        // `showPanel` opens the result page anew. Table tests count on this, as they call `open`
        // once for every row.
        if (screen() && screen()->stage()) showPanel("center_main_avatar");
        showPanel("center_GameEndAward");
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_game_end_award");
        frame();
        return screen();
    }
    // Calls the tap handler directly, past hit testing and the `touchable` flag, so a test that
    // cares about touchability checks it separately. The ASSERT ends just this helper: the calling
    // test goes on after a failure.
    void tapScreen() {
        ASSERT_TRUE(screen());
        screen()->onTRIGGERED_self(nullptr);
        frame();
    }
    std::string shown() const { return layer->mCurrPanel; }
    // Sign 1 is a win and sign 2 a defeat. Level 20 equals that of the `player(20)` record the
    // tables load, so neither reply brings a level-up unless a test raises "lv".
    static Value won() { return Value::newObject({{"sign", 1}, {"lv", 20}, {"exp", 5}, {"gold", 900}}); }
    static Value lost() { return Value::newObject({{"sign", 2}, {"lv", 20}, {"exp", 5}, {"gold", 900}}); }
    // Sets one key and hands the value back, so calls can be nested to build a reply. Give it a
    // freshly built value such as `won()`: a shared one would be changed for its other holders
    // too.
    static Value with(Value v, const char* key, Value value) {
        v.set(key, value);
        return v;
    }
    // Reads the record anew on each call, so it still gives the current one after a test has
    // replaced the record through `s_userData(...)`.
    static const Value& player() { return GlobalData::s_userData(); }
};

// ---- The story view and the player record ----

TEST_F(ResultScreenTest, TheStoryViewWritesTheRecordFromTheFightReply) {
    // `before` runs after the loop has reset the record and the stage statics, so it states just
    // what differs from a plain win on "M_1_3"; `check` runs once the screen has applied the
    // reply.
    struct Case {
        const char* name;
        std::function<void()> before;
        Value result;
        std::function<void(PanelGameEndAward&)> check;
    };
    const std::vector<Case> cases = {
        {"sign \"1\" is a win: the win is counted",
         [] {},
         with(won(), "sign", "1"),
         [](PanelGameEndAward&) { EXPECT_EQ(player()["records"]["combat_main"]["M_1_3"].toNumber(), 1); }},
        {"a lost fight counts no win",
         [] {},
         lost(),
         [](PanelGameEndAward&) { EXPECT_TRUE(player()["records"]["combat_main"]["M_1_3"].isUndefined()); }},
        {"a lower DN-stone total: no gain, the total replaced",
         [] { setPlayer("attrs", Value::newObject({{"avatar_len", 50}, {"dn_stone", 10}})); },
         with(won(), "dn_stone", 4),
         [](PanelGameEndAward& s) {
             // The reply carries the new total, and the gain is the difference to the held one.
             // From 10 to 4 that would be -6; the page tells 0 gained while the record still takes
             // the 4.
             EXPECT_EQ(s.mDn_stone, 0);
             EXPECT_EQ(player()["attrs"]["dn_stone"].toNumber(), 4);
         }},
        {"next_cid on a normal stage: first clear, cid moves",
         [] { setPlayer("cid", "M_1_3"); },
         with(won(), "next_cid", "M_2_1"),
         [](PanelGameEndAward& s) {
             // A first clear is recognised by a "next_cid" that differs from the held "cid": here
             // "M_2_1" against "M_1_3". The next case holds "M_2_1" already and so gets no first
             // clear.
             EXPECT_TRUE(s._isFirstWin);
             EXPECT_EQ(player()["cid"].toString(), "M_2_1");
         }},
        {"next_cid equal to the held cid: no first clear",
         [] { setPlayer("cid", "M_2_1"); },
         with(won(), "next_cid", "M_2_1"),
         [](PanelGameEndAward& s) { EXPECT_FALSE(s._isFirstWin); }},
        {"a hard stage moves hid only",
         [] {
             // "cid" is set to a stage found nowhere else in the case, so any write to it would
             // show. The hard road keeps its own progress in "hid" and its own win counts in
             // "combat_main_hard".
             GlobalData::s_tempPVE_type = "status_pve_hard";
             setPlayer("cid", "M_12_2");
             setPlayer("hid", "M_1_3");
         },
         with(won(), "next_cid", "M_2_1"),
         [](PanelGameEndAward& s) {
             EXPECT_TRUE(s._isFirstWin);
             EXPECT_EQ(player()["hid"].toString(), "M_2_1");
             EXPECT_EQ(player()["cid"].toString(), "M_12_2");
             EXPECT_EQ(player()["records"]["combat_main_hard"]["M_1_3"].toNumber(), 1);
         }},
        {"a robot's assist: the score, no cool-down",
         [] {
             // This case and the next use the same reply and differ in the helper's uid. For
             // "bot_7" the "cd_time" of 123 is left out of "help_suids"; for "20002" it is stored
             // there under his uid.
             GlobalData::s_isNoFriendToPVE = false;
             GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "bot_7"}, {"name", "W"}});
         },
         with(with(won(), "score", 55), "friend_avatar", Value::newObject({{"cd_time", 123}})),
         [](PanelGameEndAward& s) {
             EXPECT_EQ(player()["score"].toNumber(), 55);
             EXPECT_TRUE(player()["records"]["help_suids"].isUndefined());
             EXPECT_TRUE(s.mStatus_award);
         }},
        {"a stranger's assist: his cool-down recorded",
         [] {
             GlobalData::s_isNoFriendToPVE = false;
             GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "20002"}, {"name", "M"}});
         },
         with(with(won(), "score", 55), "friend_avatar", Value::newObject({{"cd_time", 123}})),
         [](PanelGameEndAward&) { EXPECT_EQ(player()["records"]["help_suids"]["20002"].toNumber(), 123); }},
        {"a random encounter clears the battle ids, also on a defeat",
         [] { GlobalData::s_tempPVE_battleID_isFirstWin = true; },
         with(lost(), "random_av", 1),
         [](PanelGameEndAward& s) {
             // The defeat is deliberate: the encounter flag alone has to clear the chapter ids and
             // the first-win mark, whatever the sign of the fight.
             EXPECT_TRUE(s.isRandom_avatars);
             EXPECT_EQ(GlobalData::s_tempPVE_battleID, "");
             EXPECT_EQ(GlobalData::s_tempPVE_battleID_normal, "");
             EXPECT_FALSE(GlobalData::s_tempPVE_battleID_isFirstWin);
         }},
        {"a wrongly typed gold changes nothing",
         [] { setPlayer("gold", 300); },
         with(won(), "gold", "lots"),
         [](PanelGameEndAward&) { EXPECT_EQ(player()["gold"].toNumber(), 300); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh record, because applying a reply changes it. Without this the
        // win counted by the first case would still stand when the second expects no count at all.
        GlobalData::s_userData(pvehub::PveHubTest::player(20));
        GlobalData::s_tempPVE_type = "status_pve_normal";
        // The encounter case empties these ids and the hard case changes the type, so both are put
        // back before each row.
        GlobalData::s_tempPVE_battleID = GlobalData::s_tempPVE_battleID_normal = "M_1";
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_tempHelpAvatar = Value::null();
        c.before();
        auto s = open(c.result);
        ASSERT_TRUE(s);
        c.check(*s);
    }
}

// The helper's score comes down to its cap whether a status bar is shown or not (none is here).
TEST_F(ResultScreenTest, AHelpersScoreAboveTheCapIsKeptAtItWithoutAStatusBar) {
    // Entry 2 of "score_config" is the cap. The reply's 55 is above it, so the record ends at 50.
    // As `simple` isn't assigned back, the test relies on it sharing the configuration's object.
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("score_config", Value::newArray({10, 5, 50}));
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "20002"}, {"name", "M"}});
    open(with(won(), "score", 55));
    EXPECT_EQ(player()["score"].toNumber(), 50);
}

// The first win writes "E_1_2" into "ploy_cids" under its chapter, and the second win finds it
// there, so the list doesn't grow. The win count is separate and does go up, from 1 to 2.
TEST_F(ResultScreenTest, AnEventStagesFirstWinIsAppendedOnce) {
    GlobalData::s_tempPVE_type = "status_pve_activities";
    GlobalData::s_tempPVE_battleID = "E_1";
    GlobalData::s_tempPVE_combatID = "E_1_2";
    auto first = open(won());
    EXPECT_TRUE(first->_isFirstWin);
    auto second = open(won());
    EXPECT_FALSE(second->_isFirstWin);
    EXPECT_EQ(dump(player()["ploy_cids"]), R"({"E_1":["E_1_2"]})");
    EXPECT_EQ(player()["records"]["combat_ploy"]["E_1_2"].toNumber(), 2);
}

// The same reply is opened twice, the second time as a replay. The whole record is compared as
// text, since a repeated win count, hero, stone total or energy value could each slip in on its
// own. The last check holds the separate hero counter to the size of "avatars", so the hero isn't
// counted twice either.
TEST_F(ResultScreenTest, ALocalReplayLeavesTheRecordAsTheFightLeftIt) {
    Value result = with(won(), "get_avatars",
                        Value::newObject({{"A_1001_3|90", Value::newObject({{"lv", 1}, {"slv", 1}})}}));
    result.set("dn_stone", 6);
    result.set("attr_energy_extra", 4);
    open(result);
    const std::string after = dump(player());
    GameMap::isLoad = true;
    open(result);
    EXPECT_EQ(dump(player()), after);
    EXPECT_EQ(player()["records"]["combat_main"]["M_1_3"].toNumber(), 1);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), static_cast<int>(player()["avatars"].length()));
}

// Every word the page shows in its box (the html lines and the plain text fields), in order.
std::string wordsIn(const engine::display::DisplayObject* object) {
    // Walks the display tree depth first and closes each text with "|", so neighbouring texts
    // can't run together. Two pages give the same string when they show the same texts in the same
    // child order.
    std::string words;
    if (auto* t = dynamic_cast<const com::pelvan::display::TextFieldHtmlRenderer*>(object)) words += t->text() + "|";
    if (auto* t = dynamic_cast<const engine::text::TextField*>(object)) words += t->text() + "|";
    if (auto* box = dynamic_cast<const engine::display::DisplayObjectContainer*>(object))
        for (int i = 0; i < box->numChildren(); ++i) words += wordsIn(box->getChildAt(i).get());
    return words;
}

// The first showing already moves the record on, so a replay can't work out the gains from it
// again. "cid" has become "M_1_4", which equals "next_cid" and would no longer count as a first
// clear; a stone total of 6 against 6 held would give 0 gained. The replay's page must still tell
// the doubled gold and the 6 stones.
TEST_F(ResultScreenTest, ALocalReplayShowsThePageItsFightShowedFirst) {
    struct Case {
        const char* name;
        Value result;
        const char* shown;   // a word the first page shows, which the replay's page must show too
        double stones;       // the DN stones both pages tell as gained
    } cases[] = {
        {"a first clear doubles the gold", with(won(), "next_cid", "M_1_4"), "Gold: 200 ", 0},
        {"the DN stones gained", with(won(), "dn_stone", 6), "Gold: 100", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the progress and the stone total that the previous row's fight moved on, so
        // that this row's first opening again has a clear or a gain to show.
        setPlayer("cid", "M_1_3");
        setPlayer("attrs", Value::newObject({{"avatar_len", 50}, {"dn_stone", 0}}));
        GameMap::isLoad = false;
        auto first = open(c.result);
        const std::string before = wordsIn(first->mBox.get());
        EXPECT_NE(before.find(c.shown), std::string::npos) << before;
        EXPECT_EQ(first->mDn_stone, c.stones);
        GameMap::isLoad = true;
        auto replayed = open(c.result);
        EXPECT_EQ(wordsIn(replayed->mBox.get()), before);
        EXPECT_EQ(replayed->mDn_stone, c.stones);
        GameMap::isLoad = false;
    }
}

// ---- The reward texts ----

TEST_F(ResultScreenTest, TheRewardTexts) {
    // `storyRewards` is called directly, without opening a screen. It gets the outcome,
    // difficulty, stage and two flags as arguments, and takes the level and the encounter bonuses
    // from the player record.
    const Value stage = Value::newObject({{"gold", 100}, {"exp", 40}});
    // A first clear doubles the stage's 100 gold to 200. An encounter on top keeps the 200 but
    // swaps " (first)" for its own text, where the +50 is told apart and not added in. A product a
    // hair below a whole number counts as that number: 3 x 6.6666666 gives 20 and not 19.
    struct Case {
        const char* name;
        bool won;
        int diff;
        Value stage;
        bool firstWin, randomAv;
        int lv;
        std::string gold, exp;
    } cases[] = {
        {"plain win", true, 0, stage, false, false, 20, "100", "40"},
        {"first clear doubles both", true, 0, stage, true, false, 20, "200 (first)", "80 (first)"},
        {"an encounter replaces the first-clear text, the doubling stays", true, 0, stage, true, true, 20,
         "200 (encounter +50)", "80 (encounter +7)"},
        {"3 x 6.6666666 = 19.9999998 counts as 20", true, 1, Value::newObject({{"gold", 3}, {"exp", 2}}), false, false, 20,
         "20", "3"},
        {"no experience at the top level", true, 0, stage, false, true, 60, "100 (encounter +50)", "0 (encounter +0)"},
        {"a defeat gives nothing", false, 0, stage, false, false, 20, "0", "0"},
        {"the hard row scales", true, 1, stage, false, false, 20, "666", "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value rec = pvehub::PveHubTest::player(c.lv);
        // The bonuses are looked up by the difficulty written as text. In "random_team" entry 4 is
        // the experience (7) and entry 5 the gold (50). At the level cap the experience bonus is
        // told as +0 despite the 7.
        rec.set("random_avatars",
                Value::newObject({{std::to_string(c.diff), Value::newObject({{"random_team", Value::newArray({0, 0, 0, 0, 7, 50})}})}}));
        GlobalData::s_userData(rec);
        const auto r = PanelGameEndAward::storyRewards(c.won, c.diff, c.stage, c.firstWin, c.randomAv);
        EXPECT_EQ(r.gold, c.gold);
        EXPECT_EQ(r.exp, c.exp);
    }
}

// ---- Drops and the reveal ----

TEST_F(ResultScreenTest, FragmentCountsReplaceTheHeldOnesAndSoulsAndItemsAreStored) {
    // The reply's fragment counts are new totals, not gains: 3 held and 1 in the reply leave 1,
    // not 4. An item the reply doesn't name, here "E_2", keeps its count.
    setPlayer("fragment", Value::newObject({{"equips", Value::newObject({{"E_1", 3}, {"E_2", 1}})}}));
    Value result = won();
    result.set("get_fragments", Value::newObject({{"fragment", Value::newObject({{"E_1", 1}})}}));
    result.set("get_equips", Value::newObject({{"77", Value::newObject({{"eid", "E_9"}})}}));
    result.set("get_avatar_soul", Value::newObject({{"A_1001_3", 4}}));
    open(result);
    EXPECT_EQ(dump(player()["fragment"]["equips"]), R"({"E_1":1,"E_2":1})");
    EXPECT_EQ(dump(player()["my_equips"]), R"({"77":{"eid":"E_9"}})");
    EXPECT_EQ(player()["avatar_soul"]["A_1001_3"].toNumber(), 4);
}

// The caption `_txt` exists once the reveal has started, so its presence stands for the reveal.
// Items start it on hard and event stages but not on normal ones. For fragments the key alone is
// enough, even with nothing in it, whereas an empty hero list starts nothing.
TEST_F(ResultScreenTest, WhichDropsStartTheReveal) {
    const Value items = Value::newObject({{"7", Value::newObject({{"eid", "E_9"}})}});
    struct Case {
        const char* kind;
        const char* key;
        Value drop;
        bool reveal;
    } cases[] = {
        {"status_pve_normal", "get_equips", items, false},
        {"status_pve_hard", "get_equips", items, true},
        {"status_pve_activities", "get_equips", items, true},
        {"status_pve_normal", "get_fragments", Value::newObject(), true},
        {"status_pve_normal", "get_avatars", Value::newObject(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        GlobalData::s_tempPVE_type = c.kind;
        auto s = open(with(won(), c.key, c.drop));
        EXPECT_EQ(s->_txt != nullptr, c.reveal);
    }
}

// Places are 100 wide and the box is 500, so a row takes five. The seventh drop has index 6 and
// lands in the second row, second column: x 100, y 115. The box itself is centred on the 640 wide
// screen at x 70.
TEST_F(ResultScreenTest, SevenDropsFillTwoRowsFadingInOneAfterAnother) {
    Value heroes = Value::newObject();
    for (int i = 0; i < 7; ++i)
        heroes.set("A_1001_3|" + std::to_string(90 + i), Value::newObject({{"lv", 1}, {"slv", 1}}));
    auto s = open(with(won(), "get_avatars", heroes));
    ASSERT_EQ(s->mBox_avatar->numChildren(), 7);
    auto seventh = s->mBox_avatar->getChildAt(6);
    EXPECT_EQ(seventh->x(), 100);
    EXPECT_EQ(seventh->y(), 115);
    EXPECT_EQ(s->mBox_avatar->x(), static_cast<int>((640 - 500) * 0.5));
    EXPECT_EQ(s->mBox_avatar->y(), static_cast<int>(0.55 * 850));
    ASSERT_TRUE(s->_txt);
    EXPECT_TRUE(s->_txt->visible());
    EXPECT_EQ(s->_txt->y(), s->mBox_avatar->y() - 45);
    // A frame lasts 16 ms here. 70 frames end at 1.12 s, when the seventh drop must still be fully
    // hidden; 10 more reach 1.28 s, past its start at 1.2 s, so some alpha must show.
    for (int i = 0; i < 70; ++i) frame();   // 1.12 s after the reveal
    EXPECT_EQ(seventh->alpha(), 0);
    for (int i = 0; i < 10; ++i) frame();   // past 1.2 s
    EXPECT_GT(seventh->alpha(), 0);
}

// The empty fragment list starts the reveal and so creates the caption, though no item follows.
// That lets one test check both the gap, 30 with stones gained instead of 45, and the hiding.
TEST_F(ResultScreenTest, TheCaptionStandsNearerWithDnStonesAndHidesWithoutDrops) {
    auto s = open(with(with(won(), "dn_stone", 3), "get_fragments", Value::newObject()));
    ASSERT_TRUE(s->_txt);
    EXPECT_EQ(s->mDn_stone, 3);
    EXPECT_EQ(s->_txt->y(), s->mBox_avatar->y() - 30);
    EXPECT_FALSE(s->_txt->visible()) << "no item: the caption is hidden";
}

// ---- The tap table ----

TEST_F(ResultScreenTest, TheTapTable) {
    using S = PanelGameEndAward::TapState;
    // Gives a state with just the mode set. The flags added below are thus the only ones that
    // differ from the defaults, and every row shows which flag decides its step.
    auto state = [](Mode m) {
        S s;
        s.mode = m;
        return s;
    };
    struct Case {
        const char* name;
        S state;
        Step step;
    };
    // Both flags are set on purpose. With the repeat alone the row wouldn't show that stopping it
    // goes before the level-up clip.
    S repeating = state(Mode::Story);
    repeating.repeating = true;
    repeating.levelUp = true;
    S arenaUp = state(Mode::Arena);
    arenaUp.levelUp = true;
    S huntLostOpen = state(Mode::Fragment);
    // The hunt states build on one another: lost, then the card flip closed, then the advice
    // given. One flag is added at a time, so the table shows that the advice appears when the flip
    // closes and goes once it was given.
    huntLostOpen.lost = true;
    S huntLostClosed = huntLostOpen;
    huntLostClosed.cardFlipClosed = true;
    S huntAdvised = huntLostClosed;
    huntAdvised.adviceGiven = true;
    S storyUp = state(Mode::Story);
    // Lost and levelled up together: the row settles that the level-up is shown before the advice.
    storyUp.levelUp = true;
    storyUp.lost = true;
    S storyLost = state(Mode::Story);
    storyLost.lost = true;
    S storyLostRandom = storyLost;
    storyLostRandom.randomEncounter = true;
    S storyAdvised = storyLost;
    storyAdvised.adviceGiven = true;
    const std::vector<Case> cases = {
        {"a pending repeat is only stopped", repeating, Step::StopRepeat},
        {"arena level-up clip first", arenaUp, Step::DropLevelClip},
        {"arena: leave (or a tutorial step)", state(Mode::Arena), Step::SpeakOrLeave},
        {"a lost hunt before the card flip closed: leave (which waits)", huntLostOpen, Step::SpeakOrLeave},
        {"a lost hunt after the card flip: the advice", huntLostClosed, Step::DefeatAdvice},
        {"the advice once", huntAdvised, Step::SpeakOrLeave},
        {"story level-up before the advice", storyUp, Step::LevelUpReveal},
        {"a lost stage: the advice", storyLost, Step::DefeatAdvice},
        {"a random encounter skips the advice", storyLostRandom, Step::Next},
        {"the story advice once", storyAdvised, Step::Next},
        {"a won stage: on", state(Mode::Story), Step::Next},
    };
    // The steps are compared by name, so a failing row prints the two step names instead of enum
    // numbers.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(PanelGameEndAward::tapStepName(PanelGameEndAward::tapStep(c.state)),
                     PanelGameEndAward::tapStepName(c.step));
    }
}

TEST_F(ResultScreenTest, AStoryStageLeavesAfterTwoTapsAndARandomEncounterClearsTheStage) {
    // A plain panel for the hub, so that only the result screen can clear the stage.
    routertest::PanelRegistry::register_("PanelCenterPVE", [](const Value&) {
        return std::make_shared<com::pelvan::game::ui::screen::PanelBase>();
    });
    // This helper carries "isF", unlike the one in the friend request test. A plain second tap
    // leaves his page, while the stranger's page leads on through its buttons.
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject(
        {{"uid", "20010"}, {"name", "Ilse"}, {"isF", 1}, {"avatar", Value::newObject({{"aid", "A_3001_4|9"}, {"lv", 16}})}});
    open(with(with(won(), "score", 10), "random_av", 1));
    tapScreen();
    EXPECT_EQ(shown(), "center_GameEndAward") << "the assisting player's page";
    // Cleared once the reward page has given way to the helper's page, which is how the two pages
    // of one screen are told apart here.
    EXPECT_FALSE(screen()->mStatus_award);
    EXPECT_EQ(screen()->mBox_avatar->numChildren(), 1);
    tapScreen();
    EXPECT_EQ(shown(), "center_pve");
    EXPECT_EQ(GlobalData::s_tempPVE_combatID, "");
}

// The continue button and a tap anywhere share the same advice. Pressing continue uses it up, so
// the tap that follows leaves at once and the number of alerts stays at 1.
TEST_F(ResultScreenTest, TheDefeatAdviceComesOnceTheContinueButtonIncluded) {
    open(lost());
    screen()->close_Trigered(nullptr);
    frame();
    EXPECT_EQ(alerts.size(), 1u) << "the first press of continue still shows the advice";
    EXPECT_EQ(shown(), "center_GameEndAward");
    tapScreen();
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(shown(), "center_pve");
}

// Both card-flip modes run through the same gate. The first tap must have no effect; the
// "update_fightaward" event then opens the gate and makes the screen touchable, and the next tap
// leaves.
TEST_F(ResultScreenTest, ArenaAndHuntScreensLeaveOnlyAfterTheCardFlipClosed) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        GlobalData::s_combatType = mode;
        auto s = open(won());
        s->_isFightAward = false;   // the views' card-flip gate
        tapScreen();
        EXPECT_EQ(shown(), "center_GameEndAward");
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_fightaward");
        EXPECT_TRUE(s->_isFightAward);
        EXPECT_TRUE(s->touchable());
        // Entry 3 is the fragment energy another hunt needs. 1000 is out of the player's reach, so
        // a won hunt goes straight to the hub instead of asking for another round.
        GlobalData::s_mConfig_simple.set("capacity_config", Value::newArray({0, 0, 0, 1000}));
        tapScreen();
        EXPECT_EQ(shown(), "center_pvp");
    }
}

// The question comes after a won hunt the player could repeat: with a need of 0 it is asked, with
// 1000 it isn't. While it is open the result screen stays, as the answer decides where to go.
TEST_F(ResultScreenTest, TheHuntAgainQuestionByOutcomeAndEnergy) {
    struct Case {
        const char* name;
        Value result;
        int need;
        bool asked;
    } cases[] = {
        {"won with enough fragment energy: the question", won(), 0, true},
        {"won with too little: back to the arena hub", won(), 1000, false},
        {"lost: back (after the advice)", lost(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_combatType = 2;
        GlobalData::s_mConfig_simple.set("capacity_config", Value::newArray({10, 5, 200, c.need}));
        alerts.clear();
        auto s = open(c.result);
        // Opens the card-flip gate by hand. With it closed the tap would be held back and no row
        // would reach the question or the hub.
        s->_isFightAward = true;
        s->hasGuide = true;   // the defeat advice was offered already
        tapScreen();
        EXPECT_EQ(alerts.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_NE(alerts[0].info.find("90165"), std::string::npos) << alerts[0].info;   // no text set: the id
        }
        EXPECT_EQ(shown(), c.asked ? "center_GameEndAward" : "center_pvp");
    }
}

// ---- The button row ----

TEST_F(ResultScreenTest, TheButtonRowByLevelAndMode) {
    // The replay and fight-again buttons depend on the last fight kept here. The rows copy this
    // value into the table before the loop starts to overwrite it.
    GameMap::lastRe = Value::newObject({{"params", Value::newObject({{"cid", "M_1_3"}})}, {"data", Value::newObject()}});
    struct Case {
        const char* name;
        int lv;
        int mode;
        Value lastRe;
        int buttons;
        const char* guide = "";
    } cases[] = {
        {"below the replay level: continue only", 19, 0, GameMap::lastRe, 1},
        {"at start_lv 14 exactly: replay, fight again, continue", 20, 0, GameMap::lastRe, 3},
        {"arena: no fight again", 20, 1, GameMap::lastRe, 2},
        {"a random encounter: continue only", 20, 0,
         Value::newObject({{"data", Value::newObject({{"random_av", 1}})}}), 1},
        {"no last fight: continue only", 20, 0, Value::null(), 1},
        {"the forced tutorial's fight at its level 30: continue only", 30, 0, GameMap::lastRe, 1, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_currentGuide = c.guide;
        // The forced tutorial's screens read its own record.
        if (GlobalData::s_currentGuide == "A")
            GlobalData::s_gUserData = com::pelvan::utils::Tools::clone(GlobalData::s_mUserData);
        GlobalData::s_combatType = c.mode;
        GameMap::lastRe = c.lastRe;
        // The record and the reply get the same level, so no row counts as a level-up and the row
        // of buttons depends on the level alone.
        setPlayer("lv", c.lv);
        auto s = open(with(won(), "lv", c.lv));
        ASSERT_EQ(s->mBox_btn->numChildren(), 1);
        // `mBox_btn` holds one sprite for the whole row and the buttons are that sprite's
        // children, so they are counted one layer down.
        auto row = std::dynamic_pointer_cast<engine::display::Sprite>(s->mBox_btn->getChildAt(0));
        EXPECT_EQ(row->numChildren(), c.buttons);
    }
    GlobalData::s_currentGuide.clear();
    GlobalData::s_gUserData = Value::null();
}

// The sharing channels add a fourth button to replay, again and continue. It is added last, hence
// index 3, and stands one button height lower, where it forms the second line.
TEST_F(ResultScreenTest, TheShareButtonOnTheSharingChannelsAndItsSecondLine) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject()}, {"data", Value::newObject()}});
    const std::string saved = com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr;
    for (const char* channel : {"vqmios", "vqmad", "local"}) {
        SCOPED_TRACE(channel);
        com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = channel;
        auto s = open(won());
        auto row = std::dynamic_pointer_cast<engine::display::Sprite>(s->mBox_btn->getChildAt(0));
        ASSERT_TRUE(row);
        if (std::string(channel) != "local") {
            ASSERT_EQ(row->numChildren(), 4);
            auto share = row->getChildAt(3);
            EXPECT_EQ(share->x(), 200) << "two buttons before continue: under the middle one";
            EXPECT_EQ(share->y(), share->height());
        } else {
            EXPECT_EQ(row->numChildren(), 3);
        }
    }
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = saved;
}

// ---- The automatic repeat ----

TEST_F(ResultScreenTest, TheRepeatSendsTheSameFightAfterTwoAndAHalfSeconds) {
    // The team is part of the parameters so that the test can see the last fight's request being
    // sent again in full and not rebuilt from the stage id alone.
    const Value params = Value::newObject({{"cid", "M_1_3"}, {"diff", 0}, {"team", Value::newArray({"a", "b"})}});
    GameMap::lastRe = Value::newObject({{"params", params}, {"data", Value::newObject()}});
    setEnergy(30);
    GameMapLayer::isAuto_ = true;
    auto s = open(won());
    ASSERT_TRUE(s->mAutoTF);
    EXPECT_FALSE(s->mBox_btn->visible());
    // 140 frames are 2.24 s, short of the 2.5 s wait, so nothing may have been sent yet. The next
    // 30 bring it to 2.72 s, and exactly one request must then be there.
    for (int i = 0; i < 140; ++i) frame();   // 2.24 s
    EXPECT_TRUE(transport->calls.empty());
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_EQ(transport->methods(), std::vector<std::string>{"user.pk_combat"});
    const Value& sent = transport->calls[0]["params"];
    EXPECT_EQ(sent["cid"].toString(), "M_1_3");
    EXPECT_EQ(dump(sent["team"]), R"(["a","b"])");
}

// The tap is used up by stopping the repeat, so the screen stays instead of leaving. The 200
// frames afterwards are 3.2 s, well past the 2.5 s at which the request would have gone out.
TEST_F(ResultScreenTest, ATapDuringTheWaitSendsNothingAndBringsTheButtonsBack) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject({{"cid", "M_1_3"}})}, {"data", Value::newObject()}});
    setEnergy(30);
    GameMapLayer::isAuto_ = true;
    auto s = open(won());
    tapScreen();
    EXPECT_FALSE(GameMapLayer::isAuto_);
    EXPECT_EQ(shown(), "center_GameEndAward");
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_TRUE(transport->calls.empty());
}

// Each row leaves one thing short and the others in order, so the single dialog can be put down to
// it. The attempts run out through the record: five fights counted on "M_1_3" use them up.
TEST_F(ResultScreenTest, TheRepeatEndsOnAFullBagMissingEnergyOrNoAttempts) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject({{"cid", "M_1_3"}})}, {"data", Value::newObject()}});
    struct Case {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"a full hero bag", [] { setEnergy(30); setPlayer("attrs", Value::newObject({{"avatar_len", 0}})); }},
        {"missing energy", [] { setEnergy(3); }},
        {"no attempts (90031)",
         [] {
             setEnergy(30);
             setPlayer("records", Value::newObject({{"combat_main", Value::newObject({{"M_1_3", 5}})}}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_userData(pvehub::PveHubTest::player(20));
        c.set();
        alerts.clear();
        GameMapLayer::isAuto_ = true;
        auto s = open(won());
        // The dialog ends the repeat (the root's pop-up switches it off; here the dialog is recorded).
        EXPECT_EQ(alerts.size(), 1u);
        GameMapLayer::isAuto_ = false;
        for (int i = 0; i < 200; ++i) frame();
        EXPECT_TRUE(transport->calls.empty());
    }
}

// A dialog of the root ends the repeat as it opens; the shortages checked after it still get
// theirs: a full hero bag and missing energy open both, a full bag alone only its own.
TEST_F(ResultScreenTest, EveryShortageOfARepeatOpensItsDialogAlsoAfterTheBagDialog) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject({{"cid", "M_1_3"}})}, {"data", Value::newObject()}});
    using com::pelvan::game::global::GlobalFunction;
    auto recordAlert = GlobalFunction::s_alertFactory;
    // Wraps the recording factory so that opening a dialog switches the repeat off at once. The
    // old factory is kept and called, so `alerts` still fills. The checks after the first dialog
    // then run with the flag already false and must not depend on it.
    GlobalFunction::s_alertFactory = [recordAlert](const std::string& title, const std::string& info, auto group) {
        GameMapLayer::isAuto_ = false;
        return recordAlert(title, info, group);
    };
    // An "avatar_len" of 0 makes the bag full in both rows. Energy 3 is too little for the stage
    // and adds a second dialog; 30 is enough, so the bag's dialog stands alone.
    struct Case {
        const char* name;
        int energy;
        std::size_t dialogs;
    } cases[] = {{"a full bag and missing energy", 3, 2}, {"a full bag alone", 30, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_userData(pvehub::PveHubTest::player(20));
        setEnergy(c.energy);
        setPlayer("attrs", Value::newObject({{"avatar_len", 0}}));
        alerts.clear();
        GameMapLayer::isAuto_ = true;
        open(won());
        EXPECT_EQ(alerts.size(), c.dialogs);
        for (int i = 0; i < 200; ++i) frame();
        EXPECT_TRUE(transport->calls.empty());
    }
}

// Leaving must end the pending wait and take the screen's listeners off the global dispatcher.
// Otherwise a screen that is gone would still start a fight, or answer events meant for its
// successor.
TEST_F(ResultScreenTest, AScreenLeftDuringTheWaitSendsNothing) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject({{"cid", "M_1_3"}})}, {"data", Value::newObject()}});
    setEnergy(30);
    GameMapLayer::isAuto_ = true;
    open(won());
    showPanel("center_pve");
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_EQ(GlobalData::s_mEventDispatcher->hasEventListener("update_fightaward"), false);
    EXPECT_EQ(GlobalData::s_mEventDispatcher->hasEventListener("autoOff"), false);
}

// ---- The hero award icon ----

TEST_F(ResultScreenTest, TheHeroAwardIconShowsAHeroADnStoneCountOrNothing) {
    using com::pelvan::game::ui::element::ItemAvatarAward;
    // The stone picture is supplied at 80 x 80 so that the icon has something to draw and the
    // count's place can be worked out from it: the text starts 5 above the picture's lower edge,
    // at the picture's y + 75.
    pvehub::addPlainPictures(*assets, {pvehub::Picture{"UI_award_ui_type_0008", 80, 80}});
    auto empty = std::make_shared<ItemAvatarAward>();
    empty->setData(Value::newObject({{"id", ""}}));
    EXPECT_EQ(empty->numChildren(), 0);
    auto stones = std::make_shared<ItemAvatarAward>();
    stones->setData(Value::newObject({{"id", "dn_stone"}, {"num", 12}}));
    ASSERT_TRUE(stones->mImg && stones->mImg_text);
    EXPECT_EQ(stones->mImg_text->text(), "12");
    EXPECT_EQ(stones->mImg_text->y(), stones->mImg->y() + stones->mImg->height() - 5);
    EXPECT_EQ(stones->width(), ItemAvatarAward::SIZE);
    // A tap while the battle plays by itself only switches that off.
    GameMapLayer::isAuto_ = true;
    stones->onTRIGGERED(nullptr);
    EXPECT_FALSE(GameMapLayer::isAuto_);
}

// ---- The assisting player's page ----

TEST_F(ResultScreenTest, TheStrangersPageSendsOneFriendRequestOnOk) {
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject(
        {{"uid", "20002"}, {"name", "Maren"}, {"avatar", Value::newObject({{"aid", "A_3001_4|41"}, {"lv", 14}})}});
    // The helper was lent at level 14 and the reply returns him at 15. The page has to take over
    // the reply's hero before it shows him, which the check on `s_tempHelpAvatar` confirms.
    open(with(with(won(), "score", 15), "friend_avatar", Value::newObject({{"aid", "A_3001_4|41"}, {"lv", 15}})));
    tapScreen();
    auto s = screen();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->mBg_touch->visible()) << "only the buttons lead on";
    std::shared_ptr<com::pelvan::game::ui::element::ZAV_Scale9Button> ok;
    // The page's buttons are told apart by their name, so the search doesn't depend on the order
    // in which the page adds its children.
    for (int i = 0; i < s->mBox->numChildren(); ++i)
        if (auto b = std::dynamic_pointer_cast<com::pelvan::game::ui::element::ZAV_Scale9Button>(s->mBox->getChildAt(i)))
            if (b->name() == "OK") ok = b;
    ASSERT_TRUE(ok);
    EXPECT_EQ(GlobalData::s_tempHelpAvatar["avatar"]["lv"].toNumber(), 15) << "the lent hero as the fight left it";
    ok->dispatchEventWith(engine::events::Event::TRIGGERED);
    frame();
    // The screen goes on to the hub although the transport gave no reply: the request is sent and
    // not waited for.
    ASSERT_EQ(transport->methods(), std::vector<std::string>{"user.apply_friend"});
    EXPECT_EQ(transport->calls[0]["params"]["fid"].toString(), "20002");
    EXPECT_EQ(shown(), "center_pve");
}

// The result page's star row lies on the overlay; it leaves with the page, so it does not cover
// the helper's portrait.
TEST_F(ResultScreenTest, TheStarRowLeavesWithTheResultPage) {
    using com::pelvan::game::ui::stage::OverlayHooks;
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject(
        {{"uid", "20002"}, {"name", "Maren"}, {"avatar", Value::newObject({{"aid", "A_3001_4|41"}, {"lv", 14}})}});
    // `holder` plays the overlay and `row` the star picture. The hook hands the row to the screen,
    // which has to keep it: the row isn't a child of the page, so clearing the page's box alone
    // would leave it standing.
    auto holder = std::make_shared<engine::display::Sprite>();
    auto row = std::make_shared<engine::display::Sprite>();
    int rows = 0;
    OverlayHooks::get().popStars = [&](int, int, double, double, double, double, bool) {
        ++rows;
        holder->addChild(row);
        return OverlayHooks::Picture(row);
    };
    open(with(won(), "score", 15));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(row->parent());
    tapScreen();
    EXPECT_FALSE(row->parent()) << "the helper's page";
    OverlayHooks::resetForTests();
}

// The helper's page tells the score held; a record without one holds 0, not an empty number.
TEST_F(ResultScreenTest, TheHelpersPageTellsTheScoreHeldAlsoWithoutOneInTheRecord) {
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject(
        {{"uid", "20002"}, {"name", "Maren"}, {"avatar", Value::newObject({{"aid", "A_3001_4|41"}, {"lv", 14}})}});
    // Takes the score out of the live record through a shared copy. The plain `won()` reply brings
    // no score either, so the page has no number to read and must tell 0 by itself.
    Value player = GlobalData::s_userData();
    player.remove("score");
    auto s = open(won());
    tapScreen();
    std::string words;
    for (int i = 0; i < s->mBox->numChildren(); ++i)
        if (auto* t = dynamic_cast<com::pelvan::display::TextFieldHtmlRenderer*>(s->mBox->getChildAt(i).get()))
            words += t->text();
    EXPECT_NE(words.find("Held 0"), std::string::npos) << words;
}

// ---- The level-up clip and the tutorial checks ----

TEST_F(ResultScreenTest, ALevelUpPlaysTheWordThroughItsSlotTheTableAndTheSoundOnceWithoutTheReveal) {
    using com::pelvan::sound::SoundManager;
    // The manager is reset and created again before the recording sound goes into its library. The
    // count below then covers this test's playing alone.
    SoundManager::resetForTests();
    SoundManager::getOnlyExample();
    auto played = std::make_shared<std::vector<std::string>>();
    SoundManager::soundLib["levelUp"] = std::make_shared<platform::media::RecordingSound>("levelUp", 500, played);
    auto word = std::make_shared<engine::display::Sprite>();
    int words = 0;
    // Stands in for the overlay's word pop-up and counts its calls. It returns a real object with
    // a y of its own, which the screen can hold like the one the game would give it.
    com::pelvan::game::ui::stage::OverlayHooks::get().popSuperWord = [&](const std::string& name, int, double, double,
                                                                          double) {
        EXPECT_EQ(name, "50006");
        ++words;
        word->setY(576);
        return std::static_pointer_cast<engine::display::DisplayObject>(word);
    };
    setEnergy(30);
    Value result = with(won(), "lv", 21);
    // An empty fragment list would start the reveal at once on a page without a level-up. Here it
    // shows that the clip holds the reveal back until the tap.
    result.set("get_fragments", Value::newObject());
    auto s = open(result);
    EXPECT_TRUE(s->mStatus_up);
    EXPECT_EQ(words, 1);
    ASSERT_TRUE(s->mJugglerBox);
    ASSERT_EQ(s->mJugglerBox->numChildren(), 1);
    auto table = std::dynamic_pointer_cast<engine::display::Sprite>(s->mJugglerBox->getChildAt(0));
    EXPECT_EQ(table->numChildren(), 4) << "energy and leadership, label and values";
    EXPECT_DOUBLE_EQ(table->y(), 626 - 145);
    int sounds = 0;
    // Counts the lines that begin with "play levelUp"; whatever else the sound records is left out
    // of the count.
    for (const auto& line : *played) sounds += line.rfind("play levelUp", 0) == 0;
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(s->_txt) << "the level-up clip comes first, the reveal waits for the tap";
    tapScreen();
    EXPECT_TRUE(s->_txt) << "the tap after the clip starts the reveal";
    EXPECT_FALSE(s->mJugglerBox);
    SoundManager::resetForTests();
}

TEST_F(ResultScreenTest, TheTutorialIsAskedByModeAndOutcome) {
    std::vector<std::string> asked;
    // Records the ids asked for and answers -1, which lets the tap go on as if no tutorial step
    // were due.
    com::pelvan::game::ui::screen::PveHubHooks::get().checkGuide = [&](const std::string& id) {
        asked.push_back(id);
        return -1;
    };
    GlobalData::s_tempPVE_type = "status_pve_hard";
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "bot_7"}, {"name", "W"}});
    open(with(lost(), "score", 3));
    // Drops what was asked while the screen opened, so that the list holds just the ids the two
    // taps bring.
    asked.clear();
    tapScreen();   // the advice
    tapScreen();   // on: the hard stage's tutorial is asked before the helper's page, also after a defeat
    EXPECT_EQ(asked, std::vector<std::string>{"M2_2"});
    EXPECT_FALSE(screen()->mStatus_award);
    GlobalData::s_combatType = 1;
    auto arena = open(lost());
    // With the gate closed the tap would stop there and the empty list would prove nothing. Opened
    // by hand, the tap goes all the way to the hub without asking.
    arena->_isFightAward = true;
    asked.clear();
    tapScreen();
    EXPECT_TRUE(asked.empty()) << "a lost arena fight never asks for M5_2";
    EXPECT_EQ(shown(), "center_pvp");
}

// The replay button is the first of the row. A story fight replays with the gate closed as well,
// so the first press already counts 1; in the arena it counts 0 until the gate is open, and then
// the second press sends "replay".
TEST_F(ResultScreenTest, ReplayDispatchesTheReplayRoadAndWaitsForTheCardFlipInTheArena) {
    GameMap::lastRe = Value::newObject({{"params", Value::newObject()}, {"data", Value::newObject()}});
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        stageGame.clear();
        GlobalData::s_combatType = mode;
        auto s = open(won());
        s->_isFightAward = false;
        auto row = std::dynamic_pointer_cast<engine::display::Sprite>(s->mBox_btn->getChildAt(0));
        row->getChildAt(0)->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(stageGame.size(), mode == 0 ? 1u : 0u);
        s->_isFightAward = true;
        row->getChildAt(0)->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(stageGame.back(), "replay");
    }
}

}  // namespace
}  // namespace pvestage
