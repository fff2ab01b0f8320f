#pragma once
// Shows one piece of content as a pop-up in the middle of the stage, at most as wide as the
// stage's shorter side (less the side margins) and as high as the stage (less the top and bottom
// margins). It closes the content
// - on a touch that begins and ends outside the content while the content is the topmost pop-up
//   (a touch beginning inside and ending outside does not close it, and a touch that began
//   outside and ended inside is forgotten: it does not make the next touch close it);
// - on the back key (16777238) or escape (27) of the native stage, unless the key's default action
//   was prevented already; the key's default is then prevented.
// A stage resize, or a resize of a component content, lays the content out again.
//
// Closing removes the content from the pop-up layer without disposing it and dispatches "close".
// Every listener the manager adds (on the stage, the native stage and the content) goes when it
// closes, and when it is destroyed, so a manager dropped while open is never called afterwards.

#include <cstdint>
#include <memory>

#include "lattice/controls/popups/IPopUpContentManager.h"

namespace engine::core { class Engine; }
namespace engine::display { class Stage; }
namespace engine::events {
class Event;
class TouchEvent;
}
namespace platform {
class Host;
struct NativeEvent;
}

namespace lattice::controls::popups {

class IPopUpManager;

class VerticalCenteredPopUpContentManager : public IPopUpContentManager {
public:
    static constexpr std::uint32_t KEY_BACK = 16777238;
    static constexpr std::uint32_t KEY_ESCAPE = 27;

    VerticalCenteredPopUpContentManager();
    ~VerticalCenteredPopUpContentManager() override;

    // The touch that began outside the content, -1 when none.
    int touchPointID = -1;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
    double marginLeft = 0;

    // The top margin; setting it sets all four.
    double margin() const noexcept { return marginTop; }
    void setMargin(double value);

    // The content shown now, null when closed.
    const std::shared_ptr<engine::display::DisplayObject>& content() const noexcept { return mContent; }
    bool isOpen() const override { return mContent != nullptr; }

    // Shows the content as a modal pop-up. IllegalOperationError when content is open already;
    // ArgumentError when there is no current engine.
    void open(std::shared_ptr<engine::display::DisplayObject> content,
              engine::display::DisplayObject* source = nullptr) override;
    void close() override;
    void dispose() override;

protected:
    // What open does, with the choice of a modal pop-up (an overlay behind it) or not.
    void openContent(std::shared_ptr<engine::display::DisplayObject> content, bool isModal);
    // Sizes the content within the limits and centres it on the stage, in whole units.
    virtual void layout();
    virtual void content_resizeHandler(engine::events::Event* event);
    virtual void nativeStage_keyDownHandler(platform::NativeEvent& event);
    virtual void stage_resizeHandler(engine::events::Event* event);
    virtual void stage_touchHandler(engine::events::TouchEvent* event);

    // The stage the content is shown on (null when closed or when the stage went away).
    std::shared_ptr<engine::display::Stage> stage() const;
    // The pop-up layer the content was added to (null when closed or gone).
    std::shared_ptr<IPopUpManager> popUpManager() const;

private:
    void removeListeners();

    std::shared_ptr<engine::display::DisplayObject> mContent;
    std::weak_ptr<engine::display::Stage> mStage;
    std::weak_ptr<IPopUpManager> mPopUpManager;
    engine::core::Engine* mEngine = nullptr;
    platform::Host* mNativeStage = nullptr;
    std::uint64_t mKeyListener = 0;
    bool mIsClosing = false;
    // Lives as long as the manager: the native listener checks it before calling in.
    std::shared_ptr<char> mAlive = std::make_shared<char>();
};

}  // namespace lattice::controls::popups
