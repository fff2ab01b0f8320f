#pragma once
// The channel operations of the build's channel (compared whole with GlobalLocalStore's
// s_pf_type_curr): the sign-in through the channel's SDK and the check of the channel's session.
//
// extPF_login starts the sign-in and returns; the SDK's answer arrives through the handlers of
// that call, which share one sign-in context (the continuation, the extension class). The handlers
// hold the context, so a late answer still runs the continuation of the call that registered it,
// and the context goes with its last handler. No credential is ever logged or shown.

#include <functional>
#include <string>

namespace platform { struct ExtensionEvent; }

namespace com::pelvan::game::global {

class GlobalPFExt {
public:
    GlobalPFExt() = delete;

    using Action = std::function<void()>;

    // The title screen's refresh of the shown zone, run by the publisher channels' handlers after
    // new credentials arrived.
    static inline Action s_serviceUpdateFun;

    // Starts the channel's sign-in; `_otherFun` runs once the credentials are stored, or before
    // this returns when the channel has no sign-in of its own on this platform (the Linux build).
    static void extPF_login(Action _otherFun = nullptr);
    // True when the UC channel's session still holds after the server reported the login gone:
    // the sid is refreshed from the SDK and must not be empty. False on every other channel.
    static bool check_isLogout();

    // ---- Leaving the application, the standing SDK handlers and the login's channel hooks ----
    // Leaves the application: on iOS back to the login screen only; on Android the channel SDK's
    // own exit first (qihoo, tv91, hobad), then the application exits with code 0; on the desktop
    // and Linux it exits with code 0 at once.
    static void outApp();
    // The application's exit with a code, filled by the application object (the host ends its
    // loop and the device store is closed); unset, leaving is only logged.
    static inline std::function<void(int exitCode)> s_exitApplication;
    // tvdk's standing handler in the forwarder: a log-out in the SDK's account manager
    // ("DKLogoutCode", 1011) empties the forwarder and returns to the start screen.
    static void pfFunBar(const platform::ExtensionEvent& _event);
    // tv91's standing "status" listener: an account switch in the SDK ("NdSetOnSwitchAccountListenerFunction")
    // signs in again (-12) or clears the credentials and returns to the start screen (-50).
    static void callBack91_out(const platform::ExtensionEvent& _event);
    // Replaces the application's pending local notification with one `_sec` seconds from now
    // (rounded, halves up): nothing below 30 seconds or without a text, nothing off iOS.
    static void sendIOSlocalNotification(double _sec, const std::string& _info);
    // The login's return reminder: one day ahead, with its text from the language table.
    static void sendReturnReminder();
    static constexpr double RETURN_REMINDER_SECONDS = 86400;
    // The role report to the UC SDK after a login ("loginGameRole" with the player's id, name,
    // level and zone); nothing on other channels.
    static void setPFLog();
    // The edition platform's floating window: 0 shown after a login, 1 resumed, 2 paused, 3 gone
    // (vqmad); vqmios shows its window whatever the state; nothing on other channels.
    static void showPfWindow(int state);
    // ---- Start-up, download, quit and channel pages, switching and sharing ----
    //
    // extPF_init starts the channel's SDK and returns; `_otherFun` runs once, when the SDK is ready
    // (or at once where the channel has no start-up of its own here: the Linux build). A start-up
    // that has not continued within ChannelKeys' startTimeoutMs shows the device's alert with retry
    // (the SDK is started again) and quit; a late answer still continues, once.
    static void extPF_init(Action _otherFun = nullptr);
    // The qv channels' tracking start and SDK init, then the continuation of the running start-up.
    static void gotoAndPlaySDK();
    // vqmad: the SDK's advertisements, then the continuation of the running start-up.
    static void VQMgotoAndPlaySDK();
    // Activation (true) and deactivation (false) of the application, while a player is in the game.
    static void activity_pf(bool _b);
    // The device's push token for the publisher's SDK (hobios). Never logged.
    static void setPF_token(const std::string& _token);

    // The loading-screen operations of the channels that download their art first (null: not
    // shown): the texts added, the amount done of all, a status text, the texts removed.
    static inline Action s_setTxtsFun;
    static inline std::function<void(double, double)> s_progressSetFun;
    static inline std::function<void(const std::string&)> s_statusFun;
    static inline Action s_progressdelFun;

    // Leaves the game through the channel's SDK where it has an exit (then the application ends).
    static void extPF_quit();
    // Opens one of the channel SDK's own pages by type code (-1 hide the tool bar, 0 forum, 1 show
    // the tool bar, 2 platform, 3 feedback, 4 exit page or account manager, 5 pause, 44 / 55 / 66
    // account centres); where the channel has none, `_otherFun` runs instead.
    static void extPF_bbs(int _type, Action _otherFun = nullptr);

    // Account switch and server switch through the publisher's SDK (hobios, hobad).
    static void changeLogin();
    static void changeService();
    // Customer service (hobios, hobad); the qv channels' account change (2) or upgrade (other).
    static void getOtherSysHelp(int _code = 0);
    // Shares the text of `index` (see getShareContent) through the edition's SDK (vqmios, vqmad).
    static void pfShare(int index = 0, const std::string& str = "");
    static std::string getShareContent(int index = 0, const std::string& str = "");
    // vqmad's share answer: only logged.
    static void onStatusHandler(const std::string& level);
    // Opens the edition's fan page (text 95028) in the system browser (vqmios, vqmad).
    static void faceBook();
    // The help menu's SDK-settings row on Android (tvdk quits, qihoo shows its settings).
    static void extStatus();

    // A stand-in for the device's local-notice extension: when set, sendIOSlocalNotification hands
    // it the rounded seconds and the text on any platform (tests watch what would be scheduled).
    using LocalNotice = std::function<void(double seconds, const std::string& text)>;
    static inline LocalNotice s_localNotice;

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
