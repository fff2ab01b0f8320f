#pragma once
// The pop-up layer as a class: one pop-up manager per engine instance, made on first use by
// popUpManagerFactory and given the engine's stage as its root when it has no root on that stage.
// The other statics forward to the manager of the current engine (Engine::current()).

#include <functional>
#include <memory>

#include "lattice/controls/popups/IPopUpManager.h"

namespace engine::core { class Engine; }

namespace lattice::core {

class PopUpManager {
public:
    using IPopUpManager = controls::popups::IPopUpManager;
    using DisplayObjectPtr = IPopUpManager::DisplayObjectPtr;
    using OverlayFactory = IPopUpManager::OverlayFactory;
    using Factory = std::function<std::shared_ptr<IPopUpManager>()>;

    PopUpManager() = delete;

    // Makes the manager of an engine; managers made already keep theirs.
    static const Factory& popUpManagerFactory() noexcept;
    static void setPopUpManagerFactory(Factory value);

    // The engine's manager, made on first use. ArgumentError for a null engine; IllegalOperationError
    // when no factory is set or it makes nothing.
    static std::shared_ptr<IPopUpManager> forEngine(engine::core::Engine* engine);

    // --- the current engine's manager
    static const OverlayFactory& overlayFactory();
    static void setOverlayFactory(OverlayFactory value);
    static std::shared_ptr<engine::display::DisplayObjectContainer> root();
    static void setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value);
    static DisplayObjectPtr addPopUp(DisplayObjectPtr popUp, bool isModal = true, bool isCentered = true,
                                     OverlayFactory customOverlayFactory = nullptr);
    static DisplayObjectPtr removePopUp(DisplayObjectPtr popUp, bool dispose = false);
    static bool isPopUp(const engine::display::DisplayObject* popUp);
    static bool isTopLevelPopUp(const engine::display::DisplayObject* popUp);
    static void centerPopUp(engine::display::DisplayObject* popUp);

    // Forgets every manager and restores the default factory.
    static void resetForTests();
};

}  // namespace lattice::core
