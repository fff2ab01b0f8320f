#include "platform/DesktopOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/net/NetConnection.h"
#include "platform/utils/Trace.h"

extern char** environ;

namespace platform {

namespace {

struct State {
    bool desktop = false;
    DesktopOpener::Launcher launcher;
    std::vector<pid_t> children;
};

State& state() {
    static State s;
    return s;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool defaultLaunch(const std::string& program, const std::vector<std::string>& arguments) {
    if (!state().desktop) {
        std::string line = "[Opener] no desktop; not opened:";
        for (const std::string& a : arguments) line += " " + a;
        utils::trace(line);
        return false;
    }
    return DesktopOpener::spawn(program, arguments);
}

}  // namespace

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

// A plain http address is opened only when its host is a loopback host. Backslashes, blanks and
// control characters make hosts that parsers disagree on, so such an address is refused whole.
bool isLoopbackHttp(std::string_view address) {
    if (!startsWithNoCase(address, kHttp) || address.size() == kHttp.size()) return false;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || u <= 0x20 || u == 0x7F) return false;
    }
    return net::NetConnection::refusalReason(std::string(address)).empty();
}

}  // namespace

bool DesktopOpener::isWebAddress(std::string_view address) {
    if (startsWithNoCase(address, kHttps)) return address.size() > kHttps.size();
    return isLoopbackHttp(address);
}

bool DesktopOpener::openWebAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        utils::trace(startsWithNoCase(address, kHttp)
                         ? "[Opener] refused, plain http to a host that is not loopback: " + address
                         : "[Opener] refused, not a web address: " + address);
        return false;
    }
    reapChildren();
    const Launcher& launcher = state().launcher;
    return launcher ? launcher(PROGRAM, {address}) : defaultLaunch(PROGRAM, {address});
}

bool DesktopOpener::desktopAvailable() { return state().desktop; }

void DesktopOpener::setDesktopAvailable(bool value) { state().desktop = value; }

void DesktopOpener::setLauncher(Launcher launcher) { state().launcher = std::move(launcher); }

bool DesktopOpener::spawn(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        utils::trace("[Opener] could not start " + program + ": " + std::strerror(error));
        return false;
    }
    state().children.push_back(pid);
    return true;
}

void DesktopOpener::reapChildren(bool wait) {
    auto& children = state().children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [wait](pid_t pid) {
                                      int status = 0;
                                      pid_t done;
                                      do {
                                          done = waitpid(pid, &status, wait ? 0 : WNOHANG);
                                      } while (done < 0 && errno == EINTR);
                                      // Ended, or no longer ours to wait for.
                                      return done == pid || done < 0;
                                  }),
                   children.end());
}

void DesktopOpener::resetForTests() {
    reapChildren(true);
    state().desktop = false;
    state().launcher = nullptr;
}

}  // namespace platform
