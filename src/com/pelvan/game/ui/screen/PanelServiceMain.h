#pragma once
// The title screen ("service_main", on the sign-in layer): logo, bottom bar, client version, a
// pulsing enter button and the server button with the chosen zone's name; per channel an account
// button (own accounts, with a help button on "wexad") or the terms button (the "qv" channels).
// At arrival it chooses the zone (the stored one while it has opened, else the first opened normal
// zone, else the first opened zone, else "1-01") and starts the channel's steps: the stored own
// account (or the account pop-up when none is stored, or the binding view for a guest account),
// the notice page, or the channel's sign-in.
//
// The login itself is static, so the root can log in again while no title screen exists (a login
// gone after a server restart): sendLoginService builds "user.login" for the build's channel and
// re_user_login takes the player record in and hands over to the game at the first whole-second
// tick once the second start-up loading has finished (a player without a name goes through the
// first tutorial to the new-character screen). While that loading makes no progress for
// handOverSettings().noProgressSeconds the common retry dialog is shown; its button waits again and
// restarts a loading that failed. The wait ends with the title screen.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace platform { class Host; }

namespace com::pelvan::game::ui::element { class ZAV_Button; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::screen {

class PanelLogin;
class PanelServiceChange;

class PanelServiceMain : public PanelBase {
public:
    static constexpr const char* BTN_NAME_ENTERGAME = "btn_name_enterGame";
    static constexpr const char* BTN_NAME_SERVICE = "btn_name_service";
    static constexpr const char* FALLBACK_ZONE = "1-01";

    // Once per run: the first login's analytics report.
    static inline bool s_adStatus = false;

    struct HandOverSettings {
        // Seconds without progress of the second loading before the retry dialog.
        double noProgressSeconds = 60;
    };
    static HandOverSettings& handOverSettings();

    PanelServiceMain();
    ~PanelServiceMain() override;

    // ---- Fields ----
    std::shared_ptr<engine::display::Image> mImg_bgBtn;
    std::shared_ptr<element::ZAV_Button> mBtn_enterGame;
    std::shared_ptr<element::ZAV_Button> mBtn_service;
    std::shared_ptr<engine::display::Image> mLogo;
    std::shared_ptr<engine::display::Image> mBg_line;
    std::shared_ptr<engine::display::Image> mBg_left;
    std::shared_ptr<engine::display::Image> mBg_right;
    std::shared_ptr<engine::text::TextField> mTxt_version;
    std::shared_ptr<element::ZAV_Button> mBtn_login;
    std::shared_ptr<element::ZAV_Button> mBtn_help;
    std::shared_ptr<PanelLogin> mPanelLogin;
    std::shared_ptr<PanelServiceChange> mPanelServiceChange;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clear() override;

    // ---- Own operations ----
    virtual void onTRIGGERED(engine::events::Event* _event);
    // The zone shown on the server button ("1-01" when none is chosen); where the game's own zone
    // table has no zone open yet, none: the button says so, and Enter signs in nowhere.
    virtual void changeService();
    virtual void onUPDATE_SERVICE_CHANGE(engine::events::Event* _event);
    // The terms of the "qv" channels: shown while no zone is stored, then `_function`.
    virtual void setAgreement(const std::string& _isHadLocalData, bool _isFirst, std::function<void()> _function);
    // The channel's top-right buttons, the stored own account, the notice page or the SDK.
    virtual void initNotice();
    // Opens the own-account pop-up in the mode (3 no account, 1 guest account, 4 account button).
    virtual void onSetLogin(int _status = 0);
    // The help button ("wexad"): the channel's help address in the desktop's browser.
    virtual void onTRIGGERED_help(engine::events::Event* _event = nullptr);

    // ---- The zone choice ----
    // The zone to use at arrival: `stored` while it has opened before `nowSecond`, else the first
    // opened zone of state 0 or below in the table's order, else the first opened zone, else "".
    static std::string chooseZone(const std::string& stored, const platform::Value& zones, double nowSecond);

    // ---- The login ----
    // The params of "user.login" for the build's channel, platform and credentials; null when the
    // channel's SDK has to sign in first (it is asked to).
    static platform::Value loginParams();
    // Sends "user.login" (or starts the SDK's sign-in, see loginParams).
    static void sendLoginService();
    // The reply of "user.login" (a success reply).
    static void re_user_login(const platform::Value& _re);
    // Starts the hand-over wait (the argument plays no part).
    static void reService_friend(const platform::Value& _re = platform::Value::null());
    // True while the hand-over waits for the loading.
    static bool handOverWaiting();
    // Ends the hand-over wait without handing over.
    static void stopHandOver();

private:
    void addTopButton(std::shared_ptr<element::ZAV_Button>& slot, const std::string& picture, int textId,
                      void (PanelServiceMain::*handler)(engine::events::Event*));
    void onTRIGGERED_login(engine::events::Event* _event);
    void onTRIGGERED_qvAgree(engine::events::Event* _event);
    void onLOGIN_STATUS_OUT(engine::events::Event* _event);
    // Escape on the title screen with no pop-up or dialog open leaves the game, as a desktop
    // program's window does; a pop-up hears the key first and keeps it.
    void listenForEscape();
    void stopListeningForEscape();
    engine::events::Subscription mLoginOut;
    platform::Host* mKeyHost = nullptr;
    std::uint64_t mEscapeListener = 0;
    // The listener does nothing once the screen is gone (the host may outlive it).
    std::shared_ptr<bool> mEscapeAlive = std::make_shared<bool>(true);
};

}  // namespace com::pelvan::game::ui::screen
