/*
 * Declares the screens' implementation of the PlayerView interface, reached through one shared
 * instance. Rules code can hold it as a global::PlayerView and needs no knowledge of the screens.
 */
#pragma once
// The player's view of the rules as the screens show it: each operation is GlobalFunction's dialog,
// award, busy overlay or router operation of the same name, or the root screen's (GameRoot). The
// start-up installs it (MainQZAV::installSubsystems).

#include "com/pelvan/game/global/PlayerView.h"

namespace com::pelvan::game::ui::view {

// Each operation is marked override, so a signature that drifts from PlayerView's fails to compile
// instead of quietly becoming a new method.
class ScreensPlayerView : public global::PlayerView {
public:
    static ScreensPlayerView& instance();

    // No default arguments are declared here, so a call through this type has to pass every
    // argument.
    void popAlert(const std::string& _title, const std::string& _info,
                  std::optional<global::AlertButtonGroup> _funGroup, bool _center,
                  std::function<void()> closeFun) override;
    void popTips(const std::string& _title, const std::string& _info,
                 std::optional<global::AlertButtonGroup> _funGroup, bool _center) override;
    void popError(const std::string& _msg, bool _isHtml, const std::string& _res) override;
    // Each button text is paired with the callback after it; only the second button's text is
    // optional.
    void tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1,
                    std::function<void()> callback1, std::optional<std::string> button2,
                    std::function<void()> callback2, std::function<void()> closeFun) override;
    // Shown by GameRoot::popAlert, despite the different name.
    void rootAlert(const std::string& _title, const std::string& _text, const std::string& _button) override;
    bool canShowDialogs() override;

    void popErrorCoin(int _coin, std::function<void()> _funOther, const std::string& _status) override;
    void check_vip_gotoShop(const std::string& _str) override;

    void popAward(const std::string& _awardType, const std::string& _msg, const platform::Value& _awardItem,
                  bool _addMsg, const std::string& _avatarId) override;
    void showReward(const platform::Value& _rewardList) override;
    // Returns the text of the award that GlobalFunction::getAwardByType makes, and shows nothing
    // itself.
    std::string awardLine(const std::string& _type, const platform::Value& _item) override;
    std::string check_awardNmae(const platform::Value& _awardObj) override;
    void setDetaiAvatar(const platform::Value& _data, bool _isLock) override;

    void setLoading(bool _visble, bool _noCountdown) override;
    void delLoading() override;

    void showPanel_Center(const std::string& _id, bool _isF, bool _noSave, const platform::Value& _data,
                          bool closePopAll) override;
    bool hasCentreLayer() override;
    void quitGame() override;
    void closePopPanels() override;

    // Resets GlobalFunction's shared state, not fields of this object.
    void resetForTests() override;
};

}  // namespace com::pelvan::game::ui::view
