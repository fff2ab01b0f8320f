/*
 * Keeps the keyed record behind a definition table: subclasses fill it through setData, and typed
 * lookups and random picks read it back. The constructor puts an empty record in place, so the
 * readers work before anything is loaded.
 */
#include "com/pelvan/game/command/BaseManager.h"

#include <cmath>

#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::command {

BaseManager::BaseManager() : m_manager(platform::Value::null()) { reset(); }

BaseManager::~BaseManager() = default;

void BaseManager::reset() { m_manager = platform::Value::newObject(); }

std::string BaseManager::getRandomId() const {
    const auto& members = m_manager.object()->members();
    if (members.empty()) return {};
    const double n = static_cast<double>(members.size());
    // With 3 keys and a random number of 0.5, floor(1.5) picks index 1; a random number of exactly
    // 1 would give 3, past the end, so the next line holds the index at the last key.
    auto pick = static_cast<std::size_t>(std::floor(n * platform::utils::randomNumber()));
    if (pick >= members.size()) pick = members.size() - 1;
    return members[pick].first.str();
}

std::shared_ptr<BaseData> BaseManager::getDataById(const std::string& id) const {
    return m_manager[id].refAs<BaseData>();
}

void BaseManager::skipped(const char* tableName, const std::string& key) {
    platform::utils::trace(std::string(tableName) + " table: entry \"" + key + "\" cannot be built; skipped");
}

void BaseManager::setData(const std::string& id, platform::Value value) { m_manager.set(id, std::move(value)); }

}  // namespace com::pelvan::game::command
