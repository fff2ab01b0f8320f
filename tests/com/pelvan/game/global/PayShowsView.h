#pragma once
// A player view for the payment tests: what the payment shows (its errors, awards, rewards, the
// platform's question and the busy overlay) goes to the test's functions, through the same port as
// every rule's. Installed for the view's lifetime (the view installed before comes back after it).
// An entry left empty shows as `Base` shows it: nothing on the silent view, or the screens' own
// (PayShowsView<ScreensPlayerView>) in a test of the screens.

#include <functional>
#include <optional>
#include <string>

#include "com/pelvan/game/global/PlayerView.h"
#include "platform/Value.h"

namespace testing_pay {

template <class Base = com::pelvan::game::global::PlayerView>
class PayShowsView : public Base {
public:
    std::function<void(const std::string&)> popErrorShown;
    std::function<void(const std::string& type, const std::string& msg, const platform::Value& item)> popAwardShown;
    std::function<void(const platform::Value&)> showRewardShown;
    std::function<void(const std::string& title, const std::string& message, const std::string& button,
                       std::function<void()> callback)>
        tipsShown;
    std::function<void(bool shown)> loadingShown;

    using PlayerView = com::pelvan::game::global::PlayerView;

    PayShowsView() : mPrevious(PlayerView::installed() ? &PlayerView::get() : nullptr) { PlayerView::install(this); }
    ~PayShowsView() override { PlayerView::install(mPrevious); }
    PayShowsView(const PayShowsView&) = delete;
    PayShowsView& operator=(const PayShowsView&) = delete;

    void popError(const std::string& msg, bool isHtml, const std::string& res) override {
        if (popErrorShown) popErrorShown(msg);
        else Base::popError(msg, isHtml, res);
    }
    void popAward(const std::string& type, const std::string& msg, const platform::Value& item, bool addMsg,
                  const std::string& avatarId) override {
        if (popAwardShown) popAwardShown(type, msg, item);
        else Base::popAward(type, msg, item, addMsg, avatarId);
    }
    void showReward(const platform::Value& list) override {
        if (showRewardShown) showRewardShown(list);
        else Base::showReward(list);
    }
    void tipsOS_ios(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> callback, std::optional<std::string> button2, std::function<void()> callback2,
                    std::function<void()> closeFun) override {
        if (tipsShown) tipsShown(title, message, button, std::move(callback));
        else Base::tipsOS_ios(title, message, button, std::move(callback), std::move(button2), std::move(callback2),
                              std::move(closeFun));
    }
    void setLoading(bool visible, bool noCountdown) override {
        if (loadingShown) loadingShown(visible);
        else Base::setLoading(visible, noCountdown);
    }
    void delLoading() override {
        if (loadingShown) loadingShown(false);
        else Base::delLoading();
    }

private:
    PlayerView* mPrevious;
};

}  // namespace testing_pay
