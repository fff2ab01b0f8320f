#pragma once
// The event screens' test set-up: the default scenario's tables (the activity and zone tables with
// their dates as dates), a fake transport that a test answers by hand, a pop-up layer at half scale
// for the screens that open as pop-ups, and the alerts the game would have shown.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/ActivityTables.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/DisplayObjectContainer.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"

namespace activitytest {

struct EventScreenFixture : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<com::pelvan::game::ui::stage::LayoutUIPop> pops =
        std::make_shared<com::pelvan::game::ui::stage::LayoutUIPop>();
    std::vector<std::string> alerts;

    // `zone`: the player's zone, where the screens under test read it ("" leaves it unset).
    explicit EventScreenFixture(const std::string& zone = "") {
        using com::pelvan::game::ui::screen::PanelPopHost;
        using com::pelvan::net::SendAndSelect;
        useScenarioConfiguration();
        const platform::Value cfg = defaultTables();
        screentest::GlobalData::s_mConfig_zones = cfg["zone_config"];
        screentest::GlobalData::s_mConfig_ploy_system_simple = cfg["ploy_system_simple"];
        SendAndSelect::setTransport(transport);
        if (!zone.empty()) {
            SendAndSelect::s_serviceId = zone;
            screentest::GlobalData::s_mServiceID = zone;
        }
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            return pops->addPop(panel);
        };
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done done) {
            pops->closePop(id, std::move(done));
        };
        com::pelvan::game::global::GlobalFunction::s_alertFactory =
            [this](const std::string&, const std::string& info, std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
                alerts.push_back(info);
                return std::shared_ptr<engine::display::DisplayObject>();
            };
    }
    ~EventScreenFixture() override {
        pops->clearListener();
        com::pelvan::game::ui::stage::LayoutUIPop::resetForTests();
        com::pelvan::game::ui::screen::PanelCenterActivity::s_activityFunObj = platform::Value::null();
        com::pelvan::net::SendAndSelect::resetForTests();
    }

    // The default scenario's reply to `method`.
    static platform::Value defaultReplyOf(const std::string& method) {
        return platform::Json::parse(testing_net::defaultReply(method));
    }
    // The commands sent so far, in order, and how often one was sent.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) out.push_back(c.envelope["method"].toString());
        return out;
    }
    int sentCount(const std::string& method) const {
        const auto all = sent();
        return static_cast<int>(std::count(all.begin(), all.end(), method));
    }
    // Answers the last `method` sent with `reply` (the default scenario's reply when null).
    void answer(const std::string& method, platform::Value reply = platform::Value::null()) {
        const auto* call = transport->last(method);
        if (!call) throw std::runtime_error("nothing sent: " + method);
        testing_net::FakeTransport::succeed(*call, reply.isNull() ? defaultReplyOf(method) : std::move(reply));
        settle();
    }
    // A list's rows of one kind, top first.
    template <class Row>
    static std::vector<std::shared_ptr<Row>> rows(lattice::controls::List* list) {
        std::vector<std::shared_ptr<Row>> out;
        if (!list) return out;
        const auto& port = list->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<Row>(port->getChildAt(i))) out.push_back(row);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
        return out;
    }
    // The first display object of type P on the stage, depth first.
    template <class P>
    P* find() {
        P* found = nullptr;
        std::function<void(engine::display::DisplayObject*)> walk = [&](engine::display::DisplayObject* d) {
            if (found || !d) return;
            if (auto* p = dynamic_cast<P*>(d)) found = p;
            if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(d))
                for (int i = 0; i < c->numChildren(); ++i) walk(c->getChildAt(i).get());
        };
        walk(&gpu.root());
        return found;
    }
    // Opens the pop-up screen `id` over the home screen (the pop-up layer at half scale, so a whole
    // pop-up fits the test frame) and returns it.
    template <class P>
    P& openPop(const std::string& id) {
        if (!pops->parent()) {
            showScreen("center_main");
            pops->setScaleX(0.5);
            pops->setScaleY(0.5);
            gpu.root().addChild(pops);
        }
        showScreen(id);
        settle(30);
        auto popUp = pops->mArr.empty() ? nullptr : std::dynamic_pointer_cast<P>(pops->mArr.back());
        if (!popUp) throw std::runtime_error("no pop-up " + id);
        return *popUp;
    }
};

}  // namespace activitytest
