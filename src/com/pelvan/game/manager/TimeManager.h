#pragma once
// The game's shared one-second tick. Countdown widgets and screens register a function under a name
// while they are shown; every second each registered function is called with the whole seconds
// since the program started. The timer runs only while at least one name is registered.
//
// A function may register or unregister names (itself included) while the tick runs: the tick
// calls the names registered when it began, skipping any that were unregistered before their turn;
// names registered during the tick are first called on the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Subscription.h"

namespace platform::utils { class Timer; }

namespace com::pelvan::game::manager {

class TimeManager {
public:
    using Callback = std::function<void(int)>;

    static TimeManager& instance();

    // Stores `func` under `name` and starts the timer when needed; a name already taken keeps its
    // first function. An empty function is ignored.
    void regsiter(const std::string& name, Callback func);
    void register_(const std::string& name, Callback func) { regsiter(name, std::move(func)); }
    // Removes `name` and stops the timer when no name is left; unknown names are ignored.
    void unregister(const std::string& name);
    // Registers `func` under `name` for as long as the answered subscription is kept (see
    // engine/events/Subscription.h): ending it unregisters the name, but only while the name still
    // holds this function, and `func` is never called after it ended. A name already taken (or an
    // empty function) gives an ended subscription.
    engine::events::Subscription subscribe(const std::string& name, Callback func);
    // Starts or stops the timer to match the pool; a running timer keeps its phase.
    void check();
    // Calls every registered function with int(getTimer() / 1000).
    void timer_Tick();

    bool isRegistered(const std::string& name) const;
    bool timerRunning() const;

    // Drops the singleton (its timer and every registration).
    static void resetForTests();

    ~TimeManager();
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

private:
    TimeManager();

    struct Entry {
        std::string name;
        std::shared_ptr<const Callback> func;
    };
    const Entry* find(const std::string& name) const;

    std::unique_ptr<platform::utils::Timer> _timer;
    std::vector<Entry> _pool;   // in registration order
};

}  // namespace com::pelvan::game::manager
