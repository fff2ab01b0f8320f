/*
 * Carries out requests to show a panel: it finds the route of the id, tears down the panel held in
 * the route's slot, makes a new one and puts it on the centre or pop-up layer. The home screen is
 * the exception, made in init() and only placed again. Slots outlive the showing of a panel, so a
 * held panel may be off stage or disposed. Subscribe steps listen on the global bus, and
 * onMainEvent() leads a refresh event back to its slot. clearListener() drops listeners and panels
 * together. Hooks that are not set are logged and skipped.
 */
#include "com/pelvan/game/ui/stage/ScreenRouter.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::stage {

using engine::events::listen;
using global::GlobalData;
using screen::PanelBase;
using Kind = PanelRoute::Step::Kind;

namespace {

const char* const SLOT_HOME = "mPanelCenterMain";

void logDebug(const std::string& line) {
    if (com::pelvan::global::MainConfig::isDebugBuild()) platform::utils::trace("Router: " + line);
}

// What a refresh type does: update the panel of a slot, or draw for free from a pool.
struct Routing {
    const char* type;
    const char* slot;       // null: a free draw
    bool coinPool = false;  // for the free draws
};

// onMainEvent() stops at the first match, so a second row for a type would never run. The slot
// names must equal those in the PanelRoute table: a name that matches no slot finds no panel, and
// the event passes without effect.
const std::vector<Routing>& routing() {
    static const std::vector<Routing> table = {
        {"update_center_avatar", "mPanelCenterMainAvatar"},
        {"update_shop_vip_info", "mPanelInfoVIP"},
        {"update_pve_battle", "mPanelCenterPVE"},
        {"update_pve_combat", "mPanelPVEcombat"},
        {"update_pve_friend", "mPanelPVEfriend"},
        {"update_social_search", "mPanelSocialSearch"},
        {"update_social_request", "mPanelSocialRequest"},
        {"update_social_mail", "mPanelSocialMail"},
        {"update_avatar_sell", "mPanelAvatarSell"},
        {"update_avatar_starup", "mPanelAvatarStarUp"},
        {"update_avatar_starup_start", "mPanelStarUpStart"},
        {"update_casino_result", "mPanelCasinoResult"},
        {"update_game_end_award", "mPanelGameEndAward"},
        {"update_casino_A", "mPanelCasinoA"},
        {"update_casino_B", "mPanelCasinoB"},
        {"update_casino_free_A", nullptr, false},
        {"update_casino_free_B", nullptr, true},
        {"update_shop_coin", "mPanelShopCoin"},
    };
    return table;
}

const char* const TYPE_SHOP_COIN = "update_shop_coin";
const char* const SLOT_PAY_POP = "mPanelPVPPay";

// A panel that can take a routed call: held and not disposed.
bool alive(const ScreenRouter::PanelPtr& panel) { return panel && !panel->isDisposed(); }

// Replaces only null or undefined. An empty string is kept as it is, so a caller that wants the
// default must leave the data out.
platform::Value dataOrDefault(const platform::Value& data, const char* fallback) {
    return data.isNullish() ? platform::Value(fallback) : platform::Value(data.toString());
}

// The length of the array depends on the rule alone: Data gives one entry even when the data is
// undefined, and DetailAvatar gives two, which are [undefined, false] when the data is not an
// object.
platform::Value constructorArgs(PanelRoute::Args rule, const platform::Value& data) {
    using Args = PanelRoute::Args;
    auto args = platform::Value::newArray();
    switch (rule) {
        case Args::None:
        case Args::Home:
            break;
        case Args::Data:
            args.push(data);
            break;
        case Args::DetailAvatar:
            args.push(data.isObject() ? data.get("data") : platform::Value::undefined());
            args.push(data.isObject() ? data.get("isLock").toBoolean() : false);
            break;
        case Args::TeamName:
            args.push(dataOrDefault(data, "team"));
            break;
        case Args::TeamListType:
            args.push(dataOrDefault(data, "show_type_team"));
            break;
        case Args::DNTeamDefaults:
            args.push(platform::Value::null());
            args.push(true);
            break;
    }
    return args;
}

// Maps the number in a route's step to a GlobalData setter, so 3 ends in s_setExtreme(). A number
// outside 0 to 4 leaves the current mode as it is.
void fightMode(int mode) {
    switch (mode) {
        case 0: GlobalData::s_setPVE(); break;
        case 1: GlobalData::s_setPVP(); break;
        case 2: GlobalData::s_setFragment(); break;
        case 3: GlobalData::s_setExtreme(); break;
        case 4: GlobalData::s_setExploration(); break;
        default: break;
    }
}

void toolBar(int type) {
    auto& hooks = ScreenRouterHooks::get();
    if (hooks.extPF_bbs)
        hooks.extPF_bbs(type);
    else
        ScreenRouterHooks::logEmpty("extPF_bbs");
}

void guideStep(const std::string& guideType) {
    auto& hooks = ScreenRouterHooks::get();
    if (hooks.nextGuideStep)
        hooks.nextGuideStep(guideType);
    else
        ScreenRouterHooks::logEmpty("nextGuideStep");
}

void panelAction(const ScreenRouterHooks::PanelAction& action, const char* name, PanelBase& panel) {
    if (action)
        action(panel);
    else
        ScreenRouterHooks::logEmpty(name);
}

}  // namespace

// Derived from routing() so that the two lists cannot drift apart; the order is that of the rows.
const std::vector<std::string>& ScreenRouter::routedTypes() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> out;
        for (const auto& r : routing()) out.emplace_back(r.type);
        return out;
    }();
    return types;
}

ScreenRouter::ScreenRouter() = default;

// A router dropped without clearListener (its layer went away) leaves the bus through mBusListeners.
ScreenRouter::~ScreenRouter() = default;

// Each call of the factory gives a new router, so slots and subscriptions are not shared between
// layers. of() relies on the type made here: a router of another class gives null there.
void ScreenRouter::install() {
    LayoutUICenter::setRouterFactory([] { return std::make_unique<ScreenRouter>(); });
}

ScreenRouter* ScreenRouter::of(const LayoutUICenter* layer) {
    return layer ? dynamic_cast<ScreenRouter*>(layer->router()) : nullptr;
}

LayoutUICenter* ScreenRouter::currentLayer() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game ? dynamic_cast<LayoutUICenter*>(game->mLayoutUICenter.get()) : nullptr;
}

ScreenRouter* ScreenRouter::current() { return of(currentLayer()); }

// ---- Making the layer ----

void ScreenRouter::init(LayoutUICenter& layer) {
    const PanelRoute* home = PanelRoute::find(PanelRoute::HOME_ID);
    // The home panel must exist before the request below: showPanel() places mPanelCenterMain for
    // this route but never makes it, and shows nothing while it is null.
    mPanelCenterMain = makePanel(*home, platform::Value::null());
    mSlotIds[SLOT_HOME] = PanelRoute::HOME_ID;
    layer.showPanel(PanelRoute::HOME_ID, true, false, platform::Value::null(), false);
}

// ---- Requests ----

bool ScreenRouter::isShownOnCentre(const LayoutUICenter& layer, const std::string& id) const {
    const PanelRoute* route = PanelRoute::find(id);
    if (!route || route->layer != PanelRoute::Layer::Centre) return false;
    // The slot is tested, not the id it was filled for, so two ids sharing a slot get the same
    // answer; showPanel() compares mCurrPanel first. A panel that is held but sits on no layer
    // counts as not shown.
    const PanelPtr panel = route->args == PanelRoute::Args::Home ? mPanelCenterMain : slot(route->slot);
    return panel && panel->parent() == &layer;
}

namespace {
ScreenRouter::Request s_lastRequest;
}  // namespace

const ScreenRouter::Request& ScreenRouter::lastRequest() { return s_lastRequest; }

void ScreenRouter::showPanel(LayoutUICenter& layer, const std::string& _id, bool _isF, bool _noSave,
                             const platform::Value& _data, bool closePopAll) {
    // Recorded before any early return, so unknown ids and repeated requests count as well. The
    // empty id is stored as "center_main".
    s_lastRequest = {_id.empty() ? std::string(PanelRoute::HOME_ID) : _id, std::chrono::steady_clock::now()};
    GlobalData::s_reLoginGame = false;

    const PanelRoute* route = nullptr;
    if (_id.empty()) {
        layer.mCurrPanel = PanelRoute::HOME_ID;
        route = PanelRoute::find(PanelRoute::HOME_ID);
    } else {
        // Both tests are needed. A request with _noSave can put up another screen without changing
        // mCurrPanel, so a matching id does not prove that its panel is still on the layer. If it
        // is not, the request runs in full.
        if (_id == layer.mCurrPanel && isShownOnCentre(layer, _id)) {
            showAgain(*PanelRoute::find(_id), _id, _isF);
            return;
        }
        route = PanelRoute::find(_id);
        if (!route || !route->hasBranch()) {
            logDebug("no panel for the id \"" + _id + "\"");
        } else if (!_noSave) {
            // Pop-ups are passed to the history as well, but only a centre screen becomes current.
            // Opening center_shop and then center_exchange passes on both ids and leaves
            // mCurrPanel at "center_shop".
            global::GlobalFunction::set_panelIDsort(_id);
            if (route->layer == PanelRoute::Layer::Centre) layer.mCurrPanel = _id;
        }
    }

    toolBar(-1);
    if (closePopAll) screen::PanelPopHost::close(-1);
    // During the forced tutorial this request ends below without a panel, so the animation layer
    // is left alone for it.
    const bool forcedDetail = _id == "panel_detail_avatar" && GlobalData::s_isForceGuide();
    if (!forcedDetail) {
        if (ScreenRouterHooks::get().clearAnimationLayer)
            ScreenRouterHooks::get().clearAnimationLayer();
        else
            ScreenRouterHooks::logEmpty("clearAnimationLayer");
    }

    if (!route || !route->hasBranch()) return;
    if ((route->flags & PanelRoute::SkipInForcedGuide) && GlobalData::s_isForceGuide()) return;

    PanelPtr panel;
    if (route->args == PanelRoute::Args::Home) {
        panel = mPanelCenterMain;
    } else {
        PanelPtr& held = mSlots[route->slot];
        if ((route->flags & PanelRoute::ClearListFirst) && held)
            panelAction(ScreenRouterHooks::get().clearList, "clearList", *held);
        runSteps(route->first, held, _id, _isF);
        // A pop-up of the id still open leaves the pop-up layer through the layer (its handle and
        // the backdrop with it) before it is torn down.
        if (held && route->layer == PanelRoute::Layer::Pop && held->parent()) screen::PanelPopHost::remove(held);
        removeCurrPlay(held.get());
        // Emptied before the new panel is made, so code run by its constructor finds no disposed
        // panel in the slot.
        held = nullptr;
        panel = makePanel(*route, _data);
        held = panel;
        mSlotIds[route->slot] = route->id;
        // The slot is filled by now, so an event from a new subscription can already find the
        // panel. These steps also run when makePanel() gave null, which is why SetName tests the
        // pointer itself.
        runSteps(route->before, panel, _id, _isF);
    }
    // Covers a class that could not be made and a home screen already dropped by clearListener().
    // The `after` steps are skipped, so the tutorial does not advance for a panel that was not
    // placed.
    if (!panel) return;
    if (route->layer == PanelRoute::Layer::Centre)
        addAt(layer, panel, 0);
    else
        panel->mPop_currID = addPop(panel);
    runSteps(route->after, panel, _id, _isF);
}

void ScreenRouter::showAgain(const PanelRoute& route, const std::string& _id, bool _isF) {
    // The screen stays as it is (no pop-up closed, nothing made), but it shows its figures anew,
    // and the home screen's tutorial step runs: a step over Home while home is shown is done once
    // the player taps Home. Other screens' steps do not: they are asked for again by the game
    // itself while shown (the end of a hero reveal asks for the draw screen it lies over), and a
    // tutorial step must not be taken twice.
    std::vector<PanelRoute::Step> steps;
    // Of home's five steps Update and GuideIfNamed remain; for center_casino Update stays and
    // GuideStep is left out.
    for (const auto& step : route.after)
        if (step.kind == Kind::Update || step.kind == Kind::GuideIfNamed) steps.push_back(step);
    const PanelPtr panel = route.args == PanelRoute::Args::Home ? mPanelCenterMain : slot(route.slot);
    runSteps(steps, panel, _id, _isF);
}

void ScreenRouter::runSteps(const std::vector<PanelRoute::Step>& steps, const PanelPtr& panel, const std::string& _id,
                            bool _isF) {
    for (const auto& step : steps) {
        switch (step.kind) {
            case Kind::Subscribe:
                subscribe(step.text);
                break;
            case Kind::SetName:
                if (panel) panel->setName(step.text);
                break;
            case Kind::FightMode:
                fightMode(step.number);
                break;
            case Kind::NoFriendOff:
                GlobalData::s_isNoFriendToPVE = false;
                break;
            case Kind::GuideStep:
                guideStep(step.text);
                break;
            case Kind::Update:
                if (panel) panel->update();
                break;
            case Kind::DelMail:
                global::GlobalFunction::delMail();
                break;
            case Kind::ShowToolBar:
                toolBar(1);
                break;
            case Kind::TeamSet:
                if (!_isF && GlobalData::s_mEventDispatcher)
                    GlobalData::s_mEventDispatcher->dispatchEventWith("update_center_main_teamset", false);
                break;
            case Kind::GuideIfNamed:
                if (_id == PanelRoute::HOME_ID) guideStep("");
                break;
        }
    }
}

void ScreenRouter::subscribe(const std::string& type) {
    const auto& bus = GlobalData::s_mEventDispatcher;
    if (!bus) return;
    // A bus that was destroyed locks to null and so also counts as changed. mSubscribed must be
    // emptied together with the listeners: a type left in it would be taken as subscribed and
    // never be listened for on the new bus.
    if (mBus.lock() != bus) {
        // A bus put in place since the last subscribe: the old one's listeners go.
        mBusListeners.clear();
        mSubscribed.clear();
        mBus = bus;
    }
    // Opening a screen again runs its Subscribe steps again, so a type already listened for is
    // skipped.
    if (std::find(mSubscribed.begin(), mSubscribed.end(), type) != mSubscribed.end()) return;
    mBusListeners.listen(bus, type, listen(this, &ScreenRouter::onMainEvent));
    mSubscribed.push_back(type);
}

ScreenRouter::PanelPtr ScreenRouter::makePanel(const PanelRoute& route, const platform::Value& data) const {
    // A class the registry does not know is a fault of the table: nothing is shown for it.
    return screen::PanelRegistry::createShown(route.className, constructorArgs(route.args, data), route.id);
}

// ---- Placing ----

void ScreenRouter::addAt(LayoutUICenter& layer, const std::shared_ptr<engine::display::DisplayObject>& child,
                         int index, bool) {
    layer.clear();
    layer.addChildAt(child, index);
}

int ScreenRouter::addPop(const std::shared_ptr<engine::display::DisplayObject>& child, int) {
    return screen::PanelPopHost::open(child);
}

void ScreenRouter::removeCurrPlay(engine::display::DisplayObjectContainer* _displayObjectContainer) {
    if (!_displayObjectContainer) return;
    utils::EngineTools::removeChildrenClear(_displayObjectContainer, true, true);
    _displayObjectContainer->dispose();
}

// ---- Refresh events ----

ScreenRouter::PanelPtr ScreenRouter::slot(const std::string& name) const {
    if (name == SLOT_HOME) return mPanelCenterMain;
    const auto it = mSlots.find(name);
    return it == mSlots.end() ? nullptr : it->second;
}

std::string ScreenRouter::slotId(const std::string& name) const {
    const auto it = mSlotIds.find(name);
    return it == mSlotIds.end() ? std::string() : it->second;
}

// Judges by the topmost child, so while two screens are on the layer the answer is the upper one,
// not the one inserted beneath it at index 0. Empty when the top child is in no slot.
std::string ScreenRouter::shownScreenId(const LayoutUICenter& layer) const {
    if (layer.numChildren() == 0) return {};
    const auto* top = layer.getChildAt(layer.numChildren() - 1).get();
    if (mPanelCenterMain && top == mPanelCenterMain.get()) return PanelRoute::HOME_ID;
    for (const auto& [name, panel] : mSlots)
        if (panel && panel.get() == top) return slotId(name);
    return {};
}

std::vector<std::string> ScreenRouter::openPopUpIds() const {
    std::vector<std::pair<int, std::string>> open;
    for (const auto& [name, panel] : mSlots) {
        // A closed pop-up can keep its slot, so being held does not mean being open; it needs a
        // parent too.
        if (!panel || panel->isDisposed() || !panel->parent()) continue;
        const std::string id = slotId(name);
        const PanelRoute* route = PanelRoute::find(id);
        if (route && route->layer == PanelRoute::Layer::Pop) open.emplace_back(panel->mPop_currID, id);
    }
    // Handles grow with every opening.
    std::sort(open.begin(), open.end());
    // The handle comes first in each pair, so the ids come out oldest opening first: with handles
    // 7 and 4, the id of 4 precedes that of 7.
    std::vector<std::string> ids;
    for (auto& entry : open) ids.push_back(std::move(entry.second));
    return ids;
}

void ScreenRouter::onMainEvent(engine::events::Event* _event) {
    if (!_event) return;
    const std::string& type = _event->type();
    for (const auto& r : routing()) {
        if (type != r.type) continue;
        // The free draws have no panel to update. The flag tells the hook which pool to use: false
        // for update_casino_free_A, true for update_casino_free_B.
        if (!r.slot) {
            if (ScreenRouterHooks::get().free_wager)
                ScreenRouterHooks::get().free_wager(r.coinPool);
            else
                ScreenRouterHooks::logEmpty("free_wager");
            return;
        }
        // Keep the panel alive while it updates: its update may ask the router for another panel.
        const PanelPtr panel = slot(r.slot);
        if (alive(panel)) panel->update();
        // A coin refresh also reaches the pay pop-up, even when the coin shop panel itself is
        // disposed by now. The pop-up is looked up after the update above, which may have changed
        // its slot.
        if (type == TYPE_SHOP_COIN) {
            const PanelPtr pay = slot(SLOT_PAY_POP);
            if (alive(pay)) {
                panelAction(ScreenRouterHooks::get().payPopSetList, "payPopSetList", *pay);
                panelAction(ScreenRouterHooks::get().payPopAddList, "payPopAddList", *pay);
            }
        }
        return;
    }
}

// ---- Slide-out ----

void ScreenRouter::check_uiIsOut(LayoutUICenter& layer, bool) {
    if (layer.numChildren() <= 1) {
        layer.clearMore();
        return;
    }
    const auto bottom = layer.getChildAt(0);
    // addAt() inserts at index 0, so child 1 is the screen that was there before. It stays visible
    // while it slides out, and the one beneath is hidden until done() runs.
    const auto top = layer.getChildAt(1);
    bottom->setVisible(false);
    top->setVisible(true);
    // The slide-out ends a frame or more later: hold neither the layer nor the bottom screen.
    const std::weak_ptr<engine::display::DisplayObject> weakLayer = layer.weak_from_this();
    const std::weak_ptr<engine::display::DisplayObject> weakBottom = bottom;
    auto done = [weakLayer, weakBottom] {
        const auto locked = weakLayer.lock();
        if (auto* centre = dynamic_cast<LayoutUICenter*>(locked.get())) centre->clearMore();
        if (auto shown = weakBottom.lock()) shown->setVisible(true);
    };
    auto* panel = dynamic_cast<PanelBase*>(top.get());
    // done() must run on both paths, since it is what shows the bottom screen again. A top child
    // that is no PanelBase, or has isOut unset, finishes at once.
    if (panel && panel->isOut)
        panel->outUI(done);
    else
        done();
}

// ---- Tear-down ----

void ScreenRouter::clearListener(LayoutUICenter&) {
    // Listeners go first so that no refresh event reaches a panel while it is being torn down.
    // mBus is kept: with mSubscribed empty, a later subscribe on the same bus starts listening
    // again.
    mBusListeners.clear();
    mSubscribed.clear();
    if (mPanelCenterMain) {
        panelAction(ScreenRouterHooks::get().clearByManual, "clearByManual", *mPanelCenterMain);
        utils::EngineTools::removeChildrenClear(mPanelCenterMain.get(), true, true);
        mPanelCenterMain->dispose();
    }
    mPanelCenterMain = nullptr;
    mSlots.clear();
    mSlotIds.clear();
}

// ---- State ----

platform::Value ScreenRouter::describeChildren(const engine::display::DisplayObjectContainer* container) {
    auto out = platform::Value::newArray();
    if (!container) return out;
    for (const auto& child : container->children()) {
        // typeid gives the class of the actual object through a reference to a polymorphic type;
        // applied to the pointer it would name the pointer's own type.
        const engine::display::DisplayObject& object = *child;
        out.push(platform::Value::newObject({{"name", child->name()}, {"class", std::string(typeid(object).name())}}));
    }
    return out;
}

platform::Value ScreenRouter::dumpState(const LayoutUICenter& layer) const {
    auto history = platform::Value::newArray();
    for (const auto& id : GlobalData::s_panelSortArr) history.push(id);
    auto slots = platform::Value::newObject();
    // Empty slots are left out, so a name missing from the result means that no panel is held. A
    // disposed panel still in its slot is listed, with its flag set. Home is described on its own
    // below because it is not kept in mSlots.
    auto describe = [&](const std::string& name, const PanelPtr& panel) {
        if (!panel) return;
        const std::string id = slotId(name);
        const PanelRoute* route = PanelRoute::find(id);
        slots.set(name, platform::Value::newObject({
                            {"id", id},
                            {"class", route ? route->className : std::string()},
                            {"onStage", panel->stage() != nullptr},
                            {"disposed", panel->isDisposed()},
                            {"popId", panel->mPop_currID},
                        }));
    };
    describe(SLOT_HOME, mPanelCenterMain);
    for (const auto& [name, panel] : mSlots) describe(name, panel);
    auto subscriptions = platform::Value::newArray();
    for (const auto& type : mSubscribed) subscriptions.push(type);
    return platform::Value::newObject({
        {"currPanel", layer.mCurrPanel},
        {"history", history},
        {"slots", slots},
        {"subscriptions", subscriptions},
        {"center", describeChildren(&layer)},
    });
}

platform::Value ScreenRouter::dumpStage() {
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game) return platform::Value::null();
    auto layers = platform::Value::newObject();
    // A layer that does not exist is written as null, which tells it from an empty layer, written
    // as an empty array.
    auto add = [&](const char* name, const engine::display::DisplayObjectContainer* layer) {
        layers.set(name, layer ? describeChildren(layer) : platform::Value::null());
    };
    add("root", game.get());
    add("top", game->mLayoutUITop.get());
    add("center", game->mLayoutUICenter.get());
    add("bottom", game->mLayoutUIBottom.get());
    add("service", game->mLayoutUIService.get());
    add("pop", game->mLayoutUIPop.get());
    add("loading", game->mLayoutLoading.get());
    const LayoutUICenter* centre = currentLayer();
    // of() gives null for a null layer, so a router found here means that centre can be
    // dereferenced below.
    const ScreenRouter* router = of(centre);
    return platform::Value::newObject({
        {"layers", layers},
        {"router", router ? router->dumpState(*centre) : platform::Value::null()},
    });
}

}  // namespace com::pelvan::game::ui::stage
