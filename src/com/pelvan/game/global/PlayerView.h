#pragma once
// The rules' and the model's road to the player's screens: what they say and ask, the awards
// they show, the busy overlay and the screens they open. The screens implement it
// (ui/view/ScreensPlayerView) and the start-up installs it, as the battle scene is installed for
// the battle (module/map/BattleView.h); the rules name no screen and link without them. It hands
// out no display object: the pictures and the dialog the rules hold on to come through their own
// port (global/DisplayHandles.h), and the tutorial's hold on the stage through its own
// (module/guide/GuideStage.h).
//
// While no view is installed (a program or test that starts no screens) the silent view answers:
// nothing is shown, questions and dialogs are dropped, the stage has no centre layer and award
// lines are empty.
//
// Each operation is the screens' own of the same name (GlobalFunction's dialogs, awards, busy
// overlay and screen router; the root screen's alert and pop-up panels), with the same arguments.

#include <functional>
#include <optional>
#include <string>

#include "com/pelvan/game/global/AlertButtonGroup.h"
#include "platform/Value.h"

namespace com::pelvan::game::global {

class PlayerView {
public:
    virtual ~PlayerView();

    // The installed view, or the silent one.
    static PlayerView& get();
    // Installs the view (not owned; it outlives every call), or the silent one for null.
    static void install(PlayerView* view);
    // Whether a view other than the silent one is installed.
    static bool installed();

    // ---- Say ------------------------------------------------------------------------------------
    // An alert (GlobalFunction::popAlert), an alert waiting behind the one shown (popTips), an
    // error (popError), the platform's question with one or two buttons (tipsOS_ios).
    virtual void popAlert(const std::string& _title, const std::string& _info,
                          std::optional<AlertButtonGroup> _funGroup = std::nullopt, bool _center = true,
                          std::function<void()> closeFun = nullptr);
    virtual void popTips(const std::string& _title, const std::string& _info,
                         std::optional<AlertButtonGroup> _funGroup = std::nullopt, bool _center = false);
    virtual void popError(const std::string& _msg, bool _isHtml = false, const std::string& _res = "");
    virtual void tipsOS_ios(const std::string& title, const std::string& message, const std::string& button1 = "OK",
                            std::function<void()> callback1 = nullptr, std::optional<std::string> button2 = std::nullopt,
                            std::function<void()> callback2 = nullptr, std::function<void()> closeFun = nullptr);
    // The root screen's own alert with one closing button, and whether the root can show dialogs.
    virtual void rootAlert(const std::string& _title, const std::string& _text, const std::string& _button);
    virtual bool canShowDialogs();

    // ---- Ask ------------------------------------------------------------------------------------
    // The coin shortage question (GlobalFunction::popErrorCoin) and the VIP announcement with a way
    // to the coin shop (check_vip_gotoShop).
    virtual void popErrorCoin(int _coin, std::function<void()> _funOther = {}, const std::string& _status = "");
    virtual void check_vip_gotoShop(const std::string& _str);

    // ---- Award ----------------------------------------------------------------------------------
    virtual void popAward(const std::string& _awardType, const std::string& _msg,
                          const platform::Value& _awardItem = platform::Value::null(), bool _addMsg = true,
                          const std::string& _avatarId = "");
    virtual void showReward(const platform::Value& _rewardList);
    // The one-line message of an award of that type and item, as its pop-up reads it
    // (GlobalFunction::getAwardByType's message for a single item).
    virtual std::string awardLine(const std::string& _type, const platform::Value& _item);
    // The award's name and amount (GlobalFunction::check_awardNmae).
    virtual std::string check_awardNmae(const platform::Value& _awardObj);
    // The hero's detail dialog (GlobalFunction::setDetaiAvatar).
    virtual void setDetaiAvatar(const platform::Value& _data, bool _isLock = false);

    // ---- The busy overlay ------------------------------------------------------------------------
    // (The status bar follows the player record's change notices: nothing here refreshes it.)
    virtual void setLoading(bool _visble = true, bool _noCountdown = false);
    virtual void delLoading();

    // ---- Screens ---------------------------------------------------------------------------------
    // Opens a centre screen through the router (GlobalFunction::showPanel_Center).
    virtual void showPanel_Center(const std::string& _id, bool _isF = false, bool _noSave = false,
                                  const platform::Value& _data = platform::Value::null(), bool closePopAll = false);
    // Whether the stage's centre layer is built (the home screen's ticker lives on it).
    virtual bool hasCentreLayer();
    // Ends the game and goes back to the login (GlobalFunction::quitGame).
    virtual void quitGame();
    // Closes every pop-up panel.
    virtual void closePopPanels();

    // Puts the screens' own shared state (pictures made, random-encounter clips, session dialogs)
    // back as at start, for tests.
    virtual void resetForTests();
};

}  // namespace com::pelvan::game::global
