#pragma once
// The screens' layer, 110 units below the top of the stage (under the status bar). Screens and
// most pop-ups are asked for through its `showPanel` by string id; the work of that (which panel
// an id makes, where it goes, what is recorded, the refresh events passed on to panels) is the
// screen router's, which the router's package plugs in at start-up with setRouterFactory. Each
// centre layer gets a router of its own, made with the layer and dropped with it.
//
// Without a router factory the layer only places itself and shows nothing.

#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/stage/LayoutUI.h"

namespace com::pelvan::game::ui::stage {

class LayoutUICenter : public LayoutUI {
public:
    // Where the layer sits.
    static constexpr double TOP = 110;

    // The screen router's side of the layer.
    class Router {
    public:
        virtual ~Router() = default;
        // The layer's first arrival on the stage, after it placed itself: shows the home screen.
        virtual void init(LayoutUICenter& layer) = 0;
        // A request for the panel of `_id` (see LayoutUI::showPanel).
        virtual void showPanel(LayoutUICenter& layer, const std::string& _id, bool _isF, bool _noSave,
                               const platform::Value& _data, bool closePopAll) = 0;
        // The root leaves the game phase: subscriptions end and the router lets go of its panels.
        // The layer then tears down what it shows and disposes itself.
        virtual void clearListener(LayoutUICenter& layer) = 0;
    };
    using RouterFactory = std::function<std::unique_ptr<Router>()>;

    // The factory of every centre layer made from now on (empty: none).
    static void setRouterFactory(RouterFactory factory);
    static void resetForTests();

    LayoutUICenter();
    ~LayoutUICenter() override;

    // The id of the screen shown last (the root re-shows it after a battle).
    std::string mCurrPanel;

    // The layer's router, null without a factory.
    Router* router() const noexcept { return mRouter.get(); }

    // Places the layer at (0, TOP), then lets the router show the home screen.
    void init() override;
    // Passes the request to the router.
    void showPanel(const std::string& _id, bool _isF = false, bool _noSave = false,
                   const platform::Value& _data = platform::Value::null(), bool closePopAll = false) override;
    // The router's tear-down, then the shown screen is torn down (every child emptied and
    // disposed) and the layer disposed.
    virtual void clearListener();

private:
    std::unique_ptr<Router> mRouter;
    static RouterFactory& routerFactory();
};

}  // namespace com::pelvan::game::ui::stage
