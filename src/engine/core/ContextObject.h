#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine::core {

// The object of type T kept under `key` in the context data of the current engine's surface, made on
// first use; null when there is no current engine or surface.
template <class T>
T* currentContextObject(std::string_view key) {
    Engine* engine = Engine::current();
    Engine::ContextData* data = engine ? engine->contextData() : nullptr;
    if (!data) return nullptr;
    auto it = data->find(key);
    if (it == data->end()) it = data->emplace(std::string(key), std::make_shared<T>()).first;
    return static_cast<T*>(it->second.get());
}

}  // namespace engine::core
