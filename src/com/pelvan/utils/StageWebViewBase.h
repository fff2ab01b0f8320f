#pragma once
// One web page floating above the game, in the platform's web view. The page starts loading at
// once; the view is put on the native layer, in the given rectangle (device pixels), only when a
// page has finished loading (each later "complete" places it again), and every change of the
// page's address goes to the owner's callback.
//
// The owner keeps the wrapper and calls clear when its screen or pop-up goes away: the view's
// listeners are removed and the view is disposed; a second clear does nothing. The wrapper is not
// used again after clear.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/geom/Rectangle.h"

namespace platform { class StageWebView; }
namespace platform::display { class Sprite; }
namespace platform::events { struct Event; }

namespace com::pelvan::utils {

class StageWebViewBase {
public:
    using CallBack = std::function<void(const std::string& location)>;

    StageWebViewBase(std::shared_ptr<platform::display::Sprite> _stage, const std::string& _url,
                     const platform::geom::Rectangle& _rec, CallBack _callBack = nullptr);
    ~StageWebViewBase();
    StageWebViewBase(const StageWebViewBase&) = delete;
    StageWebViewBase& operator=(const StageWebViewBase&) = delete;

    // The constructor's work: keeps the callback, stage and rectangle, makes the view, listens to
    // it and starts loading the address.
    void init(std::shared_ptr<platform::display::Sprite> _stage, const std::string& _url,
              const platform::geom::Rectangle& _rec, CallBack _callBack);
    // "locationChange": the callback (when set) with the view's address.
    void onLocationChange(platform::events::Event& _event);
    // "complete": the view goes on the stage, in the rectangle.
    void onComplete(platform::events::Event& _event);
    // Removes the listeners and disposes the view; forgets it and the callback (stage and
    // rectangle stay).
    void clear();

    CallBack mCallBack;
    std::shared_ptr<platform::StageWebView> mStageWebView;
    std::weak_ptr<platform::display::Sprite> mStage;
    platform::geom::Rectangle mRec;

private:
    std::uint64_t mLocationListener = 0;
    std::uint64_t mCompleteListener = 0;
};

}  // namespace com::pelvan::utils
