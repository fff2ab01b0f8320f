#pragma once
// Shows one screen at a time out of the screens registered under string identifiers. Showing a
// screen obtains it from its item, wires the item's events, adds it as a child and runs the
// replaceable `transition` between the old and the new screen; when the transition reports
// completion the old screen is removed and, unless it was given as a ready object, disposed. A
// request made while a transition runs is recorded (the last one wins) and carried out when the
// transition completes. The navigator takes the engine stage's size ("stage") or its active
// screen's ("content") unless sized explicitly, and stretches the active screen to its own size.
//
// Events (no bubbling, no data): "transitionStart" just before the transition function runs,
// "change" after it returned, "transitionComplete" when the transition reports completion, "clear"
// after a clearing.
//
// A failed show leaves nothing half done: the item (its screen's kind and every event action) is
// checked before anything changes, and when obtaining the screen still fails (its factory throws)
// the transition is ended as a completion would end it, so the navigator is idle and usable again.
// Whether a leaving screen is disposed is decided when it is shown, and the listeners wired to it
// are kept with it, so removing its item while a transition runs changes nothing of its removal.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/ScreenNavigatorItem.h"
#include "lattice/core/LatticeControl.h"

namespace engine::display { class Stage; }

namespace lattice::controls {

class ScreenNavigator : public core::LatticeControl {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using Transition = std::function<void(DisplayObjectPtr oldScreen, DisplayObjectPtr newScreen,
                                          std::function<void()> completeCallback)>;

    static constexpr std::string_view AUTO_SIZE_MODE_STAGE = "stage";
    static constexpr std::string_view AUTO_SIZE_MODE_CONTENT = "content";
    static std::shared_ptr<skins::IStyleProvider> styleProvider;
    // Calls the completion callback at once.
    static void defaultTransition(DisplayObjectPtr oldScreen, DisplayObjectPtr newScreen,
                                  std::function<void()> completeCallback);

    ScreenNavigator();
    ~ScreenNavigator() override;

    // Runs the change from one screen to the next; must call the completion callback exactly once,
    // at once or later.
    Transition transition = &ScreenNavigator::defaultTransition;

    const std::string& activeScreenID() const noexcept { return _activeScreenID; }
    const DisplayObjectPtr& activeScreen() const noexcept { return _activeScreen; }
    bool clipContent() const noexcept { return _clipContent; }
    void setClipContent(bool value);
    const std::string& autoSizeMode() const noexcept { return _autoSizeMode; }
    void setAutoSizeMode(std::string_view value);

    // IllegalOperationError "Screen with id '<id>' already defined. Cannot add two screens with
    // the same id." for an identifier in use.
    void addScreen(const std::string& id, std::shared_ptr<ScreenNavigatorItem> item);
    // IllegalOperationError "Screen '<id>' cannot be removed because it has not been added."; the
    // active screen is cleared first.
    void removeScreen(const std::string& id);
    void removeAllScreens();
    bool hasScreen(const std::string& id) const;
    // The registered item, or null.
    std::shared_ptr<ScreenNavigatorItem> getScreen(const std::string& id) const;
    // Appends every identifier to result (a new list when null) and returns the list.
    std::vector<std::string> getScreenIDs(std::vector<std::string>* result = nullptr) const;

    // IllegalOperationError "Screen with id '<id>' cannot be shown because it has not been
    // defined." for an unknown identifier; the errors of ScreenNavigatorItem::getScreen and
    // TypeError "Unknown event action defined for screen:" for a bad item, before anything
    // changes. Returns the active screen after the call, or null when the request was deferred.
    DisplayObjectPtr showScreen(const std::string& id);
    void clearScreen();

    void dispose() override;

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }
    void draw() override;

    virtual void clearScreenInternal(bool displayTransition);
    virtual bool autoSizeIfNeeded();
    virtual void transitionComplete();
    virtual engine::events::Listener createScreenEventListener(const std::string& screenID);
    virtual void screenNavigator_addedToStageHandler();
    virtual void screenNavigator_removedFromStageHandler();
    virtual void activeScreen_resizeHandler();
    virtual void stage_resizeHandler();

    std::string _activeScreenID;
    DisplayObjectPtr _activeScreen;
    bool _clipContent = false;
    std::map<std::string, std::shared_ptr<ScreenNavigatorItem>> _screens;
    // The listeners wired to the active screen, per event name, under its identifier.
    std::map<std::string, std::vector<std::pair<std::string, engine::events::Listener>>> _screenEvents;
    bool _transitionIsActive = false;
    std::string _previousScreenInTransitionID;
    DisplayObjectPtr _previousScreenInTransition;
    std::string _nextScreenID;
    bool _clearAfterTransition = false;
    std::string _autoSizeMode{AUTO_SIZE_MODE_STAGE};

private:
    void startTransition(const std::string& id, ScreenNavigatorItem& item);
    // Removes the leaving screen as a completed transition does.
    void removePreviousScreen();
    // The completion callback of a transition starting now.
    std::function<void()> completion();

    // Whether the active screen, and the one leaving in the transition, go disposed when removed.
    bool mDisposeActiveScreen = false;
    bool mDisposePreviousScreen = false;
    std::uint64_t mTransitionToken = 0;
    engine::events::Subscription mStageResizeListener;   // the stage's resizes while on the stage
};

}  // namespace lattice::controls
