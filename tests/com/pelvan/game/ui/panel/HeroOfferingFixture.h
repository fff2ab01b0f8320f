/*
 * Builds the surroundings in which the offering panels run without the real root, alert windows or
 * overlay. Constructing the fixture loads the tables, adds the templates and replaces the
 * program's hooks with ones that record into popups, alerts and overlay. A test then sets a record
 * with player(), opens a panel, answers an alert through its recorded buttons and looks at what
 * was collected. The hooks capture the fixture, so its destructor takes them away again. The free
 * functions search a display tree by type.
 */
#pragma once
// The hero-offering screens on the screen fixture: the default scenario's tables with a few more
// hero templates (kind "A_1", four to six stars), a player record of the test's own heroes, the
// root with its pop-up layer (pop-ups on a layer of their own, at the screens' scale), recorded
// alerts and overlay calls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"

namespace offeringtest {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelPopHost;
using platform::Value;
using screentest::GlobalData;

// One recorded alert. The group holds the callbacks behind its buttons, and a test answers the
// alert by calling ok or no on it; an alert raised without buttons has no group.
struct Alert {
    std::string title, info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

// A hero template of kind and star from its id, with its team cost and level cap.
inline Value heroTemplate(const std::string& id, const std::string& name, int cost, int lvMax) {
    // Cuts the star off at the last underscore, so a star of two digits works too: "A_1008_10"
    // gives "A_1008".
    const std::string res = id.substr(0, id.rfind('_'));
    // The text is joined without escaping, so id and name must not contain quotes or backslashes.
    // The cost lands in tl[3] and the level cap in tl[4]. The empty list in tl[8] means that these
    // heroes ask for no star-up materials.
    return platform::Json::parse(R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "res": ")" + res +
                                 R"(", "tl": [1, 1, 1, )" + std::to_string(cost) + ", " + std::to_string(lvMax) +
                                 R"(, 1, 300, 500, [], 1, 1], "pl": [420, 42, 60, 6, 30, 3, 20, 2, 120, 300, "S_1000_1", "S_1001_1", "E_001"]})");
}

// Every object of type T under `root`, in tree order.
template <class T>
void collect(engine::display::DisplayObject* root, std::vector<T*>& out) {
    if (!root) return;
    // The object itself comes before its children, and the search goes on below a match, so a T
    // inside another T is found as well.
    if (auto* found = dynamic_cast<T*>(root)) out.push_back(found);
    if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(root))
        for (int i = 0; i < box->numChildren(); ++i) collect(box->getChildAt(i).get(), out);
}
// The pointers are borrowed from the tree and hold only as long as the objects stay in it or are
// owned elsewhere. A null root gives an empty list.
template <class T>
std::vector<T*> all(engine::display::DisplayObject* root) {
    std::vector<T*> out;
    collect(root, out);
    return out;
}

struct OfferingFixture : screentest::ScreenFixture {
    testing_buy::StatusBarRecorder root;
    std::shared_ptr<engine::display::Sprite> popLayer = std::make_shared<engine::display::Sprite>();
    // Entry i is the pop-up with id i + 1. A closed one becomes null and is not erased, so the ids
    // of the others stay right.
    std::vector<std::shared_ptr<engine::display::DisplayObject>> popups;
    std::vector<Alert> alerts;
    std::vector<std::string> overlay;

    OfferingFixture() {
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = GlobalData::s_mConfig["ploy_system_simple"];
        // Added on top of the scenario's own templates. The first row, for example, gives hero
        // "A_1002_4" the res "A_1002", a team cost of 8 and a level cap of 50.
        for (const auto& [id, name, cost, lvMax] :
             std::vector<std::tuple<std::string, std::string, int, int>>{{"A_1002_4", "Ash Archer", 8, 50},
                                                                       {"A_1003_5", "Gale Lancer", 10, 60},
                                                                       {"A_1004_6", "Sun Oracle", 14, 70},
                                                                       {"A_1005_4", "Moss Scout", 8, 50},
                                                                       {"A_1006_5", "Frost Monk", 12, 60},
                                                                       {"A_1007_3", "Reed Squire", 5, 40},
                                                                       {"A_1008_10", "Star Warden", 20, 90},
                                                                       {"A_1201_5", "Dawn Herald", 12, 60}})
            GlobalData::s_mConfig_avatar.set(id, heroTemplate(id, name, cost, lvMax));
        // Puts the extended table back under its key, so that code reading s_mConfig and code
        // reading s_mConfig_avatar see the same heroes.
        GlobalData::s_mConfig.set("avatar", GlobalData::s_mConfig_avatar);
        root.install();
        root.game->mLayoutUICenter = screens;
        // Records the alert and shows nothing. The empty sprite gives the caller a display object
        // to work with.
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        popLayer->setScaleX(0.5);
        popLayer->setScaleY(0.5);
        popLayer->setY(55);
        auto& host = PanelPopHost::get();
        host.openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            // The layer joins the root with the first pop-up, which puts it above whatever was
            // added before.
            if (!popLayer->parent()) gpu.root().addChild(popLayer);
            popups.push_back(panel);
            popLayer->addChild(panel);
            return static_cast<int>(popups.size());
        };
        // A negative id closes all open pop-ups, another id just its own. With three opened, id 2
        // empties popups[1], the size stays 3 and the next pop-up gets id 4. The callback runs
        // even when nothing matched.
        host.closePopForPanel = [this](int id, PanelPopHost::Done done) {
            for (int i = 0; i < static_cast<int>(popups.size()); ++i)
                if ((id < 0 || id == i + 1) && popups[static_cast<std::size_t>(i)]) {
                    popups[static_cast<std::size_t>(i)]->removeFromParent(true);
                    popups[static_cast<std::size_t>(i)].reset();
                }
            if (done) done();
        };
        auto& hooks = com::pelvan::game::ui::stage::OverlayHooks::get();
        hooks.clearAnimationLayer = [this] { overlay.push_back("clear"); };
        // Writes one line per call, such as "casino 1 5 m006" for one hero, type 5 and that
        // background. The unnamed number is not recorded.
        hooks.popCasino = [this](const Value& heroes, int type, double, const std::string& bg) {
            overlay.push_back("casino " + std::to_string(heroes.length()) + " " + std::to_string(type) + " " + bg);
            return 0.0;
        };
    }
    ~OfferingFixture() override {
        for (auto& p : popups)
            if (p) p->removeFromParent(true);
        popLayer->removeFromParent(true);
        // The factory and the hooks hold a pointer to this fixture and must be gone before it is.
        GlobalFunction::s_alertFactory = nullptr;
        PanelPopHost::resetForTests();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        // The chosen heroes live in static lists, which would otherwise carry over into the next
        // test.
        GlobalFunction::clearExpeditionItems();
        GlobalFunction::clearMorphItems();
    }

    // A player of level 30 with the heroes {key: level} (morphed when the key is in `morphed`),
    // the first team `team`.
    static void player(const std::vector<std::pair<std::string, int>>& heroes, const std::vector<std::string>& team,
                       const std::vector<std::string>& morphed = {}) {
        Value avatars = Value::newObject();
        for (const auto& [key, lv] : heroes) {
            Value record = Value::newObject({{"id", key}, {"lv", lv}, {"exp", 0}, {"slv", 1}});
            // "morph" is set only for the listed heroes; the others have no such key, not a zero.
            for (const auto& m : morphed)
                if (m == key) record.set("morph", 1);
            avatars.set(key, record);
        }
        Value first = Value::newArray();
        for (const auto& key : team) first.push(key);
        // Replaces the whole record, so changes a test makes to it must come after this call. The
        // stones start at 60, which later totals are counted from.
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"coin", 100}, {"gold", 5000},
                                                 {"team", Value::newArray({first})}, {"avatars", avatars},
                                                 {"attrs", Value::newObject({{"dn_stone", 60}})}}));
    }
    // Gives the first open pop-up of type T in opening order. Closed entries are null and fail the
    // cast, so null means that none is open.
    template <class T>
    T* popup() {
        for (const auto& p : popups)
            if (auto* found = dynamic_cast<T*>(p.get())) return found;
        return nullptr;
    }
    int openPopups() const {
        int n = 0;
        for (const auto& p : popups) n += p != nullptr;
        return n;
    }
    static std::string ids(const Value& entries) {
        std::string out;
        for (std::size_t i = 0; i < entries.length(); ++i) out += (i ? " " : "") + entries[i]["id"].toString();
        return out;
    }
};

}  // namespace offeringtest
