#pragma once
// The standard pop-up layer of one engine: pop-ups go on top of a root container (the engine's
// stage, given by the PopUpManager facade), modal ones behind an overlay as large as the stage,
// centred ones centred on the stage (and again whenever the stage, or a centred component,
// changes size); each modal container pop-up gets a focus manager of its own while focus
// management is on. Whatever takes a pop-up off the stage closes it: its overlay is removed and
// disposed, its focus manager removed and its centring ended; the pop-up itself is disposed only
// when removePopUp is asked to.
//
// - Adding or centring needs a root on a stage: without one, IllegalOperationError "A pop-up
//   needs a root container that is on a stage." is raised before any list or map changes.
// - Adding a pop-up that is managed already closes it first and adds it again on top with the new
//   settings, so a pop-up never has two entries.
// - The maps from pop-up to overlay and focus manager are keyed by identity; their entries go
//   when the pop-up leaves the stage. The stage "resize" listener lives from the first pop-up to
//   the last one gone.

#include <memory>
#include <utility>
#include <vector>

#include "lattice/controls/popups/IPopUpManager.h"

namespace engine::display { class Stage; }
namespace engine::events { class Event; }

namespace lattice::core {

class IFocusManager;

class DefaultPopUpManager : public controls::popups::IPopUpManager {
public:
    // A new quad of 100 x 100, black, alpha 0.
    static DisplayObjectPtr defaultOverlayFactory();

    explicit DefaultPopUpManager(std::shared_ptr<engine::display::DisplayObjectContainer> root = nullptr);
    ~DefaultPopUpManager() override;

    const OverlayFactory& overlayFactory() const override { return _overlayFactory; }
    void setOverlayFactory(OverlayFactory value) override { _overlayFactory = std::move(value); }
    std::shared_ptr<engine::display::DisplayObjectContainer> root() const override { return _root; }
    // Moves every pop-up with its overlay into the new container, in the same order; none counts
    // as closed.
    void setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value) override;
    DisplayObjectPtr addPopUp(DisplayObjectPtr popUp, bool isModal = true, bool isCentered = true,
                              OverlayFactory customOverlayFactory = nullptr) override;
    // ArgumentError "Display object is not a pop-up." for an object that is not managed.
    DisplayObjectPtr removePopUp(DisplayObjectPtr popUp, bool dispose = false) override;
    bool isPopUp(const engine::display::DisplayObject* popUp) const override;
    bool isTopLevelPopUp(const engine::display::DisplayObject* popUp) const override;
    // x and y rounded to the nearest whole number, halves up.
    void centerPopUp(engine::display::DisplayObject* popUp) override;

protected:
    virtual void popUp_resizeHandler(engine::events::Event* event);
    virtual void popUp_removedFromStageHandler(engine::events::Event* event);
    virtual void stage_resizeHandler(engine::events::Event* event);

    std::vector<DisplayObjectPtr> _popUps;
    std::vector<std::pair<const engine::display::DisplayObject*, DisplayObjectPtr>> _popUpToOverlay;
    std::vector<std::pair<const engine::display::DisplayObject*, std::shared_ptr<IFocusManager>>> _popUpToFocusManager;
    std::vector<DisplayObjectPtr> _centeredPopUps;
    OverlayFactory _overlayFactory;
    bool _ignoreRemoval = false;
    std::shared_ptr<engine::display::DisplayObjectContainer> _root;

private:
    // The root's stage; IllegalOperationError when there is none.
    engine::display::Stage& requireStage() const;
    DisplayObjectPtr overlayOf(const engine::display::DisplayObject* popUp) const;
    void listenToStage(engine::display::Stage& stage);
    void stopListeningToStage();

    // The stage the "resize" listener is on, and whether it still lives.
    engine::display::Stage* mListenedStage = nullptr;
    std::weak_ptr<engine::display::DisplayObject> mListenedStageRef;
};

}  // namespace lattice::core
