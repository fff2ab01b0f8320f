#pragma once
// On which platform the client runs and whether the application is in the foreground; defers
// calls until it is. The engine initialises it when it is constructed; every other entry point
// initialises on first use.
//
// The platform is described by the runtime's version string (its first three characters are the
// platform code: "LNX", "WIN", "MAC", "IOS", "AND" ...) and by the application object, the host
// whose "activate" and "deactivate" events tell when the application enters and leaves the
// foreground. Both are set with setRuntime before the first use; without an application object
// the application counts as active for good.

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace platform { class Host; }

namespace engine::utils {

class SystemUtil {
public:
    SystemUtil() = delete;

    // What initialize reads. The version defaults to the build platform's code; the application
    // object to none. Changes after initialize have no effect.
    static void setRuntime(std::string version, platform::Host* application);

    // Reads the platform code and starts following the application object's activation events.
    // Does nothing after the first call.
    static void initialize();

    // The application came to the foreground: runs the deferred calls in the order they arrived.
    static void onActivate();
    // The application left the foreground.
    static void onDeactivate();

    // Calls `call` at once while the application is active, otherwise when it is next activated.
    static void executeWhenApplicationIsActive(std::function<void()> call);
    // The same with arguments, stored as given now and passed when the call runs.
    template <class F, class A0, class... A>
    static void executeWhenApplicationIsActive(F&& call, A0&& arg0, A&&... args) {
        executeWhenApplicationIsActive(
            [call = std::forward<F>(call),
             stored = std::make_tuple(std::forward<A0>(arg0), std::forward<A>(args)...)]() mutable {
                std::apply(call, stored);
            });
    }

    static bool isApplicationActive();
    static bool isStandalone();
    // True for the desktop platform codes: the platform string contains WIN, MAC or LNX.
    static bool isDesktop();
    static const std::string& platform();

    // Forgets everything (stops following the application object) and starts uninitialised.
    static void resetForTests();

private:
    static bool sInitialized;
    static bool sApplicationActive;
    static std::vector<std::function<void()>> sWaitingCalls;
    static std::string sPlatform;
    static bool sStandalone;
};

}  // namespace engine::utils
