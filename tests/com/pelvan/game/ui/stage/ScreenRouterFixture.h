/*
 * Puts a centre layer with the real screen router on a stage and turns the router's dealings with
 * its neighbours into lines of one shared log, so tests can check calls and their order. A request
 * goes through the layer to the router, while panels come from the makers in PanelRegistry and
 * pop-ups go through PanelPopHost, both filled with fakes here. The fakes must be in place before
 * the layer is shown, because its arrival can already cause calls; those lines are moved to
 * initLog. The registry, hooks and host are static, so they are reset on both sides of a test.
 */
#pragma once
// Router tests: a centre layer with the screen router on the stage of a recording engine, an
// event bus, every panel class of the router's table registered as a recording test panel, the
// router's neighbours as recording fakes, and a small fake pop-up layer (handles from 1000 up,
// closing by handle, -1 closes all, a smaller id closes the top one).

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/support/UiFixture.h"

namespace routertest {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::screen::PanelBase;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::screen::PanelRegistry;
using com::pelvan::game::ui::stage::LayoutUICenter;
using com::pelvan::game::ui::stage::PanelRoute;
using com::pelvan::game::ui::stage::ScreenRouter;
using com::pelvan::game::ui::stage::ScreenRouterHooks;

// A panel of a registered class: records its class, its constructor arguments and its updates.
class RecordingPanel : public PanelBase {
public:
    // The parameters have the same names as the members; inside the initialisers the plain names
    // mean the parameters, so it is these that are moved from.
    RecordingPanel(std::string cls, platform::Value args, std::vector<std::string>* log)
        : cls(std::move(cls)), args(std::move(args)), log(log) {}
    // Counts and logs without calling PanelBase::update.
    void update() override {
        ++updates;
        if (log) log->push_back("update " + cls);
    }
    std::string cls;
    platform::Value args;
    // Not owned, and may be null, in which case updates are only counted. Otherwise the log must
    // outlive the panel.
    std::vector<std::string>* log;
    int updates = 0;
};

struct ScreenRouterFixture : zavtest::UiFixture {
    std::vector<std::string> log;
    // What the layer's first arrival on the stage did (log starts empty after it).
    std::vector<std::string> initLog;
    // Weak, so that the fixture does not keep panels alive: an expired entry shows that the last
    // owner has dropped its panel.
    std::vector<std::weak_ptr<RecordingPanel>> made;
    // The fake pop-up layer: open pop-ups, oldest first, with their handles.
    std::shared_ptr<engine::display::Sprite> popLayer = std::make_shared<engine::display::Sprite>();
    std::vector<std::pair<int, std::shared_ptr<engine::display::DisplayObject>>> pops;
    int nextHandle = 1000;
    std::shared_ptr<LayoutUICenter> layer;

    // The order matters: the resets come first, as they would empty slots filled earlier, then the
    // fakes, then the router, and the layer last.
    ScreenRouterFixture() {
        GlobalData::resetForTests();
        GlobalData::s_panelSortArr.clear();
        GlobalData::s_currentGuide.clear();
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        PanelRegistry::resetForTests();
        ScreenRouterHooks::resetForTests();
        PanelPopHost::resetForTests();
        LayoutUICenter::resetForTests();
        com::pelvan::game::ui::panel::PanelMail::resetForTests();

        auto& hooks = ScreenRouterHooks::get();
        hooks.extPF_bbs = [this](int type) { log.push_back("toolBar " + std::to_string(type)); };
        hooks.nextGuideStep = [this](const std::string& type) { log.push_back("guide " + type); };
        hooks.clearAnimationLayer = [this] { log.push_back("clearAnimation"); };
        hooks.free_wager = [this](bool coin) { log.push_back(coin ? "free coin" : "free point"); };
        hooks.clearList = [this](PanelBase& p) { log.push_back("clearList " + name(p)); };
        hooks.payPopSetList = [this](PanelBase& p) { log.push_back("setList " + name(p)); };
        hooks.payPopAddList = [this](PanelBase& p) { log.push_back("addList " + name(p)); };
        hooks.clearByManual = [this](PanelBase& p) { log.push_back("clearByManual " + name(p)); };

        auto& host = PanelPopHost::get();
        // Returns the handle it has just logged and then counts on: the first pop-up gets 1000,
        // the next 1001.
        host.openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops.emplace_back(nextHandle, panel);
            popLayer->addChild(panel);
            log.push_back("openPop " + std::to_string(nextHandle));
            return nextHandle++;
        };
        // Logs each request, even one that closes nothing. func runs after a close, and also after
        // a negative id with no pop-up open, but not when no pop-up matches.
        host.closePopForPanel = [this](int id, PanelPopHost::Done func) {
            log.push_back("closePop " + std::to_string(id));
            if (id < 0) {
                for (auto& [handle, pop] : pops) pop->removeFromParent();
                pops.clear();
            } else {
                auto it = std::find_if(pops.begin(), pops.end(), [id](const auto& p) { return p.first == id; });
                // With 1000 and 1001 open, id 1 is below the count of 2 and closes 1001, the
                // newest. Id 2 or a handle already closed matches nothing, and with no pop-up open
                // id 0 does not either.
                if (it == pops.end() && id < static_cast<int>(pops.size())) it = pops.end() - 1;
                if (it == pops.end()) return;
                // Taken off its parent before the erase, which ends the use of the iterator and
                // may drop the last owner.
                it->second->removeFromParent();
                pops.erase(it);
            }
            if (func) func();
        };

        // Finds the pop-up by its object instead of its handle. A panel that is not open is logged
        // with a question mark and still taken off its parent.
        host.removePopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            auto it = std::find_if(pops.begin(), pops.end(), [&](const auto& p) { return p.second == panel; });
            log.push_back("removePop " + (it == pops.end() ? std::string("?") : std::to_string(it->first)));
            if (it != pops.end()) pops.erase(it);
            panel->removeFromParent();
        };

        for (const auto& route : PanelRoute::table()) {
            if (route.className.empty()) continue;
            registerClass(route.className);
        }
        // Must come before the layer is shown: without a router the layer only places itself.
        ScreenRouter::install();
        rec.stage->addChild(popLayer);
        layer = std::make_shared<LayoutUICenter>();
        show(layer);
        initLog = log;
        log.clear();
    }

    // Tears the layer down while the hooks and the host are still filled, since the router may
    // call them then. The check allows for a test that has already dropped the layer or its
    // router.
    ~ScreenRouterFixture() override {
        if (layer && router()) layer->clearListener();
        layer.reset();
        popLayer->removeFromParent(true);
        pops.clear();
        PanelRegistry::resetForTests();
        ScreenRouterHooks::resetForTests();
        PanelPopHost::resetForTests();
        LayoutUICenter::resetForTests();
        GlobalData::resetForTests();
        GlobalData::s_panelSortArr.clear();
    }

    // The maker copies the class name because it is kept after this call returns. Each panel made
    // leaves both a weak entry in made and a line in the log.
    void registerClass(const std::string& cls) {
        PanelRegistry::register_(cls, [this, cls](const platform::Value& args) {
            auto panel = std::make_shared<RecordingPanel>(cls, args, &log);
            made.push_back(panel);
            log.push_back("make " + cls);
            return panel;
        });
    }

    static std::string name(PanelBase& p) {
        auto* r = dynamic_cast<RecordingPanel*>(&p);
        return r ? r->cls : std::string("?");
    }

    ScreenRouter* router() const { return ScreenRouter::of(layer.get()); }
    void showPanel(const std::string& id, bool isF = false, bool noSave = false,
                   const platform::Value& data = platform::Value::null(), bool closePopAll = false) {
        layer->showPanel(id, isF, noSave, data, closePopAll);
    }
    // Null when the slot is empty or holds something other than a RecordingPanel. The router must
    // exist.
    std::shared_ptr<RecordingPanel> slot(const std::string& name) const {
        return std::dynamic_pointer_cast<RecordingPanel>(router()->slot(name));
    }
    // The panel the centre layer shows (its only child), as a recording panel.
    RecordingPanel* shown() const {
        return layer->numChildren() == 1 ? dynamic_cast<RecordingPanel*>(layer->getChildAt(0).get()) : nullptr;
    }
    // Counts from the log, so clearing the log starts the count again, while made keeps its
    // entries.
    int countMade(const std::string& cls) const {
        return static_cast<int>(std::count(log.begin(), log.end(), "make " + cls));
    }
    int countLog(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    void dispatch(const std::string& type) { GlobalData::s_mEventDispatcher->dispatchEventWith(type, false); }
    // Returns a copy, so a test can keep it and compare it with the history after later requests.
    std::vector<std::string> history() const { return GlobalData::s_panelSortArr; }
};

}  // namespace routertest
