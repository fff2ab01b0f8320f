#pragma once
// The screen router of the centre layer: every screen and most pop-ups are asked for by string
// id (showPanel). The router looks the id up in its table (PanelRoute), tears down the panel the
// id's slot holds from an earlier request, makes a new one through the panel registry (nothing
// for a class no feature has registered, a fault the registry reports), runs the id's extra steps and places
// the panel: a screen replaces the one the centre layer shows (that one stays in its slot until
// its own id is asked for again), a pop-up goes on the pop-up layer and keeps its handle in
// mPop_currID. Only the home screen is made once, by init, and reused.
//
// Requests are recorded so that asking for what is shown makes nothing anew:
// - the empty id shows the home screen and records "center_main" as the current screen, never
//   refused as a repeat and never in the history;
// - an id whose panel goes on the centre layer becomes the layer's mCurrPanel and joins the
//   history (unless _noSave); a pop-up id joins the history only; an id without a branch records
//   nothing (a debug build logs it);
// - a request is a repeat only when its id is mCurrPanel and that id's panel is the screen on the
//   centre layer now; a repeat closes no pop-up and makes nothing, but the screen updates and, for
//   the home screen, the tutorial step runs (showAgain): a step over Home while home is shown is
//   done when the player taps Home.
//
// Refresh events: as it makes certain panels the router listens for their "update_" types on the
// game-wide event bus and passes each to the panel of the type's slot (onMainEvent). An event for
// an empty slot or a disposed panel is dropped. All of them end in clearListener.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
class Sprite;
}  // namespace engine::display
namespace engine::events { class Event; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::stage {

class ScreenRouter : public LayoutUICenter::Router {
public:
    using PanelPtr = std::shared_ptr<screen::PanelBase>;

    // The refresh types the router passes on, in the order it tests them.
    static const std::vector<std::string>& routedTypes();

    ScreenRouter();
    ~ScreenRouter() override;

    // The last id asked for through showPanel ("center_main" for the empty id) and when, on the
    // steady clock: what measuring tools time a screen switch from. Empty before any request.
    struct Request {
        std::string id;
        std::chrono::steady_clock::time_point at;
    };
    static const Request& lastRequest();

    // Makes every centre layer made from now on use a router of this class.
    static void install();
    // The router of the layer, or null.
    static ScreenRouter* of(const LayoutUICenter* layer);
    // The router of the root's centre layer, or null.
    static ScreenRouter* current();
    // The root's centre layer, or null.
    static LayoutUICenter* currentLayer();

    // The holder sprite of the mail pop-up (GlobalFunction::setMail, delMail).
    std::shared_ptr<engine::display::Sprite> mPanelMail;
    // The home screen, made once by init.
    PanelPtr mPanelCenterMain;

    void init(LayoutUICenter& layer) override;
    void showPanel(LayoutUICenter& layer, const std::string& _id, bool _isF, bool _noSave,
                   const platform::Value& _data, bool closePopAll) override;
    // Ends every subscription, tears the home screen down and lets go of every panel. The layer
    // then tears down the screen it shows.
    void clearListener(LayoutUICenter& layer) override;

    // Passes a refresh event to the panel of its type.
    virtual void onMainEvent(engine::events::Event* _event);
    // Lets the top screen of the layer slide its list out, then keeps only the bottom screen.
    virtual void check_uiIsOut(LayoutUICenter& layer, bool _noClip = false);
    // Places a screen: the layer shows nothing else, then the child at `index`.
    virtual void addAt(LayoutUICenter& layer, const std::shared_ptr<engine::display::DisplayObject>& child, int index,
                       bool _noClip = false);
    // Shows a pop-up on the pop-up layer; its handle (-1 when there is no pop-up layer).
    virtual int addPop(const std::shared_ptr<engine::display::DisplayObject>& child, int index = 0);
    // Empties and disposes a panel; null does nothing.
    virtual void removeCurrPlay(engine::display::DisplayObjectContainer* _displayObjectContainer);

    // The panel a slot holds, or null.
    PanelPtr slot(const std::string& name) const;
    // The id that filled the slot last ("" when none).
    std::string slotId(const std::string& name) const;
    // The id of the screen the centre layer shows now (its top child during a slide-out); "" when
    // it shows none of the router's panels.
    std::string shownScreenId(const LayoutUICenter& layer) const;
    // The ids of the router's pop-ups that are open now (on a pop-up layer), oldest first.
    std::vector<std::string> openPopUpIds() const;
    // The refresh types subscribed so far, in order.
    const std::vector<std::string>& subscriptions() const noexcept { return mSubscribed; }

    // The router's state: {"currPanel", "history", "slots": {slot: {"id", "class", "onStage",
    // "disposed", "popId"}}, "subscriptions", "center": [children]}.
    platform::Value dumpState(const LayoutUICenter& layer) const;
    // The state of the root's stage: each layer's children and the router's state; null
    // without a root.
    static platform::Value dumpStage();
    // The children of a container, bottom first: {"name", "class"} each.
    static platform::Value describeChildren(const engine::display::DisplayObjectContainer* container);

private:
    PanelPtr makePanel(const PanelRoute& route, const platform::Value& data) const;
    void runSteps(const std::vector<PanelRoute::Step>& steps, const PanelPtr& panel, const std::string& _id, bool _isF);
    // A repeat: the id's update steps and the home screen's tutorial step, on the panel shown.
    void showAgain(const PanelRoute& route, const std::string& _id, bool _isF);
    void subscribe(const std::string& type);
    bool isShownOnCentre(const LayoutUICenter& layer, const std::string& id) const;

    std::map<std::string, PanelPtr> mSlots;
    std::map<std::string, std::string> mSlotIds;
    std::vector<std::string> mSubscribed;
    // The refresh handler on the bus, one per type in mSubscribed; ended by clearListener and
    // with the router, so a router dropped without its layer's tear-down leaves nothing behind.
    engine::events::Subscriptions mBusListeners;
    std::weak_ptr<engine::events::EventDispatcher> mBus;   // the bus mBusListeners listen on
};

}  // namespace com::pelvan::game::ui::stage
