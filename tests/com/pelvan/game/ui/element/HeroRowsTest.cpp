// The hero tiles of the roster and the pickers: the selling tile's pick, refusal and marks, its
// "reData" reset through the selection's clearing; the star-up and fostering tiles' blocks and
// hand-overs; the star-up material slot; the roster tile's hand-over to the hero information. A
// picture of a row of selling tiles (picked, in the team, locked, in a DN slot).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemAvatar.h"
#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"
#include "com/pelvan/game/ui/element/ItemAvatarFoster.h"
#include "com/pelvan/game/ui/element/ItemAvatarSell.h"
#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ItemStarUpElement.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/element/ScreenRequests.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/utils/PropertyAccess.h"
#include "platform/Boxed.h"

namespace {

using namespace com::pelvan::game::ui::element;
using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using engine::events::Event;
using platform::Value;

// Templates: type, ?, ?, ?, level cap, ... (the level cap is the fifth number).
Value tpl(const std::string& id, int lvMax) {
    // Only the id and the level cap vary between templates. The "res" name is the first six
    // characters of the id, so "A_1001_3" gives "A_1001".
    return Value::newObject({{"id", id},
                             {"name", id},
                             {"res", id.substr(0, 6)},
                             {"tl", Value::newArray({1, 1, 1, 3, lvMax, 1, 300, 500, Value::newArray(), 1, 1})},
                             {"pl", Value::newArray({420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "", "", ""})}});
}

using herotest::Requests;

// Sets up a player with seven heroes and records what the tiles cause: opened panels in requests,
// alert texts in alerts, and changes of the selling selection in sellEvents.
struct HeroTiles : screentest::ScreenFixture {
    std::vector<std::string> requests;
    std::vector<std::string> alerts;
    int sellEvents = 0;
    std::function<void(Event*)> onSell = [this](Event*) { ++sellEvents; };

    HeroTiles() {
        // The hero manager and the avatar class keep static state, so it is cleared here and again
        // in the destructor. Otherwise heroes of one test could show up in the next.
        AvatarManager::clear();
        Avatar::resetForTests();
        // A_1002_3 is the odd one out with a level cap of 1. The tests use it as the hero that
        // cannot rise.
        GlobalData::s_mConfig_avatar = Value::newObject({
            {"A_1001_3", tpl("A_1001_3", 40)},
            {"A_1002_3", tpl("A_1002_3", 1)},
            {"A_3001_3", tpl("A_3001_3", 40)},
            {"A_2001_4", tpl("A_2001_4", 40)},
        });
        // The culture_lv of 20 lies between the two player levels of the fostering test: 30 opens
        // the tile, 19 closes it.
        GlobalData::s_mConfig_simple = Value::newObject({
            {"phase_config", Value::newArray({Value::newObject({{"3", Value::newArray({0, 3, 10, 5, 1})}}),
                                              Value::newObject({{"4", Value::newArray({0, 3, 10, 5, 1})}})})},
            {"avatar_exp", Value::newArray({2, 3, 5})},
            {"culture", Value::newObject({{"culture_lv", 20}, {"avatar_culture", Value::newArray({3, 4, 5})}})},
        });
        // A hero id is the template id, a bar and a number of its own. Four heroes share the
        // template A_1001_3, so tests can compare team, lock and DN slot on otherwise equal
        // heroes.
        Value avatars = Value::newObject();
        for (const char* id : {"A_1001_3|1", "A_1001_3|2", "A_1001_3|3", "A_1001_3|4", "A_1002_3|5", "A_3001_3|6",
                               "A_2001_4|7"})
            avatars.set(id, Value::newObject({{"id", id}, {"lv", 12}, {"phase", 0}}));
        // The order inside the team decides the tags. A_1001_3|2 at index 0 is the "Leader", and
        // A_1001_3|1 at index 2 is "Position 2". A_1001_3|4 is in no team and sits in DN slot list
        // "1" alone, which gives it the tag "In DN slot".
        GlobalData::s_userData(Value::newObject({
            {"lv", 30},
            {"team", Value::newArray({Value::newArray({"A_1001_3|2", "A_2001_4|7", "A_1001_3|1"})})},
            {"avatars", avatars},
            {"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({0, "A_1001_3|4"})}})}})},
        }));
        // Locks are keyed by the number after the bar, so "3" locks A_1001_3|3.
        GlobalData::s_tempAvatarLock = Value::newObject({{"3", 1}});
        // Keeps the text of an alert for the test and answers with a bare sprite, so the caller
        // still gets a display object.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::make_shared<engine::display::Sprite>();
        };
        GlobalData::s_mEventDispatcher->addEventListener("update_avatar_sell_data", engine::events::listen(onSell));
        // Requests writes into the fixture's own list, which is how popUps() later sees the name
        // of each panel a tile asked for.
        com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
            [this] { return std::make_unique<Requests>(requests); });
        GlobalData::s_mGameClassObject = std::make_shared<com::pelvan::game::Game>();
        GlobalData::s_mGameClassObject->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    }
    ~HeroTiles() override {
        GlobalFunction::s_alertFactory = nullptr;   // it records into this fixture
        HeroCardHooks::resetForTests();
        AvatarManager::clear();
        Avatar::resetForTests();
    }
    // Copies the saved hero member by member into a new object. A test or a tile can then set
    // fields such as "type" or "status" without changing the player's data. The id must be one of
    // the saved heroes, since the members are read straight from its object.
    static Value record(const std::string& id) {
        const Value& own = GlobalData::s_userData()["avatars"][id];
        Value copy = Value::newObject();
        for (const auto& [key, value] : own.object()->members()) copy.set(key, value);
        return copy;
    }
    // Builds a tile from a copy of the saved hero. The data and the global tables must be ready
    // before the call, because setData settles the tile's marks and whether it is open.
    template <class Row>
    std::shared_ptr<Row> row(const std::string& id) {
        auto made = std::make_shared<Row>();
        made->setData(record(id));
        return made;
    }
    // Sends the trigger event straight to the row, so a tile can be tapped without being on a
    // stage and without touch points.
    static void tap(ItemBase& row) { row.dispatchEventWith(Event::TRIGGERED); }
    std::vector<std::string> popUps() const { return requests; }
    // A mark that was never created counts as not shown, just like one that is hidden. The tests
    // therefore do not depend on when a tile creates its marks.
    static bool shows(const std::shared_ptr<engine::display::Image>& mark) { return mark && mark->visible(); }
    // Gives an empty string both for a missing tag field and for an empty one.
    static std::string teamTag(const ItemBase& row) { return row.mTxt_team ? row.mTxt_team->text() : ""; }
};

TEST_F(HeroTiles, SellTilesAreMaskedForTeamLockAndDnAndTagTheirKind) {
    struct Case {
        const char* id;
        bool touch, mask, lock;
        const char* tag;
    } cases[] = {
        {"A_1001_3|5", true, false, false, ""},  // not a player's hero of any team: plain (no record needed)
        {"A_1001_3|2", false, true, false, "In team"},
        {"A_1001_3|3", false, true, true, ""},
        {"A_1001_3|4", false, true, false, "In DN slot"},
    };
    // The data is written out here instead of taken from record(), as A_1001_3|5 is not among the
    // saved heroes. A_1001_3|2 shows "In team" although it leads the team: the selling tile does
    // not name the place, while the star-up tile does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto tile = std::make_shared<ItemAvatarSell>();
        tile->setData(Value::newObject({{"id", c.id}, {"lv", 3}}));
        EXPECT_EQ(tile->mTouchB, c.touch);
        EXPECT_EQ(shows(tile->mUI_mask), c.mask);
        EXPECT_EQ(shows(tile->mUI_lock), c.lock);
        EXPECT_EQ(teamTag(*tile), c.tag);
        // The size is the same in all four cases, so mask, lock and tag must not widen the tile's
        // bounds.
        EXPECT_EQ(tile->width(), 94);
        EXPECT_EQ(tile->height(), 114);
    }
}

TEST_F(HeroTiles, TheEleventhPickIsRefusedSilentlyAndAPickedTileStillDrops) {
    // Ten picks with the ids 100 to 109 fill the selection. None of them belongs to the tile
    // tapped next.
    for (int i = 0; i < 10; ++i) GlobalData::s_tempSell.push(Value("A_1001_3|" + std::to_string(100 + i)));
    auto eleventh = row<ItemAvatarSell>("A_1002_3|5");
    tap(*eleventh);
    // The refusal leaves no trace: status stays 0, no tick, no event, and the list keeps its ten
    // entries.
    EXPECT_EQ(eleventh->data()["status"].toNumber(), 0);
    EXPECT_FALSE(eleventh->isSelect);
    EXPECT_EQ(sellEvents, 0);
    EXPECT_EQ(GlobalData::s_tempSell.array()->items.size(), 10u);

    auto picked = std::make_shared<ItemAvatarSell>();
    // A_1001_3|105 is one of the ten ids pushed above, so setData finds it in the selection and
    // starts the tile as picked. Dropping it brings the list from ten to nine and sends one event.
    picked->setData(Value::newObject({{"id", "A_1001_3|105"}, {"lv", 3}}));
    EXPECT_TRUE(picked->isSelect) << "a hero picked before shows picked when its tile is rebuilt";
    tap(*picked);
    EXPECT_FALSE(picked->isSelect);
    EXPECT_FALSE(shows(picked->mUI_select));
    EXPECT_EQ(sellEvents, 1);
    EXPECT_EQ(GlobalData::s_tempSell.array()->items.size(), 9u);

    tap(*eleventh);   // room again
    EXPECT_TRUE(eleventh->isSelect);
    EXPECT_TRUE(shows(eleventh->mUI_select));
    EXPECT_EQ(sellEvents, 2);
    // The selection also keeps the tile itself under its hero id, next to the list of ids.
    EXPECT_TRUE(GlobalData::s_tempSellItem["A_1002_3|5"].refAs<ItemAvatarSell>() == eleventh);
}

TEST_F(HeroTiles, ReDataFalseClearsTheTickTrueKeepsItAndTheSelectionsClearingUsesIt) {
    auto tile = row<ItemAvatarSell>("A_1002_3|5");
    tap(*tile);
    ASSERT_TRUE(tile->isSelect);
    // This goes through the property's name instead of the C++ setter, so it also checks that
    // "reData" can be reached by name.
    engine::utils::setProperty(Value(std::static_pointer_cast<platform::Object>(tile)), "reData", Value(true));
    EXPECT_TRUE(tile->isSelect);
    tile->setReData(false);   // the id is still in the selection
    EXPECT_FALSE(tile->isSelect);
    EXPECT_EQ(tile->data()["status"].toNumber(), 0);

    tap(*tile);   // status 0: picked again (the id is already in the list once)
    ASSERT_TRUE(tile->isSelect);
    // Clearing has to do both halves: empty the id list and take the tick off the tile that is
    // still alive.
    GlobalFunction::clearSellItems();
    EXPECT_FALSE(tile->isSelect);
    EXPECT_FALSE(shows(tile->mUI_select));
    EXPECT_EQ(GlobalData::s_tempSell.array()->items.size(), 0u);
}

TEST_F(HeroTiles, ABlockedSellTileOpensTheDetailAndBecomesSelectableOnceUnlocked) {
    // A_1001_3|3 is locked by the fixture's table, so the tile starts blocked and a tap leads to
    // the detail panel instead of a pick.
    auto tile = row<ItemAvatarSell>("A_1001_3|3");
    ASSERT_FALSE(tile->mTouchB);
    tap(*tile);
    EXPECT_EQ(sellEvents, 0);
    EXPECT_EQ(popUps(), (std::vector<std::string>{"panel_detail_avatar"}));
    const Value& kept = GlobalData::s_tempLockItem;
    ASSERT_EQ(kept["id"].toString(), "A_1001_3|3");
    // The tile leaves a refresh callback beside its id, boxed as a std::function<void()>. It has
    // to be read back as exactly this boxed type, and the assertion stops the test before a null
    // one is called.
    auto fun = kept["fun"].refAs<platform::Boxed<std::function<void()>>>();
    ASSERT_TRUE(fun);
    GlobalData::s_tempAvatarLock = Value::newObject();   // unlocked on the hero card
    // The callback looks at the lock table again when it runs, so the table has to be replaced
    // first. After it the same tile is open, and the next tap picks the hero.
    fun->value();
    EXPECT_TRUE(tile->mTouchB);
    EXPECT_FALSE(shows(tile->mUI_mask));
    EXPECT_FALSE(shows(tile->mUI_lock));
    tap(*tile);
    EXPECT_TRUE(tile->isSelect);
}

TEST_F(HeroTiles, StarUpTilesBlockHeroesThatCannotRiseAndTagTheTeamPosition) {
    struct Case {
        const char* id;
        bool open;
        const char* tag;
    } cases[] = {
        {"A_1001_3|1", true, "Position 2"},
        {"A_1001_3|2", true, "Leader"},
        {"A_1002_3|5", false, ""},       // level cap 1: neither phase-up nor star-up
        {"A_3001_3|6", false, ""},       // a kind that cannot be starred up
        {"A_1001_3|4", true, "In DN slot"},  // only in a DN slot
    };
    // Requests pile up over the cases, so each check looks at the last one. A tap stores the hero
    // in s_tempLockItem whether the tile is open or not; the star-up hand-over is checked for open
    // tiles.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto tile = row<ItemAvatarStarUp>(c.id);
        EXPECT_EQ(tile->mTouchB, c.open);
        EXPECT_EQ(shows(tile->mUI_mask), !c.open);
        EXPECT_EQ(teamTag(*tile), c.tag);
        tap(*tile);
        EXPECT_EQ(GlobalData::s_tempLockItem["id"].toString(), c.id);
        EXPECT_EQ(popUps().back(), c.open ? "center_starup_start" : "panel_detail_avatar");
        if (c.open) {
            EXPECT_EQ(GlobalData::s_tempAvatarStarUp["id"].toString(), c.id);
        }
    }
}

// Each closed case breaks a single condition and leaves the others met, so a failure points to the
// condition that was lost.
TEST_F(HeroTiles, FosterTilesOpenOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* id;
        int playerLv;
        bool open;
    } cases[] = {
        {"A_1001_3|1", 30, true},
        {"A_1001_3|1", 19, false},   // below the fostering level
        {"A_1002_3|5", 30, false},   // level cap 1
        {"A_2001_4|7", 30, false},   // not of the kind "A_1"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.playerLv));
        // This Value refers to the same object as the global user data, so the set below changes
        // the player's real level. It has to happen before the tile is built.
        Value user = GlobalData::s_userData();
        user.set("lv", c.playerLv);
        // Alerts of earlier cases are dropped, so a size of 1 after the tap means exactly one
        // alert for this hero.
        alerts.clear();
        auto tile = row<ItemAvatarFoster>(c.id);
        EXPECT_EQ(tile->mTouchB, c.open);
        EXPECT_EQ(shows(tile->mUI_mask), !c.open);
        tap(*tile);
        if (c.open) {
            EXPECT_EQ(popUps().back(), "center_avatar_foster");
            EXPECT_TRUE(alerts.empty());
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            // Searches for the text inside the alert instead of comparing the whole, so other
            // words around it do not fail the test.
            EXPECT_NE(alerts[0].find(text(90645)), std::string::npos) << alerts[0];
        }
    }
}

TEST_F(HeroTiles, MaterialSlotsShowEmptyMissingAndPhaseMaterials) {
    auto empty = std::make_shared<ItemStarUpElement>();
    // An unfilled slot is 90 wide; once it holds a hero it takes the 94 of a hero tile, as checked
    // further down.
    EXPECT_EQ(empty->width(), 90);
    // A null id stands for a slot without material. It shows its background, creates no hero and
    // ignores taps.
    empty->setData(Value::newObject({{"id", Value::null()}}));
    EXPECT_TRUE(empty->mBg);
    EXPECT_FALSE(empty->mAvatar);
    tap(*empty);
    EXPECT_TRUE(popUps().empty());

    auto missing = std::make_shared<ItemStarUpElement>();
    // The id has no bar and number, so it names a template and no hero the player owns. With "had"
    // at 0 the slot is masked and shows the hero at level 1.
    missing->setData(Value::newObject({{"id", "A_1001_3"}, {"had", 0}}));
    EXPECT_TRUE(shows(missing->mUI_mask));
    EXPECT_EQ(missing->mAvatarData->lv, 1);
    EXPECT_EQ(missing->width(), 94);
    EXPECT_TRUE(missing->mTxt_team == nullptr) << "material slots have no team tag";

    // The saved hero has level 12 and phase 0, while the row asks for phase 2. The tile takes the
    // level from the hero and the phase from the row. It also writes the level back into this very
    // object, which has no "lv" before setData.
    Value phase = Value::newObject({{"id", "A_1001_3|1"}, {"had", 1}, {"isPhase", 1}, {"phase", 2}});
    auto material = std::make_shared<ItemStarUpElement>();
    material->setData(phase);
    EXPECT_FALSE(shows(material->mUI_mask));
    EXPECT_EQ(material->mAvatarData->lv, 12);
    EXPECT_EQ(material->mAvatarData->phase, 2);
    EXPECT_EQ(phase["lv"].toNumber(), 12) << "the row keeps the hero's level";
    tap(*material);
    EXPECT_EQ(popUps().back(), "panel_detail_avatar");
}

TEST_F(HeroTiles, TheRosterTileHandsItsOwnHeroToTheInformationAndRefreshesItsLock) {
    // The roster tile says "In team" for the leader too, and at 104 it is wider than the 94 of the
    // selling tile.
    auto tile = row<ItemAvatar>("A_1001_3|2");
    EXPECT_EQ(tile->width(), 104);
    EXPECT_EQ(teamTag(*tile), "In team");
    EXPECT_FALSE(tile->isLock);
    tap(*tile);
    ASSERT_EQ(GlobalData::s_tempLockItem["id"].toString(), "A_1001_3|2");
    // The lock is set after the tap, as if it were changed in the hero view. The tile learns of it
    // through the callback it left behind.
    GlobalData::s_tempAvatarLock = Value::newObject({{"2", 1}});
    GlobalData::s_tempLockItem["fun"].refAs<platform::Boxed<std::function<void()>>>()->value();
    EXPECT_TRUE(tile->isLock);
    EXPECT_TRUE(shows(tile->mUI_lock));
}

// Covers rows that carry "type" and "sort_1". Grey and detail do not always go together: the row
// with type 1 opens the detail without being greyed.
TEST_F(HeroTiles, AnEnhancementTileOfAListThatAsksGreysHeroesThatMayNotBeChosenAndShowsTheirDetail) {
    struct Case {
        const char* what;
        const char* id;
        int type;
        double sort;
        bool grey;
        const char* opens;
    } cases[] = {
        {"a target", "A_1001_3|1", 0, 0, false, "center_better_start"},
        {"a level cap of 1", "A_1002_3|5", 0, 0, true, "panel_detail_avatar"},
        {"a hero that stands", "A_1001_3|2", 0, 1, true, "panel_detail_avatar"},
        {"a fighter kind", "A_3001_3|6", 0, 0, true, "panel_detail_avatar"},
        {"details only", "A_1001_3|1", 1, 0, false, "panel_detail_avatar"},
    };
    for (const auto& c : cases) {
        Value item = record(c.id);
        // These two fields make the tile check the hero. The records of the next test lack them,
        // and there A_1002_3|5 with its level cap of 1 opens the enhancement.
        item.set("type", c.type);
        item.set("sort_1", c.sort);
        auto tile = std::make_shared<ItemAvatarBetter>();
        tile->setData(item);
        EXPECT_EQ(shows(tile->mUI_mask), c.grey) << c.what;
        tap(*tile);
        EXPECT_EQ(popUps().back(), c.opens) << c.what;
    }
}

TEST_F(HeroTiles, EnhancementTilesAreAllOpenTagTheirPlaceAndOpenTheEnhancementForTheirHero) {
    struct Case {
        const char* id;
        const char* tag;
        bool lock;
    } cases[] = {
        {"A_1001_3|2", "Leader", false},
        {"A_1001_3|1", "Position 2", false},
        {"A_1001_3|4", "In DN slot", false},  // only in a DN slot
        {"A_1001_3|3", "", true},
        {"A_1002_3|5", "", false},  // a level cap of 1 does not close it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto tile = row<ItemAvatarBetter>(c.id);
        EXPECT_TRUE(tile->mTouchB);
        EXPECT_FALSE(shows(tile->mUI_mask));
        EXPECT_EQ(teamTag(*tile), c.tag);
        EXPECT_EQ(shows(tile->mUI_lock), c.lock);
        // One tap fills both hand-overs with the same hero: s_tempAvatarBetter for the enhancement
        // and s_tempLockItem for the lock refresh.
        tap(*tile);
        EXPECT_EQ(popUps().back(), "center_better_start");
        EXPECT_EQ(GlobalData::s_tempAvatarBetter["id"].toString(), c.id);
        EXPECT_EQ(GlobalData::s_tempLockItem["id"].toString(), c.id);
    }
    // Unlocked in the hero view: the tile's refresh takes the mark away at once.
    auto locked = row<ItemAvatarBetter>("A_1001_3|3");
    tap(*locked);
    ASSERT_TRUE(shows(locked->mUI_lock));
    // The order matters here as well: the table is emptied first, then the callback reads it and
    // hides the mark.
    GlobalData::s_tempAvatarLock = Value::newObject();
    GlobalData::s_tempLockItem["fun"].refAs<platform::Boxed<std::function<void()>>>()->value();
    EXPECT_FALSE(shows(locked->mUI_lock));
}

TEST_F(HeroTiles, EveryTileEmptiesItselfWhenItLeavesTheStage) {
    std::vector<std::shared_ptr<ItemBase>> tiles = {row<ItemAvatarSell>("A_1002_3|5"), row<ItemAvatarStarUp>("A_1001_3|1"),
                                                    row<ItemAvatarFoster>("A_1001_3|1"), row<ItemStarUpElement>("A_1001_3|1"),
                                                    row<ItemAvatar>("A_1001_3|1"), row<ItemAvatarBetter>("A_1001_3|1")};
    for (const auto& tile : tiles) {
        SCOPED_TRACE(tile->qualifiedTypeName());
        // The tile must hold something beforehand, or the zero children below would prove nothing.
        ASSERT_GT(tile->numChildren(), 0);
        // The tile has to be on the stage first, as leaving it is what makes the tile empty
        // itself.
        gpu.root().addChild(tile);
        tile->removeFromParent();
        EXPECT_EQ(tile->numChildren(), 0);
        EXPECT_FALSE(tile->mAvatar);
        EXPECT_FALSE(tile->mAvatarData);
    }
}

TEST_F(HeroTiles, TheRowClassesAreRegistered) {
    for (const char* name : {"ItemAvatar", "ItemAvatarSell", "ItemAvatarStarUp", "ItemAvatarFoster", "ItemStarUpElement",
                             "ItemAvatarBetter"})
        EXPECT_TRUE(ItemRowRegistry::has(name)) << name;
}

TEST_F(HeroTiles, ARowOfSellTiles) {
    // The picture gives each tile one state: A_1001_3|1 picked, A_2001_3|2 in the team, A_3001_4|3
    // locked, A_1001_3|4 in the DN slot. Lock "3" and the DN slot still come from the fixture.
    useScenarioConfiguration();
    Avatar::installDisplay();
    GlobalData::s_mConfig_simple.set("culture", Value::newObject({{"culture_lv", 20}}));
    // Refers to the saved heroes themselves, so the loop adds two new ids and overwrites the two
    // that exist. It has to run before record() reads them.
    Value avatars = GlobalData::s_userData()["avatars"];
    for (const char* id : {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_1001_3|4"})
        avatars.set(id, Value::newObject({{"id", id}, {"lv", 12}, {"slv", 2}}));
    Value user = GlobalData::s_userData();
    // Replaces the fixture's team, in which A_1001_3|1 stood; it is to show as picked and not as
    // in the team.
    user.set("team", Value::newArray({Value::newArray({"A_2001_3|2"})}));
    // The selection is filled before the tiles are built, since setData is what reads it and sets
    // the tick.
    GlobalData::s_tempSell = Value::newArray({"A_1001_3|1"});
    auto strip = std::make_shared<engine::display::Sprite>();
    strip->setScaleX(0.5);
    strip->setScaleY(0.5);
    strip->setX(20);
    strip->setY(300);
    gpu.root().addChild(strip);
    int at = 0;
    for (const char* id : {"A_1001_3|1", "A_2001_3|2", "A_3001_4|3", "A_1001_3|4"}) {
        auto tile = std::make_shared<ItemAvatarSell>();
        tile->setData(record(id));
        // Steps of 104 leave a gap of 10 between tiles 94 wide. The strip halves this, so the
        // tiles lie 52 apart inside the strip's parent.
        tile->setX(at++ * 104);
        strip->addChild(tile);
    }
    settle(2);
    compareFrame("com/hero-sell-tiles.png", zavtest::PixelTolerance{});
}

}  // namespace
