/*
 * Calls named functions once a second from one shared timer. The pool of entries drives that
 * timer: check runs after each addition or removal and keeps it going only while the pool has
 * entries. The shared pointer in each entry serves as its identity, which lets ticks and
 * subscriptions tell a registration from a later one under the same name.
 */
#include "com/pelvan/game/manager/TimeManager.h"

#include "platform/utils/Clock.h"
#include "platform/utils/Timer.h"

#include <algorithm>

namespace com::pelvan::game::manager {

namespace {

std::unique_ptr<TimeManager>& instanceSlot() {
    static std::unique_ptr<TimeManager> slot;
    return slot;
}

}  // namespace

TimeManager& TimeManager::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TimeManager());
    return *slot;
}

TimeManager::TimeManager() : _timer(std::make_unique<platform::utils::Timer>(1000)) {
    _timer->addEventListener(platform::utils::Timer::TIMER, [this] { timer_Tick(); });
}

TimeManager::~TimeManager() = default;

const TimeManager::Entry* TimeManager::find(const std::string& name) const {
    auto it = std::find_if(_pool.begin(), _pool.end(), [&](const Entry& e) { return e.name == name; });
    return it == _pool.end() ? nullptr : &*it;
}

void TimeManager::regsiter(const std::string& name, Callback func) {
    // The first registration of a name wins; a second is ignored until the name is unregistered.
    if (!func || find(name)) return;
    _pool.push_back({name, std::make_shared<const Callback>(std::move(func))});
    check();
}

engine::events::Subscription TimeManager::subscribe(const std::string& name, Callback func) {
    // Tested here as well as in regsiter, because that returns nothing: without it, a duplicate
    // name would yield a subscription tied to somebody else's entry.
    if (!func || find(name)) return {};
    auto live = std::make_shared<bool>(true);
    regsiter(name, [live, func = std::move(func)](int t) {
        if (*live) func(t);
    });
    const Entry* entry = find(name);
    if (!entry) return {};
    // Weak, so the cancelling function does not keep the callback alive.
    std::weak_ptr<const Callback> mine = entry->func;
    return engine::events::Subscription(std::move(live), [name, mine] {
        // The manager may have been dropped since (its entries with it): then there is nothing to do.
        const auto func = mine.lock();
        if (!func || !instanceSlot()) return;
        const Entry* current = instanceSlot()->find(name);
        // The name may have been unregistered and taken again since; comparing pointers keeps an
        // old subscription from removing the new owner.
        if (current && current->func == func) instanceSlot()->unregister(name);
    });
}

void TimeManager::unregister(const std::string& name) {
    auto it = std::find_if(_pool.begin(), _pool.end(), [&](const Entry& e) { return e.name == name; });
    if (it == _pool.end()) return;
    _pool.erase(it);
    check();
}

// A running timer is left alone, so adding a function does not restart the second the others are
// waiting for.
void TimeManager::check() {
    if (_pool.empty()) {
        if (_timer->running()) _timer->stop();
    } else if (!_timer->running()) {
        _timer->start();
    }
}

void TimeManager::timer_Tick() {
    // Whole seconds by integer division: 2999 ms gives 2.
    const int t = static_cast<int>(platform::utils::getTimer() / 1000);
    // A snapshot, so the loop survives changes to the pool; each function is kept alive by the
    // snapshot while it runs, even when it unregisters itself.
    const std::vector<Entry> snapshot = _pool;
    for (const Entry& entry : snapshot) {
        // Looked up again for each entry, since an earlier function may have changed the pool. One
        // registered during this tick is first called on the next.
        const Entry* current = find(entry.name);
        if (!current || current->func != entry.func) continue;   // unregistered before its turn
        (*entry.func)(t);
    }
}

bool TimeManager::isRegistered(const std::string& name) const { return find(name) != nullptr; }

bool TimeManager::timerRunning() const { return _timer->running(); }

void TimeManager::resetForTests() { instanceSlot().reset(); }

}  // namespace com::pelvan::game::manager
