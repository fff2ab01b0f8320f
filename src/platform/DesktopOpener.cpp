/*
 * Checks an address, hands it to a launcher and follows the started process until it ends. Without
 * an installed launcher, openWebAddress goes through defaultLaunch, which logs the address or
 * calls spawn. spawn records the child and adds a main loop poller; that poller runs reapChildren,
 * which reports the outcomes and removes the poller once no child is left. All of this shares one
 * State without a lock.
 */
#include "platform/DesktopOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/Trace.h"

extern char** environ;

namespace platform {

namespace {

struct Child {
    pid_t pid;
    std::string program;
    DesktopOpener::Outcome outcome;
};

struct State {
    bool desktop = false;
    DesktopOpener::Launcher launcher;
    std::vector<Child> children;
    MainLoop::PollerId poller = 0;   // reaps while children run
    // The outcome of the opener the default launcher is starting now.
    DesktopOpener::Outcome starting;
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
    // The exchange empties the slot as it hands the outcome on, so the outcome belongs to this
    // child alone.
    return DesktopOpener::spawn(program, arguments, std::exchange(state().starting, nullptr));
}

}  // namespace

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kHttp = "http://";

// A plain http address is opened only when its host is a loopback host. Backslashes, blanks and
// control characters make hosts that parsers disagree on, so such an address is refused whole.
bool isLoopbackHttp(std::string_view address) {
    if (!startsWithNoCase(address, kHttp) || address.size() == kHttp.size()) return false;
    // The unsigned cast matters where char is signed: a byte such as 0xC3 would otherwise be
    // negative and count as a control character.
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || u <= 0x20 || u == 0x7F) return false;
    }
    // An empty reason means the connection accepts the host, so both places share one rule for
    // loopback.
    return net::NetConnection::refusalReason(std::string(address)).empty();
}

}  // namespace

bool DesktopOpener::isWebAddress(std::string_view address) {
    if (startsWithNoCase(address, kHttps)) return address.size() > kHttps.size();
    return isLoopbackHttp(address);
}

bool DesktopOpener::openWebAddress(const std::string& address, Outcome outcome) {
    if (!isWebAddress(address)) {
        utils::trace(startsWithNoCase(address, kHttp)
                         ? "[Opener] refused, plain http to a host that is not loopback: " + address
                         : "[Opener] refused, not a web address: " + address);
        return false;
    }
    // This may run the outcomes of earlier openers before the new address is launched.
    reapChildren();
    const Launcher& launcher = state().launcher;
    if (launcher) {
        const bool took = launcher(PROGRAM, {address});
        // An installed launcher leaves no process to wait for, so the outcome is told at once,
        // before this call returns.
        if (took && outcome) outcome(true);
        return took;
    }
    // A Launcher has no parameter for the outcome, so it travels to defaultLaunch in this slot.
    // Clearing the slot afterwards drops an outcome that was not taken because there is no
    // desktop.
    state().starting = std::move(outcome);
    const bool took = defaultLaunch(PROGRAM, {address});
    state().starting = nullptr;
    return took;
}

bool DesktopOpener::desktopAvailable() { return state().desktop; }

void DesktopOpener::setDesktopAvailable(bool value) { state().desktop = value; }

void DesktopOpener::setLauncher(Launcher launcher) { state().launcher = std::move(launcher); }

bool DesktopOpener::spawn(const std::string& program, const std::vector<std::string>& arguments, Outcome outcome) {
    // Holds the program name, the arguments and the closing null, hence size() + 2: one address
    // makes three entries. The pointers borrow from the caller's strings, which outlive the spawn
    // call.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // What the opener prints ("no method available", a browser's chatter) is not the player's.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from the result and not
    // from errno.
    const int error = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) {
        utils::trace("[Opener] could not start " + program + ": " + std::strerror(error));
        return false;
    }
    State& s = state();
    s.children.push_back({pid, program, std::move(outcome)});
    // One poller serves all children; an id of 0 means that none is registered.
    if (!s.poller) s.poller = MainLoop::addPoller([] { reapChildren(); });
    return true;
}

void DesktopOpener::reapChildren(bool wait) {
    State& s = state();
    std::vector<std::pair<Outcome, bool>> ended;
    // The predicate does the waiting as well as the choosing: a child it returns true for has had
    // its outcome moved to ended and leaves the list.
    std::erase_if(s.children, [&](Child& child) {
        int status = 0;
        pid_t done;
        do {
            done = waitpid(child.pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // With WNOHANG, 0 means the child still runs, so it is kept for a later turn.
        if (done == 0) return false;
        // Ended, or no longer ours to wait for (then it is taken as having opened nothing).
        const bool well = done == child.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!well)
            utils::trace("[Opener] " + child.program + " could not open the address" +
                         (done == child.pid && WIFEXITED(status) ? " (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                                                 : std::string()));
        ended.emplace_back(std::move(child.outcome), well);
        return true;
    });
    // The poller's own callback can reach this point; clearing the id lets the next spawn register
    // a new one.
    if (s.children.empty() && s.poller) {
        MainLoop::removePoller(s.poller);
        s.poller = 0;
    }
    // Told after the list is settled: an outcome may open another address.
    for (auto& [outcome, well] : ended)
        if (outcome) outcome(well);
}

void DesktopOpener::resetForTests() {
    // Outcomes are dropped before the blocking wait, so that children ending now call nothing
    // back.
    for (Child& child : state().children) child.outcome = nullptr;
    reapChildren(true);
    state().desktop = false;
    state().launcher = nullptr;
}

}  // namespace platform
