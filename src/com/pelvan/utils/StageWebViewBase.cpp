#include "com/pelvan/utils/StageWebViewBase.h"

#include <utility>

#include "platform/StageWebView.h"
#include "platform/display/Sprite.h"

namespace com::pelvan::utils {

StageWebViewBase::StageWebViewBase(std::shared_ptr<platform::display::Sprite> _stage, const std::string& _url,
                                   const platform::geom::Rectangle& _rec, CallBack _callBack) {
    init(std::move(_stage), _url, _rec, std::move(_callBack));
}

StageWebViewBase::~StageWebViewBase() { clear(); }

void StageWebViewBase::init(std::shared_ptr<platform::display::Sprite> _stage, const std::string& _url,
                            const platform::geom::Rectangle& _rec, CallBack _callBack) {
    mCallBack = std::move(_callBack);
    mStageWebView = std::make_shared<platform::StageWebView>();
    mStage = _stage;
    mRec = _rec;
    mLocationListener = mStageWebView->addEventListener(
        platform::StageWebView::LOCATION_CHANGE, [this](platform::events::Event& e) { onLocationChange(e); });
    mCompleteListener = mStageWebView->addEventListener(platform::StageWebView::COMPLETE,
                                                        [this](platform::events::Event& e) { onComplete(e); });
    // The stand-in view finishes loading within loadURL, so it starts once it is listened to.
    mStageWebView->loadURL(_url);
}

void StageWebViewBase::onLocationChange(platform::events::Event& _event) {
    if (!mCallBack) return;
    auto* view = dynamic_cast<platform::StageWebView*>(_event.target);
    if (!view) view = mStageWebView.get();
    if (!view) return;
    // The callback may close the page and drop this wrapper: the view that is sending the event
    // lives until it returns, and nothing of the wrapper is touched after it.
    const CallBack callBack = mCallBack;
    const auto keepView = mStageWebView;
    callBack(view->location());
}

void StageWebViewBase::onComplete(platform::events::Event&) {
    if (!mStageWebView) return;
    mStageWebView->setStage(mStage.lock());
    mStageWebView->setViewPort(mRec);
}

void StageWebViewBase::clear() {
    if (mStageWebView) {
        if (mLocationListener) mStageWebView->removeEventListener(platform::StageWebView::LOCATION_CHANGE, mLocationListener);
        if (mCompleteListener) mStageWebView->removeEventListener(platform::StageWebView::COMPLETE, mCompleteListener);
        mLocationListener = mCompleteListener = 0;
        mStageWebView->dispose();
    }
    mStageWebView = nullptr;
    mCallBack = nullptr;
}

}  // namespace com::pelvan::utils
