#pragma once
// The pop-up layer of one engine instance: it puts display objects above everything else in a root
// container, optionally behind a modal overlay, and keeps chosen ones centred on the stage.
// Components reach it through the PopUpManager facade, which makes one per engine.

#include <functional>
#include <memory>

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
}

namespace lattice::controls::popups {

class IPopUpManager {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    // Makes the overlay shown behind a modal pop-up.
    using OverlayFactory = std::function<DisplayObjectPtr()>;

    virtual ~IPopUpManager() = default;

    virtual const OverlayFactory& overlayFactory() const = 0;
    virtual void setOverlayFactory(OverlayFactory value) = 0;
    // The container that receives the pop-ups; null until set.
    virtual std::shared_ptr<engine::display::DisplayObjectContainer> root() const = 0;
    virtual void setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value) = 0;
    // Adds the pop-up on top (behind an overlay when modal; the custom factory, when given, makes
    // that overlay) and returns it.
    virtual DisplayObjectPtr addPopUp(DisplayObjectPtr popUp, bool isModal = true, bool isCentered = true,
                                      OverlayFactory customOverlayFactory = nullptr) = 0;
    // Takes the pop-up off the layer (disposing it when asked) and returns it.
    virtual DisplayObjectPtr removePopUp(DisplayObjectPtr popUp, bool dispose = false) = 0;
    virtual bool isPopUp(const engine::display::DisplayObject* popUp) const = 0;
    // Whether the pop-up is managed and no modal pop-up lies above it.
    virtual bool isTopLevelPopUp(const engine::display::DisplayObject* popUp) const = 0;
    virtual void centerPopUp(engine::display::DisplayObject* popUp) = 0;
};

}  // namespace lattice::controls::popups
