#pragma once
// The two bars as the game holds them: a root `Game` whose top layer made the status bar and whose
// bottom layer made the navigation bar (through the start-up registration), both layers at half
// scale on a headless stage with the stand-in art and the language table, and a centre layer
// whose router only records the screens asked for. Dialogs are recorded instead of shown, device
// notices are recorded, and the server clock stands at NOW_S.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/MainBars.h"
#include "com/pelvan/game/ui/screen/PanelBottomMain.h"
#include "com/pelvan/game/ui/screen/PanelTopMain.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/DisplayObject.h"
#include "platform/HeadlessHost.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"

namespace barstest {

namespace stage = com::pelvan::game::ui::stage;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelBottomMain;
using com::pelvan::game::ui::screen::PanelTopMain;
using platform::Value;

// A router that records what it is asked to show.
class RecordingRouter : public stage::LayoutUICenter::Router {
public:
    explicit RecordingRouter(std::vector<std::string>& log) : mLog(log) {}
    void init(stage::LayoutUICenter& layer) override { layer.mCurrPanel = "center_main"; }
    void showPanel(stage::LayoutUICenter& layer, const std::string& id, bool, bool, const Value&, bool) override {
        mLog.push_back(id);
        layer.mCurrPanel = id;
    }
    void clearListener(stage::LayoutUICenter&) override {}

private:
    std::vector<std::string>& mLog;
};

struct Alert {
    std::string title, info;
    std::optional<std::string> res, aid;
};

struct MainBarsFixture : screentest::ScreenFixture {
    static constexpr double NOW_S = 2'000'000'000;

    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    std::vector<std::string> routed;
    std::vector<Alert> alerts;
    std::vector<std::pair<double, std::string>> notices;
    double dateMs = 1'700'000'000'000;

    MainBarsFixture() {
        gpu.engine->start();   // takes touches
        GlobalData::s_mGameClassObject = game;
        stage::LayoutUICenter::setRouterFactory([this] { return std::make_unique<RecordingRouter>(routed); });
        game->mLayoutUICenter = std::make_shared<stage::LayoutUICenter>();
        gpu.root().addChild(game->mLayoutUICenter);
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = NOW_S;
        com::pelvan::game::global::GlobalPFExt::s_localNotice = [this](double s, const std::string& text) {
            notices.emplace_back(s, text);
        };
        platform::utils::setDateSourceForTests([this] { return dateMs; });
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, group ? group->res : std::nullopt, group ? group->aid : std::nullopt});
            return std::make_shared<engine::display::Sprite>();
        };
        GlobalData::s_mConfig_simple = Value::newObject({
            {"energy_config", Value::newArray({60, 0, 5, 100})},
            {"capacity_config", Value::newArray({10, 5})},
            {"score_config", Value::newArray({1, 1, 500})},
            {"exp_config", Value::newArray({0, 10, 0, 30})},
        });
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
        GlobalData::s_mConfig_zones = Value::newObject({{"7", Value::newArray({"Zone 7"})}});
        GlobalData::s_mServiceID = "7";
        com::pelvan::net::SendAndSelect::s_uid = "10001";
        GlobalData::s_userData(player());
        com::pelvan::game::ui::screen::MainBars::register_();
    }

    ~MainBarsFixture() override {
        if (game->mLayoutUITop) game->mLayoutUITop->clearListener();
        if (game->mLayoutUIBottom) game->mLayoutUIBottom->clearListener();
        gpu.root().removeChildren(0, -1, true);
        game->mLayoutUITop.reset();
        game->mLayoutUIBottom.reset();
        game->mLayoutUICenter.reset();
        stage::LayerPanels::resetForTests();
        com::pelvan::game::global::GlobalPFExt::resetForTests();
        com::pelvan::game::ui::panel::PanelCenterShopVIP::resetForTests();
        com::pelvan::game::ui::screen::PveHubHooks::resetForTests();
        PanelBottomMain::resetForTests();
        PanelTopMain::lastTime = 0;
        platform::utils::setDateSourceForTests({});
        platform::utils::setRandomSourceForTests({});
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
        com::pelvan::net::SendAndSelect::s_uid.clear();
        GlobalFunction::s_alertFactory = nullptr;
    }

    // A level-12 player whose energy and fragment-hunt energy started refilling `energyBack` and
    // `fragmentBack` seconds ago.
    static Value player(double energyBack = 1000, double fragmentBack = 100) {
        return Value::newObject({
            {"name", "Aria"},
            {"lv", 12},
            {"exp", 60},
            {"coin", 12345},
            {"gold", 678},
            {"score", 20},
            {"vip_lv", 3},
            {"vip_exp", 10},
            {"energy", Value::date((NOW_S - energyBack) * 1000)},
            {"attrs", Value::newObject({{"energy_extra", 0},
                                        {"fragment_energy", Value::date((NOW_S - fragmentBack) * 1000)},
                                        {"fragment_energy_extra", 0}})},
            {"team", Value::newArray({Value::newArray({"A_1001_1", nullptr, nullptr, nullptr, nullptr})})},
        });
    }

    // The top layer makes the status bar and shows it at half scale at the top of the stage.
    PanelTopMain& showTop() {
        game->mLayoutUITop = std::make_shared<stage::LayoutUITop>();   // made on the stage
        game->mLayoutUITop->setScaleX(0.5);
        game->mLayoutUITop->setScaleY(0.5);
        gpu.root().addChild(game->mLayoutUITop);
        auto* bar = dynamic_cast<PanelTopMain*>(game->mLayoutUITop->mPanelTopMain.get());
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // The bottom layer makes the navigation bar and shows it at half scale at the foot.
    PanelBottomMain& showBottom() {
        game->mLayoutUIBottom = std::make_shared<stage::LayoutUIBottom>();   // made on the stage
        gpu.root().addChild(game->mLayoutUIBottom);
        game->mLayoutUIBottom->setScaleX(0.5);
        game->mLayoutUIBottom->setScaleY(0.5);
        game->mLayoutUIBottom->setY((GlobalData::s_mStageHeight - stage::LayoutUIBottom::BAR_HEIGHT) * 0.5);
        auto* bar = dynamic_cast<PanelBottomMain*>(game->mLayoutUIBottom->mPanelBottomMain.get());
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // Closes the dialog a tap opened (its modal cover would take the next taps).
    void closeDialog() { game->closePopUp(); }
    // A tap at a point of the 640 x 960 design (the stage is half of it), or only its press.
    void tap(double x, double y, bool release = true) {
        gpu.host.injectMouseDown(x * 0.5, y * 0.5);
        step();
        if (!release) return;
        gpu.host.injectMouseUp(x * 0.5, y * 0.5);
        step();
    }
    // One frame: the clock, the host's events (touches), then the engine.
    void step(double ms = 16) {
        gpu.host.manualClock().advance(ms);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(ms / 1000);
    }
};

}  // namespace barstest
