/*
 * Passes page addresses to the desktop opener and reports progress as events. The opener's outcome
 * may come late, so a liveness token and a load number decide whether it still counts.
 */
#include "platform/StageWebView.h"

#include "platform/DesktopOpener.h"
#include "platform/display/Sprite.h"

namespace platform {

void StageWebView::loadURL(const std::string& url) {
    if (mDisposed) return;
    mOpened = false;
    if (!DesktopOpener::isWebAddress(url)) {
        DesktopOpener::openWebAddress(url);   // logs the refusal
        return;
    }
    const std::uint64_t load = ++mLoads;
    std::weak_ptr<bool> alive = mAlive;
    mOpened = DesktopOpener::openWebAddress(url,
                                            [this, alive, load](bool opened) {
                                                // The token is tested first because `this` may be
                                                // gone by then. A failure of load 1 arriving after
                                                // load 2 began is ignored.
                                                if (alive.expired() || opened || mDisposed || load != mLoads) return;
                                                mOpened = false;
                                                dispatchEventWith(BROWSER_FAILED);
                                            }) &&
              DesktopOpener::desktopAvailable();
    mLocation = url;
    dispatchEventWith(LOCATION_CHANGE);
    // A "locationChange" listener may have disposed the view.
    if (!mDisposed) dispatchEventWith(COMPLETE);
}

void StageWebView::visit(const std::string& url) {
    if (mDisposed) return;
    mLocation = url;
    dispatchEventWith(LOCATION_CHANGE);
}

void StageWebView::dispose() noexcept {
    mDisposed = true;
    mStage.reset();
}

}  // namespace platform
