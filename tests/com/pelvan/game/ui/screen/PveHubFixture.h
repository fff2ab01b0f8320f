/*
 * Builds a fixed world around the PVE hub and gives tests the means to open it and read its lists.
 * The constructor fills global tables, hooks and the clock before a hub exists. A test can then
 * change the tables, call open() and check ids() and chosen(), or read the logs that the alert and
 * guide hooks fill. Much of this state is static and outlives a test, so the destructor takes the
 * layer down first and then resets the hooks, registries and tables it names.
 */
#pragma once
// The PVE hub on the router's screens layer with a small configuration: normal chapters "M_1"
// (stages 1 to 3), "M_2" (1 and 2) and "M_12" (1 to 3), the tutorial stage "M_000_0", and event
// chapters made by each test. The player is at level 20 on stage "M_12_2" (so "M_1" and "M_2" are
// passed and "M_12" is the current chapter) and on hard stage "M_2_1".

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/ScreenRouterFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/core/Engine.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"

namespace pvehub {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelCenterPVE;
using platform::Value;
using routertest::GlobalData;

constexpr double kNow = 1'700'000'000;   // the server clock, seconds

// One call of the alert factory, with both texts as the caller passed them.
struct Alert {
    std::string title, info;
};

// An event chapter whose current opening started `startAgo` seconds ago (negative: starts later),
// opening for an hour every day, for ten days from its start.
inline Value eventChapter(const std::string& name, int ulv, int index, double startAgo) {
    // The clock runs in seconds and the table in milliseconds. With startAgo 600, start is
    // 1,699,999,400 and start_time 1,699,999,400,000, so 50 minutes of the first hour remain; with
    // 7200 that hour is over and the next opening is 22 hours away. The arithmetic stays in double
    // because the millisecond values do not fit a 32-bit int.
    const double start = kNow - startAgo;
    return Value::newObject({{"name", name},
                             {"ulv", ulv},
                             {"index", index},
                             {"combat", 2},
                             {"start_time", start * 1000},
                             {"end_time", (start + 10 * 86400) * 1000},
                             {"cycle", 1440},
                             {"duration", 60}});
}

// A plain grey picture of its size under each name.
struct Picture {
    const char* name;
    int w, h;
};
// A test that needs further names can call this with its own list; the colour is opaque, and the
// size is what layout code gets to measure.
inline void addPlainPictures(engine::assets::AssetManager& assets, std::initializer_list<Picture> pictures) {
    for (const Picture& p : pictures)
        assets.addTexture(p.name, engine::textures::Texture::fromColor(p.w, p.h, 0xFF808080));
}

// Plain pictures under the names the hub and its chapter rows ask for.
inline void addHubPictures(engine::assets::AssetManager& assets) {
    addPlainPictures(assets, {Picture{"UI_bg_0_0000", 640, 120}, Picture{"UI_bar_info_base_0000", 600, 40},
                             Picture{"UI_btn_rndAvatar_0_0000", 60, 60}, Picture{"UI_tag_right_0_0000", 20, 40},
                             Picture{"UI_btn_normalFun_0000", 120, 50}, Picture{"UI_icon_avatarStar_0_0000", 40, 40},
                             Picture{"UI_tab_defaultSkin_0_0000", 120, 60}, Picture{"UI_tab_selectedSkin_0_0000", 120, 60},
                             Picture{"UI_tab_disabledSkin_0_0000", 120, 60}, Picture{"UI_bg_title_0_0000", 100, 40},
                             Picture{"UI_bg_pve_normal_1_0000", 150, 80}, Picture{"UI_bg_pve_normal_2_0000", 150, 80},
                             Picture{"UI_bg_pve_hard_1_0000", 150, 80}, Picture{"UI_bg_pve_hard_2_0000", 150, 80},
                             Picture{"UI_bg_pve_activity_1_0000", 180, 80}, Picture{"UI_bg_pve_activity_2_0000", 180, 80},
                             Picture{"UI_money_gold_0_0000", 24, 24}, Picture{"UI_money_exp_0_0000", 40, 40},
                             Picture{"UI_money_energy_0_0000", 24, 24}, Picture{"UI_tag_warn_0_0000", 30, 20},
                             Picture{"UI_activity_time_0000", 30, 20}, Picture{"UI_award_ui_type_0001", 60, 60}});
}

struct PveHubTest : routertest::ScreenRouterFixture {
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    // Filled in call order by the alert factory set in the constructor.
    std::vector<Alert> alerts;
    // Guide calls in order, as text: addArrowhead(10, 20, 5) is logged as "arrow 10 20 5", and
    // clearAnimation as "clear" whatever its flag.
    std::vector<std::string> guide;

    PveHubTest() {
        // The recorder keeps ownership of the engine. The empty deleter makes this pointer a mere
        // view; with the default one the engine would be deleted a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_center_height = 850;
        GlobalData::s_center_height_curr = 850;
        GlobalData::s_assetManager = assets;
        addHubPictures(*assets);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<paneltest::FormatLabel>(); };
        // Short texts stand in for the language table, with @0 marking the place of a value.
        // Expected strings in tests depend on this wording.
        for (const auto& [id, text] : std::vector<std::pair<const char*, const char*>>{
                 {"20253", "Normal"}, {"20254", "Hard"}, {"20029", "Events"}, {"20475", "Power"},
                 {"20184", "Opens at level @0"}, {"20377", "Claimed"}, {"90239", "Claim"}, {"90033", "Got @0"},
                 {"90244", "Already claimed"}, {"90245", "Stars missing"}, {"90404", "No @0"},
                 {"20028", " event"}, {"20030", "Level @0"}, {"25056", "Ends in @0"}, {"25057", "Starts in @0"},
                 {"90047", "Level too low"}, {"20275", "Finish @0 first"}, {"20217", "Not open"}})
            GlobalLanguageStr::setText(id, text);
        // Logs the alert instead of showing it and returns null, so callers get no display object.
        // The lambda holds this fixture's address and must not outlive it.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info, auto) {
            alerts.push_back({title, info});
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        auto& rules = com::pelvan::game::global::RuleHooks::get();
        rules.addArrowhead = [this](int x, int y, int offset) {
            guide.push_back("arrow " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(offset));
        };
        rules.clearAnimation = [this](bool) { guide.push_back("clear"); };

        // The last number is the count of stages and has to agree with the stage ids listed below:
        // M_1 has 3, M_2 has 2 and M_12 has 3. The required levels 1, 5 and 10 are all within
        // reach of the level 20 player.
        auto chapter = [](const char* name, int ulv, int order, int combats) {
            return Value::newObject({{"name", name}, {"ulv", ulv}, {"indexID_s", order}, {"combat", combats}});
        };
        GlobalData::s_mConfig_battle_main = Value::newObject(
            {{"M_1", chapter("Forest", 1, 1, 3)}, {"M_2", chapter("Cave", 5, 2, 2)}, {"M_12", chapter("Tower", 10, 12, 3)}});
        Value stages = Value::newObject();
        for (const char* id : {"M_1_1", "M_1_2", "M_1_3", "M_2_1", "M_2_2", "M_12_1", "M_12_2", "M_12_3", "M_000_0"})
            stages.set(id, Value::newObject({{"name", std::string("stage ") + id}}));
        GlobalData::s_mConfig_combat_main = stages;
        // The manager is a single shared object, so it is emptied before the definitions go in;
        // clearing after defineStages would throw them away again.
        com::pelvan::game::command::map::GameMapManager::clear();
        defineStages(stages);
        // Both event tables start empty; a test puts its eventChapter() rows in before opening the
        // hub.
        GlobalData::s_mConfig_battle_ploy = Value::newObject();
        GlobalData::s_mConfig_combat_ploy = Value::newObject();
        GlobalData::s_mConfig_simple = Value::newObject({{"start_lv", Value::newArray({5, 1, 1, 1, 1, 1, 6})},
                                                         {"activity_show", 60},
                                                         {"random_battle", Value::newArray({Value::newArray({30, 0, 5}),
                                                                                            Value::newArray({30, 0, 5})})}});
        // The same instant eventChapter() counts from; without it the start and end times would
        // not match the hub's clock.
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNow;
        GlobalData::s_userData(player(20));
        // The factory makes a new hub on each call, so a pointer kept from an earlier open() may
        // not be the one now shown.
        routertest::PanelRegistry::register_("PanelCenterPVE", [](const Value&) { return std::make_shared<PanelCenterPVE>(); });
    }
    ~PveHubTest() override {
        // The test may have dropped the layer or the router already, hence both checks. Listeners
        // go while the layer is still alive, and the layer goes before the hooks and tables its
        // screens use.
        if (layer && router()) layer->clearListener();
        layer.reset();
        // This factory and the guide hooks below captured this fixture; left in place, a later
        // test's alert would write into a destroyed object.
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::global::RuleHooks::resetForTests();
        com::pelvan::game::ui::screen::PveHubHooks::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        com::pelvan::game::global::PveStageIndex::resetForTests();
        com::pelvan::game::command::map::GameMapManager::clear();
        GlobalLanguageStr::resetForTests();
        GlobalFunction::resetForTests();
        // Static in the hub class, so a value left here would reach the hub of the next test.
        PanelCenterPVE::s_currData = Value::null();
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
    }

    // The stage rows of the lists show stages with definitions: these from copies of the table's
    // rows (the definitions' manager marks the rows it loads).
    static void defineStages(const Value& table) {
        // Sharing the rows instead would let the manager's marks show up in s_mConfig_combat_main,
        // which the constructor sets from the same table. A test that adds stages has to define
        // them here as well.
        Value definitions = Value::newObject();
        for (const auto& [key, row] : table.object()->members())
            definitions.set(key.str(), com::pelvan::game::ui::screen::viewEntry(row));
        com::pelvan::game::command::map::GameMapManager::getOnlyExample()->loadData(definitions);
    }

    // Only the level varies; the stage ids stay fixed. player(4) is thus below the level 5 of M_2
    // and the level 10 of M_12 while still standing on M_12_2. Only M_1 has a score entry, with
    // one value for each of its three stages.
    static Value player(int lv) {
        return Value::newObject(
            {{"lv", lv},
             {"cid", "M_12_2"},
             {"hid", "M_2_1"},
             {"coin", 1000},
             {"avatars", Value::newObject()},
             {"attrs", Value::newObject({{"avatar_len", 50}})},
             {"combat_score", Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({0, Value::newArray({3, 3, 3})})}})},
                                                {"hard", Value::newObject()},
                                                {"ploy", Value::newObject()}})}});
    }

    std::shared_ptr<PanelCenterPVE> hub() {
        // Null when the slot is empty or holds a panel of another class.
        return std::dynamic_pointer_cast<PanelCenterPVE>(router()->slot("mPanelCenterPVE"));
    }
    // Opens the hub anew (through another screen when it is shown) and lets its tab bar come up.
    std::shared_ptr<PanelCenterPVE> open() {
        // The first call finds no hub on the stage and goes straight to center_pve; a later one
        // leaves through center_main_avatar, so that the hub is opened again and not merely kept.
        if (hub() && hub()->stage()) showPanel("center_main_avatar");
        showPanel("center_pve");
        // The tab bar needs this frame; a test reading the hub without it would find the bar not
        // yet built.
        frame();
        return hub();
    }
    // Row ids in the order of the data provider. A missing list, a list without a provider and an
    // empty one all give an empty result, so a test expecting no rows should check separately that
    // the list exists.
    static std::vector<std::string> ids(const std::shared_ptr<lattice::controls::List>& list) {
        std::vector<std::string> out;
        if (!list || !list->dataProvider()) return out;
        for (int i = 0; i < list->dataProvider()->length(); ++i)
            out.push_back(list->dataProvider()->getItemAt(i)["id"].toString());
        return out;
    }
    // The id of the first row whose choice is 1, or an empty string if there is none; a second
    // marked row would go unnoticed.
    static std::string chosen(const std::shared_ptr<lattice::controls::List>& list) {
        if (!list || !list->dataProvider()) return "";
        for (int i = 0; i < list->dataProvider()->length(); ++i)
            if (list->dataProvider()->getItemAt(i)["choice"].toNumber() == 1)
                return list->dataProvider()->getItemAt(i)["id"].toString();
        return "";
    }
};

}  // namespace pvehub
