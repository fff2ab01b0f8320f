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

namespace com::pelvan::extensions {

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

    // ---- Local notices ----
    // The device's local-notice extension: cancels every pending notice of the application and
    // schedules one with the text that many seconds ahead. None on this platform, so a notice
    // goes nowhere; tests install one to watch what would be scheduled.
    using LocalNotice = std::function<void(double seconds, const std::string& text)>;
    static inline LocalNotice s_localNotice;
    // Hands the notice to the extension; nothing below 30 seconds, without text or without an
    // extension.
    static void sendIOSlocalNotification(double _sec, const std::string& _info);

    static void resetForTests();
};

}  // namespace com::pelvan::extensions
