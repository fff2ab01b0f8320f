#include "engine/utils/SystemUtil.h"

#include <exception>

#include "platform/Host.h"
#include "platform/NativeEvent.h"

namespace engine::utils {

namespace {

#if defined(_WIN32)
constexpr const char* kBuildPlatformVersion = "WIN 1,0,0,0";
#elif defined(__APPLE__)
constexpr const char* kBuildPlatformVersion = "MAC 1,0,0,0";
#else
constexpr const char* kBuildPlatformVersion = "LNX 1,0,0,0";
#endif

std::string sRuntimeVersion = kBuildPlatformVersion;
platform::Host* sApplication = nullptr;
// Bumped by resetForTests so that a host still holding our listener no longer reaches us.
unsigned sGeneration = 0;

}  // namespace

bool SystemUtil::sInitialized = false;
bool SystemUtil::sApplicationActive = true;
std::vector<std::function<void()>> SystemUtil::sWaitingCalls;
std::string SystemUtil::sPlatform;
bool SystemUtil::sStandalone = false;

void SystemUtil::setRuntime(std::string version, platform::Host* application) {
    sRuntimeVersion = std::move(version);
    sApplication = application;
}

void SystemUtil::initialize() {
    if (sInitialized) return;
    sInitialized = true;
    sPlatform = sRuntimeVersion.substr(0, 3);
    try {
        if (sApplication) {
            const unsigned generation = sGeneration;
            sApplication->addEventListener([generation](platform::NativeEvent& event) {
                if (generation != sGeneration) return;
                if (event.type == platform::NativeEvent::Type::Activate) onActivate();
                else if (event.type == platform::NativeEvent::Type::Deactivate) onDeactivate();
            });
            sStandalone = true;
        }
    } catch (...) {
        // Without the application object nothing tracks activation; the application stays active.
        sStandalone = false;
    }
}

void SystemUtil::onActivate() {
    sApplicationActive = true;
    // The queue is taken out before anything runs: a call that throws, or that defers more calls,
    // can never make a call run twice.
    std::vector<std::function<void()>> calls;
    calls.swap(sWaitingCalls);
    std::exception_ptr firstError;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!sApplicationActive) {
            // A call sent the application back to the background: the rest wait again, ahead of
            // anything deferred meanwhile.
            sWaitingCalls.insert(sWaitingCalls.begin(), std::make_move_iterator(calls.begin() + i),
                                 std::make_move_iterator(calls.end()));
            break;
        }
        try {
            calls[i]();
        } catch (...) {
            // One failing call does not hold back the others; the first failure is reported after.
            if (!firstError) firstError = std::current_exception();
        }
    }
    if (firstError) std::rethrow_exception(firstError);
}

void SystemUtil::onDeactivate() { sApplicationActive = false; }

void SystemUtil::executeWhenApplicationIsActive(std::function<void()> call) {
    initialize();
    if (!call) return;
    if (sApplicationActive) {
        call();
    } else {
        sWaitingCalls.push_back(std::move(call));
    }
}

bool SystemUtil::isApplicationActive() {
    initialize();
    return sApplicationActive;
}

bool SystemUtil::isStandalone() {
    initialize();
    return sStandalone;
}

bool SystemUtil::isDesktop() {
    initialize();
    for (const char* code : {"WIN", "MAC", "LNX"}) {
        if (sPlatform.find(code) != std::string::npos) return true;
    }
    return false;
}

const std::string& SystemUtil::platform() {
    initialize();
    return sPlatform;
}

void SystemUtil::resetForTests() {
    ++sGeneration;
    sRuntimeVersion = kBuildPlatformVersion;
    sApplication = nullptr;
    sInitialized = false;
    sApplicationActive = true;
    sWaitingCalls.clear();
    sPlatform.clear();
    sStandalone = false;
}

}  // namespace engine::utils
