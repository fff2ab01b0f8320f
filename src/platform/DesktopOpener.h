#pragma once
// Opens a web address outside the application, with the desktop's opener ("xdg-open").
//
// Only "https://" addresses, and "http://" addresses of a loopback host (the local sandbox pages:
// 127.0.0.0/8, ::1, localhost, the same set the remote-call connection accepts), are handed on
// (scheme in any case). Addresses often come from texts and configuration that carry server data,
// so every other one (plain http to any other host, "javascript:", "file:", an application's own
// scheme, a bare path) is refused with a debug log line and opens nothing.
//
// The opener is started directly with the address as its one argument (posix_spawnp): no shell
// ever reads the address, and what the opener prints goes nowhere (not to the player's terminal).
// Until a desktop is available (the window host says so) the address is only logged. Tests install
// a launcher of their own.
//
// Started openers are reaped without blocking, each turn of the main loop while one runs (and on
// later calls); reapChildren(true) waits for them. An opener that ends with a failure (no browser
// to start: "no method available") is logged, and the outcome given to openWebAddress hears of it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DesktopOpener {
public:
    // Starts program (looked up in PATH) with the arguments; answers whether it started.
    using Launcher = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
    // Told once the opener has ended: whether it opened the address (false: it could not start a
    // browser). Not told for an address that did not go to an opener (openWebAddress's false).
    using Outcome = std::function<void(bool opened)>;

    static constexpr const char* PROGRAM = "xdg-open";

    DesktopOpener() = delete;

    // Whether the address is one the opener hands on: "https://" in any case followed by at least
    // one character, or a well-formed "http://" address whose host is a loopback host.
    static bool isWebAddress(std::string_view address);

    // Hands a web address to the launcher (the desktop's opener, or the log when no desktop is
    // available); refuses any other address with a log line. Answers whether the launcher took it;
    // `outcome` then hears how the opener ended (an installed launcher's answer counts as its end).
    static bool openWebAddress(const std::string& address, Outcome outcome = {});

    // Whether the desktop's opener is started (true) or addresses are only logged (false, at first).
    static bool desktopAvailable();
    static void setDesktopAvailable(bool value);

    // Replaces how the opener is started; an empty launcher restores the default.
    static void setLauncher(Launcher launcher);

    // Starts program with the arguments through posix_spawnp, never a shell, its output to
    // /dev/null; answers whether it started. The child is reaped later, and `outcome` told whether
    // it ended well (exit status 0).
    static bool spawn(const std::string& program, const std::vector<std::string>& arguments, Outcome outcome = {});
    // Reaps the children spawn started that have ended; with wait, waits for all of them.
    static void reapChildren(bool wait = false);

    static void resetForTests();
};

}  // namespace platform
