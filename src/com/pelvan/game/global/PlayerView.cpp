/*
 * Holds the one view the rules talk to and the do-nothing bodies they reach when there is none.
 * Every call goes through get(), which looks the installed pointer up afresh. PlayerView has no
 * pure virtual operation, so the silent view is a plain object of it, and a derived view that
 * leaves an operation out inherits the silent answer.
 */
#include "com/pelvan/game/global/PlayerView.h"

namespace com::pelvan::game::global {

namespace {

// Returned by reference, so the lookups and install() share one slot. As a function-local static
// it is ready even when first used during another file's static initialisation.
PlayerView*& installedView() {
    static PlayerView* view = nullptr;
    return view;
}

}  // namespace

PlayerView::~PlayerView() = default;

// A caller that keeps the returned reference across an install() goes on talking to the earlier
// view.
PlayerView& PlayerView::get() {
    static PlayerView silent;
    PlayerView* view = installedView();
    return view ? *view : silent;
}

// Overwrites the pointer and deletes nothing. The base destructor does not clear the slot, so
// install null or another view before destroying the installed one.
void PlayerView::install(PlayerView* view) { installedView() = view; }

bool PlayerView::installed() { return installedView() != nullptr; }

// The silent view: every operation shows nothing and answers false or "".
void PlayerView::popAlert(const std::string&, const std::string&, std::optional<AlertButtonGroup>, bool,
                          std::function<void()>) {}
void PlayerView::popTips(const std::string&, const std::string&, std::optional<AlertButtonGroup>, bool) {}
void PlayerView::popError(const std::string&, bool, const std::string&) {}
void PlayerView::tipsOS_ios(const std::string&, const std::string&, const std::string&, std::function<void()>,
                            std::optional<std::string>, std::function<void()>, std::function<void()>) {}
void PlayerView::rootAlert(const std::string&, const std::string&, const std::string&) {}
bool PlayerView::canShowDialogs() { return false; }
void PlayerView::popErrorCoin(int, std::function<void()>, const std::string&) {}
void PlayerView::check_vip_gotoShop(const std::string&) {}
void PlayerView::popAward(const std::string&, const std::string&, const platform::Value&, bool, const std::string&) {}
void PlayerView::showReward(const platform::Value&) {}
std::string PlayerView::awardLine(const std::string&, const platform::Value&) { return {}; }
std::string PlayerView::check_awardNmae(const platform::Value&) { return {}; }
void PlayerView::setDetaiAvatar(const platform::Value&, bool) {}
void PlayerView::setLoading(bool, bool) {}
void PlayerView::delLoading() {}
void PlayerView::showPanel_Center(const std::string&, bool, bool, const platform::Value&, bool) {}
bool PlayerView::hasCentreLayer() { return false; }
void PlayerView::quitGame() {}
void PlayerView::closePopPanels() {}
void PlayerView::resetForTests() {}

}  // namespace com::pelvan::game::global
