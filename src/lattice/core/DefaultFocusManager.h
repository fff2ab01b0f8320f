#pragma once
// The standard focus manager of one subtree (its root): Tab and Shift+Tab move the focus through
// the focusable components in display order (a container's IFocusExtras before and after its
// children), wrapping at the ends of the root; a touch that begins under the root gives focus to
// the outermost valid focusable object on the way from the touched object up; a focused component
// loses focus when it leaves the stage. Created disabled; FocusManager enables it when it is the
// top of its stage's stack.
//
// While any manager is enabled, one invisible native sprite shared by all of them sits in the
// engine's native overlay and takes the native stage's focus when it has none, so that the host
// keeps reporting Tab presses. Native mouse focus changes are always prevented.
//
// The root is not owned (the stacks must not keep a stage alive); nor is the focus. A search that
// climbs to a container without a parent before it reaches the root ends with no result.

#include <cstdint>
#include <memory>

#include "lattice/core/IFocusManager.h"

namespace engine::core { class Engine; }
namespace engine::events {
class Event;
class TouchEvent;
}
namespace platform {
class Host;
struct NativeEvent;
namespace display { class Sprite; }
}

namespace lattice::core {

class LatticeControl;

class DefaultFocusManager : public IFocusManager {
public:
    // A null root means the current engine's stage.
    explicit DefaultFocusManager(engine::display::DisplayObjectContainer* root);
    ~DefaultFocusManager() override;
    DefaultFocusManager(const DefaultFocusManager&) = delete;
    DefaultFocusManager& operator=(const DefaultFocusManager&) = delete;

    std::shared_ptr<engine::display::DisplayObjectContainer> root() const override;
    bool isEnabled() const noexcept override { return _isEnabled; }
    void setIsEnabled(bool value) override;
    engine::display::DisplayObject* focus() const override;
    void setFocus(engine::display::DisplayObject* value) override;

    // The shared native sprite while some manager is enabled, else null.
    static const std::shared_ptr<platform::display::Sprite>& nativeFocusTarget() noexcept { return _nativeFocusTarget; }

    // The component as a focusable one, or null.
    static LatticeControl* asFocusable(engine::display::DisplayObject* object) noexcept;

    // Searches in tab order (public for the containers that take part in it).
    virtual engine::display::DisplayObject* findPreviousFocus(engine::display::DisplayObjectContainer* container,
                                                              engine::display::DisplayObject* beforeChild = nullptr);
    virtual engine::display::DisplayObject* findNextFocus(engine::display::DisplayObjectContainer* container,
                                                          engine::display::DisplayObject* afterChild = nullptr);
    virtual bool isValidFocus(engine::display::DisplayObject* child) const;

protected:
    virtual void setFocusManager(engine::display::DisplayObject* target);
    virtual void clearFocusManager(engine::display::DisplayObject* target);
    virtual engine::display::DisplayObject* findPreviousChildFocus(engine::display::DisplayObject* child);
    virtual engine::display::DisplayObject* findNextChildFocus(engine::display::DisplayObject* child);
    virtual void stage_mouseFocusChangeHandler(platform::NativeEvent& event);
    virtual void stage_keyFocusChangeHandler(platform::NativeEvent& event);
    virtual void topLevelContainer_addedHandler(engine::events::Event* event);
    virtual void topLevelContainer_removedHandler(engine::events::Event* event);
    virtual void topLevelContainer_touchHandler(engine::events::TouchEvent* event);
    virtual void focus_removedFromStageHandler(engine::events::Event* event);

    static std::shared_ptr<platform::display::Sprite> _nativeFocusTarget;
    static int _nativeFocusTargetReferenceCount;

    engine::display::DisplayObjectContainer* _root = nullptr;
    bool _isEnabled = false;
    std::weak_ptr<engine::display::DisplayObject> _savedFocus;
    std::weak_ptr<engine::display::DisplayObject> _focus;

private:
    bool rootAlive() const noexcept { return _root && !mRootRef.expired(); }
    // The host the native listener went to, when it still belongs to a live engine.
    platform::Host* liveNativeStage() const noexcept;
    void stopListening();
    void releaseNativeTarget();
    // clearFocusManager's walk; with onlyOwn, components of other managers keep theirs.
    void clearFocusManagers(engine::display::DisplayObject* target, bool onlyOwn);

    std::weak_ptr<engine::display::DisplayObject> mRootRef;
    platform::Host* mNativeStage = nullptr;
    std::uint64_t mNativeListener = 0;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace lattice::core
