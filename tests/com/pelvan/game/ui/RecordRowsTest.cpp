// The lists whose rows are the records they show: a key written through a row is read back from
// the record the row came from (the player's hero or item records, a reply's rows, the hero table),
// and the keys the list itself writes stay on the record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/panel/PanelActivityRankLevel.h"
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"
#include "com/pelvan/game/ui/panel/PanelBossList.h"
#include "com/pelvan/game/ui/panel/PanelDestinyList.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/panel/PanelStarUpStart.h"
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"
#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using platform::Value;
using screentest::GlobalData;
namespace panel = com::pelvan::game::ui::panel;
namespace element = com::pelvan::game::ui::element;

Value parse(const std::string& text) { return platform::Json::parse(text); }

// Every test here leans on one property of Value: copying an object Value copies a handle, so two
// handles to one record see each other's writes. The fixture gives the tests a player whose
// records are such shared objects. Its data is parsed anew for each test, so keys written into the
// heroes by one test do not reach the next.
struct RecordRows : screentest::ScreenFixture {
    RecordRows() {
        useScenarioConfiguration();
        Value user = parse(testing_net::defaultReply("user.login"))["data"];
        Value avatars = user["avatars"];
        // Written through the avatars handle, this hero also appears in user, as both reach the
        // same object. It has no "id" key, which the card test below depends on.
        avatars.set("A_1001_3|4", Value::newObject({{"lv", 3}, {"slv", 1}}));
        // One team of four places, the second one empty. The destiny list case counts on that gap:
        // it expects "A_1001_3|4" at index 2 of the rows, though it stands at index 3 here.
        user.set("team", Value::newArray({Value::newArray({"A_1001_3|1", Value::null(), "A_2001_3|2", "A_1001_3|4"})}));
        user.set("my_equips", parse(R"({"101": {"eid": "E_1101_3", "lv": 5}})"));
        GlobalData::s_userData(user);
    }
    // These globals are static and outlive the fixture, so whatever a case put there has to be
    // taken back here, or the next test would start with it.
    ~RecordRows() override {
        // The hero definitions built from this test's table go with it.
        com::pelvan::game::command::avatar::AvatarManager::clear();
        GlobalData::s_tempOnline = Value::newArray();
        GlobalData::s_tempFriend = Value::null();
        GlobalData::s_fragment_data = Value::null();
    }
    // Static, so the captureless lambdas below can call it. It looks the record up anew in the
    // player's data on each call and never goes through the list under test.
    static Value hero(const char* id) { return GlobalData::s_userData()["avatars"][id]; }
};

// A row of the list and the record it must be.
struct RowAndRecord {
    Value row;
    Value record;
};

TEST_F(RecordRows, AKeyWrittenThroughARowIsReadBackFromItsRecord) {
    struct Case {
        const char* list;
        // Run only when the loop reaches the case, so each case's changes to the globals are made
        // in its turn. Order matters: "star-up slots" replaces a row of the hero table and adds a
        // hero, and the cases after it see both.
        std::function<RowAndRecord()> make;
    };
    const std::vector<Case> cases = {
        {"star-up materials", [] {
             const Value rows = GlobalFunction::getStarUpItems(Value::newObject({{"id", "A_1001_3|1"}}));
             // The record is looked up by the id the row itself carries, so the case does not fix
             // which hero comes first. The temporary string behind c_str() lives until the end of
             // the full expression, long enough for the lookup.
             return RowAndRecord{rows[std::size_t{0}], hero(rows[std::size_t{0}]["id"].toString().c_str())};
         }},
        {"phase-up materials", [] {
             const Value rows = GlobalFunction::getPhaseUpItems(Value::newObject({{"id", "A_1001_3|1"}}));
             return RowAndRecord{rows[std::size_t{0}], hero(rows[std::size_t{0}]["id"].toString().c_str())};
         }},
        {"star-up slots", [] {
             // One hero that needs one of its own template, and one such hero outside the team.
             GlobalData::s_mConfig_avatar.set("A_1001_3", Value::newObject(
                 {{"tl", Value::newArray({1, 1, 1, 3, 40, 1, 300, 500, Value::newArray({"A_1001_3"}), 1, 1})},
                  {"pl", Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "", "", ""})}}));
             // Definitions may already have been built from the former table row by the cases
             // above; clearing them makes the new row count.
             com::pelvan::game::command::avatar::AvatarManager::clear();
             Value avatars = GlobalData::s_userData()["avatars"];
             // "A_1001_3|4" has the same template but stands in the team, so the first slot is
             // expected to take this hero instead.
             avatars.set("A_1001_3|9", Value::newObject({{"lv", 2}}));
             const auto slots = panel::PanelStarUpStart::materialSlots(Value::newObject({{"id", "A_1001_3|1"}}), false);
             return RowAndRecord{slots.entries[std::size_t{0}], hero("A_1001_3|9")};
         }},
        {"destiny list", [] {
             const Value rows = panel::PanelDestinyList::teamEntries();
             return RowAndRecord{rows[std::size_t{2}], hero("A_1001_3|4")};
         }},
        {"hero choice for a team slot", [] {
             const Value rows = panel::PanelTeamAvatar::teamChoiceEntries(0);
             Value row;
             // Searched by id, so the order of the choices does not matter. If the hero is not
             // offered, row keeps its default value and the isObject check in the loop has to
             // catch it.
             for (std::size_t i = 0; i < rows.length(); ++i)
                 if (rows[i]["id"].toString() == "A_1001_3|4") row = rows[i];
             return RowAndRecord{row, hero("A_1001_3|4")};
         }},
        {"sell screen", [] {
             // The fixture gives the player a single item, "101", so the first row can only stand
             // for that one.
             const Value rows = com::pelvan::game::ui::screen::PanelEquipSellSelect::sellEntries(0);
             return RowAndRecord{rows[std::size_t{0}], GlobalData::s_userData()["my_equips"]["101"]};
         }},
        {"zone boss ranking list", [] {
             const Value reply = parse(R"({"boss": {"current_hp": 5}, "rank_list": [{"uid": "u1", "name": "Kest"}]})");
             return RowAndRecord{panel::PanelBossList::rowsOf(reply)[std::size_t{0}], reply["rank_list"][std::size_t{0}]};
         }},
        {"zone boss battle's ranking strip", [] {
             const Value state = parse(R"({"rank_list": [{"uid": "u1", "name": "Kest"}]})");
             return RowAndRecord{panel::PanelBossBattle::rankRows(state)[std::size_t{0}], state["rank_list"][std::size_t{0}]};
         }},
        {"level-reward ranking", [] {
             const Value offer = parse(R"({"content": [{"need": 10}], "info": {"end": 3}})");
             return RowAndRecord{panel::PanelActivityRankLevel::tierRows(offer)[std::size_t{0}], offer["content"][std::size_t{0}]};
         }},
        {"hero handbook", [] {
             // Here the record is the hero table's own row, not one of the player's heroes; the
             // row's id is its key in that table.
             const auto book = panel::PanelHelpAvatar::book(Value::newObject(), 0);
             const Value row = book.entries[std::size_t{0}];
             return RowAndRecord{row, GlobalData::s_mConfig_avatar[row["id"].toString()]};
         }},
        {"assisting-friend choice", [] {
             GlobalData::s_tempOnline = parse(R"([{"uid": "bot_1", "name": "Kest", "lv": 3,
                 "avatar": {"aid": "A_1001_3|1", "lv": 3}}])");
             // With no friends in the list, the first candidate has to come from s_tempOnline.
             GlobalData::s_tempFriend = Value::newArray();
             const Value rows = panel::PanelPVEfriend::candidates(0);
             return RowAndRecord{rows[std::size_t{0}], GlobalData::s_tempOnline[std::size_t{0}]};
         }},
        {"fragment holder chosen", [] {
             GlobalData::s_fragment_data = parse(R"({"id": "F_1"})");
             const Value holder = parse(R"({"uid": "u1", "eid": "E_1101_3", "indexID_s": 2})");
             com::pelvan::game::ui::shape::chooseTarget(holder);
             // The global plays the part of the row and is read after the call: chooseTarget must
             // have put the holder itself in place of the {"id": "F_1"} object.
             return RowAndRecord{GlobalData::s_fragment_data, holder};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        RowAndRecord got = c.make();
        // A failed ASSERT leaves the whole test, so later cases do not run; a failed EXPECT below
        // lets the loop go on. SCOPED_TRACE names the list in either message.
        ASSERT_TRUE(got.row.isObject() && got.record.isObject());
        got.row.set("probe", 7);
        EXPECT_EQ(got.record["probe"].toNumber(), 7);
    }
}

// The rows that write into the records they show: the expedition card gives the player's hero
// record its key before the detail opens, and the friend row gives the lent hero record its id.
TEST_F(RecordRows, TheCardsWriteTheirKeysIntoTheRecordsTheyShow) {
    ASSERT_FALSE(hero("A_1001_3|4").has("id"));
    auto card = std::make_shared<element::ItemActivityExpedition>();
    // The card gets a separate object holding just the id, so the key checked below can reach the
    // player's record only if the card looks that record up.
    card->setData(Value::newObject({{"id", "A_1001_3|4"}}));
    card->onTRIGGERED(nullptr);
    EXPECT_EQ(hero("A_1001_3|4")["id"].toString(), "A_1001_3|4") << "expedition card";
    card->dispose();

    const Value friendRecord = parse(R"({"uid": "u1", "name": "Kest", "lv": 3, "vip_lv": 0,
        "avatar": {"aid": "A_1001_3|1", "lv": 3}})");
    auto row = std::make_shared<element::ItemSocialFriend>();
    // No tap is needed here: setData alone must copy "aid" into "id". The const on friendRecord
    // guards the handle, not the object it shares with the row.
    row->setData(friendRecord);
    EXPECT_EQ(friendRecord["avatar"]["id"].toString(), "A_1001_3|1") << "friend row";
    row->dispose();
}

}  // namespace
