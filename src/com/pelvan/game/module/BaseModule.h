#pragma once
// The base of every model object (heroes, equipment items, skills, the battle map): it holds the
// object's definition record. Construction sets a record built from an empty entry; the derived
// class replaces it with its template.

#include <memory>

#include "com/pelvan/game/command/BaseData.h"
#include "platform/Value.h"

namespace com::pelvan::game::module {

class BaseModule : public platform::Object {
public:
    BaseModule();
    ~BaseModule() override;

    // The definition record (m_data).
    const std::shared_ptr<command::BaseData>& baseData() const noexcept { return m_data; }

protected:
    std::shared_ptr<command::BaseData> m_data;
};

}  // namespace com::pelvan::game::module
