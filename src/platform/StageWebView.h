#pragma once
// The platform's web view, as a desktop stand-in: a page address is handed to the desktop opener
// (DesktopOpener: https, and http of a loopback host only; only logged while no desktop is
// available), and the page counts as loaded at once: loadURL reports "locationChange" and then
// "complete" before it returns. An address the opener refuses loads nothing and reports nothing.
// An opener that ends without having opened the page (no browser could be started) makes
// openedInBrowser() false and reports "browserFailed" (on a later turn of the main loop).
//
// The view is "on the stage" once a stage is given: the native layer it belongs to and its
// view-port rectangle (device pixels) are recorded for the owner; the page itself shows in the
// desktop's browser. After dispose the view loads nothing more and holds no stage.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace platform::display { class Sprite; }

namespace platform {

class StageWebView : public events::EventDispatcher {
public:
    static constexpr const char* LOCATION_CHANGE = "locationChange";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* BROWSER_FAILED = "browserFailed";

    StageWebView() = default;
    ~StageWebView() override = default;

    // Loads the address (see above); the view's location becomes the address.
    void loadURL(const std::string& url);
    // The page moved on to `url` (a link followed inside it): the location becomes the address and
    // "locationChange" is reported. The desktop stand-in never moves by itself; tests (a scripted
    // visit of the pages) and the sandbox's pages call this. Nothing after dispose.
    void visit(const std::string& url);
    // Whether the last address loaded went to the desktop's browser (false while no desktop is
    // there to open it, or when the opener refused or failed to start).
    bool openedInBrowser() const noexcept { return mOpened; }
    // The address of the page shown (the last one loaded), "" before any.
    const std::string& location() const noexcept { return mLocation; }

    // The native layer the view is shown on, or null (not shown).
    std::shared_ptr<display::Sprite> stage() const noexcept { return mStage.lock(); }
    void setStage(const std::shared_ptr<display::Sprite>& stage) noexcept { mStage = stage; }
    const geom::Rectangle& viewPort() const noexcept { return mViewPort; }
    void setViewPort(const geom::Rectangle& rect) noexcept { mViewPort = rect; }

    void dispose() noexcept;
    bool disposed() const noexcept { return mDisposed; }

private:
    std::string mLocation;
    std::weak_ptr<display::Sprite> mStage;
    geom::Rectangle mViewPort;
    bool mDisposed = false;
    bool mOpened = false;
    std::uint64_t mLoads = 0;                                    // which load the opener's outcome is of
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);   // for the opener's outcome
};

}  // namespace platform
