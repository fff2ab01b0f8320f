/*
 * Sets up shared game state for tests that open the stage list or the friend choice, and gives
 * them helpers to find and tap the rows. The constructor adds to the tables the base fixture left
 * in GlobalData, loads the stages into the map manager, registers panels and rows, and puts the
 * game root in place last. The helpers work on that state: setEnergy and setPlayer rewrite the
 * global player, rows and stageRowOf read what a list has built, and tapOn turns a display object
 * into a touch. The destructor takes down the root, the map manager and the random source, which
 * are global and would reach the next test.
 */
#pragma once
// The PVE hub's fixture with stage definitions for its stages (each costs 6 energy, 5 fights a
// day, boss "A_2001_3"; "M_1_3" is chapter "M_1"'s final stage), the pictures of the stage rows,
// the stage list and the friend choice, the real stage list and friend choice on the router
// (every other screen a recording panel) and the real rows. The player has 3 of 60 energy.

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/ui/element/ItemPVEcombat.h"
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/screen/PveHubFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/utils/Random.h"

namespace pvestage {

using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::ui::element::ItemPVEcombat;
using com::pelvan::game::ui::element::ItemPVEfriend;
using com::pelvan::game::ui::panel::PanelPVEcombat;
using com::pelvan::game::ui::panel::PanelPVEfriend;
using platform::Value;
using pvehub::GlobalData;
using pvehub::kNow;

// Both entries of "limit" get the same number, so a test cannot tell from the count which of the
// two was read. The name also goes into "info", which gives each stage its own text to look for.
inline Value stageRow(const std::string& name, int energy, int limit) {
    return Value::newObject({{"name", name},
                             {"info", "A long road through the " + name + " with traps on every side."},
                             {"energy", energy},
                             {"limit", Value::newArray({limit, limit})},
                             {"line", Value::newArray({1, Value::newArray({"m001"})})},
                             {"team1", Value::newArray()},
                             {"team2", Value::newArray({Value::newArray({"A_2001_3", 8, 1, 0, 0.2, 1})})},
                             {"win", Value::newArray({-1})}});
}

struct PveStageTest : pvehub::PveHubTest {
    std::shared_ptr<com::pelvan::game::Game> game;

    PveStageTest() {
        // The design's stage on the recording engine's 400 x 300 view port.
        rec.stage->setStageWidth(640);
        rec.stage->setStageHeight(960);
        using pvehub::Picture;
        pvehub::addPlainPictures(*assets,
             {Picture{"UI_bg_pve_normal_0_0000", 80, 80}, Picture{"UI_bg_pve_hard_0_0000", 80, 80},
              Picture{"UI_bg_pve_activity_0_0000", 80, 80}, Picture{"UI_bg_arrows_1_0000", 40, 20},
              Picture{"UI_bg_arrows_1_0001", 40, 20}, Picture{"UI_bg_arrows_2_0000", 20, 10},
              Picture{"UI_icon_avatarStar_0_0002", 40, 40}, Picture{"UI_btn_enterGame_0_0000", 110, 55},
              Picture{"UI_btn_enterGame_1_0000", 110, 55}, Picture{"UI_wordbg_yellow_0_0000", 120, 30},
              Picture{"UI_roulette_btn_1_0000", 120, 50}, Picture{"UI_bg_9slice_0_0000", 300, 150},
              Picture{"UI_bg_9slice_1_0000", 300, 300}, Picture{"UI_bg_9slice_2_0000", 40, 40},
              Picture{"UI_bg_9slice_3_0000", 300, 50}, Picture{"UI_btn_9slice_0000", 50, 50},
              Picture{"UI_bg_card_2_0004", 90, 90}, Picture{"UI_bg_bar_1_1_0000", 60, 30},
              Picture{"UI_bg_bar_1_1_0001", 60, 30}, Picture{"UI_tag_leader_0_0001", 30, 30},
              Picture{"guideClick0000", 10, 10}});
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20031", "Fights left: @0"}, {"20032", "Energy: @0"}, {"20033", "Fight"}, {"20095", "Buy energy"},
                 {"90002", "Buy for @0? @1 a day, @2 left"}, {"90031", "No fights left"}, {"90032", "All @0 bought"},
                 {"90052", "Too much energy"}, {"90090", "Drops"}, {"20177", "Power [@0] / (@1)"},
                 {"20178", "Win: @0"}, {"20035", "Helpers"}, {"90242", "Fight alone?"}, {"90243", "Alone"},
                 {"90030", "Hero bag full"}, {"10084", "Equipment bag full"}})
            pvehub::GlobalLanguageStr::setText(id, text);

        // The rows are added to the table the base fixture set up, so its other entries stay.
        // Storing the table back at the end makes the result hold whether Value shares its object
        // or copies it.
        Value stages = GlobalData::s_mConfig_combat_main;
        for (const char* id : {"M_1_1", "M_1_2", "M_1_3", "M_2_1", "M_2_2", "M_12_1", "M_12_2", "M_12_3"}) {
            Value row = stageRow(std::string("stage ") + id, 6, 5);
            stages.set(id, row);
        }
        GlobalData::s_mConfig_combat_main = stages;
        // The manager is one object for the whole process. It is cleared before loading so that it
        // starts from this table alone, and cleared again in the destructor.
        GameMapManager::clear();
        GameMapManager::getOnlyExample()->loadData(stages);

        Value simple = GlobalData::s_mConfig_simple;
        simple.set("energy_config", Value::newArray({60, 0, 5, 100, 50, 3, 0, 10}));
        simple.set("equip_config", Value::newArray({2, 5, 60}));
        simple.set("friend_cd", Value::newArray({60, 5, 30}));
        simple.set("score_config", Value::newArray({10, 5}));
        simple.set("combat_diff", Value::newArray({Value::newArray({1, 1, 1, 1, 1}), Value::newArray({1, 1, 1, 1, 1})}));
        GlobalData::s_mConfig_simple = simple;
        GlobalData::s_mConfig_vip = Value::newArray({Value::newObject({{"buy_energy", 1}}),
                                                     Value::newObject({{"buy_energy", 2}})});
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
        // Three points are less than the 6 a stage costs, so by default the player cannot pay for
        // a fight. A test that needs a fight to start has to raise the energy first.
        setEnergy(3);

        using com::pelvan::game::ui::screen::PanelRegistry;
        PanelRegistry::register_("PanelPVEcombat", [](const Value&) { return std::make_shared<PanelPVEcombat>(); });
        PanelRegistry::register_("PanelPVEfriend", [](const Value&) { return std::make_shared<PanelPVEfriend>(); });
        ItemPVEcombat::registerRow();
        ItemPVEfriend::registerRow();
        // The alerts the root queues.
        com::pelvan::game::global::GlobalFunction::s_alertFactory = [this](const std::string& title,
                                                                           const std::string& info, auto) {
            // Keeps the title and text for the test to check. The root still gets a display object
            // to queue, here an empty Sprite, so its own handling of the alert runs on.
            alerts.push_back({title, info});
            return std::static_pointer_cast<engine::display::DisplayObject>(std::make_shared<engine::display::Sprite>());
        };
        // The root, so that the rows reach the router.
        game = std::make_shared<com::pelvan::game::Game>();
        game->mLayoutUICenter = layer;
        // The global and the member both hold the root, so it lives until the destructor has reset
        // the two of them.
        GlobalData::s_mGameClassObject = game;
    }
    ~PveStageTest() override {
        // The requests the friend choice sent: no time-out outlives the test.
        com::pelvan::net::SendAndSelect::resetForTests();
        // A dialog the root still shows closes with it: an open dialog holds the battle map's
        // play (a later test's map would not move).
        if (game && game->mPopUpContentManager) game->mPopUpContentManager->close();
        // The dialog above is closed while the root is still reachable through the global; only
        // then are both references dropped. Resetting just one would keep the root alive into the
        // next test.
        GlobalData::s_mGameClassObject.reset();
        game.reset();
        GameMapManager::clear();
        // A test may have installed its own draws; passing null takes them out again.
        platform::utils::setRandomSourceForTests(nullptr);
    }

    // The player's energy now, of 60 (refilling one point per 5 minutes).
    static void setEnergy(int points) {
        // Energy is stored as a time in milliseconds, not as a count: the further back it lies,
        // the more points have refilled. For 3 points it is kNow less 900 seconds, and 900 / 300
        // gives 3. The 300 has to stay in step with the refill time in "energy_config".
        Value player = GlobalData::s_userData();
        player.set("energy", (kNow - points * 300.0) * 1000);
        GlobalData::s_userData(player);
    }
    static void setPlayer(const char* key, const Value& value) {
        Value player = GlobalData::s_userData();
        player.set(key, value);
        GlobalData::s_userData(player);
    }

    // Returns the rows of one type that the list has built, in list order. The cast passes over
    // children of other types, and a null list gives an empty result. A record with no row in the
    // view port is missing here, so the size is not the length of the data.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> rows(const std::shared_ptr<lattice::controls::List>& list) {
        std::vector<std::shared_ptr<Row>> out;
        if (!list) return out;
        const auto& port = list->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto r = std::dynamic_pointer_cast<Row>(port->getChildAt(i))) out.push_back(r);
        // The order of the children in the view port is not relied on as the order of the records,
        // so the rows are sorted by their index.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->index() < b->index(); });
        return out;
    }
    // Finds a row by the "id" of its data and not by position. The result is null when no such row
    // is built, so a test should assert on it before using it.
    static std::shared_ptr<ItemPVEcombat> stageRowOf(const std::shared_ptr<lattice::controls::List>& list,
                                                     const std::string& id) {
        for (const auto& r : rows<ItemPVEcombat>(list))
            if (r->data()["id"].toString() == id) return r;
        return nullptr;
    }
    // A tap in the middle of the display object.
    void tapOn(engine::display::DisplayObject& object, double dx = 0.5, double dy = 0.5) {
        // The bounds are in the 640 x 960 stage, while tap takes points of the 400 x 300 view
        // port, hence the two scales. An object at (100, 210) of size 120 x 60 has its middle at
        // (160, 240), which becomes a tap at (100, 75). dx and dy are fractions of the size, so 0
        // is the left or top edge and 1 the right or bottom one.
        const auto b = object.getBounds(rec.stage.get());
        tap((b.x + b.width * dx) * 400 / 640, (b.y + b.height * dy) * 300 / 960);
    }
};

}  // namespace pvestage
