/*
 * Carries the rules' requests for dialogs, awards, the busy overlay and panels to the screens.
 * Most calls go straight to GlobalFunction; the root alert, the dialog and centre layer queries
 * and the closing of pop-up panels go to GameRoot. The class keeps no state of its own, so what a
 * call changes lives behind those two.
 */
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"

#include <utility>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/view/GameRoot.h"

namespace com::pelvan::game::ui::view {

using global::GameRoot;
using global::GlobalFunction;
using platform::Value;

// The instance is made on the first call and lasts until the program ends, so the returned
// reference can be kept.
ScreensPlayerView& ScreensPlayerView::instance() {
    static ScreensPlayerView view;
    return view;
}

// The button group and the callback are taken by value and moved on, so nothing of them stays
// here. A missing group or an empty callback is passed on unchanged.
void ScreensPlayerView::popAlert(const std::string& _title, const std::string& _info,
                                 std::optional<global::AlertButtonGroup> _funGroup, bool _center,
                                 std::function<void()> closeFun) {
    GlobalFunction::popAlert(_title, _info, std::move(_funGroup), _center, std::move(closeFun));
}

void ScreensPlayerView::popTips(const std::string& _title, const std::string& _info,
                                std::optional<global::AlertButtonGroup> _funGroup, bool _center) {
    GlobalFunction::popTips(_title, _info, std::move(_funGroup), _center);
}

void ScreensPlayerView::popError(const std::string& _msg, bool _isHtml, const std::string& _res) {
    GlobalFunction::popError(_msg, _isHtml, _res);
}

void ScreensPlayerView::tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1,
                                   std::function<void()> callback1, std::optional<std::string> button2,
                                   std::function<void()> callback2, std::function<void()> closeFun) {
    GlobalFunction::tipsOS_ios(title, message, button1, std::move(callback1), std::move(button2),
                               std::move(callback2), std::move(closeFun));
}

// Goes to the root screen's own alert, not to GlobalFunction::popAlert, and so carries plain texts
// with no button group or callback.
void ScreensPlayerView::rootAlert(const std::string& _title, const std::string& _text, const std::string& _button) {
    GameRoot::popAlert(_title, _text, _button);
}

bool ScreensPlayerView::canShowDialogs() { return GameRoot::canShowDialogs(); }

void ScreensPlayerView::popErrorCoin(int _coin, std::function<void()> _funOther, const std::string& _status) {
    GlobalFunction::popErrorCoin(_coin, std::move(_funOther), _status);
}

void ScreensPlayerView::check_vip_gotoShop(const std::string& _str) { GlobalFunction::check_vip_gotoShop(_str); }

void ScreensPlayerView::popAward(const std::string& _awardType, const std::string& _msg, const Value& _awardItem,
                                 bool _addMsg, const std::string& _avatarId) {
    GlobalFunction::popAward(_awardType, _msg, _awardItem, _addMsg, _avatarId);
}

void ScreensPlayerView::showReward(const Value& _rewardList) { GlobalFunction::showReward(_rewardList); }

// Builds the whole award through getAwardByType but returns only its msg text. The other arguments
// are fixed here, so callers of this method cannot vary them.
std::string ScreensPlayerView::awardLine(const std::string& _type, const Value& _item) {
    return GlobalFunction::getAwardByType(_type, _item, false, Value::null(), "", true, -1).msg;
}

std::string ScreensPlayerView::check_awardNmae(const Value& _awardObj) {
    return GlobalFunction::check_awardNmae(_awardObj);
}

void ScreensPlayerView::setDetaiAvatar(const Value& _data, bool _isLock) {
    GlobalFunction::setDetaiAvatar(_data, _isLock);
}

void ScreensPlayerView::setLoading(bool _visble, bool _noCountdown) { GlobalFunction::setLoading(_visble, _noCountdown); }
void ScreensPlayerView::delLoading() { GlobalFunction::delLoading(); }

void ScreensPlayerView::showPanel_Center(const std::string& _id, bool _isF, bool _noSave, const Value& _data,
                                         bool closePopAll) {
    GlobalFunction::showPanel_Center(_id, _isF, _noSave, _data, closePopAll);
}

// ScreensGuideStage::centreLayerUp asks GameRoot the same question, so the tutorial and the rules
// get their answer from one place.
bool ScreensPlayerView::hasCentreLayer() { return GameRoot::hasCentreLayer(); }
void ScreensPlayerView::quitGame() { GlobalFunction::quitGame(); }
void ScreensPlayerView::closePopPanels() { GameRoot::closePopPanels(); }

// Three separate resets are needed because GlobalFunction keeps its display, session and encounter
// state apart. GameRoot is not reset by this method directly.
void ScreensPlayerView::resetForTests() {
    GlobalFunction::resetDisplayForTests();
    GlobalFunction::resetSessionForTests();
    GlobalFunction::resetEncountersForTests();
}

}  // namespace com::pelvan::game::ui::view
